/*
 * Drives the exercise generator with fixed seeds and compares the start document, the expected
 * solution and the summary with the built-in scenarios. To check which random draws are made,
 * several tests run a second SeededRandom from the same seed, repeat the expected draws by hand
 * and then compare the next 32-bit value of both. That replay follows a fixed order: difficulty,
 * scenario index, then the draws that strip things from the document. An added, missing or
 * reordered draw in the generator therefore shows up here even when the resulting document still
 * looks right.
 */
#include "support/test_main.h"
#include "diagram_exercise_test_util.h"
#include "modules/diagramme/models/seq_check.h"
#include "modules/diagramme/models/seq_diagram_exercise.h"

#include <QTest>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

using diagramtest::copyOf;
using diagramtest::seedWithFirstDraw;
using diagramtest::shuffleDraws;

const SeqScenario &scenario(const QString &title)
{
    return diagramtest::scenarioIn(SeqScenarios::all(), title);
}

SeqDocument startOf(const DiagramExerciseSpec &spec)
{
    return SeqDocument::fromJson(spec.startJson);
}

// Passed as the titles to avoid, this set leaves no scenario to choose from.
QSet<QString> allTitles()
{
    QSet<QString> out;
    for (const SeqScenario &s : SeqScenarios::all())
        out.insert(s.title());
    return out;
}

} // namespace

class TestSeqDiagramExercise : public QObject {
    Q_OBJECT

private slots:
    void difficultyDrawIsAlwaysMade()
    {
        // With this seed the drawn difficulty has to come out as medium, so the run with a given
        // medium and the run without a difficulty can be compared directly.
        const quint64 seed = seedWithFirstDraw(1);
        SeededRandom a(seed), b(seed);
        const DiagramExerciseSpec given = SeqDiagramExerciseGenerator::generate(a, InstructorDifficulty::medium);
        const DiagramExerciseSpec drawn = SeqDiagramExerciseGenerator::generate(b, std::nullopt);
        QVERIFY(given.startJson == drawn.startJson);
        QCOMPARE(given.prompt, drawn.prompt);
        // Equal next values show that the difficulty draw is used up even when the caller names a
        // difficulty. If it were skipped, a would lag one draw behind b, and the same seed would
        // lead to another scenario.
        QCOMPARE(a.nextUInt32(), b.nextUInt32());

        SeededRandom c(99), d(99);
        const DiagramExerciseSpec first = SeqDiagramExerciseGenerator::generate(c, std::nullopt, {QStringLiteral("Login")});
        const DiagramExerciseSpec again = SeqDiagramExerciseGenerator::generate(d, std::nullopt, {QStringLiteral("Login")});
        QVERIFY(first.startJson == again.startJson && first.expectedJson == again.expectedJson);
        QCOMPARE(first.prompt, again.prompt);
        QCOMPARE(first.solutionSummary, again.solutionSummary);
    }

    // A wanted title wins over avoidTitles after its index draw; an unknown one takes the drawn
    // index, and avoiding every title draws among all of them.
    void scenarioPick()
    {
        const QList<SeqScenario> &all = SeqScenarios::all();
        // Blanks around the wanted title are ignored, whereas the lower-case spelling further down
        // finds no match.
        for (const QString &wanted : {QStringLiteral("Login"), QStringLiteral(" Login ")}) {
            SeededRandom random(5);
            const DiagramExerciseSpec spec =
                SeqDiagramExerciseGenerator::generate(random, InstructorDifficulty::hard, allTitles(), wanted);
            // Hard leaves nothing but the title. Comparing the dumped text also pins the key
            // order, which ordered_json keeps as inserted.
            QCOMPARE(QString::fromStdString(spec.startJson.dump()),
                     QStringLiteral(R"({"title":"Login","lifelines":[],"messages":[],"activations":[],)"
                                    R"("fragments":[]})"));
            // The solution, with what the Login text leaves unnamed marked as such.
            SeqDocument expected = SeqDocument::fromJson(spec.expectedJson);
            // Forces the flags to true whatever the generator wrote, and taskText is cleared below
            // for the same reason, so the equality check is decided by the diagram content alone.
            for (SeqMessage &m : expected.messages)
                m.labelStated = true;
            expected.fragments[0].guardStated = true;
            // And with its task text, whose words the checker reads.
            QCOMPARE(expected.taskText, spec.prompt);
            expected.taskText.clear();
            QVERIFY(expected == scenario(QStringLiteral("Login")).document);
            // Two draws are all that a hard exercise makes: the difficulty and the scenario index,
            // the latter even though the wanted title overrides it.
            SeededRandom ref(5);
            ref.nextInt(3);
            ref.nextInt(all.size());
            QCOMPARE(random.nextUInt32(), ref.nextUInt32());
        }
        SeededRandom random(5), ref(5);
        ref.nextInt(3);
        // This index is used because "login" matches no title exactly, so the unknown title falls
        // back to the scenario the seed would give anyway.
        const auto drawn = ref.nextInt(all.size());
        const DiagramExerciseSpec lower = SeqDiagramExerciseGenerator::generate(random, InstructorDifficulty::hard, {},
                                                                                QStringLiteral("login"));
        QCOMPARE(QString::fromStdString(lower.startJson["title"].get<std::string>()), all[drawn].title());

        SeededRandom avoiding(11), plain(11);
        QVERIFY(SeqDiagramExerciseGenerator::generate(avoiding, InstructorDifficulty::hard, allTitles()).expectedJson ==
                SeqDiagramExerciseGenerator::generate(plain, InstructorDifficulty::hard).expectedJson);
    }

    // Medium always takes one of the two object lifelines and the fragment; without "l2" no
    // message is left. Easy keeps all lifelines and blanks labels in place.
    void mediumAndEasyStarts()
    {
        // Counts the runs that lost "l2". The check after the loops makes sure that the branch for
        // this case really ran for at least one seed.
        int withoutL2 = 0;
        for (const SeqScenario &s : SeqScenarios::all()) {
            for (quint64 seed = 1; seed <= 6; ++seed) {
                SeededRandom random(seed);
                const SeqDocument medium = startOf(
                    SeqDiagramExerciseGenerator::generate(random, InstructorDifficulty::medium, {}, s.title()));
                // Two lifelines remain of three: "l1", which is never taken, and one of the two
                // object lifelines.
                QCOMPARE(medium.lifelines.size(), 2);
                QVERIFY(medium.lifelineById(QStringLiteral("l1")));
                QVERIFY(medium.fragments.isEmpty());
                if (!medium.lifelineById(QStringLiteral("l2"))) {
                    ++withoutL2;
                    // Messages go with the lifeline they touch. In Login, for example, App is at
                    // one end of each of the five messages, so none survives without it.
                    QVERIFY(medium.messages.isEmpty());
                    // No message draw followed: the next draw is the one after the lifeline pick.
                    SeededRandom ref(seed);
                    ref.nextInt(3);
                    ref.nextInt(SeqScenarios::all().size());
                    // The lifeline to remove is picked by shuffling the two candidates.
                    shuffleDraws(ref, 2);
                    QCOMPARE(random.nextUInt32(), ref.nextUInt32());
                }

                SeededRandom easyRandom(seed);
                const SeqDocument easy = startOf(
                    SeqDiagramExerciseGenerator::generate(easyRandom, InstructorDifficulty::easy, {}, s.title()));
                QVERIFY(easy.lifelines == s.document.lifelines);
                for (const SeqMessage &m : easy.messages) {
                    // Messages are matched by id, not by index, because easy may have removed some
                    // and moved the rest up.
                    const auto original = std::find_if(s.document.messages.cbegin(), s.document.messages.cend(),
                                                       [&](const SeqMessage &o) { return o.id == m.id; });
                    QVERIFY(original != s.document.messages.cend());
                    QVERIFY(m.label == original->label || m.label.isEmpty());
                    QCOMPARE(m.y, original->y);
                    QCOMPARE(m.kind, original->kind);
                    QCOMPARE(m.fromId, original->fromId);
                }
            }
        }
        QVERIFY(withoutL2 > 0);
    }

    // The easy draws in order for the branch that blanks labels and then removes one more.
    void easyDraws()
    {
        const SeqDocument login = scenario(QStringLiteral("Login")).document;
        for (quint64 seed = 1; seed <= 40; ++seed) {
            // strip edits start in place and gets login as the untouched original, so each seed
            // needs a copy of its own.
            SeqDocument start = copyOf(login);
            SeededRandom random(seed), ref(seed);
            SeqDiagramExerciseGenerator::strip(start, login, InstructorDifficulty::easy, random);
            int labels = 0;
            for (const SeqMessage &m : start.messages)
                labels += m.label.isEmpty() ? 1 : 0;
            // The first draw picks the branch: 0 removes n messages, anything else blanks n
            // labels. The count n, 1 or 2, is drawn before the shuffle of the five Login messages.
            // With n = 2, the first branch leaves 3 messages and no blank label.
            if (ref.nextInt(2) == 0) {
                const auto n = ref.nextInt(2) + 1;
                shuffleDraws(ref, 5);
                QCOMPARE(start.messages.size(), 5 - n);
                QCOMPARE(labels, 0);
            } else {
                const auto n = ref.nextInt(2) + 1;
                shuffleDraws(ref, 5);
                QCOMPARE(labels, n);
                // The extra removal shuffles only the 5 - n messages that still have a label, so
                // it never takes a blanked one. With n = 2 it picks from 3, leaving 4 messages of
                // which 2 are blank, which is why the label count above holds for both outcomes.
                const bool removeOne = ref.nextBool();
                if (removeOne)
                    shuffleDraws(ref, 5 - static_cast<int>(n));
                QCOMPARE(start.messages.size(), removeOne ? 4 : 5);
            }
            // The fragment draw comes last and is made in both branches.
            const bool dropFragment = ref.nextBool();
            QCOMPARE(start.fragments.isEmpty(), dropFragment);
            QCOMPARE(random.nextUInt32(), ref.nextUInt32());
        }
    }

    void summaries()
    {
        // Lifelines and messages are expected in alphabetical order, so the text does not depend
        // on their order in the document.
        QCOMPARE(SeqDiagramExerciseGenerator::summary(scenario(QStringLiteral("Login")).document),
                 QStringLiteral("Lebenslinien: App, AuthService, Benutzer\nNachrichten: anzeigen: App→Benutzer; "
                                "ergebnis: AuthService→App; fehler: App→Benutzer; login(user, pw): Benutzer→App; "
                                "prüfen(user, pw): App→AuthService\nFragmente: alt[ok]/[fehler]"));
        SeqDocument doc;
        doc.lifelines = {{QStringLiteral("l1"), QStringLiteral("Kunde")}};
        // The target "weg" belongs to no lifeline and is shown as "?", and a label of blanks
        // counts as missing. Without fragments the third line is left out altogether.
        doc.messages = {{QStringLiteral("m1"), QStringLiteral("l1"), QStringLiteral("weg"), QStringLiteral("   ")}};
        QCOMPARE(SeqDiagramExerciseGenerator::summary(doc),
                 QStringLiteral("Lebenslinien: Kunde\nNachrichten: (ohne Name): Kunde→?"));
    }
};

VELTARO_TEST_GUILESS_MAIN(TestSeqDiagramExercise)
#include "tst_seq_diagram_exercise.moc"
