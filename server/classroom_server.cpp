#include "server/classroom_server.h"

#include "plugins/cloud_auth/local_auth.h"
#include "plugins/cloud_core/local_functions.h"
#include "plugins/cloud_remote/wire_codec.h"
#include "plugins/cloud_store/sqlite_document_store.h"
#include "server/data_folder_lock.h"
#include "server/pg_database.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QSslConfiguration>
#include <QWebSocket>
#include <QWebSocketServer>

#include <deque>
#include <stdexcept>

namespace veltaro::server {

using namespace veltaro::cloud;
using wire::Json;

namespace {

constexpr auto kB64 = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

[[noreturn]] void startFailure(const QString &message)
{
    throw std::runtime_error(message.toStdString());
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        startFailure(QStringLiteral("Cannot read %1: %2").arg(path, f.errorString()));
    return f.readAll();
}

} // namespace

void loadOrCreateCertificate(const ServerOptions &options, QSslCertificate *cert, QSslKey *key)
{
    QString certFile = options.certFile, keyFile = options.keyFile;
    if (certFile.isEmpty() != keyFile.isEmpty())
        startFailure(QStringLiteral("Give both a certificate and its key, or neither"));
    if (certFile.isEmpty()) {
        certFile = QDir(options.dataDir).filePath(QStringLiteral("server.crt"));
        keyFile = QDir(options.dataDir).filePath(QStringLiteral("server.key"));
        if (!QFile::exists(certFile) || !QFile::exists(keyFile)) {
            // Made once, then reused: the clients pin its fingerprint.
            QProcess openssl;
            openssl.setProcessChannelMode(QProcess::MergedChannels);
            openssl.start(QStringLiteral("openssl"),
                          {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                           QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                           QStringLiteral("-sha256"), QStringLiteral("-days"), QStringLiteral("3650"), QStringLiteral("-subj"),
                           QStringLiteral("/CN=veltaro-server"), QStringLiteral("-keyout"), keyFile + QStringLiteral(".tmp"),
                           QStringLiteral("-out"), certFile + QStringLiteral(".tmp")});
            if (!openssl.waitForFinished(60000) || openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0)
                startFailure(QStringLiteral("The certificate could not be made with openssl: %1")
                                 .arg(QString::fromLocal8Bit(openssl.readAll()).trimmed()));
            QFile::setPermissions(keyFile + QStringLiteral(".tmp"), QFile::ReadOwner | QFile::WriteOwner);
            QFile::remove(keyFile);
            QFile::remove(certFile);
            if (!QFile::rename(keyFile + QStringLiteral(".tmp"), keyFile)
                || !QFile::rename(certFile + QStringLiteral(".tmp"), certFile))
                startFailure(QStringLiteral("The certificate could not be stored in %1").arg(options.dataDir));
        }
    }
    *cert = QSslCertificate(readFile(certFile), QSsl::Pem);
    if (cert->isNull())
        startFailure(QStringLiteral("%1 holds no PEM certificate").arg(certFile));
    const QByteArray keyPem = readFile(keyFile);
    for (QSsl::KeyAlgorithm alg : {QSsl::Ec, QSsl::Rsa}) {
        *key = QSslKey(keyPem, alg, QSsl::Pem);
        if (!key->isNull())
            return;
    }
    startFailure(QStringLiteral("%1 holds no unencrypted PEM key (EC or RSA)").arg(keyFile));
}

// One client: its own connection to the database, acting for the user its session names.
struct ClassroomServer::Connection : std::enable_shared_from_this<Connection> {
    ClassroomServer *server = nullptr;
    std::unique_ptr<QWebSocket> socket;
    QString peer;
    std::shared_ptr<local::LocalBackend> backend = std::make_shared<local::LocalBackend>();
    std::unique_ptr<local::SqliteDocumentStore> store;
    std::unique_ptr<local::LocalAuth> auth;
    std::unique_ptr<local::LocalFunctions> functions;
    std::map<qint64, std::unique_ptr<Subscription>> subscriptions;
    std::deque<QByteArray> queue;
    bool busy = false;
    bool closed = false;

    void send(const Json &msg)
    {
        if (closed || !socket)
            return;
        socket->sendTextMessage(QString::fromStdString(msg.dump(-1, ' ', false, Json::error_handler_t::replace)));
    }
    void answer(const Json &id, Json ok) { send(Json{{"id", id}, {"ok", std::move(ok)}}); }
    void fail(const Json &id, const CloudError &e) { send(Json{{"id", id}, {"error", wire::encodeError(e)}}); }

    void enqueue(QByteArray message)
    {
        queue.push_back(std::move(message));
        if (!busy)
            drain(shared_from_this());
    }

    // Requests of one client run one after another, in the order sent: a sign-in finishes
    // before the next request is read, so each request acts for the user of the one before.
    static QCoro::Task<void> drain(std::shared_ptr<Connection> self)
    {
        self->busy = true;
        while (!self->queue.empty() && !self->closed) {
            QByteArray message = std::move(self->queue.front());
            self->queue.pop_front();
            co_await self->handle(std::move(message));
        }
        self->busy = false;
    }

    QCoro::Task<void> handle(QByteArray message)
    {
        Json id = nullptr;
        try {
            const Json msg = wire::parseMessage(message);
            if (auto it = msg.find("id"); it != msg.end() && it->is_number_integer())
                id = *it;
            const QString op = wire::stringField(msg, "op");
            // A session signed out through another connection (or expired) ends here too.
            if (op != QLatin1String("signIn") && op != QLatin1String("createProfile") && op != QLatin1String("resume"))
                auth->checkSession();
            co_await dispatch(op, msg, id);
        } catch (const CloudError &e) {
            fail(id, e);
        } catch (const std::exception &) {
            fail(id, CloudError(CloudError::Code::InvalidArgument, QStringLiteral("Malformed request")));
        }
    }

    QCoro::Task<void> dispatch(const QString &op, const Json &msg, const Json &id)
    {
        if (op == QLatin1String("get")) {
            qint64 version = 0;
            const DocSnapshot doc = store->readChecked(local::parseDocumentPath(wire::stringField(msg, "path")), &version);
            answer(id, Json{{"doc", wire::encodeDoc(doc)}, {"v", version}});
        } else if (op == QLatin1String("query")) {
            const QuerySnapshot snap = co_await store->query(wire::decodeQuery(wire::objectField(msg, "query")));
            answer(id, Json{{"docs", encodeDocs(snap)}});
        } else if (op == QLatin1String("commit")) {
            std::vector<Write> writes;
            const Json &list = wire::arrayField(msg, "writes");
            if (list.size() > size_t(Batch::kMaxWrites))
                throw CloudError(CloudError::Code::InvalidArgument,
                                 QStringLiteral("A batch holds at most %1 writes").arg(Batch::kMaxWrites));
            for (const Json &w : list)
                writes.push_back(wire::decodeWrite(w));
            std::map<QString, qint64> expected;
            if (msg.contains("expected")) {
                for (const Json &e : wire::arrayField(msg, "expected")) {
                    if (!e.is_object())
                        throw CloudError(CloudError::Code::InvalidArgument, QStringLiteral("Malformed request"));
                    expected[local::parseDocumentPath(wire::stringField(e, "path")).text()] = wire::intField(e, "v");
                }
            }
            bool conflict = false;
            store->commitChecked(writes, expected, &conflict);
            answer(id, Json{{"conflict", conflict}});
        } else if (op == QLatin1String("listen")) {
            const qint64 sub = wire::intField(msg, "sub");
            const Query q = wire::decodeQuery(wire::objectField(msg, "query"));
            if (!subscriptions.count(sub) && subscriptions.size() >= size_t(kMaxSubscriptions))
                throw CloudError(CloudError::Code::ResourceExhausted,
                                 QStringLiteral("A client may hold at most %1 live queries").arg(kMaxSubscriptions));
            std::weak_ptr<Connection> weak = weak_from_this();
            subscriptions[sub] = store->listen(
                q,
                [weak, sub](const QuerySnapshot &snap) {
                    if (auto c = weak.lock())
                        c->send(Json{{"push", sub}, {"docs", encodeDocs(snap)}});
                },
                [weak, sub](const CloudError &e) {
                    if (auto c = weak.lock())
                        c->send(Json{{"push", sub}, {"error", wire::encodeError(e)}});
                });
            answer(id, Json::object());
        } else if (op == QLatin1String("unlisten")) {
            subscriptions.erase(wire::intField(msg, "sub"));
            answer(id, Json::object());
        } else if (op == QLatin1String("signIn") || op == QLatin1String("createProfile")) {
            const bool create = op == QLatin1String("createProfile");
            if (!create) {
                if (const qint64 wait = server->addressWait(peer); wait > 0)
                    throw CloudError(CloudError::Code::ResourceExhausted,
                                     QStringLiteral("Too many failed sign-ins from this machine; try again in %1 s")
                                         .arg((wait + 999) / 1000));
            }
            const QString name = wire::stringField(msg, "name");
            const QString password = wire::stringField(msg, "password");
            std::shared_ptr<Connection> keep = shared_from_this();
            QPointer<ClassroomServer> srv(server);
            User user;
            try {
                if (create) {
                    user = co_await auth->createLocalProfile(name, password);
                } else {
                    Credential credential = Credential::local(name, password);
                    user = co_await auth->signIn(std::move(credential));
                }
            } catch (const CloudError &e) {
                if (!create && srv && e.code() == CloudError::Code::PermissionDenied)
                    srv->noteSignIn(peer, false);
                throw;
            }
            if (!create && srv)
                srv->noteSignIn(peer, true);
            answer(id, Json{{"uid", wire::toStd(user.uid)},
                            {"name", wire::toStd(user.displayName)},
                            {"session", auth->sessionSecret().toBase64(kB64).toStdString()}});
        } else if (op == QLatin1String("resume")) {
            const QString uid = wire::stringField(msg, "uid");
            const QByteArray secret = QByteArray::fromBase64(wire::stringField(msg, "session").toLatin1(), kB64);
            if (!auth->resumeSession(uid, secret))
                throw CloudError(CloudError::Code::PermissionDenied, QStringLiteral("The session has ended; sign in again"));
            answer(id, Json{{"uid", wire::toStd(uid)}, {"name", wire::toStd(auth->currentUser()->displayName)}});
        } else if (op == QLatin1String("signOut")) {
            co_await auth->signOut();
            answer(id, Json::object());
        } else if (op == QLatin1String("idToken")) {
            if (!auth->currentUser())
                throw CloudError(CloudError::Code::PermissionDenied, QStringLiteral("Nobody is signed in"));
            const QString token = co_await auth->idToken(false);
            // Handed out tokens are reused while five minutes of their life remain.
            answer(id, Json{{"token", wire::toStd(token)}, {"expiresIn", 600}});
        } else if (op == QLatin1String("call")) {
            const QString name = wire::stringField(msg, "name");
            const QString token = wire::stringField(msg, "token");
            const QByteArray body = wire::stringField(msg, "body").toUtf8();
            // A token of another user does not let this connection act for them.
            const std::optional<QString> tokenUid = local::LocalAuth::verifyIdToken(backend->database(), token);
            const std::optional<User> me = auth->currentUser();
            if (tokenUid && (!me || me->uid != *tokenUid)) {
                answer(id, Json{{"status", 403},
                                {"body", R"({"error":{"status":"PERMISSION_DENIED","message":"The token belongs to another user"}})"}});
                co_return;
            }
            const Functions::Reply reply = co_await functions->call(name, body, token);
            answer(id, Json{{"status", reply.status}, {"body", reply.body.toStdString()}});
        } else {
            throw CloudError(CloudError::Code::InvalidArgument, QStringLiteral("Unknown request"));
        }
    }

    static Json encodeDocs(const QuerySnapshot &snap)
    {
        Json docs = Json::array();
        for (const DocSnapshot &d : snap.docs)
            docs.push_back(wire::encodeDoc(d));
        return docs;
    }

    void close()
    {
        closed = true;
        subscriptions.clear();
        queue.clear();
    }
};

ClassroomServer::ClassroomServer() = default;

ClassroomServer::~ClassroomServer()
{
    for (const auto &c : std::as_const(m_connections)) {
        c->close();
        if (c->socket) {
            c->socket->disconnect();
            c->socket->abort();
        }
    }
}

void ClassroomServer::start(const ServerOptions &options)
{
    m_options = options;
    if (m_options.dataDir.isEmpty() || !QDir().mkpath(m_options.dataDir))
        startFailure(QStringLiteral("The data folder %1 cannot be made").arg(m_options.dataDir));
    m_options.dataDir = QDir(m_options.dataDir).absolutePath();
    if (m_options.postgres.isEmpty())
        m_folderLock = DataFolderLock::acquire(m_options.dataDir);
    // Open the database once up front: a damaged or foreign one stops the start with its message.
    try {
        auto probe = std::make_shared<local::LocalBackend>();
        openBackend(*probe);
        if (!m_options.postgres.isEmpty()) {
            m_listener = std::make_unique<PgCommitListener>(m_options.postgres);
            m_listener->start();
            m_relay = probe;
            connect(m_listener.get(), &PgCommitListener::committedElsewhere, this,
                    [this](const QSet<QString> &collections) { m_relay->announceCommit(collections); });
        }
    } catch (const CloudError &e) {
        startFailure(e.message());
    }
    QSslCertificate cert;
    QSslKey key;
    loadOrCreateCertificate(m_options, &cert, &key);
    m_fingerprint = cert.digest(QCryptographicHash::Sha256);

    m_server = std::make_unique<QWebSocketServer>(QStringLiteral("veltaro-server"), QWebSocketServer::SecureMode);
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setLocalCertificate(cert);
    ssl.setPrivateKey(key);
    ssl.setPeerVerifyMode(QSslSocket::VerifyNone);
    ssl.setProtocol(QSsl::TlsV1_2OrLater);
    m_server->setSslConfiguration(ssl);
    m_server->setHandshakeTimeout(std::chrono::milliseconds(10000));
    connect(m_server.get(), &QWebSocketServer::newConnection, this, &ClassroomServer::accept);
    if (!m_server->listen(m_options.address, m_options.port))
        startFailure(QStringLiteral("Cannot listen on %1:%2: %3")
                         .arg(m_options.address.toString())
                         .arg(m_options.port)
                         .arg(m_server->errorString()));
}

void ClassroomServer::openBackend(local::LocalBackend &backend) const
{
    if (m_options.postgres.isEmpty()) {
        backend.open(m_options.dataDir);
        return;
    }
    const QString conninfo = m_options.postgres;
    backend.open(m_options.dataDir, [conninfo] { return openPostgres(conninfo); });
}

quint16 ClassroomServer::port() const
{
    return m_server ? m_server->serverPort() : 0;
}

qint64 ClassroomServer::addressWait(const QString &address) const
{
    const auto it = m_failures.constFind(address);
    if (it == m_failures.cend() || it->count < kFreeAddressFailures)
        return 0;
    const qint64 delay = std::min<qint64>(qint64(2000) << std::min(it->count - kFreeAddressFailures, 8), 5 * 60 * 1000);
    return std::max<qint64>(0, it->lastMs + delay - QDateTime::currentMSecsSinceEpoch());
}

void ClassroomServer::noteSignIn(const QString &address, bool ok)
{
    if (ok) {
        m_failures.remove(address);
        return;
    }
    AddressFailures &f = m_failures[address];
    ++f.count;
    f.lastMs = QDateTime::currentMSecsSinceEpoch();
}

void ClassroomServer::accept()
{
    while (QWebSocket *raw = m_server->nextPendingConnection()) {
        auto c = std::make_shared<Connection>();
        c->server = this;
        c->socket.reset(raw);
        c->peer = raw->peerAddress().toString();
        raw->setMaxAllowedIncomingMessageSize(quint64(wire::kMaxMessageBytes) * 2);
        try {
            openBackend(*c->backend);
            c->store = std::make_unique<local::SqliteDocumentStore>(c->backend);
            c->auth = std::make_unique<local::LocalAuth>(c->backend, local::LocalAuth::SessionKeeping::Caller);
            (void)c->auth->start(CloudOptions{m_options.dataDir});
            c->functions = std::make_unique<local::LocalFunctions>(c->backend);
        } catch (const CloudError &e) {
            qWarning("A client was turned away: %s", qPrintable(e.message()));
            raw->close(QWebSocketProtocol::CloseCodeGoingAway, e.message());
            c->socket.release()->deleteLater();
            continue;
        }
        Connection *key = c.get();
        m_connections.insert(key, c);
        std::weak_ptr<Connection> weak = c;
        connect(raw, &QWebSocket::textMessageReceived, this, [weak](const QString &text) {
            if (auto conn = weak.lock())
                conn->enqueue(text.toUtf8());
        });
        connect(raw, &QWebSocket::binaryMessageReceived, this, [weak](const QByteArray &) {
            if (auto conn = weak.lock())
                conn->fail(nullptr, CloudError(CloudError::Code::InvalidArgument, QStringLiteral("Requests are JSON text messages")));
        });
        connect(raw, &QWebSocket::disconnected, this, [this, key] {
            auto conn = m_connections.take(key);
            if (!conn)
                return;
            conn->close();
            conn->socket.release()->deleteLater();
        });
    }
}

} // namespace veltaro::server
