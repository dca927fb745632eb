#pragma once

// The start-up benchmark's exit: with QFX_BENCH_EXIT_AFTER_START set in the environment
// the program prints how long it took to show its first drink and its peak memory, and
// leaves at once. Nothing else reads the variable; without it this does nothing.

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace qfx::app {

inline void ExitIfBenchmarkingStart(const QElapsedTimer& sinceMain)
{
    if (!qEnvironmentVariableIsSet("QFX_BENCH_EXIT_AFTER_START"))
        return;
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

} // namespace qfx::app
