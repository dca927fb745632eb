// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The options dialog without its window: what it shows when it becomes active, its OK
// steps as one operation on the session's settings, and how the main window is brought in
// line once it has closed. `quaffix-cli set` writes the same settings by the same rules.

#include "common/result.h"
#include "drinks/drinkviews.h"

#include <QString>

#include <optional>

namespace qfx {
class DrinkHost;
class Session;
} // namespace qfx

namespace qfx::platform {
class Platform;
}

namespace qfx::options {

// The default view choices of the dialog; MostRecent is "&Default to the most recently
// used view".
enum class DefaultView { Names, Glasses, Marked, LiqCab, MostRecent, Liquors, Categories };

// What the dialog's controls hold.
struct OptionsChoice
{
    bool useHighlight = true; // chkUseHighlight
    quint32 pendingColor = 0; // the colour shown in rectSelColor
    DefaultView view = DefaultView::MostRecent;
    bool metric = false; // optMetric (optEnglish otherwise)
    bool operator==(const OptionsChoice&) const = default;
};

// The controls as the dialog fills them each time it becomes active: the highlighting and
// its colour from memory; "most recent" when RememberView is on, otherwise the option of
// the view on show (the names view while none is); metric or English.
OptionsChoice ChoiceShown(const Session& session);

// The view a fixed default view option names; nothing for "most recent".
std::optional<views::ViewKind> ViewOfDefault(DefaultView view);
// The view letter a fixed default view stores (the letter of ViewOfDefault's view); nothing
// for "most recent".
std::optional<QString> DefaultViewLetter(DefaultView view);
// The option of a view, as the dialog chooses it when the view is not remembered.
DefaultView DefaultViewOf(views::ViewKind kind);

// "&OK", in order: a changed colour becomes HighlightColor ("Highlight" written);
// HighlightMissing follows the box ("HiIng"); "most recent" turns RememberView on,
// a fixed view stores its letter into an existing "View" row (never adds one) and turns
// RememberView off; "RemView" written; MetricMeasures follows the choice ("Meas"). The
// rows are written in one transaction and the settings in memory change only once it
// has been committed: a failure leaves both as they were.
Status ApplyOptions(Session& session, const OptionsChoice& choice);

// The view that closing the dialog asks for: the letter of the "View" row ("N" when it is
// missing or empty) names it, unless it is the view on show already; any other letter
// asks for none.
Result<std::optional<views::ViewKind>> ViewAfterOptions(Session& session);

// After the dialog has closed (by OK or Cancel): pending events run, the view of the
// stored letter is built unless it is on show, and the drink on display is shown again so
// that a new highlighting or measure shows at once. Gives the error when the "View" row
// cannot be read (the drink is shown again all the same).
Status BringInLine(Session& session, DrinkHost& host, platform::Platform& platform);

} // namespace qfx::options
