// SPDX-License-Identifier: GPL-3.0-or-later
// The settings record at the edge of the game: the board a record plays, kept inside the
// table whatever its bytes, the kind it names, and the kind written into it.

#include "model/Record.h"
#include "support/Cells.h"

#include <QByteArray>
#include <QTest>
#include <utility>

namespace {

TSettings Record(int rows, int cols) {
    TSettings record{};
    record.Rows = std::uint8_t(rows);
    record.Cols = std::uint8_t(cols);
    return record;
}

} // namespace

class RecordBoardTest : public QObject {
    Q_OBJECT
private slots:
    // Making a record play a kind writes its first three bytes, the kind's byte, columns and
    // rows, and leaves the 565 others as they were; the record then plays that kind.
    void setBoardKind() {
        for (const BoardKind& kind : BoardKinds) {
            QByteArray bytes(int(SettingsRecordSize), '\0');
            for (qsizetype n = 0; n < bytes.size(); ++n) bytes[n] = char(0xA0 + n % 7);
            TSettings record = *SettingsFromBytes(bytes);
            SetBoardKind(record, kind);
            QByteArray expected = bytes;
            expected[0] = char(kind.SmallBoard);
            expected[1] = char(kind.Cols);
            expected[2] = char(kind.Rows);
            QCOMPARE(SettingsToBytes(record), expected);
            QCOMPARE(KindInPlay(record), &kind);
            QCOMPARE(BoardInPlay(record).Rows, kind.Rows);
            QCOMPARE(BoardInPlay(record).Cols, kind.Cols);
        }
    }

    void boardInPlay_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("playRows");
        QTest::addColumn<int>("playCols");
        for (const BoardKind& kind : BoardKinds)
            QTest::addRow("%s", kind.Key.data())
                << kind.Rows << kind.Cols << kind.Rows << kind.Cols;
        QTest::newRow("one row more, one column more") << 7 << 9 << 6 << 8;
        QTest::newRow("largest bytes") << 255 << 255 << 6 << 8;
        QTest::newRow("no rows") << 0 << 8 << 0 << 8;
        QTest::newRow("no columns") << 6 << 0 << 6 << 0;
        QTest::newRow("one cell") << 1 << 1 << 1 << 1;
    }

    // A damaged record's size kept inside the table.
    void boardInPlay() {
        QFETCH(int, rows);
        QFETCH(int, cols);
        QFETCH(int, playRows);
        QFETCH(int, playCols);
        const Board board = BoardInPlay(Record(rows, cols));
        QCOMPARE(board.Rows, playRows);
        QCOMPARE(board.Cols, playCols);
    }

    // Sizes no kind has, as only a damaged record holds them.
    void noSuchKind() {
        for (const auto& [rows, cols] : {std::pair{6, 4}, std::pair{8, 6}, std::pair{4, 8},
                                         std::pair{6, 6}, std::pair{0, 0}, std::pair{255, 255}})
            QVERIFY2(!KindInPlay(Record(rows, cols)),
                     qPrintable(QStringLiteral("%1 x %2").arg(rows).arg(cols)));
    }
};

QTEST_GUILESS_MAIN(RecordBoardTest)
#include "tst_recordboard.moc"
