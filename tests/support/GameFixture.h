// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A real main window started in a directory of its own, with a seeded generator, a clock
// the test sets, and the player's dialogs and message boxes answered by the test. Every
// hook, the fixture's own and those the test puts in while it runs, is put back as it was
// when the fixture goes (support/Hooks.h).

#include "app/Unit1.h"
#include "support/Hooks.h"
#include "support/QuietPlatform.h"
#include "support/TimeOfDay.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <random>

class GameFixture {
public:
    // The game's profile, in a folder of the game's directory: never the user's.
    static inline const QString ProfileName = QStringLiteral("profile/profile.ini");

    // Starts the game in a fresh directory; dbData, when given, is written there first as
    // the settings file. The window is shown, as the program block would. beforeStart, when
    // given, runs in the game's directory just before the window is made: the place to lay
    // out unusual files or to put in a generator of the test's own.
    explicit GameFixture(std::optional<QByteArray> dbData = std::nullopt, std::uint32_t seed = 1,
                         bool show = true,
                         const std::function<void(GameFixture&)>& beforeStart = {}) {
        DropPlatformNoise();
        oldDir_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        if (dbData) WriteFile(SettingsFileName, *dbData);
        SeedRandom(seed);
        if (beforeStart) beforeStart(*this);
        runtime::Seams().Clock = [this] { return now_; };
        runtime::Seams().Ticks = [this] { return ticks_; };
        runtime::Seams().Now = [this] {
            return QDateTime(today_, QTime::fromMSecsSinceStartOfDay(int(now_ * 86400000.0)));
        };
        runtime::Seams().ProfileFile = dir_.filePath(ProfileName);
        runtime::Seams().MessageBox = [this](const QString& caption, const QString& text) {
            messages_.push_back({caption, text});
        };
        runtime::Seams().ErrorBox = [this](const QString&, const QString& text) {
            errors_.push_back(text);
        };
        form_ = std::make_unique<TForm1>();
        if (show) {
            form_->show();
            QCoreApplication::processEvents();
        }
    }

    // The window goes first; the hooks, the test's included, are put back last.
    ~GameFixture() {
        form_.reset();
        QDir::setCurrent(oldDir_);
    }

    GameFixture(const GameFixture&) = delete;
    GameFixture& operator=(const GameFixture&) = delete;

    TForm1& form() { return *form_; }
    TForm1* operator->() { return form_.get(); }
    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

    // The clock the game reads, as a fraction of a day. As much time passes as the clock goes
    // forward, over midnight too: the clock that only goes forward moves on by as much.
    void SetTime(double fractionOfDay) { SetTimeMs(std::llround(fractionOfDay * 86400000.0)); }
    void SetTimeMs(std::int64_t msOfDay) {
        ticks_ += ForwardMs(std::llround(now_ * 86400000.0), msOfDay);
        now_ = OfDay(msOfDay);
    }
    // The time of day set to another, as a player or summer time sets the clock, while only
    // passedMs go by.
    void SetClockMs(std::int64_t msOfDay, std::int64_t passedMs) {
        ticks_ += passedMs;
        now_ = OfDay(msOfDay);
    }
    // The date the game reads with the clock's time of day.
    void SetDate(QDate date) { today_ = date; }

    // Replaces the generator by a seeded one of the test's own.
    void SeedRandom(std::uint32_t seed) {
        engine_ = std::make_shared<std::mt19937>(seed);
        auto engine = engine_;
        runtime::Seams().Random = [engine](int range) {
            return std::uniform_int_distribution<int>(0, range - 1)(*engine);
        };
    }

    // Ends the run and starts the game again in the same directory, with the same profile:
    // the window goes as it goes at the end of a run (Close() first stores the settings).
    void Restart(bool show = true) {
        form_.reset();
        form_ = std::make_unique<TForm1>();
        if (show) {
            form_->show();
            QCoreApplication::processEvents();
        }
    }

    // Finishes the start-up: the settings applied 220 ms after start.
    void FinishStartup() { form_->Timer2->Trigger(); }

    // Closes the window as the player would, which stores the settings.
    void Close() { form_->close(); }

    QByteArray ReadFile(const QString& name) const {
        QFile file(dir_.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void WriteFile(const QString& name, const QByteArray& bytes) const {
        QFile file(dir_.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    bool Exists(const QString& name) const { return QFileInfo::exists(dir_.filePath(name)); }
    // Lays a profile where the game will look for it, its folder included.
    void WriteProfile(const QByteArray& bytes) const {
        QVERIFY(QDir().mkpath(QFileInfo(dir_.filePath(ProfileName)).path()));
        WriteFile(ProfileName, bytes);
    }

    struct Message {
        QString caption;
        QString text;
    };
    const std::vector<Message>& messages() const { return messages_; }
    const std::vector<QString>& errors() const { return errors_; }

private:
    SavedHooks hooks_;
    QTemporaryDir dir_;
    QString oldDir_;
    double now_ = 0.5;
    std::int64_t ticks_ = 1000000;
    QDate today_{2026, 12, 24};
    std::shared_ptr<std::mt19937> engine_;
    std::vector<Message> messages_;
    std::vector<QString> errors_;
    std::unique_ptr<TForm1> form_;
};

// Presses a tile with a mouse button, as the player would.
inline void PressTile(tcl* tile, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(tile, button, Qt::NoModifier, tile->rect().center());
    QTest::mouseRelease(tile, button, Qt::NoModifier, tile->rect().center());
}
