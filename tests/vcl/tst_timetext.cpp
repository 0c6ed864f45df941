// SPDX-License-Identifier: GPL-3.0-or-later
// The time of a cleared board as the scoreboard shows it: the elapsed time written as a
// time of day in the player's long time format, without a time zone, seconds whole, the
// last five characters kept.

#include "support/Board.h"
#include "support/TimeOfDay.h"

#include <QDateTime>
#include <QTimeZone>

namespace {

// Finishes a small board with the clock at start for the first press and at end for the
// last match; returns what the time item of the scoreboard shows.
QString ClearBoard(GameFixture& game, qint64 start, qint64 end) {
    DealInOrder();
    game->ActSmall->Execute();
    game.SetTimeMs(start);
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 6; ++c) {
            PressTile(game->Tiles[r][c]);
            game->Timer1->Trigger();
            PressTile(game->Tiles[r + 2][c]);
            game->Timer1->Trigger();
            if (r == 2 && c == 6) game.SetTimeMs(end);
            game->Timer3->Trigger();
        }
    return game->Timer4->Enabled() ? game->mtime->Caption() : QStringLiteral("not cleared");
}

} // namespace

class TimeTextTest : public QObject {
    Q_OBJECT
private slots:
    void caption_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("end");
        QTest::addColumn<QString>("caption");
        // 24-hour formats: the minutes and seconds of the elapsed time; hours do not show.
        QTest::newRow("de_DE 1 h 2 min 3.9 s")
            << "de_DE" << Ms(10, 0, 0) << Ms(11, 2, 3, 900) << "02:03";
        QTest::newRow("ru_RU 1 h 2 min 3.9 s")
            << "ru_RU" << Ms(10, 0, 0) << Ms(11, 2, 3, 900) << "02:03";
        QTest::newRow("ru_RU 3 min 25.7 s")
            << "ru_RU" << Ms(10, 0, 0) << Ms(10, 3, 25, 700) << "03:25";
        QTest::newRow("de_DE 3 min 25.7 s")
            << "de_DE" << Ms(8, 15, 0, 200) << Ms(8, 18, 25, 900) << "03:25";
        // Past midnight the difference is taken the other way round: 23:59:20 is shown.
        QTest::newRow("ru_RU over midnight")
            << "ru_RU" << Ms(23, 59, 30) << Ms(0, 0, 10) << "59:20";
        QTest::newRow("de_DE over midnight")
            << "de_DE" << Ms(23, 59, 30) << Ms(0, 0, 10) << "59:20";
        // Whole seconds: the fraction of a day loses a little on the way, which rounding
        // to the millisecond gives back before the milliseconds are dropped.
        QTest::newRow("whole seconds survive the fraction of a day")
            << "de_DE" << Ms(12, 34, 56, 789) << Ms(12, 36, 56, 789) << "02:00";
        QTest::newRow("999 ms are dropped, not rounded up")
            << "de_DE" << Ms(1, 0, 0) << Ms(1, 0, 59, 999) << "00:59";
        QTest::newRow("no time at all") << "de_DE" << Ms(15, 0, 0) << Ms(15, 0, 0) << "00:00";
        // 12-hour format "h:mm:ss AP": the last five characters are the seconds, a space
        // and the marker: 1:02:03 AM shows "03 AM", 11:59:20 PM shows "20 PM".
        QTest::newRow("en_US 1 h 2 min 3.9 s")
            << "en_US" << Ms(10, 0, 0) << Ms(11, 2, 3, 900) << "03 AM";
        QTest::newRow("en_US over midnight")
            << "en_US" << Ms(23, 59, 30) << Ms(0, 0, 10) << "20 PM";
        QTest::newRow("en_US 3 min 25.7 s")
            << "en_US" << Ms(10, 0, 0) << Ms(10, 3, 25, 700) << "25 AM";
    }

    void caption() {
        QFETCH(QString, locale);
        QFETCH(qint64, start);
        QFETCH(qint64, end);
        QFETCH(QString, caption);
        GameFixture game;
        game.FinishStartup();
        vcl::SetUserLocale(QLocale(locale));
        const QString shown = ClearBoard(game, start, end);
        QCOMPARE(shown.size(), qsizetype(5));
        QCOMPARE(PlainSpaces(shown), caption);
    }

    // The whole text behind the caption, for the 12-hour case: the marker is there and
    // no time zone follows it.
    void twelveHourText() {
        const QLocale us(QStringLiteral("en_US"));
        const QString text = vcl::LongTimeText(int(Ms(1, 2, 3, 900)), us);
        QCOMPARE(PlainSpaces(text), QStringLiteral("1:02:03 AM"));
        QVERIFY(text.endsWith(us.amText()));
        QCOMPARE(PlainSpaces(vcl::LongTimeText(int(Ms(23, 59, 20)), us)),
                 QStringLiteral("11:59:20 PM"));
    }

    void longTimeFormatHasNoTimeZone_data() {
        QTest::addColumn<QString>("locale");
        for (const char* name : {"ru_RU", "en_US", "de_DE", "ja_JP", "ar_EG", "zh_CN", "ko_KR",
                                 "fa_IR", "sq_AL", "bg_BG", "my_MM", "th_TH", "C"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    // Whatever the locale puts around its time-zone field, the field goes and so do the
    // blanks, brackets and commas that tied it to the rest; everything else stays.
    void longTimeFormatHasNoTimeZone() {
        QFETCH(QString, locale);
        const QLocale loc(locale);
        const QString full = loc.timeFormat(QLocale::LongFormat);
        const QString kept = vcl::LongTimeFormat(loc);

        bool quoted = false;
        for (QChar c : kept) {
            if (c == QLatin1Char('\'')) quoted = !quoted;
            QVERIFY2(quoted || c != QLatin1Char('t'), qPrintable(kept));
        }
        // kept is full with characters taken out, each a 't' or a joining character.
        qsizetype at = 0;
        for (QChar c : full) {
            if (at < kept.size() && kept[at] == c) {
                ++at;
                continue;
            }
            QVERIFY2(c == QLatin1Char('t') || c.isSpace() || c == QLatin1Char('(') ||
                         c == QLatin1Char(')') || c == QLatin1Char(','),
                     qPrintable(full + QStringLiteral(" -> ") + kept));
        }
        QCOMPARE(at, kept.size());
        auto joining = [](QChar c) {
            return c.isSpace() || c == QLatin1Char('(') || c == QLatin1Char(')') ||
                   c == QLatin1Char(',');
        };
        QVERIFY2(!kept.isEmpty() && !joining(kept.front()) && !joining(kept.back()),
                 qPrintable(kept));
        QCOMPARE(kept.contains(QLatin1String("AP"), Qt::CaseInsensitive),
                 full.contains(QLatin1String("AP"), Qt::CaseInsensitive));

        // The full format writes the zone's name, the kept one does not.
        const QTime time(13, 2, 3, 900);
        const QString zone = QDateTime(QDate(2024, 1, 15), time).timeZoneAbbreviation();
        const QString text = vcl::LongTimeText(time.msecsSinceStartOfDay(), loc);
        if (full.contains(QLatin1Char('t')) && !zone.isEmpty())
            QVERIFY(loc.toString(time, full).contains(zone));
        if (!zone.isEmpty()) QVERIFY2(!text.contains(zone), qPrintable(text));
        // Seconds whole, milliseconds dropped: 13:02:03.900 reads as 13:02:03.
        QCOMPARE(text, loc.toString(QTime(13, 2, 3), kept));
        QVERIFY(text != loc.toString(QTime(13, 2, 4), kept));
    }
};

QTEST_MAIN(TimeTextTest)
#include "tst_timetext.moc"
