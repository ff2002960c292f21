/*
 * Runs two network exercise screens inside a real application window and checks them through their
 * view models, their visible items and the stored points. The class starts one application for the
 * whole run, so the window, the score store and the warning collector are shared by the tests.
 * Practice tests reach a screen through the navigator with open(), while exam and review tests
 * build it with embed() inside an exam scope and lay it over the window. Exam tests generate the
 * expected question from the seed they gave the scope, so the two sides must draw from equal
 * random sequences. A warning collected during a test makes that test fail in cleanup().
 */
#include "support/test_main.h"
#include "app_navigator.h"
#include "exam/instructor_exam.h"
#include "modules/netzwerk/screens/network_fault_exercise_screen.h"
#include "modules/netzwerk/screens/topology_builder_screen.h"
#include "providers/locale_provider.h"
#include "screen_registry.h"
#include "services/exercise_score_store.h"
#include "support/app_harness.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"
#include "utils/json_util.h"
#include "widgets/interactive_viewer.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <nlohmann/json.hpp>

namespace {

// Reading the points is asynchronous, so this blocks on the coroutine and then picks one exercise
// kind. Callers that have just triggered a score wrap it in QTRY macros, because the write may
// land later than the check on the screen.
double storedScore(ExerciseScoreKind kind)
{
    return QCoro::waitFor(ExerciseScoreStore::instance().allPoints()).value(kind);
}

// Member order matters here: the scope holds a pointer to the controller, and members are
// destroyed in reverse, so the scope goes first. The page is a child object of the scope and is
// deleted with it, which is why a plain pointer is enough.
struct Embedded {
    std::unique_ptr<InstructorExamController> controller = std::make_unique<InstructorExamController>();
    std::unique_ptr<InstructorExamScope> scope;
    QQuickItem *page = nullptr;
    template <class Model>
    Model *vm() const
    {
        // Gives null when no page was embedded or when its model is of a different type than the
        // one asked for.
        return page ? page->property("model").value<Model *>() : nullptr;
    }
};

// Rebuilds the model answer through the screen's own editing actions.
void buildModelAnswer(TopologyBuilderScreenModel *vm)
{
    // Only the devices and links of the layout are used here; the positions are left to the
    // canvas.
    const TopologySolutionLayout a = TopologySolutionBuilder::build(vm->task(), 1100, 700);
    // Maps the ids of the solution to the ids the canvas gave out. The two need not agree, since
    // the canvas numbers its devices itself.
    QHash<QString, QString> placed;
    for (const NetDevice &d : a.devices) {
        vm->addFromPalette(enumName(d.type));
        // The new id is read back as the last entry, so this relies on the canvas appending new
        // devices at the end of its list.
        placed.insert(d.id, vm->deviceIds().last());
    }
    vm->setCableMode(true);
    // A cable takes two taps, one on each end, and each pair must be finished before the next
    // begins.
    for (const NetLink &l : a.links) {
        vm->tapDevice(placed.value(l.aId));
        vm->tapDevice(placed.value(l.bId));
    }
    vm->setCableMode(false);
}

} // namespace

// The topology builder and the fault-finding exercise on the shared frame, offscreen: practice
// with its scoring, the exam answer, and the locked review.
class TestTopologyFaultScreens : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    QTemporaryDir m_pages;
    std::unique_ptr<WarningCollector> m_collector;
    std::unique_ptr<AppHarness> m_app;

    // Passing a page as the starting point restricts the search to it. Embedded tests need this
    // because several pages with equal item names can be in the window at once.
    QQuickItem *item(const QString &name, QQuickItem *from = nullptr) const { return m_app->findVisual(name, from); }
    // A failed check in a helper returns from the helper only; the calling test runs on but is
    // already recorded as failed.
    void click(const QString &name, QQuickItem *from = nullptr)
    {
        QQuickItem *target = nullptr;
        // The lookup sits inside the retried condition, so an item that is created, shown or
        // enabled late is still found. The name serves as the failure message.
        QTRY_VERIFY2((target = item(name, from)) && target->isVisible() && target->isEnabled(), qPrintable(name));
        QVERIFY(m_app->clickCentre(target));
    }
    void screenshot(const QString &name)
    {
        // Without the environment variable nothing is written and the wait is 0 ms. With it,
        // running transitions get 300 ms before the picture is taken.
        const QString dir = qEnvironmentVariable("VELTARO_SCREENSHOT_DIR");
        QTest::qWait(dir.isEmpty() ? 0 : 300);
        if (!dir.isEmpty() && m_app->renderFrame())
            m_app->grab().save(dir + u'/' + name + QStringLiteral(".png"));
    }
    // Closes the level-up cards that the experience points so far brought.
    void closeLevelUpCards()
    {
        // The loop below ends as soon as no card is visible, so cards that open with a delay need
        // this time to appear first.
        QTest::qWait(400);
        const auto open = [this]() -> QObject * {
            for (QObject *card : m_app->root()->findChildren<QObject *>(QStringLiteral("xpLevelUpCard"))) {
                // Closed cards can stay in the object tree, so being found is not enough.
                if (card->property("visible").toBool())
                    return card;
            }
            return nullptr;
        };
        // Cards are closed one at a time. The wait ends when the search yields another card or
        // none, so with two open cards the loop runs twice and then stops.
        while (QObject *card = open()) {
            QVERIFY(QMetaObject::invokeMethod(card, "close"));
            QTRY_VERIFY(open() != card);
        }
    }
    // A dialog's modal overlay takes clicks until its closing transition ends.
    void waitClosed(const QString &name)
    {
        // A closed dialog may be destroyed or merely hidden, and both count.
        QTRY_VERIFY2(!item(name) || !item(name)->isVisible(), qPrintable(name));
        QVERIFY(m_app->renderFrame());
    }
    template <class Model>
    Model *open(const QString &screen)
    {
        // Goes back to the root page first, so a screen left by an earlier test is not underneath.
        // At depth 3 this pops twice.
        for (int depth = m_app->navigatorDepth(); depth > 1; --depth)
            AppNavigator::instance()->pop();
        // Null stands for each way of failing: the push refused, the page not arriving, a model of
        // another type, or a model that does not become ready in time. Callers therefore verify
        // the pointer before using it.
        if (!AppNavigator::instance()->push(screen) || !m_app->waitForPage(screen))
            return nullptr;
        auto *vm = m_app->currentPage()->property("model").value<Model *>();
        if (!vm || !QTest::qWaitFor([vm] { return vm->ready(); }))
            return nullptr;
        return vm;
    }
    // Builds a screen inside a fresh scope, as an exam's task page does.
    void embed(Embedded &e, const QString &screen, int seed, bool review, const QVariantMap &properties = {})
    {
        e.scope = std::make_unique<InstructorExamScope>(e.controller.get(), seed, review);
        QQmlEngine *engine = qmlEngine(m_app->root());
        QQmlComponent component(engine, *ScreenRegistry::urlOf(screen));
        // Creation is split in two so that the properties below are set before the component
        // completes. With a plain create() the completion handlers would run without the review
        // state or the difficulty.
        QObject *object = component.beginCreate(engine->rootContext());
        QVERIFY2(object, qPrintable(component.errorString()));
        // This parent decides the lifetime: the page dies with the scope. The visual parent set
        // below only decides where it is drawn.
        object->setParent(e.scope.get());
        for (auto it = properties.cbegin(); it != properties.cend(); ++it)
            object->setProperty(it.key().toUtf8(), it.value());
        e.page = qobject_cast<QQuickItem *>(object);
        e.page->setParentItem(m_app->window()->contentItem());
        e.page->setSize(m_app->window()->size());
        // Lifts the page above the application's own page, which fills the same window and would
        // otherwise be able to cover it.
        e.page->setZ(10);
        component.completeCreate();
        // Readiness is asked through the common base class, so the same helper serves both
        // screens.
        QTRY_VERIFY(e.page->property("model").value<ExerciseScreenModel *>()->ready());
        QVERIFY(m_app->renderFrame());
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_collector = std::make_unique<WarningCollector>();
        QVERIFY(registerMenuStandIn(m_pages));
        // The tests compare German texts word for word, so the language is fixed before the
        // application starts.
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        QVERIFY(m_app->waitForPage(QStringLiteral("ModuleSelectionScreen"), 5000));
        // Embedded pages take their size from this window, so it also decides how much of a canvas
        // fits.
        m_app->window()->resize(1000, 1400);
    }
    // Takes the application down while the collector and the temporary folders still exist.
    void cleanupTestCase() { m_app.reset(); }
    // Discards what start-up or the previous test collected, so a warning is charged only to the
    // test during which it came.
    void init() { m_collector->clear(); }
    void cleanup() { QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n'))); }

    // Place, delete through the dialog, check: a failed check costs an attempt, a passed task
    // scores once, and "Nächste Topologie" starts over on an empty canvas.
    void topologyInPractice()
    {
        auto *vm = open<TopologyBuilderScreenModel>(QStringLiteral("TopologyBuilderScreen"));
        QVERIFY(vm);
        QCOMPARE(vm->mode(), ExerciseScreenModel::Practice);
        QVERIFY(item(QStringLiteral("appBarTitle"))->property("text").toString().startsWith(u"Topologie: "));
        // The shared frame's check button stays hidden because this screen brings its own.
        QVERIFY(!item(QStringLiteral("exerciseCheck"))->isVisible());

        click(QStringLiteral("topologyPalette_router"));
        QTRY_COMPARE(vm->deviceIds(), QStringList{QStringLiteral("router_1")});
        QCOMPARE(vm->board().positionOf(QStringLiteral("router_1")), QPointF(0, 1));
        // Outside cable mode a tap on a device asks whether to delete it; in cable mode the same
        // tap picks a cable end.
        click(QStringLiteral("topologyNode_router_1"));
        click(QStringLiteral("topologyDeleteConfirm"));
        QTRY_VERIFY(vm->deviceIds().isEmpty());
        // Without this wait the next click could hit the overlay of the closing dialog.
        waitClosed(QStringLiteral("topologyDeleteConfirm"));

        click(QStringLiteral("topologyCheck"));
        QTRY_VERIFY(vm->hasVerdict());
        QCOMPARE(vm->verdictMessages(), QStringList{QStringLiteral("Noch keine Geräte platziert.")});
        QCOMPARE(item(QStringLiteral("topologyMessage0"))->property("text").toString(),
                 QStringLiteral("Noch keine Geräte platziert."));
        QVERIFY(!item(QStringLiteral("topologyNext"))->isVisible());

        buildModelAnswer(vm);
        QVERIFY(!vm->hasVerdict());  // editing cleared it
        click(QStringLiteral("topologyCheck"));
        QTRY_COMPARE(vm->solved(), 1);
        QCOMPARE(vm->streak(), 1);
        QVERIFY(vm->verdictOk());
        // The points read 1.0 even though a check on the empty canvas failed before.
        QTRY_COMPARE(storedScore(ExerciseScoreKind::topology), 1.0);
        closeLevelUpCards();
        screenshot(QStringLiteral("topology-passed"));
        // Moving keeps the verdict; a second passed check counts nothing.
        vm->moveDevice(vm->deviceIds().first(), 30, 30);
        QVERIFY(vm->verdictOk());
        vm->checkTopology();
        QCOMPARE(vm->solved(), 1);
        QCOMPARE(vm->streak(), 1);
        // Breaking it again: a failed attempt and the streak gone.
        const NetLink cut = vm->board().links.first();
        // Tapping both ends of an existing cable removes it, so the same gesture connects and
        // cuts.
        vm->setCableMode(true);
        vm->tapDevice(cut.aId);
        vm->tapDevice(cut.bId);
        vm->checkTopology();
        QVERIFY(!vm->verdictOk());
        QCOMPARE(vm->streak(), 0);
        // A failed check after the pass takes the stored points from 1.0 down to 0.5.
        QTRY_COMPARE(storedScore(ExerciseScoreKind::topology), 0.5);

        // Cable mode is still on, so these taps put the cable back. The ends come in the opposite
        // order to show that direction does not matter to the check.
        vm->tapDevice(cut.bId);
        vm->tapDevice(cut.aId);
        vm->checkTopology();
        QVERIFY(vm->verdictOk());
        QCOMPARE(vm->solved(), 1);  // the task was scored already
        click(QStringLiteral("topologyNext"));
        QTRY_VERIFY(vm->deviceIds().isEmpty());
        QVERIFY(!vm->hasVerdict());
        vm->addFromPalette(QStringLiteral("pc"));
        // Numbering starts again with the new canvas, so the first PC is pc_1, while the count of
        // solved tasks below carries over.
        QCOMPARE(vm->deviceIds(), QStringList{QStringLiteral("pc_1")});
        QCOMPARE(vm->solved(), 1);
    }

    // The exam collects the canvas; the review restores it and locks every edit, and the
    // revealed solution is the model answer with the stored verdict.
    void topologyInExamAndReview()
    {
        Embedded exam;
        embed(exam, QStringLiteral("TopologyBuilderScreen"), 21, false);
        auto *vm = exam.vm<TopologyBuilderScreenModel>();
        // A second generator with the same seed must yield the same task. This holds only while
        // the screen draws nothing else from its generator before the task.
        SeededRandom scorer(21);
        const TopologyTask task = TopologyGenerator::generate(scorer);
        QCOMPARE(vm->task(), task);
        QVERIFY(!item(QStringLiteral("topologyCheck"), exam.page)->isVisible());

        // An untouched canvas still hands in a complete answer, with 0 of 1 parts correct, rather
        // than nothing.
        std::optional<nlohmann::ordered_json> answer = json::parse(exam.controller->take().toUtf8());
        QVERIFY(answer);
        QCOMPARE(json::getString(*answer, "exerciseKind"), QStringLiteral("topology"));
        QCOMPARE(json::getString(*answer, "given"), TopologyKindX::name(task.kind) + QStringLiteral(": 0 PCs, 0 Kabel"));
        // The fallbacks here and in the next line are the opposite of what is expected, so a
        // missing field fails instead of passing by default.
        QCOMPARE(json::getBool(*answer, "ok", true), false);
        QCOMPARE(json::getInt(*answer, "correctParts", -1), 0);
        QCOMPARE(json::getInt(*answer, "totalParts"), 1);

        vm->addFromPalette(QStringLiteral("pc"));
        vm->addFromPalette(QStringLiteral("pc"));
        vm->setCableMode(true);
        vm->tapDevice(QStringLiteral("pc_1"));
        vm->tapDevice(QStringLiteral("pc_2"));
        vm->checkTopology();  // no check inside an exam
        QVERIFY(!vm->hasVerdict());
        const QString taken = exam.controller->take();
        // Uses the exam's own parser to get the state, so the review below is fed from what was
        // really handed in.
        const QVariantMap state = json::toVariantMap(*instructorParseGivenState(taken));
        // Two devices were added, so the id counter stands at 2.
        QCOMPARE(state.value("idSeq").toInt(), 2);

        // Locking and verdict must be the same whether the review shows the stored canvas or the
        // solution; only the final comparison differs.
        for (const bool reveal : {false, true}) {
            Embedded review;
            embed(review, QStringLiteral("TopologyBuilderScreen"), 21, true,
                  {{"reviewState", state}, {"reviewRevealSolution", reveal}});
            auto *rvm = review.vm<TopologyBuilderScreenModel>();
            QVERIFY(rvm->locked());
            // A review has nothing to hand in, so no collector may be registered with the
            // controller.
            QVERIFY(!review.controller->hasCollector());
            // Devices, positions and cable count are recorded before a series of edits that must
            // all be ignored. The two taps would otherwise toggle a cable, which the count would
            // reveal.
            const QStringList before = rvm->deviceIds();
            const QVariantMap at = rvm->positions();
            const qsizetype cables = rvm->board().links.size();
            rvm->addFromPalette(QStringLiteral("pc"));
            rvm->moveDevice(before.first(), 40, 40);
            rvm->setCableMode(true);
            rvm->tapDevice(before.at(0));
            rvm->tapDevice(before.at(1));
            rvm->removeDevice(before.first());
            rvm->clearCanvas();
            rvm->newTopology();
            QCOMPARE(rvm->deviceIds(), before);
            QCOMPARE(rvm->positions(), at);
            QCOMPARE(rvm->board().links.size(), cables);
            QCOMPARE(rvm->task(), task);
            // The banner judges the stored network either way.
            QVERIFY(rvm->hasVerdict());
            // Two PCs with one cable do not solve this task, so the verdict stays negative even
            // when the canvas shows the model answer.
            QVERIFY(!rvm->verdictOk());
            QVERIFY(!item(QStringLiteral("topologyNext"), review.page)->isVisible());
            screenshot(reveal ? QStringLiteral("topology-review-solution") : QStringLiteral("topology-review"));
            if (reveal) {
                // The same task and the same 1100 by 700 area must give identical positions, so
                // the layout has to be free of chance.
                const TopologySolutionLayout model = TopologySolutionBuilder::build(task, 1100, 700);
                QCOMPARE(rvm->board().positions, model.positions);
            } else {
                QCOMPARE(before, (QStringList{"pc_1", "pc_2"}));
            }
        }

        Embedded solution;
        // Without a stored state the model answer itself is judged, hence the positive verdict,
        // unlike in the loop above.
        embed(solution, QStringLiteral("TopologyBuilderScreen"), 21, true, {{"reviewRevealSolution", true}});
        auto *svm = solution.vm<TopologyBuilderScreenModel>();
        QVERIFY(svm->verdictOk());
        QCOMPARE(svm->verdictMessages(), QStringList{QStringLiteral("Topologie stimmt – gut gebaut!")});
        // A correct verdict alone does not open the way to the next task; in a review it stays
        // closed.
        QVERIFY(!svm->canMoveOn());
        QVERIFY(!item(QStringLiteral("topologyNext"), solution.page)->isVisible());
    }

    // One fault-finding task: a difficulty, a wrong check with nothing chosen, then the
    // device and kind tapped on the page, checked and continued; a revealed solution explains
    // itself and marks the faulty lines.
    void faultTaskInPractice()
    {
        auto *vm = open<NetworkFaultExerciseScreenModel>(QStringLiteral("NetworkFaultExerciseScreen"));
        QVERIFY(vm);
        QVERIFY(vm->showPicker());
        QVERIFY(item(QStringLiteral("faultPicker"))->isVisible());
        screenshot(QStringLiteral("fault-picker"));
        click(QStringLiteral("faultDifficulty0"));
        QTRY_VERIFY(!vm->showPicker());
        QVERIFY(vm->question());
        QCOMPARE(vm->question()->difficulty, NetworkFaultDifficulty::easy);

        click(QStringLiteral("exerciseCheck"));
        QTRY_VERIFY(item(QStringLiteral("exerciseKeepTrying")));
        QCOMPARE(vm->streak(), 0);
        QVERIFY(!item(QStringLiteral("exerciseBanner"))->isVisible());  // a wrong result shows nothing
        click(QStringLiteral("exerciseKeepTrying"));
        // Going on after a wrong check withdraws the answered state, so the same question can be
        // edited and checked again.
        QTRY_VERIFY(!vm->answered() && vm->interactionAllowed());
        waitClosed(QStringLiteral("exerciseKeepTrying"));

        // A copy, because continuing later replaces the question while this target is still needed
        // for the comparisons before that.
        const NetworkFaultTarget target = vm->question()->target;
        // A node the panel cuts off is chosen through the view model.
        QQuickItem *node = item(QStringLiteral("faultNode_") + target.elementIds.last());
        QQuickItem *panel = item(QStringLiteral("faultCanvasPanel"));
        QVERIFY(node && panel);
        // Both rectangles are mapped to scene coordinates because node and panel have different
        // origins and the canvas may be scaled. The node must lie wholly inside; a partly cut one
        // might have its centre outside the panel, where a click would miss it.
        const QRectF nodeRect = node->mapRectToScene(QRectF(0, 0, node->width(), node->height()));
        if (panel->mapRectToScene(QRectF(0, 0, panel->width(), panel->height())).contains(nodeRect))
            click(QStringLiteral("faultNode_") + target.elementIds.last());
        else
            vm->selectDevice(target.elementIds.last());
        QTRY_COMPARE(vm->selectedId(), target.elementIds.last());
        QVERIFY(item(QStringLiteral("faultLine0")));
        QCOMPARE(item(QStringLiteral("faultSelectedLabel"))->property("text").toString(), vm->selectedLabel());
        click(QStringLiteral("faultKind_") + NetworkFaultX::name(target.kind));
        QTRY_COMPARE(vm->selectedKind(), NetworkFaultX::name(target.kind));
        click(QStringLiteral("exerciseCheck"));
        QTRY_VERIFY(vm->answered());
        QCOMPARE(item(QStringLiteral("exerciseResult"))->property("text").toString(),
                 QStringLiteral("Richtig – tippe auf Weiter."));
        QCOMPARE(vm->solved(), 1);
        QTRY_VERIFY(storedScore(ExerciseScoreKind::networkFault) > 0.0);
        closeLevelUpCards();
        QVERIFY(!item(QStringLiteral("faultNewTask"))->isEnabled());
        // After the answer a tap only changes which device is read.
        const QString other = vm->question()->document.devices.at(0).id == target.elementIds.last()
                                  ? vm->question()->document.devices.at(1).id
                                  : vm->question()->document.devices.at(0).id;
        // The first device is taken unless it is the one already selected, in which case the
        // second is, so the selection really changes.
        vm->selectDevice(other);
        QCOMPARE(vm->selectedId(), other);
        QVERIFY(vm->resultOk());
        // Unlike the device, the chosen kind is frozen once the question is answered.
        vm->selectKind(QStringLiteral("wrongGateway"));
        QCOMPARE(vm->selectedKind(), NetworkFaultX::name(target.kind));

        // The check button doubles as the continue button after a right answer. The next question
        // keeps the difficulty and starts without a selection.
        click(QStringLiteral("exerciseCheck"));  // continue
        QTRY_VERIFY(!vm->answered());
        QVERIFY(vm->selectedId().isEmpty());
        QCOMPARE(vm->question()->difficulty, NetworkFaultDifficulty::easy);

        // Nothing is chosen, so this check fails and opens the dialog that offers the solution.
        click(QStringLiteral("exerciseCheck"));
        click(QStringLiteral("exerciseRevealSolution"));
        waitClosed(QStringLiteral("exerciseRevealSolution"));
        QTRY_VERIFY(item(QStringLiteral("faultExplanation")) && item(QStringLiteral("faultExplanation"))->isVisible());
        QCOMPARE(item(QStringLiteral("faultExplanation"))->property("text").toString(),
                 NetworkFaultReadout::explain(*vm->question(), QStringLiteral("de")));
        // The solution selects the first faulty device, while the answer above was accepted with
        // the last one. For a fault with two devices, either end therefore counts.
        QCOMPARE(vm->selectedId(), vm->question()->target.elementIds.first());
        // A revealed solution ends the question as answered but not as right, so the solved count
        // further down stays at 1.
        QVERIFY(vm->answered() && vm->solutionShown() && !vm->resultOk());
        bool marked = false;
        for (const QVariant &line : vm->detailLines())
            marked = marked || line.toMap().value("wrong").toBool();
        // At least one detail line of the selected device must carry the fault mark; which one
        // depends on the generated question.
        QVERIFY(marked);
        screenshot(QStringLiteral("fault-explanation"));
        click(QStringLiteral("faultExplanationOk"));
        waitClosed(QStringLiteral("faultExplanationOk"));
        QCOMPARE(vm->solved(), 1);

        click(QStringLiteral("faultBackToDifficulty"));
        QTRY_VERIFY(vm->showPicker());
        // Returning to the difficulty choice keeps the progress of the session.
        QCOMPARE(vm->solved(), 1);
        click(QStringLiteral("faultDifficulty2"));
        QTRY_VERIFY(!vm->showPicker());
        QCOMPARE(vm->question()->difficulty, NetworkFaultDifficulty::hard);
        QVERIFY(!vm->answered());
        // The hard canvas is wider than the panel: shown scaled down, never below 0.35.
        QTRY_VERIFY(vm->transform()->scale() < 1.0);
        QVERIFY(vm->transform()->scale() >= 0.35);
        vm->selectDevice(QStringLiteral("r1"));
        screenshot(QStringLiteral("fault-hard"));
    }

    // The exam takes the medium question of the seed without a difficulty; the review
    // restores the choice, judges it and shows the solution when asked.
    void faultInExamAndReview()
    {
        Embedded exam;
        embed(exam, QStringLiteral("NetworkFaultExerciseScreen"), 5, false);
        auto *vm = exam.vm<NetworkFaultExerciseScreenModel>();
        SeededRandom scorer(5);
        const NetworkFaultQuestion expected = NetworkFaultExerciseGenerator::generate(scorer, NetworkFaultDifficulty::medium);
        QVERIFY(vm->question());
        // Comparing the serialised documents covers the whole network at once and shows both texts
        // on failure.
        QCOMPARE(QString::fromStdString(vm->question()->document.toJson().dump()),
                 QString::fromStdString(expected.document.toJson().dump()));
        QVERIFY(!vm->showPicker());

        vm->selectKind(QStringLiteral("wrongMask"));
        std::optional<nlohmann::ordered_json> answer = json::parse(exam.controller->take().toUtf8());
        // Only the kind is chosen so far, so the text has no device part and the stored id is null
        // rather than an empty string.
        QCOMPARE(json::getString(*answer, "given"), QStringLiteral("Art Falsche Subnetzmaske"));
        QVERIFY((*answer)["givenState"]["selectedId"].is_null());
        vm->selectDevice(QStringLiteral("pc2"));
        // The answer can be taken repeatedly, and each time it reflects the current choice.
        const QString taken = exam.controller->take();
        answer = json::parse(taken.toUtf8());
        QCOMPARE(json::getString(*answer, "given"), QStringLiteral("Gerät pc2; Art Falsche Subnetzmaske"));
        // The text is compared literally, so the order of the keys counts too; the ordered JSON
        // type keeps them as they were inserted.
        QCOMPARE(QString::fromStdString((*answer)["givenState"].dump()),
                 QStringLiteral(R"({"selectedId":"pc2","kind":"wrongMask"})"));
        QCOMPARE(json::getBool(*answer, "ok"), expected.target.kind == NetworkFaultKind::wrongMask);

        Embedded easy;
        // A difficulty given as a property takes precedence over the medium one that an exam uses
        // by default.
        embed(easy, QStringLiteral("NetworkFaultExerciseScreen"), 5, false, {{"difficulty", 0}});
        QCOMPARE(easy.vm<NetworkFaultExerciseScreenModel>()->question()->difficulty, NetworkFaultDifficulty::easy);

        // The device is right but the kind is unknown. Restoring must drop the kind to empty
        // instead of keeping the text, and the remaining half answer is judged wrong.
        const QVariantMap bogus{{"selectedId", expected.target.elementIds.first()}, {"kind", "bogus"}};
        Embedded review;
        embed(review, QStringLiteral("NetworkFaultExerciseScreen"), 5, true, {{"reviewState", bogus}});
        auto *rvm = review.vm<NetworkFaultExerciseScreenModel>();
        QVERIFY(rvm->locked() && rvm->answered());
        QVERIFY(rvm->selectedKind().isEmpty());
        QVERIFY(!rvm->resultOk());
        // Even the right kind is refused, since a locked review must not let the result change.
        rvm->selectKind(NetworkFaultX::name(expected.target.kind));
        QVERIFY(rvm->selectedKind().isEmpty());

        Embedded reveal;
        embed(reveal, QStringLiteral("NetworkFaultExerciseScreen"), 5, true, {{"reviewRevealSolution", true}});
        auto *svm = reveal.vm<NetworkFaultExerciseScreenModel>();
        QCOMPARE(svm->selectedId(), expected.target.elementIds.first());
        QCOMPARE(svm->selectedKind(), NetworkFaultX::name(expected.target.kind));
        // Here the shown solution counts as right, whereas in practice revealing it leaves the
        // result wrong.
        QVERIFY(svm->resultOk());
        // The review marks the faulty lines without opening the explanation dialog, which may not
        // even have been created.
        QVERIFY(!item(QStringLiteral("faultExplanation")) || !item(QStringLiteral("faultExplanation"))->isVisible());
        bool marked = false;
        for (const QVariant &line : svm->detailLines())
            marked = marked || line.toMap().value("wrong").toBool();
        QVERIFY(marked);
    }
};

// Supplies the entry point for the class. The include after it is needed because a class with
// Q_OBJECT defined in a source file gets its meta-object code from the generated .moc file, which
// must follow the class.
VELTARO_TEST_MAIN(TestTopologyFaultScreens)
#include "tst_topology_fault_screens.moc"
