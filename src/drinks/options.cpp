// SPDX-License-Identifier: GPL-3.0-or-later
#include "drinks/options.h"

#include "database/settings.h"
#include "drinks/drinkhost.h"
#include "drinks/session.h"
#include "platform/platform.h"

#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

namespace qfx::options {

using views::ViewKind;

// Turns the options dialog's choices into stored settings and back, without any window.
// ChoiceShown fills the controls from the session's memory, ApplyOptions writes the rows in one
// transaction and then brings the Session into step, and BringInLine reads the stored view letter
// back through ViewAfterOptions to decide whether the tree is built again. The "View" row links
// these last two, so ApplyOptions has to finish before BringInLine runs. DefaultViewOf and
// ViewOfDefault are inverses for the six real views; MostRecent stands for no particular view.
DefaultView DefaultViewOf(ViewKind kind)
{
    switch (kind) {
    case ViewKind::LiqCab:
        return DefaultView::LiqCab;
    case ViewKind::Liquors:
        return DefaultView::Liquors;
    case ViewKind::Categories:
        return DefaultView::Categories;
    case ViewKind::Glasses:
        return DefaultView::Glasses;
    case ViewKind::Marked:
        return DefaultView::Marked;
    case ViewKind::Names:
        break;
    }
    return DefaultView::Names;
}

OptionsChoice ChoiceShown(const Session& session)
{
    OptionsChoice c;
    c.useHighlight = session.HighlightMissing();
    c.pendingColor = session.HighlightColor();
    if (session.RememberView())
        c.view = DefaultView::MostRecent;
    else
        c.view = DefaultViewOf(session.View().value_or(ViewKind::Names));
    c.metric = session.MetricMeasures();
    return c;
}

std::optional<ViewKind> ViewOfDefault(DefaultView view)
{
    switch (view) {
    case DefaultView::MostRecent:
        return std::nullopt;
    case DefaultView::LiqCab:
        return ViewKind::LiqCab;
    case DefaultView::Glasses:
        return ViewKind::Glasses;
    case DefaultView::Liquors:
        return ViewKind::Liquors;
    case DefaultView::Categories:
        return ViewKind::Categories;
    case DefaultView::Marked:
        return ViewKind::Marked;
    case DefaultView::Names:
        break;
    }
    return ViewKind::Names;
}

std::optional<QString> DefaultViewLetter(DefaultView view)
{
    const std::optional<ViewKind> kind = ViewOfDefault(view);
    // MostRecent yields no letter, and ApplyOptions takes that absence as the order to turn
    // RememberView on.
    if (!kind)
        return std::nullopt;
    return views::GetViewInfo(*kind).letter;
}

Status ApplyOptions(Session& session, const OptionsChoice& choice)
{
    if (!session.IsOpen())
        return Error{ErrFileMissing, QCoreApplication::translate("Drinks", "No drink database is open")};
    db::Database& db = session.Db();
    // Each return before the commit leaves the transaction uncommitted, so a failure while writing
    // the measure also drops the colour, highlighting and view rows written before it.
    db::Transaction tx(db);
    if (!tx.started())
        return tx.started();

    const bool colorChanged = choice.pendingColor != session.HighlightColor();
    if (colorChanged) {
        if (Status s = settings::WriteHighlightColor(db, choice.pendingColor); !s)
            return s;
    }
    if (Status s = settings::WriteHighlightMissing(db, choice.useHighlight); !s)
        return s;
    const std::optional<QString> letter = DefaultViewLetter(choice.view);
    // A fixed view is stored with RememberView on for the moment of the write (only into
    // an existing "View" row); RememberView is then off.
    if (letter) {
        if (Status s = settings::SaveViewSetting(db, true, *letter); !s)
            return s;
    }
    // Liquors gives the letter "L", so the flag becomes false; MostRecent gives none, so the flag
    // becomes true and the "View" row is left untouched.
    const bool rememberView = !letter.has_value();
    if (Status s = settings::WriteRememberView(db, rememberView); !s)
        return s;
    if (Status s = settings::WriteMetricMeasures(db, choice.metric); !s)
        return s;
    if (Status s = tx.commit(); !s)
        return s;

    if (colorChanged)
        session.SetHighlightColor(choice.pendingColor);
    session.SetHighlightMissing(choice.useHighlight);
    session.SetRememberView(rememberView);
    session.SetMetricMeasures(choice.metric);
    return {};
}

Result<std::optional<ViewKind>> ViewAfterOptions(Session& session)
{
    if (!session.IsOpen())
        return std::optional<ViewKind>();
    Result<std::optional<QString>> stored = settings::LookupSetting(session.Db(), settings::KeyView());
    if (!stored)
        return stored.error();
    const QString letter = stored->value_or(QString());
    // With "G" stored the glasses view is asked for; "g" names no view and, like the view already
    // on show, gives an empty result instead of an error.
    const std::optional<ViewKind> kind = letter.isEmpty() ? ViewKind::Names : views::ViewFromLetter(letter);
    if (!kind || session.IsView(*kind))
        return std::optional<ViewKind>();
    return kind;
}

Status BringInLine(Session& session, DrinkHost& host, platform::Platform& platform)
{
    platform.processEvents();
    Result<std::optional<ViewKind>> view = ViewAfterOptions(session);
    // A failed read is held back until the drink has been shown again, so the result must be
    // tested before its value is used here.
    if (view && view.value())
        host.BuildView(*view.value());
    host.ShowDrink(host.CurrentDrinkName());
    if (!view)
        return view.error();
    return {};
}

} // namespace qfx::options
