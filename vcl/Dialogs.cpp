// SPDX-License-Identifier: GPL-3.0-or-later
#include "vcl/Dialogs.h"

#include "runtime/Seams.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>

bool TColorDialog::Execute() {
    std::optional<TColor> chosen;
    if (const auto& hook = runtime::Seams().ColourDialog) {
        chosen = hook(Color);
    } else {
        QColorDialog dialog(ToQColor(Color, owner_->palette()), owner_);
        if (dialog.exec() == QDialog::Accepted) chosen = FromQColor(dialog.selectedColor());
    }
    if (!chosen) return false;
    Color = *chosen;
    return true;
}

QStringList TOpenDialog::NameFilters() const {
    const QStringList parts = Filter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // "*.*" stands for every name, also one without a dot, as on the desktop this was
        // first made for; to Qt it means names with a dot only.
        for (QString& pattern : patterns)
            if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
        filters << parts[i] + QLatin1String(" (") + patterns.join(QLatin1Char(' ')) +
                       QLatin1Char(')');
    }
    return filters;
}

namespace {
// The place of the entry that Qt reports as chosen. Qt reports an entry as it keeps it, or,
// while it hides the patterns, by its description alone; both with runs of blanks made
// single.
int IndexOfEntry(const QStringList& entries, const QString& reported) {
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const qsizetype patterns = entries[i].lastIndexOf(QLatin1String(" ("));
        if (reported == entries[i] ||
            (patterns >= 0 && reported == entries[i].left(patterns).simplified()))
            return int(i);
    }
    return -1;
}
} // namespace

bool TOpenDialog::Execute() {
    std::optional<runtime::OpenAnswer> answer;
    if (const auto& hook = runtime::Seams().OpenDialog) {
        answer = hook({Filter, FilterIndex, InitialDir, FileName});
    } else {
        QFileDialog dialog(owner_);
        dialog.setFileMode(QFileDialog::AnyFile); // a typed name is taken as it stands
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setOption(QFileDialog::ReadOnly, false);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        // Each description names its patterns already; Qt would add them once more.
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        dialog.setNameFilters(NameFilters());
        // Qt keeps and reports the entries with their runs of blanks made single, so the
        // choice is kept as a place in its own list, never as a text.
        const QStringList entries = dialog.nameFilters();
        if (FilterIndex >= 1 && FilterIndex <= entries.size())
            dialog.selectNameFilter(entries[FilterIndex - 1]);
        if (!FileName.isEmpty()) {
            dialog.setDirectory(QFileInfo(FileName).absolutePath());
            dialog.selectFile(QFileInfo(FileName).fileName());
        } else if (!InitialDir.isEmpty()) {
            dialog.setDirectory(InitialDir);
        }
        const auto& loop = runtime::Seams().OpenDialogLoop;
        const int result = loop ? loop(dialog) : dialog.exec();
        if (result == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            answer = runtime::OpenAnswer{dialog.selectedFiles().constFirst(),
                                         IndexOfEntry(entries, dialog.selectedNameFilter()) + 1};
    }
    if (!answer) return false;
    FileName = answer->FileName;
    FilterIndex = answer->FilterIndex;
    return true;
}
