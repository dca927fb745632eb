// SPDX-License-Identifier: GPL-3.0-or-later
// The category and ingredient type editors' operations: their messages, what counts as a
// taken name, the identifier rule, and removal moving the references onto entry 0.

#include "editing/categoryeditors.h"
#include "support/fixtures.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace qfx;
using editing::ListKind;

// Checks the operations behind two editable lists, drink categories and ingredient types, against
// small databases written to a temporary folder. The database tests start from a fresh makeDb,
// hand a list read through entries to an editing function where it needs one, and compare the
// returned message or entry and then the stored rows. An edit can end in two ways short of
// success: the Result itself fails, or it succeeds and carries a refusal message for the user. The
// enum is declared as a metatype so that it can travel in a QTest data column, which lets add and
// update run once for each list.
Q_DECLARE_METATYPE(editing::ListKind)

class TestCategoryEditors : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Numbers the database files. Each makeDb call raises it first, so the tests, which share
    // m_dir, work on c1.mdb, c2.mdb and so on and never see one another's changes.
    int m_n = 0;

    // Categories 0 Unknown / Other, 3 Gin, 7 Sour; types 0 Undefined, 3 Gin, 7 Juice; two
    // drinks of category 3 and one of 7; ingredients of types 3 and 7.
    std::unique_ptr<db::Database> makeDb()
    {
        auto db = test::MakeBareFixtureDatabase(m_dir.filePath(u"c%1.mdb"_s.arg(++m_n)));
        // The null pointer is passed straight on, because the helpers below dereference db. The
        // callers stop at their own QVERIFY(db).
        if (!db)
            return db;
        // The chain stops at the first insert that fails, and null is then returned, so no test
        // runs on a half-filled database. Gimlet is the one drink with a price, cost, mark and
        // description, which lets removeCategory see whether those fields survive the move.
        const bool ok = test::AddCategory(*db, 0, u"Unknown / Other"_s) && test::AddCategory(*db, 3, u"Gin"_s) &&
                        test::AddCategory(*db, 7, u"Sour"_s) && test::AddIngType(*db, 0, u"Undefined"_s) &&
                        test::AddIngType(*db, 3, u"Gin"_s) && test::AddIngType(*db, 7, u"Juice"_s) &&
                        test::AddIngredient(*db, 1, u"Gin"_s, 3) && test::AddIngredient(*db, 2, u"Lime Juice"_s, 7) &&
                        test::AddDrink(*db, 1, u"Gimlet"_s, 15, 3, true, 0, 6.5, 1.25, u"Shake."_s) &&
                        test::AddDrink(*db, 2, u"Gin Fizz"_s, 1, 3) && test::AddDrink(*db, 3, u"Whiskey Sour"_s, 17, 7);
        // The move is required: the conditional expression is not a plain return of a local, and
        // without it the unique_ptr would have to be copied, which does not compile.
        return ok ? std::move(db) : nullptr;
    }

    // A failed read gives an empty list, so it shows up in the callers as a wrong size or wrong
    // names and not as an error of its own.
    static QList<editing::ListEntry> entries(db::Database& db, ListKind kind)
    {
        Result<QList<editing::ListEntry>> e = editing::ReadListEntries(db, kind);
        return e ? e.value() : QList<editing::ListEntry>{};
    }

    // Turns each entry into text such as 8=Genever, so that one QCOMPARE covers numbers, names and
    // their order.
    static QStringList names(const QList<editing::ListEntry>& list)
    {
        QStringList n;
        for (const auto& e : list)
            n << u"%1=%2"_s.arg(e.id).arg(e.name);
        return n;
    }

private Q_SLOTS:
    // The message functions are called while the table is built, so messages() has only two
    // finished strings to compare. The expected texts are exact, double spaces included: rewording
    // a message means changing its row here as well.
    void messages_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        const ListKind cats = ListKind::DrinkCategories;
        const ListKind types = ListKind::IngredientTypes;
        QTest::newRow("cat add empty")
            << editing::MsgAddEmpty(cats)
            << u"Please enter the description of the drink category you wish to add in the box below the list of categories."_s;
        QTest::newRow("type add empty")
            << editing::MsgAddEmpty(types)
            << u"Please enter the description of the ingredient type you wish to add in the box below the list of types."_s;
        QTest::newRow("cat add exists")
            << editing::MsgAddExists(cats, u"Gin"_s)
            << u"There is already a drink category named Gin.  Please enter a different name in the text box below the list of categories."_s;
        QTest::newRow("type add exists")
            << editing::MsgAddExists(types, u"Gin"_s)
            << u"There is already an ingredeint type named Gin.  Please enter a different name in the text box below the list of types."_s;
        QTest::newRow("cat protected") << editing::MsgRemoveProtected(cats)
                                       << u"You cannot remove the 'Unknown / Other' drink category."_s;
        QTest::newRow("type protected") << editing::MsgRemoveProtected(types)
                                        << u"You cannot remove the 'Undefined' ingredient type."_s;
        // The two questions differ in more than their nouns. This one breaks the line with a
        // carriage return and line feed, where the type question goes on after two spaces.
        QTest::newRow("cat question")
            << editing::MsgRemoveQuestion(cats, u"Sour"_s)
            << u"Are you sure that you want to remove the 'Sour' drink category from the list.\r\nAll drinks with this category will be changed to 'Unknown / Other'"_s;
        QTest::newRow("type question")
            << editing::MsgRemoveQuestion(types, u"Juice"_s)
            << u"Are you sure that you want to remove the 'Juice' ingredient type from the list.  All ingredients with this type will be changed to 'Undefined'"_s;
        QTest::newRow("cat update empty")
            << editing::MsgUpdateEmpty(cats, u"Sour"_s)
            << u"Please enter the new description for the 'Sour' drink category in the box below the list of categories."_s;
        QTest::newRow("type update empty")
            << editing::MsgUpdateEmpty(types, u"Juice"_s)
            << u"Please enter the new description for the 'Juice' ingredient type in the box below the list of types."_s;
        // The update messages put the name in single quotes, while the add messages above leave it
        // bare.
        QTest::newRow("cat update exists")
            << editing::MsgUpdateExists(cats, u"Sour"_s)
            << u"There is already an drink category named 'Sour'.  Please enter a different name in the text box below the list of categories."_s;
        QTest::newRow("type update exists")
            << editing::MsgUpdateExists(types, u"Juice"_s)
            << u"There is already an ingredient type named 'Juice'.  Please enter a different name in the text box below the list of types."_s;
    }

    void messages()
    {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    // Also serves update through update_data, so a row added here runs both tests.
    void add_data()
    {
        QTest::addColumn<ListKind>("kind");
        QTest::newRow("categories") << ListKind::DrinkCategories;
        QTest::newRow("types") << ListKind::IngredientTypes;
    }

    void add()
    {
        QFETCH(ListKind, kind);
        auto db = makeDb();
        QVERIFY(db);
        QList<editing::ListEntry> list = entries(*db, kind);
        // Taken names ignore letter case: "Gin" and " gin " are refused.
        Result<editing::ListEdit> done = editing::AddListEntry(*db, kind, list, u"Gin"_s);
        QVERIFY(done);
        QCOMPARE(done->message, editing::MsgAddExists(kind, u"Gin"_s));
        done = editing::AddListEntry(*db, kind, list, u" gin "_s);
        // The message shows the trimmed text as it was typed, gin, and not the stored spelling
        // Gin.
        QCOMPARE(done->message, editing::MsgAddExists(kind, u"gin"_s));
        done = editing::AddListEntry(*db, kind, list, u"   "_s);
        // Blanks alone count as no name at all, so the answer is the same as for an empty box.
        QCOMPARE(done->message, editing::MsgAddEmpty(kind));
        // The three refusals have written nothing: the database still holds just the entries from
        // makeDb.
        QCOMPARE(entries(*db, kind).size(), 3);
        // Identifiers 0, 3 and 7: the new entry is 8, though 1, 2, 4, 5 and 6 are free.
        done = editing::AddListEntry(*db, kind, list, u" Genever "_s);
        // Success is a Result that holds a value with an empty message. Only after this check may
        // entry be dereferenced.
        QVERIFY(done && done->message.isEmpty());
        QCOMPARE(done->entry->id, 8);
        QCOMPARE(done->entry->name, u"Genever"_s);
        // Reading again proves that the new row was stored and not merely returned. After sorting
        // by name Genever stands before Gin; only these two are compared because the entries
        // behind them differ between the lists.
        list = entries(*db, kind);
        editing::SortListEntries(list);
        QCOMPARE(names(list).mid(0, 2), (QStringList{u"8=Genever"_s, u"3=Gin"_s}));
        // A name longer than the box takes.
        done = editing::AddListEntry(*db, kind, list, QString(31, u'x'));
        QCOMPARE(done->message, editing::MsgNameTooLong(kind));
    }

    void update_data() { add_data(); }

    // The same list and gin are passed throughout, although the stored row becomes GIN and then
    // Genever on the way. The calls therefore have to work with a caller's older copy of the
    // entry.
    void update()
    {
        QFETCH(ListKind, kind);
        auto db = makeDb();
        QVERIFY(db);
        const QList<editing::ListEntry> list = entries(*db, kind);
        // The name comes first in a ListEntry and the identifier second, the reverse of the
        // id=name text that names() builds.
        const editing::ListEntry gin{u"Gin"_s, 3};
        // Its own unchanged name is taken too.
        Result<editing::ListEdit> done = editing::UpdateListEntry(*db, kind, list, gin, u"Gin"_s);
        QCOMPARE(done->message, editing::MsgUpdateExists(kind, u"Gin"_s));
        done = editing::UpdateListEntry(*db, kind, list, gin, QString());
        QCOMPARE(done->message, editing::MsgUpdateEmpty(kind, u"Gin"_s));
        // Another entry's name in other letters is taken; its own in other letters is not.
        const QString other = kind == ListKind::DrinkCategories ? u"sour"_s : u"JUICE"_s;
        done = editing::UpdateListEntry(*db, kind, list, gin, other);
        // As with add, the message repeats the typed letters, sour or JUICE, and not the stored
        // ones.
        QCOMPARE(done->message, editing::MsgUpdateExists(kind, other));
        done = editing::UpdateListEntry(*db, kind, list, gin, u"GIN"_s);
        QVERIFY(done && done->entry);
        QCOMPARE(done->entry->name, u"GIN"_s);
        // Nothing selected, or the row gone: nothing happens.
        done = editing::UpdateListEntry(*db, kind, list, std::nullopt, u"Genever"_s);
        // This is the third outcome beside refusal and success: no message and no entry, so the
        // caller has nothing to report and nothing to change. The call below reaches it with
        // identifier 44, which neither list contains.
        QVERIFY(done && done->message.isEmpty() && !done->entry);
        done = editing::UpdateListEntry(*db, kind, list, editing::ListEntry{u"Rum"_s, 44}, u"Genever"_s);
        QVERIFY(done && done->message.isEmpty() && !done->entry);
        done = editing::UpdateListEntry(*db, kind, list, gin, u"Genever"_s);
        QVERIFY(done && done->entry);
        // Renaming keeps the identifier, so drinks and ingredients that refer to 3 follow the new
        // name without being touched.
        QCOMPARE(done->entry->id, 3);
        // The protected entry may be renamed.
        const QString protectedName = kind == ListKind::DrinkCategories ? u"Unknown / Other"_s : u"Undefined"_s;
        done = editing::UpdateListEntry(*db, kind, list, editing::ListEntry{protectedName, 0}, u"None"_s);
        QVERIFY(done && done->entry);
        QList<editing::ListEntry> after = entries(*db, kind);
        editing::SortListEntries(after);
        // Sorting by name puts the renamed entry 0 in a different place in each list: None comes
        // before Sour but after Juice. Entry 7 with its old name shows that the refused updates
        // changed nothing.
        QCOMPARE(names(after).join(u','),
                 kind == ListKind::DrinkCategories ? u"3=Genever,0=None,7=Sour"_s : u"3=Genever,7=Juice,0=None"_s);
    }

    void removeCategory()
    {
        auto db = makeDb();
        QVERIFY(db);
        // The rule for entry 0 is enforced twice. RemoveRefusal gives the text for the user, empty
        // when removal may go ahead, and RemoveListEntry refuses by itself with ErrProtectedEntry.
        // A caller that skips the first step still cannot delete the entry that references are
        // moved to.
        QCOMPARE(editing::RemoveRefusal(ListKind::DrinkCategories, {u"Unknown / Other"_s, 0}),
                 editing::MsgRemoveProtected(ListKind::DrinkCategories));
        QVERIFY(editing::RemoveRefusal(ListKind::DrinkCategories, {u"Gin"_s, 3}).isEmpty());
        Result<bool> refused = editing::RemoveListEntry(*db, ListKind::DrinkCategories, 0);
        QVERIFY(!refused);
        QCOMPARE(refused.error().code, int(ErrProtectedEntry));

        // Reads each drink as one string of eight fields, with a null shown as nothing between the
        // bars. The category is the fourth field.
        const auto drinks = [&] {
            Result<db::Rows> rows =
                db->select(u"SELECT ID, Name, GlassType, drinkType, Price, cost, Marked, Description "
                           "FROM Drinks ORDER BY ID"_s);
            QStringList out;
            // The condition tests rows before its count, so a failed select gives an empty list
            // and the comparison fails instead of the program.
            for (qint64 i = 0; rows && i < rows->count; ++i)
                out << QStringList{rows->at(i, 0).toString(), rows->at(i, 1).toString(), rows->at(i, 2).toString(),
                                   rows->at(i, 3).toString(), rows->at(i, 4).toString(), rows->at(i, 5).toString(),
                                   rows->at(i, 6).toString(), rows->at(i, 7).toString()}
                           .join(u'|');
            return out;
        };
        // Gimlet and Gin Fizz have category 3 and must come out with 0 in the fourth field, while
        // Whiskey Sour keeps its 7.
        Result<bool> removed = editing::RemoveListEntry(*db, ListKind::DrinkCategories, 3);
        QVERIFY(removed && removed.value());
        // The drinks of the category are in category 0 and keep everything else.
        QCOMPARE(drinks(), (QStringList{u"1|Gimlet|15|0|6.5|1.25|1|Shake."_s, u"2|Gin Fizz|1|0|||0|"_s,
                                        u"3|Whiskey Sour|17|7|||0|"_s}));
        QCOMPARE(names(entries(*db, ListKind::DrinkCategories)), (QStringList{u"0=Unknown / Other"_s, u"7=Sour"_s}));
        // The types are another list.
        QCOMPARE(entries(*db, ListKind::IngredientTypes).size(), 3);
    }

    void removeIngType()
    {
        auto db = makeDb();
        QVERIFY(db);
        Result<bool> removed = editing::RemoveListEntry(*db, ListKind::IngredientTypes, 7);
        QVERIFY(removed && removed.value());
        // Lime Juice had the removed type 7 and now has 0. Gin keeps 3, so only the references to
        // the removed type were moved.
        QCOMPARE(test::QueryRows(*db, u"GetIngTypeInfoByIng"_s, {u"Ingredient"_s, u"IngTypeID"_s}),
                 (QStringList{u"Gin|3"_s, u"Lime Juice|0"_s}));
        QCOMPARE(names(entries(*db, ListKind::IngredientTypes)), (QStringList{u"3=Gin"_s, u"0=Undefined"_s}));
        // A failed removal leaves the references where they were: no table to delete from.
        QVERIFY(test::Exec(*db, u"DROP TABLE IngTypes"_s));
        removed = editing::RemoveListEntry(*db, ListKind::IngredientTypes, 3);
        // The delete cannot succeed without its table. Whatever was done to the ingredients before
        // that point must not remain, or they would have lost their type while the removal was
        // reported as failed.
        QVERIFY(!removed);
        QCOMPARE(test::QueryRows(*db, u"GetIngUnitInfoByIng"_s, {u"Ingredient"_s}).size(), 2);
        // The type is read from Ingredients itself, since the table with the type names is gone by
        // now.
        Result<QVariant> type = db->scalar(u"SELECT Type FROM Ingredients WHERE ID = 1"_s);
        QCOMPARE(type->toInt(), 3);
    }

    // An exact match comes first, so gin gives 8 although Gin stands before it in the list.
    // Without one, a single match that ignores case is accepted, as SOUR for Sour. Two such
    // matches give nothing, since there is no telling which was meant.
    void findByName()
    {
        const QList<editing::ListEntry> list{{u"Gin"_s, 3}, {u"gin"_s, 8}, {u"Sour"_s, 7}};
        QCOMPARE(editing::FindListEntry(list, u"gin"_s)->id, 8);
        QCOMPARE(editing::FindListEntry(list, u"SOUR"_s)->id, 7);
        QVERIFY(!editing::FindListEntry(list, u"GIN"_s)); // two in another case
        QVERIFY(!editing::FindListEntry(list, u"Rum"_s));
    }
};

// This main creates no application object, so nothing tested here may rely on one or on an event
// loop.
QTEST_APPLESS_MAIN(TestCategoryEditors)
#include "test_categoryeditors.moc"
