#include "support/test_main.h"
#include "class_scenarios_test_util.h"
#include "diagram_exercise_test_util.h"
#include "modules/diagramme/models/class_diagram_editor.h"
#include "modules/diagramme/models/class_exercise.h"
#include "modules/diagramme/models/class_scenarios.h"
#include "modules/diagramme/models/er_diagram_editor.h"
#include "modules/diagramme/models/er_exercise.h"
#include "modules/diagramme/models/rel_exercise.h"
#include "modules/diagramme/models/rel_model_editor.h"

#include <QTest>

#include <functional>
#include <nlohmann/json.hpp>

// The boxes a learner adds from an editor's palette to a generated start board land in free
// room: on no box, oval or diamond the generator put there.
namespace {

using diagramtest::generatorOf;
using diagramtest::titlesOf;

// Adds the boxes the solution has beyond the start board through the editor's palette and
// gives the places the new ones take.
using AddMissing = std::function<QList<QRectF>(const DiagramExerciseSpec &)>;
// The places the start board's own elements take.
using Taken = std::function<QList<QRectF>(const nlohmann::ordered_json &)>;

struct Kind {
    QString name;
    QStringList titles;
    std::function<DiagramExerciseSpec(SeededRandom &, InstructorDifficulty, const QString &)> generate;
    Taken taken;
    AddMissing addMissing;
};

QList<Kind> kinds()
{
    return {
        {QStringLiteral("ER"), titlesOf(ErScenarios::all()),
         generatorOf<ErDiagramExerciseGenerator>(),
         [](const nlohmann::ordered_json &j) {
             const ErDiagramDocument d = ErDiagramDocument::fromJson(j);
             QList<QRectF> out;
             for (const ErEntity &e : d.entities)
                 out.append(e.localOccupiedRect().translated(e.position));
             for (const ErRelation &r : d.relations)
                 out.append(QRectF(d.diamondTopLeft(r), QSizeF(ErRelation::kDiamondWidth, ErRelation::kDiamondHeight)));
             return out;
         },
         [](const DiagramExerciseSpec &spec) {
             ErDiagramEditor editor;
             editor.setDocument(ErDiagramDocument::fromJson(spec.startJson));
             QList<QRectF> out;
             while (editor.document().entities.size() < ErDiagramDocument::fromJson(spec.expectedJson).entities.size()) {
                 editor.addEntity(QStringLiteral("Entität"), std::nullopt, true);
                 out.append(editor.document().entities.last().rect());
             }
             return out;
         }},
        {QStringLiteral("relational"), titlesOf(RelScenarios::all()),
         generatorOf<RelModelExerciseGenerator>(),
         [](const nlohmann::ordered_json &j) {
             QList<QRectF> out;
             for (const RelTable &t : RelModelDocument::fromJson(j).tables)
                 out.append(t.rect());
             return out;
         },
         [](const DiagramExerciseSpec &spec) {
             RelModelEditor editor;
             editor.setDocument(RelModelDocument::fromJson(spec.startJson));
             QList<QRectF> out;
             while (editor.document().tables.size() < RelModelDocument::fromJson(spec.expectedJson).tables.size()) {
                 editor.addTable(QStringLiteral("Tabelle"));
                 out.append(editor.document().tables.last().rect());
             }
             return out;
         }},
        {QStringLiteral("class"), titlesOf(ClassScenarios::domain()),
         generatorOf<ClassDiagramExerciseGenerator>(),
         [](const nlohmann::ordered_json &j) {
             QList<QRectF> out;
             for (const UmlClass &c : ClassDiagramDocument::fromJson(j).classes)
                 out.append(c.rect());
             return out;
         },
         [](const DiagramExerciseSpec &spec) {
             // Named as in the solution, a class comes with the solution's members: its full size.
             const ClassDiagramDocument solution = ClassDiagramDocument::fromJson(spec.expectedJson);
             ClassDiagramEditor editor;
             editor.setDocument(ClassDiagramDocument::fromJson(spec.startJson));
             QList<QRectF> out;
             for (const UmlClass &c : solution.classes) {
                 if (std::any_of(editor.document().classes.cbegin(), editor.document().classes.cend(),
                                 [&](const UmlClass &drawn) { return drawn.id == c.id; }))
                     continue;
                 editor.addClass(c.isInterface, c.name, std::nullopt, &c);
                 out.append(editor.document().classes.last().rect());
             }
             return out;
         }},
    };
}

} // namespace

class TestDiagramStartRoom : public QObject {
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

    void paletteBoxesLandInFreeRoom()
    {
        QStringList faults;
        for (const Kind &kind : kinds()) {
            for (const QString &title : kind.titles) {
                for (InstructorDifficulty level : kInstructorDifficulties) {
                    for (quint64 seed = 1; seed <= 4; ++seed) {
                        SeededRandom random(seed);
                        const DiagramExerciseSpec spec = kind.generate(random, level, title);
                        const QList<QRectF> taken = kind.taken(spec.startJson);
                        for (const QRectF &added : kind.addMissing(spec)) {
                            if (std::any_of(taken.cbegin(), taken.cend(), [&](const QRectF &t) { return t.intersects(added); }))
                                faults.append(kind.name + u' ' + title + u'/' + instructorDifficultyName(level));
                        }
                    }
                }
            }
        }
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

VELTARO_TEST_MAIN(TestDiagramStartRoom)
#include "tst_diagram_start_room.moc"
