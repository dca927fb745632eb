// SPDX-License-Identifier: GPL-3.0-or-later
// quaffix: the bartender's guide. Shows the splash window, loads the main window and runs
// until the main window is closed.

#include "app/program.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    // Answered before any window system is needed, so that they work without a display.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs("usage: quaffix [FILE.qdx]\n\n"
                   "The bartender's guide: browse, search and edit the drink database.\n"
                   "FILE.qdx, when given, is a Drink Exchange file whose import opens at start.\n\n"
                   "  -h, --help     print this help and exit\n"
                   "      --version  print the version and exit\n\n"
                   "quaffix-cli runs the same operations without windows (see quaffix-cli --help).\n",
                   stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::fputs("quaffix 5.0\n", stdout);
        return 0;
    }
    return qfx::app::RunProgram(argc, argv, sinceMain);
}
