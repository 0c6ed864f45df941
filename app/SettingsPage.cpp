// SPDX-License-Identifier: GPL-3.0-or-later
// The settings page: the two face groups, each with its sample panel, its bevel buttons and
// its boxes with their spinners, the colour buttons, the spacing box, and Apply, Cancel and
// Defaults; the page built once it is wanted.

#include "app/SettingsPage.h"

#include "app/Unit1.h"
#include "rules/Cards.h"

#include <QColor>
#include <QGuiApplication>

namespace {

TPanel* MakePanel(QWidget* parent, int left, int top, int width, int height) {
    auto* panel = new TPanel(parent);
    panel->SetBounds(left, top, width, height);
    return panel;
}

// A group of the page: raised outside, lowered inside, one pixel each.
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

TEdit* MakeBox(TPanel* boxPanel, int number, int tabOrder) {
    auto* edit = new TEdit(boxPanel);
    edit->SetBounds(104, 2, 25, 21);
    edit->SetColor(clBtnFace);
    edit->SetText(QString::number(number));
    edit->TabOrder = tabOrder;
    return edit;
}

TUpDown* MakeSpinner(TPanel* boxPanel, TEdit* box, int min, int max, int position, int tabOrder) {
    auto* spinner = new TUpDown(boxPanel, box, min, max, position);
    spinner->SetBounds(129, 2, 15, 21);
    spinner->TabOrder = tabOrder;
    return spinner;
}

// The words of a face group: the sample's caption, which is the group's name to a screen
// reader too, and the boxes' names to a screen reader (their captions are the same in both
// groups).
struct TFaceTexts {
    QString Caption;
    QString BevelBoxName;
    QString BorderBoxName;
};

TFaceTexts FaceDownTexts() {
    return {TForm1::tr("Одноцветные панельки"), TForm1::tr("Глубина рамок, одноцветные панельки"),
            TForm1::tr("Ширина границ, одноцветные панельки")};
}

TFaceTexts FaceUpTexts() {
    return {TForm1::tr("Цветные панельки"), TForm1::tr("Глубина рамок, цветные панельки"),
            TForm1::tr("Ширина границ, цветные панельки")};
}

// Every caption and name of a face group.
void GiveFaceTexts(const TFaceGroup& g, const TFaceTexts& texts) {
    g.Group->SetGroupName(texts.Caption);
    g.Sample->SetCaption(texts.Caption);
    g.InnerButton->setText(TForm1::tr("Внутренняя рамка"));
    g.OuterButton->setText(TForm1::tr("Внешняя рамка"));
    g.BevelPanel->SetCaption(TForm1::tr("  Глубина рамок"));
    g.BorderPanel->SetCaption(TForm1::tr("  Ширина границ"));
    g.BevelBox->setAccessibleName(texts.BevelBoxName);
    g.BorderBox->setAccessibleName(texts.BorderBoxName);
}

// What tells the two face groups apart, but for the controls only one of them holds.
struct TFaceDesign {
    int Top;
    int GroupTab;
    TFaceTexts Texts;
    TColor Colour;
    TPanelFrame Frame; // its widths are what the boxes show
    int SampleTab;
    int FirstTab; // the inner bevel's button; the outer one's and the box panels' follow
};

TFaceGroup MakeFaceGroup(QWidget* page, const TFaceDesign& design) {
    TFaceGroup g;
    g.Group = MakeGroup(page, 8, design.Top, 489, 105, design.GroupTab);
    // Named before anything is made inside it, which a screen reader may hear of.
    g.Group->SetGroupName(design.Texts.Caption);
    g.Sample = MakePanel(g.Group, 8, 8, 151, 89);
    g.Sample->SetColor(design.Colour);
    g.Sample->SetFrame(design.Frame);
    g.Sample->TabOrder = design.SampleTab;
    const int tab = design.FirstTab;
    g.InnerButton = MakeButton(g.Group, QString(), 168, 8, 151, tab);
    g.OuterButton = MakeButton(g.Group, QString(), 168, 40, 151, tab + 1);
    g.BevelPanel = MakeBoxPanel(g.Group, QString(), 168, 72, tab + 2);
    g.BevelBox = MakeBox(g.BevelPanel, design.Frame.BevelWidth, 0);
    g.BevelSpinner = MakeSpinner(g.BevelPanel, g.BevelBox, 1, 10, design.Frame.BevelWidth, 1);
    g.BorderPanel = MakeBoxPanel(g.Group, QString(), 328, 8, tab + 3);
    g.BorderBox = MakeBox(g.BorderPanel, design.Frame.BorderWidth, 0);
    g.BorderSpinner = MakeSpinner(g.BorderPanel, g.BorderBox, 0, 10, design.Frame.BorderWidth, 1);
    GiveFaceTexts(g, design.Texts);
    return g;
}

// Each press of a bevel button moves the bevel on to the next kind; a kind the buttons
// do not know (only a hand-made settings file holds one) stays as it is.
TBevelCut NextBevel(TBevelCut kind) {
    switch (kind) {
    case bvNone: return bvRaised;
    case bvRaised: return bvSpace;
    case bvSpace: return bvLowered;
    case bvLowered: return bvNone;
    default: return kind;
    }
}

int BoxNumber(const TEdit* box) { return box->Text().toInt(); }

// A bevel as a screen reader names it after its button: "выпуклая" (рамка).
QString BevelWord(TBevelCut kind) {
    switch (kind) {
    case bvNone: return TForm1::tr("нет", "a bevel");
    case bvLowered: return TForm1::tr("вдавленная", "a bevel");
    case bvRaised: return TForm1::tr("выпуклая", "a bevel");
    case bvSpace: return TForm1::tr("промежуток", "a bevel");
    //: A bevel kind the buttons do not know, from a hand-made settings file: its number.
    default: return TForm1::tr("другая (%1)", "a bevel").arg(kind);
    }
}

//: A bevel button and the bevel it has set: "Внутренняя рамка: выпуклая".
QString BevelButtonName(const QString& caption, TBevelCut kind) {
    return TForm1::tr("%1: %2", "a bevel button").arg(caption, BevelWord(kind));
}

// A colour as a screen reader names it: the palette's name, or else its hexadecimal value,
// red first ("#FF8080").
QString ColourWord(TColor colour) {
    if (const std::optional<CardIndex> card = CardOfColour(colour)) return CardName(*card);
    const QColor rgb(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
    return rgb.name(QColor::HexRgb).toUpper();
}

// Keeps the music choice across a copy of a whole record over Settings: a file chosen
// while the page is in front must not be undone by Apply or Defaults. Only the length
// byte and the text go back; the bytes behind the text stay as the copy left them.
struct MusicChoice {
    QByteArray dir;
    QByteArray file;
    explicit MusicChoice(const TSettings& from)
        : dir(from.MusicDir.Bytes()), file(from.MusicFile.Bytes()) {}
    void RestoreInto(TSettings& to) const {
        to.MusicDir.Assign(dir);
        to.MusicFile.Assign(file);
    }
};

} // namespace

TileLooks LooksOf(const TSettings& settings) {
    return {PanelFrame(settings.DownFrame), settings.DownColor, PanelFrame(settings.UpFrame)};
}

// --- The page ---------------------------------------------------------------------------

TSettingsPage::TSettingsPage(TForm1& form, const TSettings* fill)
    : Panel2(form.Panel2), form_(form) {
    FaceDown = MakeFaceGroup(Panel2, {.Top = 8,
                                      .GroupTab = 0,
                                      .Texts = FaceDownTexts(),
                                      .Colour = DesignedDownColor,
                                      .Frame = DesignedDownFrame,
                                      .SampleTab = 4,
                                      .FirstTab = 0});
    Button6 = MakeButton(Panel5, QString(), 328, 40, 151, 5);
    Button1 = MakeButton(Panel5, QString(), 328, 72, 153, 6);

    FaceUp = MakeFaceGroup(Panel2, {.Top = 120,
                                    .GroupTab = 1,
                                    .Texts = FaceUpTexts(),
                                    .Colour = DesignedUpColor,
                                    .Frame = DesignedUpFrame,
                                    .SampleTab = 0,
                                    .FirstTab = 1});
    Panel4 = MakeBoxPanel(Panel6, QString(), 328, 40, 5);
    Edit1 = MakeBox(Panel4, DesignedSpacing, 1);
    UpDown1 = MakeSpinner(Panel4, Edit1, 0, 15, DesignedSpacing, 0);

    Panel7 = MakeGroup(Panel2, 8, 232, 489, 41, 2);
    Button9 = MakeButton(Panel7, QString(), 8, 8, 151, 0);
    Button14 = MakeButton(Panel7, QString(), 168, 8, 151, 1);
    Button13 = MakeButton(Panel7, QString(), 328, 8, 151, 2);
    OwnTexts();

    VideoPanel = MakePanel(Panel2, 200, 208, 0, 0);
    VideoPanel->SetCaption(QStringLiteral("VideoPanel"));
    VideoPanel->TabOrder = 3;

    // The keyboard walks the page in the designed order.
    const QList<QWidget*> chain{Button3,  Button4, Edit4, Edit3, Button6, Button1,  Button10,
                                Button11, Edit5,   Edit6, Edit1, Button9, Button14, Button13};
    for (qsizetype n = 1; n < chain.size(); ++n) QWidget::setTabOrder(chain[n - 1], chain[n]);

    // The boxes' handlers would only set again what the fill sets.
    if (fill) Fill(*fill);
    FrameTexts();
    Connect();
}

// The bevel buttons' captions stay as designed; a screen reader hears with each the bevel it
// has set, also as the focus comes to it.
void TSettingsPage::FrameTexts() {
    for (const TFaceGroup* group : {&FaceDown, &FaceUp}) {
        group->InnerButton->setAccessibleName(
            BevelButtonName(group->InnerButton->Caption(), group->Sample->BevelInner()));
        group->OuterButton->setAccessibleName(
            BevelButtonName(group->OuterButton->Caption(), group->Sample->BevelOuter()));
    }
}

void TSettingsPage::Texts() {
    GiveFaceTexts(FaceDown, FaceDownTexts());
    GiveFaceTexts(FaceUp, FaceUpTexts());
    OwnTexts();
    FrameTexts();
}

// The captions of what only one group holds, and of the commands.
void TSettingsPage::OwnTexts() {
    Button6->setText(TForm1::tr("Цвет панелек"));
    Button1->setText(TForm1::tr("Цвет фона"));
    Panel4->SetCaption(TForm1::tr("  Между панелями"));
    Edit1->setAccessibleName(TForm1::tr("Между панелями"));
    Button9->setText(TForm1::tr("По умолчанию"));
    Button14->setText(TForm1::tr("Отмена"));
    Button13->setText(TForm1::tr("Применить"));
}

void TSettingsPage::Connect() {
    Button3->OnClick = [this] { Button3Click(Button3); };
    Button4->OnClick = [this] { Button4Click(Button4); };
    Button10->OnClick = [this] { Button10Click(Button10); };
    Button11->OnClick = [this] { Button11Click(Button11); };
    Button6->OnClick = [this] { Button6Click(Button6); };
    Button1->OnClick = [this] { Button1Click(Button1); };
    Button9->OnClick = [this] { form_.Button9Click(Button9); };
    Button14->OnClick = [this] { form_.Button14Click(Button14); };
    Button13->OnClick = [this] { form_.ActOkExecute(Button13); };
    Edit1->OnChange = [this] { Edit1Change(Edit1); };
    Edit3->OnChange = [this] { Edit3Change(Edit3); };
    Edit4->OnChange = [this] { Edit4Change(Edit4); };
    Edit5->OnChange = [this] { Edit5Change(Edit5); };
    Edit6->OnChange = [this] { Edit6Change(Edit6); };
}

void TSettingsPage::Fill(const TSettings& settings) {
    ApplyFrame(settings.DownFrame, p1);
    p1->SetColor(settings.DownColor);
    ApplyFrame(settings.UpFrame, p11);
    FrameTexts();
    Edit1->SetText(QString::number(settings.Spacing));
    Edit4->SetText(QString::number(settings.DownFrame.BevelWidth));
    Edit3->SetText(QString::number(settings.DownFrame.BorderWidth));
    Edit5->SetText(QString::number(settings.UpFrame.BevelWidth));
    Edit6->SetText(QString::number(settings.UpFrame.BorderWidth));
    for (TPanel* group : {Panel5, Panel6, Panel7}) group->SetColor(settings.BackColor);
    LooksFromSamples();
}

void TSettingsPage::ShowFrames(const TFrameStyle& down, const TFrameStyle& up) {
    ApplyFrame(down, p1);
    ApplyFrame(up, p11);
    FrameTexts();
    LooksFromSamples();
}

void TSettingsPage::ShowDownColour(TColor colour) {
    p1->SetColor(colour);
    LooksFromSamples();
}

// The samples are more than previews: a tile turned from now on, applied or not, takes
// their looks.
void TSettingsPage::LooksFromSamples() { form_.Looks = {p1->Frame(), p1->Color(), p11->Frame()}; }

void TSettingsPage::NextInnerBevel(const TFaceGroup& group) {
    group.Sample->SetBevelInner(NextBevel(group.Sample->BevelInner()));
    LooksFromSamples();
    BevelSet(group.InnerButton);
}

void TSettingsPage::NextOuterBevel(const TFaceGroup& group) {
    group.Sample->SetBevelOuter(NextBevel(group.Sample->BevelOuter()));
    LooksFromSamples();
    BevelSet(group.OuterButton);
}

// A screen reader tells nothing of a new name of the control it is on: the button's new
// name is spoken as a line too.
void TSettingsPage::BevelSet(TButton* button) {
    FrameTexts();
    form_.Speech->Say(button->accessibleName());
}

void TSettingsPage::BevelWidthChange(const TFaceGroup& group) {
    group.Sample->SetBevelWidth(BoxNumber(group.BevelBox));
    LooksFromSamples();
}

void TSettingsPage::BorderWidthChange(const TFaceGroup& group) {
    group.Sample->SetBorderWidth(BoxNumber(group.BorderBox));
    LooksFromSamples();
}

void TSettingsPage::Button3Click(TObject*) { NextInnerBevel(FaceDown); }
void TSettingsPage::Button4Click(TObject*) { NextOuterBevel(FaceDown); }
void TSettingsPage::Button10Click(TObject*) { NextInnerBevel(FaceUp); }
void TSettingsPage::Button11Click(TObject*) { NextOuterBevel(FaceUp); }

void TSettingsPage::Edit4Change(TObject*) { BevelWidthChange(FaceDown); }
void TSettingsPage::Edit3Change(TObject*) { BorderWidthChange(FaceDown); }
void TSettingsPage::Edit5Change(TObject*) { BevelWidthChange(FaceUp); }
void TSettingsPage::Edit6Change(TObject*) { BorderWidthChange(FaceUp); }
void TSettingsPage::Edit1Change(TObject*) { form_.EditSettings.Spacing = BoxNumber(Edit1); }

void TSettingsPage::Button6Click(TObject*) {
    if (!form_.ColorDialog1->Execute()) return;
    ShowDownColour(form_.ColorDialog1->Color);
    //: %1: the colour chosen for face-down tiles, by name or as #RRGGBB.
    form_.Speech->SayWhenActive(
        TForm1::tr("Цвет панелек: %1").arg(ColourWord(form_.ColorDialog1->Color)));
}

void TSettingsPage::Button1Click(TObject*) {
    if (!form_.ColorDialog1->Execute()) return;
    form_.EditSettings.BackColor = form_.ColorDialog1->Color;
    for (TPanel* group : {Panel5, Panel6, Panel7}) group->SetColor(form_.ColorDialog1->Color);
    //: %1: the background colour chosen, by name or as #RRGGBB.
    form_.Speech->SayWhenActive(
        TForm1::tr("Цвет фона: %1").arg(ColourWord(form_.ColorDialog1->Color)));
}

// --- The page as the window holds it ----------------------------------------------------

TSettingsPage& TSettingsPageOnDemand::Build() {
    if (page_) return *page_;
    // A line edit lays out its empty text in the application's font while it is being made,
    // before it takes the window's font: with the window's font lent to the application
    // meanwhile, only the window's font is loaded. The message boxes and dialogs keep the
    // application's own font.
    struct LentFont {
        QFont own = QGuiApplication::font();
        explicit LentFont(const QFont& lent) { QGuiApplication::setFont(lent); }
        ~LentFont() { QGuiApplication::setFont(own); }
        LentFont(const LentFont&) = delete;
        LentFont& operator=(const LentFont&) = delete;
    } lent(form_.font());
    // Made in an enabled page, as designed, and then put back out of reach if it was: a
    // control made inside a disabled panel tells screen readers of its state at once, before
    // the groups are named as such.
    TPanel* panel = form_.Panel2;
    const bool enabled = panel->Enabled();
    panel->SetEnabled(true);
    page_ = std::make_unique<TSettingsPage>(form_, fill_ ? &*fill_ : nullptr);
    panel->SetEnabled(enabled);
    fill_.reset();
    form_.MediaPlayer1->Display = page_->VideoPanel;
    return *page_;
}

void TSettingsPageOnDemand::Fill(const TSettings& settings) {
    if (page_) {
        page_->Fill(settings);
        return;
    }
    fill_ = settings;
    form_.Looks = LooksOf(settings);
}

void TSettingsPageOnDemand::ShowSpacing(int spacing) {
    // A page whose fill waits for it will show that number already.
    if (!page_ && fill_ && fill_->Spacing == spacing) return;
    Build().Edit1->SetText(QString::number(spacing));
}

TPageShows TSettingsPageOnDemand::Shown() {
    if (!page_ && !fill_)
        return {{DesignedDownFrame, DesignedDownColor, DesignedUpFrame},
                DesignedUpColor,
                DesignedSpacing};
    const TSettingsPage& page = Build();
    return {{page.p1->Frame(), page.p1->Color(), page.p11->Frame()},
            page.p11->Color(),
            page.UpDown1->Position()};
}

// --- The window's commands on the page ----------------------------------------------------

void TForm1::N6Click(TObject*) {
    Timer5->SetEnabled(false);
    PanelImage->SetVisible(false);
    ActTunes->Execute();
    Panel2->BringToFront();
    PageInReach();
}

// Out of sight, behind the board or under the picture, the page would still take the
// keyboard focus, keys and a screen reader's attention: there it is hidden and disabled,
// so no key, click or action reaches Apply, Defaults, Cancel or any other control of it.
// In front it is as designed again, the focus on the control that had it last (at first
// the first control of its tab order, where a fresh window puts the focus).
void TForm1::PageOutOfReach() {
    if (QWidget* focus = Panel2->focusWidget()) PageFocus = focus;
    Panel2->SetVisible(false);
    Panel2->SetEnabled(false);
}

void TForm1::PageInReach() {
    // The page is built, if it is not yet, while it is still hidden.
    QWidget* focus = PageFocus ? PageFocus.data() : static_cast<QWidget*>(Page->Button3);
    Panel2->SetEnabled(true);
    Panel2->SetVisible(true);
    // Opened from the keyboard, the page shows where the keyboard's focus is at once, as a
    // Tab would: Return and Space act on that control already.
    focus->setFocus(MainMenu1->UsedByKeyboard() ? Qt::ShortcutFocusReason : Qt::OtherFocusReason);
}

void TForm1::ActTunesExecute(TObject*) {
    EditSettings = Settings;
    Page.Fill(Settings);
}

void TForm1::ActOkExecute(TObject*) {
    TSettingsPage& page = *Page;
    CaptureFrame(page.p1, EditSettings.DownFrame);
    CaptureFrame(page.p11, EditSettings.UpFrame);
    EditSettings.DownColor = page.p1->Color();
    EditSettings.Spacing = BoxNumber(page.Edit1);
    const MusicChoice music(Settings);
    Settings = EditSettings;
    music.RestoreInto(Settings);
    page.LooksFromSamples(); // what every tile in play now turns face down to
    for (const auto [row, col] : BoardInPlay(Settings)) ShowFaceDown(Tiles[row][col]);
    EndTurnFaceDown();
    ActResize->Execute();
    Panel1->SetColor(Settings.BackColor);
    Panel2->SendToBack();
    PageOutOfReach();
}

void TForm1::Button14Click(TObject*) {
    EditSettings = Settings;
    Page->ShowFrames(EditSettings.DownFrame, EditSettings.UpFrame);
    Panel2->SendToBack();
    PageOutOfReach();
}

void TForm1::Button9Click(TObject*) {
    const MusicChoice music(Settings);
    Settings = DefaultSettings;
    music.RestoreInto(Settings);
    Page->ShowFrames(DefaultSettings.DownFrame, DefaultSettings.UpFrame);
    Page->ShowDownColour(Settings.DownColor);
    Panel1->SetColor(Settings.BackColor);
    ActResize->Execute();
    Panel2->SendToBack();
    PageOutOfReach();
    ActSmall->Execute();
}
