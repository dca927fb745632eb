// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program folder the main window tests start in: a small drink database named
// DRINKS96.MDB, the main window on it, and helpers to reach the window's controls by name.

#include "drinks/session.h"
#include "mainwindow/gui/DrinkTree.h"
#include "mainwindow/gui/Mixomat.h"
#include "platform/scripted/scriptedplatform.h"
#include "support/fixtures.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QModelIndex>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QWidget>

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
std::unique_ptr<db::Database> MakeMixomatDatabase(const QString& path);

// DRINKS96.MDB in dir.
QString DatabaseIn(const QString& dir);

// The six-drink database in dir, and a main window on session s loaded on it and shown;
// null when either fails.
std::unique_ptr<gui::Mixomat> OpenMixomat(Session& s, platform::Platform& p, const QString& dir);

// The main window of a test function in a folder of its own: a test class derives from it
// (after QObject), calls OpenWindow() in init() and CloseWindow() in cleanup().
struct MainWindowFixture
{
    std::unique_ptr<QTemporaryDir> m_dir;
    platform::ScriptedPlatform m_p;
    std::unique_ptr<Session> m_session;
    std::unique_ptr<gui::Mixomat> m_w;

    // A new folder, the platform's script and record cleared, a new session, the window.
    bool OpenWindow();
    void CloseWindow();
};

// The same with one folder for the whole test class, and a new platform as well as a new
// session for each test function.
struct SharedFolderMainWindowFixture
{
    QTemporaryDir m_dir;
    std::unique_ptr<platform::ScriptedPlatform> m_p;
    std::unique_ptr<Session> m_s;
    std::unique_ptr<gui::Mixomat> m_w;

    bool OpenWindow();
    void CloseWindow();
};

// The value of a settings row as stored (empty when missing), read on a connection of its own.
QString StoredSetting(const QString& dir, const QString& key);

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

// The text of the line edit or label of that name.
QString Text(const QWidget& w, const QString& name);

const gui::DrinkTreeModel* TreeModel(const QTreeView& tree);

// The texts of the tree's rows as the model gives them (under collapsed headings too),
// drinks indented by two blanks.
QStringList TreeTexts(const QTreeView& tree);

// The number of top-level rows.
int TopLevelCount(const QTreeView& tree);

QModelIndex TopLevel(const QTreeView& tree, int row);

// The first row of that exact text, under collapsed headings too (invalid: none).
QModelIndex FindEntry(const QTreeView& tree, const QString& text);

// Clicks a row as the user would (expanding its heading first when it is hidden).
void ClickEntry(QTreeView& tree, const QModelIndex& index);

} // namespace qfx::test
