// SPDX-License-Identifier: GPL-3.0-or-later
#include "vcl/Graphics.h"

// Converts colours both ways; red sits in the lowest byte, so 0x0000FF gives pure red, and
// high-bit values other than clBtnFace become the window colour.
QColor ToQColor(TColor color, const QPalette& palette) {
    if (color == clBtnFace) return palette.color(QPalette::Button);
    if (color & 0x80000000u) return palette.color(QPalette::Window);
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

TColor FromQColor(const QColor& color) { return RGB(color.red(), color.green(), color.blue()); }
