#include "support/test_main.h"
#include "modules/netzplan/screens/netzplan_exercise_screen.h"
#include "modules/netzplan/screens/netzplan_gantt_screen.h"
#include "modules/netzwerk/screens/exercise_screen_fixture.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"
#include "utils/json_util.h"

#include <QTest>
#include <nlohmann/json.hpp>

namespace {

using VM = NetzplanExerciseScreenModel;

// The solution through the screen's own actions: every box placed, linked and filled in.
void solve(VM *vm)
{
    const NetzplanPlan &plan = *vm->plan();
    const NetzplanLayout layout = NetzplanGenerator::autoLayout(plan);
    for (const auto &[id, p] : layout)
        vm->place(id, p.x() + 88, p.y() + 59);
    for (const NetzplanActivity &a : plan.activities()) {
        for (const QString &pred : a.predecessors) {
            vm->startLink(pred);
            const QPointF target = *netzplanPosition(vm->positions(), a.id) + QPointF(20, 20);
            vm->updateLink(target.x(), target.y());
            vm->endLink();
        }
        const CpmValues &v = plan.values(a.id);
        vm->setTimes(a.id, {QString::number(v.faz), QString::number(v.fez), QString::number(v.saz),
                            QString::number(v.sez), QString::number(v.gp), QString::number(v.fp)});
    }
    vm->setCriticalPath(plan.criticalPath().join(u'-'));
}

QStringList keysOf(const nlohmann::ordered_json &object)
{
    QStringList keys;
    for (const auto &[key, value] : object.items())
        keys.append(QString::fromStdString(key));
    return keys;
}

} // namespace

// The network-plan exercise in the real application: the start dialogs, the board edits and
// hit tests, the check with its stores, the timed mode, the exam answer and the locked review,
// and the Gantt view.
class TestNetzplanScreens : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    std::unique_ptr<WarningCollector> m_collector;
    ExerciseScreenFixture f;

    VM *startPractice(const QString &mode, int count)
    {
        auto *vm = f.open<VM>(QStringLiteral("NetzplanExerciseScreen"), 11);
        if (!vm)
            return nullptr;
        f.click(QStringLiteral("npMode_") + mode);
        closedPopup(QStringLiteral("npModeDialog"));
        for (int n = 5; n < count; ++n)
            f.click(QStringLiteral("npCountPlus"));
        for (int n = 5; n > count; --n)
            f.click(QStringLiteral("npCountMinus"));
        f.click(QStringLiteral("npCountStart"));
        closedPopup(QStringLiteral("npCountDialog"));
        return QTest::qWaitFor([vm] { return vm->hasTask(); }) ? vm : nullptr;
    }

    // Dialogs and overlays are popups, not items: found among the page's objects.
    bool popupShown(const QString &name) const
    {
        for (QObject *o : f.app->root()->window()->contentItem()->findChildren<QObject *>(name))
            if (o->property("visible").toBool())
                return true;
        for (QObject *o : f.app->root()->findChildren<QObject *>(name))
            if (o->property("visible").toBool())
                return true;
        return false;
    }
    void closedPopup(const QString &name)
    {
        QTRY_VERIFY2(!popupShown(name), qPrintable(name));
        QVERIFY(f.app->renderFrame());
    }
    QObject *popup(const QString &name) const
    {
        QList<QObject *> all = f.app->root()->findChildren<QObject *>(name);
        all += f.app->window()->contentItem()->findChildren<QObject *>(name);
        for (QObject *o : all)
            if (o->property("visible").toBool())
                return o;
        return all.isEmpty() ? nullptr : all.last();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_collector = std::make_unique<WarningCollector>();
        f.start(1280, 800);
    }
    void cleanupTestCase() { f.app.reset(); }
    void init() { m_collector->clear(); }
    void cleanup() { QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n'))); }

    void sizesAndTimes()
    {
        QCOMPARE(VM::canvasSizeFor(3), QSizeF(900, 700));
        QCOMPARE(VM::canvasSizeFor(4), QSizeF(1080, 740));
        QCOMPARE(VM::canvasSizeFor(10), QSizeF(2400, 1280));
        QCOMPARE(VM::canvasSizeFor(11), QSizeF(2400, 1280));
        QCOMPARE(VM::timerTextFor(VM::examDurationSeconds(3)), QStringLiteral("05:00"));
        QCOMPARE(VM::timerTextFor(VM::examDurationSeconds(5)), QStringLiteral("06:15"));
        QCOMPARE(VM::timerTextFor(VM::examDurationSeconds(10)), QStringLiteral("12:30"));
        QCOMPARE(VM::examDurationSeconds(8), 600);
        QCOMPARE(VM::countForDifficulty("easy"), 4);
        QCOMPARE(VM::countForDifficulty("medium"), 5);
        QCOMPARE(VM::countForDifficulty(""), 7);
    }

    // The mode and count dialogs, a real drag from the palette and from a link handle, then
    // the model answer: the first correct check scores and shows the overlay, a second one
    // records nothing, a wrong one costs the streak.
    void freePractice()
    {
        VM *vm = startPractice(QStringLiteral("free"), 4);
        QVERIFY(vm);
        QCOMPARE(vm->activityCount(), 4);
        QCOMPARE(f.text(QStringLiteral("appBarTitle")), QStringLiteral("Netzplan (4 Vorgänge)"));
        QVERIFY(!vm->timerRunning());
        f.screenshot(QStringLiteral("netzplan-start"));

        // A palette chip dragged onto the canvas, a pixel step at a time.
        QQuickItem *chip = f.item(QStringLiteral("npChip_A"));
        QQuickItem *canvas = f.item(QStringLiteral("npCanvas"));
        QVERIFY(chip && canvas);
        const QPointF from = chip->mapToScene(QPointF(22, 22));
        const QPointF to = canvas->mapToScene(QPointF(200, 150));
        f.app->glide(from, to, 6);
        QTRY_VERIFY(netzplanPosition(vm->positions(), "A").has_value());
        QCOMPARE(vm->timesOf("A"), NodeUserTimes{});
        vm->place("B", 600, 150);
        QVERIFY(f.app->renderFrame());
        // A link from A's handle onto B.
        QQuickItem *handle = f.item(QStringLiteral("npHandle_A"));
        QVERIFY(handle);
        const QPointF bCentre = canvas->mapToScene(*netzplanPosition(vm->positions(), "B") + QPointF(88, 59));
        f.app->glide(handle->mapToScene(QPointF(20, 20)), bCentre, 6);
        QTRY_COMPARE(vm->edges(), (QList<NetzplanEdge>{{"A", "B"}}));
        QVERIFY(!vm->interactionLock() && !vm->linking());

        solve(vm);
        f.click(QStringLiteral("npCheck"));
        QTRY_COMPARE(vm->solved(), 1);
        QVERIFY(vm->allOk());
        QTRY_VERIFY(popupShown(QStringLiteral("sqlSuccessOverlay")));
        QTRY_COMPARE(ExerciseScreenFixture::storedScore(ExerciseScoreKind::netzplan), 1.0);
        f.screenshot(QStringLiteral("netzplan-solved"));
        QVERIFY(QMetaObject::invokeMethod(popup(QStringLiteral("sqlSuccessOverlay")), "close"));
        closedPopup(QStringLiteral("sqlSuccessOverlay"));
        f.closeLevelUpCards();

        // Moving keeps the result; checking again records nothing. A solved plan holds nothing
        // that leaving would drop: no "Änderungen verwerfen?".
        vm->moveBy("A", 10, 0);
        QVERIFY(!vm->holdsTypedAnswer());
        QVERIFY(vm->hasCheck());
        vm->checkPlan();
        QCOMPARE(vm->solved(), 1);
        QCOMPARE(vm->streak(), 1);
        QCOMPARE(ExerciseScreenFixture::storedScore(ExerciseScoreKind::netzplan), 1.0);
        // A wrong time clears the result; its check costs the streak and shows only the marks.
        vm->setTimes("A", {"1"});
        QVERIFY(!vm->hasCheck());
        vm->checkPlan();
        QTRY_COMPARE(vm->streak(), 0);
        QCOMPARE(vm->checkResult()->wrongFields.value("A"), (QStringList{"FAZ", "FEZ", "SAZ", "SEZ", "GP", "FP"}));
        QVERIFY(!popupShown(QStringLiteral("npSubmissionDialog")));
        QVERIFY(f.text(QStringLiteral("npResultHeadline")).startsWith(u"Noch nicht"));
        f.screenshot(QStringLiteral("netzplan-wrong"));

        // The Gantt view of the plan.
        f.click(QStringLiteral("npArrange"));
        QTRY_VERIFY(AppNavigator::instance()->push(QStringLiteral("NetzplanGanttScreen"),
                                                   {{QStringLiteral("activities"), vm->planActivities()}}));
        QVERIFY(f.app->waitForPage(QStringLiteral("NetzplanGanttScreen")));
        QVERIFY(f.item(QStringLiteral("ganttRow0")));
        f.screenshot(QStringLiteral("netzplan-gantt"));
        AppNavigator::instance()->pop();
    }

    // The board's rules, on a fixed plan: hit zones, duplicate links, link taps, focus order.
    void boardRules()
    {
        VM *vm = startPractice(QStringLiteral("free"), 5);
        QVERIFY(vm);
        vm->place("A", 88, 59);    // at (0, 0)
        vm->place("B", 388, 59);   // at (300, 0)
        vm->place("C", 388, 259);  // at (300, 200)
        QCOMPARE(vm->hitNode({205, 50}), std::optional<QString>("A"));
        QCOMPARE(vm->hitNode({293, 50}), std::nullopt);  // 7 left of B
        QCOMPARE(vm->hitNode({100, 50}, "A"), std::nullopt);
        // Dropped past the edges: flush with them.
        vm->place("D", -50, 5000);
        QCOMPARE(*netzplanPosition(vm->positions(), "D"), QPointF(0, vm->canvasSize().height() - 118));

        const auto link = [vm](const QString &from, const QString &to) {
            vm->startLink(from);
            const QPointF at = *netzplanPosition(vm->positions(), to) + QPointF(5, 5);
            vm->updateLink(at.x(), at.y());
            vm->endLink();
        };
        link("A", "B");
        link("A", "B");
        link("B", "A");
        link("A", "A");
        QCOMPARE(vm->edges(), (QList<NetzplanEdge>{{"A", "B"}, {"B", "A"}}));
        // A tap under 16 from a link removes it; 16 away does not. A→B runs straight at y 59
        // from x 176 to 300; B→A loops back, so the earlier A→B wins on the shared stretch.
        vm->tapCanvas(240, 59 + 16);
        QCOMPARE(vm->edges().size(), 2);
        vm->tapCanvas(240, 59 + 15.9);
        QCOMPARE(vm->edges(), (QList<NetzplanEdge>{{"B", "A"}}));
        vm->clearLinks();
        QVERIFY(vm->edges().isEmpty());

        // Fields by box y, then x; FAZ, FEZ, GP, FP, SAZ, SEZ within a box.
        QCOMPARE(vm->nextField("A", "fez").value("field").toString(), QStringLiteral("gp"));
        QCOMPARE(vm->nextField("A", "sez").value("id").toString(), QStringLiteral("B"));
        QCOMPARE(vm->nextField("B", "sez").value("id").toString(), QStringLiteral("C"));
        QVERIFY(vm->nextField("D", "sez").isEmpty());
        // Clearing one field keeps the others.
        vm->setTimes("C", {"3", "5", "", "", "0", ""});
        vm->setTimes("C", {"3", "", "", "", "0", ""});
        QCOMPARE(vm->timesOf("C"), (NodeUserTimes{3, std::nullopt, std::nullopt, std::nullopt, 0, std::nullopt}));
        vm->arrange();
        QVERIFY(vm->paletteIds().isEmpty());
        QCOMPARE(vm->positions().size(), 5);
        // Its toast stands over the board, clear of "Prüfen" and the panel's other controls,
        // also once the window stacks the panel over the board.
        const auto toastCoversNothing = [this] {
            QVERIFY(f.app->renderFrame());
            const QString fault = toastFault(f.app->currentPage(), f.item(QStringLiteral("npCanvasPane")));
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        };
        toastCoversNothing();

        // A tall window stacks the panel over the board.
        f.app->window()->resize(700, 1100);
        QVERIFY(f.app->renderFrame());
        QQuickItem *panel = f.item(QStringLiteral("npSidePanel"));
        QQuickItem *board = f.item(QStringLiteral("npCanvasPane"));
        f.screenshot(QStringLiteral("netzplan-portrait"));
        QTRY_VERIFY(board->mapToScene({0, 0}).y() > panel->mapToScene({0, 0}).y() + panel->height() - 1);
        toastCoversNothing();
        f.app->window()->resize(1280, 800);
        QVERIFY(f.app->renderFrame());
    }

    // The timed mode: 300 s for four activities, red in the last minute, the timeout submits
    // once, and the locked board refuses edits.
    void timedExam()
    {
        VM *vm = startPractice(QStringLiteral("exam"), 4);
        QVERIFY(vm);
        QCOMPARE(f.text(QStringLiteral("appBarTitle")), QStringLiteral("Prüfung · 4 Vorgänge"));
        QVERIFY(vm->timerRunning());
        QCOMPARE(vm->timerText(), QStringLiteral("05:00"));
        QVERIFY(!f.item(QStringLiteral("npNewPlan"))->isVisible());
        while (vm->remainingSeconds() > 60)
            vm->examTick();
        QVERIFY(vm->timerUrgent());
        while (vm->timerRunning())
            vm->examTick();
        QTRY_VERIFY(popupShown(QStringLiteral("npSubmissionDialog")));
        QCOMPARE(popup(QStringLiteral("npSubmissionDialog"))->property("title").toString(), QStringLiteral("Zeit abgelaufen"));
        QVERIFY(f.text(QStringLiteral("npSubmissionText")).contains(u"Bitte den kritischen Pfad eintragen"));
        f.screenshot(QStringLiteral("netzplan-timeout"));
        f.click(QStringLiteral("npSubmissionView"));
        closedPopup(QStringLiteral("npSubmissionDialog"));
        QVERIFY(vm->planLocked());
        QVERIFY(!vm->holdsTypedAnswer());
        QCOMPARE(vm->checkLabel(), QStringLiteral("Abgegeben"));
        QVERIFY(!f.item(QStringLiteral("npCheck"))->isEnabled());
        vm->place("A", 100, 100);
        vm->setCriticalPath("A");
        vm->arrange();
        QVERIFY(vm->positions().isEmpty() && vm->criticalPath().isEmpty());
        vm->checkPlan();
        QCOMPARE(vm->streak(), 0);
    }

    // Inside an exam: the difficulty's size at once, the same plan for the same seed, the
    // answer state in its key order with its summary; then the review, locked, with the
    // learner's marks, and the reveal alone with the solution's verdict.
    void examAndReview()
    {
        EmbeddedExercise e;
        f.embed(e, QStringLiteral("NetzplanExerciseScreen"), 77, false, {{QStringLiteral("difficulty"), QStringLiteral("medium")}});
        auto *vm = e.vm<VM>();
        QVERIFY(vm->hasTask());
        QCOMPARE(vm->activityCount(), 5);
        QVERIFY(!vm->timerRunning());
        QVERIFY(!f.item(QStringLiteral("npCheck"), e.page)->isVisible());
        const QStringList ids = vm->plan()->ids();

        auto empty = nlohmann::ordered_json::parse(e.controller->take().toStdString());
        QCOMPARE(QString::fromStdString(empty["given"].get<std::string>()), QStringLiteral("Kritischer Pfad: — | 0/5 Knoten | 0 Kanten"));
        QCOMPARE(empty["ok"].get<bool>(), false);

        vm->place(ids.at(0), 100.25 + 88, 12.24 + 59);
        vm->place(ids.at(1), 400, 300);
        vm->setTimes(ids.at(0), {"0"});
        vm->startLink(ids.at(0));
        const QPointF at = *netzplanPosition(vm->positions(), ids.at(1)) + QPointF(5, 5);
        vm->updateLink(at.x(), at.y());
        vm->endLink();
        vm->setCriticalPath(" A-B ");
        const auto answer = nlohmann::ordered_json::parse(e.controller->take().toStdString());
        QCOMPARE(QString::fromStdString(answer["given"].get<std::string>()),
                 QStringLiteral("Kritischer Pfad: A-B | Zeiten: A(FAZ=0, FEZ=?, GP=?); B(FAZ=?, FEZ=?, GP=?) | 2/5 Knoten | 1 Kanten"));
        const auto &state = answer["givenState"];
        QCOMPARE(keysOf(state), (QStringList{"positions", "edges", "times", "criticalPath"}));
        QCOMPARE(state["positions"]["A"]["dx"].get<double>(), 100.3);
        QCOMPARE(state["positions"]["A"]["dy"].get<double>(), 12.2);
        QCOMPARE(state["times"]["A"].dump(), std::string(R"({"faz":0})"));
        QCOMPARE(state["times"]["B"].dump(), std::string("{}"));
        QCOMPARE(state["criticalPath"].get<std::string>(), std::string(" A-B "));

        // The same seed gives the same plan; the stored answer comes back locked.
        QVariantMap stored = json::toVariantMap(state);
        QVariantList edges = stored.value("edges").toList();
        edges.append(QVariantMap{{"from", "A"}});  // no "to": dropped
        stored.insert("edges", edges);
        QVariantMap times = stored.value("times").toMap();
        times.insert("B", QVariantMap{{"faz", 3.0}});
        stored.insert("times", times);
        EmbeddedExercise review;
        f.embed(review, QStringLiteral("NetzplanExerciseScreen"), 77, true,
                {{QStringLiteral("difficulty"), QStringLiteral("medium")}, {QStringLiteral("reviewState"), stored}});
        auto *rv = review.vm<VM>();
        QCOMPARE(rv->plan()->ids(), ids);
        QVERIFY(rv->planLocked());
        QCOMPARE(rv->edges().size(), 1);
        QCOMPARE(rv->timesOf("B").faz, std::optional<int>(3));
        QVERIFY(rv->hasCheck() && !rv->allOk());
        rv->place(ids.at(2), 300, 300);
        rv->removeLink("A", "B");
        rv->setTimes("A", {"5"});
        rv->setCriticalPath("X");
        QCOMPARE(rv->positions().size(), 2);
        QCOMPARE(rv->edges().size(), 1);
        QCOMPARE(rv->timesOf("A").faz, std::optional<int>(0));
        f.screenshot(QStringLiteral("netzplan-review"));

        EmbeddedExercise reveal;
        f.embed(reveal, QStringLiteral("NetzplanExerciseScreen"), 77, true,
                {{QStringLiteral("difficulty"), QStringLiteral("medium")}, {QStringLiteral("reviewRevealSolution"), true}});
        auto *sv = reveal.vm<VM>();
        QTRY_VERIFY(sv->allOk());
        QCOMPARE(sv->positions().size(), 5);
        QVERIFY(f.item(QStringLiteral("npResultGantt"), reveal.page)->isVisible());
        f.screenshot(QStringLiteral("netzplan-reveal"));
    }

    void ganttChart()
    {
        // A 2; B 0 after A; C 5 after A: B has float, C is critical.
        const QVariantList acts{QVariantMap{{"id", "A"}, {"label", "Planung"}, {"duration", 2}, {"predecessors", QStringList{}}},
                                QVariantMap{{"id", "C"}, {"label", "Test"}, {"duration", 5}, {"predecessors", QStringList{"A"}}},
                                QVariantMap{{"id", "B"}, {"label", "Doku."}, {"duration", 0}, {"predecessors", QStringList{"A"}}}};
        NetzplanGanttScreenModel model;
        model.setActivities(acts);
        QCOMPARE(model.horizon(), 7);
        QCOMPARE(model.contentWidth(), 7 * 28 + 136);
        const QVariantList rows = model.rows();
        QCOMPARE(rows.at(1).toMap().value("id").toString(), QStringLiteral("B"));  // same FAZ: by id
        QVERIFY(rows.at(2).toMap().value("critical").toBool());
        QVERIFY(!rows.at(1).toMap().value("critical").toBool());
        QCOMPARE(rows.at(1).toMap().value("sez").toInt(), 7);
        model.setActivities({QVariantMap{{"id", "A"}, {"label", "x"}, {"duration", 5}}});
        QCOMPARE(model.contentWidth(), 280);
    }

    // A plan wider than the window scrolls sideways; the scroll bar stays below the last bar.
    void ganttScrollBarLeavesTheLastBarFree()
    {
        const QVariantList acts{QVariantMap{{"id", "A"}, {"label", "Planung"}, {"duration", 30}, {"predecessors", QStringList{}}},
                                QVariantMap{{"id", "B"}, {"label", "Umsetzung"}, {"duration", 40}, {"predecessors", QStringList{"A"}}}};
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("NetzplanGanttScreen"), {{QStringLiteral("activities"), acts}}));
        QVERIFY(f.app->waitForPage(QStringLiteral("NetzplanGanttScreen")));
        QVERIFY(f.app->renderFrame());
        QQuickItem *chart = f.item(QStringLiteral("ganttChart"));
        QQuickItem *bar = f.item(QStringLiteral("ganttChartScrollBar"));
        QQuickItem *last = f.item(QStringLiteral("ganttRow1"));
        QVERIFY(chart && bar && last);
        QVERIFY(chart->property("contentWidth").toDouble() > chart->width());
        QVERIFY(bar->isVisible());
        const double lastBottom = last->mapToScene(QPointF(0, last->height())).y();
        const double barTop = bar->mapToScene(QPointF(0, 0)).y();
        QVERIFY2(lastBottom <= barTop, qPrintable(QStringLiteral("last bar ends at %1, scroll bar starts at %2").arg(lastBottom).arg(barTop)));
        QVERIFY(barTop + bar->height() <= chart->mapToScene(QPointF(0, chart->height())).y());
        f.screenshot(QStringLiteral("netzplan-gantt-wide"));
        AppNavigator::instance()->pop();
    }

    void hubOpensTheExercise()
    {
        f.closeLevelUpCards();
        for (int depth = f.app->navigatorDepth(); depth > 1; --depth)
            AppNavigator::instance()->pop();
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("AufgabenHubScreen")));
        QVERIFY(f.app->waitForPage(QStringLiteral("AufgabenHubScreen")));
        f.click(QStringLiteral("hubTile_ProjektmanagementHubScreen"));
        QVERIFY(f.app->waitForPage(QStringLiteral("ProjektmanagementHubScreen")));
        f.click(QStringLiteral("hubTile_NetzplanExerciseScreen"));
        QVERIFY(f.app->waitForPage(QStringLiteral("NetzplanExerciseScreen")));
        QTRY_VERIFY(popupShown(QStringLiteral("npModeDialog")));
        // Backing out of the mode dialog closes the screen.
        f.click(QStringLiteral("npModeBack"));
        QVERIFY(f.app->waitForPage(QStringLiteral("ProjektmanagementHubScreen")));
    }
};

VELTARO_TEST_MAIN(TestNetzplanScreens)
#include "tst_netzplan_screens.moc"
