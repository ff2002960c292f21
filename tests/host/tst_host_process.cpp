#include "support/test_main.h"
#include "support/qml_test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Starts the real executable offscreen, as a user would.
class TestHostProcess : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;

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
        env.insert(QStringLiteral("VELTARO_HOST_CLOSE_AFTER_MS"), QStringLiteral("200"));
        p.setProcessEnvironment(env);
        p.start(QDir(builtBinDir()).filePath(QStringLiteral("veltaroapp")), {QStringLiteral("a"), QStringLiteral("b")});
        QVERIFY(p.waitForFinished(30000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        const qsizetype shown = err.indexOf(QLatin1String("host: window shown"));
        const qsizetype frame = err.indexOf(QLatin1String("host: first frame"));
        QVERIFY2(shown >= 0 && frame > shown, qPrintable(err));
        QVERIFY(err.contains(QLatin1String("host: peak memory")));
        // The sign-in web view's folder is created under the local application-data folder.
        QVERIFY(QDir(m_home.filePath(QStringLiteral("share/Veltaro/Quorelle/WebView2"))).exists());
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
        QCOMPARE(p.exitCode(), 1);
        QVERIFY2(err.contains(QLatin1String("application library not found")), qPrintable(err));
        QVERIFY(!err.contains(QLatin1String("host: window shown")));
    }
};

VELTARO_TEST_GUILESS_MAIN(TestHostProcess)
#include "tst_host_process.moc"
