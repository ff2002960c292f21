/*
 * Runs the VLAN exercise from the pointer down to the stored score and holds each stage against
 * VlanExerciseGenerator, which supplies the question, the model answer and the marking. One app
 * window and one set of temporary folders serve both test functions, and practice runs first, so
 * its points are already stored when the exam part begins. Input goes in as mouse events on items
 * found by name or as direct calls on the screen's model; results are read from the model and from
 * the drawn items. Bindings, animations and storage settle in the event loop, so reads that depend
 * on them are polled with the QTRY macros.
 */
#include "support/test_main.h"
#include "app_navigator.h"
#include "exam/instructor_exam.h"
#include "modules/netzwerk/screens/vlan_exercise_screen.h"
#include "providers/locale_provider.h"
#include "screen_registry.h"
#include "services/exercise_score_store.h"
#include "support/app_harness.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"
#include "utils/json_util.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>
#include <QtQml/qqml.h>

#include <memory>
#include <nlohmann/json.hpp>

namespace {

// Blocks on the store's coroutine while the event loop keeps running. A QTRY macro calls this
// again on each poll, so it reads the store afresh each time instead of keeping a value.
double storedScore()
{
    return QCoro::waitFor(ExerciseScoreStore::instance().allPoints()).value(ExerciseScoreKind::vlan);
}

// Taps each cell of the model answer into place, as the learner would cycle it.
void tapSolutionCells(VlanExerciseScreenModel *vm)
{
    const VlanConfig solution = VlanExerciseGenerator::solution(vm->question());
    for (const QString &key : solution.cells.keys()) {
        // A key joins switch index, port and VLAN id with colons, in the order cycleCell takes
        // them: "1:8:10" becomes cycleCell(1, 8, 10).
        const QStringList parts = key.split(u':');
        // A cell steps from blank to U to T, so the number of taps is its distance from blank: one
        // for untagged, two for tagged, none for a cell listed as blank. The cells have to start
        // out blank; one already at U would end a step too far.
        const int taps = solution.cells.value(key) == VlanTag::untagged ? 1 : solution.cells.value(key) == VlanTag::tagged ? 2 : 0;
        for (int i = 0; i < taps; ++i)
            vm->cycleCell(parts.at(0).toInt(), parts.at(1).toInt(), parts.at(2).toInt());
    }
}

// One screen hosted the way an exam hosts it. The order of the members matters: they are destroyed
// from last to first, so the scope goes while the controller it was given still exists.
struct Embedded {
    std::unique_ptr<InstructorExamController> controller = std::make_unique<InstructorExamController>();
    std::unique_ptr<InstructorExamScope> scope;
    // Not owned here. embed makes the page a QObject child of the scope, which deletes it.
    QQuickItem *page = nullptr;
    // Null until a page exists and its model property holds a model, which lets embed poll it
    // while the screen is still being set up.
    VlanExerciseScreenModel *vm() const { return page ? page->property("model").value<VlanExerciseScreenModel *>() : nullptr; }
};

} // namespace

// The VLAN screen driven offscreen: the picker, placing and linking by pointer, the cells, the
// check and the revealed solution in practice; the exam answer and the review restore.
class TestVlanScreen : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    // Gathers warnings for the whole run. init empties it and cleanup fails the test function if
    // one has arrived since, so a QML binding error counts as a failure even when each comparison
    // passes.
    std::unique_ptr<WarningCollector> m_collector;
    std::unique_ptr<AppHarness> m_app;

    // Pass from to search under one page. The exam and review pages exist at the same time and
    // hold items of the same names, so a search without it could find the wrong one.
    QQuickItem *item(const QString &name, QQuickItem *from = nullptr) const { return m_app->findVisual(name, from); }
    QPoint centreOf(const QString &name)
    {
        QQuickItem *target = item(name);
        if (!target)
            return {};
        // Scene coordinates are what the QTest mouse functions expect for a window. A missing item
        // gives the point (0, 0), which is why click and drag check that their items exist before
        // asking for a centre.
        return target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
    }
    void click(const QString &name)
    {
        QQuickItem *target = item(name);
        QVERIFY2(target, qPrintable(name));
        // Qt Quick delivers no mouse event to a hidden or disabled item, so a control that is
        // still appearing is waited for. A check that fails in this helper returns from the helper
        // alone: the test counts as failed, but the calling function goes on with its next line.
        QTRY_VERIFY2(target->isVisible() && target->isEnabled(), qPrintable(name));
        QVERIFY(m_app->renderFrame());
        QTest::mouseClick(m_app->window(), Qt::LeftButton, {}, centreOf(name));
    }
    // A pointer drag from one item onto another, in small steps as a hand would move.
    void drag(const QString &from, const QString &to)
    {
        QVERIFY2(item(from) && item(to), qPrintable(from + u" → " + to));
        QVERIFY(m_app->renderFrame());
        // Both ends are measured before the press, so nothing that moves during the drag can shift
        // the path.
        const QPoint a = centreOf(from);
        const QPoint b = centreOf(to);
        QTest::mousePress(m_app->window(), Qt::LeftButton, {}, a);
        for (int i = 1; i <= 10; ++i) {
            // Multiplying before dividing keeps the steps even and puts the last one exactly on
            // the target. From x = 100 to x = 300 the moves land on 120, 140 and so on up to 300,
            // so the pointer is already over the target when the button is released.
            QTest::mouseMove(m_app->window(), a + (b - a) * i / 10, 10);
        }
        QTest::mouseRelease(m_app->window(), Qt::LeftButton, {}, b, 10);
        QVERIFY(m_app->renderFrame());
    }
    // Counts what the link layer was told to draw, not what the model holds, so comparing the two
    // shows that a change has reached the picture.
    int drawnLinks() const { return item(QStringLiteral("vlanLinks"))->property("segments").toList().size(); }

    // Builds a second VlanExerciseScreen inside an exam scope and lays it over the running app.
    // The seed fixes the task, review selects the review mode, and properties are the values a
    // host would hand to the screen. Returns once the model has a task and a frame is drawn.
    void embed(Embedded &e, int seed, bool review, const QVariantMap &properties)
    {
        e.scope = std::make_unique<InstructorExamScope>(e.controller.get(), seed, review);
        QQmlEngine *engine = qmlEngine(m_app->root());
        QQmlComponent component(engine, *ScreenRegistry::urlOf(QStringLiteral("VlanExerciseScreen")));
        // Creation is split in two so that the parent, the properties and the size are in place
        // before completeCreate runs the screen's completion handlers. With a plain create the
        // screen would complete without its difficulty or review state.
        QObject *object = component.beginCreate(engine->rootContext());
        QVERIFY2(object, qPrintable(component.errorString()));
        object->setParent(e.scope.get());
        for (auto it = properties.cbegin(); it != properties.cend(); ++it)
            object->setProperty(it.key().toUtf8(), it.value());
        e.page = qobject_cast<QQuickItem *>(object);
        // The QObject parent set above settles ownership; this visual parent is what gets the page
        // drawn. The z value lifts it over the app's own page, which stays in the same window.
        e.page->setParentItem(m_app->window()->contentItem());
        e.page->setSize(m_app->window()->size());
        e.page->setZ(10);
        component.completeCreate();
        QTRY_VERIFY(e.vm() && e.vm()->ready() && e.vm()->hasTask());
        QVERIFY(m_app->renderFrame());
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_collector = std::make_unique<WarningCollector>();
        // Set before the app starts, because the tests compare German texts such as "Schwer" and
        // "Weiter…".
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        QVERIFY(m_app->waitForPage(QStringLiteral("ModuleSelectionScreen"), 5000));
        // Mouse events go to window coordinates, so a target's centre has to lie inside the
        // window; the tall size makes room for the plan, the table and the buttons below.
        m_app->window()->resize(1400, 1800);
    }
    void cleanupTestCase() { m_app.reset(); }
    // Runs before each test function but after initTestCase, so warnings from starting the app are
    // dropped here and do not fail practice.
    void init() { m_collector->clear(); }
    void cleanup() { QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n'))); }

    // Solves one hard task in full, gets the next one wrong and reveals it, then changes the
    // difficulty. Each stage builds on the state the one before leaves, counters included, so the
    // stages cannot be reordered.
    void practice()
    {
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("VlanExerciseScreen")));
        QVERIFY(m_app->waitForPage(QStringLiteral("VlanExerciseScreen")));
        auto *vm = m_app->currentPage()->property("model").value<VlanExerciseScreenModel *>();
        QTRY_VERIFY(vm && vm->ready());
        QVERIFY(vm->picking() && !vm->hasTask());
        QVERIFY(!item(QStringLiteral("exerciseCheck"))->isVisible());
        QVERIFY(!item(QStringLiteral("exerciseNewTask"))->isVisible());

        click(QStringLiteral("vlanDifficulty2"));
        QTRY_VERIFY(vm->hasTask());
        QCOMPARE(vm->question().difficulty, VlanDifficulty::hard);
        QCOMPARE(vm->difficultyLabel(), QStringLiteral("Schwer"));
        QVERIFY(item(QStringLiteral("exerciseCheck"))->isVisible());

        // Tapping a chip places its switch; dragging its uplink onto a core port links it.
        click(QStringLiteral("vlanChip1"));
        QTRY_COMPARE(vm->config().placed, QList<int>{1});
        // Port items are named by switch and port: this drags port 1 of access switch 1 onto port
        // 1 of core switch 0. In the expected uplink the 0 is the core switch; the access switch
        // and the core port are both 1.
        drag(QStringLiteral("vlanPort_1_1"), QStringLiteral("vlanPort_0_1"));
        QTRY_COMPARE(vm->config().uplinks, (QList<VlanAccessUplink>{{0, 1, 1}}));
        QTRY_COMPARE(drawnLinks(), 1);
        // A chip dropped on a core port places its switch and links it there.
        drag(QStringLiteral("vlanChip2"), QStringLiteral("vlanPort_0_2"));
        QTRY_COMPARE(vm->config().uplinks.size(), 2);
        QCOMPARE(vm->config().uplinks.last(), (VlanAccessUplink{0, 2, 2}));
        QVERIFY(vm->config().placed.contains(2));

        // Port and VLAN id come from the question, since the generated task decides which cells
        // the table has.
        const QString cell = QStringLiteral("vlanCell_1_%1_%2").arg(vm->question().tablePorts(1).first())
                                 .arg(vm->question().vlans.first().id);
        for (const char *text : {"U", "T", ""}) {
            click(cell);
            QTRY_COMPARE(item(cell)->childItems().first()->property("text").toString(), QString::fromLatin1(text));
        }
        // Three taps lead through U and T back to blank, and a blank cell leaves the map instead
        // of staying in it as an entry. This also gives tapSolutionCells the blank start it counts
        // on.
        QCOMPARE(vm->config().cells.size(), 0);

        // The rest of the model answer, then the check.
        for (int s : vm->question().accessSwitchIndexes())
            vm->placeSwitch(s);
        // Switches 1 and 2 are already placed and linked by the drags above, so some of these
        // calls repeat or replace what is there. The full score below requires that this still
        // ends in one correct set of links.
        const VlanConfig solution = VlanExerciseGenerator::solution(vm->question());
        for (const VlanAccessUplink &u : solution.uplinks)
            vm->connectAccess(u.accessSwitch, u.corePort, u.coreSwitchIndex);
        // The trunk is optional, so a solution that joins no core switches skips this step.
        if (solution.trunk)
            vm->connectCores(solution.trunk->portOnCore0, solution.trunk->portOnCore1);
        tapSolutionCells(vm);
        for (const QString &key : solution.cells.keys()) {
            // The solution may list blank cells, while the learner's map drops them, so just the U
            // and T cells are compared.
            if (solution.cells.value(key) == VlanTag::none)
                continue;
            QCOMPARE(vm->config().cells.value(key), solution.cells.value(key));
        }
        click(QStringLiteral("exerciseCheck"));
        QTRY_VERIFY(vm->answered());
        QCOMPARE(vm->resultText(), QStringLiteral("Richtig – tippe auf Weiter."));
        // The score is stored asynchronously after the check, hence the polling. One task solved
        // in full adds 1.0.
        QTRY_COMPARE(storedScore(), 1.0);
        QCOMPARE(vm->solved(), 1);
        // The first points bring a level-up card; it goes with its button.
        QTRY_VERIFY(item(QStringLiteral("xpLevelUpOk")) && item(QStringLiteral("xpLevelUpOk"))->isVisible());
        click(QStringLiteral("xpLevelUpOk"));
        QTRY_VERIFY(!item(QStringLiteral("xpLevelUpOk")) || !item(QStringLiteral("xpLevelUpOk"))->isVisible());
        // The same button checks and continues: once the task is answered its label changes, and
        // the next click brings a new task.
        QCOMPARE(item(QStringLiteral("exerciseCheck"))->property("text").toString(), QStringLiteral("Weiter…"));

        // A blank answer is wrong; the revealed solution is locked and checks as right.
        click(QStringLiteral("exerciseCheck"));  // continue
        QTRY_VERIFY(!vm->answered());
        click(QStringLiteral("exerciseCheck"));
        QTRY_VERIFY(item(QStringLiteral("exerciseRevealSolution")));
        click(QStringLiteral("exerciseRevealSolution"));
        QTRY_VERIFY(vm->answered());
        QCOMPARE(vm->config(), VlanExerciseGenerator::solution(vm->question()));
        QVERIFY(vm->resultOk());
        // The result reads as right because the solution is on the board, yet the wrong check has
        // ended the streak and revealing does not bring it back.
        QCOMPARE(vm->streak(), 0);
        const VlanConfig before = vm->config();
        // One edit of each kind, a cell, a placement and a link, has to leave an answered task as
        // it is.
        vm->cycleCell(1, 8, vm->question().vlans.first().id);
        vm->placeSwitch(1);
        vm->linkPorts(1, 8, 0, 3);
        QCOMPARE(vm->config(), before);
        QVERIFY(!item(QStringLiteral("exerciseNewTask"))->isEnabled());
        QTRY_COMPARE(drawnLinks(), int(vm->links().size()));

        // A new difficulty starts the counters again.
        QTRY_VERIFY(!item(QStringLiteral("exerciseWrongDialog")));
        // The dialog has to be gone first, because while it is open it could take this click.
        click(QStringLiteral("vlanChangeDifficulty"));
        QTRY_VERIFY(vm->picking());
        click(QStringLiteral("vlanDifficulty0"));
        QTRY_VERIFY(vm->hasTask() && !vm->answered());
        QCOMPARE(vm->question().difficulty, VlanDifficulty::easy);
        QCOMPARE(vm->solved(), 0);
        QCOMPARE(vm->streak(), 0);
        AppNavigator::instance()->pop();
    }

    // The exam draws the scorer's task from the seed and difficulty; an untouched answer scores
    // nothing; the review shows the solution with the stored wrong cells marked.
    void examAndReview()
    {
        Embedded exam;
        embed(exam, 7, false, {{"difficulty", "hard"}});
        VlanExerciseScreenModel *vm = exam.vm();
        // A second generator with the same seed gives the same question as long as the screen
        // draws nothing else from its own generator beforehand; an extra draw there would make the
        // two differ.
        SeededRandom scorer(7);
        const VlanQuestion expected = VlanExerciseGenerator::generate(scorer, VlanDifficulty::hard);
        QCOMPARE(vm->question(), expected);
        QVERIFY(!item(QStringLiteral("exerciseCheck"), exam.page)->isVisible());

        std::optional<nlohmann::ordered_json> answer = json::parse(exam.controller->take().toUtf8());
        QVERIFY(answer);
        QCOMPARE(json::getString(*answer, "exerciseKind"), QStringLiteral("vlan"));
        // Compared as text, so the order of the keys counts too; ordered_json keeps them as they
        // were written. No trunk key appears while none is linked.
        QCOMPARE(QString::fromStdString(answer->at("givenState").dump()), QStringLiteral(R"({"placed":[],"uplinks":[],"cells":{}})"));
        QCOMPARE(json::getInt(*answer, "correctParts"), 0);
        const VlanCheckResult full = VlanExerciseGenerator::check(expected, VlanExerciseGenerator::solution(expected));
        // Each cell is one part and two more are added to them: 24 cells would give 26 parts.
        QCOMPARE(json::getInt(*answer, "totalParts"), full.totalCells + 2);

        vm->placeSwitch(1);
        vm->cycleCell(1, 8, expected.vlans.first().id);  // U where a T belongs
        // The answer can be taken again after a change and then describes the new state: one
        // switch, one entry and no uplinks.
        answer = json::parse(exam.controller->take().toUtf8());
        QCOMPARE(json::getString(*answer, "given"), QStringLiteral("VLAN-Tabelle: 1 Switches, 1 Port-Einträge, 0 Uplinks"));
        // The default is true, so an answer without the "ok" field fails here as well.
        QCOMPARE(json::getBool(*answer, "ok", true), false);
        const QVariantMap state = json::toVariantMap(answer->at("givenState"));

        Embedded review;
        // The same seed and difficulty rebuild the question the stored state belongs to. The state
        // supplies the wrong marks, while the reveal option puts the solution on the board.
        embed(review, 7, true, {{"difficulty", "hard"}, {"reviewState", state}, {"reviewRevealSolution", true}});
        VlanExerciseScreenModel *rvm = review.vm();
        QCOMPARE(rvm->config(), VlanExerciseGenerator::solution(expected));
        QVERIFY(!rvm->interactive());
        QVERIFY(!item(QStringLiteral("exerciseBanner"), review.page)->isVisible());
        // Marks the stored state afresh to learn how many cells must be flagged, since the board
        // itself now shows the solution and holds no mistake.
        const VlanCheckResult stored = VlanExerciseGenerator::check(expected, vlanConfigFromState(state));
        int marked = 0;
        // The plan nests slots, rows and cells as variant maps. A missing key reads as empty or
        // false, so slots without rows add nothing to the count.
        for (const QVariant &slot : rvm->plan()) {
            for (const QVariant &row : slot.toMap().value("rows").toList()) {
                for (const QVariant &cell : row.toMap().value("cells").toList())
                    marked += cell.toMap().value("wrong").toBool() ? 1 : 0;
            }
        }
        QCOMPARE(marked, int(stored.wrongCells.size()));
        QTRY_COMPARE(item(QStringLiteral("vlanLinks"), review.page)->property("segments").toList().size(),
                     int(rvm->links().size()));
    }
};

VELTARO_TEST_MAIN(TestVlanScreen)
#include "tst_vlan_screen.moc"
