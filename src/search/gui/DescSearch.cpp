// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/gui/DescSearch.h"

namespace qfx::gui {

// Sets up the shared text search dialog for the recipe criterion; the widgets, the history and the
// search itself come from TextSearchDialog.
DescSearch::DescSearch(Session& session, DrinkHost& host, platform::Platform& platform, QWidget* parent,
                       const QString& helpFile)
    : TextSearchDialog(search::Criterion::Recipe, tr("Search Drinks By Recipe"), QStringLiteral("DescSearch"), session,
                       host, platform, parent, helpFile)
{}

} // namespace qfx::gui
