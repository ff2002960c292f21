/*
 * Runs SQL on an SQLite connection and stops it when it takes too long, allocates too much,
 * returns too many rows or uses something off the lists. run(), writes() and execTrusted() each
 * open a ChargeScope, call start() to set the deadline and clear the flags, then prepare or
 * execute. Meanwhile the engine calls back into progress() and authorize(), which set a flag and
 * abort. fail() turns the flags into one exception, and finish() clears the deadline. The
 * allocator wrappers find the running call's charge through a thread-local pointer.
 */
#include "services/sql_guard.h"

#include "utils/number_text.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QSet>

#include <algorithm>

#include <sqlite3.h>
#include <nlohmann/json.hpp>

namespace {

// What learner SQL may call: the core, date, aggregate, window and math functions. Whatever is
// missing here (fts3_tokenizer, load_extension, the sqlite_* introspection, JSON, full text)
// is refused by name.
const QSet<QString> &allowedFunctions()
{
    // Entries must be lower case, because authorize() lowers a name before looking it up here.
    static const QSet<QString> names{
        // scalar
        "abs", "changes", "char", "coalesce", "format", "glob", "hex", "ifnull", "iif", "instr", "last_insert_rowid",
        "length", "like", "likelihood", "likely", "lower", "ltrim", "max", "min", "nullif", "printf", "quote", "random",
        "randomblob", "replace", "round", "rtrim", "sign", "soundex", "substr", "substring", "total_changes", "trim",
        "typeof", "unicode", "unlikely", "upper", "zeroblob", "match",
        // date and time
        "date", "time", "datetime", "julianday", "unixepoch", "strftime", "current_date", "current_time",
        "current_timestamp",
        // aggregate and window
        "avg", "count", "group_concat", "sum", "total", "row_number", "rank", "dense_rank", "percent_rank",
        "cume_dist", "ntile", "lag", "lead", "first_value", "last_value", "nth_value",
        // math
        "acos", "acosh", "asin", "asinh", "atan", "atan2", "atanh", "ceil", "ceiling", "cos", "cosh", "degrees", "exp",
        "floor", "ln", "log", "log10", "log2", "mod", "pi", "pow", "power", "radians", "sin", "sinh", "sqrt", "tan",
        "tanh", "trunc",
        // the engine's own, for ALTER TABLE (a statement cannot call them itself)
        "sqlite_rename_column", "sqlite_rename_table", "sqlite_rename_test", "sqlite_rename_quotefix",
        "sqlite_drop_column"};
    return names;
}

// Pragmas that describe the schema or check the file; their argument names a table or index.
const QSet<QString> &describingPragmas()
{
    static const QSet<QString> names{"table_info", "table_xinfo", "table_list", "index_list", "index_info",
                                     "index_xinfo", "foreign_key_list", "foreign_key_check", "integrity_check",
                                     "quick_check"};
    return names;
}

// Settings a learner may read; only the first two may also be set.
const QSet<QString> &readablePragmas()
{
    static const QSet<QString> names{"foreign_keys", "user_version", "cache_size", "page_count", "page_size",
                                     "encoding", "journal_mode", "freelist_count"};
    return names;
}

bool pragmaAllowed(const QString &name, const char *value)
{
    if (describingPragmas().contains(name))
        return true;
    if (!readablePragmas().contains(name))
        return false;
    return !value || name == QLatin1String("foreign_keys") || name == QLatin1String("user_version");
}

// The engine's allocator, wrapped so that what a guarded call allocates is charged to that call
// alone, on its own thread: a learner statement reaching its bound fails by itself, while the
// app's own connections on other threads allocate freely (a process-wide heap limit would make
// their writes fail too).
thread_local SqlMemoryCharge *t_charge = nullptr;
// The engine's original methods, which the wrappers below forward to; they have to be stored here
// before the wrappers are installed.
sqlite3_mem_methods g_engineAllocator{};

// Without a charge on this thread, or with a bound of 0, nothing is refused.
void *chargedMalloc(int bytes)
{
    SqlMemoryCharge *charge = t_charge;
    // With a bound of 1000 and 900 used, a request for 200 would reach 1100 and is refused; one
    // for 100 just fits.
    if (charge && charge->bound > 0 && charge->used + bytes > charge->bound) {
        charge->refused = true;
        return nullptr;
    }
    void *block = g_engineAllocator.xMalloc(bytes);
    // Charges the block's real size, which may exceed the request, so that chargedFree() takes off
    // the same amount.
    if (block && charge)
        charge->used += g_engineAllocator.xSize(block);
    return block;
}

void chargedFree(void *block)
{
    // The size has to be read while the block still exists.
    if (block && t_charge)
        t_charge->used -= g_engineAllocator.xSize(block);
    g_engineAllocator.xFree(block);
}

// Charges only the change in size. On refusal the old block stays valid and charged, as a failed
// realloc requires.
void *chargedRealloc(void *block, int bytes)
{
    SqlMemoryCharge *charge = t_charge;
    if (!charge)
        return g_engineAllocator.xRealloc(block, bytes);
    const int before = block ? g_engineAllocator.xSize(block) : 0;
    // The old size is taken off first: with 900 used and a bound of 1000, growing a block from 300
    // to 500 would reach 1100 and is refused, while growing it to 400 reaches exactly 1000 and
    // passes.
    if (charge->bound > 0 && charge->used - before + bytes > charge->bound) {
        charge->refused = true;
        return nullptr;
    }
    void *moved = g_engineAllocator.xRealloc(block, bytes);
    if (moved)
        charge->used += g_engineAllocator.xSize(moved) - before;
    return moved;
}

// Only possible before the engine starts, so it runs when the library loads.
bool installChargedAllocator()
{
    sqlite3_mem_methods methods{};
    // Fetches the engine's default methods; sqlite3_config fails once the engine is initialised.
    if (sqlite3_config(SQLITE_CONFIG_GETMALLOC, &methods) != SQLITE_OK || !methods.xMalloc)
        return false;
    g_engineAllocator = methods;
    // Only these three are replaced; size, rounding and start-up methods stay the engine's own.
    methods.xMalloc = chargedMalloc;
    methods.xFree = chargedFree;
    methods.xRealloc = chargedRealloc;
    return sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
}

// False means the wrappers are not in place; memoryTaken() and prepareBounded() then fall back to
// the engine's process-wide count.
const bool g_charged = installChargedAllocator();

// Charges the engine's allocations on this thread to one guarded call while it runs; past
// `bound` they fail, so the call cannot overshoot between two looks of the progress handler.
class ChargeScope {
public:
    ChargeScope(SqlMemoryCharge &charge, qint64 bound) : m_outer(t_charge)
    {
        // Each call starts from zero, so neither use nor a refusal carries over from the one
        // before.
        charge = {};
        charge.bound = std::max<qint64>(bound, 0);
        t_charge = &charge;
    }
    // Puts back the enclosing charge, or null, also when an exception leaves the scope.
    ~ChargeScope() { t_charge = m_outer; }
    // A copy would restore the pointer a second time.
    ChargeScope(const ChargeScope &) = delete;
    ChargeScope &operator=(const ChargeScope &) = delete;

private:
    SqlMemoryCharge *m_outer;
};

// Lengths and depths far above anything the exercises need, far below what hurts.
void applyLimits(sqlite3 *db, bool denyAttach)
{
    // Caps a single string, blob or row in bytes, so zeroblob(2000000) fails even if the memory
    // bound would allow it.
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, 1'000'000);
    sqlite3_limit(db, SQLITE_LIMIT_SQL_LENGTH, 100'000);
    sqlite3_limit(db, SQLITE_LIMIT_COLUMN, 500);
    sqlite3_limit(db, SQLITE_LIMIT_EXPR_DEPTH, 100);
    sqlite3_limit(db, SQLITE_LIMIT_COMPOUND_SELECT, 50);
    sqlite3_limit(db, SQLITE_LIMIT_FUNCTION_ARG, 32);
    sqlite3_limit(db, SQLITE_LIMIT_LIKE_PATTERN_LENGTH, 1000);
    sqlite3_limit(db, SQLITE_LIMIT_VARIABLE_NUMBER, 100);
    sqlite3_limit(db, SQLITE_LIMIT_TRIGGER_DEPTH, 10);
    // This limit works besides the authorizer; allowInternalAttach() has to lift both.
    if (denyAttach)
        sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
}

// Takes the byte count from the engine, so text with an embedded zero character is not cut short.
QString fromUtf8(const void *text, int bytes)
{
    return QString::fromUtf8(static_cast<const char *>(text), bytes);
}

} // namespace

GuardedSqlite::GuardedSqlite(sqlite3 *db, const SqlGuardOptions &options) : m_db(db), m_options(options)
{
    // The static's initialiser runs once per process, so the warning appears at most once however
    // many connections are opened.
    static const bool told = [] {
        if (!g_charged)
            qWarning("SQLite started before the SQL guard could wrap its allocator: learner statements are bounded "
                     "by the process's total memory only");
        return true;
    }();
    Q_UNUSED(told);
}

GuardedSqlite::~GuardedSqlite()
{
    // close_v2 accepts a connection that still has open statements and releases it when the last
    // one is finalized.
    if (m_db)
        sqlite3_close_v2(m_db);
}

std::unique_ptr<GuardedSqlite> GuardedSqlite::openMemory(const SqlGuardOptions &options)
{
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY, nullptr);
    // The handle is wrapped before the result is tested: a failed open can still return a handle,
    // and the destructor closes it when fail() throws.
    std::unique_ptr<GuardedSqlite> guarded(new GuardedSqlite(db, options));
    if (rc != SQLITE_OK)
        guarded->fail(rc);
    guarded->configure(false);
    return guarded;
}

std::unique_ptr<GuardedSqlite> GuardedSqlite::openFile(const QString &path, const SqlGuardOptions &options, bool readOnly)
{
    sqlite3 *db = nullptr;
    // A read-only open does not create a missing file, and a path that is a symbolic link is
    // refused in both modes.
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) | SQLITE_OPEN_NOFOLLOW;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    std::unique_ptr<GuardedSqlite> guarded(new GuardedSqlite(db, options));
    if (rc != SQLITE_OK)
        guarded->fail(rc);
    guarded->configure(true);
    return guarded;
}

// Sets up a new connection before any other SQL runs on it. The callbacks receive `this`, so the
// object must keep its address while the connection is open.
void GuardedSqlite::configure(bool fileDb)
{
    int ignored = 0;
    // Defensive mode blocks statements that could corrupt the file on purpose, such as direct
    // writes to the schema table.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, &ignored);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, &ignored);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, &ignored);
    // The two-argument fts3_tokenizer would let a statement replace a tokenizer's code pointer.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0, &ignored);
    sqlite3_enable_load_extension(m_db, 0);
    applyLimits(m_db, m_options.denyAttach);
    // The engine calls progress() about every 1000 of its virtual machine steps; a smaller number
    // reacts sooner but costs more.
    sqlite3_progress_handler(m_db, 1000, &GuardedSqlite::progress, this);
    sqlite3_set_authorizer(m_db, &GuardedSqlite::authorize, this);
    if (fileDb)
        execTrusted(QStringLiteral("PRAGMA trusted_schema = OFF;"));
}

// Returning non-zero makes the running statement end with SQLITE_INTERRUPT; the flag set before it
// tells fail() which bound was hit.
int GuardedSqlite::progress(void *self)
{
    auto *guard = static_cast<GuardedSqlite *>(self);
    // A deadline of 0 means that no call is running.
    if (!guard->m_deadline)
        return 0;
    if (QDeadlineTimer::current().deadline() > guard->m_deadline) {
        guard->m_interrupted = true;
        return 1;
    }
    if (guard->m_options.memoryBytes > 0 && guard->memoryTaken() > guard->m_options.memoryBytes) {
        guard->m_outOfMemory = true;
        return 1;
    }
    return 0;
}

int GuardedSqlite::authorize(void *self, int action, const char *first, const char *second, const char *, const char *)
{
    auto *guard = static_cast<GuardedSqlite *>(self);
    // Set only while execTrusted() runs, which skips the lists as well as the time and memory
    // tests here.
    if (guard->m_trusted)
        return SQLITE_OK;
    // Called all through a statement's preparation, which the progress handler does not see.
    if (guard->m_deadline && QDeadlineTimer::current().deadline() > guard->m_deadline) {
        guard->m_interrupted = true;
        return SQLITE_DENY;
    }
    // m_prepareStart is -1 outside prepareBounded(), so the preparation's share is tested only
    // during one.
    if (guard->m_prepareStart >= 0 && guard->m_options.prepareMemoryBytes > 0
        && guard->memoryTaken() - guard->m_prepareStart > guard->m_options.prepareMemoryBytes) {
        guard->m_outOfMemory = true;
        return SQLITE_DENY;
    }
    switch (action) {
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
        // Attaching passes if the options allow it or while allowInternalAttach(true) is in force.
        return guard->m_options.denyAttach && !guard->m_allowAttach ? SQLITE_DENY : SQLITE_OK;
    case SQLITE_FUNCTION: {
        const QString name = QString::fromUtf8(second ? second : "").toLower();
        if (allowedFunctions().contains(name))
            return SQLITE_OK;
        // Kept so that fail() can name the culprit, for example load_extension().
        guard->m_refused = name + QStringLiteral("()");
        return SQLITE_DENY;
    }
    case SQLITE_PRAGMA: {
        const QString name = QString::fromUtf8(first ? first : "").toLower();
        if (pragmaAllowed(name, second))
            return SQLITE_OK;
        guard->m_refused = QStringLiteral("PRAGMA ") + name;
        if (second)
            guard->m_refused += QStringLiteral(" = ") + QString::fromUtf8(second);
        return SQLITE_DENY;
    }
    // Reads, writes and schema changes are not restricted here.
    default:
        return SQLITE_OK;
    }
}

// Any code other than es and en gets the German text.
QString GuardedSqlite::refusedText(const QString &languageCode, const QString &what)
{
    if (languageCode == QLatin1String("es"))
        return QStringLiteral("%1 no está permitido aquí.").arg(what);
    if (languageCode == QLatin1String("en"))
        return QStringLiteral("%1 is not allowed here.").arg(what);
    return QStringLiteral("%1 ist hier nicht erlaubt.").arg(what);
}

QString GuardedSqlite::tooMuchMemoryText(const QString &languageCode)
{
    if (languageCode == QLatin1String("es"))
        return QStringLiteral("Consulta cancelada: necesita demasiada memoria.");
    if (languageCode == QLatin1String("en"))
        return QStringLiteral("Query aborted: it needs too much memory.");
    return QStringLiteral("Abfrage abgebrochen: Sie braucht zu viel Speicher.");
}

bool GuardedSqlite::memoryIsCharged()
{
    return g_charged;
}

// With the wrappers in place this is the current call's own net use. Otherwise it is the growth of
// the whole process since start(), which includes other connections.
qint64 GuardedSqlite::memoryTaken() const
{
    return g_charged ? m_charge.used : sqlite3_memory_used() - m_memoryAtStart;
}

// Has an effect only with denyAttach. The permission lasts until the call is repeated with false.
void GuardedSqlite::allowInternalAttach(bool allow)
{
    m_allowAttach = allow;
    if (m_options.denyAttach)
        sqlite3_limit(m_db, SQLITE_LIMIT_ATTACHED, allow ? 1 : 0);
}

// Must come before any preparation, or old flags would be reported for the new statement. The
// deadline is an absolute time in milliseconds.
void GuardedSqlite::start()
{
    m_interrupted = false;
    m_outOfMemory = false;
    m_refused.clear();
    m_memoryAtStart = sqlite3_memory_used();
    m_deadline = QDeadlineTimer::current().deadline() + m_options.budgetMs;
}

// m_refused stays set until the next start().
void GuardedSqlite::finish()
{
    m_deadline = 0;
    m_interrupted = false;
    m_outOfMemory = false;
}

// Prepares under a tighter memory bound that holds for this step only; a share of 0 or less means
// no extra bound.
int GuardedSqlite::prepareBounded(const char *sql, int bytes, sqlite3_stmt **stmt, const char **tail)
{
    if (m_options.prepareMemoryBytes <= 0)
        return sqlite3_prepare_v2(m_db, sql, bytes, stmt, tail);
    // Preparing cannot be interrupted: its allocations fail once it has taken its share.
    m_prepareStart = memoryTaken();
    m_charge.refused = false;
    const qint64 callBound = m_charge.bound;
    // The share counts from what is already used, but never beyond the call's bound: with 200
    // used, a share of 500 and a call bound of 600, the limit is 600 and not 700.
    qint64 bound = m_charge.used + m_options.prepareMemoryBytes;
    if (callBound > 0)
        bound = std::min(bound, callBound);
    m_charge.bound = g_charged ? bound : 0;
    const int rc = sqlite3_prepare_v2(m_db, sql, bytes, stmt, tail);
    // Execution goes on under the whole call's bound.
    m_charge.bound = callBound;
    m_prepareStart = -1;
    // A refused allocation can surface under another error code, so the charge's own flag is
    // looked at too.
    if (rc == SQLITE_NOMEM || (rc != SQLITE_OK && m_charge.refused))
        m_outOfMemory = true;
    return rc;
}

// Always throws. Without `texts`, or when the matching text is empty, the engine's message is
// used.
void GuardedSqlite::fail(int rc, const SqlGuardTexts *texts)
{
    // The flags are copied before finish() clears them. Memory is tested ahead of time because
    // progress() reports both as SQLITE_INTERRUPT.
    const bool outOfMemory = m_outOfMemory || rc == SQLITE_NOMEM || m_charge.refused;
    const bool timedOut = m_interrupted || rc == SQLITE_INTERRUPT;
    const QString refused = m_refused;
    finish();
    if (texts && outOfMemory && !texts->tooMuchMemory.isEmpty())
        throw SqlRunException(texts->tooMuchMemory);
    if (texts && timedOut && !texts->interrupted.isEmpty())
        throw SqlRunException(texts->interrupted);
    if (texts && !refused.isEmpty() && texts->refused)
        throw SqlRunException(texts->refused(refused));
    // Without a handle there is no connection to ask, so the message comes from the result code
    // alone.
    if (!m_db)
        throw SqlRunException(QString::fromUtf8(sqlite3_errstr(rc)));
    throw SqlRunException(QString::fromUtf8(sqlite3_errmsg(m_db)));
}

// Only prepares the statement and never steps it, so nothing changes. Just the first statement in
// the text is looked at.
bool GuardedSqlite::writes(const QString &sql, const SqlGuardTexts &texts)
{
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    const ChargeScope charged(m_charge, m_options.memoryBytes);
    start();
    const int rc = prepareBounded(utf8.constData(), int(utf8.size()), &stmt, nullptr);
    const bool writes = rc == SQLITE_OK && stmt && !sqlite3_stmt_readonly(stmt);
    sqlite3_finalize(stmt);
    // An ordinary error such as a typo returns false here and surfaces when the statement is run;
    // only exceeded bounds and refusals throw.
    if (rc != SQLITE_OK && (m_outOfMemory || m_interrupted || !m_refused.isEmpty()))
        fail(rc, &texts);
    finish();
    return writes;
}

// Runs the app's own SQL, which may hold several statements. The deadline and the call's memory
// bound still apply through progress() and the allocator.
void GuardedSqlite::execTrusted(const QString &sql)
{
    const ChargeScope charged(m_charge, m_options.memoryBytes);
    start();
    m_trusted = true;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    // Reset before fail() can throw, or later statements would skip authorize().
    m_trusted = false;
    if (rc != SQLITE_OK)
        fail(rc);
    finish();
}

// Counts since the connection was opened, so the difference of two readings gives the rows changed
// in between.
qint64 GuardedSqlite::totalChanges() const
{
    return sqlite3_total_changes64(m_db);
}

qint64 GuardedSqlite::lastChanges() const
{
    return sqlite3_changes64(m_db);
}

// Only the argument that matches `type` is used.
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
        // Through unsigned char, so the blob x'00FF' shows as [0, 255] and not [0, -1].
        for (const char byte : blob)
            bytes << QString::number(static_cast<unsigned char>(byte));
        return QLatin1Char('[') + bytes.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    default:
        return text;
    }
}

// Runs exactly one statement and returns its table and change count; every bound or engine error
// throws SqlRunException.
SqlStatementOutcome GuardedSqlite::run(const QString &sql, const SqlGuardTexts &texts, const QVariantList &binds)
{
    // Finalizes both statements on every way out, exceptions included; finalizing null does
    // nothing.
    struct Finalizer {
        sqlite3_stmt *stmt = nullptr;
        ~Finalizer() { sqlite3_finalize(stmt); }
    } first, rest;

    const QByteArray utf8 = sql.toUtf8();
    const char *tail = nullptr;
    const ChargeScope charged(m_charge, m_options.memoryBytes);
    start();
    int rc = prepareBounded(utf8.constData(), int(utf8.size()), &first.stmt, &tail);
    if (rc != SQLITE_OK)
        fail(rc, &texts);
    // Whatever follows the first statement must be blanks or comments only.
    if (tail && *tail) {
        // `tail` points into utf8, which therefore has to outlive this call. Blanks and comments
        // prepare to no statement, so SELECT 1; -- done passes, while SELECT 1; SELECT 2 is
        // refused before the first one runs.
        rc = prepareBounded(tail, -1, &rest.stmt, nullptr);
        if (rc != SQLITE_OK || rest.stmt) {
            finish();
            throw SqlRunException(texts.oneStatementOnly);
        }
    }
    SqlStatementOutcome outcome;
    // Empty or comment-only SQL has nothing to run and is not an error.
    if (!first.stmt) {
        finish();
        return outcome;
    }
    // SQLite counts parameters from 1. SQLITE_TRANSIENT makes it copy the bytes, because the
    // temporaries they come from are gone after each call.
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
    // True also for a query without rows; a plain INSERT or CREATE has no columns.
    outcome.hasTable = columnCount > 0;
    // For each column, the column whose value it shows.
    QList<int> source(columnCount);
    for (int c = 0; c < columnCount; ++c) {
        outcome.table.columns << QString::fromUtf8(sqlite3_column_name(first.stmt, c));
        source[c] = c;
    }
    // For columns id, name, id the last index per name is kept, so source becomes 2, 1, 2 and both
    // id columns show the third value.
    if (m_options.duplicateNamesShowLast) {
        QHash<QString, int> last;
        for (int c = 0; c < columnCount; ++c)
            last.insert(outcome.table.columns.at(c), c);
        for (int c = 0; c < columnCount; ++c)
            source[c] = last.value(outcome.table.columns.at(c));
    }

    while ((rc = sqlite3_step(first.stmt)) == SQLITE_ROW) {
        // Tested before the row is added: with a maximum of 500, exactly 500 rows pass and the
        // 501st throws.
        if (outcome.table.rows.size() >= m_options.maxRows) {
            finish();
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
    // Anything but SQLITE_DONE is an error or an abort by a callback; the rows read so far are
    // dropped.
    if (rc != SQLITE_DONE)
        fail(rc, &texts);
    finish();
    // The engine updates this count only for INSERT, UPDATE and DELETE, so after a SELECT it is
    // still that of the last such statement.
    outcome.changes = sqlite3_changes64(m_db);
    return outcome;
}

QString sqlChapterName(SqlChapter chapter)
{
    // Indexed by the enum's number, so the list has to follow the enum's order and grow with it;
    // index 5 gives SqlChapter.join.
    static const char *const names[] = {"select", "where", "orderLimit", "aggregates", "groupBy", "join", "dml", "ddl"};
    return QStringLiteral("SqlChapter.") + QLatin1String(names[int(chapter)]);
}
