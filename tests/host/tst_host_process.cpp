/*
 * Runs the built executable as a separate process and judges it by its exit code, the trace lines
 * on standard error and the folders it leaves behind. Environment variables steer the run: they
 * switch on the trace, redirect the user folders, choose the configuration folder and close the
 * window after a set time. A test therefore prepares the environment first, starts the process,
 * and waits for a trace line or for the end before it checks anything.
 */
#include "support/test_main.h"
#include "support/qml_test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Starts the real executable offscreen, as a user would.
class TestHostProcess : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;

    // The system environment is kept as the base and selected values are replaced. Home, data and
    // configuration paths point into the temporary folder, so a run does not touch the user's own
    // files. The trace must be on because the tests read the "host:" lines.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("VELTARO_HOST_TRACE"), QStringLiteral("1"));
        env.insert(QStringLiteral("HOME"), m_home.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("share")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        return env;
    }

private Q_SLOTS:
    void showsWindowAtFirstFrameAndExitsZeroWhenClosed()
    {
        QProcess p;
        QProcessEnvironment env = environment();
        // Without this the process would wait for someone to close the window, and waitForFinished
        // would run into its limit.
        env.insert(QStringLiteral("VELTARO_HOST_CLOSE_AFTER_MS"), QStringLiteral("200"));
        p.setProcessEnvironment(env);
        p.start(QDir(builtBinDir()).filePath(QStringLiteral("veltaroapp")), {QStringLiteral("a"), QStringLiteral("b")});
        QVERIFY(p.waitForFinished(30000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        const qsizetype shown = err.indexOf(QLatin1String("host: window shown"));
        const qsizetype frame = err.indexOf(QLatin1String("host: first frame"));
        // The positions in the output give the order: the window is shown first and the first
        // frame is reported after it. A missing line gives -1 and fails too.
        QVERIFY2(shown >= 0 && frame > shown, qPrintable(err));
        QVERIFY(err.contains(QLatin1String("host: peak memory")));
        // The sign-in web view's folder is created under the local application-data folder.
        QVERIFY(QDir(m_home.filePath(QStringLiteral("share/Veltaro/Quorelle/WebView2"))).exists());
    }

    // Two starts on one configuration folder: the second brings the first to the front and
    // ends, so only one process writes the preferences. Two folders run side by side.
    void oneAppPerConfigurationFolder()
    {
        QTemporaryDir shared, second;
        // The closing time is passed per process because the tests need one that stays open and
        // others that end by themselves after 200 ms.
        auto start = [&](QProcess &p, const QString &configDir, int closeAfterMs) {
            QProcessEnvironment env = environment();
            env.insert(QStringLiteral("VELTARO_CONFIG_DIR"), configDir);
            env.insert(QStringLiteral("VELTARO_HOST_CLOSE_AFTER_MS"), QString::number(closeAfterMs));
            p.setProcessEnvironment(env);
            p.start(QDir(builtBinDir()).filePath(QStringLiteral("veltaroapp")), {});
        };
        // Collects standard error in the caller's buffer until the line appears, the process ends
        // or 30 seconds pass. The buffer is kept between calls, so a line found earlier counts at
        // once on a second call.
        auto waitFor = [](QProcess &p, QByteArray &err, const char *line) {
            QElapsedTimer t;
            t.start();
            while (!err.contains(line) && t.elapsed() < 30000 && p.state() != QProcess::NotRunning) {
                p.waitForReadyRead(100);
                err += p.readAllStandardError();
            }
            // Picks up what the process wrote between the last read and its end, which the loop no
            // longer sees once the state is NotRunning.
            err += p.readAllStandardError();
            return err.contains(line);
        };

        QProcess first;
        QByteArray firstErr;
        // Two minutes keep the first process open through the later starts, and the test ends it
        // itself with kill().
        start(first, shared.path(), 120000);
        // The second start must wait for this line, otherwise both processes could still be
        // starting and either might come first.
        QVERIFY2(waitFor(first, firstErr, "host: first frame"), firstErr.constData());
        QProcess again;
        start(again, shared.path(), 200);
        QVERIFY(again.waitForFinished(15000));
        const QByteArray againErr = again.readAllStandardError();
        QCOMPARE(again.exitCode(), 0);
        // Exit code 0 alone would also fit a normal run, so the output must name the running
        // instance and must not report a window of its own.
        QVERIFY2(againErr.contains("already running") && !againErr.contains("host: window shown"), againErr.constData());
        // The request has to reach the first process, whose own trace confirms it. The second
        // one's exit does not prove that.
        QVERIFY2(waitFor(first, firstErr, "host: brought to the front"), firstErr.constData());

        // A profile on another folder starts while the first still runs.
        QProcess other;
        QByteArray otherErr;
        start(other, second.path(), 200);
        QVERIFY2(waitFor(other, otherErr, "host: first frame"), otherErr.constData());
        QVERIFY(other.waitForFinished(15000));
        QCOMPARE(other.exitCode(), 0);
        // Still running after the other profile has come and gone, so the two folders do not
        // affect each other.
        QCOMPARE(first.state(), QProcess::Running);

        // A first process that ended without cleaning up leaves the folder free again.
        first.kill();
        // A killed process gets no chance to release its claim on the folder. The wait makes sure
        // it is gone before the next start, which must then open a window and not report a running
        // instance.
        QVERIFY(first.waitForFinished(15000));
        QProcess later;
        QByteArray laterErr;
        start(later, shared.path(), 200);
        QVERIFY2(waitFor(later, laterErr, "host: first frame"), laterErr.constData());
        QVERIFY(later.waitForFinished(15000));
        QCOMPARE(later.exitCode(), 0);
    }

    void missingApplicationLibraryExitsOneWithoutWindow()
    {
        // A copy of the executable with no data folder beside it.
        QTemporaryDir dir;
        const QString exe = dir.filePath(QStringLiteral("veltaroapp"));
        QVERIFY(QFile::copy(QDir(builtBinDir()).filePath(QStringLiteral("veltaroapp")), exe));
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start(exe, {});
        QVERIFY(p.waitForFinished(30000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        // The failure has to come before any window: exit code 1, the reason on standard error,
        // and no trace of a window being shown.
        QCOMPARE(p.exitCode(), 1);
        QVERIFY2(err.contains(QLatin1String("application library not found")), qPrintable(err));
        QVERIFY(!err.contains(QLatin1String("host: window shown")));
    }
};

VELTARO_TEST_GUILESS_MAIN(TestHostProcess)
#include "tst_host_process.moc"
