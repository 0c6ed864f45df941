// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Motion on the board, for a player who switched "Анимация" on: a tile turning over, a found
// pair shrinking pass by pass, and a short wave of the palette's colours over a cleared
// board. It is the view's alone: the game has taken each step before its motion begins, a
// press in the middle of one is the game's at once, and the motion only draws the way to
// what the game already is. Its frames are those of one timer, on only while something
// moves, timed on the clock that only goes forward (runtime::Ticks). While the board cannot
// be seen (the window hidden or minimized, the page or the picture over it) nothing moves:
// each motion is at its end at once.
//
// The design's vanishing step, the passes a found pair shrinks in, is here too: without
// motion they all run within the step, and none of them reaches the screen, since the window
// is painted only once the step is over; with motion each pass is a frame of its own.

#include "tiles/Unit2.h"

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

class TForm1;
class TTimer;

// One pass of a vanishing tile: it shrinks to three fifths about its centre.
void ShrinkOnce(tcl* tile);
// The passes are over once the pair's first tile is this small either way.
bool ShrunkAway(const tcl* first);

class TMotion {
public:
    static constexpr int TurnMs = 150;  // a tile turning over: half to a line, half open
    static constexpr int PassMs = 55;   // between two passes of a vanishing pair
    static constexpr int FrameMs = 16;  // between two frames
    static constexpr int WaveMs = 1200; // the wave over a cleared board
    // The wave is over by then after the board was cleared, well before the next deal.
    static constexpr int WaveEndsByMs = 1800;

    explicit TMotion(TForm1& form);
    ~TMotion();
    TMotion(const TMotion&) = delete;
    TMotion& operator=(const TMotion&) = delete;

    // The tile has just turned, face up or face down; before is what its face showed.
    void Turn(tcl* tile, const TileFace& before);
    // A pair found: its first pass now, the others a pass's interval apart, then it goes.
    // cleared: it was the board's last pair, and the wave follows it.
    void Vanish(tcl* first, tcl* second, bool cleared);
    // Every motion at its end at once: tiles whole, a vanishing pair gone, no wave.
    void Finish();
    // Something is moving: its frames are due.
    bool Moving() const;

    // The frames' timer, on while something moves.
    TTimer* Frames;

private:
    struct Turning {
        QPointer<tcl> Tile;
        TileFace Before;
        std::int64_t Since;
    };
    struct Shrinking {
        QPointer<tcl> First, Second;
        std::int64_t NextPass; // when the next pass is due
        bool Cleared;
    };
    void Frame();
    void Schedule();
    void StartWave(std::int64_t now);
    void ShowWave(std::int64_t now);

    TForm1& form_;
    std::vector<Turning> turning_;
    std::vector<Shrinking> shrinking_;
    std::int64_t clearedAt_ = 0; // when the board was cleared last
    std::int64_t waveFrom_ = 0, waveTo_ = 0;
    QPointer<QWidget> wave_; // made with the first wave
};
