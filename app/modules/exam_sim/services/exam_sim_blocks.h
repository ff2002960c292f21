#pragma once

#include "modules/instructor/services/instructor_generated.h"
#include "modules/netzwerk/models/handlungsschritt_models.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class SeededRandom;

// The pieces both exam simulations (AP1 and the two AP2 tracks) plan their four action steps
// with. Planning draws from the generator's one random source in a fixed order, so a seeded
// source always plans the same exam.
namespace ExamSim {

// Which simulation plans: AP1 and AP2 differ in point ranges, floors, splits and the
// spreading of free points.
enum class Exam { ap1, ap2 };

enum class PickType { generated, quiz, softQuiz, fisiProg, aeProg, deskCheck, sql };

// Ascending; a part's point range comes from its effort.
enum class Effort { quiz, light, medium, heavy, diagram, bundle };

using KindSet = QSet<InstructorGeneratedKind>;

struct ModulePick {
    PickType type = PickType::generated;
    std::optional<InstructorGeneratedKind> kind;  // generated parts only
    QStringList quizCategories;                   // quiz parts only
    QString label;                                // shown in the task title
    Effort effort = Effort::medium;
    std::optional<HsTemplate> templ;              // the classic step only
};

// Shorthand for the constant candidate lists.
ModulePick generatedPick(InstructorGeneratedKind kind, const QString &label, Effort effort);
ModulePick typedPick(PickType type, const QString &label, Effort effort);
ModulePick quizPick(const QStringList &categories);

struct HsPartSpec {
    ModulePick pick;
    int points = 0;
};

struct HsBlueprint {
    int number = 1;
    QString title;
    QString intro;
    QList<HsPartSpec> parts;
};

int effortMin(Exam exam, Effort effort);
int effortMax(Exam exam, Effort effort);
int sumOfMinimums(Exam exam, const QList<ModulePick> &parts);

// The rows of step totals (steps 1 to 4, each row sums to 100): seven for AP1, the first six
// for AP2.
QList<QList<int>> stepSplits(Exam exam);

// How many 2-point quiz slots a step gets for r points left over its fixed parts (0 to 3).
int quizSlots(int remaining);

// Points per part, in part order, summing to the total whenever the floors allow it.
QList<int> allocatePoints(Exam exam, const QList<ModulePick> &parts, int total);

// A composed step of the parts, in part order, with the step's total spread over them.
HsBlueprint composedStep(Exam exam, int number, const QString &title, const QString &intro, const QList<ModulePick> &parts,
                         int total);

// A random candidate whose kind is not used yet (all candidates when none is left); its kind
// is recorded as used.
ModulePick pickAny(SeededRandom &random, const QList<ModulePick> &candidates, KindSet &usedKinds);

// One step of one part carrying all the step's points: a generated multi-part action step.
HsBlueprint composeClassicHs(Exam exam, int total, const QString &firm, int number, HsTemplate templ);

// Gives a composed step its final position: its number, and the first "Handlungsschritt <n>"
// of its intro.
void placeStep(HsBlueprint &step, int position);

// A step composer: firm, step total and the used kinds of the exam in; one planned step out.
using Composer = std::function<HsBlueprint(const QString &firm, int total, KindSet &usedKinds)>;

struct Plan {
    QString firm;
    QList<HsBlueprint> steps;
};

// The common outline: firm, split row, template shuffle, (AP1) composer shuffle, the
// classic/composed flags, then the four steps in order.
Plan planExam(SeededRandom &random, Exam exam, const QStringList &firms, QList<Composer> composers,
              bool shuffleComposers, KindSet &usedKinds);

} // namespace ExamSim
