#pragma once

// A classroom server inside the test process and clients that reach it over TLS, as apps on
// other machines would.

#include "cloud_test_util.h"

#include "plugins/cloud_remote/remote_services.h"
#include "server/classroom_server.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>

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
