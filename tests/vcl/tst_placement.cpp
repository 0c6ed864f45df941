// SPDX-License-Identifier: GPL-3.0-or-later
// Where a window opens: outer bounds whose title bar the pointer can reach are kept to the
// pixel, partly off the screen too; bounds whose title bar lies on no screen are moved onto
// the nearest one, no further than it takes.

#include "vcl/Forms.h"

#include <QTest>

namespace {

// Two screens side by side, the left one lower, with a panel along its foot.
const vcl::ScreenArea Left{QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 740)};
// Starts at x = 1024, where Left ends, and has no panel, so its two rectangles are equal. From y =
// 768 to 1023 only this screen exists.
const vcl::ScreenArea Right{QRect(1024, 0, 1280, 1024), QRect(1024, 0, 1280, 1024)};
const QList<vcl::ScreenArea> OneScreen{Left};
const QList<vcl::ScreenArea> TwoScreens{Left, Right};

} // namespace

// Lets a list of screens be a column of the test table. It specialises a Qt template, so it stands
// outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<vcl::ScreenArea>)

class PlacementTest : public QObject {
    Q_OBJECT
private slots:
    void ontoScreens_data() {
        QTest::addColumn<QList<vcl::ScreenArea>>("screens");
        QTest::addColumn<QRect>("outer");
        QTest::addColumn<QRect>("placed");

        const QRect designed(63, 74, 512, 326);
        QTest::newRow("on the screen") << OneScreen << designed << designed;
        QTest::newRow("partly off, the title bar showing")
            << OneScreen << QRect(-40, -10, 600, 400) << QRect(-40, -10, 600, 400);
        QTest::newRow("over the panel")
            << OneScreen << QRect(100, 600, 512, 326) << QRect(100, 600, 512, 326);
        // The right edge falls at -472 + 512 = 40, just enough to keep the window. One pixel less,
        // in the next row, moves it to x = 0 with y unchanged.
        QTest::newRow("40 pixels of the title bar at the left edge")
            << OneScreen << QRect(-472, 100, 512, 326) << QRect(-472, 100, 512, 326);
        QTest::newRow("39 pixels of it")
            << OneScreen << QRect(-473, 100, 512, 326) << QRect(0, 100, 512, 326);
        // The title bar counts as 24 pixels high: at y = -16 eight of them show, and at -17 only
        // seven, which brings the window down to y = 0.
        QTest::newRow("8 pixels of it at the top")
            << OneScreen << QRect(100, -16, 512, 326) << QRect(100, -16, 512, 326);
        QTest::newRow("7 pixels of it")
            << OneScreen << QRect(100, -17, 512, 326) << QRect(100, 0, 512, 326);
        // The free part ends at 740, so the top goes to 740 - 326 = 414; x already fits and stays.
        QTest::newRow("below the screen, onto the free part")
            << OneScreen << QRect(200, 765, 512, 326) << QRect(200, 414, 512, 326);
        QTest::newRow("far off beyond the corner")
            << OneScreen << QRect(5000, 5000, 512, 326) << QRect(512, 414, 512, 326);
        // The size is never reduced: a window that cannot fit is put at the screen's top left
        // corner and runs over the right and bottom.
        QTest::newRow("larger than the screen")
            << OneScreen << QRect(5000, -3000, 2000, 1500) << QRect(0, 0, 2000, 1500);
        QTest::newRow("at the ends of int")
            << OneScreen << QRect(-QWIDGETSIZE_MAX, QWIDGETSIZE_MAX, 600, 400)
            << QRect(0, 340, 600, 400);
        QTest::newRow("on the second screen")
            << TwoScreens << QRect(1500, 800, 512, 326) << QRect(1500, 800, 512, 326);
        // The right screen ends at 1024 + 1280 = 2304, so x becomes 2304 - 512 = 1792.
        QTest::newRow("from a larger desk, onto the nearer screen")
            << TwoScreens << QRect(3000, 100, 512, 326) << QRect(1792, 100, 512, 326);
        QTest::newRow("below the shorter screen, nearer to it")
            << TwoScreens << QRect(100, 900, 512, 326) << QRect(100, 414, 512, 326);
        QTest::newRow("across both, the title bar on the taller")
            << TwoScreens << QRect(900, 900, 512, 326) << QRect(900, 900, 512, 326);
        // Onto the left screen the window would move 188 across and 686 up, onto the right one 324
        // across and 402 up, which is the shorter way.
        QTest::newRow("below the shorter screen, nearer to the taller")
            << TwoScreens << QRect(700, 1100, 512, 326) << QRect(1024, 698, 512, 326);
        // With no screen to move onto, the bounds come back unchanged.
        QTest::newRow("no screen at all") << QList<vcl::ScreenArea>{} << QRect(5000, 5000, 512, 326)
                                          << QRect(5000, 5000, 512, 326);
    }

    void ontoScreens() {
        QFETCH(QList<vcl::ScreenArea>, screens);
        QFETCH(QRect, outer);
        QFETCH(QRect, placed);
        QCOMPARE(vcl::OntoScreens(outer, screens), placed);
    }
};

QTEST_MAIN(PlacementTest)
#include "tst_placement.moc"
