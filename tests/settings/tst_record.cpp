// SPDX-License-Identifier: GPL-3.0-or-later
// The settings record and its file without a window: bytes to a record and back, byte for
// byte with the padding and the tails of the short strings, what a record means field by
// field, and reading and writing DbData in a folder of the test's own.

#include "settings/Settings.h"
#include "support/Bytes.h"
#include "support/RecordBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Every byte its own value, none of them zero: a byte put in the wrong place shows.
QByteArray Numbered(int size) {
    QByteArray bytes(size, '\0');
    for (int n = 0; n < size; ++n) bytes[n] = char(1 + (n * 37) % 255);
    return bytes;
}

enum class Lay { Nothing, Bytes, Directory };

// Lays out what the test wants where DbData goes in a folder, and returns that path.
QString Laid(const QTemporaryDir& dir, Lay lay, const QByteArray& bytes) {
    const QString path = dir.filePath(SettingsFileName);
    if (lay == Lay::Bytes) WriteAll(path, bytes);
    if (lay == Lay::Directory) QDir(dir.path()).mkdir(SettingsFileName);
    return path;
}

} // namespace

Q_DECLARE_METATYPE(Lay)

class RecordTest : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("zeros") << QByteArray(568, '\0');
        QTest::newRow("every byte its own") << Numbered(568);
        QTest::newRow("garbage") << Garbage(3, 568);
        QTest::newRow("all ones") << QByteArray(568, '\xFF');
        // Padding and the bytes behind both texts differ from the texts and from zero.
        QTest::newRow("short texts, long tails") << RecordBytes(Numbered(568))
                                                        .Fill(At::MusicDir, 256, 0x5A)
                                                        .ShortString(At::MusicDir, "/music")
                                                        .Fill(At::MusicFile, 256, 0xE9)
                                                        .ShortString(At::MusicFile, "")
                                                        .Bytes();
    }

    // 568 bytes become a record and the record the same 568 bytes, also once copied: the
    // padding and the tails behind the texts are kept as they were read.
    void roundTrip() {
        QFETCH(QByteArray, bytes);
        const std::optional<TSettings> record = SettingsFromBytes(bytes);
        QVERIFY(record);
        COMPARE_BYTES(SettingsToBytes(*record), bytes);
        TSettings copy{};
        copy = *record;
        COMPARE_BYTES(SettingsToBytes(copy), bytes);
    }

    void fromBytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("taken");
        QTest::newRow("none") << QByteArray() << false;
        QTest::newRow("567 bytes") << Numbered(567) << false;
        QTest::newRow("568 bytes") << Numbered(568) << true;
        QTest::newRow("600 bytes: the first 568") << Numbered(600) << true;
    }

    // A record needs 568 bytes; what follows them is no part of it.
    void fromBytes() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, taken);
        const std::optional<TSettings> record = SettingsFromBytes(bytes);
        QCOMPARE(bool(record), taken);
        if (record) COMPARE_BYTES(SettingsToBytes(*record), bytes.left(568));
    }

    // What each field holds, for bytes written without the record type: little-endian
    // numbers, negative ones too, and texts as long as their length byte says.
    void fieldsAsTheFileHoldsThem() {
        const QByteArray bytes = RecordBytes(Numbered(568))
                                     .U8(At::SmallBoard, 0)
                                     .U8(At::Cols, 8)
                                     .U8(At::Rows, 6)
                                     .Colour(At::BackColor, 10, 20, 30)
                                     .I32(At::Spacing, -7)
                                     .Placement(-120, 90, 640, 420)
                                     .U8(At::Maximized, 1)
                                     .Frame(At::DownFrame, 1, 3, 4, 1, 2)
                                     .Colour(At::DownColor, 200, 100, 50)
                                     .Frame(At::UpFrame, 0, 2, 3, 2, 3)
                                     .Colour(At::UpColor, 1, 2, 3)
                                     .ShortString(At::MusicDir, "/home/player/music")
                                     .ShortString(At::MusicFile, "/home/player/music/song.mp3")
                                     .Bytes();
        const TSettings r = *SettingsFromBytes(bytes);
        QCOMPARE(int(r.SmallBoard), 0);
        QCOMPARE(int(r.Cols), 8);
        QCOMPARE(int(r.Rows), 6);
        QCOMPARE(r.BackColor, 10u + 20u * 256 + 30u * 65536);
        QCOMPARE(r.Spacing, -7);
        QCOMPARE(r.WinLeft, -120);
        QCOMPARE(r.WinTop, 90);
        QCOMPARE(r.WinWidth, 640);
        QCOMPARE(r.WinHeight, 420);
        QCOMPARE(int(r.Maximized), 1);
        QCOMPARE(r.DownFrame, (TFrameStyle{1, 3, 4, 1, 2}));
        QCOMPARE(r.DownColor, 200u + 100u * 256 + 50u * 65536);
        QCOMPARE(r.UpFrame, (TFrameStyle{0, 2, 3, 2, 3}));
        QCOMPARE(r.UpColor, 1u + 2u * 256 + 3u * 65536);
        QCOMPARE(r.MusicDir.Bytes(), QByteArray("/home/player/music"));
        QCOMPARE(r.MusicFile.Bytes(), QByteArray("/home/player/music/song.mp3"));
    }

    void assignText_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("kept"); // what the text then reads
        QTest::newRow("shorter than before") << QByteArray("/m") << QByteArray("/m");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("255 bytes") << QByteArray(255, 'x') << QByteArray(255, 'x');
        QTest::newRow("300 bytes: the first 255") << QByteArray(200, 'a') + QByteArray(100, 'b')
                                                  << QByteArray(200, 'a') + QByteArray(55, 'b');
    }

    // A new text takes the length byte and as many bytes as it has, at most 255; the bytes
    // behind it stay as they were, and the field next to it is not touched.
    void assignText() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, kept);
        const QByteArray before = RecordBytes(Numbered(568))
                                      .Fill(At::MusicDir + 1, 255, 0x5A)
                                      .ShortString(At::MusicDir, "/home/player/music")
                                      .Bytes();
        TSettings record = *SettingsFromBytes(before);
        record.MusicDir.Assign(text);
        QCOMPARE(record.MusicDir.Bytes(), kept);
        QByteArray expected = before;
        expected[At::MusicDir] = char(kept.size());
        expected.replace(At::MusicDir + 1, kept.size(), kept);
        COMPARE_BYTES(SettingsToBytes(record), expected);
    }

    void readFile_data() {
        QTest::addColumn<Lay>("lay");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("taken");
        QTest::newRow("missing") << Lay::Nothing << QByteArray() << false;
        QTest::newRow("empty") << Lay::Bytes << QByteArray() << false;
        QTest::newRow("567 bytes") << Lay::Bytes << Numbered(567) << false;
        QTest::newRow("568 bytes") << Lay::Bytes << Garbage(5, 568) << true;
        QTest::newRow("600 bytes: the first 568") << Lay::Bytes << Garbage(6, 600) << true;
        QTest::newRow("a directory of that name") << Lay::Directory << QByteArray() << false;
    }

    // The record of the file's first 568 bytes, or nothing; the file itself stays as it
    // was, and a missing one is not made.
    void readFile() {
        QFETCH(Lay, lay);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, taken);
        QTemporaryDir dir;
        const QString path = Laid(dir, lay, bytes);

        const std::optional<TSettings> record = ReadSettingsFile(path);
        QCOMPARE(bool(record), taken);
        if (record) COMPARE_BYTES(SettingsToBytes(*record), bytes.left(568));
        switch (lay) {
        case Lay::Nothing: QVERIFY(!QFileInfo::exists(path)); break;
        case Lay::Bytes: COMPARE_BYTES(ReadAll(path), bytes); break;
        case Lay::Directory: QVERIFY(QFileInfo(path).isDir()); break;
        }
    }

    void writeFile_data() {
        QTest::addColumn<Lay>("lay");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<bool>("written");
        QTest::newRow("no file yet") << Lay::Nothing << QByteArray() << true;
        QTest::newRow("over a shorter file") << Lay::Bytes << Numbered(10) << true;
        QTest::newRow("over a record") << Lay::Bytes << Numbered(568) << true;
        QTest::newRow("over a longer file") << Lay::Bytes << Numbered(600) << true;
        QTest::newRow("over a directory") << Lay::Directory << QByteArray() << false;
    }

    // The file becomes the 568 bytes of the record, whatever it held; the next read gets
    // the record back. Where no file can be, nothing is written and the answer is false.
    void writeFile() {
        QFETCH(Lay, lay);
        QFETCH(QByteArray, before);
        QFETCH(bool, written);
        QTemporaryDir dir;
        const QString path = Laid(dir, lay, before);
        const QByteArray bytes = Garbage(9, 568);

        QCOMPARE(WriteSettingsFile(path, *SettingsFromBytes(bytes)), written);
        if (written) {
            COMPARE_BYTES(ReadAll(path), bytes);
            const std::optional<TSettings> again = ReadSettingsFile(path);
            QVERIFY(again);
            COMPARE_BYTES(SettingsToBytes(*again), bytes);
        } else {
            QVERIFY(QFileInfo(path).isDir());
        }
        // Nothing is left beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{SettingsFileName});
    }

    // Into a folder that is not there nothing is written, and no folder is made.
    void writeIntoAMissingFolder() {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("gone"));
        QVERIFY(!WriteSettingsFile(QDir(folder).filePath(SettingsFileName),
                                   *SettingsFromBytes(Numbered(568))));
        QVERIFY(!QFileInfo::exists(folder));
    }
};

QTEST_GUILESS_MAIN(RecordTest)
#include "tst_record.moc"
