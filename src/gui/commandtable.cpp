// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/commandtable.h"

#include "common/datapaths.h"
#include "drinks/session.h"

#include <QCoreApplication>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace qfx::gui {

// Keeps the program's menus and command rows in the order they were added and answers questions
// about them by walking the rows. Add and AddMenu accept anything; Check judges the finished table
// afterwards. The lookups hand out pointers and references into the table's own row list, so a
// later Add can leave them dangling: add every row first, then look up.
QString CommandText(const QString& english)
{
    return QCoreApplication::translate("Commands", english.toUtf8().constData());
}

QString UserGuide(const CommandContext& c)
{
    return paths::UserGuideIn(c.programDir);
}

void CommandTable::AddMenu(const QString& name, const QString& caption)
{
    m_menus.append(MenuDef{name, caption});
}

void CommandTable::Add(CommandRow row)
{
    m_rows.append(std::move(row));
}

QList<const CommandRow*> CommandTable::MenuRows(const QString& menu) const
{
    QList<const CommandRow*> rows;
    for (const CommandRow& row : m_rows) {
        if (row.menu == menu)
            rows.append(&row);
    }
    // Rows with equal positions keep the order they were added in: positions 110, 20, 110 come out
    // as 20, first 110, second 110.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const CommandRow* a, const CommandRow* b) { return a->position < b->position; });
    return rows;
}

QList<const CommandRow*> CommandTable::ToolRows() const
{
    QList<const CommandRow*> rows;
    for (const CommandRow& row : m_rows) {
        // A row with an empty key has no button, so its toolPosition plays no part.
        if (!row.toolKey.isEmpty())
            rows.append(&row);
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const CommandRow* a, const CommandRow* b) { return a->toolPosition < b->toolPosition; });
    return rows;
}

const CommandRow* CommandTable::Find(const QString& name) const
{
    for (const CommandRow& row : m_rows) {
        if (row.name == name)
            return &row;
    }
    return nullptr;
}

const CommandRow* CommandTable::FindTool(const QString& toolKey) const
{
    // Rows without a button all have an empty key, so an empty search would otherwise match the
    // first of them.
    if (toolKey.isEmpty())
        return nullptr;
    for (const CommandRow& row : m_rows) {
        if (row.toolKey == toolKey)
            return &row;
    }
    return nullptr;
}

const CommandRow& CommandTable::Get(const QString& name) const
{
    const CommandRow* row = Find(name);
    // qFatal ends the program, so the dereference below never meets a null pointer.
    if (!row)
        qFatal("command table: no command named %s", qPrintable(name));
    return *row;
}

bool CommandTable::Enabled(const CommandRow& row, const CommandContext& ctx)
{
    if (!row.run)
        return false;
    // Tested before the rule, so the rule of a row that needs the database is only asked while one
    // is open.
    if (row.needsDatabase && !ctx.session.IsOpen())
        return false;
    return !row.enabledWhen || row.enabledWhen(ctx);
}

Status CommandTable::Check() const
{
    // Faults are gathered rather than returned at the first, so one run reports them all in a
    // single message.
    QStringList faults;
    QSet<QString> menus;
    for (const MenuDef& m : m_menus) {
        if (menus.contains(m.name))
            faults << QStringLiteral("menu %1 twice").arg(m.name);
        menus.insert(m.name);
    }
    QSet<QString> names;
    QSet<QString> keys;
    QSet<QString> places;
    QSet<int> toolPlaces;
    for (const CommandRow& row : m_rows) {
        if (row.name.isEmpty() || row.caption.isEmpty())
            faults << QStringLiteral("a command without name or caption in %1").arg(row.menu);
        if (!row.run)
            faults << QStringLiteral("command %1 without a handler").arg(row.name);
        if (names.contains(row.name))
            faults << QStringLiteral("command %1 twice").arg(row.name);
        names.insert(row.name);
        if (!menus.contains(row.menu))
            faults << QStringLiteral("command %1 in unknown menu %2").arg(row.name, row.menu);
        // The menu is part of the key, as in "mnuEdit/110", so the same position in two menus is
        // no clash.
        const QString place = row.menu + u'/' + QString::number(row.position);
        if (places.contains(place))
            faults << QStringLiteral("command %1 at a taken place %2").arg(row.name, place);
        places.insert(place);
        if (!row.toolKey.isEmpty()) {
            if (keys.contains(row.toolKey))
                faults << QStringLiteral("toolbar key %1 twice").arg(row.toolKey);
            keys.insert(row.toolKey);
            // Toolbar places are compared across all menus, since there is one toolbar order.
            if (toolPlaces.contains(row.toolPosition))
                faults << QStringLiteral("toolbar key %1 at a taken place %2").arg(row.toolKey).arg(row.toolPosition);
            toolPlaces.insert(row.toolPosition);
        }
    }
    if (faults.isEmpty())
        return {};
    return Error(ErrCommandTable, faults.join(QStringLiteral("; ")));
}

} // namespace qfx::gui
