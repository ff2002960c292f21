/*
 * Drives the creation, task picker, custom task and preview screens inside one running app, and
 * checks some of their models alone without a page. In the page tests a screen is pushed, its
 * model is taken from the page, and clicks and model state are compared. Where a test needs to see
 * what is saved or loaded, it installs store operations that record their arguments or return
 * prepared data. These replacements are shared by the whole process, so cleanup() removes them
 * after each slot, together with open pages and snack bars.
 */
#include "support/test_main.h"
#include "modules/diagramme/screens/diagram_editor_screen.h"
#include "modules/diagramme/widgets/diagram_board_items.h"
#include "app_navigator.h"
#include "modules/instructor/services/instructor_creation_stores.h"
#include "modules/instructor/tasks/instructor_generated_tasks.h"
#include "modules/instructor/tasks/instructor_task_factory.h"
#include "modules/programming/models/desk_check.h"
#include "modules/sql/data/sql_catalog.h"
#include "providers/locale_provider.h"
#include "screen_registry.h"
#include "modules/instructor/screens/creation/instructor_create_screen.h"
#include "modules/instructor/screens/creation/instructor_custom_task_screen.h"
#include "modules/instructor/screens/creation/instructor_exam_preview_screen.h"
#include "modules/instructor/screens/creation/instructor_task_picker_screen.h"
#include "support/app_harness.h"
#include "support/qml_test_support.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using veltaro::cloud::valueOf;

class TestInstructorCreateScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<WarningCollector> m_collector;
    // Created once in initTestCase(), since starting the window and the splash for each slot would
    // be slow and would add nothing to the checks.
    std::unique_ptr<AppHarness> m_app;
    QTemporaryDir m_stubs;

    // Pages expose their model as a plain QObject property. A null page, a page without a model
    // and a model of another type all give null, so one QVERIFY on the result also covers a push
    // that failed.
    template <class Model>
    Model *modelOf(QQuickItem *page)
    {
        return page ? qobject_cast<Model *>(page->property("model").value<QObject *>()) : nullptr;
    }

    // Returns null when the navigator refuses or the page does not appear in time. It waits for
    // the given objectName to be on top, so it does not suit a screen that opens another one over
    // itself at once.
    QQuickItem *push(const QString &screen, const QVariantMap &props, const QString &objectName)
    {
        if (!AppNavigator::instance()->push(screen, props) || !m_app->waitForPage(objectName))
            return nullptr;
        // Rendering a frame lays the page out and creates the rows in view. Looking up or clicking
        // an item before that could miss it.
        m_app->renderFrame();
        return m_app->currentPage();
    }

    // The pixels of an item's area that are nearly black, in a fresh frame.
    int darkPixels(QQuickItem *item)
    {
        // Without a new frame the count is 0, which makes the caller's check fail or try again
        // instead of judging an old picture.
        if (!m_app->renderFrame())
            return 0;
        const QImage frame = m_app->grab();
        // The item's area is mapped to the scene and cut to the frame, because pixel() must not be
        // asked for a point outside the image. Scene units are used as image pixels, which holds
        // at a device pixel ratio of 1.
        const QRect area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toAlignedRect() & frame.rect();
        int dark = 0;
        // bottom() and right() of a QRect are the last row and column inside it, hence `<=`. An
        // empty rectangle ends before it starts, so an item outside the frame gives 0.
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                // qGray() weighs the channels 11, 16 and 5 out of 32. Pure red gives 87 and pure
                // blue 39, so strong colours count as dark as well as black lines and text, while
                // a white or pale board does not.
                if (qGray(frame.pixel(x, y)) < 90)
                    ++dark;
            }
        }
        return dark;
    }
    // Returns a bool and does not assert, so that the caller's QVERIFY fails in the test slot
    // itself with the right place in the report. Only visibility is awaited: a disabled item is
    // clicked too, without any effect.
    bool click(const QString &objectName)
    {
        QQuickItem *item = nullptr;
        // The item is looked up anew on each try, so the one clicked is the one found last and not
        // a row that was replaced meanwhile.
        if (!QTest::qWaitFor([&] { item = m_app->findVisual(objectName); return item && item->isVisible(); }, 5000))
            return false;
        return m_app->clickCentre(item);
    }

    void backToRoot()
    {
        while (m_app->navigatorDepth() > 1) {
            // The depth may drop only after the pop has been worked off, so the loop waits for it
            // before it asks again. If a page will not close, the wait runs out and leaves the
            // function instead of looping forever.
            const int depth = m_app->navigatorDepth();
            AppNavigator::instance()->pop();
            QTRY_VERIFY(m_app->navigatorDepth() < depth);
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_collector = std::make_unique<WarningCollector>();
        QVERIFY(registerMenuStandIn(m_stubs));
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        QVERIFY(m_app->waitForPage(QStringLiteral("ModuleSelectionScreen"), 5000));
        m_app->window()->resize(1000, 900);
    }
    void cleanupTestCase() { m_app.reset(); }
    // Start-up warnings are dropped here before the first slot, so a slot answers only for its
    // own.
    void init() { m_collector->clear(); }
    void cleanup()
    {
        backToRoot();
        // A snack bar left over would lie over the next page's bottom buttons.
        if (QObject *snacks = m_app->root()->findChild<QObject *>("snackBars")) {
            // No events are processed between two rounds, so the loop counts on "dismiss" lowering
            // the count at once.
            while (snacks->property("count").toInt() > 0)
                QMetaObject::invokeMethod(snacks, "dismiss");
        }
        // The operations and the opener are static and outlive a slot, while their lambdas capture
        // that slot's local variables by reference. Dropping both here keeps the next slot from
        // calling into them.
        InstructorCreationStores::reset();
        InstructorCreateScreenModel::setRunnerOpener({});
        // Checked last, so warnings from closing the pages and the snack bars are included.
        QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n')));
    }

    // A knowledge check built from five tasks through the picker (generated chips, a question of
    // one's own, a catalogue task) and saved through its store.
    void knowledgeCheckOfFiveTasksIsSaved()
    {
        // Filled by the replacement store below. The list stays empty until the save has really
        // reached it, which is what the wait after the click looks at.
        QList<InstructorTaskRef> written;
        int writtenSec = 0;
        InstructorCreationStores::Operations ops;
        // The parameters are taken by value because this is a coroutine: copies live in its frame,
        // where references could outlast what they refer to.
        ops.createKnowledgeCheck = [&](QList<InstructorTaskRef> tasks, int sec, QString title) -> QCoro::Task<InstructorTest> {
            written = tasks;
            writtenSec = sec;
            InstructorTest test;
            test.testId = QStringLiteral("solo1");
            test.title = title;
            test.tasks = tasks;
            co_return test;
        };
        InstructorCreationStores::install(ops);
        QString runnerStudent;
        // Takes the place of the test runner. It notes the student's name and closes the creation
        // page, so the slot ends without a running test.
        InstructorCreateScreenModel::setRunnerOpener([&](const InstructorTest &, const QString &student) {
            runnerStudent = student;
            return AppNavigator::instance()->pop();
        });

        QQuickItem *page = push("InstructorCreateScreen", {{"knowledgeCheck", true}}, "InstructorCreateScreen");
        auto *create = modelOf<InstructorCreateScreenModel>(page);
        QVERIFY(create);
        // A knowledge check starts with 30 minutes, which must arrive at the store as 1800 s.
        QCOMPARE(create->minutes(), 30);
        QCOMPARE(create->pageTitle(), QStringLiteral("Wissensabfrage"));
        // A knowledge check begins right after saving, so there is no start time to plan.
        QVERIFY(!m_app->findVisual("createScheduleTile")->isVisible());

        QVERIFY(click("createAddTasks"));
        QVERIFY(m_app->waitForPage("InstructorTaskPickerScreen"));
        auto *picker = modelOf<InstructorTaskPickerModel>(m_app->currentPage());
        QVERIFY(picker);
        // The chips become clickable only after their card has been opened.
        QVERIFY(click("pickerCard_gen/Mathe"));
        QVERIFY(click("pickerChip_numberSystems"));
        QTRY_COMPARE(picker->selectedCount(), 1);
        // A second tap on a chip does not take the task back. It draws one more of the same kind,
        // with an id of its own, so the two can be told apart.
        QVERIFY(click("pickerChip_numberSystems"));
        QTRY_COMPARE(picker->selectedCount(), 2);
        QVERIFY(picker->selected()[0].id != picker->selected()[1].id);
        QVERIFY(click("pickerChip_imageSize"));
        QTRY_COMPARE(picker->selectedCount(), 3);

        QVERIFY(click("pickerCustomCard"));
        QVERIFY(m_app->waitForPage("InstructorCustomTaskScreen"));
        auto *custom = modelOf<InstructorCustomTaskModel>(m_app->currentPage());
        QVERIFY(custom);
        // The question is a QML property and is set as the page would do it. The answers go by
        // position.
        custom->setProperty("question", QStringLiteral("Was ist ein Switch?"));
        custom->setAnswer(0, QStringLiteral("Ein Koppelelement"));
        custom->setAnswer(1, QStringLiteral("Ein Drucker"));
        QVERIFY(click("customSave"));
        QVERIFY(m_app->waitForPage("InstructorTaskPickerScreen"));
        // Saving the custom question leads back to the picker with the question already picked.
        // The picker's model is still the same object, so the count goes on from 3.
        QTRY_COMPARE(picker->selectedCount(), 4);

        // A search opens the catalogue card; ticking the task's tile picks it.
        const SqlTask &sqlTask = SqlCatalog::all().first();
        // Searching for the exact id makes the tile appear without opening the card by hand.
        m_app->findVisual("pickerSearch")->setProperty("text", sqlTask.id);
        QVERIFY(click("pickerTile_" + sqlTask.id));
        QTRY_COMPARE(picker->selectedCount(), 5);
        // The selection keeps the order of picking, and the checks on the saved kinds further down
        // rely on that.
        QCOMPARE(picker->selected().last().id, sqlTask.id);
        QVERIFY(click("pickerTakeOver"));
        QVERIFY(m_app->waitForPage("InstructorCreateScreen"));
        // Nothing reaches the creation page before "pickerTakeOver" is pressed. Then all five
        // tasks arrive together.
        QTRY_COMPARE(create->taskCount(), 5);
        QCOMPARE(create->heading(), QStringLiteral("5 Aufgaben  ·  Punkte: 100 %"));
        // The tile rows exist only after a frame. Tiles count from 0, so number 4 is the fifth
        // task.
        m_app->renderFrame();
        QVERIFY(m_app->findVisual("createTaskTile_4"));

        QVERIFY(click("createSaveButton"));
        QTRY_COMPARE(written.size(), 5);
        // The points are whole percentages, so whatever rounding is done must still add up to
        // exactly 100.
        qint64 sum = 0;
        for (const auto &t : written)
            sum += t.points;
        QCOMPARE(sum, 100);
        QCOMPARE(writtenSec, 1800);
        // Positions 3 and 4 follow the picking order: three generated tasks, then the custom one,
        // then the SQL task.
        QCOMPARE(written[3].kind, InstructorTaskKind::custom);
        QCOMPARE(written[4].kind, InstructorTaskKind::sql);
        QTRY_COMPARE(runnerStudent, QStringLiteral("Ich"));
    }

    // Class tests go to the exam store; signed out it refuses and the page keeps its input.
    void classTestSaveFailureKeepsInput()
    {
        QQuickItem *page = push("InstructorCreateScreen", {}, "InstructorCreateScreen");
        auto *create = modelOf<InstructorCreateScreenModel>(page);
        QVERIFY(create);
        // A class test starts with 45 minutes, unlike the 30 of a knowledge check.
        QCOMPARE(create->minutes(), 45);
        QVERIFY(create->startNow());
        // A start time is prepared on the full hour although "start now" is on. It only counts
        // once a time is picked.
        QCOMPARE(create->scheduledAt().time().minute(), 0);
        QSignalSpy snack(create, &InstructorCreateScreenModel::snackBar);
        // A save without tasks is turned down inside the call itself, so the signal can be read
        // without waiting. takeFirst() also empties the spy, and the next message is then counted
        // from zero.
        create->save();
        QCOMPARE(snack.takeFirst()[0].toString(), QStringLiteral("Bitte mindestens eine Aufgabe wählen."));
        create->takePickerResult(InstructorCreation::tasksToVariant(
            {InstructorGeneratedTasks::create(InstructorGeneratedKind::dns)}));
        // The snack bar of the first try lies over the bottom bar.
        create->save();
        // This refusal comes from the store after the coroutine has run, so it has to be awaited.
        // The slot installs no operations, which leaves the default store in place to ask for a
        // login.
        QTRY_COMPARE(snack.size(), 1);
        QCOMPARE(snack[0][0].toString(), QStringLiteral("Test konnte nicht gespeichert werden: Bad state: login required"));
        // The saving state must end after a failure, or the page could not be saved again.
        QVERIFY(!create->saving());
        QCOMPARE(create->taskCount(), 1);

        // Leaving with tasks asks first; "Abbrechen" stays.
        QVERIFY(click("appBarBackButton"));
        QVERIFY(click("createLeaveStay"));
        // Comparing the page pointer shows that it is still the same page with its input, not a
        // new one of the same name.
        QCOMPARE(m_app->currentPage(), page);
        QVERIFY(click("appBarBackButton"));
        QVERIFY(click("createLeaveConfirm"));
        QTRY_COMPARE(m_app->navigatorDepth(), 1);
    }

    // At 23:30 the preset start (the next full hour) is tomorrow; the day list runs from
    // 1 January of last year to 1 January three years ahead, so today stays pickable and the
    // exam can begin later this evening.
    void scheduleLateInTheEvening()
    {
        // The model is used alone. The clock is replaced before classBegin() and
        // componentComplete(), because the preset start is worked out from it there.
        InstructorCreateScreenModel create;
        const QDate today(2026, 12, 17);
        create.now = [today] { return QDateTime(today, QTime(23, 30)); };
        create.classBegin();
        create.componentComplete();
        // The next full hour after 23:30 is 00:00, so the date moves to 18 December along with the
        // time.
        QCOMPARE(create.scheduledAt(), QDateTime(today.addDays(1), QTime(0, 0)));
        const QVariantMap pick = create.schedulePick();
        const QStringList days = pick.value(QStringLiteral("days")).toStringList();
        const QLocale de(QStringLiteral("de"));
        // Builds the day texts with a German locale in the pattern that the list is expected to
        // use.
        const auto dayText = [&de](const QDate &d) { return de.toString(d, QStringLiteral("ddd, dd.MM.yyyy")); };
        QCOMPARE(days.value(0), dayText(QDate(2025, 1, 1)));
        QCOMPARE(days.last(), dayText(QDate(2029, 1, 1)));
        // A day's index is its distance from 1 January of last year. Here 365 days of 2025 and 350
        // of 2026 give 715 for today, and the preset start on the next day stands at 716.
        const int todayIndex = int(QDate(2025, 1, 1).daysTo(today));
        QCOMPARE(days.value(todayIndex), dayText(today));
        QCOMPARE(pick.value(QStringLiteral("dayIndex")).toInt(), todayIndex + 1);
        QCOMPARE(pick.value(QStringLiteral("hour")).toInt(), 0);
        // Picking a time also turns "start now" off. The index chosen is today's, which lies
        // before the preset one.
        create.pickSchedule(todayIndex, 23, 45);
        QCOMPARE(create.scheduledAt(), QDateTime(today, QTime(23, 45)));
        QVERIFY(!create.startNow());
        // Out of the list's range nothing changes.
        create.pickSchedule(int(days.size()), 10, 0);
        QCOMPARE(create.scheduledAt(), QDateTime(today, QTime(23, 45)));
    }

    // The start dialog at 23:30: its day list opens on tomorrow (the preset) with today in
    // sight just above, and picking today at 23:45 sets that start.
    void scheduleDialogShowsTodayLateInTheEvening()
    {
        QQuickItem *page = push("InstructorCreateScreen", {}, "InstructorCreateScreen");
        auto *create = modelOf<InstructorCreateScreenModel>(page);
        QVERIFY(create);
        // The page was built with the real clock, so the real date is kept and only the time is
        // set to 23:30 afterwards. The late preset is then put in place through pickSchedule(), at
        // tomorrow 00:00.
        const QDate today = QDate::currentDate();
        create->now = [today] { return QDateTime(today, QTime(23, 30)); };
        const int todayIndex = int(QDate(today.year() - 1, 1, 1).daysTo(today));
        create->pickSchedule(todayIndex + 1, 0, 0);
        QVERIFY(click("createScheduleTile"));
        QObject *dialog = page->findChild<QObject *>("createScheduleDialog");
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->property("opened").toBool());
        QQuickItem *day = m_app->findVisual("scheduleDay");
        QVERIFY(day);
        QCOMPARE(day->property("currentIndex").toInt(), todayIndex + 1);
        QVERIFY(click("scheduleDay"));
        auto *popup = day->property("popup").value<QObject *>();
        QVERIFY(popup);
        QTRY_VERIFY(popup->property("opened").toBool());
        // The popup's content item is the list of days. Its rows are reached through the list
        // because they carry no names of their own to search for.
        auto *list = popup->property("contentItem").value<QQuickItem *>();
        QVERIFY(list);
        QVERIFY(m_app->renderFrame());
        QQuickItem *todayRow = nullptr;
        // itemAtIndex() gives null for a row that has not been created. A row that exists may
        // still lie in the buffer just outside the view, so its position is checked as well.
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, todayRow), Q_ARG(int, todayIndex));
        QVERIFY(todayRow);
        // Rows are placed in content coordinates. The visible part runs from contentY to contentY
        // plus the list's height, and today's row has to fit into it completely.
        const qreal top = list->property("contentY").toReal();
        QVERIFY2(todayRow->y() >= top && todayRow->y() + todayRow->height() <= top + list->height(),
                 qPrintable(QStringLiteral("today at %1, list shows %2 to %3").arg(todayRow->y()).arg(top).arg(top + list->height())));
        m_app->saveShot(QStringLiteral("create-schedule-days"));
        QVERIFY(m_app->clickCentre(todayRow));
        QTRY_VERIFY(!popup->property("opened").toBool());
        QCOMPARE(day->property("currentIndex").toInt(), todayIndex);
        QTRY_VERIFY(!popup->property("visible").toBool());  // its fade-out would take the click
        m_app->findVisual("scheduleHour")->setProperty("value", 23);
        // Minutes typed into their field count when OK is pressed straight away.
        auto *minuteText = m_app->findVisual("scheduleMinute")->property("contentItem").value<QQuickItem *>();
        QVERIFY(minuteText);
        // The minutes are typed with real keys: the old value is selected and overwritten with 4
        // and 5. Neither Enter nor a change of focus follows, so the dialog has to take over the
        // pending text itself when OK is clicked.
        minuteText->forceActiveFocus();
        QTest::keySequence(m_app->window(), QKeySequence::SelectAll);
        QTest::keyClick(m_app->window(), Qt::Key_4);
        QTest::keyClick(m_app->window(), Qt::Key_5);
        QVERIFY(m_app->clickCentre(m_app->findVisual("scheduleConfirm")));
        QTRY_COMPARE(create->scheduledAt(), QDateTime(today, QTime(23, 45)));
    }

    // Opens the page on a stored template and saves it unchanged. The store must be asked to
    // update the same id, and the page closes afterwards.
    void templateOpensWithItsLimitAndTasks()
    {
        // The map is the form in which a template travels through the navigator, with its tasks
        // turned into variants as well.
        const QVariantMap stored{{"id", "tpl1"},
                                 {"name", "Netzwerk-Klausur"},
                                 {"timeLimitSec", 5430},
                                 {"tasks", InstructorCreation::tasksToVariant(
                                               {InstructorTaskFactory::fromSql(SqlCatalog::all().first())})}};
        QString updatedId;
        InstructorCreationStores::Operations ops;
        ops.updateTemplate = [&](QString id, QString, QList<InstructorTaskRef>, int) -> QCoro::Task<void> {
            updatedId = id;
            co_return;
        };
        InstructorCreationStores::install(ops);
        QQuickItem *page = push("InstructorCreateScreen", {{"asTemplate", true}, {"existingTemplate", stored}},
                                "InstructorCreateScreen");
        auto *create = modelOf<InstructorCreateScreenModel>(page);
        QVERIFY(create);
        QCOMPARE(create->modeName(), QStringLiteral("editTemplate"));
        // 5430 s are 90.5 minutes. The field works in whole minutes and shows 91.
        QCOMPARE(create->minutes(), 91);
        QCOMPARE(create->title(), QStringLiteral("Netzwerk-Klausur"));
        QCOMPARE(create->taskCount(), 1);
        QCOMPARE(m_app->findVisual("createTimeField")->property("displayText").toString(), QStringLiteral("91 min"));
        create->save();
        // Only the update operation was replaced, so the id arriving here also proves that the
        // save did not go to the operation for new templates.
        QTRY_COMPARE(updatedId, QStringLiteral("tpl1"));
        QTRY_COMPARE(m_app->navigatorDepth(), 1);
    }

    // A new template goes to the template store under the default title of the moment of saving.
    void newTemplateSavesUnderTheDefaultTitle()
    {
        QString name;
        int sec = 0;
        // Starts as true, so the false expected at the end must have been written by the
        // operation.
        bool single = true;
        InstructorCreationStores::Operations ops;
        ops.createTemplate = [&](QString n, bool s, QList<InstructorTaskRef>, int t) -> QCoro::Task<void> {
            name = n;
            single = s;
            sec = t;
            co_return;
        };
        InstructorCreationStores::install(ops);
        // No page is needed here: the model reports that it wants to close by a signal, which the
        // spy catches.
        InstructorCreateScreenModel model;
        model.setProperty("asTemplate", true);
        model.componentComplete();
        // The clock is set after componentComplete() and still decides the title, because the
        // default title is made at the moment of saving.
        model.now = [] { return QDateTime(QDate(2026, 3, 5), QTime(9, 7)); };
        // Blanks count as no title, so the default takes their place in the store.
        model.setTitle(QStringLiteral("   "));
        QVERIFY(!model.leaveNeedsConfirm());  // blanks alone leave without asking
        // A save without tasks would be refused, so one is handed over just as the picker would do
        // it.
        model.takePickerResult(InstructorCreation::tasksToVariant({InstructorTaskFactory::fromSql(SqlCatalog::all().first())}));
        QSignalSpy closed(&model, &InstructorCreateScreenModel::closeRequested);
        model.save();
        QTRY_COMPARE(closed.size(), 1);
        QCOMPARE(name, QStringLiteral("05.03.2026 09:07"));
        // The preset of 45 minutes, in seconds.
        QCOMPARE(sec, 2700);
        QVERIFY(!single);
        // After a successful save the saving state stays on while the page is asked to close. Only
        // a failure switches it off.
        QVERIFY(model.saving());
    }

    void singleTaskOpensThePickerAndTakesOneTask()
    {
        // Pushed directly and not with the helper above, which would wait for the creation page to
        // be on top while the picker already covers it.
        QVERIFY(AppNavigator::instance()->push("InstructorCreateScreen", {{"singleTask", true}}));
        // The picker opens at once over the page.
        QVERIFY(m_app->waitForPage("InstructorTaskPickerScreen"));
        // The creation page lies under the picker, so it is looked up by name in the window and
        // not taken as the current page.
        auto *create = modelOf<InstructorCreateScreenModel>(m_app->findItem("InstructorCreateScreen"));
        QVERIFY(create);
        QCOMPARE(create->minutes(), 15);
        // Turning on a part-2 switch turns on "Teil 1" as well.
        QVERIFY(click("pickerTeil2Ae"));
        QTRY_VERIFY(m_app->findVisual("pickerTeil1")->property("checked").toBool());
        // There is no button to take over a selection in this mode. The first chip tapped is taken
        // and closes the picker.
        QVERIFY(!m_app->findVisual("pickerTakeOver")->isVisible());
        QVERIFY(click("pickerCard_gen/Mathe"));
        QVERIFY(click("pickerChip_downloadTime"));
        QVERIFY(m_app->waitForPage("InstructorCreateScreen"));
        QTRY_COMPARE(create->taskCount(), 1);
        // With a single task there is nothing to weigh, so it carries no points. For the same
        // reason the heading shows no percentage and the tile offers no removal.
        QCOMPARE(create->tasks()[0].points, 0);
        QCOMPARE(create->heading(), QStringLiteral("Gleiche Aufgabe für alle"));
        m_app->renderFrame();
        QVERIFY(!m_app->findVisual("createTileRemove")->isVisible());
    }

    void sheetChangesWeightAndRemoves()
    {
        QQuickItem *page = push("InstructorCreateScreen", {}, "InstructorCreateScreen");
        auto *create = modelOf<InstructorCreateScreenModel>(page);
        QVERIFY(create);
        const auto sql = SqlCatalog::all();
        // Three tasks go in without the picker. The tile numbers below are their positions in this
        // list.
        create->takePickerResult(InstructorCreation::tasksToVariant(
            {InstructorTaskFactory::fromSql(sql[0]), InstructorTaskFactory::fromSql(sql[1]),
             InstructorTaskFactory::fromSql(sql[2])}));
        m_app->renderFrame();
        QVERIFY(click("createTaskTile_1"));
        QObject *sheet = page->findChild<QObject *>("createTaskSheet");
        QVERIFY(sheet);
        QTRY_VERIFY(sheet->property("opened").toBool());
        QVERIFY(click("sheetWeight_2"));
        // The share is worked out anew from the weights of all tasks. Once the heavier task is
        // removed, the two that are left have equal weights and go back to 50 each.
        QTRY_COMPARE(create->tasks()[1].points, 43);
        QVERIFY(click("sheetRemove"));
        // Waits until the sheet is no longer visible, not just closing, since the same sheet is
        // opened again for the diagram task.
        QTRY_VERIFY(!sheet->property("visible").toBool());
        QTRY_COMPARE(create->taskCount(), 2);
        QCOMPARE(create->tasks()[0].points, 50);

        // A diagram task shows its prompt on the diagram prompt card and offers another variant.
        create->takePickerResult(InstructorCreation::tasksToVariant({InstructorGeneratedTasks::create(InstructorGeneratedKind::umlClass)}));
        m_app->renderFrame();
        QVERIFY(click("createTaskTile_0"));
        QTRY_VERIFY(sheet->property("opened").toBool());
        QTRY_VERIFY(m_app->findVisual("sheetDiagramPrompt")->isVisible());
        QVERIFY(!m_app->findVisual("sheetPrompt")->isVisible());
        // Another variant gets an id of its own, so a changed id shows that the task was really
        // replaced.
        const QString before = create->tasks()[0].id;
        QVERIFY(click("sheetRegenerate"));
        QTRY_VERIFY(create->tasks()[0].id != before);
        // The regenerated task leaves the sheet open, so it is closed from code before the slot
        // ends.
        QMetaObject::invokeMethod(sheet, "close");
        QTRY_VERIFY(!sheet->property("visible").toBool());
    }

    void previewShowsSolutions()
    {
        // The second answer is the one marked correct, so "Schicht 7" is the solution that the
        // preview has to show.
        Question q;
        q.id = QStringLiteral("q1");
        q.frage = QStringLiteral("Welche Schicht?");
        q.antworten = {Answer{"Schicht 3", false}, Answer{"Schicht 7", true}};
        // The last one's stored prompt is no longer what its seed gives.
        InstructorTaskRef lost = InstructorGeneratedTasks::create(InstructorGeneratedKind::numberSystems);
        // Only the stored prompt is changed and the seed stays. The task built again from the seed
        // then differs from the stored one, and the preview has to notice that.
        lost.setSnapshotEntry(QStringLiteral("prompt"), QStringLiteral("Wandle 0x7F ins Dezimalsystem um."));
        const QList<InstructorTaskRef> tasks{
            InstructorTaskFactory::fromQuiz(q),
            InstructorTaskFactory::fromCustom(InstructorDifficulty::easy, "text", "Wofür steht DNS?", {}, "Domain Name System"),
            InstructorGeneratedTasks::create(InstructorGeneratedKind::numberSystems), lost};
        // Two odd inputs at once: the blank title falls back to "Vorschau mit Lösungen", and the
        // index -3 is brought up to the first task.
        QQuickItem *page = push("InstructorExamPreviewScreen",
                                {{"tasks", InstructorCreation::tasksToVariant(tasks)}, {"examTitle", "  "}, {"initialIndex", -3}},
                                "InstructorExamPreviewScreen");
        auto *preview = modelOf<InstructorExamPreviewModel>(page);
        QVERIFY(preview);
        QCOMPARE(preview->index(), 0);
        // The counter starts at 1, so index 0 of four tasks reads "1/4".
        QCOMPARE(preview->titleText(), QStringLiteral("Vorschau mit Lösungen  1/4"));
        QCOMPARE(m_app->findVisual("previewExpected")->property("text").toString(), QStringLiteral("Schicht 7"));
        QVERIFY(!m_app->findVisual("previewBack")->isEnabled());
        QVERIFY(click("previewNext"));
        QTRY_COMPARE(preview->index(), 1);
        QCOMPARE(m_app->findVisual("previewExpected")->property("text").toString(), QStringLiteral("Domain Name System"));
        // The text question has no choices. The option rows of the quiz question before it must be
        // gone, not merely hidden.
        QTRY_VERIFY(!m_app->findVisual("previewOption_0"));
        QVERIFY(click("previewNext"));
        QTRY_COMPARE(preview->index(), 2);
        // The generated exercise opens embedded in review mode.
        QTRY_VERIFY(!m_app->findVisual("previewStatic")->isVisible());
        // The stored prompt matches the one its seed gives, so the exercise can be opened and no
        // note on a missing one appears.
        QVERIFY(!preview->notShown());
        QVERIFY(click("previewNext"));
        QTRY_COMPARE(preview->index(), 3);
        QCOMPARE(preview->nextLabel(), QStringLiteral("OK"));
        // Never the task its seed gives now: what was stored, and a word on why.
        QTRY_VERIFY(m_app->findVisual("previewStatic")->isVisible());
        QVERIFY(m_app->findVisual("previewNotShown")->isVisible());
        QCOMPARE(m_app->findVisual("previewPrompt")->property("text").toString(), QStringLiteral("Wandle 0x7F ins Dezimalsystem um."));
        // On the last task the same button reads "OK" and closes the preview.
        QVERIFY(click("previewNext"));
        QTRY_COMPARE(m_app->navigatorDepth(), 1);
    }

    // Diagram tasks of every kind, a class and an ER task first: on its first visit each shows
    // the prompt card above its model solution drawn by the read-only editor of its kind;
    // "OK" on the last and no way back from the first.
    void previewOfDiagramTasks()
    {
        using K = InstructorGeneratedKind;
        QList<InstructorTaskRef> tasks;
        // The kinds are visited in this order, with the two that are pictured first.
        for (K kind : {K::umlClass, K::erDiagram, K::umlUseCase, K::umlSequence, K::umlActivity, K::umlState, K::bpmn,
                       K::epk, K::relModel})
            tasks.append(InstructorGeneratedTasks::create(kind));
        QQuickItem *page = push("InstructorExamPreviewScreen",
                                {{"tasks", InstructorCreation::tasksToVariant(tasks)}, {"initialIndex", -3}},
                                "InstructorExamPreviewScreen");
        auto *preview = modelOf<InstructorExamPreviewModel>(page);
        QVERIFY(preview);
        QCOMPARE(preview->index(), 0);
        QCOMPARE(preview->titleText(), QStringLiteral("Vorschau mit Lösungen  1/9"));
        QVERIFY(!m_app->findVisual("previewBack")->isEnabled());
        for (int i = 0; i < tasks.size(); ++i) {
            // The index is awaited for each task because the click at the end of the round before
            // has only just been sent.
            QTRY_COMPARE(preview->index(), i);
            QTRY_VERIFY(m_app->findVisual("previewDiagram")->isVisible());
            QVERIFY(!m_app->findVisual("previewStatic")->isVisible());
            QVERIFY(m_app->findVisual("previewDiagramPromptCard")->isVisible());
            QQuickItem *solution = m_app->findVisual("previewDiagramSolution");
            QVERIFY(solution->property("available").toBool());
            // The editor is filled in after the page has turned to the task, so it is awaited,
            // while "available" must hold at once.
            QTRY_VERIFY(solution->property("editor").value<QQuickItem *>());
            // Drawn: the elements' dark outlines and names, where a blank board has none.
            QTRY_VERIFY2(darkPixels(solution) > 100, qPrintable(tasks.at(i).title));
            // Pictures are taken only when a folder is given, and only of the class and the ER
            // diagram.
            if (const QString shots = qEnvironmentVariable("VELTARO_SCREENSHOT_DIR"); !shots.isEmpty() && i < 2)
                m_app->grab().save(shots + QStringLiteral("/preview-diagram-%1.png").arg(i));
            // No click on the last task, as "OK" would close the preview before its label is
            // checked.
            if (i + 1 < tasks.size())
                QVERIFY(click("previewNext"));
        }
        QCOMPARE(preview->nextLabel(), QStringLiteral("OK"));
    }

    // A mixed exam: each diagram reached from an exercise task draws on its first visit, and
    // leaving one for an exercise raises no warning.
    void previewDrawsDiagramsReachedFromOtherTasks()
    {
        using K = InstructorGeneratedKind;
        QList<InstructorTaskRef> tasks;
        // Exercises and diagrams alternate: even positions are exercises, odd ones diagrams. The
        // test on `i % 2` below relies on this order.
        for (K kind : {K::chmod, K::umlClass, K::raid, K::erDiagram})
            tasks.append(InstructorGeneratedTasks::create(kind));
        QQuickItem *page = push("InstructorExamPreviewScreen", {{"tasks", InstructorCreation::tasksToVariant(tasks)}},
                                "InstructorExamPreviewScreen");
        auto *preview = modelOf<InstructorExamPreviewModel>(page);
        QVERIFY(preview);
        // Starts at 1 because the preview opens on task 0, an exercise, and each round first moves
        // on by one.
        for (int i = 1; i < tasks.size(); ++i) {
            QVERIFY(click("previewNext"));
            QTRY_COMPARE(preview->index(), i);
            if (i % 2 == 0) {
                // Leaving the diagram must hide its view. A warning raised on the way would be
                // reported by cleanup().
                QTRY_VERIFY(!m_app->findVisual("previewDiagram")->isVisible());
                continue;
            }
            QTRY_VERIFY(m_app->findVisual("previewDiagram")->isVisible());
            QQuickItem *solution = m_app->findVisual("previewDiagramSolution");
            QTRY_VERIFY2(solution->property("editor").value<QQuickItem *>(), qPrintable(tasks.at(i).title));
            QTRY_VERIFY2(darkPixels(solution) > 100, qPrintable(tasks.at(i).title));
        }
    }

    // The solution stays whole in view when the area around it changes after it was drawn.
    void previewSolutionFitsItsAreaAgain()
    {
        push("InstructorExamPreviewScreen",
             {{"tasks", InstructorCreation::tasksToVariant({InstructorGeneratedTasks::create(InstructorGeneratedKind::erDiagram)})}},
             "InstructorExamPreviewScreen");
        QQuickItem *solution = m_app->findVisual("previewDiagramSolution");
        QTRY_VERIFY(solution && solution->property("editor").value<QQuickItem *>());
        // Searched only below the solution, so another item named "board" cannot be picked up by
        // mistake.
        QQuickItem *board = m_app->findVisual("board", solution);
        QVERIFY(board);
        QObject *model = solution->property("editor").value<QQuickItem *>()->property("editorModel").value<QObject *>();
        QVERIFY(model);
        auto *view = board->property("transformation").value<QObject *>();
        QVERIFY(view);
        // The view's scale is the board's own fit of the drawing at the board's present size:
        // the whole drawing where it can still be read.
        const auto fitted = [&] {
            // The expected scale is computed by the same fit function that the board uses, fed
            // with the board's size at this moment. The check therefore holds for whatever size
            // the layout ends up with and needs no fixed number.
            const QSizeF sheet = board->property("sheetSize").toSizeF();
            const QVariantMap fit = DiagramBoardModel::fit(
                board->size(), QRectF(board->property("boardLeft").toReal(), board->property("boardTop").toReal(), sheet.width(), sheet.height()),
                qobject_cast<DiagramEditorScreenModel *>(model)->drawingBounds(), board->property("minScale").toReal());
            // Scales are floating-point values, so a difference below 0.01 counts as equal.
            return qAbs(view->property("scale").toReal() - fit.value(QStringLiteral("scale")).toReal()) < 0.01;
        };
        QTRY_VERIFY(fitted());
        // The prompt card above goes and comes back: the board grows and shrinks. The page may
        // still settle its own size meanwhile, so the card's room is read from the column.
        QQuickItem *card = m_app->findVisual("previewDiagramPromptCard");
        QVERIFY(card);
        const auto cardHasItsRoom = [&] {
            // The solution, the card and 24 units besides share the column's height. When the sum
            // matches to within one unit, the layout has settled and the sizes below can be
            // trusted as a starting point.
            return qAbs(solution->height() + card->height() + 24 - solution->parentItem()->height()) < 1;
        };
        QTRY_VERIFY(cardHasItsRoom());
        // Both values are taken while the card is still there, to have something to compare with
        // after the board has grown.
        const qreal height = board->height();
        const qreal scale = view->property("scale").toReal();
        card->setVisible(false);
        // The clear growth shows that the board really got the card's room, so that the fit is
        // then checked at a new size and not at the old one.
        QTRY_VERIFY(board->height() > height + 50);
        QTRY_VERIFY(fitted());
        // A larger area shows a drawing that had to shrink larger again.
        if (scale < 0.99)
            QTRY_VERIFY(view->property("scale").toReal() > scale + 0.01);
        // The way back matters as much: on the smaller board the drawing has to shrink again to
        // stay whole.
        card->setVisible(true);
        QTRY_VERIFY(cardHasItsRoom());
        QTRY_VERIFY(fitted());
    }

    // The assigned class's members join the invited friends, each uid once.
    void classMembersAreInvitedOnce()
    {
        InstructorCreationStores::Operations ops;
        // One class with two members and one without any, enough to see the members join and to
        // switch to a class that adds nobody.
        ops.listMyClasses = []() -> QCoro::Task<QList<InstructorClassChoice>> {
            co_return QList<InstructorClassChoice>{{"c1", "FI 23", {"u1", "u2"}}, {"c2", "FI 24", {}}};
        };
        InstructorCreationStores::install(ops);
        InstructorCreateScreenModel model;
        model.componentComplete();
        // The classes are loaded from here on, and the result arrives later. That is why the list
        // is awaited and not read directly.
        model.afterFirstFrame();
        QTRY_COMPARE(model.classes().size(), 2);
        QCOMPARE(model.classes()[0].toMap().value("label").toString(), QStringLiteral("FI 23 (2)"));
        // "u2" is invited as a friend and is also a member of "c1", so the uid would appear twice
        // if the lists were simply joined.
        model.setInvited("u2", true);
        model.setInvited("f9", true);
        QVERIFY(!model.assignedClass());
        model.selectClass("c1", true);
        // The friends come first in the order they were invited, then the members not yet in the
        // list. "u2" keeps its first place and only "u1" is added.
        QCOMPARE(model.inviteUidsForPublish(), QStringList({"u2", "f9", "u1"}));
        // At most one class is assigned. Choosing "c2" replaces "c1" without it having to be
        // deselected first, and deselecting "c2" leaves none.
        model.selectClass("c2", true);
        QCOMPARE(model.assignedClass()->id, QStringLiteral("c2"));
        model.selectClass("c2", false);
        QVERIFY(!model.assignedClass());
    }

    // Opening a catalogue card and one of its sections keeps the list where it was scrolled to.
    void pickerKeepsItsPlaceWhenASectionOpens()
    {
        push("InstructorTaskPickerScreen", {}, "InstructorTaskPickerScreen");
        auto *picker = modelOf<InstructorTaskPickerModel>(m_app->currentPage());
        QVERIFY(picker);
        QQuickItem *list = m_app->findVisual("pickerList");
        QVERIFY(list);
        // The loop does not stop at a hit, so the last card of the list remains. That one is a
        // catalogue card whose key starts with "sec/".
        QString card;
        for (const QVariant &r : picker->rows()) {
            if (r.toMap().value("type").toString() == u"card")
                card = r.toMap().value("key").toString();
        }
        QVERIFY(card.startsWith(u"sec/"));
        // The last card has to be scrolled into view first, since rows out of sight may not exist
        // and could not be clicked.
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QVERIFY(m_app->renderFrame());
        QVERIFY(click("pickerCard_" + card));
        QTRY_VERIFY(picker->rows().size() > 20);
        QString section;
        for (const QVariant &r : picker->rows()) {
            // The check for an empty key keeps the first section found, unlike the loop for the
            // card, which keeps the last one.
            if (r.toMap().value("type").toString() == u"section" && section.isEmpty())
                section = r.toMap().value("key").toString();
        }
        QVERIFY(!section.isEmpty());
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QVERIFY(m_app->renderFrame());
        // The scroll position before the rows change. It must be above 0, or a list that jumps
        // back to the top would pass unnoticed.
        const qreal at = list->property("contentY").toReal();
        QVERIFY(at > 0);
        const qsizetype before = picker->rows().size();
        // Toggled through the model because the section's row may be out of view while the list
        // stands at its end.
        picker->toggleSection(section);
        QTRY_VERIFY(picker->rows().size() != before);
        QVERIFY(m_app->renderFrame());
        // Compared after a new frame, because the list lays itself out again only then. The
        // position has to be exactly the same.
        QCOMPARE(list->property("contentY").toReal(), at);
    }

    // The quiz tree by exam part: a search opens every section with hits, clearing it closes them.
    void quizTreeFollowsTheSearch()
    {
        InstructorTaskPickerModel picker;
        picker.componentComplete();
        // Collects the rows of one type from the model's present list. It is called again after
        // each change, since the rows are built anew.
        auto rowsOf = [&](const QString &type) {
            QVariantList out;
            for (const QVariant &r : picker.rows()) {
                if (r.toMap().value("type").toString() == type)
                    out << r;
            }
            return out;
        };
        QVERIFY(rowsOf("section").isEmpty());  // every card starts collapsed
        // Opening the card shows its sections, all closed, and therefore no tiles yet.
        picker.toggleCard("quiz");
        const QVariantList parts = rowsOf("section");
        QVERIFY(!parts.isEmpty());
        QVERIFY(!parts[0].toMap().value("expanded").toBool());
        QVERIFY(rowsOf("tile").isEmpty());
        // Only sections with hits should remain, each one open so that its hits can be seen.
        picker.setQuery("subnetz");
        QVERIFY(!rowsOf("tile").isEmpty());
        for (const QVariant &r : rowsOf("section"))
            QVERIFY(r.toMap().value("expanded").toBool());
        // Opening by search is temporary. The sections go back to closed, while the quiz card
        // itself stays open because it was opened by hand.
        picker.setQuery("");
        for (const QVariant &r : rowsOf("section"))
            QVERIFY(!r.toMap().value("expanded").toBool());
        QVERIFY(rowsOf("tile").isEmpty());
        // A text that nothing contains takes the whole quiz card away, instead of leaving an empty
        // one.
        picker.setQuery("zzzz-no-such-text");
        for (const QVariant &r : rowsOf("card"))
            QVERIFY(r.toMap().value("key").toString() != u"quiz");
    }

    // A desk check of the catalogue opens its own screen with the solution; an unknown one the static body.
    void previewOfDeskChecks()
    {
        // A copy of a real desk check with an id that the catalogue does not have, so everything
        // but the lookup is the same.
        InstructorTaskRef unknown = InstructorTaskFactory::fromDeskCheck(DeskCheckCatalog::tasks().first());
        unknown.id = QStringLiteral("gone");
        const QList<InstructorTaskRef> tasks{InstructorTaskFactory::fromDeskCheck(DeskCheckCatalog::tasks().first()), unknown};
        QQuickItem *page = push("InstructorExamPreviewScreen", {{"tasks", InstructorCreation::tasksToVariant(tasks)}},
                                "InstructorExamPreviewScreen");
        QVERIFY(page);
        QTRY_VERIFY(!m_app->findVisual("previewStatic")->isVisible());
        QQuickItem *desk = m_app->findVisual("DeskCheckTaskScreen");
        // The screen is embedded with its solution switched on, as the preview is meant for the
        // instructor.
        QVERIFY(desk && desk->property("revealSolution").toBool());
        QVERIFY(click("previewNext"));
        QTRY_VERIFY(m_app->findVisual("previewStatic")->isVisible());
        // No solution can be found for the unknown id, so a dash stands in its place.
        QCOMPARE(m_app->findVisual("previewExpected")->property("text").toString(), QStringLiteral("—"));
    }

    // A template handed over without its tasks loads them again by id; an empty load keeps the list empty.
    void templateWithoutTasksIsLoadedAgain()
    {
        QList<InstructorTaskRef> stored{InstructorTaskFactory::fromSql(SqlCatalog::all().first())};
        InstructorCreationStores::Operations ops;
        // The id is taken by value so that it lives in the coroutine's frame. Every id but "tpl2"
        // gets an empty result, which stands for a template that no longer exists.
        ops.loadTemplate = [&](QString id) -> QCoro::Task<std::optional<InstructorTemplateDraft>> {
            if (id != u"tpl2")
                co_return std::nullopt;
            co_return InstructorTemplateDraft{id, "Vorlage", 1200, false, stored};
        };
        InstructorCreationStores::install(ops);
        // The same steps are run twice, once with a template that can be loaded and once with one
        // that cannot.
        for (const QString &id : {QStringLiteral("tpl2"), QStringLiteral("missing")}) {
            InstructorCreateScreenModel model;
            model.setProperty("asTemplate", true);
            // The map has no "tasks" entry, which is what makes the model load the template by its
            // id.
            model.setProperty("existingTemplate", QVariantMap{{"id", id}, {"name", "Vorlage"}, {"timeLimitSec", 20}});
            model.componentComplete();
            // The 20 s come out as one minute and not as zero. The value is that of the map handed
            // over, as nothing has been loaded at this point.
            QCOMPARE(model.minutes(), 1);
            model.afterFirstFrame();
            // The loaded task arrives after the coroutine has run, so it is awaited. The other
            // case expects the list to be empty from the start.
            if (id == u"tpl2")
                QTRY_COMPARE(model.taskCount(), 1);
            else
                QCOMPARE(model.taskCount(), 0);
        }
    }
};

VELTARO_TEST_MAIN(TestInstructorCreateScreens)
#include "tst_instructor_create_screens.moc"
