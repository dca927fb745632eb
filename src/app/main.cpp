// quaffix: the bartender's guide. Shows the splash window, loads the main window and runs
// until the main window is closed.

#include "app/program.h"

int main(int argc, char** argv)
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    return qfx::app::RunProgram(argc, argv, sinceMain);
}
