// SPDX-License-Identifier: GPL-3.0-or-later
// quaffix-cli query NAME [PARAM=VALUE ...]: runs a stored query by name.
//
// A select query prints a header line with the column names and then one line per row,
// cells separated by tabs: an empty value as nothing, numbers as stored in plain decimal
// (money too), text with backslash, tab, carriage return and line feed written as \\, \t,
// \r and \n so that every row stays on one line. An action query prints the number of
// rows it changed. Select queries open the database read-only.

#include "cli/commands.h"
#include "cli/jsonoutput.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace qfx::cli {
namespace {

// A parameter value as typed. The stored queries' numeric parameters (a category or glass
// number, a drink's ID) take whole numbers and decimals as numbers; every other parameter
// is text as typed, so that a drink named "007" is looked up as "007".
QVariant parameterValue(const QString& name, const QString& text)
{
    static const QStringList numeric{QStringLiteral("nType"), QStringLiteral("nGlass"), QStringLiteral("lID"),
                                     QStringLiteral("aType")};
    if (!numeric.contains(name, Qt::CaseInsensitive))
        return QVariant(text);
    static const QRegularExpression integer(QStringLiteral(R"(^[+-]?\d{1,18}$)"));
    static const QRegularExpression decimal(QStringLiteral(R"(^[+-]?(\d+\.\d*|\.\d+)$)"));
    if (integer.match(text).hasMatch())
        return QVariant(text.toLongLong());
    if (decimal.match(text).hasMatch())
        return QVariant(text.toDouble());
    return QVariant(text);
}

QString numberText(double v)
{
    QString s = QString::number(v, 'f', 10);
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    if (s == u"-0")
        s = QStringLiteral("0");
    return s;
}

QString cellText(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Double:
        return numberText(v.toDouble());
    case QMetaType::LongLong:
        return QString::number(v.toLongLong());
    default:
        break;
    }
    QString s = v.toString();
    s.replace(u'\\', QStringLiteral("\\\\"));
    s.replace(u'\t', QStringLiteral("\\t"));
    s.replace(u'\r', QStringLiteral("\\r"));
    s.replace(u'\n', QStringLiteral("\\n"));
    return s;
}

} // namespace

int RunQuery(CliContext& ctx, const QStringList& given_)
{
    QStringList args = given_;
    const bool json = TakeJsonFlag(args);
    if (args.isEmpty()) {
        ctx.err << UsageLine(u"query"_s) << '\n';
        return ExitUsage;
    }
    const QString name = args.first();
    db::Params given;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const qsizetype eq = args.at(i).indexOf(u'=');
        if (eq <= 0) {
            ErrorLine(ctx.err) << "'" << args.at(i) << "' is not of the form PARAM=VALUE\n";
            return ExitUsage;
        }
        given.append({args.at(i).left(eq), parameterValue(args.at(i).left(eq), args.at(i).mid(eq + 1))});
    }

    // Select queries never need to write: look the query up on a read-only database, and
    // open it for writing only for an action query.
    std::unique_ptr<db::Database> db = ctx.openDatabase(db::OpenMode::ReadOnly);
    if (!db)
        return ExitFailure;
    Result<db::QueryDef> qd = db->queryDef(name);
    if (!qd) {
        // A catalogue that cannot be read, or is damaged, says so rather than hiding it.
        if (qd.error().code == db::ErrNoSuchQuery)
            ErrorLine(ctx.err) << "there is no stored query named '" << name << "'\n";
        else
            PrintError(ctx.err, qd.error());
        return ExitFailure;
    }
    const QStringList wanted = qd->parameterNames();
    for (const auto& [key, value] : std::as_const(given)) {
        if (!wanted.contains(key, Qt::CaseInsensitive)) {
            ErrorLine(ctx.err) << "the query '" << qd->name() << "' has no parameter '" << key << "'\n";
            return ExitUsage;
        }
    }
    for (const QString& p : wanted) {
        const auto found = std::find_if(given.cbegin(), given.cend(), [&](const auto& entry) {
            return entry.first.compare(p, Qt::CaseInsensitive) == 0;
        });
        if (found == given.cend()) {
            ErrorLine(ctx.err) << "the query '" << qd->name() << "' needs the parameter '" << p << "' (give it as " << p
                               << "=VALUE)\n";
            return ExitUsage;
        }
    }

    if (qd->isAction()) {
        db.reset();
        db = ctx.openDatabase(db::OpenMode::ReadWrite);
        if (!db)
            return ExitFailure;
        qd = db->queryDef(name);
        if (!qd) {
            PrintError(ctx.err, qd.error());
            return ExitFailure;
        }
    }
    for (const auto& [key, value] : std::as_const(given))
        qd->setParameter(key, value);

    if (qd->isAction()) {
        Result<qint64> changed = qd->execute();
        if (!changed) {
            PrintError(ctx.err, qd->name() + u": "_s, changed.error());
            return ExitFailure;
        }
        if (json)
            PrintJson(ctx, QJsonObject{{QStringLiteral("rowsChanged"), changed.value()}});
        else
            ctx.out << changed.value() << '\n';
        return ExitOk;
    }

    Result<std::unique_ptr<db::Recordset>> rs = qd->openRecordset(db::RecordsetKind::Snapshot);
    if (!rs) {
        PrintError(ctx.err, qd->name() + u": "_s, rs.error());
        return ExitFailure;
    }
    db::Recordset& r = *rs.value();
    if (json) {
        PrintJson(ctx, JsonRows(r));
        return ExitOk;
    }
    ctx.out << r.fieldNames().join(u'\t') << '\n';
    for (; !r.isEof(); r.moveNext()) {
        QStringList cells;
        cells.reserve(r.fieldCount());
        for (int c = 0; c < r.fieldCount(); ++c)
            cells << cellText(r.field(c));
        ctx.out << cells.join(u'\t') << '\n';
    }
    return ExitOk;
}

const CliRegistration kQueryCommand{
    {u"query", u"NAME [PARAM=VALUE ...]",
     u"run a stored query; prints its rows tab-separated (--json: one JSON array\nof objects named after the "
     u"columns), or the number of rows an action query changed",
     10, RunQuery}};

} // namespace qfx::cli
