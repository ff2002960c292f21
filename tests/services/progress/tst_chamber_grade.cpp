/*
 * Checks the step from percent to a school grade with its labels, and the store that decides
 * whether the IHK mode is on. That store loads after construction: it uses the user's stored
 * choice if there is one and otherwise asks for the system language. The tests replace the
 * language source with a member they can change, and they play a restart by building another store
 * on the same preferences. Each test runs in its own temporary folders.
 */
#include "support/test_main.h"
#include "services/ihk_grade.h"
#include "services/ihk_mode_store.h"
#include "services/preferences.h"
#include "support/test_support.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>

class TestChamberGrade : public QObject {
    Q_OBJECT
    std::unique_ptr<TempAppFolders> m_folders;
    // Read through the hook at the time the store asks, so a test has to set it before it starts
    // the store.
    QString m_systemLanguage;

    Preferences &prefs() { return Preferences::instance(); }

    // A store as at a fresh start, once it has read the preferences.
    std::unique_ptr<IhkModeStore> started()
    {
        auto store = std::make_unique<IhkModeStore>();
        // QTRY_VERIFY contains a plain return, which would not compile in a function that returns
        // a pointer. The lambda takes it up; after a timeout the store is still returned, with the
        // failure recorded.
        [&] { QTRY_VERIFY(store->loaded()); }();
        return store;
    }

private Q_SLOTS:
    void init()
    {
        m_folders = std::make_unique<TempAppFolders>();
        // The preferences outlive a test, so they are read again once the new folders are in
        // place.
        prefs().reload();
        m_systemLanguage = QStringLiteral("de");
        IhkModeStore::setSystemLanguageForTests([this] { return m_systemLanguage; });
    }
    void cleanup()
    {
        // The hook captures this object and is removed before anything else.
        IhkModeStore::setSystemLanguageForTests({});
        m_folders.reset();
        prefs().reload();
    }

    // 30 and 50 already belong to the better grade, while 67, 81 and 92 still belong to the worse
    // one: 67 gives 4 and 67.01 gives 3. Nothing is rounded up first, so 29.99 stays a 6.
    void gradeBands_data()
    {
        QTest::addColumn<double>("percent");
        QTest::addColumn<int>("grade");
        QTest::newRow("29.99") << 29.99 << 6;
        QTest::newRow("29") << 29.0 << 6;
        QTest::newRow("30 opens grade 5") << 30.0 << 5;
        QTest::newRow("49") << 49.0 << 5;
        QTest::newRow("49.9") << 49.9 << 5;
        QTest::newRow("50 opens grade 4") << 50.0 << 4;
        QTest::newRow("66") << 66.0 << 4;
        QTest::newRow("67 still grade 4") << 67.0 << 4;
        QTest::newRow("67.01") << 67.01 << 3;
        QTest::newRow("80") << 80.0 << 3;
        QTest::newRow("81 still grade 3") << 81.0 << 3;
        QTest::newRow("81.5") << 81.5 << 2;
        QTest::newRow("91") << 91.0 << 2;
        QTest::newRow("92 still grade 2") << 92.0 << 2;
        QTest::newRow("92.01") << 92.01 << 1;
        QTest::newRow("100") << 100.0 << 1;
        QTest::newRow("150") << 150.0 << 1;
        QTest::newRow("-5") << -5.0 << 6;
        QTest::newRow("NaN counts as 0") << std::numeric_limits<double>::quiet_NaN() << 6;
    }
    void gradeBands()
    {
        QFETCH(double, percent);
        QFETCH(int, grade);
        QCOMPARE(IhkGrade::fromPercent(percent).grade(), grade);
    }

    void gradeLabels()
    {
        const IhkGrade six = IhkGrade::fromPercent(0);
        QCOMPARE(six.label(QStringLiteral("de")), QStringLiteral("ungenügend"));
        QCOMPARE(six.label(QStringLiteral("en")), QStringLiteral("insufficient"));
        QCOMPARE(six.label(QStringLiteral("es")), QStringLiteral("insuficiente"));
        // There are no French labels, so the German one is returned.
        QCOMPARE(IhkGrade::fromPercent(70).label(QStringLiteral("fr")), QStringLiteral("befriedigend"));
        QCOMPARE(IhkGrade::fromPercent(70).label(QStringLiteral("es")), QStringLiteral("satisfactorio"));
        QCOMPARE(IhkGrade::all().size(), 6);
    }

    void modeFollowsTheSystemLanguageUntilChosen_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("on");
        QTest::newRow("German") << QStringLiteral("de") << true;
        QTest::newRow("English") << QStringLiteral("en") << false;
        QTest::newRow("upper case") << QStringLiteral("DE") << true;
    }
    void modeFollowsTheSystemLanguageUntilChosen()
    {
        QFETCH(QString, language);
        QFETCH(bool, on);
        m_systemLanguage = language;
        auto store = std::make_unique<IhkModeStore>();
        // The store has not read anything yet, and until then the mode reads as off, even on a
        // German system.
        QVERIFY(!store->loaded());
        QVERIFY(!store->ihkMode());
        QSignalSpy changed(store.get(), &IhkModeStore::changed);
        QTRY_VERIFY(store->loaded());
        // Loading signals once in every row, also where the mode stays off.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(store->ihkMode(), on);
        QVERIFY(!store->userOverride());
        // The derived mode is stored as well, but without the override mark it does not count as
        // the user's choice.
        QCOMPARE(prefs().getBool(QStringLiteral("ihk_mode_enabled")), std::optional<bool>(on));
    }

    void userChoiceStays()
    {
        auto store = started();
        QVERIFY(store->ihkMode());
        store->setIhkMode(false);
        QVERIFY(!store->ihkMode());
        QVERIFY(store->userOverride());
        QCOMPARE(prefs().getBool(QStringLiteral("ihk_mode_user_override")), std::optional<bool>(true));
        // Every later start on the German system keeps it off.
        QVERIFY(!started()->ihkMode());
        // The second start shows that the first one did not write the language's answer over the
        // choice.
        QVERIFY(!started()->ihkMode());
    }

    // The override mark alone decides nothing: with no mode stored next to it, the language is
    // asked.
    void overrideWithoutAStoredModeAsksTheSystem()
    {
        prefs().setBool(QStringLiteral("ihk_mode_user_override"), true);
        m_systemLanguage = QStringLiteral("en");
        QVERIFY(!started()->ihkMode());
        // Removes any mode the first start may have stored, as that would now be taken for the
        // user's choice.
        prefs().remove(QStringLiteral("ihk_mode_enabled"));
        m_systemLanguage = QStringLiteral("de");
        QVERIFY(started()->ihkMode());
    }
};

VELTARO_TEST_GUILESS_MAIN(TestChamberGrade)
#include "tst_chamber_grade.moc"
