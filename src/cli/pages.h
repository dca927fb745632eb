// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The commands that draw pages (print, shoplist --pdf) draw with the program's page printer,
// which needs QtGui. quaffix-cli itself links only the core, so that every other command
// starts without loading the GUI libraries: the page printer lives in a module beside it
// (quaffix-cli-pages.so), loaded by the painting commands alone.

#include "printing/pageprinter.h"

#include <QCoreApplication>
#include <QString>

#include <memory>

namespace qfx::cli {

// The GUI application of Qt on the offscreen platform (unless another is asked for), from
// the module; null with why in `error` when the module cannot be loaded.
std::unique_ptr<QCoreApplication> MakePaintingApplication(int& argc, char** argv, QString& error);
// A PDF file's page printer, and an installed printer's (null when there is none of that
// name). Only after MakePaintingApplication.
std::unique_ptr<print::PagePrinter> PdfPagePrinter(const QString& path);
std::unique_ptr<print::PagePrinter> QueuePagePrinter(const QString& queue);

} // namespace qfx::cli

// What the module gives, by these names.
extern "C" {
using QfxMakeApplication = QCoreApplication* (*)(int* argc, char** argv);
using QfxMakePrinter = qfx::print::PagePrinter* (*)(const QString* target);
}
