// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as designed: components, their design values, the menu, the actions
// and the timers, and which handler each of them runs.

#include "app/Unit1.h"

#include "app/Accessibility.h"
#include "app/Language.h"
#include "app/Motion.h"
#include "app/Options.h"
#include "app/Records.h"

#include <QEvent>
#include <QMenuBar>

TForm1* Form1 = nullptr;

namespace {

QString MusicFilter() {
    return TForm1::tr("Музыкальные файлы   *.mp?,    *.wav |*.mp?;*.wav|Все файлы   *.*|*.*");
}

} // namespace

TForm1::TForm1() : textsIn_(GameLanguage()) {
    Form1 = this;
    CreateComponents();
    vcl::Guarded([this] { FormCreate(this); });
}

TForm1::~TForm1() {
    if (Form1 == this) Form1 = nullptr;
}

tcl* TForm1::TileAt(int row, int col) const {
    if (row < 1 || row > MaxRows || col < 1 || col > MaxCols || !Tiles[row][col])
        throw Exception("tile index out of range");
    return Tiles[row][col];
}

void TForm1::CreateComponents() {
    SetCaption(GameName());
    // Where the designed face is missing, a narrow sans face keeps every caption of the
    // settings page inside its control at 11 pixels; the common wide fallbacks do not.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("DejaVu Sans Condensed"),
                                QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans")});
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    setFont(font);
    SetColor(clTeal);
    SetMinSize(LeastWidth, LeastHeight);
    SetLeft(63);
    SetTop(74);
    SetWidth(512);
    SetHeight(326);
    OnResize = [this] { FormResize(this); };
    OnClose = [this] { FormClose(this); };
    OnKeyDown = [this](int& key, Qt::KeyboardModifiers shift, bool held) {
        FormKeyDown(this, key, shift, held);
    };
    InstallTileAccessibility();
    Speech = new TAnnouncer(this);

    // Back to front: the settings page, the board, the picture panel; the tiles come on
    // top of them at start-up. What the page holds is built once it is wanted (Page), at the
    // latest right after the first frame, which it is not on.
    Panel2 = new TPanel(Client());
    Panel2->SetBounds(0, 0, 504, 280);
    Panel2->SetAlign(TAlign::alClient);
    Panel2->SetBevelOuter(bvLowered);
    Panel2->SetBevelInner(bvNone);
    Panel2->SetBevelWidth(1);
    Panel2->SetColor(clGray);
    Panel2->TabOrder = 1;
    vcl::AfterFirstFrame(this, [this] { vcl::Guarded([this] { Page.Build(); }); });

    Panel1 = new TPanel(Client());
    Panel1->SetAlign(TAlign::alClient);
    Panel1->SetBevelOuter(bvNone);
    Panel1->SetColor(clTeal);
    Panel1->TabOrder = 0;
    Panel1->OnClick = [this] { Panel1Click(Panel1); };
    Panel1->OnMouseDown = [this](Qt::MouseButton, Qt::KeyboardModifiers, int, int) { HideMark(); };

    PanelImage = new TPanel(Client());
    PanelImage->SetBounds(50, 50, 100, 30);
    PanelImage->SetBevelOuter(bvNone);
    PanelImage->SetBevelInner(bvNone);
    PanelImage->SetColor(clBlack);
    PanelImage->SetVisible(false);
    Image2 = new TImage(PanelImage);
    Image2->SetAlign(TAlign::alClient);
    Image2->SetVisible(false);
    Image2->OnClick = [this] { Image2Click(Image2); };
    Image1 = new TImage(PanelImage);
    Image1->SetAlign(TAlign::alClient);
    Image1->OnClick = [this] { Image1Click(Image1); };
    // The pictures are compiled into the static core library; registering them here
    // also makes the linker keep them in every program that builds this window.
    Q_INIT_RESOURCE(pictures);
    Image2->LoadFromFile(QStringLiteral(":/mandala2.jpg"));
    Image1->LoadFromFile(QStringLiteral(":/mandala1.jpg"));
    setWindowIcon(vcl::IconFromFile(QStringLiteral(":/pestryshki.png")));

    MediaPlayer1 = new TMediaPlayer(this);
    // Its Display, the page's VideoPanel, comes with the page.
    MediaPlayer1->OnNotify = [this] { MediaPlayer1Notify(MediaPlayer1); };

    ColorDialog1 = new TColorDialog(this);
    OpenDialog1 = new TOpenDialog(this);
    OpenDialog1->Filter = MusicFilter();

    CreateMenu();
    CreateActions();

    Timer1 = new TTimer(this, CheckMs);
    Timer1->OnTimer = [this] { Timer1Timer(Timer1); };
    Timer2 = new TTimer(this, 220);
    Timer2->OnTimer = [this] { Timer2Timer(Timer2); };
    Timer3 = new TTimer(this, VanishMs);
    Timer3->OnTimer = [this] { Timer3Timer(Timer3); };
    Timer4 = new TTimer(this, 2000);
    Timer4->OnTimer = [this] { Timer4Timer(Timer4); };
    Timer5 = new TTimer(this, 500);
    Timer5->OnTimer = [this] { Timer5Timer(Timer5); };
    Timer5->OnSwitch = [this](bool on) {
        Speech->Say(on ? Spoken::DemoStarted() : Spoken::DemoStopped());
    };
    ComputerTimer = new TTimer(this, 500);
    ComputerTimer->OnTimer = [this] { ComputerTimerTimer(ComputerTimer); };
    WatchTheBoardComingBack(*this);
}

void TForm1::CreateMenu() {
    MainMenu1 = new TMainMenu(menuBar());
    // The captions come with MenuTexts, at the end.
    Little1 = new TMenuItem(MainMenu1, QString());
    N1 = new TMenuItem(Little1, QString());
    for (std::size_t n = 0; n < BoardKinds.size(); ++n) {
        const BoardKind& kind = BoardKinds[n];
        BoardItems[n] = new TMenuItem(Little1, QString());
        BoardItems[n]->OnClick = [this, &kind] { NewGameOn(kind); };
    }
    N2 = BoardItems[KindIndex(KindNamed("small"))];
    N3 = BoardItems[KindIndex(KindNamed("large"))];
    N15 = new TMenuItem(Little1, QString());
    Records1 = new TMenuItem(Little1, QString());
    SymbolsItem = new TMenuItem(Little1, QString());
    SymbolsItem->SetChecked(false); // set from the profile when the menu opens
    // F8: a key of its own in every keyboard layout, far from the board's arrows, Space and
    // Return, from Escape and from the menus' Alt and letter.
    SymbolsItem->SetShortCut(QKeySequence(Qt::Key_F8));
    OptionsItem = new TMenuItem(Little1, QString());
    HowToPlay1 = new TMenuItem(Little1, QString());
    N4 = new TMenuItem(Little1, QStringLiteral("-"));
    N5 = new TMenuItem(Little1, QString());
    N6 = new TMenuItem(MainMenu1, QString());
    N10 = new TMenuItem(MainMenu1, QString());
    N13 = new TMenuItem(MainMenu1, QString());
    N14 = new TMenuItem(N13, QString());
    N20 = new TMenuItem(N13, QString());
    N22 = new TMenuItem(N13, QString());
    N11 = new TMenuItem(MainMenu1, QString());
    for (TMenuItem*& item : PlayerItems) item = new TMenuItem(MainMenu1, QString());
    mtime = new TMenuItem(MainMenu1, QString());
    mtimes = new TMenuItem(MainMenu1, QString());
    moutcome = new TMenuItem(MainMenu1, QString());
    mrecord = new TMenuItem(MainMenu1, QString());
    MenuTexts();
    RecordTexts();
    ShowRecordItem(false);                                     // until a record falls
    for (TMenuItem* item : PlayerItems) item->SetOnBar(false); // until two take turns
    moutcome->SetOnBar(false);
    InstallRecordAccessibility();

    Little1->OnClick = [this] { Little1Click(Little1); };
    N1->OnClick = [this] { N1Click(N1); };
    N15->OnClick = [this] { N15Click(N15); };
    Records1->OnClick = [this] { Records1Click(Records1); };
    SymbolsItem->OnClick = [this] { SymbolsItemClick(SymbolsItem); };
    OptionsItem->OnClick = [this] { OptionsItemClick(OptionsItem); };
    HowToPlay1->OnClick = [this] { HowToPlay1Click(HowToPlay1); };
    N5->OnClick = [this] { N5Click(N5); };
    N6->OnClick = [this] { N6Click(N6); };
    N10->OnClick = [this] { N10Click(N10); };
    N13->OnClick = [this] { N13Click(N13); };
    N14->OnClick = [this] { N14Click(N14); };
    N20->OnClick = [this] { N20Click(N20); };
    N22->OnClick = [this] { N22Click(N22); };
    N11->OnClick = [this] { N11Click(N11); };
    mtime->OnClick = [this] { mtimeClick(mtime); };
    mtimes->OnClick = [this] { mtimesClick(mtimes); };
    mrecord->OnClick = [this] { mrecordClick(mrecord); };
}

// Each caption of the menus, and the scoreboard's labels for a screen reader.
void TForm1::MenuTexts() {
    Little1->SetCaption(tr("&Игра"));
    N1->SetCaption(tr("Новая"));
    for (std::size_t n = 0; n < BoardKinds.size(); ++n)
        BoardItems[n]->SetCaption(KindCaption(BoardKinds[n]));
    N15->SetCaption(tr("Демонстрация"));
    Records1->SetCaption(RecordsItemText());
    SymbolsItem->SetCaption(tr("Значки цветов"));
    OptionsItem->SetCaption(OptionsItemText());
    HowToPlay1->SetCaption(tr("Как играть"));
    N5->SetCaption(tr("Выход"));
    N6->SetCaption(tr("&Настройки"));
    N10->SetCaption(tr("&Мандала"));
    N13->SetCaption(tr("Му&зыка"));
    N14->SetCaption(tr("Выбрать музыкальный файл"));
    N20->SetCaption(tr("Начать воспроизведение"));
    N22->SetCaption(tr("Закончить воспроизведение"));
    N11->SetCaption(tr("&О программе"));
    mtime->SetSpokenLabel(tr("Время"));
    mtimes->SetSpokenLabel(tr("Нажатий"));
}

// Every text the window holds, in the language now in place. Those made when they are
// shown or spoken (the messages, the records and options windows, the lines of speech, the
// tiles' names) need nothing here.
void TForm1::Texts() {
    textsIn_ = GameLanguage();
    // The application's name first: the window's title is given it as it is set, where it
    // differs from the title.
    Application->SetTitle(GameName());
    SetCaption(GameName());
    MenuTexts();
    SymbolsItemTexts();
    OpenDialog1->Filter = MusicFilter();
    if (Page.Built()) Page->Texts();
    PlayersTexts();
    RecordTexts();
}

// The toolkit's translation changes too, right after the first frame, to the language the
// window was made in already: only a language other than the texts' own sets them anew.
void TForm1::changeEvent(QEvent* event) {
    TForm::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && GameLanguage() != textsIn_) Texts();
}

void TForm1::CreateActions() {
    auto action = [this](const char* name, auto handler) {
        auto* a = new TAction(this, QString::fromLatin1(name));
        a->OnExecute = [this, a, handler] { (this->*handler)(a); };
        return a;
    };
    ActSetColors = action("ActSetColors", &TForm1::ActSetColorsExecute);
    ActRandomize1 = action("ActRandomize1", &TForm1::ActRandomize1Execute);
    ActRandomize2 = action("ActRandomize2", &TForm1::ActRandomize2Execute);
    ActRememberD = action("ActRememberD", &TForm1::ActRememberDExecute);
    ActAssignM = action("ActAssignM", &TForm1::ActAssignMExecute);
    ActResize = action("ActResize", &TForm1::ActResizeExecute);
    // ActSmall, ActLarge: "Act" and the kind's name.
    for (std::size_t n = 0; n < BoardKinds.size(); ++n) {
        const BoardKind& kind = BoardKinds[n];
        const QString key = KindKey(kind);
        BoardActions[n] =
            new TAction(this, QStringLiteral("Act") + key.left(1).toUpper() + key.mid(1));
        BoardActions[n]->OnExecute = [this, &kind] { NewGameOn(kind); };
    }
    ActSmall = BoardActions[KindIndex(KindNamed("small"))];
    ActLarge = BoardActions[KindIndex(KindNamed("large"))];
    ActOk = action("ActOk", &TForm1::ActOkExecute);
    ActTunes = action("ActTunes", &TForm1::ActTunesExecute);
    actCreate = action("actCreate", &TForm1::actCreateExecute);
    ActNew = action("ActNew", &TForm1::N1Click);
    ActCansel = action("ActCansel", &TForm1::Button14Click);
}
