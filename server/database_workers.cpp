#include "server/database_workers.h"

#include <QFile>

#include <algorithm>
#include <chrono>

#include <sys/stat.h>

namespace veltaro::server {

using namespace veltaro::cloud;

WorkerThreads::WorkerThreads(Opener opener, int threads, Opener readerOpener, int readers)
    : m_home(std::make_unique<QObject>())
{
    m_main.opener = std::move(opener);
    m_readers.opener = std::move(readerOpener);
    m_hasReaders = readers > 0 && m_readers.opener;
    m_checks.opener = m_hasReaders ? m_readers.opener : m_main.opener;
    for (int i = 0; i < threads; ++i)
        m_threads.emplace_back([this] { work(m_main); });
    for (int i = 0; m_hasReaders && i < readers; ++i)
        m_threads.emplace_back([this] { work(m_readers); });
    m_threads.emplace_back([this] { work(m_checks); });
    // Back only once every thread holds its connection: the server then holds from its start
    // all it ever holds on the database, and a file or server that cannot be opened stops the start.
    std::exception_ptr failed;
    {
        std::unique_lock<std::mutex> guard(m_lock);
        m_opened.wait(guard, [this] { return m_openAttempts == int(m_threads.size()); });
        failed = m_openError;
    }
    if (failed) {
        stop();
        std::rethrow_exception(failed);
    }
}

WorkerThreads::~WorkerThreads()
{
    stop();
}

void WorkerThreads::stop()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_stopping && m_threads.empty())
            return;
        m_stopping = true;
        m_main.queue.clear();
        m_readers.queue.clear();
        m_checks.queue.clear();
    }
    m_main.wake.notify_all();
    m_readers.wake.notify_all();
    m_checks.wake.notify_all();
    for (std::thread &t : m_threads)
        t.join();
    m_threads.clear();
    m_home.reset();  // answers still queued to it go with it
    m_waiting.clear();
}

void WorkerThreads::post(local::DatabaseWork kind, std::function<void(local::DocumentEngine &)> job, QObject *context,
                         std::function<void(std::exception_ptr)> done)
{
    const quint64 id = ++m_nextId;
    Lane &lane = kind == local::DatabaseWork::Check                 ? m_checks
               : kind == local::DatabaseWork::Read && m_hasReaders ? m_readers
                                                                   : m_main;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_stopping)
            return;
        lane.queue.push_back(Job{id, std::move(job)});
    }
    m_waiting.insert(id, Waiting{context, std::move(done)});
    lane.wake.notify_one();
}

void WorkerThreads::work(Lane &lane)
{
    std::unique_ptr<local::Database> db;
    std::unique_ptr<local::DocumentEngine> engine;
    // Every thread holds its connection from the start: what the server holds does not grow
    // with the load it has seen.
    std::exception_ptr openError;
    try {
        db = lane.opener();
        engine = std::make_unique<local::DocumentEngine>(*db);
    } catch (...) {
        openError = std::current_exception();
        engine.reset();
        db.reset();
    }
    {
        std::lock_guard<std::mutex> guard(m_lock);
        ++m_openAttempts;
        if (openError && !m_openError)
            m_openError = openError;
    }
    m_opened.notify_all();
    for (;;) {
        std::vector<Job> jobs;
        auto *grouped = dynamic_cast<local::GroupedWrites *>(db.get());
        {
            std::unique_lock<std::mutex> guard(m_lock);
            lane.wake.wait(guard, [this, &lane] { return m_stopping || (!lane.queue.empty() && !held(lane)); });
            if (m_stopping)
                return;
            const size_t take = grouped ? std::min(lane.queue.size(), kMaxGroupJobs) : 1;
            for (size_t i = 0; i < take; ++i) {
                jobs.push_back(std::move(lane.queue.front()));
                lane.queue.pop_front();
            }
            lane.running += int(jobs.size());
        }
        const int taken = int(jobs.size());
        std::vector<std::pair<quint64, std::exception_ptr>> outcomes;
        try {
            // A lost connection is made again by the connection itself.
            if (!engine) {
                db = lane.opener();
                engine = std::make_unique<local::DocumentEngine>(*db);
                grouped = dynamic_cast<local::GroupedWrites *>(db.get());
            }
        } catch (...) {
            for (Job &job : jobs)
                outcomes.emplace_back(job.id, std::current_exception());
            jobs.clear();
        }
        if (grouped && jobs.size() > 1) {
            outcomes = runGroup(lane, jobs, *grouped, *engine);
        } else {
            for (Job &job : jobs) {
                std::exception_ptr error;
                try {
                    job.run(*engine);
                } catch (...) {
                    error = std::current_exception();
                }
                outcomes.emplace_back(job.id, error);
            }
        }
        jobs.clear();  // what they hold goes here, not on the other thread
        {
            std::lock_guard<std::mutex> guard(m_lock);
            lane.running -= taken;
        }
        m_readsDone.notify_all();
        if (&lane == &m_main && m_afterWrite && db) {
            try {
                m_afterWrite(*db);
            } catch (const CloudError &e) {
                qWarning("After a write: %s", qPrintable(e.message()));
            }
        }
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_stopping)
            return;
        for (const auto &[id, error] : outcomes)
            QMetaObject::invokeMethod(m_home.get(), [this, id = id, error = error] { finished(id, error); }, Qt::QueuedConnection);
    }
}

std::vector<std::pair<quint64, std::exception_ptr>> WorkerThreads::runGroup(Lane &lane, std::vector<Job> &jobs, local::GroupedWrites &db,
                                                                            local::DocumentEngine &engine)
{
    std::vector<std::pair<quint64, std::exception_ptr>> outcomes;
    std::exception_ptr lost;  // the group's: none of its jobs was stored
    size_t ran = 0;
    try {
        db.beginGroup();
    } catch (...) {
        lost = std::current_exception();
    }
    while (!lost && ran < jobs.size()) {
        Job &job = jobs[ran++];
        std::exception_ptr error;
        try {
            job.run(engine);
        } catch (...) {
            error = std::current_exception();
        }
        outcomes.emplace_back(job.id, error);
        if (!db.groupHolds()) {
            // A failure that ended the whole transaction: what ran before it is gone too.
            db.rollbackGroup();
            lost = error ? error
                         : std::make_exception_ptr(CloudError(CloudError::Code::Unavailable,
                                                              QStringLiteral("The cloud database could not store the commit; try again")));
        } else if (error) {
            break;  // the next ones in a group of their own, whatever this failure left
        }
    }
    if (!lost) {
        try {
            db.commitGroup();
        } catch (...) {
            lost = std::current_exception();
        }
    }
    if (lost) {
        for (auto &outcome : outcomes) {
            if (!outcome.second)
                outcome.second = lost;
        }
    }
    if (ran < jobs.size()) {
        std::lock_guard<std::mutex> guard(m_lock);
        for (size_t i = jobs.size(); i-- > ran;)
            lane.queue.push_front(std::move(jobs[i]));
    }
    return outcomes;
}

bool WorkerThreads::holdReads(int waitMs)
{
    std::unique_lock<std::mutex> guard(m_lock);
    m_readsHeld = true;
    return m_readsDone.wait_for(guard, std::chrono::milliseconds(waitMs),
                                [this] { return m_stopping || (m_readers.running == 0 && m_checks.running == 0); });
}

void WorkerThreads::releaseReads()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_readsHeld = false;
    }
    m_readers.wake.notify_all();
    m_checks.wake.notify_all();
}

void WorkerThreads::finished(quint64 id, std::exception_ptr error)
{
    const Waiting waiting = m_waiting.take(id);
    if (waiting.context && waiting.done)
        waiting.done(std::move(error));
}

namespace {

std::int64_t steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

std::unique_ptr<local::Database> WalCheckpoints::open(const QString &file)
{
    std::unique_ptr<local::Database> db = local::Database::open(file);
    // In WAL mode NORMAL keeps the file whole after a power cut but may lose its last commits;
    // FULL flushes the log at every commit, before the client is told.
    db->exec("PRAGMA synchronous=FULL");
    // Whichever connection starts the log again cuts the file back to this size.
    const QByteArray limit = "PRAGMA journal_size_limit=" + QByteArray::number(kLogLimitBytes);
    db->exec(limit.constData());
    return db;
}

std::unique_ptr<local::Database> WalCheckpoints::openWriter(const QString &file)
{
    std::unique_ptr<local::Database> db = open(file);
    db->exec("PRAGMA wal_autocheckpoint=0");
    // Commits that queue up for the writer share their flush to the disk.
    return std::make_unique<local::GroupedWrites>(std::move(db));
}

void WalCheckpoints::emptyLog(local::Database &db)
{
    db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

WalCheckpoints::WalCheckpoints(const QString &file, std::function<std::unique_ptr<local::Database>()> opener)
    : m_logPath(QFile::encodeName(file + QStringLiteral("-wal")))
{
    // Opened here, as the workers' are: the server holds from its start all it holds on the file.
    std::unique_ptr<local::Database> first = opener();
    m_thread = std::thread([this, opener = std::move(opener), db = std::move(first)]() mutable {
        std::unique_lock<std::mutex> guard(m_lock);
        while (!m_wake.wait_for(guard, std::chrono::milliseconds(kIntervalMs), [this] { return m_stopping; })) {
            guard.unlock();
            try {
                if (!db)
                    db = opener();
                // Copies what no reader still needs; neither the writer nor the readers wait for
                // it, only a restart of the log that falls in the same moment.
                std::lock_guard<std::mutex> copying(m_copying);
                db->exec("PRAGMA wal_checkpoint(PASSIVE)");
            } catch (const CloudError &e) {
                qWarning("The database file's log was not copied into it: %s", qPrintable(e.message()));
                db.reset();
            }
            guard.lock();
        }
    });
}

WalCheckpoints::~WalCheckpoints()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void WalCheckpoints::keepLogBounded(local::Database &writer, WorkerThreads *workers)
{
    struct stat st {};
    if (::stat(m_logPath.constData(), &st) != 0 || st.st_size <= kLogLimitBytes) {
        m_restarted = false;
        return;
    }
    // Started again already: the next commit writes from its start and cuts the file.
    if (m_restarted || steadyMs() < m_retryAfterMs)
        return;
    auto intOf = [&writer](const char *sql) {
        local::Stmt s = writer.prepare(sql);
        return s.step() ? s.int64(0) : 0;
    };
    // The writer waits for the reads still on the old log, but not long: the commits queue
    // behind it meanwhile. For a copy under way it waits until the end, a few milliseconds:
    // found busy, the restart would come only kRestartRetryMs later, the log still growing.
    std::lock_guard<std::mutex> copying(m_copying);
    const qint64 usualWait = intOf("PRAGMA busy_timeout");
    const QByteArray shortWait = "PRAGMA busy_timeout=" + QByteArray::number(kRestartWaitMs);
    writer.exec(shortWait.constData());
    bool busy = true, readsEnded = true;
    try {
        if (workers) {
            // What no read needs goes into the file first, so the reads held back wait only
            // for the rest.
            writer.exec("PRAGMA wal_checkpoint(PASSIVE)");
            readsEnded = workers->holdReads(kHoldReadsMs);
        }
        // A read still on the old log keeps it from starting again.
        busy = !readsEnded || intOf("PRAGMA wal_checkpoint(RESTART)") != 0;
    } catch (const CloudError &) {
        // Taken as busy: tried again after kRestartRetryMs.
    }
    if (workers)
        workers->releaseReads();
    const QByteArray restore = "PRAGMA busy_timeout=" + QByteArray::number(usualWait);
    writer.exec(restore.constData());
    if (!busy) {
        m_restarted = true;
        m_holdBackOffMs = kHoldReadsMs;
        ++m_restarts;
        return;
    }
    int retryMs = kRestartRetryMs;
    if (!readsEnded && st.st_size <= kLogHardLimitBytes) {
        retryMs = m_holdBackOffMs;
        m_holdBackOffMs = std::min(2 * m_holdBackOffMs, kHoldBackOffMaxMs);
    }
    m_retryAfterMs = steadyMs() + retryMs;
}

} // namespace veltaro::server
