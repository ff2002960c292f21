#pragma once

#include "models/sql_result.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

// What the engine allocated for one guarded call on the thread that runs it (frees on that
// thread counted back), and the most it may allocate; 0 is no bound.
struct SqlMemoryCharge {
    qint64 used = 0;
    qint64 bound = 0;
    bool refused = false;
};

// How a guarded connection is bounded. Every statement gets `budgetMs`, from the start of its
// preparation to its last row, and may return at most `maxRows` rows.
struct SqlGuardOptions {
    int budgetMs = 2000;
    int maxRows = 10000;
    // Refuse ATTACH and DETACH structurally (authorizer, no attached databases).
    bool denyAttach = false;
    // Result columns that share a name all show the value of the last column of that name
    // (the course compares results that way); off: every column shows its own value.
    bool duplicateNamesShowLast = false;
    // Engine memory one statement may take while it runs, and while it is prepared. Preparing
    // cannot be interrupted, so its bound is what keeps a statement that expands views or
    // common table expressions inside the time budget.
    qint64 memoryBytes = 64 * 1024 * 1024;
    qint64 prepareMemoryBytes = 16 * 1024 * 1024;
};

// Texts for the refusals the guard itself produces; an empty one leaves the engine's message.
struct SqlGuardTexts {
    QString interrupted;        // the budget ran out
    QString tooManyRows;        // more than maxRows rows
    QString oneStatementOnly;   // something follows the first statement
    std::function<QString(const QString &what)> refused;  // a function or pragma off the allow list
    QString tooMuchMemory;      // the statement reached its memory bound
};

// The outcome of one statement: a table when the prepared statement has result columns
// (whatever its first word), else the rows it changed.
struct SqlStatementOutcome {
    bool hasTable = false;
    SqlTableResult table;
    qint64 changes = 0;
};

// One SQLite connection for learner SQL, configured once: defensive mode, untrusted schema,
// no extension loading, no tokenizer replacement, length and depth limits, an authorizer that
// lets through only the functions and pragmas the exercises need, and a time and memory bound
// per statement. Engine failures are raised as SqlRunException with the engine's own message.
class GuardedSqlite {
public:
    // A private in-memory database.
    static std::unique_ptr<GuardedSqlite> openMemory(const SqlGuardOptions &options);
    // A database file, created when missing (read-write) or opened read-only.
    static std::unique_ptr<GuardedSqlite> openFile(const QString &path, const SqlGuardOptions &options,
                                                   bool readOnly = false);
    ~GuardedSqlite();
    GuardedSqlite(const GuardedSqlite &) = delete;
    GuardedSqlite &operator=(const GuardedSqlite &) = delete;

    // Runs exactly one statement with positional parameters; anything but blanks and comments
    // after it is refused with texts.oneStatementOnly.
    SqlStatementOutcome run(const QString &sql, const SqlGuardTexts &texts, const QVariantList &binds = {});
    // Whether the statement, prepared, would write. The guard's own refusals (memory, time, a
    // function or pragma it does not allow) are raised; any other failure to prepare counts as
    // not writing and is left to the run, which reports the engine's error.
    bool writes(const QString &sql, const SqlGuardTexts &texts);
    // Trusted fixed SQL of the program (schema, seed, pragmas); may hold several statements.
    void execTrusted(const QString &sql);

    qint64 totalChanges() const;
    qint64 lastChanges() const;
    // Lets the engine's own ATTACH through for the next calls (VACUUM INTO uses one).
    void allowInternalAttach(bool allow);
    sqlite3 *handle() const { return m_db; }

    // The cell text rule: NULL, integers, shortest round-trip reals, text, [1, 2] blobs.
    static QString cellText(int type, qint64 integer, double real, const QString &text, const QByteArray &blob);

    // The guard's own refusals in a language: Spanish for "es", English for "en", else German.
    static QString refusedText(const QString &languageCode, const QString &what);
    static QString tooMuchMemoryText(const QString &languageCode);

    // Whether the engine's allocations are charged per thread (the allocator is wrapped before
    // the engine starts); without it the bounds fall back to checks of the process's total.
    static bool memoryIsCharged();

private:
    GuardedSqlite(sqlite3 *db, const SqlGuardOptions &options);
    void configure(bool fileDb);
    [[noreturn]] void fail(int rc, const SqlGuardTexts *texts = nullptr);
    void start();
    void finish();
    qint64 memoryTaken() const;
    int prepareBounded(const char *sql, int bytes, sqlite3_stmt **stmt, const char **tail);
    static int progress(void *self);
    static int authorize(void *self, int action, const char *, const char *, const char *, const char *);

    sqlite3 *m_db = nullptr;
    SqlGuardOptions m_options;
    qint64 m_deadline = 0;
    qint64 m_memoryAtStart = 0;
    SqlMemoryCharge m_charge;
    // Engine memory taken when the preparation began, while one runs; -1 otherwise.
    qint64 m_prepareStart = -1;
    bool m_interrupted = false;
    bool m_outOfMemory = false;
    bool m_allowAttach = false;
    bool m_trusted = false;
    // What the authorizer refused last, for the refusal's text.
    QString m_refused;
};
