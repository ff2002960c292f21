#pragma once

// Helpers the diagram exercise tests share.

#include "modules/diagramme/models/activity_diagram_exercise.h"
#include "modules/diagramme/models/bpmn_diagram_exercise.h"
#include "modules/diagramme/models/class_exercise.h"
#include "modules/diagramme/models/class_scenarios.h"
#include "modules/diagramme/models/diagram_exercise_base.h"
#include "modules/diagramme/models/diagram_files.h"
#include "modules/diagramme/models/epk_diagram_exercise.h"
#include "modules/diagramme/models/er_exercise.h"
#include "modules/diagramme/models/rel_exercise.h"
#include "modules/diagramme/models/seq_diagram_exercise.h"
#include "modules/diagramme/models/state_diagram_exercise.h"
#include "modules/diagramme/models/use_case_diagram_exercise.h"
#include "utils/seeded_random.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

namespace diagramtest {

// The catalogue entry with this title; a missing one ends the test run.
template <class Catalogue>
const auto &scenarioIn(const Catalogue &all, const QString &title)
{
    for (const auto &s : all) {
        if (s.title() == title)
            return s;
    }
    qFatal("no scenario %s", qPrintable(title));
}

// A task text without the closing lines from medium on: the hint that invites own names and
// whatever follows it. What the checker compares by name must be named before them.
inline QString storyOf(const QString &prompt)
{
    const qsizetype hint = prompt.indexOf(QStringLiteral("\nLeiten Sie "));
    return hint < 0 ? prompt : prompt.left(hint);
}

// A document copy through its JSON form, as the editor would store and load it.
template <class Document>
Document copyOf(const Document &doc)
{
    return Document::fromJson(doc.toJson());
}

// Advances a reference source by what a pickSubset over n items draws.
inline void shuffleDraws(SeededRandom &random, int n)
{
    QList<int> items(n, 0);
    pickSubset(items, 1, random);
}

// The first seed whose first nextInt(3) gives `wanted`.
inline quint64 seedWithFirstDraw(int wanted)
{
    for (quint64 seed = 1;; ++seed) {
        SeededRandom r(seed);
        if (r.nextInt(3) == wanted)
            return seed;
    }
}

// The titles of a catalogue, in its order.
template <class Scenario>
QStringList titlesOf(const QList<Scenario> &scenarios)
{
    QStringList out;
    for (const Scenario &s : scenarios)
        out.append(s.title());
    return out;
}

// A generator's exercise for a difficulty and a title, the avoided titles left empty.
template <class Generator>
auto generatorOf()
{
    return [](SeededRandom &random, InstructorDifficulty level, const QString &title) {
        return Generator::generate(random, level, {}, title);
    };
}

using GenerateFor = std::function<DiagramExerciseSpec(SeededRandom &, InstructorDifficulty, const QString &)>;

// One exercise generator and the titles of its catalogue.
struct DiagramGenerator {
    QString name;
    QStringList titles;
    GenerateFor generate;
};

// The generators whose exercises are documents of this kind: the activity editor's kind has
// one per notation, the class kind one for its domain and one for its pattern catalogue. The
// class catalogue must be readable (useSourceAssets).
inline QList<DiagramGenerator> generatorsOf(DiagramKind kind)
{
    switch (kind) {
    case DiagramKind::er:
        return {{QStringLiteral("ER"), titlesOf(ErScenarios::all()), generatorOf<ErDiagramExerciseGenerator>()}};
    case DiagramKind::rel:
        return {{QStringLiteral("relational"), titlesOf(RelScenarios::all()), generatorOf<RelModelExerciseGenerator>()}};
    case DiagramKind::useCase:
        return {{QStringLiteral("use case"), titlesOf(UseCaseScenarios::all()),
                 generatorOf<UseCaseDiagramExerciseGenerator>()}};
    case DiagramKind::classDiagram:
        return {{QStringLiteral("class"), titlesOf(ClassScenarios::domain()), generatorOf<ClassDiagramExerciseGenerator>()},
                {QStringLiteral("class pattern"), titlesOf(ClassScenarios::patterns()),
                 [](SeededRandom &random, InstructorDifficulty level, const QString &title) {
                     return ClassDiagramExerciseGenerator::generate(random, level, {}, title, true);
                 }}};
    case DiagramKind::sequence:
        return {{QStringLiteral("sequence"), titlesOf(SeqScenarios::all()), generatorOf<SeqDiagramExerciseGenerator>()}};
    case DiagramKind::state:
        return {{QStringLiteral("state"), titlesOf(StateScenarios::all()), generatorOf<StateDiagramExerciseGenerator>()}};
    case DiagramKind::activity:
        return {{QStringLiteral("activity"), titlesOf(ActivityScenarios::all()),
                 generatorOf<ActivityDiagramExerciseGenerator>()},
                {QStringLiteral("BPMN"), titlesOf(BpmnScenarios::all()), generatorOf<BpmnDiagramExerciseGenerator>()},
                {QStringLiteral("EPK"), titlesOf(EpkScenarios::all()), generatorOf<EpkDiagramExerciseGenerator>()}};
    case DiagramKind::pap:
    case DiagramKind::struktogramm:
        break;
    }
    return {};
}

// Every catalogue exercise of every kind at every difficulty, each generated from `seed`:
// visit(kind, generator, title, level, spec).
template <typename Visit>
void forEachCatalogueExercise(quint64 seed, Visit visit)
{
    for (const DiagramKind kind : allDiagramKinds)
        for (const DiagramGenerator &generator : generatorsOf(kind))
            for (const QString &title : generator.titles)
                for (const InstructorDifficulty level : kInstructorDifficulties) {
                    SeededRandom random(seed);
                    visit(kind, generator, title, level, generator.generate(random, level, title));
                }
}

} // namespace diagramtest
