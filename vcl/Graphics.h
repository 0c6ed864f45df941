// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's colours on the desktop.

#include "runtime/Colors.h"

#include <QColor>
#include <QPalette>

// The desktop colour a palette-bound value stands for, or the plain colour itself.
QColor ToQColor(TColor color, const QPalette& palette);
TColor FromQColor(const QColor& color);
