// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a cleared board yields: made once, where the last pair vanishes; the scoreboard shows
// it and the records keep the best of them.

#include "rules/BoardKinds.h"

#include <QDateTime>
#include <cstdint>

// A day in milliseconds: no record is a day long.
inline constexpr std::int64_t DayMs = 86400000;

struct Result {
    const BoardKind* Kind = nullptr; // the board cleared; none for a board no kind has
    std::int64_t Ms = 0;             // the time from the first press to the last pair
    std::int32_t Presses = 0;        // every press counted, ignored ones too
    QDateTime When;                  // when the board was cleared
    // The demonstration made a pick since the board was dealt: the board is not the
    // player's own, wholly or in part.
    bool DemoHelped = false;
    // Two took turns on it, two players or one against the computer: no one's alone.
    bool Shared = false;

    // Whether the player cleared the board alone, on a board the game offers.
    bool PlayersOwn() const { return Kind && !DemoHelped && !Shared; }
};
