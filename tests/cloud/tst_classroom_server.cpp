#include "support/test_main.h"
#include "server_test_util.h"

#include "plugins/cloud_remote/wire_codec.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QSslError>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QScopeGuard>
#include <QWebSocket>
#include <QWebSocketServer>
#include <QCryptographicHash>
#include <QDir>

#include "engine/services/password_hash_cost.h"
#include "server/database_workers.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <csignal>
#include <thread>

#include <unistd.h>
#include <nlohmann/json.hpp>

using namespace cloudtest;

namespace {

// Two users of one backend: the embedded store, or the classroom server over TLS.
struct Party {
    std::shared_ptr<DocumentStore> store;
    QString uid;
};

struct Backend {
    virtual ~Backend() = default;
    virtual Party party(const QString &name) = 0;
};

struct EmbeddedBackend final : Backend {
    QTemporaryDir dir;
    std::vector<std::unique_ptr<Client>> clients;
    Party party(const QString &name) override
    {
        clients.push_back(std::make_unique<Client>(dir.path(), name));
        return {clients.back()->store, name};
    }
};

struct ServerBackend final : Backend {
    TestServer server;
    std::vector<std::unique_ptr<RemoteApp>> apps;
    explicit ServerBackend(const QString &postgres = {})
    {
        server.postgres = postgres;
        server.start();
    }
    Party party(const QString &name) override
    {
        apps.push_back(std::make_unique<RemoteApp>(server.address()));
        return {apps.back()->store, apps.back()->signIn(name)};
    }
};

std::unique_ptr<Backend> makeBackend(const QString &kind)
{
    if (kind == QLatin1String("server"))
        return std::make_unique<ServerBackend>();
    if (kind == QLatin1String("postgres"))
        return std::make_unique<ServerBackend>(PgCluster::shared().newDatabase());
    return std::make_unique<EmbeddedBackend>();
}

QStringList ids(const QuerySnapshot &s)
{
    QStringList out;
    for (const DocSnapshot &d : s.docs)
        out << d.id;
    return out;
}

Map notification(const QString &from, const QString &to, int n)
{
    return Map{{"uid", to}, {"senderId", from}, {"type", "friend_request"}, {"n", n}};
}

// A bare WebSocket to the server that sends whatever a test gives it, as a forged client would.
struct RawClient {
    QWebSocket socket;
    qint64 nextId = 1000;

    explicit RawClient(quint16 port)
    {
        QObject::connect(&socket, &QWebSocket::sslErrors, &socket, [this](const QList<QSslError> &e) { socket.ignoreSslErrors(e); });
        socket.open(QUrl(QStringLiteral("wss://127.0.0.1:%1").arg(port)));
        spinUntil([this] { return socket.state() == QAbstractSocket::ConnectedState; }, 5000);
    }
    // Sends a text and waits for the answer carrying id (or, for a message without one, any answer).
    wire::Json exchange(const QByteArray &text, std::optional<wire::Json> id = {})
    {
        wire::Json answer;
        bool got = false;
        auto c = QObject::connect(&socket, &QWebSocket::textMessageReceived, &socket, [&](const QString &m) {
            wire::Json j = wire::Json::parse(m.toStdString(), nullptr, false);
            if (j.is_object() && !j.contains("push") && (!id || j.value("id", wire::Json()) == *id)) {
                answer = j;
                got = true;
            }
        });
        socket.sendTextMessage(QString::fromUtf8(text));
        spinUntil([&] { return got; }, 10000);
        QObject::disconnect(c);
        return answer;
    }
    wire::Json request(const char *op, wire::Json args)
    {
        const qint64 id = ++nextId;
        args["id"] = id;
        args["op"] = op;
        return exchange(QByteArray::fromStdString(args.dump()), id);
    }
};

QString errorCode(const wire::Json &answer)
{
    return answer.contains("error") ? wire::toQString(answer["error"]["code"]) : QStringLiteral("ok");
}

// The most memory the process has held so far, in KiB.
qint64 peakMemoryKb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// A client's WebSocket text frame announcing `size` bytes (the payload's when 0), masked with
// a zero key as a client's must be.
QByteArray clientFrame(const QByteArray &payload, quint64 size = 0)
{
    const quint64 n = size ? size : quint64(payload.size());
    QByteArray f(1, char(0x81));
    if (n < 126) {
        f += char(0x80 | n);
    } else if (n <= 0xffff) {
        f += char(0x80 | 126);
        f += char(n >> 8);
        f += char(n & 0xff);
    } else {
        f += char(0x80 | 127);
        for (int i = 7; i >= 0; --i)
            f += char((n >> (8 * i)) & 0xff);
    }
    f += QByteArray(4, '\0');
    return f + payload;
}

// Upgrades an encrypted socket to a WebSocket by hand, as a foreign client would.
bool upgradeByHand(QSslSocket &s)
{
    s.write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
            "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
    QByteArray reply;
    spinUntil([&] { return (reply += s.readAll()).contains("\r\n\r\n"); }, 5000);
    return reply.startsWith("HTTP/1.1 101");
}

// Spins the event loop (the server may run in this process) until the socket is encrypted.
bool encryptedTo(QSslSocket &s, quint16 port)
{
    s.setPeerVerifyMode(QSslSocket::VerifyNone);
    s.connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
    return spinUntil([&] { return s.isEncrypted(); }, 10000);
}

// Forwards TCP connections to a port. Frozen, the links made so far carry nothing more but
// stay open, as when the machine at the far end went away without closing them.
struct FreezingProxy {
    QTcpServer listener;
    std::vector<QPointer<QObject>> pipes;

    explicit FreezingProxy(quint16 target)
    {
        listener.listen(QHostAddress::LocalHost);
        QObject::connect(&listener, &QTcpServer::newConnection, &listener, [this, target] {
            while (QTcpSocket *in = listener.nextPendingConnection()) {
                auto *out = new QTcpSocket(in);
                auto *pipe = new QObject(in);
                pipes.emplace_back(pipe);
                QObject::connect(in, &QIODevice::readyRead, pipe, [in, out] { out->write(in->readAll()); });
                QObject::connect(out, &QIODevice::readyRead, pipe, [in, out] { in->write(out->readAll()); });
                QObject::connect(in, &QAbstractSocket::disconnected, pipe, [in] { in->deleteLater(); });
                QObject::connect(out, &QAbstractSocket::disconnected, pipe, [in] { in->disconnectFromHost(); });
                out->connectToHost(QHostAddress::LocalHost, target);
            }
        });
    }
    quint16 port() const { return listener.serverPort(); }
    void freeze()
    {
        for (const QPointer<QObject> &p : pipes)
            delete p.data();
        pipes.clear();
    }
};

// A saved session of uid for an app in appDir, planted in the server's database.
void plantAppSession(const TestServer &server, const QString &uid, const QString &appDir)
{
    local::LocalBackend db;
    db.open(server.dir.path());
    plantSession(db.database(), uid, appDir);
}

// A server's file with its writer, two readers and the log's checkpoints, as a server runs them.
struct LoggedFile {
    LoggedFile()
        : file(QDir(dir.path()).filePath(local::LocalBackend::databaseFileName())),
          made(veltaro::server::WalCheckpoints::open(file)),
          checkpoints(file, [f = file] { return veltaro::server::WalCheckpoints::open(f); }),
          workers(std::make_shared<veltaro::server::WorkerThreads>(
              [f = file] { return veltaro::server::WalCheckpoints::openWriter(f); }, 1,
              [f = file] { return veltaro::server::WalCheckpoints::open(f); }, 2))
    {
        workers->setAfterWrite([this, w = workers.get()](local::Database &writer) { checkpoints.keepLogBounded(writer, w); });
    }
    ~LoggedFile() { workers->stop(); }
    QTemporaryDir dir;
    const QString file;
    const std::unique_ptr<local::Database> made;
    veltaro::server::WalCheckpoints checkpoints;
    std::shared_ptr<veltaro::server::WorkerThreads> workers;
};

// Descriptors the process holds, all and those on the server's database.
struct Descriptors {
    int all = 0;
    int database = 0;  // on the database file and its -wal and -shm files
    int sockets = 0;
    bool operator==(const Descriptors &) const = default;
    QString text() const { return QStringLiteral("%1 (%2 on the database, %3 sockets)").arg(all).arg(database).arg(sockets); }
};

Descriptors descriptorsOf(qint64 pid)
{
    Descriptors d;
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString &fd : fds.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System)) {
        ++d.all;
        // A link to a socket names no file: QFile::symLinkTarget gives nothing for it.
        const QByteArray target = QFile::encodeName(fds.filePath(fd));
        char buf[512];
        const ssize_t n = ::readlink(target.constData(), buf, sizeof buf);
        const QByteArray link = n > 0 ? QByteArray(buf, int(n)) : QByteArray();
        if (link.startsWith("socket:"))
            ++d.sockets;
        else if (link.contains(QFile::encodeName(local::LocalBackend::databaseFileName())))
            ++d.database;
    }
    return d;
}

// Threads of this process.
int threadCount()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// Resident memory of a process in KiB.
qint64 residentKib(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

} // namespace

class TestClassroomServer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The same document semantics, rules, queries, transactions and live queries on each backend.
    void storeContract_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::newRow("embedded") << QStringLiteral("embedded");
        QTest::newRow("server") << QStringLiteral("server");
        QTest::newRow("server on PostgreSQL") << QStringLiteral("postgres");
    }
    void storeContract()
    {
        QFETCH(QString, backend);
        std::unique_ptr<Backend> b = makeBackend(backend);
        const Party a = b->party(QStringLiteral("Anna"));
        const Party bob = b->party(QStringLiteral("Bert"));
        QVERIFY(!a.uid.isEmpty() && !bob.uid.isEmpty());
        const QString mine = QStringLiteral("users/") + a.uid;

        // Errors keep their codes.
        Batch missing;
        missing.update(mine, Map{{"x", 1}});
        QCOMPARE(run(a.store->commit(missing)).code(), CloudError::Code::NotFound);

        // Values keep their types; merges deep-merge; server time is a time stamp.
        Batch first;
        first.merge(mine, Map{{"n", 1}, {"d", 1.0}, {"at", Timestamp{1234567890123456}}, {"nested", Map{{"a", 1}}},
                              {"list", Array{"x", 2, 2.5, nullptr, true}}, {"srv", Value::serverTimestamp()}});
        QVERIFY(run(a.store->commit(first)).ok());
        Batch second;
        second.update(mine, Map{{"nested.b", 2}, {"n", Value::fieldDelete()}});
        QVERIFY(run(a.store->commit(second)).ok());
        auto got = run(a.store->get(mine));
        QVERIFY(got.ok() && got.value->exists);
        const Map &data = got.value->data;
        QVERIFY(!data.count(QStringLiteral("n")));
        QVERIFY(valueOf(data, "d").isDouble());
        QCOMPARE(valueOf(data, "at").toTimestamp().micros, qint64(1234567890123456));
        QCOMPARE(valueOf(data, "nested"), Value(Map{{"a", 1}, {"b", 2}}));
        QCOMPARE(valueOf(data, "list"), Value(Array{"x", 2, 2.5, nullptr, true}));
        QVERIFY(valueOf(data, "srv").isTimestamp());
        QVERIFY(std::abs(valueOf(data, "srv").toTimestamp().micros - Timestamp::now().micros) < 60'000'000);

        QCOMPARE(run(a.store->get(QStringLiteral("users/") + bob.uid)).code(), CloudError::Code::PermissionDenied);
        Batch forged;
        forged.set(QStringLiteral("notifications/x"), notification(bob.uid, a.uid, 0));
        QCOMPARE(run(a.store->commit(forged)).code(), CloudError::Code::PermissionDenied);
        QCOMPARE(run(a.store->get(QStringLiteral("users/../x"))).code(), CloudError::Code::InvalidArgument);

        // Live query: first snapshot, one per change, none after the cancel.
        std::vector<QStringList> seen;
        auto sub = bob.store->listen(Query::of("notifications").whereEqual("uid", bob.uid),
                                     [&](const QuerySnapshot &s) { seen.push_back(ids(s)); });
        QVERIFY(spinUntil([&] { return seen.size() == 1; }, 5000));
        QCOMPARE(seen.back(), QStringList());
        Batch three;
        for (const char *id : {"n3", "n1", "n2"})
            three.set(QStringLiteral("notifications/") + id, notification(a.uid, bob.uid, 1));
        QVERIFY(run(a.store->commit(three)).ok());
        QVERIFY(spinUntil([&] { return seen.size() == 2; }, 5000));
        QCOMPARE(seen.back(), (QStringList{"n1", "n2", "n3"}));
        auto limited = run(bob.store->query(Query::of("notifications").whereEqual("uid", bob.uid).limitTo(2)));
        QVERIFY(limited.ok());
        QCOMPARE(ids(*limited.value), (QStringList{"n1", "n2"}));
        QCOMPARE(run(a.store->query(Query::of("notifications").whereEqual("uid", bob.uid))).code(),
                 CloudError::Code::PermissionDenied);
        sub.reset();
        Batch later;
        later.set(QStringLiteral("notifications/n4"), notification(a.uid, bob.uid, 1));
        QVERIFY(run(a.store->commit(later)).ok());
        spinUntil([] { return false; }, 700);
        QCOMPARE(seen.size(), size_t(2));

        // A transaction whose read changed meanwhile runs again; an abort reaches the caller.
        int attempts = 0;
        auto tx = run(a.store->transaction([&](Transaction &t) -> QCoro::Task<Value> {
            ++attempts;
            const DocSnapshot cur = co_await t.get(mine);
            if (attempts == 1) {
                Batch meanwhile;
                meanwhile.set(mine, Map{{"count", 10}});
                co_await a.store->commit(std::move(meanwhile));
            }
            const qint64 count = cur.value("count").toInt() + 1;
            t.merge(mine, Map{{"count", count}});
            co_return Value(count);
        }));
        QVERIFY(tx.ok());
        QCOMPARE(attempts, 2);
        QCOMPARE(tx.value->toInt(), qint64(11));
        auto aborted = run(a.store->transaction([](Transaction &t) -> QCoro::Task<Value> {
            co_await t.get(QStringLiteral("nicknames/mia#1234"));
            throw CloudError(CloudError::Code::Aborted, QStringLiteral("taken"));
        }));
        QCOMPARE(aborted.code(), CloudError::Code::Aborted);
        QCOMPARE(aborted.error->message(), QStringLiteral("taken"));
    }

    // Values that JSON alone would blur travel unchanged; broken messages are refused.
    void messageForm_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("valid");
        QTest::newRow("whole double stays double") << QByteArray(R"({"v":1.0})") << true;
        QTest::newRow("map with tag-like keys") << QByteArray(R"({"v":{"$map":{"$ts":1}}})") << true;
        QTest::newRow("unknown tag") << QByteArray(R"({"v":{"$x":1}})") << false;
        QTest::newRow("time stamp not an integer") << QByteArray(R"({"v":{"$ts":"1"}})") << false;
        QTest::newRow("integer beyond 64 bits") << QByteArray(R"({"v":18446744073709551615})") << false;
        QTest::newRow("nested too deeply") << (QByteArray(R"({"v":)") + QByteArray(60, '[') + QByteArray(60, ']') + "}") << false;
    }
    void messageForm()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, valid);
        const wire::Json j = wire::parseMessage(json);
        std::optional<Value> v;
        try {
            v = wire::decodeValue(j["v"]);
        } catch (const CloudError &e) {
            QCOMPARE(e.code(), CloudError::Code::InvalidArgument);
        }
        QCOMPARE(v.has_value(), valid);
        if (v)
            QCOMPARE(wire::decodeValue(wire::encodeValue(*v)), *v);
        const Map odd{{"$ts", 1}, {"d", 2.0}, {"t", Timestamp{-5}}, {"m", Map{{"$del", true}}}};
        QCOMPARE(wire::decodeMap(wire::encodeMap(odd)), odd);
    }

    // Sessions live on the server: restored after a restart of the app, ended by a sign-out
    // everywhere, and wrong passwords refused.
    void sessions()
    {
        TestServer server;
        server.start();
        QTemporaryDir appData;
        QString uid;
        {
            RemoteApp app(server.address(), appData.path());
            uid = app.signIn(QStringLiteral("Mia"));
            QVERIFY(!uid.isEmpty());
            QCOMPARE(run(app.auth->signIn(Credential::local("Mia", "wrong-pw"))).code(), CloudError::Code::PermissionDenied);
            QCOMPARE(run(app.auth->createLocalProfile("mia", "other-pw")).code(), CloudError::Code::AlreadyExists);
        }
        RemoteApp again(server.address(), appData.path());
        QCOMPARE(again.auth->currentUser()->uid, uid);
        QVERIFY(again.waitConnected());
        QVERIFY(run(again.store->get(QStringLiteral("users/") + uid)).ok());
        const QString token = *run(again.auth->idToken(false)).value;
        QVERIFY(!token.isEmpty());

        // A second app on the same session, then a sign-out: the other app's session ends too.
        RemoteApp twin(server.address(), appData.path());
        QVERIFY(twin.waitConnected());
        QVERIFY(spinUntil([&] { return run(twin.store->get(QStringLiteral("users/") + uid)).ok(); }));
        QVERIFY(run(again.auth->signOut()).ok());
        QVERIFY(!again.auth->currentUser());
        // The twin hears of it at once, without a request of its own.
        QVERIFY(spinUntil([&] { return !twin.auth->currentUser(); }, 3000));
        QCOMPARE(run(twin.store->get(QStringLiteral("users/") + uid)).code(), CloudError::Code::PermissionDenied);
        const QByteArray body = R"({"data":{"testId":"t1","studentName":"Mia"}})";
        QCOMPARE(run(twin.functions->call("startInstructorAttempt", body, token)).value->status, 401);
        RemoteApp afterwards(server.address(), appData.path());
        QVERIFY(!afterwards.auth->currentUser());
    }

    // A forged client reaches nothing beyond what its own session may do, and broken input
    // never takes the server down for the others.
    void forgedAndMalformedRequests()
    {
        TestServer server;
        server.start();
        RemoteApp victim(server.address());
        const QString victimUid = victim.signIn(QStringLiteral("Opfer"));
        QVERIFY(!victimUid.isEmpty());
        const QString victimToken = *run(victim.auth->idToken(false)).value;

        RawClient raw(server.port);
        QCOMPARE(raw.socket.state(), QAbstractSocket::ConnectedState);
        const QByteArray randomSecret = QByteArray(32, 'x').toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
        QCOMPARE(errorCode(raw.request("resume", {{"uid", victimUid.toStdString()}, {"session", randomSecret.toStdString()}})),
                 QStringLiteral("permission-denied"));
        const wire::Json created = raw.request("createProfile", {{"name", "Angreifer"}, {"password", "secret-pw"}});
        QVERIFY(created.contains("ok"));
        // Its own session on the victim's uid is no better.
        QCOMPARE(errorCode(raw.request("resume", {{"uid", victimUid.toStdString()}, {"session", created["ok"]["session"]}})),
                 QStringLiteral("permission-denied"));
        QVERIFY(raw.request("resume", {{"uid", created["ok"]["uid"]}, {"session", created["ok"]["session"]}}).contains("ok"));
        Batch write;
        write.merge(QStringLiteral("users/") + victimUid, Map{{"nickname", "Hacked#0001"}});
        wire::Json writes = wire::Json::array({wire::encodeWrite(write.writes().front())});
        QCOMPARE(errorCode(raw.request("commit", {{"writes", writes}})), QStringLiteral("permission-denied"));
        QCOMPARE(errorCode(raw.request("get", {{"path", QString("users/" + victimUid).toStdString()}})), QStringLiteral("permission-denied"));
        // A precondition on a document it may not read tells it nothing, there or not.
        Batch probe;
        probe.merge(QStringLiteral("users/") + wire::toQString(created["ok"]["uid"]), Map{{"xp", 1}});
        const wire::Json ownWrites = wire::Json::array({wire::encodeWrite(probe.writes().front())});
        for (const QString &probed : {QString("users/" + victimUid), QStringLiteral("users/nobody")}) {
            const wire::Json expected = wire::Json::array({wire::Json{{"path", probed.toStdString()}, {"v", 0}}});
            QCOMPARE(errorCode(raw.request("commit", {{"writes", ownWrites}, {"expected", expected}})), QStringLiteral("permission-denied"));
        }
        const wire::Json call = raw.request(
            "call", {{"name", "startInstructorAttempt"}, {"body", R"({"data":{"testId":"t"}})"}, {"token", victimToken.toStdString()}});
        QCOMPARE(call["ok"].value("status", 0), 403);

        struct Bad {
            const char *name;
            QByteArray text;
        };
        const Bad bad[] = {
            {"not JSON", "{oops"},
            {"not an object", "[1,2]"},
            {"no operation", R"({"id":1})"},
            {"unknown operation", R"({"id":1,"op":"dropEverything"})"},
            {"path of the wrong type", R"({"id":1,"op":"get","path":5})"},
            {"write of an unknown kind", R"({"id":1,"op":"commit","writes":[{"kind":"truncate","path":"users/x"}]})"},
            {"too many conditions", R"({"id":1,"op":"query","query":{"collection":"notifications","where":[{"field":["a"],"op":"==","value":1},{"field":["a"],"op":"==","value":1},{"field":["a"],"op":"==","value":1},{"field":["a"],"op":"==","value":1}]}})"},
            {"oversized", "{\"id\":1,\"op\":\"get\",\"path\":\"" + QByteArray(wire::kMaxMessageBytes + 10, 'a') + "\"}"},
            {"listen before anything", R"({"id":1,"op":"listen","sub":"x"})"},
        };
        for (const Bad &b : bad) {
            const wire::Json answer = raw.exchange(b.text);
            QVERIFY2(answer.contains("error"), b.name);
            QVERIFY2(errorCode(answer) == QLatin1String("invalid-argument"), b.name);
        }
        bool binaryAnswered = false;
        auto c = QObject::connect(&raw.socket, &QWebSocket::textMessageReceived, &raw.socket, [&](const QString &m) {
            binaryAnswered = m.contains(QLatin1String("invalid-argument"));
        });
        raw.socket.sendBinaryMessage("\x01\x02");
        QVERIFY(spinUntil([&] { return binaryAnswered; }));
        QObject::disconnect(c);

        // The victim was never affected and the server still serves everyone.
        auto own = run(victim.store->get(QStringLiteral("users/") + victimUid));
        QVERIFY(own.ok());
        QVERIFY(!own.value->exists);
        QVERIFY(raw.request("get", {{"path", QString("users/" + wire::toQString(created["ok"]["uid"])).toStdString()}}).contains("ok"));
    }

    // The server goes away and comes back: calls fail meanwhile, then the app reconnects, takes
    // up its session again and its live query carries on.
    void reconnectAndResubscribe()
    {
        TestServer server;
        server.start();
        RemoteApp app(server.address());
        const QString uid = app.signIn(QStringLiteral("Lena"));
        RemoteApp friendApp(server.address());
        const QString friendUid = friendApp.signIn(QStringLiteral("Paul"));
        int snapshots = 0;
        qsizetype lastCount = -1;
        auto sub = app.store->listen(Query::of("notifications").whereEqual("uid", uid), [&](const QuerySnapshot &s) {
            ++snapshots;
            lastCount = qsizetype(s.docs.size());
        });
        QVERIFY(spinUntil([&] { return snapshots == 1; }, 5000));

        server.stop();
        QVERIFY(spinUntil([&] { return !app.connection->isConnected() && !friendApp.connection->isConnected(); }));
        QCOMPARE(run(app.store->get(QStringLiteral("users/") + uid)).code(), CloudError::Code::Unavailable);
        QCOMPARE(run(app.store->commit(Batch().merge(QStringLiteral("users/") + uid, Map{{"a", 1}}))).code(),
                 CloudError::Code::Unavailable);

        server.start();
        QVERIFY(app.waitConnected(20000));
        QVERIFY(friendApp.waitConnected(20000));
        Batch note;
        note.set(QStringLiteral("notifications/") + friendApp.store->newId(), notification(friendUid, uid, 1));
        auto sent = run(friendApp.store->commit(note));
        QVERIFY2(sent.ok(), qPrintable(sent.error ? sent.error->message() : sent.otherError));
        QVERIFY(spinUntil([&] { return lastCount == 1; }, 5000));
        QVERIFY(run(app.store->get(QStringLiteral("users/") + uid)).ok());
    }

    // Friend request, acceptance and a duel between two app processes, each on its own
    // connection: this one challenges, the peer process accepts and plays.
    void friendsAndDuelEndToEnd()
    {
        TestServer server;
        server.start();
        RemoteApp anna(server.address());
        const QString a = anna.signIn(QStringLiteral("Anna"));
        QVERIFY(!a.isEmpty());
        QTemporaryDir peerData;
        QProcess peer;
        const remote::ServerAddress address = server.address();
        peer.start(QStringLiteral(SERVER_PEER),
                   {QStringLiteral("127.0.0.1:%1#%2").arg(server.port).arg(QString::fromLatin1(address.fingerprint.toHex())),
                    peerData.path(), QStringLiteral("Bert")});
        QString b;
        QVERIFY(spinUntil([&] {
            const QByteArray line = peer.canReadLine() ? peer.readLine().trimmed() : QByteArray();
            if (line.startsWith("uid "))
                b = QString::fromLatin1(line.mid(4));
            return !b.isEmpty() || peer.state() == QProcess::NotRunning;
        }, 15000));
        QVERIFY2(!b.isEmpty(), peer.readAll().constData());
        const QString pair = QStringLiteral("friend_requests/") + (a < b ? a + "_" + b : b + "_" + a);

        std::optional<QuerySnapshot> outgoing;
        auto sub = anna.store->listen(Query::of("friend_requests").whereEqual("requesterId", a),
                                      [&](const QuerySnapshot &s) { outgoing = s; });
        QVERIFY(run(anna.store->commit(Batch().set(pair, Map{{"requesterId", a}, {"targetId", b}, {"status", "pending"},
                                                             {"timestamp", Value::serverTimestamp()}}))).ok());
        QVERIFY(spinUntil([&] {
            return outgoing && !outgoing->docs.empty() && outgoing->docs[0].value("status").toString() == "accepted";
        }, 10000));

        const QString duel = QStringLiteral("pvp_challenges/") + anna.store->newId();
        std::optional<QuerySnapshot> mine;
        auto duels = anna.store->listen(Query::of("pvp_challenges").whereEqual("challengerUid", a),
                                        [&](const QuerySnapshot &s) { mine = s; });
        QVERIFY(run(anna.store->commit(Batch().set(duel, Map{{"challengerUid", a}, {"opponentUid", b}, {"status", "challenger_playing"}}))).ok());
        QVERIFY(run(anna.store->commit(Batch().update(duel, Map{{"challengerAnswers", Array{1, 0}}, {"challengerScore", 2},
                                                                {"status", "waiting_for_opponent"}}))).ok());
        QVERIFY(spinUntil([&] { return mine && mine->docs.size() == 1 && mine->docs[0].value("status").toString() == "finished"; }, 10000));
        QCOMPARE(mine->docs[0].value("opponentScore").toInt(), qint64(1));
        QCOMPARE(mine->docs[0].value("challengerScore").toInt(), qint64(2));
        // A bound, not a timing: the peer's sign-in hashing is slow on a loaded machine.
        QVERIFY(spinUntil([&] { return peer.state() == QProcess::NotRunning; }, 60000));
        QCOMPARE(QString::fromUtf8(peer.readAllStandardOutput()).trimmed(), QStringLiteral("ok"));
    }

    // SIGKILL of the server process between and during batches: every acknowledged batch is
    // there after the restart, and no batch is there in part.
    void killedServerKeepsWholeBatches_data()
    {
        QTest::addColumn<bool>("postgres");
        QTest::newRow("SQLite") << false;
        QTest::newRow("PostgreSQL") << true;
    }
    void killedServerKeepsWholeBatches()
    {
        QFETCH(bool, postgres);
        QTemporaryDir data;
        const QStringList storage =
            postgres ? QStringList{QStringLiteral("--postgres"), PgCluster::shared().newDatabase()} : QStringList();
        auto proc = std::make_unique<ServerProcess>();
        QVERIFY(proc->start(data.path(), storage));
        QString uid;
        std::vector<int> acknowledged;
        {
            RemoteApp app(proc->address());
            uid = app.signIn(QStringLiteral("Kai"));
            QVERIFY(!uid.isEmpty());
            for (int k = 0; k < 40; ++k) {
                Batch batch;
                for (int i = 0; i < 50; ++i)
                    batch.set(QStringLiteral("notifications/b%1_%2").arg(k, 3, 10, QLatin1Char('0')).arg(i, 2, 10, QLatin1Char('0')),
                              Map{{"uid", uid}, {"senderId", uid}, {"type", "friend_request"}, {"batch", k}});
                if (k < 8) {
                    if (run(app.store->commit(batch)).ok())
                        acknowledged.push_back(k);
                    continue;
                }
                // In flight when the process dies.
                auto pending = capture(app.store->commit(batch));
                proc->kill();
                if (QCoro::waitFor(std::move(pending)).ok())
                    acknowledged.push_back(k);
                break;
            }
        }
        QCOMPARE(int(acknowledged.size()) >= 8, true);
        proc = std::make_unique<ServerProcess>();
        QVERIFY(proc->start(data.path(), storage));
        RemoteApp after(proc->address());
        QCOMPARE(after.signIn(QStringLiteral("Kai")), uid);
        auto all = run(after.store->query(Query::of("notifications").whereEqual("uid", uid)));
        QVERIFY(all.ok());
        std::map<qint64, int> perBatch;
        for (const DocSnapshot &d : all.value->docs)
            ++perBatch[d.value("batch").toInt()];
        for (const auto &[k, n] : perBatch)
            QVERIFY2(n == 50, qPrintable(QStringLiteral("batch %1 has %2 of 50 writes").arg(k).arg(n)));
        for (int k : acknowledged)
            QVERIFY2(perBatch.count(k), qPrintable(QStringLiteral("acknowledged batch %1 is lost").arg(k)));
    }

    // Two server processes on one PostgreSQL database act as one server: a live query on one
    // sees the commits made through the other, a session made on one holds on the other, and
    // transactions that race through both lose no increment and count none twice.
    void serversShareOnePostgres()
    {
        const QString db = PgCluster::shared().newDatabase();
        QTemporaryDir dataA, dataB;
        ServerProcess a, b;
        QVERIFY(a.start(dataA.path(), {QStringLiteral("--postgres"), db}));
        QVERIFY(b.start(dataB.path(), {QStringLiteral("--postgres"), db}));
        RemoteApp lena(a.address());
        const QString uid = lena.signIn(QStringLiteral("Lena"));
        RemoteApp paul(b.address());
        const QString friendUid = paul.signIn(QStringLiteral("Paul"));
        QVERIFY(!uid.isEmpty() && !friendUid.isEmpty());
        // The profile made through a is known to b.
        RemoteApp lenaOnB(b.address());
        QCOMPARE(lenaOnB.signIn(QStringLiteral("Lena")), uid);

        std::optional<QuerySnapshot> seen;
        auto sub = lena.store->listen(Query::of("notifications").whereEqual("uid", uid), [&](const QuerySnapshot &s) { seen = s; });
        QVERIFY(spinUntil([&] { return seen.has_value(); }, 5000));
        QVERIFY(run(paul.store->commit(Batch().set(QStringLiteral("notifications/x1"), notification(friendUid, uid, 1)))).ok());
        QVERIFY(spinUntil([&] { return seen && seen->docs.size() == 1; }, 5000));
        // The connection b announces its commits on (the later of the two listening ones) ends,
        // as by an administrator: a commit made meanwhile still reaches a's live query once that
        // connection is back.
        QVERIFY(PgCluster::shared().psql(QStringLiteral(
            "SELECT pg_terminate_backend(pid) FROM (SELECT pid FROM pg_stat_activity WHERE application_name = 'veltaro-server' "
            "AND query LIKE '%veltaro_commits%' ORDER BY backend_start DESC LIMIT 1) AS listener")));
        QVERIFY(run(paul.store->commit(Batch().set(QStringLiteral("notifications/x2"), notification(friendUid, uid, 2)))).ok());
        QVERIFY(spinUntil([&] { return seen && seen->docs.size() == 2; }, 10000));

        const QString counter = QStringLiteral("users/") + uid;
        auto increment = [&](RemoteApp &app) {
            return app.store->transaction([counter](Transaction &t) -> QCoro::Task<Value> {
                const DocSnapshot cur = co_await t.get(counter);
                t.merge(counter, Map{{"count", cur.value("count").toInt() + 1}});
                co_return Value(true);
            });
        };
        std::vector<QCoro::Task<Outcome<Value>>> running;
        for (int i = 0; i < 10; ++i) {
            running.push_back(capture(increment(lena)));
            running.push_back(capture(increment(lenaOnB)));
        }
        // Under this much contention a transaction may give up; none may count twice or get lost.
        qint64 done = 0;
        for (auto &task : running) {
            const auto outcome = QCoro::waitFor(std::move(task));
            if (outcome.ok())
                ++done;
            else
                QCOMPARE(outcome.code(), CloudError::Code::Aborted);
        }
        QVERIFY(done > 0);
        auto after = run(lena.store->get(counter));
        QVERIFY(after.ok());
        QCOMPARE(after.value->value("count").toInt(), done);
    }

    // Apps on two server processes increment one counter, missing at first, each transaction
    // racing the others: the documents a commit reads stay locked until it ends, so the count is
    // exactly the number of transactions that succeeded, and those that gave up did so as aborted.
    void countersRaceThroughTwoPostgresServers()
    {
        const QString db = PgCluster::shared().newDatabase();
        QTemporaryDir dataA, dataB;
        ServerProcess a, b;
        QVERIFY(a.start(dataA.path(), {QStringLiteral("--postgres"), db}));
        QVERIFY(b.start(dataB.path(), {QStringLiteral("--postgres"), db}));
        std::vector<std::unique_ptr<RemoteApp>> apps;
        for (int i = 0; i < 4; ++i)
            apps.push_back(std::make_unique<RemoteApp>(i % 2 ? b.address() : a.address()));
        const QString uid = apps[0]->signIn(QStringLiteral("Lena"));
        QVERIFY(!uid.isEmpty());
        for (size_t i = 1; i < apps.size(); ++i)
            QCOMPARE(apps[i]->signIn(QStringLiteral("Lena")), uid);

        const QString counter = QStringLiteral("users/") + uid;
        auto increment = [&](RemoteApp &app) {
            return app.store->transaction([counter](Transaction &t) -> QCoro::Task<Value> {
                const DocSnapshot cur = co_await t.get(counter);
                t.merge(counter, Map{{"count", cur.value("count").toInt() + 1}});
                co_return Value(true);
            });
        };
        constexpr int kPerApp = 15;
        std::vector<QCoro::Task<Outcome<Value>>> running;
        for (int i = 0; i < kPerApp; ++i) {
            for (auto &app : apps)
                running.push_back(capture(increment(*app)));
        }
        int done = 0;
        for (auto &task : running) {
            const auto outcome = QCoro::waitFor(std::move(task));
            if (outcome.ok())
                ++done;
            else
                QCOMPARE(outcome.code(), CloudError::Code::Aborted);
        }
        QVERIFY(done > 0);
        auto after = run(apps[1]->store->get(counter));
        QVERIFY(after.ok());
        QCOMPARE(after.value->value("count").toInt(), done);
    }

    // A commit that waits for a document held elsewhere leaves the server free: a commit of
    // another document and a read finish while it waits, and it follows once the document is free.
    void commitsOfOtherDocumentsRunBesideAWaitingOne()
    {
        TestServer server;
        server.postgres = PgCluster::shared().newDatabase();
        server.start();
        RemoteApp lena(server.address()), paul(server.address());
        const QString uid = lena.signIn(QStringLiteral("Lena"));
        const QString other = paul.signIn(QStringLiteral("Paul"));
        QVERIFY(!uid.isEmpty() && !other.isEmpty());
        const QString held = QStringLiteral("users/") + uid;
        QVERIFY(run(lena.store->commit(Batch().merge(held, Map{{"n", 1}}))).ok());

        // Another program on the database holds the document's row for a while.
        std::atomic<int> stage{0};
        std::jthread holder([&] {
            auto db = veltaro::server::openPostgresConnection(server.postgres);
            db->exec("BEGIN");
            {
                local::Stmt lock = db->prepare("SELECT 1 FROM docs WHERE name = ?1 FOR UPDATE");
                lock.bind(1, uid);
                lock.run();
            }
            stage = 1;
            std::this_thread::sleep_for(std::chrono::milliseconds(3000));
            db->exec("ROLLBACK");
            stage = 2;
        });
        QVERIFY(spinUntil([&] { return stage == 1; }, 10000));
        auto waiting = capture(lena.store->commit(Batch().merge(held, Map{{"n", 2}})));
        QVERIFY(run(paul.store->commit(Batch().merge(QStringLiteral("users/") + other, Map{{"n", 1}}))).ok());
        QVERIFY(run(paul.store->get(QStringLiteral("users/") + other)).ok());
        QCOMPARE(stage.load(), 1);
        const auto outcome = QCoro::waitFor(std::move(waiting));
        QVERIFY(outcome.ok());
        QCOMPARE(run(lena.store->get(held)).value->value("n").toInt(), 2);
    }

    // Commits of one document follow each other quickly: each push a live query gets shows a
    // later state than the one before, up to the last commit.
    void pushesOfADocumentComeInCommitOrder()
    {
        TestServer server;
        server.postgres = PgCluster::shared().newDatabase();
        server.start();
        RemoteApp writer(server.address()), reader(server.address());
        const QString uid = writer.signIn(QStringLiteral("Lena"));
        QCOMPARE(reader.signIn(QStringLiteral("Lena")), uid);
        const QString doc = QStringLiteral("instructor_classes/") + uid + QStringLiteral("_a");
        std::vector<qint64> seen;
        auto sub = reader.store->listen(Query::of("instructor_classes").whereEqual("instructorUid", uid), [&](const QuerySnapshot &s) {
            if (!s.docs.empty())
                seen.push_back(s.docs.front().value("seq").toInt());
        });
        constexpr int kCommits = 40;
        std::vector<QCoro::Task<Outcome<void>>> running;
        for (int i = 1; i <= kCommits; ++i)
            running.push_back(capture(writer.store->commit(Batch().set(doc, Map{{"instructorUid", uid}, {"seq", i}}))));
        for (auto &task : running)
            QVERIFY(QCoro::waitFor(std::move(task)).ok());
        QVERIFY(spinUntil([&] { return !seen.empty() && seen.back() == kCommits; }, 5000));
        QVERIFY2(std::adjacent_find(seen.begin(), seen.end(), std::greater_equal<qint64>()) == seen.end(),
                 "a push showed the same or an earlier state than the one before");
    }

    // On the SQLite file the database work runs on threads of its own: while a commit waits for
    // the file (another program holds its write lock), the other clients' reads and queries are
    // answered, and the commit goes through once the file is free.
    void readsGoOnBesideAWaitingCommitOnSqlite()
    {
        QTemporaryDir data;
        ServerProcess proc;
        QVERIFY(proc.start(data.path()));
        QFile status(QStringLiteral("/proc/%1/status").arg(proc.process.processId()));
        QVERIFY(status.open(QIODevice::ReadOnly));
        static const QRegularExpression threads(QStringLiteral("\\nThreads:\\s+(\\d+)"));
        const int threadCount = threads.match(QString::fromLatin1(status.readAll())).captured(1).toInt();
        QVERIFY2(threadCount > 1, qPrintable(QStringLiteral("the server runs %1 thread(s)").arg(threadCount)));

        RemoteApp lena(proc.address()), paul(proc.address());
        const QString uid = lena.signIn(QStringLiteral("Lena"));
        const QString other = paul.signIn(QStringLiteral("Paul"));
        QVERIFY(!uid.isEmpty() && !other.isEmpty());
        const QString mine = QStringLiteral("users/") + other;
        QVERIFY(run(paul.store->commit(Batch().merge(mine, Map{{"n", 1}}))).ok());

        sqlite3 *holder = nullptr;
        const QString file = QDir(data.path()).filePath(local::LocalBackend::databaseFileName());
        QCOMPARE(sqlite3_open(QFile::encodeName(file).constData(), &holder), SQLITE_OK);
        QCOMPARE(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        bool committed = false;
        auto waiting = [](RemoteApp &app, QString doc, bool *done) -> QCoro::Task<Outcome<void>> {
            Batch batch;
            batch.merge(doc, Map{{"n", 2}});
            auto r = co_await capture(app.store->commit(std::move(batch)));
            *done = true;
            co_return r;
        }(lena, QStringLiteral("users/") + uid, &committed);
        spinUntil([] { return false; }, 300);  // the commit reaches the file and waits
        QElapsedTimer t;
        t.start();
        QVERIFY(run(paul.store->get(mine)).ok());
        QVERIFY(run(paul.store->query(Query::of("notifications").whereEqual("uid", other))).ok());
        const qint64 readMs = t.elapsed();
        const bool committedWhileHeld = committed;
        sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
        QVERIFY2(readMs < 2000, qPrintable(QStringLiteral("the reads waited %1 ms for the commit").arg(readMs)));
        QVERIFY(!committedWhileHeld);
        QVERIFY(QCoro::waitFor(std::move(waiting)).ok());
        QCOMPARE(run(lena.store->get(QStringLiteral("users/") + uid)).value->value("n").toInt(), 2);
    }

    // A session ended where no notice reaches the server (its row gone from the database) stops
    // the very next commit: nothing is written.
    void commitAfterSessionEndedUnannounced_data()
    {
        QTest::addColumn<bool>("postgres");
        QTest::newRow("sqlite") << false;
        QTest::newRow("postgres") << true;
    }
    void commitAfterSessionEndedUnannounced()
    {
        QFETCH(bool, postgres);
        TestServer server;
        if (postgres)
            server.postgres = PgCluster::shared().newDatabase();
        server.start();
        RemoteApp lena(server.address());
        const QString uid = lena.signIn(QStringLiteral("Lena"));
        QVERIFY(!uid.isEmpty());
        const QString mine = QStringLiteral("users/") + uid;
        QVERIFY(run(lena.store->commit(Batch().merge(mine, Map{{"n", 1}}))).ok());
        if (postgres) {
            veltaro::server::openPostgresConnection(server.postgres)->exec("DELETE FROM auth_sessions");
        } else {
            sqlite3 *file = nullptr;
            sqlite3_open(QFile::encodeName(QDir(server.dir.path()).filePath(local::LocalBackend::databaseFileName())).constData(), &file);
            QCOMPARE(sqlite3_exec(file, "DELETE FROM auth_sessions", nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(file);
        }
        QCOMPARE(run(lena.store->commit(Batch().merge(mine, Map{{"n", 2}}))).code(), CloudError::Code::PermissionDenied);
        QVERIFY(run(lena.auth->signIn(Credential::local(QStringLiteral("Lena"), QStringLiteral("secret-pw")))).ok());
        QCOMPARE(run(lena.store->get(mine)).value->value("n").toInt(), 1);
    }

    // Sign-ins keep to the database threads as well: while one waits to store its session
    // (another program holds the write lock of the file, or of the sessions' table), the
    // server goes on answering the other clients, a session taken up again among them, and the
    // sign-in goes through once the database is free.
    void signInWaitsBesideTheOtherClients_data()
    {
        QTest::addColumn<bool>("postgres");
        QTest::newRow("sqlite") << false;
        QTest::newRow("postgres") << true;
    }
    void signInWaitsBesideTheOtherClients()
    {
        QFETCH(bool, postgres);
        TestServer server;
        if (postgres)
            server.postgres = PgCluster::shared().newDatabase();
        server.start();
        QTemporaryDir paulData, againData;
        RemoteApp lena(server.address()), paul(server.address(), paulData.path());
        QVERIFY(!lena.signIn(QStringLiteral("Lena")).isEmpty());
        const QString other = paul.signIn(QStringLiteral("Paul"));
        QVERIFY(!other.isEmpty());
        const QString mine = QStringLiteral("users/") + other;
        QVERIFY(run(paul.store->commit(Batch().merge(mine, Map{{"n", 1}}))).ok());
        const QString file = remote::RemoteAuth::sessionFileName();
        QVERIFY(QFile::copy(QDir(paulData.path()).filePath(file), QDir(againData.path()).filePath(file)));
        RemoteApp lenaAgain(server.address());
        QVERIFY(lenaAgain.waitConnected());

        // The holder lets go by itself after a few seconds (stage 3), should the server's thread
        // be the one that waits.
        std::atomic<int> stage{0};
        std::jthread holder([&] {
            std::unique_ptr<local::Database> db;
            sqlite3 *file = nullptr;
            if (postgres) {
                db = veltaro::server::openPostgresConnection(server.postgres);
                db->exec("BEGIN");
                db->exec("LOCK TABLE auth_sessions IN EXCLUSIVE MODE");
            } else {
                const QString path = QDir(server.dir.path()).filePath(local::LocalBackend::databaseFileName());
                sqlite3_open(QFile::encodeName(path).constData(), &file);
                if (sqlite3_exec(file, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
                    stage = -1;
            }
            if (stage == 0)
                stage = 1;
            for (int i = 0; i < 300 && stage == 1; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            int held = 1;
            stage.compare_exchange_strong(held, 3);
            if (db)
                db->exec("ROLLBACK");
            if (file) {
                sqlite3_exec(file, "ROLLBACK", nullptr, nullptr, nullptr);
                sqlite3_close(file);
            }
        });
        QVERIFY(spinUntil([&] { return stage != 0; }, 10000));
        QCOMPARE(stage.load(), 1);
        bool signedIn = false;
        auto waiting = [](RemoteApp &app, bool *done) -> QCoro::Task<Outcome<User>> {
            Credential credential = Credential::local(QStringLiteral("Lena"), QStringLiteral("secret-pw"));
            auto r = co_await capture(app.auth->signIn(std::move(credential)));
            *done = true;
            co_return r;
        }(lenaAgain, &signedIn);
        QElapsedTimer t;
        t.start();
        spinUntil([] { return false; }, 300);  // the sign-in reaches the database and waits
        const bool read = run(paul.store->get(mine)).ok();
        RemoteApp paulAgain(server.address(), againData.path());
        const bool resumed = run(paulAgain.store->get(mine)).ok();
        const qint64 answeredMs = t.elapsed();
        const bool signedInWhileHeld = signedIn;
        int held = 1;
        const bool answeredWhileHeld = stage.compare_exchange_strong(held, 2);
        holder.join();
        QVERIFY(read && resumed);
        QVERIFY2(answeredWhileHeld,
                 qPrintable(QStringLiteral("the other clients were answered after %1 ms, once the holder had let go").arg(answeredMs)));
        QVERIFY(!signedInWhileHeld);
        const auto outcome = QCoro::waitFor(std::move(waiting));
        QVERIFY2(outcome.ok(), qPrintable(outcome.error ? outcome.error->message() : outcome.otherError));
        QVERIFY(run(lenaAgain.store->get(QStringLiteral("users/") + outcome.value->uid)).ok());
    }

    // A sign-out through one server ends the connections of that session on another server of
    // the same database at once, without a request of theirs.
    void signOutReachesTheOtherServer()
    {
        const QString db = PgCluster::shared().newDatabase();
        QTemporaryDir dataA, dataB, appA, appB;
        ServerProcess a, b;
        QVERIFY(a.start(dataA.path(), {QStringLiteral("--postgres"), db}));
        QVERIFY(b.start(dataB.path(), {QStringLiteral("--postgres"), db}));
        QString uid;
        {
            RemoteApp first(a.address(), appA.path());
            uid = first.signIn(QStringLiteral("Lena"));
        }
        QVERIFY(!uid.isEmpty());
        // The same session in a second app folder: only the server can tell that app it ended.
        const QString file = remote::RemoteAuth::sessionFileName();
        QVERIFY(QFile::copy(QDir(appA.path()).filePath(file), QDir(appB.path()).filePath(file)));
        RemoteApp onA(a.address(), appA.path()), onB(b.address(), appB.path());
        QVERIFY(onA.waitConnected() && onB.waitConnected());
        QVERIFY(spinUntil([&] { return run(onB.store->get(QStringLiteral("users/") + uid)).ok(); }));
        QVERIFY(run(onA.auth->signOut()).ok());
        QVERIFY(spinUntil([&] { return !onB.auth->currentUser(); }, 3000));
    }

    // The address form the apps are configured with.
    void serverAddress_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("url");
        const QString fp = QStringLiteral("AB:").repeated(31) + QStringLiteral("AB");
        QTest::newRow("host, port, fingerprint") << QStringLiteral("10.0.0.5:8765#") + fp << QStringLiteral("wss://10.0.0.5:8765");
        QTest::newRow("with scheme, hex without colons")
            << QStringLiteral("wss://lehrer-pc:9000#") + QString(fp).remove(QLatin1Char(':')).toLower() << QStringLiteral("wss://lehrer-pc:9000");
        QTest::newRow("no fingerprint") << QStringLiteral("10.0.0.5:8765") << QString();
        QTest::newRow("short fingerprint") << QStringLiteral("10.0.0.5:8765#ABCD") << QString();
        QTest::newRow("no port") << QStringLiteral("10.0.0.5#") + fp << QString();
        QTest::newRow("a path") << QStringLiteral("10.0.0.5:1/x#") + fp << QString();
    }
    void serverAddress()
    {
        QFETCH(QString, text);
        QFETCH(QString, url);
        try {
            const remote::ServerAddress a = remote::ServerAddress::parse(text);
            QCOMPARE(a.url.toString(), url);
            QCOMPARE(a.fingerprint.size(), 32);
        } catch (const CloudError &e) {
            QVERIFY2(url.isEmpty(), qPrintable(e.message()));
        }
    }

    // The variable wins over the saved entry, also when it is malformed; without it the
    // saved entry holds, and a damaged one is an error, not silently the embedded store.
    void configuredServer_data()
    {
        QTest::addColumn<QString>("env");
        QTest::addColumn<QString>("saved");  // empty: no file
        QTest::addColumn<QString>("host");   // empty: none; "!": an error
        const QString fp = QStringLiteral("#") + QStringLiteral("ab").repeated(32);
        QTest::newRow("neither") << QString() << QString() << QString();
        QTest::newRow("saved only") << QString() << "lehrer-pc:8765" + fp << "lehrer-pc";
        QTest::newRow("variable wins") << "10.0.0.5:9000" + fp << "lehrer-pc:8765" + fp << "10.0.0.5";
        QTest::newRow("malformed variable wins") << QStringLiteral("10.0.0.5") << "lehrer-pc:8765" + fp << "!";
        QTest::newRow("damaged entry") << QString() << QStringLiteral("lehrer-pc:8765#zz") << "!";
    }
    void configuredServer()
    {
        QFETCH(QString, env);
        QFETCH(QString, saved);
        QFETCH(QString, host);
        QTemporaryDir config;
        if (!saved.isEmpty()) {
            QFile f(ServerAddress::settingsFile(config.path()));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(saved.toUtf8() + '\n');
        }
        const QByteArray before = qgetenv("VELTARO_SERVER");
        qputenv("VELTARO_SERVER", env.toUtf8());
        std::optional<ServerAddress> got;
        QString error;
        try {
            got = ServerAddress::configured(config.path());
        } catch (const CloudError &e) {
            error = e.message();
        }
        qputenv("VELTARO_SERVER", before);
        if (host == QLatin1String("!")) {
            QVERIFY(!error.isEmpty());
            QVERIFY2(error.contains(env.isEmpty() ? QStringLiteral("classroom_server") : QStringLiteral("VELTARO_SERVER")), qPrintable(error));
        } else {
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QCOMPARE(got ? got->url.host() : QString(), host);
        }
    }

    // A server showing another certificate than the pinned one is never talked to.
    void wrongFingerprintIsRefused()
    {
        TestServer server;
        server.start();
        remote::ServerAddress address = server.address();
        address.fingerprint[0] = char(address.fingerprint[0] ^ 0x01);
        // The log names both certificates.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("shows the certificate %1, not the pinned %2")
                                                                  .arg(fingerprintText(server.server->fingerprint()),
                                                                       fingerprintText(address.fingerprint))));
        {
            RemoteApp app(address);
            QVERIFY(!app.waitConnected(1500));
            const auto refused = run(app.auth->createLocalProfile("Eve", "secret-pw"));
            QCOMPARE(refused.code(), CloudError::Code::Unavailable);
            QVERIFY2(refused.error->message().startsWith(QLatin1String(kCertificateMismatch)),
                     qPrintable(refused.error->message()));
            // The sign-in and settings screens learn which server was refused.
            QCOMPARE(remote::ServerLinkStatus::instance().certificateMismatch(), address.url.toString());
        }
        // The pinned certificate shown again clears it (the refused app is gone: its retries
        // would report the mismatch again).
        RemoteApp pinned(server.address());
        QVERIFY(pinned.waitConnected(5000));
        QCOMPARE(remote::ServerLinkStatus::instance().certificateMismatch(), QString());
    }

    // A malformed document is refused with an error; nothing else escapes the decoder.
    void malformedDocumentsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("exists not a boolean") << QByteArray(R"({"path":"users/a","exists":1,"data":{}})");
        QTest::newRow("no path") << QByteArray(R"({"exists":true,"data":{}})");
        QTest::newRow("data not a map") << QByteArray(R"({"path":"users/a","exists":true,"data":[1]})");
        QTest::newRow("not an object") << QByteArray(R"("users/a")");
        QTest::newRow("exists a text") << QByteArray(R"({"path":"users/a","exists":"yes"})");
    }
    void malformedDocumentsAreRefused()
    {
        QFETCH(QByteArray, json);
        const wire::Json doc = wire::Json::parse(json.toStdString());
        try {
            wire::decodeDoc(doc);
            QFAIL("a malformed document was taken");
        } catch (const CloudError &e) {
            QCOMPARE(e.code(), CloudError::Code::InvalidArgument);
        }
    }

    // An app restarted with a saved session: its first read waits for the link to a running
    // server; with the server down it fails as "unavailable" at once, with one that never
    // answers within a bound, and the app reconnects by itself once the server is back.
    void restartWithSavedSession()
    {
        TestServer server;
        server.start();
        QTemporaryDir appData;
        const QString uid = QStringLiteral("miaUid");
        const QString mine = QStringLiteral("users/") + uid;
        plantAppSession(server, uid, appData.path());
        const remote::ServerAddress address = server.address();
        {
            RemoteApp app(address, appData.path());
            QCOMPARE(app.auth->currentUser()->uid, uid);
            const auto first = run(app.store->get(mine));
            QVERIFY2(first.ok(), qPrintable(first.error ? first.error->message() : first.otherError));
        }
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        {
            RemoteApp app(remote::ServerAddress{QUrl(QStringLiteral("wss://127.0.0.1:%1").arg(silent.serverPort())), address.fingerprint},
                          appData.path());
            QElapsedTimer t;
            t.start();
            QCOMPARE(run(app.store->get(mine)).code(), CloudError::Code::Unavailable);
            QVERIFY(t.elapsed() < remote::RemoteConnection::kLinkWaitMs + 3000);
            QCOMPARE(app.auth->currentUser()->uid, uid);  // kept for when the server answers
        }
        server.stop();
        {
            RemoteApp app(address, appData.path());
            QElapsedTimer t;
            t.start();
            QCOMPARE(run(app.store->get(mine)).code(), CloudError::Code::Unavailable);
            QVERIFY(t.elapsed() < 3000);
            server.start();
            QVERIFY(app.waitConnected(20000));
            QVERIFY(run(app.store->get(mine)).ok());
            QCOMPARE(app.auth->currentUser()->uid, uid);
        }
    }

    // A saved sign-in the server cannot take just now (its database busy) is tried again on a
    // new link: the link it was refused on would turn down every write of a user still signed in.
    void savedSignInRefusedForNowIsTriedAgain()
    {
        QTemporaryDir certDir;
        veltaro::server::ServerOptions options;
        options.dataDir = certDir.path();
        QSslCertificate cert;
        QSslKey key;
        veltaro::server::loadOrCreateCertificate(options, &cert, &key);
        QWebSocketServer server(QStringLiteral("scripted"), QWebSocketServer::SecureMode);
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.setLocalCertificate(cert);
        ssl.setPrivateKey(key);
        server.setSslConfiguration(ssl);
        QVERIFY(server.listen(QHostAddress::LocalHost));
        // The first resume is refused as busy, later ones taken; a commit needs a resumed link.
        int resumes = 0, commits = 0, refusedCommits = 0;
        QObject::connect(&server, &QWebSocketServer::newConnection, &server, [&] {
            QWebSocket *link = server.nextPendingConnection();
            link->setParent(&server);
            auto signedIn = std::make_shared<bool>(false);
            QObject::connect(link, &QWebSocket::textMessageReceived, link, [&, link, signedIn](const QString &text) {
                const nlohmann::json msg = nlohmann::json::parse(text.toStdString());
                const std::string op = msg.value("op", "");
                nlohmann::json answer{{"id", msg["id"]}};
                if (op == "resume" && ++resumes == 1) {
                    answer["error"] = wire::encodeError(CloudError(CloudError::Code::Unavailable, QStringLiteral("The cloud database is busy; try again")));
                } else if (op == "resume") {
                    *signedIn = true;
                    answer["ok"] = {{"uid", "miaUid"}, {"name", "Mia"}};
                } else if (op == "commit") {
                    ++(*signedIn ? commits : refusedCommits);
                    if (*signedIn)
                        answer["ok"] = {{"conflict", false}};
                    else
                        answer["error"] = wire::encodeError(CloudError(CloudError::Code::PermissionDenied, QStringLiteral("Nobody is signed in")));
                } else {
                    answer["ok"] = nlohmann::json::object();
                }
                link->sendTextMessage(QString::fromStdString(answer.dump()));
            });
        });
        QTemporaryDir appData;
        {
            QFile saved(QDir(appData.path()).filePath(remote::RemoteAuth::sessionFileName()));
            QVERIFY(saved.open(QIODevice::WriteOnly));
            saved.write("miaUid\n" + QByteArray("Mia").toBase64() + '\n' + QByteArray(32, 'k').toBase64() + '\n');
        }
        RemoteApp app(remote::ServerAddress{QUrl(QStringLiteral("wss://127.0.0.1:%1").arg(server.serverPort())),
                                            cert.digest(QCryptographicHash::Sha256)},
                      appData.path());
        QVERIFY(app.waitConnected(10000));
        const auto done = run(app.store->commit(Batch().set(QStringLiteral("users/miaUid"), Map{{"n", 1}})));
        QVERIFY2(done.ok(), done.error ? qPrintable(done.error->message()) : "");
        QCOMPARE(resumes, 2);
        QCOMPARE(refusedCommits, 0);
        QCOMPARE(commits, 1);
        QCOMPARE(app.auth->currentUser()->uid, QStringLiteral("miaUid"));
    }

    // Machines' handshakes that start and then stall hold only those machines' share of the
    // handshake slots: an app on another machine connects and signs in long before the stalled
    // ones reach their deadline, also when the stalled ones of a few machines take every slot.
    // A few stalled ones of the app's own address (another machine behind its router) do not
    // hold it either.
    void stalledHandshakesOfOneMachineLeaveSlotsForOthers_data()
    {
        using veltaro::server::ClassroomServer;
        QTest::addColumn<QStringList>("from");
        QTest::addColumn<int>("count");  // from each
        QTest::newRow("another machine, past every slot") << QStringList{QStringLiteral("127.0.0.2")} << ClassroomServer::kMaxHandshakes + 16;
        QStringList ten;
        for (int i = 2; i < 12; ++i)
            ten << QStringLiteral("127.0.0.%1").arg(i);
        QTest::newRow("ten machines, past every slot") << ten << ClassroomServer::kMaxHandshakes / 8;
        QTest::newRow("the app's own address, past its share")
            << QStringList{QStringLiteral("127.0.0.1")} << ClassroomServer::kHandshakesPerAddress + 8;
    }
    void stalledHandshakesOfOneMachineLeaveSlotsForOthers()
    {
        QFETCH(QStringList, from);
        QFETCH(int, count);
        TestServer server;
        server.tlsDeadlineMs = 8000;
        server.start();
        std::vector<std::unique_ptr<QTcpSocket>> stalled;
        for (int i = 0; i < count * from.size(); ++i) {
            stalled.push_back(std::make_unique<QTcpSocket>());
            QVERIFY(stalled.back()->bind(QHostAddress(from[i % from.size()])));
            stalled.back()->connectToHost(QHostAddress::LocalHost, server.port);
        }
        QVERIFY(spinUntil([&] {
            return std::all_of(stalled.begin(), stalled.end(), [](const auto &s) { return s->state() == QAbstractSocket::ConnectedState; });
        }, 5000));
        for (auto &s : stalled)
            s->write(QByteArray::fromHex("16030100f4"));  // the start of a TLS hello, never finished
        spinUntil([] { return false; }, 300);
        QElapsedTimer t;
        t.start();
        RemoteApp app(server.address());
        QVERIFY(!app.signIn(QStringLiteral("Vera")).isEmpty());
        QVERIFY2(t.elapsed() < server.tlsDeadlineMs / 2, qPrintable(QStringLiteral("signed in after %1 ms").arg(t.elapsed())));
    }

    // Clients that drop the TLS handshake, or send nothing, free their slot: the server goes
    // on taking connections.
    void handshakeFloodThenConnect()
    {
        TestServer server;
        server.start();
        std::vector<std::unique_ptr<QTcpSocket>> flood;
        for (int i = 0; i < 100; ++i) {
            flood.push_back(std::make_unique<QTcpSocket>());
            flood.back()->connectToHost(QHostAddress::LocalHost, server.port);
        }
        QVERIFY(spinUntil([&] {
            return std::all_of(flood.begin(), flood.end(), [](const auto &s) { return s->state() != QAbstractSocket::ConnectingState; });
        }, 5000));
        for (size_t i = 0; i < flood.size(); i += 2)
            flood[i]->write(QByteArray::fromHex("16030100f4"));  // the start of a TLS hello
        spinUntil([] { return false; }, 300);
        for (auto &s : flood)
            s->abort();
        flood.clear();
        RemoteApp app(server.address());
        QVERIFY(!app.signIn(QStringLiteral("Nora")).isEmpty());
    }

    // A frame over the cap is refused from its header, before sign-in: the server holds none of it.
    void oversizedFrameIsNotBuffered()
    {
        QTemporaryDir data;
        ServerProcess proc;
        QVERIFY(proc.start(data.path()));
        const qint64 before = peakMemoryKb(proc.process.processId());
        QSslSocket s;
        s.setPeerVerifyMode(QSslSocket::VerifyNone);
        s.connectToHostEncrypted(QStringLiteral("127.0.0.1"), proc.port);
        QVERIFY(s.waitForEncrypted(10000));
        QVERIFY(upgradeByHand(s));
        // One text frame of 100 MiB.
        const quint64 size = quint64(100) << 20;
        s.write(clientFrame({}, size));
        const QByteArray chunk(1 << 20, 'a');
        quint64 sent = 0;
        QElapsedTimer t;
        t.start();
        while (sent < size && s.state() == QAbstractSocket::ConnectedState && t.elapsed() < 60000) {
            s.write(chunk);
            sent += quint64(chunk.size());
            s.waitForBytesWritten(2000);
        }
        const qint64 grown = peakMemoryKb(proc.process.processId()) - before;
        QVERIFY2(grown < 24 * 1024, qPrintable(QStringLiteral("the server grew by %1 KiB").arg(grown)));
        // It still serves everyone else.
        RemoteApp app(proc.address());
        QVERIFY(!app.signIn(QStringLiteral("Olga")).isEmpty());
    }

    // A large message is read without holding up the others: a writer's commits go on while
    // another signed-in client sends 8 MB of "[".
    void largeMessageBesideWriter()
    {
        TestServer server;
        server.start();
        RemoteApp writer(server.address());
        const QString uid = writer.signIn(QStringLiteral("Wera"));
        QVERIFY(!uid.isEmpty());
        RawClient raw(server.port);
        QVERIFY(raw.request("createProfile", {{"name", "Rolf"}, {"password", "secret-pw"}}).contains("ok"));
        QString code;
        QObject::connect(&raw.socket, &QWebSocket::textMessageReceived, &raw.socket, [&](const QString &m) {
            code = errorCode(wire::Json::parse(m.toStdString(), nullptr, false));
        });
        raw.socket.sendTextMessage(QString(wire::kMaxMessageBytes - 64, QLatin1Char('[')));
        qint64 longest = 0;
        int commits = 0;
        QElapsedTimer total;
        total.start();
        while ((code.isEmpty() || commits < 5) && total.elapsed() < 60000) {
            QElapsedTimer t;
            t.start();
            QVERIFY(run(writer.store->commit(Batch().merge(QStringLiteral("users/") + uid, Map{{"n", commits}}))).ok());
            longest = std::max(longest, t.elapsed());
            ++commits;
        }
        QCOMPARE(code, QStringLiteral("invalid-argument"));
        QVERIFY2(longest < 3000, qPrintable(QStringLiteral("a commit waited %1 ms").arg(longest)));
    }

    // A connect does not check the whole file again (seconds for a large database): damage in
    // pages no request reads shows only in the check at the server's start.
    void connectRunsNoIntegrityCheck()
    {
        TestServer server;
        server.start();
        server.stop();
        const QString file = QDir(server.dir.path()).filePath(local::LocalBackend::databaseFileName());
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db,
                              "CREATE TABLE filler(x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                              "WHERE i < 200) INSERT INTO filler SELECT randomblob(3000) FROM n",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        sqlite3_close(db);
        server.start();
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.seek(f.size() - 4096));  // the last page, one of the filler's
        f.write(QByteArray(4096, '\xff'));
        f.close();
        RemoteApp app(server.address());
        QVERIFY(!app.signIn(QStringLiteral("Ida")).isEmpty());
    }

    // Apps that are connected but idle hold no database connection: a class of them leaves
    // room for more on PostgreSQL (the test cluster takes 300 connections).
    void idleAppsHoldNoDatabaseConnection()
    {
        TestServer server;
        server.postgres = PgCluster::shared().newDatabase();
        // Idle here means connected without signing in, all from this one address.
        server.signInDeadlineMs = 120000;
        server.maxAnonymousPerAddress = 1000;
        server.start();
        std::vector<std::unique_ptr<QWebSocket>> idle;
        auto connected = [&] {
            return std::count_if(idle.begin(), idle.end(), [](const auto &s) { return s->state() == QAbstractSocket::ConnectedState; });
        };
        for (int wave = 1; wave <= 6; ++wave) {
            for (int i = 0; i < 50; ++i) {
                idle.push_back(std::make_unique<QWebSocket>());
                QWebSocket *s = idle.back().get();
                QObject::connect(s, &QWebSocket::sslErrors, s, [s](const QList<QSslError> &e) { s->ignoreSslErrors(e); });
                s->open(QUrl(QStringLiteral("wss://127.0.0.1:%1").arg(server.port)));
            }
            QVERIFY(spinUntil([&] { return connected() == wave * 50; }, 30000));
        }
        RemoteApp app(server.address());
        QVERIFY(!app.signIn(QStringLiteral("Zoe")).isEmpty());
        QCOMPARE(connected(), 300);
    }

    // PostgreSQL ends the server's connections, as its restart does: the live queries take up
    // again and a later commit reaches them.
    void liveQueryOutlastsDatabaseRestart()
    {
        TestServer server;
        server.postgres = PgCluster::shared().newDatabase();
        server.start();
        RemoteApp lena(server.address());
        const QString uid = lena.signIn(QStringLiteral("Lena"));
        RemoteApp paul(server.address());
        const QString friendUid = paul.signIn(QStringLiteral("Paul"));
        QVERIFY(!uid.isEmpty() && !friendUid.isEmpty());
        std::optional<QuerySnapshot> seen;
        auto sub = lena.store->listen(Query::of("notifications").whereEqual("uid", uid), [&](const QuerySnapshot &s) { seen = s; });
        QVERIFY(spinUntil([&] { return seen.has_value(); }, 5000));
        QVERIFY(PgCluster::shared().psql(
            QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = 'veltaro-server'")));
        spinUntil([] { return false; }, 1500);
        // Ended connections are made again before a statement meets them: the first commit
        // succeeds, whichever connection it gets.
        for (int i = 0; i < 3; ++i) {
            Batch note;
            note.set(QStringLiteral("notifications/") + paul.store->newId(), notification(friendUid, uid, i));
            const auto done = run(paul.store->commit(note));
            QVERIFY2(done.ok(), done.error ? qPrintable(done.error->message()) : "");
        }
        QVERIFY(spinUntil([&] { return seen && !seen->docs.empty(); }, 10000));
    }

    // Every phase before the WebSocket upgrade has a deadline, and a connection counts toward
    // the cap from its TCP accept: those that stall, send garbage, half a request or a byte at
    // a time are closed at their phase's deadline; the server then holds none of them.
    void connectionPhasesHaveDeadlines_data()
    {
        QTest::addColumn<bool>("tls");          // the client completes the TLS handshake
        QTest::addColumn<QByteArray>("bytes");  // then sends these
        QTest::addColumn<int>("dripMs");        // a byte each dripMs; 0: all at once
        const QByteArray request("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n");
        QTest::newRow("silent TCP") << false << QByteArray() << 0;
        QTest::newRow("garbage instead of TLS") << false << QByteArray(2000, 'x') << 0;
        QTest::newRow("TLS hello a byte at a time") << false << QByteArray::fromHex("16030100f4010000f00303") + QByteArray(200, '\x01') << 150;
        QTest::newRow("TLS done, silent") << true << QByteArray() << 0;
        QTest::newRow("TLS done, half a request") << true << request << 0;
        QTest::newRow("TLS done, a byte at a time") << true << request + request << 150;
    }
    void connectionPhasesHaveDeadlines()
    {
        QFETCH(bool, tls);
        QFETCH(QByteArray, bytes);
        QFETCH(int, dripMs);
        TestServer server;
        server.tlsDeadlineMs = 1500;
        server.upgradeDeadlineMs = 1000;
        server.start();
        QSslSocket s;
        QElapsedTimer t;
        t.start();
        if (tls) {
            QVERIFY(encryptedTo(s, server.port));
            t.restart();
        } else {
            s.connectToHost(QHostAddress::LocalHost, server.port);
            QVERIFY(spinUntil([&] { return s.state() == QAbstractSocket::ConnectedState; }));
        }
        QVERIFY(spinUntil([&] { return server.server->openConnections() == 1; }));
        QTimer drip;
        qsizetype sent = 0;
        QObject::connect(&drip, &QTimer::timeout, &s, [&] {
            if (sent < bytes.size())
                s.write(bytes.mid(sent++, 1));
        });
        if (dripMs > 0)
            drip.start(dripMs);
        else if (!bytes.isEmpty())
            s.write(bytes);
        const int deadline = tls ? server.upgradeDeadlineMs : server.tlsDeadlineMs;
        QVERIFY(spinUntil([&] { return s.state() == QAbstractSocket::UnconnectedState; }, deadline + 3000));
        QVERIFY2(t.elapsed() < deadline + 1500, qPrintable(QStringLiteral("closed after %1 ms").arg(t.elapsed())));
        QVERIFY(spinUntil([&] { return server.server->openConnections() == 0; }));
        RemoteApp app(server.address());
        QVERIFY(app.waitConnected());
    }

    // More handshakes than may run at once wait their turn: 300 apps connecting in the same
    // moment are all served.
    void simultaneousConnectsAreAllServed()
    {
        veltaro::server::raiseDescriptorLimit();
        TestServer server;
        // On a busy machine the queue may take longer than the real deadlines allow.
        server.tlsDeadlineMs = 60000;
        server.upgradeDeadlineMs = 60000;
        server.signInDeadlineMs = 60000;
        server.maxAnonymousPerAddress = 1000;  // they all come from this one address
        server.start();
        constexpr int kClients = 300;
        std::vector<std::unique_ptr<QWebSocket>> clients;
        int answered = 0;
        int dropped = 0;
        for (int i = 0; i < kClients; ++i) {
            clients.push_back(std::make_unique<QWebSocket>());
            QWebSocket *c = clients.back().get();
            QObject::connect(c, &QWebSocket::sslErrors, c, [c](const QList<QSslError> &e) { c->ignoreSslErrors(e); });
            QObject::connect(c, &QWebSocket::connected, c, [c] { c->sendTextMessage(QStringLiteral(R"({"id":1,"op":"get","path":"config/app"})")); });
            QObject::connect(c, &QWebSocket::textMessageReceived, c, [&answered] { ++answered; });
            QObject::connect(c, &QWebSocket::disconnected, c, [&dropped] { ++dropped; });
        }
        for (auto &c : clients)
            c->open(QUrl(QStringLiteral("wss://127.0.0.1:%1").arg(server.port)));
        QVERIFY2(spinUntil([&] { return answered + dropped == kClients; }, 60000),
                 qPrintable(QStringLiteral("%1 answered, %2 dropped").arg(answered).arg(dropped)));
        QCOMPARE(dropped, 0);
        QCOMPARE(server.server->openConnections(), kClients);
    }

    // Frames and messages up to the caps are read whole and answered: a 7 MB request in one
    // frame, a batch of 7 documents of about 1 MiB each, and the next small request on the
    // same connection; a client that goes away in the middle of a frame frees its connection.
    void largeFramesAreReadWhole()
    {
        TestServer server;
        server.start();
        RawClient raw(server.port);
        raw.socket.setOutgoingFrameSize(quint64(wire::kMaxMessageBytes) * 2);
        const wire::Json created = raw.request("createProfile", {{"name", "Rita"}, {"password", "secret-pw"}});
        QVERIFY(created.contains("ok"));
        const QString mine = QStringLiteral("users/") + wire::toQString(created["ok"]["uid"]);
        Batch batch;
        for (int i = 0; i < 7; ++i)
            batch.set(mine, Map{{"n", i}, {"blob", QString(1000 * 1000, QLatin1Char('a' + i))}});
        wire::Json writes = wire::Json::array();
        for (const Write &w : batch.writes())
            writes.push_back(wire::encodeWrite(w));
        QCOMPARE(errorCode(raw.request("commit", {{"writes", writes}})), QStringLiteral("ok"));
        const wire::Json read = raw.request("get", {{"path", mine.toStdString()}});
        QCOMPARE(wire::intField(read["ok"]["doc"]["data"], "n"), 6);
        // 7 MB that is no request: refused with an error, and the connection goes on.
        QCOMPARE(errorCode(raw.exchange(QByteArray(7 * 1000 * 1000, '['))), QStringLiteral("invalid-argument"));
        QCOMPARE(errorCode(raw.request("get", {{"path", mine.toStdString()}})), QStringLiteral("ok"));

        // The app's own client sends the batch in parts.
        RemoteApp app(server.address());
        const QString uid = app.signIn(QStringLiteral("Rolf"));
        Batch appBatch;
        for (int i = 0; i < 7; ++i)
            appBatch.set(QStringLiteral("users/") + uid, Map{{"blob", QString(1000 * 1000, QLatin1Char('z'))}});
        QVERIFY(run(app.store->commit(appBatch)).ok());

        const int before = server.server->openConnections();
        QSslSocket s;
        QVERIFY(encryptedTo(s, server.port));
        QVERIFY(upgradeByHand(s));
        s.write(clientFrame(R"({"id":1,"op":"signIn","name":"Rita","password":"secret-pw"})"));
        QByteArray reply;
        QVERIFY(spinUntil([&] { return (reply += s.readAll()).contains("\"session\""); }, 10000));
        QCOMPARE(server.server->openConnections(), before + 1);
        s.write(clientFrame(QByteArray(3 << 20, ' '), quint64(7) << 20));
        QVERIFY(spinUntil([&] { return s.encryptedBytesToWrite() == 0 && s.bytesToWrite() == 0; }, 10000));
        s.abort();
        QVERIFY(spinUntil([&] { return server.server->openConnections() == before; }, 10000));
    }

    // Whatever a connection held is given back when it closes: after many connections have
    // come and gone (upgraded and asking, or dropped in the TLS or TCP phase), the server
    // holds no more descriptors than after the first of them, on its database file neither,
    // and about the memory it held then.
    void connectionsLeaveNoDescriptorsBehind()
    {
        QTemporaryDir data;
        ServerProcess proc;
        QVERIFY(proc.start(data.path()));
        const qint64 pid = proc.process.processId();
        auto wave = [&](int n) {
            std::vector<std::unique_ptr<QWebSocket>> sockets;
            std::vector<std::unique_ptr<QSslSocket>> raw;
            int answered = 0;
            for (int i = 0; i < n; ++i) {
                if (i % 3 == 0) {
                    raw.push_back(std::make_unique<QSslSocket>());
                    raw.back()->setPeerVerifyMode(QSslSocket::VerifyNone);
                    if (i % 2)
                        raw.back()->connectToHostEncrypted(QStringLiteral("127.0.0.1"), proc.port);
                    else
                        raw.back()->connectToHost(QHostAddress::LocalHost, proc.port);
                    continue;
                }
                sockets.push_back(std::make_unique<QWebSocket>());
                QWebSocket *c = sockets.back().get();
                QObject::connect(c, &QWebSocket::sslErrors, c, [c](const QList<QSslError> &e) { c->ignoreSslErrors(e); });
                QObject::connect(c, &QWebSocket::connected, c, [c] { c->sendTextMessage(QStringLiteral(R"({"id":1,"op":"get","path":"config/app"})")); });
                QObject::connect(c, &QWebSocket::textMessageReceived, c, [&answered] { ++answered; });
                c->open(QUrl(QStringLiteral("wss://127.0.0.1:%1").arg(proc.port)));
            }
            const bool ok = spinUntil([&] { return answered == int(sockets.size()); }, 30000);
            for (auto &r : raw)
                r->abort();
            for (size_t i = 0; i < sockets.size(); ++i) {
                if (i % 2)
                    sockets[i]->close();
                else
                    sockets[i]->abort();
            }
            // A closing handshake under way ends once the server has answered it.
            spinUntil([&] {
                return std::all_of(sockets.begin(), sockets.end(), [](const auto &c) { return c->state() == QAbstractSocket::UnconnectedState; });
            }, 5000);
            return ok;
        };
        // The database connections are all open once the server listens; the sockets go back
        // to the listening one when the clients have gone; what the process makes for its first
        // connections (an event descriptor of a thread, say) the first wave shows.
        const Descriptors started = descriptorsOf(pid);
        QVERIFY(started.database > 0);
        QVERIFY(wave(60));
        Descriptors base;
        QVERIFY2(spinUntil([&] { return (base = descriptorsOf(pid)).sockets == started.sockets; }, 10000),
                 qPrintable(QStringLiteral("after the first wave %1, at the start %2").arg(base.text(), started.text())));
        QCOMPARE(base.database, started.database);
        const qint64 baseKib = residentKib(pid);
        for (int i = 0; i < 8; ++i) {
            QVERIFY(wave(60));
            // A starved server may not have seen the last wave's closes yet; their sockets
            // would still count toward the address's share of connections not signed in.
            spinUntil([&] { return descriptorsOf(pid).sockets == base.sockets; }, 10000);
        }
        Descriptors after;
        spinUntil([&] { return (after = descriptorsOf(pid)) == base; }, 10000);
        QVERIFY2(after == base, qPrintable(QStringLiteral("%1 descriptors held, %2 after the first wave").arg(after.text(), base.text())));
        // Nor memory: 480 connections that each left 35 KiB behind would pass this bound.
        const qint64 afterKib = residentKib(pid);
        QVERIFY2(afterKib < baseKib + 16 * 1024, qPrintable(QStringLiteral("%1 KiB resident, %2 KiB before").arg(afterKib).arg(baseKib)));
    }

    // An app is back within seconds of the server's return: after an outage long enough for
    // its retries to space out, and after the server's machine went away without closing the
    // link (its requests fail meanwhile, they do not hang).
    void appIsBackSoonAfterServerRestart()
    {
        TestServer server;
        server.start();
        FreezingProxy proxy(server.port);
        QTemporaryDir appData;
        const QString uid = QStringLiteral("emilUid");
        const QString mine = QStringLiteral("users/") + uid;
        plantAppSession(server, uid, appData.path());
        RemoteApp app(remote::ServerAddress{QUrl(QStringLiteral("wss://127.0.0.1:%1").arg(proxy.port())), server.server->fingerprint()},
                      appData.path());
        QVERIFY(app.waitConnected(10000));
        QVERIFY(run(app.store->get(mine)).ok());
        auto backWithin = [&](int ms) {
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < ms + 10000) {
                QElapsedTimer one;
                one.start();
                const auto got = run(app.store->get(mine));
                if (got.ok())
                    return t.elapsed() < ms;
                if (one.elapsed() > remote::RemoteConnection::kPingAfterMs + remote::RemoteConnection::kPongTimeoutMs + 1000)
                    return false;
                spinUntil([] { return false; }, 100);
            }
            return false;
        };

        server.stop();
        QVERIFY(spinUntil([&] { return !app.connection->isConnected(); }));
        spinUntil([] { return false; }, 8000);
        server.start();
        QVERIFY(backWithin(5000));

        proxy.freeze();
        server.stop();
        spinUntil([] { return false; }, 2000);
        server.start();
        QVERIFY(backWithin(5000));
        QCOMPARE(app.auth->currentUser()->uid, uid);
    }

    // An upgraded connection that does not sign in is closed at its deadline, saying why, and
    // one address holds only its share of such connections: the next of that address is turned
    // away, while another machine and a signed-in connection go on.
    void idleConnectionsHaveADeadlineAndAShare()
    {
        TestServer server;
        server.signInDeadlineMs = 1500;
        server.maxAnonymousPerAddress = 3;
        server.start();
        // Another machine, signed in before the others come.
        QSslSocket other;
        QVERIFY(other.bind(QHostAddress(QStringLiteral("127.0.0.2"))));
        QVERIFY(encryptedTo(other, server.port));
        QVERIFY(upgradeByHand(other));
        other.write(clientFrame(R"({"id":1,"op":"createProfile","name":"Olaf","password":"secret-pw"})"));
        QByteArray reply;
        QVERIFY(spinUntil([&] { return (reply += other.readAll()).contains("\"session\""); }, 10000));

        std::vector<std::unique_ptr<QWebSocket>> idle;
        auto open = [&] {
            idle.push_back(std::make_unique<QWebSocket>());
            QWebSocket *c = idle.back().get();
            QObject::connect(c, &QWebSocket::sslErrors, c, [c](const QList<QSslError> &e) { c->ignoreSslErrors(e); });
            c->open(QUrl(QStringLiteral("wss://127.0.0.1:%1").arg(server.port)));
            return c;
        };
        for (int i = 0; i < 3; ++i)
            open();
        QVERIFY(spinUntil([&] {
            return std::all_of(idle.begin(), idle.end(), [](const auto &c) { return c->state() == QAbstractSocket::ConnectedState; });
        }, 10000));
        QWebSocket *fourth = open();
        QVERIFY(spinUntil([&] { return fourth->state() == QAbstractSocket::UnconnectedState; }, 10000));
        QVERIFY2(fourth->closeReason().contains(QLatin1String("not signed in")), qPrintable(fourth->closeReason()));

        QElapsedTimer t;
        t.start();
        QVERIFY(spinUntil([&] {
            return std::all_of(idle.begin(), idle.end(), [](const auto &c) { return c->state() == QAbstractSocket::UnconnectedState; });
        }, server.signInDeadlineMs + 5000));
        QCOMPARE(idle.front()->closeCode(), wire::kCloseSignInLate);
        QCOMPARE(other.state(), QAbstractSocket::ConnectedState);
        QVERIFY(spinUntil([&] { return server.server->openConnections() == 1; }));
        // The address has its share back.
        RemoteApp app(server.address());
        QVERIFY(!app.signIn(QStringLiteral("Nils")).isEmpty());
    }

    // A school behind one router: the server sees its apps at the sign-in form and a class as
    // one address. With its share of links not signed in raised (as the option does), the class
    // signs up beside 150 such apps and none of them is turned away; at the default share the
    // apps past it are told that this address holds too many.
    void aSchoolBehindOneRouter_data()
    {
        QTest::addColumn<int>("share");
        QTest::newRow("share raised") << 300;
        QTest::newRow("default share") << veltaro::server::ServerOptions().maxAnonymousPerAddress;
    }
    void aSchoolBehindOneRouter()
    {
        QFETCH(int, share);
        constexpr int kAtTheForm = 150, kClass = 30;
        TestServer server;
        server.maxAnonymousPerAddress = share;
        server.signUpsPerHour = kClass;
        server.signInDeadlineMs = 60000;  // the apps at the form stay for the whole test
        server.start();
        std::vector<std::unique_ptr<QWebSocket>> atTheForm;
        for (int i = 0; i < kAtTheForm; ++i) {
            atTheForm.push_back(std::make_unique<QWebSocket>());
            QWebSocket *c = atTheForm.back().get();
            QObject::connect(c, &QWebSocket::sslErrors, c, [c](const QList<QSslError> &e) { c->ignoreSslErrors(e); });
            c->open(QUrl(QStringLiteral("wss://127.0.0.1:%1").arg(server.port)));
        }
        QVERIFY(spinUntil([&] {
            return std::none_of(atTheForm.begin(), atTheForm.end(), [](const auto &c) {
                return c->state() == QAbstractSocket::ConnectingState || c->state() == QAbstractSocket::HostLookupState;
            });
        }, 30000));
        auto refused = [&] {
            return int(std::count_if(atTheForm.begin(), atTheForm.end(),
                                     [](const auto &c) { return c->state() == QAbstractSocket::UnconnectedState; }));
        };
        if (share < kAtTheForm) {
            QVERIFY2(spinUntil([&] { return refused() == kAtTheForm - share; }, 10000), qPrintable(QString::number(refused())));
            for (const auto &c : atTheForm) {
                if (c->state() != QAbstractSocket::UnconnectedState)
                    continue;
                QCOMPARE(c->closeCode(), wire::kCloseMachineShare);
                QVERIFY2(c->closeReason().contains(QLatin1String("this address")), qPrintable(c->closeReason()));
            }
            return;
        }
        QElapsedTimer t;
        t.start();
        QCOMPARE(signUpClass(QStringList(kClass, QStringLiteral("127.0.0.1")), server.port, QStringLiteral("Student"), 30000), kClass);
        qInfo("the class of %d signed up beside %d apps at the sign-in form in %lld ms", kClass, kAtTheForm, t.elapsed());
        QCOMPARE(refused(), 0);
    }

    // The operator's option reaches the share, and a value out of its range stops the start.
    void notSignedInShareOption()
    {
        QTemporaryDir data;
        QProcess bad;
        bad.start(QStringLiteral(VELTARO_SERVER_BIN), {QStringLiteral("--data"), data.path(), QStringLiteral("--port"), QStringLiteral("0"),
                                                       QStringLiteral("--not-signed-in-per-address"), QStringLiteral("501")});
        QVERIFY(bad.waitForFinished(20000));
        QCOMPARE(bad.exitCode(), 2);
        QVERIFY(bad.readAllStandardError().contains("--not-signed-in-per-address must be a number from 1 to 500"));
        ServerProcess proc;
        QVERIFY(proc.start(data.path(), {QStringLiteral("--not-signed-in-per-address"), QStringLiteral("2")}));
        std::vector<std::unique_ptr<QWebSocket>> links;
        for (int i = 0; i < 3; ++i) {
            links.push_back(std::make_unique<QWebSocket>());
            QWebSocket *c = links.back().get();
            QObject::connect(c, &QWebSocket::sslErrors, c, [c](const QList<QSslError> &e) { c->ignoreSslErrors(e); });
            c->open(QUrl(QStringLiteral("wss://127.0.0.1:%1").arg(proc.port)));
            if (i < 2)
                QVERIFY(spinUntil([c] { return c->state() == QAbstractSocket::ConnectedState; }, 10000));
        }
        QVERIFY(spinUntil([&] { return links.back()->state() == QAbstractSocket::UnconnectedState; }, 10000));
        QCOMPARE(links.back()->closeCode(), wire::kCloseMachineShare);
        QVERIFY(links.front()->state() == QAbstractSocket::ConnectedState);
    }

    // One profile holds at most its share of signed-in connections: one more, by its password or
    // its session, gets in, and the profile's connection silent longest gives way, told why. An
    // app so displaced is signed out and says so; it does not take a place back on its own.
    void aProfilesNewestAppTakesThePlaceOfItsQuietest()
    {
        constexpr int kShare = veltaro::server::ClassroomServer::kMaxConnectionsPerAccount;
        TestServer server;
        server.start();
        RemoteApp quiet(server.address());
        const QString uid = quiet.signIn(QStringLiteral("Anna"));
        QVERIFY(!uid.isEmpty());
        std::vector<std::unique_ptr<RawClient>> held;
        wire::Json resume;
        while (held.size() < size_t(kShare - 1)) {
            held.push_back(std::make_unique<RawClient>(server.port));
            const wire::Json in = held.back()->request("signIn", {{"name", "Anna"}, {"password", "secret-pw"}});
            QVERIFY2(in.contains("ok"), in.dump().c_str());
            resume = {{"uid", in["ok"]["uid"]}, {"session", in["ok"]["session"]}};
        }
        // The app's link is the quietest; then the first raw one, which the others outlast.
        for (size_t i = 1; i < held.size(); ++i)
            QVERIFY(held[i]->request("get", {{"path", wire::toStd(QStringLiteral("users/") + uid)}}).contains("ok"));
        for (const bool byPassword : {true, false}) {
            auto extra = std::make_unique<RawClient>(server.port);
            const wire::Json in = byPassword ? extra->request("signIn", {{"name", "Anna"}, {"password", "secret-pw"}})
                                             : extra->request("resume", resume);
            QVERIFY2(in.contains("ok"), in.dump().c_str());
            held.push_back(std::move(extra));
        }
        QVERIFY(spinUntil([&] { return !quiet.auth->currentUser(); }));
        QCOMPARE(remote::ServerLinkStatus::instance().signedOutBecause(), QString::fromLatin1(veltaro::cloud::kRefusalProfileShare));
        QVERIFY(spinUntil([&] { return held.front()->socket.state() == QAbstractSocket::UnconnectedState; }));
        QCOMPARE(held.front()->socket.closeCode(), wire::kCloseAccountFull);
        QVERIFY2(held.front()->socket.closeReason().contains(QLatin1String("silent longest")), qPrintable(held.front()->socket.closeReason()));
        for (size_t i = 1; i < held.size(); ++i)
            QVERIFY(held[i]->request("get", {{"path", wire::toStd(QStringLiteral("users/") + uid)}}).contains("ok"));
        // Signed out, the displaced app stays out until someone signs in on it.
        spinUntil([] { return false; }, 500);
        QCOMPARE(server.server->openConnections(), kShare + 1);
        QVERIFY(!quiet.auth->currentUser());
        const auto refused = run(quiet.store->get(QStringLiteral("users/") + uid));
        QVERIFY(!refused.ok());
        RawClient other(server.port);
        QVERIFY(other.request("createProfile", {{"name", "Bert"}, {"password", "secret-pw"}}).contains("ok"));
        QVERIFY(run(quiet.auth->signIn(Credential::local(QStringLiteral("Anna"), QStringLiteral("secret-pw")))).ok());
        QCOMPARE(remote::ServerLinkStatus::instance().signedOutBecause(), QString());
    }

    // Links whose machine went away (the kernel still takes their bytes, nothing answers) are
    // pinged once silent and closed when the ping goes unanswered, so their places are free; an
    // idle app that answers keeps its link all along.
    void silentLinksAreClosedAndTheirPlacesFreed()
    {
        constexpr int kShare = veltaro::server::ClassroomServer::kMaxConnectionsPerAccount;
        TestServer server;
        server.keepAliveMs = 400;
        server.start();
        RemoteApp idle(server.address());
        QVERIFY(!idle.signIn(QStringLiteral("Ida")).isEmpty());
        int drops = 0;
        QObject::connect(idle.connection.get(), &remote::RemoteConnection::linkDown, [&drops] { ++drops; });
        std::vector<std::unique_ptr<MachineLink>> gone;
        for (int i = 0; i < kShare; ++i) {
            gone.push_back(std::make_unique<MachineLink>(QStringLiteral("127.0.0.%1").arg(2 + i), server.port));
            QVERIFY(gone.back()->waitUpgraded());
            QVERIFY(gone.back()->request(i == 0 ? "createProfile" : "signIn", {{"name", "Emil"}, {"password", "secret-pw"}}).contains("ok"));
        }
        QCOMPARE(server.server->openConnections(), kShare + 1);
        // Their machines go away together, once all are in (on a busy machine the links take a
        // while to open).
        for (auto &l : gone)
            l->answersPings = false;
        QElapsedTimer t;
        t.start();
        QVERIFY(spinUntil([&] { return server.server->openConnections() == 1; }, 10000));
        const qint64 bound = qint64(server.keepAliveMs) * 12 / 5;
        QVERIFY2(t.elapsed() <= bound + 500, qPrintable(QStringLiteral("closed after %1 ms").arg(t.elapsed())));
        QVERIFY(std::all_of(gone.begin(), gone.end(), [](const auto &l) { return l->socket.state() != QAbstractSocket::ConnectedState || l->closed; }));
        // A fresh app of that profile gets in, none of the old ones having to give way.
        RemoteApp fresh(server.address());
        QVERIFY(!fresh.signIn(QStringLiteral("Emil")).isEmpty());
        spinUntil([] { return false; }, 3 * server.keepAliveMs);
        QCOMPARE(drops, 0);
        QVERIFY(run(idle.store->get(QStringLiteral("users/") + idle.auth->currentUser()->uid)).ok());
    }

    // A connection the server turns away tells the app why, and the app's sign-in fails with
    // that reason, not as an unreachable server.
    void refusalsReachTheApp_data()
    {
        QTest::addColumn<int>("maxConnections");
        QTest::addColumn<int>("maxAnonymous");
        QTest::addColumn<QStringList>("others");  // the addresses of the places taken before the app comes
        QTest::addColumn<QString>("reason");
        const QString two = QStringLiteral("127.0.0.2"), three = QStringLiteral("127.0.0.3"), here = QStringLiteral("127.0.0.1");
        QTest::newRow("server full") << 2 << 500 << QStringList{two, three} << QString::fromLatin1(veltaro::cloud::kRefusalServerFull);
        QTest::newRow("this machine holds the most") << 2 << 500 << QStringList{here, two}
                                                     << QString::fromLatin1(veltaro::cloud::kRefusalMachineShare);
        QTest::newRow("too many not signed in") << 10 << 2 << QStringList{two, three}
                                                << QString::fromLatin1(veltaro::cloud::kRefusalNotSignedIn);
    }
    void refusalsReachTheApp()
    {
        QFETCH(int, maxConnections);
        QFETCH(int, maxAnonymous);
        QFETCH(QStringList, others);
        QFETCH(QString, reason);
        TestServer server;
        server.maxConnections = maxConnections;
        server.maxAnonymous = maxAnonymous;
        server.start();
        std::vector<std::unique_ptr<MachineLink>> held;
        for (const QString &from : others) {
            held.push_back(std::make_unique<MachineLink>(from, server.port));
            QVERIFY(held.back()->waitUpgraded());
        }
        RemoteApp app(server.address());
        std::optional<CloudError> refused;
        QVERIFY(spinUntil([&] {
            const auto r = run(app.auth->signIn(Credential::local(QStringLiteral("Paul"), QStringLiteral("secret-pw"))));
            if (r.error && !r.error->reason().isEmpty())
                refused = r.error;
            return refused.has_value();
        }, 10000));
        // Calls fail as they do while the server is away, with the reason beside.
        QCOMPARE(refused->code(), CloudError::Code::Unavailable);
        QCOMPARE(refused->reason(), reason);
    }

    // An address past its share is told why over TLS a burst of times, then a few times a second:
    // its further refused links are closed before TLS, so one that reopens them in a loop costs
    // the server no handshakes. Another address is told still.
    void refusalsToldAreBoundedByAddress()
    {
        using veltaro::server::ClassroomServer;
        TestServer server;
        server.maxAnonymousPerAddress = 1;
        server.start();
        const QString loop = QStringLiteral("127.0.0.2"), other = QStringLiteral("127.0.0.3");
        MachineLink held(loop, server.port);
        QVERIFY(held.waitUpgraded());
        QElapsedTimer t;
        t.start();
        int told = 0, untold = 0;
        // In rounds, each closed before the next opens, so none is turned away for the cap of
        // refusal handshakes under way; past the burst, until one round's worth went untold.
        while ((told < ClassroomServer::kRefusalsToldAtOnce || untold < 16) && told + untold < 400) {
            std::vector<std::unique_ptr<MachineLink>> round;
            for (int i = 0; i < 16; ++i)
                round.push_back(std::make_unique<MachineLink>(loop, server.port));
            QVERIFY(spinUntil([&] { return std::all_of(round.begin(), round.end(), [](const auto &l) { return l->closed; }); }, 10000));
            for (const auto &l : round) {
                QVERIFY2(l->closeCode == 0 || l->closeCode == wire::kCloseMachineShare, qPrintable(QString::number(l->closeCode)));
                ++(l->closeCode ? told : untold);
            }
        }
        const int bound = ClassroomServer::kRefusalsToldAtOnce + int(t.elapsed() * ClassroomServer::kRefusalsToldPerSecond / 1000) + 1;
        QVERIFY2(told >= ClassroomServer::kRefusalsToldAtOnce && told <= bound && untold > 0,
                 qPrintable(QStringLiteral("%1 told (at most %2), %3 not").arg(told).arg(bound).arg(untold)));
        MachineLink otherHeld(other, server.port);
        QVERIFY(otherHeld.waitUpgraded());
        MachineLink otherRefused(other, server.port);
        QVERIFY(spinUntil([&] { return otherRefused.closed; }));
        QCOMPARE(otherRefused.closeCode, int(wire::kCloseMachineShare));
        QVERIFY(!held.closed);
    }

    // One machine making profiles in a loop is refused past its sign-ups of the hour, before
    // any password is hashed, and told so; a taken name costs none; another machine still signs
    // up, and the first still signs in to the profiles it made.
    void signUpsAreBoundedByMachine()
    {
        TestServer server;
        server.signUpsPerHour = 3;
        server.start();
        MachineLink loop(QStringLiteral("127.0.0.2"), server.port);
        QVERIFY(loop.waitUpgraded());
        auto create = [](MachineLink &link, const QString &name) {
            return link.request("createProfile", {{"name", wire::toStd(name)}, {"password", "secret-pw"}});
        };
        QVERIFY(create(loop, QStringLiteral("Loop0")).contains("ok"));
        QCOMPARE(errorCode(create(loop, QStringLiteral("Loop0"))), QStringLiteral("already-exists"));
        for (int i = 1; i < server.signUpsPerHour; ++i)
            QVERIFY(create(loop, QStringLiteral("Loop%1").arg(i)).contains("ok"));
        const wire::Json refused = create(loop, QStringLiteral("Loop9"));
        QCOMPARE(errorCode(refused), QStringLiteral("resource-exhausted"));
        QCOMPARE(wire::toQString(refused["error"]["reason"]), QString::fromLatin1(veltaro::cloud::kRefusalSignUps));
        QVERIFY2(wire::toQString(refused["error"]["message"]).contains(QLatin1String("3 profiles")), refused.dump().c_str());
        MachineLink other(QStringLiteral("127.0.0.3"), server.port);
        QVERIFY(other.waitUpgraded());
        QVERIFY(create(other, QStringLiteral("Other")).contains("ok"));
        MachineLink again(QStringLiteral("127.0.0.2"), server.port);
        QVERIFY(again.waitUpgraded());
        QVERIFY(again.request("signIn", {{"name", "Loop1"}, {"password", "secret-pw"}}).contains("ok"));
    }

    // One machine holds every place it can take: its profiles' connections, resumed again
    // whenever one is closed, and connections that never sign in. A class of 30, each on a
    // machine of its own, signs up all the same: each takes a place of that machine.
    void aClassGetsInBesideAFloodFromOneMachine()
    {
        constexpr int kClass = 30;
        constexpr int kShare = veltaro::server::ClassroomServer::kMaxConnectionsPerAccount;
        TestServer server;
        server.maxConnections = 40;
        server.maxAnonymousPerAddress = 10;
        server.maxAnonymous = 20;
        server.signUpsPerHour = 4;
        server.start();
        const QString flooder = QStringLiteral("127.0.0.2");
        Flood flood({flooder}, server.port);
        QCOMPARE(flood.makeProfiles(QStringLiteral("Flood")), server.signUpsPerHour);
        flood.start(kShare, server.maxAnonymousPerAddress);
        QVERIFY(spinUntil([&] { return server.server->connectionsFrom(flooder) >= server.maxConnections; }, 20000));
        QStringList machines;
        for (int i = 0; i < kClass; ++i)
            machines << QStringLiteral("127.0.0.%1").arg(20 + i);
        QCOMPARE(signUpClass(machines, server.port, QStringLiteral("Student"), 60000), kClass);
        QVERIFY2(server.server->connectionsFrom(flooder) <= server.maxConnections - kClass,
                 qPrintable(QStringLiteral("%1 held by the flood").arg(server.server->connectionsFrom(flooder))));
    }

    // Connections that never sign in, from several machines that open again at once whatever
    // is closed, hold at most their share of the places together: past it a new connection
    // takes the place of the oldest of the machine that holds the most, so an app of the class
    // still connects and signs in.
    void connectionsNotSignedInLeavePlacesForTheClass()
    {
        TestServer server;
        server.maxAnonymousPerAddress = 10;
        server.maxAnonymous = 20;
        server.start();
        constexpr int kMachines = 5;
        int opens = 0, peak = 0;
        std::vector<std::unique_ptr<QTcpSocket>> sockets;
        std::function<void(int)> open = [&](int machine) {
            if (++opens > 3000)
                return;
            auto *s = new QTcpSocket;
            sockets.emplace_back(s);
            QVERIFY(s->bind(QHostAddress(QStringLiteral("127.0.0.%1").arg(10 + machine))));
            QObject::connect(s, &QAbstractSocket::disconnected, s, [&open, machine] { open(machine); });
            s->connectToHost(QHostAddress::LocalHost, server.port);
        };
        // Closed at the end without opening again.
        const auto quiet = qScopeGuard([&] {
            for (auto &s : sockets)
                s->disconnect();
        });
        QTimer sample;
        QObject::connect(&sample, &QTimer::timeout, [&] { peak = std::max(peak, server.server->anonymousConnections()); });
        sample.start(1);
        for (int m = 0; m < kMachines; ++m) {
            for (int i = 0; i < server.maxAnonymousPerAddress; ++i)
                open(m);
        }
        QVERIFY(spinUntil([&] { return server.server->anonymousConnections() == server.maxAnonymous; }));
        RemoteApp app(server.address());
        QVERIFY(!app.signIn(QStringLiteral("Clara")).isEmpty());
        // Those that gave way came back at once; the share is taken again.
        QVERIFY(opens > kMachines * server.maxAnonymousPerAddress);
        for (int m = 0; m < kMachines; ++m)
            open(m);
        QVERIFY(spinUntil([&] { return server.server->anonymousConnections() == server.maxAnonymous; }));
        RemoteApp late(server.address());
        QVERIFY(!late.signIn(QStringLiteral("Dora")).isEmpty());
        QVERIFY2(peak <= server.maxAnonymous, qPrintable(QStringLiteral("%1 held not signed in").arg(peak)));
    }

    // A client holding 200 live queries on an inbox of 100 large notes stops reading while the
    // inbox changes: its pushes are built only as it takes them in, so the server stays within
    // 100 MB of what it held before, and once it reads again every live query reaches the
    // latest note. Sending requests without reading their answers, it is disconnected once 8 MB
    // wait for it. An app of the same user that keeps reading is served all along.
    void clientThatStopsReadingIsBounded()
    {
        QTemporaryDir data;
        ServerProcess proc;
        QVERIFY(proc.start(data.path()));
        const qint64 pid = proc.process.processId();
        RemoteApp writer(proc.address());
        const QString uid = writer.signIn(QStringLiteral("Sina"));
        QVERIFY(!uid.isEmpty());
        auto note = [&](int i, const QString &body) {
            Map n = notification(uid, uid, i);
            n["body"] = body;
            for (int f = 0; f < 8; ++f)
                n[QStringLiteral("f%1").arg(f)] = QString(500, QLatin1Char('a' + f));
            return n;
        };
        for (int b = 0; b < 4; ++b) {
            Batch batch;
            for (int i = 0; i < 25; ++i)
                batch.set(QStringLiteral("notifications/") + writer.store->newId(), note(b * 25 + i, QString(2000, QLatin1Char('b'))));
            QVERIFY(run(writer.store->commit(batch)).ok());
        }
        RemoteApp reader(proc.address());
        QCOMPARE(reader.signIn(QStringLiteral("Sina")), uid);
        const Query inbox = Query::of("notifications").whereEqual("uid", uid);
        size_t seen = 0;
        auto sub = reader.store->listen(inbox, [&](const QuerySnapshot &snap) { seen = snap.docs.size(); });
        QVERIFY(spinUntil([&] { return seen == 100; }, 20000));
        const qint64 base = peakMemoryKb(pid);

        QSslSocket s;
        QVERIFY(encryptedTo(s, proc.port));
        QVERIFY(upgradeByHand(s));
        // Reads until `needle` has come `times` times; only the last bytes are kept.
        QByteArray tail;
        auto readUntil = [&](const QByteArray &needle, int times, int ms) {
            int found = 0;
            return spinUntil([&] {
                QByteArray got = tail + s.readAll();
                for (qsizetype at = got.indexOf(needle); at >= 0; at = got.indexOf(needle, at + needle.size()))
                    ++found;
                // The tail may hold the start of a needle, never a whole one.
                tail = got.right(needle.size() - 1);
                return found >= times;
            }, ms);
        };
        s.write(clientFrame(R"({"id":1,"op":"signIn","name":"Sina","password":"secret-pw"})"));
        QVERIFY(readUntil("\"session\"", 1, 10000));
        const std::string query = wire::encodeQuery(inbox).dump();
        constexpr int kSubs = veltaro::server::ClassroomServer::kMaxSubscriptions;
        for (int i = 0; i < kSubs; ++i)
            s.write(clientFrame(QByteArray::fromStdString(R"({"id":)" + std::to_string(10 + i) + R"(,"op":"listen","sub":)"
                                                          + std::to_string(i) + R"(,"query":)" + query + "}")));
        s.write(clientFrame(R"({"id":9999,"op":"unlisten","sub":99999})"));
        QVERIFY(readUntil("\"id\":9999", 1, 60000));
        // From here it takes nothing more in.
        s.setReadBufferSize(4096);
        for (int i = 0; i < 15; ++i) {
            const QString body = i == 14 ? QStringLiteral("the-last-note") : QString(2000, QLatin1Char('c'));
            QVERIFY(run(writer.store->commit(Batch().set(QStringLiteral("notifications/") + writer.store->newId(), note(100 + i, body)))).ok());
        }
        QVERIFY(spinUntil([&] { return seen == 115; }, 20000));
        const qint64 grown = peakMemoryKb(pid) - base;
        QVERIFY2(grown < 100 * 1024, qPrintable(QStringLiteral("the server grew by %1 KiB").arg(grown)));
        QCOMPARE(s.state(), QAbstractSocket::ConnectedState);
        s.setReadBufferSize(0);
        QVERIFY(readUntil("the-last-note", kSubs, 60000));

        s.setReadBufferSize(4096);
        const int socketsBefore = descriptorsOf(pid).sockets;
        const QByteArray read = clientFrame(QByteArray::fromStdString(R"({"id":20000,"op":"query","query":)" + query + "}"));
        // More than the kernel's buffers on loopback take (up to 32 MB to a reader) and 8 MB.
        for (int i = 0; i < 120; ++i)
            s.write(read);
        // Cut off once too much waits for it: the server lets go of its socket.
        QVERIFY(spinUntil([&] { return descriptorsOf(pid).sockets < socketsBefore; }, 30000));
        s.setReadBufferSize(0);
        QVERIFY(spinUntil([&] {
            s.readAll();
            return s.state() == QAbstractSocket::UnconnectedState;
        }, 10000));
        const qint64 grownAfterReads = peakMemoryKb(pid) - base;
        QVERIFY2(grownAfterReads < 100 * 1024, qPrintable(QStringLiteral("the server grew by %1 KiB").arg(grownAfterReads)));
        QVERIFY(run(reader.store->get(QStringLiteral("users/") + uid)).ok());
    }

    // Sign-ins of a class at once, at the real password cost: they succeed, their checks take a
    // few threads, not one each, and a commit made as they start is not held up behind them.
    // The sign-in deadline is short, so that many attempts are still waiting or checked when
    // it passes: their connections stay open until they are answered.
    void signInStormBesideACommit()
    {
        const PasswordHashCost fixtureCost = passwordHashCost();
        setPasswordHashCost(PasswordHashCost::Interactive);
        const auto restoreCost = qScopeGuard([fixtureCost] { setPasswordHashCost(fixtureCost); });
        TestServer server;
        server.signInDeadlineMs = 1000;
        server.start();
        RemoteApp writer(server.address());
        const QString writerUid = writer.signIn(QStringLiteral("Wanda"));
        QVERIFY(!writerUid.isEmpty());
        // The class's profiles, planted with one real hash between them.
        constexpr int kClass = 30;
        QByteArray hash;
        {
            local::LocalBackend db;
            db.open(server.dir.path());
            local::Stmt s = db.database().prepare("SELECT password_hash FROM auth_profiles");
            QVERIFY(s.step());
            hash = s.blob(0);
        }
        {
            local::LocalBackend db;
            db.open(server.dir.path());
            for (int i = 0; i < kClass; ++i) {
                local::Stmt ins = db.database().prepare(
                    "INSERT INTO auth_profiles(uid, name, name_key, password_hash, created) VALUES(?1, ?2, ?3, ?4, 0)");
                ins.bind(1, QStringLiteral("stormUid%1").arg(i)).bind(2, QStringLiteral("Storm%1").arg(i));
                ins.bind(3, QStringLiteral("storm%1").arg(i)).bind(4, hash);
                ins.run();
            }
        }
        std::vector<std::unique_ptr<RemoteApp>> apps;
        for (int i = 0; i < kClass; ++i)
            apps.push_back(std::make_unique<RemoteApp>(server.address()));
        QVERIFY(std::all_of(apps.begin(), apps.end(), [](const auto &a) { return a->waitConnected(); }));
        const int threadsBefore = threadCount();
        int threadsPeak = threadsBefore;
        QTimer sample;
        QObject::connect(&sample, &QTimer::timeout, [&] { threadsPeak = std::max(threadsPeak, threadCount()); });
        sample.start(5);
        // On a machine busy with other work a sign-in may wait past its turn's deadline: it is
        // then asked to try again, and fails no other way.
        int signedIn = 0, busy = 0, failed = 0;
        for (int i = 0; i < kClass; ++i) {
            [](RemoteApp *app, Credential credential, int *ok, int *busy, int *bad) -> QCoro::Task<void> {
                try {
                    co_await app->auth->signIn(std::move(credential));
                    ++*ok;
                } catch (const CloudError &e) {
                    ++*(e.code() == CloudError::Code::ResourceExhausted ? busy : bad);
                }
            }(apps[size_t(i)].get(), Credential::local(QStringLiteral("Storm%1").arg(i), QStringLiteral("secret-pw")), &signedIn,
              &busy, &failed);
        }
        int signedInAtCommit = -1;
        [](RemoteApp *app, Batch batch, int *at, const int *count) -> QCoro::Task<void> {
            co_await app->store->commit(std::move(batch));
            *at = *count;
        }(&writer, Batch().merge(QStringLiteral("users/") + writerUid, Map{{"n", 1}}), &signedInAtCommit, &signedIn);
        QVERIFY(spinUntil([&] { return signedIn + busy + failed == kClass; }, 60000));
        QCOMPARE(failed, 0);
        QVERIFY2(signedIn > kClass / 2, qPrintable(QStringLiteral("%1 signed in, %2 asked to try again").arg(signedIn).arg(busy)));
        QVERIFY2(signedInAtCommit >= 0 && signedInAtCommit < kClass / 2,
                 qPrintable(QStringLiteral("the commit came back after %1 sign-ins").arg(signedInAtCommit)));
        QVERIFY2(threadsPeak <= threadsBefore + 6,
                 qPrintable(QStringLiteral("%1 threads, %2 before the sign-ins").arg(threadsPeak).arg(threadsBefore)));
    }

    // Wrong sign-ins side by side are throttled before their passwords are checked: of 30 at
    // once from one address only the free failures are checked, whether they try one name or
    // thirty.
    void wrongSignInsAtOnceAreThrottled_data()
    {
        QTest::addColumn<bool>("oneName");
        QTest::addColumn<int>("checked");
        QTest::newRow("one name") << true << 3;
        QTest::newRow("a name each") << false << veltaro::server::ClassroomServer::kFreeAddressFailures;
    }
    void wrongSignInsAtOnceAreThrottled()
    {
        QFETCH(bool, oneName);
        QFETCH(int, checked);
        TestServer server;
        server.start();
        std::vector<std::unique_ptr<RemoteApp>> apps;
        for (int i = 0; i < 30; ++i)
            apps.push_back(std::make_unique<RemoteApp>(server.address()));
        QVERIFY(std::all_of(apps.begin(), apps.end(), [](const auto &a) { return a->waitConnected(); }));
        int wrong = 0, throttled = 0, other = 0;
        for (int i = 0; i < 30; ++i) {
            const QString name = oneName ? QStringLiteral("Viktor") : QStringLiteral("Viktor%1").arg(i);
            [](RemoteApp *app, Credential credential, int *wrong, int *throttled, int *other) -> QCoro::Task<void> {
                try {
                    co_await app->auth->signIn(std::move(credential));
                    ++*other;
                } catch (const CloudError &e) {
                    ++*(e.code() == CloudError::Code::PermissionDenied     ? wrong
                        : e.code() == CloudError::Code::ResourceExhausted ? throttled
                                                                           : other);
                }
            }(apps[size_t(i)].get(), Credential::local(name, QStringLiteral("guessed-pw")), &wrong, &throttled, &other);
        }
        QVERIFY(spinUntil([&] { return wrong + throttled + other == 30; }, 60000));
        QCOMPARE(other, 0);
        QCOMPARE(wrong, checked);
    }

    // On PostgreSQL a write stores its document once, and a change of one field rewrites only
    // that field's index row (the store suites query what the rows then hold).
    void aWriteStoresItsRowsOnce()
    {
        QString schema;
        TestServer server;
        server.postgres = PgCluster::shared().newDatabase(&schema);
        server.start();
        RemoteApp app(server.address());
        const QString uid = app.signIn(QStringLiteral("Petra"));
        QVERIFY(!uid.isEmpty());
        QVERIFY(PgCluster::shared().psql(QStringLiteral(R"sql(
SET search_path = %1;
CREATE TABLE counted(tbl TEXT, op TEXT);
CREATE FUNCTION count_row() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN INSERT INTO %1.counted VALUES (TG_TABLE_NAME, TG_OP); RETURN NULL; END $$;
CREATE TRIGGER counted AFTER INSERT OR UPDATE OR DELETE ON docs FOR EACH ROW EXECUTE FUNCTION count_row();
CREATE TRIGGER counted AFTER INSERT OR UPDATE OR DELETE ON doc_fields FOR EACH ROW EXECUTE FUNCTION count_row();
)sql").arg(schema)));
        std::unique_ptr<local::Database> db = veltaro::server::openPostgresConnection(server.postgres);
        auto counted = [&] {
            QStringList out;
            {
                local::Stmt s = db->prepare("SELECT tbl || ' ' || op || ' ' || count(*) FROM counted GROUP BY tbl, op ORDER BY 1");
                while (s.step())
                    out << s.text(0);
            }
            db->exec("DELETE FROM counted");
            return out.join(QStringLiteral(", "));
        };
        const QString mine = QStringLiteral("users/") + uid;
        QVERIFY(run(app.store->commit(Batch().set(mine, Map{{"a", 1}, {"b", "x"}, {"c", Array{1, 2}}, {"d", true}}))).ok());
        QCOMPARE(counted(), QStringLiteral("doc_fields INSERT 5, docs INSERT 1"));
        QVERIFY(run(app.store->commit(Batch().merge(mine, Map{{"b", "y"}}))).ok());
        QCOMPARE(counted(), QStringLiteral("doc_fields DELETE 1, doc_fields INSERT 1, docs UPDATE 1"));
    }

    // A request the server cannot take (too large, too deep, broken, unknown) is answered with
    // its id, of whatever type and wherever it stands in it, so the caller does not wait for its
    // own time-out; a request that breaks before its id is answered with none.
    void refusedRequestsCarryTheirId_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<char>("fill");
        QTest::addColumn<int>("fillBytes");
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<QByteArray>("id");
        const int large = 9 << 20;
        QTest::newRow("larger than 8 MiB, id first") << QByteArray(R"({"id":77,"op":"get","path":")") << 'a' << large
                                                     << QByteArray(R"("})") << QByteArray("77");
        QTest::newRow("larger than 8 MiB, id last") << QByteArray(R"({"op":"get","path":")") << 'a' << large
                                                    << QByteArray(R"(","id":77})") << QByteArray("77");
        QTest::newRow("larger than 8 MiB, a string id last") << QByteArray(R"({"op":"get","path":")") << 'a' << large
                                                             << QByteArray(R"(","id":"req-7"})") << QByteArray(R"("req-7")");
        QTest::newRow("nested too deeply") << QByteArray(R"({"id":77,"op":"get","path":)") << '[' << 200 << QByteArray()
                                           << QByteArray("77");
        QTest::newRow("broken after the id") << QByteArray(R"({"id":77,"op":"get","path":)") << 'x' << 10 << QByteArray()
                                             << QByteArray("77");
        QTest::newRow("broken after a string id") << QByteArray(R"({"id":"req-7","op":"get","path":)") << 'x' << 10
                                                  << QByteArray() << QByteArray(R"("req-7")");
        QTest::newRow("broken before the id") << QByteArray(R"({"op":"get","path":)") << 'x' << 10 << QByteArray(R"(,"id":77})")
                                              << QByteArray("null");
        QTest::newRow("unknown, a string id") << QByteArray(R"({"id":"req-7","op":"nosuch"})") << ' ' << 0 << QByteArray()
                                              << QByteArray(R"("req-7")");
        QTest::newRow("unknown, a fractional id") << QByteArray(R"({"op":"nosuch","id":7.5})") << ' ' << 0 << QByteArray()
                                                  << QByteArray("7.5");
    }
    void refusedRequestsCarryTheirId()
    {
        QFETCH(QByteArray, head);
        QFETCH(char, fill);
        QFETCH(int, fillBytes);
        QFETCH(QByteArray, tail);
        QFETCH(QByteArray, id);
        TestServer server;
        server.start();
        RawClient raw(server.port);
        raw.socket.setOutgoingFrameSize(quint64(wire::kMaxMessageBytes) * 2);
        QVERIFY(raw.request("createProfile", {{"name", "Ida"}, {"password", "secret-pw"}}).contains("ok"));
        const wire::Json expected = wire::Json::parse(id.toStdString());
        const wire::Json answer = raw.exchange(head + QByteArray(fillBytes, fill) + tail, expected);
        QVERIFY2(answer.contains("id") && answer["id"] == expected, answer.dump().c_str());
        QCOMPARE(errorCode(answer), QStringLiteral("invalid-argument"));
    }

    // Answers and pushes of many documents are encoded beside the event loop, and still reach
    // the app in the order they were sent: an inbox that grows past that size is seen growing,
    // never shrinking, and a query answered meanwhile holds every note.
    void largeAnswersAndPushesKeepTheirOrder()
    {
        TestServer server;
        server.start();
        RemoteApp app(server.address());
        const QString uid = app.signIn(QStringLiteral("Lena"));
        QVERIFY(!uid.isEmpty());
        const Query inbox = Query::of("notifications").whereEqual("uid", uid);
        std::vector<size_t> seen;
        auto sub = app.store->listen(inbox, [&](const QuerySnapshot &snap) { seen.push_back(snap.docs.size()); });
        constexpr size_t kNotes = 48;
        for (size_t i = 0; i < kNotes; ++i) {
            QVERIFY(run(app.store->commit(Batch().set(QStringLiteral("notifications/") + app.store->newId(),
                                                      notification(uid, uid, int(i)))))
                        .ok());
            if (i % 8 == 7) {
                const auto all = run(app.store->query(inbox));
                QVERIFY(all.ok());
                QCOMPARE(all.value->docs.size(), i + 1);
            }
        }
        QVERIFY(spinUntil([&] { return !seen.empty() && seen.back() == kNotes; }, 10000));
        QVERIFY2(std::is_sorted(seen.begin(), seen.end()), "a push overtook an earlier one");
    }

    // The session check each request makes first has its own thread: it is answered while
    // every reader is busy with a long read.
    void sessionChecksDoNotWaitBehindReads()
    {
        QTemporaryDir dir;
        const QString file = QDir(dir.path()).filePath(local::LocalBackend::databaseFileName());
        // Made once up front, as the server does: three threads making a new file at once may
        // find it busy.
        const std::unique_ptr<local::Database> made = local::Database::open(file);
        auto workers = std::make_shared<veltaro::server::WorkerThreads>(
            [file] { return local::Database::open(file); }, 1, [file] { return local::Database::open(file); }, 2);
        std::mutex lock;
        std::condition_variable wake;
        bool release = false;
        int readsDone = 0;
        bool checked = false;
        QObject context;
        auto longRead = [&](local::DocumentEngine &) {
            std::unique_lock<std::mutex> guard(lock);
            wake.wait(guard, [&] { return release; });
        };
        for (int i = 0; i < 2; ++i)
            workers->post(local::DatabaseWork::Read, longRead, &context, [&](std::exception_ptr) { ++readsDone; });
        workers->post(local::DatabaseWork::Check, [](local::DocumentEngine &engine) { engine.database().meta(QStringLiteral("x")); },
                      &context, [&](std::exception_ptr e) { checked = !e; });
        const bool answered = spinUntil([&] { return checked; }, 10000);
        {
            std::lock_guard<std::mutex> guard(lock);
            release = true;
        }
        wake.notify_all();
        QVERIFY(answered);
        QCOMPARE(readsDone, 0);
        QVERIFY(spinUntil([&] { return readsDone == 2; }));
    }

    // The writer leaves the log to grow; the checkpoint thread copies it into the file.
    void checkpointsRunBesideTheWriter()
    {
        QTemporaryDir dir;
        const QString file = QDir(dir.path()).filePath(local::LocalBackend::databaseFileName());
        const std::unique_ptr<local::Database> writer = veltaro::server::WalCheckpoints::openWriter(file);
        const QByteArray value(4096, 'v');
        for (int i = 0; i < 500; ++i) {
            local::Database::WriteTxn txn(*writer);
            writer->setMeta(QStringLiteral("k%1").arg(i), value);
            txn.commit();
        }
        constexpr qint64 kWritten = 500 * 4096;
        QVERIFY2(QFileInfo(file).size() < kWritten / 2, "the writer copied its log into the file itself");
        veltaro::server::WalCheckpoints checkpoints(file, [file] { return veltaro::server::WalCheckpoints::open(file); });
        QVERIFY(spinUntil([&] { return QFileInfo(file).size() >= kWritten; }, 10000));
    }

    // Commits queued for the writer share one transaction and its flush, each answered after
    // it: one that fails in the middle is undone alone and told so, and the others are stored.
    void queuedCommitsShareOneFlush()
    {
        using veltaro::server::WalCheckpoints;
        QTemporaryDir dir;
        const QString file = QDir(dir.path()).filePath(local::LocalBackend::databaseFileName());
        const std::unique_ptr<local::Database> made = WalCheckpoints::open(file);
        auto workers = std::make_shared<veltaro::server::WorkerThreads>([file] { return WalCheckpoints::openWriter(file); }, 1);
        // The first job holds the writer until the rest are queued behind it.
        std::mutex lock;
        std::condition_variable wake;
        bool release = false;
        QObject context;
        std::vector<int> failed;
        int done = 0;
        workers->post(
            local::DatabaseWork::Write,
            [&](local::DocumentEngine &) {
                std::unique_lock<std::mutex> guard(lock);
                wake.wait(guard, [&] { return release; });
            },
            &context, [&](std::exception_ptr) { ++done; });
        constexpr int kJobs = 20;
        for (int i = 0; i < kJobs; ++i) {
            workers->post(
                local::DatabaseWork::Write,
                [i](local::DocumentEngine &engine) {
                    local::Database::WriteTxn txn(engine.database());
                    engine.database().setMeta(QStringLiteral("k%1").arg(i), QByteArray::number(i));
                    if (i == 7)
                        throw CloudError(CloudError::Code::Aborted, QStringLiteral("job 7 gives up"));
                    txn.commit();
                },
                &context, [&, i](std::exception_ptr e) {
                    ++done;
                    if (e)
                        failed.push_back(i);
                });
        }
        {
            std::lock_guard<std::mutex> guard(lock);
            release = true;
        }
        wake.notify_all();
        QVERIFY(spinUntil([&] { return done == kJobs + 1; }));
        QCOMPARE(failed, std::vector<int>{7});
        for (int i = 0; i < kJobs; ++i)
            QCOMPARE(made->meta(QStringLiteral("k%1").arg(i)), i == 7 ? std::nullopt : std::optional<QByteArray>(QByteArray::number(i)));
    }

    // Commits back to back, with reads beside them, never let the copy beside the writer catch
    // up: the writer starts the log again past its limit, so the file stays near that size. Also
    // where reads run back to back, each longer than the restart waits for them.
    void theLogStaysBoundedUnderSteadyCommits_data()
    {
        QTest::addColumn<int>("readMs");
        QTest::newRow("a short read beside each commit") << 0;
        QTest::newRow("long reads that never pause") << 80;
    }
    void theLogStaysBoundedUnderSteadyCommits()
    {
        QFETCH(int, readMs);
        using veltaro::server::WalCheckpoints;
        LoggedFile logged;
        const QString &file = logged.file;
        auto &workers = logged.workers;
        auto &checkpoints = logged.checkpoints;
        // Two limits' worth of log, in commits of 64 KiB over 32 keys (each value new in every
        // page), reads of them beside.
        constexpr qint64 kValueBytes = 64 * 1024;
        constexpr int kCommits = int(2 * WalCheckpoints::kLogLimitBytes / kValueBytes) + 64;
        QObject context;
        int done = 0, reads = 0, failed = 0;
        qint64 peak = 0;
        const QString log = file + QStringLiteral("-wal");
        // A read that keeps its snapshot for readMs.
        std::function<void(int)> read = [&](int i) {
            workers->post(
                local::DatabaseWork::Read,
                [i, readMs](local::DocumentEngine &engine) {
                    local::Stmt s = engine.database().prepare("SELECT value FROM meta WHERE key = ?1");
                    s.bind(1, QStringLiteral("k%1").arg(i % 32));
                    s.step();
                    if (readMs > 0)
                        QThread::msleep(readMs);
                },
                &context, [&, i](std::exception_ptr) {
                    ++reads;
                    // Back to back on both readers until the commits are done.
                    if (readMs > 0 && done < kCommits)
                        read(i + 1);
                });
        };
        for (int r = 0; readMs > 0 && r < 4; ++r)
            read(r);
        for (int i = 0; i < kCommits; ++i) {
            workers->post(
                local::DatabaseWork::Write,
                [i](local::DocumentEngine &engine) {
                    local::Database::WriteTxn txn(engine.database());
                    engine.database().setMeta(QStringLiteral("k%1").arg(i % 32), QByteArray(kValueBytes, char('a' + i % 26)));
                    txn.commit();
                },
                &context, [&](std::exception_ptr e) {
                    failed += e ? 1 : 0;
                    ++done;
                    peak = std::max(peak, QFileInfo(log).size());
                });
            if (readMs == 0)
                read(i);
        }
        QVERIFY(spinUntil([&] { return done == kCommits && (readMs > 0 || reads == kCommits); }, 60000));
        QCOMPARE(failed, 0);
        QVERIFY(checkpoints.restarts() > 0);
        // The limit, the group of commits that passed it and the one that cut the file back.
        QVERIFY2(peak <= WalCheckpoints::kLogLimitBytes + 2 * qint64(veltaro::server::WorkerThreads::kMaxGroupJobs) * (kValueBytes + 4096), qPrintable(QStringLiteral("the log reached %1 bytes").arg(peak)));
        QVERIFY(logged.made->meta(QStringLiteral("k31")) == QByteArray(kValueBytes, char('a' + (kCommits - 1) % 26)));
        workers->stop();
    }

    // A read that outlasts the hold (here one of 6 s, which keeps the log from starting again) is
    // waited for again later and later: the short reads beside it are held back for a small part
    // of its time, not for most of it, and the log starts again soon after it has ended.
    void aReadThatOutlastsTheHoldIsWaitedForLessAndLess()
    {
        using veltaro::server::WalCheckpoints;
        LoggedFile logged;
        auto &workers = logged.workers;
        QObject context;
        int commits = 0;
        auto commit = [&](int i, qsizetype bytes) {
            workers->post(
                local::DatabaseWork::Write,
                [i, bytes](local::DocumentEngine &engine) {
                    local::Database::WriteTxn txn(engine.database());
                    engine.database().setMeta(QStringLiteral("k%1").arg(i % 32), QByteArray(bytes, char('a' + i % 26)));
                    txn.commit();
                },
                &context, [&](std::exception_ptr) { ++commits; });
        };
        // The long read keeps its snapshot from before the log passes its limit.
        bool longReadDone = false;
        std::atomic<bool> longReadOn{false};
        workers->post(
            local::DatabaseWork::Read,
            [&longReadOn](local::DocumentEngine &engine) {
                local::Stmt s = engine.database().prepare("SELECT count(*) FROM meta");
                s.step();
                longReadOn = true;
                QThread::msleep(6000);
            },
            &context, [&](std::exception_ptr) { longReadDone = true; });
        QVERIFY(spinUntil([&] { return longReadOn.load(); }));
        constexpr qint64 kValueBytes = 64 * 1024;
        const int filling = int(WalCheckpoints::kLogLimitBytes / kValueBytes) + 32;
        for (int i = 0; i < filling; ++i)
            commit(i, kValueBytes);
        QVERIFY(spinUntil([&] { return commits == filling; }, 20000));
        QVERIFY(!longReadDone);
        // Then a small commit every few milliseconds, and short reads back to back beside them.
        QTimer steady;
        QObject::connect(&steady, &QTimer::timeout, [&] { commit(commits, 512); });
        steady.start(5);
        qint64 heldMs = 0;
        QElapsedTimer t;
        t.start();
        std::function<void()> read = [&] {
            auto started = std::make_shared<qint64>(0);
            const qint64 posted = t.elapsed();
            workers->post(
                local::DatabaseWork::Read,
                [started, &t](local::DocumentEngine &engine) {
                    *started = t.elapsed();
                    engine.database().meta(QStringLiteral("k1"));
                },
                &context, [&, started, posted](std::exception_ptr) {
                    if (longReadDone)
                        return;
                    heldMs += std::max<qint64>(0, *started - posted - 20);
                    read();
                });
        };
        read();
        QVERIFY(spinUntil([&] { return longReadDone; }, 20000));
        const qint64 longReadMs = t.elapsed();
        QVERIFY2(heldMs * 2 < longReadMs, qPrintable(QStringLiteral("the short reads were held back %1 of %2 ms").arg(heldMs).arg(longReadMs)));
        // Started again by the writer, or by the next commit once the copy beside has caught up.
        const QString log = logged.file + QStringLiteral("-wal");
        QVERIFY(spinUntil([&] { return QFileInfo(log).size() <= WalCheckpoints::kLogLimitBytes; }, WalCheckpoints::kHoldBackOffMaxMs));
        qInfo("short reads held back %lld of %lld ms beside the long read; the log started again %lld ms after it", heldMs, longReadMs,
              t.elapsed() - longReadMs);
        steady.stop();
        workers->stop();
    }

    // A log left by a run that was killed under load goes into the file at the next start, and
    // the file holds what it held.
    void aLargeLogShrinksOnStart()
    {
        TestServer server;
        const QString file = QDir(server.dir.path()).filePath(local::LocalBackend::databaseFileName());
        const QString log = file + QStringLiteral("-wal");
        {
            // A copy of the file and its log taken while the writer still holds them: what a
            // killed server leaves.
            QTemporaryDir scratch;
            const QString live = QDir(scratch.path()).filePath(local::LocalBackend::databaseFileName());
            const std::unique_ptr<local::Database> writer = veltaro::server::WalCheckpoints::openWriter(live);
            writer->exec("PRAGMA synchronous=OFF");
            // Each value differs in every page: a row rewritten with the same bytes writes few pages.
            for (int i = 0; i < 160; ++i) {
                local::Database::WriteTxn txn(*writer);
                writer->setMeta(QStringLiteral("k%1").arg(i % 8), QByteArray(64 * 1024, char('a' + i % 26)));
                txn.commit();
            }
            QVERIFY(QFile::copy(live, file));
            QVERIFY(QFile::copy(live + QStringLiteral("-wal"), log));
        }
        QVERIFY(QFileInfo(log).size() > 10 * 1024 * 1024);
        server.start();
        QCOMPARE(QFileInfo(log).size(), 0);
        local::LocalBackend db;
        db.open(server.dir.path());
        QVERIFY(db.database().meta(QStringLiteral("k7")) == QByteArray(64 * 1024, char('a' + 159 % 26)));
    }
};

VELTARO_TEST_GUILESS_MAIN(TestClassroomServer)
#include "tst_classroom_server.moc"
