/*
 * Checks how the chosen exam part is kept on the device and matched with the signed-in user's
 * cloud field. The store saves the choice and its write time in Preferences under keys that end in
 * the guest or user scope, and mirrors a user's choice in the field examPrep. Signing in, signing
 * out and select() start that work; settle() lets it finish before a test reads the result. Each
 * test gets its own CloudFixture, and the store singleton is reset through the hook passed to it.
 */
#include "support/test_main.h"
#include "services/progress/cloud_fixture.h"

#include "modules/exam_sim/services/exam_prep_store.h"

using namespace progresstest;

namespace {

// Both prefixes are completed with a scope, either guest or a user id. The older key has the same
// name without the two trailing underscores and the scope.
const QString kSelected = QStringLiteral("exam_prep_selected_id__");
const QString kUpdated = QStringLiteral("exam_prep_selected_id_updated_ms__");

// The store is looked up at each call, so no reference to it is kept across resetForTests(). The
// result tells whether settling succeeded, and tests check it before they read the store.
bool settle()
{
    return CloudFixture::settle({&ExamPrepStore::instance()});
}

} // namespace

class TestExamPrepStore : public QObject {
    Q_OBJECT
    std::unique_ptr<CloudFixture> m_cloud;
    ExamPrepStore &store() { return ExamPrepStore::instance(); }

private Q_SLOTS:
    // Qt Test calls init() and cleanup() around each data row as well, so the rows of a table
    // cannot influence one another through the fixture.
    void init() { m_cloud = std::make_unique<CloudFixture>([] { ExamPrepStore::resetForTests(); }); }
    void cleanup()
    {
        // Work still under way is settled before the fixture it uses is destroyed.
        settle();
        m_cloud.reset();
    }

    void parsing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("id");  // -1: none
        QTest::newRow("teil2Fidp") << QStringLiteral("teil2Fidp") << int(ExamPrepId::teil2Fidp);
        QTest::newRow("teil1") << QStringLiteral("teil1") << int(ExamPrepId::teil1);
        QTest::newRow("other case") << QStringLiteral("Teil1") << -1;
        QTest::newRow("empty") << QString() << -1;
    }
    void parsing()
    {
        QFETCH(QString, text);
        QFETCH(int, id);
        const auto parsed = ExamPrepIdX::tryParse(text);
        // Using -1 for no match works because the enumerators' values are not negative.
        QCOMPARE(parsed.has_value(), id >= 0);
        if (parsed)
            QCOMPARE(int(*parsed), id);
        // A missing text is accepted like an unknown one and gives no exam part.
        QVERIFY(!ExamPrepIdX::tryParse(std::nullopt));
    }

    void labels()
    {
        QCOMPARE(ExamPrepIdX::shortLabel(ExamPrepId::teil1), QStringLiteral("AP1"));
        QCOMPARE(ExamPrepIdX::shortLabel(ExamPrepId::teil2Ae), QStringLiteral("AP2"));
        QCOMPARE(ExamPrepIdX::fullLabel(ExamPrepId::teil2Fisi, QStringLiteral("de")), QStringLiteral("Teil 2 FiSi (AP2)"));
        QCOMPARE(ExamPrepIdX::fullLabel(ExamPrepId::teil2Fidp, QStringLiteral("en")), QStringLiteral("Part 2 FiDP (AP2)"));
        QCOMPARE(ExamPrepIdX::fullLabel(ExamPrepId::teil1, QStringLiteral("es")), QStringLiteral("Parte 1 (AP1)"));
        // An unknown language falls back to the German label.
        QCOMPARE(ExamPrepIdX::fullLabel(ExamPrepId::teil1, QStringLiteral("fr")), QStringLiteral("Teil 1 (AP1)"));
        QCOMPARE(ExamPrepIdX::subtitle(ExamPrepId::teil2Ae, QStringLiteral("es")),
                 QString::fromUtf16(u"Examen final Parte 2 \u2013 desarrollo de aplicaciones"));
    }

    void legacyKeyIsTheGuestsOnly()
    {
        // The older key is written before the reset, so the new store instance finds it during its
        // first load.
        Preferences::instance().setString(QStringLiteral("exam_prep_selected_id"), QStringLiteral("teil2Ae"));
        ExamPrepStore::resetForTests();
        QVERIFY(settle());
        QVERIFY(store().isLoaded());
        QCOMPARE(store().selected(), std::optional<ExamPrepId>(ExamPrepId::teil2Ae));

        // Loaded straight into a signed-in user's scope, the older key is not read.
        m_cloud->createUser(QStringLiteral("Anna"));
        ExamPrepStore::resetForTests();
        QVERIFY(settle());
        QCOMPARE(store().selected(), std::nullopt);
        m_cloud->signOut();
        QVERIFY(settle());
        QCOMPARE(store().selected(), std::optional<ExamPrepId>(ExamPrepId::teil2Ae));
        // Reading the older key does not copy it to the guest key; its value is simply used again
        // after signing out.
        QVERIFY(!Preferences::instance().contains(QStringLiteral("exam_prep_selected_id__guest")));
    }

    void guestChoicePassesToAUserWithout()
    {
        run(store().select(ExamPrepId::teil1));
        QCOMPARE(m_cloud->store->writes(), 0);  // signed out: local only
        QCOMPARE(Preferences::instance().getString(kSelected + QStringLiteral("guest")), QStringLiteral("teil1"));
        // Creating the user also signs in. As Anna has no choice yet, the store copies the guest's
        // teil1 to her keys and uploads it with a time stamp.
        const QString anna = m_cloud->createUser(QStringLiteral("Anna"));
        QVERIFY(settle());
        QCOMPARE(Preferences::instance().getString(kSelected + anna), QStringLiteral("teil1"));
        const cloud::Value field = m_cloud->userField(anna, QStringLiteral("examPrep"));
        QCOMPARE(field["selectedId"].toString(), QStringLiteral("teil1"));
        QVERIFY(field["updatedAt"].isTimestamp());
        QVERIFY(Preferences::instance().getInt(kUpdated + anna));

        // A user's own choice is not replaced by the guest's, and signing out shows the guest's.
        run(store().select(ExamPrepId::teil2Fidp));
        QVERIFY(settle());
        m_cloud->signOut();
        QVERIFY(settle());
        QCOMPARE(store().selected(), std::optional<ExamPrepId>(ExamPrepId::teil1));
        // The guest's choice changes while Anna is signed out, so the guest now has teil2Ae and
        // Anna teil2Fidp. Signing in again must bring back hers.
        run(store().select(ExamPrepId::teil2Ae));
        m_cloud->signIn(QStringLiteral("Anna"));
        QVERIFY(settle());
        QCOMPARE(store().selected(), std::optional<ExamPrepId>(ExamPrepId::teil2Fidp));
    }

    // When both sides have a choice, the later time wins, and a side without a time loses to one
    // that has it. With a choice on one side only, that side wins even without a time. The cloud
    // is written when the device's choice wins or, with equal choices, when the device's time is
    // later.
    void newerChoiceWins_data()
    {
        QTest::addColumn<QString>("local");        // empty: none
        QTest::addColumn<int>("localAge");         // seconds before now of this device's last write; -1: none
        QTest::addColumn<QString>("inCloud");      // empty: none
        QTest::addColumn<int>("cloudAge");         // -1: no time stamp
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("written");
        QTest::newRow("cloud newer") << "teil1" << 100 << "teil2Ae" << 10 << "teil2Ae" << false;
        QTest::newRow("local newer") << "teil1" << 10 << "teil2Ae" << 100 << "teil1" << true;
        QTest::newRow("cloud without time") << "teil1" << 10 << "teil2Fisi" << -1 << "teil1" << true;
        QTest::newRow("cloud, local never wrote") << "teil1" << -1 << "teil2Fisi" << 10 << "teil2Fisi" << false;
        QTest::newRow("no local choice") << "" << -1 << "teil2Fisi" << -1 << "teil2Fisi" << false;
        QTest::newRow("equal, local written later") << "teil1" << 10 << "teil1" << 100 << "teil1" << true;
        QTest::newRow("equal, cloud later") << "teil1" << 100 << "teil1" << 10 << "teil1" << false;
        QTest::newRow("no cloud value") << "teil2Ae" << -1 << "" << -1 << "teil2Ae" << true;
        QTest::newRow("nothing anywhere") << "" << -1 << "" << -1 << "" << false;
        // teil9 is no exam part, so it counts as no cloud choice although its time stamp is newer
        // (5 seconds against 10), and teil1 is written over it.
        QTest::newRow("unknown cloud name") << "teil1" << 10 << "teil9" << 5 << "teil1" << true;
    }
    void newerChoiceWins()
    {
        QFETCH(QString, local);
        QFETCH(int, localAge);
        QFETCH(QString, inCloud);
        QFETCH(int, cloudAge);
        QFETCH(QString, result);
        QFETCH(bool, written);
        // The user is created only to get an id and is signed out again, so that both sides can be
        // prepared before the sign-in under test.
        const QString anna = m_cloud->createUser(QStringLiteral("Anna"));
        m_cloud->signOut();
        QVERIFY(settle());
        Preferences &p = Preferences::instance();
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        p.remove(kSelected + anna);
        if (!local.isEmpty())
            p.setString(kSelected + anna, local);
        // Ages are seconds and the stored time is milliseconds: an age of 10 becomes now - 10000.
        if (localAge >= 0)
            p.setInt(kUpdated + anna, now - localAge * 1000);
        cloud::Map field;
        if (!inCloud.isEmpty())
            field[QStringLiteral("selectedId")] = inCloud;
        if (cloudAge >= 0)
            field[QStringLiteral("updatedAt")] = cloud::Timestamp::fromMillis(now - cloudAge * 1000);
        m_cloud->seedUserField(anna, QStringLiteral("examPrep"), field);
        // Taken after the seeding, so only writes caused by the sign-in count.
        const int writes = m_cloud->store->writes();

        m_cloud->signIn(QStringLiteral("Anna"));
        QVERIFY(settle());
        QCOMPARE(store().selected(), ExamPrepIdX::tryParse(result));
        QCOMPARE(p.getString(kSelected + anna), result.isEmpty() ? std::nullopt : std::optional<QString>(result));
        QCOMPARE(m_cloud->store->writes() > writes, written);
        if (written) {
            QCOMPARE(m_cloud->userField(anna, QStringLiteral("examPrep"))["selectedId"].toString(), result);
            // A winning local choice gets a fresh time. In the row with the newer local choice it
            // starts at now - 10000 and has to end at now or later.
            QVERIFY(*p.getInt(kUpdated + anna) >= now);
        }
    }

    void cloudFailuresStayQuiet()
    {
        const QString anna = m_cloud->createUser(QStringLiteral("Anna"));
        QVERIFY(settle());
        m_cloud->store->failAll = true;
        // With the cloud failing, the choice must still reach the store and Preferences.
        run(store().select(ExamPrepId::teil2Ae));
        QVERIFY(settle());
        QCOMPARE(store().selected(), std::optional<ExamPrepId>(ExamPrepId::teil2Ae));
        QCOMPARE(Preferences::instance().getString(kSelected + anna), QStringLiteral("teil2Ae"));
        QVERIFY(Preferences::instance().getInt(kUpdated + anna));  // stays although the write failed
        // Nothing is compared afterwards: the call only has to return while the cloud is still
        // failing.
        run(store().syncWithCloud());
    }
};

VELTARO_TEST_GUILESS_MAIN(TestExamPrepStore)
#include "tst_exam_prep_store.moc"
