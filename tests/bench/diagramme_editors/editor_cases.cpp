/*
 * Builds one large document per diagram kind, saves them all and opens each in its editor under a
 * timer. The builders share the grid, the id scheme and the link seed, so link i joins the same
 * element numbers in every kind that has links. The table of cases ties a screen to its builder
 * and to the object names and properties the benchmarks look up. saveDocuments() has to run before
 * openEditor(), which clicks the first row of the open dialog, and backToStart() then leaves the
 * editor again.
 */
#include "editor_cases.h"

#include "board_bench_model.h"

#include "app_navigator.h"
#include "modules/diagramme/models/activity_models.h"
#include "modules/diagramme/models/er_models.h"
#include "modules/diagramme/models/pap_models.h"
#include "modules/diagramme/models/rel_models.h"
#include "modules/diagramme/models/seq_models.h"
#include "modules/diagramme/models/state_models.h"
#include "modules/diagramme/models/struktogramm_models.h"
#include "modules/diagramme/models/use_case_models.h"
#include "modules/diagramme/services/diagram_store.h"
#include "support/app_harness.h"
#include "utils/seeded_random.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QTest>

#include <nlohmann/json.hpp>

namespace editor_bench {

namespace {

using Json = nlohmann::ordered_json;

// Ids count from 1 while the loops count from 0: id("c_", 0) is "c_1". The element names in
// kCases, such as "class_c_1", rely on this to find the first element.
QString id(const char *prefix, int i)
{
    return QString::fromLatin1(prefix) + QString::number(i + 1);
}

// The two ends of link i, as the bare board draws its links.
std::pair<int, int> ends(SeededRandom &r)
{
    // The generator comes in by reference, so each call continues its sequence. A builder
    // therefore starts a fresh one from kLinkSeed and calls this once per link, in order; an
    // additional draw in between would give the later links other ends than the bare board's.
    return boardBenchLinkEnds(r, kElements);
}

// On a grid of 15 columns.
QPointF gridPoint(int i, double dx, double dy)
{
    // The column is the remainder and the row the whole quotient: with steps of 280 and 240,
    // element 16 stands in column 1 of row 1, at (340, 320). 150 elements fill ten rows.
    return {60 + (i % 15) * dx, 80 + (i / 15) * dy};
}

// Written as JSON by hand, where the other builders fill a document type and call its toJson().
// The key names and the enum spellings, such as "private_", are plain strings here, so the
// compiler does not notice when they no longer match the class model.
Json classDiagram()
{
    Json classes = Json::array();
    for (int i = 0; i < kElements; ++i) {
        Json members = Json::array();
        // Members 0 to 2 are private String attributes, 3 and 4 public void methods, so all
        // classes have the same content.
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
    SeededRandom r(kLinkSeed);
    for (int i = 0; i < kLinks; ++i) {
        const auto [a, b] = ends(r);
        // Link 0 is an inheritance without multiplicities, link 1 an association with "1" and
        // "0..*". The two patterns run independently, so link 3 is an inheritance that carries
        // multiplicities.
        relations.push_back({{"id", id("r_", i).toStdString()},
                             {"fromId", id("c_", a).toStdString()},
                             {"toId", id("c_", b).toStdString()},
                             {"kind", i % 3 == 0 ? "inheritance" : "association"},
                             {"fromMult", i % 2 ? "1" : ""},
                             {"toMult", i % 2 ? "0..*" : ""}});
    }
    // nlohmann::json turns a braced list into an object when each entry is a pair that starts with
    // a string; otherwise it becomes an array.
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
        // Attribute 0 alone gets the true flag. The three points lie side by side at x -40, 30 and
        // 100, all at y -60.
        for (int a = 0; a < 3; ++a)
            e.attributes.append({QStringLiteral("attr%1").arg(a), a == 0, QPointF(-40 + a * 70, -60)});
        doc.entities.append(e);
    }
    SeededRandom r(kLinkSeed);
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

// Lifelines stand in one row instead of on the grid, as a message's place is given by its height
// alone: the last one is at x = 80 + 149 * 140 = 20940.
Json sequenceDiagram()
{
    SeqDocument doc;
    doc.title = QStringLiteral("Gross");
    for (int i = 0; i < kElements; ++i) {
        SeqLifeline l;
        l.id = id("l_", i);
        l.name = QStringLiteral("Objekt%1").arg(i + 1);
        l.x = 80 + i * 140;
        // Long enough for all messages: the last has y = 140 + 199 * 24 = 4916 and the lifeline
        // ends at 4976. The 24 is the message spacing used below, so the two must change together.
        l.lifeEnd = 116 + kLinks * 24 + 60;
        doc.lifelines.append(l);
    }
    SeededRandom r(kLinkSeed);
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
        // Every tenth node is a decision: indices 9, 19 and so on, 15 of the 150. They keep the
        // "Aktion" label.
        const ActivityNodeKind kind = i % 10 == 9 ? ActivityNodeKind::decision : ActivityNodeKind::action;
        doc.nodes.append(ActivityNode(id("n_", i), kind, QStringLiteral("Aktion %1").arg(i + 1),
                                      gridPoint(i, 240, 180)));
    }
    SeededRandom r(kLinkSeed);
    for (int i = 0; i < kLinks; ++i) {
        const auto [a, b] = ends(r);
        ActivityFlow f;
        f.id = id("f_", i);
        f.fromId = id("n_", a);
        f.toId = id("n_", b);
        // Flows 0, 4, 8 and so on carry a guard, 50 in all; the others keep the field's default.
        if (i % 4 == 0)
            f.guard = QStringLiteral("ok");
        doc.flows.append(f);
    }
    return doc.toJson();
}

// All nodes are of the simple kind; variety comes from the transitions, where every third has a
// guard and the rest pass a null string.
Json stateDiagram()
{
    StateDocument doc;
    doc.title = QStringLiteral("Gross");
    for (int i = 0; i < kElements; ++i)
        doc.nodes.append(StateNode(id("s_", i), StateNodeKind::simple, QStringLiteral("Zustand %1").arg(i + 1),
                                   gridPoint(i, 240, 180)));
    SeededRandom r(kLinkSeed);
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
    SeededRandom r(kLinkSeed);
    for (int i = 0; i < kLinks; ++i) {
        const auto [a, b] = ends(r);
        RelForeignKey fk;
        fk.id = id("fk_", i);
        fk.fromTableId = id("t_", a);
        fk.toTableId = id("t_", b);
        // Both names must match columns given to every table above. A table drawn as the start of
        // several links uses its one ref_id column for all of them.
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
    // Sized from the grid: 15 columns of 240 and 10 rows of 140 plus a margin, which gives 3640 by
    // 1480. A change of the element count or of the spacing below has to be carried over here.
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
    SeededRandom r(kLinkSeed);
    for (int i = 0; i < kLinks; ++i) {
        const auto [a, b] = ends(r);
        UcLink l;
        l.id = id("k_", i);
        l.fromId = id("u_", a);
        l.toId = id("u_", b);
        // The kinds take turns: link 0 is an include, 1 an extend, 2 an association, 3 an include
        // again.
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
    SeededRandom r(kLinkSeed);
    for (int i = 0; i < kLinks; ++i) {
        const auto [a, b] = ends(r);
        // As in the activity diagram, every fourth flow has a label. All flows get the same
        // remaining arguments, so none has a layout of its own.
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
        // Numbers the inner blocks after their parent: root block i takes 3i and its children 3i +
        // 1 and 3i + 2. For i = 1 the ids are s_4, s_5 and s_6, and the first child reads "x = 4".
        // That keeps ids unique over all 150 blocks. The lambda refers to the loop's i, so it must
        // not outlive the pass.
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

// Entries are filled by position, so a case that sets rightAngled must also spell out `over`, if
// only as nullptr. The names are looked up at run time; a renamed QML object or property shows up
// as a failed check, not as a compile error. The three activity screens share one builder and one
// saved document. The structogram expects 50 instead of 150, because its list holds the root
// blocks alone.
const EditorCase kCases[] = {
    {"ClassDiagramScreen", "classDiagramModel", DiagramKind::classDiagram, classDiagram, "class_c_1", {40, 60},
     nullptr, "classModel", kElements},
    {"ErDiagramScreen", "erDiagramModel", DiagramKind::er, erDiagram, "entity_e_1", {40, 24}, nullptr, "entityModel", kElements},
    {"RelModelScreen", "relModelModel", DiagramKind::rel, relDiagram, "table_t_1", {40, 20}, nullptr, "tableModel", kElements,
     nullptr, true},
    {"UseCaseDiagramScreen", "useCaseDiagramModel", DiagramKind::useCase, useCaseDiagram, "node_u_1", {40, 24},
     nullptr, "nodeModel", kElements},
    {"SequenceDiagramScreen", "sequenceDiagramModel", DiagramKind::sequence, sequenceDiagram, "lifelineHead_l_1",
     {30, 20}, nullptr, "lifelines", kElements, nullptr, true},
    {"ActivityDiagramScreen", "activityDiagramModel", DiagramKind::activity, activityDiagram, "node_n_1", {40, 24},
     nullptr, "nodeModel", kElements},
    {"EpkDiagramScreen", "activityDiagramModel", DiagramKind::activity, activityDiagram, "node_n_1", {40, 24},
     nullptr, "nodeModel", kElements},
    {"BpmnDiagramScreen", "activityDiagramModel", DiagramKind::activity, activityDiagram, "node_n_1", {40, 24},
     nullptr, "nodeModel", kElements},
    {"StateDiagramScreen", "stateDiagramModel", DiagramKind::state, stateDiagram, "state_s_1", {40, 24}, nullptr, "nodes",
     kElements},
    {"PapDiagramScreen", "papDiagramModel", DiagramKind::pap, papDiagram, "symbol_p_1", {40, 24}, nullptr, "nodeModel",
     kElements},
    // A palette symbol dragged down over the frame.
    {"StruktogrammScreen", "struktogrammModel", DiagramKind::struktogramm, struktogramm, "palette_statement",
     {20, 12}, "paletteDragPill", "tree", kElements / 3, "struktogrammFrame", true},
};


// The result is in scene coordinates, with the item's position and any scale of its parents
// applied, as a mouse event on the window needs it.
QPointF centre(const QQuickItem *i)
{
    return i->mapToScene(QPointF(i->width() / 2, i->height() / 2));
}

// A row list, or an element list model.
int count(const QVariant &list)
{
    // A list of rows holds no QObject pointer, so the cast gives null and the size is taken from
    // the list itself.
    if (QObject *o = list.value<QObject *>())
        return o->property("count").toInt();
    return int(list.toList().size());
}

} // namespace

// The span views a static array, so it and the pointers from caseOf() stay valid for the whole
// run.
std::span<const EditorCase> editorCases()
{
    return kCases;
}

// Returns the first match, so the order of kCases counts: for the activity kind this is
// ActivityDiagramScreen, never the EPK or BPMN screen that follow it.
const EditorCase *caseOf(DiagramKind kind)
{
    for (const EditorCase &c : kCases)
        if (c.kind == kind)
            return &c;
    return nullptr;
}

void saveDocuments()
{
    // Walks the kinds, not the cases, so the activity document is saved once although three
    // screens open it. waitFor() runs an event loop until the save has ended, which makes the
    // saves strictly sequential.
    for (const DiagramKind kind : allDiagramKinds)
        if (const EditorCase *c = caseOf(kind))
            QCoro::waitFor(DiagramStore::save(c->document(), std::nullopt, kind, QStringLiteral("Gross")));
}

bool waitForPage(const AppHarness &app, const QString &screen)
{
    // The page can be current while its transition still runs, so the navigator's busy flag is
    // polled as well, for up to qWaitFor's default of five seconds.
    return app.waitForPage(screen, 10000) && QTest::qWaitFor([&app] {
               return !app.findItem(QStringLiteral("navigator"))->property("busy").toBool();
           });
}

// A failed check returns from this function only, so the caller must test
// QTest::currentTestFailed() before going on. The start page has to be on top beforehand, since
// backToStart() pops a single page.
void openEditor(const AppHarness &app, const EditorCase &c, double *openMs)
{
    const QString screen = QString::fromLatin1(c.screen);
    QVERIFY(AppNavigator::instance()->push(screen));
    QVERIFY(waitForPage(app, screen));
    QTRY_VERIFY(app.findVisual(QStringLiteral("diagramOpenRow_0")) &&
                app.findVisual(QStringLiteral("diagramOpenRow_0"))->isVisible());
    QTest::qWait(300); // the dialog's opening transition
    QQuickItem *row = app.findVisual(QStringLiteral("diagramOpenRow_0"));
    QVERIFY(app.renderFrame());
    // Looked up before the timer starts, so the search does not count towards the opening time.
    QObject *model = app.currentPage()->findChild<QObject *>(QString::fromLatin1(c.model));
    QVERIFY(model);
    QElapsedTimer t;
    t.start();
    QTest::mouseClick(app.window(), Qt::LeftButton, {}, centre(row).toPoint());
    // Waiting for `ready` and then drawing a frame puts the loading and the first painting of the
    // board into the measured time.
    QVERIFY(QTest::qWaitFor([model] { return model->property("ready").toBool(); }, 20000));
    QVERIFY(app.renderFrame());
    *openMs = static_cast<double>(t.nsecsElapsed()) / 1e6;
    // Shows that the saved document was loaded, so that an empty board cannot pass for a fast one.
    QCOMPARE(count(model->property(c.list)), c.count);
    // The steps press at board places near its top left: they start from there at scale 1 (a
    // drawing larger than the view opens on its first element).
    QQuickItem *board = app.findVisual(QStringLiteral("board"));
    // A missing board gives null here, and the check below then fails before the method is
    // invoked.
    QObject *shown = board ? board->property("transformation").value<QObject *>() : nullptr;
    QVERIFY(shown && QMetaObject::invokeMethod(shown, "reset"));
    QVERIFY(app.renderFrame());
}

void backToStart(const AppHarness &app)
{
    AppNavigator::instance()->pop();
    QTRY_VERIFY(app.currentPage()->objectName() == QLatin1String("ModuleSelectionScreen"));
}

} // namespace editor_bench
