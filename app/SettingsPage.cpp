// SPDX-License-Identifier: GPL-3.0-or-later
// The settings page: the two sample panels, the boxes and their spinners, the colour
// buttons, and Apply, Cancel and Defaults.

#include "app/Unit1.h"

namespace {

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
    Panel2->SetEnabled(true);
    Panel2->SetVisible(true);
    (PageFocus ? PageFocus.data() : static_cast<QWidget*>(Button3))->setFocus(Qt::OtherFocusReason);
}

void TForm1::ActTunesExecute(TObject*) {
    EditSettings = Settings;
    ApplyFrame(Settings.DownFrame, p1);
    p1->SetColor(Settings.DownColor);
    ApplyFrame(Settings.UpFrame, p11);
    Edit1->SetText(QString::number(Settings.Spacing));
    Edit4->SetText(QString::number(Settings.DownFrame.BevelWidth));
    Edit3->SetText(QString::number(Settings.DownFrame.BorderWidth));
    Edit5->SetText(QString::number(Settings.UpFrame.BevelWidth));
    Edit6->SetText(QString::number(Settings.UpFrame.BorderWidth));
    Panel5->SetColor(Settings.BackColor);
    Panel6->SetColor(Settings.BackColor);
    Panel7->SetColor(Settings.BackColor);
}

void TForm1::ActOkExecute(TObject*) {
    CaptureFrame(p1, EditSettings.DownFrame);
    CaptureFrame(p11, EditSettings.UpFrame);
    EditSettings.DownColor = p1->Color();
    EditSettings.Spacing = BoxNumber(Edit1);
    const MusicChoice music(Settings);
    Settings = EditSettings;
    music.RestoreInto(Settings);
    for (const auto [row, col] : BoardInPlay(Settings)) ShowFaceDown(Tiles[row][col]);
    EndTurnFaceDown();
    ActResize->Execute();
    Panel1->SetColor(Settings.BackColor);
    Panel2->SendToBack();
    PageOutOfReach();
}

void TForm1::Button14Click(TObject*) {
    EditSettings = Settings;
    ApplyFrame(EditSettings.DownFrame, p1);
    ApplyFrame(EditSettings.UpFrame, p11);
    Panel2->SendToBack();
    PageOutOfReach();
}

void TForm1::Button9Click(TObject*) {
    const MusicChoice music(Settings);
    Settings = DefaultSettings;
    music.RestoreInto(Settings);
    ApplyFrame(DefaultSettings.DownFrame, p1);
    ApplyFrame(DefaultSettings.UpFrame, p11);
    p1->SetColor(Settings.DownColor);
    Panel1->SetColor(Settings.BackColor);
    ActResize->Execute();
    Panel2->SendToBack();
    PageOutOfReach();
    ActSmall->Execute();
}

void TForm1::Button3Click(TObject*) { p1->SetBevelInner(NextBevel(p1->BevelInner())); }
void TForm1::Button4Click(TObject*) { p1->SetBevelOuter(NextBevel(p1->BevelOuter())); }
void TForm1::Button10Click(TObject*) { p11->SetBevelInner(NextBevel(p11->BevelInner())); }
void TForm1::Button11Click(TObject*) { p11->SetBevelOuter(NextBevel(p11->BevelOuter())); }

void TForm1::Edit4Change(TObject*) { p1->SetBevelWidth(BoxNumber(Edit4)); }
void TForm1::Edit3Change(TObject*) { p1->SetBorderWidth(BoxNumber(Edit3)); }
void TForm1::Edit5Change(TObject*) { p11->SetBevelWidth(BoxNumber(Edit5)); }
void TForm1::Edit6Change(TObject*) { p11->SetBorderWidth(BoxNumber(Edit6)); }
void TForm1::Edit1Change(TObject*) { EditSettings.Spacing = BoxNumber(Edit1); }

void TForm1::Button6Click(TObject*) {
    if (ColorDialog1->Execute()) p1->SetColor(ColorDialog1->Color);
}

void TForm1::Button1Click(TObject*) {
    if (!ColorDialog1->Execute()) return;
    EditSettings.BackColor = ColorDialog1->Color;
    Panel5->SetColor(ColorDialog1->Color);
    Panel6->SetColor(ColorDialog1->Color);
    Panel7->SetColor(ColorDialog1->Color);
}
