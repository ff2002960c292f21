// The AP1 and AP2 simulation pages in the real root frame: a start stores a generated exam as
// the learner's own check and hands it to the runner in place of the page.

#include "support/test_main.h"
#include "app_navigator.h"
#include "providers/locale_provider.h"
#include "screen_registry.h"
#include "modules/instructor/solo_check_navigation.h"
#include "services/cloud/cloud_auth.h"
#include "services/cloud/cloud_store.h"
#include "services/preferences.h"
#include "support/app_harness.h"
#include "support/qml_test_support.h"
#include "support/task_support.h"
#include "support/test_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

namespace cloud = veltaro::cloud;

// One call that would have opened the runner. It is filled by position with {t, name, replace}, so
// the field order must match that list.
struct RunnerCall {
    InstructorTest test;
    QString studentName;
    bool replace = false;
};

} // namespace

class TestExamSimScreens : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    // Declared before the app, so this folder is removed after the app is gone.
    QTemporaryDir m_stubs;
    std::unique_ptr<WarningCollector> m_collector;
    std::unique_ptr<AppHarness> m_app;
    QList<RunnerCall> m_runs;

    // Depth-first search through childItems(), the item itself first, so the first match in that
    // order wins. Null is tolerated, which lets item() be polled while there is no page. It walks
    // the visual tree because findChild() follows QObject parents, which can differ from it for
    // delegates.
    static QQuickItem *deep(QQuickItem *from, const QString &name)
    {
        if (!from)
            return nullptr;
        if (from->objectName() == name)
            return from;
        for (QQuickItem *child : from->childItems()) {
            if (QQuickItem *hit = deep(child, name))
                return hit;
        }
        return nullptr;
    }
    QQuickItem *item(const QString &name) const { return deep(m_app->currentPage(), name); }
    // A missing item and an empty text both give an empty string, so this cannot tell whether an
    // item exists; item() can.
    QString text(const QString &name) const
    {
        QQuickItem *i = item(name);
        return i ? i->property("text").toString() : QString();
    }
    QString snackText() const
    {
        QQuickItem *t = m_app->findItem(QStringLiteral("snackBarText"));
        return t ? t->property("text").toString() : QString();
    }
    // Uses findChild(), which also finds objects that are not items, first below the page and then
    // in the whole window.
    QObject *loginDialog() const
    {
        if (QQuickItem *page = m_app->currentPage()) {
            if (QObject *o = page->findChild<QObject *>(QStringLiteral("AppLoginDialog")))
                return o;
        }
        return m_app->window()->findChild<QObject *>(QStringLiteral("AppLoginDialog"));
    }
    // The page can be current before its contents are complete, so this also waits for the start
    // button that the tests click.
    void open(const QString &screen, const QVariantMap &properties = {})
    {
        QVERIFY(AppNavigator::instance()->push(screen, properties));
        QVERIFY(m_app->waitForPage(screen));
        QTRY_VERIFY(item(QStringLiteral("examSimStart")));
    }
    // Blocks until the query is done. It needs a signed-in profile, as uid() is dereferenced for
    // the owner filter.
    QList<cloud::DocSnapshot> myCourses() const
    {
        const cloud::QuerySnapshot snap = QCoro::waitFor(CloudStore::instance().query(
            cloud::Query::of(QStringLiteral("solo_courses")).whereEqual(QStringLiteral("ownerUid"), *CloudAuth::instance().uid())));
        return {snap.docs.begin(), snap.docs.end()};
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_collector = std::make_unique<WarningCollector>();
        // Registered before start(), because the app is expected to come up on the menu page.
        QVERIFY(registerMenuStandIn(m_stubs));
        LocaleProvider::instance()->setMode(QStringLiteral("en"));  // the pages stay German
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        QVERIFY(m_app->waitForPage(QStringLiteral("ModuleSelectionScreen"), 5000));
        m_app->window()->resize(900, 900);
        // Records the call and reports success without opening the runner, so the tests can
        // inspect the exam that was handed over.
        SoloCheckNavigation::setRunnerOpenerForTests([this](const InstructorTest &t, const QString &name, bool replace) {
            m_runs.append({t, name, replace});
            return true;
        });
    }
    void cleanupTestCase()
    {
        // The opener holds this object's address, so it is taken out before the object goes.
        SoloCheckNavigation::setRunnerOpenerForTests({});
        m_app.reset();
    }
    void init()
    {
        m_collector->clear();
        m_runs.clear();
    }
    void cleanup()
    {
        // At most 40 pops with 50 ms after each, so a page that stays open costs about 2 seconds
        // and not an endless loop. Warnings are read afterwards, so those raised on closing count
        // too.
        for (int i = 0; i < 40 && m_app->navigatorDepth() > 1; ++i) {
            AppNavigator::instance()->pop();
            QTest::qWait(50);
        }
        QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n')));
    }

    void closingTheSignInLeavesThePageAsItWas()
    {
        // This slot has to run before the others: the next one creates a profile that stays signed
        // in, and the third relies on it.
        QVERIFY(!CloudAuth::instance().uid());
        open(QStringLiteral("Ap1ExamSimScreen"));
        QCOMPARE(text(QStringLiteral("appBarTitle")), QStringLiteral("AP1-Prüfungssimulation"));
        QVERIFY(m_app->clickCentre(item(QStringLiteral("examSimStart"))));
        QTRY_VERIFY(loginDialog() && loginDialog()->property("opened").toBool());
        QCOMPARE(text(QStringLiteral("examSimStartLabel")), QStringLiteral("Wird vorbereitet…"));
        QMetaObject::invokeMethod(loginDialog(), "close");
        QTRY_COMPARE(text(QStringLiteral("examSimStartLabel")), QStringLiteral("Simulation starten"));
        QVERIFY(item(QStringLiteral("examSimStart"))->isEnabled());
        // Gives a late message or a late start time to show up, since the two checks below expect
        // that nothing happened.
        QTest::qWait(100);
        QVERIFY(snackText().isEmpty());
        QVERIFY(m_runs.isEmpty());
    }

    void ap1StartStoresTheExamOnce()
    {
        QVERIFY(succeeds(CloudAuth::instance().createLocalProfile(QStringLiteral("Sim"), QStringLiteral("pass-word-1"))));
        // A local nickname of blanks makes a blank owner name: the attempt runs as "Ich".
        Preferences::instance().setString(QStringLiteral("nickname"), QStringLiteral("   "));
        open(QStringLiteral("Ap1ExamSimScreen"));
        m_app->saveShot(QStringLiteral("examsim-ap1"));
        QQuickItem *start = item(QStringLiteral("examSimStart"));
        QVERIFY(m_app->clickCentre(start));
        // Emits the signal directly, where a disabled button would swallow a mouse click, so the
        // page itself has to ignore the second press.
        QMetaObject::invokeMethod(start, "clicked");  // a second press while preparing
        QTRY_COMPARE_WITH_TIMEOUT(m_runs.size(), 1, 30000);
        // The retry above ends with the first run; this pause lets a second one arrive before the
        // count is repeated.
        QTest::qWait(200);
        QCOMPARE(m_runs.size(), 1);
        const RunnerCall &run = m_runs.first();
        QVERIFY(run.replace);
        QCOMPARE(run.studentName, QStringLiteral("Ich"));
        QVERIFY(run.test.solo);
        // 90 minutes in seconds: 90 * 60 = 5400. The stored course must carry the same limit,
        // which is compared below.
        QCOMPARE(run.test.timeLimitSec, 5400);
        QVERIFY(run.test.tasks.size() >= 12);
        QVERIFY(run.test.situationDe && !run.test.situationDe->isEmpty());

        const QList<cloud::DocSnapshot> courses = myCourses();
        QCOMPARE(courses.size(), 1);
        // The stored document's id is the id of the test handed over, so the run refers to that
        // course.
        QCOMPARE(courses.first().id, run.test.testId);
        QCOMPARE(courses.first().value(QStringLiteral("timeLimitSec")), cloud::Value(5400));
        QCOMPARE(courses.first().value(QStringLiteral("taskCount")), cloud::Value(qint64(run.test.tasks.size())));
        QCOMPARE(courses.first().value(QStringLiteral("situationDe")).toString(), *run.test.situationDe);
        // Generated parts carry their frozen prompt.
        for (const InstructorTaskRef &task : run.test.tasks) {
            if (task.kind == InstructorTaskKind::generated)
                QVERIFY2(!cloud::valueOf(task.snapshot(), QStringLiteral("prompt")).toString().isEmpty(), qPrintable(task.title));
        }
    }

    void ap2FailureNamesTheReasonAndAllowsAnotherStart()
    {
        QVERIFY(CloudAuth::instance().uid());
        // Forty own checks: the store refuses a forty-first.
        for (int i = int(myCourses().size()); i < 40; ++i) {
            // The loop starts at the number already stored. With the one exam from the previous
            // slot it adds full1 to full39, and 1 + 39 makes 40.
            QVERIFY(succeeds(CloudStore::instance().set(QStringLiteral("solo_courses/full%1").arg(i),
                                                        {{QStringLiteral("ownerUid"), *CloudAuth::instance().uid()},
                                                         {QStringLiteral("title"), QStringLiteral("alt")}})));
        }
        open(QStringLiteral("Ap2ExamSimScreen"), {{QStringLiteral("track"), QStringLiteral("ae")}});
        QCOMPARE(text(QStringLiteral("appBarTitle")), QStringLiteral("AP2 AE – Prüfungssimulation"));
        QCOMPARE(text(QStringLiteral("examSimHeading")),
                 QStringLiteral("Planen eines Softwareproduktes & Entwicklung/Umsetzung von Algorithmen"));
        m_app->saveShot(QStringLiteral("examsim-ap2"));
        QVERIFY(m_app->clickCentre(item(QStringLiteral("examSimStart"))));
        QTRY_COMPARE_WITH_TIMEOUT(snackText(), QStringLiteral("Simulation konnte nicht starten: solo max 40 courses"), 30000);
        QTRY_COMPARE(text(QStringLiteral("examSimStartLabel")), QStringLiteral("Simulation starten"));
        QVERIFY(m_runs.isEmpty());

        // full39 is the last one the loop wrote; without it 39 remain and one more fits. The click
        // goes to the page that is still open, which shows that the failure left it usable.
        QVERIFY(succeeds(CloudStore::instance().remove(QStringLiteral("solo_courses/full39"))));
        QVERIFY(m_app->clickCentre(item(QStringLiteral("examSimStart"))));
        QTRY_COMPARE_WITH_TIMEOUT(m_runs.size(), 1, 30000);
        QCOMPARE(m_runs.first().test.title.contains(QStringLiteral("AE")), true);
        // The track passed to open() must reach the tasks themselves and not just the titles.
        QCOMPARE(cloud::valueOf(m_runs.first().test.tasks.first().snapshot(), QStringLiteral("ap2Track")).toString(),
                 QStringLiteral("ae"));
    }
};

VELTARO_TEST_MAIN(TestExamSimScreens)
#include "tst_exam_sim_screens.moc"
