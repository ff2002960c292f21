/*
 * Gives a client its connection to the document database and runs jobs on its engine, in place or
 * on worker threads. open() makes the Database, builds the DocumentEngine on it and enters the
 * client in a process-wide hash under the database's clientKey(). engine() guards later access: it
 * throws the kept open error, or Unavailable before a successful open. onDatabase() wraps a job in
 * an awaitable that asks for engine() only when there are no workers. announceCommit() uses the
 * hash to signal the clients under the same key, the sender included.
 */
#include "plugins/cloud_store/local_backend.h"

#include <QDir>
#include <QMultiHash>

namespace veltaro::cloud::local {

namespace {

// Open clients by database file, so a commit reaches the live queries of every client in
// this process at once. Never destroyed: the default client closes during exit, after the
// other statics are gone.
QMultiHash<QString, LocalBackend *> &openClients()
{
    static auto *clients = new QMultiHash<QString, LocalBackend *>;
    return *clients;
}

} // namespace

DatabaseJob::DatabaseJob(std::shared_ptr<DatabaseWorkers> workers, QObject *context, Job job,
                         std::function<DocumentEngine &()> here, DatabaseWork kind)
    : m_workers(std::move(workers)), m_context(context), m_job(std::move(job)), m_here(std::move(here)), m_kind(kind)
{
}

bool DatabaseJob::ready()
{
    // False makes the coroutine suspend, which leads to suspend(); without workers the job has run
    // by the time this returns true.
    if (m_workers)
        return false;
    // m_here() is called inside the try as well, so an error from engine() reaches the awaiting
    // code through resume() like one from the job.
    try {
        m_job(m_here());
    } catch (...) {
        m_error = std::current_exception();
    }
    return true;
}

void DatabaseJob::suspend(std::coroutine_handle<> resume)
{
    // The callback writes to this object, so it has to live until the coroutine is resumed.
    m_workers->post(m_kind, std::move(m_job), m_context, [this, resume](std::exception_ptr e) {
        m_error = std::move(e);
        resume.resume();
    });
}

void DatabaseJob::resume() const
{
    if (m_error)
        std::rethrow_exception(m_error);
}

DatabaseJob LocalBackend::onDatabase(QObject *context, DatabaseJob::Job job, DatabaseWork kind)
{
    return DatabaseJob(m_workers, context, std::move(job), [this]() -> DocumentEngine & { return engine(); }, kind);
}

LocalBackend::LocalBackend() = default;

LocalBackend::~LocalBackend()
{
    closeDatabase();
}

std::shared_ptr<LocalBackend> LocalBackend::defaultInstance()
{
    static std::shared_ptr<LocalBackend> instance = std::make_shared<LocalBackend>();
    return instance;
}

QString LocalBackend::databaseFileName()
{
    return QStringLiteral("cloud.sqlite3");
}

void LocalBackend::closeDatabase()
{
    // The key comes from m_db, and the engine works on that database, so the entry goes first,
    // then the engine, then the connection.
    if (m_db)
        openClients().remove(m_db->clientKey(), this);
    m_engine.reset();
    m_db.reset();
}

void LocalBackend::open(const QString &dataDir, const DatabaseOpener &opener)
{
    if (dataDir.isEmpty())
        throw CloudError(CloudError::Code::InvalidArgument, QStringLiteral("No data folder was given for the cloud store"));
    const QString dir = QDir(dataDir).absolutePath();
    if (dir == m_dataDir && (m_db || m_openError)) {
        if (m_openError)
            throw *m_openError;
        return;
    }
    closeDatabase();
    // Set before the attempt, so a CloudError is remembered for this folder and a second open() of
    // it throws the same error without trying again.
    m_dataDir = dir;
    m_openError.reset();
    try {
        m_db = opener ? opener() : Database::open(QDir(dir).filePath(databaseFileName()));
    } catch (const CloudError &e) {
        m_openError = e;
        throw;
    }
    m_engine = std::make_unique<DocumentEngine>(*m_db);
    openClients().insert(m_db->clientKey(), this);
}

DocumentEngine &LocalBackend::engine()
{
    if (m_openError)
        throw *m_openError;
    if (!m_engine)
        throw CloudError(CloudError::Code::Unavailable, QStringLiteral("The cloud store has not been started"));
    return *m_engine;
}

Database &LocalBackend::database()
{
    return engine().database();
}

void LocalBackend::setUid(const std::optional<QString> &uid)
{
    if (uid == m_uid)
        return;
    m_uid = uid;
    Q_EMIT identityChanged();
}

void LocalBackend::announceCommit(const QSet<QString> &collections, const std::vector<ChangedDoc> &changes)
{
    if (!m_db || collections.isEmpty())
        return;
    const QList<LocalBackend *> clients = openClients().values(m_db->clientKey());
    for (LocalBackend *c : clients)
        Q_EMIT c->documentsChanged(collections, changes);
}

} // namespace veltaro::cloud::local
