// SPDX-License-Identifier: GPL-3.0-or-later
// What a cleared board yields: the board's kind, the time from the first press to the last
// match by the game's clock, every press counted, when it was cleared, and whether the
// demonstration had a hand in it; the scoreboard shows what it yields.

#include "support/Board.h"
#include "support/Script.h"
#include "support/TimeOfDay.h"

#include <QDateTime>

namespace {

const BoardKind& Kind(bool large) { return KindNamed(large ? "large" : "small"); }

// Fires a timer of the turn if it is on.
void Fire(TTimer* timer) {
    if (timer->Enabled()) timer->Trigger();
}

// The player clears what is left, pair by pair, as one who remembers every colour;
// beforeLastMatch runs just before the last pair vanishes. Returns the presses made.
int PlayerClears(GameFixture& game, const std::function<void()>& beforeLastMatch = {}) {
    int presses = 0;
    auto pairs = VisiblePairs(game.form());
    for (std::size_t n = 0; n < pairs.size(); ++n) {
        PressTile(pairs[n].first);
        Fire(game->Timer1);
        PressTile(pairs[n].second);
        presses += 2;
        Fire(game->Timer1);
        if (n + 1 == pairs.size() && beforeLastMatch) beforeLastMatch();
        Fire(game->Timer3);
    }
    return presses;
}

// One event of the demonstration, and the steps of the turn it leads to.
void DemoEvent(GameFixture& game) {
    QVERIFY(game->Timer5->Trigger());
    Fire(game->Timer1);
    Fire(game->Timer3);
}

} // namespace

class ResultTest : public QObject {
    Q_OBJECT
private slots:
    void clearedBoard_data() {
        QTest::addColumn<bool>("large");
        QTest::addColumn<qint64>("start"); // the clock at the first press
        QTest::addColumn<qint64>("end");   // and at the last match
        QTest::addColumn<QDate>("endDate");
        QTest::addColumn<bool>("ignored"); // presses the game ignores, between the others
        const QDate day(2026, 12, 24);
        QTest::newRow("small") << false << Ms(10, 0, 0) << Ms(10, 3, 25, 700) << day << false;
        QTest::newRow("large, with ignored presses")
            << true << Ms(9, 0, 0) << Ms(9, 12, 34, 500) << day << true;
        QTest::newRow("over midnight, with ignored presses")
            << false << Ms(23, 59, 30) << Ms(0, 0, 10, 250) << day.addDays(1) << true;
    }

    // The result is made as the last pair vanishes and stays until the next board is
    // cleared; the scoreboard's two items are its time and its presses.
    void clearedBoard() {
        QFETCH(bool, large);
        QFETCH(qint64, start);
        QFETCH(qint64, end);
        QFETCH(QDate, endDate);
        QFETCH(bool, ignored);
        GameFixture game;
        game.FinishStartup();
        const QLocale locale(QStringLiteral("da_DK"));
        runtime::Seams().Locale = locale;
        (large ? game->ActLarge : game->ActSmall)->Execute();
        QVERIFY(!game->Play.LastResult());

        game.SetTimeMs(start);
        int presses = 0;
        auto pairs = VisiblePairs(game.form());
        QCOMPARE(int(pairs.size()), Kind(large).Pairs());
        for (std::size_t n = 0; n < pairs.size(); ++n) {
            auto [a, b] = pairs[n];
            PressTile(a);
            ++presses;
            if (n == 0) game.SetTimeMs((start + 5000) % Ms(24, 0, 0));
            if (ignored) {
                PressTile(b); // during the check of a
                PressTile(a, Qt::RightButton);
                presses += 2;
            }
            QVERIFY(game->Timer1->Trigger());
            if (ignored) {
                PressTile(a); // the open tile
                ++presses;
            }
            PressTile(b);
            ++presses;
            QVERIFY(game->Timer1->Trigger());
            if (ignored) {
                PressTile(a, Qt::MiddleButton); // before the pair vanishes
                ++presses;
            }
            if (n + 1 == pairs.size()) {
                QVERIFY(!game->Play.LastResult());
                game.SetDate(endDate);
                game.SetTimeMs(end);
            }
            QVERIFY(game->Timer3->Trigger());
        }
        QVERIFY(game->Timer4->Enabled());

        QVERIFY(game->Play.LastResult());
        const Result result = *game->Play.LastResult();
        QCOMPARE(result.Kind, &Kind(large));
        QCOMPARE(result.Ms, ForwardMs(start, end));
        QCOMPARE(result.Presses, presses);
        QCOMPARE(result.When, runtime::Now()); // the fixture's date and clock, now at end
        QCOMPARE(result.When.date(), endDate);
        QVERIFY(!result.DemoHelped);
        QVERIFY(result.PlayersOwn());
        QCOMPARE(game->mtime->Caption(), TimeText(result.Ms, locale));
        QCOMPARE(game->mtimes->Caption(), QString::number(result.Presses));

        // Through the pause, the next deal and its first press, the result stays.
        game.SetTimeMs(Ms(13, 0, 0));
        QVERIFY(game->Timer4->Trigger());
        PressTile(TilesInPlay(game.form()).front());
        QVERIFY(game->Play.LastResult());
        QCOMPARE(game->Play.LastResult()->Ms, result.Ms);
        QCOMPARE(game->Play.LastResult()->When, result.When);

        // The next board cleared makes a result of its own.
        Fire(game->Timer1);
        const int more = 1 + PlayerClears(game, [&] { game.SetTimeMs(Ms(13, 1, 0)); });
        QCOMPARE(game->Play.LastResult()->Ms, ForwardMs(Ms(13, 0, 0), Ms(13, 1, 0)));
        QCOMPARE(game->Play.LastResult()->Presses, more);
        QCOMPARE(game->mtimes->Caption(), QString::number(more));
    }

    void demoHelped_data() {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<bool>("helped");
        // Steps of support/Script.h (N "Новая", T4 the deal after the pause that follows a
        // cleared board) and this test's own: D the demonstration switched on from the Game
        // menu, Off switched off again; d one of its events, with the turn it leads to; A its
        // events until the board is cleared; P the player clears the rest (the first press
        // stops the demonstration).
        QTest::newRow("the player alone") << "P" << false;
        QTest::newRow("the demonstration alone") << "D A" << true;
        QTest::newRow("the demonstration helped, the player finished") << "D d d d d d d P" << true;
        QTest::newRow("stopped by the player after one pick") << "D d P" << true;
        QTest::newRow("switched off after one pick") << "D d Off P" << true;
        QTest::newRow("switched on and off before a pick") << "D Off P" << false;
        QTest::newRow("a new game after its picks") << "D d d Off N P" << false;
        QTest::newRow("the deal after the board it cleared") << "D A Off T4 P" << false;
        QTest::newRow("the demonstration on the next deal too") << "D A T4 d P" << true;
    }

    // Whether the demonstration made any pick since the board was dealt.
    void demoHelped() {
        QFETCH(QString, steps);
        QFETCH(bool, helped);
        GameFixture game;
        game.FinishStartup();
        script::Play(game.form(), steps,
                     {{QStringLiteral("D"),
                       [&game](const QString&) {
                           game->Little1->Click();
                           game->N15->Action()->trigger();
                           QVERIFY(game->Timer5->Enabled());
                       }},
                      {QStringLiteral("Off"),
                       [&game](const QString&) {
                           game->N15->Action()->trigger();
                           QVERIFY(!game->Timer5->Enabled());
                       }},
                      {QStringLiteral("d"), [&game](const QString&) { DemoEvent(game); }},
                      {QStringLiteral("A"),
                       [&game](const QString&) {
                           for (int n = 0;
                                n < 20000 && !game->AllCleared() && !QTest::currentTestFailed();
                                ++n)
                               DemoEvent(game);
                           QVERIFY(game->AllCleared());
                       }},
                      {QStringLiteral("P"), [&game](const QString&) {
                           PlayerClears(game);
                           QVERIFY(!game->Timer5->Enabled());
                       }}});
        if (QTest::currentTestFailed()) return;
        QVERIFY(game->AllCleared());
        QVERIFY(game->Play.LastResult());
        QCOMPARE(game->Play.LastResult()->DemoHelped, helped);
        QCOMPARE(game->Play.LastResult()->PlayersOwn(), !helped);
        QCOMPARE(game->Play.LastResult()->Presses, game->Play.ClickCount());
        QVERIFY(game.errors().empty());
    }
};

QTEST_MAIN(ResultTest)
#include "tst_result.moc"
