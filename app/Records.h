// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The records of each board kind: what the menu calls them, and what a screen reader is told
// of the item that brings the news of one beaten. The rest is in TForm1 (app/Records.cpp).

#include <QString>

class QAction;

// The window that shows the news of a record tells a screen reader of it through this.
class RecordNewsView {
public:
    // The item of the menu bar that brings the news, and the news it brings: which records
    // fell (empty while none did).
    virtual const QAction* RecordNewsItem() const = 0;
    virtual QString RecordNewsText() const = 0;

protected:
    ~RecordNewsView() = default;
};

// "Рекорды…", the Game menu's item that opens the records window.
QString RecordsItemText();
// "Рекорд!", the item of the menu bar that shows when a record has fallen.
QString RecordItemText();

// Makes the record item tell a screen reader which records fell (RecordNewsView); once for
// the process.
void InstallRecordAccessibility();
