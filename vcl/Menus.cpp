// SPDX-License-Identifier: GPL-3.0-or-later
#include "vcl/Menus.h"

#include "vcl/Forms.h"

#include <QAccessibleObject>
#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>

namespace {

// Turns menu items into QActions on a menu bar or in its submenus, and gives some of those actions
// a reading of their own for screen readers. A TMenuItem makes its action, and both the action's
// trigger and the opening of its submenu end in Click, which runs OnClick. Spoken texts travel as
// dynamic properties on the action, under the two keys below. The accessible classes read these
// and the action's state afresh at each query, so a changed caption needs no further step. The
// factory chooses between the two readings by the action's parent, check mark and properties.
const char* const SpokenLabel = "vcl.spokenLabel";
const char* const SpokenName = "vcl.spokenName";

// An item of the menu bar with a spoken label, as a screen reader reads it.
class LabelledItemAccessible : public QAccessibleObject, public QAccessibleActionInterface {
public:
    explicit LabelledItemAccessible(QAction* action) : QAccessibleObject(action) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The class has two bases at different addresses, and the result leaves as void*, so the
        // cast to the action interface has to happen here; a plain "this" would point at the wrong
        // base.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(Bar());
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || Blank()) return {};
        // The spoken name goes before the label, as SetSpokenName on a bar item sets both
        // properties. Without a name, label "Время" and caption " 02:59 " give "Время 02:59".
        if (const QVariant name = Action()->property(SpokenName); name.isValid())
            return name.toString();
        return Action()->property(SpokenLabel).toString() + QLatin1Char(' ') +
               Action()->text().trimmed();
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        const QMenuBar* bar = Bar();
        // A blank item returns here, before focusable is set, so it is reported neither as shown
        // nor as a place to stop.
        if (Blank() || !Action()->isVisible() || !bar || !bar->isVisible()) {
            state.invisible = true;
            return state;
        }
        state.focusable = true;
        if (bar->activeAction() == Action()) state.focused = true;
        if (!Action()->isEnabled()) state.disabled = true;
        return state;
    }
    QRect rect() const override {
        const QMenuBar* bar = Bar();
        if (!bar || Blank()) return {};
        const QRect local = bar->actionGeometry(Action());
        // The geometry is relative to the bar while a screen reader wants screen coordinates; only
        // the corner needs mapping, the size stays.
        return QRect(bar->mapToGlobal(local.topLeft()), local.size());
    }

    QStringList actionNames() const override {
        return Blank() ? QStringList{} : QStringList{pressAction()};
    }
    void doAction(const QString& name) override {
        if (name == pressAction() && !Blank()) Action()->trigger();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QAction* Action() const { return static_cast<QAction*>(object()); }
    // Goes by the action's parent, not by the bar's list of actions: an item that SetOnBar has
    // taken off still finds its bar.
    QMenuBar* Bar() const { return qobject_cast<QMenuBar*>(Action()->parent()); }
    bool Blank() const { return Action()->text().trimmed().isEmpty(); }
};

// An item of a submenu with a check mark, as a screen reader reads it: a menu item named
// after its caption or its spoken name, with its check mark. Qt tells a screen reader only
// of a check mark that is there, and nothing of one that is not: a spoken name that says
// both ways is what is heard. The item is read so from the moment it has a check mark, as a
// screen reader keeps the reading it met first.
class SpokenSubmenuItemAccessible : public QAccessibleObject, public QAccessibleActionInterface {
public:
    explicit SpokenSubmenuItemAccessible(QAction* action) : QAccessibleObject(action) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(Menu());
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const QVariant name = Action()->property(SpokenName);
            // The access key mark is not for the ear: "&Pause" is read as "Pause".
            return name.isValid() ? name.toString()
                                  : QString(Action()->text()).remove(QLatin1Char('&'));
        }
        if (t == QAccessible::Accelerator)
            return Action()->shortcut().toString(QKeySequence::NativeText);
        return {};
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        const QMenu* menu = Menu();
        if (!menu || !menu->isVisible() || !Action()->isVisible()) state.invisible = true;
        if (menu && menu->activeAction() == Action()) state.focused = true;
        state.focusable = true;
        // Two separate facts: an item whose mark is off is still checkable, only not checked.
        state.checkable = Action()->isCheckable();
        state.checked = Action()->isChecked();
        if (!Action()->isEnabled()) state.disabled = true;
        return state;
    }
    QRect rect() const override {
        const QMenu* menu = Menu();
        if (!menu) return {};
        const QRect local = menu->actionGeometry(Action());
        return QRect(menu->mapToGlobal(local.topLeft()), local.size());
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        // Goes through the action, so the handler connected in Attach runs just as for a mouse
        // click, and a disabled item does nothing.
        if (name == pressAction()) Action()->trigger();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QAction* Action() const { return static_cast<QAction*>(object()); }
    QMenu* Menu() const { return qobject_cast<QMenu*>(Action()->parent()); }
};

// Picks the reading for an action. A checkable submenu item is tested first, whatever properties
// it has, because the other reading looks for a menu bar as parent. A null result leaves the
// object to Qt's usual reading.
QAccessibleInterface* LabelledItemFactory(const QString&, QObject* object) {
    auto* action = qobject_cast<QAction*>(object);
    if (action && qobject_cast<QMenu*>(action->parent()) && action->isCheckable())
        return new SpokenSubmenuItemAccessible(action);
    if (action &&
        (action->property(SpokenLabel).isValid() || action->property(SpokenName).isValid()))
        return new LabelledItemAccessible(action);
    return nullptr;
}

} // namespace

TMainMenu::TMainMenu(QMenuBar* bar) : QObject(bar), bar_(bar) { bar->installEventFilter(this); }

// Measures on a temporary bar that is never shown, so the real one is not disturbed. Having no
// parent, it must be given the style and font, or the width would be that of the application's
// defaults.
int TMainMenu::WidthOf(const QStringList& captions) const {
    QMenuBar probe;
    probe.setStyle(bar_->style());
    probe.setFont(bar_->font());
    for (const QString& caption : captions) probe.addAction(caption);
    return probe.sizeHint().width();
}

// Only notes which device was used last; other events leave the flag alone. Returning false lets
// the bar handle the event as usual.
bool TMainMenu::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::Shortcut: byKeyboard_ = true; break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: byKeyboard_ = false; break;
    default: break;
    }
    return false;
}

TMenuItem::TMenuItem(TMainMenu* menu, const QString& caption) : QObject(menu) {
    menu->items_.push_back(this);
    Attach(menu->bar_->addAction(caption));
}

TMenuItem::TMenuItem(TMenuItem* parent, const QString& caption) : QObject(parent) {
    parent->items_.push_back(this);
    // Asking for the submenu creates it if need be, so an item becomes a head by getting its first
    // child.
    QMenu* menu = parent->Submenu();
    Attach(caption == QLatin1String("-") ? menu->addSeparator() : menu->addAction(caption));
}

void TMenuItem::Attach(QAction* action) {
    action_ = action;
    connect(action_, &QAction::triggered, this, [this] {
        // A head's handler belongs to the opening of its submenu, connected in Submenu; running it
        // here too could call it twice.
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
        // Connected once, as this block runs only for the first call. The signal comes before the
        // menu appears, so the handler can still change the items.
        connect(submenu_, &QMenu::aboutToShow, this, [this] { Click(); });
    }
    return submenu_;
}

QString TMenuItem::Caption() const { return action_->text(); }

void TMenuItem::SetCaption(const QString& caption) {
    action_->setText(caption);
    if (submenu_) submenu_->setTitle(caption);
    FollowCaption();
}

// Called after a change of caption or label. With a label set, "02:59" enables the item and "  "
// disables it; without one, the enabled state is left alone.
void TMenuItem::FollowCaption() {
    if (action_->property(SpokenLabel).isValid())
        action_->setEnabled(!action_->text().trimmed().isEmpty());
}

bool TMenuItem::Visible() const { return action_->isVisible(); }

void TMenuItem::SetVisible(bool visible) { action_->setVisible(visible); }

bool TMenuItem::Checked() const { return action_->isChecked(); }

void TMenuItem::SetChecked(bool checked) {
    // Comes before the item turns checkable, so that the factory is in place when the item first
    // qualifies for the submenu reading. The item stays checkable even when checked is false,
    // which keeps the place for the mark.
    InstallItemReading();
    action_->setCheckable(true);
    action_->setChecked(checked);
}

QKeySequence TMenuItem::ShortCut() const { return action_->shortcut(); }

void TMenuItem::SetShortCut(const QKeySequence& keys) { action_->setShortcut(keys); }

bool TMenuItem::IsSeparator() const { return action_->isSeparator(); }

void TMenuItem::InstallItemReading() {
    // The initialiser of a static local runs once, however many items ask, and not before one
    // needs a special reading.
    static const bool installed = [] {
        QAccessible::installFactory(LabelledItemFactory);
        return true;
    }();
    (void)installed;
}

void TMenuItem::SetSpokenLabel(const QString& label) {
    InstallItemReading();
    // The property has to be set before FollowCaption, which does nothing without it; an item with
    // a blank caption is thus disabled at once.
    action_->setProperty(SpokenLabel, label);
    FollowCaption();
}

void TMenuItem::SetSpokenName(const QString& name) {
    if (qobject_cast<QMenu*>(action_->parent())) { // an item with a check mark, read so
        action_->setProperty(SpokenName, name);
        return;
    }
    // Setting the label property, whatever its text, also ties the item's enabled state to its
    // caption, and replaces a label given earlier.
    SetSpokenLabel(QString()); // the same reading, the label unused
    action_->setProperty(SpokenName, name);
}

void TMenuItem::SetOnBar(bool shown, const TMenuItem* before) {
    auto* bar = qobject_cast<QMenuBar*>(action_->parent());
    if (!bar) return;
    // The bar itself is asked, so repeated calls neither insert the action twice nor move one that
    // is already there.
    const bool there = bar->actions().contains(action_);
    if (there && !shown) bar->removeAction(action_);
    if (!there && shown) {
        QAction* next = before ? before->action_ : nullptr;
        // When the item before is itself off the bar, the null pointer makes Qt append the action
        // at the end.
        bar->insertAction(next && bar->actions().contains(next) ? next : nullptr, action_);
    }
    // Needed besides the removal: the action keeps its parent, and its reading tells by this flag
    // that it is not shown.
    action_->setVisible(shown);
}

// Does not ask whether the item is enabled or visible; a direct call runs the handler regardless.
// An item without a handler does nothing.
void TMenuItem::Click() {
    if (OnClick) vcl::Guarded(OnClick);
}
