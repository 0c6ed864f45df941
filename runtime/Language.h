// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which language the game speaks. Its texts are written in Russian; English is the one
// translation. The player's preferred languages decide (QLocale::uiLanguages(), which follows
// LANGUAGE, LC_ALL, LC_MESSAGES and LANG): Russian when they put Russian before English, and
// when they name no language at all ("C", "POSIX", nothing set: the game as it was written);
// English in every other case, also for a language the game has no translation for, which
// more players read English than Russian.

#include <QStringList>

namespace runtime {

enum class Language { Russian, English };

Language ChooseLanguage(const QStringList& uiLanguages);

} // namespace runtime
