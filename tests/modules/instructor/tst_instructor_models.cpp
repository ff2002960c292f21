/*
 * Checks how tasks, exams and error rows are read from stored maps, written back and copied with
 * changes. The reads follow two rules: a missing or unknown entry takes a default, while certain
 * entries of the wrong type throw InstructorReadError. The task tests also cover content(), which
 * is derived from title, snapshot and difficulty and has to follow each change of them. Tests with
 * a _data slot run once per row, and each test builds its own objects.
 */
#include "support/test_main.h"
#include "modules/instructor/models/instructor_models.h"

#include <QTest>

using namespace veltaro::cloud;

// QTest passes table cells through Qt's metatype system, so types used with addColumn and QFETCH
// are declared to it. The macro has to stand at global scope, hence the qualified name.
Q_DECLARE_METATYPE(veltaro::cloud::Map)
Q_DECLARE_METATYPE(InstructorDifficulty)

class TestInstructorModels : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void taskKindAndPoints_data()
    {
        QTest::addColumn<Map>("map");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("points");

        QTest::newRow("known kind, whole points") << Map{{"kind", "sql"}, {"points", 12}} << "sql" << qint64(12);
        // Kind names are case sensitive, so "Quiz" is unknown and falls back to generated. The
        // decimal 7.9 is cut to 7, not rounded to 8.
        QTest::newRow("kind in another case") << Map{{"kind", "Quiz"}, {"points", 7.9}} << "generated" << qint64(7);
        // Cutting goes towards zero: -2.5 gives -2, where rounding down would give -3. Negative
        // points are kept as they are.
        QTest::newRow("no kind, negative decimal") << Map{{"points", -2.5}} << "generated" << qint64(-2);
        QTest::newRow("points missing") << Map{{"kind", "custom"}} << "custom" << qint64(0);
        QTest::newRow("points null") << Map{{"kind", "git"}, {"points", nullptr}} << "git" << qint64(0);
    }

    void taskKindAndPoints()
    {
        QFETCH(Map, map);
        QFETCH(QString, kind);
        QFETCH(qint64, points);
        const InstructorTaskRef task = InstructorTaskRef::fromMap(map);
        QCOMPARE(instructorTaskKindName(task.kind), kind);
        QCOMPARE(task.points, points);
    }

    // Missing or null points read as 0, but a text is not parsed, even when it holds a number.
    void pointsOfAnotherTypeFailTheRead()
    {
        QVERIFY_THROWS_EXCEPTION(InstructorReadError, InstructorTaskRef::fromMap(Map{{"points", "5"}}));
        QVERIFY_THROWS_EXCEPTION(InstructorReadError, InstructorTaskRef::fromMap(Map{{"points", Array{Value(5)}}}));
    }

    // The rows fix the order of sources: the task's own entry, then the snapshot's, then for
    // generated tasks the default of the kind, and medium at the end.
    void difficulty_data()
    {
        QTest::addColumn<Map>("map");
        QTest::addColumn<InstructorDifficulty>("difficulty");

        QTest::newRow("own difficulty") << Map{{"kind", "quiz"}, {"difficulty", "hard"}} << InstructorDifficulty::hard;
        QTest::newRow("unknown name") << Map{{"kind", "quiz"}, {"difficulty", "Hard"}} << InstructorDifficulty::medium;
        // An empty text still counts as present, so the snapshot is not asked; only a missing
        // entry leads there.
        QTest::newRow("empty own text ignores the snapshot")
            << Map{{"kind", "quiz"}, {"difficulty", ""}, {"snapshot", Map{{"difficulty", "hard"}}}}
            << InstructorDifficulty::medium;
        QTest::newRow("missing: the snapshot's")
            << Map{{"kind", "quiz"}, {"snapshot", Map{{"difficulty", "hard"}}}} << InstructorDifficulty::hard;
        QTest::newRow("generated: default of the kind in the id")
            << Map{{"kind", "generated"}, {"id", "netzplan_77"}} << InstructorDifficulty::hard;
        // The id alone would give hard, as in the row before; the kind named by gk is looked at
        // first and gives easy.
        QTest::newRow("generated: gk wins over the id")
            << Map{{"kind", "generated"}, {"id", "netzplan_77"}, {"snapshot", Map{{"gk", "umlClass"}}}}
            << InstructorDifficulty::easy;
        // Unlike the quiz above, a generated task with an empty difficulty still gets the default
        // of its kind.
        QTest::newRow("generated: empty text takes the default")
            << Map{{"kind", "generated"}, {"difficulty", ""}, {"id", "topology_1"}} << InstructorDifficulty::hard;
        // The id is matched by the whole name before the underscore, so "netzplanX" is not taken
        // for netzplan.
        QTest::newRow("generated: id starting with no kind")
            << Map{{"kind", "generated"}, {"id", "netzplanX_1"}} << InstructorDifficulty::medium;
        QTest::newRow("not generated: no default by id")
            << Map{{"kind", "sql"}, {"id", "netzplan_1"}} << InstructorDifficulty::medium;
    }

    void difficulty()
    {
        QFETCH(Map, map);
        QFETCH(InstructorDifficulty, difficulty);
        const InstructorTaskRef task = InstructorTaskRef::fromMap(map);
        QCOMPARE(task.difficulty, difficulty);
        // The snapshot always carries the task's difficulty after a read.
        QCOMPARE(task.snapshot().at("difficulty"), Value(instructorDifficultyName(difficulty)));
    }

    void taskRoundTripsThroughItsMap()
    {
        InstructorTaskRef task;
        task.kind = InstructorTaskKind::deskCheck;
        task.id = "dc_1";
        task.title = "Schleife";
        task.group = "Schreibtischtest · Leicht";
        task.difficulty = InstructorDifficulty::easy;
        task.pointWeight = InstructorPointWeight::high;
        task.points = 40;
        // The snapshot holds the difficulty from the start because fromMap writes it in; without
        // it the task read back would carry an extra entry and the comparison below would fail.
        task.setSnapshot(Map{{"code", "x = 1"}, {"difficulty", "easy"}});
        const Map map = task.toMap();
        QCOMPARE(map.at("kind"), Value("deskCheck"));
        QCOMPARE(map.at("pointWeight"), Value("high"));
        QCOMPARE(InstructorTaskRef::fromMap(map), task);

        // Fields left unset in Changes keep the value of the source task, as title and difficulty
        // show.
        InstructorTaskRef::Changes changes;
        changes.points = 7;
        changes.pointWeight = InstructorPointWeight::low;
        const InstructorTaskRef copy = task.copyWith(changes);
        QCOMPARE(copy.points, 7);
        QCOMPARE(copy.pointWeight, InstructorPointWeight::low);
        QCOMPARE(copy.title, task.title);
        QCOMPARE(copy.difficulty, task.difficulty);
    }

    void contentFollowsEveryChangeOfTheTask()
    {
        // No stored kind: the title names it, and the own difficulty stands in for the snapshot's.
        InstructorTaskRef task;
        // "old" names no kind and the snapshot has no gk, which leaves the title to decide.
        task.id = "old_1";
        task.title = "Klassendiagramm Kino";
        task.setSnapshot(Map{{"seed", 3}});
        QCOMPARE(task.content().generatedKind, InstructorGeneratedKind::umlClass);
        QCOMPARE(task.content().difficulty, InstructorDifficulty::medium);

        // The copy is taken after content() was already read, so an outdated result carried over
        // from the original would show up in the checks that follow.
        InstructorTaskRef copy = task;
        copy.title = "BPMN Ablauf";
        QCOMPARE(copy.content().generatedKind, InstructorGeneratedKind::bpmn);
        copy.difficulty = InstructorDifficulty::hard;
        QCOMPARE(copy.content().difficulty, InstructorDifficulty::hard);
        // Snapshot entries are changed through setters, while title and difficulty are plain
        // fields; content() has to notice both ways.
        copy.setSnapshotEntry("seed", 9);
        QCOMPARE(copy.content().seed, 9);
        copy.removeSnapshotEntry("seed");
        QCOMPARE(copy.content().seed, std::nullopt);
        // This replaces the whole snapshot. The gk entry now outranks the title, which still says
        // BPMN.
        copy.setSnapshot(Map{{"gk", "raid"}});
        QCOMPARE(copy.content().generatedKind, InstructorGeneratedKind::raid);
        // The original keeps its own record.
        QCOMPARE(task.content().generatedKind, InstructorGeneratedKind::umlClass);
        QCOMPARE(task.content().seed, 3);

        // Equal data is equal whether or not its record was read.
        InstructorTaskRef unread;
        unread.id = task.id;
        unread.title = task.title;
        unread.setSnapshot(task.snapshot());
        QCOMPARE(unread, task);
        QVERIFY(!(copy == task));
    }

    void namesAndDebugTexts()
    {
        // Unknown names do not fail: the weight falls back to normal and the difficulty to medium.
        QCOMPARE(instructorPointWeightFromName("bogus"), InstructorPointWeight::normal);
        QCOMPARE(instructorDifficultyFromNameOrMedium(""), InstructorDifficulty::medium);
        QCOMPARE(instructorDebugText(InstructorTaskKind::deskCheck), "InstructorTaskKind.deskCheck");
        QCOMPARE(instructorDebugText(InstructorDifficulty::medium), "InstructorDifficulty.medium");
        QCOMPARE(instructorDebugText(InstructorPointWeight::high), "InstructorPointWeight.high");
    }

    // A list numbers each task once: a title with its own number keeps it alone.
    void numberedTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("heading");
        QTest::newRow("plain") << "Subnetting" << "3. Subnetting";
        QTest::newRow("action step") << "1. HS – a) Backup (6 Pkt)" << "1. HS – a) Backup (6 Pkt)";
        // The blank in front is trimmed, and the title's own 12 wins over the list's 3.
        QTest::newRow("two digits, blank before") << " 12. Frage" << "12. Frage";
        // A number of its own needs a dot and then a blank. "2024 Bilanz" lacks the dot and "1.5
        // Liter" the blank, so both get the list number in front.
        QTest::newRow("a year is no number of its own") << "2024 Bilanz" << "3. 2024 Bilanz";
        QTest::newRow("a decimal neither") << "1.5 Liter" << "3. 1.5 Liter";
    }
    void numberedTitle()
    {
        QFETCH(QString, title);
        // QTEST compares the result with the cell of the "heading" column, so that column needs no
        // QFETCH.
        QTEST(instructorNumberedTitle(3, title), "heading");
    }

    // The stored count lets an exam report its size while its tasks are not loaded. A stored 0
    // does not hide tasks that are there, a negative count gives 0 and 2.7 is cut to 2.
    void examTaskCount_data()
    {
        QTest::addColumn<Value>("stored");
        QTest::addColumn<int>("inlineTasks");
        QTest::addColumn<int>("taskCount");

        QTest::newRow("zero stored, three inline") << Value(0) << 3 << 3;
        QTest::newRow("five stored, none loaded") << Value(5) << 0 << 5;
        QTest::newRow("negative stored, none loaded") << Value(-1) << 0 << 0;
        QTest::newRow("decimal stored") << Value(2.7) << 0 << 2;
        QTest::newRow("missing") << Value() << 0 << 0;
    }

    void examTaskCount()
    {
        QFETCH(Value, stored);
        QFETCH(int, inlineTasks);
        QFETCH(int, taskCount);
        Array tasks;
        for (int i = 0; i < inlineTasks; ++i)
            tasks.push_back(Map{{"kind", "quiz"}, {"id", QString::number(i)}});
        const InstructorTest test = InstructorTest::fromDoc({"instructor_tests/t1", "t1", true,
                                                             Map{{"taskCount", stored}, {"tasks", tasks}}});
        QCOMPARE(test.taskCount(), taskCount);
    }

    // Odd entries that the read puts up with are gathered in one exam; the ones it refuses are in
    // examEntriesOfAnotherTypeFailTheRead.
    void examReadsTolerantly()
    {
        const Timestamp created = Timestamp::fromMillis(1'700'000'000'000);
        const Map data{
            {"title", "Netze"},
            {"invitedUids", Array{Value("u1"), Value(""), Value(42)}},
            {"classId", "   "},
            {"className", "  10a "},
            {"createdAt", created},
            {"tasks", Array{Value("a text"), Map{{"kind", "sql"}}}},
            {"singleTask", "true"},
            {"solo", true},
            {"resultAvgPercent", 71},
        };
        const InstructorTest test = InstructorTest::fromDoc({"instructor_tests/abc", "abc", true, data});
        QCOMPARE(test.testId, "abc");
        QCOMPARE(test.title, "Netze");
        // Time limit and status are not in the data, so 1800 seconds and "open" are the defaults.
        QCOMPARE(test.timeLimitSec, 1800);
        QCOMPARE(test.status, "open");
        QVERIFY(test.isOpen());
        // The empty uid is dropped and the number 42 becomes a text, so three entries leave two.
        QCOMPARE(test.invitedUids, QStringList({"u1", "42"}));
        // A blank classId counts as unset, while className is trimmed and kept; the two are read
        // independently.
        QVERIFY(!test.classId);
        QCOMPARE(test.className, QString("10a"));
        QCOMPARE(test.createdAt, created.toDateTime().toLocalTime());
        QVERIFY(!test.scheduledAt);
        // An entry that is no map becomes a placeholder instead of being skipped, so later tasks
        // keep their position.
        QCOMPARE(test.tasks.size(), 2);
        QCOMPARE(test.tasks.at(0), InstructorTaskRef::placeholder());
        QCOMPARE(test.tasks.at(0).title, "Aufgabe");
        QCOMPARE(test.tasks.at(1).kind, InstructorTaskKind::sql);
        QVERIFY(!test.singleTask);  // only the boolean true counts
        QVERIFY(test.solo);
        QCOMPARE(test.resultAvgPercent, 71.0);
        QVERIFY(!test.resultAvgGrade);
        // An average percentage alone does not make the exam count as having a result.
        QVERIFY(!test.hasResult);
    }

    void examEntriesOfAnotherTypeFailTheRead_data()
    {
        QTest::addColumn<Map>("data");
        // A number of milliseconds is not accepted in place of a Timestamp.
        QTest::newRow("createdAt a number") << Map{{"createdAt", 1700000000000}};
        QTest::newRow("tasks a map") << Map{{"tasks", Map{}}};
        QTest::newRow("invitedUids a text") << Map{{"invitedUids", "u1"}};
        QTest::newRow("timeLimitSec a text") << Map{{"timeLimitSec", "60"}};
        // A bad field inside one task map fails the whole exam, whereas a list entry that is no
        // map at all merely becomes a placeholder.
        QTest::newRow("a task's points a text") << Map{{"tasks", Array{Map{{"points", "5"}}}}};
    }

    void examEntriesOfAnotherTypeFailTheRead()
    {
        QFETCH(Map, data);
        QVERIFY_THROWS_EXCEPTION(InstructorReadError, InstructorTest::fromDoc({"instructor_tests/x", "x", true, data}));
    }

    void examCopyWith()
    {
        InstructorTest test;
        test.classId = "c1";
        test.className = "10a";
        InstructorTest::Changes changes;
        // clearClass wins over a classId set in the same changes, and it removes the class name as
        // well.
        changes.clearClass = true;
        changes.classId = "c2";
        changes.status = "closed";
        const InstructorTest copy = test.copyWith(changes);
        QVERIFY(!copy.classId);
        QVERIFY(!copy.className);
        QCOMPARE(copy.status, "closed");

        InstructorTest::Changes assign;
        assign.classId = "c3";
        QCOMPARE(test.copyWith(assign).classId, QString("c3"));
        // Assigning a new classId leaves the old name in place, so a caller that moves an exam to
        // another class has to set className too.
        QCOMPARE(test.copyWith(assign).className, QString("10a"));
    }

    void errorRowReadsTextForms()
    {
        const InstructorErrorRow row = InstructorErrorRow::fromMap(Map{{"taskTitle", "A1"}, {"given", 12}});
        // The number 12 is read as the text "12" and a missing text as an empty one. The extra
        // parentheses keep the macro from splitting its argument at the commas inside the braces.
        QCOMPARE(row, (InstructorErrorRow{"A1", "12", "", {}}));
        QCOMPARE(InstructorErrorRow::fromMap(row.toMap()), row);
    }
};

VELTARO_TEST_GUILESS_MAIN(TestInstructorModels)
#include "tst_instructor_models.moc"
