// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told of the game: a name for each tile, its state, its one
// action, when its name changes, where the keyboard's focus is when the board comes back,
// and the lines that are spoken as the game goes on.

#include "app/Accessibility.h"

#include "app/Unit1.h"
#include "vcl/Accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <array>

namespace {

// The one action of a tile, as a screen reader names it.
QString OpenText() { return QCoreApplication::translate("Accessibility", "Открыть"); }

// The window a tile lies on, as a screen reader sees the board; none while it has no window.
const BoardView* ViewOf(const tcl* tile) { return dynamic_cast<const BoardView*>(tile->window()); }

bool InPlay(const BoardView& view, const tcl* tile) {
    return view.GameInPlay().InPlay().Contains({tile->i, tile->k});
}

// A tile's name follows its looks and its visibility: whenever it is painted, shown or
// hidden, a name that differs from the one told last is told to the screen reader, once
// the event loop is back. A deal hides every tile and shows those in play again within one
// handler: told at once, each tile would change its name twice, and a screen reader that
// gets more than 50 events at a time (Orca) drops all but the focus, the spoken lines too.
class NameWatcher : public QObject {
public:
    explicit NameWatcher(tcl* tile) : QObject(tile), tile_(tile) {
        if (const BoardView* view = ViewOf(tile)) told_ = TileName(*view, tile);
        tile->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Paint || type == QEvent::Show || type == QEvent::Hide) && !pending_) {
            pending_ = true;
            QMetaObject::invokeMethod(
                this, [this] { TellIfChanged(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void TellIfChanged() {
        pending_ = false;
        const BoardView* view = ViewOf(tile_);
        if (!view) return;
        const QString name = TileName(*view, tile_);
        if (name == told_) return;
        told_ = name;
        QAccessibleEvent changed(tile_, QAccessible::NameChanged);
        vcl::TellAccessibility(changed);
    }

    tcl* tile_;
    QString told_;
    bool pending_ = false;
};

class TileAccessible : public QAccessibleWidget {
public:
    // An item of a list: of the roles Orca reads a focused object by, the one it says
    // nothing of as the mark moves, so that a tile is heard as its state and its cell
    // alone (a button's role came after every tile, a third of the line). Orca's flat
    // review also finds every item of a new deal, where it missed most buttons shown again.
    explicit TileAccessible(tcl* tile) : QAccessibleWidget(tile, QAccessible::ListItem) {
        new NameWatcher(tile);
    }

    QString text(QAccessible::Text t) const override {
        if (const BoardView* view = ViewOf(Tile()); t == QAccessible::Name && view)
            return TileName(*view, Tile());
        return QAccessibleWidget::text(t);
    }

    // A found cell can still be marked and take the focus, but it is neither shown nor
    // there to be pressed.
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        const BoardView* view = ViewOf(Tile());
        if (!view) return state;
        // Under the page or the picture a tile is there but out of sight.
        if (!view->BoardInSight()) state.offscreen = true;
        const bool inPlay = InPlay(*view, Tile());
        state.focusable = inPlay;
        if (inPlay && !Shown(*view)) state.disabled = true;
        state.focused = view->MarkedTile() == Tile();
        return state;
    }

    // The cell, also while a vanishing tile shrinks and after it has gone.
    QRect rect() const override {
        const BoardView* view = ViewOf(Tile());
        if (!view || !InPlay(*view, Tile())) return QAccessibleWidget::rect();
        return view->CellOnScreen({Tile()->i, Tile()->k});
    }

    QStringList actionNames() const override {
        return Pressable() ? QStringList{pressAction()} : QStringList{};
    }
    QString localizedActionName(const QString& action) const override {
        return action == pressAction() ? OpenText()
                                       : QAccessibleWidget::localizedActionName(action);
    }
    QString localizedActionDescription(const QString& action) const override {
        return action == pressAction() ? OpenText()
                                       : QAccessibleWidget::localizedActionDescription(action);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& action) override {
        if (action == pressAction() && Pressable()) Tile()->Press();
    }

private:
    tcl* Tile() const { return static_cast<tcl*>(widget()); }
    // The tile is there to be pressed: a found pair's tiles are not, while they shrink too.
    bool Shown(const BoardView& view) const {
        return Tile()->Visible() && !view.GameInPlay().Found({Tile()->i, Tile()->k});
    }
    // What the mouse can press: a tile that is shown, on a board in sight.
    bool Pressable() const {
        const BoardView* view = ViewOf(Tile());
        return view && Shown(*view) && view->BoardInSight();
    }
};

QAccessibleInterface* TileFactory(const QString&, QObject* object) {
    if (auto* tile = dynamic_cast<tcl*>(object)) return new TileAccessible(tile);
    return nullptr;
}

} // namespace

// Watches for the board coming back in front, and then tells the screen reader where the
// mark is: after the event loop has done what Qt itself does at that moment (a closed menu
// gives the focus back, a closed dialog activates the window), so that the mark is what
// the screen reader is told last.
class TBoardWatch : public QObject {
public:
    explicit TBoardWatch(TForm1& form) : QObject(&form), form_(form) {
        form.installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this] { TellSoon(); });
        // A menu opened with the mouse may close without any change of the focus.
        for (TMenuItem* item : form.MainMenu1->Items())
            if (!item->Items().empty())
                connect(item->Submenu(), &QMenu::aboutToHide, this, [this] { TellSoon(); });
    }

    void TellSoon() {
        if (pending_) return;
        pending_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                TellNow();
                pending_ = false; // what TellNow itself changes needs no second telling
            },
            Qt::QueuedConnection);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate) TellSoon();
        return false;
    }

private:
    // The keyboard's focus goes to the board's area whenever the board is back: a control
    // out of sight must not keep it, and the menu bar gives it back only to a widget that
    // had it before.
    // The board is what the player has in front: no menu, dialog or page over it.
    bool InFront() const {
        if (QApplication::activePopupWidget() || QApplication::activeModalWidget() ||
            !form_.isActiveWindow() || !form_.BoardInSight())
            return false;
        const auto* bar = qobject_cast<QMenuBar*>(QApplication::focusWidget());
        return !bar || !bar->activeAction(); // else the player is on the menu bar
    }

    void TellNow() {
        if (!InFront()) return;
        if (QApplication::focusWidget() != form_.Client())
            form_.Client()->setFocus(Qt::OtherFocusReason);
        if (tcl* tile = form_.MarkedTile()) TellFocus(tile);
        // The first time the board is in front, the game it starts with and the keys, a
        // moment later: at start-up the window sends a screen reader a burst of events (the
        // settings page is made right after the first frame), and a screen reader that has
        // fallen behind drops what it has not read of such a flood, a line with it.
        if (!started_) {
            started_ = true;
            QTimer::singleShot(StartLineDelayMs, this, [this] {
                startOwed_ = true;
                SayStart();
            });
        }
        SayStart();
    }

    // The start's line, once it is due and the board is in front.
    void SayStart() {
        if (!startOwed_ || !InFront()) return;
        startOwed_ = false;
        const Board board = form_.Play.InPlay();
        form_.Speech->Say(Spoken::FirstGame(board.Rows, board.Cols));
    }

    TForm1& form_;
    bool pending_ = false;
    bool started_ = false;   // the start's line is on its way
    bool startOwed_ = false; // and due, to be said when the board is in front
};

void InstallTileAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(TileFactory);
        return true;
    }();
    (void)installed;
}

// What a player listens for comes first: the state, then the cell.
QString TileName(const BoardView& view, const tcl* tile) {
    if (!InPlay(view, tile)) return {};
    const Game& game = view.GameInPlay();
    const Cell cell{tile->i, tile->k};
    QString state;
    if (game.Found(cell))
        state = QCoreApplication::translate("Accessibility", "найдена");
    else if (game.FaceUp(cell))
        state = CardName(game.CardAt(cell));
    else
        state = QCoreApplication::translate("Accessibility", "закрыта");
    //: A tile: what it shows (closed, found, a colour), its row, its column.
    return QCoreApplication::translate("Accessibility", "%1, ряд %2, столбец %3")
        .arg(state)
        .arg(tile->i)
        .arg(tile->k);
}

void TellFocus(tcl* tile) {
    QAccessibleEvent focus(tile, QAccessible::Focus);
    vcl::TellAccessibility(focus);
}

void WatchTheBoardComingBack(TForm1& form) {
    if (!form.BoardWatch) form.BoardWatch = new TBoardWatch(form);
}

void TellTheMarkWhenBack(TForm1& form) {
    if (form.BoardWatch) form.BoardWatch->TellSoon();
}

namespace Spoken {

QString Colour(CardIndex card) { return CardName(card); }

QString PairFound(int pairsLeft) {
    //: %1: the pairs still on the board.
    return QCoreApplication::translate("Spoken", "Пара найдена, осталось %1").arg(pairsLeft);
}

QString Cleared(const QString& time, const QString& presses, bool bestTime, bool fewestPresses) {
    //: %1: the time the game took, as the time item shows it; %2: the presses.
    const QString cleared =
        QCoreApplication::translate("Spoken", "Все пары найдены за %1, нажатий %2")
            .arg(time, presses);
    if (!bestTime && !fewestPresses) return cleared;
    //: After the cleared board's line: which of its board's records it set.
    const QString record =
        bestTime && fewestPresses
            ? QCoreApplication::translate("Spoken",
                                          "Новый рекорд: лучшее время и меньше всего нажатий")
        : bestTime ? QCoreApplication::translate("Spoken", "Новый рекорд: лучшее время")
                   : QCoreApplication::translate("Spoken", "Новый рекорд: меньше всего нажатий");
    //: %1: the cleared board's line; %2: the records it set.
    return QCoreApplication::translate("Spoken", "%1. %2").arg(cleared, record);
}

namespace {

// The form Russian gives a word after a number: 0 for 1 ряд, 1 for 4 ряда, 2 for 6 рядов.
// Each form is a text of its own, which a translation may make the same.
int FormAfter(int number) {
    const int last = number % 10;
    const int lastTwo = number % 100;
    const bool teen = lastTwo >= 11 && lastTwo <= 14;
    if (last == 1 && !teen) return 0;
    if (last >= 2 && last <= 4 && !teen) return 1;
    return 2;
}

} // namespace

QString NewGame(int rows, int cols) {
    const std::array<QString, 3> texts = {
        QCoreApplication::translate("Spoken", "Новая игра: %1 ряд по %2"),
        QCoreApplication::translate("Spoken", "Новая игра: %1 ряда по %2"),
        QCoreApplication::translate("Spoken", "Новая игра: %1 рядов по %2")};
    return texts[std::size_t(FormAfter(rows))].arg(rows).arg(cols);
}

QString FirstGame(int rows, int cols) {
    //: %1: the new game's line, as at every deal; then the keys a player starts with.
    return QCoreApplication::translate("Spoken",
                                       "%1. Стрелки выбирают плитку, пробел открывает, F2 — сводка")
        .arg(NewGame(rows, cols));
}

QString Summary(int pairsLeft, const QString& presses, const QString& time,
                const std::optional<std::pair<CardIndex, Cell>>& open) {
    //: %1: the pairs left; %2: the presses; %3: the time so far, as the time item shows it.
    const std::array<QString, 3> texts = {
        QCoreApplication::translate("Spoken", "Осталась %1 пара, нажатий %2, время %3"),
        QCoreApplication::translate("Spoken", "Осталось %1 пары, нажатий %2, время %3"),
        QCoreApplication::translate("Spoken", "Осталось %1 пар, нажатий %2, время %3")};
    const QString summary =
        texts[std::size_t(FormAfter(pairsLeft))].arg(pairsLeft).arg(presses, time);
    if (!open) return summary;
    //: %1: the summary; %2: the open tile's colour; %3, %4: its row and column.
    return QCoreApplication::translate("Spoken", "%1, открыта: %2, ряд %3, столбец %4")
        .arg(summary, CardName(open->first))
        .arg(open->second.Row)
        .arg(open->second.Col);
}

//: An arrow key at the edge of the board: the mark goes no further.
QString Edge() { return QCoreApplication::translate("Spoken", "край"); }

QString DemoStarted() { return QCoreApplication::translate("Spoken", "Демонстрация началась"); }

QString DemoStopped() { return QCoreApplication::translate("Spoken", "Демонстрация остановлена"); }

QString PictureShown() {
    return QCoreApplication::translate("Spoken", "Мандала на всё окно. Вернуться к доске: Escape");
}

QString PlayerItem(int player, bool computer, int pairs, bool turn) {
    if (computer)
        return (turn ? QCoreApplication::translate("Spoken", "Компьютер, пар %1, ходит")
                     : QCoreApplication::translate("Spoken", "Компьютер, пар %1"))
            .arg(pairs);
    return (turn ? QCoreApplication::translate("Spoken", "Игрок %1, пар %2, ходит")
                 : QCoreApplication::translate("Spoken", "Игрок %1, пар %2"))
        .arg(player + 1)
        .arg(pairs);
}

QString TurnOf(int player, bool computer) {
    if (computer) return QCoreApplication::translate("Spoken", "Ход компьютера");
    return QCoreApplication::translate("Spoken", "Ход игрока %1").arg(player + 1);
}

QString PairFoundBy(int player, bool computer, int pairs, int pairsLeft) {
    if (computer)
        //: %1: the computer's pairs; %2: the pairs still on the board.
        return QCoreApplication::translate("Spoken",
                                           "Пара найдена, у компьютера пар %1, осталось %2")
            .arg(pairs)
            .arg(pairsLeft);
    //: %1: the player; %2: the player's pairs; %3: the pairs still on the board.
    return QCoreApplication::translate("Spoken", "Пара найдена, у игрока %1 пар %2, осталось %3")
        .arg(player + 1)
        .arg(pairs)
        .arg(pairsLeft);
}

// The word for pairs takes the form of the number before it: 1 пара, 3 пары, 7 пар.
QString Outcome(const QString& outcome, int more, int fewer) {
    //: %1: who won, or a draw; %2 and %3: the pairs of the two, the winner's first.
    const std::array<QString, 3> texts = {
        QCoreApplication::translate("Spoken", "%1, %2 пара против %3"),
        QCoreApplication::translate("Spoken", "%1, %2 пары против %3"),
        QCoreApplication::translate("Spoken", "%1, %2 пар против %3")};
    return texts[std::size_t(FormAfter(more))].arg(outcome).arg(more).arg(fewer);
}

QString ClearedByTwo(const QString& time, const QString& presses, const QString& outcome) {
    //: %1: the time; %2: the presses; %3: the outcome, as Outcome says it.
    return QCoreApplication::translate("Spoken", "Все пары найдены за %1, нажатий %2. %3")
        .arg(time, presses, outcome);
}

} // namespace Spoken
