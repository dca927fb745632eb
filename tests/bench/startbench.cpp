// SPDX-License-Identifier: GPL-3.0-or-later
// quaffix-startbench: the program itself, built from the same run as quaffix, which prints
// how long it took to show its first drink and its peak memory, and leaves at once. The
// start-up benchmark (bench_views) and the install test start it where they would start
// the program. --until-read waits until the tree has read its whole view, and prints that
// time and the peak memory instead.

#include "app/program.h"

#include "mainwindow/gui/DrinkTree.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QTreeView>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// With --until-read the program first waits until the tree has read its view to the end.
bool g_untilRead = false;

void leaveOnceStarted(const QElapsedTimer& sinceMain)
{
    if (g_untilRead) {
        const double shown = static_cast<double>(sinceMain.nsecsElapsed()) / 1e6;
        for (;;) {
            const auto* model = []() -> const qfx::gui::DrinkTreeModel* {
                for (QWidget* w : QApplication::topLevelWidgets()) {
                    if (auto* tree = w->findChild<QTreeView*>(QStringLiteral("DrinkList")))
                        return qobject_cast<const qfx::gui::DrinkTreeModel*>(tree->model());
                }
                return nullptr;
            }();
            if (!model || !model->isLoading())
                break;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        std::printf("first drink shown after %.1f ms; ", shown);
    }
    QByteArray peak = "?";
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                peak = line.mid(6).trimmed();
        }
    }
    std::printf(g_untilRead ? "view read to its end after %.1f ms since main; peak memory %s\n"
                            : "first drink shown after %.1f ms since main; peak memory %s\n",
                static_cast<double>(sinceMain.nsecsElapsed()) / 1e6, peak.constData());
    std::fflush(stdout);
    std::_Exit(0);
}

} // namespace

int main(int argc, char** argv)
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    if (argc == 2 && std::strcmp(argv[1], "--until-read") == 0) {
        g_untilRead = true;
        argc = 1;
    }
    return qfx::app::RunProgram(argc, argv, sinceMain, leaveOnceStarted);
}
