/*
 * Drives the programming screens inside the running app with real clicks and key presses, then
 * checks the page models, the stores and the visible items. One app instance is started for the
 * whole class, so the navigator, the language, the stored progress and the experience total carry
 * over from one test to the next. The helpers absorb most of that: `open` returns to the root page
 * before pushing a screen, and `openTask` builds on it to hand back a ready task model. Progress
 * is not reset, which ties the first test to its place ahead of the others that solve the shared
 * task. Two tests work on the list and order models directly, and the exam test builds its page
 * outside the navigator.
 */
#include "support/test_main.h"

#include "app_navigator.h"
#include "data/programming_catalog.h"
#include "exam/instructor_exam.h"
#include "providers/locale_provider.h"
#include "screen_registry.h"
#include "screens/programming_lists.h"
#include "screens/programming_screens.h"
#include "services/beruf_filter_store.h"
#include "services/player_xp_store.h"
#include "services/task_progress_store.h"
#include "support/app_harness.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"

#include <QClipboard>
#include <QCoro/QCoroTask>
#include <QFontInfo>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The tests rely on three traits of this task: its starter fails, its C# model solution passes,
// and it stands first in the easy `ae` list, where the first entry's mark is checked.
const QString kTask = u"ae_easy_even_odd"_s;

// Blocks on the store's coroutine until the ids have arrived, so the result can be used in a plain
// condition or polled by QTRY_VERIFY.
bool completed(const QString &id)
{
    return QCoro::waitFor(TaskProgressStore::instance().completedProgrammingIds()).contains(id);
}

} // namespace

// The programming hub, task list, task page, overlays and cheat sheet in the real root frame.
class TestProgrammingScreens : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    // Created before the app and, as the earlier member, destroyed after it, so it is there for as
    // long as the app can emit warnings.
    std::unique_ptr<WarningCollector> m_collector;
    std::unique_ptr<AppHarness> m_app;

    // Looks on the current page first, because pages lower in the stack may hold items of the same
    // name. Dialogs and overlays outside the page are found by the second, window-wide search.
    // Gives null when neither search finds the name.
    QQuickItem *item(const QString &name) const
    {
        if (m_app->currentPage()) {
            if (QQuickItem *onPage = m_app->findVisual(name, m_app->currentPage()))
                return onPage;
        }
        return m_app->findVisual(name);
    }
    void click(const QString &name)
    {
        QQuickItem *target = nullptr;
        // The lookup sits inside the polled condition so that it runs again on each try. An item
        // that is created, shown or enabled a little later is still picked up, and `target` holds
        // the latest match.
        QTRY_VERIFY2((target = item(name)) && target->isVisible() && target->isEnabled(), qPrintable(name));
        QTest::qWait(350); // pages slide in
        QVERIFY(m_app->clickCentre(target));
    }
    // Brings the app back to the root page and then pushes the screen, so a test does not depend
    // on where the previous one stopped. Level-up cards left over from an earlier pass are closed
    // before anything else.
    void open(const QString &screen, const QVariantMap &properties = {})
    {
        QVERIFY(m_app->closeLevelUpCards());
        // Ends only when the depth reads 1, so it counts on each pop lowering `navigatorDepth`.
        while (m_app->navigatorDepth() > 1)
            AppNavigator::instance()->pop();
        QTRY_COMPARE(m_app->navigatorDepth(), 1);
        QVERIFY(AppNavigator::instance()->push(screen, properties));
        QVERIFY(m_app->waitForPage(screen));
        QVERIFY(m_app->renderFrame());
    }
    // Opens a task and waits until its model reports ready. The result is null when the page
    // carries no such model or the wait times out, so callers check it before use. The model
    // belongs to the opened page: fetch it again after leaving that page.
    ProgrammingTaskScreenModel *openTask(const QString &id, const QVariantMap &more = {})
    {
        QVariantMap properties = more;
        // Inserted last, so `id` replaces any `taskId` already present in `more`.
        properties.insert(u"taskId"_s, id);
        open(u"ProgrammingTaskScreen"_s, properties);
        auto *vm = m_app->currentPage()->property("model").value<ProgrammingTaskScreenModel *>();
        if (!vm || !QTest::qWaitFor([vm] { return vm->ready(); }))
            return nullptr;
        m_app->renderFrame();
        return vm;
    }
    QQuickItem *field() const { return item(u"programmingCodeField"_s); }
    // Replaces the editor's text as typing would.
    void setEditorText(const QString &text)
    {
        QQuickItem *f = field();
        QVERIFY(f);
        f->setProperty("text", text);
        // Runs the event loop briefly so that handlers of the text change have finished before the
        // caller clicks or reads the model.
        QTest::qWait(20);
    }
    // False both for an item that does not exist and for one that is hidden. `!shown(...)`
    // therefore holds whether a closed overlay is unloaded or merely invisible.
    bool shown(const QString &name) const
    {
        QQuickItem *i = item(name);
        return i && i->isVisible();
    }
    // The frame is rendered and checked on every run. The image is written only when the
    // environment variable names a directory, so a normal run leaves no files behind.
    void shot(const QString &name)
    {
        QVERIFY(m_app->renderFrame());
        const QString dir = qEnvironmentVariable("VELTARO_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            m_app->grab().save(dir + u'/' + name + u".png"_s);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_collector = std::make_unique<WarningCollector>();
        // Set before the app starts, since many checks compare the German texts word for word.
        LocaleProvider::instance()->setMode(u"de"_s);
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        QVERIFY(m_app->waitForPage(u"ModuleSelectionScreen"_s, 5000));
        m_app->window()->resize(900, 1300);
    }
    // Ends the app while the warning collector still exists.
    void cleanupTestCase() { m_app.reset(); }
    void init() { m_collector->clear(); }
    // Warnings are a failure of their own: a test whose checks all passed still fails if a warning
    // arrived since `init` emptied the collector.
    void cleanup() { QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n'))); }

    // Hub → difficulty → list → task; the model solution passes, experience comes once, the
    // overlay leads back to the list, which shows the mark.
    void walkFromTheHubToAPassAndBack()
    {
        open(u"AufgabenHubScreen"_s);
        click(u"hubTile_ProgrammingTrackScreen"_s);
        QVERIFY(m_app->waitForPage(u"ProgrammingTrackScreen"_s));
        shot(u"programming_hub"_s);
        click(u"hubTile_ProgrammingDifficultyScreen"_s); // the first track: system integration
        QVERIFY(m_app->waitForPage(u"ProgrammingDifficultyScreen"_s));
        // The hub lists the difficulty screen twice and the tile name carries only the screen, so
        // the click takes the first match, which is the `fisi` track.
        QCOMPARE(m_app->currentPage()->property("track").toString(), u"fisi"_s);
        AppNavigator::instance()->pop();
        QTRY_VERIFY(m_app->waitForPage(u"ProgrammingTrackScreen"_s));

        // The second tile shares its name with the first, so the `ae` track is opened by pushing
        // the screen with its property instead of clicking.
        QVERIFY(AppNavigator::instance()->push(u"ProgrammingDifficultyScreen"_s, {{u"track"_s, u"ae"_s}}));
        QVERIFY(m_app->waitForPage(u"ProgrammingDifficultyScreen"_s));
        click(u"programmingDifficulty_easy"_s);
        QVERIFY(m_app->waitForPage(u"ProgrammingTaskListScreen"_s));
        auto *list = m_app->currentPage()->property("model").value<ProgrammingTaskListModel *>();
        QVERIFY(list);
        QTRY_VERIFY(list->ready());
        // The expected count comes from the catalogue, so adding a task to it does not break this
        // check.
        QCOMPARE(list->tasks().size(), ProgrammingCatalog::filter(ProgrammingTrack::ae, ProgrammingDifficulty::easy).size());
        // Holds only while nothing has solved this task yet, which is why this test has to run
        // before the others that pass it.
        QCOMPARE(list->tasks().first().toMap().value(u"done"_s).toBool(), false);
        shot(u"programming_list"_s);

        click(u"programmingTask_"_s + kTask);
        QVERIFY(m_app->waitForPage(u"ProgrammingTaskScreen"_s));
        auto *vm = m_app->currentPage()->property("model").value<ProgrammingTaskScreenModel *>();
        QTRY_VERIFY(vm->ready());
        // Read before the run, as the check further down only asks for growth and not for a fixed
        // amount.
        const qint64 xpBefore = PlayerXpStore::instance().total();
        setEditorText(*ProgrammingSolutions::code(kTask, CodeLanguage::csharp));
        shot(u"programming_task"_s);
        click(u"programmingRunButton"_s);
        QTRY_VERIFY(shown(u"sqlSuccessOverlayTitle"_s));
        QVERIFY(PlayerXpStore::instance().total() > xpBefore);
        // Polled, because the mark may reach the store after the overlay is already visible.
        QTRY_VERIFY(completed(kTask));
        QCOMPARE(vm->statusText(), u"Alle Unit-Tests bestanden!"_s);
        QVERIFY(vm->statusGood());
        shot(u"programming_success"_s);

        // A second pass earns nothing.
        QVERIFY(m_app->closeLevelUpCards());
        click(u"sqlSuccessOverlayStay"_s);
        QTRY_VERIFY(!shown(u"sqlSuccessOverlayTitle"_s));
        // Taken once the first pass is fully settled. The second run must then leave the total
        // exactly here, although it shows the same success overlay.
        const qint64 xpAfterFirst = PlayerXpStore::instance().total();
        click(u"programmingRunButton"_s);
        QTRY_VERIFY(shown(u"sqlSuccessOverlayTitle"_s));
        QCOMPARE(PlayerXpStore::instance().total(), xpAfterFirst);

        click(u"sqlSuccessOverlayContinue"_s);
        QVERIFY(m_app->waitForPage(u"ProgrammingTaskListScreen"_s));
        // `list` was fetched before the task page was pushed. Its page stayed in the stack
        // underneath, so this is the same model, and it has to pick up the new mark by itself
        // without being reopened.
        QTRY_VERIFY(list->tasks().first().toMap().value(u"done"_s).toBool());
    }

    // The starter fails: the overlay lists every failed label and drops the message; the
    // banner and red tiles stay on the page.
    void failingRunListsTheFailedTests()
    {
        ProgrammingTaskScreenModel *vm = openTask(kTask);
        QVERIFY(vm);
        click(u"programmingRunButton"_s);
        QTRY_VERIFY(shown(u"programmingFailTitle"_s));
        QStringList failed;
        // The expected labels are gathered from the model's own results in their order, so the
        // overlay must show the same labels in the same sequence, with none left out.
        for (const QVariant &r : vm->results()) {
            if (!r.toMap().value(u"passed"_s).toBool())
                failed << r.toMap().value(u"label"_s).toString();
        }
        QVERIFY(!failed.isEmpty());
        QObject *overlay = m_app->currentPage()->findChild<QObject *>(u"programmingFailOverlay"_s);
        QCOMPARE(overlay->property("failedLabels").toStringList(), failed);
        QVERIFY(shown(u"programmingFailHeading"_s));
        // Heading and message exclude each other: failed unit tests give the heading with labels,
        // while a wrong block order gives only the message, as the block panel test checks.
        QVERIFY(!shown(u"programmingFailMessage"_s));
        QCOMPARE(vm->statusText(), u"Noch nicht alle Tests bestanden. Passe deinen Code an."_s);
        QVERIFY(!vm->statusGood());
        QTest::qWait(300);
        shot(u"programming_fail"_s);
        click(u"programmingFailBack"_s);
        QTRY_VERIFY(!shown(u"programmingFailTitle"_s));
        QVERIFY(shown(u"programmingStatusBanner"_s));
        QVERIFY(item(u"programmingResultTile"_s));

        // An emptied editor is checked as it is, then shows the starter again.
        setEditorText(QString());
        click(u"programmingRunButton"_s);
        QTRY_VERIFY(shown(u"programmingFailTitle"_s));
        click(u"programmingFailBack"_s);
        // A task opened without further properties starts in C#, hence the C# starter as the
        // expected text.
        QTRY_COMPARE(field()->property("text").toString(), ProgrammingCatalog::byId(kTask)->starters.value(CodeLanguage::csharp).code);
    }

    // Language chips: another language loads its starter; the selected chip again reloads it
    // (after asking for the typed code) and clears the feedback; pseudocode shows the blocks, which pass in solution order.
    void languagesAndTheBlockPanel()
    {
        ProgrammingTaskScreenModel *vm = openTask(kTask);
        QVERIFY(vm);
        const ProgrammingTask &task = *ProgrammingCatalog::byId(kTask);
        // Chip 2 selects Java, as the starter loaded next confirms, and chip 3 further down
        // selects pseudocode.
        click(u"programmingLanguageChip2"_s);
        QTRY_COMPARE(field()->property("text").toString(), task.starters.value(CodeLanguage::java).code);
        // Differs from the Java starter, so it fails the run and also counts as typed code that
        // must not vanish without a question.
        setEditorText(u"class X {}"_s);
        click(u"programmingRunButton"_s);
        QTRY_VERIFY(shown(u"programmingFailTitle"_s));
        click(u"programmingFailBack"_s);
        QTRY_VERIFY(!shown(u"programmingFailTitle"_s));
        QVERIFY(!vm->statusText().isEmpty());
        // The typed code is asked for before the starter replaces it.
        click(u"programmingLanguageChip2"_s);
        QQuickItem *discard = nullptr;
        QTRY_VERIFY((discard = m_app->findVisual(u"discardChangesDiscard"_s)) && discard->isVisible());
        // The question alone changes nothing: the typed code stays in the field until the answer
        // is given.
        QCOMPARE(field()->property("text").toString(), u"class X {}"_s);
        click(u"discardChangesDiscard"_s);
        // Waits until the button is gone from the tree, not just hidden, so that later lookups
        // cannot meet the old dialog.
        QTRY_VERIFY(!m_app->findVisual(u"discardChangesDiscard"_s));
        QTRY_COMPARE(field()->property("text").toString(), task.starters.value(CodeLanguage::java).code);
        QVERIFY(vm->statusText().isEmpty());
        QVERIFY(!vm->hasResults());

        click(u"programmingLanguageChip3"_s);
        QTRY_VERIFY(shown(u"pseudocodeReorderPanel"_s));
        QQuickItem *panel = item(u"pseudocodeReorderPanel"_s);
        // The panel must not open already solved, or the wrong-order run below would pass.
        QVERIFY(panel->property("orderedIds").toStringList() != task.pseudocodeSolution);
        shot(u"programming_blocks"_s);
        // Wrong order first.
        click(u"programmingRunButton"_s);
        QTRY_VERIFY(shown(u"programmingFailMessage"_s));
        QVERIFY(!shown(u"programmingFailHeading"_s));
        click(u"programmingFailBack"_s);
        QTRY_VERIFY(!shown(u"programmingFailTitle"_s));
        // The first card dragged by its handle below the second, with the mouse: it moves
        // there, and neither stays greyed nor leaves the drop line behind.
        {
            const QStringList before = panel->property("orderedIds").toStringList();
            QQuickItem *first = item(u"pseudocodeBlock_"_s + before.at(0));
            QQuickItem *second = item(u"pseudocodeBlock_"_s + before.at(1));
            QQuickItem *grip = first->findChild<QQuickItem *>(u"pseudocodeDragHandle"_s);
            QVERIFY(grip);
            // The drag runs from the middle of the handle to 4 pixels above the lower edge of the
            // second card, which is far enough down to count as a drop behind it. The x position
            // stays the same, so the movement is purely vertical.
            const QPointF from = grip->mapToScene(QPointF(grip->width() / 2, grip->height() / 2));
            const QPointF below = second->mapToScene(QPointF(0, second->height() - 4));
            m_app->glide(from, QPointF(from.x(), below.y()), 4, true);
            QStringList moved = before;
            // QStringList::move takes the index after the entry is lifted out, so x, y, z becomes
            // y, x, z.
            moved.move(0, 1);
            QTRY_COMPARE(panel->property("orderedIds").toStringList(), moved);
            QVERIFY(m_app->renderFrame());
            QCOMPARE(item(u"pseudocodeBlock_"_s + before.at(0))->opacity(), 1.0);
        }
        // Moved into the solution order card by card.
        for (int i = 0; i < task.pseudocodeSolution.size(); ++i) {
            // Before step i the first i cards are already right, so the wanted card sits at i or
            // below and only ever moves up. With the solution a, b, c and the order c, a, b: a
            // moves from 1 to 0, giving a, c, b, then b moves from 2 to 1, giving a, b, c.
            const int at = panel->property("orderedIds").toStringList().indexOf(task.pseudocodeSolution[i]);
            QVERIFY(QMetaObject::invokeMethod(panel->findChild<QObject *>(u"pseudocodeOrder"_s), "move", Q_ARG(int, at),
                                              Q_ARG(int, i)));
        }
        QCOMPARE(panel->property("orderedIds").toStringList(), task.pseudocodeSolution);
        click(u"programmingRunButton"_s);
        QTRY_VERIFY(shown(u"sqlSuccessOverlayTitle"_s));
        QCOMPARE(vm->statusText(), u"Richtige Reihenfolge – gut gemacht!"_s);
        QVERIFY(m_app->closeLevelUpCards());
        click(u"sqlSuccessOverlayStay"_s);
        QTRY_VERIFY(!shown(u"sqlSuccessOverlayTitle"_s));
    }

    // Placeholder comments go when the caret enters one; Tab gives two blanks.
    void editorAidsInTheField()
    {
        QVERIFY(openTask(kTask));
        QQuickItem *f = field();
        const QString text = u"void M()\n{\n    // Hier dein Code\n}"_s;
        setEditorText(text);
        // Index 18 lies inside the comment, which starts at 15 behind four blanks. Only the
        // comment goes, the blanks stay, and the caret ends at 15.
        f->setProperty("cursorPosition", text.indexOf(u"Hier"_s));
        QTRY_COMPARE(f->property("text").toString(), u"void M()\n{\n    \n}"_s);
        QCOMPARE(f->property("cursorPosition").toInt(), int(u"void M()\n{\n    "_s.size()));
        f->forceActiveFocus();
        // The line grows from four blanks to six. Focus must remain in the field, as Tab would
        // otherwise move on to the next item.
        QTest::keyClick(m_app->window(), Qt::Key_Tab);
        QTRY_COMPARE(f->property("text").toString(), u"void M()\n{\n      \n}"_s);
        QVERIFY(f->hasActiveFocus());
    }

    // Escape with typed code asks before the code goes: staying keeps it, discarding leaves.
    // Only the starter (its placeholder taken out) leaves at once.
    void escapeWithTypedCodeAsks()
    {
        ProgrammingTaskScreenModel *vm = openTask(kTask);
        QVERIFY(vm);
        QQuickItem *f = field();
        f->forceActiveFocus();
        QTRY_VERIFY(f->hasActiveFocus());
        QVERIFY(!vm->holdsTypedCode());
        // The caret goes to the very end, past the closing brace, so typing does not enter the
        // placeholder and the text can later be checked with `endsWith`.
        f->setProperty("cursorPosition", f->property("length").toInt());
        for (const char c : QByteArrayLiteral("int x;"))
            QTest::keyClick(m_app->window(), c);
        QTRY_VERIFY(vm->holdsTypedCode());
        // Kept to tell a page that is still open (same depth) from one that has been left (one
        // less).
        const int depth = m_app->navigatorDepth();

        QTest::keyClick(m_app->window(), Qt::Key_Escape);
        QQuickItem *stay = nullptr;
        QTRY_VERIFY((stay = m_app->findVisual(u"discardChangesStay"_s)) && stay->isVisible());
        QCOMPARE(m_app->navigatorDepth(), depth);
        click(u"discardChangesStay"_s);
        QTRY_VERIFY(!m_app->findVisual(u"discardChangesStay"_s));
        QVERIFY(f->property("text").toString().endsWith(u"int x;"_s));
        // Focus has to return to the field after the dialog closes, so that typing and the next
        // Escape reach the page again.
        QTRY_VERIFY(f->hasActiveFocus());

        QTest::keyClick(m_app->window(), Qt::Key_Escape);
        click(u"discardChangesDiscard"_s);
        QTRY_COMPARE(m_app->navigatorDepth(), depth - 1);

        // The earlier page has been left, so both the model and the field are fetched anew from
        // here on.
        vm = openTask(kTask);
        QVERIFY(vm);
        setEditorText(vm->editorSource().replace(u"// Hier dein Code"_s, QString()));
        QVERIFY(!vm->holdsTypedCode());
    }

    // The code is set in an installed fixed-pitch face. The page follows the caret, however long
    // the code: after a long paste and back at the start.
    void monospacedFaceAndCaretInView()
    {
        QVERIFY(openTask(kTask));
        QQuickItem *f = field();
        const QFont font = f->property("font").value<QFont>();
        // QFontInfo describes the face that is really used, not the one asked for. If the
        // requested family were not installed, a substitute would appear here and the family
        // comparison below would fail.
        QVERIFY2(QFontInfo(font).fixedPitch(), qPrintable(font.family() + u" / "_s + QFontInfo(font).family()));
        QCOMPARE(QFontInfo(font).family(), font.family());
        setEditorText(u"int x;"_s);
        f->forceActiveFocus();
        QTRY_VERIFY(f->hasActiveFocus());
        // Position 6 is the end of `int x;`, so the paste is appended to it.
        f->setProperty("cursorPosition", 6);
        QString code;
        // Each round adds 11 characters, so the loop stops after 1819 lines at 20009 characters,
        // far more than the window can show at once.
        while (code.size() < 20000)
            code += u"\nint y = 1;"_s;
        QGuiApplication::clipboard()->setText(code);
        QTest::keyClick(m_app->window(), Qt::Key_V, Qt::ControlModifier);
        QTRY_COMPARE(f->property("text").toString(), u"int x;"_s + code);
        QQuickItem *page = item(u"programmingTaskPage"_s);
        QVERIFY(page);
        // Maps the caret into the page's visible area. It counts as shown only when its whole
        // height lies between the top and bottom edges.
        const auto caretShown = [&] {
            const QRectF caret = f->mapRectToItem(page, f->property("cursorRectangle").toRectF());
            return caret.top() >= 0 && caret.bottom() <= page->height();
        };
        QTRY_VERIFY(caretShown());
        // Confirms that the page itself has scrolled down to reach the caret.
        QVERIFY(page->property("contentY").toDouble() > 0);
        QTest::keyClick(m_app->window(), Qt::Key_Home, Qt::ControlModifier);
        QTRY_COMPARE(f->property("cursorPosition").toInt(), 0);
        QTRY_VERIFY(caretShown());
    }

    // Inside an exam: no run button or banner; the collector hands over the answer. In review
    // the stored answer is judged, shown locked.
    void examAndReview()
    {
        // Declared before the scopes that point to it, so it outlives both of them.
        InstructorExamController controller;
        InstructorExamScope scope(&controller, 7, false);
        QQmlEngine *engine = qmlEngine(m_app->root());
        QQmlComponent component(engine, *ScreenRegistry::urlOf(u"ProgrammingTaskScreen"_s));
        // Builds the page in two stages: between `beginCreate` and `completeCreate` it receives
        // its owner and properties, so they are in place when the component completes. Each begun
        // creation must be completed before the shared component starts another.
        auto build = [&](InstructorExamScope *owner, const QVariantMap &properties) {
            QObject *object = component.beginCreate(engine->rootContext());
            // The scope becomes the QObject parent, while the window's content item is the visual
            // parent. The two are separate, and both are needed: one ties the page to the exam,
            // the other puts it on screen.
            object->setParent(owner);
            for (auto it = properties.cbegin(); it != properties.cend(); ++it)
                object->setProperty(it.key().toUtf8(), it.value());
            auto *page = qobject_cast<QQuickItem *>(object);
            page->setParentItem(m_app->window()->contentItem());
            page->setSize(m_app->window()->size());
            page->setZ(10);
            component.completeCreate();
            return page;
        };
        QQuickItem *page = build(&scope, {{u"taskId"_s, kTask}, {u"csharpOnly"_s, true}});
        auto *vm = page->property("model").value<ProgrammingTaskScreenModel *>();
        QTRY_VERIFY(vm->ready());
        QVERIFY(vm->inExam());
        QVERIFY(m_app->renderFrame());
        // Searching from `page` keeps the lookup away from items of the same name in the app
        // underneath. The button exists but must be hidden.
        QVERIFY(!m_app->findVisual(u"programmingRunButton"_s, page)->isVisible());
        QVERIFY(m_app->findVisual(u"programmingCheatsheetButton"_s, page)->isVisible());
        QTRY_VERIFY(controller.hasCollector());
        QQuickItem *f = m_app->findVisual(u"programmingCodeField"_s, page);
        f->setProperty("text", u"return x % 2 == 0;"_s);
        QTest::qWait(20);
        // The collector returns the answer in stored form. Parsing it back shows that language and
        // source survive the trip unchanged.
        const auto state = instructorParseGivenState(controller.take());
        QVERIFY(state);
        QCOMPARE((*state)["lang"].get<std::string>(), "csharp");
        QCOMPARE((*state)["source"].get<std::string>(), "return x % 2 == 0;");
        // Removes the first page before the review page is built, so only one of them is on screen
        // and tied to the controller.
        delete page;

        InstructorExamScope review(&controller, 7, true);
        // Uses the same two keys, `lang` and `source`, that the collected answer above carries.
        const QVariantMap stored{{u"lang"_s, u"csharp"_s},
                                 {u"source"_s, *ProgrammingSolutions::code(kTask, CodeLanguage::csharp)}};
        page = build(&review, {{u"taskId"_s, kTask}, {u"reviewState"_s, stored}});
        vm = page->property("model").value<ProgrammingTaskScreenModel *>();
        QTRY_VERIFY(vm->ready());
        QVERIFY(vm->locked());
        QVERIFY(m_app->renderFrame());
        QCOMPARE(vm->statusText(), u"Alle Tests bestanden"_s);
        QVERIFY(m_app->findVisual(u"programmingStatusBanner"_s, page)->isVisible());
        QVERIFY(!m_app->findVisual(u"programmingRunButton"_s, page)->isVisible());
        // In review the chips and the editor stay on the page but are disabled, whereas the run
        // button is hidden.
        QVERIFY(!m_app->findVisual(u"programmingLanguageChip1"_s, page)->isEnabled());
        QVERIFY(!m_app->findVisual(u"programmingEditorLoader"_s, page)->isEnabled());
        delete page;
    }

    // The panel's order: never solved at the start, the solution while revealed (and then
    // fixed), kept while the inputs stay, and the drop position counted before the lift-out.
    void blockOrderRules()
    {
        PseudocodeReorderModel order;
        order.setTaskId(u"t"_s);
        order.setSolution({u"a"_s, u"b"_s});
        // Two blocks have just one order besides the solution, so the shuffled result is known
        // exactly.
        QCOMPARE(order.orderedIds(), QStringList({u"b"_s, u"a"_s}));
        order.setTexts({{u"a"_s, u"A text"_s}});
        QCOMPARE(order.orderedIds(), QStringList({u"b"_s, u"a"_s}));
        // Block b received no text, so its id is shown instead. Supplying texts has also left the
        // order alone.
        QCOMPARE(order.blocks().value(0).toMap().value(u"text"_s).toString(), u"b"_s);

        order.setTaskId(u"u"_s);
        order.setSolution({u"1"_s, u"2"_s, u"3"_s});
        order.setReveal(true);
        QCOMPARE(order.orderedIds(), QStringList({u"1"_s, u"2"_s, u"3"_s}));
        // Ignored while the solution is revealed.
        order.move(0, 3);
        QCOMPARE(order.orderedIds(), QStringList({u"1"_s, u"2"_s, u"3"_s}));
        order.setReveal(false);
        QVERIFY(order.orderedIds() != QStringList({u"1"_s, u"2"_s, u"3"_s}));
        const QStringList before = order.orderedIds();
        order.move(0, 3);
        // Target 3 means behind the last of three blocks, counted while the moved one is still in
        // place: x, y, z becomes y, z, x.
        QCOMPARE(order.orderedIds(), QStringList({before[1], before[2], before[0]}));
    }

    // Every track, desk-check and diagram tile carries "Teil 1" or "Alle"; only HTTP/REST
    // follows the filter.
    void hubFollowsTheProfessionFilter_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("part");
        QTest::addColumn<bool>("httpShown");
        // The same profession appears again below with the filter on. Together the two rows show
        // that the choice has no effect while the filter is off.
        QTest::newRow("off") << false << u"teil2Fisi"_s << true;
        QTest::newRow("ae") << true << u"teil2Ae"_s << true;
        QTest::newRow("fisi") << true << u"teil2Fisi"_s << false;
        QTest::newRow("teil1") << true << u"teil1"_s << false;
    }
    void hubFollowsTheProfessionFilter()
    {
        QFETCH(bool, enabled);
        QFETCH(QString, part);
        QFETCH(bool, httpShown);
        ProgrammingTrackScreenModel hub;
        QCoro::waitFor(BerufFilterStore::instance().select(*ExamPrepIdX::tryParse(part)));
        QCoro::waitFor(BerufFilterStore::instance().setFilterEnabled(enabled));
        QStringList screens;
        QStringList titles;
        // The hub model was created before the store changed, so the sections must reflect the
        // filter's present state.
        for (const HubSection &section : hub.visibleSections()) {
            titles << section.title;
            for (const HubTile &tile : section.tiles)
                screens << tile.screen;
        }
        // The first screen appears twice, once for each track. The comparison covers order and
        // count as well, so the HTTP tile must come last.
        QStringList expected{u"ProgrammingDifficultyScreen"_s, u"ProgrammingDifficultyScreen"_s,
                             u"DeskCheckDifficultyScreen"_s, u"DiagramExercisesHubScreen"_s};
        if (httpShown)
            expected << u"HttpRestExerciseScreen"_s;
        QCOMPARE(screens, expected);
        QCOMPARE(titles.contains(u"APIs"_s), httpShown);
        // The store is shared by the whole process, so the filter is switched off again for the
        // tests that follow.
        QCoro::waitFor(BerufFilterStore::instance().setFilterEnabled(false));
    }

    // No track is set, so the title also shows that the list falls back to `ae`. German is
    // restored at the end because other tests compare German texts.
    void listTitleInEnglish()
    {
        LocaleProvider::instance()->setMode(u"en"_s);
        ProgrammingTaskListModel list;
        list.setDifficulty(u"medium"_s);
        QCOMPARE(list.title(), u"AE · Medium"_s);
        LocaleProvider::instance()->setMode(u"de"_s);
    }

    void cheatsheetShowsItsPages()
    {
        ProgrammingTaskScreenModel *vm = openTask(kTask, {{u"csharpOnly"_s, true}});
        QVERIFY(vm);
        // With C# as the only language there is nothing to choose, so the chip may be absent or
        // hidden. Either is accepted.
        QVERIFY(!item(u"programmingLanguageChip0"_s) || !shown(u"programmingLanguageChip0"_s));
        click(u"programmingCheatsheetAction"_s);
        QVERIFY(m_app->waitForPage(u"ProgrammingCheatsheetScreen"_s));
        QTRY_VERIFY(shown(u"cheatsheetPage"_s));
        QVERIFY(!shown(u"pdfMissing"_s));
        shot(u"programming_cheatsheet"_s);
    }
};

// The class with Q_OBJECT is defined in this source file, so the generated moc file has to be
// included after it.
VELTARO_TEST_MAIN(TestProgrammingScreens)
#include "tst_programming_screens.moc"
