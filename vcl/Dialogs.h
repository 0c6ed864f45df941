// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colour dialog and the file-open dialog. A test can answer either instead of the
// player (runtime/Seams.h), so that no modal loop blocks a headless run.

#include "vcl/Graphics.h"

#include <QString>
#include <QWidget>

class TColorDialog : public QObject {
public:
    explicit TColorDialog(QWidget* owner) : QObject(owner), owner_(owner) {}

    TColor Color = clBlack; // shown when the dialog opens; the choice after it is accepted

    // True when the player accepted a colour.
    bool Execute();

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

    // The filter as Qt's file dialog takes it, one "description (patterns)" per entry.
    QStringList NameFilters() const;

private:
    QWidget* owner_;
};
