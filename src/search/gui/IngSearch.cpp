// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/gui/IngSearch.h"

namespace qfx::gui {

// Sets up the shared text search dialog for the ingredient criterion; TextSearchDialog builds the
// widgets, keeps the history and runs the search.
IngSearch::IngSearch(Session& session, DrinkHost& host, platform::Platform& platform, QWidget* parent,
                     const QString& helpFile)
    : TextSearchDialog(search::Criterion::Ingredient, tr("Search Drinks By Ingredient"), QStringLiteral("IngSearch"),
                       session, host, platform, parent, helpFile)
{}

} // namespace qfx::gui
