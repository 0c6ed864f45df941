// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sound effects of the game's steps, while the switch "Звуки" of the options window is on:
// which sound a step makes, and where it goes. The rest is in TForm1 (app/Sounds.cpp).

#include <cstdint>
#include <memory>

class TForm1;
class TOptionsRow;

// In the order of the sounds in resources/sounds.qrc.
enum class Sound : std::uint8_t {
    TurnUp,    // a tile turned face up, by anyone
    Pair,      // the check found a pair
    TurnBack,  // the check turned the open tile back
    Win,       // the last pair has gone
    RecordWin, // the last pair has gone, and the board set a record
};

// Where the sounds go: the speakers, or a test that listens.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Returns at once, whatever the sound device does.
    virtual void Play(Sound sound) = 0;
};

// The sounds through the sound effects of the media module, their device opened now.
std::unique_ptr<SoundOutput> SpeakerOutput(TForm1& form);

// The row "Звуки" of the options window.
std::unique_ptr<TOptionsRow> SoundsRow(TForm1& form);
