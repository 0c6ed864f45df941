// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/Seams.h"

namespace runtime {

TestSeams& Seams() {
    static TestSeams seams;
    return seams;
}

} // namespace runtime
