// veltaro-server: the classroom server. One process serves a class network; the apps are
// pointed at it with VELTARO_SERVER=host:port#fingerprint.

#include "engine/services/cloud_server.h"
#include "modules/instructor/tasks/instructor_attempt_scorer.h"
#include "server/classroom_server.h"
#include "services/quiz_assets.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QNetworkInterface>

#include <cstdio>
#include <sys/stat.h>

namespace {

// "assets" beside the executable, else the source tree's.
QString defaultAssetDir()
{
    // The path comes from QCoreApplication, so main must create the application object before it
    // calls this. Only the folder's existence is checked, not what it holds: an empty "assets"
    // folder beside the executable still wins over the source tree's.
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("assets"));
    return QDir(beside).exists() ? beside : QStringLiteral(VELTARO_SOURCE_ASSET_DIR);
}

} // namespace

// The exit status tells a caller what went wrong: 2 for an option value refused here, 1 when the
// server could not start, otherwise what the event loop returns. Every value is checked before the
// server is created.
int main(int argc, char **argv)
{
    // Everything the server writes (database, key) is for its own user only.
    ::umask(077);
    veltaro::server::raiseDescriptorLimit();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("veltaro-server"));

    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Veltaro classroom server"));
    cli.addHelpOption();
    // The default is a relative path, so it depends on the directory the server is started from;
    // the start message prints it as an absolute one.
    const QCommandLineOption data(QStringLiteral("data"), QStringLiteral("Folder of the database and certificate."),
                                  QStringLiteral("folder"), QStringLiteral("veltaro-server-data"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("TCP port (0: any free port)."), QStringLiteral("port"),
                                  QStringLiteral("8765"));
    const QCommandLineOption listen(QStringLiteral("listen"), QStringLiteral("Address to listen on."), QStringLiteral("address"),
                                    QStringLiteral("0.0.0.0"));
    const QCommandLineOption cert(QStringLiteral("cert"), QStringLiteral("PEM certificate to use instead of the self-signed one."),
                                  QStringLiteral("file"));
    const QCommandLineOption key(QStringLiteral("key"), QStringLiteral("Unencrypted PEM key of that certificate."),
                                 QStringLiteral("file"));
    const QCommandLineOption postgres(
        QStringLiteral("postgres"),
        QStringLiteral("Keep the data in this PostgreSQL database (a libpq connection string, for example "
                       "\"host=db dbname=veltaro user=veltaro\"; the password belongs in ~/.pgpass) instead of the "
                       "SQLite file in the data folder. Several servers may share one database."),
        QStringLiteral("conninfo"));
    // Scoring diagram tasks stored without their model solution regenerates them from the
    // scenario catalogues of the app's assets.
    const QCommandLineOption assets(QStringLiteral("assets"), QStringLiteral("Folder of the app's assets."),
                                    QStringLiteral("folder"), defaultAssetDir());
    const QCommandLineOption signUps(
        QStringLiteral("sign-ups-per-hour"),
        QStringLiteral("Profiles one address may make within an hour (default 10). Raise it where the apps reach the server "
                       "through one address (a router or proxy in between)."),
        QStringLiteral("count"), QString::number(veltaro::server::ServerOptions().signUpsPerHour));
    // The help text and the default both read a fresh ServerOptions, so they follow the struct
    // when its numbers change.
    const QCommandLineOption notSignedIn(
        QStringLiteral("not-signed-in-per-address"),
        QStringLiteral("Connections one address may hold that have not signed in (default %1, at most %2). Raise it where "
                       "the apps reach the server through one address (a router or proxy in between).")
            .arg(veltaro::server::ServerOptions().maxAnonymousPerAddress)
            .arg(veltaro::server::ServerOptions().maxAnonymous),
        QStringLiteral("count"), QString::number(veltaro::server::ServerOptions().maxAnonymousPerAddress));
    cli.addOptions({data, port, listen, cert, key, postgres, assets, signUps, notSignedIn});
    // Ends the process itself on --help or an unknown option, so the code below sees only options
    // declared above.
    cli.process(app);
    QuizAssets::setAssetDir(cli.value(assets));
    installInstructorAttemptScorer();

    veltaro::server::ServerOptions options;
    options.dataDir = cli.value(data);
    bool portOk = false;
    // A text that is no number, or a negative one, also yields 0, which is a valid port here; only
    // portOk tells them apart. 70000 does parse, and without the range check the cast to quint16
    // would turn it into 4464.
    const uint p = cli.value(port).toUInt(&portOk);
    if (!portOk || p > 65535) {
        std::fprintf(stderr, "veltaro-server: the port must be a number from 0 to 65535\n");
        return 2;
    }
    options.port = quint16(p);
    // Takes literal IP addresses only: no name is looked up, so a host name ends here with status
    // 2.
    if (!options.address.setAddress(cli.value(listen))) {
        std::fprintf(stderr, "veltaro-server: %s is not an IP address\n", qPrintable(cli.value(listen)));
        return 2;
    }
    bool signUpsOk = false;
    // A failed conversion gives 0, which lies within the accepted range, so the flag has to be
    // tested as well.
    options.signUpsPerHour = cli.value(signUps).toInt(&signUpsOk);
    if (!signUpsOk || options.signUpsPerHour < 0 || options.signUpsPerHour > 100000) {
        std::fprintf(stderr, "veltaro-server: --sign-ups-per-hour must be a number from 0 to 100000\n");
        return 2;
    }
    bool notSignedInOk = false;
    // The upper bound is the limit for all addresses together, which no option changes.
    options.maxAnonymousPerAddress = cli.value(notSignedIn).toInt(&notSignedInOk);
    if (!notSignedInOk || options.maxAnonymousPerAddress < 1 || options.maxAnonymousPerAddress > options.maxAnonymous) {
        std::fprintf(stderr, "veltaro-server: --not-signed-in-per-address must be a number from 1 to %d\n", options.maxAnonymous);
        return 2;
    }
    options.certFile = cli.value(cert);
    options.keyFile = cli.value(key);
    options.postgres = cli.value(postgres);

    // Declared after app, so it is destroyed before it, and outside the try block, so it lives as
    // long as the event loop.
    veltaro::server::ClassroomServer server;
    try {
        server.start(options);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "veltaro-server: %s\n", e.what());
        return 1;
    }
    const QString fp = veltaro::cloud::remote::fingerprintText(server.fingerprint());
    // Prints the port from the server, not from the options: with --port 0 the system picks one,
    // known only after the start. With PostgreSQL the folder is named for the certificate alone,
    // as the data is elsewhere.
    std::printf("veltaro-server: listening on port %u, %s in %s\n", unsigned(server.port()),
                options.postgres.isEmpty() ? "data" : "certificate",
                qPrintable(QDir::toNativeSeparators(QDir(options.dataDir).absolutePath())));
    if (!options.postgres.isEmpty())
        std::printf("veltaro-server: data in the PostgreSQL database given by --postgres\n");
    std::printf("veltaro-server: certificate fingerprint (SHA-256) %s\n", qPrintable(fp));
    QString host = options.address.toString();
    // A wildcard address is good for listening but tells an app nothing about where to connect, so
    // one of the machine's own addresses is shown instead.
    if (options.address == QHostAddress(QHostAddress::AnyIPv4) || options.address == QHostAddress::Any) {
        // Stays in the printed line when the machine has no IPv4 address besides loopback.
        host = QStringLiteral("<this machine's address>");
        for (const QHostAddress &a : QNetworkInterface::allAddresses())
            if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) {
                // The first match in the order Qt lists them; with several network interfaces,
                // --listen with one address settles which is shown.
                host = a.toString();
                break;
            }
    }
    std::printf("veltaro-server: point the apps at it with VELTARO_SERVER=%s:%u#%s\n", qPrintable(host), unsigned(server.port()),
                qPrintable(fp));
    // Into a pipe or file, stdout is buffered in blocks, and exec does not return while the server
    // runs: without the flush the fingerprint could stay unseen until the exit.
    std::fflush(stdout);
    return app.exec();
}
