#include "support/test_main.h"
#include "class_scenarios_test_util.h"
#include "diagram_exercise_test_util.h"
#include "diagram_scene_test_util.h"
#include "modules/diagramme/models/activity_diagram_editor.h"
#include "modules/diagramme/models/class_diagram_editor.h"
#include "modules/diagramme/models/class_exercise.h"
#include "modules/diagramme/models/class_scenarios.h"
#include "modules/diagramme/models/er_diagram_editor.h"
#include "modules/diagramme/models/er_exercise.h"
#include "modules/diagramme/models/pap_diagram_editor.h"
#include "modules/diagramme/models/rel_exercise.h"
#include "modules/diagramme/models/rel_model_editor.h"
#include "modules/diagramme/models/seq_diagram_exercise.h"
#include "modules/diagramme/models/state_diagram_editor.h"
#include "modules/diagramme/models/state_diagram_exercise.h"
#include "modules/diagramme/models/use_case_diagram_editor.h"
#include "modules/diagramme/models/use_case_diagram_exercise.h"
#include "modules/diagramme/services/diagram_auto_layout.h"
#include "modules/diagramme/services/er_chen_lines.h"
#include "modules/diagramme/services/rel_fk_painter.h"
#include "modules/diagramme/utils/diagram_link_routing.h"
#include "utils/line_drawing.h"
#include "utils/seeded_random.h"

#include <QTest>

#include <functional>

namespace {

using namespace scenetest;
using Links = QList<DiagramLink>;

DiagramLink L(const char *from, const char *to)
{
    return {QString::fromLatin1(from), QString::fromLatin1(to)};
}

QStringList ids(std::initializer_list<const char *> names)
{
    QStringList out;
    for (const char *n : names)
        out << QString::fromLatin1(n);
    return out;
}

// "id@x,y" for every placed id, in the map's order.
QString placed(const DiagramPositions &positions)
{
    QStringList parts;
    for (const QString &id : positions.keys()) {
        const QPointF p = positions.value(id);
        parts << QStringLiteral("%1@%2,%3").arg(id).arg(p.x()).arg(p.y());
    }
    return parts.join(QLatin1Char(' '));
}


// --- Small boards that showed a fault when arranged -------------------------------------------

QString S(const char *text)
{
    return QString::fromUtf8(text);
}

PapFlow papFlow(const char *id, const char *from, const char *to, const char *label = "")
{
    return PapFlow(S(id), S(from), S(to), S(label), 0.5, -1, {}, {});
}

// A reading loop: the "ja" flow runs back up past the processing step to the input.
PapDocument papLoop()
{
    PapDocument doc;
    for (const auto &[id, kind] : {std::pair("s", PapNodeKind::start), {"i", PapNodeKind::io}, {"p", PapNodeKind::process},
                                   {"d", PapNodeKind::decision}, {"e", PapNodeKind::end}})
        doc.nodes.append(PapNode(S(id), kind, S(id), QPointF()));
    doc.flows = {papFlow("f_1", "s", "i"), papFlow("f_2", "i", "p"), papFlow("f_3", "p", "d"),
                 papFlow("f_4", "d", "i", "ja"), papFlow("f_5", "d", "e", "nein")};
    return doc;
}

Scene arrangedPapLoop()
{
    PapDiagramEditor editor;
    editor.setDocument(papLoop());
    editor.arrange();
    return papScene(editor.document());
}

// A flow rewired to the far side of the box below it: drawn around the box, not under it.
Scene papFlowToAFarPort()
{
    PapDocument doc;
    doc.nodes = {PapNode(S("a"), PapNodeKind::process, S("a"), QPointF(200, 40)),
                 PapNode(S("b"), PapNodeKind::process, S("b"), QPointF(200, 200))};
    doc.flows = {PapFlow(S("f_1"), S("a"), S("b"), {}, 0.5, -1, DiagramNesw::s, DiagramNesw::s)};
    Scene scene = papScene(doc);
    scene.labels.clear(); // placed by arranging only
    return scene;
}

ActivityFlow activityFlow(const char *id, const char *from, const char *to, const char *guard = "")
{
    ActivityFlow f;
    f.id = S(id);
    f.fromId = S(from);
    f.toId = S(to);
    f.guard = S(guard);
    return f;
}

// Two flows from the two lower symbols of a column back into the east port of the top one: both
// went round on one line into one point.
template <class Document, class Node, class Flow>
Document twoFlowsBackIntoOnePort(std::function<Node(const char *, QPointF)> node,
                                 std::function<Flow(const char *, const char *)> flow)
{
    Document doc;
    doc.nodes = {node("a", QPointF(200, 40)), node("b", QPointF(200, 200)), node("c", QPointF(200, 360))};
    doc.flows = {flow("f_1", "c"), flow("f_2", "b")};
    for (auto &f : doc.flows) {
        f.toId = S("a");
        f.fromSide = DiagramNesw::e;
        f.toSide = DiagramNesw::e;
    }
    return doc;
}

Scene papFlowsBackIntoOnePort()
{
    Scene scene = papScene(twoFlowsBackIntoOnePort<PapDocument, PapNode, PapFlow>(
        [](const char *id, QPointF at) { return PapNode(S(id), PapNodeKind::process, S(id), at); },
        [](const char *id, const char *from) {
            return PapFlow(S(id), S(from), {}, {}, 0.5, -1, std::nullopt, std::nullopt);
        }));
    scene.labels.clear(); // placed by arranging only
    return scene;
}

Scene activityFlowsBackIntoOnePort()
{
    return activityScene(twoFlowsBackIntoOnePort<ActivityDocument, ActivityNode, ActivityFlow>(
        [](const char *id, QPointF at) { return ActivityNode(S(id), ActivityNodeKind::action, S(id), at); },
        [](const char *id, const char *from) { return activityFlow(id, from, ""); }));
}

// "pruefen" and "korrigieren" send each other work: two opposite flows between one pair.
ActivityDocument activityOpposites()
{
    using K = ActivityNodeKind;
    ActivityDocument doc;
    for (const auto &[id, kind] : {std::pair("start", K::initial), {"pruefen", K::action}, {"korrigieren", K::action},
                                   {"d", K::decision}, {"ende", K::final_}})
        doc.nodes.append(ActivityNode(S(id), kind, S(id), QPointF()));
    doc.flows = {activityFlow("f_1", "start", "pruefen"), activityFlow("f_2", "pruefen", "korrigieren", "Fehler"),
                 activityFlow("f_3", "korrigieren", "pruefen", "erledigt"), activityFlow("f_4", "pruefen", "d"),
                 activityFlow("f_5", "d", "ende", "ok"), activityFlow("f_6", "d", "pruefen", "nicht ok")};
    return doc;
}

Scene arrangedActivityOpposites()
{
    ActivityDiagramEditor editor;
    editor.setDocument(activityOpposites());
    editor.arrange();
    return activityScene(editor.document());
}

StateTransition stateTransition(const char *id, const char *from, const char *to, const char *trigger = "")
{
    StateTransition t;
    t.id = S(id);
    t.fromId = S(from);
    t.toId = S(to);
    t.trigger = S(trigger);
    return t;
}

// Four states without a predecessor share the first row, which centred on x = 280 began at -34.
StateDocument statesWithAWideFirstRow()
{
    StateDocument doc;
    doc.nodes = {StateNode(S("start"), StateNodeKind::initial, {}, QPointF()),
                 StateNode(S("bereit"), StateNodeKind::simple, S("Bereit"), QPointF()),
                 StateNode(S("gesperrt"), StateNodeKind::simple, S("Gesperrt"), QPointF()),
                 StateNode(S("wartung"), StateNodeKind::simple, S("Wartung"), QPointF()),
                 StateNode(S("aktiv"), StateNodeKind::simple, S("Aktiv"), QPointF()),
                 StateNode(S("ende"), StateNodeKind::final_, {}, QPointF())};
    doc.transitions = {stateTransition("t_1", "start", "aktiv"), stateTransition("t_2", "bereit", "aktiv", "starten"),
                       stateTransition("t_3", "gesperrt", "aktiv"), stateTransition("t_4", "wartung", "aktiv"),
                       stateTransition("t_5", "aktiv", "ende", "aus")};
    return doc;
}

Scene arrangedStatesWithAWideFirstRow()
{
    StateDiagramEditor editor;
    editor.setDocument(statesWithAWideFirstRow());
    editor.arrange();
    return stateScene(editor.document());
}

// A chain of states with a transition back to the first and one that skips a state: in one
// column both ran straight through the states between their ends.
Scene arrangedStatesWithBackAndSkip()
{
    StateDocument doc;
    doc.nodes = {StateNode(S("start"), StateNodeKind::initial, {}, QPointF()),
                 StateNode(S("a"), StateNodeKind::simple, S("Bereit"), QPointF()),
                 StateNode(S("b"), StateNodeKind::simple, S("Aktiv"), QPointF()),
                 StateNode(S("c"), StateNodeKind::simple, S("Pause"), QPointF()),
                 StateNode(S("d"), StateNodeKind::simple, S("Fertig"), QPointF())};
    doc.transitions = {stateTransition("t_1", "start", "a"), stateTransition("t_2", "a", "b", "starten"),
                       stateTransition("t_3", "b", "c", "pausieren"), stateTransition("t_4", "c", "d", "beenden"),
                       stateTransition("t_5", "d", "a", "neu starten"), stateTransition("t_6", "b", "d", "abbrechen")};
    StateDiagramEditor editor;
    editor.setDocument(doc);
    editor.arrange();
    return stateScene(editor.document());
}

// The practice task "SmartLock" ("Türschloss"): its start board as generated, and its solution
// arranged.
Scene smartLock(bool arrange)
{
    SeededRandom random(7);
    const DiagramExerciseSpec spec =
        StateDiagramExerciseGenerator::generate(random, InstructorDifficulty::easy, {}, S("SmartLock"));
    if (!arrange)
        return stateScene(StateDocument::fromJson(spec.startJson));
    StateDiagramEditor editor;
    editor.setDocument(StateDocument::fromJson(spec.expectedJson));
    editor.arrange();
    return stateScene(editor.document());
}

// A generated "Türschloss" start board that lacks one of the two opposite transitions between
// Verriegelt and Entriegelt, with it drawn back as a user does: from the port the other one ends
// at to the port it leaves from, then its trigger typed. The two lines split into lanes; each
// trigger stays beside its own (they were drawn the other way round).
Scene smartLockOppositeDrawn()
{
    for (int seed = 1; seed < 200; ++seed) {
        SeededRandom random(seed);
        const DiagramExerciseSpec spec =
            StateDiagramExerciseGenerator::generate(random, InstructorDifficulty::easy, {}, S("SmartLock"));
        const StateDocument start = StateDocument::fromJson(spec.startJson);
        const StateDocument expected = StateDocument::fromJson(spec.expectedJson);
        const auto find = [](const StateDocument &doc, const QString &from, const QString &to) -> const StateTransition * {
            for (const StateTransition &t : doc.transitions)
                if (t.fromId == from && t.toId == to)
                    return &t;
            return nullptr;
        };
        const auto named = [&](const QString &id) { return expected.nodeById(id) ? expected.nodeById(id)->name : QString(); };
        for (const StateTransition &missing : expected.transitions) {
            const StateTransition *other = find(start, missing.toId, missing.fromId);
            if (QSet{named(missing.fromId), named(missing.toId)} != QSet{S("Verriegelt"), S("Entriegelt")}
                || find(start, missing.fromId, missing.toId) || !other || other->label().isEmpty())
                continue;
            const StateTransitionEnds ends = stateTransitionEndMap(start).value(other->id);
            const auto sideAt = [](const StateNode &n, QPointF p) {
                StatePortSide best = StatePortSide::n;
                for (const StatePortSide side : {StatePortSide::n, StatePortSide::e, StatePortSide::s, StatePortSide::w})
                    if (QLineF(statePort(n, side), p).length() < QLineF(statePort(n, best), p).length())
                        best = side;
                return best;
            };
            StateDiagramEditor editor;
            editor.setDocument(start);
            editor.startPortDrag(missing.fromId, sideAt(*start.nodeById(missing.fromId), ends.to));
            const std::optional<QString> id = editor.endPortDrag(ends.from);
            if (!id)
                qFatal("the drawn transition was not added");
            editor.applyTransitionDialog(*id, missing.trigger, missing.guard, missing.effect, false);
            if (editor.document().transitions.size() != start.transitions.size() + 1
                || stateTransitionEndMap(editor.document()).value(*id).from == ends.to) // not split into lanes
                qFatal("the drawn transition does not share its ports with the other one");
            return stateScene(editor.document());
        }
    }
    qFatal("no start board lacks one of an opposite pair");
}

ErRelation erRelation(const char *id, const char *from, const char *to, ErCardinality fromCard, ErCardinality toCard)
{
    ErRelation r;
    r.id = S(id);
    r.fromEntityId = S(from);
    r.toEntityId = S(to);
    r.fromCard = fromCard;
    r.toCard = toCard;
    r.label = S(id);
    return r;
}

// Two relationships between one pair push their diamonds aside, so their lines leave the boxes
// at a slant, and a third entity hangs off the second.
ErDiagramDocument erWithParallelRelations()
{
    using C = ErCardinality;
    const auto attrs = [](std::initializer_list<const char *> names) {
        QList<ErAttribute> out;
        for (const char *n : names)
            out.append({S(n), QString::fromUtf8(n) == QLatin1String("id"), QPointF()});
        return out;
    };
    ErDiagramDocument doc;
    doc.entities = {ErEntity(S("mitarbeiter"), S("Mitarbeiter"), QPointF(), attrs({"id", "name", "gehalt", "eintritt"})),
                    ErEntity(S("abteilung"), S("Abteilung"), QPointF(), attrs({"id", "bezeichnung"})),
                    ErEntity(S("standort"), S("Standort"), QPointF(), attrs({"id", "ort", "plz", "strasse", "land"}))};
    doc.relations = {erRelation("arbeitet_in", "mitarbeiter", "abteilung", C::many, C::one),
                     erRelation("leitet", "mitarbeiter", "abteilung", C::one, C::one),
                     erRelation("liegt_in", "abteilung", "standort", C::many, C::one)};
    return doc;
}

Scene arrangedErWithParallelRelations()
{
    ErDiagramEditor editor;
    editor.setDocument(erWithParallelRelations());
    editor.arrange();
    return erScene(editor.document());
}

// One entity joined to six (lines fanning out steeply from one port), two of the six joined
// to each other across the one between them, one joined to itself, and two without any.
Scene arrangedErStar()
{
    ErDiagramDocument doc;
    for (const char *id : {"hub", "a", "b", "c", "d", "e", "f", "lone1", "lone2"})
        doc.entities.append(ErEntity(S(id), S(id), QPointF(), QList<ErAttribute>{{S("id"), true, {}}, {S("name"), false, {}}}));
    for (const char *id : {"a", "b", "c", "d", "e", "f"})
        doc.relations.append(erRelation(id, "hub", id, ErCardinality::one, ErCardinality::many));
    doc.relations.append(erRelation("b_d", "b", "d", ErCardinality::many, ErCardinality::many));
    doc.relations.append(erRelation("self", "f", "f", ErCardinality::one, ErCardinality::many));
    ErDiagramEditor editor;
    editor.setDocument(doc);
    editor.arrange();
    return erScene(editor.document());
}

RelTable relTable(const char *id, std::initializer_list<std::pair<const char *, bool>> columns)
{
    QList<RelColumn> cols{RelColumn{S("id"), S("INTEGER"), true, false}};
    for (const auto &[name, fk] : columns)
        cols.append(RelColumn{S(name), S("INTEGER"), false, fk});
    return RelTable(S(id), S(id), QPointF(), cols);
}

RelForeignKey relFk(const char *id, const char *from, const char *to, const char *column)
{
    RelForeignKey fk;
    fk.id = S(id);
    fk.fromTableId = S(from);
    fk.toTableId = S(to);
    fk.fromColumn = S(column);
    fk.toColumn = S("id");
    return fk;
}

// Keys between neighbours in a row and between the rows; the labels are wider than the gap the
// fixed grid left between two tables.
RelModelDocument relModel()
{
    RelModelDocument doc;
    doc.tables = {relTable("kunde", {{"name", false}}), relTable("bestellung", {{"kunde_id", true}, {"datum", false}}),
                  relTable("position", {{"bestellung_id", true}, {"artikel_id", true}, {"menge", false}}),
                  relTable("artikel", {{"bezeichnung", false}, {"lieferant_id", true}}),
                  relTable("lieferant", {{"firma", false}})};
    doc.foreignKeys = {relFk("fk_1", "bestellung", "kunde", "kunde_id"),
                       relFk("fk_2", "position", "bestellung", "bestellung_id"),
                       relFk("fk_3", "position", "artikel", "artikel_id"),
                       relFk("fk_4", "artikel", "lieferant", "lieferant_id")};
    return doc;
}

Scene arrangedRelModel()
{
    RelModelEditor editor;
    editor.setDocument(relModel());
    editor.arrange();
    return relScene(editor.document());
}

ClassRelation classAssoc(const char *id, const char *from, const char *to, const char *fromMult, const char *toMult)
{
    ClassRelation r;
    r.id = S(id);
    r.fromId = S(from);
    r.toId = S(to);
    r.kind = ClassRelationKind::association;
    r.fromMult = S(fromMult);
    r.toMult = S(toMult);
    return r;
}

// An association with "1" and "*" between classes whose attribute rows lie next to its ends.
ClassDiagramDocument classAssociation()
{
    const auto member = [](const char *name, const char *type) {
        ClassMember m;
        m.name = S(name);
        m.type = S(type);
        return m;
    };
    ClassDiagramDocument doc;
    doc.classes = {UmlClass(S("kunde"), S("Kunde"), QPointF(), false, false,
                            QList<ClassMember>{member("name", "String"), member("email", "String")}),
                   UmlClass(S("konto"), S("Konto"), QPointF(), false, false,
                            QList<ClassMember>{member("iban", "String"), member("saldo", "double")}),
                   UmlClass(S("karte"), S("Karte"), QPointF(), false, false, QList<ClassMember>{member("nummer", "String")})};
    doc.relations = {classAssoc("r_1", "kunde", "konto", "1", "*"), classAssoc("r_2", "konto", "karte", "1", "0..*")};
    return doc;
}

Scene arrangedClassAssociation()
{
    ClassDiagramEditor editor;
    editor.setDocument(classAssociation());
    editor.arrange();
    return classScene(editor.document());
}

// --- Boards opened as they were written --------------------------------------------------------

// A file whose labels stand at the places a new line starts with: "starten" on the state Pause
// above the middle of its line, "fortsetzen" in the next lane, Pause's loop "warten" on the
// state's side of the loop.
StateDocument stateBoardAsWritten()
{
    StateDocument doc;
    doc.nodes = {StateNode(S("a"), StateNodeKind::simple, S("Bereit"), QPointF(100, 100)),
                 StateNode(S("b"), StateNodeKind::simple, S("Aktiv"), QPointF(500, 100)),
                 StateNode(S("c"), StateNodeKind::simple, S("Pause"), QPointF(330, 40))};
    doc.transitions = {stateTransition("t_1", "a", "b", "starten"), stateTransition("t_2", "a", "b", "fortsetzen"),
                       stateTransition("t_3", "c", "c", "warten")};
    doc.transitions[2].labelSide = 1;
    return doc;
}

// Two associations leave one port of Kunde, their "1" at the same place beside it, and a "*"
// on the class Konto.
ClassDiagramDocument classBoardAsWritten()
{
    ClassDiagramDocument doc;
    doc.classes = {UmlClass(S("a"), S("Kunde"), QPointF(100, 300)), UmlClass(S("b"), S("Konto"), QPointF(500, 100)),
                   UmlClass(S("c"), S("Karte"), QPointF(500, 500))};
    doc.relations = {classAssoc("r_1", "a", "b", "1", "*"), classAssoc("r_2", "a", "c", "1", "0..*")};
    for (ClassRelation &r : doc.relations) {
        r.fromSide = ClassPortSide::e;
        r.toSide = ClassPortSide::w;
    }
    return doc;
}

// A document as an editor opens it from its file.
template <class Editor, class Document>
Document opened(const Document &written)
{
    Editor editor;
    editor.setDocument(Document::fromJson(written.toJson()));
    return editor.document();
}

// --- The boards users reported ----------------------------------------------------------------

// Two pairs whose middles meet ("hat" and "hat" on one point), and a second relationship of a
// pair, each drawn in turn.
Scene erDiamondsOnOnePoint(bool crossingPairs)
{
    using C = ErCardinality;
    const auto entity = [](const char *id, QPointF at) { return ErEntity(S(id), S(id), at, QList<ErAttribute>{}); };
    ErDiagramDocument doc;
    doc.entities = {entity("kunde", QPointF(60, 60)), entity("lieferant", QPointF(60, 400)),
                    entity("artikel", QPointF(600, 60)), entity("lager", QPointF(600, 400))};
    ErDiagramEditor editor;
    editor.setDocument(doc);
    const QList<std::pair<const char *, const char *>> drawn =
        crossingPairs ? QList<std::pair<const char *, const char *>>{{"kunde", "lager"}, {"lieferant", "artikel"}}
                      : QList<std::pair<const char *, const char *>>{{"kunde", "artikel"}, {"kunde", "artikel"}};
    for (const auto &[from, to] : drawn) {
        ErDiagramEditor::RelationDialog values;
        values.fromId = S(from);
        values.toId = S(to);
        values.fromCard = C::one;
        values.toCard = C::many;
        values.label = S("hat");
        editor.applyRelationDialog(std::nullopt, values, S("hat"));
    }
    return erScene(editor.document());
}

// Two keys between one pair share the end at the referenced key; arranged, and after the
// referencing table moved below and left of the other, so that they cross.
Scene relTwoKeysOfAPair(bool moved)
{
    RelModelDocument doc;
    doc.tables = {relTable("kunde", {{"name", false}}),
                  relTable("bestellung", {{"rechnung_kunde_id", true}, {"liefer_kunde_id", true}, {"datum", false}})};
    doc.foreignKeys = {relFk("fk_1", "bestellung", "kunde", "rechnung_kunde_id"),
                       relFk("fk_2", "bestellung", "kunde", "liefer_kunde_id")};
    RelModelEditor editor;
    editor.setDocument(doc);
    editor.arrange();
    RelModelDocument shown = editor.document();
    if (moved)
        shown.tableById(S("bestellung"))->position = QPointF(60, 330);
    Scene scene = relScene(shown);
    scene.linesMayMeet = true;
    return scene;
}

// A key drawn from the north port of a table to the south port of one above it.
Scene relKeyFromNorthToSouth()
{
    RelModelDocument doc;
    doc.tables = {RelTable(S("bestellung"), S("bestellung"), QPointF(120, 320),
                           QList<RelColumn>{RelColumn{S("id"), S("INTEGER"), true, false},
                                            RelColumn{S("kunde_id"), S("INTEGER"), false, false}}),
                  RelTable(S("kunde"), S("kunde"), QPointF(160, 60),
                           QList<RelColumn>{RelColumn{S("id"), S("INTEGER"), true, false}})};
    RelModelEditor editor;
    editor.setDocument(doc);
    const auto link = editor.linkPorts(S("bestellung"), DiagramNesw::n, S("kunde"), DiagramNesw::s);
    if (!link)
        return {};
    editor.applyFkDialog(std::nullopt, {S("bestellung"), S("kunde"), S("kunde_id"), S("id")});
    editor.finishLink(*link);
    return relScene(editor.document());
}

UmlClass umlClass(const char *id, QPointF at = {})
{
    ClassMember name;
    name.name = S("name");
    name.type = S("String");
    return UmlClass(S(id), S(id), at, false, false, QList<ClassMember>{name});
}

// Three classes in a row, associated each with each: the first to the last ran through the middle.
Scene arrangedClassTriangle()
{
    ClassDiagramDocument doc;
    doc.classes = {umlClass("kunde"), umlClass("konto"), umlClass("karte")};
    doc.relations = {classAssoc("r_1", "kunde", "konto", "1", "*"), classAssoc("r_2", "konto", "karte", "1", "0..*"),
                     classAssoc("r_3", "kunde", "karte", "1", "*")};
    ClassDiagramEditor editor;
    editor.setDocument(doc);
    editor.arrange();
    return classScene(editor.document());
}

// An association drawn from a class down to one close below it, its multiplicities given in the
// dialog: at their first places they lay on the classes' rows.
Scene classAssociationDrawn()
{
    ClassDiagramDocument doc;
    doc.classes = {umlClass("flug", QPointF(60, 60)), umlClass("gate", QPointF(60, 200))};
    ClassDiagramEditor editor;
    editor.setDocument(doc);
    const auto id = editor.linkPorts(S("flug"), ClassPortSide::s, S("gate"), ClassPortSide::n);
    if (!id)
        return {};
    editor.applyRelationDialog(*id, S("*"), S("1"), false);
    return classScene(editor.document());
}

ActivityNode activityNode(const char *id, ActivityNodeKind kind, QPointF at)
{
    return ActivityNode(S(id), kind, S(id), at);
}

// A flow drawn from `from`'s east port to `to`'s top port among `nodes`, then given a guard.
Scene activityFlowDrawn(const QList<ActivityNode> &nodes, const char *from, const char *to, const char *guard)
{
    ActivityDocument doc;
    doc.nodes = nodes;
    ActivityDiagramEditor editor;
    editor.setDocument(doc);
    editor.linkPorts({S(from), DiagramNesw::e}, {S(to), DiagramNesw::n});
    editor.applyFlowDialog(editor.document().flows.first().id, S(guard), {}, false);
    return activityScene(editor.document());
}

// To an action below and right of the source, round a third action that stands where the
// guard's first place beside the drawn route is.
Scene activityElbowWithAGuard()
{
    using K = ActivityNodeKind;
    return activityFlowDrawn({activityNode("pruefen", K::action, QPointF(60, 80)),
                              activityNode("Fall erledigt", K::action, QPointF(340, 270)),
                              activityNode("ablegen", K::action, QPointF(520, 360))},
                             "pruefen", "ablegen", "Fall erledigt");
}

// To the top of a join left of the source, both near the board's top.
Scene activityFlowToAJoinAtTheTop()
{
    using K = ActivityNodeKind;
    return activityFlowDrawn({activityNode("a", K::action, QPointF(300, 24)), activityNode("join", K::join, QPointF(80, 30))},
                             "a", "join", "fertig");
}

// Two actors, each with a use case of its own, and the use cases among each other: the second
// actor's line ran through a use case of the near column to its own in the far one.
Scene arrangedUseCases()
{
    const auto node = [](const char *id, UcNodeKind kind) {
        UcNode n;
        n.id = S(id);
        n.kind = kind;
        n.name = S(id);
        n.size = ucDefaultNodeSize(kind);
        return n;
    };
    const auto link = [](const char *id, const char *from, const char *to, UcLinkKind kind) {
        UcLink l;
        l.id = S(id);
        l.fromId = S(from);
        l.toId = S(to);
        l.kind = kind;
        return l;
    };
    UcDocument doc;
    doc.nodes = {node("kunde", UcNodeKind::actor),       node("bestellen", UcNodeKind::useCase),
                 node("bezahlen", UcNodeKind::useCase),  node("anmelden", UcNodeKind::useCase),
                 node("mitarbeiter", UcNodeKind::actor), node("versenden", UcNodeKind::useCase)};
    doc.links = {link("k_1", "kunde", "bestellen", UcLinkKind::association),
                 link("k_2", "bestellen", "bezahlen", UcLinkKind::include),
                 link("k_3", "bestellen", "anmelden", UcLinkKind::include),
                 link("k_4", "mitarbeiter", "versenden", UcLinkKind::association),
                 link("k_5", "versenden", "bestellen", UcLinkKind::extend)};
    UseCaseDiagramEditor editor;
    editor.setDocument(doc);
    editor.arrange();
    return useCaseScene(editor.document());
}

// The solution board of "SmartHomeZentrale" without its «extend» link, which the learner then
// draws from "Szene speichern" to "Licht steuern" between the two ports given: its chip covered
// "regeln" of "Heizung regeln".
Scene smartHomeExtendDrawn(UcPortSide fromSide, UcPortSide toSide)
{
    SeededRandom random(7);
    const DiagramExerciseSpec spec =
        UseCaseDiagramExerciseGenerator::generate(random, InstructorDifficulty::easy, {}, S("SmartHomeZentrale"));
    UcDocument doc = UcDocument::fromJson(spec.expectedJson);
    doc.links.removeIf([](const UcLink &l) { return l.kind == UcLinkKind::extend; });
    UseCaseDiagramEditor editor;
    editor.setDocument(doc);
    editor.chooseLinkKind(UcLinkKind::extend);
    editor.linkPorts({S("u4"), fromSide}, {S("u1"), toSide});
    return useCaseScene(editor.document());
}

// Two use cases side by side, joined from the bottom port of one to the bottom port of the other.
Scene useCasesJoinedAtTheirBottoms()
{
    UcDocument doc;
    for (const auto &[id, x] : {std::pair("a", 200.0), {"b", 500.0}}) {
        UcNode n;
        n.id = S(id);
        n.name = S(id);
        n.position = QPointF(x, 200);
        n.size = ucDefaultNodeSize(UcNodeKind::useCase);
        doc.nodes.append(n);
    }
    UseCaseDiagramEditor editor;
    editor.setDocument(doc);
    editor.chooseLinkKind(UcLinkKind::include);
    editor.linkPorts({S("a"), UcPortSide::s}, {S("b"), UcPortSide::s});
    return useCaseScene(editor.document());
}

// A relationship drawn from the bottom port of "Kunde" to an entity beside it: its line ran
// along Kunde's bottom to the diamond.
Scene erDrawnAlongAnEntity()
{
    ErDiagramDocument doc;
    doc.entities = {ErEntity(S("kunde"), S("Kunde"), QPointF(80, 120), {}),
                    ErEntity(S("e7"), S("Entität7"), QPointF(480, 130), {})};
    ErDiagramEditor editor;
    editor.setDocument(doc);
    ErDiagramEditor::RelationDialog values;
    values.fromId = S("e7");
    values.toId = S("kunde");
    values.fromSide = DiagramNesw::w;
    values.toSide = DiagramNesw::s;
    values.label = S("hat");
    editor.applyRelationDialog(std::nullopt, values, S("hat"));
    return erScene(editor.document());
}

// Four lifelines arranged, with labels wider than the room "Anordnen" gives them at first: one
// across all four, one to itself on the second and one between the last two.
Scene arrangedSequenceWithWideLabels()
{
    SeqDocument doc;
    for (const char *id : {"a", "b", "c", "d"})
        doc.lifelines.append({S(id), S(id).toUpper(), 0, false, 116, 360});
    doc.messages = {{S("m1"), S("a"), S("d"), S("bestellungVollständigAufnehmen(kunde, artikel, menge)"), 140},
                    {S("m2"), S("b"), S("b"), S("eingabenPrüfenUndSpeichern(formular)"), 180},
                    {S("m3"), S("d"), S("c"), S("zahlungsbestätigungMitBeleg"), 220, SeqMessageKind::return_}};
    SeqDiagramEditor editor;
    editor.setDocument(doc);
    editor.arrange();
    return sequenceScene(editor.document());
}

// What these boards still show, by the layout that draws them (a mend turns its rows into
// failures until they leave this table).
const char *knownFaults(const QString &row)
{
    static const QHash<QString, const char *> known;
    return known.value(row, nullptr);
}

} // namespace

Q_DECLARE_METATYPE(std::function<Scene()>)
Q_DECLARE_METATYPE(DiagramKind)

class TestDiagramAutoLayout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        diagramtest::useSourceAssets();
    }

    void cleanupTestCase()
    {
        diagramtest::dropSourceAssets();
    }

    // After "Anordnen" (or, for the rows that say so, as a user drew or moved it): no label on
    // another label, a line or a symbol, no symbol on another, nothing past the board's edge and
    // no bend along it, no line through a symbol it does not join, no two lines on one line.
    void boardsStayApart_data()
    {
        QTest::addColumn<std::function<Scene()>>("scene");
        QTest::newRow("state Türschloss opposite pair drawn") << std::function<Scene()>(smartLockOppositeDrawn);
        QTest::newRow("flowchart loop back past a symbol") << std::function<Scene()>(arrangedPapLoop);
        QTest::newRow("flowchart flow to a far port") << std::function<Scene()>(papFlowToAFarPort);
        QTest::newRow("activity opposite flows") << std::function<Scene()>(arrangedActivityOpposites);
        QTest::newRow("flowchart flows back into one port") << std::function<Scene()>(papFlowsBackIntoOnePort);
        QTest::newRow("activity flows back into one port") << std::function<Scene()>(activityFlowsBackIntoOnePort);
        QTest::newRow("state wide first row") << std::function<Scene()>(arrangedStatesWithAWideFirstRow);
        QTest::newRow("state back and skip transitions") << std::function<Scene()>(arrangedStatesWithBackAndSkip);
        QTest::newRow("state Türschloss arranged") << std::function<Scene()>([] { return smartLock(true); });
        QTest::newRow("state Türschloss start board") << std::function<Scene()>([] { return smartLock(false); });
        QTest::newRow("ER parallel relationships") << std::function<Scene()>(arrangedErWithParallelRelations);
        QTest::newRow("ER star, a column joined within, lone entities") << std::function<Scene()>(arrangedErStar);
        QTest::newRow("relational keys") << std::function<Scene()>(arrangedRelModel);
        QTest::newRow("class multiplicities") << std::function<Scene()>(arrangedClassAssociation);
        QTest::newRow("ER diamonds of crossing pairs drawn") << std::function<Scene()>([] { return erDiamondsOnOnePoint(true); });
        QTest::newRow("ER second relationship of a pair drawn")
            << std::function<Scene()>([] { return erDiamondsOnOnePoint(false); });
        QTest::newRow("relational two keys of a pair") << std::function<Scene()>([] { return relTwoKeysOfAPair(false); });
        QTest::newRow("relational two keys of a pair, moved") << std::function<Scene()>([] { return relTwoKeysOfAPair(true); });
        QTest::newRow("relational key drawn north to south") << std::function<Scene()>(relKeyFromNorthToSouth);
        QTest::newRow("class line past a third class") << std::function<Scene()>(arrangedClassTriangle);
        QTest::newRow("class multiplicities drawn") << std::function<Scene()>(classAssociationDrawn);
        QTest::newRow("use cases of two actors") << std::function<Scene()>(arrangedUseCases);
        QTest::newRow("activity guard on an elbow") << std::function<Scene()>(activityElbowWithAGuard);
        QTest::newRow("use case extend drawn west to east")
            << std::function<Scene()>([] { return smartHomeExtendDrawn(UcPortSide::w, UcPortSide::e); });
        QTest::newRow("use case extend drawn west to south")
            << std::function<Scene()>([] { return smartHomeExtendDrawn(UcPortSide::w, UcPortSide::s); });
        QTest::newRow("use case extend drawn north to east")
            << std::function<Scene()>([] { return smartHomeExtendDrawn(UcPortSide::n, UcPortSide::e); });
        QTest::newRow("use cases joined at their bottoms") << std::function<Scene()>(useCasesJoinedAtTheirBottoms);
        QTest::newRow("ER drawn from an entity's bottom") << std::function<Scene()>(erDrawnAlongAnEntity);
        QTest::newRow("activity flow to a join at the top") << std::function<Scene()>(activityFlowToAJoinAtTheTop);
        // The model solutions as the practice pages draw them, after "Anordnen" (unarranged, the
        // walk over every kind's generated boards checks them).
        for (const ErScenario &scenario : ErScenarios::all()) {
            const QString title = scenario.title();
            QTest::newRow(qPrintable(QStringLiteral("ER solution ") + title + QStringLiteral(" arranged")))
                << std::function<Scene()>([title] {
                       SeededRandom random(7);
                       ErDiagramEditor editor;
                       editor.setDocument(ErDiagramDocument::fromJson(
                           ErDiagramExerciseGenerator::generate(random, InstructorDifficulty::easy, {}, title).expectedJson));
                       editor.arrange();
                       return erScene(editor.document());
                   });
        }
        for (const StateScenario &scenario : StateScenarios::all()) {
            const QString title = scenario.title();
            QTest::newRow(qPrintable(QStringLiteral("state solution ") + title + QStringLiteral(" arranged")))
                << std::function<Scene()>([title] {
                       SeededRandom random(7);
                       const DiagramExerciseSpec spec =
                           StateDiagramExerciseGenerator::generate(random, InstructorDifficulty::easy, {}, title);
                       return stateScene(StateDocument::fromJson(*arranged(DiagramKind::state, spec.expectedJson)));
                   });
        }
        for (const RelScenario &scenario : RelScenarios::all()) {
            const QString title = scenario.title();
            QTest::newRow(qPrintable(QStringLiteral("relational solution ") + title + QStringLiteral(" arranged")))
                << std::function<Scene()>([title] {
                       SeededRandom random(7);
                       const DiagramExerciseSpec spec =
                           RelModelExerciseGenerator::generate(random, InstructorDifficulty::easy, {}, title);
                       return relScene(RelModelDocument::fromJson(*arranged(DiagramKind::rel, spec.expectedJson)));
                   });
        }
        QTest::newRow("sequence wide labels arranged") << std::function<Scene()>(arrangedSequenceWithWideLabels);
        // Labels wider than the room between two lifelines lay over both bars.
        for (const SeqScenario &scenario : SeqScenarios::all()) {
            const QString title = scenario.title();
            QTest::newRow(qPrintable(QStringLiteral("sequence solution ") + title + QStringLiteral(" arranged")))
                << std::function<Scene()>([title] {
                       SeededRandom random(7);
                       const DiagramExerciseSpec spec =
                           SeqDiagramExerciseGenerator::generate(random, InstructorDifficulty::easy, {}, title);
                       return sequenceScene(SeqDocument::fromJson(*arranged(DiagramKind::sequence, spec.expectedJson)));
                   });
        }
        // A class in the row below an inheritance tree found no room for the multiplicities of
        // its lines into the tree.
        for (const ClassScenario &scenario : ClassScenarios::domain()) {
            const QString title = scenario.title();
            QTest::newRow(qPrintable(QStringLiteral("class solution ") + title + QStringLiteral(" arranged")))
                << std::function<Scene()>([title] {
                       SeededRandom random(7);
                       const DiagramExerciseSpec spec =
                           ClassDiagramExerciseGenerator::generate(random, InstructorDifficulty::easy, {}, title);
                       return classScene(ClassDiagramDocument::fromJson(*arranged(DiagramKind::classDiagram, spec.expectedJson)));
                   });
        }
        // The activity editor's practice boards in every notation, the solution and the easy
        // start board, after "Anordnen" (a start board's missing flows left a decision whose two
        // flows leave its tip on one line).
        for (const diagramtest::DiagramGenerator &generator : diagramtest::generatorsOf(DiagramKind::activity))
            for (const QString &title : generator.titles)
                for (const bool solution : {true, false})
                    QTest::newRow(qPrintable(generator.name + u' ' + title
                                             + (solution ? QStringLiteral(" solution arranged")
                                                         : QStringLiteral(" easy start board arranged"))))
                        << std::function<Scene()>([generate = generator.generate, title, solution] {
                               SeededRandom random(7);
                               const DiagramExerciseSpec spec = generate(random, InstructorDifficulty::easy, title);
                               return activityScene(ActivityDocument::fromJson(
                                   *arranged(DiagramKind::activity, solution ? spec.expectedJson : spec.startJson)));
                           });
    }

    // A file opened as it was written: each label the board placed itself (where a new line
    // starts it, or an older layout left it) takes a place by the board's rules; one the user
    // dragged keeps its place, through saving and opening again, until "Anordnen".
    void openedBoardsPlaceTheLabelsNoUserPlaced()
    {
        const StateDocument state = stateBoardAsWritten();
        QVERIFY(!sceneFaults(stateScene(state)).isEmpty());
        QStringList faults = sceneFaults(stateScene(opened<StateDiagramEditor>(state)));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; ")));
        const ClassDiagramDocument classes = classBoardAsWritten();
        QVERIFY(!sceneFaults(classScene(classes)).isEmpty());
        faults = sceneFaults(classScene(opened<ClassDiagramEditor>(classes)));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; ")));

        StateDiagramEditor stateEditor;
        stateEditor.setDocument(state);
        stateEditor.moveLabel(S("t_1"), 0.5, -1);
        const StateTransition kept = opened<StateDiagramEditor>(stateEditor.document()).transitions[0];
        QCOMPARE(std::pair(kept.labelT, kept.labelSide), std::pair(0.5, -1));
        QVERIFY(stateEditor.arrange());
        QVERIFY(!stateEditor.document().transitions[0].labelMoved);

        ClassDiagramEditor classEditor;
        classEditor.setDocument(classes);
        classEditor.moveMultLabel(S("r_2"), true, 0.18, -1);
        classEditor.moveMultLabel(S("r_1"), false, 0.82, -1);
        const QList<ClassRelation> keptMults = opened<ClassDiagramEditor>(classEditor.document()).relations;
        QCOMPARE(std::pair(keptMults[1].fromMultT, keptMults[1].fromMultSide), std::pair(0.18, -1));
        QCOMPARE(std::pair(keptMults[0].toMultT, keptMults[0].toMultSide), std::pair(0.82, -1));
        QVERIFY(classEditor.arrange());
        QVERIFY(!classEditor.document().relations[1].fromMultMoved && !classEditor.document().relations[0].toMultMoved);
    }

    void boardsStayApart()
    {
        QFETCH(std::function<Scene()>, scene);
        const QStringList faults = sceneFaults(scene());
        if (const char *known = knownFaults(QString::fromUtf8(QTest::currentDataTag())))
            QEXPECT_FAIL("", known, Continue);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // "Anordnen" of every kind of the registry, at 20 and at 150 elements: nothing covers
    // anything on the arranged board.
    void everyKindArrangesApart_data()
    {
        QTest::addColumn<DiagramKind>("kind");
        QTest::addColumn<int>("count");
        for (const DiagramKind kind : allDiagramKinds)
            for (const int count : {20, 150})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(DiagramKindX::name(kind)).arg(count)))
                    << kind << count;
    }
    void everyKindArrangesApart()
    {
        QFETCH(DiagramKind, kind);
        QFETCH(int, count);
        const auto doc = treeDiagram(kind, count);
        const auto after = doc ? arranged(kind, *doc) : std::nullopt;
        if (!after)
            QSKIP("this kind nests its blocks and has nothing to arrange");
        const QStringList faults = sceneFaults(sceneOf(kind, *after));
        if (const char *known = knownFaults(QStringLiteral("everyKindArrangesApart ") + QString::fromUtf8(QTest::currentDataTag())))
            QEXPECT_FAIL("", known, Continue);
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults: ").arg(faults.size())
                                              + faults.mid(0, 12).join(QStringLiteral("; "))));
    }

    // Where lines leave one point of an entity together, each cardinality chip stays plainly
    // its own line's: every other line at least half as far again (at 20 the chip of r20 lay
    // 6.0 from its line and 7.3 from another's), on the tree boards and every generated
    // solution arranged.
    void erChipsLeadTheirOwnLines_data()
    {
        QTest::addColumn<QByteArray>("board");
        for (const int count : {20, 150})
            QTest::newRow(qPrintable(QStringLiteral("%1 arranged").arg(count)))
                << QByteArray::fromStdString(arranged(DiagramKind::er, *treeDiagram(DiagramKind::er, count))->dump());
        diagramtest::forEachCatalogueExercise(7, [](DiagramKind kind, const diagramtest::DiagramGenerator &generator,
                                                    const QString &title, InstructorDifficulty level,
                                                    const DiagramExerciseSpec &spec) {
            if (kind == DiagramKind::er && level == InstructorDifficulty::easy)
                QTest::newRow(qPrintable(generator.name + u' ' + title + QStringLiteral(" arranged")))
                    << QByteArray::fromStdString(arranged(kind, spec.expectedJson)->dump());
        });
    }
    void erChipsLeadTheirOwnLines()
    {
        QFETCH(QByteArray, board);
        const QStringList faults = erChipLeadFaults(ErDiagramDocument::fromJson(nlohmann::ordered_json::parse(board.toStdString())));
        if (const char *known = knownFaults(QStringLiteral("erChipsLeadTheirOwnLines ") + QString::fromUtf8(QTest::currentDataTag())))
            QEXPECT_FAIL("", known, Continue);
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults: ").arg(faults.size())
                                              + faults.mid(0, 12).join(QStringLiteral("; "))));
    }

    // The system boundary is no symbol of the scene: its edges are checked here. No arranged link
    // runs along one of them, within 8 (the lines round the outer use cases ran on the edges).
    void arrangedUseCaseLinksKeepOffTheBoundary_data()
    {
        QTest::addColumn<QByteArray>("board");
        QTest::newRow("20") << QByteArray::fromStdString(treeDiagram(DiagramKind::useCase, 20)->dump());
        QTest::newRow("150") << QByteArray::fromStdString(treeDiagram(DiagramKind::useCase, 150)->dump());
        SeededRandom random(7);
        const DiagramExerciseSpec spec =
            UseCaseDiagramExerciseGenerator::generate(random, InstructorDifficulty::easy, {}, S("Streaming"));
        QTest::newRow("Streaming") << QByteArray::fromStdString(spec.expectedJson.dump());
    }
    void arrangedUseCaseLinksKeepOffTheBoundary()
    {
        QFETCH(QByteArray, board);
        UseCaseDiagramEditor editor;
        editor.setDocument(UcDocument::fromJson(nlohmann::ordered_json::parse(board.toStdString())));
        QVERIFY(editor.arrange());
        const QRectF bounds = editor.document().systemBounds;
        const QList<QList<QPointF>> paths = editor.allLinkPaths();
        for (qsizetype i = 0; i < paths.size(); ++i)
            for (double d = -8; d <= 8; d += 2)
                QVERIFY2(!runsAlongEdge(paths[i], bounds.adjusted(-d, -d, d, d)),
                         qPrintable(editor.document().links[i].id));
    }

    // Class relations after "Anordnen", whatever their multiplicities still cover: no line through
    // a class or along its edge (they were drawn straight through the rows).
    void arrangedClassLinesGoRoundClasses_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("20") << 20;
        QTest::newRow("150") << 150;
    }
    void arrangedClassLinesGoRoundClasses()
    {
        QFETCH(int, count);
        const auto after = arranged(DiagramKind::classDiagram, *treeDiagram(DiagramKind::classDiagram, count));
        QStringList lines;
        for (const QString &fault : sceneFaults(sceneOf(DiagramKind::classDiagram, *after)))
            if (fault.startsWith(QLatin1String("line ")))
                lines << fault;
        QVERIFY2(lines.isEmpty(), qPrintable(QStringLiteral("%1 faults: ").arg(lines.size()) + lines.mid(0, 12).join(u"; ")));
    }

    // 150 entities with three attributes each and 200 relationships between random pairs: after
    // "Anordnen" no two shapes on each other (diamonds of different pairs met on one point, and
    // diamonds sat on entities), no line through a shape it does not join, no chip on a shape or
    // a line.
    void arrangedLargeErKeepsItsShapesApart()
    {
        ErDiagramDocument doc;
        for (int i = 0; i < 150; ++i)
            doc.entities.append(ErEntity(QStringLiteral("e%1").arg(i), QStringLiteral("Entität%1").arg(i), QPointF(),
                                         QList<ErAttribute>{{S("id"), true, {}}, {S("name"), false, {}}, {S("datum"), false, {}}}));
        SeededRandom random(150);
        for (int i = 0; i < 200; ++i) {
            const int a = random.nextInt(150);
            const int b = (a + 1 + random.nextInt(149)) % 150;
            doc.relations.append(erRelation("r", "", "", ErCardinality::one, ErCardinality::many));
            doc.relations.last().id = QStringLiteral("r%1").arg(i);
            doc.relations.last().fromEntityId = QStringLiteral("e%1").arg(a);
            doc.relations.last().toEntityId = QStringLiteral("e%1").arg(b);
        }
        ErDiagramEditor editor;
        editor.setDocument(doc);
        QVERIFY(editor.arrange());
        const QStringList faults = sceneFaults(erScene(editor.document()));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 12).join(QStringLiteral("; "))));
    }

    // The cardinality chips of an arranged ER board keep off the attribute connectors as off
    // every other line (they sat on the connectors of the entity they belong to).
    void arrangedErChipsKeepOffConnectors()
    {
        const auto after = arranged(DiagramKind::er, *treeDiagram(DiagramKind::er, 20));
        QStringList labels;
        for (const QString &fault : sceneFaults(sceneOf(DiagramKind::er, *after)))
            if (fault.startsWith(QLatin1String("label")))
                labels << fault;
        QVERIFY2(labels.isEmpty(), qPrintable(labels.join(QStringLiteral("; "))));
    }

    // The ER and relational boards keep label places between drawings and leave those far off
    // the view where they were: after "Anordnen" the view shows what the reopened file shows.
    void arrangedBoardShowsWhatTheReopenedFileShows_data()
    {
        QTest::addColumn<DiagramKind>("kind");
        QTest::newRow("er") << DiagramKind::er;
        QTest::newRow("rel") << DiagramKind::rel;
    }
    void arrangedBoardShowsWhatTheReopenedFileShows()
    {
        QFETCH(DiagramKind, kind);
        const QRectF view(0, 0, 1280, 800);
        const DiagramShownArea area = [&] {
            DiagramShownArea a;
            a.setView(view);
            return a;
        }();
        const auto shows = [&area](const QRectF &box) { return area.shows(box); };
        const nlohmann::ordered_json before = *treeDiagram(kind, 20);
        const nlohmann::ordered_json after = *arranged(kind, before);
        // What a board drawing from its cache shows, first of `before`, then of `after`.
        QList<LineDrawing> kept, reopened;
        if (kind == DiagramKind::er) {
            ErChenLineCache cache;
            ErChenLineOptions options;
            options.cardsOnly = true;
            options.cache = &cache;
            options.shows = shows;
            erChenLines(ErDiagramDocument::fromJson(before), options);
            kept = erChenLines(ErDiagramDocument::fromJson(after), options);
            ErChenLineOptions fresh;
            fresh.cardsOnly = true;
            reopened = erChenLines(ErDiagramDocument::fromJson(after), fresh);
        } else {
            RelFkDrawingCache cache;
            RelFkPaintOptions options;
            options.cache = &cache;
            options.shows = shows;
            relFkLines(RelModelDocument::fromJson(before), options);
            kept = relFkLines(RelModelDocument::fromJson(after), options);
            reopened = relFkLines(RelModelDocument::fromJson(after), {});
        }
        QCOMPARE(area.shown(kept), area.shown(reopened));
    }

    // The layout depends on the document alone: a second "Anordnen" changes nothing.
    void arrangingTwiceGivesTheSameBoard()
    {
        PapDocument pap;
        pap.nodes = {PapNode(S("a"), PapNodeKind::process, S("a"), QPointF()),
                     PapNode(S("b"), PapNodeKind::process, S("b"), QPointF()),
                     PapNode(S("c"), PapNodeKind::decision, S("c"), QPointF())};
        pap.flows = {papFlow("f_1", "a", "b"), papFlow("f_2", "b", "c"), papFlow("f_3", "c", "a", "ja")};
        PapDiagramEditor editor;
        editor.setDocument(pap);
        QVERIFY(editor.arrange());
        const auto first = editor.document().toJson();
        QVERIFY(editor.arrange());
        QCOMPARE(editor.document().toJson().dump(), first.dump());
    }

    void grid()
    {
        QCOMPARE(placed(DiagramAutoLayout::grid(ids({"a", "b", "c", "d", "e"}), 220, 280)),
                 QStringLiteral("a@72,96 b@352,96 c@632,96 d@72,316 e@352,316"));
        QCOMPARE(placed(DiagramAutoLayout::grid(ids({"a", "b"}), 100, 220, 0, QPointF(200, 40))),
                 QStringLiteral("a@200,40 b@200,140"));
        // A repeated id keeps its first place in the order and its last position.
        QCOMPARE(placed(DiagramAutoLayout::grid(ids({"a", "b", "a"}), 10, 10, 3, QPointF(-5, -5))),
                 QStringLiteral("a@15,-5 b@5,-5"));
        QVERIFY(DiagramAutoLayout::grid({}, 10, 10).isEmpty());
    }

    void sequenceLifelines()
    {
        const DiagramOrderedMap<double> xs = DiagramAutoLayout::sequenceXs(ids({"a", "b", "c"}));
        QCOMPARE(xs.keys(), ids({"a", "b", "c"}));
        QCOMPARE(xs.value(QStringLiteral("c")), 380.0);
        QCOMPARE(xs.value(QStringLiteral("b")), 230.0);
    }

    void layeredVertical_data()
    {
        QTest::addColumn<Links>("links");
        QTest::addColumn<QStringList>("nodes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("chain") << Links{L("a", "b"), L("b", "c")} << ids({"a", "b", "c"})
                               << QStringLiteral("a@205,40 b@205,148 c@205,256");
        QTest::newRow("fork") << Links{L("a", "b"), L("a", "c")} << ids({"a", "b", "c"})
                              << QStringLiteral("a@205,40 b@105,148 c@305,148");
        QTest::newRow("diamond: d after both branches")
            << Links{L("a", "b"), L("a", "c"), L("b", "d"), L("c", "d")} << ids({"a", "b", "c", "d"})
            << QStringLiteral("a@205,40 b@105,148 c@305,148 d@205,256");
        QTest::newRow("longer path wins") << Links{L("a", "c"), L("a", "b"), L("b", "c")} << ids({"a", "b", "c"})
                                          << QStringLiteral("a@205,40 b@205,148 c@205,256");
        QTest::newRow("two-cycle: first id starts") << Links{L("a", "b"), L("b", "a")} << ids({"a", "b"})
                                                    << QStringLiteral("a@205,40 b@205,148");
        // The link back up a cycle leaves the layering: the rest does not stack one a row.
        QTest::newRow("cycle beside a free element")
            << Links{L("a", "b"), L("b", "c"), L("c", "a")} << ids({"a", "b", "c", "d"})
            << QStringLiteral("a@105,40 d@305,40 b@105,148 c@105,256");
        QTest::newRow("loop back to the start")
            << Links{L("a", "b"), L("a", "c"), L("b", "d"), L("d", "a")} << ids({"a", "b", "c", "d"})
            << QStringLiteral("a@205,40 b@105,148 c@305,148 d@105,256");
        // Each element sits over the middle of what follows it, not in a row centred on its own.
        QTest::newRow("parent over its children")
            << Links{L("a", "b"), L("a", "c"), L("c", "d"), L("c", "e")} << ids({"a", "b", "c", "d", "e"})
            << QStringLiteral("a@155,40 b@55,148 c@255,148 d@155,256 e@355,256");
        // A decision's flow past the rows below it leaves it over its next element.
        QTest::newRow("a long link pulls nothing aside")
            << Links{L("a", "b"), L("a", "e"), L("b", "c"), L("b", "d"), L("c", "e")} << ids({"a", "b", "c", "d", "e"})
            << QStringLiteral("a@205,40 b@205,148 c@105,256 d@305,256 e@105,364");
        QTest::newRow("foreign and self links ignored")
            << Links{L("a", "zz"), L("b", "b"), L("zz", "b")} << ids({"a", "b"})
            << QStringLiteral("a@105,40 b@305,40");
        QTest::newRow("parallel links count twice")
            << Links{L("a", "c"), L("a", "c"), L("b", "c")} << ids({"a", "b", "c"})
            << QStringLiteral("a@105,40 b@305,40 c@205,148");
        // Centred on x = 280 the row of four would start at -95: the whole layout moves right.
        QTest::newRow("wide row stays on the board")
            << Links{L("a", "b"), L("a", "c"), L("a", "d"), L("a", "e")} << ids({"a", "b", "c", "d", "e"})
            << QStringLiteral("a@340,40 b@40,148 c@240,148 d@440,148 e@640,148");
    }
    void layeredVertical()
    {
        QFETCH(Links, links);
        QFETCH(QStringList, nodes);
        QFETCH(QString, expected);
        QCOMPARE(placed(DiagramAutoLayout::layeredVertical(links, nodes)), expected);
    }

    void layeredVerticalCentresBySize()
    {
        const QHash<QString, QSizeF> sizes = {{QStringLiteral("a"), QSizeF(300, 80)}};
        QCOMPARE(placed(DiagramAutoLayout::layeredVertical({L("a", "b")}, ids({"a", "b"}), sizes)),
                 QStringLiteral("a@130,40 b@205,148"));
        // A wide element keeps its neighbour 50 away (they lay on each other 200 apart), and the
        // drawing moves right until it starts at 40.
        const QHash<QString, QSizeF> wide = {{QStringLiteral("b"), QSizeF(400, 80)}};
        QCOMPARE(placed(DiagramAutoLayout::layeredVertical({L("a", "b"), L("a", "c")}, ids({"a", "b", "c"}), wide)),
                 QStringLiteral("a@327.5,40 b@40,148 c@490,148"));
    }

    void layeredHorizontal()
    {
        QVERIFY(DiagramAutoLayout::layered({}, {}, QPointF(0, 0), 100, 50).isEmpty());
        QCOMPARE(placed(DiagramAutoLayout::layered({}, ids({"a", "b", "c"}), QPointF(10, 20), 100, 50)),
                 QStringLiteral("a@10,20 b@10,70 c@10,120"));
        QCOMPARE(placed(DiagramAutoLayout::layered({L("a", "b"), L("a", "c"), L("b", "d"), L("c", "d")},
                                                   ids({"a", "b", "c", "d"}), QPointF(10, 20), 100, 50)),
                 QStringLiteral("a@10,20 b@110,20 c@110,70 d@210,20"));
    }

    void everyNodeOfACyclicGraphIsPlaced()
    {
        // Each element points to the next two: a cycle everywhere, no element without predecessor.
        QStringList nodes;
        Links links;
        for (int i = 0; i < 30; ++i)
            nodes << QStringLiteral("n%1").arg(i);
        for (int i = 0; i < 30; ++i) {
            links.append({nodes[i], nodes[(i + 1) % 30]});
            links.append({nodes[i], nodes[(i + 2) % 30]});
        }
        const DiagramPositions positions = DiagramAutoLayout::layeredVertical(links, nodes);
        QCOMPARE(positions.size(), 30);
        QCOMPARE(positions.value(QStringLiteral("n0")), QPointF(205, 40));
    }
};

VELTARO_TEST_MAIN(TestDiagramAutoLayout)
#include "tst_diagram_auto_layout.moc"
