// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "search/gui/TextSearchDialog.h"

namespace qfx::gui {

// "Search Drinks By Ingredient": the drinks with an ingredient whose name holds the text.
class IngSearch : public TextSearchDialog
{
    Q_OBJECT

public:
    IngSearch(Session& session, DrinkHost& host, platform::Platform& platform, QWidget* parent = nullptr,
              const QString& helpFile = {});
};

} // namespace qfx::gui
