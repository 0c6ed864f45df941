// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The records of each board kind, the best time and the fewest presses, each with the day it
// was set: what a kept value must be to count, and what a cleared board does to them. Plain
// data in, plain data out; the window reads and writes them in the profile.

#include "rules/BoardKinds.h"
#include "rules/Result.h"
#include "rules/Rules.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <cstdint>
#include <optional>

// One record: its value and the day it was set, which a damaged profile may have lost.
struct RecordValue {
    std::int64_t Value = 0;
    std::optional<QDate> Set;
    friend bool operator==(const RecordValue&, const RecordValue&) = default;
};

// The records of one board kind; either may be unset.
struct BoardRecords {
    std::optional<RecordValue> BestMs; // the shortest time from the first press to the last pair
    std::optional<RecordValue> FewestPresses; // the fewest presses, ignored ones included
    bool Empty() const { return !BestMs && !FewestPresses; }
    friend bool operator==(const BoardRecords&, const BoardRecords&) = default;
};

// What a profile holds for a kind, as it was read: any number, any day, or nothing.
struct KeptRecords {
    std::optional<std::int64_t> BestMs;
    std::optional<QDate> BestMsDate;
    std::optional<std::int64_t> FewestPresses;
    std::optional<QDate> FewestPressesDate;
};

// The shortest time a game on that board can take: every pair needs two checks and its
// vanishing step after its first press.
constexpr std::int64_t FastestMs(const BoardKind& kind) {
    return std::int64_t(kind.Pairs()) * (2 * CheckMs + VanishMs);
}
// A time a game on that board can take: no less than the fastest, and less than a day.
bool PossibleTime(const BoardKind& kind, std::int64_t ms);
// A count of presses no game on that board can make: fewer than its cells (every tile is
// turned at least once), or more than the game counts (a signed 32-bit count). More presses
// than a perfect game's are of course fine.
bool PossiblePresses(const BoardKind& kind, std::int64_t presses);

// The records that what was kept stands for: a value that is missing or impossible is
// unset, and its day with it; a value whose day is missing keeps no day.
BoardRecords RecordsOf(const BoardKind& kind, const KeptRecords& kept);

// What a cleared board did to one record.
enum class Outcome {
    Kept,   // the record stands: the board did not do strictly better, or it cannot count
    First,  // no record stood: the board's value is the first
    Beaten, // the board did strictly better than the record that stood
};

struct RecordsAfter {
    BoardRecords Records; // the kind's records now
    Outcome Time = Outcome::Kept;
    Outcome Presses = Outcome::Kept;
    // A record was set, a first one or one that beat what stood: the news the player is given.
    bool AnySet() const { return Time != Outcome::Kept || Presses != Outcome::Kept; }
};

// The records of the result's kind once that board is cleared. Only the player's own boards
// count (Result::PlayersOwn); a time or a count that no game can make counts for nothing. A
// tie does not set a record: it stays with the day it was first reached. A record that falls
// takes the day the board was cleared.
RecordsAfter AfterResult(const BoardRecords& before, const Result& result);

// A best time as the records window shows it: the time item's minutes and seconds ("00:14"),
// and where the time it beat fell in the same whole second, so that both would read alike,
// the fewest decimals of the second that tell them apart, in the locale's digits after its
// decimal sign ("00:14,3"; "00:14,31" where it beat 14.39 s). A beaten time that is not
// longer is no beaten time.
QString BestTimeText(std::int64_t ms, std::optional<std::int64_t> beaten, const QLocale& locale);
