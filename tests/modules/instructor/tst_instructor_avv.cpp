/*
 * Checks how an instructor's acceptance of an agreement is recorded, read back and kept from other
 * users. Each test runs on a new client in a temporary folder with two local profiles, and reaches
 * it through the global CloudStore and CloudAuth, so the signed-in user decides what a call may
 * see. The acceptance is split over two documents: the user document holds the version, the time
 * and an id, and that id leads to the document with the signer's data. Each answer of the check
 * must also end up in a local preference, which the tests compare after the call. The PDF test
 * works on redirected folders instead.
 */
#include "support/test_main.h"
#include "cloud_test_util.h"

#include "modules/instructor/services/instructor_avv_store.h"
#include "services/cloud/cloud_auth.h"
#include "services/cloud/cloud_services.h"
#include "services/cloud/cloud_store.h"
#include "services/preferences.h"
#include "services/quiz_assets.h"
#include "utils/app_folders.h"

#include <QFile>
#include <QTemporaryDir>

using namespace cloudtest;

namespace {
const QString kPassword = QStringLiteral("pass-word-1");
const QString kPref = QString::fromLatin1(InstructorAvvStore::kAcceptedPreference);
}

// The agreement acceptance: what the check accepts, and that the signer's data stays private.
class TestInstructorAvv : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Works on files below m_dir and backs the installed services, which is why cleanup() lets go
    // of the services first, then of the client, then of the folder.
    std::unique_ptr<Client> m_client;
    QHash<QString, QString> m_uids;

    // Ends any running session first, then waits until uid() reports the expected user, so that
    // the next call cannot still run under the old one.
    void signInAs(const QString &name)
    {
        if (CloudAuth::instance().uid())
            QVERIFY(run(CloudAuth::instance().signOut()).ok());
        QVERIFY(run(CloudAuth::instance().signIn(Credential::local(name, kPassword))).ok());
        QVERIFY(spinUntil([&] { return CloudAuth::instance().uid() == m_uids.value(name); }));
    }
    // Uses qFatal because QVERIFY expands to a plain return, which does not compile in a function
    // that returns bool. An error of the check therefore aborts the run and is never mistaken for
    // "not accepted".
    bool accepted()
    {
        auto answer = run(InstructorAvvStore::hasAcceptedCurrentAvv());
        if (!answer.ok())
            qFatal("check failed");
        return *answer.value;
    }

private Q_SLOTS:
    // Qt Test runs init() and cleanup() around each test function and again for each data row, so
    // rows cannot see each other's documents.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_client = std::make_unique<Client>(m_dir->path());
        CloudStore::install(m_client->store);
        CloudAuth::install(m_client->auth());
        for (const QString &name : {QStringLiteral("Ina"), QStringLiteral("Sam")}) {
            const auto user = run(CloudAuth::instance().createLocalProfile(name, kPassword));
            QVERIFY(user.ok());
            m_uids.insert(name, user.value->uid);
        }
        // Preferences are shared by the whole process; without the reset a value from an earlier
        // test would still be there.
        Preferences::instance().resetState();
    }
    void cleanup()
    {
        CloudServices::reset();
        m_client.reset();
        m_dir.reset();
        m_uids.clear();
    }

    // The first row is accepted. Each other row changes one field of it, so a wrong answer points
    // at the field that was not checked.
    void checkReadsVersionTimeAndOrganisation_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("withTime");
        QTest::addColumn<QString>("organization");
        QTest::addColumn<bool>("expected");
        QTest::newRow("current") << "1.2" << true << "BBS Nord" << true;
        QTest::newRow("older version") << "1.1" << true << "BBS Nord" << false;
        QTest::newRow("no time") << "1.2" << false << "BBS Nord" << false;
        QTest::newRow("blank organisation") << "1.2" << true << "   " << false;
    }
    void checkReadsVersionTimeAndOrganisation()
    {
        QFETCH(QString, version);
        QFETCH(bool, withTime);
        QFETCH(QString, organization);
        QFETCH(bool, expected);
        const QString uid = m_uids.value(QStringLiteral("Ina"));
        // The organisation is seeded only here and the version and time only in the user document,
        // so the check has to follow the id a1 to judge the blank organisation row.
        m_client->seed(QStringLiteral("instructor_avv_acceptances/a1"), {{"uid", uid}, {"organization", organization}});
        Map user{{"instructorAvvVersion", version}, {"instructorAvvAcceptanceId", QStringLiteral("a1")}};
        // For "no time" the field is left out altogether, not stored as null or zero.
        if (withTime)
            user[QStringLiteral("instructorAvvAcceptedAt")] = Value(qint64(1700000000000));
        m_client->seed(QStringLiteral("users/") + uid, user);
        signInAs(QStringLiteral("Ina"));
        // Start from the opposite value: in the "current" row the preference is false before the
        // call and must be true after it, which proves that the check wrote it.
        Preferences::instance().setBool(kPref, !expected);
        QCOMPARE(accepted(), expected);
        QCOMPARE(Preferences::instance().getBool(kPref), std::optional<bool>(expected));
    }

    void acceptanceKeepsTheSignerPrivate()
    {
        signInAs(QStringLiteral("Ina"));
        QVERIFY(!accepted());
        // The organisation is passed with spaces around it and must be stored as "BBS Nord".
        QVERIFY(run(InstructorAvvStore::acceptAvv({QStringLiteral("  BBS Nord "), QStringLiteral("Hauptstr. 1"),
                                                   QStringLiteral("12345"), QStringLiteral("Kiel"),
                                                   QStringLiteral("Ina Lehr"), QStringLiteral("Lehrkraft"),
                                                   QStringLiteral("ina@example.org")}))
                    .ok());
        QVERIFY(accepted());
        QCOMPARE(Preferences::instance().getBool(kPref), std::optional<bool>(true));

        const QString userPath = QStringLiteral("users/") + m_uids.value(QStringLiteral("Ina"));
        const DocSnapshot own = *run(CloudStore::instance().get(userPath)).value;
        // The id is the link to the signer's data, so it must be there before the second document
        // can be read.
        const QString id = own.value(QStringLiteral("instructorAvvAcceptanceId")).toString();
        QVERIFY(!id.isEmpty());
        QCOMPARE(own.value(QStringLiteral("instructorAvvVersion")).toString(), QStringLiteral("1.2"));
        const DocSnapshot acceptance = *run(CloudStore::instance().get(QStringLiteral("instructor_avv_acceptances/") + id)).value;
        QCOMPARE(acceptance.value(QStringLiteral("organization")).toString(), QStringLiteral("BBS Nord"));
        QCOMPARE(acceptance.value(QStringLiteral("contractConfirmed")).toBool(), true);

        // The user document holds no address, and another user can read neither it nor the
        // acceptance.
        for (const char *key : {"instructorAvvOrganization", "instructorAvvStreet", "instructorAvvZip", "instructorAvvCity",
                                "instructorAvvFullName", "instructorAvvRole", "instructorAvvEmail"})
            QVERIFY2(!own.data.contains(QString::fromLatin1(key)), key);
        // Sam asks for both paths directly. The error code matters: a merely missing document
        // would not show that access was refused.
        signInAs(QStringLiteral("Sam"));
        const auto seen = run(CloudStore::instance().get(userPath));
        QVERIFY(!seen.ok());
        QCOMPARE(seen.error->code(), CloudError::Code::PermissionDenied);
        const auto foreign = run(CloudStore::instance().get(QStringLiteral("instructor_avv_acceptances/") + id));
        QVERIFY(!foreign.ok());
        QCOMPARE(foreign.error->code(), CloudError::Code::PermissionDenied);
    }

    void signedOut()
    {
        if (CloudAuth::instance().uid())
            QVERIFY(run(CloudAuth::instance().signOut()).ok());
        // Signed out, the check must answer false without an error and replace the stale true.
        Preferences::instance().setBool(kPref, true);
        QVERIFY(!accepted());
        QCOMPARE(Preferences::instance().getBool(kPref), std::optional<bool>(false));
        // The form is empty too, yet the missing login is what gets reported.
        const auto refused = run(InstructorAvvStore::acceptAvv({}));
        QVERIFY(!refused.ok());
        QVERIFY(refused.error->message().contains(QLatin1String("login required")));
    }

    void pdfGoesToDocumentsAndDownloads()
    {
        const QTemporaryDir folders;
        AppFolders::redirectAll(folders.path());
        QuizAssets::setAssetDir(qEnvironmentVariable("VELTARO_SOURCE_DIR") + QStringLiteral("/assets"));
        QStringList revealed;
        // The hook records the paths in a local list that it holds by reference, so it is taken
        // out again before the list goes out of scope.
        InstructorAvvStore::setRevealForTests([&](const QString &path) { revealed << path; });
        const QString name = QString::fromLatin1(InstructorAvvStore::kPdfFileName);

        // No Downloads folder: the documents copy is the answer.
        const QString first = *run(InstructorAvvStore::downloadPdf()).value;
        QCOMPARE(first, AppFolders::documentsDir() + QLatin1Char('/') + name);
        // The size rules out an empty or nearly empty file.
        QVERIFY(QFile(first).size() > 1000);
        QVERIFY(QFile(first).open(QIODevice::ReadOnly));

        // Creating the Downloads folder is all that changes between the two calls, so it alone
        // moves the answer from the first path to the second.
        QVERIFY(QDir().mkpath(AppFolders::downloadsDir()));
        const QString second = *run(InstructorAvvStore::downloadPdf()).value;
        QCOMPARE(second, AppFolders::downloadsDir() + QLatin1Char('/') + name);
        QVERIFY(QFile::exists(first) && QFile::exists(second));
        QCOMPARE(revealed, (QStringList{first, second}));
        InstructorAvvStore::setRevealForTests({});
        AppFolders::resetAll();
    }
};

// The .moc include below is needed because the Q_OBJECT class is defined in this source file;
// without it the meta-object code would be missing at link time.
VELTARO_TEST_GUILESS_MAIN(TestInstructorAvv)
#include "tst_instructor_avv.moc"
