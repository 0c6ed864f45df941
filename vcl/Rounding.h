// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Rounding as the game's arithmetic does it.

#include <cstdint>

namespace vcl {

// The nearest whole number, halves to even.
std::int64_t Round(double value);

} // namespace vcl
