// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/Language.h"

#include <QLocale>

namespace runtime {

Language ChooseLanguage(const QStringList& uiLanguages) {
    bool anyLanguage = false;
    for (const QString& name : uiLanguages) {
        // "en", "en-US", "en_GB", "en-Latn-US": the language is what comes before the first
        // separator.
        const QString language =
            name.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
        if (language == QLatin1String("en")) return Language::English;
        if (language == QLatin1String("ru")) return Language::Russian;
        // "C" and "POSIX" are the absence of a language, not one.
        if (!language.isEmpty() && language != QLatin1String("c") &&
            language != QLatin1String("posix"))
            anyLanguage = true;
    }
    return anyLanguage ? Language::English : Language::Russian;
}

} // namespace runtime
