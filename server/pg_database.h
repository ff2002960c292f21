#pragma once

#include "plugins/cloud_store/local_database.h"

#include <QObject>
#include <QSet>
#include <QTimer>

#include <memory>
#include <mutex>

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

// Listens for the commits other server processes make to the database and reports the
// collections they changed, and the users whose sessions ended there; and announces this
// process's document commits to them, once they have committed, on the same connection (one
// connection less per server, and the database does not wake a second one of this process for
// each of its own announcements). PostgreSQL lets one notifying transaction commit at a time;
// the commits themselves never wait for that: they hand their collections over (announce),
// and those of the next few milliseconds go out as one announcement, sent from the listener's
// thread without waiting there for the answer. A lost connection is made again with a growing wait; whatever
// may have been missed meanwhile reaches the live queries through their data version, and what
// was waiting to be announced goes out once it is back. While one exists for a connection
// string, the document commits on that database hand their announcements to it.
class PgCommitListener : public QObject {
    Q_OBJECT
public:
    // At least this long between two announcements.
    static constexpr int kAnnouncementGapMs = 5;

    explicit PgCommitListener(QString conninfo, QObject *parent = nullptr);
    ~PgCommitListener() override;  // sends what is still waiting

    // Throws CloudError Unavailable when the first connection fails.
    void start();

    static bool existsFor(const QString &conninfo);
    // From any thread. False when there is none for the database (any more).
    static bool announce(const QString &conninfo, const QSet<QString> &collections);

Q_SIGNALS:
    void committedElsewhere(const QSet<QString> &collections);
    // Sessions of these users ended through another process.
    void sessionsEnded(const QSet<QString> &uids);
    // The connection was lost and made again: anything may have been missed.
    void reconnected();

private:
    bool connectOnce(QString *error);
    void readNotifications();
    void connectionLost();
    void dropConnection();
    // Sends the waiting announcement unless one is under way or the gap since the last is short.
    void sendWaiting();
    void flushOutput();

    QString m_conninfo;
    pg_conn *m_conn = nullptr;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::unique_ptr<QSocketNotifier> m_writable;  // while libpq holds output it could not send yet
    QTimer m_retry;
    int m_retryMs = 500;
    QTimer m_gap;
    QSet<QString> m_sending;  // the announcement under way
    bool m_inFlight = false;
    bool m_refused = false;  // the answer under way says the announcement failed

    std::mutex m_lock;  // guards what the other threads hand over
    QSet<QString> m_waiting;
    bool m_wakePosted = false;
};

} // namespace veltaro::server
