#include "drinks/options.h"

#include "database/settings.h"
#include "drinks/drinkhost.h"
#include "drinks/session.h"
#include "platform/platform.h"

using namespace Qt::Literals::StringLiterals;

namespace qfx::options {

using views::ViewKind;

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
    c.useHighlight = session.HighlightMissing;
    c.pendingColor = session.HighlightColor;
    if (session.RememberView)
        c.view = DefaultView::MostRecent;
    else
        c.view = DefaultViewOf(views::ViewFromKey(session.m_sViewMode).value_or(ViewKind::Names));
    c.metric = session.MetricMeasures;
    return c;
}

std::optional<QString> DefaultViewLetter(DefaultView view)
{
    switch (view) {
    case DefaultView::MostRecent:
        return std::nullopt;
    case DefaultView::LiqCab:
        return u"C"_s;
    case DefaultView::Glasses:
        return u"G"_s;
    case DefaultView::Liquors:
        return u"L"_s;
    case DefaultView::Categories:
        return u"A"_s;
    case DefaultView::Marked:
        return u"M"_s;
    case DefaultView::Names:
        break;
    }
    return u"N"_s;
}

Status ApplyOptions(Session& session, const OptionsChoice& choice)
{
    if (!session.IsOpen())
        return Error{ErrFileMissing, u"No drink database is open"_s};
    db::Database& db = session.Db();
    db::Transaction tx(db);
    if (!tx.started())
        return tx.started();

    const bool colorChanged = choice.pendingColor != session.HighlightColor;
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
    const bool rememberView = !letter.has_value();
    if (Status s = settings::WriteRememberView(db, rememberView); !s)
        return s;
    if (Status s = settings::WriteMetricMeasures(db, choice.metric); !s)
        return s;
    if (Status s = tx.commit(); !s)
        return s;

    if (colorChanged)
        session.HighlightColor = choice.pendingColor;
    session.HighlightMissing = choice.useHighlight;
    session.RememberView = rememberView;
    session.MetricMeasures = choice.metric;
    return {};
}

Result<std::optional<ViewKind>> ViewAfterOptions(Session& session)
{
    if (!session.IsOpen())
        return std::optional<ViewKind>();
    Result<std::optional<QString>> stored = settings::LookupSetting(session.Db(), settings::KeyView());
    if (!stored)
        return stored.error();
    QString letter = stored->value_or(QString());
    if (letter.isEmpty())
        letter = u"N"_s;
    const std::optional<ViewKind> kind = views::ViewFromLetter(letter);
    if (!kind || views::GetViewInfo(*kind).key == session.m_sViewMode)
        return std::optional<ViewKind>();
    return kind;
}

Status BringInLine(Session& session, DrinkHost& host, platform::Platform& platform)
{
    platform.processEvents();
    Result<std::optional<ViewKind>> view = ViewAfterOptions(session);
    if (view && view.value())
        host.BuildView(*view.value());
    host.ShowDrink(host.CurrentDrinkName());
    if (!view)
        return view.error();
    return {};
}

} // namespace qfx::options
