#include "server/classroom_server.h"

#include "engine/services/cloud_server.h"
#include "engine/services/worker_thread.h"
#include "plugins/cloud_auth/local_auth.h"
#include "plugins/cloud_core/local_functions.h"
#include "plugins/cloud_remote/wire_codec.h"
#include "plugins/cloud_store/sqlite_document_store.h"
#include "server/data_folder_lock.h"
#include "server/database_workers.h"
#include "server/pg_database.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpServer>
#include <QThreadPool>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>

#include <QCoro/QCoroTimer>

#include <algorithm>
#include <deque>
#include <limits>
#include <stdexcept>

#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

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

// Hands each new TCP connection to the server, which does the TLS handshake itself. It takes
// them in rounds, resting kAcceptRestMs after each: the server's thread looks at every open
// socket each time it wakes, and connections that come one by one (a machine reopening refused
// links in a loop) would wake it for each.
class TcpListener final : public QTcpServer {
public:
    static constexpr int kAcceptRestMs = 10;

    explicit TcpListener(std::function<void(qintptr)> onIncoming) : m_onIncoming(std::move(onIncoming))
    {
        m_rest.setSingleShot(true);
        m_rest.setInterval(kAcceptRestMs);
        connect(&m_rest, &QTimer::timeout, this, &QTcpServer::resumeAccepting);
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        // The round goes on until the kernel's queue is empty; then the listener rests.
        if (!m_rest.isActive()) {
            pauseAccepting();
            m_rest.start();
        }
        m_onIncoming(descriptor);
    }

private:
    std::function<void(qintptr)> m_onIncoming;
    QTimer m_rest;
};

// Larger messages are parsed on a worker thread, so the other clients' requests go on.
constexpr qsizetype kParseInlineBytes = 256 * 1024;
// Answers and pushes of more documents are encoded on a pool thread, for the same reason.
constexpr size_t kEncodeInlineDocs = 16;

// A frame is taken in whole once all of it is buffered: the socket's buffer holds the largest
// frame a client may send, with room for its header and the next TLS record.
constexpr qint64 readBufferFor(quint64 frameCap)
{
    return qint64(frameCap) + 64 * 1024;
}

// A request, or why it could not be read together with its id, so the error reaches the
// request that waits for it.
struct Parsed {
    Json msg;
    Json id;
    std::optional<CloudError> error;
};

Parsed parseRequest(const QByteArray &message)
{
    Parsed out;
    try {
        out.msg = wire::parseMessage(message);
        // Of whatever type the client gave it: its answer carries it back as it came.
        if (auto it = out.msg.find("id"); it != out.msg.end())
            out.id = *it;
    } catch (const CloudError &e) {
        out.error = e;
        out.id = wire::messageId(message);
    }
    return out;
}

QCoro::Task<Parsed> parseMessage(QByteArray message)
{
    if (message.size() <= kParseInlineBytes)
        co_return parseRequest(message);
    auto parsed = std::make_shared<Parsed>();
    // Named, not a temporary: g++ 12 destroys temporaries of a co_await expression twice.
    std::function<void()> work = [message = std::move(message), parsed] { *parsed = parseRequest(message); };
    co_await runOnWorkerThread(std::move(work));
    co_return std::move(*parsed);
}

} // namespace

void raiseDescriptorLimit()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return;
    const rlim_t wanted = std::min<rlim_t>(limit.rlim_max, 65536);
    if (limit.rlim_cur >= wanted)
        return;
    limit.rlim_cur = wanted;
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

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

namespace {

// Takes a connection's mark out of its address's list, and the address once it has none.
template <typename ByAddress, typename Mark>
void dropFromAddress(ByAddress &byAddress, const QString &address, Mark *mark)
{
    const auto it = byAddress.find(address);
    if (it == byAddress.end())
        return;
    it->erase(std::find(it->begin(), it->end(), mark));
    if (it->empty())
        byAddress.erase(it);
}

} // namespace

// A connection counted among those not signed in, while it lives: a child of its socket.
class ClassroomServer::AnonymousMark final : public QObject {
public:
    AnonymousMark(QObject *socket, std::shared_ptr<Counts> counts, QString address)
        : QObject(socket), order(++counts->nextMark), m_counts(std::move(counts)), m_address(std::move(address))
    {
        m_counts->anonymous[m_address].push_back(this);
        ++m_counts->anonymousTotal;
    }
    ~AnonymousMark() override { release(); }
    AnonymousMark(const AnonymousMark &) = delete;
    AnonymousMark &operator=(const AnonymousMark &) = delete;

    // No longer counted (it gave way, or ended).
    void release()
    {
        if (!m_counted)
            return;
        m_counted = false;
        --m_counts->anonymousTotal;
        dropFromAddress(m_counts->anonymous, m_address, this);
    }

    const quint64 order;  // older marks have smaller numbers
    std::function<void()> evict;
    QPointer<QObject> place;  // the connection's Place

private:
    std::shared_ptr<Counts> m_counts;
    QString m_address;
    bool m_counted = true;
};

// An admitted connection's place, counted by its address while it lives: a child of its
// socket. `evict` closes the connection should one of another address take its place.
class ClassroomServer::Place final : public QObject {
public:
    Place(QObject *socket, std::shared_ptr<Counts> counts, QString address)
        : QObject(socket), address(std::move(address)), m_counts(std::move(counts))
    {
        ++m_counts->admitted;
        m_counts->places[this->address].push_back(this);
    }
    ~Place() override { release(); }
    Place(const Place &) = delete;
    Place &operator=(const Place &) = delete;

    // No longer counted (it gave way, or ended).
    void release()
    {
        if (!m_counted)
            return;
        m_counted = false;
        --m_counts->admitted;
        dropFromAddress(m_counts->places, address, this);
    }

    const QString address;
    std::weak_ptr<Connection> connection;  // once upgraded
    std::function<void(const Refusal &)> evict;

private:
    std::shared_ptr<Counts> m_counts;
    bool m_counted = true;
};

// One client: its own connection to the database, acting for the user its session names.
struct ClassroomServer::Connection : std::enable_shared_from_this<Connection> {
    ClassroomServer *server = nullptr;
    std::unique_ptr<QWebSocket> socket;
    QPointer<QSslSocket> tls;  // under the WebSocket, which owns it
    QString peer;
    std::shared_ptr<local::LocalBackend> backend = std::make_shared<local::LocalBackend>();
    std::unique_ptr<local::SqliteDocumentStore> store;
    std::unique_ptr<local::LocalAuth> auth;
    std::unique_ptr<local::LocalFunctions> functions;
    std::map<qint64, std::unique_ptr<Subscription>> subscriptions;
    std::deque<QByteArray> queue;
    bool busy = false;
    struct Outgoing {
        QString text;
        qint64 bytes = 0;  // as UTF-8, as it goes out
        bool ready = false;
    };
    // Messages on their way to the socket, in the order they were sent.
    std::deque<std::shared_ptr<Outgoing>> outbox;
    bool closed = false;
    QPointer<QObject> anonymous;  // its AnonymousMark, while not signed in
    QPointer<Place> place;
    QString account;  // the uid it counts toward while signed in
    // When the client last sent anything (a ping or a pong too), and when it was pinged for
    // want of that (0: it was not).
    qint64 lastHeardMs = QDateTime::currentMSecsSinceEpoch();
    qint64 pingSentMs = 0;
    QPointer<QTimer> signInDeadline;
    // A sign-in waiting for its turn or its password check is not idleness: the deadline
    // closes the connection only once that attempt has failed (and its answer had a moment).
    int signInsUnderWay = 0;
    bool signInLate = false;
    bool signedIn = false;
    struct SignInUnderWay {
        std::shared_ptr<Connection> c;
        explicit SignInUnderWay(std::shared_ptr<Connection> conn) : c(std::move(conn)) { ++c->signInsUnderWay; }
        ~SignInUnderWay()
        {
            // A second's grace, so that the failed attempt's answer reaches the client.
            if (--c->signInsUnderWay == 0 && c->signInLate && !c->signedIn && !c->closed && c->signInDeadline)
                c->signInDeadline->start(1000);
        }
    };

    // Closes with a reason; one that takes nothing in (not the close frame either) is cut off
    // shortly after.
    void shut(QWebSocketProtocol::CloseCode code, const QString &reason)
    {
        close();
        if (!socket)
            return;
        socket->close(code, reason);
        // On the TLS socket, which the server owns: the WebSocket may outlive it.
        if (tls)
            QTimer::singleShot(kCloseGraceMs, tls.data(), [s = tls] { s->abort(); });
    }

    void send(const Json &msg)
    {
        if (closed || !socket)
            return;
        auto out = std::make_shared<Outgoing>();
        encode(msg, *out);
        out->ready = true;
        outbox.push_back(std::move(out));
        flush();
    }

    // Sends the message with the documents at `where`. Many documents are encoded on a pool
    // thread, so the event loop goes on with the other clients meanwhile; what is sent after
    // waits for them, so the messages of a connection keep their order.
    void sendDocs(Json msg, const Json::json_pointer &where, QuerySnapshot snap)
    {
        if (closed || !socket)
            return;
        if (snap.docs.size() <= kEncodeInlineDocs) {
            msg[where] = encodeDocs(snap);
            send(msg);
            return;
        }
        auto out = std::make_shared<Outgoing>();
        outbox.push_back(out);
        // Deleted on this thread, whichever thread lets go of it last.
        std::shared_ptr<QObject> home(new QObject, [](QObject *o) { o->deleteLater(); });
        QThreadPool::globalInstance()->start([msg = std::move(msg), where, snap = std::move(snap), out, home,
                                              weak = weak_from_this()]() mutable {
            msg[where] = encodeDocs(snap);
            auto encoded = std::make_shared<Outgoing>();
            encode(msg, *encoded);
            QMetaObject::invokeMethod(
                home.get(),
                [out, weak, encoded] {
                    *out = std::move(*encoded);
                    out->ready = true;
                    if (auto c = weak.lock())
                        c->flush();
                },
                Qt::QueuedConnection);
        });
    }

    static void encode(const Json &msg, Outgoing &out)
    {
        const std::string text = msg.dump(-1, ' ', false, Json::error_handler_t::replace);
        out.bytes = qint64(text.size());
        out.text = QString::fromStdString(text);
    }

    // Hands what is ready, in order, to the socket.
    void flush()
    {
        while (!outbox.empty() && outbox.front()->ready) {
            const Outgoing next = std::move(*outbox.front());
            outbox.pop_front();
            if (closed || !socket)
                break;
            if (!roomFor(next.bytes)) {
                // Closed once the push or answer under way is done; nothing more is sent meanwhile.
                closed = true;
                QMetaObject::invokeMethod(
                    socket.get(),
                    [weak = weak_from_this()] {
                        if (auto c = weak.lock())
                            c->shut(wire::kCloseNotReading, QStringLiteral("The app took in too little of what was sent to it"));
                    },
                    Qt::QueuedConnection);
                break;
            }
            socket->sendTextMessage(next.text);
        }
        if (closed)
            outbox.clear();
        else if (store)
            store->gateOpened();
    }

    qint64 waitingToBeSent() const { return tls ? tls->bytesToWrite() + tls->encryptedBytesToWrite() : 0; }
    bool mayBuildPushes() const { return !closed && socket && outbox.empty() && waitingToBeSent() < kPushBacklogBytes; }

    // Whether a message of this size may join what waits to be sent: one always may, more only
    // within the bound.
    bool roomFor(qint64 size) const
    {
        if (!tls)
            return true;
        if (waitingToBeSent() == 0 || waitingToBeSent() + size <= kMaxPendingSendBytes)
            return true;
        // What the client has taken in since the last event counts too.
        tls->flush();
        return waitingToBeSent() == 0 || waitingToBeSent() + size <= kMaxPendingSendBytes;
    }
    void answer(const Json &id, Json ok) { send(Json{{"id", id}, {"ok", std::move(ok)}}); }
    void fail(const Json &id, const CloudError &e) { send(Json{{"id", id}, {"error", wire::encodeError(e)}}); }

    // Signed in, a client may send messages up to the wire limit (larger ones still get an
    // error answer); before, only small ones.
    void setSignedIn(bool in)
    {
        if (!socket)
            return;
        // Not signed in, a connection counts among its address's share and has a deadline.
        signedIn = in;
        signInLate = false;
        if (in) {
            delete anonymous.data();
            signInDeadline->stop();
            countToward(auth->currentUser() ? auth->currentUser()->uid : QString());
        } else {
            countToward(QString());
            std::weak_ptr<Connection> weak = weak_from_this();
            if (!anonymous && tls) {
                // Signed out: among those not signed in again, within their shares.
                const Refusal refusal = server->anonymousRefusal(peer);
                auto *mark = server->markAnonymous(tls, peer, {});
                mark->place = place.data();
                anonymous = mark;
                if (!refusal.isEmpty())
                    QMetaObject::invokeMethod(
                        socket.get(),
                        [weak, refusal] {
                            if (auto c = weak.lock())
                                c->shut(refusal.code, refusal.text);
                        },
                        Qt::QueuedConnection);
            }
            if (auto *mark = static_cast<AnonymousMark *>(anonymous.data()))
                mark->evict = [weak] {
                    if (auto c = weak.lock())
                        c->shut(wire::kCloseSignInLate,
                                QStringLiteral("Too many connections to the classroom server have not signed in; this one waited longest"));
                };
            signInDeadline->start();
        }
        const quint64 cap = in ? quint64(wire::kMaxMessageBytes) * 2 : quint64(kMaxAnonymousMessageBytes);
        socket->setMaxAllowedIncomingFrameSize(cap);
        socket->setMaxAllowedIncomingMessageSize(cap);
        if (tls)
            tls->setReadBufferSize(readBufferFor(cap));
    }

    // Counts the connection toward the profile's signed-in connections (none: toward no one).
    void countToward(const QString &uid)
    {
        if (account == uid)
            return;
        if (!account.isEmpty() && --server->m_accountConnections[account] <= 0)
            server->m_accountConnections.remove(account);
        account = uid;
        if (!account.isEmpty())
            ++server->m_accountConnections[account];
    }
    // A profile's newest app always gets in: past its share, the profile's connection that has
    // been silent longest (an app whose machine went away, most likely) is told why and closed.
    void makeRoomForAccount(const QString &uid)
    {
        if (account == uid || server->m_accountConnections.value(uid) < kMaxConnectionsPerAccount)
            return;
        std::shared_ptr<Connection> quietest;
        for (const auto &c : std::as_const(server->m_connections)) {
            if (c.get() != this && !c->closed && c->account == uid && (!quietest || c->lastHeardMs < quietest->lastHeardMs))
                quietest = c;
        }
        if (quietest)
            quietest->shut(wire::kCloseAccountFull,
                           QStringLiteral("This profile was signed in on another app and has %1 connections to the server; "
                                          "this one was silent longest")
                               .arg(kMaxConnectionsPerAccount));
    }

    // A profile this connection's address may make this hour, reserved while it is being made.
    struct SignUpTurn {
        QPointer<ClassroomServer> server;
        QString address;
        bool kept = false;
        SignUpTurn(QPointer<ClassroomServer> s, QString a) : server(std::move(s)), address(std::move(a))
        {
            server->reserveSignUp(address);
        }
        ~SignUpTurn()
        {
            if (!kept && server)
                server->returnSignUp(address);
        }
        SignUpTurn(const SignUpTurn &) = delete;
        SignUpTurn &operator=(const SignUpTurn &) = delete;
    };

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
            Parsed parsed = co_await parseMessage(std::move(message));
            if (closed)
                co_return;
            id = parsed.id;
            if (parsed.error)
                throw *parsed.error;
            const Json &msg = parsed.msg;
            const QString op = wire::stringField(msg, "op");
            // A session signed out through another connection (or expired) ends here too.
            // A commit checks it in its own job (see dispatch).
            if (op != QLatin1String("signIn") && op != QLatin1String("createProfile") && op != QLatin1String("resume")
                && (op != QLatin1String("commit") || !auth->sessionCheckForJob())) {
                co_await auth->checkSessionOnWorkers();
                if (closed)
                    co_return;
            }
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
            const local::ResourcePath path = local::parseDocumentPath(wire::stringField(msg, "path"));
            const DocSnapshot doc = co_await store->readChecked(path, &version);
            answer(id, Json{{"doc", wire::encodeDoc(doc)}, {"v", version}});
        } else if (op == QLatin1String("query")) {
            Query query = wire::decodeQuery(wire::objectField(msg, "query"));
            QuerySnapshot snap = co_await store->query(std::move(query));
            sendDocs(Json{{"id", id}, {"ok", Json::object()}}, Json::json_pointer("/ok/docs"), std::move(snap));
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
            // The session check runs in the commit's own transaction; a session found ended
            // signs out here, and the commit has run as nobody's, as after the check on its own.
            const QByteArray hash = auth->sessionTokenHash();
            bool refused = false;
            bool conflict = false;
            try {
                conflict = co_await store->commitChecked(std::move(writes), std::move(expected), auth->sessionCheckForJob(), &refused);
            } catch (...) {
                if (refused)
                    auth->takeSessionCheck(hash, false);
                throw;
            }
            if (refused)
                auth->takeSessionCheck(hash, false);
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
                        c->sendDocs(Json{{"push", sub}}, Json::json_pointer("/docs"), snap);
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
            // A profile that already exists counts as a failure: the answer tells that the name is in use.
            const bool create = op == QLatin1String("createProfile");
            const QString name = wire::stringField(msg, "name");
            const QString password = wire::stringField(msg, "password");
            std::shared_ptr<Connection> keep = shared_from_this();
            const SignInUnderWay underWay(keep);
            QPointer<ClassroomServer> srv(server);
            // Refused before its password is hashed, as the failed sign-ins are.
            std::optional<SignUpTurn> signUp;
            if (create)
                signUp.emplace(srv, peer);
            QElapsedTimer waited;
            waited.start();
            while (!srv->maySignInNow(peer)) {
                if (waited.elapsed() > kSignInTurnWaitMs)
                    throw CloudError(CloudError::Code::ResourceExhausted,
                                     QStringLiteral("Too many sign-ins at once from this address; try again in a moment"),
                                     QLatin1String(kRefusalBusy));
                co_await QCoro::sleepFor(std::chrono::milliseconds(20));
                if (!srv || closed)
                    throw CloudError(CloudError::Code::Unavailable, QStringLiteral("The connection was closed"));
            }
            const SignInFlight flight(srv, peer);
            User user;
            try {
                if (create) {
                    user = co_await auth->createLocalProfile(name, password);
                } else {
                    Credential credential = Credential::local(name, password);
                    user = co_await auth->signIn(std::move(credential));
                }
            } catch (const CloudError &e) {
                if (srv && e.code() == (create ? CloudError::Code::AlreadyExists : CloudError::Code::PermissionDenied))
                    srv->noteSignIn(peer, false);
                throw;
            }
            if (signUp)
                signUp->kept = true;
            if (!create && srv)
                srv->noteSignIn(peer, true);
            if (!srv || closed)
                throw CloudError(CloudError::Code::Unavailable, QStringLiteral("The connection was closed"));
            makeRoomForAccount(user.uid);
            setSignedIn(true);
            answer(id, Json{{"uid", wire::toStd(user.uid)},
                            {"name", wire::toStd(user.displayName)},
                            {"session", auth->sessionSecret().toBase64(kB64).toStdString()}});
        } else if (op == QLatin1String("resume")) {
            const QString uid = wire::stringField(msg, "uid");
            const QByteArray secret = QByteArray::fromBase64(wire::stringField(msg, "session").toLatin1(), kB64);
            const bool resumed = co_await auth->resumeSession(uid, secret);
            if (!resumed)
                throw CloudError(CloudError::Code::PermissionDenied, QStringLiteral("The session has ended; sign in again"));
            if (closed)
                co_return;
            makeRoomForAccount(uid);
            setSignedIn(true);
            answer(id, Json{{"uid", wire::toStd(uid)}, {"name", wire::toStd(auth->currentUser()->displayName)}});
        } else if (op == QLatin1String("signOut")) {
            const QByteArray secret = auth->sessionSecret();
            const std::optional<User> was = auth->currentUser();
            co_await auth->signOut();
            setSignedIn(false);
            if (!secret.isEmpty()) {
                server->endSession(secret, this);
                // Other server processes on the database close theirs too; should the notice
                // not get through, they find the session ended at their next request.
                if (was) {
                    try {
                        const QString uid = was->uid;
                        local::DatabaseJob note = backend->onDatabase(
                            auth.get(), [&uid](local::DocumentEngine &engine) { engine.database().noteSessionEnded(uid); });
                        co_await note;
                    } catch (const CloudError &e) {
                        qWarning("Other servers were not told of a sign-out: %s", qPrintable(e.message()));
                    }
                }
            }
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
            std::optional<QString> tokenUid;
            local::DatabaseJob check = backend->onDatabase(
                auth.get(),
                [&tokenUid, &token](local::DocumentEngine &engine) {
                    tokenUid = local::LocalAuth::verifyIdToken(engine.database(), token);
                },
                local::DatabaseWork::Check);
            co_await check;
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
        countToward(QString());
        subscriptions.clear();
        queue.clear();
        outbox.clear();
    }
};

ClassroomServer::ClassroomServer() = default;

ClassroomServer::~ClassroomServer()
{
    // Nothing of a worker reaches the connections once they are gone.
    if (m_workers)
        m_workers->stop();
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
        const QString file = QDir(m_options.dataDir).filePath(local::LocalBackend::databaseFileName());
        if (m_options.postgres.isEmpty()) {
            m_sqlite = WalCheckpoints::open(file);
            // The log an earlier run left (stopped under load, or killed) goes into the file
            // before anything else reads it.
            WalCheckpoints::emptyLog(*m_sqlite);
        }
        auto probe = std::make_shared<local::LocalBackend>();
        openBackend(*probe);
        m_relay = probe;
        if (m_options.postgres.isEmpty()) {
            // The file takes one writer at a time; in WAL mode its readers do not wait for it.
            m_checkpoints = std::make_unique<WalCheckpoints>(file, [file] { return WalCheckpoints::open(file); });
            m_workers = std::make_shared<WorkerThreads>(
                [file] { return WalCheckpoints::openWriter(file); }, 1,
                [file] {
                    std::unique_ptr<local::Database> db = WalCheckpoints::open(file);
                    db->exec("PRAGMA query_only=1");
                    return db;
                },
                kSqliteReaders);
            m_workers->setAfterWrite([checkpoints = m_checkpoints.get(), workers = m_workers.get()](local::Database &writer) {
                checkpoints->keepLogBounded(writer, workers);
            });
        } else {
            m_listener = std::make_unique<PgCommitListener>(m_options.postgres);
            m_listener->start();
            connect(m_listener.get(), &PgCommitListener::committedElsewhere, this,
                    [this](const QSet<QString> &collections) { m_relay->announceCommit(collections); });
            connect(m_listener.get(), &PgCommitListener::sessionsEnded, this,
                    [this](const QSet<QString> &uids) { recheckSessions(uids); });
            connect(m_listener.get(), &PgCommitListener::reconnected, this, [this] { recheckSessions(std::nullopt); });
            const QString conninfo = m_options.postgres;
            m_workers = std::make_shared<WorkerThreads>([conninfo] { return openPostgresConnection(conninfo); },
                                                          kDatabaseWorkers);
        }
    } catch (const CloudError &e) {
        startFailure(e.message());
    }
    QSslCertificate cert;
    QSslKey key;
    loadOrCreateCertificate(m_options, &cert, &key);
    m_fingerprint = cert.digest(QCryptographicHash::Sha256);

    m_ssl = QSslConfiguration::defaultConfiguration();
    m_ssl.setLocalCertificate(cert);
    m_ssl.setPrivateKey(key);
    m_ssl.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_ssl.setProtocol(QSsl::TlsV1_2OrLater);
    m_ssl.setEllipticCurves(wire::keyExchangeGroups());
    // The TLS handshake is done here, with its own cap, before the WebSocket server sees the
    // connection; each phase up to the upgrade has a deadline, so a client that stalls or
    // drops it frees its place.
    m_server = std::make_unique<QWebSocketServer>(QStringLiteral("veltaro-server"), QWebSocketServer::NonSecureMode);
    connect(m_server.get(), &QWebSocketServer::newConnection, this, &ClassroomServer::accept);
    m_tcp = std::make_unique<TcpListener>([this](qintptr descriptor) { incoming(descriptor); });
    // A class connecting at once waits in the kernel's queue rather than being turned away.
    m_tcp->setListenBacklogSize(m_options.maxConnections);
    // Out of descriptors, the listener stops accepting for good: it takes up again shortly.
    connect(m_tcp.get(), &QTcpServer::acceptError, this, [this](QAbstractSocket::SocketError) {
        QTimer::singleShot(200, this, [this] {
            if (m_tcp)
                m_tcp->resumeAccepting();
        });
    });
    if (!m_tcp->listen(m_options.address, m_options.port))
        startFailure(QStringLiteral("Cannot listen on %1:%2: %3")
                         .arg(m_options.address.toString())
                         .arg(m_options.port)
                         .arg(m_tcp->errorString()));
    // Looked at five times per interval: a silent connection is closed at most 2.4 intervals
    // after it last sent anything.
    m_keepAlive.setInterval(std::max(20, m_options.keepAliveMs / 5));
    connect(&m_keepAlive, &QTimer::timeout, this, &ClassroomServer::keepAlive);
    m_keepAlive.start();
}

namespace {

// A child of a socket that runs its callback when the socket is deleted.
class EndNotice final : public QObject {
public:
    EndNotice(QObject *socket, std::function<void()> onEnd) : QObject(socket), m_onEnd(std::move(onEnd)) {}
    ~EndNotice() override { m_onEnd(); }

private:
    std::function<void()> m_onEnd;
};

QString endpointKey(const QHostAddress &address, quint16 port)
{
    return address.toString() + QLatin1Char('|') + QString::number(port);
}

} // namespace

void ClassroomServer::incoming(qintptr descriptor)
{
    // Counted from the first byte: a connection that never finishes its handshakes holds its
    // place until its deadline. Beyond the cap a few more are let through the handshakes to be
    // told that the server is full; the rest are closed at once, before anything is made for them.
    sockaddr_storage peer{};
    socklen_t peerSize = sizeof(peer);
    if (::getpeername(int(descriptor), reinterpret_cast<sockaddr *>(&peer), &peerSize) != 0) {
        ::close(int(descriptor));
        return;
    }
    const QString address = QHostAddress(reinterpret_cast<const sockaddr *>(&peer)).toString();
    Refusal refusal = anonymousRefusal(address);
    if (refusal.isEmpty() && m_counts->admitted >= m_options.maxConnections)
        refusal = fullRefusal(address);
    const bool admitted = refusal.isEmpty();
    if (!admitted && (m_counts->refusing >= kMaxHandshakes || !mayTellRefusal(address, QDateTime::currentMSecsSinceEpoch()))) {
        ::close(int(descriptor));
        return;
    }
    auto *socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        ::close(int(descriptor));
        delete socket;
        return;
    }
    // The WebSocket layer drops the socket's signal connections: a child gives the place back.
    Place *place = nullptr;
    if (admitted) {
        place = new Place(socket, m_counts, address);
    } else {
        ++m_counts->refusing;
        new EndNotice(socket, [counts = m_counts] { --counts->refusing; });
    }
    socket->setSslConfiguration(m_ssl);
    // A push follows its commit's answer within a millisecond; unbatched, it does not wait
    // for the client to acknowledge the answer.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // Before sign-in nothing larger than a small message is taken in.
    socket->setReadBufferSize(readBufferFor(kMaxAnonymousMessageBytes));
    auto *deadline = new QTimer(socket);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    deadline->start(m_options.tlsDeadlineMs);
    // Until its upgrade, a connection that gives way ends as at its deadline.
    auto endNow = [deadline = QPointer<QTimer>(deadline)] {
        if (deadline)
            deadline->start(0);
    };
    AnonymousMark *anonymous = admitted ? markAnonymous(socket, address, endNow) : nullptr;
    if (place) {
        anonymous->place = place;
        place->evict = [endNow](const Refusal &) { endNow(); };
    }
    // Until its handshake starts; a connection that has sent nothing takes no handshake slot.
    auto *waiting = new QObject(socket);
    connect(socket, &QAbstractSocket::disconnected, waiting, [socket] { socket->deleteLater(); });
    auto *unheard = new QObject(socket);
    connect(socket, &QIODevice::readyRead, unheard,
            [this, socket, deadline, admitted, waiting, unheard, refusal, anonymous, address, place = QPointer<Place>(place)] {
                delete unheard;
                m_waiting.push_back(Opening{socket, deadline, waiting, admitted, refusal, anonymous, place, address});
                startHandshakes();
            });
}

bool ClassroomServer::mayTellRefusal(const QString &address, qint64 now)
{
    RefusalsTold &told = m_refusalsTold[address];
    if (told.atMs != 0)
        told.left = std::min<double>(kRefusalsToldAtOnce, told.left + double(now - told.atMs) * kRefusalsToldPerSecond / 1000.0);
    told.atMs = now;
    if (told.left < 1)
        return false;
    told.left -= 1;
    return true;
}

ClassroomServer::AnonymousMark *ClassroomServer::markAnonymous(QObject *socket, const QString &address, std::function<void()> evict)
{
    auto *mark = new AnonymousMark(socket, m_counts, address);
    mark->evict = std::move(evict);
    return mark;
}

ClassroomServer::Refusal ClassroomServer::anonymousRefusal(const QString &address)
{
    const auto here = m_counts->anonymous.constFind(address);
    const int fromHere = here == m_counts->anonymous.cend() ? 0 : int(here->size());
    if (fromHere >= m_options.maxAnonymousPerAddress)
        return {wire::kCloseMachineShare, QStringLiteral("Too many connections from this address have not signed in; try again later")};
    if (m_counts->anonymousTotal < m_options.maxAnonymous)
        return {};
    // The share is taken: the oldest of the address that holds the most gives way, where that
    // address holds more than this one would; a few machines cannot keep a class out.
    AnonymousMark *oldest = nullptr;
    int most = 0;
    for (auto it = m_counts->anonymous.cbegin(); it != m_counts->anonymous.cend(); ++it) {
        const int n = int(it->size());
        if (n > most || (n == most && it->front()->order < oldest->order)) {
            most = n;
            oldest = it->front();
        }
    }
    if (!oldest || most <= fromHere + 1)
        return {wire::kCloseNotSignedIn, QStringLiteral("Too many connections to the classroom server have not signed in; try again later")};
    oldest->release();
    // Its place is free at once too, so a full server does not take one more for this one.
    if (auto *place = static_cast<Place *>(oldest->place.data()))
        place->release();
    // Not from within the caller's handling of its own socket.
    QMetaObject::invokeMethod(
        oldest,
        [oldest] {
            if (oldest->evict)
                oldest->evict();
        },
        Qt::QueuedConnection);
    return {};
}

ClassroomServer::Refusal ClassroomServer::fullRefusal(const QString &address)
{
    // The places are taken: one of the address that holds the most gives way, where that address
    // holds more than this one would; one machine (or a few) cannot keep a class out.
    const int fromHere = connectionsFrom(address);
    const QList<Place *> *busiest = nullptr;
    for (auto it = m_counts->places.cbegin(); it != m_counts->places.cend(); ++it) {
        if (it.key() != address && (!busiest || it->size() > busiest->size()))
            busiest = &*it;
    }
    const int most = busiest ? int(busiest->size()) : 0;
    if (most <= fromHere + 1) {
        if (fromHere >= most)
            return {wire::kCloseMachineShare,
                    QStringLiteral("The classroom server is full and this address holds the most of its places; close apps on it "
                                   "or try again later")};
        return {wire::kCloseServerFull, QStringLiteral("The classroom server is full; try again later")};
    }
    // Of that address: a connection that has not signed in, else the one silent longest.
    Place *victim = nullptr;
    qint64 quietest = 0;
    for (Place *p : *busiest) {
        const auto c = p->connection.lock();
        if (!c || !c->signedIn) {
            victim = p;
            break;
        }
        if (!victim || c->lastHeardMs < quietest) {
            victim = p;
            quietest = c->lastHeardMs;
        }
    }
    victim->release();
    QMetaObject::invokeMethod(
        victim,
        [victim] {
            if (victim->evict)
                victim->evict({wire::kCloseMachineShare,
                               QStringLiteral("The classroom server is full and this address holds the most of its places; "
                                              "this connection gave way")});
        },
        Qt::QueuedConnection);
    return {};
}

void ClassroomServer::keepAlive()
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    std::vector<std::shared_ptr<Connection>> unanswered;
    for (const auto &c : std::as_const(m_connections)) {
        if (c->closed || !c->socket)
            continue;
        if (c->pingSentMs == 0 && now - c->lastHeardMs >= m_options.keepAliveMs) {
            c->pingSentMs = now;
            c->socket->ping();
        } else if (c->pingSentMs != 0 && now - c->pingSentMs >= m_options.keepAliveMs) {
            unanswered.push_back(c);
        }
    }
    // Nothing of theirs would be read any more: their places are free at once.
    for (const auto &c : unanswered) {
        c->close();
        if (c->tls)
            c->tls->abort();
    }
    for (auto it = m_signUps.begin(); it != m_signUps.end();) {
        if (it->empty() || it->back() <= now - kSignUpWindowMs)
            it = m_signUps.erase(it);
        else
            ++it;
    }
    for (auto it = m_failures.begin(); it != m_failures.end();) {
        if (it->lastMs <= now - kAddressFailuresKeptMs)
            it = m_failures.erase(it);
        else
            ++it;
    }
    // An address with all its refusals to tell back needs no entry.
    for (auto it = m_refusalsTold.begin(); it != m_refusalsTold.end();) {
        if (it->left + double(now - it->atMs) * kRefusalsToldPerSecond / 1000.0 >= kRefusalsToldAtOnce)
            it = m_refusalsTold.erase(it);
        else
            ++it;
    }
}

void ClassroomServer::reserveSignUp(const QString &address)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    std::deque<qint64> &made = m_signUps[address];
    while (!made.empty() && made.front() <= now - kSignUpWindowMs)
        made.pop_front();
    if (int(made.size()) >= m_options.signUpsPerHour) {
        const qint64 minutes = made.empty() ? 60 : (made.front() + kSignUpWindowMs - now + 59999) / 60000;
        throw CloudError(CloudError::Code::ResourceExhausted,
                         QStringLiteral("This address has made %1 profiles within the hour; sign in with one of them, or try "
                                        "again in %2 min")
                             .arg(m_options.signUpsPerHour)
                             .arg(minutes),
                         QLatin1String(kRefusalSignUps));
    }
    made.push_back(now);
}

void ClassroomServer::returnSignUp(const QString &address)
{
    if (const auto it = m_signUps.find(address); it != m_signUps.end() && !it->empty())
        it->pop_back();
}

// A handshake under way: a child of its socket, whose connections end with it.
class ClassroomServer::HandshakePhase final : public QObject {
public:
    HandshakePhase(QObject *socket, QString address, QTimer *deadline)
        : QObject(socket), address(std::move(address)), deadline(deadline)
    {
    }
    const QString address;
    const QPointer<QTimer> deadline;
};

int ClassroomServer::handshakesOf(const QString &address) const
{
    const auto it = m_handshakes.constFind(address);
    return it == m_handshakes.cend() ? 0 : int(it->size());
}

void ClassroomServer::startHandshakes()
{
    for (;;) {
        std::erase_if(m_waiting, [](const Opening &o) {
            return !o.socket || !o.deadline || o.socket->state() != QAbstractSocket::ConnectedState;
        });
        // The longest waiting of the address that runs the fewest.
        auto next = m_waiting.end();
        int fewest = std::numeric_limits<int>::max();
        for (auto it = m_waiting.begin(); it != m_waiting.end() && fewest > 0; ++it) {
            const int running = handshakesOf(it->address);
            if (running < fewest) {
                fewest = running;
                next = it;
            }
        }
        if (next == m_waiting.end())
            return;
        if (m_handshakeCount < kMaxHandshakes) {
            // Within its share; beyond it while fewer than half the slots run, so the handshakes
            // one address let stall do not hold its other machines (behind a router), and half
            // the slots stay for the others.
            const int share = m_handshakeCount < kMaxHandshakes / 2 ? kMaxHandshakes / 2 : kHandshakesPerAddress;
            if (fewest >= share)
                return;
        } else if (!handshakeGivesWay(fewest)) {
            return;
        }
        const Opening opening = *next;
        m_waiting.erase(next);
        handshake(opening);
    }
}

bool ClassroomServer::handshakeGivesWay(int waitingRuns)
{
    // Every slot is taken (the handshakes of a few machines may all stall): the oldest of the
    // address that runs the most gives way, where that address runs more than the waiting one
    // would; it ends as at its deadline.
    const std::deque<HandshakePhase *> *busiest = nullptr;
    for (auto it = m_handshakes.cbegin(); it != m_handshakes.cend(); ++it) {
        if (!busiest || it->size() > busiest->size())
            busiest = &*it;
    }
    if (!busiest || int(busiest->size()) <= waitingRuns + 1)
        return false;
    HandshakePhase *oldest = busiest->front();
    const QPointer<QTimer> deadline = oldest->deadline;
    endHandshake(oldest);
    if (deadline)
        deadline->start(0);
    return true;
}

void ClassroomServer::endHandshake(HandshakePhase *phase)
{
    dropFromAddress(m_handshakes, phase->address, phase);
    --m_handshakeCount;
    delete phase;
    QMetaObject::invokeMethod(this, &ClassroomServer::startHandshakes, Qt::QueuedConnection);
}

void ClassroomServer::handshake(const Opening &opening)
{
    QSslSocket *socket = opening.socket;
    delete opening.waiting;
    ++m_handshakeCount;
    // Deleted in its own slots (Qt keeps a slot alive until it returns).
    auto *phase = new HandshakePhase(socket, opening.address, opening.deadline);
    m_handshakes[opening.address].push_back(phase);
    // Also from the sockets' ends as the server goes (its children outlive its members).
    auto release = [self = QPointer<ClassroomServer>(this), phase] {
        if (self)
            self->endHandshake(phase);
        else
            delete phase;
    };
    connect(socket, &QAbstractSocket::disconnected, phase, [socket, release] {
        release();
        socket->deleteLater();
    });
    connect(opening.deadline, &QTimer::timeout, phase, release);
    connect(socket, &QSslSocket::encrypted, phase, [this, opening, release] {
        release();
        QSslSocket *s = opening.socket;
        // The upgrade has a deadline of its own.
        opening.deadline->start(m_options.upgradeDeadlineMs);
        const QString key = endpointKey(s->peerAddress(), s->peerPort());
        m_upgrading.insert(key, opening);
        new EndNotice(s, [self = QPointer<ClassroomServer>(this), key] {
            if (!self)
                return;
            if (auto it = self->m_upgrading.find(key); it != self->m_upgrading.end() && !it->socket)
                self->m_upgrading.erase(it);
        });
        // From here the WebSocket server owns the socket.
        m_server->handleConnection(s);
    });
    socket->startServerEncryption();
}

void ClassroomServer::endSession(const QByteArray &secret, const Connection *except)
{
    std::vector<std::shared_ptr<Connection>> ended;
    for (const auto &c : std::as_const(m_connections)) {
        if (c.get() != except && !c->closed && c->auth && c->auth->sessionSecret() == secret)
            ended.push_back(c);
    }
    for (const auto &c : ended) {
        c->auth->endSessionHere();
        closeEnded(*c);
    }
}

void ClassroomServer::closeEnded(Connection &c)
{
    c.close();
    if (c.socket)
        c.socket->close(QWebSocketProtocol::CloseCodeNormal, QStringLiteral("The session has ended"));
}

void ClassroomServer::recheckSessions(const std::optional<QSet<QString>> &uids)
{
    for (const auto &c : std::as_const(m_connections)) {
        if (c->closed || !c->auth)
            continue;
        const std::optional<User> user = c->auth->currentUser();
        if (!user || (uids && !uids->contains(user->uid)))
            continue;
        [](std::shared_ptr<Connection> conn) -> QCoro::Task<void> {
            try {
                if (!co_await conn->auth->checkSessionOnWorkers() && !conn->closed)
                    closeEnded(*conn);
            } catch (const CloudError &) {
                // The database is away; the connection's next request looks again.
            }
        }(c);
    }
}

void ClassroomServer::openBackend(local::LocalBackend &backend) const
{
    if (m_options.postgres.isEmpty()) {
        backend.open(m_options.dataDir, [db = m_sqlite] { return local::shareConnection(db); });
        return;
    }
    const QString conninfo = m_options.postgres;
    backend.open(m_options.dataDir, [conninfo] { return openPostgres(conninfo); });
}

quint16 ClassroomServer::port() const
{
    return m_tcp ? m_tcp->serverPort() : 0;
}

bool ClassroomServer::maySignInNow(const QString &address) const
{
    const int failures = m_failures.value(address).count;
    const int running = m_signingIn.value(address);
    if (failures + running < kFreeAddressFailures)
        return true;
    if (running > 0)
        return false;
    if (const qint64 wait = addressWait(address); wait > 0)
        throw CloudError(CloudError::Code::ResourceExhausted,
                         QStringLiteral("Too many failed sign-ins from this address; try again in %1 s").arg((wait + 999) / 1000));
    return true;
}

ClassroomServer::SignInFlight::SignInFlight(QPointer<ClassroomServer> s, QString a) : server(std::move(s)), address(std::move(a))
{
    if (server)
        ++server->m_signingIn[address];
}

ClassroomServer::SignInFlight::~SignInFlight()
{
    if (server && --server->m_signingIn[address] <= 0)
        server->m_signingIn.remove(address);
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
        const Opening opening = m_upgrading.take(endpointKey(raw->peerAddress(), raw->peerPort()));
        delete opening.deadline;
        auto c = std::make_shared<Connection>();
        c->server = this;
        c->socket.reset(raw);
        c->tls = opening.socket;
        c->peer = raw->peerAddress().toString();
        if (!opening.admitted) {
            raw->close(opening.refusal.code, opening.refusal.text);
            c->socket.release()->deleteLater();
            continue;
        }
        c->place = opening.place;
        if (c->place) {
            c->place->connection = c;
            c->place->evict = [weak = std::weak_ptr<Connection>(c)](const Refusal &why) {
                if (auto conn = weak.lock())
                    conn->shut(why.code, why.text);
            };
        }
        c->anonymous = opening.anonymous;  // setSignedIn(false) below lets it give way as a connection
        c->signInDeadline = new QTimer(raw);
        c->signInDeadline->setSingleShot(true);
        c->signInDeadline->setInterval(m_options.signInDeadlineMs);
        connect(c->signInDeadline, &QTimer::timeout, this, [weak = std::weak_ptr<Connection>(c)] {
            if (auto conn = weak.lock()) {
                if (conn->signInsUnderWay > 0)
                    conn->signInLate = true;
                else
                    conn->shut(wire::kCloseSignInLate, QStringLiteral("Not signed in in time"));
            }
        });
        c->setSignedIn(false);
        try {
            openBackend(*c->backend);
            c->store = std::make_unique<local::SqliteDocumentStore>(c->backend);
            c->store->setEvaluationGate(
                [weak = std::weak_ptr<Connection>(c)] {
                    const auto conn = weak.lock();
                    return conn && conn->mayBuildPushes();
                },
                kPushesBuiltAtOnce);
            c->auth = std::make_unique<local::LocalAuth>(c->backend, local::LocalAuth::SessionKeeping::Caller);
            c->auth->setClientAddress(c->peer);
            (void)c->auth->start(CloudOptions{m_options.dataDir});
            c->functions = std::make_unique<local::LocalFunctions>(c->backend);
            c->backend->setWorkers(m_workers);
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
        if (c->tls) {
            connect(c->tls, &QSslSocket::encryptedBytesWritten, this, [weak] {
                if (auto conn = weak.lock(); conn && conn->store && conn->mayBuildPushes())
                    conn->store->gateOpened();
            });
        }
        // Anything the client sends shows it alive: its own pings and the pongs to the server's.
        auto heard = [weak] {
            if (auto conn = weak.lock()) {
                conn->lastHeardMs = QDateTime::currentMSecsSinceEpoch();
                conn->pingSentMs = 0;
            }
        };
        connect(raw, &QWebSocket::pong, this, heard);
        if (c->tls)
            connect(c->tls, &QIODevice::readyRead, this, heard);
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
