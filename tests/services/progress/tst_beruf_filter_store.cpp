/*
 * Checks how the filter store keeps a chosen exam part and an on/off switch, in preferences and in
 * the signed-in user's cloud document. The store is a singleton, so the fixture resets it for each
 * test run, and every data row gets a new fixture. Preferences hold three layers that the tests
 * seed or read directly: old keys without a suffix, keys for the guest and keys per user id. Store
 * calls go through run(), and settle() then waits for the reaction to a sign-in or sign-out.
 * Assertions come after that wait, first on the store, then on the preferences and the cloud.
 */
#include "support/test_main.h"
#include "cloud_fixture.h"

#include "services/beruf_filter_store.h"

#include <QSignalSpy>

using namespace progresstest;

namespace {

// Without a suffix these are the legacy keys, which the store reads as a fallback; scoped() turns
// them into the keys it writes.
const QString kEnabled = QStringLiteral("beruf_filter_enabled");
const QString kSelected = QStringLiteral("beruf_filter_selected_id");
// The field of the user document that holds enabled, selectedId and updatedAt as one map.
const QString kField = QStringLiteral("berufFilter");

using Tags = QList<BerufTag>;

// Waits for the store's outstanding work, such as the reload after a change of user. Call it after
// each sign-in or sign-out, before looking at the store or the preferences.
bool settle()
{
    return CloudFixture::settle({&BerufFilterStore::instance()});
}

// For example, kEnabled with the scope "guest" gives "beruf_filter_enabled__guest"; for a
// signed-in user the scope is the id that createUser() returns.
QString scoped(const QString &key, const QString &scope)
{
    return key + QStringLiteral("__") + scope;
}

// "" for no part, else the part's name.
QString partName(const std::optional<ExamPrepId> &part)
{
    return part ? ExamPrepIdX::name(*part) : QString();
}

} // namespace

// Lets the list travel through the QVariant-based test table. The macro specialises a Qt template,
// so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Tags)

class TestBerufFilterStore : public QObject {
    Q_OBJECT
    std::unique_ptr<CloudFixture> m_cloud;
    // Asks for the instance at each use and keeps no reference, because resetForTests() runs in
    // the middle of some tests.
    BerufFilterStore &store() { return BerufFilterStore::instance(); }
    Preferences &prefs() { return Preferences::instance(); }

    // Fresh process with these guest preferences.
    void restartWith(const std::function<void()> &seed)
    {
        // The seed comes before the reset: the store has to find the values when it loads again.
        // Seeded later, they would be missed and the old state would be tested.
        seed();
        BerufFilterStore::resetForTests();
        // A failing QVERIFY leaves only this helper. The calling test goes on, but is already
        // marked as failed.
        QVERIFY(settle());
        QVERIFY(store().isLoaded());
    }

private Q_SLOTS:
    // Runs before every data row too, so no choice or stored key passes from one row to the next.
    // The fixture gets the store's reset as a callback.
    void init() { m_cloud = std::make_unique<CloudFixture>([] { BerufFilterStore::resetForTests(); }); }
    void cleanup()
    {
        // Lets running work end while the fixture still exists; only then is it destroyed. The
        // result is not checked here.
        settle();
        m_cloud.reset();
    }

    // A task is shown if the filter is off, no part is chosen, it has no tags, or one of its tags
    // covers the chosen part.
    void visibility_data()
    {
        QTest::addColumn<Tags>("tags");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("part");  // "" for none
        QTest::addColumn<bool>("shown");
        const Tags fisiOnly{BerufTag::fisi};
        QTest::newRow("untagged, filter on") << Tags{} << true << "teil2Ae" << true;
        QTest::newRow("fisi for teil1") << fisiOnly << true << "teil1" << false;
        QTest::newRow("fisi for ae") << fisiOnly << true << "teil2Ae" << false;
        QTest::newRow("fisi for fidp") << fisiOnly << true << "teil2Fidp" << false;
        QTest::newRow("fisi for fisi") << fisiOnly << true << "teil2Fisi" << true;
        // The common first part is shown to the specialised ones as well, but not the other way
        // round: "fisi for teil1" above is hidden.
        QTest::newRow("teil1 for fidp") << Tags{BerufTag::teil1} << true << "teil2Fidp" << true;
        QTest::newRow("alle for teil1") << Tags{BerufTag::alle} << true << "teil1" << true;
        // Several tags widen the audience, yet neither of these two is the chosen part, so the
        // task is hidden.
        QTest::newRow("ae and fidp for fisi") << Tags{BerufTag::ae, BerufTag::fidp} << true << "teil2Fisi" << false;
        // The empty name does not parse, so select() is not called and the store keeps having no
        // part. An enabled filter alone must not hide anything.
        QTest::newRow("on without a part hides nothing") << fisiOnly << true << "" << true;
        QTest::newRow("off with a part hides nothing") << fisiOnly << false << "teil1" << true;
    }
    void visibility()
    {
        QFETCH(Tags, tags);
        QFETCH(bool, enabled);
        QFETCH(QString, part);
        QFETCH(bool, shown);
        // Only rows with a part reach select(); the others test the state in which nothing was
        // ever chosen.
        if (const auto id = ExamPrepIdX::tryParse(part))
            run(store().select(*id));
        run(store().setFilterEnabled(enabled));
        // The function gets nothing but the tags. It takes the switch and the part from the
        // singleton, which is why both are set there first.
        QCOMPARE(showForBerufFilter(tags), shown);
    }

    // For each of the two values the guest's own key is read first and the legacy key is the
    // fallback. The rows vary which of them exist.
    void guestKeysAndLegacyFallback_data()
    {
        QTest::addColumn<QVariant>("legacyEnabled");  // invalid: absent
        QTest::addColumn<QString>("legacyPart");      // "-": absent
        QTest::addColumn<QString>("scopedPart");      // "-": absent
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("part");
        QTest::newRow("nothing stored") << QVariant() << "-" << "-" << false << "";
        QTest::newRow("legacy keys") << QVariant(true) << "teil2Fisi" << "-" << true << "teil2Fisi";
        // Empty text under the scoped key counts as not stored, so the legacy "teil2Ae" is used
        // and not "no part".
        QTest::newRow("empty scoped text falls back") << QVariant() << "teil2Ae" << "" << false << "teil2Ae";
        QTest::newRow("scoped text wins") << QVariant() << "teil2Ae" << "teil1" << false << "teil1";
        // A stored name that matches no part must load as no choice; it must not stop the store
        // from loading.
        QTest::newRow("unknown name reads as none") << QVariant() << "-" << "teil3" << false << "";
        QTest::newRow("unknown legacy name") << QVariant(false) << "teil3" << "-" << false << "";
    }
    void guestKeysAndLegacyFallback()
    {
        QFETCH(QVariant, legacyEnabled);
        QFETCH(QString, legacyPart);
        QFETCH(QString, scopedPart);
        QFETCH(bool, enabled);
        QFETCH(QString, part);
        restartWith([&] {
            // An invalid variant leaves the key out altogether, which is a different case from a
            // stored false.
            if (legacyEnabled.isValid())
                prefs().setBool(kEnabled, legacyEnabled.toBool());
            // "-" marks an absent key because the empty string is itself a value under test.
            if (legacyPart != u"-")
                prefs().setString(kSelected, legacyPart);
            if (scopedPart != u"-")
                prefs().setString(scoped(kSelected, QStringLiteral("guest")), scopedPart);
        });
        QCOMPARE(store().enabled(), enabled);
        QCOMPARE(partName(store().selected()), part);
    }

    // Writes go to the scoped keys only; the legacy keys and a signed-in user's keys stay as they were.
    void writesTheCurrentScopeOnly()
    {
        // The legacy part is there from the start, so the test can tell whether a later write
        // touches it.
        restartWith([&] { prefs().setString(kSelected, QStringLiteral("teil1")); });
        // Creating a user also signs her in, hence the sign-out that follows. It gives the test a
        // second scope that must stay empty.
        const QString anna = m_cloud->createUser(QStringLiteral("Anna"));
        m_cloud->signOut();
        QVERIFY(settle());
        // The spy starts after the store has settled, so signals from the sign-in and sign-out are
        // not counted.
        QSignalSpy changed(&store(), &BerufFilterStore::changed);
        run(store().select(ExamPrepId::teil2Fidp));
        run(store().setFilterEnabled(true));
        // One signal for each of the two calls.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(prefs().getString(scoped(kSelected, QStringLiteral("guest"))), QStringLiteral("teil2Fidp"));
        QCOMPARE(prefs().getBool(scoped(kEnabled, QStringLiteral("guest"))), true);
        QCOMPARE(prefs().getString(kSelected), QStringLiteral("teil1"));
        // The legacy switch was never seeded, so its presence would mean that setFilterEnabled()
        // had written without the scope.
        QVERIFY(!prefs().contains(kEnabled));
        QVERIFY(!prefs().contains(scoped(kSelected, anna)));
        // This is the total since the fixture was made, so creating Anna and signing her out must
        // not have written anything either.
        QCOMPARE(m_cloud->store->writes(), 0);  // signed out: nothing to push
    }

    // A guest's choice is taken over by an account that has none yet. It ends up in the account's
    // own keys and in the cloud, while the guest's keys stay as they were.
    void guestChoiceGoesWithTheSignIn()
    {
        const QString anna = m_cloud->createUser(QStringLiteral("Anna"));
        m_cloud->signOut();
        QVERIFY(settle());
        // Anna has no filter of her own at this point, neither in the preferences nor in the
        // cloud, so nothing competes with the guest's choice.
        run(store().select(ExamPrepId::teil2Fisi));
        run(store().setFilterEnabled(true));

        m_cloud->signIn(QStringLiteral("Anna"));
        QVERIFY(settle());
        QCOMPARE(store().scope(), anna);
        QVERIFY(store().enabled());
        QCOMPARE(store().selected(), std::optional<ExamPrepId>(ExamPrepId::teil2Fisi));
        QCOMPARE(prefs().getString(scoped(kSelected, anna)), QStringLiteral("teil2Fisi"));
        QCOMPARE(prefs().getBool(scoped(kEnabled, anna)), true);
        const cloud::Value field = m_cloud->userField(anna, kField);
        QCOMPARE(field["enabled"].toBool(), true);
        QCOMPARE(field["selectedId"].toString(), QStringLiteral("teil2Fisi"));
        // Only the type is checked, since the time itself differs from run to run.
        QVERIFY(field["updatedAt"].isTimestamp());

        // The account's choice stays under its keys; signing out shows the guest's again.
        run(store().select(ExamPrepId::teil2Ae));
        // Both values now differ from the guest's (teil2Ae and off against teil2Fisi and on), so
        // the checks below can tell the two scopes apart.
        run(store().setFilterEnabled(false));
        QVERIFY(settle());
        m_cloud->signOut();
        QVERIFY(settle());
        QCOMPARE(store().scope(), QStringLiteral("guest"));
        QVERIFY(store().enabled());
        QCOMPARE(store().selected(), std::optional<ExamPrepId>(ExamPrepId::teil2Fisi));
        QCOMPARE(prefs().getString(scoped(kSelected, anna)), QStringLiteral("teil2Ae"));
        QCOMPARE(prefs().getBool(scoped(kEnabled, anna)), false);
    }

    // A push is a merged write: the rest of the user document stays; a failing cloud is ignored.
    void pushMergesAndSurvivesFailures()
    {
        // Anna stays signed in here, so each change below is also pushed to her document.
        const QString anna = m_cloud->createUser(QStringLiteral("Anna"));
        QVERIFY(settle());
        // A field the filter store knows nothing about; a push that replaced the whole document
        // would delete it.
        m_cloud->seedUserField(anna, QStringLiteral("nickname"), cloud::Value(QStringLiteral("Anna#1234")));
        run(store().select(ExamPrepId::teil1));
        QVERIFY(settle());
        QCOMPARE(m_cloud->userField(anna, kField)["selectedId"].toString(), QStringLiteral("teil1"));
        // The switch was never touched, but a push carries both values, so the field says false
        // and is not missing.
        QCOMPARE(m_cloud->userField(anna, kField)["enabled"].toBool(), false);
        QCOMPARE(m_cloud->userField(anna, QStringLiteral("nickname")).toString(), QStringLiteral("Anna#1234"));

        // From here the cloud refuses. The change must still take effect in the store and in the
        // preferences.
        m_cloud->store->failAll = true;
        run(store().setFilterEnabled(true));
        QVERIFY(settle());
        QVERIFY(store().enabled());
        QCOMPARE(prefs().getBool(scoped(kEnabled, anna)), true);
        // A sync during the failure has to end normally. It must not take back the local choice.
        run(store().syncWithCloud());
        m_cloud->store->failAll = false;
        run(store().syncWithCloud());  // the next sync catches up
        QCOMPARE(m_cloud->userField(anna, kField)["enabled"].toBool(), true);
    }

    // The merged switch is on if either side is on, and the merged part is the local one, or the
    // cloud's if there is none locally. The cloud is written only if the merged state differs from
    // what it holds, where a missing or unreadable field counts as off without a part.
    void cloudMerge_data()
    {
        QTest::addColumn<bool>("localEnabled");
        QTest::addColumn<QString>("localPart");
        QTest::addColumn<QVariant>("cloudEnabled");  // invalid: no field at all; string: not a map
        QTest::addColumn<QString>("cloudPart");      // "-": absent
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("part");
        QTest::addColumn<bool>("written");
        QTest::newRow("missing field, default state") << false << "" << QVariant() << "-" << false << "" << false;
        QTest::newRow("missing field, filter on") << true << "" << QVariant() << "-" << true << "" << true;
        QTest::newRow("missing field, part chosen") << false << "teil1" << QVariant() << "-" << false << "teil1" << true;
        // On merged with off gives on. The cloud still says off, so it is written although the
        // parts agree.
        QTest::newRow("cloud off never switches off") << true << "teil2Ae" << QVariant(false) << "teil2Ae" << true << "teil2Ae" << true;
        // Here the merged state equals the cloud's. Only the local side changes and no write may
        // follow.
        QTest::newRow("cloud on switches on") << false << "teil2Ae" << QVariant(true) << "teil2Ae" << true << "teil2Ae" << false;
        QTest::newRow("cloud part fills a gap") << false << "" << QVariant(false) << "teil2Fidp" << false << "teil2Fidp" << false;
        // Local teil2Fisi wins over teil2Ae, so the cloud is overwritten with the local part.
        QTest::newRow("local part is kept") << false << "teil2Fisi" << QVariant(false) << "teil2Ae" << false << "teil2Fisi" << true;
        QTest::newRow("cloud lacks the local part") << false << "teil1" << QVariant(false) << "-" << false << "teil1" << true;
        // "teil3" reads as no part, which matches the empty local state, so the unknown text is
        // left in the cloud.
        QTest::newRow("unknown cloud part, default") << false << "" << QVariant(false) << "teil3" << false << "" << false;
        QTest::newRow("equal") << true << "teil1" << QVariant(true) << "teil1" << true << "teil1" << false;
        QTest::newRow("both empty and off") << false << "" << QVariant(false) << "-" << false << "" << false;
        QTest::newRow("not a map, filter on") << true << "" << QVariant(QStringLiteral("x")) << "-" << true << "" << true;
    }
    void cloudMerge()
    {
        QFETCH(bool, localEnabled);
        QFETCH(QString, localPart);
        QFETCH(QVariant, cloudEnabled);
        QFETCH(QString, cloudPart);
        QFETCH(bool, enabled);
        QFETCH(QString, part);
        QFETCH(bool, written);
        const QString anna = m_cloud->createUser(QStringLiteral("Anna"));
        m_cloud->signOut();
        QVERIFY(settle());
        // Written under Anna's keys while she is signed out, so the sign-in below loads them as
        // her local state.
        prefs().setBool(scoped(kEnabled, anna), localEnabled);
        if (!localPart.isEmpty())
            prefs().setString(scoped(kSelected, anna), localPart);
        // The variant's type picks the case: a bool builds a proper map, a string seeds a field
        // that is no map, and an invalid variant seeds nothing.
        if (cloudEnabled.typeId() == QMetaType::Bool) {
            cloud::Map field;
            field[QStringLiteral("enabled")] = cloud::Value(cloudEnabled.toBool());
            if (cloudPart != u"-")
                field[QStringLiteral("selectedId")] = cloud::Value(cloudPart);
            m_cloud->seedUserField(anna, kField, cloud::Value(field));
        } else if (cloudEnabled.isValid()) {
            m_cloud->seedUserField(anna, kField, cloud::Value(cloudEnabled.toString()));
        }
        // Taken after the seeding, so that only writes caused by the sign-in are compared.
        const int writes = m_cloud->store->writes();

        m_cloud->signIn(QStringLiteral("Anna"));
        QVERIFY(settle());
        QCOMPARE(store().enabled(), enabled);
        QCOMPARE(partName(store().selected()), part);
        // A row may leave a key unwritten; that counts as off or as no part.
        QCOMPARE(prefs().getBool(scoped(kEnabled, anna)).value_or(false), enabled);
        QCOMPARE(prefs().getString(scoped(kSelected, anna)).value_or(QString()), part);
        // Asks whether there was any further write, not how many.
        QCOMPARE(m_cloud->store->writes() > writes, written);
        if (written) {
            const cloud::Value field = m_cloud->userField(anna, kField);
            QCOMPARE(field["enabled"].toBool(), enabled);
            // Without a part the map must lack selectedId altogether; an empty text there would
            // fail.
            QCOMPARE(field.contains(QStringLiteral("selectedId")), !part.isEmpty());
            if (!part.isEmpty())
                QCOMPARE(field["selectedId"].toString(), part);
        }
    }

    // The part from the exam preparation is a suggestion: it is taken while nothing is chosen and
    // ignored afterwards.
    void examPrepPartOnlyFillsAGap()
    {
        run(store().syncFromExamPrep(std::nullopt));
        QCOMPARE(store().selected(), std::nullopt);
        run(store().syncFromExamPrep(ExamPrepId::teil2Ae));
        QCOMPARE(store().selected(), std::optional<ExamPrepId>(ExamPrepId::teil2Ae));
        // Taking over a part does not switch the filter on, so no tasks vanish without the user's
        // doing.
        QVERIFY(!store().enabled());
        run(store().syncFromExamPrep(ExamPrepId::teil1));
        QCOMPARE(store().selected(), std::optional<ExamPrepId>(ExamPrepId::teil2Ae));
    }
};

VELTARO_TEST_GUILESS_MAIN(TestBerufFilterStore)
#include "tst_beruf_filter_store.moc"
