// SPDX-License-Identifier: GPL-3.0-or-later
// quaffix-cli-pages.so: the page printer of the program for quaffix-cli's painting commands.

#include "cli/pages.h"
#include "printing/gui/qtpageprinter.h"

#include <QGuiApplication>

extern "C" {

// Exports the factories that quaffix-cli looks up by name with dlsym, so their unmangled names and
// their signatures must match the function types in cli/pages.h. Each returns a raw pointer that
// the caller owns and wraps in a unique_ptr.
__attribute__((visibility("default"))) QCoreApplication* qfx_pages_application(int* argc, char** argv)
{
    // A platform already chosen in the environment wins. This must come before the application is
    // constructed, which is when Qt reads the variable.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QGuiApplication(*argc, argv);
}

__attribute__((visibility("default"))) qfx::print::PagePrinter* qfx_pages_pdf(const QString* path)
{
    return qfx::print::QtPagePrinter::ForPdf(*path).release();
}

__attribute__((visibility("default"))) qfx::print::PagePrinter* qfx_pages_printer(const QString* queue)
{
    return qfx::print::QtPagePrinter::ForPrinter(*queue).release();
}
}
