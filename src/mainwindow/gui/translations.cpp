// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/gui/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace qfx::gui {

QStringList InstallTranslators(QCoreApplication& app, const QLocale& locale)
{
    // Holds the files that loaded, in the order of the calls below.
    QStringList loaded;
    const auto install = [&](const QString& name, const QString& folder) {
        auto* translator = new QTranslator(&app);
        // Tries the names for the locale's languages from long to short, such as qtbase_de_AT and
        // then qtbase_de.
        if (translator->load(locale, name, QStringLiteral("_"), folder) &&
            QCoreApplication::installTranslator(translator)) {
            loaded << translator->filePath();
            return;
        }
        delete translator;
    };
    install(QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // Comes second because Qt asks the translator installed last first.
    install(QStringLiteral("quaffix"), QStringLiteral(":/i18n"));
    return loaded;
}

} // namespace qfx::gui
