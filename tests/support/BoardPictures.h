// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The board as a player sees it after each step of one fixed game: tiles dealt, one turned,
// a turn back, a pair found and gone, a symbol shown. A change that must leave the looks of
// a game alone compares these with the pictures tests/data/board/ holds, made the same way
// before it.

#include "support/Board.h"

#include <QImage>
#include <utility>
#include <vector>

// The inside of the window below the menu bar, pixel for pixel.
inline QImage BoardPicture(TForm1& form) {
    QCoreApplication::processEvents();
    return form.Client()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The game of a window just started with the fixture's seed: a name and a picture a step.
inline std::vector<std::pair<QString, QImage>> PicturesOfAGame(GameFixture& game) {
    TForm1& form = game.form();
    game.FinishStartup();
    std::vector<std::pair<QString, QImage>> pictures;
    const auto shot = [&](const char* name) { pictures.emplace_back(name, BoardPicture(form)); };
    shot("dealt");
    const auto pairs = VisiblePairs(form);
    tcl* a = pairs[0].first;
    tcl* b = pairs[0].second;
    tcl* other = pairs[1].first;
    PressTile(other);
    shot("turned");
    form.Timer1->Trigger();
    PressTile(a);
    form.Timer1->Trigger();
    shot("turned-back");
    PressTile(b);
    form.Timer1->Trigger();
    shot("pair-matched");
    form.Timer3->Trigger();
    shot("pair-gone");
    form.SymbolsItem->Click();
    PressTile(other);
    shot("symbol");
    form.Timer1->Trigger();
    form.SymbolsItem->Click();
    return pictures;
}
