// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The boards the game offers, as data: each kind's name, its size, what the settings record
// notes for it and its item in the Game menu. A new kind is one more line in BoardKinds; the
// checks below keep it within what the table of tiles and the deal can hold.

#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

// The table of tiles: rows 1..6, columns 1..8. The palette is dealt onto its top three rows.
constexpr int MaxRows = 6;
constexpr int MaxCols = 8;
constexpr int PaletteRows = 3;

struct BoardKind {
    std::string_view Key;    // how the profile names the kind: "small", "large"
    int Cols;                // the board in play: columns 1..Cols
    int Rows;                //   and rows 1..Rows of the table
    std::uint8_t SmallBoard; // what the settings record keeps for it, for the next start
    const char* Caption;     // the Game menu's item, as written (see KindCaption)

    constexpr int Cells() const { return Cols * Rows; }
    constexpr int Pairs() const { return Cells() / 2; }
};

inline constexpr auto BoardKinds = std::to_array<BoardKind>({
    {"small", 6, 4, 1, QT_TRANSLATE_NOOP("BoardKind", "Малая")},
    {"large", 8, 6, 0, QT_TRANSLATE_NOOP("BoardKind", "Большая")},
});

// The kind of that name; naming one that does not exist does not compile where it is
// asked at compile time, and throws elsewhere.
constexpr const BoardKind& KindNamed(std::string_view key) {
    for (const BoardKind& kind : BoardKinds)
        if (kind.Key == key) return kind;
    throw "no board kind of that name";
}

// The place of a kind in BoardKinds.
constexpr std::size_t KindIndex(const BoardKind& kind) {
    return std::size_t(&kind - BoardKinds.data());
}

// The kind a start opens for the byte the settings record keeps: the kind noted with that
// byte; a byte no kind notes opens the small board, as any byte but 0 always did.
constexpr const BoardKind& KindOfSmallBoard(std::uint8_t smallBoard) {
    for (const BoardKind& kind : BoardKinds)
        if (kind.SmallBoard == smallBoard) return kind;
    return KindNamed("small");
}

// The kind of a board of rows x cols, or none.
constexpr const BoardKind* KindOfSize(int rows, int cols) {
    for (const BoardKind& kind : BoardKinds)
        if (kind.Rows == rows && kind.Cols == cols) return &kind;
    return nullptr;
}

namespace board_kinds_check {
constexpr bool FitsTheTable(const BoardKind& k) {
    return k.Rows >= 1 && k.Rows <= MaxRows && k.Cols >= 1 && k.Cols <= MaxCols;
}
// A deal copies the upper half of the board onto the lower half: that needs an even number
// of rows, and the upper half must lie within the palette's rows, so that every colour in
// play is a colour of its own on exactly two tiles.
constexpr bool PairsFromTheUpperHalf(const BoardKind& k) {
    return k.Rows % 2 == 0 && k.Rows / 2 <= PaletteRows;
}
template <class Field> constexpr bool AllDiffer(Field field) {
    for (std::size_t a = 0; a < BoardKinds.size(); ++a)
        for (std::size_t b = a + 1; b < BoardKinds.size(); ++b)
            if (field(BoardKinds[a]) == field(BoardKinds[b])) return false;
    return true;
}
} // namespace board_kinds_check

static_assert(std::ranges::all_of(BoardKinds, board_kinds_check::FitsTheTable),
              "every board kind fits the 6 x 8 table of tiles");
static_assert(std::ranges::all_of(BoardKinds,
                                  [](const BoardKind& k) { return k.Cells() % 2 == 0; }),
              "every board kind has an even number of cells");
static_assert(std::ranges::all_of(BoardKinds,
                                  [](const BoardKind& k) {
                                      return k.Pairs() <= PaletteRows * MaxCols;
                                  }),
              "no board kind has more pairs than the palette has colours (24)");
static_assert(
    std::ranges::all_of(BoardKinds, board_kinds_check::PairsFromTheUpperHalf),
    "every board kind's upper half lies in the palette's rows and pairs with its lower half");
static_assert(board_kinds_check::AllDiffer([](const BoardKind& k) { return k.Key; }) &&
                  board_kinds_check::AllDiffer([](const BoardKind& k) { return k.SmallBoard; }) &&
                  board_kinds_check::AllDiffer([](const BoardKind& k) {
                      return std::pair{k.Rows, k.Cols};
                  }),
              "board kinds differ in name, in what the record keeps for them and in size");
static_assert(KindNamed("small").SmallBoard != 0 && KindNamed("large").SmallBoard == 0,
              "a record of a small board keeps a byte other than 0, one of a large board 0");
