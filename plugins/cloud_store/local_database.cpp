/*
 * Opens the SQLite file behind the cloud store and runs cached statements and write transactions
 * on it. Database::open() makes the file private, looks at its first bytes, then lets
 * checkAndPrepare() refuse it, create the schema or upgrade it before the connection is handed
 * out. A failing statement ends in fail(), which throws the fitting CloudError. Writes go through
 * WriteTxn, which calls beginWrite(), commitWrite() and rollbackWrite(); GroupedWrites turns these
 * into savepoints while a group is open. Connections share one table of open files, guarded by a
 * mutex.
 */
#include "plugins/cloud_store/local_database.h"

#include "plugins/cloud_store/document_engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace veltaro::cloud::local {

namespace {

constexpr char kSchema[] = R"sql(
CREATE TABLE docs(
  id INTEGER PRIMARY KEY,
  parent TEXT NOT NULL,
  name TEXT NOT NULL,
  data BLOB NOT NULL,
  version INTEGER NOT NULL,
  create_time INTEGER NOT NULL,
  update_time INTEGER NOT NULL,
  UNIQUE(parent, name)
);
CREATE TABLE meta(key TEXT PRIMARY KEY, value BLOB NOT NULL);
CREATE TABLE auth_profiles(
  uid TEXT PRIMARY KEY,
  name TEXT NOT NULL,
  name_key TEXT NOT NULL UNIQUE,
  password_hash TEXT NOT NULL,
  created INTEGER NOT NULL
);
CREATE TABLE auth_sessions(
  token_hash BLOB PRIMARY KEY,
  uid TEXT NOT NULL REFERENCES auth_profiles(uid) ON DELETE CASCADE,
  created INTEGER NOT NULL
);
)sql";

// The index of the documents' fields: one key for a field's value in a collection (see
// DocumentEngine), in the order of the documents' names; nothing beside it.
constexpr char kIndexTable[] = R"sql(
CREATE TABLE doc_fields(
  key INTEGER NOT NULL,
  name TEXT NOT NULL,
  doc INTEGER NOT NULL,
  PRIMARY KEY(key, name, doc)
) WITHOUT ROWID;
)sql";

static_assert(Database::kApplicationId == 1447382083, "the schema statement below repeats the id");

// The length is given because the terminating zero byte belongs to the header: 15 characters and
// the zero make 16 bytes.
const QByteArray kSqliteHeader("SQLite format 3\0", 16);

// Files open in this process, by path, with their number of connections. The first open of a
// file checks its integrity; a check reads the whole file, so the opens that follow while it
// stays open do not repeat it.
QHash<QString, int> &openFiles()
{
    static auto *files = new QHash<QString, int>;
    return *files;
}

// Connections may be opened and closed on different threads, so each use of openFiles() holds this
// lock.
QMutex &openFilesLock()
{
    static QMutex lock;
    return lock;
}

// checkAndPrepare() recognises a refusal by the words "left untouched" in this message; change
// them in both places together.
[[noreturn]] void refuse(const QString &path, const QString &why)
{
    throw CloudError(CloudError::Code::Internal,
                     QStringLiteral("The cloud database %1 %2. It was left untouched; move it away to start with an empty store.")
                         .arg(QDir::toNativeSeparators(path), why));
}

// The last level is created readable by the user only; existing folders are left as they are.
bool makePrivateFolder(const QString &dir)
{
    if (QFileInfo(dir).isDir())
        return true;
    if (!QDir().mkpath(QFileInfo(dir).path()))
        return false;
    // mkpath() gives the parents the default mode, so the last level is made here with 0700. When
    // mkdir fails because someone else made the folder meanwhile, the second isDir() still counts
    // that as success.
    return ::mkdir(QFile::encodeName(dir).constData(), 0700) == 0 || QFileInfo(dir).isDir();
}

// Creates the file empty with mode 0600, or takes group and other rights off an existing one.
void makePrivateFile(const QString &path, bool create)
{
    const QByteArray name = QFile::encodeName(path);
    if (create) {
        // O_EXCL lets the call fail rather than open a file that has appeared since the caller
        // looked. Failure is not reported here; the SQLite open that follows throws if the file
        // cannot be used.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0)
            ::close(fd);
        return;
    }
    struct stat st {};
    // lstat does not follow a symbolic link, so a link is not a regular file here and is skipped.
    // The mask keeps the owner's bits: 0644 becomes 0600, while a file already at 0600 is not
    // touched.
    if (::lstat(name.constData(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & (S_IRWXG | S_IRWXO)))
        ::chmod(name.constData(), st.st_mode & S_IRWXU);
}

// ---- SQLite ----------------------------------------------------------------------------

class SqliteDatabase;

// Owns one compiled statement and finalizes it. The objects live in the cache of their
// SqliteDatabase, so the reference to it stays valid.
class SqliteStatement final : public Statement {
public:
    SqliteStatement(SqliteDatabase &db, sqlite3_stmt *stmt) : m_db(db), m_stmt(stmt) {}
    ~SqliteStatement() override { sqlite3_finalize(m_stmt); }

    void bindInt(int i, qint64 v) override { checked(sqlite3_bind_int64(m_stmt, i, v)); }
    void bindReal(int i, double v) override { checked(sqlite3_bind_double(m_stmt, i, v)); }
    void bindText(int i, const QString &v) override
    {
        const QByteArray utf8 = v.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes during the call; the local array is gone
        // before the statement runs.
        checked(sqlite3_bind_text(m_stmt, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
    }
    void bindBlob(int i, const QByteArray &v) override
    {
        checked(sqlite3_bind_blob(m_stmt, i, v.constData(), int(v.size()), SQLITE_TRANSIENT));
    }
    void bindNull(int i) override { checked(sqlite3_bind_null(m_stmt, i)); }
    bool step() override;
    void reset() override
    {
        sqlite3_reset(m_stmt);
        // sqlite3_reset keeps the bound values, so they are cleared separately; otherwise a
        // parameter left unbound in the next run would silently reuse the old one.
        sqlite3_clear_bindings(m_stmt);
    }

    qint64 int64(int col) const override { return sqlite3_column_int64(m_stmt, col); }
    double real(int col) const override { return sqlite3_column_double(m_stmt, col); }
    bool isNull(int col) const override { return sqlite3_column_type(m_stmt, col) == SQLITE_NULL; }
    // The last argument 0 leaves the counter running, so the figure grows over the life of the
    // statement.
    qint64 steps() const { return sqlite3_stmt_status(m_stmt, SQLITE_STMTSTATUS_VM_STEP, 0); }
    QString text(int col) const override
    {
        // The text is fetched before its length, since the fetch may convert the value to UTF-8
        // and the length must be that of the converted form. A NULL column gives a null pointer
        // and length 0, hence a null string. SQLite's buffer lasts no longer than the row, so the
        // bytes are copied.
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, col));
        return QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, col));
    }
    QByteArray blob(int col) const override
    {
        const auto *p = static_cast<const char *>(sqlite3_column_blob(m_stmt, col));
        return QByteArray(p, sqlite3_column_bytes(m_stmt, col));
    }

private:
    void checked(int rc);

    SqliteDatabase &m_db;
    sqlite3_stmt *m_stmt;
};

class SqliteDatabase final : public Database {
public:
    SqliteDatabase(sqlite3 *db, QString path) : m_db(db), m_path(std::move(path)) {}
    ~SqliteDatabase() override
    {
        // Statements are finalized first: sqlite3_close_v2 keeps a connection alive in the
        // background while any of them remains.
        qDeleteAll(m_cache);
        sqlite3_close_v2(m_db);
        // False when checkAndPrepare() threw, so a failed open does not lower a count it never
        // raised.
        if (m_registered) {
            QMutexLocker lock(&openFilesLock());
            if (--openFiles()[m_registeredKey] <= 0)
                openFiles().remove(m_registeredKey);
        }
    }

    QString clientKey() const override
    {
        // The canonical path resolves symbolic links, so two paths to one file give the same key.
        // It is empty for a file that does not exist, hence the fallback.
        const QString c = QFileInfo(m_path).canonicalFilePath();
        return c.isEmpty() ? QFileInfo(m_path).absoluteFilePath() : c;
    }
    Stmt prepare(const QByteArray &sql) override;
    void exec(const char *sql) override;
    qint64 dataVersion() override
    {
        // SQLite changes this number when another connection commits, not for commits of this one.
        // The name is qualified because the override of prepare() hides the overload for plain
        // strings.
        Stmt s = Database::prepare("PRAGMA data_version");
        return s.step() ? s.int64(0) : 0;
    }

    void checkAndPrepare(bool fresh);
    // Brings a file of an earlier schema to this one, nothing of it lost.
    void upgrade();
    // Throws the CloudError that fits an SQLite result code.
    [[noreturn]] void fail(int rc, const char *context) const;

    bool inTransaction() override { return sqlite3_get_autocommit(m_db) == 0; }
    qint64 stepsTaken() override
    {
        qint64 steps = 0;
        // Statements run through exec() are not in the cache and so are not counted.
        for (const SqliteStatement *s : std::as_const(m_cache))
            steps += s->steps();
        return steps;
    }

protected:
    // IMMEDIATE takes the write lock at the start, so waiting for another writer happens here and
    // not halfway through, and what the transaction reads cannot be changed by others before it
    // writes.
    void beginWrite() override { exec("BEGIN IMMEDIATE"); }
    void commitWrite() override { exec("COMMIT"); }
    // Calls SQLite directly because exec() may throw, which would end the program in a noexcept
    // function. The result is ignored: without an open transaction there is nothing to undo.
    void rollbackWrite() noexcept override { sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr); }

private:
    sqlite3 *m_db;
    QString m_path;
    // Owns the statements, by SQL text.
    QHash<QByteArray, SqliteStatement *> m_cache;
    bool m_registered = false;
    // Kept from the time of opening, since clientKey() looks at the file system and could give
    // another answer at closing.
    QString m_registeredKey;
};

void SqliteStatement::checked(int rc)
{
    if (rc != SQLITE_OK)
        m_db.fail(rc, "bind");
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(m_stmt);
    // The columns of this row can be read until the next step or reset.
    if (rc == SQLITE_ROW)
        return true;
    // Reset at the end, so the statement can be bound and run again.
    sqlite3_reset(m_stmt);
    if (rc == SQLITE_DONE)
        return false;
    m_db.fail(rc, "step");
}

} // namespace

std::unique_ptr<Database> Database::open(const QString &filePath)
{
    const QFileInfo info(filePath);
    if (!makePrivateFolder(info.absolutePath()))
        throw CloudError(CloudError::Code::Unavailable,
                         QStringLiteral("The folder of the cloud database cannot be created: %1").arg(info.absolutePath()));
    if (info.exists() && !info.isFile())
        refuse(filePath, QStringLiteral("is not a file"));

    // SQLite gives the -wal and -shm files the mode of the database file, so the file must be
    // private before the first open: they hold the password hashes as well.
    makePrivateFile(filePath, !info.exists());
    for (const char *suffix : {"-wal", "-shm", "-journal"}) {
        if (QFileInfo::exists(filePath + QLatin1String(suffix)))
            makePrivateFile(filePath + QLatin1String(suffix), false);
    }

    sqlite3 *raw = nullptr;
    // NOMUTEX leaves out SQLite's own locking of the connection, so two threads must not use it at
    // the same time.
    const int rc = sqlite3_open_v2(QFile::encodeName(filePath).constData(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open may still hand back a handle that has to be released; a null one is
        // accepted too.
        sqlite3_close_v2(raw);
        throw CloudError(CloudError::Code::Unavailable,
                         QStringLiteral("The cloud database %1 cannot be opened").arg(QDir::toNativeSeparators(filePath)));
    }
    // From here on the object owns the handle, so each throw below closes it.
    auto db = std::make_unique<SqliteDatabase>(raw, filePath);

    // The header is read through SQLite's own descriptor of the file: closing any other one
    // would drop the locks of every connection this process has open on it.
    bool fresh = true;
    sqlite3_file *file = nullptr;
    sqlite3_int64 size = 0;
    if (sqlite3_file_control(raw, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods
        || file->pMethods->xFileSize(file, &size) != SQLITE_OK)
        throw CloudError(CloudError::Code::Unavailable,
                         QStringLiteral("The cloud database %1 cannot be read").arg(QDir::toNativeSeparators(filePath)));
    // Size 0 is a file just created above, or one never written to; it stays fresh and gets the
    // schema.
    if (size > 0) {
        QByteArray header(kSqliteHeader.size(), '\0');
        // A file shorter than 16 bytes gives SHORT_READ and is refused as not a database; other
        // read errors are reported as Unavailable, since they say nothing about the content.
        const int read = file->pMethods->xRead(file, header.data(), int(header.size()), 0);
        if (read != SQLITE_OK && read != SQLITE_IOERR_SHORT_READ)
            throw CloudError(CloudError::Code::Unavailable,
                             QStringLiteral("The cloud database %1 cannot be read").arg(QDir::toNativeSeparators(filePath)));
        if (read != SQLITE_OK || header != kSqliteHeader)
            refuse(filePath, QStringLiteral("is not a database"));
        fresh = false;
    }

    // Only this program's own statements run on the file.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_extended_result_codes(raw, 1);
    // Set before checkAndPrepare(), so its statements also wait up to 5000 ms for a lock held by
    // another connection.
    sqlite3_busy_timeout(raw, 5000);
    db->checkAndPrepare(fresh);
    return db;
}

// The checks come before the first statement that writes, so a refused file keeps its content. An
// older schema passes them and is upgraded at the end.
void SqliteDatabase::checkAndPrepare(bool fresh)
{
    auto intPragma = [this](const char *sql) {
        Stmt s = Database::prepare(sql);
        return s.step() ? s.int64(0) : 0;
    };

    try {
        if (!fresh) {
            const qint64 appId = intPragma("PRAGMA application_id");
            const qint64 tables = intPragma("SELECT count(*) FROM sqlite_master");
            if (appId != kApplicationId) {
                // Id 0 with no tables counts as fresh; id 0 with three tables, or a foreign id
                // with none, is refused.
                if (appId != 0 || tables != 0)
                    refuse(m_path, QStringLiteral("belongs to another program"));
                fresh = true;  // an empty database file, for example from an interrupted first start
            } else {
                const qint64 version = intPragma("PRAGMA user_version");
                if (version > kSchemaVersion)
                    refuse(m_path, QStringLiteral("was written by a newer version of this program"));
                bool checked = false;
                {
                    QMutexLocker lock(&openFilesLock());
                    // The lock covers just this lookup, so a long check does not hold up other
                    // opens. Two first opens at the same moment may then both check the file.
                    checked = openFiles().value(clientKey()) > 0;
                }
                if (!checked) {
                    Stmt check = Database::prepare("PRAGMA quick_check");
                    if (!check.step() || check.text(0) != QLatin1String("ok"))
                        refuse(m_path, QStringLiteral("is damaged"));
                }
            }
        }
    } catch (const CloudError &e) {
        // Refusals pass through as they are; any other CloudError from the statements above is
        // turned into a refusal that names the file.
        if (e.message().contains(QLatin1String("left untouched")))
            throw;
        refuse(m_path, QStringLiteral("is damaged (%1)").arg(e.message()));
    }

    // WAL mode is recorded in the file, which is why it waits for the checks. The other two
    // settings belong to the connection, and foreign_keys has no effect inside a transaction, so
    // it must precede the ones below.
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=NORMAL");
    exec("PRAGMA foreign_keys=ON");
    if (fresh) {
        WriteTxn txn(*this);
        // A second process may have created the schema meanwhile.
        if (intPragma("PRAGMA application_id") != kApplicationId) {
            exec(kSchema);
            exec(kIndexTable);
            // The id and the version are part of the transaction: after an interruption the file
            // still has id 0 and no tables, and the next open takes it as fresh.
            exec("PRAGMA application_id=1447382083");
            exec(QByteArray("PRAGMA user_version=" + QByteArray::number(kSchemaVersion)).constData());
        }
        txn.commit();
    } else {
        upgrade();
    }
    m_registeredKey = clientKey();
    QMutexLocker lock(&openFilesLock());
    // Counted once all steps have succeeded, so a positive count means the file has passed its
    // checks or was created here.
    ++openFiles()[m_registeredKey];
    m_registered = true;
}

void SqliteDatabase::upgrade()
{
    auto version = [this] {
        Stmt s = Database::prepare("PRAGMA user_version");
        return s.step() ? s.int64(0) : 0;
    };
    // A first look without the write lock, so opening a current file does not wait for a writer.
    if (version() >= kSchemaVersion)
        return;
    {
        WriteTxn txn(*this);
        // Another connection may have done it meanwhile.
        if (version() < kSchemaVersion) {
            // The index can be rebuilt from the documents, so it is dropped rather than converted.
            // The version changes in the same transaction; a failure rolls all of it back and the
            // next open starts again.
            exec("DROP TABLE doc_fields");
            exec(kIndexTable);
            reindexDocuments(*this);
            exec(QByteArray("PRAGMA user_version=" + QByteArray::number(kSchemaVersion)).constData());
        }
        txn.commit();
    }
    // The pages the texts took go back to the disk (not while another process holds the file).
    try {
        // VACUUM cannot run inside a transaction, so it follows the commit. By then the upgrade is
        // complete, and a failure costs disk space but not the open.
        exec("VACUUM");
    } catch (const CloudError &e) {
        qWarning("The upgraded database %s was not compacted: %s", qPrintable(m_path), qPrintable(e.message()));
    }
}

Stmt SqliteDatabase::prepare(const QByteArray &sql)
{
    // Equal SQL text gives the same statement, so two Stmt of one text must not be stepped side by
    // side. Entries stay until the connection closes; bind values rather than writing them into
    // the text, or the cache grows with each one.
    SqliteStatement *cached = m_cache.value(sql, nullptr);
    if (!cached) {
        sqlite3_stmt *s = nullptr;
        const int rc = sqlite3_prepare_v3(m_db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &s, nullptr);
        if (rc != SQLITE_OK)
            fail(rc, "prepare");
        cached = new SqliteStatement(*this, s);
        // The key must own its bytes; the caller's may be raw data.
        m_cache.insert(QByteArray(sql.constData(), sql.size()), cached);
    }
    return Stmt(*cached);
}

void SqliteDatabase::exec(const char *sql)
{
    char *msg = nullptr;
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &msg);
    // The message can be freed first because fail() reads its text from the connection.
    sqlite3_free(msg);
    if (rc != SQLITE_OK)
        fail(rc, "exec");
}

void SqliteDatabase::fail(int rc, const char *context) const
{
    // Extended codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT, 517, gives 517 &
    // 255 = 5, which is SQLITE_BUSY.
    const int primary = rc & 0xff;
    const QString detail = QString::fromUtf8(sqlite3_errmsg(m_db));
    switch (primary) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw CloudError(CloudError::Code::Unavailable, QStringLiteral("The cloud database is busy; try again"));
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        throw CloudError(CloudError::Code::Internal, QStringLiteral("The cloud database is damaged (%1)").arg(detail));
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_PERM:
        throw CloudError(CloudError::Code::Unavailable, QStringLiteral("The cloud database cannot be written (%1)").arg(detail));
    default:
        throw CloudError(CloudError::Code::Internal,
                         QStringLiteral("Cloud database failure in %1: %2").arg(QLatin1String(context), detail));
    }
}

std::optional<QByteArray> Database::meta(const QString &key)
{
    Stmt s = prepare("SELECT value FROM meta WHERE key = ?1");
    s.bind(1, key);
    // A missing key gives nullopt, which differs from a key stored with an empty value.
    if (!s.step())
        return std::nullopt;
    return s.blob(0);
}

void Database::setMeta(const QString &key, const QByteArray &value)
{
    Stmt s = prepare("INSERT INTO meta(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    s.bind(1, key).bind(2, value);
    s.run();
}

// The last commit's number and time, in one read: each statement is a round trip to a
// database server. Under the one-writer lock nobody else moves them meanwhile.
Database::CommitStamp Database::stampCommit()
{
    CommitStamp last;
    {
        Stmt s = prepare("SELECT key, value FROM meta WHERE key IN ('commit_seq', 'commit_time')");
        while (s.step())
            (s.text(0) == QLatin1String("commit_seq") ? last.seq : last.micros) = s.blob(1).toLongLong();
    }
    // Time moves forward even when the clock does not: after 1000 a clock at 900 gives 1001, a
    // clock at 5000 gives 5000.
    const CommitStamp next{last.seq + 1, std::max(Timestamp::now().micros, last.micros + 1)};
    Stmt s = prepare("INSERT INTO meta(key, value) VALUES('commit_seq', ?1), ('commit_time', ?2) "
                     "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    s.bind(1, QByteArray::number(next.seq)).bind(2, QByteArray::number(next.micros));
    s.run();
    return next;
}

// Keeps the shared connection alive for as long as this wrapper exists. The base is initialised
// before the member, so *db is read before the pointer is moved.
class SharedConnection final : public ForwardingDatabase {
public:
    explicit SharedConnection(std::shared_ptr<Database> db) : ForwardingDatabase(*db), m_db(std::move(db)) {}

private:
    std::shared_ptr<Database> m_db;
};

void GroupedWrites::beginGroup()
{
    ForwardingDatabase::beginWrite();
    // Set after the begin has succeeded; if that throws, later writes still open transactions of
    // their own.
    m_group = true;
}

void GroupedWrites::commitGroup()
{
    m_group = false;
    try {
        ForwardingDatabase::commitWrite();
    } catch (...) {
        // A COMMIT that fails can leave the transaction open, and the next BEGIN on this
        // connection would then fail.
        ForwardingDatabase::rollbackWrite();
        throw;
    }
}

void GroupedWrites::rollbackGroup() noexcept
{
    m_group = false;
    ForwardingDatabase::rollbackWrite();
}

void GroupedWrites::beginWrite()
{
    // Inside a group a job's WriteTxn becomes a savepoint: if the second of three jobs fails, its
    // changes alone are undone and the others still commit with the group.
    if (m_group)
        exec("SAVEPOINT grouped");
    else
        ForwardingDatabase::beginWrite();
}

void GroupedWrites::commitWrite()
{
    // Releasing the savepoint merges the job into the group; nothing is permanent until
    // commitGroup() succeeds.
    if (m_group)
        exec("RELEASE grouped");
    else
        ForwardingDatabase::commitWrite();
}

void GroupedWrites::rollbackWrite() noexcept
{
    if (!m_group) {
        ForwardingDatabase::rollbackWrite();
        return;
    }
    try {
        exec("ROLLBACK TO grouped");
        // ROLLBACK TO undoes the changes but leaves the savepoint in place, so it is released as
        // well.
        exec("RELEASE grouped");
    } catch (const CloudError &) {
        // The group's transaction is gone already: its commit fails, and with it every job of it.
    }
}

std::unique_ptr<Database> shareConnection(std::shared_ptr<Database> db)
{
    return std::make_unique<SharedConnection>(std::move(db));
}

Stmt Database::prepare(const char *sql)
{
    return prepare(QByteArray::fromRawData(sql, qsizetype(std::strlen(sql))));
}

Database::WriteTxn::WriteTxn(Database &db) : m_db(db)
{
    // If this throws, the destructor does not run, so no rollback is sent for a transaction that
    // never began.
    m_db.beginWrite();
}

Database::WriteTxn::~WriteTxn()
{
    if (!m_done)
        m_db.rollbackWrite();
}

void Database::WriteTxn::commit()
{
    m_db.commitWrite();
    // Reached when the commit did not throw; otherwise the destructor rolls back.
    m_done = true;
}

} // namespace veltaro::cloud::local
