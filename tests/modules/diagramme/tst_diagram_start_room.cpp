/*
 * Generates exercises, replays the additions a learner would make and reports each new element
 * whose rectangle overlaps one of the start board. paletteOf() supplies two functions per diagram
 * kind: taken measures the start board from its JSON, and addMissing loads that JSON into an
 * editor, adds elements and returns their rectangles. The test slot runs both over the generators,
 * titles, difficulty levels and four seeds. New elements are compared with the start board's
 * elements, not with one another. The generators run between useSourceAssets() and
 * dropSourceAssets().
 */
#include "support/test_main.h"
#include "class_scenarios_test_util.h"
#include "diagram_exercise_test_util.h"
#include "modules/diagramme/models/activity_diagram_editor.h"
#include "modules/diagramme/models/class_diagram_editor.h"
#include "modules/diagramme/models/er_diagram_editor.h"
#include "modules/diagramme/models/rel_model_editor.h"
#include "modules/diagramme/models/seq_diagram_editor.h"
#include "modules/diagramme/models/state_diagram_editor.h"
#include "modules/diagramme/models/use_case_diagram_editor.h"

#include <QTest>

#include <functional>
#include <nlohmann/json.hpp>

// The elements a learner adds from an editor's palette to a generated start board land in free
// room: on no box, oval, diamond, node or lifeline head the generator put there.
namespace {

using diagramtest::generatorsOf;

// Adds the elements the solution has beyond the start board through the editor's palette and
// gives the places the new ones take.
using AddMissing = std::function<QList<QRectF>(const DiagramExerciseSpec &)>;
// The places the start board's own elements take.
using Taken = std::function<QList<QRectF>(const nlohmann::ordered_json &)>;

// Neither function keeps anything between calls: each parses the JSON it is given, and addMissing
// builds its own editor, so one Palette serves all exercises of its kind.
struct Palette {
    Taken taken;
    AddMissing addMissing;
};

// Works for any element type with a rect() in board coordinates. ER entities and lifelines are
// measured separately in paletteOf().
template <class Node>
QList<QRectF> rectsOf(const QList<Node> &nodes)
{
    QList<QRectF> out;
    for (const Node &n : nodes)
        out.append(n.rect());
    return out;
}

// A palette tap for each element of the solution the start board lacks (elements(document)
// lists them, add(editor, element) taps), and the places the new ones take.
template <class Editor, class Document, class Elements, class Add, class PlaceOf>
QList<QRectF> addMissing(const DiagramExerciseSpec &spec, Elements elements, Add add, PlaceOf placeOf)
{
    Editor editor;
    editor.setDocument(Document::fromJson(spec.startJson));
    // The ids are collected before the first addition. Elements added later get their ids from the
    // editor, and these must not decide which solution elements count as drawn. With a and b on
    // the start board and a, b, c, d in the solution, exactly two are added.
    QSet<QString> drawn;
    for (const auto &e : elements(editor.document()))
        drawn.insert(e.id);
    QList<QRectF> out;
    const Document solution = Document::fromJson(spec.expectedJson);
    for (const auto &e : elements(solution)) {
        if (drawn.contains(e.id))
            continue;
        add(editor, e);
        // Relies on the editor appending a new element to the end of its list. The rectangle is
        // read right after the addition, before the next one changes what last() refers to.
        out.append(placeOf(elements(editor.document()).last()));
    }
    return out;
}

// The same for a kind whose elements are nodes with a kind of their own.
template <class Editor, class Document, class Add>
QList<QRectF> addMissingNodes(const DiagramExerciseSpec &spec, Add add)
{
    // The explicit const auto & return type hands out the document's own node list; a plain lambda
    // would return a copy at each call.
    return addMissing<Editor, Document>(
        spec, [](const Document &d) -> const auto & { return d.nodes; }, add, [](const auto &n) { return n.rect(); });
}

// What each kind's palette adds where, and what a start board of the kind takes.
std::optional<Palette> paletteOf(DiagramKind kind)
{
    switch (kind) {
    case DiagramKind::er:
        return Palette{[](const nlohmann::ordered_json &j) {
                           const ErDiagramDocument d = ErDiagramDocument::fromJson(j);
                           QList<QRectF> out;
                           // The occupied rectangle is relative to the entity, so it is moved by
                           // the entity's position before it can be compared on the board.
                           for (const ErEntity &e : d.entities)
                               out.append(e.localOccupiedRect().translated(e.position));
                           // Relation diamonds take room as well, so a new entity may not land on
                           // one. They have a fixed size, and the document works out the corner.
                           for (const ErRelation &r : d.relations)
                               out.append(QRectF(d.diamondTopLeft(r),
                                                 QSizeF(ErRelation::kDiamondWidth, ErRelation::kDiamondHeight)));
                           return out;
                       },
                       [](const DiagramExerciseSpec &spec) {
                           ErDiagramEditor editor;
                           editor.setDocument(ErDiagramDocument::fromJson(spec.startJson));
                           QList<QRectF> out;
                           // Entities are matched by number, not by id: with two on the start
                           // board and five in the solution, three are added. Each pass has to add
                           // one entity, or the loop would not end. Relations are not added here.
                           while (editor.document().entities.size()
                                  < ErDiagramDocument::fromJson(spec.expectedJson).entities.size()) {
                               editor.addEntity(QStringLiteral("Entität"), std::nullopt, true);
                               out.append(editor.document().entities.last().rect());
                           }
                           return out;
                       }};
    case DiagramKind::rel:
        return Palette{[](const nlohmann::ordered_json &j) { return rectsOf(RelModelDocument::fromJson(j).tables); },
                       [](const DiagramExerciseSpec &spec) {
                           RelModelEditor editor;
                           editor.setDocument(RelModelDocument::fromJson(spec.startJson));
                           QList<QRectF> out;
                           // Counts as for ER: tables are added until the board has as many as the
                           // solution, whatever their names.
                           while (editor.document().tables.size()
                                  < RelModelDocument::fromJson(spec.expectedJson).tables.size()) {
                               editor.addTable(QStringLiteral("Tabelle"));
                               out.append(editor.document().tables.last().rect());
                           }
                           return out;
                       }};
    case DiagramKind::classDiagram:
        return Palette{[](const nlohmann::ordered_json &j) { return rectsOf(ClassDiagramDocument::fromJson(j).classes); },
                       [](const DiagramExerciseSpec &spec) {
                           // Named as in the solution, a class comes with the solution's members: its full size.
                           const ClassDiagramDocument solution = ClassDiagramDocument::fromJson(spec.expectedJson);
                           ClassDiagramEditor editor;
                           editor.setDocument(ClassDiagramDocument::fromJson(spec.startJson));
                           QList<QRectF> out;
                           for (const UmlClass &c : solution.classes) {
                               // A class whose id is already on the board needs no addition.
                               if (std::any_of(editor.document().classes.cbegin(), editor.document().classes.cend(),
                                               [&](const UmlClass &drawn) { return drawn.id == c.id; }))
                                   continue;
                               // The pointer leads into solution, which outlives the loop. The
                               // rectangle is read after the members have come over, so the full
                               // box is tested rather than an empty one.
                               editor.addClass(c.isInterface, c.name, std::nullopt, &c);
                               out.append(editor.document().classes.last().rect());
                           }
                           return out;
                       }};
    case DiagramKind::useCase:
        return Palette{[](const nlohmann::ordered_json &j) { return rectsOf(UcDocument::fromJson(j).nodes); },
                       [](const DiagramExerciseSpec &spec) {
                           // The node takes both kind and name from the solution.
                           return addMissingNodes<UseCaseDiagramEditor, UcDocument>(
                               spec, [](UseCaseDiagramEditor &e, const UcNode &n) { e.addNode(n.kind, n.name); });
                       }};
    case DiagramKind::activity:
        return Palette{[](const nlohmann::ordered_json &j) { return rectsOf(ActivityDocument::fromJson(j).nodes); },
                       [](const DiagramExerciseSpec &spec) {
                           return addMissingNodes<ActivityDiagramEditor, ActivityDocument>(
                               spec, [](ActivityDiagramEditor &e, const ActivityNode &n) {
                                   // Only the kind comes from the solution; the second argument is
                                   // the language. The measured rectangle is therefore that of a
                                   // newly added node, without the solution's text.
                                   e.addNode(n.kind, QStringLiteral("de"));
                               });
                       }};
    case DiagramKind::state:
        return Palette{[](const nlohmann::ordered_json &j) { return rectsOf(StateDocument::fromJson(j).nodes); },
                       [](const DiagramExerciseSpec &spec) {
                           return addMissingNodes<StateDiagramEditor, StateDocument>(
                               spec, [](StateDiagramEditor &e, const StateNode &n) {
                                   // As for activities, kind and language are passed and the
                                   // solution's text is left out.
                                   e.addNode(n.kind, QStringLiteral("de"));
                               });
                       }};
    case DiagramKind::sequence: {
        // A lifeline stores only its x, the middle of the head. The head is 96 wide and reaches
        // from y 28 to 84; with x = 100 it covers 52 to 148. Start board and new lifelines are
        // measured by this same function, so a change to the drawn head has to be repeated here.
        const auto head = [](const SeqLifeline &l) { return QRectF(l.x - 48, 28, 96, 56); };
        // head is captured by value because the lambda lives on in the returned Palette; a
        // reference would dangle once paletteOf() has returned.
        return Palette{[head](const nlohmann::ordered_json &j) {
                           QList<QRectF> out;
                           for (const SeqLifeline &l : SeqDocument::fromJson(j).lifelines)
                               out.append(head(l));
                           return out;
                       },
                       [head](const DiagramExerciseSpec &spec) {
                           return addMissing<SeqDiagramEditor, SeqDocument>(
                               spec, [](const SeqDocument &d) -> const auto & { return d.lifelines; },
                               [](SeqDiagramEditor &e, const SeqLifeline &l) { e.addLifeline(l.isActor, l.name); }, head);
                       }};
    }
    // These kinds are named instead of being caught by a default, so a compiler that warns about
    // unhandled enum values points here when a kind is added.
    case DiagramKind::pap:
    case DiagramKind::struktogramm:
        break;
    }
    return std::nullopt;
}

} // namespace

class TestDiagramStartRoom : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the first test slot, so the generators find their assets from
    // the first exercise on.
    void initTestCase()
    {
        diagramtest::useSourceAssets();
    }

    void cleanupTestCase()
    {
        diagramtest::dropSourceAssets();
    }

    void paletteBoxesLandInFreeRoom()
    {
        // Overlaps are gathered and checked at the end, since a QVERIFY inside the loops would
        // leave the slot at the first one and hide the rest.
        QStringList faults;
        for (const DiagramKind kind : allDiagramKinds) {
            const std::optional<Palette> palette = paletteOf(kind);
            for (const diagramtest::DiagramGenerator &generator : generatorsOf(kind)) {
                // Stands inside the generator loop, so a kind without a palette passes as long as
                // it has no generators. On failure it leaves the slot, which also keeps the empty
                // optional from being dereferenced below.
                QVERIFY2(palette, qPrintable(generator.name + QStringLiteral(" has exercises but no palette here")));
                for (const QString &title : generator.titles) {
                    for (InstructorDifficulty level : kInstructorDifficulties) {
                        for (quint64 seed = 1; seed <= 4; ++seed) {
                            // A new source of random numbers for each seed makes the exercise
                            // depend on seed, level and title alone, not on the exercises
                            // generated before it.
                            SeededRandom random(seed);
                            const DiagramExerciseSpec spec = generator.generate(random, level, title);
                            const QList<QRectF> taken = palette->taken(spec.startJson);
                            for (const QRectF &added : palette->addMissing(spec)) {
                                // QRectF::intersects needs a shared area: boxes from 0 to 10 and
                                // from 10 to 20 merely touch and are not reported.
                                if (std::any_of(taken.cbegin(), taken.cend(),
                                                [&](const QRectF &t) { return t.intersects(added); }))
                                    faults.append(generator.name + u' ' + title + u'/' + instructorDifficultyName(level));
                            }
                        }
                    }
                }
            }
        }
        // The message does not contain the seed, so the same generator, title and level can turn
        // up several times, from other seeds or further boxes, and shrinks to one line here.
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

VELTARO_TEST_MAIN(TestDiagramStartRoom)
#include "tst_diagram_start_room.moc"
