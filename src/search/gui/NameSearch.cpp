// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/gui/NameSearch.h"

namespace qfx::gui {

// Sets up the shared text search dialog for the name criterion; TextSearchDialog does the rest,
// from building the widgets to running the search.
NameSearch::NameSearch(Session& session, DrinkHost& host, platform::Platform& platform, QWidget* parent,
                       const QString& helpFile)
    : TextSearchDialog(search::Criterion::Name, tr("Search Drinks By Name"), QStringLiteral("NameSearch"), session,
                       host, platform, parent, helpFile)
{}

} // namespace qfx::gui
