// SPDX-License-Identifier: GPL-3.0-or-later
// The drink editor with its ingredient entry and glassware dialogs, on the main window of the
// six-drink database, driven by the controls' names.

#include "editing/gui/AddDrink.h"
#include "editing/gui/AddIngredient.h"
#include "gui/shared/SelectGlass.h"

#include "support/gui/mainwindow.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

using namespace Qt::StringLiterals;
using namespace qfx;
using namespace qfx::test;

namespace {

// Runs action on the modal dialog of type T once it is up.
template <class T>
void WhenShown(std::function<void(T&)> action)
{
    QTimer::singleShot(0, [action] {
        auto* d = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!d) {
            qWarning("the expected dialog is not up");
            if (QWidget* other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        action(*d);
    });
}

// Fills the entry dialog: a typed name (or a tree entry by its text), an amount, a measure.
void EnterLine(const QString& typed, const QString& pick, const QString& amount, const QString& measure = u"Ounce"_s)
{
    WhenShown<gui::AddIngredient>([=](gui::AddIngredient& d) {
        Child<QLineEdit>(d, u"IngName"_s)->setText(typed);
        if (!pick.isEmpty()) {
            auto* tree = Child<QTreeWidget>(d, u"lstIng"_s);
            const QList<QTreeWidgetItem*> found = tree->findItems(pick, Qt::MatchExactly | Qt::MatchRecursive);
            if (!found.isEmpty())
                tree->setCurrentItem(found.first());
        }
        Child<QLineEdit>(d, u"IngAmount"_s)->setText(amount);
        Child<QRadioButton>(d, measure)->setChecked(true);
        Child<QPushButton>(d, u"Done"_s)->click();
    });
}

QStringList ListTexts(const gui::AddDrink& d)
{
    QStringList out;
    const auto* list = Child<QListWidget>(d, u"lstIng"_s);
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

QStringList DrinkNames(Session& s)
{
    Result<db::Rows> r = s.Db().select(u"SELECT ID || ' ' || Name FROM Drinks ORDER BY ID"_s);
    QStringList out;
    for (qint64 i = 0; r && i < r->count; ++i)
        out << r->at(i, 0).toString();
    return out;
}

} // namespace

class TestAddDrink : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    Session m_s;
    platform::ScriptedPlatform m_p;
    std::unique_ptr<gui::Mixomat> m_w;
    gui::AddIngredient* m_entry = nullptr;
    gui::SelectGlass* m_glass = nullptr;

    gui::AddDrink::Helpers helpers() { return {m_entry, m_glass}; }
    QTreeView& tree() { return *Child<QTreeView>(*m_w, u"DrinkList"_s); }
    void showDrink(const QString& name)
    {
        const QList<views::TreeEntry> entries = m_w->TreeEntries();
        for (qsizetype i = 0; i < entries.size(); ++i)
            if (entries[i].text == name)
                m_w->SelectEntry(i);
        m_w->ShowDrink(name);
    }

private Q_SLOTS:
    void init()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_p.clear();
        m_w = OpenMixomat(m_s, m_p, m_dir.path());
        QVERIFY(m_w);
        QCOMPARE(m_s.View(), views::ViewKind::Names);
        QVERIFY(SetSetting(m_s.Db(), u"MarkupOpt"_s, u"Cost"_s) && SetSetting(m_s.Db(), u"MarkupPct"_s, u"100"_s) &&
                SetSetting(m_s.Db(), u"RoundTo"_s, u" 0"_s) && SetSetting(m_s.Db(), u"MinPrice"_s, u"None"_s) &&
                Exec(m_s.Db(), u"UPDATE Ingredients SET UnitPrice = 10, OzPerUnit = 33.8 WHERE ID = 2"_s));
        m_entry = new gui::AddIngredient(m_s, m_p, m_w.get());
        m_glass = new gui::SelectGlass(m_p, m_w.get());
    }
    void cleanup()
    {
        m_w.reset();
        m_s.Close();
    }

    void addsDrinksOneAfterAnother()
    {
        showDrink(u"Alexander"_s);
        gui::AddDrink d(m_s, *m_w, m_p, m_w.get(), editing::EditorMode::Add, helpers());
        QCOMPARE(d.windowTitle(), u"Add Drink"_s);
        QCOMPARE(d.GlassShown(), 24);
        QVERIFY(Child<QLineEdit>(d, u"GlassNum"_s)->text().isEmpty());
        QCOMPARE(Child<QComboBox>(d, u"cmbDrinkType"_s)->currentIndex(), -1);
        QCOMPARE(Text(d, u"lblDrinkCalcDesc"_s),
                 u"The Drink Price is being calculated based on a markup of 100% from the cost.  The price is being "
                 "rounded to the nearest $1.00 with no minimum price."_s);
        QVERIFY(Child<QPushButton>(d, u"addIng"_s)->isDefault());

        EnterLine(u"Yuzu Cordial"_s, {}, u"1.5"_s); // a new ingredient typed by hand
        d.addIng_Click();
        EnterLine({}, u"Gin"_s, u"2"_s, u"Jigger"_s);
        d.addIng_Click();
        EnterLine(u"lime juice"_s, {}, u"0.5"_s); // an existing one in other letters
        d.addIng_Click();
        QCOMPARE(ListTexts(d),
                 (QStringList{u"1.5 Ounces Yuzu Cordial"_s, u"2 Jiggers Gin"_s, u"0.5 Ounce Lime Juice"_s}));
        QCOMPARE(Child<QListWidget>(d, u"lstIng"_s)->currentRow(), 2);
        // 3 ounces at 10 / 33.8, by the rule Recalculate uses
        QCOMPARE(d.Lines()[1].lineCost, Money::fromUnits(8876));
        QCOMPARE(Text(d, u"txtDrinkCost"_s), u"$0.89"_s);
        QCOMPARE(Text(d, u"txtDrinkPrice"_s), u"$2.00"_s);
        Child<QListWidget>(d, u"lstIng"_s)->setCurrentRow(1);
        QCOMPARE(Text(d, u"lblIngCost"_s), u"$0.89"_s);

        d.findChild<QLineEdit*>(u"txtName"_s)->setText(u"Yuzu Fizz"_s);
        d.findChild<QPlainTextEdit*>(u"txtDesc"_s)->setPlainText(u"Shake."_s);
        auto* category = Child<QComboBox>(d, u"cmbDrinkType"_s);
        category->setCurrentIndex(category->findText(u"Sour"_s));
        d.OK_Click();
        QVERIFY2(m_p.messages.isEmpty(), qPrintable(m_p.messages.value(0).text));
        QCOMPARE(DrinkNames(m_s).last(), u"7 Yuzu Fizz"_s);
        QCOMPARE(QueryRows(m_s.Db(), u"DrinkLookup"_s, {u"Ingredient"_s, u"ID"_s, u"Type"_s, u"GlassType"_s},
                           {{u"DrinkName"_s, u"Yuzu Fizz"_s}}),
                 (QStringList{u"Yuzu Cordial|5|Sour|24"_s, u"Gin|2|Sour|24"_s, u"Lime Juice|4|Sour|24"_s}));
        // In the tree at the end, selected and shown; the entry dialog reads its list again.
        QCOMPARE(m_w->TreeEntries().last().text, u"Yuzu Fizz"_s);
        QCOMPARE(m_w->SelectedEntry(), m_w->TreeEntries().size() - 1);
        QCOMPARE(m_w->CurrentDrinkName(), u"Yuzu Fizz"_s);
        QVERIFY(m_entry->ReloadPending());
        // Cleared for the next drink, category and money kept, still open.
        QVERIFY(Text(d, u"txtName"_s).isEmpty());
        QVERIFY(ListTexts(d).isEmpty());
        QCOMPARE(d.GlassShown(), 24);
        QCOMPARE(category->currentText(), u"Sour"_s);
        QCOMPARE(Text(d, u"txtDrinkPrice"_s), u"$2.00"_s);
        QCOMPARE(d.result(), 0);

        // The next drink names the new ingredient: the rebuilt tree has it.
        const int builds = m_entry->TreeBuilds();
        EnterLine({}, u"Yuzu Cordial"_s, u"1"_s);
        d.addIng_Click();
        QCOMPARE(m_entry->TreeBuilds(), builds + 1);
        QCOMPARE(d.Lines().value(0).ingredientId, qint64(5));
        EnterLine({}, u"Gin"_s, u"1"_s);
        d.addIng_Click();
        QCOMPARE(m_entry->TreeBuilds(), builds + 1); // reused between rebuilds
    }

    void editsInPlace()
    {
        showDrink(u"Gimlet"_s);
        const qsizetype position = m_w->SelectedEntry();
        gui::AddDrink d(m_s, *m_w, m_p, m_w.get(), editing::EditorMode::Edit, helpers());
        QVERIFY(d.Opened());
        QCOMPARE(d.windowTitle(), u"Edit Drink"_s);
        QCOMPARE(Text(d, u"txtName"_s), u"Gimlet"_s);
        QCOMPARE(ListTexts(d), (QStringList{u"2 oz Gin"_s, u"1/2 oz Lime Juice"_s}));
        QCOMPARE(Child<QComboBox>(d, u"cmbDrinkType"_s)->currentText(), u"Sour"_s);
        QCOMPARE(Text(d, u"txtDrinkCost"_s), u"$1.10"_s);
        QCOMPARE(Text(d, u"lblDrinkCalcDesc"_s), u"Price Settings"_s);
        QCOMPARE(d.GlassShown(), 15);

        // Reorder by removing and adding again; rules not read yet, so the price stays.
        Child<QListWidget>(d, u"lstIng"_s)->setCurrentRow(0);
        d.delIng_Click();
        EnterLine(u"Gin"_s, {}, u"2"_s);
        d.addIng_Click();
        QCOMPARE(ListTexts(d), (QStringList{u"1/2 oz Lime Juice"_s, u"2 Ounces Gin"_s}));
        QCOMPARE(Text(d, u"txtDrinkCost"_s), u"$0.59"_s);
        QCOMPARE(Text(d, u"txtDrinkPrice"_s), u"$0.00"_s);
        // Price Settings reads the rules and prices the drink.
        QSignalSpy asked(&d, &gui::AddDrink::priceSettingsRequested);
        Child<QPushButton>(d, u"Command1"_s)->click();
        QCOMPARE(asked.count(), 1);
        QCOMPARE(Text(d, u"txtDrinkPrice"_s), u"$2.00"_s);

        Child<QLineEdit>(d, u"txtName"_s)->setText(u"Gimlet Royale"_s);
        d.OK_Click();
        QVERIFY2(m_p.messages.isEmpty(), qPrintable(m_p.messages.value(0).text));
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(!DrinkNames(m_s).contains(u"2 Gimlet"_s));
        QCOMPARE(DrinkNames(m_s).last(), u"7 Gimlet Royale"_s);
        QCOMPARE(m_w->TreeEntries().at(position).text, u"Gimlet Royale"_s);
        QCOMPARE(m_w->SelectedEntry(), position);
        QCOMPARE(m_w->CurrentDrinkName(), u"Gimlet Royale"_s);
        // The kept line kept its metric text; the new one got one.
        QCOMPARE(QueryRows(m_s.Db(), u"DrinkLookup"_s, {u"amount"_s, u"MetricAmount"_s},
                           {{u"DrinkName"_s, u"Gimlet Royale"_s}}),
                 (QStringList{u"1/2 oz|1.5 cl"_s, u"2 Ounces|6 cl"_s}));
    }

    void refusesAndKeepsTheForm_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("no name") << int(editing::EditorMode::Add) << QString() << u"You must enter a drink name."_s;
        QTest::newRow("add duplicate") << int(editing::EditorMode::Add) << u"gin sour"_s
                                       << u"A drink with the name 'gin sour' already exists in the drink list.  "
                                          "Please use a different name."_s;
        QTest::newRow("edit to another's name") << int(editing::EditorMode::Edit) << u"Gin Sour"_s
                                                << u"A drink with the name 'Gin Sour' already exists in the drink "
                                                   "list.  Please use a different name."_s;
    }
    void refusesAndKeepsTheForm()
    {
        QFETCH(int, mode);
        QFETCH(QString, name);
        QFETCH(QString, message);
        showDrink(u"Gimlet"_s);
        const QStringList before = DrinkNames(m_s);
        const QList<views::TreeEntry> treeBefore = m_w->TreeEntries();
        gui::AddDrink d(m_s, *m_w, m_p, m_w.get(), editing::EditorMode(mode), helpers());
        if (d.Lines().isEmpty()) {
            EnterLine(u"Gin"_s, {}, u"1"_s);
            d.addIng_Click();
        }
        Child<QLineEdit>(d, u"txtName"_s)->setText(name);
        const QStringList lines = ListTexts(d);
        d.OK_Click();
        QCOMPARE(m_p.messages.size(), 1);
        QCOMPARE(m_p.messages[0].text, message);
        QCOMPARE(DrinkNames(m_s), before);
        QCOMPARE(m_w->TreeEntries(), treeBefore);
        QCOMPARE(Text(d, u"txtName"_s), name);
        QCOMPARE(ListTexts(d), lines);
        QCOMPARE(d.result(), 0);
    }

    void failedSaveSaysWhyAndChangesNothing()
    {
        QVERIFY(Exec(m_s.Db(), u"CREATE TRIGGER refuse_lines BEFORE INSERT ON DrinkRel WHEN NEW.seq = 2 "
                               "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END"_s));
        showDrink(u"Gimlet"_s);
        const QStringList before = DrinkNames(m_s);
        const QStringList ingredients = QueryRows(m_s.Db(), u"GetIngList"_s, {u"Ingredient"_s});
        gui::AddDrink d(m_s, *m_w, m_p, m_w.get(), editing::EditorMode::Edit, helpers());
        EnterLine(u"Falernum"_s, {}, u"0.25"_s);
        d.addIng_Click();
        Child<QLineEdit>(d, u"txtName"_s)->setText(u"Gimlet No. 2"_s);
        d.OK_Click();
        QCOMPARE(m_p.messages.size(), 1);
        QVERIFY2(m_p.messages[0].text.contains(u"the disk is full"_s), qPrintable(m_p.messages[0].text));
        QCOMPARE(DrinkNames(m_s), before); // the old drink is still there, nothing new
        QCOMPARE(QueryRows(m_s.Db(), u"GetIngList"_s, {u"Ingredient"_s}), ingredients);
        QCOMPARE(Text(d, u"txtName"_s), u"Gimlet No. 2"_s);
        QCOMPARE(ListTexts(d).size(), 3);
        QCOMPARE(m_w->CurrentDrinkName(), u"Gimlet"_s);
        QVERIFY(!m_entry->ReloadPending() || m_entry->TreeBuilds() == 0);
        QCOMPARE(d.result(), 0);
    }

    void ingredientEntryRules()
    {
        gui::AddDrink d(m_s, *m_w, m_p, m_w.get(), editing::EditorMode::Add, helpers());
        bool checked = false;
        WhenShown<gui::AddIngredient>([&](gui::AddIngredient& e) {
            auto* done = Child<QPushButton>(e, u"Done"_s);
            auto* tree = Child<QTreeWidget>(e, u"lstIng"_s);
            QCOMPARE(e.windowTitle(), u"Enter an Ingredient"_s);
            QVERIFY(Child<QRadioButton>(e, u"Ounce"_s)->isChecked());
            // The first entry, a heading, is selected and nothing typed: OK is off.
            QCOMPARE(tree->currentItem()->text(0), u"Undefined"_s);
            QVERIFY(!done->isEnabled());
            tree->setCurrentItem(tree->currentItem()->child(0));
            QVERIFY(done->isEnabled());
            tree->setCurrentItem(tree->topLevelItem(0));
            Child<QLineEdit>(e, u"IngName"_s)->setText(u"Bitters"_s);
            QVERIFY(done->isEnabled());
            // A refused amount leaves the dialog open as it was.
            Child<QLineEdit>(e, u"IngAmount"_s)->setText(u"1 1/2"_s);
            done->click();
            QVERIFY(e.isVisible());
            QCOMPARE(m_p.messages.value(0).text, u"Please enter a valid Amount"_s);
            QCOMPARE(Text(e, u"IngAmount"_s), u"1 1/2"_s);
            checked = true;
            Child<QPushButton>(e, u"Command1"_s)->click();
        });
        d.addIng_Click();
        QVERIFY(checked);
        QVERIFY(ListTexts(d).isEmpty());

        // Every showing starts empty with Ounce chosen.
        WhenShown<gui::AddIngredient>([&](gui::AddIngredient& e) {
            QVERIFY(Text(e, u"IngName"_s).isEmpty());
            QVERIFY(Text(e, u"IngAmount"_s).isEmpty());
            QVERIFY(Child<QRadioButton>(e, u"Ounce"_s)->isChecked());
            e.Command1_Click();
        });
        Child<QRadioButton>(*m_entry, u"Cup"_s)->setChecked(true);
        d.addIng_Click();
        QCOMPARE(m_entry->TreeBuilds(), 1);
    }

    void emptyIngredientList()
    {
        QVERIFY(Exec(m_s.Db(), u"DELETE FROM Ingredients"_s));
        gui::AddDrink d(m_s, *m_w, m_p, m_w.get(), editing::EditorMode::Add, helpers());
        WhenShown<gui::AddIngredient>([&](gui::AddIngredient& e) {
            QCOMPARE(Child<QTreeWidget>(e, u"lstIng"_s)->topLevelItemCount(), 0);
            QVERIFY(!Child<QPushButton>(e, u"Done"_s)->isEnabled());
            Child<QLineEdit>(e, u"IngName"_s)->setText(u"Tonic"_s);
            Child<QLineEdit>(e, u"IngAmount"_s)->setText(u"4"_s);
            Child<QPushButton>(e, u"Done"_s)->click();
        });
        d.addIng_Click();
        QCOMPARE(ListTexts(d), QStringList{u"4 Ounces Tonic"_s});
    }

    void glassware()
    {
        showDrink(u"Alexander"_s); // glass 15
        gui::AddDrink d(m_s, *m_w, m_p, m_w.get(), editing::EditorMode::Add, helpers());
        WhenShown<gui::SelectGlass>([](gui::SelectGlass& g) {
            QVERIFY(Child<QRadioButton>(g, u"Option1(15)"_s)->isChecked());
            Child<QRadioButton>(g, u"Option1(3)"_s)->click();
            Child<QPushButton>(g, u"Done"_s)->click();
        });
        d.getGlassType_Click();
        QCOMPARE(d.GlassShown(), 3);
        QCOMPARE(Text(d, u"GlassNum"_s), u"3"_s);
        // Cancel keeps the editor's glass.
        WhenShown<gui::SelectGlass>([](gui::SelectGlass& g) {
            Child<QRadioButton>(g, u"Option1(5)"_s)->click();
            Child<QPushButton>(g, u"Command1"_s)->click();
        });
        d.getGlassType_Click();
        QCOMPARE(d.GlassShown(), 3);
        QCOMPARE(Text(d, u"GlassNum"_s), u"3"_s);
    }

    void commandsFollowTheView()
    {
        // Not in the liquors view; in the names view the editor opens, with the kept dialogs.
        m_w->BuildView(views::ViewKind::Liquors);
        bool opened = false;
        QTimer::singleShot(0, [&] {
            if (auto* d = qobject_cast<gui::AddDrink*>(QApplication::activeModalWidget())) {
                opened = true;
                d->reject();
            }
        });
        m_w->RunCommand(u"EditAdd"_s);
        QVERIFY(!opened);
        QTest::qWait(10);
        m_w->BuildView(views::ViewKind::Names);
        showDrink(u"Gimlet"_s);
        for (const QString& command : {u"EditAdd"_s, u"EditEdit"_s}) {
            opened = false;
            QString title;
            WhenShown<gui::AddDrink>([&](gui::AddDrink& d) {
                opened = true;
                title = d.windowTitle();
                d.reject();
            });
            m_w->RunCommand(command);
            QVERIFY2(opened, qPrintable(command));
            QCOMPARE(title, command == u"EditAdd" ? u"Add Drink"_s : u"Edit Drink"_s);
        }
    }
};

QTEST_MAIN(TestAddDrink)
#include "test_adddrink.moc"
