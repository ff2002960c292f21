#include "server/database_workers.h"

namespace veltaro::server {

using namespace veltaro::cloud;

WorkerThreads::WorkerThreads(Opener opener, int threads) : m_opener(std::move(opener)), m_home(std::make_unique<QObject>())
{
    for (int i = 0; i < threads; ++i)
        m_threads.emplace_back([this] { work(); });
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
        m_queue.clear();
    }
    m_wake.notify_all();
    for (std::thread &t : m_threads)
        t.join();
    m_threads.clear();
    m_home.reset();  // answers still queued to it go with it
    m_waiting.clear();
}

void WorkerThreads::post(std::function<void(local::DocumentEngine &)> job, QObject *context,
                           std::function<void(std::exception_ptr)> done)
{
    const quint64 id = ++m_nextId;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_stopping)
            return;
        m_queue.push_back(Job{id, std::move(job)});
    }
    m_waiting.insert(id, Waiting{context, std::move(done)});
    m_wake.notify_one();
}

void WorkerThreads::work()
{
    std::unique_ptr<local::Database> db;
    std::unique_ptr<local::DocumentEngine> engine;
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> guard(m_lock);
            m_wake.wait(guard, [this] { return m_stopping || !m_queue.empty(); });
            if (m_stopping)
                return;
            job = std::move(m_queue.front());
            m_queue.pop_front();
        }
        std::exception_ptr error;
        try {
            // Opened at the first job, and again after a failed open; a lost connection is
            // made again by the connection itself.
            if (!engine) {
                db = m_opener();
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

} // namespace veltaro::server
