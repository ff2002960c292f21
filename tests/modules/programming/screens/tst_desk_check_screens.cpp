/*
 * Drives the desk check screens inside the running application through clicks, typed text and the
 * view models behind the pages. One fixture and one application instance serve the whole class, so
 * a test starts with the pages, completions and experience points its predecessors left. Qt Test
 * runs the private slots in declaration order; the walk from the hub therefore runs with nothing
 * solved yet, which its checks of the undone row and the first award need. The table and review
 * tests reach their page through openTask(), which returns to the root first, while the exam test
 * builds its page by hand inside an exam scope.
 */
#include "support/test_main.h"

#include "modules/netzwerk/screens/exercise_screen_fixture.h"
#include "screens/desk_check_screens.h"
#include "services/player_xp_store.h"
#include "services/task_progress_store.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <cmath>
#include <optional>
#include <nlohmann/json.hpp>

using namespace Qt::StringLiterals;

namespace {

// Two choice items; the right answers are ja for item 0 and wahr for item 1.
const QString kChoiceTask = u"desk_easy_overclock"_s;
// Both questions of this task expect 64, and the last cell of its trace table expects 4.
const QString kTableTask = u"desk_easy_ping_sum"_s;

// Blocks on the coroutine with QCoro::waitFor, so a test can ask the store in a plain expression.
// The answer comes from the store and not from a page, so it shows what was recorded, whatever the
// list displays.
bool completed(const QString &id)
{
    return QCoro::waitFor(TaskProgressStore::instance().completedProgrammingIds()).contains(id);
}

} // namespace

// The desk checks in the real application: hub → difficulty → list → task, the check with its
// marks and result line, the first-success award, the trace table and the locked review.
class TestDeskCheckScreens : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    // Members are destroyed in reverse order: the fixture goes first, then the collector, and the
    // temporary folders last, so the folders outlast whatever the fixture still holds.
    std::unique_ptr<WarningCollector> m_collector;
    ExerciseScreenFixture f;

    // Pushes the task page and hands back its view model once the task is loaded, or nullptr when
    // the push, the page or the loading fails. Callers have to check the result before they use
    // it. Entries in more become further page properties, such as embedded or revealSolution.
    DeskCheckTaskScreenModel *openTask(const QString &id, const QVariantMap &more = {})
    {
        f.closeLevelUpCards();
        // Earlier tests leave their pages open, so the stack is popped down to its root page
        // before the push.
        while (f.app->navigatorDepth() > 1)
            AppNavigator::instance()->pop();
        QVariantMap properties = more;
        // Inserted after the copy, so id wins over a taskId that more might carry.
        properties.insert(u"taskId"_s, id);
        if (!AppNavigator::instance()->push(u"DeskCheckTaskScreen"_s, properties)
            || !f.app->waitForPage(u"DeskCheckTaskScreen"_s))
            return nullptr;
        auto *vm = f.app->currentPage()->property("model").value<DeskCheckTaskScreenModel *>();
        // The page can be current before its model has loaded the task, hence the second wait.
        if (!vm || !QTest::qWaitFor([vm] { return vm->ready(); }))
            return nullptr;
        f.app->renderFrame();
        return vm;
    }
    // False both for an item that does not exist and for one that is hidden, itself or through a
    // parent. A negated check therefore passes in either case.
    bool shown(const QString &name) const
    {
        QQuickItem *i = f.item(name);
        return i && i->isVisible();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Installed before the application starts, but init() empties it ahead of a test, so
        // start-up warnings do not count against the first one.
        m_collector = std::make_unique<WarningCollector>();
        f.start(900, 1300);
    }
    void cleanupTestCase() { f.app.reset(); }
    void init() { m_collector->clear(); }
    // A warning logged while a test runs fails that test even if its own checks passed.
    void cleanup() { QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n'))); }

    void walkFromTheHubToAPassAndBack()
    {
        QVERIFY(AppNavigator::instance()->push(u"ProgrammingTrackScreen"_s));
        QVERIFY(f.app->waitForPage(u"ProgrammingTrackScreen"_s));
        f.click(u"hubTile_DeskCheckDifficultyScreen"_s);
        QVERIFY(f.app->waitForPage(u"DeskCheckDifficultyScreen"_s));
        f.screenshot(u"desk-check-difficulty"_s);
        // The three cards put label and chevron at the same places, the chevron at the right
        // end and centred on the card.
        std::optional<double> labelLeft, chevronRight;
        // Scene coordinates make the cards comparable. On the first pass the optionals are empty
        // and value_or() compares the edge with itself; from then on a card is compared with the
        // one before it.
        for (const QString &name : {u"easy"_s, u"medium"_s, u"hard"_s}) {
            QQuickItem *card = f.item(u"deskCheckDifficulty_"_s + name);
            QQuickItem *label = f.item(u"deskCheckDifficulty_"_s + name + u"Label"_s);
            QQuickItem *chevron = f.item(u"deskCheckDifficulty_"_s + name + u"Chevron"_s);
            QVERIFY(card && label && chevron);
            const QRectF c = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
            const QRectF l = label->mapRectToScene(QRectF(0, 0, label->width(), label->height()));
            const QRectF v = chevron->mapRectToScene(QRectF(0, 0, chevron->width(), chevron->height()));
            QCOMPARE(l.left(), labelLeft.value_or(l.left()));
            QCOMPARE(v.right(), chevronRight.value_or(v.right()));
            labelLeft = l.left();
            chevronRight = v.right();
            // Up to 24 units of right margin are accepted, and one unit of vertical offset for
            // rounding.
            QVERIFY2(c.right() - v.right() <= 24, qPrintable(QString::number(c.right() - v.right())));
            QVERIFY(std::abs(v.center().y() - c.center().y()) <= 1);
        }
        f.click(u"deskCheckDifficulty_easy"_s);
        QVERIFY(f.app->waitForPage(u"DeskCheckListScreen"_s));
        auto *list = f.app->currentPage()->property("model").value<DeskCheckListModel *>();
        QVERIFY(list);
        QCOMPARE(list->title(), u"Schreibtischtest · Leicht"_s);
        // Comparing the string lists checks the order of the rows as well as their content,
        // against the catalog's own filter for the easy level.
        QStringList ids;
        for (const QVariant &task : list->tasks())
            ids << task.toMap().value(u"id"_s).toString();
        QStringList expected;
        for (const DeskCheckTask &task : DeskCheckCatalog::filter(ProgrammingDifficulty::easy))
            expected << task.id;
        QCOMPARE(ids, expected);
        QCOMPARE(list->tasks().first().toMap().value(u"done"_s).toBool(), false);
        f.screenshot(u"desk-check-list"_s);

        f.click(u"deskCheckTask_"_s + kChoiceTask);
        QVERIFY(f.app->waitForPage(u"DeskCheckTaskScreen"_s));
        auto *vm = f.app->currentPage()->property("model").value<DeskCheckTaskScreenModel *>();
        QTRY_VERIFY(vm->ready());

        // One wrong choice: marks and the result line; another tap clears them.
        f.click(u"deskCheckChoice_0_nein"_s);
        f.click(u"deskCheckChoice_1_wahr"_s);
        f.click(u"deskCheckButton"_s);
        QTRY_COMPARE(f.text(u"deskCheckResult"_s), u"1 von 2 richtig. Prüfe die markierten Zeilen."_s);
        // Item 0 was answered nein and item 1 wahr, which gives one right out of two.
        QCOMPARE(vm->itemMarks(), QStringList({u"wrong"_s, u"ok"_s}));
        QVERIFY(!completed(kChoiceTask));
        f.screenshot(u"desk-check-wrong"_s);
        f.click(u"deskCheckChoice_0_ja"_s);
        // Both marks go, not just the one of the item that was tapped, and the choice for item 1
        // stays: the next check passes without choosing it again.
        QTRY_COMPARE(vm->itemMarks(), QStringList({QString(), QString()}));
        QVERIFY(!shown(u"deskCheckResult"_s));

        // The first success earns experience and the mark; a repeat shows the overlay only.
        const qint64 xpBefore = PlayerXpStore::instance().total();
        f.click(u"deskCheckButton"_s);
        QTRY_VERIFY(shown(u"sqlSuccessOverlayTitle"_s));
        QCOMPARE(f.text(u"sqlSuccessOverlayTitle"_s), u"Schreibtischtest bestanden!"_s);
        QVERIFY(PlayerXpStore::instance().total() > xpBefore);
        QVERIFY(completed(kChoiceTask));
        f.screenshot(u"desk-check-passed"_s);
        // Level-up cards the award may have opened are closed first, so that the click reaches the
        // overlay.
        f.closeLevelUpCards();
        f.click(u"sqlSuccessOverlayStay"_s);
        QTRY_VERIFY(!shown(u"sqlSuccessOverlayTitle"_s));
        const qint64 xpAfterFirst = PlayerXpStore::instance().total();
        f.click(u"deskCheckButton"_s);
        QTRY_VERIFY(shown(u"sqlSuccessOverlayTitle"_s));
        // The second pass shows the same overlay but must leave the total where the first one put
        // it.
        QCOMPARE(PlayerXpStore::instance().total(), xpAfterFirst);

        f.click(u"sqlSuccessOverlayContinue"_s);
        QVERIFY(f.app->waitForPage(u"DeskCheckListScreen"_s));
        const qsizetype row = ids.indexOf(kChoiceTask);
        // The list page stayed on the stack below the task, so the pointer taken earlier is still
        // valid. Its row is polled because the done flag may arrive after the page is back.
        QTRY_VERIFY(list->tasks().at(row).toMap().value(u"done"_s).toBool());
        QTRY_VERIFY(shown(u"deskCheckTaskDone"_s));
    }

    // Given cells never count: 4 rows × 2 learner columns and 2 questions make 10.
    void traceTable()
    {
        DeskCheckTaskScreenModel *vm = openTask(kTableTask);
        QVERIFY(vm);
        QVERIFY(vm->hasTable());
        const QVariantList cells = vm->cellInputs();
        // Four rows of three cells, stored row by row: index = row * 3 + column. Column 0 is given
        // and has no controller, so its entry yields a null pointer.
        QCOMPARE(cells.size(), 12);
        QCOMPARE(vm->givenCells().at(0), u"1"_s);
        QVERIFY(!cells.at(0).value<TextController *>());
        QCOMPARE(vm->columnWidths().first().toDouble(), 9 * 8.5 + 40);
        QCOMPARE(vm->columnWidths().at(2).toDouble(), 72.0);

        // One cell is typed through the interface; the others are set on their controllers
        // directly.
        f.typeInto(u"deskCheckCell_0_1"_s, u"8"_s);
        const QStringList values{u"8"_s, u"1"_s, u"24"_s, u"2"_s, u"32"_s, u"3"_s, u"64"_s, u"99"_s};
        // k / 2 is the row and k % 2 picks learner column 1 or 2. For k = 3 that is 1 * 3 + 1 + 1
        // = 5; for k = 7 it is 11, the last cell, which gets the wrong 99. Column 0 is never hit,
        // so no null controller is used.
        for (int k = 1; k < values.size(); ++k)
            cells.at((k / 2) * 3 + 1 + k % 2).value<TextController *>()->setText(values.at(k));
        vm->itemInputs().at(0).value<TextController *>()->setText(u"64"_s);
        // Blanks around the number do not cost the point: 99 is the one wrong entry out of ten.
        vm->itemInputs().at(1).value<TextController *>()->setText(u" 64 "_s);
        f.click(u"deskCheckButton"_s);
        QTRY_COMPARE(f.text(u"deskCheckResult"_s), u"9 von 10 richtig. Prüfe die markierten Zeilen."_s);
        QCOMPARE(vm->cellMarks().at(1), u"ok"_s);
        QCOMPARE(vm->cellMarks().at(0), QString());
        QCOMPARE(vm->cellMarks().at(11), u"wrong"_s);
        f.screenshot(u"desk-check-table"_s);
    }

    // Inside an exam: no button, no result line; the answer goes through the scope's collector.
    void examCollectsTheAnswer()
    {
        InstructorExamController controller;
        InstructorExamScope scope(&controller, 1, false);
        QQmlEngine *engine = qmlEngine(f.app->root());
        QQmlComponent component(engine, *ScreenRegistry::urlOf(u"DeskCheckTaskScreen"_s));
        // beginCreate() leaves the object unfinished, so parent, taskId and embedded are in place
        // before completeCreate() runs the completion handlers. Set afterwards, they would come
        // too late for those.
        QObject *object = component.beginCreate(engine->rootContext());
        QVERIFY2(object, qPrintable(component.errorString()));
        // The scope owns the page from here on, so a check that fails and returns early does not
        // leak it.
        object->setParent(&scope);
        object->setProperty("taskId", kChoiceTask);
        object->setProperty("embedded", true);
        auto *page = qobject_cast<QQuickItem *>(object);
        page->setParentItem(f.app->window()->contentItem());
        page->setSize(f.app->window()->size());
        page->setZ(10);
        component.completeCreate();
        auto *vm = page->property("model").value<DeskCheckTaskScreenModel *>();
        QTRY_VERIFY(vm->ready());
        QVERIFY(f.app->renderFrame());
        // Searched within this page, because the task page opened by traceTable() may still be on
        // the stack with a button of the same name.
        QVERIFY(!f.item(u"deskCheckButton"_s, page)->isVisible());
        vm->choose(0, u"ja"_s);
        vm->choose(1, u"wahr"_s);
        QTRY_VERIFY(!controller.take().isEmpty());
        // The answer is taken again after the polling above, so the test relies on take() not
        // emptying the controller.
        const QJsonObject answer = QJsonDocument::fromJson(controller.take().toUtf8()).object();
        QVERIFY(answer.value(u"ok"_s).toBool());
        QCOMPARE(answer.value(u"givenState"_s).toObject().value(u"items"_s).toArray().size(), 2);
        delete page;
    }

    // The instructor preview: the solution in place, nothing to edit, no button.
    void lockedReviewShowsTheSolution()
    {
        DeskCheckTaskScreenModel *vm = openTask(kTableTask, {{u"embedded"_s, true}, {u"revealSolution"_s, true}});
        QVERIFY(vm);
        // Polled, since the solution may be filled in after the model reports ready.
        QTRY_COMPARE(vm->itemInputs().at(0).value<TextController *>()->text(), u"64"_s);
        QCOMPARE(vm->cellInputs().at(11).value<TextController *>()->text(), u"4"_s);
        QVERIFY(vm->locked());
        QVERIFY(!shown(u"deskCheckButton"_s));
        QVERIFY(!shown(u"deskCheckResult"_s));
        QVERIFY(f.item(u"deskCheckAnswer_0"_s)->property("readOnly").toBool());
        QCOMPARE(vm->cellMarks().at(11), u"ok"_s);
    }
};

VELTARO_TEST_MAIN(TestDeskCheckScreens)
#include "tst_desk_check_screens.moc"
