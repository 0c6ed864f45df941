// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's texts in the language chosen (runtime/Language.h), and the toolkit's own; the
// player's choice of it in the options window ("Язык"), kept in the profile.

#include "runtime/Language.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class Profile;
class TForm1;
class TOptionsRow;

// Puts in the translation of the game's own texts. Russian, the language they are written
// in, needs none. Another language later sends every window Qt's LanguageChange, upon which
// the main window sets its texts anew (TForm1::Texts).
void InstallGameLanguage(runtime::Language language);
// Puts in the toolkit's texts (the file and colour dialogs, the OK button) in that language:
// Qt's own Russian translation for Russian, none for English, which is the toolkit's own.
// None of them is on the first frame, so the program block puts them in after it.
void InstallToolkitLanguage(runtime::Language language);
// The language now in place.
runtime::Language GameLanguage();

// The game's name: "Пестрышки", and in Latin letters where the texts are not Russian. The
// window's title and the application's name (which Qt puts after a dialog's title).
QString GameName();

// What the player chose in the options window: the system's languages, or one of the two.
enum class LanguageChoice : std::uint8_t { System, Russian, English };
LanguageChoice KeptLanguage(const Profile& profile);
void KeepLanguage(Profile& profile, LanguageChoice choice);
// The language of a choice, the system's preferred languages deciding for System.
runtime::Language LanguageOf(LanguageChoice choice, const QStringList& uiLanguages);
// The language of a choice on this system.
runtime::Language LanguageOf(LanguageChoice choice);

// The row "Язык" of the options window: a choice applies on OK, at once, to the game in play.
std::unique_ptr<TOptionsRow> LanguageRow(TForm1& form);
