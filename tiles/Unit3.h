// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A panel's frame and the five-byte frame style the settings keep it in.

#include "settings/Settings.h"
#include "vcl/ExtCtrls.h"

// The frame of a style, the two widths widened from their byte.
TPanelFrame PanelFrame(const TFrameStyle& style);

// Gives a panel the frame of a style: BorderStyle, BorderWidth, BevelWidth, BevelInner,
// BevelOuter. The panel's colour is left alone.
void ApplyFrame(const TFrameStyle& style, TPanel* panel);
// The style of a frame; the two widths keep only their low 8 bits.
TFrameStyle FrameStyle(const TPanelFrame& frame);
// Reads a panel's frame back, as FrameStyle does.
void CaptureFrame(const TPanel* panel, TFrameStyle& style);
