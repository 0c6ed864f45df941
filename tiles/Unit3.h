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
// Reads a panel's frame back; the two widths keep only their low 8 bits.
void CaptureFrame(const TPanel* panel, TFrameStyle& style);
