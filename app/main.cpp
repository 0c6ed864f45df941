// SPDX-License-Identifier: GPL-3.0-or-later
// The program: the application with its title, the main window, the event loop.

#include "app/Unit1.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    Application->SetTitle(QStringLiteral("Пестрышки"));
    QTranslator toolkit;
    int result = 0;
    {
        TForm1 form;
        // The game speaks Russian whatever the desktop's language, the toolkit's own
        // dialogs (the file dialog, the OK button) included. None of their texts is on the
        // first frame, so they are loaded right after it, before the player can act.
        vcl::AfterFirstFrame(&form, [&toolkit] {
            if (toolkit.load(QStringLiteral("qtbase_ru"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
                QCoreApplication::installTranslator(&toolkit);
        });
        form.show();
        result = app.exec();
    }
    return result;
}
