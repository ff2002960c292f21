/*
 * Drives the console course, chapter and task pages in one running app window and checks both what
 * the page models report and what clicks and keys do. One harness serves the whole class, and each
 * screen test goes back to the root page before it pushes its own, so pages start afresh while
 * solved tasks stay recorded. Visible items are found by object name for input; models are found
 * below the current page, for reading properties and running lines directly. Many results arrive
 * later, so waiting checks stand between an action and whatever depends on it. A warning collected
 * during a test fails that test.
 */
#include "support/test_main.h"
#include "app_navigator.h"
#include "providers/locale_provider.h"
#include "screen_registry.h"
#include "services/course_catalogs.h"
#include "services/task_progress_store.h"
#include "support/app_harness.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Depth-first walk along the visual tree, each child before its own descendants. The visual tree
// is not the QObject tree, so items are met here whoever owns them. The starting item itself is
// not added.
void collectItems(QQuickItem *item, QList<QQuickItem *> &items)
{
    for (QQuickItem *child : item->childItems()) {
        items.append(child);
        collectItems(child, items);
    }
}

// Runs an event loop until the store's coroutine has finished, so tests can compare a plain value.
QSet<QString> completedLinux()
{
    return QCoro::waitFor(TaskProgressStore::instance().completedLinuxIds());
}

} // namespace

// The console course, chapter and task screens driven in the real root frame.
class TestConsoleScreens : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    // Holds the QML page registered for the start screen. The folder is deleted with this object,
    // so it has to outlive the app that loads from it.
    QTemporaryDir m_stubs;
    std::unique_ptr<WarningCollector> m_collector;
    // Declared last and therefore destroyed first, while the folders and the collector still
    // exist.
    std::unique_ptr<AppHarness> m_app;

    // Searches from the window's content item, so items outside the current page count too.
    // isVisible() is false when an ancestor is hidden, which skips items of the same name on
    // hidden pages. Returns null when nothing matches; click() turns that into a failure.
    QQuickItem *item(const QString &objectName) const
    {
        QList<QQuickItem *> items;
        collectItems(m_app->window()->contentItem(), items);
        for (QQuickItem *i : items)
            if (i->objectName() == objectName && i->isVisible())
                return i;
        return nullptr;
    }

    // Models are not visual items, so item() cannot find them. The search covers the current page
    // only: after a page change the model has to be fetched again.
    QObject *model(const QString &objectName) const { return m_app->currentPage()->findChild<QObject *>(objectName); }

    // The checks return from this helper, not from the calling test.
    void click(QQuickItem *target)
    {
        QVERIFY(target);
        QVERIFY(m_app->clickCentre(target));
    }

    // Pops down to the root page, which stays at depth 1, then pushes the screen. The frame
    // rendered at the end comes before tests look for visible items.
    void open(const QString &screen, const QVariantMap &properties = {})
    {
        while (m_app->navigatorDepth() > 1)
            AppNavigator::instance()->pop();
        QTRY_COMPARE(m_app->navigatorDepth(), 1);
        QVERIFY(AppNavigator::instance()->push(screen, properties));
        QVERIFY(m_app->waitForPage(screen));
        QVERIFY(m_app->renderFrame());
    }

    // A page without the overlay counts as closed, so this can also be asked after the task page
    // was left.
    bool overlayOpen() const
    {
        QObject *overlay = m_app->currentPage()->findChild<QObject *>(QStringLiteral("sqlSuccessOverlay"));
        return overlay && overlay->property("opened").toBool();
    }

    // Goes straight to the model, past the input field, so it works while the field is disabled.
    // runLine is looked up by name at run time; the compiler does not notice a rename.
    void run(QObject *vm, const QString &line) { QMetaObject::invokeMethod(vm, "runLine", Q_ARG(QString, line)); }

    // Empty both when nothing has the focus and when the focused item has no object name.
    QString focusedName() const
    {
        QQuickItem *focus = m_app->window()->activeFocusItem();
        return focus ? focus->objectName() : QString();
    }
    // Tab as a keyboard user presses it, until the named item has the focus.
    bool tabTo(const QString &name, int maxSteps = 40)
    {
        // Presses nothing if the item already has the focus. The step limit ends the loop when Tab
        // never reaches the name, and the short wait lets each focus change happen before the next
        // look.
        for (int i = 0; i < maxSteps && focusedName() != name; ++i) {
            QTest::keyClick(m_app->window(), Qt::Key_Tab);
            QTest::qWait(30);
        }
        return focusedName() == name;
    }
    void key(Qt::Key k)
    {
        QTest::keyClick(m_app->window(), k);
        QTest::qWait(30);
    }
    // The focused control draws its ring.
    bool focusRingShown() const
    {
        QQuickItem *focus = m_app->window()->activeFocusItem();
        if (!focus)
            return false;
        // A control without a ring gives an empty list, for which any_of is false.
        const QList<QQuickItem *> rings = focus->findChildren<QQuickItem *>(QStringLiteral("focusRing"));
        return std::any_of(rings.cbegin(), rings.cend(), [](QQuickItem *ring) { return ring->isVisible(); });
    }

private Q_SLOTS:
    // The order matters: the start page must be registered and the language set before the harness
    // starts, because start-up loads that page and the tests compare German texts.
    void initTestCase()
    {
        m_collector = std::make_unique<WarningCollector>();
        const QString stub = m_stubs.filePath(QStringLiteral("Menu.qml"));
        QFile file(stub);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A nearly empty page under the start screen's name, so the app has a root page to return
        // to without loading the real one.
        file.write("import QtQuick\nimport QtQuick.Controls\nPage { objectName: \"ModuleSelectionScreen\" }\n");
        file.close();
        ScreenRegistry::registerScreenUrl(QStringLiteral("ModuleSelectionScreen"), QUrl::fromLocalFile(stub));
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        QVERIFY(m_app->waitForPage(QStringLiteral("ModuleSelectionScreen"), 5000));
    }

    // Ends the app explicitly, while the collector, the folders and the page file are still there.
    void cleanupTestCase() { m_app.reset(); }

    // Also drops what start-up collected, so cleanup() judges the warnings of one test alone.
    void init() { m_collector->clear(); }
    void cleanup() { QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n'))); }

    // Follows one task through its states: unsolved, solved with the card open, solved with the
    // card closed, reset, solved again, left. The model pointer stays usable because the page is
    // not left before the end.
    void linuxTaskRunsToTheOverlay()
    {
        open(QStringLiteral("LinuxTaskScreen"), {{QStringLiteral("taskId"), QStringLiteral("nav_01")}});
        QObject *vm = model(QStringLiteral("consoleTaskModel"));
        QVERIFY(vm);
        QCOMPARE(vm->property("title").toString(), QStringLiteral("Wo bin ich? (pwd)"));
        QCOMPARE(vm->property("lines").toStringList(), (QStringList{"Linux Veltaro 6.1.0", "Type \"help\" for available commands.", ""}));
        QCOMPARE(item(QStringLiteral("consoleTerminalHeader"))->property("text").toString(), QStringLiteral("Terminal"));
        QCOMPARE(item(QStringLiteral("consoleTaskHintText"))->property("text").toString(),
                 QStringLiteral("Tipp: Der Befehl zeigt, in welchem Ordner du gerade stehst."));

        // A blank line echoes the prompt with what was typed, and checks nothing.
        run(vm, QStringLiteral("  "));
        // The prompt ends in one blank and two were typed, so three follow the dollar sign.
        QCOMPARE(vm->property("lines").toStringList().last(), QStringLiteral("user@Veltaro:~$   "));
        QVERIFY(!vm->property("busy").toBool());

        // Typed into the terminal's input.
        click(item(QStringLiteral("consoleInput")));
        for (const char c : {'p', 'w', 'd'})
            QTest::keyClick(m_app->window(), c);
        QTest::keyClick(m_app->window(), Qt::Key_Return);
        QTRY_VERIFY(overlayOpen());
        const QStringList lines = vm->property("lines").toStringList();
        // The echoed line and its output are separate entries. The entry has lost its final line
        // break, while lastOutput keeps it.
        QCOMPARE(lines.mid(lines.size() - 2), (QStringList{"user@Veltaro:~$ pwd", "/home/user"}));
        QCOMPARE(vm->property("lastOutput").toString(), QStringLiteral("/home/user\n"));
        QCOMPARE(vm->property("statusText").toString(), QStringLiteral("Richtig – Aufgabe geschafft!"));
        QVERIFY(completedLinux().contains(QStringLiteral("nav_01")));
        QVERIFY(m_app->renderFrame());

        // While the pass is open, lines still run but nothing is checked again.
        run(vm, QStringLiteral("pwd"));
        QVERIFY(vm->property("busy").toBool());
        click(item(QStringLiteral("sqlSuccessOverlayStay")));
        // busy and passed are separate: closing the card ends busy, but passed stays true and
        // keeps the input shut.
        QTRY_VERIFY(!vm->property("busy").toBool());
        QVERIFY(!overlayOpen());
        QVERIFY(vm->property("passed").toBool());
        QVERIFY(!item(QStringLiteral("consoleInput"))->isEnabled());
        QVERIFY(item(QStringLiteral("consoleBackToList")));
        // The input that had the keys is shut now: the page takes them, Escape still reaches it.
        QTRY_VERIFY2(m_app->pageHoldsKeys(), qPrintable(focusedName()));
        // The field is disabled, so the line is given to the model itself: a solved model must not
        // open the card again.
        run(vm, QStringLiteral("pwd"));
        QVERIFY(!overlayOpen() && !vm->property("busy").toBool());

        // A reset opens the input again; passing again shows the card again.
        click(item(QStringLiteral("consoleResetButton")));
        QTRY_VERIFY(item(QStringLiteral("consoleInput")) && item(QStringLiteral("consoleInput"))->isEnabled());
        // Back to the three starting lines: two of greeting and an empty one.
        QCOMPARE(vm->property("lines").toStringList().size(), 3);
        QVERIFY(vm->property("statusText").toString().isEmpty());
        run(vm, QStringLiteral("pwd"));
        QTRY_VERIFY(overlayOpen());
        // The same id solved twice is still one entry.
        QCOMPARE(completedLinux().size(), 1);
        // The task was pushed directly onto the root page, so continuing ends there. Opened from a
        // chapter, it returns to the chapter instead.
        click(item(QStringLiteral("sqlSuccessOverlayContinue")));
        QVERIFY(m_app->waitForPage(QStringLiteral("ModuleSelectionScreen")));
    }

    void promptTerminalCleanUpAndClear()
    {
        open(QStringLiteral("CmdTaskScreen"), {{QStringLiteral("taskId"), QStringLiteral("cmd_nav_02")}});
        QObject *vm = model(QStringLiteral("consoleTaskModel"));
        QCOMPARE(vm->property("promptText").toString(), QStringLiteral("C:\\Users\\user>"));
        QCOMPARE(vm->property("lines").toStringList().size(), 6);
        run(vm, QStringLiteral("type Documents\\notes.txt"));
        // Output of several lines is one entry, joined by plain line feeds, although lastOutput
        // ends in a carriage return and line feed.
        QCOMPARE(vm->property("lines").toStringList().last(), QStringLiteral("Meeting notes\n- CMD basics\n- Practice cd and dir"));
        QVERIFY(vm->property("lastOutput").toString().endsWith(QStringLiteral("\r\n")));
        run(vm, QStringLiteral("cls"));
        QVERIFY(vm->property("lines").toStringList().isEmpty());
        QVERIFY(vm->property("lastOutput").toString().isEmpty());
        run(vm, QStringLiteral("cd Documents"));
        QTRY_VERIFY(overlayOpen());
        QCOMPARE(vm->property("promptText").toString(), QStringLiteral("C:\\Users\\user\\Documents>"));
        click(item(QStringLiteral("sqlSuccessOverlayStay")));
        QTRY_VERIFY(!overlayOpen());

        open(QStringLiteral("GitTaskScreen"), {{QStringLiteral("taskId"), QStringLiteral("git_b02")}});
        // A new page is on top, so the earlier model pointer must not be used any more.
        vm = model(QStringLiteral("consoleTaskModel"));
        // Neither the prompt nor the task's result reacts to a new branch.
        run(vm, QStringLiteral("git switch -c x"));
        QCOMPARE(vm->property("promptText").toString(), QStringLiteral("user@Veltaro:~/project$ "));
        QVERIFY(!overlayOpen());
    }

    // Needs the first git task unsolved at the start. Qt Test runs slots in declaration order, so
    // a test that solves it, such as coursePathByKeyboard(), has to come later.
    void chaptersAndTasksOpenInOrder()
    {
        open(QStringLiteral("GitCourseScreen"));
        QObject *course = model(QStringLiteral("consoleCourseModel"));
        QTRY_VERIFY(course->property("textsReady").toBool());
        QTRY_VERIFY(item(QStringLiteral("consoleChapter1")));
        QVariantList chapters = course->property("chapters").toList();
        QCOMPARE(chapters.size(), 5);
        QCOMPARE(chapters[0].toMap().value("subtitle").toString(), QStringLiteral("init, status – Repo verstehen · 3 Aufgaben"));
        QVERIFY(!chapters[0].toMap().value("locked").toBool());
        // A locked chapter shows the condition for opening it in place of its usual subtitle.
        QCOMPARE(chapters[1].toMap().value("subtitle").toString(), QStringLiteral("Zuerst das vorherige Kapitel vollständig abschließen."));
        click(item(QStringLiteral("consoleChapter1")));  // locked: stays
        // Gives a page change, had the click started one, a chance to show before the name is
        // compared.
        QVERIFY(m_app->renderFrame());
        QCOMPARE(m_app->currentPage()->objectName(), QStringLiteral("GitCourseScreen"));

        click(item(QStringLiteral("consoleChapter0")));
        QVERIFY(m_app->waitForPage(QStringLiteral("GitChapterScreen")));
        QObject *chapter = model(QStringLiteral("consoleChapterModel"));
        QTRY_VERIFY(chapter->property("textsReady").toBool());
        QVariantList tasks = chapter->property("tasks").toList();
        // Headings count from one, object names and list positions from zero: chapter 0, task 0
        // reads 1.1.
        QCOMPARE(tasks[0].toMap().value("heading").toString(), QStringLiteral("1.1  Repository anlegen"));
        QVERIFY(tasks[1].toMap().value("locked").toBool());
        QTRY_VERIFY(item(QStringLiteral("consoleTask0")));
        click(item(QStringLiteral("consoleTask0")));
        QVERIFY(m_app->waitForPage(QStringLiteral("GitTaskScreen")));
        run(model(QStringLiteral("consoleTaskModel")), QStringLiteral("git init"));
        QTRY_VERIFY(overlayOpen());
        click(item(QStringLiteral("sqlSuccessOverlayContinue")));
        QVERIFY(m_app->waitForPage(QStringLiteral("GitChapterScreen")));
        chapter = model(QStringLiteral("consoleChapterModel"));
        // Progress reaches the list a little later, hence the wait. Solving task 0 opens task 1
        // but not task 2.
        QTRY_VERIFY(!chapter->property("tasks").toList()[1].toMap().value("locked").toBool());
        QVERIFY(chapter->property("tasks").toList()[0].toMap().value("done").toBool());
        QVERIFY(chapter->property("tasks").toList()[2].toMap().value("locked").toBool());
    }

    // A keyboard user: Tab reaches the chapter and task tiles and Enter opens them; the success
    // card takes the focus, keeps Tab among its own buttons and continues on Enter.
    void coursePathByKeyboard()
    {
        open(QStringLiteral("GitCourseScreen"));
        QObject *course = model(QStringLiteral("consoleCourseModel"));
        QTRY_VERIFY(course->property("textsReady").toBool());
        QTRY_VERIFY(item(QStringLiteral("consoleChapter0")));
        QVERIFY2(tabTo(QStringLiteral("consoleChapter0")), qPrintable(focusedName()));
        QVERIFY(focusRingShown());
        key(Qt::Key_Return);
        QVERIFY(m_app->waitForPage(QStringLiteral("GitChapterScreen")));
        QTRY_VERIFY(item(QStringLiteral("consoleTask0")));
        QVERIFY2(tabTo(QStringLiteral("consoleTask0")), qPrintable(focusedName()));
        // Key_Enter is the keypad key and Key_Return the main one; both have to open a tile.
        key(Qt::Key_Enter);
        QVERIFY(m_app->waitForPage(QStringLiteral("GitTaskScreen")));

        run(model(QStringLiteral("consoleTaskModel")), QStringLiteral("git init"));
        QTRY_VERIFY(overlayOpen());
        QTRY_COMPARE(focusedName(), QStringLiteral("sqlSuccessOverlayContinue"));
        QStringList visited;
        // Six steps over two buttons make three full rounds. The focus starts on Continue, so the
        // first step lands on Stay and the last on Continue again.
        for (int i = 0; i < 6; ++i) {
            key(Qt::Key_Tab);
            visited.append(focusedName());
        }
        QCOMPARE(visited, (QStringList{"sqlSuccessOverlayStay", "sqlSuccessOverlayContinue", "sqlSuccessOverlayStay",
                                       "sqlSuccessOverlayContinue", "sqlSuccessOverlayStay", "sqlSuccessOverlayContinue"}));
        QVERIFY(focusRingShown());
        key(Qt::Key_Backtab);
        QCOMPARE(focusedName(), QStringLiteral("sqlSuccessOverlayStay"));
        // Moves from Stay back to Continue, so that the Return below continues and does not just
        // close the card.
        key(Qt::Key_Tab);
        key(Qt::Key_Return);
        QVERIFY(m_app->waitForPage(QStringLiteral("GitChapterScreen")));
        QTRY_VERIFY(model(QStringLiteral("consoleChapterModel"))->property("tasks").toList()[0].toMap().value("done").toBool());
    }

    // Fixed totals: adding or removing a task means changing them here and in the catalogue test.
    void completionCountsTheWholeCatalogue()
    {
        QCOMPARE(CourseCatalogs::linuxTaskIds().size(), 24);
        QCOMPARE(CourseCatalogs::cmdTaskIds().size(), 18);
        QCOMPARE(CourseCatalogs::gitTaskIds().size(), 15);
        QCOMPARE(CourseCatalogs::gitTaskIds().first(), QStringLiteral("git_b01"));
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code is included
// after it.
VELTARO_TEST_MAIN(TestConsoleScreens)
#include "tst_console_screens.moc"
