// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/cli.h"

#include "support/fixtures.h"

#include <QProcess>

using namespace Qt::StringLiterals;

namespace qfx::test {

// Runs the program as a child process, blocks until it ends or the time runs out, and copies its
// exit state and both streams into the result.
CliRun RunCli(const QString& dbPath, const QStringList& args, const QProcessEnvironment& env, int timeoutMs)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProgram(BinDir() + u"/quaffix-cli"_s);
    p.setArguments(QStringList{u"--db"_s, dbPath} + args);
    p.start();
    CliRun r;
    // Also taken when the program could not be started; r then keeps its -1 and empty texts.
    if (!p.waitForFinished(timeoutMs))
        return r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    r.data = p.readAllStandardOutput();
    r.out = QString::fromUtf8(r.data);
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace qfx::test
