// SPDX-License-Identifier: GPL-3.0-or-later
// The colour symbols in the game: switched with "Значки цветов" of the Game menu or with F8,
// kept in the profile, shown on the tiles that show their colours and on nothing else, the
// 24 faces as the game draws them told apart in grey and as dichromats see them, and with
// the switch off every pixel as it was before the symbols.
//
// Unless a test says otherwise the deal is made with draws of 0 (see DealInOrder): on the
// small board tile (r, c) pairs with (r + 2, c), and the palette lies on the large board's
// top three rows as dealt.

#include "support/Board.h"
#include "support/Keyboard.h"
#include "support/Menus.h"
#include "support/OddFiles.h"
#include "support/Pixels.h"
#include "support/RecordBytes.h"
#include "support/Script.h"
#include "support/Snapshot.h"
#include "support/TimeScale.h"

#include <QMenu>
#include <QMenuBar>
#include <array>
#include <set>

namespace {

// The tile as it looked before there were symbols: a plain panel of its size, frame and
// colour, on its palette.
QImage AsAPanel(const tcl* tile) {
    TPanel panel(nullptr);
    panel.setPalette(tile->palette());
    panel.resize(tile->size());
    panel.SetFrame(tile->Frame());
    panel.SetColor(tile->Color());
    return panel.grab().toImage();
}

QImage Look(tcl* tile) { return tile->grab().toImage(); }

QString NameOf(const tcl* tile) {
    const QString colour = CardName(CardOfColour(tile->HiddenColor).value_or(NoCard));
    return QStringLiteral("%1,%2 (%3)")
        .arg(tile->i)
        .arg(tile->k)
        .arg(colour.isEmpty() ? QColor(ToQColor(tile->HiddenColor, {})).name() : colour);
}

// Chooses "Значки цветов" as a player does: opens the Game menu from the bar and clicks the
// item. Gives whether the item showed its check mark while the menu was open.
bool ChooseFromTheMenu(TForm1& form) {
    ClickOnTheBar(form.menuBar(), form.Little1->Action());
    QMenu* menu = form.Little1->Submenu();
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, DefaultWaitMs())) {
        QTest::qFail("the Game menu did not open", __FILE__, __LINE__);
        return false;
    }
    const bool checked = form.SymbolsItem->Action()->isChecked();
    ClickInTheMenu(menu, form.SymbolsItem->Action());
    return checked;
}

void PressF8(TForm1& form) { TypeKey(form, Qt::Key_F8); }

// Plays a script of the steps of support/Script.h on a window, and two of this test's own:
//   A23   the settings page: the face-down colour becomes that of tile (2, 3), Apply
void Play(TForm1& f, const QString& steps) {
    script::Play(f, steps, {{QStringLiteral("A*"), [&f](const QString& step) {
                                 tcl* tile = script::TileOf(f, step);
                                 if (!tile) return;
                                 f.N6->Click();
                                 f.Page->p1->SetColor(tile->HiddenColor);
                                 QTest::mouseClick(f.Page->Button13, Qt::LeftButton);
                             }}});
}

// A dichromat's view, by the simulation of Machado, Oliveira and Fernandes (2009) at full
// severity, on linear RGB.
using Matrix = std::array<double, 9>;
constexpr Matrix Deuteranopia{0.367322, 0.860646,  -0.227968, 0.280085, 0.672501,
                              0.047413, -0.011820, 0.042940,  0.968881};
constexpr Matrix Protanopia{0.152286, 1.052583,  -0.204868, 0.114503, 0.786281,
                            0.099216, -0.003882, -0.048116, 1.051998};

QRgb AsSeenWith(const Matrix& m, QRgb colour) {
    const auto linear = [](int c) {
        const double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const auto encoded = [](double v) {
        v = std::clamp(v, 0.0, 1.0);
        return int(
            std::lround(255 * (v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055)));
    };
    const double r = linear(qRed(colour)), g = linear(qGreen(colour)), b = linear(qBlue(colour));
    return qRgb(encoded(m[0] * r + m[1] * g + m[2] * b), encoded(m[3] * r + m[4] * g + m[5] * b),
                encoded(m[6] * r + m[7] * g + m[8] * b));
}

// The picture in the shades of grey that a player of that view sees.
QImage InGrey(const QImage& picture, const QString& view) {
    QImage grey(picture.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            QRgb colour = picture.pixel(x, y);
            if (view == QLatin1String("deuteranopia")) colour = AsSeenWith(Deuteranopia, colour);
            if (view == QLatin1String("protanopia")) colour = AsSeenWith(Protanopia, colour);
            grey.scanLine(y)[x] = uchar(GreyOf(colour));
        }
    return grey;
}

// The large board dealt in order, the switch on: each of the 24 colours turned face up in
// turn, as the game draws it, with the face it lies on.
struct Faces {
    std::vector<QImage> looks;
    std::vector<QString> names;
    QRect face;
};

Faces TurnEveryColour(GameFixture& game, QSize client) {
    TForm1& f = game.form();
    DealInOrder();
    game.FinishStartup();
    Play(f, QStringLiteral("L F8"));
    SetClientSize(f, client.width(), client.height());
    Faces faces;
    std::set<TColor> colours;
    for (int row = 1; row <= 3; ++row)
        for (int col = 1; col <= MaxCols; ++col) {
            tcl* tile = f.Tiles[row][col];
            PressTile(tile);
            colours.insert(tile->Color());
            faces.looks.push_back(Look(tile));
            faces.names.push_back(NameOf(tile));
            faces.face = tile->InnerRect();
            if (!f.Timer1->Trigger()) QTest::qFail("a press that did not turn", __FILE__, __LINE__);
        }
    if (colours.size() != 24) QTest::qFail("not the 24 colours of the palette", __FILE__, __LINE__);
    return faces;
}

} // namespace

class SymbolsTest : public QObject {
    Q_OBJECT
private slots:
    void greyFacesDiffer_data() {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QString>("view");
        for (const auto& [name, client] : {std::pair{"the smallest window", QSize(504, 280)},
                                           std::pair{"a large window", QSize(1000, 700)}})
            for (const char* view : {"grey", "deuteranopia", "protanopia"})
                QTest::addRow("%s, %s", name, view) << client << QString::fromLatin1(view);
    }

    // The bar: any two of the 24 faces, seen in shades of grey, are clearly apart in a tenth of
    // their pixels at least; also where a dichromat sees their colours as one grey.
    void greyFacesDiffer() {
        QFETCH(QSize, client);
        QFETCH(QString, view);
        GameFixture game;
        const Faces faces = TurnEveryColour(game, client);
        if (QTest::currentTestFailed()) return;
        std::vector<QImage> grey;
        for (const QImage& look : faces.looks) grey.push_back(InGrey(look, view));
        const int needed = faces.face.width() * faces.face.height() / 10;
        int least = faces.face.width() * faces.face.height();
        QString weakest;
        for (std::size_t a = 0; a < grey.size(); ++a)
            for (std::size_t b = a + 1; b < grey.size(); ++b) {
                const int apart = PixelsApart(grey[a], grey[b], faces.face);
                if (apart < least) {
                    least = apart;
                    weakest = faces.names[a] + QStringLiteral(" and ") + faces.names[b];
                }
            }
        qInfo("faces of %dx%d: the closest two, %s, are apart in %d pixels (%.1f %%)",
              faces.face.width(), faces.face.height(), qPrintable(weakest), least,
              100.0 * least / (faces.face.width() * faces.face.height()));
        QVERIFY2(least >= needed, qPrintable(weakest));
    }

    // Each symbol in the black or the white that stands out more from its colour, at least
    // as text must, with the outline in the other.
    void inkStandsOut() {
        GameFixture game;
        const Faces faces = TurnEveryColour(game, {1000, 700});
        if (QTest::currentTestFailed()) return;
        const QRgb black = qRgb(0, 0, 0);
        const QRgb white = qRgb(255, 255, 255);
        for (std::size_t n = 0; n < faces.looks.size(); ++n) {
            const QImage& look = faces.looks[n];
            const QRect& face = faces.face;
            const QRgb colour = look.pixel(face.topLeft()); // the corners show the colour
            int blacks = 0;
            int whites = 0;
            for (int y = face.top(); y <= face.bottom(); ++y)
                for (int x = face.left(); x <= face.right(); ++x) {
                    blacks += look.pixel(x, y) == black;
                    whites += look.pixel(x, y) == white;
                }
            // Where the colour is black or white, the outline in it cannot be seen.
            const QRgb ink = colour == black   ? white
                             : colour == white ? black
                             : blacks > whites ? black
                                               : white;
            const QRgb other = ink == black ? white : black;
            const QString name = faces.names[n];
            QVERIFY2((ink == black ? blacks : whites) > 0,
                     qPrintable(name + QStringLiteral(": no ink")));
            if (colour != other)
                QVERIFY2((ink == black ? whites : blacks) > 0,
                         qPrintable(name + QStringLiteral(": no outline")));
            const double contrast = ContrastRatio(QColor(ink), QColor(colour));
            QVERIFY2(contrast >= 4.5 && contrast >= ContrastRatio(QColor(other), QColor(colour)),
                     qPrintable(QStringLiteral("%1: ink %2 at %3 to 1")
                                    .arg(name, ColourName(ink))
                                    .arg(contrast, 0, 'f', 2)));
        }
    }

    void onlyWhatShowsItsColour_data() {
        QTest::addColumn<QByteArray>("dbData");
        QTest::addColumn<QString>("play");
        QTest::addColumn<QString>("symbols"); // the cells that show one: "11 31"
        const QByteArray defaults = DefaultsRecord().Bytes();
        QTest::newRow("a fresh board") << defaults << "F8"
                                       << "";
        QTest::newRow("one tile open") << defaults << "F8 P11 T1"
                                       << "11";
        QTest::newRow("the check pending") << defaults << "F8 P11 T1 P12"
                                           << "11 12";
        QTest::newRow("turned back") << defaults << "F8 P11 T1 P12 T1"
                                     << "12";
        QTest::newRow("a pair vanishing") << defaults << "F8 P11 T1 P31 T1"
                                          << "11 31";
        QTest::newRow("after a pair") << defaults << "F8 P11 T1 P31 T1 T3 P12"
                                      << "12";
        QTest::newRow("a new game") << defaults << "F8 P11 T1 P12 N"
                                    << "";
        QTest::newRow("the keyboard's press") << defaults << "F8 Right Space"
                                              << "11";
        QTest::newRow("the demonstration's picks") << defaults << "F8 D11 T1 D12"
                                                   << "11 12";
        QTest::newRow("switched on mid-turn") << defaults << "P11 T1 P12 F8"
                                              << "11 12";
        QTest::newRow("switched off") << defaults << "F8 P11 T1 P12 F8"
                                      << "";
        QTest::newRow("the large board") << defaults << "L F8 P68 T1 P11"
                                         << "68 11";
        // The face-down colour is a colour of the palette: the tiles hiding it look turned.
        QTest::newRow("a face-down colour of the palette")
            << DefaultsRecord().Colour(At::DownColor, 0, 0, 0).Bytes() << "F8 P12"
            << "12";
        // Apply turns the open tile face down, and it still counts as open: in the colour
        // of its own face it shows no symbol, switched off and on again neither.
        QTest::newRow("Apply with a tile open") << defaults << "F8 P12 T1 A12 F8 F8"
                                                << "";
    }

    // A face shows its symbol while the tile shows its colour to the player and the switch is
    // on; every other tile of the board is drawn as it always was.
    void onlyWhatShowsItsColour() {
        QFETCH(QByteArray, dbData);
        QFETCH(QString, play);
        QFETCH(QString, symbols);
        GameFixture game(dbData);
        TForm1& f = game.form();
        NewGameInOrder(game);
        Play(f, play);
        if (QTest::currentTestFailed()) return;
        const QStringList shown = symbols.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (tcl* tile : TilesInPlay(f)) {
            if (!tile->Visible()) continue;
            const QString cell = QStringLiteral("%1%2").arg(tile->i).arg(tile->k);
            if (shown.contains(cell))
                QVERIFY2(Look(tile) != AsAPanel(tile),
                         qPrintable(NameOf(tile) + QStringLiteral(" shows no symbol")));
            else
                QVERIFY2(Look(tile) == AsAPanel(tile),
                         qPrintable(NameOf(tile) + QStringLiteral(" is not the plain tile")));
        }
    }

    void switchingChangesOnlyTheLooks_data() {
        QTest::addColumn<QString>("play");
        QTest::addColumn<bool>("faceUp"); // some tile shows its colour
        QTest::newRow("no tile open") << "" << false;
        QTest::newRow("one tile open") << "P11 T1" << true;
        QTest::newRow("the check pending") << "P11 T1 P12" << true;
        QTest::newRow("a pair vanishing") << "P11 T1 P31 T1" << true;
        QTest::newRow("the demonstration running") << "D11 T1 D12" << true;
        // The samples of the page show no symbol, the face-up one in a colour of the palette.
        QTest::newRow("the settings page in front") << "P11 T1 Page" << true;
    }

    // Switching on or off redraws the board at once, and nothing else: no turn, timer, press
    // count, setting or page moves; switched off again, every pixel is back.
    void switchingChangesOnlyTheLooks() {
        QFETCH(QString, play);
        QFETCH(bool, faceUp);
        GameFixture game;
        TForm1& f = game.form();
        NewGameInOrder(game);
        Play(f, play);
        const bool pageInFront = f.Panel2->Visible();
        // Opening the Game menu would stop the demonstration and send the page back.
        const bool keyOnly = pageInFront || f.Timer5->Enabled();
        const QStringList board = BoardState(f);
        const QStringList page = PageState(f);
        const QImage before = f.Client()->grab().toImage();

        PressF8(f);
        QCOMPARE(FirstDifference(board, BoardState(f)), QString());
        QCOMPARE(FirstDifference(page, PageState(f)), QString());
        QCOMPARE(f.Client()->grab().toImage() != before, faceUp && !pageInFront);

        if (keyOnly)
            PressF8(f);
        else
            QVERIFY(ChooseFromTheMenu(f)); // off, as the menu showed it was on
        QCOMPARE(FirstDifference(board, BoardState(f)), QString());
        QCOMPARE(FirstDifference(page, PageState(f)), QString());
        QCOMPARE(f.Client()->grab().toImage(), before);
        QVERIFY(game.errors().empty());
    }

    void keyAndItemAgree_data() {
        QTest::addColumn<QString>("ways");
        QTest::newRow("the key") << "key";
        QTest::newRow("the item") << "item";
        QTest::newRow("the key twice") << "key key";
        QTest::newRow("the key, then the item") << "key item";
        QTest::newRow("the item, the key, the item") << "item key item";
        QTest::newRow("the key over the settings page") << "page key";
    }

    // The key and the item switch one switch: after each, the item's mark, the mark the menu
    // shows when it opens and the open tile's face all say the same.
    void keyAndItemAgree() {
        QFETCH(QString, ways);
        GameFixture game;
        TForm1& f = game.form();
        NewGameInOrder(game);
        Play(f, QStringLiteral("P11 T1"));
        tcl* open = f.Tiles[1][1];
        bool on = false;
        for (const QString& way : ways.split(QLatin1Char(' '))) {
            if (way == QLatin1String("page")) {
                f.N6->Click();
                continue;
            }
            if (way == QLatin1String("key")) {
                PressF8(f);
            } else {
                QCOMPARE(ChooseFromTheMenu(f), on);
            }
            on = !on;
            QCOMPARE(f.SymbolsItem->Checked(), on);
            QCOMPARE(f.SymbolsOn(), on);
            QCOMPARE(Look(open) != AsAPanel(open), on);
        }
        f.Little1->Click(); // the menu opening
        QCOMPARE(f.SymbolsItem->Checked(), on);
        QVERIFY(game.errors().empty());
    }

    // The switch is the player's from one run to the next, kept in the profile; DbData knows
    // nothing of it.
    void keptInTheProfile() {
        const QByteArray start = DefaultsRecord().I32(At::Spacing, 3).Bytes();
        QByteArray unswitched;
        {
            GameFixture game(start);
            game.FinishStartup();
            game.Close();
            unswitched = game.ReadFile(SettingsFileName);
        }
        GameFixture game(start);
        TForm1& f = game.form();
        game.FinishStartup();
        PressF8(f);
        QVERIFY(game.ReadFile(GameFixture::ProfileName).contains("symbols=true"));
        game.Close();
        QCOMPARE(game.ReadFile(SettingsFileName), unswitched);

        for (const bool on : {true, false}) {
            game.Restart();
            NewGameInOrder(game);
            PressTile(game->Tiles[1][1]);
            QCOMPARE(Look(game->Tiles[1][1]) != AsAPanel(game->Tiles[1][1]), on);
            game->Little1->Click();
            QCOMPARE(game->SymbolsItem->Checked(), on);
            if (on) QVERIFY(ChooseFromTheMenu(game.form())); // and off for the next run
        }
    }

    void profileReadWhenFirstNeeded_data() {
        QTest::addColumn<QString>("need");
        QTest::newRow("the Game menu opens") << "menu";
        QTest::newRow("a tile turns") << "press";
        QTest::newRow("the key") << "key";
    }

    // Nothing of the profile is read while the window starts and shows its first frame, nor
    // before something needs the switch. (A damaged profile tells when it is read.)
    void profileReadWhenFirstNeeded() {
        QFETCH(QString, need);
        std::optional<StderrCapture> said(std::in_place);
        GameFixture game(std::nullopt, 1, true,
                         [](GameFixture& g) { g.WriteProfile("\x01\x02 not a profile ["); });
        game.FinishStartup();
        const QString profile = QStringLiteral("profile");
        QCOMPARE(said->Lines().filter(profile), QStringList());
        said.emplace();
        if (need == QLatin1String("menu")) game->Little1->Click();
        if (need == QLatin1String("press")) PressTile(game->Tiles[1][1]);
        if (need == QLatin1String("key")) PressF8(game.form());
        const QStringList lines = said->Lines().filter(profile);
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines[0].contains(QLatin1String("cannot be read")));
    }
};

QTEST_MAIN(SymbolsTest)
#include "tst_symbols.moc"
