// SPDX-License-Identifier: GPL-3.0-or-later
// quaffix-startbench: the program itself, built from the same run as quaffix, which prints
// how long it took to show its first drink and its peak memory, and leaves at once. The
// start-up benchmark (bench_views) and the install test start it where they would start
// the program.

#include "app/program.h"

#include <QByteArray>
#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace {

void leaveOnceStarted(const QElapsedTimer& sinceMain)
{
    QByteArray peak = "?";
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                peak = line.mid(6).trimmed();
        }
    }
    std::printf("first drink shown after %.1f ms since main; peak memory %s\n",
                static_cast<double>(sinceMain.nsecsElapsed()) / 1e6, peak.constData());
    std::fflush(stdout);
    std::_Exit(0);
}

} // namespace

int main(int argc, char** argv)
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    return qfx::app::RunProgram(argc, argv, sinceMain, leaveOnceStarted);
}
