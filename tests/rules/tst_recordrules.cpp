// SPDX-License-Identifier: GPL-3.0-or-later
// The records of a board kind on plain data: which kept values count, and what a cleared
// board does to the records that stand.

#include "rules/Records.h"

#include <QStringList>
#include <QTest>

namespace {

// Records as the tables write them: "time 21000 on 2026-12-24, presses 36 on -", where a
// missing day is "-" and an unset record is left out; "none" for no record at all.
QString Describe(const BoardRecords& records) {
    // Reads the record through the optional without testing it, so a caller must first make sure
    // it holds a value, as the two ifs below do. Only the day may be missing, and it is then
    // written as "-".
    const auto one = [](const char* what, const std::optional<RecordValue>& record) {
        return QStringLiteral("%1 %2 on %3")
            .arg(QLatin1String(what))
            .arg(record->Value)
            .arg(record->Set ? record->Set->toString(Qt::ISODate) : QStringLiteral("-"));
    };
    QStringList parts;
    // The time goes before the presses whichever of them is set; the expected texts in the tables
    // rely on that order.
    if (records.BestMs) parts << one("time", records.BestMs);
    if (records.FewestPresses) parts << one("presses", records.FewestPresses);
    return parts.isEmpty() ? QStringLiteral("none") : parts.join(QStringLiteral(", "));
}

// Turns an outcome into the word the result table uses, so that a failed comparison prints words
// instead of enum numbers.
const char* Name(Outcome outcome) {
    switch (outcome) {
    case Outcome::Kept: return "kept";
    case Outcome::First: return "first";
    case Outcome::Beaten: return "beaten";
    }
    // Reached only by a value outside the enumerators above. No row expects "?", so such a value
    // fails the comparison.
    return "?";
}

// Two different days, so the day in a described record tells whether it stood before the result
// (the 20th) or was set by it (the 24th).
const QDate Before(2026, 12, 20);
const QDate Today(2026, 12, 24);

// The records of the small board that the result tables start from.
BoardRecords Standing(const QString& which) {
    // Both records start unset and each word found sets its own: "time presses" sets both, ""
    // leaves both unset. The rows are built around these numbers: 20999 ms beats the standing time
    // and 21000 ties it, 35 presses beat the standing count and 36 tie it.
    BoardRecords records;
    if (which.contains(QLatin1String("time"))) records.BestMs = RecordValue{21000, Before};
    if (which.contains(QLatin1String("presses"))) records.FewestPresses = RecordValue{36, Before};
    return records;
}

} // namespace

// Lets the test tables carry these optionals as column values. The macro has to stand outside any
// namespace, and a QFETCH must name exactly the type its column was added with.
Q_DECLARE_METATYPE(std::optional<std::int64_t>)
Q_DECLARE_METATYPE(std::optional<QDate>)

class RecordRulesTest : public QObject {
    Q_OBJECT
private slots:
    // What a profile kept counts when it is a time or a count a game can make; anything
    // else is unset, its day included.
    void keptValues_data() {
        using Ms = std::optional<std::int64_t>;
        using Day = std::optional<QDate>;
        // Each row fills the columns in this order, and Qt Test checks each value's type against
        // its column as the test runs. That is why even a missing value is written with its type,
        // as none or Day().
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Ms>("ms");
        QTest::addColumn<Day>("msDay");
        // The count shares the alias Ms because both values are optional 64-bit integers; here it
        // holds presses, not milliseconds.
        QTest::addColumn<Ms>("presses");
        QTest::addColumn<Day>("pressesDay");
        QTest::addColumn<QString>("records");
        const Day day = QDate(2026, 12, 24);
        const Ms none;

        // clang-format off
        QTest::newRow("nothing kept") << "small" << none << Day() << none << Day() << "none";
        // The two days differ, so a day attached to the wrong record would show in the text.
        QTest::newRow("both, with their days")
            << "small" << Ms(21000) << day << Ms(36) << Day(QDate(2025, 1, 2))
            << "time 21000 on 2026-12-24, presses 36 on 2025-01-02";
        QTest::newRow("a time alone") << "large" << Ms(95000) << day << none << Day()
                                      << "time 95000 on 2026-12-24";
        QTest::newRow("a count alone") << "large" << none << Day() << Ms(60) << day
                                       << "presses 60 on 2026-12-24";
        QTest::newRow("a value whose day is lost")
            << "small" << Ms(21000) << Day() << Ms(36) << Day() << "time 21000 on -, presses 36 on -";
        // A day alone makes no record: without its value it is dropped.
        QTest::newRow("a day without its value") << "small" << none << day << none << day << "none";
        // Here the optional does hold a date, but an invalid one. Qt writes an invalid date as
        // empty text, so the expected "-" shows that the day was unset and not merely carried
        // over.
        QTest::newRow("an invalid day is no day")
            << "small" << Ms(21000) << Day(QDate()) << none << Day() << "time 21000 on -";

        // The refused time does not take the valid count beside it down: each value is judged on
        // its own.
        QTest::newRow("a time of 0 ms") << "small" << Ms(0) << day << Ms(36) << day
                                        << "presses 36 on 2026-12-24";
        QTest::newRow("a negative time") << "small" << Ms(-5000) << day << none << Day() << "none";
        // Twelve pairs, each two checks of 110 ms and a vanishing step of 55 ms: 3.3 s; a
        // time of 1 ms is a hand-made one.
        QTest::newRow("1 ms") << "small" << Ms(1) << day << none << Day() << "none";
        QTest::newRow("the fastest a small board allows")
            << "small" << Ms(3300) << day << none << Day() << "time 3300 on 2026-12-24";
        // One millisecond under the limit of the row before, so the limit itself still counts.
        QTest::newRow("faster than a small board allows")
            << "small" << Ms(3299) << day << none << Day() << "none";
        // Twenty-four pairs at 275 ms each: 24 * (2 * 110 + 55) = 6600.
        QTest::newRow("the fastest a large board allows")
            << "large" << Ms(6600) << day << none << Day() << "time 6600 on 2026-12-24";
        QTest::newRow("a small board's fastest on the large board")
            << "large" << Ms(3300) << day << none << Day() << "none";
        QTest::newRow("a day less 1 ms") << "small" << Ms(86399999) << day << none << Day()
                                         << "time 86399999 on 2026-12-24";
        // 24 * 60 * 60 * 1000 = 86400000. The upper limit is exclusive: the row before, one
        // millisecond shorter, still counts.
        QTest::newRow("a whole day") << "small" << Ms(86400000) << day << none << Day() << "none";
        QTest::newRow("an absurd time") << "small" << Ms(INT64_MAX) << day << none << Day() << "none";
        // The small board has 4 * 6 = 24 cells, and clearing it takes at least one press on each.
        QTest::newRow("the fewest a small board allows")
            << "small" << none << Day() << Ms(24) << day << "presses 24 on 2026-12-24";
        QTest::newRow("fewer than a small board's cells")
            << "small" << none << Day() << Ms(23) << day << "none";
        // The same 24 presses that count on the small board are refused here, because the lower
        // limit follows the kind: 6 * 8 = 48 cells.
        QTest::newRow("a small board's fewest on the large board")
            << "large" << none << Day() << Ms(24) << day << "none";
        QTest::newRow("fewer than a large board's cells")
            << "large" << none << Day() << Ms(47) << day << "none";
        QTest::newRow("the fewest a large board allows")
            << "large" << none << Day() << Ms(48) << day << "presses 48 on 2026-12-24";
        // The largest value of a signed 32-bit int still counts; the next row, one more, does not.
        QTest::newRow("many presses are fine")
            << "small" << none << Day() << Ms(2147483647) << day << "presses 2147483647 on 2026-12-24";
        QTest::newRow("more presses than the game counts")
            << "small" << none << Day() << Ms(2147483648) << day << "none";
        QTest::newRow("negative presses") << "small" << none << Day() << Ms(-36) << day << "none";
        QTest::newRow("no presses") << "small" << none << Day() << Ms(0) << day << "none";
        // clang-format on
    }

    void keptValues() {
        QFETCH(QString, kind);
        QFETCH(std::optional<std::int64_t>, ms);
        QFETCH(std::optional<QDate>, msDay);
        QFETCH(std::optional<std::int64_t>, presses);
        QFETCH(std::optional<QDate>, pressesDay);
        QFETCH(QString, records);
        // Any text but "small" selects the large board, so the kind column must hold one of these
        // two names exactly.
        const BoardKind& board = KindNamed(kind == QLatin1String("small") ? "small" : "large");
        // The braces fill the kept values by position. The time and the count have the same type,
        // as do their days, so exchanging them would still compile and show only in the described
        // text.
        QCOMPARE(Describe(RecordsOf(board, {ms, msDay, presses, pressesDay})), records);
    }

    // A cleared board against the records of its kind: a strictly better value sets a
    // record and takes the day the board was cleared; a tie or worse leaves it; a board
    // that is not the player's own, or a value no game can make, sets nothing.
    void afterResult_data() {
        // The time and count columns hold the outcome expected of each record, while ms and
        // presses hold what the cleared board brings.
        QTest::addColumn<QString>("standing"); // "time", "presses", both or neither
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<int>("presses");
        QTest::addColumn<QString>("board"); // a kind's name, "none" for a board of no kind
        QTest::addColumn<bool>("demoHelped");
        QTest::addColumn<bool>("dated");   // the result knows when it was cleared
        QTest::addColumn<QString>("time"); // the outcome of each record
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("records");

        // clang-format off
        QTest::newRow("the first board of a kind")
            << "" << qint64(40000) << 50 << "small" << false << true << "first" << "first"
            << "time 40000 on 2026-12-24, presses 50 on 2026-12-24";
        QTest::newRow("nothing beaten")
            << "time presses" << qint64(22000) << 40 << "small" << false << true << "kept" << "kept"
            << "time 21000 on 2026-12-20, presses 36 on 2026-12-20";
        // Better by a single millisecond. Only the time takes the new day; the presses record
        // keeps its value and its old day.
        QTest::newRow("a better time")
            << "time presses" << qint64(20999) << 40 << "small" << false << true << "beaten" << "kept"
            << "time 20999 on 2026-12-24, presses 36 on 2026-12-20";
        QTest::newRow("fewer presses")
            << "time presses" << qint64(30000) << 35 << "small" << false << true << "kept" << "beaten"
            << "time 21000 on 2026-12-20, presses 35 on 2026-12-24";
        QTest::newRow("both beaten")
            << "time presses" << qint64(19000) << 24 << "small" << false << true << "beaten" << "beaten"
            << "time 19000 on 2026-12-24, presses 24 on 2026-12-24";
        QTest::newRow("a tie sets nothing")
            << "time presses" << qint64(21000) << 36 << "small" << false << true << "kept" << "kept"
            << "time 21000 on 2026-12-20, presses 36 on 2026-12-20";
        QTest::newRow("a tie on time, fewer presses")
            << "time presses" << qint64(21000) << 30 << "small" << false << true << "kept" << "beaten"
            << "time 21000 on 2026-12-20, presses 30 on 2026-12-24";
        // Each outcome depends on its own record: the time had one to beat, while 60 presses
        // become a first record because no count stood.
        QTest::newRow("a better time where no count stood")
            << "time" << qint64(20000) << 60 << "small" << false << true << "beaten" << "first"
            << "time 20000 on 2026-12-24, presses 60 on 2026-12-24";
        QTest::newRow("fewer presses where no time stood")
            << "presses" << qint64(90000) << 30 << "small" << false << true << "first" << "beaten"
            << "time 90000 on 2026-12-24, presses 30 on 2026-12-24";

        // The 24 presses are possible on a small board and would beat the standing 36, so "kept"
        // for the count comes from the flag alone.
        QTest::newRow("the demonstration helped")
            << "time presses" << qint64(1000) << 24 << "small" << true << true << "kept" << "kept"
            << "time 21000 on 2026-12-20, presses 36 on 2026-12-20";
        // The same values as in the first row of the table, where they set both records; only the
        // flag differs, and here nothing is set.
        QTest::newRow("the demonstration helped a first board")
            << "" << qint64(40000) << 50 << "small" << true << true << "kept" << "kept" << "none";
        QTest::newRow("a board of no kind")
            << "time presses" << qint64(1000) << 24 << "none" << false << true << "kept" << "kept"
            << "time 21000 on 2026-12-20, presses 36 on 2026-12-20";
        // Zero is below 21000 and would win a plain comparison, so the value has to be refused
        // before it is compared. The 30 presses are still judged and beat 36.
        QTest::newRow("a time of 0 ms counts for nothing")
            << "time presses" << qint64(0) << 30 << "small" << false << true << "kept" << "beaten"
            << "time 21000 on 2026-12-20, presses 30 on 2026-12-24";
        QTest::newRow("a time faster than the board allows counts for nothing")
            << "time presses" << qint64(3299) << 30 << "small" << false << true << "kept" << "beaten"
            << "time 21000 on 2026-12-20, presses 30 on 2026-12-24";
        // The mirror of the row above: 23 presses are fewer than 36 but cannot clear 24 cells,
        // while the time of 20000 ms still sets its record.
        QTest::newRow("fewer presses than cells count for nothing")
            << "time presses" << qint64(20000) << 23 << "small" << false << true << "beaten" << "kept"
            << "time 20000 on 2026-12-24, presses 36 on 2026-12-20";
        QTest::newRow("a large board's fewest")
            << "" << qint64(200000) << 48 << "large" << false << true << "first" << "first"
            << "time 200000 on 2026-12-24, presses 48 on 2026-12-24";
        // The new values replace the old ones with no day at all; the day of the beaten record
        // must not stay beside a value it does not belong to.
        QTest::newRow("a result without a day")
            << "time presses" << qint64(20000) << 30 << "small" << false << false << "beaten" << "beaten"
            << "time 20000 on -, presses 30 on -";
        // clang-format on
    }

    void afterResult() {
        QFETCH(QString, standing);
        QFETCH(qint64, ms);
        QFETCH(int, presses);
        QFETCH(QString, board);
        QFETCH(bool, demoHelped);
        QFETCH(bool, dated);
        QFETCH(QString, time);
        QFETCH(QString, count);
        QFETCH(QString, records);
        // A board of no kind is passed as a null pointer. The other addresses stay valid after
        // this statement, since KindNamed returns a reference to an entry of the table of kinds.
        const BoardKind* kind = board == QLatin1String("none")    ? nullptr
                                : board == QLatin1String("small") ? &KindNamed("small")
                                                                  : &KindNamed("large");
        // A default QDateTime is invalid and stands for a result without a day. When there is one,
        // its time of day is lost on the way: the expected records show only the date.
        const Result result{kind, ms, presses,
                            dated ? QDateTime(Today, QTime(10, 3, 25)) : QDateTime(), demoHelped};
        // The standing records are built anew for each row, so no row sees what another one set.
        const RecordsAfter after = AfterResult(Standing(standing), result);
        QCOMPARE(Name(after.Time), time);
        QCOMPARE(Name(after.Presses), count);
        QCOMPARE(Describe(after.Records), records);
    }

    // A best time reads as the time item does unless the time it beat fell in the same
    // whole second: then as many decimals as tell the two apart, in the locale's digits and
    // decimal sign.
    void bestTimeText_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<qint64>("beaten"); // -1: it beat none
        QTest::addColumn<QString>("text");
        QTest::newRow("the first record") << "ru_RU" << qint64(14300) << qint64(-1) << "00:14";
        // 14300 and 15100 ms already read as 00:14 and 00:15, so no decimals are needed.
        QTest::newRow("beaten by a second or more")
            << "ru_RU" << qint64(14300) << qint64(15100) << "00:14";
        // Both times read 00:14 in whole seconds; the tenths, 3 against 7, tell them apart.
        QTest::newRow("beaten within the second, ru_RU")
            << "ru_RU" << qint64(14300) << qint64(14700) << "00:14,3";
        QTest::newRow("beaten within the second, en_US")
            << "en_US" << qint64(14300) << qint64(14700) << "00:14.3";
        // The tenths are 0 against 9, and the zero is written out, since it is the digit that
        // makes the difference.
        QTest::newRow("beaten within the second, C")
            << "C" << qint64(14000) << qint64(14999) << "00:14.0";
        // The tenths are both 3, so a second decimal is added: 1 against 9.
        QTest::newRow("within the tenth: hundredths")
            << "ru_RU" << qint64(14310) << qint64(14390) << "00:14,31";
        // Both begin ,30 and part only at the third decimal, 5 against 9.
        QTest::newRow("within the hundredth: thousandths")
            << "ru_RU" << qint64(14305) << qint64(14309) << "00:14,305";
        // 14005 and 14070 ms share the tenth 0 and differ in the hundredths, 0 against 7. The text
        // stops there and cuts the remaining 5 ms off without rounding, giving ,00.
        QTest::newRow("a leading zero kept")
            << "ru_RU" << qint64(14005) << qint64(14070) << "00:14,00";
        // Only 300 ms apart, yet 14 and 15 whole seconds already differ: what counts is the whole
        // second, not the distance.
        QTest::newRow("less than a second, across a whole second")
            << "ru_RU" << qint64(14900) << qint64(15200) << "00:14";
        // 3723400 ms are 62 minutes and 3.4 seconds; the minutes run on past 59, and the decimal
        // is chosen as for shorter times.
        QTest::newRow("past an hour") << "ru_RU" << qint64(3723400) << qint64(3723900) << "62:03,4";
        QTest::newRow("Arabic-Indic digits and decimal sign, ar_EG")
            << "ar_EG" << qint64(14300) << qint64(14700) << "٠٠:١٤٫٣";
        // With equal times no number of decimals could tell them apart, so the text stays in whole
        // seconds.
        QTest::newRow("a beaten time that is not longer")
            << "ru_RU" << qint64(14300) << qint64(14300) << "00:14";
    }

    void bestTimeText() {
        QFETCH(QString, locale);
        QFETCH(qint64, ms);
        QFETCH(qint64, beaten);
        QFETCH(QString, text);
        // The table's -1 becomes an empty optional here, so BestTimeText is never handed the
        // marker as a time.
        QCOMPARE(
            BestTimeText(ms, beaten < 0 ? std::nullopt : std::optional(beaten), QLocale(locale)),
            text);
    }
};

// The test class with its Q_OBJECT is defined in this source file, so the code moc generates for
// it has to be included here, after the class.
QTEST_MAIN(RecordRulesTest)
#include "tst_recordrules.moc"
