/*
 * Checks how questions and catalogue entries become instructor tasks. The factory takes a quiz
 * question, a catalogue id or the parts of a custom question, and the tests compare the task's
 * fields and snapshot with that source. Catalogue entries are picked by their properties and not
 * by fixed ids, so the tests keep working when a catalogue changes, as long as a matching entry
 * remains. The last test checks the sections that gather all catalogue tasks for display.
 */
#include "support/test_main.h"
#include "modules/instructor/tasks/instructor_task_factory.h"
#include "modules/programming/data/programming_catalog.h"
#include "modules/programming/models/desk_check.h"
#include "modules/sql/data/sql_catalog.h"

#include <QTest>

using veltaro::cloud::Array;
using veltaro::cloud::Map;
using veltaro::cloud::valueOf;

namespace {

// The answers are numbered i * 2 - 1, which gives Schicht 1, 3, 5 and 7. Only the last is correct,
// so the right answer can be recognised by its text after shuffling.
Question fourAnswerQuestion()
{
    Question q;
    q.id = QStringLiteral("q_osi_7");
    q.frage = QStringLiteral("Welche Schicht ist die Anwendungsschicht?");
    q.kategorie = QStringLiteral("Netzwerk");
    for (int i = 1; i <= 4; ++i)
        q.antworten.append(Answer{QStringLiteral("Schicht %1").arg(i * 2 - 1), i == 4});
    return q;
}

// Returns the answer texts in the order the snapshot holds them, which is the shuffled order for a
// quiz task.
QStringList answerOrder(const InstructorTaskRef &task)
{
    QStringList texts;
    for (const auto &a : valueOf(task.snapshot(), QStringLiteral("antworten")).toArray())
        texts << valueOf(a.toMap(), QStringLiteral("text")).toString();
    return texts;
}

// The result points into the given list, so the list must outlive it. It is null when nothing
// matches, which is why callers check it before use.
template <class Task, class Pred>
const Task *firstOf(const QList<Task> &all, Pred pred)
{
    for (const Task &t : all) {
        if (pred(t))
            return &t;
    }
    return nullptr;
}

} // namespace

class TestInstructorTaskFactory : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void quizKeepsEveryAnswerAndShufflesPerCall()
    {
        const Question q = fourAnswerQuestion();
        const InstructorTaskRef task = InstructorTaskFactory::fromQuiz(q);
        QCOMPARE(task.kind, InstructorTaskKind::quiz);
        QCOMPARE(task.id, q.id);
        QCOMPARE(task.title, q.frage);
        QCOMPARE(task.group, q.kategorie);
        QCOMPARE(task.difficulty, InstructorDifficulty::easy);
        QCOMPARE(task.points, 0);
        // The question has no picture, and the snapshot reads as null for it and not as an empty
        // text.
        QVERIFY(valueOf(task.snapshot(), QStringLiteral("bild")).isNull());
        const Array &answers = valueOf(task.snapshot(), QStringLiteral("antworten")).toArray();
        QCOMPARE(answers.size(), size_t(4));
        for (const auto &a : answers) {
            const Map &m = a.toMap();
            // The flag has to move with its text when the answers are shuffled, so it is checked
            // per answer and not by position.
            QCOMPARE(valueOf(m, QStringLiteral("korrekt")).toBool(),
                     valueOf(m, QStringLiteral("text")).toString() == QStringLiteral("Schicht 7"));
        }
        // Sorting undoes the shuffle, so this comparison fails if an answer was lost, doubled or
        // altered.
        QStringList sorted = answerOrder(task);
        sorted.sort();
        QCOMPARE(sorted, QStringList({"Schicht 1", "Schicht 3", "Schicht 5", "Schicht 7"}));
        // Each call draws its own order: over a few calls at least two orders differ.
        QSet<QString> orders;
        // Four answers have 24 possible orders, so 20 draws that all agree are practically ruled
        // out if each call shuffles.
        for (int i = 0; i < 20; ++i)
            orders.insert(answerOrder(InstructorTaskFactory::fromQuiz(q)).join(u'|'));
        QVERIFY(orders.size() > 1);
    }

    void catalogueTasksCarryGroupAndDifficulty()
    {
        const ProgrammingTask *fisiMedium = firstOf(ProgrammingCatalog::tasks(), [](const ProgrammingTask &t) {
            return t.track == ProgrammingTrack::fisi && t.difficulty == ProgrammingDifficulty::medium;
        });
        // Ends the test here if the catalogue has no such task, before the pointer is used below.
        QVERIFY(fisiMedium);
        const InstructorTaskRef prog = InstructorTaskFactory::fromProgramming(fisiMedium->id);
        // The group text joins area, track and difficulty, so it has to follow the chosen entry's
        // track and difficulty.
        QCOMPARE(prog.group, QStringLiteral("Programmieren · Systemintegration · Mittel"));
        QCOMPARE(prog.difficulty, InstructorDifficulty::medium);
        QCOMPARE(valueOf(prog.snapshot(), QStringLiteral("example")).toString(), fisiMedium->exampleOutput);

        const DeskCheckTask *hardTable = firstOf(DeskCheckCatalog::tasks(), [](const DeskCheckTask &t) {
            return t.difficulty == ProgrammingDifficulty::hard && t.traceTable;
        });
        QVERIFY(hardTable);
        const InstructorTaskRef desk = InstructorTaskFactory::fromDeskCheck(hardTable->id);
        QCOMPARE(desk.group, QStringLiteral("Schreibtischtest · Schwer"));
        QCOMPARE(desk.difficulty, InstructorDifficulty::hard);
        QCOMPARE(valueOf(desk.snapshot(), QStringLiteral("hasTable")).toBool(), true);
        // The snapshot's array counts in size_t and the catalogue's list in a signed type, hence
        // the cast.
        QCOMPARE(valueOf(desk.snapshot(), QStringLiteral("items")).toArray().size(), size_t(hardTable->items.size()));
        const DeskCheckTask *noTable =
            firstOf(DeskCheckCatalog::tasks(), [](const DeskCheckTask &t) { return !t.traceTable; });
        QVERIFY(noTable);
        // Without a trace table the entry is missing altogether; it is not stored as false.
        QVERIFY(!InstructorTaskFactory::fromDeskCheck(noTable->id).snapshot().contains(QStringLiteral("hasTable")));

        const SqlTask *dml = firstOf(SqlCatalog::all(), [](const SqlTask &t) { return t.chapter == SqlChapter::dml; });
        QVERIFY(dml);
        const InstructorTaskRef sql = InstructorTaskFactory::fromSql(dml->id);
        // SQL tasks are grouped by chapter number and chapter title, not by difficulty as the two
        // kinds above are.
        QCOMPARE(sql.group, QStringLiteral("SQL · 7 · INSERT / UPDATE / DELETE"));
        QCOMPARE(sql.difficulty, InstructorDifficulty::medium);
        QCOMPARE(valueOf(sql.snapshot(), QStringLiteral("prompt")).toString(), dml->prompt);
    }

    void unknownIdentifiersFail()
    {
        // An unknown id throws instead of giving an empty task, and an empty id is treated as
        // unknown too.
        QVERIFY_THROWS_EXCEPTION(InstructorTaskNotFound, InstructorTaskFactory::fromSql(QStringLiteral("no_such_sql")));
        QVERIFY_THROWS_EXCEPTION(InstructorTaskNotFound, InstructorTaskFactory::fromGit(QString()));
    }

    void customQuestionIsTrimmed()
    {
        const Array answers{Map{{"text", "A"}, {"korrekt", true}}, Map{{"text", "B"}, {"korrekt", false}}};
        const InstructorTaskRef task = InstructorTaskFactory::fromCustom(InstructorDifficulty::hard, QStringLiteral("mcq"),
                                                                         QStringLiteral("  Was gilt?  "), answers);
        QCOMPARE(task.kind, InstructorTaskKind::custom);
        // The id is made by the factory, so only its prefix can be checked.
        QVERIFY(task.id.startsWith(QStringLiteral("custom_")));
        QCOMPARE(task.title, QStringLiteral("Was gilt?"));
        QCOMPARE(task.group, QStringLiteral("Eigene Frage"));
        QCOMPARE(task.difficulty, InstructorDifficulty::hard);
        QCOMPARE(valueOf(task.snapshot(), QStringLiteral("frage")).toString(), QStringLiteral("Was gilt?"));
        // The call passes no expected answer, and the entry then reads as empty text.
        QCOMPARE(valueOf(task.snapshot(), QStringLiteral("expected")).toString(), QString());
        // The whole array is compared, order included: custom answers stay as entered, unlike
        // those of a quiz question.
        QCOMPARE(valueOf(task.snapshot(), QStringLiteral("antworten")).toArray(), answers);
        QCOMPARE(valueOf(task.snapshot(), QStringLiteral("mode")).toString(), QStringLiteral("mcq"));
    }

    void sectionsFollowTheCatalogues()
    {
        // The course title is passed first, yet the programming section comes first in the result.
        const auto sections = InstructorTaskFactory::catalogSections(QStringLiteral("Kurse"), QStringLiteral("Prog"));
        QCOMPARE(sections.size(), 2);
        QCOMPARE(sections[0].title, QStringLiteral("Prog"));
        QCOMPARE(sections[1].title, QStringLiteral("Kurse"));
        QStringList titles;
        for (const auto &s : sections)
            for (const auto &g : s.groups)
                titles << g.title;
        // The titles of both sections in one list fix the order of all groups. The checks by index
        // below rely on it.
        QCOMPARE(titles, QStringList({"Programmieren", "Schreibtischtest", "SQL", "Linux", "CMD", "Git"}));
        const auto &prog = sections[0].groups[0].tasks;
        QCOMPARE(prog.size(), ProgrammingCatalog::tasks().size());
        // Same length and same id at each position: the section keeps the catalogue's order and
        // leaves nothing out.
        for (int i = 0; i < prog.size(); ++i)
            QCOMPARE(prog[i].id, ProgrammingCatalog::tasks()[i].id);
        for (const auto &g : sections[1].groups)
            QVERIFY2(!g.tasks.isEmpty(), qPrintable(g.title));
        // Index 3 of the second section is Git, after SQL, Linux and CMD. first() needs a
        // non-empty list, which the loop above has just made sure of.
        QCOMPARE(sections[1].groups[3].tasks.first().kind, InstructorTaskKind::git);
        QVERIFY(sections[1].groups[3].tasks.first().snapshot().contains(QStringLiteral("checkKind")));
    }
};

VELTARO_TEST_MAIN(TestInstructorTaskFactory)
#include "tst_instructor_task_factory.moc"
