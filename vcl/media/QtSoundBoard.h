// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The media module's sound effects (QtSoundBoard.cpp).

#include "vcl/MediaModule.h"

#include <memory>

std::unique_ptr<TSoundBoard> CreateQtSoundBoard();
