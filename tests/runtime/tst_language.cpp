// SPDX-License-Identifier: GPL-3.0-or-later
// Which language the game speaks: Russian when the player's preferred languages put Russian
// before English or name none, English otherwise; and what the environment a program starts
// in makes of them, as the program block reads them.

#include "runtime/Language.h"
#include "support/TimeScale.h"

#include <QCoreApplication>
#include <QLocale>
#include <QProcess>
#include <QTest>
#include <cstdio>

// One executable plays two parts here. As a test program it checks ChooseLanguage() twice over:
// choose() hands it ready-made lists, while environment() sets locale variables, starts the same
// executable as a child and compares the word that child prints. The variable named by SayLanguage
// tells the two parts apart, and main() looks at it before any test can start, so a child answers
// and ends. In the child the list comes from QLocale::system(), so those rows also cover how Qt
// turns the variables into preferred languages. The metatype lets the enum stand as a column of a
// test table.
Q_DECLARE_METATYPE(runtime::Language)

namespace {
// Set in the environment of a run of this program that is to say its language and end.
constexpr char SayLanguage[] = "PESTRYSHKI_SAY_LANGUAGE";
} // namespace

// Qt Test finds the slots by name through the meta-object: a slot ending in _data fills the table,
// then its namesake runs once for each row. Renaming one of a pair parts it from its rows.
class LanguageTest : public QObject {
    Q_OBJECT
private slots:
    // The rows pin one rule: entries are taken in order and the first that is Russian or English
    // decides. If neither turns up, any real language in the list gives English, and a list with
    // none gives Russian.
    void choose_data() {
        QTest::addColumn<QStringList>("uiLanguages");
        QTest::addColumn<runtime::Language>("language");
        using runtime::Language;
        QTest::newRow("Russian") << QStringList{"ru-RU", "ru-Cyrl-RU", "ru"} << Language::Russian;
        QTest::newRow("English") << QStringList{"en-US", "en-Latn-US", "en"} << Language::English;
        QTest::newRow("British English") << QStringList{"en-GB"} << Language::English;
        // "C" stands for no language at all, so the answer is the same as for the empty list
        // below.
        QTest::newRow("the C locale") << QStringList{"C"} << Language::Russian;
        QTest::newRow("none at all") << QStringList{} << Language::Russian;
        // German is a language the player did name, so the answer is English and not the Russian
        // of an empty list.
        QTest::newRow("German alone") << QStringList{"de-DE", "de"} << Language::English;
        QTest::newRow("Ukrainian alone") << QStringList{"uk-UA", "uk"} << Language::English;
        QTest::newRow("Japanese alone") << QStringList{"ja-JP", "ja"} << Language::English;
        QTest::newRow("POSIX") << QStringList{"POSIX"} << Language::Russian;
        // "C" is passed over without settling anything; "de" remains as a named language, hence
        // English. Taking the first entry alone would give Russian.
        QTest::newRow("C, then German") << QStringList{"C", "de"} << Language::English;
        QTest::newRow("German, then English") << QStringList{"de", "en-US"} << Language::English;
        QTest::newRow("English before Russian") << QStringList{"en", "ru"} << Language::English;
        QTest::newRow("Russian before English") << QStringList{"ru", "en"} << Language::Russian;
        // "fr" does not end the search: the next entry, "ru-RU", comes before "en" and decides.
        QTest::newRow("French, Russian, English")
            << QStringList{"fr", "ru-RU", "en"} << Language::Russian;
        QTest::newRow("written with underscores") << QStringList{"en_US"} << Language::English;
        QTest::newRow("in capitals") << QStringList{"EN-us"} << Language::English;
        // A language whose code begins like English is not English.
        QTest::newRow("not a prefix") << QStringList{"eng", "enx-XX"} << Language::English;
        // The whole language code has to match. Comparing only the first two letters would take
        // "rus" for "ru" and answer Russian.
        QTest::newRow("not Russian either") << QStringList{"rus", "ruq"} << Language::English;
    }

    void choose() {
        QFETCH(QStringList, uiLanguages);
        QFETCH(runtime::Language, language);
        QCOMPARE(runtime::ChooseLanguage(uiLanguages), language);
    }

    // The variables (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) a desktop sets, as a new program sees
    // them: this program started again in that environment says the language it would choose.
    void environment_data() {
        // The underscore keeps the LANGUAGE variable apart from the expected answer in the last
        // column, since QFETCH makes a local variable of each column's name.
        QTest::addColumn<QString>("language_");
        QTest::addColumn<QString>("lcAll");
        QTest::addColumn<QString>("lcMessages");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("language");
        // An empty cell means that the variable is left out of the child's environment, so here
        // LANG alone speaks.
        QTest::newRow("ru_RU") << ""
                               << ""
                               << ""
                               << "ru_RU.UTF-8"
                               << "ru";
        QTest::newRow("en_US") << ""
                               << ""
                               << ""
                               << "en_US.UTF-8"
                               << "en";
        QTest::newRow("en_GB") << ""
                               << ""
                               << ""
                               << "en_GB.UTF-8"
                               << "en";
        QTest::newRow("C") << ""
                           << ""
                           << ""
                           << "C"
                           << "ru";
        QTest::newRow("C.UTF-8") << ""
                                 << ""
                                 << ""
                                 << "C.UTF-8"
                                 << "ru";
        QTest::newRow("POSIX") << ""
                               << ""
                               << ""
                               << "POSIX"
                               << "ru";
        // The child gets the marker and none of the four variables, which leaves it in the C
        // locale.
        QTest::newRow("nothing set") << ""
                                     << ""
                                     << ""
                                     << ""
                                     << "ru";
        QTest::newRow("de_DE") << ""
                               << ""
                               << ""
                               << "de_DE.UTF-8"
                               << "en";
        QTest::newRow("fr_FR") << ""
                               << ""
                               << ""
                               << "fr_FR.UTF-8"
                               << "en";
        QTest::newRow("uk_UA") << ""
                               << ""
                               << ""
                               << "uk_UA.UTF-8"
                               << "en";
        // LANG alone would give "en", as the de_DE row shows, so "ru" can only come from the first
        // entry of LANGUAGE.
        QTest::newRow("LANGUAGE Russian, then English, over LANG de_DE") << "ru:en"
                                                                         << ""
                                                                         << ""
                                                                         << "de_DE.UTF-8"
                                                                         << "ru";
        // LANGUAGE replaces LANG and is not joined with it: were ru_RU added after "de", the
        // search would reach it and answer "ru".
        QTest::newRow("LANGUAGE German alone") << "de"
                                               << ""
                                               << ""
                                               << "ru_RU.UTF-8"
                                               << "en";
        QTest::newRow("LANGUAGE German, then English") << "de:en"
                                                       << ""
                                                       << ""
                                                       << "de_DE.UTF-8"
                                                       << "en";
        QTest::newRow("LANGUAGE Russian over LANG en_US") << "ru:en"
                                                          << ""
                                                          << ""
                                                          << "en_US.UTF-8"
                                                          << "ru";
        QTest::newRow("LANGUAGE French, Russian, English") << "fr:ru:en"
                                                           << ""
                                                           << ""
                                                           << "en_US.UTF-8"
                                                           << "ru";
        // LANG by itself would answer "ru" here; "en" shows that LC_ALL outranks it.
        QTest::newRow("LC_ALL over LANG") << ""
                                          << "en_GB.UTF-8"
                                          << ""
                                          << "ru_RU.UTF-8"
                                          << "en";
        QTest::newRow("LC_ALL Russian over LANG English") << ""
                                                          << "ru_RU.UTF-8"
                                                          << ""
                                                          << "en_US.UTF-8"
                                                          << "ru";
        QTest::newRow("LC_MESSAGES over LANG") << ""
                                               << ""
                                               << "en_US.UTF-8"
                                               << "ru_RU.UTF-8"
                                               << "en";
        // Both lower variables say English, so "ru" proves that LC_ALL is asked before either.
        QTest::newRow("LC_ALL over LC_MESSAGES") << ""
                                                 << "ru_RU.UTF-8"
                                                 << "en_US.UTF-8"
                                                 << "en_US.UTF-8"
                                                 << "ru";
    }

    void environment() {
        QFETCH(QString, language_);
        QFETCH(QString, lcAll);
        QFETCH(QString, lcMessages);
        QFETCH(QString, lang);
        QFETCH(QString, language);
        // Starts out empty rather than as a copy of this process's environment, so the locale of
        // whoever runs the tests cannot reach the child.
        QProcessEnvironment env;
        env.insert(QString::fromLatin1(SayLanguage), QStringLiteral("1"));
        const std::pair<const char*, QString> variables[] = {{"LANGUAGE", language_},
                                                             {"LC_ALL", lcAll},
                                                             {"LC_MESSAGES", lcMessages},
                                                             {"LANG", lang}};
        // Empty values are skipped, which leaves a variable unset instead of set to nothing.
        for (const auto& [name, value] : variables)
            if (!value.isEmpty()) env.insert(QString::fromLatin1(name), value);
        QProcess run;
        run.setProcessEnvironment(env);
        run.start(QCoreApplication::applicationFilePath(), {});
        // False also when the child could not be started, so the checks below need a child that
        // ran to its end.
        QVERIFY(run.waitForFinished(Scaled(10000)));
        QCOMPARE(run.exitCode(), 0);
        // Trimming takes off the line end that the child prints after the word.
        QCOMPARE(QString::fromLatin1(run.readAllStandardOutput()).trimmed(), language);
    }
};

// The marker has to be checked before qExec(): a child that went on to the tests would reach
// environment() and start children of its own without end.
int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsSet(SayLanguage)) {
        QCoreApplication app(argc, argv);
        const auto language = runtime::ChooseLanguage(QLocale::system().uiLanguages());
        std::printf("%s\n", language == runtime::Language::English ? "en" : "ru");
        return 0;
    }
    // Has to exist before the tests run, as environment() asks it for the path of this executable.
    QCoreApplication app(argc, argv);
    LanguageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_language.moc"
