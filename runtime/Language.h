// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which language the game speaks. Its texts are written in Russian; English is the one
// translation. The player's preferred languages decide (QLocale::uiLanguages(), which follows
// LANGUAGE, LC_ALL, LC_MESSAGES and LANG): English when they put English before Russian,
// Russian in every other case, also for a language the game has no translation for.

#include <QStringList>

namespace runtime {

enum class Language { Russian, English };

Language ChooseLanguage(const QStringList& uiLanguages);

} // namespace runtime
