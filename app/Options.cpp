// SPDX-License-Identifier: GPL-3.0-or-later
// The options window: its rows, and OK and "Отмена" under them.

#include "app/Options.h"

#include "app/Language.h"
#include "app/Sounds.h"
#include "app/Unit1.h"
#include "runtime/Seams.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

std::vector<std::unique_ptr<TOptionsRow>> OptionRows(TForm1& form) {
    std::vector<std::unique_ptr<TOptionsRow>> rows;
    rows.push_back(PlayersRow(form));
    rows.push_back(SoundsRow(form));
    rows.push_back(AnimationRow(form));
    rows.push_back(ScoreRow(form));
    rows.push_back(LanguageRow(form));
    return rows;
}

TSwitchRow::TSwitchRow(const char* context, const char* caption, std::function<bool()> kept,
                       std::function<void(bool on)> keep)
    : context_(context), caption_(caption), kept_(std::move(kept)), keep_(std::move(keep)) {}

QWidget* TSwitchRow::Build(QWidget* parent) {
    box_ = new QCheckBox(parent);
    SwitchTexts();
    box_->setChecked(kept_());
    return box_;
}

void TSwitchRow::SwitchTexts() {
    if (box_) box_->setText(QCoreApplication::translate(context_, caption_));
}

// Only the view changes: the deal in play goes on.
bool TSwitchRow::Keep() {
    keep_(box_->isChecked());
    return false;
}

QString OptionsItemText() { return QCoreApplication::translate("Options", "Параметры…"); }

void RunOptionsWindow(TForm1& form) {
    // A window of its own takes the system's font and the application's palette, not the
    // board's.
    QDialog window(&form);
    window.setWindowTitle(QCoreApplication::translate("Options", "Параметры"));
    window.setModal(true); // as exec() would make it, also when a test runs the loop
    auto* layout = new QVBoxLayout(&window);
    const std::vector<std::unique_ptr<TOptionsRow>> rows = OptionRows(form);
    for (const auto& row : rows) layout->addWidget(row->Build(&window));

    auto* ok = new QPushButton(QCoreApplication::translate("Options", "OK"), &window);
    auto* cancel = new QPushButton(QCoreApplication::translate("Options", "Отмена"), &window);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &window, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &window, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    const auto& loop = runtime::Seams().OptionsLoop;
    const int result = loop ? loop(window) : window.exec();
    if (result != QDialog::Accepted) return;
    bool deal = false;
    for (const auto& row : rows) deal = row->Keep() || deal; // every row keeps its own
    if (deal) form.ActNew->Execute();
}
