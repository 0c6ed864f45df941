// SPDX-License-Identifier: GPL-3.0-or-later
#include "vcl/Dialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>

bool TColorDialog::Execute() {
    std::optional<TColor> chosen;
    if (Hook) {
        chosen = Hook(Color);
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

bool TOpenDialog::Execute() {
    std::optional<Answer> answer;
    if (Hook) {
        answer = Hook(*this);
    } else {
        QFileDialog dialog(owner_);
        dialog.setFileMode(QFileDialog::AnyFile); // a typed name is taken as it stands
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setOption(QFileDialog::ReadOnly, false);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        const QStringList filters = NameFilters();
        dialog.setNameFilters(filters);
        if (FilterIndex >= 1 && FilterIndex <= filters.size())
            dialog.selectNameFilter(filters[FilterIndex - 1]);
        if (!FileName.isEmpty()) {
            dialog.setDirectory(QFileInfo(FileName).absolutePath());
            dialog.selectFile(QFileInfo(FileName).fileName());
        } else if (!InitialDir.isEmpty()) {
            dialog.setDirectory(InitialDir);
        }
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            answer = Answer{dialog.selectedFiles().constFirst(),
                            int(filters.indexOf(dialog.selectedNameFilter())) + 1};
    }
    if (!answer) return false;
    FileName = answer->fileName;
    FilterIndex = answer->filterIndex;
    return true;
}
