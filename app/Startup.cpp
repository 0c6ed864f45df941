// SPDX-License-Identifier: GPL-3.0-or-later
// Creation and start-up of the window, resizing, the Game menu, Exit, the settings file (the
// defaults captured from the window as designed, loading, and saving at close) and the
// profile beside it.

#include "app/Unit1.h"

void TForm1::FormCreate(TObject*) {
    try {
        actCreate->Execute();
    } catch (const std::exception&) {
        // A start-up that fails is blamed on the settings file: without it the second run
        // starts from the defaults. A failure of that run reaches the error box.
        runtime::DeleteFile(SettingsFileName);
        actCreate->Execute();
    }
}

void TForm1::actCreateExecute(TObject*) {
    PanelImage->SetAlign(TAlign::alClient);
    runtime::Randomize();
    StartDir = runtime::GetCurrentDir();
    ActRememberD->Execute();
    ActAssignM->Execute();
    EditSettings = Settings;

    // A maximized start places the window at its stored bounds all the same, before it is
    // maximized: they become its normal bounds, so leaving the maximized state returns to
    // them, and a close after that stores them again instead of the designed ones.
    SetTop(Settings.WinTop);
    SetLeft(Settings.WinLeft);
    SetWidth(Settings.WinWidth);
    SetHeight(Settings.WinHeight);
    // A placement from a screen that is gone, or from a larger desk, would open the window
    // where the player cannot reach its title bar: it opens on the nearest screen instead.
    // Settings keeps what was stored; the close stores where the window is by then.
    BringWithinReach();
    if (Settings.Maximized != 0) SetWindowState(TWindowState::wsMaximized);

    ActTunes->Execute();
    Panel2->SendToBack();
    PageOutOfReach();
    // The frames of the samples, which are the tiles' looks, captured back.
    Settings.DownFrame = FrameStyle(Looks.Down);
    Settings.UpFrame = FrameStyle(Looks.Up);

    for (const auto [row, col] : WholeTable) {
        delete Tiles[row][col]; // left by a first run that failed
        tcl* tile = CreateTile(Client(), &Looks, Settings.DownColor, row, col);
        tile->OnPress = [this](tcl& pressed, bool byMouse) { TilePressed(pressed, byMouse); };
        Tiles[row][col] = tile;
    }

    // The board noted for this start: a byte other than 0 the small one, 0 the large one.
    BoardActions[KindIndex(KindOfSmallBoard(Settings.SmallBoard))]->Execute();

    Timer2->SetEnabled(true);
    Page.ShowSpacing(Settings.Spacing);
    Panel1->SetColor(Settings.BackColor);
}

void TForm1::ActRememberDExecute(TObject*) {
    DefaultSettings.Cols = 6;
    DefaultSettings.Rows = 4;
    DefaultSettings.SmallBoard = 1;
    // The page as it stands: as designed, or as a first run that failed has filled it.
    const TPageShows page = Page.Shown();
    DefaultSettings.Spacing = page.Spacing;
    DefaultSettings.BackColor = Color();
    DefaultSettings.WinLeft = Left();
    DefaultSettings.WinTop = Top();
    DefaultSettings.WinWidth = Width();
    DefaultSettings.WinHeight = Height();
    DefaultSettings.UpFrame = FrameStyle(page.Looks.Up);
    DefaultSettings.DownFrame = FrameStyle(page.Looks.Down);
    DefaultSettings.DownColor = page.Looks.DownColor;
    DefaultSettings.UpColor = page.UpColor;
}

void TForm1::ActAssignMExecute(TObject*) {
    if (const auto loaded = ReadSettingsFile(SettingsFileName)) {
        Settings = *loaded;
    } else {
        Settings = DefaultSettings;
        runtime::DeleteFile(SettingsFileName);
    }
    // A face-down bevel of width 0 marks a record that is no good.
    if (Settings.DownFrame.BevelWidth == 0) {
        Settings = DefaultSettings;
        runtime::DeleteFile(SettingsFileName);
    }
}

void TForm1::FormResize(TObject*) {
    // Size changes come before the tiles exist, too; a layout that fails just does not
    // happen.
    try {
        ActResize->Execute();
    } catch (const std::exception&) {
    }
}

void TForm1::Little1Click(TObject*) {
    ActCansel->Execute();
    Timer5->SetEnabled(false);
    PanelImage->SetVisible(false);
    SymbolsItemTexts();
    TakeUpPlayers();
}

void TForm1::N5Click(TObject*) { Application->Terminate(); }

void TForm1::Timer2Timer(TObject*) {
    ActTunes->Execute();
    ActOk->Execute();
    Timer2->SetEnabled(false);
}

Profile& TForm1::GameProfile() {
    if (!profile_) profile_ = std::make_unique<Profile>(Profile::StandardFileName());
    return *profile_;
}

void TForm1::FormClose(TObject*) {
    // A save that fails leaves the previous record as it was (see WriteSettingsFile), so
    // the next start finds the settings of the last close that did succeed.
    try {
        if (WindowState() == TWindowState::wsMaximized) {
            Settings.Maximized = 1;
        } else {
            Settings.WinTop = Top();
            Settings.WinLeft = Left();
            Settings.WinWidth = WidthToKeep();
            Settings.WinHeight = Height();
            Settings.Maximized = 0;
        }
        if (!runtime::SetCurrentDir(StartDir)) throw EInOutError("start directory is gone");
        if (!WriteSettingsFile(SettingsFileName, Settings))
            throw EInOutError("settings file not written");
    } catch (const std::exception&) {
        // The window closes all the same, and nothing is said.
    }
}
