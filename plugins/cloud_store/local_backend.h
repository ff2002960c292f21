#pragma once

#include "plugins/cloud_store/document_engine.h"
#include "plugins/cloud_store/local_database.h"

#include <QObject>
#include <QSet>

#include <coroutine>
#include <exception>

#include <functional>
#include <memory>
#include <optional>

namespace veltaro::cloud::local {

// Worker threads for database work, each with its own connection to the database, so the
// statements of one client do not hold up the thread that serves the others. A job gets the
// worker's document engine; `done` then runs on the thread of `context` (not at all once that
// is gone), with the exception the job threw, if any. A read writes nothing, so it may run on
// a connection that only reads, beside a commit. A check is a read of a row or two that each
// request makes first (its session): it never waits behind long reads.
enum class DatabaseWork { Read, Write, Check };

class DatabaseWorkers {
public:
    virtual ~DatabaseWorkers() = default;
    virtual void post(DatabaseWork kind, std::function<void(DocumentEngine &)> job, QObject *context,
                      std::function<void(std::exception_ptr)> done) = 0;
};

// Awaits a job: on the workers, resuming on the thread of `context`; without workers, run at
// once on the given engine. Rethrows what the job threw. Keep it in a named variable, not as a
// temporary of the co_await expression.
class DatabaseJob {
public:
    using Job = std::function<void(DocumentEngine &)>;
    DatabaseJob(std::shared_ptr<DatabaseWorkers> workers, QObject *context, Job job, std::function<DocumentEngine &()> here,
                DatabaseWork kind = DatabaseWork::Write);
    DatabaseJob(const DatabaseJob &) = delete;
    DatabaseJob &operator=(const DatabaseJob &) = delete;

    // Holds only a pointer, so the co_await expression has nothing to destroy.
    struct Awaiter {
        DatabaseJob *job;
        bool await_ready() { return job->ready(); }
        void await_suspend(std::coroutine_handle<> resume) { job->suspend(resume); }
        void await_resume() const { job->resume(); }
    };
    Awaiter operator co_await() { return Awaiter{this}; }

private:
    bool ready();
    void suspend(std::coroutine_handle<> resume);
    void resume() const;

    std::shared_ptr<DatabaseWorkers> m_workers;
    QObject *m_context;
    Job m_job;
    std::function<DocumentEngine &()> m_here;
    DatabaseWork m_kind;
    std::exception_ptr m_error;
};

// One client of the embedded cloud: its connection to the database file and its signed-in
// user. The document store, the sign-in and the functions of one client share it; two
// clients on the same file act as two users on two machines would.
class LocalBackend : public QObject {
    Q_OBJECT
public:
    LocalBackend();
    ~LocalBackend() override;

    // The client of the running application.
    static std::shared_ptr<LocalBackend> defaultInstance();
    static QString databaseFileName();

    // Opens the database in the folder (again only when the folder changes), or the one the
    // opener makes for it. A failure is kept and thrown again by every later access.
    using DatabaseOpener = std::function<std::unique_ptr<Database>()>;
    void open(const QString &dataDir, const DatabaseOpener &opener = {});
    bool isOpen() const { return m_db != nullptr; }
    QString dataDir() const { return m_dataDir; }

    DocumentEngine &engine();
    Database &database();

    // Set: document reads, queries and commits run there rather than on the client's thread.
    void setWorkers(std::shared_ptr<DatabaseWorkers> workers) { m_workers = std::move(workers); }
    const std::shared_ptr<DatabaseWorkers> &workers() const { return m_workers; }
    // The job on the workers, or here on this client's engine when there are none.
    DatabaseJob onDatabase(QObject *context, DatabaseJob::Job job, DatabaseWork kind = DatabaseWork::Write);

    std::optional<QString> uid() const { return m_uid; }
    void setUid(const std::optional<QString> &uid);

    // Tells every client on the same file that these collections changed; with the changed
    // documents, a live query re-runs only when one of them matches it before or after.
    void announceCommit(const QSet<QString> &collections, const std::vector<ChangedDoc> &changes = {});

Q_SIGNALS:
    // No changes: anything in the collections may have changed.
    void documentsChanged(const QSet<QString> &collections, const std::vector<ChangedDoc> &changes);
    void identityChanged();

private:
    void closeDatabase();

    QString m_dataDir;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<DocumentEngine> m_engine;
    std::optional<CloudError> m_openError;
    std::optional<QString> m_uid;
    std::shared_ptr<DatabaseWorkers> m_workers;
};

} // namespace veltaro::cloud::local
