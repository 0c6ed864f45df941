// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A game played from a line of steps separated by blanks ("P23 T1 N"), the way the window
// tests write what a player does. Nothing runs between the steps: the timers are fired by the
// script alone, and the event loop only where it says Loop. The steps every test may write:
//
//   P23 R23 M23   a press of the left, right or middle button on tile (2, 3), which must be
//                 shown ("23" is row 2, column 3)
//   PP23          a double click on it, as the window system delivers one
//   D23           the demonstration's next pick draws tile (2, 3), which must be shown; the
//                 demonstration is started first if it is off, and every draw after the pick
//                 is 0, as DealInOrder makes them
//   T1 ... T5     Timer1 to Timer5 fired, which must be on: the check, the start-up's own
//                 Apply 220 ms after the start, the vanishing step, the next game, a pick
//                 of the demonstration
//   N S L         "Новая", "Малая", "Большая" from the Game menu
//   D             "Демонстрация": the demonstration must run after it
//   Page          "Настройки": the settings page in front
//   Apply Cancel Defaults   a click on the page's "Применить", "Отмена", "По умолчанию"
//   Picture       "Мандала"
//   Menu Close    the Game menu opened over the window; closed again
//   Left Right Up Down Space Esc Alt F8   the key typed on the window
//   Loop          the event loop let run once
//
// A test adds the steps only it needs: each is found by the whole step ("Stop") or, for a
// step with digits, by its letters and a star ("@*" for "@20", "X*" for "X23"), and is tried
// before the common steps, so that a test may also do a common step (script::Step) and check
// more around it.
// The script stops at the first step that fails.

#include "support/GameFixture.h"
#include "support/Keyboard.h"

#include <QMenu>
#include <QStringList>
#include <deque>
#include <functional>
#include <map>
#include <memory>

namespace script {

using OwnStep = std::function<void(const QString& step)>;
using OwnSteps = std::map<QString, OwnStep>;

// The letters a step begins with: "P" of "P23", "PP" of "PP23", "@" of "@20".
inline QString LettersOf(const QString& step) {
    qsizetype n = 0;
    while (n < step.size() && !step[n].isDigit()) ++n;
    return step.left(n);
}

// The tile a step on a cell names, "P23" tile (2, 3); null, and the test failed, when the
// step does not end in a cell of the table.
inline tcl* TileOf(TForm1& f, const QString& step) {
    const QString digits = step.mid(LettersOf(step).size());
    const int row = digits.size() == 2 ? digits[0].digitValue() : -1;
    const int col = digits.size() == 2 ? digits[1].digitValue() : -1;
    if (row < 1 || row > MaxRows || col < 1 || col > MaxCols) {
        QTest::qFail(qPrintable(step + QStringLiteral(": no such cell")), __FILE__, __LINE__);
        return nullptr;
    }
    return f.Tiles[row][col];
}

// A double click as the window system delivers it: press, release, then the second press
// reported as a double click, and its release.
inline void DoubleClickTile(tcl* tile) {
    const QPoint at = tile->rect().center();
    QTest::mousePress(tile, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(tile, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(tile, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(tile, Qt::LeftButton, Qt::NoModifier, at);
}

// The demonstration's next pick draws the tile: its row, then its column, then 0 ever after.
inline void DrawNext(const tcl* tile) {
    auto draws = std::make_shared<std::deque<int>>(std::deque<int>{tile->i - 1, tile->k - 1});
    runtime::Seams().Random = [draws](int) {
        if (draws->empty()) return 0;
        const int value = draws->front();
        draws->pop_front();
        return value;
    };
}

// One of the common steps; any other fails the test.
inline void Step(TForm1& f, const QString& step) {
    static const std::map<QString, int> keys{
        {QStringLiteral("Left"), Qt::Key_Left},   {QStringLiteral("Right"), Qt::Key_Right},
        {QStringLiteral("Up"), Qt::Key_Up},       {QStringLiteral("Down"), Qt::Key_Down},
        {QStringLiteral("Space"), Qt::Key_Space}, {QStringLiteral("Esc"), Qt::Key_Escape},
        {QStringLiteral("Alt"), Qt::Key_Alt},     {QStringLiteral("F8"), Qt::Key_F8}};
    const std::map<QString, TTimer*> timers{{QStringLiteral("T1"), f.Timer1},
                                            {QStringLiteral("T2"), f.Timer2},
                                            {QStringLiteral("T3"), f.Timer3},
                                            {QStringLiteral("T4"), f.Timer4},
                                            {QStringLiteral("T5"), f.Timer5}};
    if (const auto key = keys.find(step); key != keys.end()) {
        TypeKey(f, key->second);
    } else if (const auto timer = timers.find(step); timer != timers.end()) {
        QVERIFY2(timer->second->Trigger(), qPrintable(step + QStringLiteral(" is not on")));
    } else if (step == QLatin1String("N")) {
        f.N1->Click();
    } else if (step == QLatin1String("S")) {
        f.N2->Click();
    } else if (step == QLatin1String("L")) {
        f.N3->Click();
    } else if (step == QLatin1String("D")) {
        f.N15->Click();
        QVERIFY2(f.Timer5->Enabled(), "D: the demonstration does not run");
    } else if (step == QLatin1String("Page")) {
        f.N6->Click();
    } else if (step == QLatin1String("Apply")) {
        QTest::mouseClick(f.Page->Button13, Qt::LeftButton);
    } else if (step == QLatin1String("Cancel")) {
        QTest::mouseClick(f.Page->Button14, Qt::LeftButton);
    } else if (step == QLatin1String("Defaults")) {
        QTest::mouseClick(f.Page->Button9, Qt::LeftButton);
    } else if (step == QLatin1String("Picture")) {
        f.N10->Click();
    } else if (step == QLatin1String("Menu")) {
        f.Little1->Submenu()->popup(f.mapToGlobal(QPoint(8, 8)));
    } else if (step == QLatin1String("Close")) {
        f.Little1->Submenu()->hide();
    } else if (step == QLatin1String("Loop")) {
        QCoreApplication::processEvents();
    } else {
        const QString letters = LettersOf(step);
        if (letters != QLatin1String("P") && letters != QLatin1String("R") &&
            letters != QLatin1String("M") && letters != QLatin1String("PP") &&
            letters != QLatin1String("D"))
            QFAIL(qPrintable(QStringLiteral("no such step: ") + step));
        tcl* tile = TileOf(f, step);
        if (!tile) return;
        QVERIFY2(tile->Visible(), qPrintable(step + QStringLiteral(": the tile is gone")));
        if (letters == QLatin1String("PP")) {
            DoubleClickTile(tile);
        } else if (letters == QLatin1String("D")) {
            if (!f.Timer5->Enabled()) f.N15->Click();
            DrawNext(tile);
            QVERIFY2(f.Timer5->Trigger(), qPrintable(step + QStringLiteral(": no demonstration")));
        } else {
            PressTile(tile, letters == QLatin1String("R")   ? Qt::RightButton
                            : letters == QLatin1String("M") ? Qt::MiddleButton
                                                            : Qt::LeftButton);
        }
    }
}

// Plays the script on the window, each step the test's own if it has one by that name.
inline void Play(TForm1& f, const QString& script, const OwnSteps& own = {}) {
    for (const QString& step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        auto mine = own.find(step);
        const QString letters = LettersOf(step);
        if (mine == own.end() && letters.size() < step.size())
            mine = own.find(letters + QLatin1Char('*'));
        if (mine != own.end())
            mine->second(step);
        else
            Step(f, step);
        if (QTest::currentTestFailed()) return;
    }
}

} // namespace script
