/*
 * Checks the use case exercise generator, in several tests by replaying its random stream: a
 * second SeededRandom with the same seed makes the draws the generator is expected to make, and
 * both must then agree on the title or on the next number. The expected order is difficulty,
 * scenario among all 33, then the shuffles that take parts away. Specs carry the start and
 * expected diagrams as JSON, which small helpers turn back into a UcDocument or a title for
 * comparison. The solution summary and the scrubbing of task texts are called directly.
 */
#include "support/test_main.h"
#include "diagram_exercise_test_util.h"
#include "modules/diagramme/models/use_case_check.h"
#include "modules/diagramme/models/use_case_diagram_exercise.h"

#include <QTest>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

using diagramtest::copyOf;
using diagramtest::seedWithFirstDraw;
using diagramtest::shuffleDraws;

const UcScenario &scenario(const QString &title)
{
    return diagramtest::scenarioIn(UseCaseScenarios::all(), title);
}

UcDocument startOf(const DiagramExerciseSpec &spec)
{
    return UcDocument::fromJson(spec.startJson);
}

// The title comes from the expected diagram, and get throws if the value there is not a string.
QString titleOf(const DiagramExerciseSpec &spec)
{
    return QString::fromStdString(spec.expectedJson["title"].get<std::string>());
}

// Starts with a line break because medium and hard task texts carry it as a line of its own after
// the story.
const QString kHint =
    QStringLiteral("\nÜberlegen Sie selbst, welche Anwendungsfälle und Beziehungen passen – Namen frei tippen.");

} // namespace

// Qt Test runs the private slots as tests. titleLookup_data is not a test itself: by its name it
// supplies the rows for titleLookup.
class TestUseCaseDiagramExercise : public QObject {
    Q_OBJECT

private slots:
    void sameSeedSameExerciseAndDifficultyDraw()
    {
        // The seed is chosen by its first draw, 2, which the generator has to read as hard when no
        // difficulty is given.
        const quint64 seed = seedWithFirstDraw(2);
        SeededRandom a(seed), b(seed);
        const DiagramExerciseSpec given = UseCaseDiagramExerciseGenerator::generate(a, InstructorDifficulty::hard);
        const DiagramExerciseSpec drawn = UseCaseDiagramExerciseGenerator::generate(b, std::nullopt);
        QVERIFY(given.startJson == drawn.startJson && given.expectedJson == drawn.expectedJson);
        QCOMPARE(given.prompt, drawn.prompt);
        QCOMPARE(given.solutionSummary, drawn.solutionSummary);
        // Equal next numbers show that a given difficulty still uses up the draw it makes
        // unnecessary. Skipping that draw would shift the later ones, and the same seed would give
        // another exercise.
        QCOMPARE(a.nextUInt32(), b.nextUInt32());
    }

    // One scan over titles and system names: a system name early in the list wins over the same
    // text as a later title.
    void titleLookup_data()
    {
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<QString>("title");
        QTest::newRow("title with blanks") << " Bibliothek " << "Bibliothek";
        QTest::newRow("system name") << "Shop-System" << "Onlineshop";
        QTest::newRow("system name before a later title") << "Lernplattform" << "Kursportal";
        QTest::newRow("title equal to its system name") << "Zoo-App" << "Zoo-App";
    }
    void titleLookup()
    {
        QFETCH(QString, wanted);
        QFETCH(QString, title);
        for (InstructorDifficulty d : kInstructorDifficulties) {
            SeededRandom random(3);
            // The wanted title is also in the avoid set, and Bibliothek is not in the hard pool,
            // yet it has to be chosen at each difficulty: a match overrides both filters.
            const DiagramExerciseSpec spec =
                UseCaseDiagramExerciseGenerator::generate(random, d, {QStringLiteral("Bibliothek"), title}, wanted);
            QCOMPARE(titleOf(spec), title);
        }
    }

    void unknownTitleDrawsAmongAll()
    {
        SeededRandom random(8), ref(8);
        const DiagramExerciseSpec spec = UseCaseDiagramExerciseGenerator::generate(
            random, InstructorDifficulty::hard, {}, QStringLiteral("Gibt es nicht"));
        // The first draw belongs to the difficulty even though hard is given. The second runs over
        // all 33 scenarios, not the nine of the hard pool, so an unknown title also switches off
        // the difficulty filter.
        ref.nextInt(3);
        QCOMPARE(titleOf(spec), UseCaseScenarios::all()[ref.nextInt(33)].title());
    }

    void pools()
    {
        const QList<UcScenario> &all = UseCaseScenarios::all();
        QStringList hard;
        for (const UcScenario &s : UseCaseDiagramExerciseGenerator::poolFor(all, InstructorDifficulty::hard))
            hard.append(s.title());
        // Compared position by position, so reordering the scenarios breaks this even if the same
        // nine remain.
        QCOMPARE(hard, QStringList({"Onlineshop", "Lieferdienst", "Streaming", "Klinik", "CampusPortal", "Carsharing",
                                    "Versicherung", "LagerApp", "Immobiliensuche"}));
        QCOMPARE(UseCaseDiagramExerciseGenerator::poolFor(all, InstructorDifficulty::medium).size(), 23);
        QCOMPARE(UseCaseDiagramExerciseGenerator::poolFor(all, InstructorDifficulty::easy).size(), 24);
        // A list cut down to one scenario still has to give a pool of one, so that a draw has
        // something to pick.
        QCOMPARE(UseCaseDiagramExerciseGenerator::poolFor(all.mid(2, 1), InstructorDifficulty::hard).size(), 1);

        // Avoiding the whole pool picks among the whole pool.
        QSet<QString> avoid(hard.cbegin(), hard.cend());
        SeededRandom a(4), b(4);
        QCOMPARE(titleOf(UseCaseDiagramExerciseGenerator::generate(a, InstructorDifficulty::hard, avoid)),
                 titleOf(UseCaseDiagramExerciseGenerator::generate(b, InstructorDifficulty::hard)));
    }

    void hardStartIsTheEmptyBoundary()
    {
        for (quint64 seed = 1; seed <= 5; ++seed) {
            SeededRandom random(seed);
            const DiagramExerciseSpec spec = UseCaseDiagramExerciseGenerator::generate(random, InstructorDifficulty::hard);
            const UcDocument start = startOf(spec), expected = UcDocument::fromJson(spec.expectedJson);
            // Only nodes and links are taken away. Title, system name and bounds already match the
            // solution.
            QVERIFY(start.nodes.isEmpty() && start.links.isEmpty());
            QCOMPARE(start.title, expected.title);
            QCOMPARE(start.systemName, expected.systemName);
            QCOMPARE(start.systemBounds, expected.systemBounds);
            // Whichever hard scenario a seed draws, its solution has seven use cases. A scenario
            // with another number fails here only once one of the five seeds hits it.
            QCOMPARE(std::count_if(expected.nodes.cbegin(), expected.nodes.cend(),
                                   [](const UcNode &n) { return n.kind == UcNodeKind::useCase; }),
                     7);
        }
    }

    // Bibliothek has two actors, four use cases and six links: five associations and one include.
    // Easy keeps all six nodes and takes away one or two links. Medium takes away two use cases,
    // sometimes one actor, the include and then part of the associations.
    void easyAndMediumWithBibliothek()
    {
        const UcDocument solution = scenario(QStringLiteral("Bibliothek")).document;
        bool sawActorRemoved = false, sawActorsKept = false;
        for (quint64 seed = 1; seed <= 30; ++seed) {
            SeededRandom easyRandom(seed);
            const UcDocument easy = startOf(UseCaseDiagramExerciseGenerator::generate(
                easyRandom, InstructorDifficulty::easy, {}, QStringLiteral("Bibliothek")));
            QCOMPARE(easy.nodes.size(), 6);
            QVERIFY(easy.links.size() == 4 || easy.links.size() == 5);

            SeededRandom random(seed), ref(seed);
            const UcDocument medium = startOf(UseCaseDiagramExerciseGenerator::generate(
                random, InstructorDifficulty::medium, {}, QStringLiteral("Bibliothek")));
            // From here ref repeats the generator's draws in order: difficulty, scenario, shuffle
            // of the four use cases, yes or no on removing an actor, and a shuffle of the two
            // actors only on yes. The scenario draw happens although the title is given, so
            // leaving it out would misalign the rest.
            ref.nextInt(3);
            ref.nextInt(33);
            shuffleDraws(ref, 4);
            const bool actorGone = ref.nextBool();
            if (actorGone)
                shuffleDraws(ref, 2);
            qsizetype useCases = 0, actors = 0;
            QSet<QString> ids;
            for (const UcNode &n : medium.nodes) {
                useCases += n.kind == UcNodeKind::useCase;
                actors += n.kind == UcNodeKind::actor;
                ids.insert(n.id);
            }
            QCOMPARE(useCases, 2);
            QCOMPARE(actors, actorGone ? 1 : 2);
            (actorGone ? sawActorRemoved : sawActorsKept) = true;
            // Associations between the nodes left, of which half (rounded up) are gone.
            int left = 0;
            for (const UcLink &l : solution.links)
                left += l.kind == UcLinkKind::association && ids.contains(l.fromId) && ids.contains(l.toId);
            // With both actors and Buch zurückgeben kept, left is 3, so (3 + 1) / 2 = 2
            // associations go and one stays. With only Bibliothekar beside Buch ausleihen and Buch
            // suchen, left is 0 and the start has no links.
            QCOMPARE(medium.links.size(), left - (left + 1) / 2);
            for (const UcLink &l : medium.links)
                QCOMPARE(l.kind, UcLinkKind::association);
            if (left > 0)
                shuffleDraws(ref, left);
            // Catches a draw added to or dropped from the generator, which the counts above could
            // miss.
            QCOMPARE(random.nextUInt32(), ref.nextUInt32());
        }
        // Guards the loop itself: if the 30 seeds gave only one outcome, the other branch would go
        // untested.
        QVERIFY(sawActorRemoved && sawActorsKept);
    }

    void summaryOfBibliothek()
    {
        QCOMPARE(UseCaseDiagramExerciseGenerator::summary(scenario(QStringLiteral("Bibliothek")).document),
                 QStringLiteral("Akteure: Bibliothekar, Leser\nUse Cases: Buch ausleihen, Buch suchen, Buch "
                                "zurückgeben, Medium erfassen\nBeziehungen: Assoziation: Bibliothekar→Buch "
                                "zurückgeben; Assoziation: Bibliothekar→Medium erfassen; Assoziation: Leser→Buch "
                                "ausleihen; Assoziation: Leser→Buch suchen; Assoziation: Leser→Buch zurückgeben; "
                                "include: Buch ausleihen→Buch suchen"));
        // A system node is neither actor nor use case, so both lists stay empty behind their
        // headings, yet its name still serves as a link end. The id weg belongs to no node and
        // prints as a question mark.
        UcDocument doc;
        doc.nodes = {{QStringLiteral("s"), UcNodeKind::system, QStringLiteral("Bank"), {}, {100, 72}}};
        UcLink l;
        l.id = QStringLiteral("l1");
        l.fromId = QStringLiteral("s");
        l.toId = QStringLiteral("weg");
        l.kind = UcLinkKind::generalization;
        doc.links = {l};
        QCOMPARE(UseCaseDiagramExerciseGenerator::summary(doc),
                 QStringLiteral("Akteure: \nUse Cases: \nBeziehungen: Generalisierung: Bank→?"));
    }

    void taskTexts()
    {
        const QString kurs = scenario(QStringLiteral("Kursportal")).story;
        QCOMPARE(UseCaseDiagramExerciseGenerator::scrubSolutionHints(kurs, InstructorDifficulty::easy), kurs);
        QCOMPARE(UseCaseDiagramExerciseGenerator::scrubSolutionHints(kurs, InstructorDifficulty::medium), kurs + kHint);

        // The second line contains optional, the third names a generalisation and an include. Easy
        // drops only the third, hard drops both, and the line break before a dropped line goes
        // with it.
        const QString lines = QStringLiteral("Kunden bestellen Waren.\nDas Bezahlen kann man optional ergänzen.\n"
                                             "Admins sind eine GENERALISIERUNG der Kunden (include).");
        QCOMPARE(UseCaseDiagramExerciseGenerator::scrubSolutionHints(lines, InstructorDifficulty::easy),
                 QStringLiteral("Kunden bestellen Waren.\nDas Bezahlen kann man optional ergänzen."));
        QCOMPARE(UseCaseDiagramExerciseGenerator::scrubSolutionHints(lines, InstructorDifficulty::hard),
                 QStringLiteral("Kunden bestellen Waren.") + kHint);
        // Here only the word in guillemets is cut, together with one blank. The line itself stays
        // although it names a Generalisierung.
        QCOMPARE(UseCaseDiagramExerciseGenerator::scrubSolutionHints(
                     QStringLiteral("Eine Generalisierung «include» bleibt."), InstructorDifficulty::easy),
                 QStringLiteral("Eine Generalisierung bleibt."));
    }
};

// Q_OBJECT in a .cpp file needs the generated moc file included after the class. Without it the
// meta object is missing at link time.
VELTARO_TEST_GUILESS_MAIN(TestUseCaseDiagramExercise)
#include "tst_use_case_diagram_exercise.moc"
