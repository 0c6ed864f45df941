// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The five-byte frame style of a panel, as the settings file keeps it.

#include <cstdint>

class TPanel;

struct TFrameStyle {
    std::uint8_t BorderStyle; // none 0, single 1
    std::uint8_t BorderWidth; // band width in pixels
    std::uint8_t BevelWidth;  // bevel width in pixels
    std::uint8_t BevelInner;  // none 0, lowered 1, raised 2, space 3
    std::uint8_t BevelOuter;  // as BevelInner

    friend bool operator==(const TFrameStyle&, const TFrameStyle&) = default;
};
static_assert(sizeof(TFrameStyle) == 5);

// Gives a panel the frame of a style: BorderStyle, BorderWidth, BevelWidth, BevelInner,
// BevelOuter, in that order. The panel's colour is left alone.
void ApplyFrame(const TFrameStyle& style, TPanel* panel);
// Reads a panel's frame back; the two widths keep only their low 8 bits.
void CaptureFrame(const TPanel* panel, TFrameStyle& style);
