// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colour dialog and the file-open dialog. Each can be replaced for tests by a hook
// that answers instead of the player, so that no modal loop blocks a headless run.

#include "vcl/Graphics.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QFileDialog;

class TColorDialog : public QObject {
public:
    explicit TColorDialog(QWidget* owner) : QObject(owner), owner_(owner) {}

    TColor Color = clBlack; // shown when the dialog opens; the choice after it is accepted

    // True when the player accepted a colour.
    bool Execute();

    // Replaces the dialog: gets the colour it would open with, returns the colour chosen
    // or nothing for a cancel.
    static inline std::function<std::optional<TColor>(TColor initial)> Hook;

private:
    QWidget* owner_;
};

class TOpenDialog : public QObject {
public:
    explicit TOpenDialog(QWidget* owner) : QObject(owner), owner_(owner) {}

    // Pairs of description and pattern list, separated by vertical bars.
    QString Filter;
    int FilterIndex = 1; // 1-based entry selected
    QString InitialDir;  // where the dialog starts when FileName names no folder
    QString FileName;    // full name confirmed last

    // True when the player confirmed a name; FileName and FilterIndex then hold it.
    bool Execute();

    struct Answer {
        QString fileName;
        int filterIndex;
    };
    // Replaces the dialog: sees the dialog as it would open, returns the confirmed name.
    static inline std::function<std::optional<Answer>(const TOpenDialog& dialog)> Hook;
    // Replaces only the modal loop of the real dialog: gets it ready to be shown and returns
    // how it was left (QDialog::Accepted or Rejected), so that a test can show it, act on
    // its controls as the player would, and accept it without a loop of its own.
    static inline std::function<int(QFileDialog& dialog)> ExecHook;

    // The filter as Qt's file dialog takes it, one "description (patterns)" per entry.
    QStringList NameFilters() const;

private:
    QWidget* owner_;
};
