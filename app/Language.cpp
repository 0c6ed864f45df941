// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Language.h"

#include "app/Options.h"
#include "app/Unit1.h"
#include "settings/Profile.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLibraryInfo>
#include <QLocale>
#include <QRadioButton>
#include <QTranslator>
#include <QVBoxLayout>
#include <array>

namespace {

// The language given last to InstallGameLanguage; Russian before that, which is what the source
// texts are written in.
runtime::Language inPlace = runtime::Language::Russian;

// Each translator in place at most once, for the rest of the process.
void Use(QTranslator& translator, bool wanted, const QString& name, const QString& folder) {
    // Taken out first, so that a second choice of the same language does not put the translator in
    // Qt's list twice. Removing one that is not installed does nothing.
    QCoreApplication::removeTranslator(&translator);
    // When the file cannot be loaded, nothing is installed and the texts stay as they are in the
    // source.
    if (wanted && translator.load(name, folder)) QCoreApplication::installTranslator(&translator);
}

// Where the profile keeps the choice, and the words it keeps.
const QString LanguageKey = QStringLiteral("language");
// A word's place is the number of its LanguageChoice: "en", at 2, is read back as
// LanguageChoice(2). The captions in Build keep the same order.
const std::array<QString, 3> ChoiceWords = {QStringLiteral("system"), QStringLiteral("ru"),
                                            QStringLiteral("en")};

// The row "Язык": one choice of three. Each language is named in itself, so that a player
// who cannot read the one on the screen still finds their own.
class TLanguageRow : public TOptionsRow {
public:
    explicit TLanguageRow(TForm1& form) : form_(form) {}

    // Must run before Keep, which reads the buttons made here. They belong to the group, and
    // choices_ only points at them.
    QWidget* Build(QWidget* parent) override {
        const LanguageChoice kept = KeptLanguage(form_.GameProfile());
        auto* group = new QGroupBox(QCoreApplication::translate("Language", "Язык"), parent);
        auto* column = new QVBoxLayout(group);
        const std::array<QString, 3> captions = {
            QCoreApplication::translate("Language", "Как в системе"), QStringLiteral("Русский"),
            QStringLiteral("English")};
        auto* choices = new QButtonGroup(group);
        for (std::size_t n = 0; n < captions.size(); ++n) {
            choices_[n] = new QRadioButton(captions[n], group);
            choices->addButton(choices_[n]);
            column->addWidget(choices_[n]);
        }
        choices_[std::size_t(kept)]->setChecked(true);
        return group;
    }

    // Compares the choice with the profile, not with the language in use: going from the system's
    // Russian to Russian itself is still kept.
    bool Keep() override {
        LanguageChoice chosen = LanguageChoice::System;
        for (std::size_t n = 0; n < choices_.size(); ++n)
            if (choices_[n]->isChecked()) chosen = LanguageChoice(n);
        if (chosen == KeptLanguage(form_.GameProfile())) return false;
        KeepLanguage(form_.GameProfile(), chosen);
        // The game goes on where it is: only its texts change.
        const runtime::Language language = LanguageOf(chosen);
        InstallGameLanguage(language);
        InstallToolkitLanguage(language);
        return false;
    }

private:
    TForm1& form_;
    std::array<QRadioButton*, 3> choices_{};
};

} // namespace

void InstallGameLanguage(runtime::Language language) {
    // Static, because Qt holds only a pointer to an installed translator: a local one would take
    // its texts away on return.
    static QTranslator game;
    // The English of the game is compiled into it (translations/pestryshki_en.ts).
    Q_INIT_RESOURCE(translations);
    // Set before Use, which sets off Qt's LanguageChange events: a handler that asks GameLanguage
    // then gets the new language.
    inPlace = language;
    Use(game, language == runtime::Language::English, QStringLiteral("pestryshki_en"),
        QStringLiteral(":/i18n"));
}

// The reverse of the game's case: Qt's own texts are English in the source, so it is Russian that
// needs a translator.
void InstallToolkitLanguage(runtime::Language language) {
    static QTranslator toolkit;
    Use(toolkit, language == runtime::Language::Russian, QStringLiteral("qtbase_ru"),
        QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

runtime::Language GameLanguage() { return inPlace; }

// Looked up at each call, so the name follows a change of language.
QString GameName() { return QCoreApplication::translate("Game", "Пестрышки"); }

// No value, or a word not in the list, counts as System.
LanguageChoice KeptLanguage(const Profile& profile) {
    const std::optional<QVariant> value = profile.Value(LanguageKey);
    for (std::size_t n = 0; value && n < ChoiceWords.size(); ++n)
        if (value->toString() == ChoiceWords[n]) return LanguageChoice(n);
    return LanguageChoice::System;
}

void KeepLanguage(Profile& profile, LanguageChoice choice) {
    profile.SetValue(LanguageKey, ChoiceWords[std::size_t(choice)]);
}

runtime::Language LanguageOf(LanguageChoice choice, const QStringList& uiLanguages) {
    switch (choice) {
    case LanguageChoice::Russian: return runtime::Language::Russian;
    case LanguageChoice::English: return runtime::Language::English;
    case LanguageChoice::System: break;
    }
    return runtime::ChooseLanguage(uiLanguages);
}

// Asks the system anew at each call.
runtime::Language LanguageOf(LanguageChoice choice) {
    return LanguageOf(choice, QLocale::system().uiLanguages());
}

// The row holds a reference to the form, which must outlive it.
std::unique_ptr<TOptionsRow> LanguageRow(TForm1& form) {
    return std::make_unique<TLanguageRow>(form);
}
