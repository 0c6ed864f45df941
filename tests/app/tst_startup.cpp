// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up of the main window: its fifteen steps in their order, the second run after
// a failed first one, the window placement with its minimum size and maximized state,
// resizing, and the Game menu that sends the settings page back.

#include "support/Board.h"
#include "support/Menus.h"
#include "support/RecordBytes.h"
#include "support/TimeScale.h"

#include <QMenuBar>
#include <QScreen>
#include <algorithm>

namespace {

QByteArray Bytes(const TSettings& record) { return SettingsToBytes(record); }

TFrameStyle FrameOf(const TPanel* panel) {
    TFrameStyle style{};
    CaptureFrame(panel, style);
    return style;
}

// A file whose every value differs from the design, all within what the page offers.
RecordBytes DistinctRecord() {
    return DefaultsRecord()
        .Colour(At::BackColor, 10, 20, 30)
        .I32(At::Spacing, 9)
        .Placement(150, 100, 640, 420)
        .Frame(At::DownFrame, bsSingle, 1, 3, bvLowered, bvRaised)
        .Colour(At::DownColor, 200, 100, 50)
        .Frame(At::UpFrame, bsNone, 2, 4, bvRaised, bvLowered);
}

QRect Outer(TForm1& form) { return {form.Left(), form.Top(), form.Width(), form.Height()}; }

// The controls lying directly on the window, in stacking order, back to front.
QList<QWidget*> Stack(TForm1& form) {
    QList<QWidget*> stack;
    for (QObject* child : form.Client()->children())
        if (auto* widget = qobject_cast<QWidget*>(child)) stack.append(widget);
    return stack;
}

} // namespace

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void noFileOpensAsDesigned() {
        GameFixture game;
        QCOMPARE(Outer(game.form()), QRect(63, 74, 512, 326));
        QCOMPARE(Bytes(game->DefaultSettings), DefaultsRecord().Bytes());
        QCOMPARE(Bytes(game->Settings), DefaultsRecord().Bytes());
        QCOMPARE(game->Settings.SmallBoard, 1);
        for (int row = 1; row <= MaxRows; ++row)
            for (int col = 1; col <= MaxCols; ++col)
                QCOMPARE(game->Tiles[row][col]->Visible(), row <= 4 && col <= 6);
        QVERIFY(!game.Exists(SettingsFileName));
        QVERIFY(game.errors().empty());
    }

    // The page is made in the window's font; what the application had stays its own, for
    // the message boxes and dialogs.
    void windowFontAndApplicationFont() {
        const QFont before = QGuiApplication::font();
        GameFixture game;
        QCOMPARE(QGuiApplication::font(), before);
        QVERIFY(game->font() != before);
        game->Page.Build();
        QCOMPARE(QGuiApplication::font(), before);
        const QList<TEdit*> boxes = game->findChildren<TEdit*>();
        QVERIFY(!boxes.isEmpty());
        for (const TEdit* box : boxes) QCOMPARE(box->font(), game->font());
    }

    // The defaults come from the window as designed, before the file moves it, fills the
    // page and recolours the samples.
    void defaultsAreCapturedBeforeTheFileIsApplied() {
        GameFixture game(DistinctRecord().Bytes());
        QCOMPARE(Outer(game.form()), QRect(150, 100, 640, 420));
        QCOMPARE(Bytes(game->DefaultSettings), DefaultsRecord().Bytes());
        QCOMPARE(Bytes(game->Settings), DistinctRecord().Bytes());
        game.FinishStartup();
        QCOMPARE(Bytes(game->DefaultSettings), DefaultsRecord().Bytes());
    }

    // Each step leaves its trace; together they fix the order of the fifteen.
    void stepsOfTheStartup() {
        const RecordBytes file = DistinctRecord();
        GameFixture game(file.Bytes());
        TForm1& form = game.form();

        // 1: the picture panel covers the client area.
        QCOMPARE(form.PanelImage->Align(), TAlign::alClient);
        QCOMPARE(form.PanelImage->geometry(), form.Client()->rect());
        QVERIFY(!form.PanelImage->Visible());
        // 3: the start directory.
        QCOMPARE(QDir(form.StartDir).canonicalPath(), QDir(game.path()).canonicalPath());
        // 5, 6 and 8: the working copy is the loaded record.
        QCOMPARE(Bytes(form.EditSettings), Bytes(form.Settings));
        // 8: the page shows the file's frames and numbers.
        QCOMPARE(FrameOf(form.Page->p1), (TFrameStyle{bsSingle, 1, 3, bvLowered, bvRaised}));
        QCOMPARE(form.Page->p1->Color(), RGB(200, 100, 50));
        QCOMPARE(FrameOf(form.Page->p11), (TFrameStyle{bsNone, 2, 4, bvRaised, bvLowered}));
        QCOMPARE(form.Page->p11->Color(), clRed);
        QCOMPARE(form.Page->Edit4->Text(), QStringLiteral("3"));
        QCOMPARE(form.Page->Edit3->Text(), QStringLiteral("1"));
        QCOMPARE(form.Page->Edit5->Text(), QStringLiteral("4"));
        QCOMPARE(form.Page->Edit6->Text(), QStringLiteral("2"));
        // 10: the frames in Settings are those the samples show.
        QCOMPARE(form.Settings.DownFrame, FrameOf(form.Page->p1));
        QCOMPARE(form.Settings.UpFrame, FrameOf(form.Page->p11));

        // 9 and 11: back to front, the page, the board, the picture panel, then the 48
        // tiles in the order they were made, row by row; each in its cell, hidden unless
        // in play, in the face-down look.
        const QList<QWidget*> stack = Stack(form);
        QCOMPARE(stack.size(), 3 + MaxRows * MaxCols);
        QCOMPARE(stack[0], form.Panel2);
        QCOMPARE(stack[1], form.Panel1);
        QCOMPARE(stack[2], form.PanelImage);
        int at = 3;
        for (int row = 1; row <= MaxRows; ++row)
            for (int col = 1; col <= MaxCols; ++col) {
                tcl* tile = form.Tiles[row][col];
                QCOMPARE(stack[at++], tile);
                QCOMPARE(tile->i, row);
                QCOMPARE(tile->k, col);
                QVERIFY(!tile->open);
                QVERIFY(!tile->new_);
                QCOMPARE(FrameOf(tile), FrameOf(form.Page->p1));
                QCOMPARE(tile->Color(), RGB(200, 100, 50));
            }
        // 12: the small board.
        QCOMPARE(form.Settings.Cols, 6);
        QCOMPARE(form.Settings.Rows, 4);
        QCOMPARE(VisibleTiles(form), 24);
        // 13, 14, 15.
        QVERIFY(form.Timer2->Enabled());
        QCOMPARE(form.Timer2->Interval(), 220);
        QCOMPARE(form.Page->Edit1->Text(), QStringLiteral("9"));
        QCOMPARE(form.Panel1->Color(), RGB(10, 20, 30));
        // Nothing else runs.
        QVERIFY(!form.Timer1->Enabled());
        QVERIFY(!form.Timer3->Enabled());
        QVERIFY(!form.Timer4->Enabled());
        QVERIFY(!form.Timer5->Enabled());
        QVERIFY(game.errors().empty());

        // 220 ms later the page is applied once more, and the timer is done.
        QVERIFY(form.Timer2->Trigger());
        QVERIFY(!form.Timer2->Enabled());
        QCOMPARE(Bytes(form.Settings), Bytes(form.EditSettings));
        QCOMPARE(form.Settings.Spacing, 9);
        QCOMPARE(form.Panel1->Color(), RGB(10, 20, 30));
        QVERIFY(Stack(form).indexOf(form.Panel2) < Stack(form).indexOf(form.Panel1));
        QCOMPARE(form.Tiles[1][1]->geometry(), ExpectedTileRect(form, 9, 1, 1));
    }

    void boardFromTheFile_data() {
        QTest::addColumn<int>("smallBoard");
        QTest::newRow("0") << 0;
        QTest::newRow("1") << 1;
        QTest::newRow("2") << 2;
        QTest::newRow("255") << 255;
    }

    // The start opens the board of the kind the rules give the file's byte, set up as that
    // kind's command sets it; the columns and rows the file holds mean nothing.
    void boardFromTheFile() {
        QFETCH(int, smallBoard);
        const BoardKind& kind = KindOfSmallBoard(std::uint8_t(smallBoard));
        GameFixture game(DistinctRecord()
                             .U8(At::SmallBoard, std::uint8_t(smallBoard))
                             .U8(At::Cols, 7)
                             .U8(At::Rows, 5)
                             .Bytes());
        game.FinishStartup();
        QCOMPARE(KindInPlay(game->Settings), &kind);
        QCOMPARE(game->Settings.SmallBoard, kind.SmallBoard);
        for (const Cell cell : WholeTable)
            QCOMPARE(game->Tiles[cell.Row][cell.Col]->Visible(), BoardOf(kind).Contains(cell));
    }

    // A first run that fails after it has placed the window and filled the page: DbData
    // goes, and the second run takes its defaults from the window as the first one left it.
    void failedFirstRunRunsAgain() {
        const RecordBytes file = DistinctRecord();
        int draws = 0;
        GameFixture game(file.Bytes(), 1, true, [&](GameFixture&) {
            // Set after the fixture's own generator: the first draw, in the first deal,
            // fails.
            runtime::Seams().Random = [&draws](int range) {
                if (draws++ == 0) throw Exception("no numbers yet");
                return (draws * 7) % range;
            };
        });
        QVERIFY(draws > 1);
        QVERIFY(!game.Exists(SettingsFileName));
        QVERIFY(game.errors().empty());

        const RecordBytes leftByTheFirstRun =
            DefaultsRecord()
                .Placement(150, 100, 640, 420)
                .I32(At::Spacing, 9)
                .Frame(At::DownFrame, bsSingle, 1, 3, bvLowered, bvRaised)
                .Colour(At::DownColor, 200, 100, 50)
                .Frame(At::UpFrame, bsNone, 2, 4, bvRaised, bvLowered);
        QCOMPARE(Bytes(game->DefaultSettings), leftByTheFirstRun.Bytes());
        QCOMPARE(Bytes(game->Settings), leftByTheFirstRun.Bytes());

        // The game runs: one set of tiles, a dealt small board, the page applied later.
        const QList<QWidget*> stack = Stack(game.form());
        QCOMPARE(std::count_if(stack.begin(), stack.end(),
                               [](QWidget* w) { return dynamic_cast<tcl*>(w) != nullptr; }),
                 MaxRows * MaxCols);
        QCOMPARE(VisibleTiles(game.form()), 24);
        QVERIFY(game->Timer2->Enabled());
        game.FinishStartup();
        QCOMPARE(Outer(game.form()), QRect(150, 100, 640, 420));

        game.Close();
        QCOMPARE(game.ReadFile(SettingsFileName), leftByTheFirstRun.Bytes());
    }

    // A second failure is not caught by the start-up: the error box shows it once, and the
    // window stays as that run left it.
    void secondFailureReachesTheErrorBox() {
        int draws = 0;
        GameFixture game(DistinctRecord().Bytes(), 1, true, [&](GameFixture&) {
            runtime::Seams().Random = [&draws](int) -> int {
                ++draws;
                throw Exception("no numbers at all");
            };
        });
        QCOMPARE(draws, 2);
        QCOMPARE(game.errors(), (std::vector<QString>{QStringLiteral("no numbers at all")}));
        QVERIFY(!game.Exists(SettingsFileName));
        QVERIFY(!game->Timer2->Enabled()); // the run ended in the deal, before step 13
        QVERIFY(game->isVisible());
    }

    void maximized() {
        const RecordBytes file = DistinctRecord().U8(At::Maximized, 1).Placement(100, 80, 600, 400);
        GameFixture game(file.Bytes());
        game.FinishStartup();
        QCOMPARE(game->WindowState(), TWindowState::wsMaximized);
        QCOMPARE(game->frameGeometry(), game->screen()->availableGeometry());
        QVERIFY(Outer(game.form()) != QRect(100, 80, 600, 400));

        game.Close();
        const RecordBytes saved(game.ReadFile(SettingsFileName));
        QCOMPARE(saved.Bytes().size(), 568);
        QCOMPARE(int(saved.Bytes()[At::Maximized]), 1);
        QCOMPARE(saved.ReadI32(At::WinLeft), 100);
        QCOMPARE(saved.ReadI32(At::WinTop), 80);
        QCOMPARE(saved.ReadI32(At::WinWidth), 600);
        QCOMPARE(saved.ReadI32(At::WinHeight), 400);
    }

    // The stored bounds of a maximized start are the window's normal bounds: leaving the
    // maximized state returns to them, and a close after that stores them again rather
    // than the designed ones. A stored size below the minimum comes back at the minimum.
    void maximizedStartKeepsTheNormalBounds_data() {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<QRect>("normal");
        QTest::newRow("as stored") << QRect(200, 150, 700, 500) << QRect(200, 150, 700, 500);
        QTest::newRow("too small") << QRect(30, 20, 100, 100) << QRect(30, 20, 512, 326);
        const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
        QTest::newRow("off every screen")
            << QRect(5000, 5000, 600, 400)
            << QRect(free.right() + 1 - 600, free.bottom() + 1 - 400, 600, 400);
    }

    void maximizedStartKeepsTheNormalBounds() {
        QFETCH(QRect, stored);
        QFETCH(QRect, normal);
        const RecordBytes file =
            DistinctRecord()
                .U8(At::Maximized, 1)
                .Placement(stored.left(), stored.top(), stored.width(), stored.height());
        GameFixture game(file.Bytes());
        game.FinishStartup();
        QCOMPARE(game->WindowState(), TWindowState::wsMaximized);

        game->SetWindowState(TWindowState::wsNormal);
        QCoreApplication::processEvents();
        QCOMPARE(game->WindowState(), TWindowState::wsNormal);
        QCOMPARE(Outer(game.form()), normal);

        game.Close();
        const RecordBytes saved(game.ReadFile(SettingsFileName));
        QCOMPARE(int(saved.Bytes()[At::Maximized]), 0);
        QCOMPARE(QRect(saved.ReadI32(At::WinLeft), saved.ReadI32(At::WinTop),
                       saved.ReadI32(At::WinWidth), saved.ReadI32(At::WinHeight)),
                 normal);
    }

    // A placement whose title bar would lie on no screen (a screen unplugged, a file from a
    // larger desk) opens on the nearest screen; the file keeps what it held until the close
    // stores where the window is.
    void placementOffEveryScreen_data() {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<QRect>("opened");
        const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
        QTest::newRow("beyond the corner")
            << QRect(5000, 5000, 640, 420)
            << QRect(free.right() + 1 - 640, free.bottom() + 1 - 420, 640, 420);
        QTest::newRow("far left, above")
            << QRect(-3000, -900, 640, 420) << QRect(free.left(), free.top(), 640, 420);
        QTest::newRow("below, the title bar just off")
            << QRect(120, free.bottom() - 6, 640, 420)
            << QRect(120, free.bottom() + 1 - 420, 640, 420);
    }

    void placementOffEveryScreen() {
        QFETCH(QRect, stored);
        QFETCH(QRect, opened);
        const RecordBytes file = DistinctRecord().Placement(stored.left(), stored.top(),
                                                            stored.width(), stored.height());
        GameFixture game(file.Bytes());
        game.FinishStartup();
        QCOMPARE(Outer(game.form()), opened);
        QCOMPARE(game.ReadFile(SettingsFileName), file.Bytes());
        QVERIFY(game->geometry().intersects(game->screen()->geometry()));

        game.Close();
        const RecordBytes saved(game.ReadFile(SettingsFileName));
        QCOMPARE(QRect(saved.ReadI32(At::WinLeft), saved.ReadI32(At::WinTop),
                       saved.ReadI32(At::WinWidth), saved.ReadI32(At::WinHeight)),
                 opened);
    }

    void minimumSize_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QSize>("outer");
        QTest::newRow("both too small") << 100 << 100 << QSize(512, 326);
        QTest::newRow("one pixel short") << 511 << 325 << QSize(512, 326);
        QTest::newRow("width too small") << 300 << 450 << QSize(512, 450);
        QTest::newRow("height too small") << 700 << 200 << QSize(700, 326);
        QTest::newRow("zero and negative") << 0 << -40 << QSize(512, 326);
    }

    // The minimum is an outer size, and what the window took is what is saved.
    void minimumSize() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QSize, outer);
        GameFixture game(DistinctRecord().Placement(40, 30, width, height).Bytes());
        game.FinishStartup();
        QCOMPARE(Outer(game.form()), QRect(QPoint(40, 30), outer));

        // Nor can the player make it smaller.
        game->resize(50, 50);
        QCOMPARE(QSize(game->Width(), game->Height()), QSize(512, 326));
        game->resize(outer - QSize(4, 4));

        game.Close();
        const RecordBytes saved(game.ReadFile(SettingsFileName));
        QCOMPARE(saved.ReadI32(At::WinWidth), outer.width());
        QCOMPARE(saved.ReadI32(At::WinHeight), outer.height());
    }

    // Each new size of the window lays the tiles in play out over the new client area.
    void resizingLaysTheBoardOutAgain() {
        GameFixture game;
        game.FinishStartup();
        for (const QSize size : {QSize(800, 500), QSize(640, 480)}) {
            game->SetWidth(size.width());
            game->SetHeight(size.height());
            CheckTilesLaidOut(game.form(), game->Settings.Spacing);
        }
        QVERIFY(game.errors().empty());
    }

    // Opening the Game menu, even to close it again without a choice, sends the settings
    // page back with its edits undone, stops the demonstration and hides the picture.
    void openingTheGameMenu() {
        GameFixture game;
        game.FinishStartup();
        TForm1& form = game.form();
        form.N6Click(nullptr);
        QVERIFY(Stack(form).indexOf(form.Panel2) > Stack(form).indexOf(form.Tiles[6][8]));
        form.Page->Button4Click(nullptr); // an edit of the face-down sample, not applied
        form.EditSettings.Spacing = 12;
        QVERIFY(FrameOf(form.Page->p1) != form.Settings.DownFrame);
        form.Timer5->SetEnabled(true);
        form.PanelImage->SetVisible(true);
        form.PanelImage->BringToFront();

        ClickOnTheBar(form.menuBar(), form.Little1->Action());
        QMenu* menu = form.Little1->Submenu();
        QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), DefaultWaitMs());

        QVERIFY(Stack(form).indexOf(form.Panel2) < Stack(form).indexOf(form.Panel1));
        QCOMPARE(FrameOf(form.Page->p1), form.Settings.DownFrame);
        QCOMPARE(Bytes(form.EditSettings), Bytes(form.Settings));
        QVERIFY(!form.Timer5->Enabled());
        QVERIFY(!form.PanelImage->Visible());

        menu->hide();
        QVERIFY(Stack(form).indexOf(form.Panel2) < Stack(form).indexOf(form.Panel1));
        QVERIFY(game.errors().empty());
    }
};

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
