// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/enginedetail.h"

#include "database/textmatch.h"

#include <QCoreApplication>

#include <algorithm>

// The guard every connection runs under: the authorizer, the engine's defensive
// configuration, and the functions and collation the program's SQL relies on.

namespace qfx::db {
namespace {

// Pragmas that only read; with a value, those marked 'setter' would change something and
// are refused.
struct ReadPragma
{
    const char* name;
    bool setter; // "PRAGMA x = v" changes the file or the connection
};
constexpr ReadPragma kReadPragmas[] = {
    {"table_info", false},      {"table_xinfo", false},    {"table_list", false},       {"index_info", false},
    {"index_xinfo", false},     {"index_list", false},     {"foreign_key_list", false}, {"foreign_key_check", false},
    {"integrity_check", false}, {"quick_check", false},    {"database_list", false},    {"collation_list", false},
    {"function_list", false},   {"module_list", false},    {"pragma_list", false},      {"compile_options", false},
    {"page_count", false},      {"freelist_count", false}, {"data_version", false},     {"encoding", true},
    {"page_size", true},        {"user_version", true},    {"application_id", true},    {"schema_version", true},
    {"journal_mode", true},     {"foreign_keys", true},    {"query_only", true},        {"trusted_schema", true},
    {"writable_schema", true},  {"cache_size", true},      {"synchronous", true},       {"busy_timeout", true},
    {"max_page_count", true},
};

bool isDataModelTable(const char* table)
{
    if (!table)
        return false;
    const QString t = QString::fromUtf8(table);
    for (const QString& name : Database::dataModelTables())
        if (name.compare(t, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

int authorize(void* self, int action, const char* a1, const char* a2, const char* dbName, const char* trigger)
{
    auto* db = static_cast<Database*>(self);
    const Database::Guard guard = db->guard();
    const auto deny = [&](const QString& why) {
        db->noteDenial(why);
        return SQLITE_DENY;
    };
    switch (action) {
    case SQLITE_ATTACH: // VACUUM asks for this too: VACUUM INTO would write a new file
    case SQLITE_DETACH:
        return deny(QCoreApplication::translate("Database", "it attaches or detaches files, or vacuums the database"));
    case SQLITE_FUNCTION:
        if (a2 && qstricmp(a2, "load_extension") == 0)
            return deny(QCoreApplication::translate("Database", "it loads an extension"));
        return SQLITE_OK;
    case SQLITE_PRAGMA: {
        if (guard == Database::Guard::Setup)
            return SQLITE_OK;
        for (const ReadPragma& p : kReadPragmas)
            if (a1 && qstricmp(a1, p.name) == 0 && (!p.setter || !a2))
                return SQLITE_OK;
        return deny(
            QCoreApplication::translate("Database", "it runs the pragma '%1'").arg(QString::fromUtf8(a1 ? a1 : "")));
    }
    default:
        break;
    }
    if (guard != Database::Guard::StoredSelect && guard != Database::Guard::StoredAction)
        return SQLITE_OK;
    // A stored query: reading is always allowed; what it may change depends on its kind.
    switch (action) {
    case SQLITE_READ:
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
        // Triggers of the file (and the program's own temporary ones) keep derived columns
        // of the drink tables: what they write is checked like the statement itself.
        if (guard == Database::Guard::StoredAction && isDataModelTable(a1) &&
            (!dbName || qstricmp(dbName, "main") == 0 || trigger))
            return SQLITE_OK;
        if (guard == Database::Guard::StoredSelect)
            return deny(QCoreApplication::translate("Database", "a select query may only read, and it changes '%1'")
                            .arg(QString::fromUtf8(a1 ? a1 : "")));
        return deny(QCoreApplication::translate("Database", "it changes '%1', which is not one of the drink tables")
                        .arg(QString::fromUtf8(a1 ? a1 : "")));
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
        return deny(QCoreApplication::translate("Database", "it begins or ends a transaction"));
    default:
        // CREATE, DROP, ALTER, REINDEX, ANALYZE, virtual tables: the schema is not a stored
        // query's to change.
        return deny(QCoreApplication::translate("Database", "it changes the structure of the database"));
    }
}

// like(pattern, text[, escape]) replaced by the program's pattern comparison.
void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (argc < 2 || sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int pn = sqlite3_value_bytes(argv[0]);
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    const int tn = sqlite3_value_bytes(argv[1]);
    sqlite3_result_int(ctx, PatternMatchesUtf8(p ? p : "", pn, t ? t : "", tn) ? 1 : 0);
}

int noCaseCollation(void*, int an, const void* a, int bn, const void* b)
{
    return CompareNoCaseUtf8(static_cast<const char*>(a), an, static_cast<const char*>(b), bn);
}

// lower()/upper() that know accented letters.
void foldFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray out = TextFromUtf8(QByteArrayView(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])),
                                                       sqlite3_value_bytes(argv[0])))
                               .toCaseFolded()
                               .toUtf8();
    sqlite3_result_text(ctx, out.constData(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
}

// sortkey(text): the key names are listed by (textmatch.h).
void sortKeyFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QByteArray out = SortKeyUtf8(t ? t : "", sqlite3_value_bytes(argv[0]));
    sqlite3_result_text(ctx, out.constData(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
}

// wordrank(DrinkWords), for the rows of a match of the Quick Find word index: 0 when every
// word of the match occurs in the first column (the name), 1 when each occurs in the first
// or the second (the ingredients), 2 otherwise.
void wordRankFunction(const Fts5ExtensionApi* api, Fts5Context* fts, sqlite3_context* ctx, int, sqlite3_value**)
{
    int rank = 0;
    const int phrases = api->xPhraseCount(fts);
    for (int p = 0; p < phrases && rank < 2; ++p) {
        if (api->xPhraseSize(fts, p) == 0)
            continue; // a word of no letters asks for nothing
        Fts5PhraseIter it;
        int column = -1;
        int best = 2;
        if (api->xPhraseFirstColumn(fts, p, &it, &column) != SQLITE_OK) {
            sqlite3_result_error_code(ctx, SQLITE_ERROR);
            return;
        }
        for (; column >= 0 && best > 0; api->xPhraseNextColumn(fts, &it, &column))
            best = std::min(best, column);
        rank = std::max(rank, best);
    }
    sqlite3_result_int(ctx, rank);
}

// The full-text module's interface for auxiliary functions; null without the module.
fts5_api* fullTextApi(sqlite3* db)
{
    fts5_api* api = nullptr;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT fts5(?1)", -1, &stmt, nullptr) != SQLITE_OK)
        return nullptr;
    sqlite3_bind_pointer(stmt, 1, static_cast<void*>(&api), "fts5_api_ptr", nullptr);
    sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    return api;
}

} // namespace

const QStringList& Database::dataModelTables()
{
    static const QStringList tables{
        QStringLiteral("Drinks"),
        QStringLiteral("DrinkRel"),
        QStringLiteral("Ingredients"),
        QStringLiteral("DrinkTypes"),
        QStringLiteral("IngTypes"),
        QStringLiteral("UnitTypes"),
        QStringLiteral("Constants"),
        QStringLiteral("SavedSearch"),
        QStringLiteral("SavedSearchDef"),
        QStringLiteral("tmp_ShopList"),
        // The list of drinks whose Quick Find words changed, which the file's triggers keep.
        QStringLiteral("DrinkWordsStale"),
    };
    return tables;
}

Status Database::prepareConnection()
{
    sqlite3_extended_result_codes(m_db, 1);
    // Defensive: no writing the schema table by hand, no shadow tables, no double-quoted
    // string literal tricks in the schema; an untrusted schema runs only harmless functions.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 1, nullptr);
    sqlite3_limit(m_db, SQLITE_LIMIT_ATTACHED, 0);
    // No text or blob of a drink database comes near this; a query that makes one is stopped.
    sqlite3_limit(m_db, SQLITE_LIMIT_LENGTH, 16 << 20);
    sqlite3_set_authorizer(m_db, authorize, this);
    m_guard = Guard::Setup;
    // The bounds of every statement (engine.h): its time, the engine's memory, the wait for
    // another program's lock.
    static const bool heapLimited = [] {
        sqlite3_soft_heap_limit64(kHeapLimitBytes / 4);
        sqlite3_hard_heap_limit64(kHeapLimitBytes);
        return true;
    }();
    (void)heapLimited;
    sqlite3_progress_handler(m_db, 2000, &Database::onProgress, this);
    sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &Database::onTrace, this);
    sqlite3_busy_handler(m_db, &Database::onBusy, this);
    constexpr int textFlags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    sqlite3_create_function(m_db, "like", 2, textFlags, nullptr, likeFunction, nullptr, nullptr);
    sqlite3_create_function(m_db, "like", 3, textFlags, nullptr, likeFunction, nullptr, nullptr);
    sqlite3_create_function(m_db, "fold", 1, textFlags, nullptr, foldFunction, nullptr, nullptr);
    sqlite3_create_function(m_db, "sortkey", 1, textFlags, nullptr, sortKeyFunction, nullptr, nullptr);
    if (fts5_api* api = fullTextApi(m_db); api && api->iVersion >= 2)
        api->xCreateFunction(api, "wordrank", nullptr, wordRankFunction, nullptr);
    // Files of earlier versions declared their names with this collation.
    sqlite3_create_collation(m_db, "QNOCASE", SQLITE_UTF8, nullptr, noCaseCollation);
    // A file that is not a database fails here, on its first read; so does a file whose
    // rollback journal must be rolled back on a connection that cannot write.
    Result<QVariant> probe = scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    if (!probe)
        return probe.error();
    return {};
}

} // namespace qfx::db
