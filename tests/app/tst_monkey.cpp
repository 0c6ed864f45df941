// SPDX-License-Identifier: GPL-3.0-or-later
// A seeded storm of random events on the real window: presses of every mouse button and
// double clicks anywhere on the client area, every command of the menu tree, the settings
// page's buttons, spinners and keys, keys typed on the window as the keyboard types them
// (Tab, Shift+Tab, Space, Return, Escape, the arrows, Alt with the menus' access letters),
// new games, the demonstration, the picture, window resizes, painting and timer firings.
// After every event the rules of the game must still hold (see Monkey::Violation); a key
// typed while the settings page is out of sight must leave the page and the board as they
// were, but for what the board's own keys do (a press of the marked tile, the menus).
//
// The storm runs seeds 1, 2, ... until its time is up. Environment:
//   MONKEY_SEED=n      runs seed n only, all of its events, with no time limit
//   MONKEY_SECONDS=t   time for the whole storm (default 60)
//   MONKEY_EVENTS=n    events per seed (default 20000)
//   MONKEY_FIRST_SEED=n  the first seed of the storm (default 1), for long runs elsewhere
//   MONKEY_TRACE=1     prints every event as it is sent
// Qt Test ends a test function after QTEST_FUNCTION_TIMEOUT milliseconds (300000 unless
// set); a longer storm needs that raised as well. The closing line "N events over M seeds"
// is written past Qt Test's limit on messages; -maxwarnings 0 keeps every seed's line too.
// A broken rule fails the test with the seed, the event's number and the events before it.
//
// Nothing here spins the event loop: Qt's own timers never fire by themselves, the game's
// timers fire only when the monkey triggers them, and mouse events go through the window
// system synchronously. A seed therefore replays exactly.

#include "support/Board.h"
#include "support/Keyboard.h"
#include "support/RecordBytes.h"
#include "support/Snapshot.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleHints>
#include <array>
#include <cstdio>
#include <deque>
#include <map>
#include <random>

namespace {

int EnvInt(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

// Colour components no colour of the game's palette is made of (the palette uses 0, 100,
// 130, 155, 170, 200, 230 and 255 only), so no colour built from them is a palette colour.
constexpr std::array<int, 8> OffPalette = {7, 33, 64, 77, 128, 190, 222, 250};

// The time stamps of the mouse events, kept across seeds: every click starts well after
// the last one, so only the double clicks the monkey means are taken for double clicks.
int mouseTime = 1000;

// A press and its release through the window system, as the player's mouse sends them:
// the window finds the widget under the point, as it does for a real pointer.
void Click(QWindow* window, QPoint at, Qt::MouseButton button, bool twice) {
    const QPointF local(at);
    const QPointF global = window->mapToGlobal(at);
    mouseTime += QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100;
    for (int n = 0; n < (twice ? 2 : 1); ++n) {
        qt_handleMouseEvent(window, local, global, button, button, QEvent::MouseButtonPress, {},
                            mouseTime);
        mouseTime += 20;
        qt_handleMouseEvent(window, local, global, Qt::NoButton, button, QEvent::MouseButtonRelease,
                            {}, mouseTime);
        mouseTime += 20;
    }
}

class Monkey {
public:
    Monkey(GameFixture& game, std::uint32_t seed, bool trace)
        : game_(game), form_(game.form()), rng_(seed ^ 0x9E3779B9u), trace_(trace) {
        CollectMenu(form_.MainMenu1->Items());
        names_ = {{form_.Little1, "Little1"},
                  {form_.N1, "N1"},
                  {form_.N2, "N2"},
                  {form_.N3, "N3"},
                  {form_.N15, "N15"},
                  {form_.SymbolsItem, "SymbolsItem"},
                  {form_.N4, "N4"},
                  {form_.N5, "N5"},
                  {form_.N6, "N6"},
                  {form_.N10, "N10"},
                  {form_.N13, "N13"},
                  {form_.N14, "N14"},
                  {form_.N20, "N20"},
                  {form_.N22, "N22"},
                  {form_.N11, "N11"},
                  {form_.mtime, "mtime"},
                  {form_.mtimes, "mtimes"},
                  {form_.Records1, "Records1"},
                  {form_.mrecord, "mrecord"},
                  {form_.OptionsItem, "OptionsItem"},
                  {form_.PlayerItems[0], "PlayerItems[0]"},
                  {form_.PlayerItems[1], "PlayerItems[1]"},
                  {form_.moutcome, "moutcome"}};
        buttons_ = {form_.Page->Button3, form_.Page->Button4,  form_.Page->Button6,
                    form_.Page->Button1, form_.Page->Button10, form_.Page->Button11,
                    form_.Page->Button9, form_.Page->Button14, form_.Page->Button13};
        spinners_ = {form_.Page->UpDown1, form_.Page->UpDown3, form_.Page->UpDown4,
                     form_.Page->UpDown5, form_.Page->UpDown6};
        // The dialogs answer at random; a colour chosen is never one of the palette.
        runtime::Seams().ColourDialog = [this](TColor) -> std::optional<TColor> {
            if (Draw(3) == 0) return std::nullopt;
            return RGB(Pick(OffPalette), Pick(OffPalette), Pick(OffPalette));
        };
        runtime::Seams().OpenDialog =
            [this](const runtime::OpenQuestion&) -> std::optional<runtime::OpenAnswer> {
            if (Draw(2) == 0) return std::nullopt;
            return runtime::OpenAnswer{game_.filePath(QStringLiteral("no such tune.mp3")), 1};
        };
        // The records window is left at once, or after "Сбросить", whose question is
        // answered either way.
        runtime::Seams().RecordsLoop = [this](QDialog& window) {
            if (Draw(3) == 0)
                for (auto* button : window.findChildren<QPushButton*>())
                    if (button->text() == QStringLiteral("Сбросить")) button->click();
            return int(QDialog::Rejected);
        };
        // The options window: any choice of players, kept or not.
        runtime::Seams().OptionsLoop = [this](QDialog& window) {
            const auto choices = window.findChildren<QRadioButton*>();
            if (!choices.isEmpty()) choices[Draw(int(choices.size()))]->setChecked(true);
            if (auto* strength = window.findChild<QComboBox*>())
                strength->setCurrentIndex(Draw(strength->count()));
            return int(Draw(2) == 0 ? QDialog::Rejected : QDialog::Accepted);
        };
        runtime::Seams().QuestionLoop = [this](QDialog& question) {
            const auto buttons = static_cast<QMessageBox&>(question).buttons();
            if (!buttons.isEmpty()) buttons[Draw(int(buttons.size()))]->click();
            return question.result();
        };
    }

    // Sends one random event; returns what it was.
    QString Step() {
        clock_ = (clock_ + Draw(300)) % 86400000;
        game_.SetTimeMs(clock_);
        // Stretches of plain play, long enough to clear boards, and of work on the settings
        // page; the rest of the time anything goes.
        if (steps_++ % 250 == 0)
            mode_ = std::array{Mode::Play, Mode::Play, Mode::Page,
                               Mode::Wild, Mode::Wild, Mode::Wild}[std::size_t(Draw(6))];
        if (mode_ == Mode::Play) {
            const int kind = Draw(100);
            if (kind < 30) return PressTilePlace();
            if (kind < 52) return PressPartner();
            if (kind < 62) return TypeKeyOnBoard();
            if (kind < 98) return FireTimer();
            return ClickAnywhere();
        }
        if (mode_ == Mode::Page) {
            if (!Reachable(form_.Page->Button13) && Draw(4) != 0) {
                CloseMenus();
                form_.N6->Click();
                return Count(QStringLiteral("menu N6"));
            }
            const int kind = Draw(100);
            if (kind < 30) return PageButton();
            if (kind < 55) return Spin();
            if (kind < 65) return ArrowKey();
            if (kind < 82) return TypeAnyKey();
            if (kind < 90) return ClickAnywhere();
            if (kind < 95) return MenuCommand();
            return FireTimer();
        }
        const int kind = Draw(100);
        if (kind < 30) return PressTilePlace();
        if (kind < 36) return PressPartner();
        if (kind < 44) return ClickAnywhere();
        if (kind < 72) return FireTimer();
        if (kind < 82) return MenuCommand();
        if (kind < 88) return PageButton();
        if (kind < 92) return Spin();
        if (kind < 93) return ArrowKey();
        if (kind < 96) return TypeAnyKey();
        if (kind < 98) return Resize();
        if (kind < 99) return Paint();
        return JumpClock();
    }

    // The first rule the window breaks now, or nothing.
    QString Violation() const;

    const std::map<QString, int>& Counts() const { return counts_; }

private:
    int Draw(int range) { return std::uniform_int_distribution<int>(0, range - 1)(rng_); }
    template <class C> typename C::value_type Pick(const C& items) {
        return items[std::size_t(Draw(int(items.size())))];
    }

    QString Count(const QString& what) {
        ++counts_[what.section(QLatin1Char(' '), 0, 0)];
        if (trace_) qDebug().noquote() << what;
        return what;
    }

    void CollectMenu(const std::vector<TMenuItem*>& items, TMenuItem* head = nullptr) {
        for (TMenuItem* item : items) {
            menu_.push_back(item);
            if (head) heads_[item] = head;
            CollectMenu(item->Items(), item);
        }
    }

    QString ClickAt(QPoint inClient, const QString& what) {
        static constexpr std::array<Qt::MouseButton, 3> buttons = {Qt::LeftButton, Qt::RightButton,
                                                                   Qt::MiddleButton};
        const Qt::MouseButton button = Pick(buttons);
        const bool twice = Draw(6) == 0;
        QWindow* window = form_.windowHandle();
        const QPoint at = window->mapFromGlobal(form_.Client()->mapToGlobal(inClient));
        Click(window, at, button, twice);
        return Count(QStringLiteral("click %1 at %2,%3 button %4%5")
                         .arg(what)
                         .arg(inClient.x())
                         .arg(inClient.y())
                         .arg(int(button))
                         .arg(twice ? QStringLiteral(" double") : QString()));
    }

    // Where a tile lies, whether it is shown or not: a hidden tile's place belongs to
    // whatever lies under it.
    QString PressTilePlace() {
        const int row = 1 + Draw(MaxRows);
        const int col = 1 + Draw(MaxCols);
        const tcl* tile = form_.Tiles[row][col];
        const QRect r = tile->geometry();
        QPoint at = r.center();
        if (r.width() > 2 && r.height() > 2)
            at = r.topLeft() + QPoint(1 + Draw(r.width() - 2), 1 + Draw(r.height() - 2));
        return ClickAt(at, QStringLiteral("tile %1,%2%3")
                               .arg(row)
                               .arg(col)
                               .arg(tile->Visible() ? QString() : QStringLiteral(" (hidden)")));
    }

    // The tile that matches the open one, when it can be seen: lets boards be cleared.
    QString PressPartner() {
        if (form_.Play.FirstRow() == 0) return PressTilePlace();
        const tcl* open = form_.Tiles[form_.Play.FirstRow()][form_.Play.FirstCol()];
        for (const tcl* tile : TilesInPlay(form_))
            if (tile != open && tile->Visible() && tile->HiddenColor == open->HiddenColor)
                return ClickAt(tile->geometry().center(),
                               QStringLiteral("partner %1,%2").arg(tile->i).arg(tile->k));
        return PressTilePlace();
    }

    QString ClickAnywhere() {
        const int w = std::max(1, form_.ClientWidth());
        const int h = std::max(1, form_.ClientHeight());
        return ClickAt(QPoint(Draw(w), Draw(h)), QStringLiteral("anywhere"));
    }

    QString FireTimer() {
        std::vector<std::pair<TTimer*, int>> armed;
        const std::array<TTimer*, 6> timers = {form_.Timer1, form_.Timer2, form_.Timer3,
                                               form_.Timer4, form_.Timer5, form_.ComputerTimer};
        for (int n = 0; n < 6; ++n)
            if (timers[std::size_t(n)]->Enabled())
                armed.emplace_back(timers[std::size_t(n)], n + 1);
        if (armed.empty()) return Count(QStringLiteral("timer none armed"));
        const auto [timer, number] = Pick(armed);
        timer->Trigger();
        if (number == 3 && form_.Timer4->Enabled() && form_.AllCleared())
            Count(QStringLiteral("cleared board"));
        return Count(QStringLiteral("timer Timer%1").arg(number));
    }

    // A command as the player reaches it: an item of a submenu only after its head has
    // opened the submenu (which runs the head's handler), and only if the opening left it
    // shown; now and then a submenu is opened and left without a choice. The music file
    // dialog answers with a cancel or a name that does not exist: a real file would make
    // the player wait for its back end in an event loop of its own, where Qt's timers fire
    // when they will and a seed would no longer replay.
    QString MenuCommand() {
        CloseMenus();
        TMenuItem* item = Pick(menu_);
        const QString name = QString::fromLatin1(names_.count(item) ? names_.at(item) : "?");
        const QByteArray before = game_.ReadFile(SettingsFileName);
        const bool existed = game_.Exists(SettingsFileName);
        if (TMenuItem* head = heads_.count(item) ? heads_.at(item) : nullptr) {
            head->Click();
            // An item the opening hid cannot be chosen.
            if (Draw(8) == 0 || !item->Visible())
                return Count(QStringLiteral("menu %1 left").arg(names_.at(head)));
        }
        item->Click();
        if (item == form_.N5) {
            // Exit asks the event loop to end; none runs here, so the window stays, and
            // nothing is written on this path.
            exitChecked_ = form_.isVisible() && game_.Exists(SettingsFileName) == existed &&
                           game_.ReadFile(SettingsFileName) == before;
        }
        return Count(QStringLiteral("menu %1").arg(name));
    }

    // A menu that the keyboard opened closes before the monkey's hand goes straight to a
    // command or a control, as it closes when the player's mouse goes elsewhere.
    static void CloseMenus() {
        while (QWidget* menu = QApplication::activePopupWidget()) menu->close();
    }

    // Whether the player can reach a control of the settings page: it is what lies under
    // its own centre.
    bool Reachable(QWidget* control) const {
        const QPoint centre = control->mapTo(form_.Client(), control->rect().center());
        const QWidget* top = form_.Client()->childAt(centre);
        return top && (top == control || control->isAncestorOf(top));
    }

    // The page's controls are used only while the page is in front; at other times the
    // monkey's hand lands wherever it lands.
    QString PageButton() {
        CloseMenus();
        TButton* button = Pick(buttons_);
        if (!Reachable(button)) return ClickAnywhere();
        button->click();
        return Count(QStringLiteral("button «%1»").arg(button->Caption()));
    }

    QString Spin() {
        CloseMenus();
        const int n = Draw(int(spinners_.size()));
        TUpDown* spinner = spinners_[std::size_t(n)];
        if (!Reachable(spinner)) return ClickAnywhere();
        const bool up = Draw(2) == 0;
        up ? spinner->StepUp() : spinner->StepDown();
        static constexpr std::array<const char*, 5> names = {"UpDown1", "UpDown3", "UpDown4",
                                                             "UpDown5", "UpDown6"};
        return Count(QStringLiteral("spin %1 %2").arg(names[std::size_t(n)], up ? "up" : "down"));
    }

    QString ArrowKey() {
        CloseMenus();
        TUpDown* spinner = Pick(spinners_);
        if (!Reachable(spinner->Associate())) return ClickAnywhere();
        const Qt::Key key = Draw(2) == 0 ? Qt::Key_Up : Qt::Key_Down;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(spinner->Associate(), &press);
        QCoreApplication::sendEvent(spinner->Associate(), &release);
        return Count(QStringLiteral("key %1").arg(key == Qt::Key_Up ? "up" : "down"));
    }

    // A key typed on the window, through the focus as the keyboard types it. While the page
    // is out of sight (behind the board or under the picture) no key may reach it, and the
    // board changes only by its own keys: Space and Return on the marked tile, the menus
    // once a menu has the keyboard, Escape on the picture, which leaves it as the Game menu
    // does.
    QString TypeKeys(const std::vector<std::pair<int, Qt::KeyboardModifiers>>& alphabet) {
        const auto [key, modifiers] = Pick(alphabet);
        QMenuBar* bar = form_.menuBar();
        const bool menus = (modifiers & Qt::AltModifier) || QApplication::activePopupWidget() ||
                           bar->hasFocus() || bar->activeAction();
        // Told from the stacking, as the player sees it, not from the page's own flags.
        const QObjectList& layers = form_.Client()->children();
        const bool outOfSight = layers.indexOf(form_.Panel2) < layers.indexOf(form_.Panel1) ||
                                form_.PanelImage->Visible();
        const bool pressesMark = (key == Qt::Key_Space || key == Qt::Key_Return) &&
                                 form_.MarkShown && !form_.PanelImage->Visible() &&
                                 form_.Tiles[form_.Mark.Row][form_.Mark.Col]->Visible();
        const bool leavesPicture = key == Qt::Key_Escape && form_.PanelImage->Visible();
        const QStringList page = PageState(form_);
        const QStringList board = BoardState(form_);
        TypeKey(form_, key, modifiers);
        const QString what = QStringLiteral("key %1%2%3")
                                 .arg(modifiers & Qt::AltModifier ? "Alt+" : "")
                                 .arg(modifiers & Qt::ShiftModifier ? "Shift+" : "")
                                 .arg(QKeySequence(key).toString());
        if (leavesPicture && !menus && keyBroke_.isEmpty() && form_.PanelImage->Visible())
            keyBroke_ = QStringLiteral("%1 left the picture shown").arg(what);
        if (outOfSight && !menus && !leavesPicture && keyBroke_.isEmpty()) {
            QString changed = FirstDifference(page, PageState(form_));
            if (changed.isEmpty() && !pressesMark)
                changed = FirstDifference(board, BoardState(form_));
            if (!changed.isEmpty())
                keyBroke_ =
                    QStringLiteral("%1 with the page out of sight changed %2").arg(what, changed);
        }
        return Count(what);
    }

    QString TypeKeyOnBoard() {
        static const std::vector<std::pair<int, Qt::KeyboardModifiers>> keys{
            {Qt::Key_Left, {}}, {Qt::Key_Right, {}}, {Qt::Key_Up, {}},
            {Qt::Key_Down, {}}, {Qt::Key_Space, {}}, {Qt::Key_Return, {}}};
        return TypeKeys(keys);
    }

    QString TypeAnyKey() {
        std::vector<std::pair<int, Qt::KeyboardModifiers>> keys{
            {Qt::Key_Tab, {}},    {Qt::Key_Tab, Qt::ShiftModifier},
            {Qt::Key_Space, {}},  {Qt::Key_Return, {}},
            {Qt::Key_Escape, {}}, {Qt::Key_F8, {}},
            {Qt::Key_Left, {}},   {Qt::Key_Right, {}},
            {Qt::Key_Up, {}},     {Qt::Key_Down, {}}};
        for (TMenuItem* item : form_.MainMenu1->Items())
            if (const int letter = AccessKey(item->Caption()))
                keys.emplace_back(letter, Qt::AltModifier);
        return TypeKeys(keys);
    }

    // A new size of the client area, or of the whole window; both keep the minimum size.
    QString Resize() {
        if (Draw(2) == 0) {
            const int w = 200 + Draw(900);
            const int h = 150 + Draw(700);
            form_.resize(w, h);
            return Count(QStringLiteral("resize client %1x%2").arg(w).arg(h));
        }
        const int w = 400 + Draw(700);
        const int h = 250 + Draw(500);
        form_.SetWidth(w);
        form_.SetHeight(h);
        return Count(QStringLiteral("resize outer %1x%2").arg(w).arg(h));
    }

    // The repaints that are due, as the event loop would deliver them.
    QString Paint() {
        QCoreApplication::sendPostedEvents();
        return Count(QStringLiteral("paint"));
    }

    // Across midnight and by whole hours: the time texts of the scoreboard.
    QString JumpClock() {
        clock_ = Draw(2) == 0 ? 86400000 - 1 - Draw(5000) : (clock_ + 3600000) % 86400000;
        return Count(QStringLiteral("clock %1").arg(clock_));
    }

    GameFixture& game_;
    TForm1& form_;
    std::mt19937 rng_;
    bool trace_;
    int clock_ = 43200000;
    long long steps_ = 0;
    enum class Mode { Wild, Play, Page } mode_ = Mode::Wild;
    bool exitChecked_ = true; // Exit left the window and the settings file alone
    QString keyBroke_;        // what a key typed with the page out of sight changed
    std::vector<TMenuItem*> menu_;
    std::map<TMenuItem*, TMenuItem*> heads_; // the head whose submenu holds an item
    std::map<TMenuItem*, const char*> names_;
    std::vector<TButton*> buttons_;
    std::vector<TUpDown*> spinners_;
    std::map<QString, int> counts_;
};

QString Monkey::Violation() const {
    const TForm1& f = form_;
    if (!game_.errors().empty())
        return QStringLiteral("an error box: %1").arg(game_.errors().back());
    if (!exitChecked_) return QStringLiteral("Exit closed the window or wrote the settings file");
    if (!keyBroke_.isEmpty()) return keyBroke_;

    const int rows = f.Settings.Rows;
    const int cols = f.Settings.Cols;
    if (!KindOfSize(rows, cols)) return QStringLiteral("a board of %1 x %2").arg(rows).arg(cols);

    // Each colour in play lies on exactly two tiles of the board in play.
    std::map<TColor, int> colours;
    for (const tcl* tile : TilesInPlay(f)) ++colours[tile->HiddenColor];
    if (int(colours.size()) != rows * cols / 2)
        return QStringLiteral("%1 colours in play, not %2")
            .arg(colours.size())
            .arg(rows * cols / 2);
    for (const auto& [colour, tiles] : colours)
        if (tiles != 2)
            return QStringLiteral("colour %1 on %2 tiles").arg(colour, 6, 16).arg(tiles);

    // The open tile: none, or a tile of the table.
    if ((f.Play.FirstRow() == 0) != (f.Play.FirstCol() == 0))
        return QStringLiteral("FirstRow %1 with FirstCol %2")
            .arg(f.Play.FirstRow())
            .arg(f.Play.FirstCol());
    if (f.Play.FirstRow() > MaxRows || f.Play.FirstCol() > MaxCols)
        return QStringLiteral("the open tile %1,%2 lies outside Tiles")
            .arg(f.Play.FirstRow())
            .arg(f.Play.FirstCol());

    // Face up. The tiles carry no flag for it, and their frames say nothing: the settings
    // page changes the samples under a tile that is open, and the face-down and face-up
    // frames may be made equal. The colour does tell: a tile shows its HiddenColor only
    // from the press that turns it until it is turned back or dealt anew, since every
    // face-down colour the monkey can bring in (the defaults, its records, the colour
    // dialog's answers) lies outside the palette that HiddenColor is dealt from.
    const tcl* open = f.Play.FirstRow() ? f.Tiles[f.Play.FirstRow()][f.Play.FirstCol()] : nullptr;
    const tcl* last = (f.Play.SecondRow() >= 1 && f.Play.SecondRow() <= MaxRows &&
                       f.Play.SecondCol() >= 1 && f.Play.SecondCol() <= MaxCols)
                          ? f.Tiles[f.Play.SecondRow()][f.Play.SecondCol()]
                          : nullptr;
    const bool checking = f.Timer1->Enabled();
    const bool vanishing = f.Timer3->Enabled();
    if (checking && vanishing)
        return QStringLiteral("the check and the vanishing step both pending");
    if (vanishing && open && (!last || open->HiddenColor != last->HiddenColor || open == last))
        return QStringLiteral("a vanishing step for tiles that do not match");
    int faceUp = 0;
    const bool symbolsOn = form_.SymbolsOn();
    const QRect client(0, 0, f.ClientWidth(), f.ClientHeight());
    for (int row = 1; row <= MaxRows; ++row)
        for (int col = 1; col <= MaxCols; ++col) {
            const tcl* tile = f.Tiles[row][col];
            const QString where = QStringLiteral("tile %1,%2").arg(row).arg(col);
            if (tile->i != row || tile->k != col) return where + QStringLiteral(" moved in Tiles");
            if (!tile->Visible()) continue;
            if (!InPlay(f, row, col)) return where + QStringLiteral(" is shown outside the board");
            // A tile that can be seen lies where the last layout put it, inside the client
            // area (the page offers gaps of 0 to 15 only).
            if (tile->geometry() != ExpectedTileRect(f, f.Settings.Spacing, row, col))
                return where + QStringLiteral(" at %1,%2 %3x%4, not where the layout puts it")
                                   .arg(tile->x())
                                   .arg(tile->y())
                                   .arg(tile->width())
                                   .arg(tile->height());
            if (!client.contains(tile->geometry()))
                return where + QStringLiteral(" reaches out of the client area");
            // A symbol only on a face that shows its colour: the symbol of that colour.
            if (tile->FaceSymbol() &&
                (tile->Color() != tile->HiddenColor ||
                 tile->FaceSymbol() != Cards[std::size_t(f.CardOf(tile))].Mark))
                return where + QStringLiteral(" carries a symbol that is not its face's");
            if (tile->ShowsSymbol() && !symbolsOn)
                return where + QStringLiteral(" shows a symbol, switched off");
            if (tile->Color() != tile->HiddenColor) continue;
            ++faceUp;
            const bool allowed = tile == open || ((checking || vanishing) && tile == last);
            if (!allowed) return where + QStringLiteral(" is face up out of turn");
        }
    if (faceUp > ((checking || vanishing) ? 2 : 1))
        return QStringLiteral("%1 tiles face up").arg(faceUp);

    // The scoreboard shows nothing while a game runs.
    // (A click on the time item leaves nine spaces in it: blank, like an empty caption.)
    if (f.Play.Running() &&
        (!f.mtime->Caption().trimmed().isEmpty() || !f.mtimes->Caption().trimmed().isEmpty()))
        return QStringLiteral("the scoreboard shows «%1» «%2» during a game")
            .arg(f.mtime->Caption(), f.mtimes->Caption());
    // The news of a record goes with the scoreboard.
    if (f.Play.Running() && f.mrecord->Visible())
        return QStringLiteral("the record item shows during a game");
    // The players' items are on the bar exactly while two take turns, and the computer
    // picks only on its turn.
    const bool two = f.Play.Players() == 2 && f.PlayersInPlay.Mode != PlayMode::One;
    for (const TMenuItem* item : f.PlayerItems)
        if (f.menuBar()->actions().contains(item->Action()) != two)
            return QStringLiteral("a player's item %1 the bar").arg(two ? "missing from" : "on");
    if (f.ComputerTimer->Enabled() && !f.ComputersTurn())
        return QStringLiteral("the computer picks out of its turn");
    return {};
}

// A record the page could have written, in a window that fits the screen; its face-down
// colour lies outside the palette.
QByteArray RandomRecord(std::mt19937& rng) {
    auto draw = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(rng);
    };
    auto offPalette = [&] { return OffPalette[std::size_t(draw(0, int(OffPalette.size()) - 1))]; };
    return DefaultsRecord()
        .U8(At::SmallBoard, BoardKinds[std::size_t(draw(0, int(BoardKinds.size()) - 1))].SmallBoard)
        .Colour(At::BackColor, draw(0, 255), draw(0, 255), draw(0, 255))
        .I32(At::Spacing, draw(0, 15))
        .Placement(draw(0, 200), draw(0, 150), draw(512, 780), draw(326, 580))
        .U8(At::Maximized, std::uint8_t(draw(0, 7) == 0))
        .Frame(At::DownFrame, draw(0, 1), draw(0, 10), draw(1, 10), draw(0, 3), draw(0, 3))
        .Colour(At::DownColor, offPalette(), offPalette(), offPalette())
        .Frame(At::UpFrame, draw(0, 1), draw(0, 10), draw(1, 10), draw(0, 3), draw(0, 3))
        .Bytes();
}

} // namespace

QtMessageHandler qtHandler = nullptr;

class MonkeyTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // The offscreen platform says, for every context menu a right click opens, that it
        // cannot grab the keyboard or raise a window; thousands of such lines hide the rest.
        qtHandler = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
                if (type == QtWarningMsg &&
                    text.startsWith(QLatin1String("This plugin does not support")))
                    return;
                qtHandler(type, context, text);
            });
    }

    void storm() {
        const int onlySeed = EnvInt("MONKEY_SEED", 0);
        const int seconds = EnvInt("MONKEY_SECONDS", 60);
        const int events = EnvInt("MONKEY_EVENTS", 20000);
        const bool trace = EnvInt("MONKEY_TRACE", 0) != 0;
        const int watchdog = EnvInt("QTEST_FUNCTION_TIMEOUT", 300000);
        if (onlySeed == 0 && seconds * 1000LL > watchdog - 20000)
            QFAIL(qPrintable(QStringLiteral("a storm of %1 s needs QTEST_FUNCTION_TIMEOUT above %2")
                                 .arg(seconds)
                                 .arg(seconds * 1000LL + 20000)));
        QElapsedTimer clock;
        clock.start();
        auto timeLeft = [&] { return onlySeed != 0 || clock.elapsed() < seconds * 1000LL; };

        int seeds = 0;
        long long sent = 0;
        std::map<QString, int> counts;
        for (int seed = onlySeed ? onlySeed : EnvInt("MONKEY_FIRST_SEED", 1); timeLeft(); ++seed) {
            // Odd seeds start from no settings file, even ones from a record of their own.
            std::mt19937 recordRng{std::uint32_t(seed)};
            std::optional<QByteArray> record;
            if (seed % 2 == 0) record = RandomRecord(recordRng);
            GameFixture game(record, std::uint32_t(seed));
            Monkey monkey(game, std::uint32_t(seed), trace);
            std::deque<QString> recent;
            int n = 0;
            for (; n < events && timeLeft(); ++n) {
                recent.push_back(monkey.Step());
                if (recent.size() > 25) recent.pop_front();
                const QString broken = monkey.Violation();
                if (!broken.isEmpty()) {
                    QStringList lines;
                    for (const QString& line : recent) lines << QStringLiteral("  ") + line;
                    QFAIL(qPrintable(QStringLiteral("seed %1, event %2: %3\nthe last events:\n%4\n"
                                                    "replay with MONKEY_SEED=%1 (MONKEY_TRACE=1 "
                                                    "prints every event)")
                                         .arg(seed)
                                         .arg(n)
                                         .arg(broken, lines.join(QLatin1Char('\n')))));
                }
            }
            // What the seed left, for comparing a replay with the storm's run of the seed.
            QByteArray state = SettingsToBytes(game->Settings);
            for (int row = 1; row <= MaxRows; ++row)
                for (int col = 1; col <= MaxCols; ++col) {
                    const tcl* tile = game->Tiles[row][col];
                    state += QByteArray::number(tile->HiddenColor) +
                             QByteArray::number(tile->Color()) +
                             QByteArray::number(tile->Visible());
                }
            state += QByteArray::number(game->Play.ClickCount()) +
                     QByteArray::number(game->Play.FirstRow()) +
                     QByteArray::number(game->Play.FirstCol()) +
                     QByteArray::number(int(game->Play.Running()));
            qDebug("seed %d: %d events, ends in state %08x", seed, n, unsigned(qHash(state)));

            // One frame of whatever the storm left, then the close, which saves.
            (void)game->grab();
            game.Close();
            QVERIFY2(game.errors().empty(), qPrintable(QStringLiteral("seed %1").arg(seed)));
            QCOMPARE(game.ReadFile(SettingsFileName), SettingsToBytes(game->Settings));
            sent += n;
            ++seeds;
            for (const auto& [what, times] : monkey.Counts()) counts[what] += times;
            if (onlySeed) break;
        }
        QStringList kinds;
        for (const auto& [what, times] : counts)
            kinds << QStringLiteral("%1 %2").arg(what).arg(times);
        // Straight to the output: Qt Test stops passing messages on after -maxwarnings of
        // them (2000 unless told), and a long storm's lines of its seeds pass that.
        std::printf("%s\n", qUtf8Printable(QStringLiteral("%1 events over %2 seeds in %3 s (%4)")
                                               .arg(sent)
                                               .arg(seeds)
                                               .arg(clock.elapsed() / 1000.0, 0, 'f', 1)
                                               .arg(kinds.join(QStringLiteral(", ")))));
        std::fflush(stdout);
        QVERIFY(seeds >= 1 && sent > 0);
    }
};

QTEST_MAIN(MonkeyTest)
#include "tst_monkey.moc"
