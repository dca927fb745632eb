// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QStringList>

class QCoreApplication;

namespace qfx::gui {

// Loads, for locale, Qt's own translations (the standard buttons and dialogs) from Qt's
// translations folder and the program's from its resources, and installs them in app; the
// translators are children of app. Returns the files loaded (empty for English, or a
// language the program has no translation for).
QStringList InstallTranslators(QCoreApplication& app, const QLocale& locale = QLocale());

} // namespace qfx::gui
