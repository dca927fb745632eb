// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "search/gui/TextSearchDialog.h"

namespace qfx::gui {

// "Search Drinks By Name": the drinks whose name holds the text.
class NameSearch : public TextSearchDialog
{
    Q_OBJECT

public:
    NameSearch(Session& session, DrinkHost& host, platform::Platform& platform, QWidget* parent = nullptr,
               const QString& helpFile = {});
};

} // namespace qfx::gui
