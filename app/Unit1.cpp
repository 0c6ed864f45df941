// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as designed: components, their design values, the menu, the actions
// and the timers, and which handler each of them runs.

#include "app/Unit1.h"

#include "app/Accessibility.h"
#include "app/Records.h"

#include <QGuiApplication>
#include <QMenuBar>

TForm1* Form1 = nullptr;

namespace {

TPanel* MakePanel(QWidget* parent, int left, int top, int width, int height) {
    auto* panel = new TPanel(parent);
    panel->SetBounds(left, top, width, height);
    return panel;
}

// A group of the settings page: raised outside, lowered inside, one pixel each.
TPanel* MakeGroup(QWidget* parent, int left, int top, int width, int height, int tabOrder) {
    TPanel* group = MakePanel(parent, left, top, width, height);
    group->SetBevelOuter(bvRaised);
    group->SetBevelInner(bvLowered);
    group->SetBevelWidth(1);
    group->SetColor(clTeal);
    group->TabOrder = tabOrder;
    // The page is designed 504 pixels wide; the group keeps its right margin as it widens.
    vcl::KeepRightMargin(group, 504 - left - width);
    return group;
}

TButton* MakeButton(QWidget* parent, const QString& caption, int left, int top, int width,
                    int tabOrder) {
    auto* button = new TButton(parent, caption);
    button->SetBounds(left, top, width, 25);
    button->TabOrder = tabOrder;
    return button;
}

// A box panel: a caption at the left and a read-only number box with its spinner.
TPanel* MakeBoxPanel(QWidget* parent, const QString& caption, int left, int top, int tabOrder) {
    TPanel* panel = MakePanel(parent, left, top, 151, 25);
    panel->SetColor(clBtnFace);
    panel->SetBevelOuter(bvRaised);
    panel->SetBevelWidth(1);
    panel->SetCaption(caption);
    panel->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    panel->TabOrder = tabOrder;
    return panel;
}

TEdit* MakeBox(TPanel* boxPanel, const QString& text, int tabOrder) {
    auto* edit = new TEdit(boxPanel);
    edit->SetBounds(104, 2, 25, 21);
    edit->SetColor(clBtnFace);
    edit->SetText(text);
    edit->TabOrder = tabOrder;
    return edit;
}

TUpDown* MakeSpinner(TPanel* boxPanel, TEdit* box, int min, int max, int position, int tabOrder) {
    auto* spinner = new TUpDown(boxPanel, box, min, max, position);
    spinner->SetBounds(129, 2, 15, 21);
    spinner->TabOrder = tabOrder;
    return spinner;
}

} // namespace

TForm1::TForm1() {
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
    SetCaption(QStringLiteral("Пестрышки")); // the game's name, in every language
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
    SetMinSize(512, 326);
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
    // top of them at start-up.
    {
        // A line edit lays out its empty text in the application's font while it is being
        // made, before it takes the window's font. With the window's font lent to the
        // application meanwhile, the first frame loads one font instead of two, a twentieth
        // of the start-up; the message boxes and dialogs keep the application's own font.
        const QFont applicationFont = QGuiApplication::font();
        QGuiApplication::setFont(font);
        CreateSettingsPage();
        QGuiApplication::setFont(applicationFont);
    }

    Panel1 = new TPanel(Client());
    Panel1->SetAlign(TAlign::alClient);
    Panel1->SetBevelOuter(bvNone);
    Panel1->SetColor(clTeal);
    Panel1->TabOrder = 0;
    Panel1->OnClick = [this] { Panel1Click(Panel1); };
    Panel1->OnMouseDown = [this](Qt::MouseButton, Qt::KeyboardModifiers, int, int) { HideMark(); };

    PanelImage = MakePanel(Client(), 50, 50, 100, 30);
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
    MediaPlayer1->Display = VideoPanel;
    MediaPlayer1->OnNotify = [this] { MediaPlayer1Notify(MediaPlayer1); };

    ColorDialog1 = new TColorDialog(this);
    OpenDialog1 = new TOpenDialog(this);
    OpenDialog1->Filter =
        tr("Музыкальные файлы   *.mp?,    *.wav |*.mp?;*.wav|Все файлы   *.*|*.*");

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
    WatchTheBoardComingBack(*this);
}

void TForm1::CreateSettingsPage() {
    Panel2 = new TPanel(Client());
    Panel2->SetBounds(0, 0, 504, 280);
    Panel2->SetAlign(TAlign::alClient);
    Panel2->SetBevelOuter(bvLowered);
    Panel2->SetBevelInner(bvNone);
    Panel2->SetBevelWidth(1);
    Panel2->SetColor(clGray);
    Panel2->TabOrder = 1;

    // Face-down group.
    Panel5 = MakeGroup(Panel2, 8, 8, 489, 105, 0);
    p1 = MakePanel(Panel5, 8, 8, 151, 89);
    p1->SetCaption(tr("Одноцветные панельки"));
    p1->SetColor(RGB(64, 0, 64));
    p1->SetFrame({.BorderStyle = bsNone,
                  .BorderWidth = 0,
                  .BevelWidth = 2,
                  .BevelInner = bvNone,
                  .BevelOuter = bvRaised});
    p1->TabOrder = 4;
    Button3 = MakeButton(Panel5, tr("Внутренняя рамка"), 168, 8, 151, 0);
    Button4 = MakeButton(Panel5, tr("Внешняя рамка"), 168, 40, 151, 1);
    Panel9 = MakeBoxPanel(Panel5, tr("  Глубина рамок"), 168, 72, 2);
    Edit4 = MakeBox(Panel9, QStringLiteral("2"), 0);
    UpDown4 = MakeSpinner(Panel9, Edit4, 1, 10, 2, 1);
    Panel8 = MakeBoxPanel(Panel5, tr("  Ширина границ"), 328, 8, 3);
    Edit3 = MakeBox(Panel8, QStringLiteral("0"), 0);
    UpDown3 = MakeSpinner(Panel8, Edit3, 0, 10, 0, 1);
    Button6 = MakeButton(Panel5, tr("Цвет панелек"), 328, 40, 151, 5);
    Button1 = MakeButton(Panel5, tr("Цвет фона"), 328, 72, 153, 6);

    // Face-up group.
    Panel6 = MakeGroup(Panel2, 8, 120, 489, 105, 1);
    p11 = MakePanel(Panel6, 8, 8, 151, 89);
    p11->SetCaption(tr("Цветные панельки"));
    p11->SetColor(clRed);
    p11->SetFrame({.BorderStyle = bsNone,
                   .BorderWidth = 0,
                   .BevelWidth = 2,
                   .BevelInner = bvLowered,
                   .BevelOuter = bvRaised});
    p11->TabOrder = 0;
    Button10 = MakeButton(Panel6, tr("Внутренняя рамка"), 168, 8, 151, 1);
    Button11 = MakeButton(Panel6, tr("Внешняя рамка"), 168, 40, 151, 2);
    Panel10 = MakeBoxPanel(Panel6, tr("  Глубина рамок"), 168, 72, 3);
    Edit5 = MakeBox(Panel10, QStringLiteral("2"), 0);
    UpDown5 = MakeSpinner(Panel10, Edit5, 1, 10, 2, 1);
    Panel11 = MakeBoxPanel(Panel6, tr("  Ширина границ"), 328, 8, 4);
    Edit6 = MakeBox(Panel11, QStringLiteral("0"), 0);
    UpDown6 = MakeSpinner(Panel11, Edit6, 0, 10, 0, 1);
    Panel4 = MakeBoxPanel(Panel6, tr("  Между панелями"), 328, 40, 5);
    Edit1 = MakeBox(Panel4, QStringLiteral("5"), 1);
    UpDown1 = MakeSpinner(Panel4, Edit1, 0, 15, 5, 0);

    // Commands.
    Panel7 = MakeGroup(Panel2, 8, 232, 489, 41, 2);
    Button9 = MakeButton(Panel7, tr("По умолчанию"), 8, 8, 151, 0);
    Button14 = MakeButton(Panel7, tr("Отмена"), 168, 8, 151, 1);
    Button13 = MakeButton(Panel7, tr("Применить"), 328, 8, 151, 2);

    // What a screen reader calls the groups and the boxes: the captions beside the boxes
    // are the same in both groups, and the groups have none.
    Panel5->SetGroupName(tr("Одноцветные панельки"));
    Panel6->SetGroupName(tr("Цветные панельки"));
    Edit4->setAccessibleName(tr("Глубина рамок, одноцветные панельки"));
    Edit3->setAccessibleName(tr("Ширина границ, одноцветные панельки"));
    Edit5->setAccessibleName(tr("Глубина рамок, цветные панельки"));
    Edit6->setAccessibleName(tr("Ширина границ, цветные панельки"));
    Edit1->setAccessibleName(tr("Между панелями"));

    VideoPanel = MakePanel(Panel2, 200, 208, 0, 0);
    VideoPanel->SetCaption(QStringLiteral("VideoPanel"));
    VideoPanel->TabOrder = 3;

    // The keyboard walks the page in the designed order.
    const QList<QWidget*> chain{Button3,  Button4, Edit4, Edit3, Button6, Button1,  Button10,
                                Button11, Edit5,   Edit6, Edit1, Button9, Button14, Button13};
    for (qsizetype n = 1; n < chain.size(); ++n) QWidget::setTabOrder(chain[n - 1], chain[n]);

    Button3->OnClick = [this] { Button3Click(Button3); };
    Button4->OnClick = [this] { Button4Click(Button4); };
    Button10->OnClick = [this] { Button10Click(Button10); };
    Button11->OnClick = [this] { Button11Click(Button11); };
    Button6->OnClick = [this] { Button6Click(Button6); };
    Button1->OnClick = [this] { Button1Click(Button1); };
    Button9->OnClick = [this] { Button9Click(Button9); };
    Button14->OnClick = [this] { Button14Click(Button14); };
    Button13->OnClick = [this] { ActOkExecute(Button13); };
    Edit1->OnChange = [this] { Edit1Change(Edit1); };
    Edit3->OnChange = [this] { Edit3Change(Edit3); };
    Edit4->OnChange = [this] { Edit4Change(Edit4); };
    Edit5->OnChange = [this] { Edit5Change(Edit5); };
    Edit6->OnChange = [this] { Edit6Change(Edit6); };
}

void TForm1::CreateMenu() {
    MainMenu1 = new TMainMenu(menuBar());
    Little1 = new TMenuItem(MainMenu1, tr("&Игра"));
    N1 = new TMenuItem(Little1, tr("Новая"));
    for (std::size_t n = 0; n < BoardKinds.size(); ++n) {
        const BoardKind& kind = BoardKinds[n];
        BoardItems[n] = new TMenuItem(Little1, KindCaption(kind));
        BoardItems[n]->OnClick = [this, &kind] { NewGameOn(kind); };
    }
    N2 = BoardItems[KindIndex(KindNamed("small"))];
    N3 = BoardItems[KindIndex(KindNamed("large"))];
    N15 = new TMenuItem(Little1, tr("Демонстрация"));
    Records1 = new TMenuItem(Little1, RecordsItemText());
    SymbolsItem = new TMenuItem(Little1, tr("Значки цветов"));
    SymbolsItem->SetChecked(false); // set from the profile when the menu opens
    // F8: a key of its own in every keyboard layout, far from the board's arrows, Space and
    // Return, from Escape and from the menus' Alt and letter.
    SymbolsItem->SetShortCut(QKeySequence(Qt::Key_F8));
    HowToPlay1 = new TMenuItem(Little1, tr("Как играть"));
    N4 = new TMenuItem(Little1, QStringLiteral("-"));
    N5 = new TMenuItem(Little1, tr("Выход"));
    N6 = new TMenuItem(MainMenu1, tr("&Настройки"));
    N10 = new TMenuItem(MainMenu1, tr("&Мандала"));
    N13 = new TMenuItem(MainMenu1, tr("Му&зыка"));
    N14 = new TMenuItem(N13, tr("Выбрать музыкальный файл"));
    N20 = new TMenuItem(N13, tr("Начать воспроизведение"));
    N22 = new TMenuItem(N13, tr("Закончить воспроизведение"));
    N11 = new TMenuItem(MainMenu1, tr("&О программе"));
    mtime = new TMenuItem(MainMenu1, QString());
    mtimes = new TMenuItem(MainMenu1, QString());
    mtime->SetSpokenLabel(tr("Время"));
    mtimes->SetSpokenLabel(tr("Нажатий"));
    mrecord = new TMenuItem(MainMenu1, RecordItemText());
    ShowRecordItem(false); // until a record falls
    InstallRecordAccessibility();

    Little1->OnClick = [this] { Little1Click(Little1); };
    N1->OnClick = [this] { N1Click(N1); };
    N15->OnClick = [this] { N15Click(N15); };
    Records1->OnClick = [this] { Records1Click(Records1); };
    SymbolsItem->OnClick = [this] { SymbolsItemClick(SymbolsItem); };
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
