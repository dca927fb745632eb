// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every window and dialog of the program, made on the main window of a test (its session,
// its platform, the window as parent), for the tests that look at all of them at once: the
// accessible names, the contrast of a dark palette, the translation.

#include "drinks/session.h"
#include "mainwindow/gui/Mixomat.h"
#include "platform/scripted/scriptedplatform.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

namespace qfx::test {

struct WindowMaker
{
    QString name;
    // Makes the window (a dialog parented to the main window, or a window of its own); the
    // main window itself is the row whose make is empty.
    std::function<std::unique_ptr<QWidget>(Session&, gui::Mixomat&, platform::Platform&)> make;
};

QList<WindowMaker> EveryWindow();

// The rows of a test that looks at each window in turn: a column "index" into EveryWindow(),
// one row a window, named after it.
void AddEveryWindowRows();

// Makes the window of EveryWindow()'s row index and shows it: the main window itself, or a
// window kept in made. Null when the window did not come on screen.
QWidget* ShowEveryWindowRow(int index, Session& session, gui::Mixomat& main, platform::Platform& platform,
                            std::unique_ptr<QWidget>& made);

// The focusable controls of window (found through QAccessible, hidden pages included) whose
// accessible name is empty or holds no letter or digit, each as "objectName (class)".
QStringList UnnamedControls(QWidget& window);

} // namespace qfx::test

namespace qfx::test {

// The texts of window (labels, line edits, text boxes, lists) whose colour has a contrast of
// less than 4.5:1 against the background they are drawn on, each as "objectName (ratio)".
QStringList LowContrastTexts(QWidget& window);

} // namespace qfx::test
