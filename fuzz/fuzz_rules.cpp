// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes through the rules alone, without a window: the first 568 as a settings record
// (short input is padded with zeros), the rest and then a generator seeded from all of them
// as the client sizes, gaps, draws, times of day, locales and visible tiles. What must hold
// whatever they are: the board in play lies inside the table; no tile is of negative size
// or beyond a million pixels, and with a gap of zero or more the tiles lie inside the client
// area without overlapping; a deal makes its 400 draws and puts every card in play on
// exactly two tiles; the time text is the elapsed minutes and seconds under the C locale;
// a demonstration's draw ends on a visible cell of the board. Signed overflow and every
// other undefined behaviour stop the run too (the fuzz build has UBSan).

#include "fuzz/Stream.h"
#include "model/Record.h"
#include "rules/Rules.h"

#include <QLocale>
#include <QRect>
#include <QSize>
#include <QString>
#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// A client area as a window may have one, now and then one far beyond any screen.
QSize ClientSize(Stream& stream) {
    const std::uint64_t v = stream.Next();
    const std::uint64_t w = v >> 8;
    const std::uint64_t h = v >> 36;
    switch (v & 3) {
    case 0: return QSize(int(w % 1024), int(h % 1024));
    case 1: return QSize(int(w % 65536), int(h % 65536));
    case 2: return QSize(int(w % 16777216), int(h % 16777216));
    default: return QSize(int(w % (std::uint64_t(INT_MAX) + 1)), int(h % 0x80000000u));
    }
}

void CheckBoard(const TSettings& record, Board board) {
    Check(board.Rows >= 0 && board.Rows <= MaxRows && board.Cols >= 0 && board.Cols <= MaxCols,
          "the board in play lies inside the table");
    Check((record.Rows <= MaxRows ? board.Rows == record.Rows : board.Rows == MaxRows) &&
              (record.Cols <= MaxCols ? board.Cols == record.Cols : board.Cols == MaxCols),
          "a size inside the table is played as the record has it, a larger one as the table");
    int cells = 0;
    Cell previous{0, 0};
    for (const Cell cell : board) {
        Check(board.Contains(cell) && WholeTable.Contains(cell), "the walk stays on the board");
        Check(cell.Row > previous.Row || (cell.Row == previous.Row && cell.Col > previous.Col),
              "the walk goes row by row, each cell once");
        previous = cell;
        ++cells;
    }
    Check(cells == board.CellCount(), "the walk visits every cell of the board");
}

void CheckLayout(QSize client, std::int32_t gap, Board board) {
    std::array<QRect, MaxRows * MaxCols> rects;
    std::size_t count = 0;
    for (const Cell cell : board) {
        const QRect rect = CellRect(client, gap, board, cell);
        Check(rect.width() >= 0 && rect.height() >= 0, "no tile of negative size");
        Check(std::abs(rect.left()) <= 1000000 && std::abs(rect.top()) <= 1000000 &&
                  rect.width() <= 1000000 && rect.height() <= 1000000,
              "every value within a million pixels");
        rects[count++] = rect;
    }
    if (board.Empty()) {
        Check(CellRect(client, gap, board, {1, 1}).isNull(), "an empty board places nothing");
        return;
    }
    // Below a million pixels nothing is cut short, and a gap of zero or more keeps the tiles
    // apart and inside the area.
    if (gap < 0 || client.width() > 1000000 || client.height() > 1000000) return;
    const QRect area(QPoint(0, 0), client);
    for (std::size_t a = 0; a < count; ++a) {
        if (rects[a].isEmpty()) continue;
        Check(area.contains(rects[a]), "a tile inside the client area");
        for (std::size_t b = a + 1; b < count; ++b)
            Check(!rects[a].intersects(rects[b]), "no two tiles overlap");
    }
}

// A generator from the stream that checks every range it is asked for against the
// draws a deal must make, in their order.
struct DealDraws {
    Stream& stream;
    Board board;
    int count = 0;

    int operator()(int range) {
        Check(range > 0, "a draw from a positive range");
        // 100 swaps with the palette area, then 100 with the board; a swap draws its row,
        // then its column, and a range that is not positive draws nothing.
        int expected = 0;
        if (count < 200) {
            expected = count % 2 == 0 ? 3 : MaxCols;
        } else {
            const bool rows = board.Rows > 0;
            const bool cols = board.Cols > 0;
            const int perSwap = int(rows) + int(cols);
            Check(perSwap > 0, "no draw for a board of no rows and no columns");
            const int inSwap = (count - 200) % perSwap;
            expected = rows && inSwap == 0 ? board.Rows : board.Cols;
        }
        Check(range == expected, "the deal draws its rows and columns in order");
        ++count;
        return stream.Below(range);
    }
};

// The cards of some cells, sorted.
template <std::size_t N> struct Sorted {
    std::array<CardIndex, N> cards{};
    std::size_t size = 0;

    Sorted(const DealtCards& table, Board cells) {
        for (const Cell cell : cells) cards[size++] = table[cell];
        std::sort(cards.begin(), cards.begin() + std::ptrdiff_t(size));
    }
    bool Contains(CardIndex card) const {
        return std::binary_search(cards.begin(), cards.begin() + std::ptrdiff_t(size), card);
    }
    friend bool operator==(const Sorted&, const Sorted&) = default;
};

void CheckDeal(Stream& stream, Board board) {
    // Whatever an earlier deal left, or no card at all.
    DealtCards cards;
    for (const Cell cell : WholeTable)
        cards[cell] = CardIndex(stream.Below(int(Cards.size()) + 1) - 1);
    const Sorted<48> before(cards, WholeTable);
    DealtCards dealt;
    DealPalette(dealt);
    static const Sorted<24> palette(dealt, PaletteArea);
    for (std::size_t n = 0; n < palette.size; ++n)
        Check(palette.cards[n] == CardIndex(n), "the palette deals every card once");

    DealDraws draws{stream, board};
    const RandomSource random = std::ref(draws);
    DealPalette(cards);
    ShufflePalette(cards, random);
    Check(draws.count == 200, "the palette's shuffle draws 200 times");
    Check(Sorted<24>(cards, PaletteArea) == palette,
          "the palette's shuffle moves the palette's cards only");
    PairAndShuffle(cards, board, random);
    Check(draws.count == 200 + 100 * (int(board.Rows > 0) + int(board.Cols > 0)),
          "the board's shuffle draws its rows and columns 100 times");

    for (const Cell cell : WholeTable)
        Check(palette.Contains(cards[cell]) || before.Contains(cards[cell]),
              "a deal brings in no card but the palette's");
    if (board.Empty() || board.Rows % 2 != 0) return;
    // Sorted, the cards in play come in pairs, each pair a card of its own.
    const Sorted<48> inPlay(cards, board);
    for (std::size_t n = 0; n < inPlay.size; n += 2) {
        Check(inPlay.cards[n] == inPlay.cards[n + 1] &&
                  (n + 2 == inPlay.size || inPlay.cards[n + 1] != inPlay.cards[n + 2]),
              "every card in play on exactly two tiles");
        Check(IsCard(inPlay.cards[n]), "every card in play from the palette");
    }
}

const std::vector<QLocale>& Locales() {
    static const std::vector<QLocale> locales = [] {
        std::vector<QLocale> all;
        for (const char* name : {"C", "ru_RU", "en_US", "de_DE", "ar_EG", "ja_JP", "zh_CN", "fa_IR",
                                 "ko_KR", "th_TH", "hi_IN", "bg_BG", "sq_AL", "my_MM"})
            all.emplace_back(QString::fromLatin1(name));
        return all;
    }();
    return locales;
}

void CheckTimeText(Stream& stream) {
    // Times of day as the clock gives them: whole milliseconds as a fraction of a day.
    const std::int64_t start = stream.Below(86400000);
    const std::int64_t now = stream.Below(86400000);
    const std::size_t which = std::size_t(stream.Below(int(Locales().size())));
    const std::int64_t ms = (now - start + 86400000) % 86400000;
    const QString text = TimeText(ms, Locales()[which]);
    // The minutes the game took, a sign, and its seconds.
    Check(text.size() >= 5 && text.size() <= 7, "the time item shows minutes and seconds");
    if (which != 0) return;
    const std::int64_t seconds = (now - start + 86400000) % 86400000 / 1000;
    const QString expected = QStringLiteral("%1:%2")
                                 .arg(seconds / 60, 2, 10, QLatin1Char('0'))
                                 .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    Check(text == expected, "the C locale shows the minutes and seconds the game took");
}

void CheckDemoPicks(Stream& stream, Board board) {
    if (board.Empty()) return;
    std::uint64_t shown = stream.Next();
    auto visible = [&](Cell cell) {
        return ((shown >> ((cell.Row - 1) * MaxCols + (cell.Col - 1))) & 1) != 0;
    };
    const auto anyVisible = [&] {
        for (const Cell cell : board)
            if (visible(cell)) return true;
        return false;
    };
    std::int32_t lastRow = std::int32_t(stream.Below(MaxRows + 2));
    std::int32_t lastCol = std::int32_t(stream.Below(MaxCols + 2));
    for (int pick = 0; pick < 8; ++pick) {
        if (!anyVisible()) return; // the handler draws nothing on a cleared board
        // One cell that is the last one drawn can never be drawn as another.
        if (board.CellCount() == 1 && lastRow == 1 && lastCol == 1) return;
        int draws = 0;
        const RandomSource random = [&](int range) {
            Check(range == (draws % 2 == 0 ? board.Rows : board.Cols),
                  "the demonstration draws a row of the board, then a column");
            Check(++draws < 2000000, "the demonstration's draw ends");
            return stream.Below(range);
        };
        const Cell cell = DemoPick(board, lastRow, lastCol, visible, random);
        Check(board.Contains(cell) && visible(cell), "the pick is a visible cell of the board");
        Check(lastRow == cell.Row && lastCol == cell.Col, "the pick is the last cell drawn");
        // Now and then the pick vanishes, as a matched pair does.
        if (stream.Below(2) == 0)
            shown &= ~(std::uint64_t(1) << ((cell.Row - 1) * MaxCols + (cell.Col - 1)));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TSettings record{};
    if (size > 0) std::memcpy(&record, data, std::min(size, SettingsRecordSize));
    Stream stream(data, size, SettingsRecordSize);

    const Board board = BoardInPlay(record);
    CheckBoard(record, board);
    const Board other{stream.Below(MaxRows + 1), stream.Below(MaxCols + 1)};
    for (int n = 0; n < 3; ++n) {
        const QSize client = ClientSize(stream);
        CheckLayout(client, record.Spacing, board);
        CheckLayout(client, std::int32_t(stream.Below(41)), other);
        CheckLayout(client, std::int32_t(std::uint32_t(stream.Next())), board);
    }
    CheckDeal(stream, board);
    CheckTimeText(stream);
    CheckDemoPicks(stream, board);
    CheckDemoPicks(stream, other);
    return 0;
}
