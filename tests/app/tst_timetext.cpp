// SPDX-License-Identifier: GPL-3.0-or-later
// The time of a cleared board as the scoreboard shows it, in the player's locale: the
// minutes and whole seconds the game took, two digits each, also over midnight and past
// the hour; and the player's long time format, which gives the sign between them, without
// its time zone.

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
        // The minutes and seconds the game took, whether the locale's clock has 24 hours or
        // 12; the minutes go on past the hour.
        QTest::newRow("de_DE 1 h 2 min 3.9 s")
            << "de_DE" << Ms(10, 0, 0) << Ms(11, 2, 3, 900) << "62:03";
        QTest::newRow("ru_RU 1 h 2 min 3.9 s")
            << "ru_RU" << Ms(10, 0, 0) << Ms(11, 2, 3, 900) << "62:03";
        QTest::newRow("ru_RU 3 min 25.7 s")
            << "ru_RU" << Ms(10, 0, 0) << Ms(10, 3, 25, 700) << "03:25";
        QTest::newRow("de_DE 3 min 25.7 s")
            << "de_DE" << Ms(8, 15, 0, 200) << Ms(8, 18, 25, 900) << "03:25";
        // A game over midnight took 40 seconds.
        QTest::newRow("ru_RU over midnight")
            << "ru_RU" << Ms(23, 59, 30) << Ms(0, 0, 10) << "00:40";
        QTest::newRow("de_DE over midnight")
            << "de_DE" << Ms(23, 59, 30) << Ms(0, 0, 10) << "00:40";
        // Whole seconds: the fraction of a day loses a little on the way, which rounding
        // to the millisecond gives back before the milliseconds are dropped.
        QTest::newRow("whole seconds survive the fraction of a day")
            << "de_DE" << Ms(12, 34, 56, 789) << Ms(12, 36, 56, 789) << "02:00";
        QTest::newRow("999 ms are dropped, not rounded up")
            << "de_DE" << Ms(1, 0, 0) << Ms(1, 0, 59, 999) << "00:59";
        QTest::newRow("no time at all") << "de_DE" << Ms(15, 0, 0) << Ms(15, 0, 0) << "00:00";
        // A 12-hour clock, "h:mm:ss AP", shows neither its hours nor its marker.
        QTest::newRow("en_US 1 h 2 min 3.9 s")
            << "en_US" << Ms(10, 0, 0) << Ms(11, 2, 3, 900) << "62:03";
        QTest::newRow("en_US over midnight")
            << "en_US" << Ms(23, 59, 30) << Ms(0, 0, 10) << "00:40";
        QTest::newRow("en_US 3 min 25.7 s")
            << "en_US" << Ms(10, 0, 0) << Ms(10, 3, 25, 700) << "03:25";
    }

    void caption() {
        QFETCH(QString, locale);
        QFETCH(qint64, start);
        QFETCH(qint64, end);
        QFETCH(QString, caption);
        GameFixture game;
        game.FinishStartup();
        runtime::Seams().Locale = QLocale(locale);
        QCOMPARE(ClearBoard(game, start, end), caption);
    }
};

QTEST_MAIN(TimeTextTest)
#include "tst_timetext.moc"
