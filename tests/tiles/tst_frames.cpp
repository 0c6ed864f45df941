// SPDX-License-Identifier: GPL-3.0-or-later
// Frame styles: the five bytes a panel's frame is kept in, and what a panel draws from
// them, checked on the pixels of a grabbed panel; and the tile, whose looks follow its
// samples and whose presses are told to whoever listens.

#include "tiles/Unit2.h"
#include "tiles/Unit3.h"

#include <QImage>
#include <QTest>
#include <utility>
#include <vector>

Q_DECLARE_METATYPE(TFrameStyle)

namespace {

// Colours no style of the desktop uses, so that every pixel tells where it came from.
const QColor Dark(20, 30, 160);
const QColor Light(240, 220, 30);
const QColor Shadow(5, 90, 5);
const QColor Midlight(250, 140, 200);
const QColor Fill(64, 0, 64);

QPalette TestPalette() {
    QPalette pal;
    pal.setColor(QPalette::Dark, Dark);
    pal.setColor(QPalette::Light, Light);
    pal.setColor(QPalette::Shadow, Shadow);
    pal.setColor(QPalette::Midlight, Midlight);
    return pal;
}

// One ring of a frame, seen from the panel's edge inwards: how wide it is, the colour of
// its top and left sides and that of its bottom and right sides.
struct Ring {
    int width;
    QColor topLeft;
    QColor bottomRight;
};

Ring BevelRing(TBevelCut kind, int width) {
    if (kind == bvNone) return {0, Fill, Fill};
    if (kind == bvLowered) return {width, Dark, Light};
    return {width, Light, Dark}; // raised and space
}

QString Name(const QColor& c) { return c.name(); }

// Walks from each edge of the panel inwards along the middle of each side and compares
// every pixel with the ring it lies in; the rest must be the fill.
void CheckRings(const QImage& image, const std::vector<Ring>& rings) {
    const int w = image.width();
    const int h = image.height();
    int depth = 0;
    auto check = [&](int x, int y, const QColor& expected, const char* side) {
        const QColor actual = image.pixelColor(x, y);
        if (QTest::currentTestFailed()) return;
        QVERIFY2(actual == expected,
                 qPrintable(QStringLiteral("%1 side, %2 pixels in, at (%3, %4): "
                                           "%5, expected %6")
                                .arg(QLatin1String(side))
                                .arg(depth)
                                .arg(x)
                                .arg(y)
                                .arg(Name(actual), Name(expected))));
    };
    for (const Ring& ring : rings)
        for (int n = 0; n < ring.width; ++n, ++depth) {
            check(depth, h / 2, ring.topLeft, "left");
            check(w / 2, depth, ring.topLeft, "top");
            check(w - 1 - depth, h / 2, ring.bottomRight, "right");
            check(w / 2, h - 1 - depth, ring.bottomRight, "bottom");
            if (QTest::currentTestFailed()) return; // the first ring that is wrong is enough
        }
    // The fill: the pixel right inside the rings on each side, and the middle.
    check(depth, h / 2, Fill, "left");
    check(w / 2, depth, Fill, "top");
    check(w - 1 - depth, h / 2, Fill, "right");
    check(w / 2, h - 1 - depth, Fill, "bottom");
    check(w / 2, h / 2, Fill, "middle");
}

QImage Grab(TPanel& panel) {
    panel.setPalette(TestPalette());
    panel.SetColor(RGB(Fill.red(), Fill.green(), Fill.blue()));
    return panel.grab().toImage();
}

} // namespace

class FramesTest : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data() {
        QTest::addColumn<TFrameStyle>("style");
        QTest::newRow("face-down sample as designed") << TFrameStyle{0, 0, 2, bvNone, bvRaised};
        QTest::newRow("face-up sample as designed") << TFrameStyle{0, 0, 2, bvLowered, bvRaised};
        QTest::newRow("no bevels") << TFrameStyle{0, 0, 1, bvNone, bvNone};
        QTest::newRow("all at the page's maximum")
            << TFrameStyle{bsSingle, 10, 10, bvSpace, bvLowered};
        QTest::newRow("space outside, raised inside")
            << TFrameStyle{bsSingle, 3, 1, bvRaised, bvSpace};
        QTest::newRow("widths of 255") << TFrameStyle{0, 255, 255, bvLowered, bvLowered};
        // A settings file may hold values no command of the page makes.
        QTest::newRow("unknown kinds") << TFrameStyle{7, 0, 4, 200, 4};
    }

    void roundTrip() {
        QFETCH(TFrameStyle, style);
        TPanel panel(nullptr);
        panel.SetColor(RGB(1, 2, 3));
        ApplyFrame(style, &panel);
        QCOMPARE(int(panel.BorderStyle()), int(style.BorderStyle));
        QCOMPARE(panel.BorderWidth(), int(style.BorderWidth));
        QCOMPARE(panel.BevelWidth(), int(style.BevelWidth));
        QCOMPARE(int(panel.BevelInner()), int(style.BevelInner));
        QCOMPARE(int(panel.BevelOuter()), int(style.BevelOuter));
        QCOMPARE(panel.Color(), RGB(1, 2, 3));

        TFrameStyle captured{9, 9, 9, 9, 9};
        CaptureFrame(&panel, captured);
        QCOMPARE(captured, style);
    }

    void captureKeepsTheLowByte_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("stored");
        QTest::newRow("300") << 300 << 44;
        QTest::newRow("256") << 256 << 0;
        QTest::newRow("511") << 511 << 255;
        QTest::newRow("255") << 255 << 255;
    }

    void captureKeepsTheLowByte() {
        QFETCH(int, width);
        QFETCH(int, stored);
        TPanel panel(nullptr);
        panel.SetBorderWidth(width);
        panel.SetBevelWidth(width + 1);
        TFrameStyle style{};
        CaptureFrame(&panel, style);
        QCOMPARE(int(style.BorderWidth), stored);
        QCOMPARE(int(style.BevelWidth), (stored + 1) & 0xFF);
    }

    void bevels_data() {
        QTest::addColumn<int>("outer");
        QTest::addColumn<int>("inner");
        const std::pair<const char*, TBevelCut> kinds[] = {
            {"none", bvNone}, {"lowered", bvLowered}, {"raised", bvRaised}, {"space", bvSpace}};
        for (const auto& [outerName, outer] : kinds)
            for (const auto& [innerName, inner] : kinds)
                QTest::addRow("outer %s, inner %s", outerName, innerName)
                    << int(outer) << int(inner);
    }

    // Outer bevel 3 pixels wide, a band of 2 in the panel's colour, the inner bevel, fill.
    void bevels() {
        QFETCH(int, outer);
        QFETCH(int, inner);
        TPanel panel(nullptr);
        panel.resize(40, 30);
        ApplyFrame(TFrameStyle{bsNone, 2, 3, TBevelCut(inner), TBevelCut(outer)}, &panel);
        CheckRings(Grab(panel), {BevelRing(TBevelCut(outer), 3), Ring{2, Fill, Fill},
                                 BevelRing(TBevelCut(inner), 3)});
    }

    // A tile with a border line: the sunken window edge, two pixels, then a lowered bevel
    // of two, then its colour.
    void sunkenEdgeOfASingleBorder() {
        tcl tile(nullptr);
        tile.resize(30, 24);
        ApplyFrame(TFrameStyle{bsSingle, 0, 2, bvNone, bvLowered}, &tile);
        CheckRings(Grab(tile),
                   {Ring{1, Dark, Light}, Ring{1, Shadow, Midlight}, Ring{2, Dark, Light}});
    }

    // The band lies inside the border line and the outer bevel, in the panel's colour.
    void bandInsideASingleBorder() {
        TPanel panel(nullptr);
        panel.resize(40, 30);
        ApplyFrame(TFrameStyle{bsSingle, 3, 1, bvRaised, bvRaised}, &panel);
        CheckRings(Grab(panel), {Ring{1, Dark, Light}, Ring{1, Shadow, Midlight},
                                 Ring{1, Light, Dark}, Ring{3, Fill, Fill}, Ring{1, Light, Dark}});
    }

    // A tile takes its looks from the looks value at the moment it turns: the face-up frame
    // without the colour, which its caller then sets; the face-down frame and colour. A
    // change of the looks reaches the tile the next time it turns, not before.
    void looksFollowTheValueWhenTheTileTurns() {
        TileLooks looks{PanelFrame(TFrameStyle{0, 0, 2, bvNone, bvRaised}), RGB(64, 0, 64),
                        PanelFrame(TFrameStyle{0, 0, 2, bvLowered, bvRaised})};
        QWidget parent;
        tcl* tile = CreateTile(&parent, &looks, RGB(1, 2, 3), 2, 5);
        QCOMPARE(tile->parentWidget(), &parent);
        QVERIFY(!tile->Visible());
        QCOMPARE((std::pair{tile->i, tile->k}), (std::pair{2, 5}));
        QCOMPARE(tile->Frame(), looks.Down);
        QCOMPARE(tile->Color(), RGB(1, 2, 3)); // the stored colour, not the looks'

        ShowFaceUp(tile);
        QCOMPARE(tile->Frame(), looks.Up);
        QCOMPARE(tile->Color(), RGB(1, 2, 3)); // the caller shows HiddenColor

        looks.Down = PanelFrame(TFrameStyle{bsSingle, 4, 3, bvSpace, bvLowered});
        looks.DownColor = RGB(9, 99, 199);
        QCOMPARE(tile->Frame(), looks.Up); // not before it turns
        ShowFaceDown(tile);
        TFrameStyle frame{};
        CaptureFrame(tile, frame);
        QCOMPARE(frame, (TFrameStyle{bsSingle, 4, 3, bvSpace, bvLowered}));
        QCOMPARE(tile->Color(), RGB(9, 99, 199));

        // The looks put back: the tile keeps its look until it turns face down again.
        looks.Down = PanelFrame(TFrameStyle{0, 0, 2, bvNone, bvRaised});
        CaptureFrame(tile, frame);
        QCOMPARE(frame, (TFrameStyle{bsSingle, 4, 3, bvSpace, bvLowered}));
        ShowFaceDown(tile);
        QCOMPARE(tile->Frame(), looks.Down);

        // Widths beyond a byte reach the tile whole.
        looks.Up = {bsNone, 300, 260, bvLowered, bvRaised};
        ShowFaceUp(tile);
        QCOMPARE(tile->Frame(), looks.Up);
    }

    // A press tells whoever listens, and whether a mouse button made it.
    void aPressIsTold_data() {
        QTest::addColumn<int>("button"); // 0: Press(), as the keyboard and screen readers do
        QTest::newRow("left button") << int(Qt::LeftButton);
        QTest::newRow("right button") << int(Qt::RightButton);
        QTest::newRow("middle button") << int(Qt::MiddleButton);
        QTest::newRow("keyboard or screen reader") << 0;
    }

    void aPressIsTold() {
        QFETCH(int, button);
        const TileLooks looks{};
        QWidget parent;
        parent.resize(100, 100);
        tcl* tile = CreateTile(&parent, &looks, clBlack, 1, 1);
        tile->setGeometry(10, 10, 40, 30);
        tile->SetVisible(true);
        parent.show();
        std::vector<std::pair<tcl*, bool>> told;
        tile->OnPress = [&](tcl& pressed, bool byMouse) { told.emplace_back(&pressed, byMouse); };
        bool panelHeard = false;
        tile->OnMouseDown = [&](Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
            panelHeard = true;
        };
        if (button == 0)
            tile->Press();
        else
            QTest::mousePress(tile, Qt::MouseButton(button), {}, QPoint(5, 5));
        QCOMPARE(told.size(), std::size_t(1));
        QCOMPARE(told[0].first, tile);
        QCOMPARE(told[0].second, button != 0);
        QVERIFY(!panelHeard); // the press is the tile's own, not passed on to the panel
    }
};

QTEST_MAIN(FramesTest)
#include "tst_frames.moc"
