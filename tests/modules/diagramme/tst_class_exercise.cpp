/*
 * Checks that class diagram exercises come out of a seed the same way each time and that the start
 * diagram is the solution with the right pieces taken away. Most tests go through make, which
 * seeds a fresh SeededRandom and calls the generator, then read the resulting JSON back into
 * documents and compare them with the catalogue scenario. A few call summary, scrubSolutionHints,
 * markStatedMembers or strip directly, to test one step without the draws before it. The scenarios
 * depend on assets that initTestCase switches on, so a test that drops them has to switch them on
 * again before it ends.
 */
#include "support/test_main.h"
#include "class_scenarios_test_util.h"
#include "modules/diagramme/models/class_check.h"
#include "modules/diagramme/models/class_exercise.h"
#include "modules/diagramme/models/class_scenarios.h"

#include <QTest>
#include <nlohmann/json.hpp>

// Qt Test keeps the cells of a data table in QVariant, so both the plain and the optional
// difficulty have to be known as metatypes before addColumn and QFETCH can use them.
Q_DECLARE_METATYPE(InstructorDifficulty)
Q_DECLARE_METATYPE(std::optional<InstructorDifficulty>)

namespace {

using nlohmann::ordered_json;

// This sentence follows the relations in the prompts beyond easy, and the leading line break
// belongs to it. The pattern test also uses its presence to tell that a task was written as a
// harder one.
const QString kDerive =
    QStringLiteral("\nLeiten Sie Klassen, Attribute, Methoden und Beziehungen aus der Domäne ab – Namen frei wählen.");

// The random source is new on each call, so the result depends on the arguments alone and two
// calls can be compared. The generator takes avoid before title, the other way round from this
// helper. Passing {} as the title means no title, not an empty one.
DiagramExerciseSpec make(int seed, std::optional<InstructorDifficulty> difficulty,
                         std::optional<QString> title = std::nullopt, bool patterns = false, QSet<QString> avoid = {})
{
    SeededRandom random(seed);
    return ClassDiagramExerciseGenerator::generate(random, difficulty, avoid, title, patterns);
}

ClassDiagramDocument doc(const ordered_json &j)
{
    return ClassDiagramDocument::fromJson(j);
}

// Compares the task text, both diagrams and the summary, so two exercises that differ only in what
// was stripped from the start do not count as the same.
bool same(const DiagramExerciseSpec &a, const DiagramExerciseSpec &b)
{
    return a.prompt == b.prompt && a.startJson == b.startJson && a.expectedJson == b.expectedJson &&
           a.solutionSummary == b.solutionSummary;
}

// Looks through the domain scenarios first and the patterns second, and the first title that
// matches exactly wins. The result refers to the entry inside the catalogue list, so a test that
// wants to change the document copies it first.
const ClassScenario &scenario(const QString &title)
{
    for (const QList<ClassScenario> *list : {&ClassScenarios::domain(), &ClassScenarios::patterns()}) {
        for (const ClassScenario &s : *list) {
            if (s.title() == title)
                return s;
        }
    }
    // qFatal does not return, which is why no return statement follows. A mistyped title in a data
    // row therefore ends the whole run instead of failing one row.
    qFatal("no scenario %s", qPrintable(title));
}

// Counts attributes and methods together. The strip tests subtract the count of the start from
// that of the solution to learn how many members were taken, without caring which.
int memberCount(const ClassDiagramDocument &d)
{
    int n = 0;
    for (const UmlClass &c : d.classes)
        n += int(c.members.size());
    return n;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot whose name ends in
// _data fills the table for the slot of the same name without that ending.
class TestClassExercise : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test. It is also called by hand at the end of
    // noCatalogueIsAClearError to bring the scenarios back.
    void initTestCase()
    {
        diagramtest::useSourceAssets();
    }

    void cleanupTestCase()
    {
        diagramtest::dropSourceAssets();
    }

    void givenScenarioPrompts_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<InstructorDifficulty>("difficulty");
        QTest::addColumn<QString>("prompt");
        // The relations say both multiplicities in words (the scrub keeps the kind unsaid), and
        // where member names are free the text says how many of each kind a class needs.
        const QString shopRelations = QStringLiteral(
            "Ein Kunde gibt eine oder mehrere Bestellungen auf; jede Bestellung gehört zu genau einem Kunden. Eine "
            "Bestellung besteht aus einer oder mehreren Bestellpositionen, die fest zu ihr gehören; jede Bestellposition "
            "gehört zu genau einer Bestellung. Jede Bestellposition bezieht sich auf genau einen Artikel; ein Artikel kann "
            "in beliebig vielen Bestellpositionen vorkommen.");
        // At easy the text names the members in brackets after each class, so no sentence with
        // counts follows and the prompt ends with the relations.
        const QString shopEasy = QStringLiteral(
            "Modellieren Sie ein Klassendiagramm zum Thema Onlineshop. Es gibt die Klassen Kunde (Attribute kundenNr, "
            "name, email; Methode bestellen), Bestellung (bestellNr, datum; Methode summe), Bestellposition (menge, "
            "preis) und Artikel (artikelNr, bezeichnung, preis). ") + shopRelations;
        // Beyond easy the class list is gone and the counts stand in for it. Kunde has kundenNr,
        // name and email plus bestellen, hence 3 attributes and 1 method. A kind with no members
        // is left out, so Bestellposition is given with 2 attributes and no word about methods.
        const QString shopHarder = QStringLiteral("Modellieren Sie ein Klassendiagramm zum Thema Onlineshop. ") +
                                   shopRelations + kDerive +
                                   QStringLiteral(" Erwartet werden: Kunde mit 3 Attributen und 1 Methode; Bestellung mit "
                                                  "2 Attributen und 1 Methode; Bestellposition mit 2 Attributen; Artikel "
                                                  "mit 3 Attributen.");
        QTest::newRow("Onlineshop easy") << "Onlineshop" << InstructorDifficulty::easy << shopEasy;
        // Medium and hard share one text; they differ in the start diagram, not in the wording.
        QTest::newRow("Onlineshop medium") << "Onlineshop" << InstructorDifficulty::medium << shopHarder;
        QTest::newRow("Onlineshop hard") << "Onlineshop" << InstructorDifficulty::hard << shopHarder;
        // Kurs keeps its bracketed members at every level that uses this text. Because kursNr and
        // titel are still named, the medium row below gives counts for Person, Schüler and Lehrer
        // but none for Kurs.
        const QString schoolRelations = QStringLiteral(
            "Zusätzlich gibt es die Klasse Kurs (kursNr, titel). Ein Lehrer leitet einen oder mehrere Kurse; jeder Kurs "
            "wird von genau einem Lehrer geleitet. Ein Schüler besucht beliebig viele Kurse, und ein Kurs wird von "
            "beliebig vielen Schülern besucht.");
        QTest::newRow("Schule easy")
            << "Schule" << InstructorDifficulty::easy
            << QStringLiteral("Modellieren Sie ein Klassendiagramm zum Thema Schule. Die abstrakte Klasse Person (name, "
                              "geburtstag; Methode vorstellen) hat die Kinder Schüler (matrikelNr; Methode anmelden) und "
                              "Lehrer (kürzel; Methode benoten). Schüler und Lehrer sind Personen. ") + schoolRelations;
        QTest::newRow("Schule medium")
            << "Schule" << InstructorDifficulty::medium
            << QStringLiteral("Modellieren Sie ein Klassendiagramm zum Thema Schule. Schüler und Lehrer sind Personen. ") +
                   schoolRelations + kDerive +
                   QStringLiteral(" Erwartet werden: Person mit 2 Attributen und 1 Methode; Schüler mit 1 Attribut und 1 "
                                  "Methode; Lehrer mit 1 Attribut und 1 Methode.");
        // The text still names berechne for the two price classes, so the counts cover Warenkorb
        // alone: kundenNr is its 1 attribute, berechneSumme and setzeStrategie are its 2 methods.
        QTest::newRow("Strategy Preis")
            << "Strategy Preis" << InstructorDifficulty::hard
            << QStringLiteral("Modellieren Sie das Entwurfsmuster Strategy am Beispiel einer Preisberechnung. Die Klassen "
                              "Normalpreis und Rabattpreis setzen Preisstrategie um (jeweils Methode berechne). Der "
                              "Warenkorb nutzt genau eine Preisstrategie und kann sie zur Laufzeit wechseln. Jede "
                              "Preisstrategie gehört zu genau einem Warenkorb.") + kDerive +
                   QStringLiteral(" Erwartet werden: Warenkorb mit 1 Attribut und 2 Methoden.");
        QTest::newRow("Factory Method")
            << "Factory Method" << InstructorDifficulty::hard
            << QStringLiteral("Modellieren Sie das Entwurfsmuster Factory Method für Dokumente. Die Klasse PdfErzeuger "
                              "ist eine spezielle Art von DokumentErzeuger und erzeugt PdfDokument. PdfDokument setzt "
                              "Dokument um. DokumentErzeuger erzeugt Dokumente.") + kDerive +
                   QStringLiteral(" Erwartet werden: DokumentErzeuger mit 1 Methode; PdfErzeuger mit 1 Methode; Dokument "
                                  "mit 1 Methode; PdfDokument mit 1 Methode.");
    }

    // Tests the text in two stages: first the scrubbed scenario prompt on its own, then the
    // finished prompt with the counts appended. If just the second comparison fails, the fault
    // lies in the counts or in how the scenario was chosen. An easy row has no counts, and section
    // then returns the whole expected text.
    void givenScenarioPrompts()
    {
        QFETCH(QString, title);
        QFETCH(InstructorDifficulty, difficulty);
        QFETCH(QString, prompt);
        // The scrub gives the text up to the counts, which follow from the solution.
        QCOMPARE(ClassDiagramExerciseGenerator::scrubSolutionHints(scenario(title).prompt, difficulty),
                 prompt.section(QStringLiteral(" Erwartet werden: "), 0, 0));
        // The flag that selects the pattern catalogue is derived from the title: the two pattern
        // rows have a space in it, Onlineshop and Schule have none. A new row has to fit this rule
        // or it is looked up in the wrong catalogue.
        const bool pattern = title.contains(QLatin1Char(' '));
        QCOMPARE(make(5, difficulty, title, pattern).prompt, prompt);
    }

    // The expected texts list classes, elements and relations in sorted order, whatever order the
    // scenario stores them in. Members keep their own order inside the braces, attributes before
    // methods, and a method shows its brackets even without parameters.
    void givenScenarioSummaries_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("summary");
        QTest::newRow("Onlineshop")
            << "Onlineshop"
            << QStringLiteral(
                   "Klassen: Artikel, Bestellposition, Bestellung, Kunde\nElemente: Artikel{artikelNr:int, "
                   "bezeichnung:String, preis:double}; Bestellposition{menge:int, preis:double}; Bestellung{bestellNr:int, "
                   "datum:Date, summe():double}; Kunde{kundenNr:int, name:String, email:String, bestellen():void}\n"
                   "Beziehungen: Assoziation: Bestellposition→Artikel; Assoziation: Kunde→Bestellung; Komposition: "
                   "Bestellung→Bestellposition");
        QTest::newRow("Strategy Preis")
            << "Strategy Preis"
            << QStringLiteral("Klassen: Normalpreis, Preisstrategie, Rabattpreis, Warenkorb\nElemente: "
                              "Normalpreis{berechne(betrag:double):double}; Preisstrategie{berechne(betrag:double):double}; "
                              "Rabattpreis{berechne(betrag:double):double}; Warenkorb{kundenNr:int, berechneSumme():double, "
                              "setzeStrategie(strategie:Preisstrategie):void}\nBeziehungen: Assoziation: "
                              "Warenkorb→Preisstrategie; Vererbung: Normalpreis→Preisstrategie; Vererbung: "
                              "Rabattpreis→Preisstrategie");
        // Here the two sorted lists disagree on purpose. Among the classes Dokument comes before
        // DokumentErzeuger, but among the elements DokumentErzeuger{ comes before Dokument{,
        // because the finished entries are compared and the letter E sorts before the brace.
        QTest::newRow("Factory Method")
            << "Factory Method"
            << QStringLiteral("Klassen: Dokument, DokumentErzeuger, PdfDokument, PdfErzeuger\nElemente: "
                              "DokumentErzeuger{erzeugeDokument():Dokument}; Dokument{oeffnen():void}; "
                              "PdfDokument{oeffnen():void}; PdfErzeuger{erzeugeDokument():Dokument}\nBeziehungen: "
                              "Abhängigkeit: DokumentErzeuger→Dokument; Vererbung: PdfDokument→Dokument; Vererbung: "
                              "PdfErzeuger→DokumentErzeuger");
    }

    // Works on the scenario document itself, so neither a seed nor stripping has a part in the
    // result.
    void givenScenarioSummaries()
    {
        QFETCH(QString, title);
        QFETCH(QString, summary);
        QCOMPARE(ClassDiagramExerciseGenerator::summary(scenario(title).document), summary);
    }

    // Covers the input a learner can leave behind: no classes at all, blank names and types, and a
    // relation whose target is gone. With no members in the document the line with the elements is
    // left out altogether, while the other two lines stay with nothing after the colon.
    void summaryOfOddDocuments()
    {
        QCOMPARE(ClassDiagramExerciseGenerator::summary({}), QStringLiteral("Klassen: \nBeziehungen: "));
        ClassDiagramDocument d;
        ClassMember m;
        m.kind = ClassMemberKind::method;
        m.name = QStringLiteral("f");
        // A type of blanks counts as no type, so no colon follows the method in the summary.
        m.type = QStringLiteral("  ");
        // The three parameters give f(a,b:int): the first has a blank type and shows its name
        // alone, the second is blank in both parts and vanishes without leaving a comma, the third
        // shows both parts.
        m.parameters = {{QStringLiteral("a"), QStringLiteral(" ")}, {QStringLiteral(" "), QString()},
                        {QStringLiteral("b"), QStringLiteral("int")}};
        // The classes are stored as b, A and come out as A, b. Class b has no members and so
        // appears among the classes but not among the elements.
        d.classes = {UmlClass(QStringLiteral("c1"), QStringLiteral("b"), {}, false, false, QList<ClassMember>{}),
                     UmlClass(QStringLiteral("c2"), QStringLiteral("A"), {}, false, false, QList<ClassMember>{m})};
        ClassRelation r;
        r.fromId = QStringLiteral("c2");
        // No class has this id, and the summary writes a question mark for the missing end instead
        // of dropping the relation. The realization is worded as Vererbung like an inheritance.
        r.toId = QStringLiteral("gone");
        r.kind = ClassRelationKind::realization;
        d.relations = {r};
        QCOMPARE(ClassDiagramExerciseGenerator::summary(d),
                 QStringLiteral("Klassen: A, b\nElemente: A{f(a,b:int)}\nBeziehungen: Vererbung: A→?"));
    }

    // Each exercise is generated twice in a row, so state carried over from one call to the next
    // would show up as a difference. The seeds include zero and a negative number, and the
    // variants cover a drawn difficulty, a given one, a given title and the patterns.
    void sameSeedSameExercise()
    {
        for (int seed : {0, 1, 17, 4242, -9}) {
            for (auto difficulty : {std::optional<InstructorDifficulty>(), std::optional(InstructorDifficulty::easy),
                                    std::optional(InstructorDifficulty::medium)}) {
                QVERIFY(same(make(seed, difficulty), make(seed, difficulty)));
                QVERIFY(same(make(seed, difficulty, QStringLiteral("Bahn")), make(seed, difficulty, QStringLiteral("Bahn"))));
            }
            QVERIFY(same(make(seed, {}, {}, true), make(seed, {}, {}, true)));
        }
    }

    // Exams regenerate stored tasks: these exercises must come out alike in every later release.
    void generatedExercisesStayFrozen_data()
    {
        // The start column holds the summary of the start diagram, then a bar and the title. Any
        // change to the number, order or range of the draws, or to the order of the scenarios, can
        // alter these rows, even if every other test still passes.
        QTest::addColumn<int>("seed");
        QTest::addColumn<std::optional<InstructorDifficulty>>("difficulty");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("start");
        // The relations are empty here, which leaves two spaces in front of the bar: one from the
        // summary and one from the separator.
        QTest::newRow("1 any")
            << 1 << std::optional<InstructorDifficulty>() << QString()
            << QStringLiteral("Klassen: Hub, Lampe\nElemente: Hub{ipAdresse:String, firmware:String, verbinden():boolean}; "
                              "Lampe{helligkeit:int, farbe:String}\nBeziehungen:  | SmartHome");
        // Set against the full shop summary above, one thing is missing: the composition from
        // Bestellung to Bestellposition. All four classes and their members are still there, as
        // easy requires.
        QTest::newRow("2 easy Onlineshop")
            << 2 << std::optional(InstructorDifficulty::easy) << "Onlineshop"
            << QStringLiteral("Klassen: Artikel, Bestellposition, Bestellung, Kunde\nElemente: Artikel{artikelNr:int, "
                              "bezeichnung:String, preis:double}; Bestellposition{menge:int, preis:double}; "
                              "Bestellung{bestellNr:int, datum:Date, summe():double}; Kunde{kundenNr:int, name:String, "
                              "email:String, bestellen():void}\nBeziehungen: Assoziation: Bestellposition→Artikel; "
                              "Assoziation: Kunde→Bestellung | Onlineshop");
        QTest::newRow("3 medium")
            << 3 << std::optional(InstructorDifficulty::medium) << QString()
            << QStringLiteral("Klassen: Auftrag, Kunde, Paket\nElemente: Auftrag{auftragNr:int, datum:Date, "
                              "gesamtgewicht():double}; Kunde{name:String, adresse:String}; Paket{sendungsNr:String, "
                              "gewicht:double}\nBeziehungen: Assoziation: Kunde→Auftrag; Komposition: Auftrag→Paket | "
                              "Lieferdienst");
        QTest::newRow("4 easy")
            << 4 << std::optional(InstructorDifficulty::easy) << QString()
            << QStringLiteral("Klassen: Fahrzeug, Kunde, Standort, Vertrag\nElemente: Fahrzeug{kennzeichen:String, "
                              "kilometer:int}; Kunde{kundenNr:int, name:String, fuehrerschein:String}; "
                              "Standort{adresse:String}; Vertrag{beginn:Date, ende:Date, preis():double}\nBeziehungen: "
                              "Assoziation: Kunde→Vertrag; Assoziation: Vertrag→Fahrzeug | Autovermietung");
    }

    void generatedExercisesStayFrozen()
    {
        QFETCH(int, seed);
        QFETCH(std::optional<InstructorDifficulty>, difficulty);
        QFETCH(QString, title);
        QFETCH(QString, start);
        // An empty cell means that no title was asked for. Passing the empty string on would be a
        // request for a scenario with that title, a different case from leaving the choice to the
        // seed.
        const DiagramExerciseSpec spec = make(seed, difficulty, title.isEmpty() ? std::nullopt : std::optional(title));
        // The title is added by hand because the summary does not contain it. Without it two
        // scenarios with equal remains could not be told apart.
        QCOMPARE(ClassDiagramExerciseGenerator::summary(doc(spec.startJson)) + QStringLiteral(" | ") +
                     QString::fromStdString(spec.startJson["title"].get<std::string>()),
                 start);
    }

    // Shows that the difficulty is the first number drawn from the seed and that it is drawn even
    // when the caller supplies one. If the draw were skipped for a given difficulty, every later
    // draw would shift by one and the scenario would change.
    void firstDrawAlwaysHappensAndPicksTheDifficulty()
    {
        for (int seed = 0; seed < 40; ++seed) {
            SeededRandom probe(seed);
            // The probe repeats the generator's first draw, a number from 0 to 2, and uses it as
            // an index. The order of kInstructorDifficulties is therefore part of what a seed
            // means and cannot be rearranged freely.
            const InstructorDifficulty drawn = kInstructorDifficulties[static_cast<std::size_t>(probe.nextInt(3))];
            // A given difficulty still consumes the first draw, so a seed whose draw matches it
            // gives the same exercise as no difficulty at all.
            QVERIFY2(same(make(seed, std::nullopt), make(seed, drawn)), qPrintable(QString::number(seed)));
        }
    }

    // Asks for easy and still expects a hard task: an empty start, the title kept, and a prompt
    // with the sentence that easy prompts lack.
    void designPatternsAreAlwaysHard()
    {
        QSet<QString> patternTitles;
        for (const ClassScenario &s : ClassScenarios::patterns())
            patternTitles.insert(s.title());
        QSet<QString> seen;
        for (int seed = 0; seed < 60; ++seed) {
            // The {} is the absent title, so the seed picks the pattern; true switches to the
            // pattern catalogue.
            const DiagramExerciseSpec spec = make(seed, InstructorDifficulty::easy, {}, true);
            const ClassDiagramDocument start = doc(spec.startJson);
            QVERIFY(start.classes.isEmpty() && start.relations.isEmpty());
            QCOMPARE(start.title, doc(spec.expectedJson).title);
            QVERIFY(patternTitles.contains(start.title));
            QVERIFY(spec.prompt.contains(kDerive));
            seen.insert(start.title);
        }
        // Sixty seeds have to reach at least nine different patterns, which a draw stuck on a few
        // entries would not manage.
        QVERIFY(seen.size() > 8);
        const DiagramExerciseSpec strategy = make(3, InstructorDifficulty::easy, QStringLiteral("Strategy Preis"), true);
        QCOMPARE(doc(strategy.startJson).toJson().dump(),
                 std::string(R"({"title":"Strategy Preis","classes":[],"relations":[]})"));
    }

    // Follows the choice of a scenario by title: an exact title, one with blanks around it that
    // are trimmed, and one that is unknown and falls back to the draw.
    void scenarioByTitleOrFallback()
    {
        QCOMPARE(doc(make(8, InstructorDifficulty::hard, QStringLiteral("Onlineshop")).expectedJson).title,
                 QStringLiteral("Onlineshop"));
        QCOMPARE(doc(make(8, InstructorDifficulty::hard, QStringLiteral(" Theater ")).expectedJson).title,
                 QStringLiteral("Theater"));
        // An unknown title: the scenario at the index drawn for it.
        for (int seed : {8, 9}) {
            // The probe makes the same two draws in the same order as the generator: the
            // difficulty out of 3 first, then the index out of 30. Without the first, unused draw
            // the index would come from the wrong number. The bound also means that the domain
            // list needs at least 30 entries for the lookup to stay in range.
            SeededRandom probe(seed);
            probe.nextInt(3);
            const QString drawn = ClassScenarios::domain()[probe.nextInt(30)].title();
            QCOMPARE(doc(make(seed, InstructorDifficulty::hard, QStringLiteral("Zoo")).expectedJson).title, drawn);
        }
        // A pattern title asked of the domain catalogue is unknown there too.
        QVERIFY(doc(make(8, InstructorDifficulty::hard, QStringLiteral("Strategy Preis")).expectedJson).title !=
                QStringLiteral("Strategy Preis"));
    }

    void avoidedTitlesAreSkipped()
    {
        QSet<QString> all;
        for (const ClassScenario &s : ClassScenarios::domain())
            all.insert(s.title());
        // With every title but one avoided, the generator has a single scenario left and has to
        // land on it for all ten seeds. A generator that merely drew again a few times would
        // sooner or later return an avoided title.
        QSet<QString> avoid = all;
        avoid.remove(QStringLiteral("Museum"));
        for (int seed = 0; seed < 10; ++seed)
            QCOMPARE(doc(make(seed, InstructorDifficulty::hard, {}, false, avoid).expectedJson).title, "Museum");
        // Avoiding everything avoids nothing.
        QVERIFY(all.contains(doc(make(1, InstructorDifficulty::hard, {}, false, all).expectedJson).title));
    }

    // The expected diagram is the untouched catalogue document plus the task text and the marks on
    // its members. The test takes these additions away again and then demands the same JSON, so a
    // piece lost or altered on the way is noticed.
    void expectedIsTheWholeScenario()
    {
        for (int seed = 0; seed < 30; ++seed) {
            const DiagramExerciseSpec spec = make(seed, {});
            ClassDiagramDocument expected = doc(spec.expectedJson);
            // Beyond easy the members also carry what the text states of them.
            for (UmlClass &c : expected.classes)
                for (ClassMember &m : c.members)
                    m.nameStated = m.typeStated = m.parametersStated = true;
            // Compared before it is cleared on the next line: the document carries the prompt
            // along for the later check of a learner's answer.
            QCOMPARE(expected.taskText, spec.prompt);
            expected.taskText.clear();
            // Comparing the dumps also covers positions, ids and the order of the entries, which
            // the summary on the next line does not show.
            QCOMPARE(expected.toJson().dump(), scenario(expected.title).document.toJson().dump());
            QCOMPARE(spec.solutionSummary, ClassDiagramExerciseGenerator::summary(expected));
        }
    }

    // Feeds markStatedMembers a text with words that look like members but are not. Ort occurs as
    // a noun in a plain sentence, and aus is merely the split-off part of a verb; neither may
    // count as stated.
    void membersStatedByTheText()
    {
        ClassDiagramDocument d;
        d.classes = {UmlClass(QStringLiteral("c1"), QStringLiteral("Station"), {}, false, false, QList<ClassMember>{})};
        // This is a reference into the document, so the members appended below, and the marks set
        // later, are seen through both names.
        QList<ClassMember> &members = d.classes[0].members;
        for (const char *name : {"temperatur", "ort", "berechne", "anmelden", "benachrichtigen", "aus", "getInstanz"}) {
            ClassMember m;
            m.name = QString::fromLatin1(name);
            // The size is read before the append, so the first two names become attributes and the
            // five after them methods.
            m.kind = members.size() < 2 ? ClassMemberKind::attribute : ClassMemberKind::method;
            members.append(m);
        }
        ClassDiagramExerciseGenerator::markStatedMembers(
            d, QStringLiteral("Es gibt die Station (Attribut temperatur vom Typ double; Methode berechne mit Parameter "
                              "betrag vom Typ double und Rückgabe double; Methoden anmelden mit Parameter b vom Typ int "
                              "und benachrichtigen). Sie hat einen Ort und löst Alarme aus. Von ihr gibt es ein Objekt, "
                              "das die Methode getInstanz liefert."));
        QStringList stated;
        // Writes three digits after each name: whether the name, the type and the parameters are
        // stated. For example anmelden:101 has its name and its parameter b in the text but no
        // return type.
        for (const ClassMember &m : members)
            stated << m.name + QLatin1Char(':') + QString::number(m.nameStated) + QString::number(m.typeStated) +
                          QString::number(m.parametersStated);
        // The attribute temperatur gets 1 in the last place although an attribute has no
        // parameters. The method getInstanz is recognised by the words in front of it, outside the
        // brackets after the class, and has its name stated but nothing more.
        QCOMPARE(stated, QStringList({"temperatur:111", "ort:000", "berechne:111", "anmelden:101", "benachrichtigen:100",
                                      "aus:000", "getInstanz:100"}));
    }

    // Beyond easy the text no longer lists the members: a model with other member names of the
    // same kinds is right, and a member too few is reported by kind.
    void membersBeyondEasyCountByKind()
    {
        const ClassDiagramDocument solution = scenario(QStringLiteral("Fitnessstudio")).document;
        ClassDiagramDocument learner = solution;
        // Every name and type becomes different from the solution while the number of attributes
        // and methods in each class stays as it was. What the checker accepts below is thus
        // accepted by count alone.
        for (UmlClass &c : learner.classes)
            for (ClassMember &m : c.members)
                m.name = QStringLiteral("x") + m.name, m.type = QStringLiteral("String");
        for (const InstructorDifficulty level : {InstructorDifficulty::medium, InstructorDifficulty::hard}) {
            const ClassDiagramDocument expected = doc(make(1, level, QStringLiteral("Fitnessstudio")).expectedJson);
            QVERIFY(ClassDiagramExerciseChecker::check(expected, learner).solved());
            ClassDiagramDocument fewer = learner;
            // Attributes stand before methods, so taking the first member removes an attribute and
            // taking the last removes a method. This is why the feedback names one kind for each
            // class.
            fewer.classes[0].members.removeFirst();
            fewer.classes[1].members.removeLast();
            const DiagramExerciseCheckResult r = ClassDiagramExerciseChecker::check(expected, fewer);
            QCOMPARE(r.parts[1].given, QStringLiteral("Mitglied: fehlt 1 Attribut · Kurs: fehlt 1 Methode"));
            QVERIFY(!r.parts[1].ok);
        }
        // The same renamed model fails at easy, where the text lists the members and the names are
        // part of the task.
        const ClassDiagramDocument easy = doc(make(1, InstructorDifficulty::easy, QStringLiteral("Fitnessstudio")).expectedJson);
        QVERIFY(!ClassDiagramExerciseChecker::check(easy, learner).parts[1].ok);

        // Where the text still names members, the names count and the types do not (nor does
        // the feedback name them).
        const ClassDiagramDocument schule = doc(make(1, InstructorDifficulty::medium, QStringLiteral("Schule")).expectedJson);
        ClassDiagramDocument drawn = scenario(QStringLiteral("Schule")).document;
        // Class 3 is Kurs and its first member is kursNr, which the text still names at medium.
        // The wrong type is accepted because the text does not state it; the wrong name two lines
        // further on is not.
        drawn.classes[3].members[0].type = QStringLiteral("String");
        QVERIFY(ClassDiagramExerciseChecker::check(schule, drawn).solved());
        drawn.classes[3].members[0].name = QStringLiteral("nummer");
        QCOMPARE(ClassDiagramExerciseChecker::check(schule, drawn).parts[1].given, QStringLiteral("Kurs: fehlt kursNr"));
    }

    // Sorts each easy start into one of three shapes: two or three members gone, one or two
    // relations blanked, or one or two relations gone. The first two may lose one relation
    // besides. No class may go, and the classes keep their order and ids.
    void easyKeepsEveryClassAndTakesALittle()
    {
        QSet<QString> shapes;
        for (int seed = 0; seed < 300; ++seed) {
            const DiagramExerciseSpec spec = make(seed, InstructorDifficulty::easy);
            const ClassDiagramDocument expected = doc(spec.expectedJson);
            const ClassDiagramDocument start = doc(spec.startJson);
            QCOMPARE(start.classes.size(), expected.classes.size());
            for (qsizetype i = 0; i < start.classes.size(); ++i)
                QCOMPARE(start.classes[i].id, expected.classes[i].id);

            const int membersGone = memberCount(expected) - memberCount(start);
            const qsizetype relationsGone = expected.relations.size() - start.relations.size();
            int blanked = 0;
            // Relations are matched by id and not by position, since a removed one shifts those
            // after it. Each relation left over must exist in the solution with its kind
            // unchanged.
            for (const ClassRelation &r : start.relations) {
                const ClassRelation *was = nullptr;
                for (const ClassRelation &e : expected.relations)
                    was = e.id == r.id ? &e : was;
                QVERIFY(was);
                QCOMPARE(r.kind, was->kind);
                // A relation is either untouched or has both multiplicities and the label emptied
                // together. One that had no texts to begin with looks untouched and is not counted
                // as blanked.
                if (r.fromMult != was->fromMult || r.toMult != was->toMult || r.label != was->label) {
                    QVERIFY(r.fromMult.isEmpty() && r.toMult.isEmpty() && r.label.isEmpty());
                    ++blanked;
                }
            }
            QString shape;
            // The members are asked about first because the shapes overlap: a start that lost
            // members may also lack a relation, and would be taken for the wrong shape if the
            // relations were looked at first.
            if (membersGone > 0) {
                QVERIFY(membersGone == 2 || membersGone == 3);
                QVERIFY(relationsGone <= 1 && blanked == 0);
                shape = QStringLiteral("members");
            } else if (blanked > 0) {
                QVERIFY(blanked <= 2 && relationsGone <= 1);
                shape = QStringLiteral("blanked");
            } else {
                QVERIFY(relationsGone == 1 || relationsGone == 2);
                shape = QStringLiteral("relations");
            }
            shapes.insert(shape);
        }
        // All three shapes have to turn up within the 300 seeds, so a shape that is never drawn
        // fails here even though each single start was in order.
        QCOMPARE(shapes.size(), 3);
    }

    // Medium removes one or two classes together with everything attached to them. Two go only if
    // the solution has more than three classes, so a small diagram is not emptied too far.
    void mediumTakesClassesWithTheirRelations()
    {
        QSet<int> removedCounts;
        for (int seed = 0; seed < 300; ++seed) {
            const DiagramExerciseSpec spec = make(seed, InstructorDifficulty::medium);
            const ClassDiagramDocument expected = doc(spec.expectedJson);
            const ClassDiagramDocument start = doc(spec.startJson);
            const qsizetype removed = expected.classes.size() - start.classes.size();
            QVERIFY(removed == 1 || removed == 2);
            if (removed == 2)
                QVERIFY(expected.classes.size() > 3);
            removedCounts.insert(int(removed));
            // The members missing from the start are exactly those of the classes that went, so a
            // class that stays has not lost any.
            QCOMPARE(memberCount(start),
                     memberCount(expected) - [&] {
                         int n = 0;
                         for (const UmlClass &c : expected.classes)
                             n += start.classById(c.id) ? 0 : int(c.members.size());
                         return n;
                     }());
            // Counts the relations with at least one end in a removed class. If Bestellposition
            // leaves the shop, 2 of its 3 relations touch it and have to go with it.
            qsizetype touching = 0;
            for (const ClassRelation &r : expected.relations)
                touching += (!start.classById(r.fromId) || !start.classById(r.toId)) ? 1 : 0;
            for (const ClassRelation &r : start.relations)
                QVERIFY(start.classById(r.fromId) && start.classById(r.toId));
            const qsizetype gone = expected.relations.size() - start.relations.size();
            // One relation between remaining classes may be taken as well. In the shop example 2
            // or 3 relations are then missing, and no other number is accepted.
            QVERIFY(gone == touching || gone == touching + 1);
        }
        QCOMPARE(removedCounts, (QSet<int>{1, 2}));
    }

    // Uses the strategy pattern because it has an interface next to three ordinary classes, and
    // calls strip directly since the generator would treat a pattern as hard.
    void mediumNeverTakesAnInterface()
    {
        const ClassDiagramDocument strategy = scenario(QStringLiteral("Strategy Preis")).document;
        for (int seed = 0; seed < 50; ++seed) {
            // strip changes the document it is given, so each seed starts from a new copy.
            ClassDiagramDocument d = strategy;
            SeededRandom random(seed);
            ClassDiagramExerciseGenerator::strip(d, InstructorDifficulty::medium, random);
            QVERIFY(d.classById(QStringLiteral("i1")));
            QCOMPARE(d.classes.size(), 3);  // three candidates: never two of them
        }
        // Interfaces only: stripped as for easy, so every class stays.
        ClassDiagramDocument onlyInterfaces = strategy;
        onlyInterfaces.classes = {strategy.classes[1]};
        // The relations led to classes that are no longer in this document, so they are cleared to
        // leave a consistent one.
        onlyInterfaces.relations.clear();
        SeededRandom random(1);
        ClassDiagramExerciseGenerator::strip(onlyInterfaces, InstructorDifficulty::medium, random);
        QCOMPARE(onlyInterfaces.classes.size(), 1);
    }

    // Runs each level on a document with nothing to remove and on one with a single class without
    // members, where a draw among candidates has few or none to choose from.
    void strippingCopesWithBareDocuments()
    {
        for (InstructorDifficulty level : kInstructorDifficulties) {
            for (int seed = 0; seed < 10; ++seed) {
                ClassDiagramDocument empty;
                SeededRandom random(seed);
                ClassDiagramExerciseGenerator::strip(empty, level, random);
                QVERIFY(empty.classes.isEmpty() && empty.relations.isEmpty());
                ClassDiagramDocument single;
                single.classes = {UmlClass(QStringLiteral("c1"), QStringLiteral("K"), {}, false, false,
                                           QList<ClassMember>{})};
                // The same random source goes on from wherever the empty document left it, so the
                // single class is stripped with later draws of the seed.
                ClassDiagramExerciseGenerator::strip(single, level, random);
                // The class may stay or go depending on the level; what matters is that the call
                // returns and adds nothing.
                QVERIFY(single.classes.size() <= 1);
            }
        }
    }

    // Looks at the start JSON as generated, without reading it back first. It holds the title and
    // two empty lists, and no task text that the learner's file would carry along.
    void hardStartsEmptyWithTheTitle()
    {
        const DiagramExerciseSpec spec = make(12, InstructorDifficulty::hard, QStringLiteral("Bibliothek"));
        QCOMPARE(spec.startJson.dump(), std::string(R"({"title":"Bibliothek","classes":[],"relations":[]})"));
    }

    // Without the assets the generator has to throw its own error type instead of returning an
    // empty exercise. The last line puts the assets back, because initTestCase is an ordinary
    // function when called like this.
    void noCatalogueIsAClearError()
    {
        diagramtest::dropSourceAssets();
        SeededRandom random(1);
        QVERIFY_THROWS_EXCEPTION(ClassScenarioError,
                                 ClassDiagramExerciseGenerator::generate(random, InstructorDifficulty::easy));
        initTestCase();
    }
};

// The class with Q_OBJECT is defined in a source file and not in a header, so its moc output has
// to be included below, after the class is complete.
VELTARO_TEST_MAIN(TestClassExercise)
#include "tst_class_exercise.moc"
