// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's run, from the application object to the end of its event loop: main()
// calls it, and so does the start-up benchmark's own executable, which is the same program
// leaving once its first drink is shown.

#include <QElapsedTimer>

namespace qfx::app {

// Called once the main window shows its first drink and the splash window is gone, before
// the event loop starts; sinceMain was started first thing in main().
using StartedHook = void (*)(const QElapsedTimer& sinceMain);

int RunProgram(int& argc, char** argv, const QElapsedTimer& sinceMain, StartedHook started = nullptr);

} // namespace qfx::app
