// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told of the tiles: a name for each, its state, its one action,
// and when its name changes.

#include "app/Accessibility.h"

#include "app/Unit1.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>

namespace {

const QString OpenText = QStringLiteral("Открыть");

// Whether the player can see the board: neither the settings page nor the picture covers it.
bool BoardInSight(const TForm1& form) {
    return !form.Panel2->Visible() && !form.PanelImage->Visible();
}

bool InPlay(const TForm1& form, const tcl* tile) {
    return BoardInPlay(form.Settings).Contains({tile->i, tile->k});
}

// A tile's name follows its looks and its visibility: whenever it is painted, shown or
// hidden, a name that differs from the one told last is told to the screen reader.
class NameWatcher : public QObject {
public:
    explicit NameWatcher(tcl* tile) : QObject(tile), tile_(tile) {
        told_ = TileName(*Form1, tile);
        tile->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Paint || type == QEvent::Show || type == QEvent::Hide) && Form1) {
            const QString name = TileName(*Form1, tile_);
            if (name != told_) {
                told_ = name;
                QAccessibleEvent changed(tile_, QAccessible::NameChanged);
                QAccessible::updateAccessibility(&changed);
            }
        }
        return false;
    }

private:
    tcl* tile_;
    QString told_;
};

class TileAccessible : public QAccessibleWidget {
public:
    explicit TileAccessible(tcl* tile) : QAccessibleWidget(tile, QAccessible::Button) {
        new NameWatcher(tile);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && Form1) return TileName(*Form1, Tile());
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (!Form1) return state;
        // Under the page or the picture a tile is there but out of sight.
        if (!BoardInSight(*Form1)) state.offscreen = true;
        state.focusable = InPlay(*Form1, Tile());
        state.focused = Form1->MarkedTile() == Tile();
        return state;
    }

    // The cell, also while a vanishing tile shrinks and after it has gone.
    QRect rect() const override {
        if (!Form1 || !InPlay(*Form1, Tile())) return QAccessibleWidget::rect();
        const QRect cell =
            CellRect(QSize(Form1->ClientWidth(), Form1->ClientHeight()), Form1->Settings.Spacing,
                     BoardInPlay(Form1->Settings), {Tile()->i, Tile()->k});
        return QRect(Form1->Client()->mapToGlobal(cell.topLeft()), cell.size());
    }

    QStringList actionNames() const override {
        return Pressable() ? QStringList{pressAction()} : QStringList{};
    }
    QString localizedActionName(const QString& action) const override {
        return action == pressAction() ? OpenText : QAccessibleWidget::localizedActionName(action);
    }
    QString localizedActionDescription(const QString& action) const override {
        return action == pressAction() ? OpenText
                                       : QAccessibleWidget::localizedActionDescription(action);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& action) override {
        if (action == pressAction() && Pressable()) Tile()->Press();
    }

private:
    tcl* Tile() const { return static_cast<tcl*>(widget()); }
    // What the mouse can press: a tile that is shown, on a board in sight.
    bool Pressable() const { return Form1 && Tile()->Visible() && BoardInSight(*Form1); }
};

QAccessibleInterface* TileFactory(const QString&, QObject* object) {
    if (auto* tile = dynamic_cast<tcl*>(object)) return new TileAccessible(tile);
    return nullptr;
}

} // namespace

void InstallTileAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(TileFactory);
        return true;
    }();
    (void)installed;
}

QString TileName(const TForm1& form, const tcl* tile) {
    if (!InPlay(form, tile)) return {};
    const QString cell = QStringLiteral("Ряд %1, столбец %2: ").arg(tile->i).arg(tile->k);
    if (!tile->Visible()) return cell + QStringLiteral("найдена");
    if (form.ShowsItsColour(tile)) return cell + PaletteColourName(tile->HiddenColor);
    return cell + QStringLiteral("закрыта");
}

void TellFocus(tcl* tile) {
    QAccessibleEvent focus(tile, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}
