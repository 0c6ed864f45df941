// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Bytes as the tests of the settings files make, compare, write and read them: garbage from
// a seed, a comparison that names the first byte that differs, and whole files.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>
#include <cstdint>
#include <random>

// Bytes from a fixed seed; the engine's output is the same on every platform.
inline QByteArray Garbage(std::uint32_t seed, int size) {
    std::mt19937 engine(seed);
    QByteArray bytes(size, '\0');
    for (auto& byte : bytes) byte = char(engine() & 0xFF);
    return bytes;
}

// The size or the first byte in which two runs of bytes differ, or nothing.
inline QString FirstDifference(const QByteArray& actual, const QByteArray& expected) {
    if (actual.size() != expected.size())
        return QStringLiteral("size %1, expected %2").arg(actual.size()).arg(expected.size());
    for (qsizetype n = 0; n < actual.size(); ++n)
        if (actual[n] != expected[n])
            return QStringLiteral("byte 0x%1 is 0x%2, expected 0x%3")
                .arg(n, 3, 16, QLatin1Char('0'))
                .arg(quint8(actual[n]), 2, 16, QLatin1Char('0'))
                .arg(quint8(expected[n]), 2, 16, QLatin1Char('0'));
    return {};
}

#define COMPARE_BYTES(actual, expected)                                                            \
    do {                                                                                           \
        const QByteArray a_ = (actual), e_ = (expected);                                           \
        QVERIFY2(a_ == e_, qPrintable(FirstDifference(a_, e_)));                                   \
    } while (false)

// The whole of a file, or a text that no file of the tests holds when it cannot be read.
inline QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Makes the file hold exactly these bytes.
inline void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}
