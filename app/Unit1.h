// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: every component as designed, every handler, and the state of the game.
//
// Where each handler lives, and the layers this builds on: the Layout of README.md.

#include "app/Accessibility.h"
#include "app/Players.h"
#include "app/Records.h"
#include "app/SettingsPage.h"
#include "app/Sounds.h"
#include "model/Game.h"
#include "model/Opponent.h"
#include "model/Record.h"
#include "rules/Records.h"
#include "rules/Result.h"
#include "rules/Rules.h"
#include "runtime/Exceptions.h"
#include "runtime/Files.h"
#include "runtime/Language.h"
#include "runtime/RandomClock.h"
#include "runtime/TimeFormat.h"
#include "settings/Profile.h"
#include "settings/Settings.h"
#include "tiles/Unit2.h"
#include "tiles/Unit3.h"
#include "vcl/Accessible.h"
#include "vcl/ActnList.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/MPlayer.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/Timers.h"

#include <QCoreApplication>
#include <QPointer>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class TBoardWatch;
class TMotion;

class TForm1 : public TForm, public BoardView, public RecordNewsView {
    // tr(): the window's texts are written in Russian and translated (translations/).
    Q_DECLARE_TR_FUNCTIONS(TForm1)

public:
    TForm1();
    ~TForm1() override;

    // The least outer size of the window; while two play, the players' bar may ask more.
    static constexpr int LeastWidth = 512;
    static constexpr int LeastHeight = 326;

    // --- Components ---------------------------------------------------------------
    TPanel* Panel1;     // the board
    TPanel* Panel2;     // the settings page's panel; what it holds: Page
    TPanel* PanelImage; // the picture panel
    TImage* Image2;
    TImage* Image1;
    TMediaPlayer* MediaPlayer1;

    TMainMenu* MainMenu1;
    TMenuItem* Little1;
    TMenuItem* N1;
    TMenuItem* N2; // the small board's item of BoardItems
    TMenuItem* N3; // the large board's
    TMenuItem* N15;
    TMenuItem* Records1;    // "Рекорды…": the records window
    TMenuItem* SymbolsItem; // "Значки цветов": the colour symbols on or off
    TMenuItem* OptionsItem; // "Параметры…": the options window (app/Options.h)
    TMenuItem* HowToPlay1;  // "Как играть": how the game is played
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
    // "Рекорд!", in the bar after the scoreboard while the board cleared last beat a record.
    TMenuItem* mrecord = nullptr;
    // While two take turns: an item of each player in the bar, after the five menus and
    // before the scoreboard ("▶ Игрок 1: 3", "Компьютер: 5"), and after the scoreboard
    // the outcome of a cleared board ("Победил игрок 1", "Ничья"). For one player none of
    // them is on the bar.
    std::array<TMenuItem*, 2> PlayerItems{};
    TMenuItem* moutcome = nullptr;
    // The Game menu's item of each board kind, in the order of BoardKinds, and the action
    // that deals it (ActSmall and ActLarge are those of the small and the large board).
    std::array<TMenuItem*, BoardKinds.size()> BoardItems{};
    std::array<TAction*, BoardKinds.size()> BoardActions{};

    TAction* ActSetColors;
    TAction* ActRandomize1;
    TAction* ActRandomize2;
    TAction* ActRememberD;
    TAction* ActAssignM;
    TAction* ActResize;
    TAction* ActSmall; // runs N2Click
    TAction* ActLarge; // runs N3Click
    TAction* ActOk;
    TAction* ActTunes;
    TAction* actCreate;
    TAction* ActNew;
    TAction* ActCansel;

    TTimer* Timer1;        // 110 ms: the check of a turn
    TTimer* Timer2;        // 220 ms: the settings applied once more after start-up
    TTimer* Timer3;        // 55 ms: a matched pair vanishes
    TTimer* Timer4;        // 2000 ms: the next game after a cleared board
    TTimer* Timer5;        // 500 ms, repeating: one pick of the demonstration
    TTimer* ComputerTimer; // 500 ms, repeating, on the computer's turn: one pick of it
    // 1000 ms, repeating, from a game's first press while the score is shown during play;
    // made when first wanted.
    TTimer* ScoreTimer = nullptr;

    TColorDialog* ColorDialog1;
    TOpenDialog* OpenDialog1;

    // The keyboard's mark, made with the first arrow key: until then the window holds
    // exactly what it was designed with.
    TFocusFrame* KeyMark = nullptr;
    // The lines a screen reader speaks as the game goes on; nothing of it is drawn.
    TAnnouncer* Speech = nullptr;
    // Tells the screen reader where the mark is when the board is back in front
    // (Accessibility.cpp).
    TBoardWatch* BoardWatch = nullptr;

    // The settings page, built once it is wanted (SettingsPage.h): Page->Button3 and the
    // rest of its design names.
    TSettingsPageOnDemand Page{*this};

    // --- State of the game --------------------------------------------------------
    TSettings Settings{};        // live settings
    TSettings EditSettings{};    // the settings page's working copy
    TSettings DefaultSettings{}; // captured from the window as designed
    QString StartDir;            // the current directory at start-up

    // The looks of the tiles, as the settings page's samples show them.
    TileLooks Looks{DesignedDownFrame, DesignedDownColor, DesignedUpFrame};
    // Tiles[row][col], rows 1..6 and columns 1..8; index 0 is unused.
    std::array<std::array<tcl*, MaxCols + 1>, MaxRows + 1> Tiles{};

    // The game in play: the deal, the turn, its clock and presses (model/Game.h).
    Game Play;
    Cell Mark{1, 1};        // the cell the keyboard's mark is on
    bool MarkShown = false; // from an arrow key to the next press of a mouse button
    // A screen reader takes the mark's tile as focused, drawn or not: from start-up and each
    // deal, until a press of a mouse button.
    bool MarkTold = true;
    // What mrecord tells a screen reader: which records the board cleared last beat; made of
    // the time and the presses that set them (none for a record that stood).
    QString RecordNews;
    std::optional<std::int64_t> NewsMs;
    std::optional<std::int32_t> NewsPresses;

    // What is kept beyond DbData, read the first time something asks for it.
    Profile& GameProfile();
    // The profile, read already by the program block for the language of the texts.
    void TakeProfile(std::unique_ptr<Profile> profile) { profile_ = std::move(profile); }
    // Whether face-up tiles show the symbols of their colours: the profile's switch.
    bool SymbolsOn();
    // Who plays, as the profile keeps it, read the first time something asks; and kept anew.
    PlayersChoice PlayersKept();
    void KeepPlayersChoice(const PlayersChoice& choice);
    // Whether the game's steps are heard: the profile's switch "Звуки"; and kept anew.
    bool SoundsOn();
    void KeepSoundsOn(bool on);
    // Where the sounds go (app/Sounds.h): made, and its device opened, when the switch is
    // first found on, after the first step that makes a sound or as it is turned on; a test
    // puts in its own ear instead.
    std::unique_ptr<SoundOutput> SoundOut;
    void ReadySounds();
    // The step's sound, if the switch is on.
    void MakeSound(Sound sound);
    // Who plays the deal in play, and the computer when it is one of them.
    PlayersChoice PlayersInPlay;
    std::optional<Opponent> Computer;
    // "Анимация": the board moves as the game goes (app/Motion.h); kept in the profile, read
    // the first time something asks, and kept anew. The motion is made when first wanted.
    bool AnimationOn();
    void KeepAnimation(bool on);
    std::unique_ptr<TMotion> Motion;
    // The motion to show a step with: none while the switch is off or nobody can see it.
    TMotion* Moving();
    // The board is what the player sees: the window is shown and not minimized, and neither
    // the settings page nor the picture covers the board.
    bool CanAnimate() const;
    // "Счёт во время игры": the scoreboard shows the time and the presses so far while a game
    // runs (app/Score.cpp); kept in the profile like the switch above.
    bool ScoreInPlayOn();
    void KeepScoreInPlay(bool on);

    // The tile at a cell of Tiles; throws for a cell outside the table.
    tcl* TileAt(int row, int col) const;
    // The card a tile holds.
    CardIndex CardOf(const tcl* tile) const;

    // What a screen reader is told of the board and of a record's news.
    const Game& GameInPlay() const override { return Play; }
    bool BoardInSight() const override;
    QRect CellOnScreen(Cell cell) const override;
    const QAction* RecordNewsItem() const override;
    QString RecordNewsText() const override { return RecordNews; }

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
    void N2Click(TObject* Sender); // the small board
    void N3Click(TObject* Sender); // the large board
    // A new game on a board of that kind: the handler of each item of BoardItems.
    void NewGameOn(const BoardKind& kind);
    void ActSetColorsExecute(TObject* Sender);
    void ActRandomize1Execute(TObject* Sender);
    void ActRandomize2Execute(TObject* Sender);
    void ActResizeExecute(TObject* Sender);
    // Each tile's HiddenColor from the card the deal gave it.
    void ShowCards();

    // A press on a tile, by the mouse, the keyboard or a screen reader: each tile's OnPress.
    void TilePressed(tcl& tile, bool byMouse);
    // Steps 2 to 9 of a press on a tile, shared by the player's press and the
    // demonstration's pick.
    void PlayTile(tcl* tile);
    void Timer1Timer(TObject* Sender);
    void Timer3Timer(TObject* Sender);
    void Timer4Timer(TObject* Sender);
    // Each timer of a turn on exactly while the game's phase has its step due.
    void ScheduleSteps();
    bool AllCleared();
    // The time and the presses so far on the scoreboard while a game runs, if the player
    // asked for them; the timer of the time on while it is shown.
    void ShowScoreSoFar();
    void ScheduleScore();
    void ScoreTimerTimer(TObject* Sender);
    // A deal leaves no score of the game given up on the scoreboard.
    void EndScoreSoFar();
    void mtimeClick(TObject* Sender);
    void mtimesClick(TObject* Sender);
    void Panel1Click(TObject* Sender);

    void N15Click(TObject* Sender);
    void Timer5Timer(TObject* Sender);
    // The demonstration's last pick while its check or its pair's vanishing is still due.
    std::optional<Cell> DemoPick;
    // A line of that step, which the demonstration stopped since keeps unsaid.
    bool DemoLineHeld(Cell last) const;

    // Two taking turns (app/Players.cpp).
    void OptionsItemClick(TObject* Sender);
    // Reads who plays, once, when play begins or the Game menu opens; an untouched deal takes
    // it at once.
    void TakeUpPlayers();
    // After a deal: its players, from the choice kept if it has been read.
    void PlayersOfDeal();
    void BeginPlayers(const PlayersChoice& choice);
    // 2 while two take turns, else 0: the players' items on the bar.
    int PlayersOnTheBar() const;
    bool ComputersTurn() const;
    void ShowPlayers();
    void ShowOutcome(bool shown);
    QString OutcomeText() const;
    // While two play, the window at least as wide as their bar at its widest; the player's
    // own width back when one plays.
    void FitWidthToPlayers();
    // The width closing keeps: the player's, not one the players' bar widened the window to.
    int WidthToKeep() const;
    void ComputerTimerTimer(TObject* Sender);

    // The records: kept in the profile per board kind, beaten by a cleared board, shown in
    // the records window. Answers which records the board set.
    RecordsAfter NoteRecords(const Result& result);
    BoardRecords RecordsOfKind(const BoardKind& kind);
    // The best time that the kind's best time beat, if it beat one.
    std::optional<std::int64_t> BeatenBestMs(const BoardKind& kind);
    void ClearRecords();
    void ShowRecordItem(bool shown);
    void Records1Click(TObject* Sender);
    void mrecordClick(TObject* Sender);
    // Switches the colour symbols: the item's command and its key.
    void SymbolsItemClick(TObject* Sender);
    void SymbolsItemTexts();
    // Gives a tile turned face up the symbol of its colour, shown if the switch is on.
    void GiveSymbol(tcl* tile);

    void N6Click(TObject* Sender);
    void ActTunesExecute(TObject* Sender);
    void ActOkExecute(TObject* Sender);
    void Button14Click(TObject* Sender);
    void Button9Click(TObject* Sender);

    void N13Click(TObject* Sender);
    void N14Click(TObject* Sender);
    void N20Click(TObject* Sender);
    void N22Click(TObject* Sender);
    void MediaPlayer1Notify(TObject* Sender);

    void N10Click(TObject* Sender);
    void Image1Click(TObject* Sender);
    void Image2Click(TObject* Sender);
    void N11Click(TObject* Sender);
    void HowToPlay1Click(TObject* Sender);

    // The window's texts in the language now in place, set anew when it changes (Qt's
    // LanguageChange, which a change of language sends every window): one line per feature
    // in Texts(), each feature's captions in a ...Texts() of its own. The game in play, the
    // board and every setting stay as they are.
    void Texts();
    void MenuTexts();
    void PlayersTexts();
    void RecordTexts();

    void FormKeyDown(TObject* Sender, int& Key, Qt::KeyboardModifiers Shift, bool Held);
    void MoveMark(int rows, int cols);
    // Ctrl with an arrow: the mark to the next cell that way whose tile is still there.
    void JumpMark(int rows, int cols);
    // What F2 says: the pairs left, the presses, the time so far and the open tile.
    QString SummaryText() const;
    void FollowMark(); // after every layout of the board
    void HideMark();
    void PressMarkedTile();
    // The tile a screen reader is to take as focused: the marked one while the board is
    // what the player sees, else none.
    tcl* MarkedTile() const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    // The language the window's texts were last set in.
    runtime::Language textsIn_;

    // After every tile in play has been turned face down: no tile is open any more.
    void EndTurnFaceDown();

    // The settings page while it cannot be seen, and again when it is in front.
    void PageOutOfReach();
    void PageInReach();
    QPointer<QWidget> PageFocus; // the page's control that had the focus last
    std::unique_ptr<Profile> profile_;
    std::optional<PlayersChoice> playersKept_; // read from the profile, or kept anew
    // While the players' bar asks a least width of the window: the width the window had
    // before, and the width it was given if it had to grow.
    struct Widened {
        int Before;
        std::optional<int> To;
    };
    std::optional<Widened> widenedForPlayers_;
    std::vector<Sound> soundsOwed_;                 // asked for before SoundOut was made
    std::optional<bool> animationKept_, scoreKept_; // read from the profile, or kept anew
    bool scoreSoFar_ = false;                       // the scoreboard shows the game running

    void CreateComponents();
    void CreateMenu();
    void CreateActions();
};

// The one main window, set as it is made. The game's own code does not reach through it: what
// the screen readers are told is asked of the window a tile or an item lies on.
extern TForm1* Form1;
