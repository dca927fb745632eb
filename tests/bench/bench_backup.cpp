// SPDX-License-Identifier: GPL-3.0-or-later
// bench_backup: times a checked copy of the drink database (fully checked as Back Up makes
// it, quickly checked as the day's copy and the copy before a large change are) and a
// restore of it, beside a plain copy of the file's bytes.
//
//   bench_backup [--drinks N] [--runs R] [--dir DIR]

#include "benchsupport.h"
#include "database/backup.h"
#include "database/engine.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

using namespace qfx;

// Each round backs up the open work database twice, checks the copy, restores it over the work
// file and then copies that file byte for byte. The order matters, because the check and the
// restore both read the copy that the backups left behind. A failed backup, check or restore ends
// the program with exit code 1.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const bench::Options args = bench::ParseOptions(app.arguments(), 7);
    QString dir = args.dir;
    const QString source = bench::SyntheticDatabase(dir, args.drinks, out);
    if (source.isEmpty())
        return 1;
    const QString work = QDir(dir).filePath(QStringLiteral("bench-backup.mdb"));
    const QString copy = QDir(dir).filePath(QStringLiteral("bench-backup-copy.mdb"));
    const QString plain = QDir(dir).filePath(QStringLiteral("bench-backup-plain.mdb"));
    // QFile::copy refuses to overwrite, so a work file left by a run that stopped early has to go
    // first.
    QFile::remove(work);
    if (!QFile::copy(source, work)) {
        out << "cannot copy " << source << '\n';
        return 1;
    }

    QList<double> backup, quick, check, restore, bytes;
    for (int r = 0; r < args.runs; ++r) {
        {
            // The connection lives only inside this block, so it is closed before the restore
            // below writes to the same file.
            auto db = db::Database::open(work);
            if (!db) {
                out << "cannot open: " << db.error().text << '\n';
                return 1;
            }
            QElapsedTimer t;
            t.start();
            if (Status s = db::BackupDatabase(**db, copy); !s) {
                out << "backup failed: " << s.error().text << '\n';
                return 1;
            }
            backup << bench::msSince(t);
            QElapsedTimer q;
            q.start();
            // This goes to the same path as the full backup, so the check and the restore below
            // work on the quickly checked copy.
            if (Status s = db::BackupDatabase(**db, copy, db::BackupCheck::Quick); !s) {
                out << "backup failed: " << s.error().text << '\n';
                return 1;
            }
            quick << bench::msSince(q);
        }
        QElapsedTimer c;
        c.start();
        // Timed as a separate pass over the finished copy, not measured inside the backup.
        if (Status s = db::CheckBackup(copy); !s) {
            out << "check failed: " << s.error().text << '\n';
            return 1;
        }
        check << bench::msSince(c);
        QElapsedTimer t;
        t.start();
        // The restore puts the copy back at the work path, so the next round opens the restored
        // file.
        if (Status s = db::RestoreDatabase(copy, work); !s) {
            out << "restore failed: " << s.error().text << '\n';
            return 1;
        }
        restore << bench::msSince(t);
        // Removed before the clock starts: with the old file still there, QFile::copy would return
        // false without copying.
        QFile::remove(plain);
        QElapsedTimer p;
        p.start();
        QFile::copy(work, plain);
        bytes << bench::msSince(p);
    }
    // The size is divided as an integer, so 1,536 bytes prints as 1 KiB.
    out << "drinks " << args.drinks << ", file " << QFileInfo(work).size() / 1024 << " KiB, " << args.runs
        << " runs (medians, ms)\n";
    out << "backup (copy + integrity check) " << bench::median(backup) << "\n";
    out << "backup (copy + quick check)     " << bench::median(quick) << "  (the day's copy)\n";
    out << "  of which the check alone      " << bench::median(check) << "\n";
    out << "restore (check + copy back)     " << bench::median(restore) << "\n";
    out << "plain file copy                 " << bench::median(bytes) << "\n";
    QFile::remove(work);
    QFile::remove(copy);
    QFile::remove(plain);
    return 0;
}
