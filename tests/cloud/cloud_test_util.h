#pragma once

// Shared pieces of the cloud tests: clients on one folder (embedded, or through a server), and running tasks that
// may throw (QCoro::waitFor cannot carry an exception out).

#include "plugins/cloud_auth/local_auth.h"
#include "plugins/cloud_core/local_functions.h"
#include "plugins/cloud_store/sqlite_document_store.h"
#include "plugins/web_sign_in/no_web_view_flow.h"
#include "plugins/cloud_remote/private_file.h"
#include "plugins/cloud_remote/remote_services.h"
#include "server/classroom_server.h"
#include "server/pg_database.h"
#include "pg_cluster.h"

#include <QCoro/QCoroTask>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <variant>

namespace cloudtest {

using namespace veltaro::cloud;

template <class T>
struct Outcome {
    using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    std::optional<Stored> value;
    std::optional<CloudError> error;
    QString otherError;

    bool ok() const { return value.has_value(); }
    CloudError::Code code() const { return error ? error->code() : CloudError::Code::Internal; }
};

template <class T>
QCoro::Task<Outcome<T>> capture(QCoro::Task<T> task)
{
    Outcome<T> out;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            out.value.emplace();
        } else {
            out.value.emplace(co_await std::move(task));
        }
    } catch (const CloudError &e) {
        out.error = e;
    } catch (const std::exception &e) {
        out.otherError = QString::fromUtf8(e.what());
    }
    co_return out;
}

template <class T>
Outcome<T> run(QCoro::Task<T> task)
{
    return QCoro::waitFor(capture(std::move(task)));
}

// Which backend the store contract suites run against: the embedded store (default), or a
// classroom server in this process reached over TLS, keeping its data in SQLite or in a
// throwaway PostgreSQL cluster. CTest runs those suites once per backend.
enum class BackendKind { Embedded, Server, Postgres };
inline BackendKind backendUnderTest()
{
    const QString kind = qEnvironmentVariable("VELTARO_TEST_CLOUD_BACKEND");
    if (kind == QLatin1String("postgres"))
        return BackendKind::Postgres;
    return kind == QLatin1String("server") ? BackendKind::Server : BackendKind::Embedded;
}

// Opens a fixture's own client on the database the server of a data folder uses.
inline void openServerDatabase(local::LocalBackend &backend, const QString &dir)
{
    if (backendUnderTest() != BackendKind::Postgres) {
        backend.open(dir);
        return;
    }
    const QString conninfo = PgCluster::shared().databaseFor(dir);
    backend.open(dir, [conninfo] { return veltaro::server::openPostgres(conninfo); });
}

// Runs the event loop until pred holds or ms pass.
inline bool spinUntil(const std::function<bool()> &pred, int ms = 2000)
{
    QElapsedTimer t;
    t.start();
    while (!pred() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return pred();
}

// The classroom server of one data folder, shared by every client on that folder and stopped
// with the last one. All servers of a run share one certificate, made once.
inline std::shared_ptr<veltaro::server::ClassroomServer> serverOnFolder(const QString &dir)
{
    static std::map<QString, std::weak_ptr<veltaro::server::ClassroomServer>> servers;
    static QTemporaryDir certDir;
    std::weak_ptr<veltaro::server::ClassroomServer> &slot = servers[QDir(dir).absolutePath()];
    if (auto running = slot.lock())
        return running;
    veltaro::server::ServerOptions options;
    options.dataDir = dir;
    if (backendUnderTest() == BackendKind::Postgres)
        options.postgres = PgCluster::shared().databaseFor(dir);
    options.address = QHostAddress::LocalHost;
    options.port = 0;
    const QString cert = certDir.filePath(QStringLiteral("server.crt"));
    if (!QFile::exists(cert)) {
        veltaro::server::ServerOptions once;
        once.dataDir = certDir.path();
        QSslCertificate c;
        QSslKey k;
        veltaro::server::loadOrCreateCertificate(once, &c, &k);
    }
    options.certFile = cert;
    options.keyFile = certDir.filePath(QStringLiteral("server.key"));
    auto server = std::make_shared<veltaro::server::ClassroomServer>();
    server->start(options);
    slot = server;
    return server;
}

// Makes a session for uid in a server's database (and a profile when it has none) and saves
// it where an app in appDataDir keeps it, so that app starts signed in as uid without the
// (deliberately slow) password hashing.
inline void plantSession(local::Database &db, const QString &uid, const QString &appDataDir)
{
    QByteArray secret(32, Qt::Uninitialized);
    for (char &c : secret)
        c = char(QRandomGenerator::system()->bounded(256));
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    local::Stmt profile = db.prepare("INSERT INTO auth_profiles(uid, name, name_key, password_hash, created) "
                                     "VALUES(?1, ?1, ?2, '-', ?3) ON CONFLICT DO NOTHING");
    profile.bind(1, uid).bind(2, QStringLiteral("fixture/") + uid).bind(3, now);
    profile.run();
    local::Stmt session = db.prepare("INSERT INTO auth_sessions(token_hash, uid, created) VALUES(?1, ?2, ?3)");
    session.bind(1, QCryptographicHash::hash(secret, QCryptographicHash::Sha256)).bind(2, uid).bind(3, now);
    session.run();
    constexpr auto b64 = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;
    writePrivateFile(QDir(appDataDir).filePath(remote::RemoteAuth::sessionFileName()),
                     uid.toLatin1() + '\n' + uid.toUtf8().toBase64(b64) + '\n' + secret.toBase64(b64) + '\n');
}

// One client of the cloud (one "machine"), optionally acting as a user without going through
// the sign-in. `backend` is the database itself, for fixtures that write or look past the
// rules; `store` is what the application would use: the embedded store on it, or a
// connection to a classroom server on it.
struct Client {
    std::shared_ptr<local::LocalBackend> backend = std::make_shared<local::LocalBackend>();
    std::shared_ptr<veltaro::server::ClassroomServer> server;
    QTemporaryDir appDir;
    std::shared_ptr<remote::RemoteConnection> connection;
    std::shared_ptr<DocumentStore> store;
    QString dir;

    explicit Client(const QString &dataDir, std::optional<QString> uid = {}) : dir(dataDir)
    {
        if (backendUnderTest() != BackendKind::Embedded) {
            startRemote(uid);
            return;
        }
        store = std::make_shared<local::SqliteDocumentStore>(backend);
        const auto started = run(store->start(CloudOptions{dir}));
        if (!started.ok())
            qFatal("store did not start: %s", qPrintable(started.error ? started.error->message() : started.otherError));
        backend->setUid(uid);
    }
    ~Client()
    {
        m_functions.reset();
        m_auth.reset();
        store.reset();
        connection.reset();
    }

    // The sign-in on this client's connection (started on first use; it begins signed out).
    std::shared_ptr<AuthService> auth()
    {
        if (!m_auth) {
            if (connection)
                m_auth = std::make_shared<remote::RemoteAuth>(connection);
            else
                m_auth = std::make_shared<local::LocalAuth>(backend);
            const auto started = run(m_auth->start(CloudOptions{connection ? appDir.path() : dir}));
            if (!started.ok())
                qFatal("sign-in did not start");
        }
        return m_auth;
    }
    std::shared_ptr<Functions> functions()
    {
        if (!m_functions) {
            if (connection)
                m_functions = std::make_shared<remote::RemoteFunctions>(connection);
            else
                m_functions = std::make_shared<local::LocalFunctions>(backend);
        }
        return m_functions;
    }

    // Writes with the rights of the backend, for test fixtures.
    void seed(const QString &path, Map data)
    {
        backend->engine().commit({Write{Write::Kind::Set, path, std::move(data), {}}}, {}, nullptr);
        backend->announceCommit({local::parseDocumentPath(path).parentText()});
    }
    std::optional<Map> raw(const QString &path)
    {
        local::StoredDoc d = backend->engine().read(local::parseDocumentPath(path));
        return d.exists ? std::optional<Map>(d.data) : std::nullopt;
    }

private:
    // The connection resumes a planted session, as an app restarted signed in would.
    void startRemote(const std::optional<QString> &uid)
    {
        try {
            server = serverOnFolder(dir);
            openServerDatabase(*backend, dir);
        } catch (const std::exception &e) {
            qFatal("server did not start: %s", e.what());
        }
        if (uid)
            plantSession(backend->database(), *uid, appDir.path());
        connection = std::make_shared<remote::RemoteConnection>(
            remote::ServerAddress{QUrl(QStringLiteral("wss://127.0.0.1:%1").arg(server->port())), server->fingerprint()});
        if (uid)
            auth();  // its saved session goes first on every link
        store = std::make_shared<remote::RemoteDocumentStore>(connection);
        if (!run(store->start(CloudOptions{appDir.path()})).ok())
            qFatal("remote store did not start");
        // Requests run in order on the server: once the link is up, the resumed session holds.
        if (!spinUntil([this] { return connection->isConnected(); }, 10000))
            qFatal("no link to the classroom server");
        if (uid && !(m_auth->currentUser() && m_auth->currentUser()->uid == *uid))
            qFatal("the fixture session was not taken up");
    }

    std::shared_ptr<AuthService> m_auth;
    std::shared_ptr<Functions> m_functions;
};

// A store that hands every call to another one; fixtures override what they watch or delay.
class ForwardingStore : public DocumentStore {
public:
    explicit ForwardingStore(std::shared_ptr<DocumentStore> inner) : m_inner(std::move(inner)) {}

    QCoro::Task<void> start(CloudOptions o) override { co_await m_inner->start(o); }
    bool isStarted() const override { return m_inner->isStarted(); }
    QString newId() override { return m_inner->newId(); }
    QCoro::Task<DocSnapshot> get(QString path, Source source) override { co_return co_await m_inner->get(path, source); }
    QCoro::Task<QuerySnapshot> query(Query q) override { co_return co_await m_inner->query(std::move(q)); }
    QCoro::Task<void> commit(Batch batch) override { co_await m_inner->commit(std::move(batch)); }
    QCoro::Task<Value> transaction(std::function<QCoro::Task<Value>(Transaction &)> fn) override
    {
        co_return co_await m_inner->transaction(std::move(fn));
    }
    std::unique_ptr<Subscription> listen(Query q, std::function<void(const QuerySnapshot &)> s,
                                         std::function<void(const CloudError &)> e) override
    {
        return m_inner->listen(std::move(q), std::move(s), std::move(e));
    }

protected:
    std::shared_ptr<DocumentStore> m_inner;
};

} // namespace cloudtest
