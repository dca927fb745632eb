// SPDX-License-Identifier: GPL-3.0-or-later
// quaffix-cli view: the drink tree a view builds, and its count panel.

#include "cli/commands.h"
#include "cli/jsonoutput.h"
#include "drinks/drinkviews.h"

#include <algorithm>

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

// The picture tags of the lines, "[leaf 1]" padded to 13 characters and a space, made once
// per picture kind and number.
class Tags
{
public:
    const QByteArray& tag(views::PictureKind kind, int picture)
    {
        const int k = static_cast<int>(kind);
        QByteArray& t = m_tags[k][std::clamp(picture, 0, 10)];
        if (t.isEmpty()) {
            t = QStringLiteral("[%1 %2]").arg(kindName(kind)).arg(picture).toLatin1();
            t.append(std::max<qsizetype>(0, 13 - t.size()) + 1, ' ');
        }
        return t;
    }

private:
    QByteArray m_tags[4][11];
};

// One line of the tree: the indent, the picture tag, the text.
void appendLine(QByteArray& block, Tags& tags, const views::TreePictures& p, const views::PackedEntries& entries,
                qsizetype i, bool hasChildren)
{
    const views::PictureKind kind = entries.picture(i);
    block.append(4 * (entries.indent(i) - 1), ' ');
    block.append(tags.tag(kind, views::PictureShown(p, kind, hasChildren, false)));
    block.append(entries.utf8(i));
    block.append('\n');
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
    Result<std::unique_ptr<views::ViewReader>> opened = views::ViewReader::Open(*db, *kind);
    if (!opened) {
        PrintError(ctx.err, opened.error());
        return ExitFailure;
    }
    views::ViewReader& reader = *opened.value();
    // The tree is read and written a block of rows at a time; the last entry of a block
    // waits for the next, which tells whether anything is under it.
    constexpr qint64 kBlockRows = 16384;
    views::PackedEntries entries;
    Result<bool> read = reader.Read(kBlockRows, entries);
    if (!read) {
        PrintError(ctx.err, read.error());
        return ExitFailure;
    }
    const views::ViewInfo& view = views::GetViewInfo(*kind);
    if (json) {
        // The whole tree in one document.
        while (!*read) {
            read = reader.Read(kBlockRows, entries);
            if (!read) {
                PrintError(ctx.err, read.error());
                return ExitFailure;
            }
        }
        const bool firstIsDrink = !entries.isEmpty() && (entries.size() == 1 || entries.indent(1) <= entries.indent(0));
        const qint64 position = *kind != views::ViewKind::Names && firstIsDrink ? 1 : 0;
        PrintJson(ctx, QJsonObject{{u"view"_s, view.key},
                                   {u"entries"_s, JsonTree(entries.toList())},
                                   {u"count"_s, views::DrinkIndexText(reader.Drinks(), position)}});
        return ExitOk;
    }
    if (reader.Drinks() == 0 && *kind == views::ViewKind::LiqCab) {
        ctx.out << "The " << view.key << " view has no drink: the tree would not change.\n";
        return ExitOk;
    }
    const views::TreePictures& p = views::ViewEntryRules(*kind).pictures;
    ctx.out << "View " << view.key << " (" << view.query << "), pictures closed " << p.closed << ", open " << p.open
            << ", leaf " << p.leaf << '\n';
    ctx.out.flush();
    QIODevice* device = ctx.out.device();
    // A view whose first entry is a drink selects it after the build; a heading counts as
    // no place.
    const bool firstIsDrink =
        !entries.isEmpty() && (entries.size() == 1 ? *read : entries.indent(1) <= entries.indent(0));
    QByteArray block;
    Tags tags;
    for (;;) {
        const bool atEnd = *read;
        const qsizetype lines = atEnd ? entries.size() : entries.size() - 1;
        block.clear();
        for (qsizetype i = 0; i < lines; ++i)
            appendLine(block, tags, p, entries, i, i + 1 < entries.size() && entries.indent(i + 1) > entries.indent(i));
        if (device->write(block) != block.size())
            return ExitFailure;
        if (atEnd)
            break;
        views::PackedEntries next;
        next.append(entries.utf8(entries.size() - 1), entries.indent(entries.size() - 1),
                    entries.picture(entries.size() - 1));
        entries = std::move(next);
        read = reader.Read(kBlockRows, entries);
        if (!read) {
            PrintError(ctx.err, read.error());
            return ExitFailure;
        }
    }
    const qint64 position = *kind != views::ViewKind::Names && firstIsDrink ? 1 : 0;
    ctx.out << views::DrinkIndexText(reader.Drinks(), position) << '\n';
    return ExitOk;
}

const CliRegistration kViewCommand{{u"view", u"N|L|G|A|M|C",
                                    u"print the drink tree of a view and its count (--json: as one JSON document)", 50,
                                    RunView}};

} // namespace qfx::cli
