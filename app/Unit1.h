// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: every component as designed, every handler, and the state of the game.
//
// Where each handler lives, and the layers this builds on: the Layout of README.md.

#include "app/Rules.h"
#include "settings/Settings.h"
#include "tiles/Unit2.h"
#include "tiles/Unit3.h"
#include "vcl/ActnList.h"
#include "vcl/Dialogs.h"
#include "vcl/Exceptions.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Files.h"
#include "vcl/Forms.h"
#include "vcl/MPlayer.h"
#include "vcl/Menus.h"
#include "vcl/RandomClock.h"
#include "vcl/Rounding.h"
#include "vcl/StdCtrls.h"
#include "vcl/TimeFormat.h"
#include "vcl/Timers.h"

#include <QPointer>
#include <array>
#include <cstdint>

using TObject = QObject;

class TForm1 : public TForm {
public:
    TForm1();
    ~TForm1() override;

    // --- Components ---------------------------------------------------------------
    TPanel* Panel1;     // the board
    TPanel* Panel2;     // the settings page
    TPanel* PanelImage; // the picture panel
    TImage* Image2;
    TImage* Image1;
    TMediaPlayer* MediaPlayer1;

    // The settings page, group by group.
    TPanel* Panel5; // face-down group
    TPanel* p1;     // face-down sample
    TButton* Button3;
    TButton* Button4;
    TPanel* Panel9;
    TEdit* Edit4;
    TUpDown* UpDown4;
    TPanel* Panel8;
    TEdit* Edit3;
    TUpDown* UpDown3;
    TButton* Button6;
    TButton* Button1;
    TPanel* Panel6; // face-up group
    TPanel* p11;    // face-up sample
    TButton* Button10;
    TButton* Button11;
    TPanel* Panel10;
    TEdit* Edit5;
    TUpDown* UpDown5;
    TPanel* Panel11;
    TEdit* Edit6;
    TUpDown* UpDown6;
    TPanel* Panel4;
    TEdit* Edit1;
    TUpDown* UpDown1;
    TPanel* Panel7; // commands
    TButton* Button9;
    TButton* Button14;
    TButton* Button13;
    TPanel* VideoPanel;

    TMainMenu* MainMenu1;
    TMenuItem* Little1;
    TMenuItem* N1;
    TMenuItem* N2;
    TMenuItem* N3;
    TMenuItem* N15;
    TMenuItem* N4;
    TMenuItem* N5;
    TMenuItem* N6;
    TMenuItem* N10;
    TMenuItem* N13;
    TMenuItem* N14;
    TMenuItem* N20;
    TMenuItem* N22;
    TMenuItem* N11;
    TMenuItem* mtime;
    TMenuItem* mtimes;

    TAction* ActSetColors;
    TAction* ActRandomize1;
    TAction* ActRandomize2;
    TAction* ActRememberD;
    TAction* ActAssignM;
    TAction* ActResize;
    TAction* ActSmall;
    TAction* ActLarge;
    TAction* ActOk;
    TAction* ActTunes;
    TAction* actCreate;
    TAction* ActNew;
    TAction* ActCansel;

    TTimer* Timer1; // 110 ms: the check of a turn
    TTimer* Timer2; // 220 ms: the settings applied once more after start-up
    TTimer* Timer3; // 55 ms: a matched pair vanishes
    TTimer* Timer4; // 2000 ms: the next game after a cleared board
    TTimer* Timer5; // 500 ms, repeating: one pick of the demonstration

    TColorDialog* ColorDialog1;
    TOpenDialog* OpenDialog1;

    // The keyboard's mark, made with the first arrow key: until then the window holds
    // exactly what it was designed with.
    TFocusFrame* KeyMark = nullptr;

    // --- State of the game --------------------------------------------------------
    TSettings Settings{};        // live settings
    TSettings EditSettings{};    // the settings page's working copy
    TSettings DefaultSettings{}; // captured from the window as designed
    QString StartDir;            // the current directory at start-up

    // Tiles[row][col], rows 1..6 and columns 1..8; index 0 is unused.
    std::array<std::array<tcl*, MaxCols + 1>, MaxRows + 1> Tiles{};

    std::uint8_t FirstRow = 0; // the open tile, waiting for its partner; 0 = none
    std::uint8_t FirstCol = 0;
    std::uint8_t SecondRow = 0; // the tile accepted last
    std::uint8_t SecondCol = 0;
    double StartTime = 0;         // time of day of the game's first press, fraction of a day
    std::int32_t ClickCount = 0;  // presses counted in this game
    std::int32_t LastDemoRow = 0; // the last cell the demonstration drew
    std::int32_t LastDemoCol = 0;
    // Tag (inherited) is the game-running flag: 1 from the first press until the board
    // is cleared, 0 otherwise.
    Cell Mark{1, 1};        // the cell the keyboard's mark is on
    bool MarkShown = false; // from an arrow key to the next press of a mouse button

    // The tile at a cell of Tiles; throws for a cell outside the table.
    tcl* TileAt(int row, int col) const;
    // Whether a tile shows its secret colour to the player (see Turns.cpp).
    bool ShowsItsColour(const tcl* tile) const;

    // --- Handlers -------------------------------------------------------------------
    void FormCreate(TObject* Sender);
    void FormResize(TObject* Sender);
    void FormClose(TObject* Sender);
    void actCreateExecute(TObject* Sender);
    void ActRememberDExecute(TObject* Sender);
    void ActAssignMExecute(TObject* Sender);
    void Little1Click(TObject* Sender);
    void N5Click(TObject* Sender);
    void Timer2Timer(TObject* Sender);

    void N1Click(TObject* Sender);
    void N2Click(TObject* Sender);
    void N3Click(TObject* Sender);
    void ActSetColorsExecute(TObject* Sender);
    void ActRandomize1Execute(TObject* Sender);
    void ActRandomize2Execute(TObject* Sender);
    void ActResizeExecute(TObject* Sender);

    // Steps 2 to 9 of a press on a tile, shared by the player's press and the
    // demonstration's pick.
    void PlayTile(tcl* tile);
    void Timer1Timer(TObject* Sender);
    void Timer3Timer(TObject* Sender);
    void Timer4Timer(TObject* Sender);
    bool AllCleared();
    void mtimeClick(TObject* Sender);
    void mtimesClick(TObject* Sender);
    void Panel1Click(TObject* Sender);

    void N15Click(TObject* Sender);
    void Timer5Timer(TObject* Sender);

    void N6Click(TObject* Sender);
    void ActTunesExecute(TObject* Sender);
    void ActOkExecute(TObject* Sender);
    void Button14Click(TObject* Sender);
    void Button9Click(TObject* Sender);
    void Button3Click(TObject* Sender);
    void Button4Click(TObject* Sender);
    void Button10Click(TObject* Sender);
    void Button11Click(TObject* Sender);
    void Edit1Change(TObject* Sender);
    void Edit3Change(TObject* Sender);
    void Edit4Change(TObject* Sender);
    void Edit5Change(TObject* Sender);
    void Edit6Change(TObject* Sender);
    void Button6Click(TObject* Sender);
    void Button1Click(TObject* Sender);

    void N13Click(TObject* Sender);
    void N14Click(TObject* Sender);
    void N20Click(TObject* Sender);
    void N22Click(TObject* Sender);
    void MediaPlayer1Notify(TObject* Sender);

    void N10Click(TObject* Sender);
    void Image1Click(TObject* Sender);
    void Image2Click(TObject* Sender);
    void N11Click(TObject* Sender);

    void FormKeyDown(TObject* Sender, int& Key, Qt::KeyboardModifiers Shift, bool Held);
    void MoveMark(int rows, int cols);
    void FollowMark(); // after every layout of the board
    void HideMark();
    void PressMarkedTile();
    // The tile a screen reader is to take as focused: the marked one while the board is
    // what the player sees, else none.
    tcl* MarkedTile() const;

private:
    // Counts the deals. A check or a vanishing step armed on an earlier deal finds its
    // tiles dealt anew and leaves the new board alone.
    std::uint32_t DealCount = 0;
    std::uint32_t TurnDeal = 0; // the deal on which the pending check was armed

    // After every tile in play has been turned face down: no tile is open any more.
    void EndTurnFaceDown();

    // The settings page while it cannot be seen, and again when it is in front.
    void PageOutOfReach();
    void PageInReach();
    QPointer<QWidget> PageFocus; // the page's control that had the focus last

    void CreateComponents();
    void CreateSettingsPage();
    void CreateMenu();
    void CreateActions();
};

// The one main window; set before its construction goes any further, so that the
// start-up and the look routines can reach it.
extern TForm1* Form1;
