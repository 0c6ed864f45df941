// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as the content of DbData: the game must start, apply its settings, deal,
// lay out and paint the board and the settings page, and write back a record that reads
// the same as the one it used.

#include "app/Unit1.h"
#include "runtime/Seams.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <cstddef>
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
    runtime::Seams().MessageBox = [](const QString&, const QString&) {};
    runtime::Seams().ErrorBox = [](const QString&, const QString& text) {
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
    // The game runs in a directory of its own, which holds its profile too, so that nothing
    // of the user's is read or written; libFuzzer reads its corpus and writes its artifacts
    // by names relative to the directory it was started in.
    runtime::Seams().ProfileFile = dir.filePath(QStringLiteral("profile.ini"));
    const QString startedIn = QDir::currentPath();
    const auto back = qScopeGuard([&] { QDir::setCurrent(startedIn); });
    QDir::setCurrent(dir.path());
    QFile::remove(SettingsFileName);
    {
        QFile file(SettingsFileName);
        if (!file.open(QIODevice::WriteOnly)) return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    runtime::RandSeed(size);

    TForm1 form;
    form.show();
    app->processEvents();
    form.Timer2->Trigger();
    form.N3Click(nullptr);
    form.ActResize->Execute();
    // What a record changes on the screen is the board and the settings page: each is
    // painted on its own, not the whole window twice, which paints the menu bar each time
    // and the board again under the page.
    (void)form.Panel1->grab();
    form.N6Click(nullptr);
    (void)form.Panel2->grab();
    form.Button14Click(nullptr);

    form.close();
    const TSettings used = form.Settings; // the placement stored at close included
    QFile written(SettingsFileName);
    Check(written.open(QIODevice::ReadOnly), "DbData written at close");
    const auto reread = SettingsFromBytes(written.readAll());
    Check(reread.has_value(), "DbData holds a whole record");
    Check(std::memcmp(&*reread, &used, sizeof used) == 0,
          "the record written back reads as the one in use");

    // What was loaded comes back unchanged, but for the board the run chose and the
    // placement stored at close: a value taken as it stands is never quietly mended.
    const bool accepted =
        size >= SettingsRecordSize && data[offsetof(TSettings, DownFrame) + 2] != 0;
    const QByteArray loaded =
        accepted ? QByteArray(reinterpret_cast<const char*>(data), SettingsRecordSize)
                 : SettingsToBytes(form.DefaultSettings);
    const QByteArray saved = SettingsToBytes(*reread);
    const auto same = [&](std::size_t from, std::size_t to) {
        return loaded.mid(qsizetype(from), qsizetype(to - from)) ==
               saved.mid(qsizetype(from), qsizetype(to - from));
    };
    Check(same(offsetof(TSettings, Pad03), offsetof(TSettings, WinTop)),
          "colour and gap written back as loaded");
    Check(same(offsetof(TSettings, Pad1D), SettingsRecordSize),
          "frames, colours, music and padding written back as loaded");
    Check(reread->SmallBoard == 0 && reread->Cols == 8 && reread->Rows == 6,
          "the large board chosen last is stored");
    if (loaded[offsetof(TSettings, Maximized)] != 0) {
        Check(reread->Maximized == 1, "a maximized window is stored as maximized");
        Check(same(offsetof(TSettings, WinTop), offsetof(TSettings, Maximized)),
              "a maximized window keeps the placement it was loaded with");
    } else {
        Check(reread->Maximized == 0, "a normal window is stored as normal");
    }
    return 0;
}
