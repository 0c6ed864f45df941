// SPDX-License-Identifier: GPL-3.0-or-later
// The picture panel: the two mandalas, swapping them, what covers what, which commands
// hide the panel, stretching on resize; and the About message.

#include "support/Board.h"
#include "support/TimeScale.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QImageReader>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QTimer>

namespace {

// Fixes the format at RGB32, because MeanDiff reads the scan lines as QRgb and the tests compare
// whole images. A name that is not embedded gives a null image, whose size matches no grabbed
// panel, so MeanDiff then answers 255.
QImage Resource(const QString& name) {
    QImage image(QStringLiteral(":/") + name);
    return image.convertToFormat(QImage::Format_RGB32);
}

// What the player sees of a widget, children included.
QImage Seen(QWidget* widget) {
    // The grab is in device pixels; it has the widget's own size at a pixel ratio of 1, which the
    // size checks in resizeStretchesThePicture count on.
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Mean absolute difference per channel, 0..255, of two images of one size.
double MeanDiff(const QImage& a, const QImage& b) {
    // Images of different sizes get the largest possible difference, so a wrong size can never
    // pass for a match.
    if (a.size() != b.size()) return 255;
    double sum = 0;
    qint64 n = 0;
    // Every second row and column is enough for a mean: a picture of 860x719 gives 430 x 360 =
    // 154800 sampled pixels.
    for (int y = 0; y < a.height(); y += 2) {
        // Needs 32-bit pixels, hence the RGB32 of Resource, Seen and AspectKept.
        const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); x += 2) {
            // Pixels (10, 20, 30) and (13, 20, 24) add 3 + 0 + 6 = 9 to the sum and 3 to n, a mean
            // of 3.
            sum += std::abs(qRed(pa[x]) - qRed(pb[x])) + std::abs(qGreen(pa[x]) - qGreen(pb[x])) +
                   std::abs(qBlue(pa[x]) - qBlue(pb[x]));
            n += 3;
        }
    }
    // Two empty images would give 0/0, which is not a number and meets none of the thresholds the
    // tests set.
    return sum / double(n);
}

// The picture as it must look when it fills the panel, whatever the panel's proportions. Compare
// with MeanDiff and a tolerance, not pixel by pixel, since two ways of scaling may differ in
// detail.
QImage Stretched(const QImage& source, QSize size) {
    return source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The picture as it would look had its aspect ratio been kept: centred on black.
QImage AspectKept(const QImage& source, QSize size) {
    QImage canvas(size, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    // On 1000x400 the height is the limit: 860x719 shrinks to 478x400 and is drawn at x = (1000 -
    // 478) / 2 = 261, with black on both sides.
    const QImage fitted = source.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // The painter is a temporary that ends with this statement, so the canvas is no longer being
    // painted on when it is returned.
    QPainter(&canvas).drawImage((size.width() - fitted.width()) / 2,
                                (size.height() - fitted.height()) / 2, fitted);
    return canvas;
}

// A click where the player would click: through the window, so that it reaches whatever
// lies on top at that point.
void ClickAt(TForm1& form, QWidget* over, QPoint at) {
    // The widget given only supplies the coordinates; Qt picks the receiver from the window
    // position. The window must be on screen first, so the tests that click wait until it is
    // exposed.
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, Qt::NoModifier, over->mapTo(&form, at));
}

void ClickOnTile(TForm1& form, tcl* tile) { ClickAt(form, tile, tile->rect().center()); }

// A widget counts as within itself. Null, which childAt gives where no child lies, is within
// nothing.
bool Within(const QWidget* widget, const QWidget* ancestor) {
    for (; widget; widget = widget->parentWidget())
        if (widget == ancestor) return true;
    return false;
}

// The last widget among the client area's children is the one drawn on top.
QWidget* Topmost(QWidget* parent) {
    // Qt keeps child widgets in stacking order, so the last one found wins; children that are not
    // widgets are passed over. Hidden widgets count too, so this alone does not prove that
    // something is seen.
    QWidget* top = nullptr;
    for (QObject* child : parent->children())
        if (auto* widget = qobject_cast<QWidget*>(child)) top = widget;
    return top;
}

// The data rows are made before any window exists, so they name a menu item and the name is looked
// up once there is a form.
TMenuItem* Item(TForm1& form, const QString& name) {
    const std::map<QString, TMenuItem*> items = {
        {"Little1", form.Little1}, {"N15", form.N15}, {"N6", form.N6},
        {"N13", form.N13},         {"N11", form.N11}, {"N10", form.N10},
    };
    // An unknown name throws instead of giving null, so a row with a misspelt name cannot go
    // unnoticed.
    return items.at(name);
}

// Points of the client area in relative coordinates: corners, middle, and in between.
const QPointF Probes[] = {{0.01, 0.01}, {0.99, 0.01}, {0.5, 0.5}, {0.01, 0.99},
                          {0.99, 0.99}, {0.25, 0.7},  {0.8, 0.35}};

// Scales by size - 1, so that 1.0 is the last pixel and not one beyond it: with a width of 640,
// 0.99 gives int(632.61) = 632.
QPoint At(const QWidget* widget, QPointF relative) {
    return {int(relative.x() * (widget->width() - 1)), int(relative.y() * (widget->height() - 1))};
}

// The first start-of-frame segment of JPEG data: its marker and its header bytes.
struct Frame {
    // Stays -1 when no frame header is found, which equals no real marker.
    int marker = -1;
    int precision = 0;
    int height = 0;
    int width = 0;
    int components = 0;
};

// Walks the segments by their lengths without decoding anything, and gives up with the default
// Frame as soon as the bytes do not look like a marker.
Frame FirstFrame(const QByteArray& jpeg) {
    Frame frame;
    // Through quint8, because a plain char may be signed and 0xFF would read as -1, the value kept
    // for positions past the end. A header cut short thus yields numbers that fail the comparisons
    // instead of a read out of bounds.
    auto byte = [&](qsizetype at) { return at < jpeg.size() ? int(quint8(jpeg[at])) : -1; };
    if (byte(0) != 0xFF || byte(1) != 0xD8) return frame;
    qsizetype at = 2;
    while (at + 4 <= jpeg.size()) {
        if (byte(at) != 0xFF) return frame;
        const int marker = byte(at + 1);
        // Lengths are stored high byte first and include their own two bytes.
        const int length = byte(at + 2) * 256 + byte(at + 3);
        // C4, C8 and CC lie in the same range but do not start a frame; C4, for one, holds Huffman
        // tables and often comes before the scan.
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            frame.marker = marker;
            frame.precision = byte(at + 4);
            // Height comes before width: bytes 02 CF are 2 * 256 + 207 = 719, and 03 5C are 3 *
            // 256 + 92 = 860.
            frame.height = byte(at + 5) * 256 + byte(at + 6);
            frame.width = byte(at + 7) * 256 + byte(at + 8);
            frame.components = byte(at + 9);
            return frame;
        }
        if (marker == 0xDA) return frame; // scan data before any frame header
        // The 2 is for the marker, which the length leaves out: a segment at 2 with length 16 puts
        // the next one at 20.
        at += 2 + length;
    }
    return frame;
}

} // namespace

class PictureTest : public QObject {
    Q_OBJECT
private slots:
    // Set before the first test, because both About tests expect this title as the caption of the
    // message.
    void initTestCase() { Application->SetTitle(QStringLiteral("Пестрышки")); }

    void picturesAreBaselineJpegs_data() {
        QTest::addColumn<QString>("name");
        // Ties each file to the control that must hold it: 1 for Image1, 2 for Image2.
        QTest::addColumn<int>("image"); // 1 or 2
        QTest::newRow("mandala1") << "mandala1.jpg" << 1;
        QTest::newRow("mandala2") << "mandala2.jpg" << 2;
    }
    void picturesAreBaselineJpegs() {
        QFETCH(QString, name);
        QFETCH(int, image);
        QFile file(QStringLiteral(":/") + name);
        QVERIFY2(file.open(QIODevice::ReadOnly), "the picture is not embedded");
        const QByteArray bytes = file.readAll();

        // Read from the raw bytes because the decoder also accepts other kinds of JPEG, such as
        // progressive ones with marker 0xC2, and would not show the difference.
        const Frame frame = FirstFrame(bytes);
        QCOMPARE(frame.marker, 0xC0); // baseline DCT
        QCOMPARE(frame.precision, 8);
        QCOMPARE(frame.width, 860);
        QCOMPARE(frame.height, 719);
        QCOMPARE(frame.components, 3);

        QBuffer buffer;
        buffer.setData(bytes);
        // Given neither a file name nor a format, the reader must tell the format from the
        // content.
        QImageReader reader(&buffer);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        const QImage decoded = reader.read();
        QVERIFY2(!decoded.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(decoded.size(), QSize(860, 719));

        // The window holds this very picture in its control.
        GameFixture game(std::nullopt, 1, false);
        const TImage* control = image == 1 ? game->Image1 : game->Image2;
        // Both sides go to one format, so that only the pixels can make them differ.
        QCOMPARE(control->Picture().convertToFormat(QImage::Format_RGB32),
                 decoded.convertToFormat(QImage::Format_RGB32));
    }

    void panelAsStarted() {
        GameFixture game;
        game.FinishStartup();
        QVERIFY(!game->PanelImage->Visible());
        QCOMPARE(game->PanelImage->Color(), clBlack);
        QCOMPARE(game->PanelImage->BevelOuter(), bvNone);
        QCOMPARE(game->PanelImage->BevelInner(), bvNone);
        QCOMPARE(game->PanelImage->BorderStyle(), bsNone);
        QVERIFY(game->PanelImage->Caption().isEmpty());
        // The panel has its full size even while hidden.
        QCOMPARE(game->PanelImage->geometry(), game->Client()->rect());
        QVERIFY(game->Image1->Visible());
        QVERIFY(!game->Image2->Visible());
        // Image1 lies above Image2.
        const QObjectList inside = game->PanelImage->children();
        // A later child is drawn above an earlier one.
        QVERIFY(inside.indexOf(game->Image1) > inside.indexOf(game->Image2));
    }

    void clickSwapsAndTheChoiceSurvivesHiding() {
        GameFixture game;
        game.FinishStartup();
        QVERIFY(QTest::qWaitForWindowExposed(&game.form()));
        TForm1& form = game.form();
        const QImage first = Resource(QStringLiteral("mandala1.jpg"));
        const QImage second = Resource(QStringLiteral("mandala2.jpg"));

        // Which picture the player sees, judged by the pixels of the panel.
        auto shows = [&]() -> int {
            const QImage seen = Seen(form.PanelImage);
            const double d1 = MeanDiff(seen, Stretched(first, seen.size()));
            const double d2 = MeanDiff(seen, Stretched(second, seen.size()));
            // A match must be close and also clearly better than the other picture: 2 against 40
            // is a match, 2 against 5 is not, as 5 is below 3 * 2. An unclear panel gives 0, which
            // no check accepts.
            if (d1 < 8 && d2 > 3 * d1) return 1;
            if (d2 < 8 && d1 > 3 * d2) return 2;
            return 0;
        };
        // Checks the visibility flags, apart from the pixels that shows() judges.
        auto exactlyOne = [&] { return form.Image1->Visible() != form.Image2->Visible(); };
        auto clickPicture = [&] {
            ClickAt(form, form.PanelImage, At(form.PanelImage, {0.4, 0.6}));
        };

        form.N10->Click();
        QVERIFY(form.PanelImage->Visible());
        QCOMPARE(shows(), 1);
        QVERIFY(exactlyOne());

        // Choosing it again while it shows changes nothing that can be seen.
        const QImage before = Seen(form.PanelImage);
        // Also shows that the menu command does not swap the pictures as a click does.
        form.N10->Click();
        QCOMPARE(Seen(form.PanelImage), before);

        clickPicture();
        QVERIFY(exactlyOne());
        QVERIFY(form.Image2->Visible());
        QCOMPARE(shows(), 2);

        // Hidden and shown again: still the second picture.
        form.N6->Click();
        QVERIFY(!form.PanelImage->Visible());
        // Image2 keeps its own flag while the panel around it is hidden; that flag is what
        // remembers the choice.
        QVERIFY(form.Image2->Visible());
        form.N10->Click();
        QCOMPARE(shows(), 2);

        clickPicture();
        QVERIFY(exactlyOne());
        QVERIFY(form.Image1->Visible());
        QCOMPARE(shows(), 1);

        // The same for the first picture, hidden this time by the Game menu.
        form.Little1->Click();
        form.N10->Click();
        QCOMPARE(shows(), 1);
    }

    void hidingCommands_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("hides");
        QTest::newRow("Game menu opened") << "Little1" << true;
        QTest::newRow("demonstration") << "N15" << true;
        QTest::newRow("settings") << "N6" << true;
        QTest::newRow("music menu opened") << "N13" << false;
        QTest::newRow("about") << "N11" << false;
    }
    void hidingCommands() {
        QFETCH(QString, item);
        QFETCH(bool, hides);
        GameFixture game;
        game.FinishStartup();
        game->N10->Click();
        // Without this a command could seem to hide a panel that was never shown.
        QVERIFY(game->PanelImage->Visible());
        Item(game.form(), item)->Click();
        QCOMPARE(game->PanelImage->Visible(), !hides);
        // Whatever hides the panel leaves the picture choice alone.
        QVERIFY(game->Image1->Visible());
        QVERIFY(!game->Image2->Visible());
    }

    void mandalaStopsTheDemoAndCoversEverything_data() {
        QTest::addColumn<bool>("settingsPageInFront");
        QTest::newRow("over the board") << false;
        QTest::newRow("over the settings page") << true;
    }
    void mandalaStopsTheDemoAndCoversEverything() {
        QFETCH(bool, settingsPageInFront);
        GameFixture game;
        game.FinishStartup();
        TForm1& form = game.form();
        QWidget* client = form.Client();

        if (settingsPageInFront) {
            form.N6->Click();
            // Makes sure that the page really is in front, or the row would test the same as the
            // one over the board.
            QVERIFY(Within(client->childAt(At(client, {0.1, 0.1})), form.Panel2));
        }
        form.N15->Click();
        // The demonstration must be running here, or finding it stopped below would prove nothing.
        QVERIFY(form.Timer5->Enabled());

        form.N10->Click();
        QVERIFY(!form.Timer5->Enabled());
        QCOMPARE(Topmost(client), form.PanelImage);
        // Being last among the children is not enough: the picture must also reach the edges, so
        // childAt has to find it at every probe.
        for (const QPointF& probe : Probes) {
            const QPoint at = At(client, probe);
            QWidget* hit = client->childAt(at);
            QVERIFY2(hit == form.Image1,
                     qPrintable(QStringLiteral("at %1,%2: %3")
                                    .arg(at.x())
                                    .arg(at.y())
                                    .arg(hit ? hit->metaObject()->className() : "nothing")));
        }
        // The tiles are checked one by one, since the probes may fall between them.
        for (const tcl* tile : TilesInPlay(form))
            QCOMPARE(client->childAt(tile->geometry().center()), form.Image1);

        // The settings hide the picture, bring the page back, and the demonstration stays
        // stopped.
        form.N6->Click();
        QVERIFY(!form.PanelImage->Visible());
        QVERIFY(!form.Timer5->Enabled());
        QVERIFY(Within(client->childAt(At(client, {0.1, 0.1})), form.Panel2));
    }

    void clicksReachThePictureNeverATile() {
        GameFixture game;
        game.FinishStartup();
        TForm1& form = game.form();
        QVERIFY(QTest::qWaitForWindowExposed(&form, DefaultWaitMs()));

        // A point in the gap between the first two tiles, where only the board lies.
        const tcl* a = form.Tiles[1][1];
        const tcl* b = form.Tiles[1][2];
        const QPoint gap((a->geometry().right() + b->geometry().left()) / 2,
                         a->geometry().center().y());
        QCOMPARE(form.Client()->childAt(gap), form.Panel1);

        // Without the picture the same kind of click turns a tile and counts.
        ClickOnTile(form, form.Tiles[1][1]);
        QCOMPARE(form.Play.ClickCount(), 1);
        form.Timer1->Trigger();

        form.N10->Click();
        const TColor faceDown = form.Page->p1->Color();
        bool firstShows = true;
        for (const auto& [row, col] : {std::pair{2, 3}, {4, 6}, {3, 1}, {2, 3}}) {
            tcl* tile = form.Tiles[row][col];
            const TColor before = tile->Color();
            ClickOnTile(form, tile);
            firstShows = !firstShows;
            QCOMPARE(form.Play.ClickCount(), 1);
            QVERIFY(!form.Timer1->Enabled());
            QCOMPARE(tile->Color(), before);
            QCOMPARE(before, faceDown);
            QCOMPARE(form.Image1->Visible(), firstShows);
            QCOMPARE(form.Image2->Visible(), !firstShows);
        }

        // Nor does a click in a gap reach the board, which would stop the demonstration.
        form.Timer5->SetEnabled(true);
        ClickAt(form, form.Client(), gap);
        QVERIFY(form.Timer5->Enabled());
        QCOMPARE(form.Image1->Visible(), !firstShows);
    }

    void resizeStretchesThePicture_data() {
        QTest::addColumn<QSize>("outer");
        QTest::newRow("wide") << QSize(1000, 420);
        QTest::newRow("tall") << QSize(520, 700);
        QTest::newRow("large") << QSize(1200, 900);
    }
    void resizeStretchesThePicture() {
        QFETCH(QSize, outer);
        GameFixture game;
        game.FinishStartup();
        TForm1& form = game.form();
        QVERIFY(QTest::qWaitForWindowExposed(&form, DefaultWaitMs()));
        form.N10->Click();
        const QImage source = Resource(QStringLiteral("mandala1.jpg"));

        const QImage before = Seen(form.PanelImage);
        QCOMPARE(before.size(), form.Client()->size());

        form.SetWidth(outer.width());
        form.SetHeight(outer.height());
        QTRY_VERIFY_WITH_TIMEOUT(form.Client()->size() != before.size(), DefaultWaitMs());
        QTRY_COMPARE_WITH_TIMEOUT(form.PanelImage->size(), form.Client()->size(), DefaultWaitMs());
        QCOMPARE(form.Image1->size(), form.PanelImage->size());

        const QImage after = Seen(form.PanelImage);
        QCOMPARE(after.size(), form.Client()->size());
        const double stretched = MeanDiff(after, Stretched(source, after.size()));
        const double kept = MeanDiff(after, AspectKept(source, after.size()));
        QVERIFY2(stretched < 6, qPrintable(QString::number(stretched)));
        QVERIFY2(kept > 3 * stretched,
                 qPrintable(QStringLiteral("%1 %2").arg(kept).arg(stretched)));
    }

    void aboutMessage() {
        GameFixture game;
        game.FinishStartup();
        // Remembered rather than assumed: the message must leave the demonstration as it was,
        // running or not.
        const bool demo = game->Timer5->Enabled();
        game->N11->Click();
        QCOMPARE(game.messages().size(), std::size_t(1));
        QCOMPARE(game.messages()[0].caption, QStringLiteral("Пестрышки"));
        QCOMPARE(game->Timer5->Enabled(), demo);

        // The exact text depends on addresses set at build time. The checks above hold for any
        // build and have already run by now.
        if (QStringLiteral(PESTRYSHKI_HOMEPAGE) !=
                QStringLiteral("https://pestryshki.example.org/") ||
            QStringLiteral(PESTRYSHKI_EMAIL) != QStringLiteral("team@pestryshki.example.org"))
            QSKIP("configured with addresses of its own");
        QCOMPARE(game.messages()[0].text,
                 QStringLiteral("Программа написана командой «Пестрышки»   "
                                "https://pestryshki.example.org/    team@pestryshki.example.org"));
    }

    // The help calls the tiles what the settings page calls them, and tells of the records:
    // which are kept, where they are shown, and that a board the demonstration played on
    // does not count; and of the keys a player who cannot see the board needs, F2's summary
    // and Ctrl with an arrow.
    void howToPlay() {
        GameFixture game;
        game.FinishStartup();
        game->HowToPlay1->Click();
        QCOMPARE(game.messages().size(), std::size_t(1));
        const QString text = game.messages()[0].text;
        QVERIFY(game->Page->p1->Caption().contains(QStringLiteral("панельки")));
        QVERIFY2(!text.contains(QStringLiteral("плитк")), qPrintable(text));
        for (const QString& named :
             {QStringLiteral("панельк"), QStringLiteral("лучшее время"),
              QStringLiteral("меньше всего нажатий"), RecordsItemText(), RecordItemText(),
              QStringLiteral("«Демонстрация»"), QStringLiteral("в рекорды не идёт"),
              QStringLiteral("F2 — сводка"), QStringLiteral("Ctrl со стрелкой")})
            QVERIFY2(text.contains(named), qPrintable(named));
    }

    // The real box, not the test's hook: no icon, one OK button, the title as caption,
    // the text on one line.
    void aboutBoxLooks() {
        GameFixture game;
        game.FinishStartup();
        // Cleared after the fixture is made and before the click, so that the click opens a real
        // message box.
        runtime::Seams().MessageBox = {};
        QString caption;
        QString text;
        // The starting values here are ones the box must not have, so the checks at the end fail
        // if the box was never found.
        QMessageBox::Icon icon = QMessageBox::Critical;
        QList<QAbstractButton*> buttons;
        QMessageBox::StandardButton button = QMessageBox::NoButton;
        double lines = 0; // the height of the text in lines
        // Set up before the click, because the click does not return until the box is closed; the
        // timer fires inside the box's own loop.
        QTimer::singleShot(0, [&] {
            QMessageBox* box = nullptr;
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* found = qobject_cast<QMessageBox*>(widget); found && found->isVisible())
                    box = found;
            if (!box) return;
            // The name Qt gives the label with the text. If it is not found, lines stays 0 and the
            // check fails. A label 34 high with a line spacing of 17 gives 2, which is a wrapped
            // text.
            if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
                lines = double(label->height()) / label->fontMetrics().lineSpacing();
            caption = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = box->buttons();
            // Asked while the box still exists; afterwards only the length of the list is used,
            // never the pointers in it.
            if (!buttons.isEmpty()) button = box->standardButton(buttons.first());
            // Ends the box's loop and lets the click below return.
            box->accept();
        });
        game->N11->Click();
        QCOMPARE(caption, QStringLiteral("Пестрышки"));
        QVERIFY(text.startsWith(QStringLiteral("Программа написана ")));
        QVERIFY(!text.contains(QLatin1Char('\n')));
        // Shown on one line, not wrapped at Qt's usual 500 pixels.
        QVERIFY2(lines >= 0.9 && lines < 1.5, qPrintable(QString::number(lines)));
        QCOMPARE(icon, QMessageBox::NoIcon);
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(button, QMessageBox::Ok);
    }
};

// Supplies main() with a QApplication. The .moc file is included after it because a class with
// Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(PictureTest)
#include "tst_picture.moc"
