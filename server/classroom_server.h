#pragma once

#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTimer>
#include <QWebSocketProtocol>

#include <deque>
#include <functional>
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
class WalCheckpoints;
class PgCommitListener;

struct ServerOptions {
    QString dataDir;                          // the database and the generated certificate
    QHostAddress address = QHostAddress::Any;
    quint16 port = 8765;                      // 0: any free port
    QString certFile, keyFile;                // both empty: a self-signed pair in dataDir
    QString postgres;                         // a libpq connection string; empty: the SQLite file in dataDir
    // A connection has this long from its TCP accept to the end of the TLS handshake, then
    // this long for the WebSocket upgrade; tests shorten them.
    int tlsDeadlineMs = 10000;
    int upgradeDeadlineMs = 10000;
    // An upgraded connection that has not signed in by then is closed (after a sign-out, again).
    int signInDeadlineMs = 10000;
    // Connections one address holds that have not signed in, counted from their TCP accept:
    // a machine without an account cannot take the places of a class. A school whose machines
    // reach the server through one address raises it (at most maxAnonymous).
    int maxAnonymousPerAddress = 100;
    // Connections not signed in from all addresses together: half the places, so that a few
    // machines without an account cannot take the places of a class. At that share a new
    // connection takes the place of the oldest of the address that holds the most, unless its
    // own address holds about as many.
    int maxAnonymous = 500;
    // Open connections, counted from their TCP accept. At the cap a new connection takes the
    // place of one of the address that holds the most, unless its own holds about as many.
    int maxConnections = 1000;
    // A connection silent this long is pinged; one that leaves the ping unanswered this long
    // again is closed, and its places are free (an app whose machine vanished never closes it).
    int keepAliveMs = 15000;
    // Profiles one address may make within an hour: a lab machine makes one or two a lesson,
    // while one machine making them in a loop could otherwise fill the server with its own.
    // A school whose machines reach the server through one address raises it.
    int signUpsPerHour = 10;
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

    // Failed sign-ins from one address: free up to this many, then a doubling wait. An address
    // that failed none for an hour starts afresh, so the table holds only the last hour's.
    static constexpr int kFreeAddressFailures = 10;
    static constexpr qint64 kAddressFailuresKeptMs = 60 * 60 * 1000;
    static constexpr int kMaxSubscriptions = 200;
    // Signed-in connections of one profile (an app needs one): the next takes the place of the
    // profile's connection that has been silent longest, which is told why and closed.
    static constexpr int kMaxConnectionsPerAccount = 8;
    // TLS handshakes under way at once; the connections beyond wait their turn. One address
    // runs at most kHandshakesPerAddress of them (kMaxHandshakes / 2 while fewer than that run
    // in all), and a free slot goes to the address that runs the fewest: a machine whose
    // handshakes stall (or go slowly) cannot hold up the others', nor a few stalled ones the
    // other machines behind its router. With every slot taken, the oldest of the address that
    // runs the most gives way to an address that runs fewer: a few machines cannot hold all.
    static constexpr int kMaxHandshakes = 64;
    static constexpr int kHandshakesPerAddress = 8;
    // A refused connection is told why over TLS, which costs the server a handshake: one address
    // is told up to kRefusalsToldAtOnce refusals at once, then kRefusalsToldPerSecond. Its
    // further refused connections are closed before TLS (an app keeps the reason it was last
    // told), so an address that reopens refused links in a loop costs the server little.
    static constexpr int kRefusalsToldAtOnce = 64;
    static constexpr int kRefusalsToldPerSecond = 4;
    // Before sign-in a client sends only small messages; larger ones end its connection
    // before they are read in.
    static constexpr qsizetype kMaxAnonymousMessageBytes = 64 * 1024;
    // What may wait to be sent to one connection; a client that lets more pile up is closed.
    static constexpr qint64 kMaxPendingSendBytes = 8 * 1024 * 1024;
    // Live-query pushes are built for a connection only while less than this waits to be sent
    // to it and no other message is being encoded for it, at most this many at once: a client
    // that reads slowly gets its live queries' latest results when it has taken in the last ones.
    static constexpr qint64 kPushBacklogBytes = 1024 * 1024;
    static constexpr int kPushesBuiltAtOnce = 2;
    // A closed connection that does not take in its close frame is cut off after this.
    static constexpr int kCloseGraceMs = 2000;
    // With PostgreSQL, the threads (each with its own database connection) that run the
    // clients' document work side by side.
    static constexpr int kDatabaseWorkers = 8;
    // With the SQLite file, one writer and the readers beside it, each with its connection.
    static constexpr int kSqliteReaders = 4;

    struct Connection;
    class AnonymousMark;
    class Place;
    // Why a connection is closed or refused, as the client is told.
    struct Refusal {
        QWebSocketProtocol::CloseCode code = QWebSocketProtocol::CloseCodeNormal;
        QString text;
        bool isEmpty() const { return text.isEmpty(); }
    };
    struct AddressFailures {
        int count = 0;
        qint64 lastMs = 0;
    };
    // Milliseconds the address still has to wait before its next sign-in; 0: none.
    qint64 addressWait(const QString &address) const;
    void noteSignIn(const QString &address, bool ok);
    // Sign-ins under way from an address count as failures that may yet come: past its free
    // failures the next waits for them, so attempts side by side cannot all be checked. Throws
    // while the address has to wait.
    bool maySignInNow(const QString &address) const;
    static constexpr int kSignInTurnWaitMs = 15000;
    static constexpr qint64 kSignUpWindowMs = 60 * 60 * 1000;
    // A sign-in of the address under way, for its lifetime.
    struct SignInFlight {
        SignInFlight(QPointer<ClassroomServer> server, QString address);
        ~SignInFlight();
        SignInFlight(const SignInFlight &) = delete;
        SignInFlight &operator=(const SignInFlight &) = delete;
        QPointer<ClassroomServer> server;
        QString address;
    };

    // Connections held, in any phase (those only being told that the server is full as well).
    int openConnections() const { return m_counts->admitted + m_counts->refusing; }
    // Connections held that have not signed in.
    int anonymousConnections() const { return m_counts->anonymousTotal; }
    // Connections held from one address, in any phase.
    int connectionsFrom(const QString &address) const { return int(m_counts->places.value(address).size()); }

private:
    // A connection before its WebSocket upgrade.
    struct Opening {
        QPointer<QSslSocket> socket;
        QPointer<QTimer> deadline;  // of the phase it is in
        QPointer<QObject> waiting;  // the connections of its wait for a handshake slot
        bool admitted = false;
        Refusal refusal;  // when not admitted: what it is told
        QPointer<QObject> anonymous;  // its mark among its address's connections not signed in
        QPointer<Place> place;  // when admitted
        QString address;
    };
    // Counts the socket among its address's connections that have not signed in, while it
    // lives; `evict` closes it should a newer one take its place.
    AnonymousMark *markAnonymous(QObject *socket, const QString &address, std::function<void()> evict);
    // Why one more connection of the address that has not signed in may not be held; empty:
    // it may (the oldest of another address may have been closed for it).
    Refusal anonymousRefusal(const QString &address);
    // Why a new connection of the address may not be held with every place taken; empty: it
    // may, a connection of the address that holds the most having given way.
    Refusal fullRefusal(const QString &address);
    // Pings the connections that have been silent, and closes those that left a ping unanswered.
    void keepAlive();
    // Reserves one of the address's sign-ups of this hour; throws when it has made its share.
    void reserveSignUp(const QString &address);
    void returnSignUp(const QString &address);
    void incoming(qintptr descriptor);
    // Takes one of the address's refusals to tell; false: its refused connection is closed untold.
    bool mayTellRefusal(const QString &address, qint64 now);
    void startHandshakes();
    void handshake(const Opening &opening);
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
    std::unique_ptr<PgCommitListener> m_listener;  // goes after the workers: it sends their announcements
    std::shared_ptr<WorkerThreads> m_workers;
    std::unique_ptr<WalCheckpoints> m_checkpoints;  // with the SQLite file
    // The SQLite connection of this thread, which every client shares; their database work
    // itself runs on the workers.
    std::shared_ptr<cloud::local::Database> m_sqlite;
    std::unique_ptr<QTcpServer> m_tcp;
    std::unique_ptr<QWebSocketServer> m_server;
    QSslConfiguration m_ssl;
    struct Counts {
        int admitted = 0;  // connections that count toward maxConnections, from accept to close
        int refusing = 0;  // beyond the cap: shaken hands with only to be told that the server is full
        // By address, oldest first: connections that have not signed in.
        QHash<QString, std::deque<AnonymousMark *>> anonymous;
        int anonymousTotal = 0;
        quint64 nextMark = 0;
        // By address: the admitted connections, in any phase.
        QHash<QString, QList<Place *>> places;
    };
    // Shared with the sockets, which may end after the server.
    std::shared_ptr<Counts> m_counts = std::make_shared<Counts>();
    class HandshakePhase;
    int handshakesOf(const QString &address) const;
    // Frees a slot for a waiting connection of an address that runs `waitingRuns` handshakes.
    bool handshakeGivesWay(int waitingRuns);
    void endHandshake(HandshakePhase *phase);
    int m_handshakeCount = 0;
    QHash<QString, std::deque<HandshakePhase *>> m_handshakes;  // under way, by address, oldest first
    // Accepted connections that have sent their first bytes, waiting for a handshake slot; at
    // most as many as the connections held.
    std::deque<Opening> m_waiting;
    // Past TLS, not yet upgraded, by peer address and port.
    QHash<QString, Opening> m_upgrading;
    QByteArray m_fingerprint;
    QHash<Connection *, std::shared_ptr<Connection>> m_connections;
    QHash<QString, AddressFailures> m_failures;
    QHash<QString, int> m_signingIn;  // sign-ins under way, by address
    QHash<QString, int> m_accountConnections;  // signed-in connections, by uid
    QHash<QString, std::deque<qint64>> m_signUps;  // by address: when its profiles of the last hour were made
    struct RefusalsTold {
        double left = kRefusalsToldAtOnce;  // refusals it may be told now
        qint64 atMs = 0;                    // when `left` was counted
    };
    // By address, while it has fewer than kRefusalsToldAtOnce left.
    QHash<QString, RefusalsTold> m_refusalsTold;
    QTimer m_keepAlive;
};

// A full class takes more descriptors (a socket per app, the database's files) than the usual
// soft limit of 1024: raises it as far as the hard limit allows (at most 65536).
void raiseDescriptorLimit();

// Loads the given certificate and key, or makes (once) and loads a self-signed pair in dataDir.
void loadOrCreateCertificate(const ServerOptions &options, QSslCertificate *cert, QSslKey *key);

} // namespace veltaro::server
