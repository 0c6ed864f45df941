// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the fuzzers share: a check that stops the run with what broke, and the input read as a
// stream of values, then a splitmix64 generator seeded from the whole input (FNV-1a), so that
// every input drives the game as far as it likes.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

inline void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

class Stream {
public:
    // The input's bytes from the one at from on.
    Stream(const std::uint8_t* data, std::size_t size, std::size_t from)
        : data_(data), size_(size), at_(from) {
        for (std::size_t n = 0; n < size; ++n) state_ = (state_ ^ data[n]) * 0x100000001b3u;
    }

    // Eight bytes of the input at a time.
    std::uint64_t Next() {
        if (at_ + 8 > size_) return Generated();
        std::uint64_t value;
        std::memcpy(&value, data_ + at_, 8);
        at_ += 8;
        return value;
    }
    int Below(int range) { return int(Next() % std::uint64_t(range)); }

    // One byte of the input at a time.
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : std::uint8_t(Generated()); }
    int ByteBelow(int range) { return range > 0 ? Byte() % range : 0; }

private:
    std::uint64_t Generated() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15u);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
        return z ^ (z >> 31);
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_;
    std::uint64_t state_ = 0xcbf29ce484222325u;
};
