// SPDX-License-Identifier: GPL-3.0-or-later
// Work that start-up leaves for later: an icon read from its file only when its pictures
// are first asked for, and a job run once, right after a window's first frame.

#include "support/TimeScale.h"
#include "vcl/Forms.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace {

class CountedPaints : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        QPainter(this).fillRect(rect(), Qt::white);
    }
};

} // namespace

class DeferredTest : public QObject {
    Q_OBJECT
private slots:
    // The file is read at the first request, not when the icon is made: here it does
    // not even exist until then. Every kind of request gets the file's picture.
    void iconIsReadWhenFirstAsked() {
        QTemporaryDir dir;
        const QString file = dir.filePath("icon.png");
        const QIcon icon = vcl::IconFromFile(file);
        QVERIFY(!icon.isNull());

        QImage red(16, 16, QImage::Format_ARGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(file));
        QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(16, 16)});
        QCOMPARE(icon.actualSize(QSize(64, 64)), QSize(16, 16));
        QCOMPARE(icon.pixmap(16).toImage().pixelColor(8, 8), QColor(Qt::red));
        QImage painted(16, 16, QImage::Format_ARGB32);
        painted.fill(Qt::blue);
        {
            QPainter painter(&painted);
            icon.paint(&painter, painted.rect());
        }
        QCOMPARE(painted.pixelColor(8, 8), QColor(Qt::red));
        // A copy of the icon is the same icon.
        const QIcon copy = icon;
        QCOMPARE(copy.pixmap(16).toImage().pixelColor(0, 0), QColor(Qt::red));
    }

    // Nothing runs before the window has painted; the job runs once, from the event loop,
    // after the first paint, and never again.
    void jobRunsOnceAfterTheFirstFrame() {
        CountedPaints window;
        window.resize(64, 48);
        int runs = 0;
        int paintsSeen = -1;
        vcl::AfterFirstFrame(&window, [&] {
            ++runs;
            paintsSeen = window.paints;
        });
        QCoreApplication::processEvents();
        QTest::qWait(50);
        QCOMPARE(runs, 0);

        window.show();
        QTRY_COMPARE_WITH_TIMEOUT(runs, 1, DefaultWaitMs());
        QVERIFY(paintsSeen >= 1);
        window.repaint();
        window.update();
        QTest::qWait(50);
        QCOMPARE(runs, 1);
    }
};

QTEST_MAIN(DeferredTest)
#include "tst_deferred.moc"
