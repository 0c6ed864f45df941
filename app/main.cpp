// SPDX-License-Identifier: GPL-3.0-or-later
// The program: the application with its title and language, the main window, the event loop.

#include "app/Language.h"
#include "app/Unit1.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const runtime::Language language = runtime::ChooseLanguage(QLocale::system().uiLanguages());
    InstallGameLanguage(language);
    // The game's name, in every language.
    Application->SetTitle(QStringLiteral("Пестрышки"));
    int result = 0;
    {
        TForm1 form;
        // The toolkit's own texts (the file dialog, the OK button) are on no first frame: they
        // come right after it, before the player can act.
        vcl::AfterFirstFrame(&form, [language] { InstallToolkitLanguage(language); });
        form.show();
        result = app.exec();
    }
    return result;
}
