#pragma once

#include "plugins/cloud_store/local_database.h"

#include <QObject>
#include <QSet>
#include <QTimer>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

struct pg_conn;
class QSocketNotifier;

namespace veltaro::server {

// Opens the cloud database on a PostgreSQL server (a libpq connection string), making its
// tables on first use. Several server processes may share it: a document commit locks only the
// documents it reads and writes, so commits of other documents run beside it and optimistic
// transactions stay correct across processes; other write transactions take one database-wide
// lock. Every document commit is announced to the other processes (see PgCommitListener).
// Throws CloudError Unavailable when the server cannot be reached, Internal for a database of
// another program or a newer version.
std::unique_ptr<cloud::local::Database> openPostgres(const QString &conninfo);
// One connection of its own, outside the shared pool (for a database worker thread).
std::unique_ptr<cloud::local::Database> openPostgresConnection(const QString &conninfo);

// Announces this process's document commits on one database to the other server processes,
// from a connection and thread of its own, once they have committed. PostgreSQL lets one
// notifying transaction commit at a time; the commits themselves never wait for that, and
// announcements that come together go out as one. While one exists for a connection string,
// the document commits on that database hand their announcements to it.
class PgAnnouncer {
public:
    // At least this long between two announcements.
    static constexpr int kAnnouncementGapMs = 5;
    explicit PgAnnouncer(QString conninfo);
    ~PgAnnouncer();  // sends what is still waiting
    PgAnnouncer(const PgAnnouncer &) = delete;
    PgAnnouncer &operator=(const PgAnnouncer &) = delete;

    static bool existsFor(const QString &conninfo);
    // False when there is none for the database (any more).
    static bool announce(const QString &conninfo, const QSet<QString> &collections);

private:
    void run();
    bool send(const QByteArray &payload);

    QString m_conninfo;
    pg_conn *m_conn = nullptr;  // the thread's
    std::mutex m_lock;
    std::condition_variable m_wake;
    QSet<QString> m_waiting;
    bool m_stopping = false;
    std::thread m_thread;
};

// Listens for the commits other server processes make to the database and reports the
// collections they changed, and the users whose sessions ended there. A lost connection is made again with a growing wait; whatever may
// have been missed meanwhile reaches the live queries through their data version.
class PgCommitListener : public QObject {
    Q_OBJECT
public:
    explicit PgCommitListener(QString conninfo, QObject *parent = nullptr);
    ~PgCommitListener() override;

    // Throws CloudError Unavailable when the first connection fails.
    void start();

Q_SIGNALS:
    void committedElsewhere(const QSet<QString> &collections);
    // Sessions of these users ended through another process.
    void sessionsEnded(const QSet<QString> &uids);
    // The connection was lost and made again: anything may have been missed.
    void reconnected();

private:
    bool connectOnce(QString *error);
    void readNotifications();
    void dropConnection();

    QString m_conninfo;
    pg_conn *m_conn = nullptr;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QTimer m_retry;
    int m_retryMs = 500;
};

} // namespace veltaro::server
