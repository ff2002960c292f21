/*
 * Checks the rules behind an instructor's exam creation pages: mode and duration, spreading 100
 * points over the tasks, changing or redrawing generated tasks, the task picker with its filters,
 * the form for custom tasks and the solution preview. Most tests call static functions that take a
 * task list and return a changed one, so a test carries its list from step to step. The picker and
 * form tests drive the models directly, without QML, and read the results from their signals.
 * Tasks travel through properties and signals as variants, which tasksToVariant() and
 * tasksFromVariant() convert.
 */
#include "support/test_main.h"
#include "modules/instructor/services/instructor_topic_hub.h"
#include "modules/instructor/tasks/instructor_generated_tasks.h"
#include "modules/instructor/tasks/instructor_task_factory.h"
#include "modules/linux/data/linux_catalog.h"
#include "modules/sql/data/sql_catalog.h"
#include "providers/locale_provider.h"
#include "modules/instructor/screens/creation/instructor_creation_logic.h"
#include "modules/instructor/screens/creation/instructor_custom_task_screen.h"
#include "modules/instructor/screens/creation/instructor_task_picker_screen.h"
#include "services/quiz_assets.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

using K = InstructorGeneratedKind;
using M = InstructorCreateMode;
using veltaro::cloud::Array;
using veltaro::cloud::Map;
using veltaro::cloud::Value;
using veltaro::cloud::valueOf;

namespace {

// The id doubles as the title, and points, weight and difficulty stay at their defaults. Tests
// rely on that: any points seen later were handed out by the code under test.
InstructorTaskRef catalogueTask(const QString &id)
{
    InstructorTaskRef t;
    t.kind = InstructorTaskKind::linux;
    t.id = id;
    t.title = id;
    return t;
}

// Keeps the task order, so one comparison checks both the shares and which position got which.
QList<qint64> pointsOf(const QList<InstructorTaskRef> &tasks)
{
    QList<qint64> out;
    for (const auto &t : tasks)
        out << t.points;
    return out;
}

// A fixed seed makes the task reproducible: the same kind, difficulty and seed can be generated
// again later and compared with a task that was changed in between.
InstructorTaskRef generated(K kind, InstructorDifficulty difficulty, int seed)
{
    InstructorGeneratedOptions o;
    o.difficulty = difficulty;
    o.seed = seed;
    return InstructorGeneratedTasks::create(kind, o);
}

// Goes through the catalogue of generated kinds with the same metaHit() rule for switches and
// search text, so the filter tests can compare plain titles.
QStringList hitTitles(const InstructorPickerFilter &filter)
{
    QStringList titles;
    for (const auto &meta : instructorGeneratedCatalog()) {
        if (filter.metaHit(meta))
            titles << meta.title;
    }
    return titles;
}

} // namespace

// Qt Test runs the private slots in turn and feeds each slot the rows of its "_data" namesake. The
// class has no members, so the tests share just the asset directory and the locale set in
// initTestCase().
class TestInstructorCreationLogic : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QuizAssets::setAssetDir(QDir(qEnvironmentVariable("VELTARO_SOURCE_DIR")).filePath(QStringLiteral("assets")));
        // Several checks compare German texts word for word, such as the snack bar messages, so
        // the language must be fixed before the first test runs.
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
    }

    void modes_data()
    {
        QTest::addColumn<bool>("asTemplate");
        QTest::addColumn<bool>("hasTemplate");
        QTest::addColumn<bool>("singleTask");
        QTest::addColumn<bool>("knowledgeCheck");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("maxTasks");
        QTest::newRow("class test") << false << false << false << false << int(M::classTest) << 45 << 0;
        QTest::newRow("single task") << false << false << true << false << int(M::singleTask) << 15 << 0;
        QTest::newRow("new template") << true << false << false << false << int(M::newTemplate) << 45 << 0;
        // All four flags are set: a template being edited beats both the single task and the
        // knowledge check.
        QTest::newRow("template wins") << true << true << true << true << int(M::editTemplate) << 45 << 0;
        // The knowledge check in turn beats the single task, and is the one mode here with a task
        // limit.
        QTest::newRow("knowledge check") << false << false << true << true << int(M::knowledgeCheck) << 30 << 28;
    }
    void modes()
    {
        QFETCH(bool, asTemplate);
        QFETCH(bool, hasTemplate);
        QFETCH(bool, singleTask);
        QFETCH(bool, knowledgeCheck);
        QFETCH(int, mode);
        QFETCH(int, minutes);
        QFETCH(int, maxTasks);
        const M m = InstructorCreation::modeOf(asTemplate, hasTemplate, singleTask, knowledgeCheck);
        QCOMPARE(int(m), mode);
        // Called without a template's duration, so the edit mode falls back to 45 minutes here;
        // the next test passes the seconds.
        QCOMPARE(InstructorCreation::initialMinutes(m), minutes);
        // Modes without a limit give an empty optional, which value_or(0) turns into the 0 of the
        // data rows.
        QCOMPARE(InstructorCreation::maxTasks(m).value_or(0), maxTasks);
    }

    void templateMinutesRoundHalfUpAndClamp()
    {
        // The second argument is in seconds. 5430 s are 90.5 minutes and give 91, 5370 s are 89.5
        // and give 90. Both halves are needed: rounding to the even number would give 90 for each.
        QCOMPARE(InstructorCreation::initialMinutes(M::editTemplate, 5430), 91);
        QCOMPARE(InstructorCreation::initialMinutes(M::editTemplate, 5370), 90);
        // 20 s round to 0 minutes and are lifted to the minimum of 1; 86400 s are 1440 minutes and
        // are cut to the maximum of 240.
        QCOMPARE(InstructorCreation::initialMinutes(M::editTemplate, 20), 1);
        QCOMPARE(InstructorCreation::initialMinutes(M::editTemplate, 86400), 240);
    }

    void pointsFollowEveryChange()
    {
        QList<InstructorTaskRef> tasks = InstructorCreation::takePickerResult(
            {catalogueTask("a"), catalogueTask("b"), catalogueTask("c")}, false);
        // 100 does not divide by three: each task gets 33 and the point left over goes to the
        // first.
        QCOMPARE(pointsOf(tasks), QList<qint64>({34, 33, 33}));
        tasks = InstructorCreation::setPointWeight(tasks, 1, InstructorPointWeight::high, false);
        // The numbers fit a high weight counting 1.5 times a normal one: the shares are 28.57,
        // 42.86 and 28.57. Rounded down they make 98, and the two missing points go to the largest
        // remainder, "b", and then to the first of the equal ones, "a".
        QCOMPARE(pointsOf(tasks), QList<qint64>({29, 43, 28}));
        tasks = InstructorCreation::removeTask(tasks, 0, false);
        // "b" moves to index 0 and keeps its high weight, so the split is 1.5 to 1, or 60 to 40.
        QCOMPARE(pointsOf(tasks), QList<qint64>({60, 40}));
        QCOMPARE(tasks[0].id, QStringLiteral("b"));
        // Out of range changes nothing; single-task mode keeps only the first task with 0 points.
        QCOMPARE(InstructorCreation::removeTask(tasks, 5, false), tasks);
        const auto single = InstructorCreation::takePickerResult(tasks, true);
        QCOMPARE(single.size(), 1);
        QCOMPARE(single[0].points, 0);
        // An empty pick has no first task to keep, so single-task mode must cope with an empty
        // list.
        QVERIFY(InstructorCreation::takePickerResult({}, true).isEmpty());
    }

    void difficultyKeepsSeedIdAndPoints()
    {
        QList<InstructorTaskRef> tasks =
            InstructorCreation::takePickerResult({generated(K::raid, InstructorDifficulty::easy, 4711), catalogueTask("x")}, false);
        // A copy, not a reference: the next line replaces the list, and a reference into the old
        // one would dangle.
        const InstructorTaskRef before = tasks[0];
        tasks = InstructorCreation::setDifficulty(tasks, 0, InstructorDifficulty::hard);
        // This one is a reference into the new list, so every check on it must come before tasks
        // is assigned again below.
        const InstructorTaskRef &after = tasks[0];
        // The id is built from kind and seed and leaves the difficulty out, which is why it can
        // stay the same.
        QCOMPARE(after.id, QStringLiteral("raid_4711"));
        QCOMPARE(after.id, before.id);
        QCOMPARE(valueOf(after.snapshot(), QStringLiteral("seed")).toInt(), 4711);
        QCOMPARE(after.points, before.points);
        QCOMPARE(after.difficulty, InstructorDifficulty::hard);
        QCOMPARE(valueOf(after.snapshot(), QStringLiteral("difficulty")).toString(), QStringLiteral("hard"));
        // Equal to a task freshly generated as hard with the same seed: the content is built anew,
        // not merely relabelled.
        QCOMPARE(after.snapshot(), generated(K::raid, InstructorDifficulty::hard, 4711).snapshot());
        // A catalogue task changes its difficulty field only.
        tasks = InstructorCreation::setDifficulty(tasks, 1, InstructorDifficulty::easy);
        QCOMPARE(tasks[1].difficulty, InstructorDifficulty::easy);
        QCOMPARE(tasks[1].id, QStringLiteral("x"));
        // Difficulty has no part in the point split, so changing it leaves the shares as they are.
        QCOMPARE(pointsOf(tasks), pointsOf(InstructorCreation::setDifficulty(tasks, 0, InstructorDifficulty::easy)));
    }

    void anotherVariantDrawsANewSeed()
    {
        QList<InstructorTaskRef> tasks = {generated(K::dns, InstructorDifficulty::hard, 12)};
        tasks[0].pointWeight = InstructorPointWeight::high;
        const auto again = InstructorCreation::regenerate(tasks, 0, false);
        // The id holds the seed, so a different id shows that the new seed is not 12 again.
        QVERIFY(again[0].id != tasks[0].id);
        QVERIFY(again[0].id.startsWith(QStringLiteral("dns_")));
        QCOMPARE(again[0].difficulty, InstructorDifficulty::hard);
        QCOMPARE(again[0].pointWeight, InstructorPointWeight::high);
        // Regenerating spreads the points as well: a lone task gets the full 100, or 0 in
        // single-task mode, as the next check shows.
        QCOMPARE(again[0].points, 100);
        QCOMPARE(InstructorCreation::regenerate(tasks, 0, true)[0].points, 0);
        // A "gk" that names no kind: nothing happens.
        InstructorTaskRef odd = tasks[0];
        // Kind names are matched with their case: ids spell this kind "raid", and "Raid" finds
        // none. The returned list then equals the input.
        odd.setSnapshotEntry(QStringLiteral("gk"), QStringLiteral("Raid"));
        QCOMPARE(InstructorCreation::regenerate({odd}, 0, false), QList<InstructorTaskRef>{odd});
    }

    void tasksCrossPagesUnchanged()
    {
        InstructorTaskRef t = generated(K::subnettingV4, InstructorDifficulty::medium, 99);
        // A whole number stored as a double is the critical case, since a conversion that drops
        // the type would bring it back as the integer 1. The null and the map inside the array
        // cover nesting.
        t.setSnapshotEntry(QStringLiteral("ratio"), 1.0);
        t.setSnapshotEntry(QStringLiteral("nested"), Array{Value(), Map{{"k", true}}});
        const auto back = InstructorCreation::tasksFromVariant(InstructorCreation::tasksToVariant({t}));
        QCOMPARE(back.size(), 1);
        QCOMPARE(back[0], t);
        // The types are checked apart from the equality above, so 1.0 must stay a double and the
        // seed an integer.
        QVERIFY(valueOf(back[0].snapshot(), QStringLiteral("ratio")).isDouble());
        QVERIFY(valueOf(back[0].snapshot(), QStringLiteral("seed")).isInt());
    }

    void switchesCoupleAndNarrowTheCatalogue()
    {
        InstructorTaskPickerModel picker;
        // Called by hand because no QML engine creates the model here.
        picker.componentComplete();
        // The coupling works one way and at the moment of switching on: part 2 AE turns part 1 on,
        // turning it off again leaves part 1 on, and part 1 can then be turned off alone.
        picker.setTeil2Ae(true);
        QVERIFY(picker.teil1());
        picker.setTeil2Ae(false);
        QVERIFY(picker.teil1());
        picker.setTeil2Ae(true);
        picker.setTeil1(false);
        QVERIFY(picker.teil2Ae() && !picker.teil1());

        // The filter is filled directly, so the model's coupling does not apply and part 2 AE
        // stands without part 1.
        InstructorPickerFilter ae;
        ae.teil2Ae = true;
        // Mind the order of the two strings: narrow() takes them the other way round than
        // catalogSections().
        const auto sections = InstructorTaskFactory::catalogSections("K", "P");
        // Flattens the sections into group titles in display order, so the comparisons below check
        // order too, but not which section a group is in.
        auto groupsOf = [](const QList<InstructorPickerSection> &s) {
            QStringList titles;
            for (const auto &sec : s)
                for (const auto &g : sec.groups)
                    titles << g.title;
            return titles;
        };
        const auto aeOnly = ae.narrow(sections, "P", "K");
        QCOMPARE(groupsOf(aeOnly), QStringList({"Programmieren", "Schreibtischtest", "SQL", "Git"}));
        // Groups are narrowed inside as well: the "fisi_" prefix decides, and part 1 below keeps
        // exactly the programming tasks that are left out here.
        for (const auto &t : aeOnly[0].groups[0].tasks)
            QVERIFY(!t.id.startsWith(QStringLiteral("fisi_")));
        InstructorPickerFilter teil1;
        teil1.teil1 = true;
        const auto t1 = teil1.narrow(sections, "P", "K");
        QCOMPARE(groupsOf(t1), QStringList({"Programmieren", "Schreibtischtest", "Linux", "CMD"}));
        for (const auto &t : t1[0].groups[0].tasks)
            QVERIFY(t.id.startsWith(QStringLiteral("fisi_")));
        // Desk checks belong to both parts, so part 1 keeps that group at its full size.
        QCOMPARE(t1[0].groups[1].tasks.size(), sections[0].groups[1].tasks.size());
        // Without a switch the union remains: four groups for each part, two of them shared, make
        // six.
        QCOMPARE(groupsOf(InstructorPickerFilter{}.narrow(sections, "P", "K")).size(), 6);

        // Generated kinds: only part 1 leaves out the part-2-only kinds.
        const QStringList part1 = hitTitles(teil1);
        for (const char *absent : {"RAID", "Parität / XOR", "HTTP / REST", "UML Sequenzdiagramm", "BPMN-Prozessdiagramm",
                                   "EPK (Prozesskette)", "UML Zustandsdiagramm", "Datenbankmodell"})
            QVERIFY2(!part1.contains(QString::fromUtf8(absent)), absent);
        // Shows that the list is not simply empty, in which case the absence checks above would
        // pass for nothing.
        QVERIFY(part1.contains(QStringLiteral("Subnetting IPv4")));
    }

    void searchRules_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("diagramsListed");
        QTest::addColumn<bool>("stateListed");
        // "db" finds the diagrams and one more letter loses them. None of the eight titles checked
        // below holds "db", "server" or "netzwerk", so the search has to read more of an entry
        // than its title.
        QTest::newRow("db") << "db" << true << false;
        QTest::newRow("dbx") << "dbx" << false << false;
        QTest::newRow("server") << "server" << true << false;
        QTest::newRow("netzwerk") << "netzwerk" << true << false;
        QTest::newRow("zustand") << "zustand" << false << true;
        // A query of blanks counts as no query and lists everything checked here.
        QTest::newRow("blanks") << "   " << true << true;
    }
    void searchRules()
    {
        QFETCH(QString, query);
        QFETCH(bool, diagramsListed);
        QFETCH(bool, stateListed);
        InstructorPickerFilter filter;
        filter.query = query;
        const QStringList titles = hitTitles(filter);
        // The titles hold umlauts, hence fromUtf8(). The eight share one expectation per row; the
        // state diagram is checked apart because "zustand" finds it alone.
        for (const char *diagram : {"UML Klassendiagramm", "UML Use-Case", "UML Sequenzdiagramm", "UML Aktivitätsdiagramm",
                                    "BPMN-Prozessdiagramm", "EPK (Prozesskette)", "ER-Diagramm", "Datenbankmodell"})
            QCOMPARE(titles.contains(QString::fromUtf8(diagram)), diagramsListed);
        QCOMPARE(titles.contains(QStringLiteral("UML Zustandsdiagramm")), stateListed);
        // A blank at the edge only matches texts holding that blank.
        InstructorPickerFilter edged;
        // Case is ignored, as "ipv" finds "IPv4", but the edges are not trimmed.
        edged.query = QStringLiteral(" ipv");
        QVERIFY(edged.textHit(QStringLiteral("Subnetting IPv4")));
        QVERIFY(!edged.textHit(QStringLiteral("IPv4")));
    }

    void berufOrder()
    {
        Question q;
        QCOMPARE(InstructorPickerOrder::berufOf(q), QStringLiteral("Für Alle"));
        q.pruefung = QStringLiteral("  ");
        QCOMPARE(InstructorPickerOrder::berufOf(q), QStringLiteral("Für Alle"));
        // An explicit "alle" in any case reads "Alle" and is a different group from "Für Alle",
        // which stands for a missing or blank entry.
        q.pruefung = QStringLiteral("ALLE");
        QCOMPARE(InstructorPickerOrder::berufOf(q), QStringLiteral("Alle"));
        q.pruefung = QStringLiteral(" Zusatz ");
        QCOMPARE(InstructorPickerOrder::berufOf(q), QStringLiteral("Zusatz"));
        // The known names come first in a fixed order and the rest follow alphabetically, so
        // "Alle" stands before "Abc".
        QCOMPARE(InstructorPickerOrder::sortedBerufe({"Zusatz", "Alle", "Abc", "Teil 2 AE", "Teil 1"}),
                 QStringList({"Teil 1", "Teil 2 AE", "Alle", "Abc", "Zusatz"}));
    }

    void pickerSelectionLimitAndPoints()
    {
        QList<InstructorTaskRef> initial;
        // Starts exactly at the limit set below, so the very next pick must be refused.
        for (int i = 0; i < 28; ++i)
            initial << catalogueTask(QString::number(i));
        InstructorTaskPickerModel picker;
        picker.setProperty("initialSelection", InstructorCreation::tasksToVariant(initial));
        picker.setProperty("maxTasks", 28);
        picker.componentComplete();
        // 3 points for each of the 28 tasks make just 84, so a sum of 100 shows that the remaining
        // 16 are handed out too.
        qint64 sum = 0;
        for (const auto &t : picker.selected())
            sum += t.points;
        QCOMPARE(sum, 100);  // zero points on opening are spread anew
        QSignalSpy snack(&picker, &InstructorTaskPickerModel::snackBar);
        picker.addGenerated(QStringLiteral("dns"));
        QCOMPARE(picker.selectedCount(), 28);
        QCOMPARE(snack.size(), 1);
        QCOMPARE(snack[0][0].toString(), QStringLiteral("Höchstens 28 Aufgaben in einer Wissensabfrage."));
        // Removing is always possible, then the pick is taken; the same task never twice.
        picker.toggle(initial[0]);
        QCOMPARE(picker.selectedCount(), 27);
        picker.addGenerated(QStringLiteral("dns"));
        QCOMPARE(picker.selectedCount(), 28);
        // From 28: task 5 off makes 27, task 6 off 26, and task 6 on again 27. The points must add
        // up to 100 after this mix too.
        picker.toggle(initial[5]);
        picker.toggle(initial[6]);
        picker.toggle(initial[6]);
        QCOMPARE(picker.selectedCount(), 27);
        sum = 0;
        for (const auto &t : picker.selected())
            sum += t.points;
        QCOMPARE(sum, 100);
    }

    void singleTaskPickCloses()
    {
        InstructorTaskPickerModel picker;
        picker.setProperty("singleTask", true);
        picker.setProperty("initialSelection", InstructorCreation::tasksToVariant({catalogueTask("a")}));
        picker.componentComplete();
        QSignalSpy finished(&picker, &InstructorTaskPickerModel::finished);
        // In single-task mode a tap on the task already chosen confirms it and does not deselect
        // it. Each pick emits finished; leaving the page is up to the receiver.
        picker.toggle(catalogueTask("a"));
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished[0][0].toList().size(), 1);
        picker.addGenerated(QStringLiteral("vlan"));
        QCOMPARE(finished.size(), 2);
        // The new pick takes first place instead of lining up behind "a".
        QVERIFY(InstructorCreation::tasksFromVariant(finished[1][0])[0].id.startsWith(QStringLiteral("vlan_")));
    }

    void customMultipleChoice()
    {
        InstructorCustomTaskModel m;
        QSignalSpy snack(&m, &InstructorCustomTaskModel::snackBar);
        QSignalSpy created(&m, &InstructorCustomTaskModel::created);
        // The form keeps its state through the whole test, and each save() adds to it. The
        // question is checked first, before the answers. takeLast() removes the message, so every
        // later check needs a new one.
        m.save();
        QCOMPARE(snack.takeLast()[0].toString(), QStringLiteral("Bitte eine Frage eingeben."));
        m.setProperty("question", QStringLiteral(" Welche? "));
        // The marked field is empty: never saved, even with the other three filled.
        m.setAnswer(1, "B");
        m.setAnswer(2, "C");
        m.setAnswer(3, "D");
        m.save();
        QCOMPARE(snack.takeLast()[0].toString(), QStringLiteral("Mindestens zwei Antworten und eine richtige."));
        // Blank fields drop out: A, blank, C with the third marked gives A (wrong) and C (right).
        m.setAnswer(0, "A");
        m.setAnswer(1, "   ");
        m.removeAnswer(3);
        // The index counts the rows on screen, blank ones included. Dropping the blank row moves
        // "C" from 2 to 1 in the stored list, so the mark has to follow the row and not the
        // number.
        m.setCorrectIndex(2);
        m.save();
        QCOMPARE(created.size(), 1);
        // The signal carries a single task, while tasksFromVariant() expects a list.
        const auto task = InstructorCreation::tasksFromVariant(QVariantList{created[0][0]})[0];
        QCOMPARE(task.title, QStringLiteral("Welche?"));
        QCOMPARE(valueOf(task.snapshot(), QStringLiteral("antworten")).toArray(),
                 Array({Map{{"text", "A"}, {"korrekt", false}}, Map{{"text", "C"}, {"korrekt", true}}}));
        // Free text stores only the expected answer.
        m.setMode(QStringLiteral("text"));
        m.save();
        QCOMPARE(snack.takeLast()[0].toString(), QStringLiteral("Bitte die erwartete Antwort eingeben."));
        m.setProperty("expected", QStringLiteral(" 42 "));
        m.save();
        // Index 1 is the second task created: the refused save in between emitted none.
        const auto text = InstructorCreation::tasksFromVariant(QVariantList{created[1][0]})[0];
        QCOMPARE(valueOf(text.snapshot(), QStringLiteral("expected")).toString(), QStringLiteral("42"));
        QVERIFY(valueOf(text.snapshot(), QStringLiteral("antworten")).toArray().empty());
    }

    // The mark belongs to a position, not to a row, and the form keeps between two and six rows.
    // It starts with four, the first one marked.
    void customAnswerRows()
    {
        InstructorCustomTaskModel m;
        m.removeAnswer(3);
        m.setCorrectIndex(1);
        m.removeAnswer(0);  // the former third row moves into the marked place
        QCOMPARE(m.correctIndex(), 1);
        QCOMPARE(m.answers().size(), 2);
        QVERIFY(!m.canRemove());
        // With two rows left the call is ignored.
        m.removeAnswer(0);
        QCOMPARE(m.answers().size(), 2);
        m.addAnswer();
        m.setCorrectIndex(2);
        m.removeAnswer(0);  // the marked last row is gone from its place: the first is marked
        QCOMPARE(m.correctIndex(), 0);
        // Two rows are left, so four of the six calls add one and the last two are ignored.
        for (int i = 0; i < 6; ++i)
            m.addAnswer();
        QCOMPARE(m.answers().size(), 6);
        QVERIFY(!m.canAdd());
    }

    void previewSolutions()
    {
        Question q;
        q.id = QStringLiteral("q1");
        q.frage = QStringLiteral("Frage?");
        q.antworten = {Answer{"falsch", false}, Answer{"richtig", true}, Answer{"auch falsch", false}};
        const InstructorTaskRef quiz = InstructorTaskFactory::fromQuiz(q);
        QCOMPARE(InstructorPreview::expectedText(quiz), QStringLiteral("richtig"));
        const QVariantList options = InstructorPreview::options(quiz);
        QCOMPARE(options.size(), 3);
        int marked = 0;
        for (const QVariant &o : options)
            marked += o.toMap().value("correct").toBool() ? 1 : 0;
        QCOMPARE(marked, 1);

        const InstructorTaskRef text = InstructorTaskFactory::fromCustom(InstructorDifficulty::easy, "text", "Wie?", {}, "So");
        QVERIFY(InstructorPreview::options(text).isEmpty());
        QCOMPARE(InstructorPreview::expectedText(text), QStringLiteral("So"));

        // An SQL task has a model solution to show. The Linux task shows a dash, so the preview is
        // not left blank.
        const SqlTask &sqlTask = SqlCatalog::all().first();
        QCOMPARE(InstructorPreview::expectedText(InstructorTaskFactory::fromSql(sqlTask)), sqlTask.solutionSql);
        QCOMPARE(InstructorPreview::expectedText(InstructorTaskFactory::fromLinux(LinuxCatalog::all().first())),
                 QStringLiteral("—"));
        // A correct option without text is named by its position.
        InstructorTaskRef blank = quiz;
        // The mark is under "correct" here, while custom tasks store "korrekt". Positions count
        // from 1, so the entry at index 1 becomes "Antwort 2".
        blank.setSnapshotEntry(QStringLiteral("antworten"), Array{Map{{"text", "a"}}, Map{{"correct", true}}});
        QCOMPARE(InstructorPreview::expectedText(blank), QStringLiteral("Antwort 2"));
    }
};

VELTARO_TEST_MAIN(TestInstructorCreationLogic)
#include "tst_instructor_creation_logic.moc"
