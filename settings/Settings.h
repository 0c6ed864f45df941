// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings record. Its in-memory form is its file form: 568 bytes, little-endian,
// padding and the unused tail of the short strings kept exactly as they were read, so
// that a record read from a file is written back byte for byte.

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>

// The five-byte frame style of a panel, as the record keeps the frames of the two looks.
struct TFrameStyle {
    std::uint8_t BorderStyle; // none 0, single 1
    std::uint8_t BorderWidth; // band width in pixels
    std::uint8_t BevelWidth;  // bevel width in pixels
    std::uint8_t BevelInner;  // none 0, lowered 1, raised 2, space 3
    std::uint8_t BevelOuter;  // as BevelInner

    friend bool operator==(const TFrameStyle&, const TFrameStyle&) = default;
};
static_assert(sizeof(TFrameStyle) == 5);

// A text of at most 255 bytes: a length byte and 255 bytes, of which the first Length
// hold the text. The bytes behind it mean nothing and are kept as they are.
struct TShortString {
    std::uint8_t Length;
    char Text[255];

    QByteArray Bytes() const;
    // Stores at most 255 bytes of text; the bytes behind the new text are left alone.
    void Assign(const QByteArray& bytes);
};
static_assert(sizeof(TShortString) == 256);

struct TSettings {
    std::uint8_t SmallBoard;
    std::uint8_t Cols;
    std::uint8_t Rows;
    std::uint8_t Pad03[1];
    std::uint32_t BackColor;
    std::int32_t Spacing;
    std::int32_t WinTop;
    std::int32_t WinWidth;
    std::int32_t WinHeight;
    std::int32_t WinLeft;
    std::uint8_t Maximized;
    std::uint8_t Pad1D[3];
    TFrameStyle DownFrame;
    std::uint8_t Pad25[3];
    std::uint32_t DownColor;
    TFrameStyle UpFrame;
    std::uint8_t Pad31[3];
    std::uint32_t UpColor;
    TShortString MusicDir;
    TShortString MusicFile;
};

constexpr std::size_t SettingsRecordSize = 568;

static_assert(std::endian::native == std::endian::little,
              "the settings record is read and written as it lies in memory");
static_assert(sizeof(TSettings) == SettingsRecordSize);
static_assert(offsetof(TSettings, SmallBoard) == 0x000);
static_assert(offsetof(TSettings, Cols) == 0x001);
static_assert(offsetof(TSettings, Rows) == 0x002);
static_assert(offsetof(TSettings, Pad03) == 0x003);
static_assert(offsetof(TSettings, BackColor) == 0x004);
static_assert(offsetof(TSettings, Spacing) == 0x008);
static_assert(offsetof(TSettings, WinTop) == 0x00C);
static_assert(offsetof(TSettings, WinWidth) == 0x010);
static_assert(offsetof(TSettings, WinHeight) == 0x014);
static_assert(offsetof(TSettings, WinLeft) == 0x018);
static_assert(offsetof(TSettings, Maximized) == 0x01C);
static_assert(offsetof(TSettings, Pad1D) == 0x01D);
static_assert(offsetof(TSettings, DownFrame) == 0x020);
static_assert(offsetof(TSettings, Pad25) == 0x025);
static_assert(offsetof(TSettings, DownColor) == 0x028);
static_assert(offsetof(TSettings, UpFrame) == 0x02C);
static_assert(offsetof(TSettings, Pad31) == 0x031);
static_assert(offsetof(TSettings, UpColor) == 0x034);
static_assert(offsetof(TSettings, MusicDir) == 0x038);
static_assert(offsetof(TSettings, MusicFile) == 0x138);

// The name of the settings file in the start directory.
inline const QString SettingsFileName = QStringLiteral("DbData");

// The record in the first 568 bytes; nothing when there are fewer.
std::optional<TSettings> SettingsFromBytes(const QByteArray& bytes);
QByteArray SettingsToBytes(const TSettings& record);

// Reads the one record of a settings file, opened as an existing file with read and
// write access; nothing when it is missing, cannot be opened so, or is short, and nothing,
// without opening it, when it is not a regular file that may be written (see
// runtime::OpenDataFile).
std::optional<TSettings> ReadSettingsFile(const QString& fileName);
// Writes the record as the whole of the file, replacing the file only once every byte is
// written; false on any failure, the file then as it was. Only a missing file or a usable
// one is written.
bool WriteSettingsFile(const QString& fileName, const TSettings& record);
