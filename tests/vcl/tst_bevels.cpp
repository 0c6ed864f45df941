// SPDX-License-Identifier: GPL-3.0-or-later
// A panel's bevels, pixel for pixel what Qt's own shade panel draws: the panel leaves out
// the lines of a wide bevel that fall beyond its edges, and must lose no pixel by it, for
// bevels narrow, as wide as half the panel, wider, and far wider than the panel itself.

#include "vcl/ExtCtrls.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <algorithm>
#include <qdrawutil.h>

Q_DECLARE_METATYPE(TPanelFrame)

namespace {

QPalette Distinct() {
    QPalette pal;
    pal.setColor(QPalette::Dark, QColor(20, 30, 160));
    pal.setColor(QPalette::Light, QColor(240, 220, 30));
    pal.setColor(QPalette::Shadow, QColor(5, 90, 5));
    pal.setColor(QPalette::Midlight, QColor(250, 140, 200));
    pal.setColor(QPalette::Window, QColor(90, 90, 90));
    return pal;
}

// The panel as Qt draws it with a whole qDrawShadePanel for each bevel: the fill, the
// sunken window edge of a single border, the outer bevel, the band, the inner bevel.
// At the screen's scale, as a grab of the panel is: twice the pixels at QT_SCALE_FACTOR=2.
QImage DrawnByQt(QSize size, const TPanelFrame& frame, TColor colour, const QPalette& pal) {
    const qreal scale = qGuiApp->devicePixelRatio();
    QImage image(size * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::black);
    QPainter painter(&image);
    QRect area(QPoint(0, 0), size);
    painter.fillRect(area, ToQColor(colour, pal));
    const int bevel = std::max(0, frame.BevelWidth);
    auto drawBevel = [&](TBevelCut kind) {
        if (kind == bvNone || area.width() <= 0 || area.height() <= 0) return;
        qDrawShadePanel(&painter, area, pal, kind == bvLowered, bevel, nullptr);
        area.adjust(bevel, bevel, -bevel, -bevel);
    };
    if (frame.BorderStyle == bsSingle) {
        qDrawWinPanel(&painter, area, pal, true, nullptr);
        area.adjust(SingleBorderEdge, SingleBorderEdge, -SingleBorderEdge, -SingleBorderEdge);
    }
    drawBevel(frame.BevelOuter);
    const int band = std::max(0, frame.BorderWidth);
    area.adjust(band, band, -band, -band);
    drawBevel(frame.BevelInner);
    return image;
}

void Compare(const QImage& grabbed, const QImage& expected, const char* where) {
    const QImage drawn = grabbed.convertToFormat(QImage::Format_RGB32);
    QCOMPARE(drawn.size(), expected.size());
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixel(x, y) != expected.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("%1, (%2, %3): %4, Qt draws %5")
                                     .arg(QLatin1String(where))
                                     .arg(x)
                                     .arg(y)
                                     .arg(QColor(drawn.pixel(x, y)).name(),
                                          QColor(expected.pixel(x, y)).name())));
}

} // namespace

class BevelsTest : public QObject {
    Q_OBJECT
private slots:
    void panelDrawsWhatQtDraws_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<TPanelFrame>("frame");
        // Tiles of the boards as a settings file may make them, down to one pixel, and
        // the page's samples.
        const QSize sizes[] = {{1, 1},   {2, 3},   {5, 5},   {9, 4},    {20, 14},
                               {57, 40}, {78, 63}, {97, 65}, {300, 30}, {12, 200}};
        struct Kinds {
            const char* name;
            TBorderStyle border;
            int band;
            TBevelCut outer;
            TBevelCut inner;
        };
        const Kinds kinds[] = {
            {"raised", bsNone, 0, bvRaised, bvNone},
            {"lowered in raised", bsNone, 0, bvRaised, bvLowered},
            {"single, lowered, band 3, space", bsSingle, 3, bvLowered, bvSpace},
            {"inner alone, band 2", bsNone, 2, bvNone, bvRaised},
            {"unknown kinds", 7, 1, 200, 4},
        };
        for (const QSize size : sizes) {
            const int half = std::min(size.width(), size.height()) / 2;
            const int widths[] = {0, 1, 2, half - 1, half, half + 1, 2 * half + 3, 255};
            for (const Kinds& kind : kinds)
                for (const int width : widths) {
                    if (width < 0) continue;
                    QTest::addRow("%dx%d, %s, bevel %d", size.width(), size.height(), kind.name,
                                  width)
                        << size
                        << TPanelFrame{kind.border, kind.band, width, kind.inner, kind.outer};
                }
        }
    }

    void panelDrawsWhatQtDraws() {
        QFETCH(QSize, size);
        QFETCH(TPanelFrame, frame);
        const QPalette pal = Distinct();
        const TColor colour = RGB(64, 0, 64);
        auto make = [&](TPanel& panel) {
            panel.setPalette(pal);
            panel.SetColor(colour);
            panel.SetFrame(frame);
            panel.resize(size);
        };
        const QImage expected = DrawnByQt(size, frame, colour, pal);
        TPanel alone(nullptr);
        make(alone);
        Compare(alone.grab().toImage(), expected, "alone");

        // As the board holds a tile: inside another widget, away from its corner.
        QWidget board;
        board.resize(size + QSize(10, 8));
        auto* panel = new TPanel(&board);
        make(*panel);
        panel->move(7, 5);
        Compare(board.grab(panel->geometry()).toImage(), expected, "on a board");
    }
};

QTEST_MAIN(BevelsTest)
#include "tst_bevels.moc"
