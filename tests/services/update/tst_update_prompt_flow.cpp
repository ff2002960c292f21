/*
 * Runs the update check from the stored document to the user's answer without a real window. Each
 * case writes a version document into an embedded store, sets the scripted answer and language,
 * and calls check(), which waits for maybeShow(). The dialogs shown and addresses opened are kept
 * in the fixture, and the postponed version is read back from the preferences. init() installs the
 * store and the scripted interface anew, and cleanup() takes both out again.
 */
#include "support/test_main.h"
#include "plugins/cloud_store/local_backend.h"
#include "plugins/cloud_store/local_paths.h"
#include "plugins/cloud_store/sqlite_document_store.h"
#include "services/app_update_prompt.h"
#include "services/cloud/cloud_services.h"
#include "services/cloud/cloud_store.h"
#include "services/preferences.h"
#include "support/test_support.h"
#include "utils/async_util.h"

#include <QDir>
#include <QTest>

#include <QCoro/QCoroTask>

// The whole check: the document in the embedded cloud, the installed version 3.7.1 build 88,
// the postponed version in the preferences and an interface that answers as a user would.
class TestUpdatePromptFlow : public QObject {
    Q_OBJECT

    std::unique_ptr<TempAppFolders> m_folders;
    // Shared with the installed store, so a document committed here is the one the check reads.
    std::shared_ptr<veltaro::cloud::local::LocalBackend> m_backend;

    // What the scripted interface saw and did.
    QList<AppUpdatePrompt::Dialog> m_shown;
    QList<QUrl> m_opened;
    // Returned by every dialog; empty stands for a dialog closed without choosing a button.
    QString m_answer;
    bool m_navigator = true;
    QString m_language = QStringLiteral("de");
    // Keeps the dialog open for this long, so that a second check can start meanwhile.
    int m_answerDelayMs = 0;

    // The callbacks read the members at call time, so a case may change language, navigator or
    // answer after init(). They hold this, which is why cleanup() removes them.
    void installUi()
    {
        AppUpdatePrompt::Ui ui;
        ui.hasNavigator = [this] { return m_navigator; };
        ui.language = [this] { return m_language; };
        ui.showDialog = [this](AppUpdatePrompt::Dialog d) { return answerAfter(this, std::move(d)); };
        ui.openUrl = [this](const QUrl &url) {
            m_opened.append(url);
            return true;
        };
        AppUpdatePrompt::setUi(std::move(ui));
    }

    // A static coroutine with the fixture as an argument, so nothing depends on a lambda's
    // captures after the suspension. The dialog is recorded before the wait and therefore counts
    // as shown while it is still open.
    static QCoro::Task<QString> answerAfter(TestUpdatePromptFlow *test, AppUpdatePrompt::Dialog d)
    {
        test->m_shown.append(d);
        co_await sleepMs(test->m_answerDelayMs);
        co_return test->m_answer;
    }

    // Commits straight to the engine, so the case needs no signed-in client and the document is
    // there before check() runs.
    void writeDocument(const cloud::Map &data)
    {
        const cloud::Write w{cloud::Write::Kind::Set, QStringLiteral("config/app_version"), data, {}};
        m_backend->engine().commit({w}, {}, {});
    }

    void check() { QCoro::waitFor(AppUpdatePrompt::maybeShow()); }

    // Empty text when no version was postponed.
    QString dismissed() const
    {
        return Preferences::instance().getString(QString::fromLatin1(AppUpdatePrompt::kDismissedKey)).value_or(QString());
    }

private Q_SLOTS:
    void init()
    {
        m_folders = std::make_unique<TempAppFolders>();
        Preferences::instance().reload();
        const QString dir = QDir(m_folders->root()).filePath(QStringLiteral("cloud"));
        QDir().mkpath(dir);
        m_backend = std::make_shared<veltaro::cloud::local::LocalBackend>();
        auto store = std::make_shared<veltaro::cloud::local::SqliteDocumentStore>(m_backend);
        // Started and waited for before it is installed, so the check never meets a store that is
        // not ready.
        QCoro::waitFor(store->start(cloud::CloudOptions{dir}));
        CloudStore::install(store);
        AppUpdatePrompt::setRetryUnitMs(10);
        m_shown.clear();
        m_opened.clear();
        m_answer.clear();
        m_navigator = true;
        m_language = QStringLiteral("de");
        m_answerDelayMs = 0;
        installUi();
    }
    void cleanup()
    {
        // The interface goes first because its callbacks point into this fixture; the store and
        // backend are released before the folder that holds their files.
        AppUpdatePrompt::setUi({});
        CloudServices::reset();
        m_backend.reset();
        m_folders.reset();
        Preferences::instance().reload();
    }

    void nothingNewShowsNoDialog_data()
    {
        QTest::addColumn<QVariantMap>("document");  // empty: no document at all
        QTest::newRow("no document") << QVariantMap();
        // The installed build is also 88, so an equal build is not news.
        QTest::newRow("same version and build")
            << QVariantMap{{"windowsLatestVersion", "3.7.1"}, {"windowsLatestBuild", 88}};
        QTest::newRow("same version without build") << QVariantMap{{"latestVersion", "3.7.1"}};
        QTest::newRow("no version text") << QVariantMap{{"windowsLatestBuild", 120}};
        // The version is compared before the build: 200 is higher than 88 but cannot make up for
        // the older 3.6.9.
        QTest::newRow("older version") << QVariantMap{{"latestVersion", "3.6.9"}, {"latestBuild", 200}};
    }
    void nothingNewShowsNoDialog()
    {
        QFETCH(QVariantMap, document);
        if (!document.isEmpty()) {
            cloud::Map data;
            for (auto it = document.cbegin(); it != document.cend(); ++it) {
                // Only int and text are told apart here; a bool in a new row would reach the
                // document as text.
                if (it.value().typeId() == QMetaType::Int)
                    data[it.key()] = qint64(it.value().toInt());
                else
                    data[it.key()] = it.value().toString();
            }
            writeDocument(data);
        }
        check();
        QVERIFY(m_shown.isEmpty());
    }

    void laterPostponesUntilTheBuildChanges()
    {
        writeDocument({{"windowsLatestVersion", "3.8.0"}});
        m_answer = QStringLiteral("later");
        check();
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown.first().title, QStringLiteral("Neue Version verfügbar"));
        QVERIFY(!m_shown.first().force);
        // The key joins platform, version and build, with 0 for a document that names no build.
        QCOMPARE(dismissed(), QStringLiteral("windows:3.8.0:0"));

        check();
        QCOMPARE(m_shown.size(), 1);  // postponed

        // Same version, but the key now ends in 1 and no longer matches the postponed one, so the
        // user is asked again.
        writeDocument({{"windowsLatestVersion", "3.8.0"}, {"windowsLatestBuild", 1}});
        check();
        QCOMPARE(m_shown.size(), 2);  // a new dismiss key
        QVERIFY(m_opened.isEmpty());
    }

    void forcedUpdateIgnoresThePostponedVersion()
    {
        // The same version and build as in the document below, so without forceUpdate the check
        // would stay silent. Build 91 is new against the installed 88.
        Preferences::instance().setString(QString::fromLatin1(AppUpdatePrompt::kDismissedKey),
                                          QStringLiteral("windows:3.7.1:91"));
        writeDocument({{"windowsLatestVersion", "3.7.1"}, {"windowsLatestBuild", 91}, {"forceUpdate", true},
                       {"windowsUrl", "https://example.org/download"}, {"messageEn", "Please update now."}});
        // The document has no Spanish message, so the English one has to be shown.
        m_language = QStringLiteral("es");
        m_answer = QStringLiteral("update");
        check();
        QCOMPARE(m_shown.size(), 1);
        QVERIFY(m_shown.first().force);
        QCOMPARE(m_shown.first().message, QStringLiteral("Please update now."));
        QCOMPARE(m_opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/download"))});
    }

    // A plain http address is never opened; without a default page nothing is.
    void updateWithUnusableAddressOpensNothing()
    {
        writeDocument({{"latestVersion", "4.0"}, {"windowsUrl", "http://example.org/download"}});
        m_answer = QStringLiteral("update");
        check();
        QCOMPARE(m_shown.size(), 1);
        QVERIFY(m_opened.isEmpty());
        QVERIFY(dismissed().isEmpty());
    }

    void closedOutsideChangesNothing()
    {
        writeDocument({{"latestVersion", "4.0"}});
        check();
        QCOMPARE(m_shown.size(), 1);
        // With no key stored, closing the dialog does not count as postponing.
        QVERIFY(dismissed().isEmpty());
        QVERIFY(m_opened.isEmpty());
    }

    void noNavigatorNoDialog()
    {
        writeDocument({{"latestVersion", "4.0"}});
        // The same document leads to a dialog in closedOutsideChangesNothing(), so the missing
        // navigator alone holds it back here.
        m_navigator = false;
        check();
        QVERIFY(m_shown.isEmpty());
    }

    // Menus created in quick succession: one check, one dialog.
    void overlappingChecksShowOneDialog()
    {
        writeDocument({{"latestVersion", "4.0"}});
        m_answerDelayMs = 100;
        m_answer = QStringLiteral("later");
        // The tasks start running when they are created, so the first dialog is open for its 100
        // ms when the second check begins.
        auto first = AppUpdatePrompt::maybeShow();
        auto second = AppUpdatePrompt::maybeShow();
        QCoro::waitFor(second);
        QCoro::waitFor(first);
        QCOMPARE(m_shown.size(), 1);
        // Both flags are cleared at the end: the next check runs (and is postponed).
        writeDocument({{"latestVersion", "4.1"}});
        check();
        QCOMPARE(m_shown.size(), 2);
    }
};

VELTARO_TEST_GUILESS_MAIN(TestUpdatePromptFlow)
#include "tst_update_prompt_flow.moc"
