#pragma once

#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>

#include <memory>
#include <optional>

class QTcpServer;
class QWebSocketServer;

namespace veltaro::cloud::local {
class Database;
class LocalBackend;
}

namespace veltaro::server {

class DataFolderLock;
class WorkerThreads;
class PgCommitListener;

struct ServerOptions {
    QString dataDir;                          // the database and the generated certificate
    QHostAddress address = QHostAddress::Any;
    quint16 port = 8765;                      // 0: any free port
    QString certFile, keyFile;                // both empty: a self-signed pair in dataDir
    QString postgres;                         // a libpq connection string; empty: the SQLite file in dataDir
};

// The classroom server: the embedded document engine, its access rules, the local sign-in
// and the callable functions, offered to clients on other machines over one TLS WebSocket
// each. Every connection acts for the user its session names; the rules decide every request.
class ClassroomServer : public QObject {
    Q_OBJECT
public:
    ClassroomServer();
    ~ClassroomServer() override;

    // Throws std::runtime_error with a message for the operator.
    void start(const ServerOptions &options);
    quint16 port() const;
    QByteArray fingerprint() const { return m_fingerprint; }  // SHA-256 of the certificate

    // Failed sign-ins from one address: free up to this many, then a doubling wait.
    static constexpr int kFreeAddressFailures = 10;
    static constexpr int kMaxSubscriptions = 200;
    // Open connections; one more gets a refusal that says so.
    static constexpr int kMaxConnections = 1000;
    // TLS handshakes under way at once; more are closed unanswered. Each has this long to finish.
    static constexpr int kMaxHandshakes = 64;
    static constexpr int kHandshakeTimeoutMs = 10000;
    // Before sign-in a client sends only small messages; larger ones end its connection
    // before they are read in.
    static constexpr qsizetype kMaxAnonymousMessageBytes = 64 * 1024;
    // With PostgreSQL, the threads (each with its own database connection) that run the
    // clients' document work side by side.
    static constexpr int kDatabaseWorkers = 8;
    // With the SQLite file, one writer and the readers beside it, each with its connection.
    static constexpr int kSqliteReaders = 4;

    struct Connection;
    struct AddressFailures {
        int count = 0;
        qint64 lastMs = 0;
    };
    // Milliseconds the address still has to wait before its next sign-in; 0: none.
    qint64 addressWait(const QString &address) const;
    void noteSignIn(const QString &address, bool ok);

private:
    void incoming(qintptr descriptor);
    void accept();
    // Closes every other connection signed in with this session: it ended.
    void endSession(const QByteArray &secret, const Connection *except);
    // Looks again at the sessions of these users' connections (all: every signed-in one) and
    // closes those that ended elsewhere.
    void recheckSessions(const std::optional<QSet<QString>> &uids);
    static void closeEnded(Connection &c);
    void openBackend(cloud::local::LocalBackend &backend) const;

    ServerOptions m_options;
    std::unique_ptr<DataFolderLock> m_folderLock;  // with the SQLite file
    // A client that stays open: the SQLite file is checked once, at the start, not at every
    // connect; with PostgreSQL it passes on the commits of other processes.
    std::shared_ptr<cloud::local::LocalBackend> m_relay;
    std::unique_ptr<PgCommitListener> m_listener;
    std::shared_ptr<WorkerThreads> m_workers;
    // The SQLite connection of this thread, which every client shares for its sign-in data.
    std::shared_ptr<cloud::local::Database> m_sqlite;
    std::unique_ptr<QTcpServer> m_tcp;
    std::unique_ptr<QWebSocketServer> m_server;
    QSslConfiguration m_ssl;
    int m_handshakes = 0;
    QByteArray m_fingerprint;
    QHash<Connection *, std::shared_ptr<Connection>> m_connections;
    QHash<QString, AddressFailures> m_failures;
};

// Loads the given certificate and key, or makes (once) and loads a self-signed pair in dataDir.
void loadOrCreateCertificate(const ServerOptions &options, QSslCertificate *cert, QSslKey *key);

} // namespace veltaro::server
