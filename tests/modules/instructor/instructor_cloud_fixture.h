#pragma once

// Instructor stores against the embedded store or, when the build runs a test again with
// VELTARO_TEST_CLOUD_BACKEND, through a classroom server on SQLite or PostgreSQL: the
// instructor Ina and the students Sam and Tom are profiles on one data folder.

#include "cloud_test_util.h"

#include "modules/instructor/tasks/instructor_attempt_scorer.h"

#include "services/cloud/cloud_auth.h"
#include "services/cloud/cloud_functions.h"
#include "services/cloud/cloud_services.h"
#include "services/cloud/cloud_store.h"

#include <QHash>
#include <QTemporaryDir>
#include <QTest>

class InstructorCloudFixture {
protected:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<cloudtest::Client> m_client;
    QHash<QString, QString> m_uids;

    static QString password() { return QStringLiteral("pass-word-1"); }

    // Call from init(): a fresh folder with the three profiles, nobody signed in.
    void setUpCloud()
    {
        using namespace cloudtest;
        installInstructorAttemptScorer();
        m_dir = std::make_unique<QTemporaryDir>();
        m_client = std::make_unique<Client>(m_dir->path());
        CloudStore::install(m_client->store);
        CloudAuth::install(m_client->auth());
        CloudFunctions::install(m_client->functions());
        for (const QString &name : {QStringLiteral("Ina"), QStringLiteral("Sam"), QStringLiteral("Tom")}) {
            const auto user = run(CloudAuth::instance().createLocalProfile(name, password()));
            QVERIFY(user.ok());
            m_uids.insert(name, user.value->uid);
            m_client->seed(QStringLiteral("users/") + user.value->uid, {{"nickname", QString(name + QStringLiteral("#0001"))}});
        }
    }
    // Call from cleanup().
    void tearDownCloud()
    {
        CloudServices::reset();
        m_client.reset();
        m_dir.reset();
        m_uids.clear();
    }

    void signInAs(const QString &name)
    {
        using namespace cloudtest;
        if (CloudAuth::instance().uid())
            QVERIFY(run(CloudAuth::instance().signOut()).ok());
        QVERIFY(run(CloudAuth::instance().signIn(veltaro::cloud::Credential::local(name, password()))).ok());
        QVERIFY(spinUntil([&] { return CloudAuth::instance().uid() == m_uids.value(name); }));
    }
};
