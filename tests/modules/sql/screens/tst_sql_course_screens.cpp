/*
 * Plays a learner's way through the SQL pages: it pushes screens on the navigator, clicks and
 * types in the rendered window, then reads the page models and the stored progress to see what
 * came of it. The slots share one running app and one progress store, so a task solved in one slot
 * is still solved in the next. QtTest runs them in the order they are declared, and several checks
 * count on that, such as the one that no task is completed yet. The helpers at the top look items
 * up by object name, and each slot ends with a check that no warning was logged.
 */
#include "support/test_main.h"

#include "app_navigator.h"
#include "data/sql_catalog.h"
#include "providers/locale_provider.h"
#include "screen_registry.h"
#include "screens/sql_screens.h"
#include "services/sql_i18n.h"
#include "services/task_progress_store.h"
#include "support/app_harness.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"

#include <QClipboard>
#include <QCoro/QCoroTask>
#include <QGuiApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Waits in a local event loop until the coroutine is done, so the caller gets the finished set and
// can compare it without retrying.
QSet<QString> completedSql()
{
    return QCoro::waitFor(TaskProgressStore::instance().completedSqlIds());
}

// Writes to the store behind the pages' backs. A course model that is already open shows the
// change only after its reload().
void markSql(const QString &id)
{
    QCoro::waitFor(TaskProgressStore::instance().markSqlCompleted(id));
}

// Reads one map out of a list property, found by its name. A wrong index or property name gives an
// empty map, whose "locked" and "done" read as false, so a check for "not locked" means something
// only once the entry is known to be there.
QVariantMap entry(QObject *vm, const char *list, int index)
{
    return vm->property(list).toList().value(index).toMap();
}

} // namespace

// The SQL menu, course, chapter and task pages in the real root frame, offscreen.
class TestSqlCourseScreens : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    // Holds the QML file of the menu page. The directory is deleted with this member, so it has to
    // outlast the app that loads the page.
    QTemporaryDir m_stubs;
    // Made before the app, and declared before it so that it is also destroyed after it.
    std::unique_ptr<WarningCollector> m_collector;
    // Exists from initTestCase() to cleanupTestCase(). The helpers use it without a null check, so
    // they work only between the two.
    std::unique_ptr<AppHarness> m_app;

    // Searches afresh on each call and can give null. Look an item up again after a page change
    // instead of keeping the pointer.
    QQuickItem *item(const QString &name) const { return m_app->findVisual(name); }

    // On failure the QtTest macros return from this helper only: the failure is recorded, but the
    // calling slot goes on with its next line. The same holds for open() and type().
    void click(const QString &name)
    {
        QQuickItem *target = nullptr;
        // The lookup is part of the retried condition, so an item created late is still found.
        // Only visibility is asked for, not whether the item is enabled, which lets the slots
        // click on locked tiles and check that nothing opens.
        QTRY_VERIFY2((target = item(name)) && target->isVisible(), qPrintable(name));
        QVERIFY(m_app->clickCentre(target));
    }

    // Starts each page from the same stack, with only the menu below it, whatever the slot before
    // left open. The new page is therefore at depth 2.
    void open(const QString &screen, const QVariantMap &properties = {})
    {
        // The loop relies on pop() lowering navigatorDepth() straight away, since nothing in the
        // loop waits.
        while (m_app->navigatorDepth() > 1)
            AppNavigator::instance()->pop();
        QTRY_COMPARE(m_app->navigatorDepth(), 1);
        QVERIFY(AppNavigator::instance()->push(screen, properties));
        QVERIFY(m_app->waitForPage(screen));
        QVERIFY(m_app->renderFrame());
    }

    // Gives null when the page's model is of another type. The pointer goes with the page that is
    // current now, so the slots fetch it again after moving to another page.
    template <class Model>
    Model *pageModel() const
    {
        return m_app->currentPage()->property("model").value<Model *>();
    }

    // Replaces the whole text through the editor's controller. No key events are sent, so anything
    // that depends on real typing or pasting needs QTest::keyClick instead.
    void type(const QString &text)
    {
        QQuickItem *editor = item(QStringLiteral("sqlEditor"));
        QVERIFY(editor);
        editor->property("controller").value<QObject *>()->setProperty("text", text);
    }

    // The "(none)" keeps a missing editor apart from an empty one, which matters for dml_01, where
    // the expected text is the empty string.
    QString editorText() const
    {
        QQuickItem *editor = item(QStringLiteral("sqlEditor"));
        return editor ? editor->property("controller").value<QObject *>()->property("text").toString() : QStringLiteral("(none)");
    }

    // An item can report itself visible without being part of a window, so the window is asked for
    // as well.
    bool overlayOpen() const
    {
        QQuickItem *overlay = item(QStringLiteral("sqlSuccessOverlayTitle"));
        return overlay && overlay->isVisible() && overlay->window();
    }

    // Searches the page's child objects, not the visual items, so the overlay is found after
    // closing too and its "visible" can be read.
    QObject *overlay() const { return m_app->currentPage()->findChild<QObject *>(QStringLiteral("sqlSuccessOverlay")); }

    // VELTARO_SCREENSHOT_DIR set: the page as drawn, for a look at it.
    void shot(const QString &name)
    {
        // Rendering comes before the variable is looked at, so each shot also checks that the page
        // can be drawn when no picture is wanted.
        QVERIFY(m_app->renderFrame());
        const QString dir = qEnvironmentVariable("VELTARO_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            m_app->grab().save(dir + u'/' + name + QStringLiteral(".png"));
    }

    // Empty both when nothing has the focus and when the focused item has no object name.
    QString focusedName() const
    {
        QQuickItem *focus = m_app->window()->activeFocusItem();
        return focus ? focus->objectName() : QString();
    }
    // Tab as a keyboard user presses it, until the named item has the focus.
    bool tabTo(const QString &name, int maxSteps = 40)
    {
        // The name is compared before each key press, so an item that already has the focus costs
        // no Tab. The limit of 40 ends the search when the focus goes round without meeting the
        // name.
        for (int i = 0; i < maxSteps && focusedName() != name; ++i) {
            QTest::keyClick(m_app->window(), Qt::Key_Tab);
            // Lets the event loop run, so that the focus has moved before its name is read again.
            QTest::qWait(30);
        }
        // Compared once more because the loop can also end on its step limit, right after a last
        // Tab that may have hit the item.
        return focusedName() == name;
    }

    // Waits for a run or check to come back from the engine's thread.
    void settle(SqlTaskScreenModel *vm) { QTRY_VERIFY(!vm->busy()); }

private Q_SLOTS:
    // The order matters: the menu page must be registered and the language set before the app
    // starts, because ModuleSelectionScreen is the first page it shows.
    void initTestCase()
    {
        m_collector = std::make_unique<WarningCollector>();
        const QString stub = m_stubs.filePath(QStringLiteral("Menu.qml"));
        QFile file(stub);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("import QtQuick\nimport QtQuick.Controls\nPage { objectName: \"ModuleSelectionScreen\" }\n");
        // Closing writes out what is still buffered; the QML engine would otherwise read an
        // incomplete page.
        file.close();
        ScreenRegistry::registerScreenUrl(QStringLiteral("ModuleSelectionScreen"), QUrl::fromLocalFile(stub));
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        QVERIFY(m_app->waitForPage(QStringLiteral("ModuleSelectionScreen"), 5000));
        m_app->window()->resize(1000, 1400);
    }

    // Ends the app while the collector and the temporary folders are still there.
    void cleanupTestCase() { m_app.reset(); }

    // Drops what was logged during startup or between slots, so that a slot answers only for its
    // own warnings.
    void init() { m_collector->clear(); }
    // Runs after a failed slot too, so the German texts are back even if languages() stops
    // halfway. The language is reset before the warnings are read, so a warning logged by that
    // switch counts as well.
    void cleanup()
    {
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
        QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n')));
    }

    // The whole path of a first-time learner: courses hub, chapter list, task list, the task,
    // wrong and failing checks, then a pass and both ways back.
    void firstTaskFromTheHubToTheOverlay()
    {
        open(QStringLiteral("KurseHubScreen"));
        click(QStringLiteral("hubTile_SqlCourseScreen"));
        QVERIFY(m_app->waitForPage(QStringLiteral("SqlCourseScreen")));
        auto *course = pageModel<SqlCourseScreenModel>();
        QVERIFY(course);
        QTRY_VERIFY(item(QStringLiteral("sqlChapter0")));
        click(QStringLiteral("sqlChapter0"));
        QVERIFY(m_app->waitForPage(QStringLiteral("SqlChapterScreen")));
        auto *chapter = pageModel<SqlChapterScreenModel>();
        QCOMPARE(entry(chapter, "tasks", 0).value("heading").toString(), QStringLiteral("1.1  Alle schueler"));
        // Nothing is solved yet, so only the first task is open.
        QVERIFY(entry(chapter, "tasks", 1).value("locked").toBool());
        click(QStringLiteral("sqlTask0"));
        QVERIFY(m_app->waitForPage(QStringLiteral("SqlTaskScreen")));
        auto *vm = pageModel<SqlTaskScreenModel>();
        QVERIFY(vm);
        QCOMPARE(vm->taskId(), QStringLiteral("sel_01"));
        // This task brings a starting text, with the blank after SELECT kept; dml_01 further down
        // starts empty.
        QCOMPARE(editorText(), QStringLiteral("SELECT "));
        QCOMPARE(item(QStringLiteral("consoleTaskHintText"))->property("text").toString(),
                 QStringLiteral("Tipp: Ein Zeichen holt jede Spalte auf einmal."));
        QTRY_VERIFY(vm->previewLoaded());
        // Not retried: once the preview is loaded, the expected table has to be there too.
        QVERIFY(vm->expectedLoaded());
        QCOMPARE(vm->preview().size(), 5);
        click(QStringLiteral("sqlTabDatabase"));
        shot(QStringLiteral("sql_task_database"));
        click(QStringLiteral("sqlTabTask"));

        // A wrong column count: the red box, and the learner's own table.
        type(QStringLiteral("SELECT id FROM schueler"));
        click(QStringLiteral("sqlCheckButton"));
        settle(vm);
        // The two texts tell the cases apart: checkMessage alone means the statement ran but its
        // result is wrong, while errorText is filled when the engine refuses the statement.
        QVERIFY(!vm->checkMessage().isEmpty());
        QVERIFY(vm->errorText().isEmpty());
        QCOMPARE(vm->result().value("columns").toStringList(), QStringList{"id"});
        QVERIFY(item(QStringLiteral("sqlCheckBox")));
        shot(QStringLiteral("sql_task_failed_check"));

        // A statement that fails keeps that table and shows its message twice.
        type(QStringLiteral("SELECT * FROM nirgends"));
        click(QStringLiteral("sqlCheckButton"));
        settle(vm);
        QVERIFY(vm->errorText().contains(QStringLiteral("nirgends")));
        QCOMPARE(vm->checkMessage(), vm->errorText());
        QCOMPARE(vm->result().value("columns").toStringList(), QStringList{"id"});

        // Run shows the result and clears the box.
        type(QStringLiteral("SELECT * FROM schueler;"));
        click(QStringLiteral("sqlRunButton"));
        settle(vm);
        QVERIFY(vm->errorText().isEmpty() && vm->checkMessage().isEmpty());
        QCOMPARE(vm->result().value("columns").toStringList().first(), QStringLiteral("id"));
        // Run has just shown the right result, yet nothing is recorded: only Check completes a
        // task.
        QVERIFY(completedSql().isEmpty());

        click(QStringLiteral("sqlCheckButton"));
        QTRY_VERIFY(overlayOpen());
        // Compared without a retry, so the completion must already be stored when the overlay
        // becomes visible.
        QCOMPARE(completedSql(), QSet<QString>{QStringLiteral("sel_01")});
        QCOMPARE(item(QStringLiteral("sqlSuccessOverlayTitle"))->property("text").toString(), QStringLiteral("Richtig!"));
        QCOMPARE(item(QStringLiteral("sqlSuccessOverlayMessage"))->property("text").toString(),
                 QStringLiteral("Ergebnis stimmt – weiter so."));
        QTest::qWait(400);  // the card's entrance
        shot(QStringLiteral("sql_task_overlay"));

        // Staying closes only the card; a solved task can pass again and is recorded once.
        QVERIFY(QMetaObject::invokeMethod(item(QStringLiteral("sqlSuccessOverlayStay")), "clicked"));
        QTRY_VERIFY(!overlay()->property("visible").toBool());
        QCOMPARE(m_app->currentPage()->objectName(), QStringLiteral("SqlTaskScreen"));
        QCOMPARE(editorText(), QStringLiteral("SELECT * FROM schueler;"));
        // The page holds the keys again, without a click.
        QTRY_VERIFY2(m_app->pageHoldsKeys(), qPrintable(focusedName()));
        click(QStringLiteral("sqlCheckButton"));
        QTRY_VERIFY(overlayOpen());
        QCOMPARE(completedSql().size(), 1);

        // "To SQL menu" stops at the course page the courses hub opened.
        QVERIFY(QMetaObject::invokeMethod(item(QStringLiteral("sqlSuccessOverlaySecondary")), "clicked"));
        QVERIFY(m_app->waitForPage(QStringLiteral("SqlCourseScreen")));
        // The three pages are the menu, the courses hub and the course page; the chapter and task
        // pages above them are closed.
        QCOMPARE(m_app->navigatorDepth(), 3);

        // The task list shows the progress; the next task opens, the one after stays shut.
        click(QStringLiteral("sqlChapter0"));
        QVERIFY(m_app->waitForPage(QStringLiteral("SqlChapterScreen")));
        // This is a newly opened chapter page, so the model pointer from the first visit must not
        // be used any more.
        chapter = pageModel<SqlChapterScreenModel>();
        // Waits for the progress to reach the list. The two lock checks below are not retried and
        // depend on this.
        QTRY_VERIFY(entry(chapter, "tasks", 0).value("done").toBool());
        QVERIFY(!entry(chapter, "tasks", 1).value("locked").toBool());
        QVERIFY(entry(chapter, "tasks", 2).value("locked").toBool());
        shot(QStringLiteral("sql_chapter"));
        click(QStringLiteral("sqlTask2"));
        QVERIFY(m_app->renderFrame());
        // The click on the locked tile has been handled and a frame drawn, and the task list is
        // still the current page.
        QCOMPARE(m_app->currentPage()->objectName(), QStringLiteral("SqlChapterScreen"));

        // "Back to task list" closes the task page.
        click(QStringLiteral("sqlTask1"));
        QVERIFY(m_app->waitForPage(QStringLiteral("SqlTaskScreen")));
        vm = pageModel<SqlTaskScreenModel>();
        // Taking the solution from the catalog keeps this step valid when the task's SQL changes.
        type(SqlCatalog::byId(QStringLiteral("sel_02"))->solutionSql);
        click(QStringLiteral("sqlCheckButton"));
        QTRY_VERIFY(overlayOpen());
        QVERIFY(QMetaObject::invokeMethod(item(QStringLiteral("sqlSuccessOverlayContinue")), "clicked"));
        QVERIFY(m_app->waitForPage(QStringLiteral("SqlChapterScreen")));
        chapter = pageModel<SqlChapterScreenModel>();
        QTRY_VERIFY(entry(chapter, "tasks", 1).value("done").toBool());
        QVERIFY(!entry(chapter, "tasks", 2).value("locked").toBool());
    }

    // Tab reaches the chapter and task tiles, with the focus ring, and Enter opens them.
    void tilesOpenByKeyboard()
    {
        open(QStringLiteral("SqlCourseScreen"));
        QTRY_VERIFY(item(QStringLiteral("sqlChapter0")));
        QVERIFY2(tabTo(QStringLiteral("sqlChapter0")), qPrintable(focusedName()));
        // The ring is looked up inside the focused item, so a ring shown on some other tile would
        // not satisfy the check.
        QQuickItem *ring = m_app->window()->activeFocusItem()->findChild<QQuickItem *>(QStringLiteral("focusRing"));
        QVERIFY(ring && ring->isVisible());
        QTest::keyClick(m_app->window(), Qt::Key_Return);
        QVERIFY(m_app->waitForPage(QStringLiteral("SqlChapterScreen")));
        QTRY_VERIFY(item(QStringLiteral("sqlTask0")));
        QVERIFY2(tabTo(QStringLiteral("sqlTask0")), qPrintable(focusedName()));
        // Key_Enter is the key on the number pad and Key_Return the main one; the chapter tile was
        // opened with Return, so both keys are covered.
        QTest::keyClick(m_app->window(), Qt::Key_Enter);
        QVERIFY(m_app->waitForPage(QStringLiteral("SqlTaskScreen")));
        QCOMPARE(pageModel<SqlTaskScreenModel>()->taskId(), QStringLiteral("sel_01"));
    }

    // A pasted book reaches the editor only up to the runner's length, with a snack bar saying
    // so; a paste that fits is pasted whole at the caret.
    void pasteIntoTheEditorIsCapped()
    {
        open(QStringLiteral("SqlTaskScreen"), {{QStringLiteral("taskId"), QStringLiteral("sel_01")}});
        auto *vm = pageModel<SqlTaskScreenModel>();
        QVERIFY(vm);
        QQuickItem *field = item(QStringLiteral("sqlEditor"));
        // The named item is a wrapper. Its "editor" property is the inner text item, which takes
        // the focus and has the caret and the length.
        auto *editor = field->property("editor").value<QQuickItem *>();
        QVERIFY(m_app->clickCentre(editor));
        QTRY_VERIFY(editor->hasActiveFocus());
        // Puts the caret behind the 7 characters of "SELECT ", so the 16 pasted ones complete the
        // statement, 23 characters in all.
        editor->setProperty("cursorPosition", editorText().size());

        QGuiApplication::clipboard()->setText(QStringLiteral("* FROM schueler;"));
        QTest::keyClick(m_app->window(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(editorText(), QStringLiteral("SELECT * FROM schueler;"));

        // With 23 characters already there, only 99,977 of the two million fit under the limit of
        // 100,000.
        QGuiApplication::clipboard()->setText(QString(2'000'000, u'x'));
        QTest::keyClick(m_app->window(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(editorText().size(), 100'000);
        QVERIFY(editorText().startsWith(QStringLiteral("SELECT * FROM schueler;xxx")));
        // The text item itself must hold the shortened text, not just the controller that
        // editorText() reads.
        QCOMPARE(editor->property("length").toInt(), 100'000);
        // Snack bars queue: an earlier one may still be on screen.
        QTRY_COMPARE_WITH_TIMEOUT(item(QStringLiteral("snackBarText"))->property("text").toString(),
                                  QStringLiteral("Eingefügter Text gekürzt: Hier passen höchstens 100000 Zeichen hinein."), 20000);
        // Full: another paste changes nothing.
        QTest::keyClick(m_app->window(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(editorText().size(), 100'000);
        // The clipboard is shared by the whole process, so the huge text is not left there for
        // later slots.
        QGuiApplication::clipboard()->clear();
    }

    // Expects the first chapter to be begun at most and no task of the second to be solved. A new
    // slot placed above this one must not complete a "wh_" task or the whole first chapter.
    void chaptersOpenInOrder()
    {
        open(QStringLiteral("SqlCourseScreen"));
        auto *course = pageModel<SqlCourseScreenModel>();
        // Waits for a filled entry first, because an empty one would pass the "not locked" check
        // below without any chapter loaded.
        QTRY_VERIFY(!entry(course, "chapters", 0).isEmpty());
        QCOMPARE(course->property("chapters").toList().size(), 8);
        QVERIFY(!entry(course, "chapters", 0).value("locked").toBool());
        QVERIFY(entry(course, "chapters", 0).value("subtitle").toString().endsWith(QStringLiteral(" · 8 Aufgaben")));
        QVERIFY(!entry(course, "chapters", 0).value("done").toBool());
        // A locked chapter gives the reason in its subtitle where an open one gives its number of
        // tasks.
        QCOMPARE(entry(course, "chapters", 1).value("subtitle").toString(),
                 QStringLiteral("Zuerst das vorherige Kapitel vollständig abschließen."));
        click(QStringLiteral("sqlChapter1"));
        QVERIFY(m_app->renderFrame());
        QCOMPARE(m_app->currentPage()->objectName(), QStringLiteral("SqlCourseScreen"));
        QVERIFY(item(QStringLiteral("sqlCourseSchema"))->property("text").toString().startsWith(QStringLiteral("Tabellen der Schul-Datenbank:\n\n• dozent")));

        // A chapter with one of its own tasks done stays open before the previous one is finished.
        markSql(QStringLiteral("wh_01"));
        course->reload();
        QTRY_VERIFY(!entry(course, "chapters", 1).value("locked").toBool());
        // One solved task opens its own chapter but not the one after it, since chapter 1 is not
        // finished.
        QVERIFY(entry(course, "chapters", 2).value("locked").toBool());

        // A finished chapter is done and opens the next one.
        for (const SqlTask &task : SqlCatalog::tasksFor(SqlChapter::select))
            markSql(task.id);
        // Tasks solved in an earlier slot were simply marked again; the completed ids are a set,
        // so repeats do not matter.
        course->reload();
        QTRY_VERIFY(entry(course, "chapters", 0).value("done").toBool());
        QVERIFY(!entry(course, "chapters", 1).value("done").toBool());
        shot(QStringLiteral("sql_course"));
        click(QStringLiteral("sqlChapter1"));
        QVERIFY(m_app->waitForPage(QStringLiteral("SqlChapterScreen")));
        // The course page is still on the stack below, so its model can be asked for the title.
        QCOMPARE(m_app->currentPage()->property("title").toString(), course->chapters().value(1).toMap().value("title").toString());
    }

    // From the SQL menu there is no "sql_hub" below a task reached directly: the way back to
    // the SQL menu ends at the first page.
    void menuAndTheWayBackWithoutTheCourseRoute()
    {
        open(QStringLiteral("SqlHubScreen"));
        // Reads as "if the tile is enabled, its page must be registered", so the check holds
        // whether or not the adventure is part of the build.
        QVERIFY(!item(QStringLiteral("sqlHubAdventure"))->isEnabled() || AppNavigator::instance()->isRegistered("VizirirHomeScreen"));
        click(QStringLiteral("sqlHubCourse"));
        QVERIFY(m_app->waitForPage(QStringLiteral("SqlCourseScreen")));

        // open() has closed the hub and the course page by now, so only the menu lies below this
        // task.
        open(QStringLiteral("SqlTaskScreen"), {{QStringLiteral("taskId"), QStringLiteral("dml_01")}});
        auto *vm = pageModel<SqlTaskScreenModel>();
        QCOMPARE(editorText(), QString());
        type(SqlCatalog::byId(QStringLiteral("dml_01"))->solutionSql);
        click(QStringLiteral("sqlCheckButton"));
        QTRY_VERIFY(overlayOpen());
        QVERIFY(vm->result().value("columns").toStringList().contains(QStringLiteral("geburtsjahr")));
        QVERIFY(QMetaObject::invokeMethod(item(QStringLiteral("sqlSuccessOverlaySecondary")), "clicked"));
        QVERIFY(m_app->waitForPage(QStringLiteral("ModuleSelectionScreen")));
        QCOMPARE(m_app->navigatorDepth(), 1);
    }

    // English waits for the language files; a Spanish learner without hers reads German
    // texts over the English tables.
    void languages()
    {
        LocaleProvider::instance()->setMode(QStringLiteral("en"));
        {
            SqlChapterScreenModel chapter;
            // Has to come right after the constructor: the texts load in the background, and the
            // first wait could already bring them in.
            QVERIFY(!chapter.textsReady());
            QTRY_VERIFY(chapter.textsReady());
            QVERIFY(entry(&chapter, "tasks", 0).value("heading").toString().startsWith(QStringLiteral("1.1  ")));
        }
        // The braces end the English model before the language changes, so each model lives under
        // one language only.
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
        {
            SqlChapterScreenModel chapter;
            // German needs no wait; the texts are ready as soon as the model is built.
            QVERIFY(chapter.textsReady());
        }

        SqlI18n::resetForTests();
        // Registers Spanish with no task texts at all. This is done before the switch to "es", so
        // the switch already meets the empty set.
        SqlI18n::setOverlays(QStringLiteral("es"), {});
        LocaleProvider::instance()->setMode(QStringLiteral("es"));
        open(QStringLiteral("SqlTaskScreen"), {{QStringLiteral("taskId"), QStringLiteral("sel_02")}});
        auto *vm = pageModel<SqlTaskScreenModel>();
        QCOMPARE(vm->title(), QStringLiteral("Namen der Dozenten"));
        QTRY_VERIFY(vm->expectedLoaded());
        // Three sources meet on this page: the title falls back to German, the tables fall back to
        // English, and the caption is Spanish because the interface texts are separate from the
        // task texts.
        QCOMPARE(vm->expected().value("columns").toStringList(), (QStringList{"first_name", "last_name"}));
        QVERIFY(vm->expectedCaption().startsWith(QStringLiteral("Así debe verse")));
        click(QStringLiteral("sqlTabOutput"));
        shot(QStringLiteral("sql_task_output_es"));
        // Removes the empty Spanish set again, so that it does not stay in force for later slots.
        SqlI18n::resetForTests();
    }

    void resultGrid_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("shownRows");
        QTest::addColumn<int>("more");
        QTest::newRow("no rows: one row of dashes") << 0 << 1 << 0;
        QTest::newRow("some") << 3 << 3 << 0;
        // Both numbers come from kShownRows, so the row stays right when the limit changes: shown
        // and left-out rows add up to 5000.
        QTest::newRow("long results are cut") << 5000 << SqlTaskScreenModel::kShownRows << 5000 - SqlTaskScreenModel::kShownRows;
    }
    void resultGrid()
    {
        QFETCH(int, rows);
        QFETCH(int, shownRows);
        QFETCH(int, more);
        SqlTableResult table{{"id", "a long column name"}, {}};
        for (int i = 0; i < rows; ++i)
            table.rows << QStringList{QString::number(i), QStringLiteral("x")};
        // tableView() is static and works on plain data, so this slot needs no page.
        const QVariantMap view = SqlTaskScreenModel::tableView(table);
        QCOMPARE(view.value("rows").toList().size(), shownRows);
        QCOMPARE(view.value("more").toInt(), more);
        // The filler row has one dash per column, here two, so the grid keeps its shape without
        // data.
        if (rows == 0)
            QCOMPARE(view.value("rows").toList().first().toStringList(), (QStringList{"—", "—"}));
        // The header "a long column name" has 18 characters and the cells only "x", so the header
        // sets the column's width.
        QCOMPARE(view.value("widths").toList().value(1).toInt(), 18);
        // A result without columns is told apart from one with columns and no rows, which gets the
        // dashes.
        QVERIFY(!SqlTaskScreenModel::tableView({}).value("hasColumns").toBool());
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file;
// without it the class's meta-object code would be missing at link time.
VELTARO_TEST_MAIN(TestSqlCourseScreens)
#include "tst_sql_course_screens.moc"
