// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Colours as the game stores them: 0x00BBGGRR, red in the low byte. A value with the
// top bit set names a colour of the desktop's palette instead (the button face, say).

#include <cstdint>

using TColor = std::uint32_t;

constexpr TColor RGB(int red, int green, int blue) {
    return TColor(red & 0xFF) | (TColor(green & 0xFF) << 8) | (TColor(blue & 0xFF) << 16);
}

constexpr TColor clBlack = RGB(0, 0, 0);
constexpr TColor clTeal = RGB(0, 128, 128);
constexpr TColor clGray = RGB(128, 128, 128);
constexpr TColor clRed = RGB(255, 0, 0);
constexpr TColor clBtnFace = 0x8000000F; // the palette's button colour
