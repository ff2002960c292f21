#pragma once

#include "engine/services/cloud_value.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace veltaro::cloud::local {

class Database;

// One prepared statement in use; resets and unbinds itself when it goes out of scope.
class Stmt {
public:
    Stmt(Database &db, sqlite3_stmt *stmt) : m_db(db), m_stmt(stmt) {}
    ~Stmt();
    Stmt(const Stmt &) = delete;
    Stmt &operator=(const Stmt &) = delete;

    Stmt &bind(int i, qint64 v);
    Stmt &bind(int i, double v);
    Stmt &bind(int i, const QString &v);
    Stmt &bind(int i, const QByteArray &blob);
    Stmt &bindNull(int i);

    bool step();  // true while a row is there
    void run();   // steps to the end

    qint64 int64(int col) const;
    double real(int col) const;
    QString text(int col) const;
    QByteArray blob(int col) const;
    bool isNull(int col) const;

private:
    Stmt &checked(int rc);

    Database &m_db;
    sqlite3_stmt *m_stmt;
};

// The SQLite file that holds the documents, the local profiles and the sessions. Opened only
// when it is empty, new, or already ours and intact; anything else is refused untouched.
class Database {
public:
    // Throws CloudError Internal for a foreign or damaged file, Unavailable when it cannot be opened.
    static std::unique_ptr<Database> open(const QString &filePath);
    ~Database();

    const QString &filePath() const { return m_path; }

    Stmt prepare(const char *sql);  // cached
    Stmt prepare(const QByteArray &sql);
    void exec(const char *sql);
    qint64 lastInsertRowId() const;
    // Changes whenever another connection commits to the file.
    qint64 dataVersion();

    // Write transaction (BEGIN IMMEDIATE ... COMMIT); rolled back on destruction unless committed.
    class WriteTxn {
    public:
        explicit WriteTxn(Database &db);
        ~WriteTxn();
        void commit();

    private:
        Database &m_db;
        bool m_done = false;
    };

    // Throws the CloudError that fits an SQLite result code.
    [[noreturn]] void fail(int rc, const char *context) const;

    // Meta values (schema data, keys, counters).
    std::optional<QByteArray> meta(const QString &key);
    void setMeta(const QString &key, const QByteArray &value);

    static constexpr int kApplicationId = 0x56454c43;  // "VELC"
    static constexpr int kSchemaVersion = 1;

private:
    Database(sqlite3 *db, QString path);
    void checkAndPrepare(bool fresh);

    sqlite3 *m_db;
    QString m_path;
    QHash<QByteArray, sqlite3_stmt *> m_cache;
};

} // namespace veltaro::cloud::local
