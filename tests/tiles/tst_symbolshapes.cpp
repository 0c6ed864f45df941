// SPDX-License-Identifier: GPL-3.0-or-later
// The colour symbols as a tile draws them: on its face alone, centred and scaled with it, in
// the ink that stands out from the face's colour with an outline in the other, each unlike
// every other in grey; and a tile without a symbol to show drawn as the plain panel it was.

#include "support/Pixels.h"
#include "tiles/Symbols.h"
#include "tiles/Unit2.h"
#include "tiles/Unit3.h"

#include <QTest>
#include <algorithm>
#include <optional>

Q_DECLARE_METATYPE(Symbol)
Q_DECLARE_METATYPE(std::optional<Symbol>)

namespace {

// The face-up frame as designed: raised outside, lowered inside, two pixels each.
const TPanelFrame FaceUpFrame{bsNone, 0, 2, bvLowered, bvRaised};
constexpr int FrameWidth = 4;

TColor ToTColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

// A tile of that face's size and colour, with the symbol shown on it.
QImage TileWithSymbol(Symbol symbol, QSize face, const QColor& colour,
                      const TPanelFrame& frame = FaceUpFrame) {
    tcl tile(nullptr);
    tile.resize(face + QSize(2 * FrameWidth, 2 * FrameWidth));
    tile.SetFrame(frame);
    tile.SetColor(ToTColor(colour));
    tile.SetFaceSymbol(symbol);
    tile.SetSymbolShown(true);
    return tile.grab().toImage();
}

// What a panel of the same size, frame and colour draws.
QImage PlainPanel(QSize size, const TPanelFrame& frame, TColor colour) {
    TPanel panel(nullptr);
    panel.resize(size);
    panel.SetFrame(frame);
    panel.SetColor(colour);
    return panel.grab().toImage();
}

// The smallest rectangle holding every pixel in which two pictures differ.
QRect Differences(const QImage& a, const QImage& b) {
    QRect found;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) found |= QRect(x, y, 1, 1);
    return found;
}

int Count(const QImage& image, const QRect& area, QRgb colour) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) n += image.pixel(x, y) == colour;
    return n;
}

const char* SymbolName(Symbol symbol) {
    static const char* const names[] = {"disc",          "ring",
                                        "half disc",     "target",
                                        "square",        "frame",
                                        "half square",   "checker",
                                        "diamond",       "hollow diamond",
                                        "triangle up",   "hollow triangle up",
                                        "triangle down", "hollow triangle down",
                                        "star",          "plus",
                                        "saltire",       "bar",
                                        "pillar",        "two bars",
                                        "two pillars",   "hourglass",
                                        "bow tie",       "two dots"};
    static_assert(std::size(names) == SymbolCount);
    return names[std::size_t(symbol)];
}

Symbol SymbolAt(std::size_t n) { return Symbol(n); }

// The faces a symbol is drawn on: the smallest window's large board, its small board, a large
// tile, and one taller than wide.
const QSize Faces[] = {{49, 32}, {70, 55}, {300, 240}, {33, 60}};

} // namespace

class SymbolShapesTest : public QObject {
    Q_OBJECT
private slots:
    // Values any WCAG contrast checker gives.
    void contrastRatio_data() {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << QColor(0, 0, 0) << QColor(255, 255, 255) << 21.0;
        QTest::newRow("one colour") << QColor(155, 155, 155) << QColor(155, 155, 155) << 1.0;
        QTest::newRow("#767676 on white") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
        QTest::newRow("#777777 on white") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
        QTest::newRow("red on white") << QColor(255, 0, 0) << QColor(Qt::white) << 4.00;
        QTest::newRow("white on blue") << QColor(Qt::white) << QColor(0, 0, 255) << 8.59;
        QTest::newRow("blue under white") << QColor(0, 0, 255) << QColor(Qt::white) << 8.59;
        QTest::newRow("green on black") << QColor(0, 255, 0) << QColor(Qt::black) << 15.30;
    }

    void contrastRatio() {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        const double got = ContrastRatio(a, b);
        QVERIFY2(std::abs(got - ratio) < 0.006, qPrintable(QString::number(got, 'f', 4)));
    }

    void inkStandsOut_data() {
        QTest::addColumn<QColor>("face");
        QTest::addColumn<QColor>("ink");
        QTest::newRow("black") << QColor(Qt::black) << QColor(Qt::white);
        QTest::newRow("white") << QColor(Qt::white) << QColor(Qt::black);
        QTest::newRow("red: 5.25 against 4.00") << QColor(255, 0, 0) << QColor(Qt::black);
        QTest::newRow("blue") << QColor(0, 0, 255) << QColor(Qt::white);
        // Where black and white stand out about as much, one step of grey apart.
        QTest::newRow("#767676: 4.62 against 4.54")
            << QColor(0x76, 0x76, 0x76) << QColor(Qt::black);
        QTest::newRow("#757575: 4.56 against 4.61")
            << QColor(0x75, 0x75, 0x75) << QColor(Qt::white);
    }

    void inkStandsOut() {
        QFETCH(QColor, face);
        QFETCH(QColor, ink);
        QCOMPARE(SymbolInk(face), ink);
    }

    // On every colour the ink is the better of black and white, and good enough for text.
    void inkPassesOnEveryColour() {
        for (int r = 0; r <= 255; r += 15)
            for (int g = 0; g <= 255; g += 15)
                for (int b = 0; b <= 255; b += 15) {
                    const QColor face(r, g, b);
                    const QColor ink = SymbolInk(face);
                    const QColor other = ink == QColor(Qt::black) ? Qt::white : Qt::black;
                    QVERIFY2(ContrastRatio(ink, face) >= ContrastRatio(other, face) &&
                                 ContrastRatio(ink, face) >= 4.5,
                             qPrintable(face.name()));
                }
    }

    void drawnOnTheFace_data() {
        QTest::addColumn<Symbol>("symbol");
        QTest::addColumn<QSize>("face");
        for (std::size_t n = 0; n < SymbolCount; ++n)
            for (const QSize face : Faces)
                QTest::addRow("%s on %dx%d", SymbolName(SymbolAt(n)), face.width(), face.height())
                    << SymbolAt(n) << face;
    }

    // The symbol keeps off the frame, sits in the middle of the face and fills most of it.
    void drawnOnTheFace() {
        QFETCH(Symbol, symbol);
        QFETCH(QSize, face);
        const QColor grey(155, 155, 155);
        const QImage drawn = TileWithSymbol(symbol, face, grey);
        const QImage plain = PlainPanel(drawn.size(), FaceUpFrame, ToTColor(grey));
        const QRect faceRect(FrameWidth, FrameWidth, face.width(), face.height());
        const QRect symbolRect = Differences(drawn, plain);
        QVERIFY(!symbolRect.isEmpty());
        QVERIFY2(faceRect.adjusted(1, 1, -1, -1).contains(symbolRect),
                 qPrintable(QStringLiteral("drawn over %1,%2 %3x%4")
                                .arg(symbolRect.x())
                                .arg(symbolRect.y())
                                .arg(symbolRect.width())
                                .arg(symbolRect.height())));
        const QPointF off = QRectF(symbolRect).center() - QRectF(faceRect).center();
        QVERIFY2(std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1,
                 qPrintable(QStringLiteral("off the middle by %1, %2").arg(off.x()).arg(off.y())));
        const int shorter = std::min(face.width(), face.height());
        QVERIFY(std::max(symbolRect.width(), symbolRect.height()) >= shorter / 2);
        // In black ink on this grey, which a player sees as a shape, not as a speck.
        QVERIFY(Count(drawn, faceRect, qRgb(0, 0, 0)) >= face.width() * face.height() / 33);
    }

    void outlined_data() {
        QTest::addColumn<Symbol>("symbol");
        QTest::addColumn<QColor>("colour");
        // Colours, not greys: a blend of the black and the white of a symbol is grey, so a
        // pixel of such a face's colour is one that nothing was drawn on.
        const std::pair<const char*, QColor> colours[] = {{"red", QColor(255, 0, 0)},
                                                          {"dark blue", QColor(0, 0, 155)},
                                                          {"green", QColor(0, 155, 0)},
                                                          {"yellow", QColor(255, 255, 0)},
                                                          {"pink", QColor(255, 155, 155)}};
        for (std::size_t n = 0; n < SymbolCount; ++n)
            for (const auto& [name, colour] : colours)
                QTest::addRow("%s on %s", SymbolName(SymbolAt(n)), name) << SymbolAt(n) << colour;
    }

    // Between the ink and the face's colour runs the outline: no pixel of ink has a side in
    // common with a pixel of the face.
    void outlined() {
        QFETCH(Symbol, symbol);
        QFETCH(QColor, colour);
        const QImage drawn = TileWithSymbol(symbol, Faces[0], colour);
        const QRgb ink = SymbolInk(colour).rgb();
        const QRgb outline = ink == qRgb(0, 0, 0) ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
        const QRgb face = colour.rgb();
        const QRect faceRect(FrameWidth, FrameWidth, Faces[0].width(), Faces[0].height());
        QVERIFY(Count(drawn, faceRect, ink) > 0);
        QVERIFY(Count(drawn, faceRect, outline) > 0);
        for (int y = faceRect.top() + 1; y < faceRect.bottom(); ++y)
            for (int x = faceRect.left() + 1; x < faceRect.right(); ++x) {
                if (drawn.pixel(x, y) != ink) continue;
                for (const QPoint side : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)})
                    QVERIFY2(drawn.pixel(QPoint(x, y) + side) != face,
                             qPrintable(QStringLiteral("ink at %1,%2 touches the face beside it")
                                            .arg(x)
                                            .arg(y)));
            }
    }

    // Any two symbols differ in grey in a good part of the face, on the smallest tile: the
    // least that two of them differ in, the hole of a hollow triangle or the dot of a
    // target, is some 6 % of it.
    void unlikeEachOther() {
        const QColor grey(155, 155, 155);
        std::vector<QImage> drawn;
        for (std::size_t n = 0; n < SymbolCount; ++n)
            drawn.push_back(TileWithSymbol(SymbolAt(n), Faces[0], grey));
        const QRect faceRect(FrameWidth, FrameWidth, Faces[0].width(), Faces[0].height());
        const int needed = faceRect.width() * faceRect.height() / 25;
        for (std::size_t a = 0; a < SymbolCount; ++a)
            for (std::size_t b = a + 1; b < SymbolCount; ++b) {
                const int apart = PixelsApart(drawn[a], drawn[b], faceRect);
                QVERIFY2(apart >= needed,
                         qPrintable(QStringLiteral("%1 and %2: %3 pixels apart")
                                        .arg(QLatin1String(SymbolName(SymbolAt(a))),
                                             QLatin1String(SymbolName(SymbolAt(b))))
                                        .arg(apart)));
            }
    }

    void plainWithoutASymbol_data() {
        QTest::addColumn<std::optional<Symbol>>("symbol");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("bevelWidth");
        QTest::newRow("no symbol") << std::optional<Symbol>() << false << 2;
        QTest::newRow("a symbol, not shown") << std::optional(Symbol::Disc) << false << 2;
        QTest::newRow("shown, but no symbol") << std::optional<Symbol>() << true << 2;
        // A settings file may give frames that leave no face at all.
        QTest::newRow("no face to show it on") << std::optional(Symbol::Square) << true << 30;
    }

    void plainWithoutASymbol() {
        QFETCH(std::optional<Symbol>, symbol);
        QFETCH(bool, shown);
        QFETCH(int, bevelWidth);
        const TPanelFrame frame{bsNone, 0, bevelWidth, bvLowered, bvRaised};
        tcl tile(nullptr);
        tile.resize(57, 40);
        tile.SetFrame(frame);
        tile.SetColor(RGB(255, 0, 0));
        tile.SetFaceSymbol(symbol);
        tile.SetSymbolShown(shown);
        QCOMPARE(tile.ShowsSymbol(), symbol && shown);
        QCOMPARE(tile.grab().toImage(), PlainPanel(tile.size(), frame, RGB(255, 0, 0)));
    }

    // Turned face down, the tile loses its symbol and takes the face-down looks; turned face
    // up again it shows none until it is given one.
    void faceDownTakesTheSymbolAway() {
        // The face-down colour is one that has a symbol when face up.
        const TileLooks looks{{bsNone, 0, 2, bvNone, bvRaised}, RGB(255, 0, 0), FaceUpFrame};
        QWidget parent;
        tcl* tile = CreateTile(&parent, &looks, RGB(64, 0, 64), 1, 1);
        tile->resize(57, 40);
        ShowFaceUp(tile);
        tile->SetColor(RGB(255, 0, 0));
        tile->SetFaceSymbol(Symbol::Star);
        tile->SetSymbolShown(true);
        QVERIFY(tile->grab().toImage() != PlainPanel(tile->size(), FaceUpFrame, RGB(255, 0, 0)));

        ShowFaceDown(tile);
        QVERIFY(!tile->FaceSymbol());
        QVERIFY(tile->SymbolShown()); // the switch is the window's: it stays
        QCOMPARE(tile->grab().toImage(), PlainPanel(tile->size(), looks.Down, looks.DownColor));
        ShowFaceUp(tile);
        tile->SetColor(RGB(255, 0, 0));
        QCOMPARE(tile->grab().toImage(), PlainPanel(tile->size(), FaceUpFrame, RGB(255, 0, 0)));
    }
};

QTEST_MAIN(SymbolShapesTest)
#include "tst_symbolshapes.moc"
