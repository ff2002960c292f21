/*
 * Plans an exam as four steps and spreads each step's points over its parts. planExam() draws the
 * outline, builds two steps itself through composeClassicHs() and gets the other two from the
 * composers it is given; pickAny(), quizSlots() and composedStep() are the building blocks for
 * such composers. The set of used kinds is passed along by reference so that later picks can avoid
 * earlier ones. The random draws happen in a fixed order, and moving, adding or dropping one
 * changes the exam a seed produces.
 */
#include "modules/exam_sim/services/exam_sim_blocks.h"

#include "utils/seeded_random.h"

#include <QRegularExpression>

#include <algorithm>

namespace ExamSim {

ModulePick generatedPick(InstructorGeneratedKind kind, const QString &label, Effort effort)
{
    ModulePick pick;
    pick.type = PickType::generated;
    pick.kind = kind;
    pick.label = label;
    pick.effort = effort;
    return pick;
}

// Leaves kind empty, so pickAny() never treats such a part as used up.
ModulePick typedPick(PickType type, const QString &label, Effort effort)
{
    ModulePick pick;
    pick.type = type;
    pick.label = label;
    pick.effort = effort;
    return pick;
}

ModulePick quizPick(const QStringList &categories)
{
    ModulePick pick = typedPick(PickType::quiz, QStringLiteral("Wissensfrage"), Effort::quiz);
    pick.quizCategories = categories;
    return pick;
}

namespace {

struct Range {
    int min;
    int max;
};

// Both bounds are inclusive. The exams differ only from heavy upwards: a bundle is 14 to 25 points
// in AP1 and 20 to 30 in AP2.
Range rangeOf(Exam exam, Effort effort)
{
    switch (effort) {
    case Effort::quiz: return {2, 3};
    case Effort::light: return {4, 5};
    case Effort::medium: return {6, 8};
    case Effort::heavy: return exam == Exam::ap1 ? Range{8, 10} : Range{8, 12};
    case Effort::diagram: return exam == Exam::ap1 ? Range{10, 12} : Range{10, 14};
    case Effort::bundle: return exam == Exam::ap1 ? Range{14, 25} : Range{20, 30};
    }
    return {2, 3};
}

} // namespace

int effortMin(Exam exam, Effort effort) { return rangeOf(exam, effort).min; }
int effortMax(Exam exam, Effort effort) { return rangeOf(exam, effort).max; }

// Subtracting this from a step's total gives the leftover that quizSlots() works on.
int sumOfMinimums(Exam exam, const QList<ModulePick> &parts)
{
    int sum = 0;
    for (const ModulePick &p : parts)
        sum += effortMin(exam, p.effort);
    return sum;
}

// Each row needs four entries, since planExam() reads one per step. Adding a row also widens the
// range of its draw, which changes the exams of existing seeds.
QList<QList<int>> stepSplits(Exam exam)
{
    QList<QList<int>> rows = {
        {25, 25, 25, 25}, {22, 28, 25, 25}, {20, 30, 25, 25},
        {28, 22, 25, 25}, {24, 26, 22, 28}, {30, 20, 25, 25},
    };
    if (exam == Exam::ap1)
        rows.append({22, 26, 28, 24});
    return rows;
}

// A leftover of 0 or 1 gives no slot, 2 to 5 one, 6 or 7 two, and 8 or more three.
int quizSlots(int remaining)
{
    int quizCount = 0;
    while (remaining >= 2 && quizCount < 3) {
        ++quizCount;
        remaining -= 2;
        // Another slot needs at least 4 points left, so 4 points give one slot and leave 2 to be
        // spread over the parts.
        if (remaining < 4)
            break;
    }
    return quizCount;
}

// Starts each part at its minimum, then either trims towards a smaller total or hands out the free
// points. The result has one entry per part, in part order, which composedStep() relies on.
QList<int> allocatePoints(Exam exam, const QList<ModulePick> &parts, int total)
{
    QList<int> points;
    int sum = 0;
    for (const ModulePick &p : parts) {
        points.append(effortMin(exam, p.effort));
        sum += points.last();
    }
    // The steps below access the first element, which an empty list does not have.
    if (points.isEmpty())
        return points;

    // Takes one point per part and round, from the front, never going below the floor. AP1
    // minimums 4, 4, 6 with a total of 12 become 3, 3, 6. If all parts reach the floor first, the
    // sum stays above the total.
    if (sum > total) {
        const int floor = exam == Exam::ap1 ? 1 : 2;
        bool took = true;
        while (sum > total && took) {
            took = false;
            for (int &value : points) {
                if (sum == total)
                    break;
                if (value > floor) {
                    --value;
                    --sum;
                    took = true;
                }
            }
        }
        return points;
    }

    int free = total - sum;
    // Sorting indices and not the parts lets AP1 serve by effort while points keeps its part
    // order.
    QList<qsizetype> order;
    for (qsizetype i = 0; i < parts.size(); ++i)
        order.append(i);
    // AP1 serves the costliest parts first; AP2 keeps part order.
    if (exam == Exam::ap1)
        std::stable_sort(order.begin(), order.end(),
                         [&](qsizetype a, qsizetype b) { return parts[a].effort > parts[b].effort; });

    // Gives one point per part and round up to each maximum, and stops once a round gives nothing.
    // An AP1 quiz and a medium part with 10 points start at 2 and 6 and end at 3 and 7.
    bool gave = true;
    while (free > 0 && gave) {
        gave = false;
        for (qsizetype i : order) {
            if (free == 0)
                break;
            if (points[i] < effortMax(exam, parts[i].effort)) {
                ++points[i];
                --free;
                gave = true;
            }
        }
    }
    // AP2 puts whatever the maximums cannot take on the first part, whatever its type and even
    // beyond its maximum.
    if (exam == Exam::ap2) {
        points[0] += free;
        return points;
    }
    // AP1: what every part's maximum cannot take goes, at most two beyond the maximum, to the
    // costliest part that is not a quiz.
    for (; free > 0; --free) {
        // The fallback when no part qualifies is the costliest part, so the total is still
        // reached. For AP1 with a quiz, two medium parts and 25 points, the maximums 3, 8, 8 leave
        // 6: both medium parts rise to 10, and the last 2 go to the first, giving 3, 12, 10.
        qsizetype target = order.first();
        for (qsizetype i : order) {
            const PickType type = parts[i].type;
            if (type != PickType::quiz && type != PickType::softQuiz
                && points[i] < effortMax(exam, parts[i].effort) + 2) {
                target = i;
                break;
            }
        }
        ++points[target];
    }
    return points;
}

HsBlueprint composedStep(Exam exam, int number, const QString &title, const QString &intro, const QList<ModulePick> &parts,
                         int total)
{
    const QList<int> points = allocatePoints(exam, parts, total);
    HsBlueprint step;
    step.number = number;
    step.title = title;
    step.intro = intro;
    for (qsizetype i = 0; i < parts.size(); ++i)
        step.parts.append({parts.at(i), points.at(i)});
    return step;
}

// The candidates must not be empty, as one is drawn by index. Candidates without a kind stay
// eligible however often they are picked. Each call makes one draw, even with a single eligible
// candidate.
ModulePick pickAny(SeededRandom &random, const QList<ModulePick> &candidates, KindSet &usedKinds)
{
    QList<ModulePick> eligible;
    for (const ModulePick &c : candidates) {
        if (!c.kind || !usedKinds.contains(*c.kind))
            eligible.append(c);
    }
    if (eligible.isEmpty())
        eligible = candidates;
    const ModulePick pick = eligible.at(random.nextInt(eligible.size()));
    if (pick.kind)
        usedKinds.insert(*pick.kind);
    return pick;
}

// The single part takes the whole total directly, without allocatePoints(), so the range of its
// effort does not limit it.
HsBlueprint composeClassicHs(Exam exam, int total, const QString &firm, int number, HsTemplate templ)
{
    const QString title = HsTemplateX::title(templ);
    const QString ending = exam == Exam::ap2
        ? QStringLiteral(" stellt eine mehrteilige Praxisaufgabe wie im Prüfungsheft.")
        : QStringLiteral(" stellt eine mehrteilige Praxisaufgabe wie im Prüfungsheft: Situation, Angaben, dann "
                         "Teilaufgaben a/b/c …");
    HsBlueprint step;
    step.number = number;
    step.title = title;
    // The firm is appended after the arg() calls, so a percent sign in its name cannot be taken
    // for a placeholder.
    step.intro = QStringLiteral("Handlungsschritt %1 – %2\n\n").arg(number).arg(title) + firm + ending;
    ModulePick pick = generatedPick(InstructorGeneratedKind::handlungsschritt, title, Effort::bundle);
    pick.templ = templ;
    step.parts.append({pick, total});
    return step;
}

// Only the first match is replaced, with all its digits; an intro without one stays as it is,
// though the number is still set.
void placeStep(HsBlueprint &step, int position)
{
    static const QRegularExpression pattern(QStringLiteral("Handlungsschritt \\d+"));
    step.number = position;
    const QRegularExpressionMatch match = pattern.match(step.intro);
    if (match.hasMatch())
        step.intro.replace(match.capturedStart(), match.capturedLength(),
                           QStringLiteral("Handlungsschritt %1").arg(position));
}

// Needs at least one firm, two composers and two templates, since they are read by index. The
// composers come by value, so shuffling them leaves the caller's list as it was.
Plan planExam(SeededRandom &random, Exam exam, const QStringList &firms, QList<Composer> composers,
              bool shuffleComposers, KindSet &usedKinds)
{
    Plan plan;
    plan.firm = firms.at(random.nextInt(firms.size()));
    const QList<QList<int>> splits = stepSplits(exam);
    const QList<int> row = splits.at(random.nextInt(splits.size()));

    QList<HsTemplate> templates = HsTemplateX::all();
    random.shuffle(templates);
    if (shuffleComposers)
        random.shuffle(composers);
    // The flags fix two classic and two composed steps; the shuffle only decides where they go.
    // With false, true, true, false, steps 2 and 3 are classic, and steps 1 and 4 use the first
    // two composers.
    QList<bool> classic = {true, true, false, false};
    random.shuffle(classic);

    qsizetype nextTemplate = 0;
    qsizetype nextComposer = 0;
    for (int position = 1; position <= 4; ++position) {
        const int total = row.at(position - 1);
        if (classic.at(position - 1)) {
            plan.steps.append(composeClassicHs(exam, total, plan.firm, position, templates.at(nextTemplate++)));
        } else {
            // A composer is not told its position, so placeStep() numbers the step afterwards. The
            // second composer called sees the kinds the first one recorded.
            HsBlueprint step = composers.at(nextComposer++)(plan.firm, total, usedKinds);
            placeStep(step, position);
            plan.steps.append(step);
        }
    }
    return plan;
}

} // namespace ExamSim
