#include "support/test_main.h"
#include "app_startup.h"
#include "plugins/cloud_store/local_backend.h"
#include "support/app_harness.h"
#include "support/test_support.h"
#include "utils/app_folders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <nlohmann/json.hpp>

// A start-up that cannot go on shows the error page with the reason, never an invisible window.
class TestStartupFailures : public QObject {
    Q_OBJECT

    static QString errorText(const AppHarness &app)
    {
        QQuickItem *text = app.findItem(QStringLiteral("startupErrorText"));
        return text ? text->property("text").toString() : QString();
    }

private Q_SLOTS:
    // The case order matters: the process keeps its cloud clients and quiz provider.
    void unreadableCatalogueShowsItsErrorPage()
    {
        TempAppFolders folders;
        // A data folder with an empty asset folder (the harness brings the library).
        QTemporaryDir project;
        QVERIFY(QDir(project.path()).mkpath(QStringLiteral("assets")));
        // The start clears what a save killed half-way left, whatever happens after.
        QVERIFY(QDir().mkpath(AppFolders::configDir()));
        QFile leftover(QDir(AppFolders::configDir()).filePath(QStringLiteral(".preferences.json.velsave-Xy12Ab")));
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.close();
        AppHarness app(project.path());
        QString error;
        QVERIFY2(app.start(&error), qPrintable(error));
        QCOMPARE(app.root()->objectName(), QStringLiteral("StartupErrorPage"));
        QCOMPARE(errorText(app), AppStartup::catalogueErrorText());
        QVERIFY(app.window()->isVisible());
        QVERIFY(!leftover.exists());
    }

    void damagedCloudFileShowsTheCloudErrorPage()
    {
        TempAppFolders folders;
        QVERIFY(QDir().mkpath(AppFolders::appDataDir()));
        QFile db(QDir(AppFolders::appDataDir()).filePath(veltaro::cloud::local::LocalBackend::databaseFileName()));
        QVERIFY(db.open(QIODevice::WriteOnly));
        db.write("this is not a database");
        db.close();
        AppHarness app;
        QString error;
        QVERIFY2(app.start(&error), qPrintable(error));
        QCOMPARE(app.root()->objectName(), QStringLiteral("StartupErrorPage"));
        QVERIFY(errorText(app).startsWith(QLatin1String("Firebase konnte nicht starten.\n")));
        // The damaged file is left as it was.
        QVERIFY(db.open(QIODevice::ReadOnly));
        QCOMPARE(db.readAll(), QByteArray("this is not a database"));
    }
};

VELTARO_TEST_MAIN(TestStartupFailures)
#include "tst_startup_failures.moc"
