// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The failures that the game's guards catch.

#include <stdexcept>

// A failure that a guard may catch.
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
class EInOutError : public Exception {
public:
    using Exception::Exception;
};
