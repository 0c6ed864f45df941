// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/Records.h"

#include "rules/Rules.h"

#include <limits>

namespace {

// Screens kept values and weighs a cleared board against them, working on copies so that the
// caller's records stay as they were. RecordsOf and AfterResult apply the same limits,
// PossibleTime and PossiblePresses, so a newly set record also passes when it is read back for
// that kind.
std::optional<RecordValue> Counted(bool possible, std::optional<std::int64_t> value,
                                   std::optional<QDate> day) {
    if (!value || !possible) return std::nullopt;
    return RecordValue{*value, day && day->isValid() ? day : std::nullopt};
}

// One record against a board's value: lower is better for both.
Outcome Against(std::optional<RecordValue>& record, std::int64_t value, std::optional<QDate> day) {
    // A tie returns here, before the value and its day are replaced together.
    if (record && value >= record->Value) return Outcome::Kept;
    const Outcome outcome = record ? Outcome::Beaten : Outcome::First;
    record = RecordValue{value, day};
    return outcome;
}

} // namespace

bool PossibleTime(const BoardKind& kind, std::int64_t ms) {
    // The small board's 12 pairs take 275 ms each, so 3300 ms is the least that counts there.
    return ms >= FastestMs(kind) && ms < DayMs;
}

bool PossiblePresses(const BoardKind& kind, std::int64_t presses) {
    return presses >= kind.Cells() && presses <= std::numeric_limits<std::int32_t>::max();
}

BoardRecords RecordsOf(const BoardKind& kind, const KeptRecords& kept) {
    return {
        Counted(kept.BestMs && PossibleTime(kind, *kept.BestMs), kept.BestMs, kept.BestMsDate),
        Counted(kept.FewestPresses && PossiblePresses(kind, *kept.FewestPresses),
                kept.FewestPresses, kept.FewestPressesDate),
    };
}

RecordsAfter AfterResult(const BoardRecords& before, const Result& result) {
    RecordsAfter after{before};
    // PlayersOwn also rules out a null Kind, which is dereferenced below.
    if (!result.PlayersOwn()) return after;
    std::optional<QDate> day;
    if (result.When.isValid()) day = result.When.date();
    if (PossibleTime(*result.Kind, result.Ms))
        after.Time = Against(after.Records.BestMs, result.Ms, day);
    if (PossiblePresses(*result.Kind, result.Presses))
        after.Presses = Against(after.Records.FewestPresses, result.Presses, day);
    return after;
}

QString BestTimeText(std::int64_t ms, std::optional<std::int64_t> beaten, const QLocale& locale) {
    const QString whole = TimeText(ms, locale);
    if (ms < 0 || !beaten || *beaten <= ms || *beaten / 1000 != ms / 1000) return whole;
    // The milliseconds differ, so three decimals at most always tell the two apart.
    int decimals = 1;
    std::int64_t unit = 100;
    // For 14310 ms against 14390 the tenths are both 3, the hundredths 31 and 39, so it stops at
    // two decimals.
    while (unit > 1 && *beaten % 1000 / unit == ms % 1000 / unit) {
        ++decimals;
        unit /= 10;
    }
    // The division drops leading zeros: 14005 ms against 14050 gives 0 at two decimals, which the
    // padding turns into 00.
    QString fraction = CountText(ms % 1000 / unit, locale);
    // Some locales' digits lie beyond the first plane of Unicode: two characters each.
    const qsizetype digit = locale.zeroDigit().size();
    while (fraction.size() < decimals * digit) fraction.prepend(locale.zeroDigit());
    return whole + locale.decimalPoint() + fraction;
}
