// SPDX-License-Identifier: GPL-3.0-or-later
// Settings files made by hand, with values at the ends of their ranges: the game starts,
// plays, paints and saves with every one of them. What it takes as it stands comes back
// unchanged at close; only what would overflow or exhaust the machine is held in check, a
// size larger than the screens, and a window whose title bar would lie on no screen opens on
// the screen, where the close then finds it.

#include "support/Board.h"
#include "support/RecordBytes.h"

#include <QScreen>
#include <climits>
#include <set>

namespace {

// The record that start-up loads, with a face-down bevel width the loader accepts.
RecordBytes Base() {
    return DefaultsRecord().Frame(At::DownFrame, 0, 0, 2, 0, 2).Placement(40, 30, 600, 400);
}

QByteArray WithoutPlacementAndBoard(QByteArray bytes) {
    for (int at : {At::SmallBoard, At::Cols, At::Rows}) bytes[at] = 0;
    for (int at = At::WinTop; at <= At::Maximized; ++at) bytes[at] = 0;
    return bytes;
}

// Every colour a panel may paint: its own and the shades of its bevels and edge.
std::set<QRgb> PanelColours(const TPanel* panel) {
    const QPalette& pal = panel->palette();
    std::set<QRgb> colours{ToQColor(panel->Color(), pal).rgb()};
    for (QPalette::ColorRole role : {QPalette::Light, QPalette::Midlight, QPalette::Dark,
                                     QPalette::Mid, QPalette::Shadow, QPalette::Button})
        colours.insert(pal.color(role).rgb());
    return colours;
}

} // namespace

class HandMadeFileTest : public QObject {
    Q_OBJECT
private slots:
    void extremes_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QRect>("placement"); // stored at close; a null size: the screen's

        const QSize screen = QGuiApplication::primaryScreen()->virtualGeometry().size();
        const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
        const int right = free.right() + 1 - 600;
        const int bottom = free.bottom() + 1 - 400;
        QTest::newRow("placed at the lowest int")
            << Base().Placement(INT_MIN, INT_MIN, 600, 400).Bytes()
            << QRect(free.left(), free.top(), 600, 400);
        QTest::newRow("placed at the highest int")
            << Base().Placement(INT_MAX, INT_MAX, 600, 400).Bytes()
            << QRect(right, bottom, 600, 400);
        QTest::newRow("placed far off, moved onto the screen")
            << Base().Placement(-100000, 250000, 600, 400).Bytes()
            << QRect(free.left(), bottom, 600, 400);
        QTest::newRow("placed partly off, taken as it stands")
            << Base().Placement(-40, -10, 600, 400).Bytes() << QRect(-40, -10, 600, 400);
        QTest::newRow("sized at the highest int")
            << Base().Placement(40, 30, INT_MAX, INT_MAX).Bytes() << QRect(QPoint(40, 30), screen);
        QTest::newRow("sized at the lowest int")
            << Base().Placement(40, 30, INT_MIN, INT_MIN).Bytes() << QRect(40, 30, 512, 326);
        QTest::newRow("gap at the highest int")
            << Base().I32(At::Spacing, INT_MAX).Bytes() << QRect(40, 30, 600, 400);
        QTest::newRow("gap at the lowest int")
            << Base().I32(At::Spacing, INT_MIN).Bytes() << QRect(40, 30, 600, 400);
        QTest::newRow("gap of -1000: tiles overlap")
            << Base().I32(At::Spacing, -1000).Bytes() << QRect(40, 30, 600, 400);
        // Tiles a few pixels small under bevels and bands of 255 pixels.
        QTest::newRow("frames of 255 on tiny tiles") << Base()
                                                            .I32(At::Spacing, 70)
                                                            .Frame(At::DownFrame, 1, 255, 255, 3, 1)
                                                            .Frame(At::UpFrame, 1, 255, 255, 2, 1)
                                                            .Bytes()
                                                     << QRect(40, 30, 600, 400);
        QTest::newRow("kinds of frame no page offers")
            << Base()
                   .Frame(At::DownFrame, 200, 7, 1, 9, 250)
                   .Frame(At::UpFrame, 9, 3, 4, 77, 4)
                   .Bytes()
            << QRect(40, 30, 600, 400);
    }

    void extremes() {
        QFETCH(QByteArray, file);
        QFETCH(QRect, placement);
        GameFixture game(file);
        game.FinishStartup();
        TForm1& form = game.form();

        // The layout holds whatever the gap: every tile lies where the rules put it, never
        // of a negative size.
        const int s = qFromLittleEndian<qint32>(file.constData() + At::Spacing);
        QCOMPARE(int(form.Settings.Cols), 6);
        for (const tcl* tile : TilesInPlay(form)) {
            QVERIFY(tile->Visible());
            QVERIFY(tile->width() >= 0 && tile->height() >= 0);
        }
        CheckTilesLaidOut(form, s);
        if (QTest::currentTestFailed()) return;

        // A press turns a tile, and tiles paint only their own colours and shades, however
        // wide their frames and however small they are.
        // (A gap far below zero makes tiles a million pixels wide: the window paints the part
        // of them it shows, but a picture of a whole tile would not fit in memory.)
        tcl* tile = form.Tiles[1][1];
        if (tile->width() > 0 && tile->height() > 0 &&
            qint64(tile->width()) * tile->height() <= 1 << 20) {
            PressTile(tile);
            QCOMPARE(form.Play.ClickCount(), 1);
            QCOMPARE(tile->Color(), tile->HiddenColor);
            form.Timer1->Trigger();
            for (tcl* painted : {form.Tiles[1][1], form.Tiles[1][2]}) {
                const QImage image = painted->grab().toImage();
                QCOMPARE(image.size(), painted->size() * image.devicePixelRatio());
                const std::set<QRgb> allowed = PanelColours(painted);
                for (int y = 0; y < image.height(); ++y)
                    for (int x = 0; x < image.width(); ++x)
                        QVERIFY2(allowed.count(image.pixel(x, y)),
                                 qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
            }
        }
        QVERIFY(!form.grab().isNull());

        // The spinners step back into their ranges from any number the file put in a box.
        form.N6Click(nullptr);
        QCOMPARE(form.Page->Edit1->Text(), QString::number(s));
        form.Page->UpDown1->StepUp();
        QCOMPARE(form.Page->Edit1->Text(), QString::number(s >= 15 ? 15 : std::max(0, s + 1)));
        form.Button14Click(nullptr);

        // The offscreen platform nudges a window placed left of or above the screen by the
        // width of its frame.
        const int frame = form.geometry().left() - form.frameGeometry().left();
        game.Close();
        QVERIFY(game.errors().empty());
        const QByteArray saved = game.ReadFile(SettingsFileName);
        QCOMPARE(WithoutPlacementAndBoard(saved), WithoutPlacementAndBoard(file));
        const RecordBytes stored(saved);
        const QRect outer(stored.ReadI32(At::WinLeft), stored.ReadI32(At::WinTop),
                          stored.ReadI32(At::WinWidth), stored.ReadI32(At::WinHeight));
        QCOMPARE(outer.size(), placement.size());
        for (const auto& [got, expected] :
             {std::pair{outer.left(), placement.left()}, std::pair{outer.top(), placement.top()}})
            QVERIFY2(
                got == expected || (expected < 0 && got - expected >= 0 && got - expected <= frame),
                qPrintable(QStringLiteral("stored at %1, expected %2").arg(got).arg(expected)));
    }
};

QTEST_MAIN(HandMadeFileTest)
#include "tst_handmadefile.moc"
