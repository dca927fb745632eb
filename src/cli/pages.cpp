// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/pages.h"

#include <dlfcn.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <climits>

namespace qfx::cli {

namespace {

// Loads the page printer's module at run time and turns its exported functions into objects the
// caller owns. MakePaintingApplication has to run first: it finds the module, keeps its handle in
// g_module and builds the application. The two printer factories then look their functions up
// through that same handle. The handle is not closed here, so the code behind the returned objects
// stays loaded while they live.
void* g_module = nullptr;

// The folder of the running executable, read before any Qt application exists.
QString executableFolder()
{
    char path[PATH_MAX];
    // readlink() writes no terminating zero, so the length it returns is what bounds the string
    // below.
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return QString();
    return QFileInfo(QString::fromLocal8Bit(path, n)).absolutePath();
}

void* symbol(const char* name)
{
    return g_module ? dlsym(g_module, name) : nullptr;
}

} // namespace

std::unique_ptr<QCoreApplication> MakePaintingApplication(int& argc, char** argv, QString& error)
{
    const QString folder = executableFolder();
    // Beside the executable in a build folder; in the library folder when installed.
    const QStringList places{folder + QStringLiteral("/quaffix-cli-pages.so"),
                             folder + QStringLiteral("/" QFX_CLI_PAGES_FROM_BIN "/quaffix-cli-pages.so")};
    QString tried;
    for (const QString& place : places) {
        if (!QFileInfo(place).isFile())
            continue;
        // RTLD_NOW makes a missing symbol fail here, where there is a message for it, and not at
        // some later call while a page is drawn.
        g_module = dlopen(QFile::encodeName(place).constData(), RTLD_NOW | RTLD_LOCAL);
        if (g_module)
            break;
        // The text is taken at once because the next dl call replaces it; when both places fail,
        // the second one's reason is reported.
        tried = QString::fromLocal8Bit(dlerror());
    }
    const auto make = reinterpret_cast<QfxMakeApplication>(symbol("qfx_pages_application"));
    if (!make) {
        error = tried.isEmpty()
                    ? QStringLiteral("the page printer (quaffix-cli-pages.so) was not found beside %1").arg(folder)
                    : QStringLiteral("the page printer could not be loaded: %1").arg(tried);
        return nullptr;
    }
    // The address of the caller's own argc is passed on because a Qt application keeps a reference
    // to it, so it must outlive the application.
    return std::unique_ptr<QCoreApplication>(make(&argc, argv));
}

std::unique_ptr<print::PagePrinter> PdfPagePrinter(const QString& path)
{
    // Without a loaded module symbol() gives null, and the result is then a null printer, not a
    // crash.
    const auto make = reinterpret_cast<QfxMakePrinter>(symbol("qfx_pages_pdf"));
    return std::unique_ptr<print::PagePrinter>(make ? make(&path) : nullptr);
}

std::unique_ptr<print::PagePrinter> QueuePagePrinter(const QString& queue)
{
    const auto make = reinterpret_cast<QfxMakePrinter>(symbol("qfx_pages_printer"));
    return std::unique_ptr<print::PagePrinter>(make ? make(&queue) : nullptr);
}

} // namespace qfx::cli
