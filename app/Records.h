// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The records of each board kind: what the menu calls them, and what a screen reader is told
// of the item that brings the news of one beaten. The rest is in TForm1 (app/Records.cpp).

#include <QString>

// "Рекорды…", the Game menu's item that opens the records window.
QString RecordsItemText();
// "Рекорд!", the item of the menu bar that shows when a record has fallen.
QString RecordItemText();

// Makes the record item tell a screen reader which records fell (TForm1::RecordNews);
// once for the process.
void InstallRecordAccessibility();
