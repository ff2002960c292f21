#pragma once

#include "services/sql_guard.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

// The outcome of one statement of the mini database.
struct MiniQueryResult {
    QStringList columns;
    QList<QStringList> rows;
    QString message;
};

struct MiniColumnInfo {
    QString name;
    QString type;  // "ANY" when undeclared
    bool notNull = false;
    bool primaryKey = false;
};

enum class MiniSqlType { integer, text, real };

struct MiniColumnDraft {
    QString name;
    MiniSqlType type = MiniSqlType::text;
    bool notNull = false;
    bool primaryKey = false;
};

class MiniDbException : public std::runtime_error {
public:
    explicit MiniDbException(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The texts of `run` and `createTable` in one language; the default instance is English.
struct MiniDbMessages {
    QString emptySql = QStringLiteral("Please enter SQL.");
    QString oneStatementOnly = QStringLiteral("Only one statement at a time.");
    std::function<QString(const QString &)> commandBanned = _bannedEn;
    std::function<QString(qint64)> rowsFound = _rowsEn;
    std::function<QString(qint64)> rowsAffected = _okEn;
    std::function<QString(qint64)> executed = _execEn;
    QString badTableName = QStringLiteral("Table name: letters, digits, _ only (must not start with a digit).");
    QString noColumns = QStringLiteral("At least one column is required.");
    std::function<QString(const QString &)> badColumnName = _badColEn;
    QString onePrimaryKey = QStringLiteral("Only one PRIMARY KEY column in this wizard.");
    // A statement that outran its time budget or returned too many rows.
    QString interrupted = QStringLiteral("Query aborted: it ran longer than 2 seconds.");
    QString tooManyRows = QStringLiteral("Query aborted: the result has too many rows.");
    // A function or pragma the connection does not allow (named), a statement that needs too much memory.
    std::function<QString(const QString &)> refused = [](const QString &what) {
        return GuardedSqlite::refusedText(QStringLiteral("en"), what);
    };
    QString tooMuchMemory = GuardedSqlite::tooMuchMemoryText(QStringLiteral("en"));
    // A write that would take the file past MiniDbStore::kMaxBytes.
    QString databaseFull = QStringLiteral("The practice database is full: it may take at most 64 MB. "
                                          "Delete rows or tables you no longer need.");

    // The set in the language of the code ("de", "en", "es"; German otherwise).
    static MiniDbMessages forLanguage(const QString &languageCode);

    static QString _bannedEn(const QString &command);
    static QString _rowsEn(qint64 n);
    static QString _okEn(qint64 n);
    static QString _execEn(qint64 n);
    static QString _badColEn(const QString &name);
};

// The learner's persistent practice database: one SQLite file in the documents folder, one
// connection for the whole process. Learner SQL runs bounded (time, rows, lengths, file size) and cannot
// reach other files: ATTACH and DETACH are refused by the authorizer, extensions never load.
class MiniDbStore {
public:
    // The most the file and the TEMP tables may take together; a write past it is refused with
    // databaseFull and rolled back, so everything stored before stays.
    static constexpr qint64 kMaxBytes = 64 * 1024 * 1024;

    static QString dbPath();
    static GuardedSqlite &open();
    static void dispose();

    static MiniQueryResult run(const QString &statement, const MiniDbMessages &messages = MiniDbMessages());
    static MiniQueryResult selectAll(const QString &table);
    static QStringList tableNames();
    static QList<MiniColumnInfo> columnsOf(const QString &table);
    // The validated CREATE TABLE statement of the form, or MiniDbException.
    static QString createTableSql(const QList<MiniColumnDraft> &columns, const MiniDbMessages &messages,
                                  const QString &tableName);
    static void createTable(const QList<MiniColumnDraft> &columns, const MiniDbMessages &messages,
                            const QString &tableName);
    static void reset();
    static bool looksLikeSqlite(const QByteArray &bytes);
    // Replaces the database by the bytes; a bad or damaged file leaves the current one as it was.
    static void importBytes(const QByteArray &bytes, const QString &badFileMessage);
    static QByteArray exportBytes();

    // The table a CREATE, DROP or ALTER TABLE statement names, or an empty text.
    static QString tableNamedIn(const QString &statement);

    // Test hook: forgets the cached path and closes the connection.
    static void resetForTests();
};
