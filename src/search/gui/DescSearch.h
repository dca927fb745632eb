// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "search/gui/TextSearchDialog.h"

namespace qfx::gui {

// "Search Drinks By Recipe": the drinks whose recipe text holds the text.
class DescSearch : public TextSearchDialog
{
    Q_OBJECT

public:
    DescSearch(Session& session, DrinkHost& host, platform::Platform& platform, QWidget* parent = nullptr,
               const QString& helpFile = {});
};

} // namespace qfx::gui
