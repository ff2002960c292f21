#pragma once

#include "engine/services/cloud_value.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace veltaro::cloud::local {

// One prepared statement of a storage backend. Parameters are numbered from 1, columns from 0.
class Statement {
public:
    virtual ~Statement() = default;
    virtual void bindInt(int i, qint64 v) = 0;
    virtual void bindReal(int i, double v) = 0;
    virtual void bindText(int i, const QString &v) = 0;
    virtual void bindBlob(int i, const QByteArray &v) = 0;
    virtual void bindNull(int i) = 0;
    virtual bool step() = 0;  // true while a row is there; resets itself at the end
    virtual void run() { while (step()) {} }  // for statements whose rows nobody reads
    // Inside a write transaction, for a statement that must give a row: `missing` throws when it
    // gives none. A database may send it with the transaction's next round trip and call
    // `missing` there, before the transaction commits.
    virtual void require(const std::function<void()> &missing)
    {
        if (!step())
            missing();
        reset();
    }
    virtual void reset() = 0; // drops the rows and the bound values
    virtual qint64 int64(int col) const = 0;
    virtual double real(int col) const = 0;
    virtual QString text(int col) const = 0;
    virtual QByteArray blob(int col) const = 0;
    virtual bool isNull(int col) const = 0;
};

// Thrown inside a request's transaction when the session it acts for has ended.
struct SessionEnded {};

// One prepared statement in use; resets and unbinds itself when it goes out of scope.
class Stmt {
public:
    explicit Stmt(Statement &stmt) : m_stmt(stmt) {}
    ~Stmt() { m_stmt.reset(); }
    Stmt(const Stmt &) = delete;
    Stmt &operator=(const Stmt &) = delete;

    Stmt &bind(int i, qint64 v) { m_stmt.bindInt(i, v); return *this; }
    Stmt &bind(int i, double v) { m_stmt.bindReal(i, v); return *this; }
    Stmt &bind(int i, const QString &v) { m_stmt.bindText(i, v); return *this; }
    Stmt &bind(int i, const QByteArray &blob) { m_stmt.bindBlob(i, blob); return *this; }
    Stmt &bindNull(int i) { m_stmt.bindNull(i); return *this; }

    bool step() { return m_stmt.step(); }
    void run() { m_stmt.run(); }  // steps to the end
    void require(const std::function<void()> &missing) { m_stmt.require(missing); }

    qint64 int64(int col) const { return m_stmt.int64(col); }
    double real(int col) const { return m_stmt.real(col); }
    QString text(int col) const { return m_stmt.text(col); }
    QByteArray blob(int col) const { return m_stmt.blob(col); }
    bool isNull(int col) const { return m_stmt.isNull(col); }

private:
    Statement &m_stmt;
};

// The database that holds the documents, the local profiles and the sessions: the SQLite file
// of a data folder, or a server's shared database. Statements are written once, in the SQL
// both understand, with numbered parameters (?1, ?2, ...).
class Database {
public:
    // The SQLite file. Opened only when it is empty, new, or already ours and intact; anything
    // else is refused untouched. Throws CloudError Internal for a foreign or damaged file,
    // Unavailable when it cannot be opened.
    static std::unique_ptr<Database> open(const QString &filePath);
    virtual ~Database() = default;

    // Clients in one process with the same key share their commit announcements.
    virtual QString clientKey() const = 0;

    Stmt prepare(const char *sql);  // cached
    virtual Stmt prepare(const QByteArray &sql) = 0;
    virtual void exec(const char *sql) = 0;
    // Changes whenever a commit this connection was not told of may have happened.
    virtual qint64 dataVersion() = 0;
    // Called inside the write transaction of a document commit, with the collections it changed.
    virtual void noteCommit(const QSet<QString> &collections) { Q_UNUSED(collections); }
    // Called once a session of the user has ended, so other processes on the database can
    // close their connections of it; nothing to do where no other process serves clients.
    virtual void noteSessionEnded(const QString &uid) { Q_UNUSED(uid); }

    // Called first inside the write transaction of a document commit, with the paths of every
    // document it reads or writes. A database whose writers run side by side locks them here
    // until the transaction ends; one that lets one writer in at a time needs nothing more.
    // With `writes`, the commit reads its documents next and then takes its stamp
    // (stampCommit): a database server may send the stamp's statement with the first read.
    virtual void lockDocuments(const QSet<QString> &paths, bool writes)
    {
        Q_UNUSED(paths);
        Q_UNUSED(writes);
    }

    // The number of a document commit, which becomes the version of the documents it writes, and
    // its server time in microseconds, never behind an earlier commit's. Inside its transaction.
    struct CommitStamp {
        qint64 seq = 0;
        qint64 micros = 0;
    };
    virtual CommitStamp stampCommit();

    // Write transaction, one writer at a time; rolled back on destruction unless committed.
    class WriteTxn {
    public:
        explicit WriteTxn(Database &db);
        ~WriteTxn();
        void commit();

    private:
        Database &m_db;
        bool m_done = false;
    };

    // Meta values (schema data, keys, counters).
    std::optional<QByteArray> meta(const QString &key);
    void setMeta(const QString &key, const QByteArray &value);

    static constexpr int kApplicationId = 0x56454c43;  // "VELC"
    // 3: the index holds one key for each field's value (fields inside maps too) and the
    // document's name, nothing else.
    static constexpr int kSchemaVersion = 3;

    // Whether a transaction is open on the connection (false where that cannot be told).
    virtual bool inTransaction() { return false; }
    // The steps the connection's statements have taken so far (SQLite counts its virtual
    // machine's), which grow with the rows they visit: what a query plan costs, for tests.
    // 0 where that cannot be told.
    virtual qint64 stepsTaken() { return 0; }

protected:
    friend class ForwardingDatabase;
    virtual void beginWrite() = 0;
    virtual void commitWrite() = 0;
    virtual void rollbackWrite() noexcept = 0;
};

// A connection that hands everything to another one, which the derived class keeps.
class ForwardingDatabase : public Database {
public:
    explicit ForwardingDatabase(Database &to) : m_to(to) {}

    QString clientKey() const override { return m_to.clientKey(); }
    Stmt prepare(const QByteArray &sql) override { return m_to.prepare(sql); }
    void exec(const char *sql) override { m_to.exec(sql); }
    qint64 dataVersion() override { return m_to.dataVersion(); }
    void noteCommit(const QSet<QString> &collections) override { m_to.noteCommit(collections); }
    void noteSessionEnded(const QString &uid) override { m_to.noteSessionEnded(uid); }
    void lockDocuments(const QSet<QString> &paths, bool writes) override { m_to.lockDocuments(paths, writes); }
    CommitStamp stampCommit() override { return m_to.stampCommit(); }
    bool inTransaction() override { return m_to.inTransaction(); }
    qint64 stepsTaken() override { return m_to.stepsTaken(); }

protected:
    void beginWrite() override { m_to.beginWrite(); }
    void commitWrite() override { m_to.commitWrite(); }
    void rollbackWrite() noexcept override { m_to.rollbackWrite(); }

private:
    Database &m_to;
};

// The one writer of a file, whose write transactions can run inside a larger one: while a group
// is open each WriteTxn is a savepoint of it, and only the group's commit makes them durable,
// with one flush to the disk for all of them.
class GroupedWrites final : public ForwardingDatabase {
public:
    explicit GroupedWrites(std::unique_ptr<Database> db) : ForwardingDatabase(*db), m_db(std::move(db)) {}

    void beginGroup();
    void commitGroup();  // throws; the group is over either way
    void rollbackGroup() noexcept;
    // False once the group's transaction has ended under it (a failure that rolls it all back).
    bool groupHolds() { return !m_group || inTransaction(); }

protected:
    void beginWrite() override;
    void commitWrite() override;
    void rollbackWrite() noexcept override;

private:
    std::unique_ptr<Database> m_db;
    bool m_group = false;
};

// Another handle on one open connection, for the many clients of one thread (a server's):
// each holds it as its own database, the connection closes with the last of them. Its
// transactions never span an await, so the clients never meet inside one.
std::unique_ptr<Database> shareConnection(std::shared_ptr<Database> db);

} // namespace veltaro::cloud::local
