#pragma once

// A classroom server inside the test process and clients that reach it over TLS, as apps on
// other machines would.

#include "cloud_test_util.h"

#include "plugins/cloud_remote/remote_services.h"
#include "server/classroom_server.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <csignal>
#include <unistd.h>

namespace cloudtest {

struct TestServer {
    QTemporaryDir dir;
    std::unique_ptr<veltaro::server::ClassroomServer> server;
    quint16 port = 0;
    QString postgres;  // empty: the SQLite file in dir
    int tlsDeadlineMs = veltaro::server::ServerOptions().tlsDeadlineMs;
    int upgradeDeadlineMs = veltaro::server::ServerOptions().upgradeDeadlineMs;
    int signInDeadlineMs = veltaro::server::ServerOptions().signInDeadlineMs;
    int maxAnonymousPerAddress = veltaro::server::ServerOptions().maxAnonymousPerAddress;
    int maxAnonymous = veltaro::server::ServerOptions().maxAnonymous;
    int maxConnections = veltaro::server::ServerOptions().maxConnections;
    int keepAliveMs = veltaro::server::ServerOptions().keepAliveMs;
    int signUpsPerHour = veltaro::server::ServerOptions().signUpsPerHour;

    // Starts on any free port, or again on the port it had before.
    void start()
    {
        server = std::make_unique<veltaro::server::ClassroomServer>();
        veltaro::server::ServerOptions options;
        options.dataDir = dir.path();
        options.address = QHostAddress::LocalHost;
        options.port = port;
        options.postgres = postgres;
        options.tlsDeadlineMs = tlsDeadlineMs;
        options.upgradeDeadlineMs = upgradeDeadlineMs;
        options.signInDeadlineMs = signInDeadlineMs;
        options.maxAnonymousPerAddress = maxAnonymousPerAddress;
        options.maxAnonymous = maxAnonymous;
        options.maxConnections = maxConnections;
        options.keepAliveMs = keepAliveMs;
        options.signUpsPerHour = signUpsPerHour;
        server->start(options);
        port = server->port();
    }
    void stop() { server.reset(); }
    remote::ServerAddress address() const
    {
        return remote::ServerAddress{QUrl(QStringLiteral("wss://127.0.0.1:%1").arg(port)), server->fingerprint()};
    }
};

// One app on another machine: its connection, store, sign-in and functions.
struct RemoteApp {
    QTemporaryDir dataDir;
    std::shared_ptr<remote::RemoteConnection> connection;
    std::shared_ptr<remote::RemoteDocumentStore> store;
    std::shared_ptr<remote::RemoteAuth> auth;
    std::shared_ptr<remote::RemoteFunctions> functions;

    explicit RemoteApp(const remote::ServerAddress &address, const QString &appDataDir = {})
    {
        connection = std::make_shared<remote::RemoteConnection>(address);
        store = std::make_shared<remote::RemoteDocumentStore>(connection);
        auth = std::make_shared<remote::RemoteAuth>(connection);
        functions = std::make_shared<remote::RemoteFunctions>(connection);
        const CloudOptions options{appDataDir.isEmpty() ? dataDir.path() : appDataDir};
        QVERIFY(run(store->start(options)).ok());
        QVERIFY(run(auth->start(options)).ok());
    }
    bool waitConnected(int ms = 5000) { return spinUntil([this] { return connection->isConnected(); }, ms); }
    // Creates the profile (or signs in to it) and gives its uid.
    QString signIn(const QString &name, const QString &password = QStringLiteral("secret-pw"))
    {
        if (!waitConnected())
            return {};
        auto created = run(auth->createLocalProfile(name, password));
        if (created.ok())
            return created.value->uid;
        auto signedIn = run(auth->signIn(Credential::local(name, password)));
        return signedIn.ok() ? signedIn.value->uid : QString();
    }
};

// The processor time of a process, or of one of its threads (its main thread has the
// process's id), in milliseconds.
inline qint64 cpuMillis(qint64 pid, qint64 thread = 0)
{
    QFile stat(thread ? QStringLiteral("/proc/%1/task/%2/stat").arg(pid).arg(thread) : QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    // The fields after the name in parentheses; user and system time are the 12th and 13th.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const qint64 ticks = fields.value(11).toLongLong() + fields.value(12).toLongLong();
    return ticks * 1000 / ::sysconf(_SC_CLK_TCK);
}

// A WebSocket of a machine at a loopback address of its own (127.0.0.2 and on: the server
// tells machines apart by address), spoken by hand so that it can bind that address. It sends
// requests as text frames, keeps the answers by id, and answers the server's pings unless it is
// told to stop, as an app whose machine went away would.
class MachineLink : public QObject {
public:
    MachineLink(const QString &from, quint16 port)
    {
        socket.bind(QHostAddress(from));
        socket.setPeerVerifyMode(QSslSocket::VerifyNone);
        connect(&socket, &QSslSocket::encrypted, this, [this] {
            socket.write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                         "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
        });
        connect(&socket, &QIODevice::readyRead, this, &MachineLink::read);
        connect(&socket, &QAbstractSocket::disconnected, this, [this] {
            closed = true;
            if (onClosed)
                onClosed();
        });
        socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
    }
    bool waitUpgraded(int ms = 10000) { return spinUntil([this] { return upgraded || closed; }, ms) && upgraded; }
    qint64 send(const char *op, wire::Json args)
    {
        args["id"] = ++m_lastId;
        args["op"] = op;
        write(0x1, QByteArray::fromStdString(args.dump()));
        return m_lastId;
    }
    // The answer to request id, once it came; null before.
    wire::Json answer(qint64 id) const { return answers.value(id); }
    wire::Json request(const char *op, wire::Json args, int ms = 10000)
    {
        const qint64 id = send(op, std::move(args));
        spinUntil([&] { return answers.contains(id) || closed; }, ms);
        return answer(id);
    }

    QSslSocket socket;
    bool upgraded = false;
    bool closed = false;
    bool answersPings = true;
    int closeCode = 0;  // of the server's close frame
    QString closeReason;
    QHash<qint64, wire::Json> answers;
    std::function<void()> onUpgraded;
    std::function<void()> onClosed;

private:
    void write(int opcode, const QByteArray &payload)
    {
        QByteArray f(1, char(0x80 | opcode));
        const qsizetype n = payload.size();
        if (n < 126) {
            f += char(0x80 | n);
        } else {
            f += char(0x80 | 126);
            f += char(n >> 8);
            f += char(n & 0xff);
        }
        f += QByteArray(4, '\0');  // a zero mask: the payload goes as it is
        socket.write(f + payload);
    }
    void read()
    {
        m_in += socket.readAll();
        if (!upgraded) {
            const qsizetype end = m_in.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            upgraded = m_in.startsWith("HTTP/1.1 101");
            m_in.remove(0, end + 4);
            if (upgraded && onUpgraded)
                onUpgraded();
        }
        // The server's frames are not masked.
        while (m_in.size() >= 2) {
            const int opcode = m_in.at(0) & 0x0f;
            quint64 n = quint8(m_in.at(1)) & 0x7f;
            qsizetype at = 2;
            if (n == 126 || n == 127) {
                const int bytes = n == 126 ? 2 : 8;
                if (m_in.size() < 2 + bytes)
                    return;
                n = 0;
                for (int i = 0; i < bytes; ++i)
                    n = (n << 8) | quint8(m_in.at(2 + i));
                at += bytes;
            }
            if (quint64(m_in.size() - at) < n)
                return;
            const QByteArray payload = m_in.mid(at, qsizetype(n));
            m_in.remove(0, at + qsizetype(n));
            if (opcode == 0x1) {
                const wire::Json msg = wire::Json::parse(payload.toStdString(), nullptr, false);
                if (msg.is_object() && msg.contains("id") && msg["id"].is_number_integer())
                    answers.insert(msg["id"].get<qint64>(), msg);
            } else if (opcode == 0x9 && answersPings) {
                write(0xA, payload);
            } else if (opcode == 0x8 && payload.size() >= 2) {
                closeCode = (quint8(payload.at(0)) << 8) | quint8(payload.at(1));
                closeReason = QString::fromUtf8(payload.mid(2));
            }
        }
    }

    QByteArray m_in;
    qint64 m_lastId = 0;
};

// Machines that take every place they can take: each makes profiles until it is refused, then
// holds the server's share of links on each profile (resumed) and links that never sign in.
// Whatever is closed opens again shortly, as an app does.
class Flood : public QObject {
public:
    Flood(QStringList addresses, quint16 port) : m_addresses(std::move(addresses)), m_port(port) {}
    ~Flood() override { stop(); }

    // The profiles each machine could make (one after the other, as a loop on it would).
    int makeProfiles(const QString &prefix)
    {
        for (const QString &from : std::as_const(m_addresses)) {
            for (int i = 0;; ++i) {
                MachineLink link(from, m_port);
                if (!link.waitUpgraded(20000))
                    break;
                const wire::Json made = link.request(
                    "createProfile", {{"name", wire::toStd(QStringLiteral("%1-%2-%3").arg(prefix, from).arg(i))}, {"password", "secret-pw"}},
                    30000);
                if (!made.contains("ok"))
                    break;
                m_sessions.push_back({from, wire::Json{{"uid", made["ok"]["uid"]}, {"session", made["ok"]["session"]}}});
            }
        }
        return int(m_sessions.size());
    }
    // Opens `perProfile` links on each profile and `anonymousEach` links on each machine.
    void start(int perProfile, int anonymousEach)
    {
        for (size_t s = 0; s < m_sessions.size(); ++s) {
            for (int i = 0; i < perProfile; ++i)
                resume(s);
        }
        for (const QString &from : std::as_const(m_addresses)) {
            for (int i = 0; i < anonymousEach; ++i)
                open(from);
        }
    }
    void stop()
    {
        m_stopped = true;
        for (auto &l : m_links)
            l->onClosed = {};
    }
    int reopens = 0;

private:
    void resume(size_t s)
    {
        if (m_stopped)
            return;
        MachineLink *l = add(m_sessions[s].first);
        l->onUpgraded = [this, l, s] { l->send("resume", m_sessions[s].second); };
        l->onClosed = [this, s] { QTimer::singleShot(100, this, [this, s] { ++reopens; resume(s); }); };
    }
    void open(const QString &from)
    {
        if (m_stopped)
            return;
        add(from)->onClosed = [this, from] { QTimer::singleShot(100, this, [this, from] { ++reopens; open(from); }); };
    }
    MachineLink *add(const QString &from)
    {
        // Closed links go once a new one takes their turn.
        std::erase_if(m_links, [](const auto &l) {
            if (!l->closed)
                return false;
            l->onClosed = {};
            l->deleteLater();
            return true;
        });
        m_links.push_back(new MachineLink(from, m_port));
        m_links.back()->setParent(this);
        return m_links.back();
    }

    QStringList m_addresses;
    quint16 m_port;
    std::vector<std::pair<QString, wire::Json>> m_sessions;
    std::vector<MachineLink *> m_links;
    bool m_stopped = false;
};

// A class signing up at once, each student on a machine of their own: an app turned away
// tries again at once. Gives how many got in within `ms`.
inline int signUpClass(const QStringList &machines, quint16 port, const QString &prefix, int ms)
{
    std::vector<std::unique_ptr<MachineLink>> students;
    std::vector<qint64> asked(size_t(machines.size()), 0);
    for (const QString &from : machines)
        students.push_back(std::make_unique<MachineLink>(from, port));
    int in = 0;
    auto allIn = [&] {
        in = 0;
        for (size_t i = 0; i < students.size(); ++i) {
            MachineLink &st = *students[i];
            if (asked[i] != 0 && st.answer(asked[i]).contains("ok")) {
                ++in;
            } else if (st.closed) {
                students[i] = std::make_unique<MachineLink>(machines[qsizetype(i)], port);
                asked[i] = 0;
            } else if (st.upgraded && asked[i] == 0) {
                asked[i] = st.send("createProfile",
                                   {{"name", wire::toStd(QStringLiteral("%1%2").arg(prefix).arg(i))}, {"password", "secret-pw"}});
            }
        }
        return in == int(students.size());
    };
    // Sleeps between its looks, so that the processor time of the process is its own work.
    QElapsedTimer waited;
    waited.start();
    while (!allIn() && waited.elapsed() < ms)
        QTest::qWait(2);
    return in;
}

#ifdef VELTARO_SERVER_BIN
// The server as its own process, as an operator starts it.
struct ServerProcess {
    QProcess process;
    quint16 port = 0;
    QByteArray fingerprint;
    QString cpus;  // a taskset list: the server runs on those cores only

    bool start(const QString &dataDir, const QStringList &moreArgs = {})
    {
        QStringList command{QStringLiteral(VELTARO_SERVER_BIN), QStringLiteral("--data"), dataDir, QStringLiteral("--port"),
                            QStringLiteral("0"), QStringLiteral("--listen"), QStringLiteral("127.0.0.1")};
        command += moreArgs;
        if (!cpus.isEmpty())
            command = QStringList{QStringLiteral("taskset"), QStringLiteral("-c"), cpus} + command;
        process.start(command.takeFirst(), command);
        QByteArray out;
        static const QRegularExpression line(QStringLiteral("VELTARO_SERVER=[^:]+:(\\d+)#([0-9A-F:]+)"));
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 20000) {
            process.waitForReadyRead(200);
            out += process.readAllStandardOutput();
            const auto m = line.match(QString::fromUtf8(out));
            if (m.hasMatch()) {
                port = quint16(m.captured(1).toUInt());
                fingerprint = QByteArray::fromHex(m.captured(2).remove(QLatin1Char(':')).toLatin1());
                return true;
            }
            if (process.state() == QProcess::NotRunning)
                break;
        }
        qWarning("server did not start: %s %s", out.constData(), process.readAllStandardError().constData());
        return false;
    }
    remote::ServerAddress address() const
    {
        return remote::ServerAddress{QUrl(QStringLiteral("wss://127.0.0.1:%1").arg(port)), fingerprint};
    }
    void kill()
    {
        ::kill(pid_t(process.processId()), SIGKILL);
        process.waitForFinished(5000);
    }
    ~ServerProcess()
    {
        if (process.state() != QProcess::NotRunning)
            kill();
    }
};

#endif

} // namespace cloudtest
