#pragma once

#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QSslCertificate>
#include <QSslKey>

#include <memory>

class QWebSocketServer;

namespace veltaro::cloud::local {
class LocalBackend;
}

namespace veltaro::server {

class DataFolderLock;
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

    struct Connection;
    struct AddressFailures {
        int count = 0;
        qint64 lastMs = 0;
    };
    // Milliseconds the address still has to wait before its next sign-in; 0: none.
    qint64 addressWait(const QString &address) const;
    void noteSignIn(const QString &address, bool ok);

private:
    void accept();
    void openBackend(cloud::local::LocalBackend &backend) const;

    ServerOptions m_options;
    std::unique_ptr<DataFolderLock> m_folderLock;  // with the SQLite file
    // With PostgreSQL: a client that stays open to pass on the commits of other processes.
    std::shared_ptr<cloud::local::LocalBackend> m_relay;
    std::unique_ptr<PgCommitListener> m_listener;
    std::unique_ptr<QWebSocketServer> m_server;
    QByteArray m_fingerprint;
    QHash<Connection *, std::shared_ptr<Connection>> m_connections;
    QHash<QString, AddressFailures> m_failures;
};

// Loads the given certificate and key, or makes (once) and loads a self-signed pair in dataDir.
void loadOrCreateCertificate(const ServerOptions &options, QSslCertificate *cert, QSslKey *key);

} // namespace veltaro::server
