// Any bytes as the content of DbData: the game must start, apply its settings, deal,
// lay out and paint the board and the settings page, and write back a record that reads
// the same as the one it used.

#include "app/Unit1.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>

namespace {

QApplication* StartApplication() {
    // The offscreen platform's complaints about window hints would drown the fuzzer's log.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtFatalMsg) {
            std::fprintf(stderr, "%s\n", qPrintable(text));
            std::abort();
        }
    });
    static int argc = 1;
    static char name[] = "fuzz_dbdata";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: the fuzzer ends the process from exit(), after Qt's own globals.
    auto* app = new QApplication(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    Application->SetTitle(QStringLiteral("Пестрышки"));
    Application->MessageBoxHook = [](const QString&, const QString&) {};
    Application->ExceptionHook = [](const QString&, const QString& text) {
        // A failure no handler caught is a fault of the game, not of the file.
        qFatal("uncaught failure: %s", qPrintable(text));
    };
    return app;
}

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QApplication* app = StartApplication();
    static QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    QFile::remove(SettingsFileName);
    {
        QFile file(SettingsFileName);
        if (!file.open(QIODevice::WriteOnly)) return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    vcl::RandSeed(size);

    TForm1 form;
    form.show();
    app->processEvents();
    form.Timer2->Trigger();
    form.N3Click(nullptr);
    form.ActResize->Execute();
    (void)form.grab();
    form.N6Click(nullptr);
    (void)form.grab();
    form.Button14Click(nullptr);

    form.close();
    const TSettings used = form.Settings; // the placement stored at close included
    QFile written(SettingsFileName);
    Check(written.open(QIODevice::ReadOnly), "DbData written at close");
    const auto reread = SettingsFromBytes(written.readAll());
    Check(reread.has_value(), "DbData holds a whole record");
    Check(std::memcmp(&*reread, &used, sizeof used) == 0,
          "the record written back reads as the one in use");
    return 0;
}
