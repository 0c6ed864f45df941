// SPDX-License-Identifier: GPL-3.0-or-later
// The program: its command line, the application with its title and language, the main
// window, the event loop.

#include "app/Language.h"
#include "app/Unit1.h"
#include "settings/Profile.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// What the game says of itself on the command line, in the language in place.
QString VersionText() {
    return GameName() + QStringLiteral(" ") + QStringLiteral(PESTRYSHKI_VERSION) +
           QStringLiteral("\n") +
           QCoreApplication::translate(
               "CommandLine", "Лицензия GPLv3+: GNU GPL версии 3 или более поздней "
                              "<https://www.gnu.org/licenses/gpl.html>.\n"
                              "Это свободная программа: её можно изменять и распространять.\n"
                              "Гарантий нет, насколько это допускает закон.") +
           QStringLiteral("\n");
}

// The options the game takes. Qt's own (-platform, -geometry, ...) are the application's,
// which takes them out before these are read.
struct TCommandLine {
    QCommandLineParser Parser;
    QCommandLineOption Version{
        {QStringLiteral("v"), QStringLiteral("version")},
        QCoreApplication::translate("CommandLine", "Показать версию и лицензию и завершить.")};

    TCommandLine() {
        Parser.setApplicationDescription(
            GameName() + QStringLiteral(" — ") +
            QCoreApplication::translate("CommandLine",
                                        "игра на память: открывайте панельки и находите пары "
                                        "одного цвета."));
        Parser.addHelpOption();
        Parser.addOption(Version);
    }

    // Reads the arguments; an option the game does not know ends the program with a message,
    // --help with the options, --version with the version and the licence.
    void Process(const QCoreApplication& app) {
        Parser.process(app);
        if (!Parser.isSet(Version)) return;
        std::fputs(VersionText().toLocal8Bit().constData(), stdout);
        std::exit(0);
    }
};

// Whether the command line asks only for words, which need no window: then no display is
// opened, and the program answers where there is none.
bool WordsOnly(int argc, char* argv[]) {
    for (int n = 1; n < argc; ++n)
        for (const char* option : {"-h", "--help", "-?", "--help-all", "-v", "--version"})
            if (std::strcmp(argv[n], option) == 0) return true;
    return false;
}

// The language the player chose in the options window, or the system's.
runtime::Language LanguageKept(const Profile& profile) { return LanguageOf(KeptLanguage(profile)); }

} // namespace

int main(int argc, char* argv[]) {
    if (WordsOnly(argc, argv)) {
        QCoreApplication words(argc, argv);
        const runtime::Language language = LanguageKept(Profile(Profile::StandardFileName()));
        InstallGameLanguage(language);
        InstallToolkitLanguage(language);
        QCoreApplication::setApplicationName(QStringLiteral("pestryshki"));
        TCommandLine().Process(words);
        return 0;
    }
    QApplication app(argc, argv);
    // The language is the one thing of the profile that start-up needs: every caption is made
    // in it. The window takes the profile over, and reads it no more until it is asked for.
    auto profile = std::make_unique<Profile>(Profile::StandardFileName());
    const runtime::Language language = LanguageKept(*profile);
    InstallGameLanguage(language);
    TCommandLine().Process(app);
    Application->SetTitle(GameName());
    int result = 0;
    {
        TForm1 form;
        form.TakeProfile(std::move(profile));
        // The toolkit's own texts (the file dialog, the OK button) are on no first frame: they
        // come right after it, before the player can act.
        vcl::AfterFirstFrame(&form, [language] { InstallToolkitLanguage(language); });
        form.show();
        result = app.exec();
    }
    return result;
}
