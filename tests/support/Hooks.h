// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every seam where a test stands in for the player, the generator, the clock or the disk:
// the random source, the clock, the player's locale, the colour and file dialogs (the file
// dialog whole, or only its modal loop), the message box, the error box, the writer of the
// settings record, the media player's module and the listener to what screen readers are
// told. SavedHooks notes them all when it is made
// and puts them all back when it goes, so that whatever a test puts in ends with the test.
// Every GameFixture owns one, made before and gone after everything else it holds.

#include "settings/Settings.h"
#include "vcl/Accessible.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/MPlayer.h"
#include "vcl/RandomClock.h"
#include "vcl/TimeFormat.h"

#include <QLocale>
#include <QString>
#include <functional>
#include <optional>

class SavedHooks {
public:
    SavedHooks() = default;
    ~SavedHooks() {
        vcl::SetRandomSource(random_);
        vcl::SetClock(clock_);
        vcl::SetUserLocale(locale_);
        TColorDialog::Hook = colourDialog_;
        TOpenDialog::Hook = openDialog_;
        TOpenDialog::ExecHook = openDialogLoop_;
        Application->MessageBoxHook = messageBox_;
        Application->ExceptionHook = errorBox_;
        SetRecordWriter(recordWriter_);
        TMediaPlayer::ModuleFile = mediaModule_;
        vcl::SetAccessibilityListener(accessibilityListener_);
    }
    SavedHooks(const SavedHooks&) = delete;
    SavedHooks& operator=(const SavedHooks&) = delete;

private:
    std::function<int(int)> random_ = vcl::ReplacedRandom();
    std::function<double()> clock_ = vcl::ReplacedClock();
    std::optional<QLocale> locale_ = vcl::ReplacedUserLocale();
    decltype(TColorDialog::Hook) colourDialog_ = TColorDialog::Hook;
    decltype(TOpenDialog::Hook) openDialog_ = TOpenDialog::Hook;
    decltype(TOpenDialog::ExecHook) openDialogLoop_ = TOpenDialog::ExecHook;
    decltype(Application->MessageBoxHook) messageBox_ = Application->MessageBoxHook;
    decltype(Application->ExceptionHook) errorBox_ = Application->ExceptionHook;
    TRecordWriter recordWriter_ = ReplacedRecordWriter();
    QString mediaModule_ = TMediaPlayer::ModuleFile;
    vcl::TAccessibilityListener accessibilityListener_ = vcl::ReplacedAccessibilityListener();
};
