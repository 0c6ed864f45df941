// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Who plays: one player, two taking turns, or one against the computer, and the computer's
// strength; kept in the profile, taken up by the next deal. The rest is in TForm1
// (app/Players.cpp): the players' items of the menu bar, the computer's turn.

#include "model/Opponent.h"

#include <cstdint>

class Profile;

enum class PlayMode : std::uint8_t { One, Two, Computer };

struct PlayersChoice {
    PlayMode Mode = PlayMode::One;
    Strength Level = Strength::Medium;
    friend bool operator==(const PlayersChoice&, const PlayersChoice&) = default;
};

// What the profile keeps, or the defaults for what it does not (or keeps unreadably).
PlayersChoice KeptPlayers(const Profile& profile);
void KeepPlayers(Profile& profile, const PlayersChoice& choice);
