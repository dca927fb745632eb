// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/gui/QuickFind.h"

#include "drinks/drinkhost.h"
#include "drinks/session.h"
#include "platform/errormessage.h"
#include "platform/platform.h"
#include "search/quickfind.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressDialog>
#include <QShortcut>
#include <QTimer>

#include <algorithm>

namespace qfx::gui {

namespace {
// Filters the drink tree from an editable combo box. Typing restarts a single-shot timer that ends
// in FindNow, while Enter or a choice from the drop-down runs it at once. FindNow makes the word
// index where needed, fills the tree with a first screen of matches and, for a longer result,
// queues the full search behind it. m_generation ties that queued step to the search that started
// it, and m_showing tells restoreView whether there is a result to replace.
constexpr int kHistory = 10;
}

QuickFind::QuickFind(Session& session, DrinkHost& host, platform::Platform& platform, QWidget* parent)
    : QComboBox(parent), m_session(session), m_host(host), m_platform(platform)
{
    setObjectName(QStringLiteral("QuickFind"));
    setAccessibleName(tr("Quick Find"));
    setToolTip(tr("Quick Find (Ctrl+F): drinks whose name, ingredients or recipe hold every word"));
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMinimumContentsLength(18);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lineEdit()->setObjectName(QStringLiteral("QuickFindText"));
    lineEdit()->setPlaceholderText(tr("Quick Find"));
    lineEdit()->setClearButtonEnabled(true);

    m_pause = new QTimer(this);
    m_pause->setSingleShot(true);
    m_pause->setInterval(kPauseMilliseconds);
    connect(m_pause, &QTimer::timeout, this, &QuickFind::FindNow);
    // textEdited does not fire for setEditText, so remember can put the text back without starting
    // a search. Each edit restarts the pause: keys at 0, 200 and 400 ms give one search, at about
    // 650 ms.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { m_pause->start(); });
    // A text chosen from the drop-down is searched at once.
    connect(this, &QComboBox::textActivated, this, [this] {
        m_pause->stop();
        FindNow();
    });

    if (parent) {
        auto* focus = new QShortcut(QKeySequence::Find, parent->window());
        focus->setObjectName(QStringLiteral("QuickFindShortcut"));
        connect(focus, &QShortcut::activated, this, [this] {
            setFocus(Qt::ShortcutFocusReason);
            lineEdit()->selectAll();
        });
    }
}

QStringList QuickFind::History() const
{
    QStringList texts;
    for (int i = 0; i < count(); ++i)
        texts << itemText(i);
    return texts;
}

void QuickFind::remember(const QString& text)
{
    // Outer spaces go and inner runs shrink to one, so " gin  lime " and "gin lime" share an
    // entry. Letter case still tells entries apart.
    const QString t = text.simplified();
    // Changing the items can change the edit text, so the typed text is kept and put back with its
    // own spacing.
    const QString shown = currentText();
    blockSignals(true);
    // Runs backwards so that a removal does not shift the rows still to be looked at.
    for (int i = count() - 1; i >= 0; --i) {
        if (itemText(i) == t)
            removeItem(i);
    }
    insertItem(0, t);
    while (count() > kHistory)
        removeItem(count() - 1);
    setEditText(shown);
    blockSignals(false);
}

void QuickFind::restoreView()
{
    ++m_generation; // a rest still to come is not shown any more
    // Without a result on show the tree already holds the whole view, so it is not refilled.
    if (!m_showing)
        return;
    m_showing = false;
    // The whole view comes back with the drink on display selected in it where it is one
    // of its drinks; otherwise the display follows the entry the view selects.
    const QString shown = m_host.CurrentDrinkName();
    m_host.ShowAllDrinks();
    const QList<views::TreeEntry> entries = m_host.TreeEntries();
    // An indent above 1 means that the view groups its drinks under headings. Only those deeper
    // entries then count as drinks, so a heading with the same text as a drink is not taken for
    // it.
    const bool grouped = std::any_of(entries.cbegin(), entries.cend(), [](const auto& e) { return e.indent > 1; });
    for (qsizetype i = 0; !shown.isEmpty() && i < entries.size(); ++i) {
        if (entries[i].text == shown && (!grouped || entries[i].indent > 1)) {
            m_host.SelectEntry(i);
            m_host.SetDrinkIndex();
            return;
        }
    }
    // Reached when no drink was on display or the view does not hold it. A selected heading, or no
    // selection, gives an empty name.
    const qsizetype selected = m_host.SelectedEntry();
    const bool drink = selected >= 0 && selected < entries.size() && (!grouped || entries[selected].indent > 1);
    m_host.ShowDrink(drink ? entries[selected].text : QString());
    m_host.SetDrinkIndex();
}

void QuickFind::showFound(const search::SearchResult& found, const QString& text)
{
    m_host.SetDrinkIndex();
    // A status that comes with the result takes precedence over the text made from the drink
    // count.
    const QString status = found.status.value_or(search::QuickFindStatus(search::DrinkCount(found.entries), text));
    m_host.SetStatusText(status);
    m_host.SetDrinkCountText(status);
}

// True means that the search may go on: the index is there, or the database is read-only and is
// left as it is. False follows a failed build, whose error has already been shown.
bool QuickFind::makeIndex()
{
    db::Database& db = m_session.Db();
    if (search::HasWordIndex(db) || db.isReadOnly())
        return true;
    // The first Quick Find on a file without the word index makes it, with its progress.
    QProgressDialog progress(tr("Indexing the words of the drinks for Quick Find..."), QString(), 0, 0, window());
    progress.setObjectName(QStringLiteral("QuickFindIndexing"));
    progress.setWindowTitle(tr("Quick Find"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    search::IndexProgress told;
    told.start = [&](qint64 total) {
        // The progress bar counts in int, so a larger total is cut to INT_MAX, and step keeps its
        // count within that maximum.
        progress.setMaximum(int(std::min<qint64>(total, INT_MAX)));
        QApplication::processEvents();
    };
    told.step = [&](qint64 done) {
        progress.setValue(int(std::min<qint64>(done, progress.maximum())));
        QApplication::processEvents();
    };
    platform::WaitCursor wait(m_platform);
    if (Status s = search::BuildWordIndex(db, told); !s) {
        platform::ShowError(m_platform, s.error());
        return false;
    }
    return true;
}

void QuickFind::FindNow()
{
    // After Enter the pause may still be running; left alone, it would repeat the same search.
    m_pause->stop();
    ++m_generation;
    if (!m_session.IsOpen())
        return;
    const QString text = currentText();
    if (search::QuickFindWords(text).isEmpty()) {
        restoreView();
        return;
    }
    if (!makeIndex())
        return;
    const views::ViewKind kind = search::SearchView(m_session.View());
    Result<search::QuickFindScreen> first = search::QuickFindFirstScreen(m_session.Db(), kind, text, m_firstScreenRows);
    if (!first) {
        platform::ShowError(m_platform, first.error());
        return;
    }
    // Only a search that ran without an error is remembered, but one that found nothing is too.
    remember(text);
    const search::SearchResult& found = first->result;
    if (!found.Found()) {
        // Filtering as one types: no match leaves an empty list and no drink on display,
        // not the whole view, which would read as if every drink matched.
        m_host.FillTree(found.pictures, {});
        m_host.ShowDrink(QString());
        m_showing = true;
        showFound(found, text);
        return;
    }
    m_host.FillTree(found.pictures, found.entries);
    m_host.SelectEntry(0);
    if (found.ShowsFirstDrink())
        m_host.ShowDrink(found.entries.first().text);
    m_showing = true;
    if (first->complete) {
        showFound(found, text);
        return;
    }
    // The first screen is on show; the rest follows once it has been drawn.
    m_host.SetStatusText(tr("Finding the rest..."));
    // The number is copied into the queued step. If this is search 4 and another starts first,
    // m_generation is 5 and the rest of search 4 is dropped. kind and text are copied too, so the
    // rest answers the same question as the first screen.
    const int generation = m_generation;
    QTimer::singleShot(0, this, [this, generation, kind, text] {
        if (generation != m_generation || !m_session.IsOpen())
            return;
        Result<search::SearchResult> all = search::RunQuickFind(m_session.Db(), kind, text);
        if (!all) {
            platform::ShowError(m_platform, all.error());
            return;
        }
        // Refilling replaces the entries, so the selected row is read first and selected again by
        // its number; a negative one becomes row 0.
        const qsizetype selected = m_host.SelectedEntry();
        m_host.FillTree(all->pictures, all->entries);
        m_host.SelectEntry(std::max<qsizetype>(selected, 0));
        showFound(*all, text);
    });
}

void QuickFind::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // A pause still running would otherwise end in a search after the view has come back.
        m_pause->stop();
        clearEditText();
        restoreView();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        FindNow();
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

} // namespace qfx::gui
