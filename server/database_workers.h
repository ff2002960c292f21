#pragma once

#include "plugins/cloud_store/local_backend.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <condition_variable>
#include <cstdint>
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
// beside it on connections of their own. Without, every thread takes any job. A writer whose
// connection is a GroupedWrites takes the jobs waiting for it (up to kMaxGroupJobs) into one
// transaction, so that one flush to the disk makes all of them durable, and answers them after
// it. The checks each request makes first have a thread and connection of their own (a
// reader's when there are readers), so they never wait behind long reads or commits.
class WorkerThreads final : public cloud::local::DatabaseWorkers {
public:
    using Opener = std::function<std::unique_ptr<cloud::local::Database>()>;

    // Returns once every thread has opened its connection; throws the first open's error.
    WorkerThreads(Opener opener, int threads, Opener readerOpener = {}, int readers = 0);
    ~WorkerThreads() override;

    void post(cloud::local::DatabaseWork kind, std::function<void(cloud::local::DocumentEngine &)> job, QObject *context,
              std::function<void(std::exception_ptr)> done) override;

    int threadCount() const { return int(m_threads.size()); }
    static constexpr size_t kMaxGroupJobs = 32;

    // Runs on the thread that ran a job other than a read or check, right after it, with that
    // thread's connection. Set before the first post.
    void setAfterWrite(std::function<void(cloud::local::Database &)> afterWrite) { m_afterWrite = std::move(afterWrite); }

    // Lets the running jobs end and drops the rest: nothing is handed back after this.
    void stop();

    // Holds the reads and checks back: the threads that run them take no new job until
    // releaseReads. Returns true once those running have ended, false when they still run after
    // `waitMs` (they are held back all the same). For the writer's thread, between its jobs.
    bool holdReads(int waitMs);
    void releaseReads();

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
        int running = 0;  // jobs taken and not yet done
    };
    bool held(const Lane &lane) const { return m_readsHeld && &lane != &m_main; }
    void work(Lane &lane);
    // Runs jobs one after the other inside one transaction of the connection's (see
    // GroupedWrites); gives each its outcome. Jobs after one that failed go back to the queue.
    std::vector<std::pair<quint64, std::exception_ptr>> runGroup(Lane &lane, std::vector<Job> &jobs, cloud::local::GroupedWrites &db,
                                                                 cloud::local::DocumentEngine &engine);
    void finished(quint64 id, std::exception_ptr error);

    std::function<void(cloud::local::Database &)> m_afterWrite;
    std::unique_ptr<QObject> m_home;  // lives on the creating thread; answers are queued to it
    QHash<quint64, Waiting> m_waiting;  // the creating thread only
    quint64 m_nextId = 0;

    std::mutex m_lock;
    Lane m_main, m_readers, m_checks;
    bool m_hasReaders = false;
    bool m_stopping = false;
    bool m_readsHeld = false;
    std::condition_variable m_readsDone;  // a read or check ended while they are held
    std::condition_variable m_opened;
    int m_openAttempts = 0;
    std::exception_ptr m_openError;  // of the first thread whose connection did not open
    std::vector<std::thread> m_threads;
};

// The SQLite file's checkpoints, on a thread and connection of their own: left to the writer,
// every thousandth page of log made one commit copy the log into the file and wait for the disk
// twice, and the commits queued behind it waited as long. The writer's connection is opened
// with its own checkpoints off (openWriter).
//
// A copy beside the writer never catches up with a steady stream of commits, so the log would
// only grow: once it passes kLogLimitBytes the writer itself, after its job, copies the rest and
// starts the log again, and its next commit cuts the file back to that size. A restart needs a
// moment without reads on the old log, which reads back to back never leave: the writer holds
// new reads back for it (at most kHoldReadsMs for the running ones to end, then the restart
// itself), so the log stays bounded however busy the readers are. A read that outlasts the hold
// (a long one, or one that keeps the log from starting again on purpose) is waited for again
// later and later, up to kHoldBackOffMaxMs, so that it does not hold the others back most of the
// time; past kLogHardLimitBytes the log's bound comes first again and the writer tries every
// kRestartRetryMs. The copy and the restart take turns: a restart that found the copy under way
// would wait while the log grew past its bound.
class WalCheckpoints final {
public:
    static constexpr int kIntervalMs = 500;
    static constexpr qint64 kLogLimitBytes = 16 * 1024 * 1024;
    static constexpr int kRestartWaitMs = 50;
    // New reads wait at most this long for the running ones to end (a read of the longest
    // answer takes a few tens of milliseconds), then for the restart.
    static constexpr int kHoldReadsMs = 500;
    // After a restart that found reads still on the old log, the writer tries again this much later.
    static constexpr int kRestartRetryMs = 250;
    // After a hold whose running reads did not end in time: kHoldReadsMs, then twice as long
    // after each further one, at most this.
    static constexpr int kHoldBackOffMaxMs = 8000;
    static constexpr qint64 kLogHardLimitBytes = 4 * kLogLimitBytes;

    // A connection of the server to its file. A commit is acknowledged only once its log is on
    // the disk: it survives a power cut, not only a crash of the server.
    static std::unique_ptr<cloud::local::Database> open(const QString &file);
    // The writer's connection: the same, with the file's own checkpoints off, its commits
    // grouped (see WorkerThreads).
    static std::unique_ptr<cloud::local::Database> openWriter(const QString &file);
    // Copies a log left by an earlier run into the file and empties it; before other connections open.
    static void emptyLog(cloud::local::Database &db);

    WalCheckpoints(const QString &file, std::function<std::unique_ptr<cloud::local::Database>()> opener);
    ~WalCheckpoints();
    WalCheckpoints(const WalCheckpoints &) = delete;
    WalCheckpoints &operator=(const WalCheckpoints &) = delete;

    // For WorkerThreads::setAfterWrite on the writer: starts the log again once it is too large,
    // holding the reads of `workers` back meanwhile (none: only waiting for them). The writer's
    // thread only.
    void keepLogBounded(cloud::local::Database &writer, WorkerThreads *workers = nullptr);
    int restarts() const { return m_restarts.load(); }

private:
    QByteArray m_logPath;
    std::int64_t m_retryAfterMs = 0;  // the writer's thread only
    int m_holdBackOffMs = kHoldReadsMs;  // the writer's thread only: after the next hold the reads outlast
    bool m_restarted = false;         // the writer's thread only: the next commit cuts the file
    std::atomic<int> m_restarts{0};
    std::mutex m_copying;  // held by the copy and by the restart
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace veltaro::server
