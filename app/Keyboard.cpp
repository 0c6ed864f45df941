// SPDX-License-Identifier: GPL-3.0-or-later
// Playing from the keyboard. The arrow keys move a mark over the board in play, Ctrl with an
// arrow jumps over the found cells, Space and Return press the marked tile, F2 tells how the
// game stands; on the settings page Escape cancels, as the Escape of a dialog does, and on
// the picture it goes back to the board. A player of the mouse never sees any of it: the
// mark shows with the first arrow key and goes again with the next press of a mouse button.
// A screen reader is told of the mark from the start, before it is drawn.

#include "app/Accessibility.h"
#include "app/Unit1.h"

#include <optional>
#include <utility>

namespace {

// A row or column kept within 1..last: the mark stops at the edges, it does not wrap.
int Within(int value, int last) { return value < 1 ? 1 : value > last ? last : value; }

} // namespace

// The step of an arrow key: rows, then columns; none for any other key.
std::optional<std::pair<int, int>> StepOf(int key) {
    switch (key) {
    case Qt::Key_Left: return std::pair{0, -1};
    case Qt::Key_Right: return std::pair{0, +1};
    case Qt::Key_Up: return std::pair{-1, 0};
    case Qt::Key_Down: return std::pair{+1, 0};
    default: return std::nullopt;
    }
}

void TForm1::FormKeyDown(TObject*, int& Key, Qt::KeyboardModifiers Shift, bool Held) {
    const std::optional<std::pair<int, int>> step = StepOf(Key);
    // Ctrl with an arrow on the board jumps over the found cells; every other combination
    // belongs to the menu and to the window manager.
    if (Shift == Qt::ControlModifier && step && BoardInSight()) {
        JumpMark(step->first, step->second);
        Key = 0;
        return;
    }
    if (Shift & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return;
    if (Panel2->Visible()) { // the page is in front and in use
        if (Key != Qt::Key_Escape) return;
        ActCansel->Execute();
        Key = 0;
        return;
    }
    if (PanelImage->Visible()) { // the picture covers the board
        // Escape leaves it for the board, as opening the Game menu does.
        if (Key != Qt::Key_Escape) return;
        Little1Click(this);
        TellTheMarkWhenBack(*this); // no focus moves: the screen reader is told the tile
        Key = 0;
        return;
    }
    if (step) {
        MoveMark(step->first, step->second);
        Key = 0;
        return;
    }
    switch (Key) {
    case Qt::Key_F2: Speech->Say(SummaryText()); break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A key held down is one press, as a mouse button held down is.
        if (!Held) PressMarkedTile();
        break;
    default: return;
    }
    Key = 0;
}

void TForm1::MoveMark(int rows, int cols) {
    const Board board = Play.InPlay();
    if (board.Empty()) return;
    // A screen reader that has the tile already is silent when told of it again: the
    // first key says it as a line.
    const bool heard = !MarkShown && MarkedTile();
    if (MarkShown) {
        const Cell from = Mark;
        Mark = {Within(Mark.Row + rows, board.Rows), Within(Mark.Col + cols, board.Cols)};
        if (Mark == from) Speech->Say(Spoken::Edge()); // the focus stays, and says nothing
    } else {
        MarkShown = true; // the first key only shows where the mark is
        if (!KeyMark) KeyMark = new TFocusFrame(Client());
    }
    FollowMark();
    KeyMark->BringToFront();
    TellFocus(TileAt(Mark.Row, Mark.Col));
    if (heard) Speech->Say(TileName(*this, TileAt(Mark.Row, Mark.Col)));
}

// The next cell in that direction whose tile is still there; where none is left, the mark
// stays and the edge is told, as for a plain arrow key.
void TForm1::JumpMark(int rows, int cols) {
    const Board board = Play.InPlay();
    if (board.Empty()) return;
    if (!MarkShown) {
        MoveMark(rows, cols); // the first key only shows where the mark is
        return;
    }
    for (Cell cell{Mark.Row + rows, Mark.Col + cols}; board.Contains(cell);
         cell = {cell.Row + rows, cell.Col + cols}) {
        if (!Play.Shown(cell)) continue;
        Mark = cell;
        FollowMark();
        TellFocus(TileAt(Mark.Row, Mark.Col));
        return;
    }
    Speech->Say(Spoken::Edge());
}

QString TForm1::SummaryText() const {
    std::optional<std::pair<CardIndex, Cell>> open;
    // The open tile: the one waiting for its partner, face up; not a found one.
    if (const Cell cell{Play.FirstRow(), Play.FirstCol()}; Play.Shown(cell) && Play.FaceUp(cell))
        open = std::pair{Play.CardAt(cell), cell};
    const QLocale locale = runtime::UserLocale();
    return Spoken::Summary(Play.ShownCount() / 2, CountText(Play.PressesSoFar(), locale),
                           TimeText(Play.ElapsedMs(), locale), open);
}

void TForm1::FollowMark() {
    const Board board = Play.InPlay();
    if (!MarkShown || !KeyMark || board.Empty()) return;
    // A new game on a smaller board keeps the mark on the nearest cell it still has, and a
    // screen reader is told of that cell.
    const Cell from = Mark;
    Mark = {Within(Mark.Row, board.Rows), Within(Mark.Col, board.Cols)};
    if (Mark != from) TellTheMarkWhenBack(*this);
    KeyMark->Surround(CellRect(QSize(ClientWidth(), ClientHeight()), Settings.Spacing, board, Mark),
                      Settings.Spacing);
    KeyMark->SetVisible(true);
}

void TForm1::HideMark() {
    MarkShown = false;
    MarkTold = false;
    if (KeyMark) KeyMark->SetVisible(false);
}

tcl* TForm1::MarkedTile() const {
    return (MarkShown || MarkTold) && BoardInSight() ? TileAt(Mark.Row, Mark.Col) : nullptr;
}

bool TForm1::BoardInSight() const { return !Panel2->Visible() && !PanelImage->Visible(); }

QRect TForm1::CellOnScreen(Cell cell) const {
    const QRect rect =
        CellRect(QSize(ClientWidth(), ClientHeight()), Settings.Spacing, Play.InPlay(), cell);
    return QRect(Client()->mapToGlobal(rect.topLeft()), rect.size());
}

// A vanished tile keeps its cell, which can be marked, but there is nothing left to press.
void TForm1::PressMarkedTile() {
    if (!MarkShown) {
        // Nothing is pressed before the mark is drawn; a player who heard of the mark is
        // told where it is.
        if (tcl* tile = MarkedTile()) Speech->Say(TileName(*this, tile));
        return;
    }
    tcl* tile = TileAt(Mark.Row, Mark.Col);
    if (tile->Visible()) tile->Press();
}
