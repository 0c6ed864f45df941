// SPDX-License-Identifier: GPL-3.0-or-later
// A day as the records window writes it: the locale's own order and signs, the year always in
// four digits, and the month by name where its number would stand first and be taken for
// the day.

#include "runtime/TimeFormat.h"

#include <QTest>

class DatesTest : public QObject {
    Q_OBJECT
private slots:
    void dateText_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        const QDate day(2027, 1, 3);
        QTest::newRow("ru_RU") << "ru_RU" << day << "03.01.2027";
        // "1/3/27", the 1st of March to most readers.
        QTest::newRow("en_US") << "en_US" << day << "Jan 3, 2027";
        QTest::newRow("en_US, two-digit day") << "en_US" << QDate(2026, 12, 24) << "Dec 24, 2026";
        QTest::newRow("en_GB") << "en_GB" << day << "03/01/2027";
        // Short formats with a two-digit year: "03.01.27".
        QTest::newRow("de_DE") << "de_DE" << day << "03.01.2027";
        QTest::newRow("uk_UA") << "uk_UA" << day << "03.01.2027";
        QTest::newRow("ko_KR") << "ko_KR" << day << "2027. 1. 3.";
        // The year in front: the month's number after it is read as a month everywhere.
        QTest::newRow("ja_JP") << "ja_JP" << day << "2027/01/03";
        QTest::newRow("en_CA") << "en_CA" << day << "2027-01-03";
        // The locale of the tests and of a system with no language.
        QTest::newRow("C") << "C" << day << "3 Jan 2027";
        // Another century is not cut to its last two digits either.
        QTest::newRow("de_DE, 1999") << "de_DE" << QDate(1999, 12, 31) << "31.12.1999";
        // Digits and marks of the locale's own.
        QTest::newRow("ar_EG") << "ar_EG" << day << QStringLiteral("٣\u200F/١\u200F/٢٠٢٧");
    }

    void dateText() {
        QFETCH(QString, locale);
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QCOMPARE(runtime::DateText(date, QLocale(locale)), text);
    }
};

QTEST_GUILESS_MAIN(DatesTest)
#include "tst_dates.moc"
