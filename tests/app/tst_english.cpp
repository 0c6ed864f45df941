// SPDX-License-Identifier: GPL-3.0-or-later
// The game in English, as a player whose language is English meets it: the menus, the
// settings page, the messages, the records window and what a screen reader is told, each in
// English; every caption of the settings page inside its control, in either language (run
// once more at twice the scale: tst_english_at_2x); Russian again, as designed, once the
// English is taken out; and the row "Язык" of the options window, which turns a game in
// play from one language to the other and back, board and all.

#include "app/Accessibility.h"
#include "app/Language.h"
#include "app/Options.h"
#include "settings/Profile.h"
#include "support/Board.h"
#include "support/Heard.h"
#include "support/Menus.h"

#include <QAccessible>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLibraryInfo>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTableWidget>

Q_DECLARE_METATYPE(runtime::Language)
Q_DECLARE_METATYPE(LanguageChoice)

namespace {

// Where a caption of the page does not fit its control, what it needs and what it has.
QStringList Overflows(TForm1& f) {
    QStringList overflows;
    for (TButton* button :
         {f.Page->Button3, f.Page->Button4, f.Page->Button6, f.Page->Button1, f.Page->Button10,
          f.Page->Button11, f.Page->Button9, f.Page->Button14, f.Page->Button13}) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QFontMetrics metrics(button->font());
        const QSize text(metrics.horizontalAdvance(button->text()), metrics.height());
        const int needed =
            button->style()->sizeFromContents(QStyle::CT_PushButton, &option, text, button).width();
        if (needed > button->width())
            overflows << QStringLiteral("«%1» needs %2 of %3")
                             .arg(button->text())
                             .arg(needed)
                             .arg(button->width());
    }
    // A box panel's caption stands at its left, before the box.
    for (const auto& [panel, box] :
         {std::pair{f.Page->Panel9, f.Page->Edit4}, std::pair{f.Page->Panel8, f.Page->Edit3},
          std::pair{f.Page->Panel10, f.Page->Edit5}, std::pair{f.Page->Panel11, f.Page->Edit6},
          std::pair{f.Page->Panel4, f.Page->Edit1}}) {
        const int end = panel->InnerRect().left() +
                        QFontMetrics(panel->font()).horizontalAdvance(panel->Caption());
        if (end >= box->x())
            overflows << QStringLiteral("«%1» ends at %2, its box begins at %3")
                             .arg(panel->Caption())
                             .arg(end)
                             .arg(box->x());
    }
    // A sample's caption stands in its middle.
    for (TPanel* sample : {f.Page->p1, f.Page->p11}) {
        const int width = QFontMetrics(sample->font()).horizontalAdvance(sample->Caption());
        if (width > sample->InnerRect().width())
            overflows << QStringLiteral("«%1» is %2 wide in %3")
                             .arg(sample->Caption())
                             .arg(width)
                             .arg(sample->InnerRect().width());
    }
    return overflows;
}

// Every text the window holds, of the menus, the page, the bar and the title, and what a
// screen reader hears of them.
QStringList WindowTexts(TForm1& f) {
    QStringList texts{f.Caption(), Application->Title(), f.OpenDialog1->Filter};
    for (TMenuItem* head : f.MainMenu1->Items()) {
        if (!head->Visible()) continue; // not on the bar
        texts << head->Caption();
        if (head->Action()->menu()) texts << head->Action()->menu()->title();
        for (TMenuItem* item : head->Items()) texts << item->Caption();
    }
    for (QAction* item : f.menuBar()->actions())
        if (QAccessibleInterface* read = QAccessible::queryAccessibleInterface(item))
            texts << read->text(QAccessible::Name);
    for (const QWidget* control : f.Panel2->findChildren<QWidget*>()) {
        if (const auto* button = qobject_cast<const QAbstractButton*>(control))
            texts << button->text();
        if (const auto* panel = dynamic_cast<const TPanel*>(control)) texts << panel->Caption();
        texts << control->accessibleName();
    }
    return texts;
}

// Runs the options window with the choice of language given, and OK.
void ChooseLanguage(TForm1& f, const QString& choice) {
    runtime::Seams().OptionsLoop = [&](QDialog& window) {
        for (auto* button : window.findChildren<QRadioButton*>())
            if (button->text() == choice) button->setChecked(true);
        return int(QDialog::Accepted);
    };
    f.OptionsItem->Click();
    runtime::Seams().OptionsLoop = nullptr;
    // Qt sends the windows LanguageChange through the event loop.
    QCoreApplication::processEvents();
}

} // namespace

class EnglishTest : public QObject {
    Q_OBJECT
private slots:
    void init() { InstallGameLanguage(runtime::Language::English); }
    void cleanup() { InstallGameLanguage(runtime::Language::Russian); }

    void menus() {
        GameFixture game;
        TForm1& f = game.form();
        QCOMPARE(Captions(f.menuBar()->actions()).mid(0, 5),
                 (QStringList{"&Game", "&Settings", "&Mandala", "M&usic", "&About"}));
        QCOMPARE(Captions(f.Little1->Submenu()->actions()),
                 (QStringList{"New", "Small", "Large", "Demonstration", "Records…",
                              "Colour symbols", "Options…", "How to play", "-", "Exit"}));
        QCOMPARE(Captions(f.N13->Submenu()->actions()),
                 (QStringList{"Choose a music file", "Start playing", "Stop playing"}));
        // The game's name in letters an English reader, and an English voice, can read.
        QCOMPARE(f.Caption(), QStringLiteral("Pestryshki"));
    }

    void settingsPage() {
        GameFixture game;
        TForm1& f = game.form();
        const QStringList buttons{
            f.Page->Button3->text(), f.Page->Button4->text(),  f.Page->Button6->text(),
            f.Page->Button1->text(), f.Page->Button10->text(), f.Page->Button11->text(),
            f.Page->Button9->text(), f.Page->Button14->text(), f.Page->Button13->text()};
        QCOMPARE(buttons,
                 (QStringList{"Inner frame", "Outer frame", "Tile colour", "Background colour",
                              "Inner frame", "Outer frame", "Defaults", "Cancel", "Apply"}));
        QCOMPARE(
            (QStringList{f.Page->p1->Caption(), f.Page->p11->Caption(), f.Page->Panel9->Caption(),
                         f.Page->Panel8->Caption(), f.Page->Panel4->Caption()}),
            (QStringList{"Face-down tiles", "Face-up tiles", "  Frame depth", "  Border width",
                         "  Spacing"}));
        QCOMPARE(f.Page->Edit4->accessibleName(), QStringLiteral("Frame depth, face-down tiles"));
    }

    // Every message the game shows, in English; the file dialog keeps its patterns.
    void messages() {
        GameFixture game;
        TForm1& f = game.form();
        game.FinishStartup();
        f.N11->Click();
        f.HowToPlay1->Click();
        QCOMPARE(game.messages().size(), std::size_t(2));
        QVERIFY2(game.messages()[0].text.startsWith(QStringLiteral("Written by the")),
                 qPrintable(game.messages()[0].text));
        QVERIFY(game.messages()[1].text.startsWith(QStringLiteral("The goal:")));
        for (const auto& message : game.messages()) {
            QVERIFY2(!message.text.contains(QRegularExpression(QStringLiteral("[а-яё]"))) ||
                         message.text.contains(QStringLiteral("Пестрышки")),
                     qPrintable(message.text));
        }
        QCOMPARE(
            f.OpenDialog1->NameFilters(),
            (QStringList{"Music files   *.mp?,    *.wav  (*.mp? *.wav)", "All files   *.* (*)"}));
        runtime::Seams().OpenDialog = [&](const runtime::OpenQuestion&) {
            return std::optional<runtime::OpenAnswer>({game.filePath("not music.txt"), 2});
        };
        game.WriteFile(QStringLiteral("not music.txt"), "no sound in here");
        f.N14->Click();
        QCOMPARE(game.messages().back().text,
                 QStringLiteral("The file could not be opened. Perhaps the extension of its name "
                                "does not match the format it was saved in."));
    }

    void recordsWindow() {
        GameFixture game;
        TForm1& f = game.form();
        QString title;
        QStringList headers;
        runtime::Seams().RecordsLoop = [&](QDialog& window) {
            title = window.windowTitle();
            const auto* table = window.findChild<QTableWidget*>();
            for (int n = 0; table && n < table->columnCount(); ++n)
                headers << table->horizontalHeaderItem(n)->text();
            for (int n = 0; table && n < table->rowCount(); ++n)
                headers << table->verticalHeaderItem(n)->text();
            return int(QDialog::Rejected);
        };
        f.Records1->Click();
        QCOMPARE(title, QStringLiteral("Records"));
        QCOMPARE(headers, (QStringList{"Best time", "Fewest presses", "Small", "Large"}));
    }

    // The options window, and a game against the computer on the bar and for the ear.
    void players() {
        GameFixture game;
        TForm1& f = game.form();
        QStringList texts;
        runtime::Seams().OptionsLoop = [&](QDialog& window) {
            texts << window.windowTitle();
            for (const auto* group : window.findChildren<QGroupBox*>()) texts << group->title();
            for (const auto* choice : window.findChildren<QRadioButton*>()) texts << choice->text();
            for (auto* strength : window.findChildren<QComboBox*>())
                for (int n = 0; n < strength->count(); ++n) texts << strength->itemText(n);
            for (const auto* button : window.findChildren<QPushButton*>()) texts << button->text();
            for (auto* choice : window.findChildren<QRadioButton*>())
                if (choice->text() == QLatin1String("Against the computer"))
                    choice->setChecked(true);
            return int(QDialog::Accepted);
        };
        DealInOrder();
        game.FinishStartup();
        f.OptionsItem->Click();
        QCOMPARE(texts,
                 (QStringList{"Options", "Players", "Language", "One player",
                              "Two players taking turns", "Against the computer", "System default",
                              "Русский", "English", "Weak", "Medium", "Strong", "OK", "Cancel"}));
        Heard heard;
        PressTile(f.Tiles[1][1]);
        QVERIFY(f.Timer1->Trigger());
        PressTile(f.Tiles[1][2]);
        QVERIFY(f.Timer1->Trigger());
        QCOMPARE(Captions(f.menuBar()->actions()).mid(5, 2),
                 (QStringList{"Player 1: 0", "▶ Computer: 0"}));
        QCOMPARE(QAccessible::queryAccessibleInterface(f.PlayerItems[1]->Action())
                     ->text(QAccessible::Name),
                 QStringLiteral("Computer, 0 pairs, to play"));
        QCOMPARE(heard.Lines().back(), QStringLiteral("The computer's turn"));
    }

    // What a screen reader is told: the tiles' names and the lines spoken.
    void screenReader() {
        GameFixture game;
        TForm1& f = game.form();
        DealInOrder();
        game.FinishStartup();
        Heard heard;
        f.N1->Click();
        QCOMPARE(QAccessible::queryAccessibleInterface(f.Tiles[2][3])->text(QAccessible::Name),
                 QStringLiteral("face down, row 2, column 3"));
        PressTile(f.Tiles[1][1]);
        QVERIFY(f.Timer1->Trigger());
        QCOMPARE(QAccessible::queryAccessibleInterface(f.Tiles[1][1])->text(QAccessible::Name),
                 QStringLiteral("black, row 1, column 1"));
        PressTile(f.Tiles[3][1]);
        QVERIFY(f.Timer1->Trigger());
        QVERIFY(f.Timer3->Trigger());
        QCOMPARE(heard.Lines(),
                 (QStringList{"New game: 4 rows of 6", "black", "black", "Pair found, 11 left"}));
    }

    // Each caption of the settings page inside its control, whichever the language; with
    // QT_SCALE_FACTOR=2 at twice the scale too.
    void captionsFitTheirControls_data() {
        QTest::addColumn<runtime::Language>("language");
        QTest::newRow("English") << runtime::Language::English;
        QTest::newRow("Russian") << runtime::Language::Russian;
    }

    void captionsFitTheirControls() {
        QFETCH(runtime::Language, language);
        InstallGameLanguage(language);
        GameFixture game;
        game->N6->Click();
        QCoreApplication::processEvents();
        const QStringList overflows = Overflows(game.form());
        QVERIFY2(overflows.isEmpty(), qPrintable(overflows.join(QStringLiteral("; "))));
    }

    // Qt's own dialogs (the file and colour dialogs, the buttons of a message box) speak the
    // game's language: Qt's Russian for Russian, none for English, which is Qt's own.
    void toolkitFollows_data() {
        QTest::addColumn<runtime::Language>("language");
        QTest::addColumn<QString>("cancel");
        QTest::newRow("Russian") << runtime::Language::Russian << QStringLiteral("Отмена");
        QTest::newRow("English") << runtime::Language::English << QStringLiteral("Cancel");
    }

    void toolkitFollows() {
        QFETCH(runtime::Language, language);
        QFETCH(QString, cancel);
        if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                               QStringLiteral("/qtbase_ru.qm")))
            QSKIP("Qt's Russian translation (qt6-translations-l10n) is not installed");
        InstallToolkitLanguage(language);
        const QString text = QCoreApplication::translate("QPlatformTheme", "Cancel");
        InstallToolkitLanguage(runtime::Language::English); // none: as the other tests expect
        QCOMPARE(text, cancel);
    }

    // Without the English the window is Russian, as designed.
    void russianOnceMore() {
        InstallGameLanguage(runtime::Language::Russian);
        GameFixture game;
        QCOMPARE(Captions(game->menuBar()->actions()).mid(0, 5),
                 (QStringList{"&Игра", "&Настройки", "&Мандала", "Му&зыка", "&О программе"}));
        QCOMPARE(game->Page->Button3->text(), QStringLiteral("Внутренняя рамка"));
        QCOMPARE(game->Caption(), QStringLiteral("Пестрышки"));
    }

    // The choice of the options window over the system's languages; "Как в системе" leaves
    // them to decide.
    void languageChosen_data() {
        QTest::addColumn<QStringList>("uiLanguages");
        QTest::addColumn<LanguageChoice>("choice");
        QTest::addColumn<runtime::Language>("language");
        using runtime::Language;
        const std::pair<const char*, QStringList> systems[] = {{"no LANG", {}},
                                                               {"C", {"C"}},
                                                               {"ru_RU", {"ru-RU", "ru"}},
                                                               {"LANGUAGE=ru:en", {"ru", "en"}},
                                                               {"en_US", {"en-US", "en"}},
                                                               {"de_DE", {"de-DE", "de"}},
                                                               {"fr_FR", {"fr-FR", "fr"}},
                                                               {"uk_UA", {"uk-UA", "uk"}}};
        for (const auto& [name, ui] : systems) {
            const Language own = runtime::ChooseLanguage(ui);
            QTest::addRow("%s as the system", name) << ui << LanguageChoice::System << own;
            QTest::addRow("%s, Russian", name)
                << ui << LanguageChoice::Russian << Language::Russian;
            QTest::addRow("%s, English", name)
                << ui << LanguageChoice::English << Language::English;
        }
    }

    void languageChosen() {
        QFETCH(QStringList, uiLanguages);
        QFETCH(LanguageChoice, choice);
        QFETCH(runtime::Language, language);
        QCOMPARE(LanguageOf(choice, uiLanguages), language);
    }

    // "English" in the options window turns a Russian game English at once, the game in
    // play going on where it stood; "Русский" turns it back to every text it was made with.
    // The profile keeps the choice for the next start.
    void liveSwitch() {
        InstallGameLanguage(runtime::Language::Russian);
        Application->SetTitle(GameName());
        GameFixture game;
        TForm1& f = game.form();
        DealInOrder();
        game.FinishStartup();
        f.N1->Click();
        f.Page.Build();
        PressTile(f.Tiles[1][1]);
        QVERIFY(f.Timer1->Trigger());
        const QStringList russian = WindowTexts(f);
        QVERIFY(russian.contains(QStringLiteral("&Игра")));
        const std::pair<int, int> open{int(f.Play.FirstRow()), int(f.Play.FirstCol())};
        const int presses = f.Play.ClickCount();

        ChooseLanguage(f, QStringLiteral("English"));
        QCOMPARE(Captions(f.menuBar()->actions()).mid(0, 5),
                 (QStringList{"&Game", "&Settings", "&Mandala", "M&usic", "&About"}));
        QCOMPARE(f.Little1->Submenu()->title(), QStringLiteral("&Game"));
        QCOMPARE(f.Caption(), QStringLiteral("Pestryshki"));
        QCOMPARE(Application->Title(), QStringLiteral("Pestryshki"));
        QCOMPARE(f.Page->Button3->text(), QStringLiteral("Inner frame"));
        QCOMPARE(f.Page->Panel5->accessibleName(), QStringLiteral("Face-down tiles"));
        QCOMPARE(f.Page->Edit1->accessibleName(), QStringLiteral("Spacing between tiles"));
        const QStringList english = WindowTexts(f);
        for (const QString& text : english)
            QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("[а-яё]"))),
                     qPrintable(text));
        QCOMPARE((std::pair{int(f.Play.FirstRow()), int(f.Play.FirstCol())}), open);
        QCOMPARE(f.Play.ClickCount(), presses);
        QCOMPARE(Profile(game.filePath(GameFixture::ProfileName))
                     .Value(QStringLiteral("language"))
                     .value_or(QVariant())
                     .toString(),
                 QStringLiteral("en"));
        // The tile left open before the switch is the partner of the next one.
        Heard heard;
        PressTile(f.Tiles[3][1]);
        QVERIFY(f.Timer1->Trigger());
        QVERIFY(f.Timer3->Trigger());
        QCOMPARE(heard.Lines(), (QStringList{"black", "Pair found, 11 left"}));

        const QString toolkitEnglish = QCoreApplication::translate("QPlatformTheme", "Cancel");

        ChooseLanguage(f, QStringLiteral("Русский"));
        QCOMPARE(WindowTexts(f), russian);
        QCOMPARE(f.Play.ClickCount(), presses + 1);
        // Qt's own dialogs follow the switch both ways.
        const QString toolkitRussian = QCoreApplication::translate("QPlatformTheme", "Cancel");
        InstallToolkitLanguage(runtime::Language::English); // none: as the other tests expect
        QCOMPARE(toolkitEnglish, QStringLiteral("Cancel"));
        QCOMPARE(toolkitRussian, QStringLiteral("Отмена"));
    }
};

QTEST_MAIN(EnglishTest)
#include "tst_english.moc"
