/*
 * Checks that a practice task is fully determined by its kind, difficulty and seed. Each test
 * calls InstructorGeneratedTasks::create and reads the result back through the task's snapshot, a
 * key-value map that promptOf, expectedOf and startOf also work on. Most tests fix the seed, so an
 * expectation can be exact or compared with a second run. The asset directory is shared state: it
 * is set once before the tests and replaced after the last one. The tests do not depend on each
 * other's order.
 */
#include "support/test_main.h"
#include "modules/instructor/services/instructor_task_kinds.h"
#include "modules/instructor/services/instructor_topic_hub.h"
#include "modules/instructor/tasks/instructor_generated_tasks.h"
#include "utils/seeded_random.h"
#include "modules/netzwerk/models/chmod_models.h"

#include "services/quiz_assets.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>
#include <nlohmann/json.hpp>

using K = InstructorGeneratedKind;
using D = InstructorDifficulty;
using veltaro::cloud::Map;
using veltaro::cloud::Value;

// Kind options with only difficulty and seed.
inline InstructorGeneratedOptions opts(std::optional<InstructorDifficulty> difficulty, int seed)
{
    // Fields not set here keep their defaults, so tasks made through this helper get no title,
    // target points or template from the caller.
    InstructorGeneratedOptions o;
    o.difficulty = difficulty;
    o.seed = seed;
    return o;
}


namespace {
// Reads one snapshot entry as text. Numeric entries such as seed are read with toInt in the tests
// instead.
QString snap(const InstructorTaskRef &task, const char *key)
{
    return veltaro::cloud::valueOf(task.snapshot(), QString::fromUtf8(key)).toString();
}
} // namespace

class TestInstructorGeneratedTasks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // QTest runs this slot before the first test. The path comes from the environment; with
        // the variable unset it would be relative to the working directory, and the assets would
        // be looked for there.
        QuizAssets::setAssetDir(QDir(qEnvironmentVariable("VELTARO_SOURCE_DIR")).filePath(QStringLiteral("assets")));
    }
    // QTest runs this slot after the last test, so the directory stays set while the tests run.
    void cleanupTestCase() { QuizAssets::setAssetDir(QString()); }

    // Builds each kind twice in each difficulty and checks the fields and snapshot entries that
    // all kinds have in common.
    void everyKindRegeneratesFromItsSeed()
    {
        for (K kind : instructorGeneratedKinds()) {
            const QString name = instructorGeneratedKindName(kind);
            for (D difficulty : kInstructorDifficulties) {
                // Seeds run from 0 up to but not including kSeedBound, so the first and last value
                // here are the two ends of the range.
                for (int seed : {0, 7, 123456, InstructorGeneratedTasks::kSeedBound - 1}) {
                    const InstructorGeneratedOptions options = opts(difficulty, seed);
                    const InstructorTaskRef a = InstructorGeneratedTasks::create(kind, options);
                    // Two separate calls must give equal tasks. The message names the kind,
                    // because a failed check leaves the slot at once and the loop position would
                    // otherwise be lost.
                    QVERIFY2(a == InstructorGeneratedTasks::create(kind, options), qPrintable(name));
                    // The id is the kind name, an underscore and the seed, so seed 7 of netzplan
                    // gives netzplan_7. The difficulty is not part of it: the same kind and seed
                    // share one id across difficulties.
                    QCOMPARE(a.id, name + u'_' + QString::number(seed));
                    QCOMPARE(a.kind, InstructorTaskKind::generated);
                    QCOMPARE(a.difficulty, difficulty);
                    QCOMPARE(a.points, 0);
                    QCOMPARE(a.pointWeight, InstructorPointWeight::normal);
                    // The entry gk holds the kind name. Together with seed and difficulty it
                    // records in the snapshot what the task was made from.
                    QCOMPARE(snap(a, "gk"), name);
                    QCOMPARE(veltaro::cloud::valueOf(a.snapshot(), QStringLiteral("seed")).toInt(), seed);
                    QCOMPARE(snap(a, "difficulty"), instructorDifficultyName(difficulty));
                    QVERIFY2(!InstructorGeneratedTasks::promptOf(a.snapshot()).isEmpty(), qPrintable(name));
                    QVERIFY2(!InstructorGeneratedTasks::expectedOf(a.snapshot()).isEmpty(), qPrintable(name));
                }
            }
        }
    }

    void seedsDifferInTheirQuestion()
    {
        // A builder that ignored its seed would pass the determinism test.
        for (K kind : {K::numberSystems, K::downloadTime, K::chmod, K::parity, K::cryptoCaesar, K::cryptoXor, K::backup, K::vlan, K::dns, K::arp, K::eui64, K::logic, K::venn, K::networkFault, K::topology, K::imageSize, K::raid, K::firewall, K::routing, K::handelsKalkulation, K::deckungsbeitrag, K::abschreibung, K::wisoSozialversicherung, K::wisoKuendigung, K::wisoGeschaeftsfaehigkeit, K::wisoRechtsform, K::cryptoTlsOrder, K::httpRest, K::markupXml, K::markupJson, K::regex, K::pcBuilder, K::subnettingV4, K::subnettingV6, K::netzplan, K::gantt, K::nutzwertanalyse, K::handlungsschritt, K::umlClass, K::umlUseCase, K::umlSequence, K::umlActivity, K::umlState, K::bpmn, K::epk, K::erDiagram, K::relModel}) {
            // Prompt and answer are joined into one string, so a kind whose prompt wording stays
            // the same still passes when its answer changes with the seed.
            QSet<QString> questions;
            // Repeats among the 20 seeds are allowed, since a kind may draw from a small pool.
            // Only 20 identical results fail.
            for (int seed = 0; seed < 20; ++seed) {
                const Map s = InstructorGeneratedTasks::create(kind, opts(D::medium, seed)).snapshot();
                questions.insert(InstructorGeneratedTasks::promptOf(s) + u'|' + InstructorGeneratedTasks::expectedOf(s));
            }
            QVERIFY2(questions.size() > 1, qPrintable(instructorGeneratedKindName(kind)));
        }
    }

    // A task stored before its kind kept its start has the same start again from its seed;
    // a kind whose page starts empty has none.
    void startsComeBackFromTheSeed()
    {
        for (K kind : instructorGeneratedKinds()) {
            for (const int seed : {4, 797662423}) {
                InstructorTaskRef task = InstructorGeneratedTasks::create(kind, opts(D::easy, seed));
                // The start has to be taken before the entry is removed below, as it is the value
                // the rebuilt one is compared with.
                const std::optional<Map> start = task.content().startJson;
                task.removeSnapshotEntry(QStringLiteral("startJson"));
                // The optional matters here: an unset start equals only another unset one, so a
                // kind without a start must not come back with an empty map.
                QVERIFY2(InstructorGeneratedTasks::startOf(task) == start, qPrintable(instructorGeneratedKindName(kind)));
            }
        }
    }

    void defaultsAndStoredOptions()
    {
        // With no options given, the seed is drawn and the difficulty is the kind's own default:
        // hard for netzplan, easy for umlClass further down.
        const InstructorTaskRef drawn = InstructorGeneratedTasks::create(K::netzplan);
        QCOMPARE(drawn.difficulty, D::hard);
        QCOMPARE(snap(drawn, "difficulty"), QStringLiteral("hard"));
        const qint64 seed = veltaro::cloud::valueOf(drawn.snapshot(), QStringLiteral("seed")).toInt();
        // The drawn seed is not known in advance, so only its half-open range is checked, and the
        // id is then built from the value that was stored.
        QVERIFY(seed >= 0 && seed < InstructorGeneratedTasks::kSeedBound);
        QCOMPARE(drawn.id, QStringLiteral("netzplan_") + QString::number(seed));
        QCOMPARE(InstructorGeneratedTasks::create(K::umlClass).difficulty, D::easy);
        QCOMPARE(drawn.title, instructorGeneratedMeta(K::netzplan).title);
        QCOMPARE(drawn.group, instructorGeneratedMeta(K::netzplan).group);

        // Options are stored for any kind, and only when given.
        InstructorGeneratedOptions options;
        options.seed = 3;
        // Tests for the key itself and not for an empty value: an option that was not given must
        // leave no entry behind.
        QVERIFY(!InstructorGeneratedTasks::create(K::chmod, options).snapshot().contains(QStringLiteral("targetPoints")));
        QVERIFY(!InstructorGeneratedTasks::create(K::chmod, options).snapshot().contains(QStringLiteral("hsTemplate")));
        options.targetPoints = 40;
        options.hsTemplate = QStringLiteral("medienTechnik");
        // The chmod kind stands in for one that has no visible use for these two options; they are
        // stored all the same.
        const InstructorTaskRef withOptions = InstructorGeneratedTasks::create(K::chmod, options);
        QCOMPARE(veltaro::cloud::valueOf(withOptions.snapshot(), QStringLiteral("targetPoints")).toInt(), 40);
        QCOMPARE(snap(withOptions, "hsTemplate"), QStringLiteral("medienTechnik"));
        // Only diagram kinds carry diagramKind, as the next test shows for bpmn.
        QVERIFY(!withOptions.snapshot().contains(QStringLiteral("diagramKind")));
    }

    void diagramKindsCarryTheirKindAndTrimmedTitle()
    {
        InstructorGeneratedOptions options;
        options.seed = 5;
        options.scenarioTitle = QStringLiteral("  Bibliothek ");
        const InstructorTaskRef titled = InstructorGeneratedTasks::create(K::bpmn, options);
        QCOMPARE(snap(titled, "diagramKind"), QStringLiteral("bpmn"));
        QCOMPARE(snap(titled, "scenarioTitle"), QStringLiteral("Bibliothek"));
        // A title of blanks counts as given but trims to nothing. The entry is then left out, and
        // the document's own title does not take its place.
        options.scenarioTitle = QStringLiteral("   ");
        QVERIFY(!InstructorGeneratedTasks::create(K::bpmn, options).snapshot().contains(QStringLiteral("scenarioTitle")));

        // Without a title the generated document's own title is stored.
        for (K kind : {K::umlClass, K::umlUseCase, K::umlSequence, K::umlActivity, K::umlState, K::bpmn, K::epk,
                       K::erDiagram, K::relModel}) {
            const InstructorTaskRef task = InstructorGeneratedTasks::create(kind, opts(D::medium, 5));
            const Map &doc = veltaro::cloud::valueOf(task.snapshot(), QStringLiteral("expectedJson")).toMap();
            // An empty document has no title to compare with, so this check keeps the next one
            // from passing on two empty texts.
            QVERIFY2(!doc.empty(), qPrintable(instructorGeneratedKindName(kind)));
            QCOMPARE(snap(task, "scenarioTitle"), veltaro::cloud::valueOf(doc, QStringLiteral("title")).toString().trimmed());
        }
    }

    void kindTexts()
    {
        // The prompt is fixed for every seed where the task has no question of its own.
        const auto builder = [](int seed) {
            return InstructorGeneratedTasks::create(K::networkBuilder, opts(D::hard, seed)).snapshot();
        };
        // Overwriting the seed of the second snapshot with 1 must make both maps equal, so the
        // seed is the only entry that may differ between two networkBuilder tasks of one
        // difficulty.
        QCOMPARE(builder(1), [&] { Map m = builder(2); m[QStringLiteral("seed")] = 1; return m; }());
        QCOMPARE(InstructorGeneratedTasks::expectedOf(builder(9)), QStringLiteral("Ping PC1→PC2 ok (Aufbau rechts)"));

        // Each difficulty asks for exactly the units its answer has.
        const struct {
            // Each row pairs a difficulty with the closing sentence of its prompt and a pattern
            // for the whole answer. The anchors matter: without them "1d 2h 5min" would also match
            // the medium pattern's idea of hours and minutes.
            D difficulty;
            const char *ask;
            const char *expected;
        } downloads[] = {
            {D::easy, "Dauer in ganzen Sekunden (aufrunden).", "^0h 0min \\d+s$"},
            {D::medium, "Dauer in ganzen Stunden und Minuten (aufrunden).", "^\\d+h \\d+min$"},
            {D::hard, "Dauer in ganzen Tagen, Stunden und Minuten (aufrunden).", "^\\d+d \\d+h \\d+min$"},
        };
        for (const auto &row : downloads) {
            for (int seed = 0; seed < 5; ++seed) {
                const Map s = InstructorGeneratedTasks::create(K::downloadTime, opts(row.difficulty, seed)).snapshot();
                QVERIFY(InstructorGeneratedTasks::promptOf(s).startsWith(QStringLiteral("Wie lange dauert der Download von ")));
                QVERIFY2(InstructorGeneratedTasks::promptOf(s).endsWith(QString::fromUtf8(row.ask)), qPrintable(InstructorGeneratedTasks::promptOf(s)));
                // The easy pattern fixes hours and minutes at zero, so an easy download has to
                // finish within a number of seconds that needs no larger unit.
                QVERIFY2(QRegularExpression(QString::fromUtf8(row.expected)).match(InstructorGeneratedTasks::expectedOf(s)).hasMatch(),
                         qPrintable(InstructorGeneratedTasks::expectedOf(s)));
            }
        }

        // chmod: the rwx ask names the digits and expects the bits it must not give away.
        int rwxSeen = 0;
        for (int seed = 0; seed < 40; ++seed) {
            // A fresh generator with the same seed draws the same question that create draws for
            // the task, which gives the test its own copy to compare with. This holds only while
            // the chmod kind takes nothing from the generator before the question.
            SeededRandom random(seed);
            const ChmodQuestion q = ChmodExerciseGenerator::generate(random);
            const Map s = InstructorGeneratedTasks::create(K::chmod, opts(D::easy, seed)).snapshot();
            const QString prompt = InstructorGeneratedTasks::promptOf(s);
            // Prompt and answer swap roles with the ask. For mode 754 the rwx ask shows 754 and
            // expects the bits rwxr-xr--, while the other asks show the bits and expect 754.
            if (q.ask == ChmodAsk::rwx) {
                ++rwxSeen;
                QCOMPARE(prompt, QStringLiteral("Setze die rwx-Bits für %1.").arg(q.mode.octal()));
                QCOMPARE(InstructorGeneratedTasks::expectedOf(s), q.mode.symbolic());
            } else {
                QVERIFY(prompt.contains(q.mode.symbolic()));
                QCOMPARE(InstructorGeneratedTasks::expectedOf(s), q.mode.octal());
            }
        }
        // Without this check the rwx branch could go unvisited in all 40 seeds and the test would
        // still pass.
        QVERIFY(rwxSeen > 0);
    }

    void planningKindsCarryTheirSolution()
    {
        for (D difficulty : kInstructorDifficulties) {
            const Map plan = InstructorGeneratedTasks::create(K::netzplan, opts(difficulty, 21)).snapshot();
            const Map &doc = veltaro::cloud::valueOf(plan, QStringLiteral("expectedJson")).toMap();
            const qsizetype activities = veltaro::cloud::valueOf(doc, QStringLiteral("activities")).toArray().size();
            // The plan grows with the difficulty: 4 activities for easy, 5 for medium and 7 for
            // hard.
            QCOMPARE(activities, difficulty == D::easy ? 4 : difficulty == D::medium ? 5 : 7);
            // The solution has one entry per activity. The cast brings the map's size to the
            // signed type QCOMPARE needs on both sides.
            QCOMPARE(qsizetype(veltaro::cloud::valueOf(doc, QStringLiteral("solution")).toMap().size()), activities);
            QVERIFY(InstructorGeneratedTasks::expectedOf(plan).startsWith(QStringLiteral("Kritischer Pfad: ")));
        }
        const Map gantt = InstructorGeneratedTasks::create(K::gantt, opts(D::easy, 4)).snapshot();
        const Map &ganttDoc = veltaro::cloud::valueOf(gantt, QStringLiteral("expectedJson")).toMap();
        // The answer text repeats the end date of the document, so the two must not be worked out
        // separately and drift apart. The pattern below fixes its form as year, month and day.
        QCOMPARE(veltaro::cloud::valueOf(ganttDoc, QStringLiteral("expectedEnd")).toString(), InstructorGeneratedTasks::expectedOf(gantt));
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$")).match(InstructorGeneratedTasks::expectedOf(gantt)).hasMatch());

        const Map nwa = InstructorGeneratedTasks::create(K::nutzwertanalyse, opts(D::medium, 4)).snapshot();
        const Map &nwaDoc = veltaro::cloud::valueOf(nwa, QStringLiteral("expectedJson")).toMap();
        const QStringList alternatives = veltaro::cloud::valueOf(nwaDoc, QStringLiteral("alternatives")).toStringList();
        const qint64 best = veltaro::cloud::valueOf(nwaDoc, QStringLiteral("bestIndex")).toInt();
        // bestIndex points into alternatives. value() returns an empty string for an index out of
        // range instead of asserting, so a bad index shows up as a failed check and not as a
        // crash.
        QVERIFY(InstructorGeneratedTasks::expectedOf(nwa).startsWith(alternatives.value(best) + QStringLiteral(" · ")));

        // Only these kinds carry a solution document.
        QVERIFY(!InstructorGeneratedTasks::create(K::chmod, opts(D::easy, 4)).snapshot().contains(QStringLiteral("expectedJson")));
    }

    void actionStepFollowsTargetPointsAndTemplate()
    {
        // With no target points the total in the prompt is 25, and that default is not written to
        // the snapshot.
        const Map plain = InstructorGeneratedTasks::create(K::handlungsschritt, opts(D::medium, 8)).snapshot();
        QVERIFY(InstructorGeneratedTasks::promptOf(plain).endsWith(QStringLiteral(", Summe 25).")));
        QVERIFY(!plain.contains(QStringLiteral("targetPoints")));
        QVERIFY(!veltaro::cloud::valueOf(plain, QStringLiteral("expectedJson")).toMap().empty());

        InstructorGeneratedOptions options;
        options.seed = 8;
        options.targetPoints = 40;
        options.hsTemplate = QStringLiteral("rechtWirtschaft");
        const Map s = InstructorGeneratedTasks::create(K::handlungsschritt, options).snapshot();
        QVERIFY(InstructorGeneratedTasks::promptOf(s).startsWith(QStringLiteral("Recht & Wirtschaft: Praxis + Quiz-Wissen (")));
        // The total at the end of the prompt now follows targetPoints, while the template decides
        // how the prompt begins.
        QVERIFY(InstructorGeneratedTasks::promptOf(s).endsWith(QStringLiteral(", Summe 40).")));
        QCOMPARE(veltaro::cloud::valueOf(s, QStringLiteral("targetPoints")).toInt(), 40);
    }

    void snapshotTextReaders()
    {
        // The readers accept incomplete snapshots: a missing entry and a null one both read as
        // empty text, and a number reads as its decimal digits, so 42 becomes "42".
        QCOMPARE(InstructorGeneratedTasks::promptOf({}), QString());
        QCOMPARE(InstructorGeneratedTasks::expectedOf({{QStringLiteral("expected"), Value()}}), QString());
        QCOMPARE(InstructorGeneratedTasks::expectedOf({{QStringLiteral("expected"), Value(qint64(42))}}), QStringLiteral("42"));
    }
};

// The moc include has to come after the class, because a Q_OBJECT class defined in a .cpp file
// needs its generated code compiled in the same file.
VELTARO_TEST_GUILESS_MAIN(TestInstructorGeneratedTasks)
#include "tst_instructor_generated_tasks.moc"
