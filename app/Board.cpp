// SPDX-License-Identifier: GPL-3.0-or-later
// New games and the layout of the board.

#include "app/Unit1.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The 24 colours of the game, dealt row by row onto the top three rows of the table.
constexpr TColor Palette[3][MaxCols] = {
    {RGB(0, 0, 0), RGB(0, 0, 155), RGB(0, 0, 255), RGB(0, 155, 0), RGB(0, 155, 155),
     RGB(255, 255, 0), RGB(0, 255, 0), RGB(255, 230, 130)},
    {RGB(0, 255, 255), RGB(155, 0, 0), RGB(155, 0, 155), RGB(255, 255, 255), RGB(155, 155, 0),
     RGB(155, 155, 155), RGB(155, 155, 255), RGB(100, 100, 100)},
    {RGB(155, 255, 155), RGB(200, 200, 255), RGB(255, 0, 0), RGB(255, 0, 155), RGB(255, 0, 255),
     RGB(255, 155, 0), RGB(255, 155, 155), RGB(255, 170, 255)},
};

// What a player calls each colour of the palette, cell for cell; a screen reader says it.
const char* const PaletteNames[3][MaxCols] = {
    {"чёрный", "тёмно-синий", "синий", "зелёный", "бирюзовый", "жёлтый", "ярко-зелёный",
     "светло-жёлтый"},
    {"голубой", "бордовый", "фиолетовый", "белый", "оливковый", "серый", "светло-синий",
     "тёмно-серый"},
    {"светло-зелёный", "лавандовый", "красный", "малиновый", "пурпурный", "оранжевый", "розовый",
     "сиреневый"},
};

// 100 swaps of the tile at row 1, column 1 with a drawn tile of rows x cols; the row is
// drawn before the column.
void ShuffleFromCorner(TForm1& form, int rows, int cols) {
    for (int n = 0; n < 100; ++n) {
        const int row = 1 + vcl::Random(rows);
        const int col = 1 + vcl::Random(cols);
        std::swap(form.Tiles[1][1]->HiddenColor, form.Tiles[row][col]->HiddenColor);
    }
}

} // namespace

QString PaletteColourName(TColor colour) {
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < MaxCols; ++col)
            if (Palette[row][col] == colour) return QString::fromUtf8(PaletteNames[row][col]);
    return {};
}

void TForm1::N2Click(TObject*) {
    Settings.SmallBoard = 1;
    Settings.Cols = 6;
    Settings.Rows = 4;
    ActNew->Execute();
}

void TForm1::N3Click(TObject*) {
    Settings.SmallBoard = 0;
    Settings.Cols = 8;
    Settings.Rows = 6;
    ActNew->Execute();
}

void TForm1::N1Click(TObject*) {
    FirstRow = 0;
    FirstCol = 0;
    Tag = 0;
    ++DealCount;
    for (int row = 1; row <= MaxRows; ++row)
        for (int col = 1; col <= MaxCols; ++col) Tiles[row][col]->SetVisible(false);
    ActSetColors->Execute();
    ActResize->Execute();
    ActRandomize1->Execute();
    ActRandomize2->Execute();
    for (int row = 1; row <= MaxRows; ++row)
        for (int col = 1; col <= MaxCols; ++col) ShowFaceDown(Tiles[row][col]);
    for (int row = 1; row <= Settings.Rows && row <= MaxRows; ++row)
        for (int col = 1; col <= Settings.Cols && col <= MaxCols; ++col)
            Tiles[row][col]->SetVisible(true);
}

void TForm1::ActSetColorsExecute(TObject*) {
    for (int row = 1; row <= 3; ++row)
        for (int col = 1; col <= MaxCols; ++col)
            Tiles[row][col]->HiddenColor = Palette[row - 1][col - 1];
}

void TForm1::ActRandomize1Execute(TObject*) { ShuffleFromCorner(*this, 3, MaxCols); }

void TForm1::ActRandomize2Execute(TObject*) {
    // The board is 6 x 4 or 8 x 6; the bounds only keep a damaged size inside the table.
    const int rows = std::min<int>(Settings.Rows, MaxRows);
    const int cols = std::min<int>(Settings.Cols, MaxCols);
    const int half = int(vcl::Round(rows / 2.0));
    for (int row = 1; row <= half; ++row)
        for (int col = 1; col <= cols; ++col)
            Tiles[row + half][col]->HiddenColor = Tiles[row][col]->HiddenColor;
    ShuffleFromCorner(*this, rows, cols);
}

void TForm1::ActResizeExecute(TObject*) {
    if (!Tiles[1][1]) return; // start-up resizes the window before the tiles exist
    const int rows = std::min<int>(Settings.Rows, MaxRows);
    const int cols = std::min<int>(Settings.Cols, MaxCols);
    if (rows == 0 || cols == 0) return; // no board in play, nothing to lay out
    // Wide arithmetic: a gap read from a hand-made settings file may be any 32-bit value.
    const std::int64_t s = Settings.Spacing;
    const std::int64_t cellWidth = (std::int64_t(ClientWidth()) - s) / cols;
    const std::int64_t cellHeight = (std::int64_t(ClientHeight()) - s) / rows;
    auto pixels = [](std::int64_t v) {
        return int(std::clamp<std::int64_t>(v, -1000000, 1000000));
    };
    for (int row = 1; row <= rows; ++row)
        for (int col = 1; col <= cols; ++col) {
            tcl* tile = Tiles[row][col];
            tile->SetLeft(pixels((col - 1) * cellWidth + s));
            tile->SetTop(pixels((row - 1) * cellHeight + s));
            // A gap wider than a cell leaves a tile of no size, never a negative one.
            tile->SetWidth(pixels(std::max<std::int64_t>(0, cellWidth - s)));
            tile->SetHeight(pixels(std::max<std::int64_t>(0, cellHeight - s)));
        }
    FollowMark();
}
