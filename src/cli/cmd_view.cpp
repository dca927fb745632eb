// SPDX-License-Identifier: GPL-3.0-or-later
// quaffix-cli view: the drink tree a view builds, and its count panel.

#include "cli/commands.h"
#include "cli/jsonoutput.h"
#include "drinks/drinkviews.h"

using namespace Qt::Literals::StringLiterals;

namespace qfx::cli {

namespace {

QString kindName(views::PictureKind kind)
{
    switch (kind) {
    case views::PictureKind::Closed:
        return QStringLiteral("closed");
    case views::PictureKind::Open:
        return QStringLiteral("open");
    case views::PictureKind::Leaf:
        return QStringLiteral("leaf");
    case views::PictureKind::NotSet:
        break;
    }
    return QStringLiteral("not set");
}

} // namespace

int RunView(CliContext& ctx, const QStringList& given)
{
    QStringList args = given;
    const bool json = TakeJsonFlag(args);
    const std::optional<views::ViewKind> kind = args.size() == 1 ? views::ViewFromLetter(args.first()) : std::nullopt;
    if (!kind) {
        ctx.err << UsageLine(u"view"_s) << '\n';
        return ExitUsage;
    }
    std::unique_ptr<db::Database> db = ctx.openDatabase(db::OpenMode::ReadOnly);
    if (!db)
        return ExitFailure;
    Result<views::ViewBuild> built = views::BuildView(*db, *kind);
    if (!built) {
        PrintError(ctx.err, built.error());
        return ExitFailure;
    }
    const views::ViewInfo& view = views::GetViewInfo(*kind);
    if (json) {
        PrintJson(ctx,
                  QJsonObject{{u"view"_s, view.key},
                              {u"entries"_s, JsonTree(built->changed ? built->entries : QList<views::TreeEntry>())},
                              {u"count"_s, views::CountTextAfterBuild(*kind, built->entries)}});
        return ExitOk;
    }
    if (!built->changed) {
        ctx.out << "The " << view.key << " view has no drink: the tree would not change.\n";
        return ExitOk;
    }
    const views::TreePictures& p = built->pictures;
    ctx.out << "View " << view.key << " (" << view.query << "), pictures closed " << p.closed << ", open " << p.open
            << ", leaf " << p.leaf << '\n';
    const QList<views::TreeEntry>& entries = built->entries;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const views::TreeEntry& e = entries[i];
        const int picture = views::PictureShown(p, e.picture, views::HasChildren(entries, i), false);
        const QString tag = QStringLiteral("[%1 %2]").arg(kindName(e.picture)).arg(picture);
        ctx.out << QString(4 * (e.indent - 1), u' ') << tag.leftJustified(13) << ' ' << e.text << '\n';
    }
    ctx.out << views::CountTextAfterBuild(*kind, entries) << '\n';
    return ExitOk;
}

const CliRegistration kViewCommand{{u"view", u"N|L|G|A|M|C",
                                    u"print the drink tree of a view and its count (--json: as one JSON document)", 50,
                                    RunView}};

} // namespace qfx::cli
