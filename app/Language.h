// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's texts in the language chosen (runtime/Language.h), and the toolkit's own.

#include "runtime/Language.h"

// Puts in the translation of the game's own texts: before the window is made, so that
// every caption is made in that language. Russian, the language they are written in, needs
// none. Safe to call again with another language (a test does).
void InstallGameLanguage(runtime::Language language);
// Puts in the toolkit's texts (the file and colour dialogs, the OK button) in that language:
// Qt's own Russian translation for Russian, none for English, which is the toolkit's own.
// None of them is on the first frame, so the program block puts them in after it.
void InstallToolkitLanguage(runtime::Language language);
