#pragma once

#include "plugins/cloud_store/local_backend.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace veltaro::server {

// A few threads, each with a connection of its own to the database, that run the clients'
// document reads, queries and commits, so commits of different documents run side by side
// while the server's thread goes on with the other clients. Answers come back on the thread
// that made the workers.
//
// With readers, reads go to those threads only and everything else to the others: a database
// that lets one writer in at a time (the SQLite file) gets one writer, and its reads run
// beside it on connections of their own. Without, every thread takes any job. The checks each
// request makes first have a thread and connection of their own (a reader's when there are
// readers), so they never wait behind long reads or commits.
class WorkerThreads final : public cloud::local::DatabaseWorkers {
public:
    using Opener = std::function<std::unique_ptr<cloud::local::Database>()>;

    // Returns once every thread has opened its connection; throws the first open's error.
    WorkerThreads(Opener opener, int threads, Opener readerOpener = {}, int readers = 0);
    ~WorkerThreads() override;

    void post(cloud::local::DatabaseWork kind, std::function<void(cloud::local::DocumentEngine &)> job, QObject *context,
              std::function<void(std::exception_ptr)> done) override;

    int threadCount() const { return int(m_threads.size()); }

    // Lets the running jobs end and drops the rest: nothing is handed back after this.
    void stop();

private:
    struct Job {
        quint64 id = 0;
        std::function<void(cloud::local::DocumentEngine &)> run;
    };
    struct Waiting {
        QPointer<QObject> context;
        std::function<void(std::exception_ptr)> done;
    };
    struct Lane {
        Opener opener;
        std::condition_variable wake;
        std::deque<Job> queue;
    };
    void work(Lane &lane);
    void finished(quint64 id, std::exception_ptr error);

    std::unique_ptr<QObject> m_home;  // lives on the creating thread; answers are queued to it
    QHash<quint64, Waiting> m_waiting;  // the creating thread only
    quint64 m_nextId = 0;

    std::mutex m_lock;
    Lane m_main, m_readers, m_checks;
    bool m_hasReaders = false;
    bool m_stopping = false;
    std::condition_variable m_opened;
    int m_openAttempts = 0;
    std::exception_ptr m_openError;  // of the first thread whose connection did not open
    std::vector<std::thread> m_threads;
};

// The SQLite file's checkpoints, on a thread and connection of their own: left to the writer,
// every thousandth page of log made one commit copy the log into the file and wait for the disk
// twice, and the commits queued behind it waited as long. The writer's connection is opened
// with its own checkpoints off (kWriterPragma).
class WalCheckpoints final {
public:
    static constexpr const char *kWriterPragma = "PRAGMA wal_autocheckpoint=0";
    static constexpr int kIntervalMs = 500;

    explicit WalCheckpoints(std::function<std::unique_ptr<cloud::local::Database>()> opener);
    ~WalCheckpoints();
    WalCheckpoints(const WalCheckpoints &) = delete;
    WalCheckpoints &operator=(const WalCheckpoints &) = delete;

private:
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace veltaro::server
