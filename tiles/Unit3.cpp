// SPDX-License-Identifier: GPL-3.0-or-later
#include "tiles/Unit3.h"

// Converts border and bevel settings between a stored style and a panel's frame, to apply them or
// capture them.
TPanelFrame PanelFrame(const TFrameStyle& style) {
    return {style.BorderStyle, style.BorderWidth, style.BevelWidth, style.BevelInner,
            style.BevelOuter};
}

void ApplyFrame(const TFrameStyle& style, TPanel* panel) { panel->SetFrame(PanelFrame(style)); }

TFrameStyle FrameStyle(const TPanelFrame& frame) {
    // Each width keeps its low eight bits: 255 stays, 256 becomes 0.
    return {frame.BorderStyle, std::uint8_t(frame.BorderWidth & 0xFF),
            std::uint8_t(frame.BevelWidth & 0xFF), frame.BevelInner, frame.BevelOuter};
}

void CaptureFrame(const TPanel* panel, TFrameStyle& style) { style = FrameStyle(panel->Frame()); }
