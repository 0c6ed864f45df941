// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every place where a test stands in for the player, the generator, the clock or the disk,
// in one struct. An empty member leaves the real thing in place: the game never sets any of
// them. A test puts in what it needs and puts the whole struct back when it is done
// (tests/support/Hooks.h), so that nothing it put in outlives it.

#include "runtime/Colors.h"

#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class QDialog; // only named: dialogs belong to the layers above
class QIODevice;
class QObject;
class QFileDialog; // only named: the dialog itself belongs to the component layer

namespace runtime {

// What the file-open dialog opens with, and what the player confirmed in it.
struct OpenQuestion {
    QString Filter;      // pairs of description and pattern list, separated by vertical bars
    int FilterIndex = 1; // the entry selected, from 1
    QString InitialDir;
    QString FileName; // the name confirmed last
};
struct OpenAnswer {
    QString FileName;
    int FilterIndex = 1;
};

struct TestSeams {
    // A whole number from 0 to range - 1, for a positive range: the generator.
    std::function<int(int range)> Random;
    // The time of day as a fraction of a day, 0 <= t < 1: the game's clock.
    std::function<double()> Clock;
    // The date and time, for what is kept with a date.
    std::function<QDateTime()> Now;
    // Milliseconds of the clock that only goes forward: how long a game took.
    std::function<std::int64_t()> Ticks;
    // The player's locale, for the time text.
    std::optional<QLocale> Locale;
    // The colour dialog: gets the colour it opens with, gives the one chosen or nothing.
    std::function<std::optional<TColor>(TColor initial)> ColourDialog;
    // The file-open dialog as a whole: gives the name confirmed, or nothing for a cancel.
    std::function<std::optional<OpenAnswer>(const OpenQuestion& question)> OpenDialog;
    // Only the modal loop of the real file dialog: gets it ready to be shown, returns how it
    // was left (QDialog::Accepted or Rejected), so that a test can act on its controls.
    std::function<int(QFileDialog& dialog)> OpenDialogLoop;
    // Only the modal loops of the records window and of the question it asks before it clears
    // them: each gets its window ready to be shown and returns how it was left, as exec()
    // would, so that a test can act on its controls.
    std::function<int(QDialog& window)> RecordsLoop;
    std::function<int(QDialog& question)> QuestionLoop;
    // Only the modal loop of the options window, in the same way.
    std::function<int(QDialog& window)> OptionsLoop;
    // The message box and the error box: what the player would read in them.
    std::function<void(const QString& caption, const QString& text)> MessageBox;
    std::function<void(const QString& caption, const QString& text)> ErrorBox;
    // How the settings record goes into its open file: the number of bytes written, or -1.
    std::function<qint64(QIODevice& file, const QByteArray& bytes)> RecordWriter;
    // Between the look at a data file that is about to be replaced and the writing of the
    // new one: gets the name, and may change what lies there.
    std::function<void(const QString& name)> BeforeReplace;
    // The media player's module, instead of the one found beside the program.
    QString MediaModule;
    // The profile's file, instead of the one in the user's configuration folder.
    QString ProfileFile;
    // Hears every event told to screen readers (QAccessible::Event as an int): the offscreen
    // platform of the tests has no accessibility to hand them to.
    std::function<void(QObject* source, int event)> AccessibilityListener;
};

// The one set of seams of the process.
TestSeams& Seams();

} // namespace runtime
