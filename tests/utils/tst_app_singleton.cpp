/*
 * Checks that a reset puts singletons back to a fresh state without replacing the objects, so
 * references taken earlier remain usable. The first test calls resetAllForTests on two small
 * types; the second lets the TempAppFolders fixture do the work on the real stores.
 */
#include "services/ihk_mode_store.h"
#include "services/player_xp_store.h"
#include "services/preferences.h"
#include "support/test_main.h"
#include "support/test_support.h"
#include "utils/app_singleton.h"

#include <QCoro/QCoroTask>
#include <QTest>

#include <optional>

namespace {

struct Counter {
    int value = 0;
    // This method is what a reset acts on: Counter falls from 5 to 0, while Plain, which has none,
    // keeps its 3.
    void resetState() { value = 0; }
};

// Holds nothing a test could leave behind, so a reset leaves it alone.
struct Plain {
    int value = 0;
};

QCoro::Task<std::optional<XpAward>> tryAward()
{
    // Turns a failed award into an empty result, so the test fails on has_value instead of an
    // exception crossing waitFor.
    try {
        co_return co_await PlayerXpStore::instance().award(XpActivity::quiz);
    } catch (...) {
        co_return std::nullopt;
    }
}

} // namespace

class TestAppSingleton : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void resetKeepsTheObjectAndDropsItsState()
    {
        Counter &counter = AppSingleton<Counter>::instance();
        counter.value = 5;
        AppSingleton<Plain>::instance().value = 3;
        resetAllForTests();
        // Same address: a pointer handed to QML or a connection stays valid.
        QCOMPARE(&AppSingleton<Counter>::instance(), &counter);
        QCOMPARE(counter.value, 0);
        QCOMPARE(AppSingleton<Plain>::instance().value, 3);
    }

    void theFolderFixtureStartsStoresAfresh()
    {
        Preferences *prefs = &Preferences::instance();
        {
            // The block ends the first fixture before the second begins; nothing stored inside it
            // may be seen afterwards.
            TempAppFolders first;
            Preferences::instance().setInt(QStringLiteral("probe"), 3);
            IhkModeStore::instance().setIhkMode(true);
            QVERIFY(QCoro::waitFor(tryAward()).has_value());
            QVERIFY(PlayerXpStore::instance().total() > 0);
        }
        TempAppFolders second;
        QCOMPARE(&Preferences::instance(), prefs);
        QVERIFY(!Preferences::instance().contains(QStringLiteral("probe")));
        QVERIFY(!IhkModeStore::instance().userOverride());
        QCOMPARE(PlayerXpStore::instance().total(), 0);
    }
};

VELTARO_TEST_GUILESS_MAIN(TestAppSingleton)
#include "tst_app_singleton.moc"
