#include "server/database_workers.h"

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
        Job job;
        {
            std::unique_lock<std::mutex> guard(m_lock);
            lane.wake.wait(guard, [this, &lane] { return m_stopping || !lane.queue.empty(); });
            if (m_stopping)
                return;
            job = std::move(lane.queue.front());
            lane.queue.pop_front();
        }
        std::exception_ptr error;
        try {
            // A lost connection is made again by the connection itself.
            if (!engine) {
                db = lane.opener();
                engine = std::make_unique<local::DocumentEngine>(*db);
            }
            job.run(*engine);
        } catch (...) {
            error = std::current_exception();
        }
        job.run = nullptr;  // what it holds goes here, not on the other thread
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_stopping)
            return;
        QMetaObject::invokeMethod(m_home.get(), [this, id = job.id, error] { finished(id, error); }, Qt::QueuedConnection);
    }
}

void WorkerThreads::finished(quint64 id, std::exception_ptr error)
{
    const Waiting waiting = m_waiting.take(id);
    if (waiting.context && waiting.done)
        waiting.done(std::move(error));
}

WalCheckpoints::WalCheckpoints(std::function<std::unique_ptr<local::Database>()> opener)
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
                // Copies what no reader still needs; neither the writer nor the readers wait for it.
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

} // namespace veltaro::server
