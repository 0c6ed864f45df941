// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a player could find changed, written out line by line so that a comparison names
// the line that differs: the settings page with the records it works on, and the board with
// the turn it is in.

#include "support/Board.h"

#include <QStringList>

namespace snapshot {

inline QString Frame(const TPanel* p) {
    return QStringLiteral("%1 colour %2").arg(FrameText(p->Frame())).arg(p->Color(), 0, 16);
}

inline QString Record(const TSettings& record) {
    return QString::fromLatin1(SettingsToBytes(record).toHex());
}

} // namespace snapshot

// The page, its samples and boxes, the three records, and whether it is in front.
inline QStringList PageState(TForm1& f) {
    using namespace snapshot;
    QStringList lines{
        QStringLiteral("Settings %1").arg(Record(f.Settings)),
        QStringLiteral("EditSettings %1").arg(Record(f.EditSettings)),
        QStringLiteral("DefaultSettings %1").arg(Record(f.DefaultSettings)),
        QStringLiteral("p1 %1").arg(Frame(f.Page->p1)),
        QStringLiteral("p11 %1").arg(Frame(f.Page->p11)),
        QStringLiteral("boxes %1 %2 %3 %4 %5")
            .arg(f.Page->Edit1->Text(), f.Page->Edit3->Text(), f.Page->Edit4->Text(),
                 f.Page->Edit5->Text(), f.Page->Edit6->Text()),
        QStringLiteral("groups %1 %2 %3")
            .arg(f.Page->Panel5->Color(), 0, 16)
            .arg(f.Page->Panel6->Color(), 0, 16)
            .arg(f.Page->Panel7->Color(), 0, 16),
        QStringLiteral("page in front %1, shown %2")
            .arg(f.Client()->children().indexOf(f.Panel2) >
                 f.Client()->children().indexOf(f.Panel1))
            .arg(f.Panel2->Visible()),
        QStringLiteral("picture shown %1").arg(f.PanelImage->Visible()),
        QStringLiteral("board colour %1").arg(f.Panel1->Color(), 0, 16),
    };
    return lines;
}

// Every tile as it lies and looks, the turn, the timers and the scoreboard.
inline QStringList BoardState(TForm1& f) {
    QStringList lines;
    for (const auto [row, col] : WholeTable) {
        const tcl* t = f.Tiles[row][col];
        const QRect r = t->geometry();
        lines << QStringLiteral("tile %1 %2 %3 hidden %4 at %5,%6 %7x%8")
                     .arg(CellName(row, col))
                     .arg(t->Visible() ? "shown" : "hidden")
                     .arg(snapshot::Frame(t))
                     .arg(t->HiddenColor, 0, 16)
                     .arg(r.x())
                     .arg(r.y())
                     .arg(r.width())
                     .arg(r.height());
    }
    lines << QStringLiteral("turn %1,%2 %3,%4 presses %5 running %6")
                 .arg(f.Play.FirstRow())
                 .arg(f.Play.FirstCol())
                 .arg(f.Play.SecondRow())
                 .arg(f.Play.SecondCol())
                 .arg(f.Play.ClickCount())
                 .arg(f.Play.Running())
          << QStringLiteral("timers %1%2%3%4%5")
                 .arg(f.Timer1->Enabled())
                 .arg(f.Timer2->Enabled())
                 .arg(f.Timer3->Enabled())
                 .arg(f.Timer4->Enabled())
                 .arg(f.Timer5->Enabled())
          << QStringLiteral("scoreboard «%1» «%2»").arg(f.mtime->Caption(), f.mtimes->Caption());
    return lines;
}

// The first line in which two states differ, or nothing.
inline QString FirstDifference(const QStringList& before, const QStringList& after) {
    for (qsizetype n = 0; n < std::min(before.size(), after.size()); ++n)
        if (before[n] != after[n])
            return QStringLiteral("before: %1\n   after: %2").arg(before[n], after[n]);
    return before.size() == after.size() ? QString() : QStringLiteral("the states differ in size");
}
