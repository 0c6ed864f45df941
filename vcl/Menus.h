// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main menu. A top-level item is either a command of the menu bar or the head of a
// submenu; the head's OnClick runs each time its submenu opens, before an item in it
// can be chosen. A caption "-" makes a separator line; "&" marks the access key. An item may
// show a check mark, which only its handler moves, and may have a shortcut key.

#include <QKeySequence>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class TMainMenu;

class TMenuItem : public QObject {
public:
    // A top-level item of the menu bar.
    TMenuItem(TMainMenu* menu, const QString& caption);
    // An item of the submenu of parent.
    TMenuItem(TMenuItem* parent, const QString& caption);

    QString Caption() const;
    void SetCaption(const QString& caption);
    bool Visible() const;
    void SetVisible(bool visible);
    bool Checked() const;
    // Shows the check mark, or the place for it. Choosing the item does not move it.
    void SetChecked(bool checked);
    // A key that chooses the item anywhere in the window, shown beside its caption.
    QKeySequence ShortCut() const;
    void SetShortCut(const QKeySequence& keys);
    bool IsSeparator() const;

    // A screen reader reads an item of the menu bar with a spoken label as the label and
    // its caption ("Время 02:59"), and finds it neither shown nor a place to stop while its
    // caption is blank. The caption on the bar stays as it is. While blank, the item is
    // no stop for the arrow keys walking the bar either, and nothing chooses it: it is
    // disabled, which a blank caption shows as nothing.
    void SetSpokenLabel(const QString& label);
    // A screen reader reads an item by this name instead of its caption ("Игрок 1, пар 3,
    // ходит" for "▶ Игрок 1: 3" on the menu bar; in a submenu, an item with a check mark
    // only: "Значки цветов выключены" for a mark that is off, which it would not tell).
    void SetSpokenName(const QString& name);

    // An item of the menu bar that is hidden is not on the bar at all, neither for the eye
    // nor for a screen reader, which reads the bar's items whether they show or not. Shown,
    // it comes back before the item before (at the end without one).
    void SetOnBar(bool shown, const TMenuItem* before = nullptr);

    // Runs the item as the menu would: a command's handler, or a head's opening handler.
    void Click();

    std::function<void()> OnClick;

    QAction* Action() const { return action_; }
    QMenu* Submenu(); // created on first use
    const std::vector<TMenuItem*>& Items() const { return items_; }

private:
    void Attach(QAction* action);
    static void InstallItemReading();
    // A labelled item is enabled exactly while its caption is not blank.
    void FollowCaption();

    QAction* action_ = nullptr;
    QMenu* submenu_ = nullptr;
    std::vector<TMenuItem*> items_;
};

class TMainMenu : public QObject {
public:
    explicit TMainMenu(QMenuBar* bar);
    QMenuBar* Bar() const { return bar_; }
    const std::vector<TMenuItem*>& Items() const { return items_; }
    // Whether the bar was last used from the keyboard (its access keys, the arrows and
    // Return), not with the mouse: what it opens then shows the keyboard's focus at once.
    bool UsedByKeyboard() const { return byKeyboard_; }
    // The width a bar of this one's font and style takes to show these captions side by
    // side, whatever is on this bar now.
    int WidthOf(const QStringList& captions) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TMenuItem;
    QMenuBar* bar_;
    std::vector<TMenuItem*> items_;
    bool byKeyboard_ = false;
};
