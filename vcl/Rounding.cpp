// SPDX-License-Identifier: GPL-3.0-or-later
#include "vcl/Rounding.h"

#include <cmath>

namespace vcl {

// Takes the floor, adding one above a half or at a half over an odd floor: 2.5 gives 2, -2.5 gives
// -2.
std::int64_t Round(double value) {
    const double floor = std::floor(value);
    const double diff = value - floor;
    auto whole = std::int64_t(floor);
    if (diff > 0.5 || (diff == 0.5 && (whole % 2 != 0))) ++whole;
    return whole;
}

} // namespace vcl
