// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A settings record written out byte by byte, the way the file DbData holds it, without
// the game's own record type: what a test expects on disk stays independent of the code
// that writes it.

#include <QByteArray>
#include <QtEndian>
#include <cstdint>

namespace At {
constexpr int SmallBoard = 0x000;
constexpr int Cols = 0x001;
constexpr int Rows = 0x002;
constexpr int Pad03 = 0x003;
constexpr int BackColor = 0x004;
constexpr int Spacing = 0x008;
constexpr int WinTop = 0x00C;
constexpr int WinWidth = 0x010;
constexpr int WinHeight = 0x014;
constexpr int WinLeft = 0x018;
constexpr int Maximized = 0x01C;
constexpr int Pad1D = 0x01D;
constexpr int DownFrame = 0x020;
constexpr int DownBevelWidth = 0x022;
constexpr int Pad25 = 0x025;
constexpr int DownColor = 0x028;
constexpr int UpFrame = 0x02C;
constexpr int Pad31 = 0x031;
constexpr int UpColor = 0x034;
constexpr int MusicDir = 0x038;
constexpr int MusicFile = 0x138;
constexpr int End = 0x238;
} // namespace At

class RecordBytes {
public:
    RecordBytes() : bytes_(At::End, '\0') {}
    explicit RecordBytes(QByteArray bytes) : bytes_(std::move(bytes)) {}

    RecordBytes& U8(int offset, std::uint8_t value) {
        bytes_[offset] = char(value);
        return *this;
    }
    RecordBytes& I32(int offset, std::int32_t value) {
        qToLittleEndian<std::int32_t>(value, bytes_.data() + offset);
        return *this;
    }
    // Red in the low byte, then green, then blue, the top byte zero.
    RecordBytes& Colour(int offset, int red, int green, int blue) {
        return U8(offset, std::uint8_t(red))
            .U8(offset + 1, std::uint8_t(green))
            .U8(offset + 2, std::uint8_t(blue))
            .U8(offset + 3, 0);
    }
    RecordBytes& Frame(int offset, int borderStyle, int borderWidth, int bevelWidth, int bevelInner,
                       int bevelOuter) {
        return U8(offset, std::uint8_t(borderStyle))
            .U8(offset + 1, std::uint8_t(borderWidth))
            .U8(offset + 2, std::uint8_t(bevelWidth))
            .U8(offset + 3, std::uint8_t(bevelInner))
            .U8(offset + 4, std::uint8_t(bevelOuter));
    }
    // The length byte and the text; the bytes behind the text are left as they are.
    RecordBytes& ShortString(int offset, const QByteArray& text) {
        U8(offset, std::uint8_t(text.size()));
        for (qsizetype n = 0; n < text.size(); ++n) bytes_[offset + 1 + n] = text[n];
        return *this;
    }
    RecordBytes& Fill(int offset, int count, std::uint8_t value) {
        for (int n = 0; n < count; ++n) bytes_[offset + n] = char(value);
        return *this;
    }
    RecordBytes& Placement(int left, int top, int width, int height) {
        return I32(At::WinLeft, left)
            .I32(At::WinTop, top)
            .I32(At::WinWidth, width)
            .I32(At::WinHeight, height);
    }

    std::int32_t ReadI32(int offset) const {
        return qFromLittleEndian<std::int32_t>(bytes_.constData() + offset);
    }

    QByteArray Bytes() const { return bytes_; }
    operator QByteArray() const { return bytes_; }

private:
    QByteArray bytes_;
};

// The record of a game that starts with no settings file: the window, the spacing
// spinner and the two sample panels as designed.
inline RecordBytes DefaultsRecord() {
    return RecordBytes()
        .U8(At::SmallBoard, 1)
        .U8(At::Cols, 6)
        .U8(At::Rows, 4)
        .Colour(At::BackColor, 0, 128, 128)
        .I32(At::Spacing, 5)
        .I32(At::WinTop, 74)
        .I32(At::WinWidth, 512)
        .I32(At::WinHeight, 326)
        .I32(At::WinLeft, 63)
        .U8(At::Maximized, 0)
        .Frame(At::DownFrame, 0, 0, 2, 0, 2)
        .Colour(At::DownColor, 64, 0, 64)
        .Frame(At::UpFrame, 0, 0, 2, 1, 2)
        .Colour(At::UpColor, 255, 0, 0);
}
