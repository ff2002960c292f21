/*
 * Checks the list work done on students' attempts and on stored tasks: sorting results, a
 * fingerprint of the graded ones, finding attempts whose time is up, and merging a repaired
 * diagram task with a newly arrived copy. The functions get their whole input as arguments,
 * including the current time, so the tests can place values exactly on a limit. Small helpers
 * build the attempts and reduce a list to its student ids, which makes an expected order easy to
 * read.
 */
#include "support/test_main.h"

#include "modules/instructor/tasks/instructor_generated_tasks.h"
#include "modules/instructor/tasks/instructor_results_upkeep.h"
#include "services/quiz_assets.h"

#include <QDir>
#include <QTest>
#include <nlohmann/json.hpp>

using veltaro::cloud::Map;
using veltaro::cloud::Value;
using veltaro::cloud::valueOf;

namespace {

// The uid doubles as the student name, so ties sort by uid unless a label says otherwise. With
// submitted false there is no submittedAt, which is how a running attempt looks in these tests.
InstructorSubmission attempt(const QString &uid, std::optional<int> grade, std::optional<double> percent = {},
                             bool submitted = true)
{
    InstructorSubmission s;
    s.studentUid = uid;
    s.studentName = uid;
    s.grade = grade;
    s.percent = percent;
    if (submitted)
        s.submittedAt = QDateTime::currentDateTime();
    return s;
}

// Keeps the order of the list, so a comparison of the result checks order and membership at once.
QStringList uids(const QList<InstructorSubmission> &list)
{
    QStringList out;
    for (const InstructorSubmission &s : list)
        out.append(s.studentUid);
    return out;
}

} // namespace

class TestInstructorResultsUpkeep : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QuizAssets::setAssetDir(QDir(qEnvironmentVariable("VELTARO_SOURCE_DIR")).filePath(QStringLiteral("assets")));
    }

    void sortingByGradeAndErrors()
    {
        // Absent grades count as 9: running attempts after all graded ones; ties by shown name.
        const QList<InstructorSubmission> graded{attempt("zed", 2), attempt("run", std::nullopt, {}, false),
                                                 attempt("Bea", 2), attempt("amy", 5), attempt("top", 1)};
        // Only zed has a label. Shown as Anna it comes before Bea among the two attempts with
        // grade 2, although the uid alone would place it after.
        const QHash<QString, QString> labels{{"zed", "Anna"}};
        QCOMPARE(uids(InstructorResultsUpkeep::sorted(graded, false, labels)), (QStringList{"top", "zed", "Bea", "amy", "run"}));

        // Single task: fewest error rows first, so correct and running attempts lead.
        InstructorSubmission wrong = attempt("b", std::nullopt);
        // One error row is enough to put b last. The other two have none and tie, so their names
        // decide and a comes before the running c.
        wrong.errors.append(InstructorErrorRow{"T", "x", "y"});
        const QList<InstructorSubmission> single{wrong, attempt("c", std::nullopt, {}, false), attempt("a", std::nullopt)};
        QCOMPARE(uids(InstructorResultsUpkeep::sorted(single, true, {})), (QStringList{"a", "c", "b"}));
    }

    void summaryFingerprintFollowsGradedResults()
    {
        // Two graded attempts and a running one. The percent 84.5 is chosen to lie exactly on the
        // rounding edge and counts as 85.
        const QList<InstructorSubmission> base{attempt("a", 2, 84.5), attempt("b", 1, 95.0), attempt("c", std::nullopt, {}, false)};
        const qint64 fp = InstructorResultsUpkeep::summaryFingerprint(base);
        // Each graded attempt adds (grade * 17) ^ percent, and their number adds 10007 each: 34 ^
        // 85 is 119, 17 ^ 95 is 78, and 2 * 10007 is 20014, which makes 20211. The ungraded c adds
        // nothing.
        QCOMPARE(fp, ((2 * 17) ^ 85) + ((1 * 17) ^ 95) + 2 * 10007);
        QVERIFY(fp != -1);
        QCOMPARE(InstructorResultsUpkeep::summaryFingerprint({}), qint64(0));

        // Percent changes below a whole number and running attempts leave it alone.
        QList<InstructorSubmission> same = base;
        // 84.6 rounds to 85 just as 84.5 did. The appended attempt has a percent but neither a
        // grade nor a submission time, so it is not counted.
        same[0].percent = 84.6;
        same.append(attempt("d", std::nullopt, 40.0, false));
        QCOMPARE(InstructorResultsUpkeep::summaryFingerprint(same), fp);
        // A new grade, a new whole percent, or another graded attempt change it.
        QList<InstructorSubmission> regraded = base;
        // Grade 3 turns the first term from 119 into 51 ^ 85, which is 102, so the sum falls by
        // 17.
        regraded[0].grade = 3;
        QVERIFY(InstructorResultsUpkeep::summaryFingerprint(regraded) != fp);
        QList<InstructorSubmission> repercent = base;
        repercent[1].percent = 96.0;
        QVERIFY(InstructorResultsUpkeep::summaryFingerprint(repercent) != fp);
        QList<InstructorSubmission> more = base;
        // A percent of 0 still counts, because the attempt has a grade: it adds 102 and raises the
        // number of graded attempts to three.
        more.append(attempt("e", 6, 0.0));
        QVERIFY(InstructorResultsUpkeep::summaryFingerprint(more) != fp);
    }

    void overdueAttempts()
    {
        // One fixed time serves for the start times and for the calls, so the one-second
        // difference between early and due cannot blur while the test runs.
        const QDateTime now = QDateTime::currentDateTime();
        const auto started = [&](const QString &uid, int secondsAgo) {
            InstructorSubmission s = attempt(uid, std::nullopt, {}, false);
            s.startedAt = now.addSecs(-secondsAgo);
            return s;
        };
        // Limit 600 s: time up 19 s ago is left alone, 20 s ago is finalised.
        QList<InstructorSubmission> list{started("early", 619), started("due", 620), started("long", 5000),
                                         started("busy", 5000), attempt("done", 2, 80.0), started("fresh", 10)};
        // An attempt without a start time has no deadline to work out, so it must be left out of
        // the result.
        InstructorSubmission noStart = attempt("nostart", std::nullopt, {}, false);
        list.append(noStart);
        // Index 4 is done. Giving it an old start time makes sure it is skipped for being
        // submitted and not for lacking a start.
        list[4].startedAt = now.addSecs(-5000);
        // due began 620 s ago, so its 600 s ended 20 s ago and it is just included. busy is as
        // late as long but is named in the third argument and therefore left out. The result keeps
        // the order of the list.
        QCOMPARE(InstructorResultsUpkeep::overdueStudents(list, 600, {"busy"}, now), (QStringList{"due", "long"}));
        // Without a time limit nothing is ever finalised automatically.
        QVERIFY(InstructorResultsUpkeep::overdueStudents(list, 0, {}, now).isEmpty());
        QVERIFY(InstructorResultsUpkeep::overdueStudents(list, -5, {}, now).isEmpty());

        // The check does its work at most every 5 s.
        QVERIFY(InstructorResultsUpkeep::overdueCheckDue(std::nullopt, now));
        QVERIFY(!InstructorResultsUpkeep::overdueCheckDue(now.addMSecs(-4999), now));
        QVERIFY(InstructorResultsUpkeep::overdueCheckDue(now.addMSecs(-5000), now));
    }

    void repairedSolutionsSurviveAFreshCopy()
    {
        InstructorGeneratedOptions options;
        options.seed = 5;
        const InstructorTaskRef repaired = InstructorGeneratedTasks::create(InstructorGeneratedKind::umlClass, options);
        Map repairedSnap = repaired.snapshot();
        repairedSnap["prompt"] = QStringLiteral("Der ganze Text");
        repairedSnap["expected"] = QStringLiteral("Klassen A, B");
        repairedSnap["scenarioTitle"] = QStringLiteral("Bibliothek");
        // The same change object is filled again for each copy. repaired itself stays as
        // generated, so the copies differ only in their snapshot and are recognised as the same
        // task.
        InstructorTaskRef::Changes change;
        change.snapshot = repairedSnap;
        const InstructorTaskRef current = repaired.copyWith(change);

        Map bare = repaired.snapshot();
        // The incoming copy has lost its solution document and its answer, and its prompt is cut
        // off with an ellipsis. These gaps are what the merge has to fill from the current copy.
        bare.erase(QStringLiteral("expectedJson"));
        bare["prompt"] = QString::fromUtf8("Der ganze…");
        bare["expected"] = QString();
        change.snapshot = bare;
        const InstructorTaskRef incoming = repaired.copyWith(change);

        InstructorTaskRef other;
        // This task is not in the current list, so it must come through the merge unchanged and
        // keep its place at the front.
        other.id = QStringLiteral("quiz1");
        other.kind = InstructorTaskKind::quiz;
        other.title = QStringLiteral("Frage");

        const QList<InstructorTaskRef> merged =
            InstructorResultsUpkeep::mergePreservingDiagramRepairs({current}, {other, incoming});
        QCOMPARE(merged.size(), 2);
        QCOMPARE(merged.at(0), other);
        const Map &snap = merged.at(1).snapshot();
        // The solution, the title and both full texts come from the current copy, because the
        // incoming one has no expectedJson of its own.
        QCOMPARE(valueOf(snap, "expectedJson"), valueOf(repairedSnap, "expectedJson"));
        QCOMPARE(valueOf(snap, "scenarioTitle").toString(), QStringLiteral("Bibliothek"));
        QCOMPARE(valueOf(snap, "prompt").toString(), QStringLiteral("Der ganze Text"));
        QCOMPARE(valueOf(snap, "expected").toString(), QStringLiteral("Klassen A, B"));

        // A shortened prompt of the current copy is not taken over.
        Map shortSnap = repairedSnap;
        // The trailing ellipsis marks a text as shortened. With both prompts cut off there is no
        // better one to take, so the incoming prompt stays.
        shortSnap["prompt"] = QString::fromUtf8("Kurz…");
        change.snapshot = shortSnap;
        const QList<InstructorTaskRef> kept =
            InstructorResultsUpkeep::mergePreservingDiagramRepairs({repaired.copyWith(change)}, {incoming});
        QCOMPARE(valueOf(kept.at(0).snapshot(), "prompt").toString(), QString::fromUtf8("Der ganze…"));

        // Empty lists, and an incoming copy that has its solution, pass unchanged.
        QCOMPARE(InstructorResultsUpkeep::mergePreservingDiagramRepairs({}, {incoming}), QList<InstructorTaskRef>{incoming});
        // An empty incoming list does not clear the tasks: the current list is returned.
        QCOMPARE(InstructorResultsUpkeep::mergePreservingDiagramRepairs({current}, {}), QList<InstructorTaskRef>{current});
        // The current copy has no solution to hand over here either, so the incoming task comes
        // back as it was.
        QCOMPARE(InstructorResultsUpkeep::mergePreservingDiagramRepairs({incoming}, {incoming}), QList<InstructorTaskRef>{incoming});
    }
};

VELTARO_TEST_GUILESS_MAIN(TestInstructorResultsUpkeep)
#include "tst_instructor_results_upkeep.moc"
