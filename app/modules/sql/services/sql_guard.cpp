#include "services/sql_guard.h"

#include "utils/number_text.h"

#include <QDeadlineTimer>
#include <QHash>

#include <sqlite3.h>

namespace {

// Lengths and depths far above anything the exercises need, far below what hurts.
void applyLimits(sqlite3 *db, bool denyAttach)
{
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, 1'000'000);
    sqlite3_limit(db, SQLITE_LIMIT_SQL_LENGTH, 100'000);
    sqlite3_limit(db, SQLITE_LIMIT_COLUMN, 500);
    sqlite3_limit(db, SQLITE_LIMIT_EXPR_DEPTH, 100);
    sqlite3_limit(db, SQLITE_LIMIT_COMPOUND_SELECT, 50);
    sqlite3_limit(db, SQLITE_LIMIT_FUNCTION_ARG, 32);
    sqlite3_limit(db, SQLITE_LIMIT_LIKE_PATTERN_LENGTH, 1000);
    sqlite3_limit(db, SQLITE_LIMIT_VARIABLE_NUMBER, 100);
    sqlite3_limit(db, SQLITE_LIMIT_TRIGGER_DEPTH, 10);
    if (denyAttach)
        sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
}

QString fromUtf8(const void *text, int bytes)
{
    return QString::fromUtf8(static_cast<const char *>(text), bytes);
}

} // namespace

GuardedSqlite::GuardedSqlite(sqlite3 *db, const SqlGuardOptions &options) : m_db(db), m_options(options) {}

GuardedSqlite::~GuardedSqlite()
{
    if (m_db)
        sqlite3_close_v2(m_db);
}

std::unique_ptr<GuardedSqlite> GuardedSqlite::openMemory(const SqlGuardOptions &options)
{
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY, nullptr);
    std::unique_ptr<GuardedSqlite> guarded(new GuardedSqlite(db, options));
    if (rc != SQLITE_OK)
        guarded->fail(rc);
    guarded->configure(false);
    return guarded;
}

std::unique_ptr<GuardedSqlite> GuardedSqlite::openFile(const QString &path, const SqlGuardOptions &options, bool readOnly)
{
    sqlite3 *db = nullptr;
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) | SQLITE_OPEN_NOFOLLOW;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    std::unique_ptr<GuardedSqlite> guarded(new GuardedSqlite(db, options));
    if (rc != SQLITE_OK)
        guarded->fail(rc);
    guarded->configure(true);
    return guarded;
}

void GuardedSqlite::configure(bool fileDb)
{
    int ignored = 0;
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, &ignored);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, &ignored);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, &ignored);
    sqlite3_enable_load_extension(m_db, 0);
    applyLimits(m_db, m_options.denyAttach);
    sqlite3_progress_handler(m_db, 1000, &GuardedSqlite::progress, this);
    if (m_options.denyAttach)
        sqlite3_set_authorizer(m_db, &GuardedSqlite::authorize, this);
    if (fileDb)
        execTrusted(QStringLiteral("PRAGMA trusted_schema = OFF;"));
}

int GuardedSqlite::progress(void *self)
{
    auto *guard = static_cast<GuardedSqlite *>(self);
    if (guard->m_deadline && QDeadlineTimer::current().deadline() > guard->m_deadline) {
        guard->m_interrupted = true;
        return 1;
    }
    return 0;
}

int GuardedSqlite::authorize(void *self, int action, const char *, const char *, const char *, const char *)
{
    auto *guard = static_cast<GuardedSqlite *>(self);
    if ((action == SQLITE_ATTACH || action == SQLITE_DETACH) && !guard->m_allowAttach)
        return SQLITE_DENY;
    return SQLITE_OK;
}

void GuardedSqlite::allowInternalAttach(bool allow)
{
    m_allowAttach = allow;
    if (m_options.denyAttach)
        sqlite3_limit(m_db, SQLITE_LIMIT_ATTACHED, allow ? 1 : 0);
}

void GuardedSqlite::fail(int rc, const SqlGuardTexts *texts)
{
    const bool timedOut = m_interrupted || rc == SQLITE_INTERRUPT;
    m_interrupted = false;
    m_deadline = 0;
    if (timedOut && texts && !texts->interrupted.isEmpty())
        throw SqlRunException(texts->interrupted);
    if (!m_db)
        throw SqlRunException(QString::fromUtf8(sqlite3_errstr(rc)));
    throw SqlRunException(QString::fromUtf8(sqlite3_errmsg(m_db)));
}

void GuardedSqlite::execTrusted(const QString &sql)
{
    m_interrupted = false;
    m_deadline = QDeadlineTimer::current().deadline() + m_options.budgetMs;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    m_deadline = 0;
    if (rc != SQLITE_OK)
        fail(rc);
}

qint64 GuardedSqlite::totalChanges() const
{
    return sqlite3_total_changes64(m_db);
}

qint64 GuardedSqlite::lastChanges() const
{
    return sqlite3_changes64(m_db);
}

QString GuardedSqlite::cellText(int type, qint64 integer, double real, const QString &text, const QByteArray &blob)
{
    switch (type) {
    case SQLITE_NULL:
        return QStringLiteral("NULL");
    case SQLITE_INTEGER:
        return QString::number(integer);
    case SQLITE_FLOAT:
        return numberText(real);
    case SQLITE_BLOB: {
        QStringList bytes;
        bytes.reserve(blob.size());
        for (const char byte : blob)
            bytes << QString::number(static_cast<unsigned char>(byte));
        return QLatin1Char('[') + bytes.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    default:
        return text;
    }
}

SqlStatementOutcome GuardedSqlite::run(const QString &sql, const SqlGuardTexts &texts, const QVariantList &binds)
{
    struct Finalizer {
        sqlite3_stmt *stmt = nullptr;
        ~Finalizer() { sqlite3_finalize(stmt); }
    } first, rest;

    const QByteArray utf8 = sql.toUtf8();
    const char *tail = nullptr;
    m_interrupted = false;
    m_deadline = QDeadlineTimer::current().deadline() + m_options.budgetMs;
    int rc = sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &first.stmt, &tail);
    if (rc != SQLITE_OK)
        fail(rc, &texts);
    // Whatever follows the first statement must be blanks or comments only.
    if (tail && *tail) {
        rc = sqlite3_prepare_v2(m_db, tail, -1, &rest.stmt, nullptr);
        if (rc != SQLITE_OK || rest.stmt) {
            m_deadline = 0;
            throw SqlRunException(texts.oneStatementOnly);
        }
    }
    SqlStatementOutcome outcome;
    if (!first.stmt) {
        m_deadline = 0;
        return outcome;
    }
    for (int i = 0; i < binds.size(); ++i) {
        const QVariant &value = binds.at(i);
        const int index = i + 1;
        if (value.isNull())
            sqlite3_bind_null(first.stmt, index);
        else if (value.typeId() == QMetaType::QByteArray)
            sqlite3_bind_blob64(first.stmt, index, value.toByteArray().constData(), value.toByteArray().size(), SQLITE_TRANSIENT);
        else if (value.typeId() == QMetaType::Double)
            sqlite3_bind_double(first.stmt, index, value.toDouble());
        else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong)
            sqlite3_bind_int64(first.stmt, index, value.toLongLong());
        else
            sqlite3_bind_text(first.stmt, index, value.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
    }

    const int columnCount = sqlite3_column_count(first.stmt);
    outcome.hasTable = columnCount > 0;
    // For each column, the column whose value it shows.
    QList<int> source(columnCount);
    for (int c = 0; c < columnCount; ++c) {
        outcome.table.columns << QString::fromUtf8(sqlite3_column_name(first.stmt, c));
        source[c] = c;
    }
    if (m_options.duplicateNamesShowLast) {
        QHash<QString, int> last;
        for (int c = 0; c < columnCount; ++c)
            last.insert(outcome.table.columns.at(c), c);
        for (int c = 0; c < columnCount; ++c)
            source[c] = last.value(outcome.table.columns.at(c));
    }

    while ((rc = sqlite3_step(first.stmt)) == SQLITE_ROW) {
        if (outcome.table.rows.size() >= m_options.maxRows) {
            m_deadline = 0;
            throw SqlRunException(texts.tooManyRows);
        }
        QStringList row;
        row.reserve(columnCount);
        for (int c = 0; c < columnCount; ++c) {
            const int s = source[c];
            const int type = sqlite3_column_type(first.stmt, s);
            QString text;
            QByteArray blob;
            if (type == SQLITE_TEXT)
                text = fromUtf8(sqlite3_column_text(first.stmt, s), sqlite3_column_bytes(first.stmt, s));
            else if (type == SQLITE_BLOB)
                blob = QByteArray(static_cast<const char *>(sqlite3_column_blob(first.stmt, s)), sqlite3_column_bytes(first.stmt, s));
            row << cellText(type, sqlite3_column_int64(first.stmt, s), sqlite3_column_double(first.stmt, s), text, blob);
        }
        outcome.table.rows << row;
    }
    if (rc != SQLITE_DONE)
        fail(rc, &texts);
    m_deadline = 0;
    outcome.changes = sqlite3_changes64(m_db);
    return outcome;
}

QString sqlChapterName(SqlChapter chapter)
{
    static const char *const names[] = {"select", "where", "orderLimit", "aggregates", "groupBy", "join", "dml", "ddl"};
    return QStringLiteral("SqlChapter.") + QLatin1String(names[int(chapter)]);
}
