// SPDX-License-Identifier: GPL-3.0-or-later
#include "tiles/Unit3.h"

#include "vcl/ExtCtrls.h"

void ApplyFrame(const TFrameStyle& style, TPanel* panel) {
    panel->SetBorderStyle(style.BorderStyle);
    panel->SetBorderWidth(style.BorderWidth);
    panel->SetBevelWidth(style.BevelWidth);
    panel->SetBevelInner(style.BevelInner);
    panel->SetBevelOuter(style.BevelOuter);
}

void CaptureFrame(const TPanel* panel, TFrameStyle& style) {
    style.BorderStyle = panel->BorderStyle();
    style.BorderWidth = std::uint8_t(panel->BorderWidth() & 0xFF);
    style.BevelWidth = std::uint8_t(panel->BevelWidth() & 0xFF);
    style.BevelInner = panel->BevelInner();
    style.BevelOuter = panel->BevelOuter();
}
