/*
 * Checks how diagram tasks are scored and how a task whose snapshot has lost its expectedJson gets
 * it back. Snapshots made by InstructorGeneratedTasks::create serve as the complete form;
 * unfrozen() strips them, and repairTasks then receives the stripped tasks next to lists of
 * answers. The document comes back either out of an answer or from the seed together with a title.
 * The tests share no task data, only the asset directory, which is set once before them and reset
 * after them.
 */
#include "support/test_main.h"
#include "modules/instructor/tasks/instructor_diagram_recovery.h"
#include "modules/instructor/tasks/instructor_diagram_scoring.h"
#include "services/synced_store.h"
#include "modules/instructor/tasks/instructor_generated_tasks.h"
#include "services/quiz_assets.h"

#include <QDir>
#include <QTest>
#include <nlohmann/json.hpp>

using K = InstructorGeneratedKind;
using nlohmann::ordered_json;
using veltaro::cloud::Map;
using veltaro::cloud::valueOf;

// Kind options with only difficulty and seed.
inline InstructorGeneratedOptions opts(std::optional<InstructorDifficulty> difficulty, int seed)
{
    InstructorGeneratedOptions o;
    o.difficulty = difficulty;
    o.seed = seed;
    return o;
}

// Wraps a whole snapshot for copyWith; what is not set in Changes, such as the id, stays as it
// was.
inline InstructorTaskRef::Changes snapshotChange(const veltaro::cloud::Map &snapshot)
{
    InstructorTaskRef::Changes c;
    c.snapshot = snapshot;
    return c;
}


namespace {
// A class-diagram task as older exams stored it: without its expected document.
InstructorTaskRef unfrozen(bool withSeed)
{
    InstructorGeneratedOptions options;
    // Tests that need the complete counterpart of this task pass the same 5 to opts(); with
    // another seed the documents would not match.
    options.seed = 5;
    InstructorTaskRef task = InstructorGeneratedTasks::create(K::umlClass, options);
    Map s = task.snapshot();
    s.erase(QStringLiteral("expectedJson"));
    // With the seed kept, the document can be generated again; without it only an answer can
    // supply it.
    if (!withSeed)
        s.erase(QStringLiteral("seed"));
    return task.copyWith(snapshotChange(s));
}
} // namespace

class TestInstructorDiagramRecovery : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // If the variable is unset, the string is empty and the path becomes relative to the
        // working directory.
        QuizAssets::setAssetDir(QDir(qEnvironmentVariable("VELTARO_SOURCE_DIR")).filePath(QStringLiteral("assets")));
    }
    void cleanupTestCase() { QuizAssets::setAssetDir(QString()); }

    // The frozen solution scores full marks against itself; an empty answer does not; the three
    // flow notations share one checker.
    void diagramScoring()
    {
        for (K kind : {K::umlClass, K::umlUseCase, K::umlSequence, K::umlActivity, K::umlState, K::bpmn, K::epk,
                       K::erDiagram, K::relModel}) {
            // The name selects the rules in check() and brief(), and it labels a failure so that
            // the loop shows which kind broke.
            const QString name = instructorGeneratedKindName(kind);
            const InstructorTaskRef task = InstructorGeneratedTasks::create(kind, opts(std::nullopt, 9));
            const ordered_json doc = SyncedStoreBase::jsonFromCloud(valueOf(task.snapshot(), QStringLiteral("expectedJson")));
            // The result can be empty, so it is tested before solved() is read.
            const auto same = InstructorDiagramScoring::check(doc, doc, name);
            QVERIFY2(same && same->solved(), qPrintable(name));
            const auto empty = InstructorDiagramScoring::check(doc, ordered_json::object(), name);
            QVERIFY2(empty && !empty->solved(), qPrintable(name));
            QVERIFY2(InstructorDiagramScoring::brief(name, doc).has_value(), qPrintable(name));
        }
        // One BPMN document is briefed under all three flow names; equal results show that the
        // name makes no difference there.
        const ordered_json flow = SyncedStoreBase::jsonFromCloud(
            valueOf(InstructorGeneratedTasks::create(K::bpmn, opts(std::nullopt, 9)).snapshot(), QStringLiteral("expectedJson")));
        const auto activity = InstructorDiagramScoring::brief(QStringLiteral("umlActivity"), flow);
        QCOMPARE(InstructorDiagramScoring::brief(QStringLiteral("bpmn"), flow), activity);
        QCOMPARE(InstructorDiagramScoring::brief(QStringLiteral("epk"), flow), activity);
        // Two identical documents still give no result when the kind is not a diagram.
        QVERIFY(!InstructorDiagramScoring::check(flow, flow, QStringLiteral("raid")));
    }

    // Blanks around a title are cut off. A title that merely names the diagram type gives way to
    // systemName, so Klassendiagramm with Kino yields Kino, but it is kept when there is nothing
    // better. A bare System is refused even then.
    void usefulTitles()
    {
        QCOMPARE(InstructorDiagramRecovery::usefulTitle({{"title", " Bibliothek "}}), QStringLiteral("Bibliothek"));
        QCOMPARE(InstructorDiagramRecovery::usefulTitle({{"title", "Klassendiagramm"}, {"systemName", "Kino"}}), QStringLiteral("Kino"));
        QCOMPARE(InstructorDiagramRecovery::usefulTitle({{"title", "Klassendiagramm"}}), QStringLiteral("Klassendiagramm"));
        QCOMPARE(InstructorDiagramRecovery::usefulTitle({{"systemName", "System"}}), std::nullopt);
        QCOMPARE(InstructorDiagramRecovery::usefulTitle(ordered_json::object()), std::nullopt);
    }

    void needsFreeze()
    {
        QVERIFY(InstructorDiagramRecovery::needsFreeze(unfrozen(true)));
        InstructorTaskRef empty = unfrozen(true);
        Map s = empty.snapshot();
        // An empty map counts as a missing document, not as a frozen one.
        s[QStringLiteral("expectedJson")] = Map{};
        QVERIFY(InstructorDiagramRecovery::needsFreeze(empty.copyWith(snapshotChange(s))));
        QVERIFY(!InstructorDiagramRecovery::needsFreeze(InstructorGeneratedTasks::create(K::umlClass, opts(std::nullopt, 5))));
        // This kind has no diagram, so there is nothing to freeze.
        QVERIFY(!InstructorDiagramRecovery::needsFreeze(InstructorGeneratedTasks::create(K::raid, opts(std::nullopt, 5))));
    }

    void nothingToRepairKeepsTheList()
    {
        // Answers are indexed by submission first and by task second, so the inner list lines up
        // with the two tasks.
        const QList<InstructorTaskRef> tasks{InstructorGeneratedTasks::create(K::raid, opts(std::nullopt, 1)), unfrozen(false)};
        // The second has neither seed nor documents in the answers: it stays as it is.
        const QList<QStringList> answers{{QStringLiteral("{}"), QStringLiteral(R"({"givenDoc":{"title":"Kino"}})")}};
        const QList<InstructorTaskRef> out = InstructorDiagramRecovery::repairTasks(answers, tasks);
        // True only while both lists use the same data block, so a needless copy fails here as
        // well as a changed task.
        QVERIFY(out.isSharedWith(tasks));
    }

    void answersCarryTheDocument()
    {
        const QList<InstructorTaskRef> tasks{unfrozen(false)};
        const QString withDoc = QStringLiteral(R"({"expectedDoc":{"title":"Kino","classes":[]}})");
        const QString third = QStringLiteral(R"({"expectedDoc":{"title":"Nie gelesen"}})");
        // Submissions are searched in order: unparsable text and a submission without answers are
        // passed over, the third supplies Kino, and the fourth must not replace it.
        const QList<QStringList> answers{{QStringLiteral("kein json")}, {}, {withDoc}, {third}};
        const QList<InstructorTaskRef> out = InstructorDiagramRecovery::repairTasks(answers, tasks);
        QVERIFY(!out.isSharedWith(tasks));
        const Map &doc = valueOf(out.first().snapshot(), QStringLiteral("expectedJson")).toMap();
        QCOMPARE(valueOf(doc, QStringLiteral("title")).toString(), QStringLiteral("Kino"));
        // Without a seed nothing is regenerated: the prompt stays.
        QCOMPARE(InstructorGeneratedTasks::promptOf(out.first().snapshot()), InstructorGeneratedTasks::promptOf(tasks.first().snapshot()));
        QCOMPARE(out.first().id, tasks.first().id);
    }

    void regeneratedFromSeedAndGivenTitle()
    {
        const InstructorTaskRef original = InstructorGeneratedTasks::create(K::umlClass, opts(std::nullopt, 5));
        const QString title = valueOf(original.snapshot(), QStringLiteral("scenarioTitle")).toString();
        QVERIFY(!title.isEmpty());
        InstructorTaskRef lost = unfrozen(true);
        Map s = lost.snapshot();
        s.erase(QStringLiteral("scenarioTitle"));
        lost = lost.copyWith(snapshotChange(s));
        // The answer holds a givenDoc with a title and no expectedDoc, so it can supply the
        // missing scenario title but not the solution.
        const QString given = QString::fromStdString(ordered_json{{"givenDoc", {{"title", title.toStdString()}}}}.dump());
        const QList<InstructorTaskRef> out = InstructorDiagramRecovery::repairTasks({{given}}, {lost});
        // Equal documents show that seed 5 and the recovered title lead back to the same exercise;
        // the title is written into the snapshot too.
        QCOMPARE(valueOf(out.first().snapshot(), QStringLiteral("expectedJson")), valueOf(original.snapshot(), QStringLiteral("expectedJson")));
        QCOMPARE(valueOf(out.first().snapshot(), QStringLiteral("scenarioTitle")).toString(), title);
    }
};

VELTARO_TEST_GUILESS_MAIN(TestInstructorDiagramRecovery)
#include "tst_instructor_diagram_recovery.moc"
