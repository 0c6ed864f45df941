// SPDX-License-Identifier: GPL-3.0-or-later
// The time of a cleared board as the scoreboard shows it: taken from the clock at the
// first press and at the last match, written in the player's locale. How a time is
// reckoned and written, the rules' tests say.

#include "support/Board.h"
#include "support/TimeOfDay.h"

#include <algorithm>

namespace {

// Finishes a small board with the clock at start for the first press, a little later (but
// not after end) for the presses after it, and at end for the last match; returns what the time
// item of the scoreboard shows.
QString ClearBoard(GameFixture& game, qint64 start, qint64 end) {
    DealInOrder();
    game->ActSmall->Execute();
    game.SetTimeMs(start);
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 6; ++c) {
            PressTile(game->Tiles[r][c]);
            game.SetTimeMs((start + std::min<qint64>(7000, ForwardMs(start, end))) % Ms(24, 0, 0));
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
        // Locales whose texts differ from each other and from the process's own (C): a
        // caption made in any other locale than the player's shows in one of them.
        QTest::newRow("ru_RU") << "ru_RU" << Ms(10, 0, 0) << Ms(10, 3, 25, 700);
        QTest::newRow("en_US, a 12-hour clock") << "en_US" << Ms(10, 0, 0) << Ms(11, 2, 3, 900);
        QTest::newRow("da_DK, a dot") << "da_DK" << Ms(8, 15, 0, 200) << Ms(8, 18, 25, 900);
        QTest::newRow("ar_EG, its own digits") << "ar_EG" << Ms(10, 0, 0) << Ms(11, 2, 3, 900);
        // From the first press to the last match, over midnight too.
        QTest::newRow("over midnight") << "de_DE" << Ms(23, 59, 30) << Ms(0, 0, 10);
        // The clock's fractions of a day, not milliseconds of the window's own making.
        QTest::newRow("whole seconds survive the fraction of a day")
            << "de_DE" << Ms(12, 34, 56, 789) << Ms(12, 36, 56, 789);
        QTest::newRow("no time at all") << "de_DE" << Ms(15, 0, 0) << Ms(15, 0, 0);
    }

    // The time item shows the rules' text for the time the rules reckon between the clock
    // at the first press and at the last match, in the player's locale.
    void caption() {
        QFETCH(QString, locale);
        QFETCH(qint64, start);
        QFETCH(qint64, end);
        GameFixture game;
        game.FinishStartup();
        runtime::Seams().Locale = QLocale(locale);
        const QString expected = TimeText(ForwardMs(start, end), QLocale(locale));
        QVERIFY(!expected.isEmpty());
        QCOMPARE(ClearBoard(game, start, end), expected);
    }
};

QTEST_MAIN(TimeTextTest)
#include "tst_timetext.moc"
