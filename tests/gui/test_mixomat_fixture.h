#pragma once

// The program folder the main window tests start in: a small drink database named
// DRINKS96.MDB, and helpers to reach the window's controls by name.

#include "mainwindow/gui/DrinkTree.h"
#include "mainwindow/gui/Mixomat.h"
#include "platform/scripted/scriptedplatform.h"
#include "support/fixtures.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

#include <memory>

namespace qfx::test {

// Six drinks:
//   id name          glass cat marked liqCab  first line
//   1  Alexander     15    1   yes    1       Brandy
//   2  Gimlet        15    2   no     2       Gin (on hand), Lime Juice
//   3  Gin Sour      17    2   empty  3       Gin, Lime Juice
//   4  Screwdriver   0     0   no     0       Vodka
//   5  Vodka Gimlet  24    1   yes    0       Vodka, Lime Juice
//   6  Moscow Mule   30    9   no     0       (no lines)
// Categories 1 "Cocktail", 2 "Sour"; settings HiIng 1, Highlight 255 (red), RemView 1,
// Meas English, View N.
inline std::unique_ptr<db::Database> MakeMixomatDatabase(const QString& path)
{
    std::unique_ptr<db::Database> d = MakeBareFixtureDatabase(path);
    if (!d)
        return d;
    bool ok = AddCategory(*d, 1, QStringLiteral("Cocktail")) && AddCategory(*d, 2, QStringLiteral("Sour")) &&
              AddIngredient(*d, 1, QStringLiteral("Brandy")) &&
              AddIngredient(*d, 2, QStringLiteral("Gin"), 0, {}, {}, {}, true) &&
              AddIngredient(*d, 3, QStringLiteral("Vodka")) && AddIngredient(*d, 4, QStringLiteral("Lime Juice")) &&
              AddDrink(*d, 1, QStringLiteral("Alexander"), 15, 1, true, 1, 6.5, 1.75,
                       QStringLiteral("Shake with ice.\r\nStrain into a cocktail glass.")) &&
              AddDrink(*d, 2, QStringLiteral("Gimlet"), 15, 2, false, 2, {}, 1.1) &&
              AddDrink(*d, 3, QStringLiteral("Gin Sour"), 17, 2, false, 3) &&
              AddDrink(*d, 4, QStringLiteral("Screwdriver"), 0, 0, false, 0) &&
              AddDrink(*d, 5, QStringLiteral("Vodka Gimlet"), 24, 1, true, 0) &&
              AddDrink(*d, 6, QStringLiteral("Moscow Mule"), 30, 9, false, 0) &&
              Exec(*d, QStringLiteral("UPDATE Drinks SET Marked = NULL WHERE ID = 3")) &&
              AddLine(*d, 1, 1, 1, QStringLiteral("1 oz"), 1.0, QStringLiteral("3 cl")) &&
              AddLine(*d, 2, 2, 1, QStringLiteral("2 oz"), 2.0, QStringLiteral("6 cl")) &&
              AddLine(*d, 2, 4, 2, QStringLiteral("1/2 oz"), 0.5) && AddLine(*d, 3, 2, 1, QStringLiteral("2 oz")) &&
              AddLine(*d, 3, 4, 2, QStringLiteral("1 oz")) && AddLine(*d, 4, 3, 1, QStringLiteral("2 oz")) &&
              AddLine(*d, 5, 3, 1, QStringLiteral("2 oz")) && AddLine(*d, 5, 4, 2) &&
              SetSetting(*d, QStringLiteral("HiIng"), QStringLiteral("1")) &&
              SetSetting(*d, QStringLiteral("Highlight"), QStringLiteral(" 255")) &&
              SetSetting(*d, QStringLiteral("RemView"), QStringLiteral("1")) &&
              SetSetting(*d, QStringLiteral("Meas"), QStringLiteral("English")) &&
              SetSetting(*d, QStringLiteral("View"), QStringLiteral("N"));
    if (!ok)
        return nullptr;
    return d;
}

inline QString DatabaseIn(const QString& dir)
{
    return QDir(dir).filePath(QStringLiteral("DRINKS96.MDB"));
}

// The six-drink database in dir, and a main window on session s loaded on it and shown;
// null when either fails.
inline std::unique_ptr<gui::Mixomat> OpenMixomat(Session& s, platform::Platform& p, const QString& dir)
{
    if (!MakeMixomatDatabase(DatabaseIn(dir)))
        return nullptr;
    auto w = std::make_unique<gui::Mixomat>(s, p, dir);
    w->Load();
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get()))
        return nullptr;
    return w;
}

// The value of a settings row as stored (empty when missing), read on a connection of its own.
inline QString StoredSetting(const QString& dir, const QString& key)
{
    Result<std::unique_ptr<db::Database>> d = db::Database::open(DatabaseIn(dir), db::OpenMode::ReadOnly);
    if (!d)
        return QStringLiteral("error");
    Result<QVariant> v =
        d.value()->scalar(QStringLiteral("SELECT Val FROM Constants WHERE Var = ?"), {{QString(), key}});
    return v ? v.value().toString() : QStringLiteral("error");
}

template <class T>
T* Child(const QWidget& w, const QString& name)
{
    T* c = w.findChild<T*>(name);
    if (!c)
        qWarning("no control named %s", qPrintable(name));
    return c;
}

inline QAction* Command(const QWidget& w, const QString& name)
{
    return Child<QAction>(w, name);
}

inline QString Text(const QWidget& w, const QString& name)
{
    if (auto* e = w.findChild<QLineEdit*>(name))
        return e->text();
    if (auto* l = w.findChild<QLabel*>(name))
        return l->text();
    qWarning("no text control named %s", qPrintable(name));
    return QStringLiteral("<none>");
}

inline const gui::DrinkTreeModel* TreeModel(const QTreeView& tree)
{
    return qobject_cast<const gui::DrinkTreeModel*>(tree.model());
}

// The texts of the tree's rows as the model gives them (under collapsed headings too),
// drinks indented by two blanks.
inline QStringList TreeTexts(const QTreeView& tree)
{
    QStringList texts;
    const QAbstractItemModel* m = tree.model();
    for (int t = 0; t < m->rowCount(); ++t) {
        const QModelIndex top = m->index(t, 0);
        texts << top.data().toString();
        for (int c = 0; c < m->rowCount(top); ++c)
            texts << QStringLiteral("  ") + m->index(c, 0, top).data().toString();
    }
    return texts;
}

// The number of top-level rows.
inline int TopLevelCount(const QTreeView& tree)
{
    return tree.model()->rowCount();
}

inline QModelIndex TopLevel(const QTreeView& tree, int row)
{
    return tree.model()->index(row, 0);
}

// The first row of that exact text, under collapsed headings too (invalid: none).
inline QModelIndex FindEntry(const QTreeView& tree, const QString& text)
{
    const QModelIndexList found =
        tree.model()->match(tree.model()->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? QModelIndex() : found.first();
}

// Clicks a row as the user would (expanding its heading first when it is hidden).
inline void ClickEntry(QTreeView& tree, const QModelIndex& index)
{
    const QModelIndex parent = index.parent();
    if (parent.isValid() && !tree.isExpanded(parent))
        tree.expand(parent);
    tree.scrollTo(index);
    const QRect r = tree.visualRect(index);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
}

} // namespace qfx::test
