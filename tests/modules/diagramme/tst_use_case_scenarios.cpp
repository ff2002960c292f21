/*
 * Pins the use-case diagram catalogue to a table of expected counts and to shared rules, then runs
 * entries through the generator and the checker. UseCaseScenarios::all() supplies the entries, and
 * the table is compared with them by index, so both must keep the same order. One slot checks the
 * table's own sums, another walks each entry's nodes and links, and the rest look at task texts,
 * alternative names, two entries spelled out in full and a few low-lying nodes. Where a test
 * changes a diagram, it works on a copy.
 */
#include "support/test_main.h"
#include "diagram_exercise_test_util.h"
#include "modules/diagramme/models/diagram_label_norm.h"
#include "modules/diagramme/models/use_case_check.h"
#include "modules/diagramme/models/use_case_diagram_exercise.h"

#include <QTest>
#include <nlohmann/json.hpp>

namespace {

using diagramtest::copyOf;

// Title, system name, actors, use cases, and the links by kind.
struct Row {
    const char *title;
    const char *systemName;
    // The counts also fix the order inside an entry: actors come before use cases, and links
    // follow the order of the last four fields. With 2 actors and 4 use cases, nodes 0 and 1 are
    // a1 and a2, and nodes 2 to 5 are u1 to u4.
    int actors, useCases, associations, includes, extends, generalizations;
};

// A new entry needs its row at the same position as in the catalogue, and the sums in
// tableTotals() adjusted with it. Associations need not equal use cases in number: Buergeramt has
// 4 for 5 use cases, so at least one hangs on the include link alone, while Bibliothek has 5 for
// 4, since both actors share u3.
const Row kRows[] = {
    {"Bibliothek", "Bibliothekssystem", 2, 4, 5, 1, 0, 0},
    {"Onlineshop", "Shop-System", 2, 7, 7, 1, 1, 1},
    {"Banking", "Banking-App", 2, 3, 3, 1, 0, 0},
    {"Kursportal", "Lernplattform", 2, 4, 4, 0, 1, 0},
    {"Zoo-App", "Zoo-App", 2, 4, 4, 1, 0, 0},
    {"Fitness-App", "Fitness-App", 2, 5, 5, 0, 1, 0},
    {"Fahrschul-App", "Fahrschul-App", 2, 4, 4, 1, 0, 0},
    {"Lieferdienst", "Lieferdienst", 3, 7, 7, 1, 1, 1},
    {"Museum", "Museumssystem", 2, 4, 4, 0, 1, 0},
    {"Flughafen-Checkin", "Check-in-System", 2, 5, 5, 1, 0, 0},
    {"Hotel", "Hotelsystem", 2, 4, 4, 1, 0, 0},
    {"Streaming", "Streaming-App", 2, 7, 7, 1, 1, 1},
    {"Parkhaus", "Parkhaus-System", 2, 4, 4, 1, 0, 0},
    {"Mensa", "Mensa-App", 2, 5, 5, 0, 1, 0},
    {"Klinik", "Klinik-Software", 3, 7, 7, 1, 1, 1},
    {"CampusPortal", "Campus-Portal", 3, 7, 7, 1, 1, 1},
    {"Carsharing", "Carsharing-App", 3, 7, 7, 1, 1, 1},
    {"Versicherung", "Versicherungs-App", 2, 7, 7, 1, 1, 1},
    {"EventTickets", "Event-Ticket-System", 2, 5, 5, 1, 0, 0},
    {"LagerApp", "Lager-App", 3, 7, 7, 0, 2, 1},
    {"NachrichtenApp", "Nachrichten-App", 2, 5, 5, 0, 1, 0},
    {"Immobiliensuche", "Immobilien-Portal", 2, 7, 7, 1, 1, 1},
    {"Theaterkasse", "Theaterkassen-System", 2, 4, 4, 1, 0, 0},
    {"Fahrradwerkstatt", "Werkstatt-App", 2, 4, 4, 1, 1, 0},
    {"Buergeramt", "Buergerportal", 2, 5, 4, 1, 0, 0},
    {"Tierarztpraxis", "Praxis-System", 3, 5, 5, 0, 1, 0},
    {"Crowdfunding", "Crowdfunding-Plattform", 3, 5, 5, 1, 0, 1},
    {"Paketstation", "Paketstations-System", 3, 4, 4, 0, 1, 0},
    {"Lernplattform", "E-Learning", 3, 5, 5, 1, 0, 1},
    {"Mitfahrzentrale", "Mitfahr-App", 3, 5, 6, 1, 0, 0},
    {"Foodtruck", "Foodtruck-App", 3, 5, 5, 2, 0, 1},
    {"SmartHomeZentrale", "Smart-Home", 3, 4, 4, 0, 1, 0},
    {"Vereinsverwaltung", "Vereins-App", 3, 4, 4, 0, 0, 1},
};

// The first two entries keep the task texts they are given in full with, which word some names
// their own way; the checker also takes those words.
const QSet<QString> kStoriesInOwnWords = {"Bibliothek", "Onlineshop"};

// The leading line break puts the hint on its own line after the one-line story.
// catalogueMatchesTheTable() expects it appended at medium and hard, and absent at easy.
const QString kHint =
    QStringLiteral("\nÜberlegen Sie selbst, welche Anwendungsfälle und Beziehungen passen – Namen frei tippen.");

} // namespace

class TestUseCaseScenarios : public QObject {
    Q_OBJECT

private slots:
    // Adds up the table alone, so a mistyped row shows even if the catalogue was changed to match
    // it. Sums per kind stand beside the overall one because an include typed as an extend would
    // leave 226 untouched but turn 24 and 19 into 23 and 20.
    void tableTotals()
    {
        int actors = 0, useCases = 0, links = 0, as = 0, in = 0, ex = 0, ge = 0;
        for (const Row &r : kRows) {
            actors += r.actors;
            useCases += r.useCases;
            links += r.associations + r.includes + r.extends + r.generalizations;
            as += r.associations;
            in += r.includes;
            ex += r.extends;
            ge += r.generalizations;
        }
        QCOMPARE(std::size(kRows), std::size_t(33));
        QCOMPARE(actors, 79);
        QCOMPARE(useCases, 169);
        QCOMPARE(links, 226);
        // 170 + 24 + 19 + 13 gives the 226 above. The parentheses around the braces keep the
        // preprocessor from reading the commas as separators of macro arguments.
        QCOMPARE(QList<int>({as, in, ex, ge}), QList<int>({170, 24, 19, 13}));
    }

    // Every entry has the counts of its row in the order of the table and the layout they all
    // share, a one-line task text that no scrubbing changes, and passes its own check.
    void catalogueMatchesTheTable()
    {
        const QList<UcScenario> &all = UseCaseScenarios::all();
        // Has to precede the loop: a failed QCOMPARE leaves the function, so a longer catalogue
        // never indexes kRows past its end.
        QCOMPARE(all.size(), qsizetype(std::size(kRows)));
        QSet<QString> titles;
        for (qsizetype i = 0; i < all.size(); ++i) {
            const UcScenario &s = all[i];
            const Row &row = kRows[i];
            const UcDocument &d = s.document;
            const QByteArray where = s.title().toUtf8();
            QCOMPARE(s.title(), QString::fromUtf8(row.title));
            QCOMPARE(d.systemName, QString::fromUtf8(row.systemName));
            QVERIFY2(!titles.contains(s.title()), where);
            titles.insert(s.title());
            QCOMPARE(d.systemBounds, QRectF(160, 48, 680, 540));

            QVERIFY2(!s.story.contains(u'\n'), where);
            // QString counts UTF-16 units, so an umlaut counts as one. The message adds the
            // measured length, which the failed condition alone would not show.
            QVERIFY2(s.story.size() >= 199 && s.story.size() <= 479, QByteArray(where + " " + QByteArray::number(s.story.size())).constData());
            QCOMPARE(UseCaseDiagramExerciseGenerator::scrubSolutionHints(s.story, InstructorDifficulty::easy), s.story);
            for (InstructorDifficulty level : {InstructorDifficulty::medium, InstructorDifficulty::hard})
                QCOMPARE(UseCaseDiagramExerciseGenerator::scrubSolutionHints(s.story, level), s.story + kHint);

            QCOMPARE(d.nodes.size(), row.actors + row.useCases);
            QSet<QString> names;
            for (int k = 0; k < d.nodes.size(); ++k) {
                const UcNode &n = d.nodes[k];
                // Actors fill the first row.actors places, and numbering restarts for the use
                // cases: with 3 actors, k = 3 gives u1, as 3 - 3 + 1 = 1.
                const bool actor = k < row.actors;
                QCOMPARE(n.kind, actor ? UcNodeKind::actor : UcNodeKind::useCase);
                QCOMPARE(n.id, actor ? QStringLiteral("a%1").arg(k + 1) : QStringLiteral("u%1").arg(k - row.actors + 1));
                QCOMPARE(n.size, ucDefaultNodeSize(n.kind));
                if (actor) {
                    QCOMPARE(n.position.x(), 40.0);
                    QVERIFY2(n.position.y() >= 120 && n.position.y() <= 520, where);
                } else {
                    // These columns lie within the boundary's span from x = 160 to 840, while the
                    // actors' column at 40 lies left of it. The vertical range starts 8 above the
                    // boundary's top edge at 48, which Artikel browsen at y = 40 needs.
                    QVERIFY2(QList<double>({280, 300, 480, 500, 520}).contains(n.position.x()), where);
                    QVERIFY2(n.position.y() >= 40 && n.position.y() <= 550, where);
                }
                // Uniqueness is tested on the label key, not the spelling: two names with one key
                // would be the same name to the checker.
                QVERIFY2(!names.contains(diagramLabelKey(n.name)), qPrintable(n.name));
                names.insert(diagramLabelKey(n.name));
            }

            const int total = row.associations + row.includes + row.extends + row.generalizations;
            QCOMPARE(d.links.size(), total);
            QSet<QString> linked;
            for (int k = 0; k < d.links.size(); ++k) {
                const UcLink &l = d.links[k];
                QCOMPARE(l.id, QStringLiteral("l%1").arg(k + 1));
                // Each bound is the sum of the counts up to that kind. Onlineshop with 7, 1, 1, 1
                // makes k = 0 to 6 associations, k = 7 an include, k = 8 an extend and k = 9 the
                // generalization, which are l8, l9 and l10.
                const UcLinkKind kind = k < row.associations                               ? UcLinkKind::association
                                        : k < row.associations + row.includes              ? UcLinkKind::include
                                        : k < row.associations + row.includes + row.extends ? UcLinkKind::extend
                                                                                            : UcLinkKind::generalization;
                QCOMPARE(l.kind, kind);
                const UcNode *from = d.nodeById(l.fromId);
                const UcNode *to = d.nodeById(l.toId);
                // Checked before the kinds are read through these pointers. Comparing the two also
                // rules out a link from a node to itself.
                QVERIFY2(from && to && from != to, where);
                const UcNodeKind fromKind = kind == UcLinkKind::association || kind == UcLinkKind::generalization
                                                ? UcNodeKind::actor
                                                : UcNodeKind::useCase;
                const UcNodeKind toKind = kind == UcLinkKind::generalization ? UcNodeKind::actor : UcNodeKind::useCase;
                QCOMPARE(from->kind, fromKind);
                QCOMPARE(to->kind, toKind);
                QVERIFY(!l.fromSide && !l.toSide && l.labelT == 0.5 && l.labelSide == -1);
                linked.insert(l.fromId);
                linked.insert(l.toId);
            }
            // Both ends of each link were found among the nodes and node ids are distinct, so
            // equal sizes mean that no node is left without a link.
            QCOMPARE(linked.size(), d.nodes.size());

            QVERIFY2(copyOf(d) == d, where);
            QVERIFY2(UseCaseDiagramExerciseChecker::check(d, copyOf(d)).solved(), where);
        }
    }

    // The checker compares actor and use-case names by their label key, so a trainee can only
    // reach them when the story spells each one out as words of its own: "Vorstandsmitglieder"
    // does not name the actor "Vorstand". The two entries given in full keep their words, and
    // the checker also takes the names those words give.
    void storiesNameEveryComparedNode()
    {
        for (const UcScenario &s : UseCaseScenarios::all()) {
            QStringList missing;
            for (const UcNode &n : s.document.nodes) {
                const QStringList names = QStringList{n.name} + n.otherNames;
                // One hit among the name and its alternatives is enough. Misses are gathered per
                // entry, so one message lists all the unspelled names of that text and not just
                // the first.
                if (std::none_of(names.cbegin(), names.cend(),
                                 [&](const QString &name) { return diagramTextNames(s.story, name); }))
                    missing.append(n.name);
                // Alternatives are reserved for the entries in kStoriesInOwnWords; any other entry
                // has to spell n.name itself in its story.
                QVERIFY2(n.otherNames.isEmpty() || kStoriesInOwnWords.contains(s.title()), qPrintable(n.name));
            }
            QVERIFY2(missing.isEmpty(), qPrintable(s.title() + QStringLiteral(": ") + missing.join(u", ")));
        }
    }

    // A diagram in the words of the Bibliothek text passes; the start board carries none of the
    // other names.
    void ownWordsOfTheTextPass()
    {
        const UcScenario &bib = UseCaseScenarios::all()[0];
        // A copy, since the reference belongs to the shared catalogue and must keep its names and
        // alternatives for the comparison.
        UcDocument own = copyOf(bib.document);
        for (UcNode &n : own.nodes) {
            // Taking index 1 requires that a list which is not empty holds at least two names.
            if (!n.otherNames.isEmpty())
                n.name = n.otherNames[1];
            // With the list cleared, this diagram has just one name per node, so passing rests on
            // the alternatives kept in the reference.
            n.otherNames.clear();
        }
        QVERIFY(UseCaseDiagramExerciseChecker::check(bib.document, own).solved());
        QVERIFY(UseCaseDiagramExerciseChecker::diffHighlight(bib.document, own).extraNodeIds.isEmpty());
        // Node 2 follows the two actors and so is u1. A name outside the accepted ones is reported
        // as extra, and the missing one appears under its main name, not under an alternative.
        own.nodes[2].name = QStringLiteral("Bücher finden");
        const DiagramExerciseCheckResult r = UseCaseDiagramExerciseChecker::check(bib.document, own);
        QCOMPARE(r.parts[1].given, QStringLiteral("fehlt: Buch suchen · extra: Bücher finden"));
        for (quint64 seed = 1; seed <= 3; ++seed) {
            SeededRandom random(seed);
            const DiagramExerciseSpec spec = UseCaseDiagramExerciseGenerator::generate(
                random, InstructorDifficulty::easy, {}, QStringLiteral("Bibliothek"));
            // The start board must not give away accepted wordings, while the expected side has to
            // keep them. Three seeds ask for the same entry by title.
            QVERIFY(!QString::fromStdString(spec.startJson.dump()).contains(QStringLiteral("otherNames")));
            QVERIFY(QString::fromStdString(spec.expectedJson.dump()).contains(QStringLiteral("otherNames")));
        }
    }

    void entriesGivenInFull()
    {
        // Flattens an entry into its story, one line per node and one per link, so a difference
        // shows as readable text. Coordinates come out in short form, 40.0 as 40. Link kinds are
        // left out, as catalogueMatchesTheTable() derives them from the position in the list.
        const auto texts = [](const UcScenario &s) {
            QStringList out{s.story};
            for (const UcNode &n : s.document.nodes)
                out.append(QStringLiteral("%1 %2 %3,%4").arg(n.id, n.name).arg(n.position.x()).arg(n.position.y()));
            for (const UcLink &l : s.document.links)
                out.append(QStringLiteral("%1 %2 %3").arg(l.id, l.fromId, l.toId));
            return out;
        };
        const QList<UcScenario> &all = UseCaseScenarios::all();
        QCOMPARE(texts(all[0]),
                 QStringList({QStringLiteral("Modellieren Sie ein Use-Case-Diagramm für ein Bibliothekssystem. Leser "
                                             "und Bibliothekare arbeiten damit. Leser suchen Bücher, leihen sie aus "
                                             "und geben sie zurück; zur Ausleihe gehört die Suche fest dazu. "
                                             "Bibliothekare nehmen Rückgaben entgegen und erfassen neue Medien."),
                              "a1 Leser 40,180", "a2 Bibliothekar 40,360", "u1 Buch suchen 280,120",
                              "u2 Buch ausleihen 280,220", QStringLiteral("u3 Buch zurückgeben 280,320"),
                              "u4 Medium erfassen 480,360", "l1 a1 u1", "l2 a1 u2", "l3 a1 u3", "l4 a2 u3", "l5 a2 u4",
                              "l6 u2 u1"}));
        QCOMPARE(texts(all[1]),
                 QStringList({QStringLiteral("Modellieren Sie ein Use-Case-Diagramm für einen Online-Shop. Kunden und "
                                             "Admins arbeiten mit dem Shop-System. Kunden stöbern, legen Artikel in "
                                             "den Warenkorb, bestellen, bewerten und können Retouren anlegen. Admins "
                                             "erben die Kundenfähigkeiten und kümmern sich zusätzlich um Bestellungen "
                                             "und den Katalog. Überlegen Sie selbst, welche Schritte fest "
                                             "zusammengehören und welche optional sind."),
                              "a1 Kunde 40,200", "a2 Admin 40,460", "u1 Artikel browsen 280,40",
                              "u2 In den Warenkorb 280,130", "u3 Bestellen 280,220", "u4 Bewertung schreiben 280,310",
                              "u5 Retoure anlegen 280,400", "u6 Bestellung verwalten 500,400",
                              "u7 Katalog pflegen 500,500", "l1 a1 u1", "l2 a1 u2", "l3 a1 u3", "l4 a1 u4", "l5 a1 u5",
                              "l6 a2 u6", "l7 a2 u7", "l8 u3 u2", "l9 u4 u3", "l10 a2 a1"}));
    }

    void lowUseCasesReachBelowTheBoundary()
    {
        for (const char *title : {"Klinik", "CampusPortal", "Carsharing", "LagerApp"}) {
            // Use cases come last among the nodes, so last() is u7 in all four entries, each with
            // 3 actors and 7 use cases. Its y of 550 is the upper limit that
            // catalogueMatchesTheTable() allows.
            const UcDocument &d = diagramtest::scenarioIn(UseCaseScenarios::all(), QString::fromLatin1(title)).document;
            QCOMPARE(d.nodes.last().position.y(), 550.0);
        }
    }
};

VELTARO_TEST_GUILESS_MAIN(TestUseCaseScenarios)
#include "tst_use_case_scenarios.moc"
