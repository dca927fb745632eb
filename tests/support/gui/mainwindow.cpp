// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/gui/mainwindow.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace qfx::test {

// Opens a main window on a small known database in a temporary folder and reads back what it shows
// and stores. The database is written and closed first; then the window is made on a session and a
// platform, loaded, shown and waited for. Closing goes the other way, the window before the
// objects it was built on. The tree helpers ask the model, so they also see entries under
// collapsed parents, while ClickEntry sends a mouse click through the view.
std::unique_ptr<db::Database> MakeMixomatDatabase(const QString& path)
{
    std::unique_ptr<db::Database> d = MakeBareFixtureDatabase(path);
    if (!d)
        return d;
    // The chain stops at the first row that fails. The rows hold edge cases: drinks 4 and 6 have
    // the types 0 and 9, which no category has, drink 6 has no ingredient lines, and drink 3 ends
    // up with Marked NULL.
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

QString DatabaseIn(const QString& dir)
{
    // The window's database and StoredSetting both take their path from here, so they mean the
    // same file.
    return QDir(dir).filePath(QStringLiteral("DRINKS96.MDB"));
}

std::unique_ptr<gui::Mixomat> OpenMixomat(Session& s, platform::Platform& p, const QString& dir)
{
    // The returned database is a temporary and is closed at the end of this condition, before the
    // window is made.
    if (!MakeMixomatDatabase(DatabaseIn(dir)))
        return nullptr;
    auto w = std::make_unique<gui::Mixomat>(s, p, dir);
    w->Load();
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get()))
        return nullptr;
    return w;
}

bool MainWindowFixture::OpenWindow()
{
    // Replacing the folder object deletes the folder of the test before. CloseWindow must have run
    // by then, as a window still open would lose the session it uses.
    m_dir = std::make_unique<QTemporaryDir>();
    m_p.clear();
    m_session = std::make_unique<Session>();
    m_w = OpenMixomat(*m_session, m_p, m_dir->path());
    return m_w != nullptr;
}

void MainWindowFixture::CloseWindow()
{
    // The window was built on the session, so it goes first. The folder stays until the next
    // OpenWindow, and stored settings can still be read after closing.
    m_w.reset();
    m_session.reset();
}

bool SharedFolderMainWindowFixture::OpenWindow()
{
    // One folder serves all windows of this fixture. The database in it is written anew on each
    // opening, while other files left there remain for the next window.
    if (!m_dir.isValid())
        return false;
    m_p = std::make_unique<platform::ScriptedPlatform>();
    m_s = std::make_unique<Session>();
    m_w = OpenMixomat(*m_s, *m_p, m_dir.path());
    return m_w != nullptr;
}

void SharedFolderMainWindowFixture::CloseWindow()
{
    // The reverse of the order in which they were made, since the window was given both the
    // session and the platform.
    m_w.reset();
    m_s.reset();
    m_p.reset();
}

QString StoredSetting(const QString& dir, const QString& key)
{
    // Uses a connection of its own, so it sees what has been committed to the file and not what
    // the window still holds in memory.
    Result<std::unique_ptr<db::Database>> d = db::Database::open(DatabaseIn(dir), db::OpenMode::ReadOnly);
    if (!d)
        return QStringLiteral("error");
    Result<QVariant> v =
        d.value()->scalar(QStringLiteral("SELECT Val FROM Constants WHERE Var = ?"), {{QString(), key}});
    return v ? v.value().toString() : QStringLiteral("error");
}

QString Text(const QWidget& w, const QString& name)
{
    // A line edit wins over a label of the same name. If there is neither, the text returned at
    // the end lets a comparison fail where a null pointer would crash the test.
    if (auto* e = w.findChild<QLineEdit*>(name))
        return e->text();
    if (auto* l = w.findChild<QLabel*>(name))
        return l->text();
    qWarning("no text control named %s", qPrintable(name));
    return QStringLiteral("<none>");
}

const gui::DrinkTreeModel* TreeModel(const QTreeView& tree)
{
    // Null when the tree shows a model of another class.
    return qobject_cast<const gui::DrinkTreeModel*>(tree.model());
}

// Goes two levels deep and marks the second with two spaces: a category Sour with the drink Gimlet
// gives "Sour" and "  Gimlet".
QStringList TreeTexts(const QTreeView& tree)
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

int TopLevelCount(const QTreeView& tree)
{
    return tree.model()->rowCount();
}

QModelIndex TopLevel(const QTreeView& tree, int row)
{
    return tree.model()->index(row, 0);
}

QModelIndex FindEntry(const QTreeView& tree, const QString& text)
{
    // Searches below the top level too and stops at the first hit, so of several entries with the
    // same text only the first is found.
    const QModelIndexList found =
        tree.model()->match(tree.model()->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? QModelIndex() : found.first();
}

void ClickEntry(QTreeView& tree, const QModelIndex& index)
{
    // The order matters: an entry under a collapsed parent has an empty rectangle, and scrolling
    // moves the rectangle, so it is read last. The click goes to the viewport because its
    // coordinates are the ones visualRect uses.
    const QModelIndex parent = index.parent();
    if (parent.isValid() && !tree.isExpanded(parent))
        tree.expand(parent);
    tree.scrollTo(index);
    const QRect r = tree.visualRect(index);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
}

} // namespace qfx::test
