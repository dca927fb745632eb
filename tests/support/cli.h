// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Runs the build's quaffix-cli as a program, the way the command-line tests do.

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace qfx::test {

struct CliRun
{
    // The exit code; -1 when the program did not finish in time, -2 when it crashed.
    int exitCode = -1;
    QString out;     // standard output as UTF-8 text
    QString err;     // standard error as UTF-8 text
    QByteArray data; // standard output as bytes
};

// quaffix-cli --db dbPath args..., waited for up to timeoutMs, in the given environment.
CliRun RunCli(const QString& dbPath, const QStringList& args,
              const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(), int timeoutMs = 60000);

} // namespace qfx::test
