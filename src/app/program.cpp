// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program.h"

#include "common/datapaths.h"
#include "platform/errormessage.h"
#include "platform/qt/ImageLists.h"
#include "mainwindow/gui/Mixomat.h"
#include "mainwindow/gui/Splash.h"
#include "mainwindow/gui/translations.h"
#include "drinks/session.h"
#include "platform/qt/qtplatform.h"

#include <QApplication>
#include <QIcon>
#include <QSettings>

namespace qfx::app {

int RunProgram(int& argc, char** argv, const QElapsedTimer& sinceMain, StartedHook started)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quaffix"));
    QApplication::setApplicationVersion(QStringLiteral("5.0"));
    // The installed desktop entry, which gives the window its icon and file associations.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quaffix.Quaffix"));
    qfx::gui::InstallTranslators(app);
    qfx::gui::InitArtResources();
    QApplication::setWindowIcon(QIcon(qfx::gui::RenderSvg(QStringLiteral(":/art/misc/quaffix.svg"), QSize(64, 64))));

    // Installed, the shipped files are read-only and the database lives in the user's data
    // folder, copied there from the bundled one on first start.
    const qfx::paths::ProgramFolders folders = qfx::paths::LocateFolders(QApplication::applicationDirPath());
    qfx::gui::QtPlatform platform;
    platform.setShippedFolder(folders.bundleDir);
    if (const qfx::Result<QString> database = qfx::paths::EnsureDatabase(folders); !database)
        qfx::platform::ShowError(platform, database.error());
    // The run's shared state: the database, the drink lookup, the settings and the view.
    qfx::Session session;

    // The splash window shows while the main window loads.
    qfx::gui::Splash splash;
    splash.show();
    splash.repaint();
    QApplication::processEvents();

    qfx::gui::Mixomat mixomat(session, platform, folders.dataDir);
    mixomat.Load(splash.pbLoad());
    if (mixomat.QuitRequested())
        return 0;
    // The window's size and place of the last run, kept per user in ~/.config/Quaffix/Quaffix.conf
    // (not in the drink database, which may be shared or copied to another machine).
    QSettings placement(QStringLiteral("Quaffix"), QStringLiteral("Quaffix"));
    mixomat.restoreGeometry(placement.value(QStringLiteral("MainWindow/geometry")).toByteArray());
    mixomat.show();

    // The whole command line is the path of a Drink Exchange file: its import dialog opens
    // once the program waits for events.
    QObject::connect(&mixomat, &qfx::gui::Mixomat::startupImportRequested, &mixomat,
                     &qfx::gui::Mixomat::RunStartupImport, Qt::QueuedConnection);
    const QString commandLine = QApplication::arguments().mid(1).join(u' ');
    mixomat.HandleCommandLine(commandLine);

    QApplication::processEvents();
    splash.hide();
    QApplication::processEvents();
    if (started)
        started(sinceMain);
    const int exitCode = QApplication::exec();
    placement.setValue(QStringLiteral("MainWindow/geometry"), mixomat.saveGeometry());
    return exitCode;
}

} // namespace qfx::app
