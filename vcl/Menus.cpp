// SPDX-License-Identifier: GPL-3.0-or-later
#include "vcl/Menus.h"

#include "vcl/Forms.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

TMainMenu::TMainMenu(QMenuBar* bar) : QObject(bar), bar_(bar) {}

TMenuItem::TMenuItem(TMainMenu* menu, const QString& caption) : QObject(menu) {
    menu->items_.push_back(this);
    Attach(menu->bar_->addAction(caption));
}

TMenuItem::TMenuItem(TMenuItem* parent, const QString& caption) : QObject(parent) {
    parent->items_.push_back(this);
    QMenu* menu = parent->Submenu();
    Attach(caption == QLatin1String("-") ? menu->addSeparator() : menu->addAction(caption));
}

void TMenuItem::Attach(QAction* action) {
    action_ = action;
    connect(action_, &QAction::triggered, this, [this] {
        if (submenu_) return;
        // Qt has already turned a checkable item's mark over; it is the handler's to move.
        if (action_->isCheckable()) action_->setChecked(!action_->isChecked());
        Click();
    });
}

QMenu* TMenuItem::Submenu() {
    if (!submenu_) {
        submenu_ = new QMenu(action_->text(), qobject_cast<QWidget*>(action_->parent()));
        action_->setMenu(submenu_);
        connect(submenu_, &QMenu::aboutToShow, this, [this] { Click(); });
    }
    return submenu_;
}

QString TMenuItem::Caption() const { return action_->text(); }

void TMenuItem::SetCaption(const QString& caption) { action_->setText(caption); }

bool TMenuItem::Visible() const { return action_->isVisible(); }

void TMenuItem::SetVisible(bool visible) { action_->setVisible(visible); }

bool TMenuItem::Checked() const { return action_->isChecked(); }

void TMenuItem::SetChecked(bool checked) {
    action_->setCheckable(true);
    action_->setChecked(checked);
}

QKeySequence TMenuItem::ShortCut() const { return action_->shortcut(); }

void TMenuItem::SetShortCut(const QKeySequence& keys) { action_->setShortcut(keys); }

bool TMenuItem::IsSeparator() const { return action_->isSeparator(); }

void TMenuItem::Click() {
    if (OnClick) vcl::Guarded(OnClick);
}
