// SPDX-License-Identifier: GPL-3.0-or-later
// The liquor cabinet dialog over the six-drink main window: the lists and their double
// clicks, the rating run into the drink tree, the stop question both ways, a failed store,
// saved lists, the colour, and what to buy next.

#include "cabinet/gui/Stock.h"
#include "support/gui/mainwindow.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using namespace qfx;

namespace {

// A platform on which Cancel is pressed while the run lets events run.
class CancellingPlatform : public platform::ScriptedPlatform
{
public:
    // Tells the platform which dialog to watch. It is null while no dialog exists, and events then
    // run as on the plain scripted platform.
    gui::Stock* dialog = nullptr;
    int cancelOnEvent = 0; // the how-many-th processEvents of the run presses Cancel (0: never)
    // Counts the calls made during a run. init sets it back, because the platform object lives
    // through all slots.
    int runEvents = 0;
    void processEvents() override
    {
        ScriptedPlatform::processEvents();
        // The order of the tests matters: the counter moves only while the dialog is busy. It is 1
        // at the first comparison, so a cancelOnEvent of 0 does not match, and testing for
        // equality presses Cancel once rather than on each later event.
        if (dialog && dialog->Busy() && ++runEvents == cancelOnEvent)
            dialog->Command2_Click();
    }
};

// Entries in the order shown, so comparing the result checks the sorting as well as the content.
QStringList texts(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Headings in brackets, their ingredients after them.
QStringList texts(const QTreeWidget* tree)
{
    // Headings and ingredients come out as one flat list, for example [Juice], Lime Juice,
    // [Spirit], Brandy.
    QStringList out;
    for (int t = 0; t < tree->topLevelItemCount(); ++t) {
        const QTreeWidgetItem* top = tree->topLevelItem(t);
        out << u"["_s + top->text(0) + u"]"_s;
        for (int c = 0; c < top->childCount(); ++c)
            out << top->child(c)->text(0);
    }
    return out;
}

QTreeWidgetItem* find(QTreeWidget* tree, const QString& text)
{
    // The search is recursive because ingredients sit below their headings. A text that is not
    // there gives a null pointer.
    const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

QStringList column(db::Database& d, const QString& sql)
{
    Result<db::Rows> r = d.select(sql);
    // A failed query becomes an entry of its own, so the comparison in the slot fails with the
    // reason in its output.
    if (!r)
        return {u"error: "_s + r.error().text};
    QStringList out;
    for (qint64 i = 0; i < r->count; ++i)
        out << r->at(i, 0).toString();
    return out;
}

} // namespace

// Keeps its own session, platform and window instead of taking the shared window fixture, because
// the window has to run on the cancelling platform. A slot moves ingredients between the two
// lists, starts a run with Ok_Click and compares the tree, the messages and the stored values.
// Members are destroyed in reverse order, so the folder and the platform outlast the window and
// the dialog that use them.
class TestStock : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The session is handed to both the window and the dialog, so it is made before them and
    // released after them.
    std::unique_ptr<Session> m_s;
    // A plain member shared by all slots, so init has to reset its answers, messages and counters.
    CancellingPlatform m_p;
    std::unique_ptr<gui::Mixomat> m_w;
    std::unique_ptr<gui::Stock> m_d;

    template <class T>
    T* child(const char16_t* name)
    {
        return test::Child<T>(*m_d, QString::fromUtf16(name));
    }
    QTreeWidget* possible() { return child<QTreeWidget>(u"Possible"); }
    QListWidget* selected() { return child<QListWidget>(u"Selected"); }
    QStringList onHand()
    {
        // Reads the database and not the dialog, which lets a slot tell what is stored from what
        // is merely shown.
        return column(m_s->Db(), u"SELECT Ingredient FROM Ingredients WHERE Selected <> 0 ORDER BY ID"_s);
    }
    // One text for each drink, name and rating together, such as 'Gimlet 1', in ID order.
    QStringList ratings() { return column(m_s->Db(), u"SELECT Name || ' ' || LiqCab FROM Drinks ORDER BY ID"_s); }
    void openDialog()
    {
        m_d = std::make_unique<gui::Stock>(*m_s, *m_w, m_p, m_w.get());
        // stopQuestion needs events to be run as early as the first drink looked at, so no
        // interval is left between progress steps.
        m_d->SetProgressInterval(0);
        // From here on the platform can see when this dialog is busy and press its Cancel.
        m_p.dialog = m_d.get();
    }
    void doubleClick(QTreeWidgetItem* item)
    {
        // Emitting the signal does not move the current entry the way a real double click does, so
        // it is set first.
        possible()->setCurrentItem(item);
        Q_EMIT possible()->itemDoubleClicked(item, 0);
    }
    void doubleClick(const QString& selectedName)
    {
        // value(0) gives null instead of failing when the name is not in the list, and the check
        // below then reports it.
        QListWidgetItem* item = selected()->findItems(selectedName, Qt::MatchExactly).value(0);
        QVERIFY(item);
        selected()->setCurrentItem(item);
        Q_EMIT selected()->itemDoubleClicked(item);
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_dir.isValid());
        // The folder is kept for the whole test class, so the database of the slot before is
        // removed to start from fresh data.
        QFile::remove(test::DatabaseIn(m_dir.path()));
        m_p.clear();
        // The dialog of the slot before is gone, and opening the window below may run events, so
        // the old pointer must not be left in place.
        m_p.dialog = nullptr;
        m_p.cancelOnEvent = 0;
        m_p.runEvents = 0;
        m_s = std::make_unique<Session>();
        m_w = test::OpenMixomat(*m_s, m_p, m_dir.path());
        QVERIFY(m_w);
        // Types for the headings: Brandy, Gin and Vodka are spirits, Lime Juice a juice.
        QVERIFY(test::AddIngType(m_s->Db(), 1, u"Spirit"_s) && test::AddIngType(m_s->Db(), 2, u"Juice"_s));
        // ID 4 is Lime Juice and gets type 2, Juice; the other ingredients get type 1, Spirit.
        QVERIFY(test::Exec(m_s->Db(), u"UPDATE Ingredients SET Type = CASE ID WHEN 4 THEN 2 ELSE 1 END"_s));
        // Comes last, because the dialog builds its headings from the types just stored.
        openDialog();
    }
    void cleanup()
    {
        // Released in the reverse of the order in init: the dialog uses the window, and both use
        // the session.
        m_d.reset();
        m_w.reset();
        m_s.reset();
    }

    void opensAfresh()
    {
        QCOMPARE(m_d->windowTitle(), u"Liquor Cabinet"_s);
        QVERIFY(child<QCheckBox>(u"chkIncludeMissing1")->isChecked());
        QVERIFY(child<QCheckBox>(u"chkIncludeMissing2")->isChecked());
        QVERIFY(!child<QGroupBox>(u"frameStatus")->isEnabled());
        QCOMPARE(test::Text(*m_d, u"txtMatches"_s), QString());
        // The box starts with the session's setting; the colour slot below shows that a click on
        // it does not change that setting.
        QCOMPARE(child<QCheckBox>(u"chkUseHighlight")->isChecked(), m_s->HighlightMissing());
        QVERIFY(child<QPushButton>(u"Ok")->isDefault());
        QCOMPARE(texts(possible()),
                 (QStringList{u"[Juice]"_s, u"Lime Juice"_s, u"[Spirit]"_s, u"Brandy"_s, u"Vodka"_s}));
        // Gin is the one ingredient stored as on hand, so it opens in this list and is missing
        // from the tree.
        QCOMPARE(texts(selected()), QStringList{u"Gin"_s});
        QCOMPARE(possible()->currentItem()->text(0), u"Juice"_s);
    }

    void moveAndReturn()
    {
        QTreeWidgetItem* spirit = find(possible(), u"Spirit"_s);
        QVERIFY(!spirit->isExpanded());
        doubleClick(spirit); // a heading opens and closes
        QVERIFY(spirit->isExpanded());
        // Select on a heading does the same as a double click: the open heading closes again and
        // nothing moves.
        m_d->Select_Click();
        QVERIFY(!spirit->isExpanded());

        doubleClick(find(possible(), u"Vodka"_s));
        doubleClick(find(possible(), u"Brandy"_s));
        // Vodka was moved before Brandy, but the list comes out by name.
        QCOMPARE(texts(selected()), (QStringList{u"Brandy"_s, u"Gin"_s, u"Vodka"_s}));
        // A heading with nothing under it is never moved.
        doubleClick(find(possible(), u"Spirit"_s));
        QCOMPARE(selected()->count(), 3);

        doubleClick(u"Gin"_s);
        doubleClick(u"Vodka"_s);
        // Returned ingredients go back under their type's heading, in name order.
        QCOMPARE(texts(possible()), (QStringList{u"[Juice]"_s, u"Lime Juice"_s, u"[Spirit]"_s, u"Gin"_s, u"Vodka"_s}));
        // Brandy is the one left in the list, at row 0.
        selected()->setCurrentRow(0);
        m_d->Remove_Click();
        QCOMPARE(texts(possible()),
                 (QStringList{u"[Juice]"_s, u"Lime Juice"_s, u"[Spirit]"_s, u"Brandy"_s, u"Gin"_s, u"Vodka"_s}));
        QCOMPARE(selected()->count(), 0);
        m_d->Remove_Click(); // nothing chosen: nothing happens
        // Nothing was stored.
        QCOMPARE(onHand(), QStringList{u"Gin"_s});
    }

    void runShowsTheMatchesInIdOrder()
    {
        // Gin is on hand already, so the run works with Gin and Lime Juice.
        doubleClick(find(possible(), u"Lime Juice"_s));
        m_d->Ok_Click();
        QCOMPARE(m_d->result(), int(QDialog::Accepted));
        QCOMPARE(m_s->View(), views::ViewKind::LiqCab);
        QCOMPARE(m_w->TreePictures(), (views::TreePictures{8, 9, 5}));
        const QList<views::TreeEntry> entries = m_w->TreeEntries();
        // Gimlet and Gin Sour can be made and show as Leaf; Vodka Gimlet lacks the vodka and shows
        // as Closed. The matches are not grouped by how much is missing.
        QCOMPARE(entries, (QList<views::TreeEntry>{{u"Gimlet"_s, 1, views::PictureKind::Leaf},
                                                   {u"Gin Sour"_s, 1, views::PictureKind::Leaf},
                                                   {u"Vodka Gimlet"_s, 1, views::PictureKind::Closed}}));
        QCOMPARE(m_w->SelectedEntry(), qsizetype(0));
        QCOMPARE(m_w->CurrentDrinkName(), u"Gimlet"_s);
        QCOMPARE(onHand(), (QStringList{u"Gin"_s, u"Lime Juice"_s}));
        // A match is rated with the number of missing ingredients plus one: Gimlet 0 + 1 = 1,
        // Vodka Gimlet 1 + 1 = 2. Alexander and Screwdriver lack one ingredient as well, but have
        // nothing on hand and stay at 0.
        QCOMPARE(ratings(), (QStringList{u"Alexander 0"_s, u"Gimlet 1"_s, u"Gin Sour 1"_s, u"Screwdriver 0"_s,
                                         u"Vodka Gimlet 2"_s, u"Moscow Mule 0"_s}));
        // Two drinks with nothing missing, one with a single ingredient missing, none with two
        // missing.
        QCOMPARE(test::Text(*m_d, u"txtMatches"_s), u"2"_s);
        QCOMPARE(test::Text(*m_d, u"txtMatches1"_s), u"1"_s);
        QCOMPARE(test::Text(*m_d, u"txtMatches2"_s), u"0"_s);
    }

    void stopQuestion_data()
    {
        QTest::addColumn<bool>("stop");
        QTest::newRow("No: the run goes on") << false;
        QTest::newRow("Yes: the run stops, the dialog stays") << true;
    }
    void stopQuestion()
    {
        QFETCH(bool, stop);
        const QList<views::TreeEntry> before = m_w->TreeEntries();
        // Cancel is pressed at the first processEvents of the run, from inside Ok_Click.
        m_p.cancelOnEvent = 1;
        m_p.answers = {stop ? platform::MessageAnswer::Yes : platform::MessageAnswer::No};
        // Returns after the question has been answered and the run has ended, so everything below
        // sees the final state.
        m_d->Ok_Click();
        QCOMPARE(m_p.messages.size(), 1);
        QCOMPARE(m_p.messages[0].text, u"Are you sure you want to stop searching?"_s);
        QCOMPARE(m_p.messages[0].title, u"Cancel Searching"_s);
        QCOMPARE(m_p.messages[0].buttons, platform::MessageButtons::YesNo);
        QVERIFY(!m_d->Busy());
        // The request is cleared after either answer; left set, it would reach into the next run.
        QVERIFY(!m_d->StopRequested());
        QCOMPARE(onHand(), QStringList{u"Gin"_s});
        if (!stop) {
            QCOMPARE(m_d->result(), int(QDialog::Accepted));
            // With Gin alone, Gimlet and Gin Sour each lack the lime juice and count as matches
            // with one missing.
            QCOMPARE(m_w->TreeEntries().size(), 2);
            return;
        }
        // Stopped after the first drink looked at, the first with a line on hand (Gimlet,
        // one missing): it keeps its rating, every other rating is cleared.
        QCOMPARE(m_d->result(), int(QDialog::Rejected));
        // A stopped run leaves the tree and the view as they were, although the ratings have been
        // written.
        QCOMPARE(m_w->TreeEntries(), before);
        QCOMPARE(m_s->View(), views::ViewKind::Names);
        // The run disables the controls, so a stop has to give them back for another try.
        QVERIFY(child<QPushButton>(u"Ok")->isEnabled());
        QVERIFY(child<QPushButton>(u"OpenList")->isEnabled());
        QVERIFY(child<QCheckBox>(u"chkIncludeMissing1")->isEnabled());
        QVERIFY(!child<QGroupBox>(u"frameStatus")->isEnabled());
        QCOMPARE(ratings(), (QStringList{u"Alexander 0"_s, u"Gimlet 2"_s, u"Gin Sour 0"_s, u"Screwdriver 0"_s,
                                         u"Vodka Gimlet 0"_s, u"Moscow Mule 0"_s}));
    }

    void nothingFoundAndNothingSelected()
    {
        // Gin was the one selected ingredient, so the list is now empty.
        doubleClick(u"Gin"_s);
        m_d->Ok_Click();
        QCOMPARE(m_p.messageTexts(),
                 QStringList{u"You must select at least one ingredient for the Liquor Cabinet feature to work."_s});
        // The refusal comes before anything is stored: Gin is still on hand in the database though
        // the dialog's list is empty.
        QCOMPARE(onHand(), QStringList{u"Gin"_s});
        // Every wait indicator that was started has been ended again, on this early way out too.
        QCOMPARE(m_p.waitDepth, 0);

        // Drops the first message, so that the comparison below sees the second run alone.
        m_p.clear();
        doubleClick(find(possible(), u"Lime Juice"_s));
        // With both boxes off, a drink counts only if nothing is missing, and Lime Juice alone
        // completes none.
        child<QCheckBox>(u"chkIncludeMissing1")->setChecked(false);
        child<QCheckBox>(u"chkIncludeMissing2")->setChecked(false);
        const QList<views::TreeEntry> before = m_w->TreeEntries();
        m_d->Ok_Click();
        QCOMPARE(m_p.messageTexts(),
                 QStringList{u"There were no drinks found that match the ingredients you selected."_s});
        QCOMPARE(m_d->result(), int(QDialog::Rejected));
        QCOMPARE(m_w->TreeEntries(), before);
        // The selection and the cleared ratings are stored all the same.
        QCOMPARE(onHand(), QStringList{u"Lime Juice"_s});
        // All six drinks end in ' 0', so no rating was left over.
        QCOMPARE(ratings().filter(u" 0"_s).size(), 6);
    }

    void failedStoreSaysWhyAndKeepsEverything()
    {
        // A temporary trigger belongs to this connection and does not reach the file. It lets
        // ratings be set to 0 and aborts on the first real one, so the store fails partway
        // through.
        QVERIFY(test::Exec(m_s->Db(),
                           u"CREATE TEMP TRIGGER refuse BEFORE UPDATE OF LiqCab ON Drinks WHEN NEW.LiqCab <> 0 "
                           u"BEGIN SELECT RAISE(ABORT, 'the disk is full'); END"_s));
        const QStringList before = ratings();
        doubleClick(find(possible(), u"Vodka"_s));
        m_d->Ok_Click();
        QCOMPARE(m_p.messages.size(), 1);
        QVERIFY2(m_p.messages[0].text.contains(u"the disk is full"_s), qPrintable(m_p.messages[0].text));
        QCOMPARE(m_d->result(), int(QDialog::Rejected));
        // Ratings and ingredients are as before the run: what had been written before the failure
        // was taken back.
        QCOMPARE(ratings(), before);
        QCOMPARE(onHand(), QStringList{u"Gin"_s});
        QVERIFY(child<QPushButton>(u"Ok")->isEnabled());
    }

    void savedListsReadBack()
    {
        // Given without an extension; the save adds .liq, as the file opened below shows.
        const QString path = m_dir.filePath(u"home"_s);
        doubleClick(find(possible(), u"Lime Juice"_s));
        m_p.fileAnswers = {path};
        m_d->SaveList_Click();
        QFile f(path + u".liq"_s);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file holds ingredient IDs, one to a line with CR LF: 2 for Gin and 4 for Lime Juice.
        QCOMPARE(f.readAll(), QByteArray("2\r\n4\r\n"));

        // Makes the selection differ from the saved one, so that opening the list has something to
        // put right in both directions.
        doubleClick(u"Gin"_s);
        doubleClick(find(possible(), u"Vodka"_s));
        // Esc presses Open Ingredient List.
        m_p.fileAnswers = {path + u".liq"_s};
        // Esc does not close this dialog, so the checks below go on with it.
        QTest::keyClick(m_d.get(), Qt::Key_Escape);
        QCOMPARE(m_p.fileRequests.size(), 2);
        QCOMPARE(m_p.fileRequests[1].title, u"Open Saved Liquor Cabinet List"_s);
        QCOMPARE(m_p.fileRequests[1].fileName, u"*.liq"_s);
        // Loading replaces the selection: Gin returns and Vodka leaves, instead of the saved
        // entries being added.
        QCOMPARE(texts(selected()), (QStringList{u"Gin"_s, u"Lime Juice"_s}));
        // Vodka, selected before the load, went back to the end of the list.
        QCOMPARE(texts(possible()), (QStringList{u"[Juice]"_s, u"[Spirit]"_s, u"Brandy"_s, u"Vodka"_s}));

        // A list that cannot be read says so and changes nothing.
        m_p.fileAnswers = {m_dir.filePath(u"missing.liq"_s)};
        m_d->OpenList_Click();
        QCOMPARE(m_p.messages.size(), 1);
        QVERIFY(m_p.messages[0].text.contains(u"missing.liq"_s));
        QCOMPARE(texts(selected()), (QStringList{u"Gin"_s, u"Lime Juice"_s}));
        // Cancelling the file dialog changes nothing either.
        m_d->OpenList_Click();
        // No file answer was left for this second call, which the platform treats as a cancelled
        // dialog.
        QCOMPARE(texts(selected()), (QStringList{u"Gin"_s, u"Lime Juice"_s}));
    }

    void colourIsUsedAtOnceButStoredOnlyByARun()
    {
        const quint32 start = m_s->HighlightColor();
        // Two answers for the two clicks: the first cancels the colour dialog, the second picks a
        // colour.
        m_p.colorAnswers = {std::nullopt, 0x00FF00u};
        m_d->pnlHighlight_Click();
        QCOMPARE(m_s->HighlightColor(), start);
        m_d->pnlHighlight_Click();
        QCOMPARE(m_s->HighlightColor(), 0x00FF00u);
        // Outside a run, Command2 closes the dialog with Rejected and asks nothing.
        m_d->Command2_Click();
        QCOMPARE(m_d->result(), int(QDialog::Rejected));
        // The session already uses the new colour, while the settings still hold the old value
        // because no run took place.
        QCOMPARE(test::StoredSetting(m_dir.path(), u"Highlight"_s), u" 255"_s);

        auto* box = child<QCheckBox>(u"chkUseHighlight");
        box->click();
        // The click changed the box but not the session, so the two now differ.
        QCOMPARE(box->isChecked(), !m_s->HighlightMissing());
        QCOMPARE(child<QWidget>(u"pnlHighlight")->isEnabled(), box->isChecked());
        // The dialog was closed above and is hidden. isVisibleTo() asks whether the control would
        // show if the dialog did, where isVisible() would be false either way.
        QCOMPARE(child<QWidget>(u"rectSelColor")->isVisibleTo(m_d.get()), box->isChecked());
    }

    void whatToBuyNext()
    {
        // Reads the list anew on each call, as an ingredient and a drink count such as 'Lime Juice
        // 2'.
        const auto rows = [this] {
            QStringList out;
            auto* list = child<QTreeWidget>(u"lstBuyNext");
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                out << list->topLevelItem(i)->text(0) + u' ' + list->topLevelItem(i)->text(1);
            return out;
        };
        // With Gin: Lime Juice makes Gimlet and Gin Sour; Brandy and Vodka one drink each.
        QCOMPARE(rows(), (QStringList{u"Lime Juice 2"_s, u"Brandy 1"_s, u"Vodka 1"_s}));
        auto* list = child<QTreeWidget>(u"lstBuyNext");
        list->setCurrentItem(list->topLevelItem(0));
        // Choosing a suggestion makes the same ingredient current in the tree, so Select moves it
        // without a search.
        QCOMPARE(possible()->currentItem()->text(0), u"Lime Juice"_s);
        m_d->Select_Click();
        QCOMPARE(texts(selected()), (QStringList{u"Gin"_s, u"Lime Juice"_s}));
        // The counts follow the new selection: with Gin and Lime Juice, Vodka completes
        // Screwdriver and Vodka Gimlet, and Brandy still completes Alexander alone.
        QCOMPARE(rows(), (QStringList{u"Vodka 2"_s, u"Brandy 1"_s}));
    }
};

QTEST_MAIN(TestStock)
#include "test_stock.moc"
