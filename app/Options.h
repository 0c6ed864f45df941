// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The options window "Параметры", opened from the Game menu: a column of rows, each a group
// of controls that shows what is kept and keeps what the player chose when OK is pressed.
// A new row is a class of its own, wherever its feature lives, and one line in OptionRows
// (app/Options.cpp).

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QWidget;
class TForm1;

class TOptionsRow {
public:
    virtual ~TOptionsRow() = default;
    // Its controls, showing what is kept now.
    virtual QWidget* Build(QWidget* parent) = 0;
    // OK was pressed: keeps what its controls show. True when that changed the game in a way
    // that the next deal takes up, so that OK deals a new game.
    virtual bool Keep() = 0;
};

// A row of one checkbox: a switch of the view, which the deal in play keeps.
class TSwitchRow : public TOptionsRow {
public:
    // context and caption: the caption's source text, for QCoreApplication::translate.
    TSwitchRow(const char* context, const char* caption, std::function<bool()> kept,
               std::function<void(bool on)> keep);
    QWidget* Build(QWidget* parent) override;
    bool Keep() override;
    // Its caption, in the language of the moment.
    void SwitchTexts();

private:
    const char* context_;
    const char* caption_;
    std::function<bool()> kept_;
    std::function<void(bool on)> keep_;
    QCheckBox* box_ = nullptr;
};

// The rows, top to bottom.
std::vector<std::unique_ptr<TOptionsRow>> OptionRows(TForm1& form);
// The row "Игроки" (app/Players.cpp).
std::unique_ptr<TOptionsRow> PlayersRow(TForm1& form);
// The rows "Анимация" (app/Motion.cpp) and "Счёт во время игры" (app/Score.cpp).
std::unique_ptr<TOptionsRow> AnimationRow(TForm1& form);
std::unique_ptr<TOptionsRow> ScoreRow(TForm1& form);

// "Параметры…", the Game menu's item.
QString OptionsItemText();
// Opens the window, modal over the game; OK has every row keep its choice and deals a new
// game when one of them asks for it, "Отмена" and Escape keep nothing.
void RunOptionsWindow(TForm1& form);
