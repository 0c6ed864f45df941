// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// Each translator in place at most once, for the rest of the process.
void Use(QTranslator& translator, bool wanted, const QString& name, const QString& folder) {
    QCoreApplication::removeTranslator(&translator);
    if (wanted && translator.load(name, folder)) QCoreApplication::installTranslator(&translator);
}

} // namespace

void InstallGameLanguage(runtime::Language language) {
    static QTranslator game;
    // The English of the game is compiled into it (translations/pestryshki_en.ts).
    Q_INIT_RESOURCE(translations);
    Use(game, language == runtime::Language::English, QStringLiteral("pestryshki_en"),
        QStringLiteral(":/i18n"));
}

void InstallToolkitLanguage(runtime::Language language) {
    static QTranslator toolkit;
    Use(toolkit, language == runtime::Language::Russian, QStringLiteral("qtbase_ru"),
        QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}
