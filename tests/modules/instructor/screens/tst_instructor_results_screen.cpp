// The instructor's results page in the real root frame: the live list, the detail sheet with its
// points controls, the class-name dialog and the end of the exam.

#include "support/test_main.h"
#include "app_navigator.h"
#include "modules/instructor/services/instructor_points.h"
#include "modules/instructor/services/instructor_test_store.h"
#include "modules/instructor/tasks/instructor_generated_tasks.h"
#include "providers/locale_provider.h"
#include "modules/instructor/screens/creation/instructor_create_screen.h"
#include "modules/instructor/screens/creation/instructor_creation_logic.h"
#include "modules/instructor/screens/results/instructor_results_screen.h"
#include "providers/theme_provider.h"
#include "screen_registry.h"
#include "services/cloud/cloud_auth.h"
#include "services/cloud/cloud_store.h"
#include "support/app_harness.h"
#include "support/bench_target.h"
#include "support/qml_test_support.h"
#include "support/task_support.h"
#include "support/test_support.h"
#include "utils/async_util.h"
#include "widgets/text_controller.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QStyleHints>
#include <QWheelEvent>

namespace {

namespace cloud = veltaro::cloud;

// Counts the item itself and then every descendant through childItems(), whether visible or not,
// so a leaf gives 1 and an item with two leaf children gives 3. The item must not be null.
// detailSheetAndComparisonStayBounded runs it on the whole window to notice delegates or pages
// that pile up.
int countItems(QQuickItem *item)
{
    int n = 1;
    for (QQuickItem *child : item->childItems())
        n += countItems(child);
    return n;
}
// The longest the UI thread went without turning its event loop: a ticker every 5 ms notes
// each gap. No frame can be drawn faster than the longest gap.
class StallMeter : public QObject {
public:
    StallMeter()
    {
        // The interval is part of every measured gap, so an idle thread reads about 5 ms, not 0.
        // The precise timer type matters because a coarse timer may fire up to 5 % off its
        // interval, which would blur short gaps.
        m_tick.setInterval(5);
        m_tick.setTimerType(Qt::PreciseTimer);
        connect(&m_tick, &QTimer::timeout, this, [this] {
            // restart() returns the time since the previous tick and begins the next gap in the
            // same call, so no time is lost between two gaps.
            m_longest = std::max(m_longest, m_clock.restart());
        });
    }
    void start()
    {
        // The old maximum is dropped and the clock is started before the timer: the first tick
        // calls restart(), which needs a running clock to return a meaningful gap.
        m_longest = 0;
        m_clock.start();
        m_tick.start();
    }
    // A gap enters the figure only when the tick that ends it has been handled. A block still
    // going on is therefore not in it until the event loop has turned once more.
    qint64 longestMs() const { return m_longest; }

private:
    QTimer m_tick;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

// Resident memory of this process in MB (Linux), 0 elsewhere.
qint64 residentMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    // The second field of statm is the resident size in pages, counted here as 4096 bytes each.
    // Multiplying comes before dividing, so that only the final result is cut to whole megabytes:
    // 51200 pages give 200, 51300 also give 200. A file that cannot be opened gives 0, and then
    // the growth computed from two readings is 0 as well.
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * 4096 / (1024 * 1024) : 0;
}

// Shared by all profiles, so that signInAs() needs nothing but the name that profile() was given.
const QString kPassword = QStringLiteral("pass-word-1");


} // namespace

// Drives one running app through all its tests. There is no init() or cleanup() between them:
// navigator, profiles, sign-in and collected warnings carry over. Each later test therefore starts
// with popToRoot(), makes profiles under names of its own and, where it checks warnings, clears
// the collector first. Helpers use QVERIFY, which returns from the helper only, so a test that
// depends on a helper's result has to ask QTest::currentTestFailed().
class TestInstructorResultsScreen : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    // Deletes its folder when destroyed, so it is a member and not a local of initTestCase(): the
    // folder has to last as long as the app.
    QTemporaryDir m_stubs;
    std::unique_ptr<WarningCollector> m_collector;
    std::unique_ptr<AppHarness> m_app;
    // Filled by profile() alone. value() gives an empty string for a name that was never created,
    // which would end up in invitations and document paths without any error.
    QHash<QString, QString> m_uids;

    QQuickItem *item(const QString &name) const { return m_app->findVisual(name); }
    QObject *find(const QString &name) const
    {
        // Visual items come first; the search through the page's QObject children then reaches
        // objects that are not QQuickItems, which item() cannot return. The result is null when
        // neither search finds the name, and it belongs to the page, so it must not be kept after
        // the page has gone.
        if (QQuickItem *i = item(name))
            return i;
        if (QQuickItem *page = m_app->currentPage())
            if (QObject *o = page->findChild<QObject *>(name))
                return o;
        return nullptr;
    }
    void click(const QString &name)
    {
        // The item is looked up again on each poll, because a list may replace its delegates while
        // the test waits. A disabled button never passes, so callers that may meet one have to
        // check isEnabled() themselves before calling.
        QTRY_VERIFY2(item(name) && item(name)->isVisible() && item(name)->isEnabled(), qPrintable(name));
        QVERIFY(m_app->clickCentre(item(name)));
    }
    QString snackText() const
    {
        // Gives an empty string while no message exists, so it can be polled from the start. The
        // steps of resultsPageMainPaths each wait for a different text from the one before; an
        // older message still on screen cannot satisfy the next wait.
        QQuickItem *t = m_app->findItem(QStringLiteral("snackBarText"));
        return t ? t->property("text").toString() : QString();
    }
    void shoot(const QString &name)
    {
        // Takes two pictures, for "list" named results-list-light and results-list-dark. The frame
        // has to be rendered after the theme changes, or the picture would still show the previous
        // colours. Light mode is put back at the end, so later steps run in the same theme.
        for (bool dark : {false, true}) {
            ThemeProvider::instance()->setDarkMode(dark);
            QVERIFY(m_app->renderFrame());
            m_app->saveShot(QStringLiteral("results-") + name + (dark ? u"-dark" : u"-light"));
        }
        ThemeProvider::instance()->setDarkMode(false);
    }
    // Scrolls the sheet's list so that the item lies inside it.
    void showInSheet(QQuickItem *cards, QQuickItem *target)
    {
        auto *content = cards->property("contentItem").value<QQuickItem *>();
        QVERIFY(content && target);
        // Mapped into the content item, y counts from the start of the whole list and can be
        // compared with contentY directly; a position in the window would already have the scroll
        // offset in it.
        const qreal y = target->mapToItem(content, QPointF(0, 0)).y();
        const qreal top = cards->property("contentY").toReal();
        // Leaves the list alone when the target is fully inside. Otherwise the target lands a
        // third of the way down: with a height of 600, contentY 0 and a 40 high target at 900, the
        // end at 940 lies beyond 600, so contentY becomes 700 and the target stands 200 below the
        // top edge. The lower bound of 0 keeps targets near the start from pulling the list above
        // its beginning.
        if (y < top || y + target->height() > top + cards->height())
            cards->setProperty("contentY", std::max<qreal>(0, y - cards->height() / 3));
        // Lays out the moved list before the caller clicks, since a click is aimed at the item's
        // position in the window.
        QVERIFY(m_app->renderFrame());
    }
    void popToRoot()
    {
        // Stops at depth 1, which leaves the root page in place. Each pop has to show in the depth
        // before the next one is sent; if the depth does not fall, the check fails and ends the
        // loop.
        while (m_app->navigatorDepth() > 1) {
            const int depth = m_app->navigatorDepth();
            AppNavigator::instance()->pop();
            QTRY_VERIFY(m_app->navigatorDepth() < depth);
        }
    }
    void profile(const QString &name)
    {
        if (CloudAuth::instance().uid())
            QVERIFY(succeeds(CloudAuth::instance().signOut()));
        // Leaves the new profile signed in, which is why its uid can be read straight from
        // CloudAuth afterwards. The order of several calls matters: the last profile created is
        // the user who acts next.
        QVERIFY(succeeds(CloudAuth::instance().createLocalProfile(name, kPassword)));
        m_uids.insert(name, *CloudAuth::instance().uid());
    }
    void signInAs(const QString &name)
    {
        // Expects somebody to be signed in and the profile to exist already; unlike profile(), it
        // signs out without asking. Each caller has just created or used a profile.
        QVERIFY(succeeds(CloudAuth::instance().signOut()));
        QVERIFY(succeeds(CloudAuth::instance().signIn(cloud::Credential::local(name, kPassword))));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Created before the app, so that warnings given while it starts are collected too. The
        // language is also set before the start, because the tests compare German texts.
        m_collector = std::make_unique<WarningCollector>();
        QVERIFY(registerMenuStandIn(m_stubs));
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        QVERIFY(m_app->waitForPage(QStringLiteral("ModuleSelectionScreen"), 5000));
        // A fixed size keeps the layout the same from run to run. How many cards are in view, and
        // so which delegates exist and where clicks land, depends on it.
        m_app->window()->resize(900, 1000);
        QVERIFY(CloudAuth::instance().isInstalled());
    }
    void cleanupTestCase()
    {
        // The app goes first, so that warnings from taking down its pages are still collected.
        // What is checked here is everything since the last clear().
        m_app.reset();
        QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n')));
    }

    void resultsPageMainPaths()
    {
        // Ina is created last and is therefore signed in when the exam is created further down;
        // the two students need uids before that, as the exam invites them.
        profile(QStringLiteral("Sam"));
        profile(QStringLiteral("Tom"));
        profile(QStringLiteral("Ina"));
        // Free-text tasks whose answer is "0": the server scores what the students hand in.
        InstructorTaskRef a;
        a.kind = InstructorTaskKind::custom;
        a.setSnapshot(veltaro::cloud::Map{{QStringLiteral("mode"), veltaro::cloud::Value(QStringLiteral("text"))},
                                         {QStringLiteral("expected"), veltaro::cloud::Value(QStringLiteral("0"))}});
        a.id = QStringLiteral("a");
        a.title = QStringLiteral("Subnetz");
        a.points = 40;
        // The first option is the right one: the server scores "0" right and "1" wrong.
        a.setSnapshot(cloud::Map{{"antworten", cloud::Array{cloud::Value(cloud::Map{{"text", "A"}, {"korrekt", true}}),
                                                          cloud::Value(cloud::Map{{"text", "B"}, {"korrekt", false}})}}});
        // The copy keeps the kind and the options, so option 0 is right in both tasks. With 40 and
        // 60 points the exam has 100 in total, which makes each point one percent in all the
        // figures below.
        InstructorTaskRef b = a;
        b.id = QStringLiteral("b");
        b.title = QStringLiteral("Routing");
        b.points = 60;
        InstructorTestStore::NewTest args;
        args.title = QStringLiteral("Netze 1");
        args.tasks = {a, b};
        // The start lies in the past so that the students can begin at once. Its minute is
        // compared again after the picker has moved the date.
        args.scheduledAt = QDateTime::currentDateTime().addSecs(-60);
        args.invitedUids = {m_uids.value("Sam"), m_uids.value("Tom")};
        const std::optional<InstructorTest> exam = resultOf(InstructorTestStore::createTest(args));
        QVERIFY(exam);

        // Sam sits the exam and submits.
        signInAs(QStringLiteral("Sam"));
        QVERIFY(succeeds(InstructorTestStore::startAttempt(*exam, QStringLiteral("Sam#0001"))));
        // Answer "0" is right for the first task and "1" wrong for the second: 40 of 100 points,
        // 40 %, grade 5. The percentage, grade, error row and points passed along say the same.
        QVERIFY(succeeds(InstructorTestStore::submitAttempt(*exam, QStringLiteral("Sam#0001"), {"0", "1"}, 40.0, 5,
                                                            QStringLiteral("mangelhaft"),
                                                            {InstructorErrorRow{"Routing", "1", "0"}}, {{"a", 40}, {"b", 0}})));
        // Tom starts and is still working.
        signInAs(QStringLiteral("Tom"));
        // No submission follows, so this attempt stays open and gives the list its running row.
        QVERIFY(succeeds(InstructorTestStore::startAttempt(*exam, QStringLiteral("Tom#0001"))));
        signInAs(QStringLiteral("Ina"));

        // Drops what the setup reported; the check at the end of this test then speaks for the
        // results page and its dialogs.
        m_collector->clear();
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("InstructorResultsScreen"), {{"testId", exam->testId}}));
        QVERIFY(m_app->waitForPage(QStringLiteral("InstructorResultsScreen")));
        QTRY_COMPARE(item(QStringLiteral("resultsCode"))->property("text").toString(), QStringLiteral("Code ") + exam->joinCode);
        // The row numbers used from here on rely on the list's order: graded attempts by result,
        // best first, then those without a grade. Sam stays row 0 with 40, 41 and 85 %, and Tom
        // stays row 1, first as running and then with 0 %.
        QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("resultsAttemptState_0")), 5000);
        QCOMPARE(item(QStringLiteral("resultsAttemptState_0"))->property("text").toString(),
                 QString::fromUtf8("40 %  ·  Note 5 mangelhaft"));
        QCOMPARE(item(QStringLiteral("resultsStatus"))->property("text").toString(), QStringLiteral("Offen"));
        QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("resultsAttemptState_1")), 5000);
        QCOMPARE(item(QStringLiteral("resultsAttemptState_1"))->property("text").toString(), QString::fromUtf8("läuft …"));
        shoot(QStringLiteral("list"));

        // Forcing Tom's attempt asks first, covers the page while it runs, then reports it.
        bool waited = false;
        // Replaces the wait for the student's own submission, which is several seconds long, with
        // 300 ms. It must not return at once, since the busy cover has to stay up long enough for
        // the polling below to see it.
        InstructorTestStore::setWaitForTests([&](int) -> QCoro::Task<void> {
            waited = true;
            co_await sleepMs(300);
        });
        click(QStringLiteral("resultsAttempt_1"));
        QTRY_VERIFY(find(QStringLiteral("resultsForceDialog"))->property("opened").toBool());
        click(QStringLiteral("resultsForceConfirm"));
        QTRY_VERIFY(find(QStringLiteral("resultsBusy"))->property("visible").toBool());
        QTRY_COMPARE(snackText(), QStringLiteral("Abgabe erzwungen."));
        QVERIFY(waited);
        QTRY_VERIFY(!find(QStringLiteral("resultsBusy"))->property("visible").toBool());
        // The hook holds a reference to the local variable waited, so it is taken out before this
        // function ends, and only after the busy cover has gone, when the forced submission no
        // longer uses it.
        InstructorTestStore::setWaitForTests({});
        QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("resultsAttemptState_1"))->property("text").toString().startsWith("0 %"), 5000);

        // The detail sheet: one more point for the second task is saved.
        click(QStringLiteral("resultsAttempt_0"));
        QTRY_VERIFY(find(QStringLiteral("resultsDetailSheet"))->property("opened").toBool());
        QTRY_VERIFY(item(QStringLiteral("detailStepper_1_plus")));
        QTest::qWait(400);
        shoot(QStringLiteral("detail"));
        click(QStringLiteral("detailStepper_1_plus"));
        const QString subPath = QStringLiteral("instructor_tests/%1/submissions/%2").arg(exam->testId, m_uids.value("Sam"));
        // Reads the store and not the page, so it proves that the save arrived: 40 points plus 1
        // are 41 of 100. The headline is compared separately, as it follows from the sheet's own
        // state.
        QTRY_VERIFY_WITH_TIMEOUT(resultOf(CloudStore::instance().get(subPath))->value("percent") == cloud::Value(41.0), 5000);
        QTRY_COMPARE(item(QStringLiteral("detailHeadline"))->property("text").toString(),
                     QString::fromUtf8("Sam#0001 · 41 % · Note 5 mangelhaft"));
        // "Alle Punkte anpassen" closes the sheet and opens the points dialog, which starts from
        // the attempt as the list last received it.
        QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("resultsAttemptState_0"))->property("text").toString().startsWith("41 %"), 6000);
        QQuickItem *cards = item(QStringLiteral("detailCards"));
        QVERIFY(cards);
        QMetaObject::invokeMethod(cards, "positionViewAtEnd");
        click(QStringLiteral("detailEditPoints"));
        QTRY_VERIFY(!find(QStringLiteral("resultsDetailSheet"))->property("visible").toBool());
        QTRY_VERIFY(find(QStringLiteral("resultsPointsDialog"))->property("opened").toBool());
        auto *second = item(QStringLiteral("resultsPointsField_1"))->property("controller").value<TextController *>();
        QVERIFY(second);
        // The dialog starts from the point just added with the stepper. Putting 45 in its place
        // gives 40 + 45 = 85 of 100, the percentage awaited below.
        QCOMPARE(second->text(), QStringLiteral("1"));
        second->setText(QStringLiteral("45"));
        shoot(QStringLiteral("points"));
        click(QStringLiteral("resultsPointsOk"));
        QTRY_COMPARE(snackText(), QStringLiteral("Punkte gespeichert"));
        QTRY_VERIFY_WITH_TIMEOUT(resultOf(CloudStore::instance().get(subPath))->value("percent") == cloud::Value(85.0), 5000);
        QTRY_VERIFY(!find(QStringLiteral("resultsPointsDialog"))->property("visible").toBool());

        // A class name for the attempt.
        click(QStringLiteral("resultsRename_0"));
        QTRY_VERIFY(find(QStringLiteral("resultsRenameDialog"))->property("opened").toBool());
        auto *controller = item(QStringLiteral("resultsRenameField"))->property("controller").value<TextController *>();
        QVERIFY(controller);
        controller->setText(QStringLiteral("Max M."));
        shoot(QStringLiteral("rename"));
        click(QStringLiteral("resultsRenameSave"));
        QTRY_COMPARE(snackText(), QStringLiteral("Klassenname gespeichert."));
        QTRY_VERIFY(!find(QStringLiteral("resultsRenameDialog"))->property("visible").toBool());

        // A new start time through the picker.
        click(QStringLiteral("resultsSchedule"));
        QTRY_VERIFY(find(QStringLiteral("resultsScheduleDialog"))->property("opened").toBool());
        QTest::qWait(300);
        shoot(QStringLiteral("schedule"));
        click(QStringLiteral("scheduleNextMonth"));
        QQuickItem *grid = item(QStringLiteral("scheduleMonth"));
        QVERIFY(grid);
        QVERIFY(m_app->renderFrame());
        // Clicks the last cell of the month grid, 12 px from the right edge and 8 px from the
        // bottom. As the view was moved on by a month first, that day lies after today on whatever
        // date the test runs. The frame rendered before makes sure the grid already shows the new
        // month.
        QTest::mouseClick(m_app->window(), Qt::LeftButton, {},
                          grid->mapToScene(QPointF(grid->width() - 12, grid->height() - 8)).toPoint());
        click(QStringLiteral("scheduleOk"));
        QTRY_COMPARE(snackText(), QStringLiteral("Zeiten aktualisiert."));
        // Loaded afresh from the store, so the comparison does not rest on what the page shows.
        // Only the date was picked: an exam that began at 14:07 must still begin at minute 7.
        const QDateTime moved = (*resultOf(InstructorTestStore::loadTest(exam->testId)))->scheduledAt.value();
        QCOMPARE(moved.time().minute(), args.scheduledAt.time().minute());
        QVERIFY(moved > QDateTime::currentDateTime());
        QTRY_VERIFY(!find(QStringLiteral("resultsScheduleDialog"))->property("visible").toBool());

        // Ending the exam asks first, then closes it.
        click(QStringLiteral("resultsToggleClosed"));
        QTRY_VERIFY(find(QStringLiteral("resultsEndDialog"))->property("opened").toBool());
        click(QStringLiteral("resultsEndConfirm"));
        QTRY_COMPARE(snackText(), QString::fromUtf8("Prüfung beendet – Beitritt gesperrt."));
        QCOMPARE(item(QStringLiteral("resultsStatus"))->property("text").toString(), QStringLiteral("Beendet"));
        shoot(QStringLiteral("closed"));
        // Reopening needs no confirmation.
        click(QStringLiteral("resultsToggleClosed"));
        QTRY_COMPARE(snackText(), QStringLiteral("Prüfung wieder offen."));
        QCOMPARE(item(QStringLiteral("resultsStatus"))->property("text").toString(), QStringLiteral("Offen"));
        QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n')));
    }

    // "TEST STARTEN" puts the results page in the creation page's place: Back leaves both.
    void publishingReplacesTheCreationPage()
    {
        // The test before leaves its results page open.
        popToRoot();
        profile(QStringLiteral("Uwe"));
        // Depth and page are both noted before the push. The depth alone would not show that Back
        // returns to the very same page.
        const int baseDepth = m_app->navigatorDepth();
        QQuickItem *below = m_app->currentPage();
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("InstructorCreateScreen"), {}));
        QVERIFY(m_app->waitForPage(QStringLiteral("InstructorCreateScreen")));
        auto *create = qobject_cast<InstructorCreateScreenModel *>(m_app->currentPage()->property("model").value<QObject *>());
        QVERIFY(create);
        create->takePickerResult(InstructorCreation::tasksToVariant({InstructorGeneratedTasks::create(InstructorGeneratedKind::dns)}));
        QTRY_COMPARE(create->taskCount(), 1);
        create->save();
        QVERIFY(m_app->waitForPage(QStringLiteral("InstructorResultsScreen"), 8000));
        // One level above the start, not two: the results page took the creation page's place and
        // was not put on top of it.
        QTRY_COMPARE(m_app->navigatorDepth(), baseDepth + 1);
        AppNavigator::instance()->pop();
        QTRY_COMPARE(m_app->navigatorDepth(), baseDepth);
        QTRY_COMPARE(m_app->currentPage(), below);
    }

    // An exam of six generated tasks that `student` handed in empty, its results page open for
    // `instructor` with the detail sheet of the attempt.
    void openMixedAttempt(const QString &student, const QString &instructor, QObject **sheetOut, int *taskCount)
    {
        // The instructor comes second and so is the one signed in when the exam is created. The
        // two output parameters are set only at the very end; a check that fails earlier leaves
        // them untouched, so callers have to look at QTest::currentTestFailed() before using them.
        profile(student);
        profile(instructor);
        using K = InstructorGeneratedKind;
        QList<InstructorTaskRef> tasks;
        int seed = 11;
        for (K kind : {K::subnettingV4, K::umlClass, K::firewall, K::handelsKalkulation, K::netzplan, K::raid}) {
            InstructorGeneratedOptions options;
            // Fixed seeds, 11 to 16 for the six kinds, give the same tasks in every run. The ids
            // are then replaced by t0 to t5, which are distinct within the exam.
            options.seed = seed++;
            InstructorTaskRef task = InstructorGeneratedTasks::create(kind, options);
            task.id = QStringLiteral("t%1").arg(tasks.size());
            tasks.append(task);
        }
        InstructorTestStore::NewTest args;
        args.title = QStringLiteral("Gemischt");
        args.tasks = InstructorPoints::distribute(tasks);
        args.scheduledAt = QDateTime::currentDateTime().addSecs(-60);
        args.invitedUids = {m_uids.value(student)};
        const std::optional<InstructorTest> exam = resultOf(InstructorTestStore::createTest(args));
        QVERIFY(exam);
        signInAs(student);
        const QString name = student + QStringLiteral("#0001");
        QVERIFY(succeeds(InstructorTestStore::startAttempt(*exam, name)));
        // One empty answer for each task, so the list has as many entries as the exam has tasks.
        // The attempt scores 0 % and gets grade 6, and all the points can still be awarded by hand
        // in the sheet.
        QVERIFY(succeeds(InstructorTestStore::submitAttempt(*exam, name, QStringList(tasks.size(), QString()), 0.0, 6,
                                                            QStringLiteral("ungenügend"), {}, {})));
        signInAs(instructor);

        QVERIFY(AppNavigator::instance()->push(QStringLiteral("InstructorResultsScreen"), {{"testId", exam->testId}}));
        QVERIFY(m_app->waitForPage(QStringLiteral("InstructorResultsScreen")));
        // Handed in, not running: a tap on a running attempt asks to force it instead. The row
        // is looked up on this page only, as every attempt of these exams reads "0 %".
        QQuickItem *page = m_app->currentPage();
        const auto onPage = [&](const QString &name) { return m_app->findVisual(name, page); };
        QTRY_VERIFY_WITH_TIMEOUT(onPage(QStringLiteral("resultsAttemptState_0"))
                                     && onPage(QStringLiteral("resultsAttemptState_0"))->property("text").toString().startsWith("0 %"),
                                 10000);
        QObject *sheet = page->findChild<QObject *>(QStringLiteral("resultsDetailSheet"));
        QVERIFY(sheet);
        // The pointer turns null if the list drops this delegate during the wait; the condition
        // then stays false and no destroyed item is touched.
        QPointer<QQuickItem> row = onPage(QStringLiteral("resultsAttempt_0"));
        QTRY_VERIFY(row && row->isVisible() && row->isEnabled());
        QVERIFY(m_app->clickCentre(row));
        // A machine busy with other tests builds the six task cards slowly.
        QTRY_VERIFY2_WITH_TIMEOUT(sheet->property("opened").toBool(),
                                  qPrintable(QStringLiteral("sheet visible %1, rows %2")
                                                 .arg(sheet->property("visible").toBool())
                                                 .arg(page->findChild<InstructorResultsScreenModel *>()->attempts().size())),
                                  10000);
        *sheetOut = sheet;
        *taskCount = int(tasks.size());
    }
    // Closes the detail sheet and leaves the results page.
    void leaveResults(QObject *sheet, int baseDepth)
    {
        QMetaObject::invokeMethod(sheet, "close");
        QTRY_VERIFY(!sheet->property("visible").toBool());
        // Taken before the pop, since currentPage() is another page afterwards. The depth can fall
        // while the page object still exists, so its end is awaited separately through this
        // pointer.
        QPointer<QQuickItem> results = m_app->currentPage();
        AppNavigator::instance()->pop();
        QTRY_COMPARE(m_app->navigatorDepth(), baseDepth);
        // The next test starts without the page: it watches the exam no longer.
        QTRY_VERIFY_WITH_TIMEOUT(!results, 10000);
    }

    // The detail sheet, its points and the comparison pages, ten times in a row: full points on
    // one task, back to the top, the comparison of another, back. The lists never build more
    // delegates than they show.
    void detailSheetAndComparisonStayBounded()
    {
        m_collector->clear();
        popToRoot();
        const int baseDepth = m_app->navigatorDepth();
        QObject *sheet = nullptr;
        int taskCount = 0;
        openMixedAttempt(QStringLiteral("Lea"), QStringLiteral("Ola"), &sheet, &taskCount);
        if (QTest::currentTestFailed())
            return;
        QQuickItem *results = m_app->currentPage();
        int firstCount = 0;
        StallMeter stalls;
        qint64 firstMb = 0;
        // The comparison of every task that has one, in turn.
        QList<int> comparable;
        for (int i = 0; i < taskCount; ++i) {
            if (QQuickItem *button = item(QStringLiteral("detailCompare_%1").arg(i)); button && button->isVisible())
                comparable.append(i);
        }
        // The rounds pick from this list by round % size. With four entries the ten rounds open
        // the comparisons 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, so each is opened at least twice.
        QVERIFY(comparable.size() >= 4);
        for (int round = 0; round < 10; ++round) {
            QTRY_VERIFY(sheet->property("opened").toBool());
            QQuickItem *cards = item(QStringLiteral("detailCards"));
            QVERIFY(cards);
            // Full points on a task further down, back to the top, the comparison of another.
            QMetaObject::invokeMethod(cards, "positionViewAtEnd");
            QVERIFY(m_app->renderFrame());
            // Runs through the tasks 3, 4, 5 and starts over, which are the last three of the six;
            // the list therefore has to travel from its end to its beginning in each round.
            const QString full = QStringLiteral("detailStepper_%1_full").arg(3 + round % 3);
            QTRY_VERIFY(item(full));
            showInSheet(cards, item(full));
            // From the fourth round on the task has been given its full points before, and the
            // button may be disabled. click() would wait for it to become enabled and fail.
            if (item(full)->isEnabled())
                click(full);
            QMetaObject::invokeMethod(cards, "positionViewAtBeginning");
            QVERIFY(m_app->renderFrame());
            const QString compare = QStringLiteral("detailCompare_%1").arg(comparable.at(round % comparable.size()));
            QTRY_VERIFY(item(compare));
            showInSheet(cards, item(compare));
            click(compare);
            QVERIFY(m_app->waitForPage(QStringLiteral("InstructorTaskReviewPage")));
            // The comparison is not hidden under the sheet; Back brings the sheet again.
            QTRY_VERIFY(!sheet->property("visible").toBool());
            QVERIFY(m_app->renderFrame());
            if (round == 0)
                shoot(QStringLiteral("comparison"));
            AppNavigator::instance()->pop();
            QTRY_COMPARE(m_app->currentPage(), results);
            QTRY_VERIFY(sheet->property("opened").toBool());
            QVERIFY(m_app->renderFrame());
            const int count = countItems(m_app->window()->contentItem());
            // The first round compiles the pages; the figures count from the second on.
            if (round == 0) {
                stalls.start();
                firstMb = residentMb();
            }
            // The second round sets the measure and later rounds may exceed it by a fifth: with
            // 1000 items the limit is 1200. That leaves room for a few more delegates in view,
            // while a page or a set of cards left behind in each round would add up beyond it.
            if (round == 1)
                firstCount = count;
            else if (round > 1)
                QVERIFY2(count <= firstCount + firstCount / 5, qPrintable(QStringLiteral("%1 items after round %2, %3 after round 2")
                                                                              .arg(count).arg(round + 1).arg(firstCount)));
        }
        const qint64 grownMb = residentMb() - firstMb;
        // Time and memory are printed against their targets, never checked: a busy machine slows them.
        qInfo("longest UI stall after the first round: %s; resident memory grew by %s",
              benchFigure(double(stalls.longestMs()), 100, "ms", 0).constData(), benchFigure(double(grownMb), 40, "MB", 0).constData());
        // Leaving comes before the check of the warnings, so that those given while the page is
        // destroyed count as well.
        leaveResults(sheet, baseDepth);
        QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n')));
    }

    // A wheel turn or a touchpad stroke moves the cards by its own distance and leaves them
    // there: the first click on the button the pointer then aims at opens the comparison.
    void wheelLeavesTheSheetWhereItTurned_data()
    {
        QTest::addColumn<bool>("touchpad");
        QTest::newRow("mouse wheel") << false;
        QTest::newRow("touchpad") << true;
    }
    void wheelLeavesTheSheetWhereItTurned()
    {
        QFETCH(bool, touchpad);
        m_collector->clear();
        popToRoot();
        const int baseDepth = m_app->navigatorDepth();
        QObject *sheet = nullptr;
        int taskCount = 0;
        // Each data row uses its own two names, because the profiles made for the first row still
        // exist when the second runs.
        openMixedAttempt(touchpad ? QStringLiteral("Kai") : QStringLiteral("Uli"),
                         touchpad ? QStringLiteral("Kim") : QStringLiteral("Udo"), &sheet, &taskCount);
        if (QTest::currentTestFailed())
            return;
        QQuickItem *results = m_app->currentPage();
        QQuickItem *cards = item(QStringLiteral("detailCards"));
        QVERIFY(cards);
        QVERIFY(m_app->renderFrame());
        // The distances below are compared with contentY itself, so the list has to start at
        // exactly 0.
        QCOMPARE(cards->property("contentY").toReal(), 0.0);
        const QPointF at = cards->mapToScene(QPointF(cards->width() / 2, cards->height() / 2));
        // Events a hand gives: 16 ms apart.
        quint64 timestamp = 1000;
        const auto wheel = [&](Qt::ScrollPhase phase, QPoint pixels, QPoint angle) {
            // The event carries the same point in window and in screen coordinates. It is sent
            // directly to the window, which handles it before sendEvent() returns, and each call
            // moves the timestamp on by 16 ms.
            QWheelEvent event(at, m_app->window()->mapToGlobal(at), pixels, angle, Qt::NoButton, {}, phase, false);
            event.setTimestamp(timestamp += 16);
            QCoreApplication::sendEvent(m_app->window(), &event);
        };
        qreal expected = 0;
        if (touchpad) {
            wheel(Qt::ScrollBegin, {}, {});
            for (int i = 0; i < 6; ++i)
                wheel(Qt::ScrollUpdate, QPoint(0, -40), QPoint(0, -160));
            wheel(Qt::ScrollEnd, {}, {});
            // Six strokes of 40 px make 240. The events carry an angle as well, and the expected
            // value holds only if the pixel distance is the one that counts.
            expected = 240;
        } else {
            for (int i = 0; i < 3; ++i)
                wheel(Qt::NoScrollPhase, {}, QPoint(0, -120));
            // Each turn of 120 is one notch of a usual wheel and moves by the system's number of
            // lines at 24 px each. With 3 lines that is 3 * 3 * 24 = 216.
            expected = 3 * QGuiApplication::styleHints()->wheelScrollLines() * 24;
        }
        QVERIFY(m_app->renderFrame());
        QCOMPARE(cards->property("contentY").toReal(), expected);
        // Rules out a flick that is still running, which would carry the button away from under
        // the pointer.
        QVERIFY(!cards->property("moving").toBool());

        QQuickItem *aimed = nullptr;
        const QRectF view = cards->mapRectToScene(QRectF(0, 0, cards->width(), cards->height()));
        for (int i = 0; i < taskCount && !aimed; ++i) {
            QQuickItem *button = item(QStringLiteral("detailCompare_%1").arg(i));
            // The whole button has to lie inside the list's rectangle. isVisible() is not enough,
            // since it stays true for a delegate that is scrolled out of view.
            if (button && button->isVisible() && view.contains(button->mapRectToScene(button->boundingRect())))
                aimed = button;
        }
        QVERIFY(aimed);
        // The point is fixed before two more frames are drawn, and the click goes there without
        // looking the button up again as click() would. If the list crept on after the wheel, the
        // click would miss.
        const QPoint target = aimed->mapToScene(QPointF(aimed->width() / 2, aimed->height() / 2)).toPoint();
        QVERIFY(m_app->renderFrame());
        QVERIFY(m_app->renderFrame());
        QCOMPARE(cards->property("contentY").toReal(), expected);
        QTest::mouseClick(m_app->window(), Qt::LeftButton, {}, target);
        QVERIFY(m_app->waitForPage(QStringLiteral("InstructorTaskReviewPage")));
        AppNavigator::instance()->pop();
        QTRY_COMPARE(m_app->currentPage(), results);
        QTRY_VERIFY(sheet->property("opened").toBool());
        leaveResults(sheet, baseDepth);
        QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n')));
    }
};

VELTARO_TEST_MAIN(TestInstructorResultsScreen)
#include "tst_instructor_results_screen.moc"
