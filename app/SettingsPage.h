// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings page: the face-down and the face-up group, each made by one builder, the
// commands, and the handlers of the page's own controls. The page keeps the window's looks
// of the tiles as its two samples show them. The window's commands that work on the page
// (open, fill, Apply, Cancel, Defaults) are the window's, in SettingsPage.cpp as well.

#include "runtime/Colors.h"
#include "settings/Settings.h"
#include "tiles/Unit2.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

#include <memory>
#include <optional>

using TObject = QObject;

class TForm1;

// The samples and the spacing as the page is designed: the defaults are taken from these,
// and they are the tiles' looks until the settings are loaded.
inline constexpr TPanelFrame DesignedDownFrame{bsNone, 0, 2, bvNone, bvRaised};
inline constexpr TColor DesignedDownColor = RGB(64, 0, 64);
inline constexpr TPanelFrame DesignedUpFrame{bsNone, 0, 2, bvLowered, bvRaised};
inline constexpr TColor DesignedUpColor = clRed;
inline constexpr int DesignedSpacing = 5;

// The controls of a group that shapes one look of the tiles: the sample, the buttons of its
// inner and outer bevel, and the boxes (with their box panels and spinners) of its bevel
// width and its border width.
struct TFaceGroup {
    TPanel* Group = nullptr;
    TPanel* Sample = nullptr;
    TButton* InnerButton = nullptr;
    TButton* OuterButton = nullptr;
    TPanel* BevelPanel = nullptr;
    TEdit* BevelBox = nullptr;
    TUpDown* BevelSpinner = nullptr;
    TPanel* BorderPanel = nullptr;
    TEdit* BorderBox = nullptr;
    TUpDown* BorderSpinner = nullptr;
};

class TSettingsPage {
public:
    // Builds the page into the window's Panel2, as designed; then fills it from the settings
    // given, if any, before its handlers are connected: a fill that waited for the page
    // leaves it as a fill of the designed page would have.
    TSettingsPage(TForm1& form, const TSettings* fill);

    TSettingsPage(const TSettingsPage&) = delete;
    TSettingsPage& operator=(const TSettingsPage&) = delete;

    TPanel* const Panel2; // the page itself, the window's

    TFaceGroup FaceDown;
    TFaceGroup FaceUp;

    // The design names of the two groups.
    TPanel* const& Panel5 = FaceDown.Group;
    TPanel* const& p1 = FaceDown.Sample;
    TButton* const& Button3 = FaceDown.InnerButton;
    TButton* const& Button4 = FaceDown.OuterButton;
    TPanel* const& Panel9 = FaceDown.BevelPanel;
    TEdit* const& Edit4 = FaceDown.BevelBox;
    TUpDown* const& UpDown4 = FaceDown.BevelSpinner;
    TPanel* const& Panel8 = FaceDown.BorderPanel;
    TEdit* const& Edit3 = FaceDown.BorderBox;
    TUpDown* const& UpDown3 = FaceDown.BorderSpinner;
    TPanel* const& Panel6 = FaceUp.Group;
    TPanel* const& p11 = FaceUp.Sample;
    TButton* const& Button10 = FaceUp.InnerButton;
    TButton* const& Button11 = FaceUp.OuterButton;
    TPanel* const& Panel10 = FaceUp.BevelPanel;
    TEdit* const& Edit5 = FaceUp.BevelBox;
    TUpDown* const& UpDown5 = FaceUp.BevelSpinner;
    TPanel* const& Panel11 = FaceUp.BorderPanel;
    TEdit* const& Edit6 = FaceUp.BorderBox;
    TUpDown* const& UpDown6 = FaceUp.BorderSpinner;

    // What only one of the groups holds.
    TButton* Button6 = nullptr; // face-down: "Цвет панелек"
    TButton* Button1 = nullptr; // face-down: "Цвет фона"
    TPanel* Panel4 = nullptr;   // face-up: "Между панелями"
    TEdit* Edit1 = nullptr;
    TUpDown* UpDown1 = nullptr;

    TPanel* Panel7 = nullptr; // commands
    TButton* Button9 = nullptr;
    TButton* Button14 = nullptr;
    TButton* Button13 = nullptr;
    TPanel* VideoPanel = nullptr;

    // Every caption of the page, and every name a screen reader hears of it, anew.
    void Texts();
    // Fills the page from settings: the samples, the boxes and the colour of the groups.
    void Fill(const TSettings& settings);
    // The samples given these frames; the face-down sample keeps its colour.
    void ShowFrames(const TFrameStyle& down, const TFrameStyle& up);
    void ShowDownColour(TColor colour);
    // The tiles' looks become what the samples show, as they stand.
    void LooksFromSamples();
    // Names the bevel buttons for a screen reader after the bevels the samples show:
    // "Внутренняя рамка: выпуклая". Again after a change of language.
    void FrameTexts();

    // --- Handlers of the page's own controls ------------------------------------------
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

private:
    TForm1& form_;

    void Connect();
    void OwnTexts();
    void NextInnerBevel(const TFaceGroup& group);
    void NextOuterBevel(const TFaceGroup& group);
    void BevelWidthChange(const TFaceGroup& group);
    void BorderWidthChange(const TFaceGroup& group);
    void BevelSet(TButton* button);
};

// What the samples and the spacing box show, as the defaults are taken from them.
struct TPageShows {
    TileLooks Looks;
    TColor UpColor;
    int Spacing; // the spacing spinner's position
};

// The settings page as the window holds it. Hidden until the player asks for it, the page is
// built right after the window's first frame or the first time something reaches for it
// (->), whichever comes first. Until then only Panel2 exists; a fill waits for the page, and
// the tiles' looks are those its samples would show.
class TSettingsPageOnDemand {
public:
    explicit TSettingsPageOnDemand(TForm1& form) : form_(form) {}

    TSettingsPage* operator->() { return &Build(); }
    TSettingsPage& operator*() { return Build(); }
    // The page, built now if it is not yet.
    TSettingsPage& Build();
    bool Built() const { return page_ != nullptr; }

    // TSettingsPage::Fill, on the page once it is built.
    void Fill(const TSettings& settings);
    // The spacing box shows the number.
    void ShowSpacing(int spacing);
    // What the page shows: as designed while nothing has filled it, without building it.
    TPageShows Shown();

private:
    TForm1& form_;
    std::unique_ptr<TSettingsPage> page_;
    std::optional<TSettings> fill_; // the fill waiting for the page
};

// The looks the samples show once filled from settings.
TileLooks LooksOf(const TSettings& settings);
