// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told of the settings page, the colour symbols' switch and the
// records window, read through Qt's accessibility interfaces as the platform's bridge reads
// them: the number boxes are spin boxes whose value each step tells; the bevel buttons are
// named after the bevel they have set and say it at each press; the colour chosen in the
// dialog is said by the palette's name or as its hexadecimal value; F8 says what it did and
// the Game menu's item says whether the symbols are on; each record is read with its board.
// In Russian, and where a text is the game's, in English too.

#include "app/Language.h"
#include "support/GameFixture.h"
#include "support/Heard.h"
#include "support/Keyboard.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QDialog>
#include <QMenu>
#include <QTableWidget>
#include <QTest>
#include <map>

Q_DECLARE_METATYPE(runtime::Language)

namespace {

QAccessibleInterface* Of(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

using runtime::Language;

std::map<QString, TEdit*> Boxes(TSettingsPage& page) {
    return {{QStringLiteral("Edit4"), page.Edit4},
            {QStringLiteral("Edit3"), page.Edit3},
            {QStringLiteral("Edit5"), page.Edit5},
            {QStringLiteral("Edit6"), page.Edit6},
            {QStringLiteral("Edit1"), page.Edit1}};
}

std::map<QString, TButton*> BevelButtons(TSettingsPage& page) {
    return {{QStringLiteral("Button3"), page.Button3},
            {QStringLiteral("Button4"), page.Button4},
            {QStringLiteral("Button10"), page.Button10},
            {QStringLiteral("Button11"), page.Button11}};
}

// The objects told to have a new value, in order.
class ValuesTold {
public:
    ValuesTold() {
        runtime::Seams().AccessibilityListener = [this](QObject* source, int type) {
            if (type == QAccessible::ValueChanged) told.push_back(source);
        };
    }
    std::vector<QObject*> told;

private:
    SavedHooks hooks_;
};

// The page in front, with the focus on a box, as a keyboard player gets there.
void OnTheBox(GameFixture& game, TEdit* box) {
    game.FinishStartup();
    game->N6->Click();
    box->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
}

} // namespace

class PageSpokenTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { InstallGameLanguage(Language::Russian); }

    // A number box is a spin box named after its caption and group, whose value is the
    // number it shows within its spinner's range.
    void boxesAreSpinBoxes_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::newRow("Edit4") << "Edit4"
                               << "Глубина рамок, одноцветные панельки" << 2 << 1 << 10;
        QTest::newRow("Edit3") << "Edit3"
                               << "Ширина границ, одноцветные панельки" << 0 << 0 << 10;
        QTest::newRow("Edit5") << "Edit5"
                               << "Глубина рамок, цветные панельки" << 2 << 1 << 10;
        QTest::newRow("Edit6") << "Edit6"
                               << "Ширина границ, цветные панельки" << 0 << 0 << 10;
        QTest::newRow("Edit1") << "Edit1"
                               << "Между панелями" << 5 << 0 << 15;
    }

    void boxesAreSpinBoxes() {
        QFETCH(QString, box);
        QFETCH(QString, name);
        QFETCH(int, value);
        QFETCH(int, min);
        QFETCH(int, max);
        GameFixture game;
        TEdit* edit = Boxes(*game->Page).at(box);
        QAccessibleInterface* control = Of(edit);
        QCOMPARE(control->role(), QAccessible::SpinBox);
        QCOMPARE(control->text(QAccessible::Name), name);
        QCOMPARE(control->text(QAccessible::Value), QString::number(value));
        QAccessibleValueInterface* number = control->valueInterface();
        QVERIFY(number);
        QCOMPARE(number->currentValue().toInt(), value);
        QCOMPARE(number->minimumValue().toInt(), min);
        QCOMPARE(number->maximumValue().toInt(), max);
        QCOMPARE(number->minimumStepSize().toInt(), 1);
        QVERIFY(control->textInterface());
        QCOMPARE(control->textInterface()->text(0, control->textInterface()->characterCount()),
                 QString::number(value));
    }

    // Each arrow that changes the number tells the new value; an arrow at the end of the range
    // changes nothing and tells nothing.
    void stepsTellTheNewValue_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to"); // -1: no change told
        QTest::newRow("up") << "Edit4" << 2 << int(Qt::Key_Up) << 3;
        QTest::newRow("down") << "Edit1" << 5 << int(Qt::Key_Down) << 4;
        QTest::newRow("down at the bottom") << "Edit3" << 0 << int(Qt::Key_Down) << -1;
        QTest::newRow("up at the top") << "Edit6" << 10 << int(Qt::Key_Up) << -1;
        QTest::newRow("up at the spacing's top") << "Edit1" << 15 << int(Qt::Key_Up) << -1;
    }

    void stepsTellTheNewValue() {
        QFETCH(QString, box);
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        GameFixture game;
        TEdit* edit = Boxes(*game->Page).at(box);
        OnTheBox(game, edit);
        edit->Spinner->SetPosition(from);
        ValuesTold values;
        TypeKey(game.form(), key);
        QCOMPARE(edit->Text(), QString::number(to < 0 ? from : to));
        if (to < 0) {
            QVERIFY(values.told.empty());
            return;
        }
        QCOMPARE(values.told, std::vector<QObject*>{edit});
        QCOMPARE(Of(edit)->valueInterface()->currentValue().toInt(), to);
    }

    // A screen reader that sets the value steps the box as the spinner does: the sample
    // follows, and a number out of the range stays at its end.
    void theValueCanBeSet() {
        GameFixture game;
        TSettingsPage& page = *game->Page;
        OnTheBox(game, page.Edit4);
        QAccessibleValueInterface* number = Of(page.Edit4)->valueInterface();
        number->setCurrentValue(7);
        QCOMPARE(page.Edit4->Text(), QStringLiteral("7"));
        QCOMPARE(page.p1->Frame().BevelWidth, 7);
        number->setCurrentValue(40);
        QCOMPARE(page.Edit4->Text(), QStringLiteral("10"));
    }

    // A bevel button is named after the bevel its sample has, and each press says the bevel
    // it has set; four presses come round to the first bevel.
    void bevelButtonsSayTheirBevel_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QStringList>("presses"); // what each press says
        const Language ru = Language::Russian;
        QTest::newRow("Button3") << ru << "Button3"
                                 << "Внутренняя рамка: нет"
                                 << QStringList{"Внутренняя рамка: выпуклая"};
        QTest::newRow("Button3 round")
            << ru << "Button3"
            << "Внутренняя рамка: нет"
            << QStringList{"Внутренняя рамка: выпуклая", "Внутренняя рамка: промежуток",
                           "Внутренняя рамка: вдавленная", "Внутренняя рамка: нет"};
        QTest::newRow("Button4") << ru << "Button4"
                                 << "Внешняя рамка: выпуклая"
                                 << QStringList{"Внешняя рамка: промежуток"};
        QTest::newRow("Button10") << ru << "Button10"
                                  << "Внутренняя рамка: вдавленная"
                                  << QStringList{"Внутренняя рамка: нет"};
        QTest::newRow("Button11") << ru << "Button11"
                                  << "Внешняя рамка: выпуклая"
                                  << QStringList{"Внешняя рамка: промежуток"};
        QTest::newRow("English round") << Language::English << "Button3"
                                       << "Inner frame: none"
                                       << QStringList{"Inner frame: raised", "Inner frame: space",
                                                      "Inner frame: lowered", "Inner frame: none"};
    }

    void bevelButtonsSayTheirBevel() {
        QFETCH(Language, language);
        QFETCH(QString, button);
        QFETCH(QString, before);
        QFETCH(QStringList, presses);
        InstallGameLanguage(language);
        GameFixture game;
        game.FinishStartup();
        game->N6->Click();
        TButton* pressed = BevelButtons(*game->Page).at(button);
        const QString caption = pressed->Caption();
        QCOMPARE(Of(pressed)->text(QAccessible::Name), before);
        Heard heard;
        for (const QString& line : presses) {
            pressed->click();
            QCOMPARE(Of(pressed)->text(QAccessible::Name), line);
        }
        QCOMPARE(heard.Lines(), presses);
        QCOMPARE(pressed->Caption(), caption); // the eye sees the caption as designed
    }

    // The names follow the samples however they change: Cancel brings the stored frames
    // back, and a bevel the buttons do not know (from a hand-made file) is named by its number.
    void bevelNamesFollowTheSamples() {
        GameFixture game;
        game.FinishStartup();
        game->N6->Click();
        TSettingsPage& page = *game->Page;
        page.Button3->click();
        page.Button11->click();
        game->Button14Click(nullptr);
        QCOMPARE(Of(page.Button3)->text(QAccessible::Name),
                 QStringLiteral("Внутренняя рамка: нет"));
        QCOMPARE(Of(page.Button11)->text(QAccessible::Name),
                 QStringLiteral("Внешняя рамка: выпуклая"));
        page.ShowFrames({0, 0, 2, 7, bvLowered}, {0, 0, 2, bvSpace, 9});
        QCOMPARE(Of(page.Button3)->text(QAccessible::Name),
                 QStringLiteral("Внутренняя рамка: другая (7)"));
        QCOMPARE(Of(page.Button4)->text(QAccessible::Name),
                 QStringLiteral("Внешняя рамка: вдавленная"));
        QCOMPARE(Of(page.Button10)->text(QAccessible::Name),
                 QStringLiteral("Внутренняя рамка: промежуток"));
        QCOMPARE(Of(page.Button11)->text(QAccessible::Name),
                 QStringLiteral("Внешняя рамка: другая (9)"));
    }

    // The colour accepted in the dialog is said: by its name when it is one of the palette's,
    // else as #RRGGBB, red first; a cancelled dialog says nothing.
    void theColourChosenIsSaid_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("button");
        QTest::addColumn<qint64>("chosen"); // -1: the dialog cancelled
        QTest::addColumn<QStringList>("lines");
        const Language ru = Language::Russian;
        QTest::newRow("a palette colour for the tiles")
            << ru << "Button6" << qint64(RGB(0, 155, 155))
            << QStringList{"Цвет панелек: бирюзовый"};
        QTest::newRow("another colour for the tiles")
            << ru << "Button6" << qint64(RGB(255, 128, 128))
            << QStringList{"Цвет панелек: #FF8080"};
        QTest::newRow("the background, red first")
            << ru << "Button1" << qint64(RGB(1, 2, 3)) << QStringList{"Цвет фона: #010203"};
        QTest::newRow("the background, a palette colour")
            << ru << "Button1" << qint64(clBlack) << QStringList{"Цвет фона: чёрный"};
        QTest::newRow("cancelled") << ru << "Button6" << qint64(-1) << QStringList{};
        QTest::newRow("cancelled background") << ru << "Button1" << qint64(-1) << QStringList{};
        QTest::newRow("English tiles") << Language::English << "Button6" << qint64(RGB(0, 155, 155))
                                       << QStringList{"Tile colour: teal"};
        QTest::newRow("English background")
            << Language::English << "Button1" << qint64(RGB(18, 52, 86))
            << QStringList{"Background colour: #123456"};
    }

    void theColourChosenIsSaid() {
        QFETCH(Language, language);
        QFETCH(QString, button);
        QFETCH(qint64, chosen);
        QFETCH(QStringList, lines);
        InstallGameLanguage(language);
        GameFixture game;
        game.FinishStartup();
        game->N6->Click();
        runtime::Seams().ColourDialog = [chosen](TColor) -> std::optional<TColor> {
            if (chosen < 0) return std::nullopt;
            return TColor(chosen);
        };
        Heard heard;
        (button == QLatin1String("Button6") ? game->Page->Button6 : game->Page->Button1)->click();
        QCoreApplication::processEvents();
        QCOMPARE(heard.Lines(), lines);
    }

    // A line for when the window is active is said at once while it is, and else once it is
    // active again, after what the activation itself tells; the last one waiting is said.
    void aLineWaitsForTheWindow() {
        QWidget window;
        TAnnouncer speech(&window);
        Heard heard;
        speech.SayWhenActive(QStringLiteral("первая"));
        speech.SayWhenActive(QStringLiteral("вторая"));
        QCoreApplication::processEvents();
        QVERIFY(heard.Lines().isEmpty());
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitFor([&] { return window.isActiveWindow(); }));
        QCOMPARE(heard.Lines(), QStringList{}); // not within the activation
        QCoreApplication::processEvents();
        QCOMPARE(heard.Lines(), QStringList{"вторая"}); // once the event loop is back
        speech.SayWhenActive(QStringLiteral("третья"));
        QCOMPARE(heard.Lines(), (QStringList{"вторая", "третья"}));
        QApplication::setActiveWindow(nullptr);
        QApplication::setActiveWindow(&window);
        QCoreApplication::processEvents();
        QCOMPARE(heard.Lines().size(), 2); // nothing said twice
    }

    // F8 says what it did, and the Game menu's item is named after the switch, checked or
    // not: a screen reader tells nothing of a check mark that is not there. The item stays
    // the menu's child where the menu says it is, or a screen reader takes it for gone.
    void theSymbolsSwitchIsHeard_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("on");
        QTest::addColumn<QString>("off");
        QTest::newRow("Russian") << Language::Russian << "Значки цветов включены"
                                 << "Значки цветов выключены";
        QTest::newRow("English") << Language::English << "Colour symbols on"
                                 << "Colour symbols off";
    }

    void theSymbolsSwitchIsHeard() {
        QFETCH(Language, language);
        QFETCH(QString, on);
        QFETCH(QString, off);
        InstallGameLanguage(language);
        GameFixture game;
        TForm1& f = game.form();
        game.FinishStartup();
        QApplication::setActiveWindow(&f);
        // A screen reader may have walked the menu before it was ever opened.
        QAccessibleInterface* gameMenu = Of(f.Little1->Submenu());
        for (int n = 0; n < gameMenu->childCount(); ++n) QVERIFY(gameMenu->child(n));
        Heard heard;
        TypeKey(f, Qt::Key_F8);
        TypeKey(f, Qt::Key_F8);
        TypeKey(f, Qt::Key_F8);
        QCOMPARE(heard.Lines(), (QStringList{on, off, on}));

        QMenu* menu = f.Little1->Submenu();
        for (const auto& [press, name, checked] :
             {std::tuple{false, on, true}, std::tuple{true, off, false}}) {
            if (press) TypeKey(f, Qt::Key_F8);
            menu->popup(f.mapToGlobal(QPoint(0, 0)));
            QVERIFY(QTest::qWaitFor([menu] { return menu->isVisible(); }));
            menu->setActiveAction(f.SymbolsItem->Action());
            QAccessibleInterface* item = Of(f.SymbolsItem->Action());
            QCOMPARE(item->text(QAccessible::Name), name);
            QCOMPARE(item->role(), QAccessible::MenuItem);
            QCOMPARE(item->state().checked, checked);
            QVERIFY(item->state().focused);
            QVERIFY(!item->state().invisible);
            QAccessibleInterface* list = Of(menu);
            QCOMPARE(item->parent(), list);
            const int index = int(menu->actions().indexOf(f.SymbolsItem->Action()));
            QCOMPARE(list->indexOfChild(item), index);
            QCOMPARE(list->child(index), item);
            menu->hide();
        }
        QCOMPARE(f.SymbolsItem->Caption(), QCoreApplication::translate("TForm1", "Значки цветов"));
    }

    // The records window reads each record with its board, and a record not set as a word
    // where the eye sees a dash, in English too.
    void recordsAreReadWithTheirBoard() {
        InstallGameLanguage(Language::English);
        GameFixture game;
        game.FinishStartup();
        QStringList cells;
        QStringList shown;
        runtime::Seams().RecordsLoop = [&](QDialog& window) {
            auto* table = window.findChild<QTableWidget*>();
            QAccessibleTableInterface* grid = Of(table)->tableInterface();
            for (int row = 0; row < table->rowCount(); ++row)
                for (int col = 0; col < table->columnCount(); ++col) {
                    cells << grid->cellAt(row, col)->text(QAccessible::Name);
                    shown << table->item(row, col)->text();
                }
            return int(QDialog::Rejected);
        };
        game->Records1->Click();
        QCOMPARE(cells, (QStringList{"Small, best time none", "Small, fewest presses none",
                                     "Large, best time none", "Large, fewest presses none"}));
        QCOMPARE(shown, (QStringList{"—", "—", "—", "—"}));
    }
};

QTEST_MAIN(PageSpokenTest)
#include "tst_pagespoken.moc"
