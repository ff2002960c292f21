// The nine diagram editors, each with a saved diagram of 150 elements and 200 links, opened as
// a user opens them (from the open dialog), offscreen: the time from the press on the dialog's
// row to the first frame of the board, and the median and worst step of a drag with the mouse
// (a pointer move and its frame); the structogram, which has no elements to move, drags a
// palette symbol over its frame. The editor and the bare board (500 boxes and links) take
// turns, three times each: each opens, takes the same drag and is left again. Each one's median
// and worst step are the lowest of its three turns, and the editor's median is printed as a
// ratio to the bare board's, so both are measured in the same minutes and a machine that slows
// down for a while slows a turn of each. Each drag walks its 80 steps there, back and there
// again, and its median is that of the quietest of the three stretches. Before it, a pointer
// that moves on at 60 Hz whatever the board does drags the element there and back; the distance
// between the two at each frame, in pointer steps, gives a median and a worst figure (also the
// lowest of the turns). Targets: under 1 s to open (the first time), under 16 ms a step, a
// ratio of at most 1.5, the element at most one step behind the pointer. A figure that misses its
// target says ABOVE TARGET; only a wrong result fails (at release the dragged element stands
// where the pointer moved it). Not part of CI (label "bench"); run with
//   ctest --test-dir <build> -L bench -R diagramme_editors/tst_diagram_editors --output-on-failure

#include "support/test_main.h"
#include "app_navigator.h"
#include "board_steps.h"
#include "modules/diagramme/models/activity_models.h"
#include "modules/diagramme/models/er_models.h"
#include "modules/diagramme/models/pap_models.h"
#include "modules/diagramme/models/rel_models.h"
#include "modules/diagramme/models/seq_models.h"
#include "modules/diagramme/models/state_models.h"
#include "modules/diagramme/models/struktogramm_models.h"
#include "modules/diagramme/models/use_case_models.h"
#include "modules/diagramme/services/diagram_store.h"
#include "providers/locale_provider.h"
#include "screen_registry.h"
#include "support/app_harness.h"
#include "support/test_support.h"
#include "utils/seeded_random.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

constexpr int kElements = 150;
constexpr int kLinks = 200;
constexpr double kOpenTargetMs = 1000;
constexpr double kStepTargetMs = 16;
constexpr double kRatioTarget = 1.5;
// The dragged element at most one pointer step behind a pointer that moves at 60 Hz.
constexpr double kDistanceTarget = 1;
// A drag's 80 steps there, back and there again.
constexpr int kDragSteps = 80;
constexpr int kStretches = 3;
// Turns of the editor and the bare board.
constexpr int kTurns = 3;

QString id(const char *prefix, int i)
{
    return QString::fromLatin1(prefix) + QString::number(i + 1);
}

// The two ends of link i, never the same element.
std::pair<int, int> ends(SeededRandom &r)
{
    const int a = r.nextInt(kElements);
    int b = r.nextInt(kElements);
    if (a == b)
        b = (b + 1) % kElements;
    return {a, b};
}

// On a grid of 15 columns.
QPointF gridPoint(int i, double dx, double dy)
{
    return {60 + (i % 15) * dx, 80 + (i / 15) * dy};
}

Json classDiagram()
{
    Json classes = Json::array();
    for (int i = 0; i < kElements; ++i) {
        Json members = Json::array();
        for (int m = 0; m < 5; ++m)
            members.push_back({{"name", "feld" + std::to_string(m)},
                               {"type", m < 3 ? "String" : "void"},
                               {"kind", m < 3 ? "attribute" : "method"},
                               {"visibility", m < 3 ? "private_" : "public_"}});
        const QPointF p = gridPoint(i, 280, 240);
        classes.push_back({{"id", id("c_", i).toStdString()},
                           {"name", "Klasse" + std::to_string(i + 1)},
                           {"position", {{"dx", p.x()}, {"dy", p.y()}}},
                           {"members", members}});
    }
    Json relations = Json::array();
    SeededRandom r(150);
    for (int i = 0; i < kLinks; ++i) {
        const auto [a, b] = ends(r);
        relations.push_back({{"id", id("r_", i).toStdString()},
                             {"fromId", id("c_", a).toStdString()},
                             {"toId", id("c_", b).toStdString()},
                             {"kind", i % 3 == 0 ? "inheritance" : "association"},
                             {"fromMult", i % 2 ? "1" : ""},
                             {"toMult", i % 2 ? "0..*" : ""}});
    }
    return {{"title", "Gross"}, {"classes", classes}, {"relations", relations}};
}

Json erDiagram()
{
    ErDiagramDocument doc;
    doc.title = QStringLiteral("Gross");
    for (int i = 0; i < kElements; ++i) {
        ErEntity e;
        e.id = id("e_", i);
        e.name = QStringLiteral("Entitaet%1").arg(i + 1);
        e.position = gridPoint(i, 300, 260);
        for (int a = 0; a < 3; ++a)
            e.attributes.append({QStringLiteral("attr%1").arg(a), a == 0, QPointF(-40 + a * 70, -60)});
        doc.entities.append(e);
    }
    SeededRandom r(150);
    for (int i = 0; i < kLinks; ++i) {
        const auto [a, b] = ends(r);
        ErRelation rel;
        rel.id = id("r_", i);
        rel.fromEntityId = id("e_", a);
        rel.toEntityId = id("e_", b);
        rel.label = QStringLiteral("hat");
        doc.relations.append(rel);
    }
    return doc.toJson();
}

Json sequenceDiagram()
{
    SeqDocument doc;
    doc.title = QStringLiteral("Gross");
    for (int i = 0; i < kElements; ++i) {
        SeqLifeline l;
        l.id = id("l_", i);
        l.name = QStringLiteral("Objekt%1").arg(i + 1);
        l.x = 80 + i * 140;
        l.lifeEnd = 116 + kLinks * 24 + 60;
        doc.lifelines.append(l);
    }
    SeededRandom r(150);
    for (int i = 0; i < kLinks; ++i) {
        const auto [a, b] = ends(r);
        SeqMessage m;
        m.id = id("m_", i);
        m.fromId = id("l_", a);
        m.toId = id("l_", b);
        m.label = QStringLiteral("nachricht%1()").arg(i + 1);
        m.y = 140 + i * 24;
        doc.messages.append(m);
    }
    return doc.toJson();
}

Json activityDiagram()
{
    ActivityDocument doc;
    doc.title = QStringLiteral("Gross");
    for (int i = 0; i < kElements; ++i) {
        const ActivityNodeKind kind = i % 10 == 9 ? ActivityNodeKind::decision : ActivityNodeKind::action;
        doc.nodes.append(ActivityNode(id("n_", i), kind, QStringLiteral("Aktion %1").arg(i + 1),
                                      gridPoint(i, 240, 180)));
    }
    SeededRandom r(150);
    for (int i = 0; i < kLinks; ++i) {
        const auto [a, b] = ends(r);
        ActivityFlow f;
        f.id = id("f_", i);
        f.fromId = id("n_", a);
        f.toId = id("n_", b);
        if (i % 4 == 0)
            f.guard = QStringLiteral("ok");
        doc.flows.append(f);
    }
    return doc.toJson();
}

Json stateDiagram()
{
    StateDocument doc;
    doc.title = QStringLiteral("Gross");
    for (int i = 0; i < kElements; ++i)
        doc.nodes.append(StateNode(id("s_", i), StateNodeKind::simple, QStringLiteral("Zustand %1").arg(i + 1),
                                   gridPoint(i, 240, 180)));
    SeededRandom r(150);
    for (int i = 0; i < kLinks; ++i) {
        const auto [a, b] = ends(r);
        doc.transitions.append(StateTransition(id("t_", i), id("s_", a), id("s_", b), QStringLiteral("ereignis"),
                                               i % 3 == 0 ? QStringLiteral("ok") : QString()));
    }
    return doc.toJson();
}

Json relDiagram()
{
    RelModelDocument doc;
    doc.title = QStringLiteral("Gross");
    for (int i = 0; i < kElements; ++i)
        doc.tables.append(RelTable(id("t_", i), QStringLiteral("Tabelle%1").arg(i + 1), gridPoint(i, 300, 220),
                                   QList<RelColumn>{{QStringLiteral("id"), QStringLiteral("INTEGER"), true},
                                                    {QStringLiteral("name"), QStringLiteral("TEXT")},
                                                    {QStringLiteral("ref_id"), QStringLiteral("INTEGER"), false, true}}));
    SeededRandom r(150);
    for (int i = 0; i < kLinks; ++i) {
        const auto [a, b] = ends(r);
        RelForeignKey fk;
        fk.id = id("fk_", i);
        fk.fromTableId = id("t_", a);
        fk.toTableId = id("t_", b);
        fk.fromColumn = QStringLiteral("ref_id");
        fk.toColumn = QStringLiteral("id");
        doc.foreignKeys.append(fk);
    }
    return doc.toJson();
}

Json useCaseDiagram()
{
    UcDocument doc;
    doc.title = QStringLiteral("Gross");
    doc.systemBounds = QRectF(40, 40, 15 * 240 + 40, 10 * 140 + 80);
    for (int i = 0; i < kElements; ++i) {
        UcNode n;
        n.id = id("u_", i);
        n.kind = UcNodeKind::useCase;
        n.name = QStringLiteral("Fall %1").arg(i + 1);
        n.position = gridPoint(i, 240, 140);
        n.size = ucDefaultNodeSize(UcNodeKind::useCase);
        doc.nodes.append(n);
    }
    SeededRandom r(150);
    for (int i = 0; i < kLinks; ++i) {
        const auto [a, b] = ends(r);
        UcLink l;
        l.id = id("k_", i);
        l.fromId = id("u_", a);
        l.toId = id("u_", b);
        l.kind = i % 3 == 0 ? UcLinkKind::include : i % 3 == 1 ? UcLinkKind::extend : UcLinkKind::association;
        doc.links.append(l);
    }
    return doc.toJson();
}

Json papDiagram()
{
    PapDocument doc;
    doc.title = QStringLiteral("Gross");
    for (int i = 0; i < kElements; ++i)
        doc.nodes.append(PapNode(id("p_", i), i % 10 == 9 ? PapNodeKind::decision : PapNodeKind::process,
                                 QStringLiteral("Schritt %1").arg(i + 1), gridPoint(i, 240, 180)));
    SeededRandom r(150);
    for (int i = 0; i < kLinks; ++i) {
        const auto [a, b] = ends(r);
        doc.flows.append(PapFlow(id("f_", i), id("p_", a), id("p_", b), i % 4 == 0 ? QStringLiteral("ja") : QString(),
                                 0.5, -1, std::nullopt, std::nullopt));
    }
    return doc.toJson();
}

// 50 blocks at the root, each with two inside: a branch with a statement on either side, or a
// loop around two statements.
Json struktogramm()
{
    QList<StruktoBlock> root;
    for (int i = 0; i < kElements / 3; ++i) {
        const auto statement = [&](int k) {
            return StruktoBlock(id("s_", 3 * i + k), StruktoBlockKind::statement, QStringLiteral("x = %1").arg(3 * i + k));
        };
        if (i % 2 == 0)
            root.append(StruktoBlock(id("s_", 3 * i), StruktoBlockKind::ifElse, QStringLiteral("x > %1").arg(i),
                                     {statement(1)}, {statement(2)}));
        else
            root.append(StruktoBlock(id("s_", 3 * i), StruktoBlockKind::whileLoop, QStringLiteral("x < %1").arg(i), {},
                                     {}, {statement(1), statement(2)}));
    }
    return StruktogrammDocument(QStringLiteral("Gross"), root).toJson();
}

struct EditorCase {
    const char *screen;
    const char *model;
    DiagramKind kind;
    Json (*document)();
    // The dragged element and a point inside it off its ports, from its top-left corner.
    const char *element;
    QPointF grip;
    // The model's list whose size shows the document is in, and that size.
    const char *list;
    int count;
};

const EditorCase kCases[] = {
    {"ClassDiagramScreen", "classDiagramModel", DiagramKind::classDiagram, classDiagram, "class_c_1", {40, 60},
     "classModel", kElements},
    {"ErDiagramScreen", "erDiagramModel", DiagramKind::er, erDiagram, "entity_e_1", {40, 24}, "entityModel", kElements},
    {"RelModelScreen", "relModelModel", DiagramKind::rel, relDiagram, "table_t_1", {40, 20}, "tableModel", kElements},
    {"UseCaseDiagramScreen", "useCaseDiagramModel", DiagramKind::useCase, useCaseDiagram, "node_u_1", {40, 24},
     "nodeModel", kElements},
    {"SequenceDiagramScreen", "sequenceDiagramModel", DiagramKind::sequence, sequenceDiagram, "lifelineHead_l_1",
     {30, 20}, "lifelines", kElements},
    {"ActivityDiagramScreen", "activityDiagramModel", DiagramKind::activity, activityDiagram, "node_n_1", {40, 24},
     "nodeModel", kElements},
    {"EpkDiagramScreen", "activityDiagramModel", DiagramKind::activity, activityDiagram, "node_n_1", {40, 24},
     "nodeModel", kElements},
    {"BpmnDiagramScreen", "activityDiagramModel", DiagramKind::activity, activityDiagram, "node_n_1", {40, 24},
     "nodeModel", kElements},
    {"StateDiagramScreen", "stateDiagramModel", DiagramKind::state, stateDiagram, "state_s_1", {40, 24}, "nodes",
     kElements},
    {"PapDiagramScreen", "papDiagramModel", DiagramKind::pap, papDiagram, "symbol_p_1", {40, 24}, "nodeModel",
     kElements},
    // A palette symbol dragged down over the frame.
    {"StruktogrammScreen", "struktogrammModel", DiagramKind::struktogramm, struktogramm, "palette_statement",
     {20, 12}, "tree", kElements / 3},
};

} // namespace

class TestDiagramEditorsBench : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    QTemporaryDir m_stubs;
    std::unique_ptr<AppHarness> m_app;

    QQuickItem *item(const QString &name) const { return m_app->findVisual(name); }
    // A row list, or an element list model.
    static int count(const QVariant &list)
    {
        if (QObject *o = list.value<QObject *>())
            return o->property("count").toInt();
        return int(list.toList().size());
    }
    QPointF centre(QQuickItem *i) const { return i->mapToScene(QPointF(i->width() / 2, i->height() / 2)); }
    // The page on top, its push transition over.
    bool waitForPage(const QString &name) const
    {
        return m_app->waitForPage(name, 10000) && QTest::qWaitFor([this] {
                   return !m_app->findItem(QStringLiteral("navigator"))->property("busy").toBool();
               });
    }
    void backToStart()
    {
        AppNavigator::instance()->pop();
        QTRY_VERIFY(m_app->currentPage()->objectName() == QLatin1String("ModuleSelectionScreen"));
    }
    // The figures of a drag over its turns: the lowest median and the lowest worst step.
    struct Figures {
        double median = -1;
        double worst = -1;
        void add(const BoardSteps &steps)
        {
            const auto lower = [](double &best, double figure) { best = best < 0 ? figure : std::min(best, figure); };
            lower(median, steps.quietestMedian(kStretches));
            lower(worst, steps.worst());
        }
    };
    // The step figures of a drag, with the ratio to the bare board's.
    static void printSteps(const char *what, const Figures &steps, double boardStepMs)
    {
        const double ratio = steps.median / boardStepMs;
        qInfo("%s: median step %.2f ms (target < %.0f ms)%s, worst %.2f ms (target < %.0f ms)%s, %.2f times the bare "
              "board's %.2f ms (target <= %.1f)%s",
              what, steps.median, kStepTargetMs, aboveTarget(steps.median < kStepTargetMs), steps.worst,
              kStepTargetMs, aboveTarget(steps.worst < kStepTargetMs), ratio, boardStepMs, kRatioTarget,
              aboveTarget(ratio <= kRatioTarget));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QFile stub(m_stubs.filePath(QStringLiteral("ModuleSelectionScreen.qml")));
        QVERIFY(stub.open(QIODevice::WriteOnly));
        stub.write("import QtQuick.Controls\nPage { objectName: \"ModuleSelectionScreen\" }\n");
        stub.close();
        ScreenRegistry::registerScreenUrl(QStringLiteral("ModuleSelectionScreen"), QUrl::fromLocalFile(stub.fileName()));
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
        AppHarness::deliverUpdatesAtOnce();
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        // One document of each kind: the three notations of activities open the same one.
        QList<DiagramKind> saved;
        for (const EditorCase &c : kCases) {
            if (saved.contains(c.kind))
                continue;
            saved.append(c.kind);
            QCoro::waitFor(DiagramStore::save(c.document(), std::nullopt, c.kind, QStringLiteral("Gross")));
        }
        // Large saves first: the start page may take longer than a page change.
        QVERIFY2(m_app->waitForPage(QStringLiteral("ModuleSelectionScreen"), 30000),
                 qPrintable(m_app->currentPage() ? m_app->currentPage()->objectName() : QStringLiteral("(no page)")));
        m_app->window()->resize(1280, 900);
    }
    void cleanupTestCase() { m_app.reset(); }

    // The measure of the editors: the bare board, 500 boxes and 500 links routed again each step.
    void dragBareBoard(BoardSteps *steps)
    {
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("BoardBenchScreen")));
        QVERIFY(waitForPage(QStringLiteral("BoardBenchScreen")));
        QVERIFY(m_app->renderFrame());
        QQuickItem *box = item(QStringLiteral("benchBox_0"));
        QVERIFY(box);
        const QPointF start(box->x(), box->y());
        const QPoint from = box->mapToScene(QPointF(30, 20)).toPoint();
        *steps = dragSteps(*m_app, from, kDragSteps, kStretches);
        QVERIFY(!steps->times.empty());
        QCOMPARE((QPointF(box->x(), box->y()) - start).toPoint(), steps->end - from);
        backToStart();
    }
    // The editor of `c` opened from its open dialog with the saved diagram, in `openMs` from the
    // press on the dialog's row to the first frame.
    void openEditor(const EditorCase &c, double *openMs)
    {
        const QString screen = QString::fromLatin1(c.screen);
        QVERIFY(AppNavigator::instance()->push(screen));
        QVERIFY(waitForPage(screen));
        QTRY_VERIFY(item(QStringLiteral("diagramOpenRow_0")) && item(QStringLiteral("diagramOpenRow_0"))->isVisible());
        QTest::qWait(300); // the dialog's opening transition
        QQuickItem *row = item(QStringLiteral("diagramOpenRow_0"));
        QVERIFY(m_app->renderFrame());
        QObject *model = m_app->currentPage()->findChild<QObject *>(QString::fromLatin1(c.model));
        QVERIFY(model);
        QElapsedTimer t;
        t.start();
        QTest::mouseClick(m_app->window(), Qt::LeftButton, {}, centre(row).toPoint());
        QVERIFY(QTest::qWaitFor([model] { return model->property("ready").toBool(); }, 20000));
        QVERIFY(m_app->renderFrame());
        *openMs = static_cast<double>(t.nsecsElapsed()) / 1e6;
        QCOMPARE(count(model->property(c.list)), c.count);
    }

    void bareBoard()
    {
        BoardSteps steps;
        dragBareBoard(&steps);
        if (QTest::currentTestFailed())
            return;
        qInfo("bare board, drag one of 500 boxes: median step %.2f ms, worst %.2f ms (target < %.0f ms)%s",
              steps.quietestMedian(kStretches), steps.worst(), kStepTargetMs,
              aboveTarget(steps.quietestMedian(kStretches) < kStepTargetMs));
    }

    void openAndDrag_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(kCases)); ++i)
            QTest::newRow(kCases[i].screen) << i;
    }
    void openAndDrag()
    {
        QFETCH(int, index);
        const EditorCase &c = kCases[index];
        const QString screen = QString::fromLatin1(c.screen);
        Figures drag, resize, board;
        // The distance between the pointer and the dragged element at each frame, in steps.
        double distanceMedian = -1, distanceWorst = -1;
        const auto lowest = [](double &best, double figure) { best = best < 0 ? figure : std::min(best, figure); };
        for (int turn = 0; turn < kTurns; ++turn) {
            double openMs = 0;
            openEditor(c, &openMs);
            if (QTest::currentTestFailed())
                return;
            if (turn == 0)
                qInfo("%s, open %d elements / %d links: %.0f ms from the press to the first frame (target < %.0f ms)%s",
                      c.screen, kElements, kLinks, openMs, kOpenTargetMs, aboveTarget(openMs < kOpenTargetMs));
            QQuickItem *element = item(QString::fromLatin1(c.element));
            QVERIFY(element);
            // First, while the element stands apart from the others (the drag below may leave a
            // lifeline head under its neighbour's).
            if (c.kind != DiagramKind::struktogramm) {
                const std::vector<double> d = pointerDistances(*m_app, element->mapToScene(c.grip).toPoint(), element);
                QVERIFY(!d.empty());
                std::vector<double> sorted = d;
                std::sort(sorted.begin(), sorted.end());
                lowest(distanceMedian, sorted[sorted.size() / 2]);
                lowest(distanceWorst, sorted.back());
                QTest::qWait(400); // past a double press on the element just released
            }
            const QPointF startPos(element->x(), element->y());
            const QPoint from = element->mapToScene(c.grip).toPoint();
            const BoardSteps steps = dragSteps(*m_app, from, kDragSteps, kStretches);
            QVERIFY(!steps.times.empty());
            if (c.kind != DiagramKind::struktogramm) {
                const QPointF moved = QPointF(element->x(), element->y()) - startPos;
                const QPointF pointer = steps.end - from;
                QVERIFY2(std::abs(moved.x() - pointer.x()) <= 1.5,
                         qPrintable(QStringLiteral("moved %1 for %2").arg(moved.x()).arg(pointer.x())));
                // A lifeline head moves sideways only.
                if (c.kind != DiagramKind::sequence)
                    QVERIFY2(std::abs(moved.y() - pointer.y()) <= 1.5,
                             qPrintable(QStringLiteral("moved %1 for %2").arg(moved.y()).arg(pointer.y())));
            }
            drag.add(steps);
            if (c.kind == DiagramKind::classDiagram) {
                // A resize step of another box through its corner handle.
                QQuickItem *other = item(QStringLiteral("class_c_2"));
                QVERIFY(other);
                QTest::mouseClick(m_app->window(), Qt::LeftButton, {}, other->mapToScene(c.grip).toPoint());
                QTRY_VERIFY(item(QStringLiteral("resize_se")) && item(QStringLiteral("resize_se"))->isVisible());
                QVERIFY(m_app->renderFrame());
                const BoardSteps steps =
                    dragSteps(*m_app, centre(item(QStringLiteral("resize_se"))).toPoint(), kDragSteps, kStretches);
                QVERIFY(!steps.times.empty());
                resize.add(steps);
            }
            backToStart();
            BoardSteps bare;
            dragBareBoard(&bare);
            if (QTest::currentTestFailed())
                return;
            board.add(bare);
        }
        printSteps(qPrintable(QStringLiteral("%1, drag one of %2").arg(screen).arg(kElements)), drag, board.median);
        if (resize.median >= 0)
            printSteps("ClassDiagramScreen, resize one of 150", resize, board.median);
        if (distanceMedian >= 0)
            qInfo("%s, pointer moving at 60 Hz: the element %.1f steps behind it at the median frame (target <= "
                  "%.0f)%s, %.1f at the worst (target <= %.0f)%s",
                  c.screen, distanceMedian, kDistanceTarget, aboveTarget(distanceMedian <= kDistanceTarget),
                  distanceWorst, kDistanceTarget, aboveTarget(distanceWorst <= kDistanceTarget));
    }
};

VELTARO_TEST_MAIN(TestDiagramEditorsBench)
#include "tst_diagram_editors_bench.moc"
