// SPDX-License-Identifier: GPL-3.0-or-later
// New games and the layout of the board in the window: that the tiles are laid out where
// the rules put them as they are dealt and on every resize, that a deal gives the tiles
// what the rules deal with the window's own draws, the steps of a new game in their order,
// and which board the next start opens. Where a tile lies for a given size and what a deal
// gives for given draws, the rules' tests say.

#include "support/Board.h"

#include <climits>
#include <map>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

const BoardKind& Kind(const QString& key) { return KindNamed(key.toStdString()); }

// The board's command of the Game menu.
void Choose(GameFixture& game, const QString& key) {
    game->BoardActions[KindIndex(Kind(key))]->Execute();
}

// Every tile of the board in play is shown where the rules put it for the client area as
// it is now and the gap given.
void CheckLayout(GameFixture& game, int gap) {
    for (const tcl* tile : TilesInPlay(game.form()))
        QVERIFY2(tile->Visible(), qPrintable(CellName(tile->i, tile->k)));
    CheckTilesLaidOut(game.form(), gap);
}

// The colour a tile shows of its card; 0 where no deal has put one.
TColor ColourOf(CardIndex card) { return IsCard(card) ? Cards[std::size_t(card)].Colour : 0; }

// A seeded generator for the window that notes every draw with its range, and the same
// draws handed back in the same order to the rules, which must ask for the same ranges.
class NotedDraws {
public:
    explicit NotedDraws(std::uint32_t seed) : engine_(seed) {}

    void Install() {
        runtime::Seams().Random = [this](int range) {
            const int value = std::uniform_int_distribution<int>(0, range - 1)(engine_);
            noted_.push_back({range, value});
            return value;
        };
    }
    void Forget() {
        noted_.clear();
        next_ = 0;
    }
    RandomSource Replay() {
        next_ = 0;
        return [this](int range) {
            if (next_ >= noted_.size())
                throw std::runtime_error("the rules draw more often than the window did");
            const auto [noted, value] = noted_[next_++];
            if (noted != range)
                throw std::runtime_error(QStringLiteral("draw %1 of the rules is below %2, the "
                                                        "window's was below %3")
                                             .arg(next_)
                                             .arg(range)
                                             .arg(noted)
                                             .toStdString());
            return value;
        };
    }
    std::size_t Noted() const { return noted_.size(); }
    std::size_t Replayed() const { return next_; }

private:
    std::mt19937 engine_;
    std::vector<std::pair<int, int>> noted_;
    std::size_t next_ = 0;
};

// What the rules deal on a board from the cards the table held before, with those draws.
DealtCards TheRulesDeal(DealtCards cards, Board board, const RandomSource& draws) {
    DealPalette(cards);
    ShufflePalette(cards, draws);
    PairAndShuffle(cards, board, draws);
    return cards;
}

} // namespace

class BoardTest : public QObject {
    Q_OBJECT
private slots:
    void layoutOnEveryResize_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("gap");
        QTest::addColumn<QList<QSize>>("clients");
        const QSize designed(504, 280);
        for (const BoardKind& kind : BoardKinds)
            QTest::addRow("%s, gap 5", kind.Key.data())
                << KindKey(kind) << 5 << QList<QSize>{designed, QSize(700, 400), QSize(300, 200)};
        QTest::newRow("small, gap 0") << "small" << 0 << QList<QSize>{designed, QSize(611, 333)};
        QTest::newRow("large, gap 15") << "large" << 15 << QList<QSize>{QSize(1000, 700), designed};
    }

    // The board is laid out as it is dealt, and anew through the resize handler each time
    // the window's client area changes: every tile in play where the rules put it.
    void layoutOnEveryResize() {
        QFETCH(QString, kind);
        QFETCH(int, gap);
        QFETCH(QList<QSize>, clients);

        GameFixture game;
        game.FinishStartup();
        game->Settings.Spacing = gap;
        Choose(game, kind);
        QCOMPARE(KindInPlay(game->Settings), &Kind(kind));
        CheckLayout(game, gap);
        for (const QSize client : clients) {
            SetClientSize(game.form(), client.width(), client.height());
            CheckLayout(game, gap);
        }
    }

    // Tiles in play follow every change of the window; tiles outside the board keep where
    // the last layout left them, also after the board shrinks from large to small.
    void resizeMovesOnlyTheTilesInPlay() {
        GameFixture game;
        game.FinishStartup();
        game->Settings.Spacing = 5;
        SetClientSize(game.form(), 504, 280);
        game->ActLarge->Execute();
        CheckLayout(game, 5);
        std::map<std::pair<int, int>, QRect> large;
        ForEachTile([&](int r, int c) { large[{r, c}] = game->Tiles[r][c]->geometry(); });

        game->ActSmall->Execute();
        CheckLayout(game, 5);
        ForEachTile([&](int r, int c) {
            if (InPlay(game.form(), r, c)) return;
            const tcl* tile = game->Tiles[r][c];
            QVERIFY2(!tile->Visible(), qPrintable(CellName(r, c)));
            QCOMPARE(tile->geometry(), (large[{r, c}]));
        });
        // Those that stay in play do move: the small board's tiles are larger.
        QVERIFY(game->Tiles[1][1]->geometry() != (large[{1, 1}]));

        SetClientSize(game.form(), 700, 400);
        CheckLayout(game, 5);
        ForEachTile([&](int r, int c) {
            if (!InPlay(game.form(), r, c))
                QCOMPARE(game->Tiles[r][c]->geometry(), (large[{r, c}]));
        });
    }

    void gapWiderThanACell_data() {
        QTest::addColumn<int>("gap");
        QTest::newRow("gap 100") << 100;
        QTest::newRow("largest gap") << INT_MAX;
        QTest::newRow("most negative gap") << INT_MIN;
    }

    // A gap read from a settings file may be anything: the window lays its tiles out where
    // the rules put them, none of a negative size, and its arithmetic does not overflow
    // (the sanitizer build watches that).
    void gapWiderThanACell() {
        QFETCH(int, gap);
        GameFixture game;
        game.FinishStartup();
        SetClientSize(game.form(), 504, 280);
        game->Settings.Spacing = gap;
        game->ActLarge->Execute();
        CheckLayout(game, gap);
        ForEachTile([&](int r, int c) {
            const tcl* tile = game->Tiles[r][c];
            QVERIFY2(tile->width() >= 0 && tile->height() >= 0, qPrintable(CellName(r, c)));
        });
        QVERIFY(game.errors().empty());
    }

    void dealIsTheRulesDeal_data() {
        QTest::addColumn<QStringList>("before"); // the kinds of the boards dealt first
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("byNew"); // dealt by "Новая" rather than by the board's command
        for (const BoardKind& kind : BoardKinds) {
            const QString key = KindKey(kind);
            QTest::addRow("%s", kind.Key.data()) << QStringList{} << key << false;
            for (const BoardKind& other : BoardKinds)
                if (&other != &kind)
                    QTest::addRow("%s after %s", kind.Key.data(), other.Key.data())
                        << QStringList{KindKey(other)} << key << false;
            QTest::addRow("\"Новая\" on the %s board", kind.Key.data())
                << QStringList{key} << key << true;
        }
    }

    // For several seeds in a row: the window draws what the rules' deal draws, in the same
    // order and from the same ranges, and its 48 tiles then hold what the rules deal from
    // the colours they held before, those outside the board included. The tiles in play
    // are shown face down, the others hidden.
    void dealIsTheRulesDeal() {
        QFETCH(QStringList, before);
        QFETCH(QString, kind);
        QFETCH(bool, byNew);
        NotedDraws draws(11);
        GameFixture game;
        game.FinishStartup();
        draws.Install();
        for (const QString& first : before) Choose(game, first);
        const Board board = BoardOf(Kind(kind));
        for (int deal = 1; deal <= 10; ++deal) {
            const DealtCards cards = game->Play.Cards();
            draws.Forget();
            if (byNew)
                game->N1->Click();
            else
                Choose(game, kind);
            QCOMPARE(KindInPlay(game->Settings), &Kind(kind));

            DealtCards expected;
            try {
                expected = TheRulesDeal(cards, board, draws.Replay());
            } catch (const std::exception& error) {
                QFAIL(error.what());
            }
            QCOMPARE(draws.Replayed(), draws.Noted());
            QVERIFY(draws.Noted() > 0);
            for (const Cell cell : WholeTable) {
                const tcl* tile = game->Tiles[cell.Row][cell.Col];
                QVERIFY2(tile->HiddenColor == ColourOf(expected[cell]),
                         qPrintable(QStringLiteral("deal %1, tile %2")
                                        .arg(deal)
                                        .arg(CellName(cell.Row, cell.Col))));
                QCOMPARE(tile->Visible(), board.Contains(cell));
                QVERIFY2(IsFaceDown(game.form(), tile), qPrintable(CellName(cell.Row, cell.Col)));
            }
        }
    }

    // A new game first forgets the open tile and the running game and hides every tile;
    // only then are the colours dealt, the board laid out, shuffled twice, and shown.
    void newGameRunsItsStepsInOrder() {
        GameFixture game;
        game.FinishStartup();
        PressTile(game->Tiles[1][1]);
        game->Timer1->Trigger();
        QCOMPARE(int(game->Play.FirstRow()), 1);
        QVERIFY(game->Play.Running());

        QStringList steps;
        auto watch = [&](TAction* action, const QString& name) {
            auto run = action->OnExecute;
            action->OnExecute = [&, run, name] {
                int visible = 0;
                ForEachTile([&](int r, int c) { visible += game->Tiles[r][c]->Visible(); });
                steps << QStringLiteral("%1 first=%2,%3 tag=%4 visible=%5")
                             .arg(name)
                             .arg(game->Play.FirstRow())
                             .arg(game->Play.FirstCol())
                             .arg(int(game->Play.Running()))
                             .arg(visible);
                run();
            };
        };
        watch(game->ActSetColors, QStringLiteral("colours"));
        watch(game->ActResize, QStringLiteral("layout"));
        watch(game->ActRandomize1, QStringLiteral("palette shuffle"));
        watch(game->ActRandomize2, QStringLiteral("board shuffle"));
        game->N1->Click();
        QCOMPARE(steps, (QStringList{
                            QStringLiteral("colours first=0,0 tag=0 visible=0"),
                            QStringLiteral("layout first=0,0 tag=0 visible=0"),
                            QStringLiteral("palette shuffle first=0,0 tag=0 visible=0"),
                            QStringLiteral("board shuffle first=0,0 tag=0 visible=0"),
                        }));
        QVERIFY(IsFaceDown(game.form(), game->Tiles[1][1]));
        QVERIFY(game->Tiles[4][6]->Visible());
    }

    void startReopensTheSizeLastChosen_data() {
        QTest::addColumn<QString>("kind");
        for (const BoardKind& kind : BoardKinds)
            QTest::addRow("%s", kind.Key.data()) << KindKey(kind);
    }

    // "Новая" keeps the size noted by "Малая" or "Большая", so the next start opens it.
    void startReopensTheSizeLastChosen() {
        QFETCH(QString, kind);
        QByteArray stored;
        {
            GameFixture game;
            game.FinishStartup();
            Choose(game, kind);
            game->N1->Click();
            game->Timer4->SetEnabled(true);
            game->Timer4->Trigger(); // the next game after a cleared board is a "Новая" too
            QCOMPARE(game->Settings.SmallBoard, Kind(kind).SmallBoard);
            game.Close();
            stored = game.ReadFile(SettingsFileName);
        }
        QCOMPARE(stored.size(), qsizetype(SettingsRecordSize));
        GameFixture again(stored);
        again.FinishStartup();
        QCOMPARE(KindInPlay(again->Settings), &Kind(kind));
        const Board board = BoardOf(Kind(kind));
        for (const Cell cell : WholeTable)
            QCOMPARE(again->Tiles[cell.Row][cell.Col]->Visible(), board.Contains(cell));
    }
};

QTEST_MAIN(BoardTest)
#include "tst_board.moc"
