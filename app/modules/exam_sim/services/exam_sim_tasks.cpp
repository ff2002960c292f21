/*
 * Turns the planned steps of a simulated exam into concrete tasks, wraps them in a test record and
 * checks whether the result may start. buildTasks walks the steps and their parts and lets a
 * Builder make one task per part, then writes the step fields into that task's snapshot, where
 * stepNumbersOf and startProblem read the step number back. All draws come from the one random
 * source in TaskBuild, so the order of the draws decides which exam a given seed yields. The
 * used-id sets in TaskBuild keep questions and catalogue tasks from repeating while unused ones
 * remain. When a pool runs dry, a desk check falls back to programming, programming and SQL to a
 * quiz, and a quiz to a fixed placeholder.
 */
#include "modules/exam_sim/services/exam_sim_tasks.h"

#include "modules/instructor/services/instructor_task_kinds.h"
#include "modules/instructor/tasks/instructor_task_factory.h"
#include "modules/instructor/tasks/instructor_generated_tasks.h"
#include "modules/programming/data/programming_catalog.h"
#include "modules/programming/models/desk_check.h"
#include "modules/sql/data/sql_catalog.h"
#include "services/quiz_question_bank.h"
#include "utils/seeded_random.h"

#include <QDateTime>
#include <nlohmann/json.hpp>

using veltaro::cloud::Array;
using veltaro::cloud::Map;
using veltaro::cloud::Value;

// Anything but fisi yields "ae". buildTasks writes this text into each snapshot as "ap2Track" when
// a track is set, so a changed spelling also changes stored task content.
QString ap2SimTrackName(Ap2SimTrack track)
{
    return track == Ap2SimTrack::fisi ? QStringLiteral("fisi") : QStringLiteral("ae");
}

namespace ExamSim {

namespace {

using Kind = InstructorGeneratedKind;

// The group passed here is provisional: buildTasks replaces it with the step heading, which is why
// generatedTask can hand in an empty one. The point weight is fixed at normal, and the snapshot is
// moved in, so the caller's argument is used up.
InstructorTaskRef baseTask(InstructorTaskKind kind, const QString &id, const QString &title, const QString &group,
                           InstructorDifficulty difficulty, int points, Map snapshot)
{
    InstructorTaskRef task;
    task.kind = kind;
    task.id = id;
    task.title = title;
    task.group = group;
    task.difficulty = difficulty;
    task.pointWeight = InstructorPointWeight::normal;
    task.points = points;
    task.setSnapshot(std::move(snapshot));
    return task;
}

// Makes a single task for a planned part. It holds only references into the TaskBuild, so the
// used-id sets it fills belong to the caller and outlive it, and a further Builder on the same
// TaskBuild goes on avoiding the same ids.
class Builder {
public:
    // Dereferences build.random at once, so the pointer must be set before a Builder is made, and
    // the source must live as long as the Builder.
    explicit Builder(TaskBuild &build) : b(build), random(*build.random) {}

    InstructorTaskRef build(const ModulePick &pick, int points, const QString &title)
    {
        switch (pick.type) {
        // A generated pick must carry a kind, because the optional is dereferenced without a
        // check. The template may stay empty; generatedTask then draws one if the kind needs it.
        case PickType::generated: return generatedTask(pick.templ, *pick.kind, points, title);
        case PickType::quiz: return quizTask(pick.quizCategories, points, title, b.track);
        case PickType::softQuiz:
            return quizFromQuestion(QuizQuestionBank::pickSoftAp1(random, b.usedQuestionIds), points, title);
        // The two programming picks name their track themselves and do not look at b.track. Only
        // the fallback from a desk check derives the track from the exam, through
        // simProgrammingTrack.
        case PickType::fisiProg: return programmingTask(ProgrammingTrack::fisi, points, title);
        case PickType::aeProg: return programmingTask(ProgrammingTrack::ae, points, title);
        case PickType::deskCheck: return deskCheckTask(points, title);
        case PickType::sql: return sqlTask(points, title);
        }
        // Reached only when the type matches none of the cases above; the caller then gets a
        // default-constructed task, to which buildTasks still adds title, group, points and step
        // fields.
        return {};
    }

private:
    TaskBuild &b;
    SeededRandom &random;

    bool ap1() const { return b.exam == Exam::ap1; }
    // A missing track counts as fisi, the same choice quizTask makes for an empty match.
    ProgrammingTrack simProgrammingTrack() const
    {
        return b.track == Ap2SimTrack::ae ? ProgrammingTrack::ae : ProgrammingTrack::fisi;
    }

    // AP1 caps or sets the difficulty by kind: diagram-like and multi-step kinds are medium, short
    // calculations easy. Other kinds, and every kind in AP2, keep the generator's default.
    InstructorDifficulty generatedDifficulty(Kind kind) const
    {
        if (!ap1())
            return instructorGeneratedDefaultDifficulty(kind);
        switch (kind) {
        case Kind::umlClass: case Kind::umlUseCase: case Kind::umlActivity: case Kind::erDiagram:
        case Kind::netzplan: case Kind::firewall: case Kind::networkBuilder: case Kind::handlungsschritt:
            return InstructorDifficulty::medium;
        case Kind::subnettingV4: case Kind::numberSystems: case Kind::imageSize: case Kind::downloadTime:
        case Kind::chmod: case Kind::cryptoCaesar: case Kind::cryptoXor:
            return InstructorDifficulty::easy;
        default:
            return instructorGeneratedDefaultDifficulty(kind);
        }
    }

    // The exam task is made by the generated-task builder of its kind with the drawn seed, so it
    // carries the frozen prompt, expected text and model solution like a picked task.
    InstructorTaskRef generatedTask(std::optional<HsTemplate> templ, Kind kind, int points, const QString &title)
    {
        const InstructorDifficulty difficulty = generatedDifficulty(kind);
        // The bound of 2^30 keeps the drawn seed inside the range of int, so the cast to
        // options.seed below loses nothing. The seed is drawn before a possible template; swapping
        // the two draws would change the exam a given random source produces.
        const qint64 seed = random.nextInt(qint64(1) << 30);
        // Only this kind needs a template. One that the pick already names is kept and costs no
        // draw; otherwise one of the first four entries is drawn, so the list must hold at least
        // four.
        if (!templ && kind == Kind::handlungsschritt)
            templ = HsTemplateX::all().at(random.nextInt(4));
        InstructorGeneratedOptions options;
        options.difficulty = difficulty;
        options.seed = int(seed);
        options.targetPoints = points;
        if (templ)
            options.hsTemplate = HsTemplateX::name(*templ);
        // The firm of the situation goes only to this kind, so that its text names the same firm
        // as the rest of the exam.
        if (kind == Kind::handlungsschritt)
            options.firm = b.firm;
        const InstructorTaskRef made = InstructorGeneratedTasks::create(kind, options);
        // Keeps the generator's kind, id, difficulty and snapshot but takes title and points from
        // the exam plan. The points were also passed as targetPoints above, so the generated
        // content is made for the same total.
        return baseTask(made.kind, made.id, title, QString(), made.difficulty, points, made.snapshot());
    }

    // Shared end of all quiz paths. It accepts a null question, which the pickers hand over when
    // they find nothing, and still returns a task, so the part count of the exam stays as planned.
    InstructorTaskRef quizFromQuestion(const QuestionPtr &question, int points, const QString &title)
    {
        const QString prefix = ap1() ? QStringLiteral("ap1_quiz_fallback_") : QStringLiteral("ap2_quiz_fallback_");
        // The placeholder asks for a restart of the app and marks its first answer, "OK", as
        // correct, which is why "expected" is "0". Its id ends in a random number below 2^20 to
        // tell several placeholders of one exam apart, and no question id is recorded as used.
        if (!question) {
            const qint64 n = random.nextInt(1048576);
            Array answers{Map{{QStringLiteral("text"), "OK"}, {QStringLiteral("korrekt"), true}},
                          Map{{QStringLiteral("text"), "—"}, {QStringLiteral("korrekt"), false}}};
            Map snapshot{{QStringLiteral("frage"), "Quiz-Pool nicht geladen. Bitte App neu starten."},
                         {QStringLiteral("mode"), "choice"},
                         {QStringLiteral("antworten"), answers},
                         {QStringLiteral("expected"), "0"}};
            return baseTask(InstructorTaskKind::custom, prefix + QString::number(n), title, QStringLiteral("Wissen"),
                            InstructorDifficulty::easy, points, snapshot);
        }
        // Recorded before the task is returned so that the next pick, which receives this set, can
        // leave the question out.
        b.usedQuestionIds.insert(question->id);
        InstructorTaskRef task = InstructorTaskFactory::fromQuiz(*question);
        // The id joins question id, points and a random number below 65536. Question "q7" worth 4
        // points could become "q7_4_31002", so the same question in two exams usually gets
        // different task ids.
        task.id = question->id + QLatin1Char('_') + QString::number(points) + QLatin1Char('_')
            + QString::number(random.nextInt(65536));
        task.title = title;
        task.points = points;
        // The expected answer is worked out from the snapshot just made rather than from the
        // question, so the index fits the answer order that the task really holds.
        task.setSnapshotEntry(QStringLiteral("expected"), quizExpectedIndex(task.snapshot()));
        if (ap1())
            task.setSnapshotEntry(QStringLiteral("ap1Soft"), QuizQuestionBank::matchesSoftAp1(*question));
        return task;
    }

    // AP1 draws by category alone and ignores the track. AP2 adds a filter for the track on top of
    // the categories.
    InstructorTaskRef quizTask(const QStringList &categories, int points, const QString &title,
                               std::optional<Ap2SimTrack> match)
    {
        if (ap1())
            return quizFromQuestion(QuizQuestionBank::pick(random, categories, b.usedQuestionIds), points, title);
        // An empty optional is unequal to ae, so a missing track filters as fisi.
        const bool fisi = match != Ap2SimTrack::ae;
        // A question passes if it suits the chosen track or if isTeil1TrackSafe accepts it; the
        // second test is the same for both tracks and widens the pool.
        const auto accepts = [fisi](const Question &q) {
            return (fisi ? QuizQuestionBank::isTeil2FisiSafe(q) : QuizQuestionBank::isTeil2AeSafe(q))
                || QuizQuestionBank::isTeil1TrackSafe(q);
        };
        return quizFromQuestion(QuizQuestionBank::pickMatching(random, categories, b.usedQuestionIds, accepts), points,
                                title);
    }

    static void withPoints(InstructorTaskRef &task, int points, const QString &title)
    {
        task.title = title;
        task.points = points;
    }

    // Draws from the catalogue, preferring tasks not yet used. The track matters for AP2 only; AP1
    // selects by id instead.
    InstructorTaskRef programmingTask(ProgrammingTrack track, int points, const QString &title)
    {
        // Hard tasks are refused in both passes, so running out of easier ones leads to repeats or
        // to a quiz, never to a hard task.
        const auto eligible = [&](const ProgrammingTask &t, bool unusedOnly) {
            if (t.difficulty == ProgrammingDifficulty::hard || (unusedOnly && b.usedProgrammingIds.contains(t.id)))
                return false;
            // For AP1 the id decides: it must start with "fisi_" and must not contain "raid". The
            // track argument has no effect here.
            if (ap1())
                return t.id.startsWith(QLatin1String("fisi_")) && !t.id.contains(QLatin1String("raid"));
            return t.track == track;
        };
        QList<const ProgrammingTask *> candidates;
        // The second pass, which lets used tasks in again, runs only if the first found nothing.
        // With three eligible tasks, all used, the first pass gives no candidates and the second
        // gives three; with one still unused, that one is certain to be chosen.
        for (bool unusedOnly : {true, false}) {
            for (const ProgrammingTask &t : ProgrammingCatalog::tasks()) {
                if (eligible(t, unusedOnly))
                    candidates.append(&t);
            }
            if (!candidates.isEmpty())
                break;
        }
        // Empty even with repeats allowed means that no eligible task exists at all. The return
        // also protects the draw below, which needs a non-empty list.
        if (candidates.isEmpty())
            return quizTask({QStringLiteral("Programmierung"), QStringLiteral("Grundlagen")}, points, title, b.track);
        const ProgrammingTask &chosen = *candidates.at(random.nextInt(candidates.size()));
        b.usedProgrammingIds.insert(chosen.id);
        InstructorTaskRef task = InstructorTaskFactory::fromProgramming(chosen);
        withPoints(task, points, title);
        task.setSnapshotEntry(QStringLiteral("catalogId"), chosen.id);
        task.setSnapshotEntry(QStringLiteral("lang"), QStringLiteral("csharp"));
        return task;
    }

    // Works like programmingTask but has no track filter; only hard tasks and, in the first pass,
    // used ones are left out.
    InstructorTaskRef deskCheckTask(int points, const QString &title)
    {
        QList<const DeskCheckTask *> candidates;
        // AP1 offers the used ones again; AP2 moves on to a programming task.
        for (bool unusedOnly : ap1() ? QList<bool>{true, false} : QList<bool>{true}) {
            for (const DeskCheckTask &t : DeskCheckCatalog::tasks()) {
                if (t.difficulty != ProgrammingDifficulty::hard && !(unusedOnly && b.usedDeskCheckIds.contains(t.id)))
                    candidates.append(&t);
            }
            if (!candidates.isEmpty())
                break;
        }
        // AP2 gets here once every desk check that is not hard has been used; AP1 only if there is
        // none, since its second pass allows repeats. The programming task keeps the points and
        // title of the desk check part.
        if (candidates.isEmpty())
            return programmingTask(ap1() ? ProgrammingTrack::fisi : simProgrammingTrack(), points, title);
        const DeskCheckTask &chosen = *candidates.at(random.nextInt(candidates.size()));
        b.usedDeskCheckIds.insert(chosen.id);
        InstructorTaskRef task = InstructorTaskFactory::fromDeskCheck(chosen);
        withPoints(task, points, title);
        task.setSnapshotEntry(QStringLiteral("catalogId"), chosen.id);
        return task;
    }

    // Takes SQL tasks of any difficulty and for any track, and repeats them only after each one
    // has been used.
    InstructorTaskRef sqlTask(int points, const QString &title)
    {
        const QList<SqlTask> &all = SqlCatalog::all();
        // Without a catalogue the part becomes a database quiz. The fisi filter named here takes
        // effect in AP2 only, even when the exam's track is ae.
        if (all.isEmpty())
            return quizTask({QStringLiteral("Datenbank")}, points, title, Ap2SimTrack::fisi);
        QList<const SqlTask *> candidates;
        for (const SqlTask &t : all) {
            if (!b.usedSqlIds.contains(t.id))
                candidates.append(&t);
        }
        // All tasks are used, so the whole catalogue is open again. It is known to be non-empty
        // from the check above, so the draw below always has a candidate.
        if (candidates.isEmpty()) {
            for (const SqlTask &t : all)
                candidates.append(&t);
        }
        const SqlTask &chosen = *candidates.at(random.nextInt(candidates.size()));
        b.usedSqlIds.insert(chosen.id);
        InstructorTaskRef task = InstructorTaskFactory::fromSql(chosen);
        withPoints(task, points, title);
        return task;
    }
};

} // namespace

// The part is a zero-based index: 0 gives "a" and 2 gives "c". Letters run out after index 25.
QString partTitle(int step, int part, const QString &label, int points)
{
    const QChar code = QLatin1Char(char('a' + part));
    return QStringLiteral("%1. HS – %2) %3 (%4 Pkt)").arg(step).arg(code).arg(label).arg(points);
}

// Compares with a real boolean true, so an answer whose "korrekt" is missing or of another type
// counts as wrong. Answers marked false, false, true give "2". The result "0" may therefore mean
// either that the first answer is correct or that none is.
QString quizExpectedIndex(const Map &content)
{
    const Value &answers = valueOf(content, QStringLiteral("antworten"));
    if (!answers.isArray())
        return QStringLiteral("0");
    const Array &list = answers.toArray();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].isMap() && list[i][QStringLiteral("korrekt")] == Value(true))
            return QString::number(i);
    }
    return QStringLiteral("0");
}

QList<InstructorTaskRef> buildTasks(TaskBuild &build, const QList<HsBlueprint> &steps)
{
    // One Builder serves all steps, so the used-id sets work across the whole exam and not just
    // within a step.
    Builder builder(build);
    QList<InstructorTaskRef> tasks;
    for (const HsBlueprint &step : steps) {
        for (qsizetype p = 0; p < step.parts.size(); ++p) {
            const HsPartSpec &part = step.parts.at(p);
            const QString code = QString(QLatin1Char(char('a' + p)));
            const QString title = partTitle(step.number, int(p), part.pick.label, part.points);
            InstructorTaskRef task = builder.build(part.pick, part.points, title);

            // The snapshot is copied out, extended and put back below; changes to content have no
            // effect on the task until that setSnapshot call. A field of the same name set by a
            // task builder is overwritten here.
            Map content = task.snapshot();
            content[QStringLiteral("hsNumber")] = step.number;
            content[QStringLiteral("hsTitle")] = step.title;
            content[QStringLiteral("hsIntro")] = step.intro;
            // Step 2 with its third part gives "2.c" here, while hsPartCode holds just "c".
            content[QStringLiteral("hsPartLabel")] = QString(QString::number(step.number) + QLatin1Char('.') + code);
            content[QStringLiteral("hsPartCode")] = code;
            content[QStringLiteral("targetPoints")] = part.points;
            if (build.track)
                content[QStringLiteral("ap2Track")] = ap2SimTrackName(*build.track);
            // A task without a scenario title borrows the title of its expected document, if that
            // has one. A title that is already there, apart from mere blanks, is left as it is.
            const QString scenario = valueOf(content, QStringLiteral("scenarioTitle")).toString().trimmed();
            const Value &expectedJson = valueOf(content, QStringLiteral("expectedJson"));
            if (scenario.isEmpty() && expectedJson.isMap()) {
                const QString docTitle = expectedJson[QStringLiteral("title")].toString().trimmed();
                if (!docTitle.isEmpty())
                    content[QStringLiteral("scenarioTitle")] = docTitle;
            }

            task.title = title;
            // Tasks of one step share this text, such as "2. " followed by the step title, and it
            // replaces whatever group the task builder had set.
            task.group = QString::number(step.number) + QStringLiteral(". ") + step.title;
            task.points = part.points;
            task.setSnapshot(std::move(content));
            tasks.append(task);
        }
    }
    return tasks;
}

// The time limit of 5400 seconds is 90 times 60. The stored task count is taken from the list at
// this moment, so tasks added to the record later would need the count raised as well.
InstructorTest simulationRecord(const QString &testId, const QString &instructorName, const QString &title,
                                const QList<InstructorTaskRef> &tasks, const QString &situation)
{
    InstructorTest test;
    test.testId = testId;
    test.instructorName = instructorName;
    test.title = title;
    test.timeLimitSec = 5400;
    test.status = QStringLiteral("open");
    test.tasks = tasks;
    test.createdAt = QDateTime::currentDateTime();
    test.solo = true;
    test.storedTaskCount = int(tasks.size());
    test.situationDe = situation;
    return test;
}

} // namespace ExamSim

namespace ExamSim {

// Tasks without a numeric "hsNumber" are passed over. Several parts of one step count once: tasks
// numbered 1, 1, 2, 4, 4 give 1, 2, 4.
QList<int> stepNumbersOf(const QList<InstructorTaskRef> &tasks)
{
    QList<int> numbers;
    for (const InstructorTaskRef &task : tasks) {
        const Value &n = valueOf(task.snapshot(), QStringLiteral("hsNumber"));
        if (!n.isNumber())
            continue;
        const int whole = int(n.toInt());
        if (!numbers.contains(whole))
            numbers.append(whole);
    }
    return numbers;
}

// An empty list gives "{}", which is how startProblem shows that no task carried a step number.
QString stepSetText(const QList<int> &numbers)
{
    QStringList parts;
    for (int n : numbers)
        parts.append(QString::number(n));
    return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

// Only the number of distinct steps is checked, not which numbers they are. generateStartable
// calls this after each attempt and draws again while it returns a text.
std::optional<QString> startProblem(Exam exam, const QList<InstructorTaskRef> &tasks)
{
    const QList<int> numbers = stepNumbersOf(tasks);
    if (exam == Exam::ap1) {
        // Both conditions must hold. Ten tasks over steps 1, 2 and 4 are refused with "got 10
        // Teile / HS={1, 2, 4}"; four steps with only eleven tasks are refused too.
        if (numbers.size() == 4 && tasks.size() >= 12)
            return std::nullopt;
        return QStringLiteral("AP1 erwartet 4 Handlungsschritte mit mehreren Teilaufgaben (got %1 Teile / HS=%2)")
            .arg(tasks.size())
            .arg(stepSetText(numbers));
    }
    // AP2 sets no minimum for the tasks, so four steps of one part each are enough.
    if (numbers.size() == 4)
        return std::nullopt;
    return QStringLiteral("AP2 erwartet 4 Handlungsschritte (got HS=%1)").arg(stepSetText(numbers));
}

} // namespace ExamSim
