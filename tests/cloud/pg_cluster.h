#pragma once

// A throwaway PostgreSQL cluster for the tests: made once per test process in a temporary
// folder, reachable only through a socket in that folder, and gone with the process. initdb
// refuses to run as root, so as root the cluster runs as the postgres system user.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <map>
#include <pwd.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace cloudtest {

// The machine's load (/proc/loadavg), printed beside measured figures: the machine may be shared.
inline QByteArray loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray("unknown");
}

class PgCluster {
public:
    // The cluster of this test process; qFatal when it cannot be made. It does not wait for the
    // disk at a commit, which makes the tests fast.
    static PgCluster &shared()
    {
        static PgCluster cluster(false);
        return cluster;
    }
    // One that flushes every commit to the disk, as a school's server runs: for the tests and
    // benchmarks of commit throughput.
    static PgCluster &durable()
    {
        static PgCluster cluster(true);
        return cluster;
    }

    // A new empty database on it, as a libpq connection string. Each is a schema of its own in
    // one database, which is made far faster than a database.
    QString newDatabase(QString *schemaName = nullptr)
    {
        const QString schema = QStringLiteral("t%1").arg(++m_databases);
        if (!psql(QStringLiteral("CREATE SCHEMA ") + schema))
            qFatal("the test database could not be made");
        if (schemaName)
            *schemaName = schema;
        return QStringLiteral("host=%1 user=postgres dbname=postgres options='-c search_path=%2'").arg(m_dir.path(), schema);
    }
    bool psql(const QString &sql) const
    {
        return runTool(QStringLiteral("psql"), {QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                                                QStringLiteral("-h"), m_dir.path(), QStringLiteral("-U"), QStringLiteral("postgres"),
                                                QStringLiteral("-d"), QStringLiteral("postgres"), QStringLiteral("-c"), sql});
    }
    // Runs pgbench on the database of a connection string (its schema), with the script; gives
    // its output, empty when it failed. `cpus` (a taskset list) keeps it on those cores.
    QByteArray pgbench(const QString &conninfo, const QString &scriptFile, const QStringList &args, const QString &cpus = {}) const
    {
        static const QRegularExpression schemaOf(QStringLiteral("search_path=(\\w+)"));
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PGOPTIONS"), QStringLiteral("-c search_path=") + schemaOf.match(conninfo).captured(1));
        p.setProcessEnvironment(env);
        QStringList command{QDir(m_bin).filePath(QStringLiteral("pgbench")), QStringLiteral("-h"), m_dir.path(), QStringLiteral("-U"),
                            QStringLiteral("postgres"), QStringLiteral("-n"), QStringLiteral("-f"), scriptFile};
        command += args;
        command += QStringLiteral("postgres");
        if (::geteuid() == 0)
            command = QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=postgres"), QStringLiteral("--regid=postgres"),
                                  QStringLiteral("--init-groups"), QStringLiteral("--")}
                + command;
        if (!cpus.isEmpty())
            command = QStringList{QStringLiteral("taskset"), QStringLiteral("-c"), cpus} + command;
        p.start(command.takeFirst(), command);
        const bool ok = p.waitForFinished(600000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        const QByteArray out = p.readAll();
        if (!ok)
            qWarning("pgbench: %s", out.constData());
        return ok ? out : QByteArray();
    }

    // The processor time the database server has used so far, in milliseconds: its processes
    // now running, and those ended (their time is the main process's once it has reaped them).
    qint64 cpuMillis() const
    {
        // The fields of /proc/<pid>/stat after the name in parentheses: the parent is the 2nd,
        // the own times the 12th and 13th, those of the reaped children the 14th and 15th.
        auto fields = [](const QString &pid) {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
            const QByteArray line = stat.open(QIODevice::ReadOnly) ? stat.readAll() : QByteArray();
            return line.mid(line.lastIndexOf(')') + 2).split(' ');
        };
        const QString main = QString::number(m_server.processId());
        auto mainTicks = [&] {
            const QList<QByteArray> own = fields(main);
            return own.value(11).toLongLong() + own.value(12).toLongLong() + own.value(13).toLongLong() + own.value(14).toLongLong();
        };
        // Read again when a process ended meanwhile: its time moved from it to the main one.
        for (;;) {
            const qint64 before = mainTicks();
            qint64 ticks = before;
            for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                if (!pid.front().isDigit() || pid == main)
                    continue;
                const QList<QByteArray> f = fields(pid);
                if (f.value(1) == main.toLatin1())
                    ticks += f.value(11).toLongLong() + f.value(12).toLongLong();
            }
            if (mainTicks() == before)
                return ticks * 1000 / ::sysconf(_SC_CLK_TCK);
        }
    }

    // The database that stands for a test's data folder, made on first use.
    QString databaseFor(const QString &dataDir)
    {
        QString &slot = m_byFolder[QDir(dataDir).absolutePath()];
        if (slot.isEmpty())
            slot = newDatabase();
        return slot;
    }

    ~PgCluster() { stop(); }
    void stop()
    {
        if (m_server.state() != QProcess::NotRunning) {
            ::kill(pid_t(m_server.processId()), SIGINT);  // fast shutdown
            if (!m_server.waitForFinished(10000))
                m_server.kill();
        }
    }

private:
    explicit PgCluster(bool flushes) : m_durable(flushes)
    {
        m_bin = binDir();
        if (m_bin.isEmpty())
            qFatal("PostgreSQL is not installed (no initdb); scripts/setup installs it");
        const bool root = ::geteuid() == 0;
        if (root) {
            const passwd *pw = ::getpwnam("postgres");
            if (!pw)
                qFatal("running as root needs the postgres system user");
            if (::chown(QFile::encodeName(m_dir.path()).constData(), pw->pw_uid, pw->pw_gid) != 0)
                qFatal("cannot hand the cluster folder to postgres");
        }
        const QString data = QDir(m_dir.path()).filePath(QStringLiteral("data"));
        if (!runTool(QStringLiteral("initdb"), {QStringLiteral("-D"), data, QStringLiteral("-U"), QStringLiteral("postgres"),
                                                QStringLiteral("-A"), QStringLiteral("trust"), QStringLiteral("-E"),
                                                QStringLiteral("UTF8"), QStringLiteral("--locale=C"), QStringLiteral("--no-sync")}))
            qFatal("initdb failed");
        m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The server ends with the test process, even when that one is killed.
        m_server.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGQUIT); });
        const QStringList args{QStringLiteral("-D"), data, QStringLiteral("-k"), m_dir.path(), QStringLiteral("-c"),
                               QStringLiteral("listen_addresses="), QStringLiteral("-c"),
                               m_durable ? QStringLiteral("fsync=on") : QStringLiteral("fsync=off"),
                               QStringLiteral("-c"), QStringLiteral("max_connections=300"), QStringLiteral("-c"),
                               QStringLiteral("shared_buffers=32MB"), QStringLiteral("-c"),
                               QStringLiteral("log_min_messages=panic")};
        start(QStringLiteral("postgres"), args);
        QElapsedTimer t;
        t.start();
        while (!runTool(QStringLiteral("pg_isready"), {QStringLiteral("-q"), QStringLiteral("-h"), m_dir.path()})) {
            if (m_server.state() == QProcess::NotRunning || t.elapsed() > 30000)
                qFatal("the PostgreSQL test server did not start");
            QThread::msleep(100);
        }
        // Stopped while the application still runs, before the statics go.
        if (m_durable)
            qAddPostRoutine([] { durable().stop(); });
        else
            qAddPostRoutine([] { shared().stop(); });
    }

    static QString binDir()
    {
        QProcess config;
        config.start(QStringLiteral("pg_config"), {QStringLiteral("--bindir")});
        if (config.waitForFinished(10000) && config.exitCode() == 0) {
            const QString dir = QString::fromLocal8Bit(config.readAllStandardOutput()).trimmed();
            if (QFileInfo::exists(QDir(dir).filePath(QStringLiteral("initdb"))))
                return dir;
        }
        const QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (auto it = versions.crbegin(); it != versions.crend(); ++it) {
            const QString dir = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(*it);
            if (QFileInfo::exists(QDir(dir).filePath(QStringLiteral("initdb"))))
                return dir;
        }
        return {};
    }

    // As root through setpriv, which executes the tool itself (so signals reach it) and keeps
    // the parent-death signal across the change of user.
    // VELTARO_TEST_PG_CPUS (a taskset list) keeps the server on those cores, apart from the load.
    void start(const QString &tool, const QStringList &args)
    {
        const QString exe = QDir(m_bin).filePath(tool);
        QStringList command;
        if (::geteuid() == 0)
            command = QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=postgres"), QStringLiteral("--regid=postgres"),
                                  QStringLiteral("--init-groups"), QStringLiteral("--pdeathsig"), QStringLiteral("QUIT"),
                                  QStringLiteral("--"), exe}
                + args;
        else
            command = QStringList{exe} + args;
        const QString cpus = qEnvironmentVariable("VELTARO_TEST_PG_CPUS");
        if (!cpus.isEmpty())
            command = QStringList{QStringLiteral("taskset"), QStringLiteral("-c"), cpus} + command;
        m_server.start(command.takeFirst(), command);
    }
    bool runTool(const QString &tool, const QStringList &args) const
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        const QString exe = QDir(m_bin).filePath(tool);
        if (::geteuid() == 0)
            p.start(QStringLiteral("setpriv"), QStringList{QStringLiteral("--reuid=postgres"), QStringLiteral("--regid=postgres"),
                                                           QStringLiteral("--init-groups"), QStringLiteral("--"), exe}
                                                   + args);
        else
            p.start(exe, args);
        const bool ok = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        if (!ok && tool != QLatin1String("pg_isready"))
            qWarning("%s: %s", qPrintable(tool), p.readAll().constData());
        return ok;
    }

    bool m_durable = false;
    QTemporaryDir m_dir;
    QString m_bin;
    QProcess m_server;
    int m_databases = 0;
    std::map<QString, QString> m_byFolder;
};

} // namespace cloudtest
