// SPDX-License-Identifier: GPL-3.0-or-later
// The drink editor opened on every drink of the bundled collection and closed with OK, under
// the locales whose money and numbers read differently: nothing in the database changes.

#include "editing/gui/AddDrink.h"
#include "editing/gui/AddIngredient.h"
#include "gui/shared/SelectGlass.h"

#include "support/dump.h"
#include "support/fixtures.h"
#include "support/stubhost.h"

#include "drinks/session.h"
#include "platform/scripted/scriptedplatform.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace qfx;

namespace {

// The locale by name, or nothing when this machine lacks it (QLocale falls back to C).
std::optional<QLocale> Locale(const QString& name)
{
    const QLocale l(name);
    // A result of C counts as a miss unless C was the name asked for. Without that exception the C
    // row would be skipped on every machine.
    if (name != u"C" && l.language() == QLocale::C)
        return std::nullopt;
    return l;
}

QByteArray FileHash(const QString& path)
{
    QFile f(path);
    // An unreadable file gives an empty array. A SHA-256 digest is 32 bytes long, so empty cannot
    // be mistaken for a real hash, and the caller checks for it before relying on the value.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QStringList DrinkNames(db::Database& d)
{
    Result<db::Rows> r = d.select(u"SELECT Name FROM Drinks ORDER BY ID"_s);
    QStringList out;
    // When the query failed, r tests false and the loop ends before r is dereferenced. The list is
    // then empty, which the caller's size check turns into a failure.
    for (qint64 i = 0; r && i < r->count; ++i)
        out << r->at(i, 0).toString();
    return out;
}

} // namespace

class TestEditorUnchanged : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    void everyBundledDrinkStaysAsItWas_data()
    {
        QTest::addColumn<QString>("locale");
        for (const QString& l : {u"C"_s, u"en_US"_s, u"de_DE"_s, u"fr_FR"_s, u"it_IT"_s})
            QTest::newRow(qPrintable(l)) << l;
    }
    void everyBundledDrinkStaysAsItWas()
    {
        QFETCH(QString, locale);
        const std::optional<QLocale> l = Locale(locale);
        if (!l)
            QSKIP(qPrintable(u"the locale %1 is not installed here"_s.arg(locale)));
        const QLocale before = QLocale();
        QLocale::setDefault(*l);
        // QVERIFY and QCOMPARE return from the function when they fail. The guard puts the
        // process-wide default locale back on those paths too, so that one row cannot colour the
        // next.
        const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });

        const QString path = m_dir.filePath(locale + u".mdb"_s);
        // QFile::copy does not overwrite an existing target, so a leftover copy has to go first.
        QFile::remove(path);
        QVERIFY(QFile::copy(QDir(test::BinDir()).filePath(u"DRINKS96.MDB"_s), path));
        // The copy takes over the permissions of its source, and a read-only source would give a
        // database the session cannot write.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // Hashed before the session opens the file, so that a change made by merely opening it
        // counts as well.
        const QByteArray hashBefore = FileHash(path);
        QVERIFY(!hashBefore.isEmpty());

        Session session;
        platform::ScriptedPlatform platform;
        test::StubHost host;
        {
            Result<QString> opened = session.Open(path);
            QVERIFY2(opened, qPrintable(opened ? QString() : opened.error().text));
            const QString dumpBefore = test::DumpDrinkTables(session.Db());
            const QStringList names = DrinkNames(session.Db());
            // An empty or short list would let the loop below pass without having tried much.
            QVERIFY(names.size() > 400);
            QWidget owner;
            // One pair of dialogs serves all the editors of the loop; they are created with owner
            // as their parent widget.
            auto* entry = new gui::AddIngredient(session, platform, &owner);
            auto* glass = new gui::SelectGlass(platform, &owner);
            for (const QString& name : names) {
                // The editor is handed no drink name, only the host, so the name has to be set
                // before the constructor runs.
                host.current = name;
                gui::AddDrink d(session, host, platform, &owner, editing::EditorMode::Edit, {entry, glass});
                QVERIFY2(d.Opened(), qPrintable(name));
                d.OK_Click();
                QVERIFY2(platform.messages.isEmpty(), qPrintable(name + u": "_s + platform.messages.value(0).text));
                QCOMPARE(d.result(), int(QDialog::Accepted));
            }
            // Compared ahead of the file hash because the dump can say what differs, while a hash
            // only says that something does.
            const QString difference = test::DumpDifference(test::DumpDrinkTables(session.Db()), dumpBefore);
            QVERIFY2(difference.isEmpty(), qPrintable(difference));
            // Closed before the second hash, so that the file is read as the session leaves it.
            session.Close();
        }
        // Not a byte of the file changed.
        QCOMPARE(FileHash(path), hashBefore);
    }

    // A save that does change the drink keeps what the user did not touch: the recipe's CR LF
    // line ends and the cost and price in their four decimals.
    void aChangedDrinkKeepsItsOtherValues()
    {
        const QString path = m_dir.filePath(u"changed.mdb"_s);
        QFile::remove(path);
        QVERIFY(QFile::copy(QDir(test::BinDir()).filePath(u"DRINKS96.MDB"_s), path));
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        Session session;
        platform::ScriptedPlatform platform;
        test::StubHost host;
        QVERIFY(session.Open(path));
        const QString name = DrinkNames(session.Db()).value(0);
        // In SQL, char(13, 10) is CR LF. Both amounts would show a rounding to cents: 2.1701 would
        // become 2.17 and 7.4999 would become 7.50.
        QVERIFY(test::Exec(session.Db(),
                           u"UPDATE Drinks SET Description = 'Shake.' || char(13, 10) || 'Strain.', cost = 2.1701, "
                           "Price = 7.4999 WHERE Name = ?1"_s,
                           {{QString(), name}}));
        host.current = name;
        QWidget owner;
        gui::AddDrink d(session, host, platform, &owner, editing::EditorMode::Edit, {});
        QVERIFY(d.Opened());
        // The new name is the only edit, and it is also the key by which the saved row is found
        // below.
        d.findChild<QLineEdit*>(u"txtName"_s)->setText(name + u" II"_s);
        d.OK_Click();
        QVERIFY2(platform.messages.isEmpty(), qPrintable(platform.messages.value(0).text));
        Result<db::Rows> r = session.Db().select(u"SELECT Description, cost, Price FROM Drinks WHERE Name = ?1"_s,
                                                 {{QString(), QVariant(name + u" II"_s)}});
        QVERIFY(r && r->count == 1);
        QCOMPARE(r->at(0, 0).toString(), u"Shake.\r\nStrain."_s);
        QCOMPARE(r->at(0, 1).toDouble(), 2.1701);
        QCOMPARE(r->at(0, 2).toDouble(), 7.4999);

        // A recipe the user changed is stored with CR LF between its lines too.
        host.current = name + u" II"_s;
        gui::AddDrink again(session, host, platform, &owner, editing::EditorMode::Edit, {});
        // The text box works with bare LF. Both line breaks of this text have to come out of the
        // save as CR LF.
        again.findChild<QPlainTextEdit*>(u"txtDesc"_s)->setPlainText(u"Shake.\nStrain.\nServe."_s);
        again.OK_Click();
        QCOMPARE(
            session.Db()
                .scalar(u"SELECT Description FROM Drinks WHERE Name = ?1"_s, {{QString(), QVariant(name + u" II"_s)}})
                .value()
                .toString(),
            u"Shake.\r\nStrain.\r\nServe."_s);
    }
};

QTEST_MAIN(TestEditorUnchanged)
#include "editor_unchanged.moc"
