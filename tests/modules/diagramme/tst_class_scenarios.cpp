/*
 * Checks the shipped catalogue of UML class diagram exercises, and the parser that reads it, with
 * Qt Test. Two hand-written tables give the expected titles, classes and relation counts; the
 * tests compare them with ClassScenarios::domain() and ClassScenarios::patterns(), then hold the
 * scenarios to common rules on members, types, multiplicities and task texts. The tests on the two
 * lists mostly run twice, steered by a bool column that picks the list. The later tests feed small
 * JSON texts to ClassScenarios::parse() or swap the asset directory, which is why the directory is
 * set again before each test.
 */
#include "support/test_main.h"
#include "class_scenarios_test_util.h"
#include "modules/diagramme/models/class_check.h"
#include "modules/diagramme/models/class_exercise.h"
#include "modules/diagramme/models/diagram_label_norm.h"
#include "modules/diagramme/models/class_scenarios.h"
#include "services/quiz_assets.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <nlohmann/json.hpp>

namespace {

// Title, class names in document order (an abstract class marked "*", an interface "+"),
// and the number of associations, inheritances, compositions and dependencies.
struct Entry {
    // Title and class names are UTF-8 bytes ("Gerät" has an umlaut), so the comparisons decode
    // them with QString::fromUtf8.
    const char *title;
    const char *classes;
    // The relation tests depend on this order: {2, 0, 1, 0} for Onlineshop means two associations,
    // no inheritance, one composition and no dependency.
    int associations, inheritances, compositions, dependencies;
};

// Rows are matched to scenarios by index, so a scenario added, removed or moved in the catalogue
// needs the same change here. The totals in catalogueTotals() are the sums of these rows and must
// follow too.
const Entry kDomain[] = {
    {"Onlineshop", "Kunde Bestellung Bestellposition Artikel", 2, 0, 1, 0},
    {"Schule", "Person* Schueler Lehrer Kurs", 2, 2, 0, 0},
    {"Bibliothek", "Medium* Buch DVD Leser Ausleihe", 2, 2, 0, 0},
    {"Fahrzeuge", "Fahrzeug* PKW LKW Motor", 0, 2, 1, 0},
    {"Tiere", "Tier* Hund Katze Besitzer", 1, 2, 0, 0},
    {"Bank", "Kunde Konto Buchung", 1, 0, 1, 0},
    {"Sportverein", "Person* Spieler Trainer Mannschaft", 2, 2, 0, 0},
    {"Hotel", "Gast Buchung Zimmer", 2, 0, 0, 0},
    {"Musik", "Instrument* Gitarre Klavier Orchester", 1, 2, 0, 0},
    {"Universitaet", "Person* Student Professor Vorlesung Uebung", 2, 2, 1, 0},
    {"Restaurant", "Gast Bestellung Tisch Gericht", 3, 0, 0, 0},
    {"Streaming", "Medium* Film Serie Abonnement", 1, 2, 0, 0},
    {"SmartHome", "Gerät* Lampe Thermostat Hub", 0, 2, 1, 0},
    {"Flughafen", "Fluggesellschaft Flug Gate Passagier", 3, 0, 0, 0},
    {"Krankenhaus", "Person* Patient Arzt Behandlung", 2, 2, 0, 0},
    {"Fitnessstudio", "Mitglied Kurs Trainer Geraet", 2, 0, 1, 0},
    {"Autovermietung", "Kunde Vertrag Fahrzeug Standort", 2, 0, 1, 0},
    {"Lieferdienst", "Kunde Auftrag Fahrer Paket", 2, 0, 1, 0},
    {"Museum", "Exponat* Gemaelde Skulptur Ausstellung", 0, 2, 1, 0},
    {"Bahn", "Reisender Zug Wagen Bahnhof", 2, 0, 1, 0},
    {"Apotheke", "Kunde Rezept Medikament Apotheker", 3, 0, 0, 0},
    {"Cafeteria", "Gast Bestellung Gericht Tisch", 2, 0, 1, 0},
    {"Versicherung", "Police* Haftpflicht Hausrat Versicherungsnehmer", 1, 2, 0, 0},
    {"Eventplanung", "Veranstalter Event Ticket Location", 2, 0, 1, 0},
    {"Lagerverwaltung", "Lager Regal Artikel Lieferant", 2, 0, 1, 0},
    {"Immobilien", "Immobilie* Wohnung Buero Eigentuemer", 1, 2, 0, 0},
    {"Nachrichtenportal", "Autor Artikel Kommentar Rubrik", 2, 0, 1, 0},
    {"Fahrschule", "Person* Fahrschueler Fahrlehrer Fahrstunde", 2, 2, 0, 0},
    {"Theater", "Stueck Auffuehrung Schauspieler Saal", 3, 0, 0, 0},
    {"Projektmanagement", "Projekt Aufgabe Mitarbeiter Meilenstein", 1, 0, 2, 0},
};

// Matched by index like kDomain. Here an interface bears "+", and an inheritance count also covers
// the classes that implement it: Strategy Preis has two, for its two price strategies.
const Entry kPatterns[] = {
    {"Strategy Preis", "Warenkorb Preisstrategie+ Normalpreis Rabattpreis", 1, 2, 0, 0},
    {"Observer Wetter", "Wetterstation WetterBeobachter+ DisplayKonsole DisplayApp", 1, 2, 0, 0},
    {"Factory Method", "DokumentErzeuger* PdfErzeuger Dokument+ PdfDokument", 0, 2, 0, 1},
    {"Adapter Drucker", "ModernDrucker+ DruckerAdapter AlteDruckerAPI", 1, 1, 0, 0},
    {"Decorator Text", "TextKomponente+ EinfacherText TextDekorierer* FettDekorierer", 1, 3, 0, 0},
    {"Facade Bestellung", "BestellFassade LagerService ZahlungsService VersandService", 0, 0, 0, 3},
    {"Singleton Config", "AppConfig App", 1, 0, 0, 0},
    {"Command Editor", "Befehl+ SchreibBefehl LoeschBefehl Editor Tastenbindung", 3, 2, 0, 0},
    {"Strategy Sort", "Sortierer SortStrategie+ Aufsteigend Absteigend", 1, 2, 0, 0},
    {"Observer Boerse", "KursTicker KursBeobachter+ ChartView AlertService", 1, 2, 0, 0},
    {"Factory Nachricht", "NachrichtenErzeuger* EmailErzeuger Nachricht+ EmailNachricht", 0, 2, 0, 1},
    {"Adapter Zahlung", "ModernZahlung+ ZahlungsAdapter AlteZahlungsAPI", 1, 1, 0, 0},
    {"Decorator Getraenk", "Getraenk+ Kaffee GetraenkDekorierer* MilchDekorierer", 1, 3, 0, 0},
    {"Facade Heimkino", "HeimkinoFassade Beamer Soundanlage StreamingBox", 0, 0, 0, 3},
    {"Singleton Logger", "AppLogger Service", 1, 0, 0, 0},
    {"Command SmartHome", "Befehl+ LichtAnBefehl LichtAusBefehl Licht Fernbedienung", 3, 2, 0, 0},
};

// One row for each of the two catalogues.
void addCatalogueRows()
{
    // The column name must equal the variable name in QFETCH(bool, patterns), since Qt Test looks
    // the value up by that text.
    QTest::addColumn<bool>("patterns");
    QTest::newRow("domain") << false;
    QTest::newRow("patterns") << true;
}

// Rebuilds the notation of the tables from a document, so one string comparison covers names,
// order and both flags. A class flagged as abstract and as interface would give "*+", which no
// table row holds; an interface must therefore leave isAbstract unset.
QString classesOf(const ClassDiagramDocument &doc)
{
    QStringList out;
    for (const UmlClass &c : doc.classes)
        out << c.name + (c.isAbstract ? QStringLiteral("*") : QString()) + (c.isInterface ? QStringLiteral("+") : QString());
    return out.join(QLatin1Char(' '));
}

int count(const ClassDiagramDocument &doc, ClassRelationKind kind)
{
    return int(std::count_if(doc.relations.cbegin(), doc.relations.cend(),
                             [&](const ClassRelation &r) { return r.kind == kind; }));
}

// Holds what differs between the two catalogues as data, so that one loop can test both. Limits
// common to both, such as at most four members, stand in the loop itself.
struct Rules {
    int minMembers;
    QSet<QString> attributeTypes;
    // The class names count only for the pattern catalogue; a domain method has to return one of
    // the listed types.
    QSet<QString> returnTypes;  // besides the scenario's own class names
    // Both ends joined as "from/to". "/" stands for a relation with no multiplicity at either end;
    // a pair with one end filled, such as "1/", is in neither set and fails.
    QSet<QString> multiplicityPairs;
};

} // namespace

// Qt Test runs the private slots as tests, takes the rows of a test from the slot of the same name
// with _data added, and calls init() and cleanup() around every row.
class TestClassScenarios : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Needed before each row because missingAssetThrowsAndIsRetried() points the asset directory
    // at a temporary folder; without this, a test run after it could read the wrong catalogue.
    void init()
    {
        diagramtest::useSourceAssets();
    }

    // Qt Test calls this after a failed row as well, so a test that returns early through a
    // QVERIFY needs no clean-up of its own for the asset directory.
    void cleanup()
    {
        diagramtest::dropSourceAssets();
    }

    void catalogueHoldsTheNamedScenariosInOrder_data()
    {
        addCatalogueRows();
    }

    void catalogueHoldsTheNamedScenariosInOrder()
    {
        QFETCH(bool, patterns);
        const QList<ClassScenario> &list = patterns ? ClassScenarios::patterns() : ClassScenarios::domain();
        const Entry *entries = patterns ? kPatterns : kDomain;
        const qsizetype size = patterns ? std::size(kPatterns) : std::size(kDomain);
        // A failed QCOMPARE returns from the test, so past this line both lists have the same
        // length and the index below stays in range for both.
        QCOMPARE(list.size(), size);
        for (qsizetype i = 0; i < size; ++i) {
            const Entry &e = entries[i];
            const ClassDiagramDocument &doc = list[i].document;
            QCOMPARE(doc.title, QString::fromUtf8(e.title));
            QCOMPARE(classesOf(doc), QString::fromUtf8(e.classes));
            QCOMPARE(count(doc, ClassRelationKind::association), e.associations);
            QCOMPARE(count(doc, ClassRelationKind::inheritance), e.inheritances);
            QCOMPARE(count(doc, ClassRelationKind::composition), e.compositions);
            QCOMPARE(count(doc, ClassRelationKind::dependency), e.dependencies);
            // Catches relations of a kind the table has no column for. Onlineshop must have 2 + 0
            // + 1 + 0 = 3 relations; an extra aggregation would leave the four counts right but
            // make the size 4.
            QCOMPARE(doc.relations.size(), e.associations + e.inheritances + e.compositions + e.dependencies);
        }
    }

    void catalogueTotals()
    {
        // Tallies one catalogue by name. Relation kinds count relations, while the "classes" and
        // "with" keys count scenarios.
        const auto totals = [](const QList<ClassScenario> &list) {
            std::map<QString, int> t;
            for (const ClassScenario &s : list) {
                const ClassDiagramDocument &d = s.document;
                for (const ClassRelation &r : d.relations)
                    ++t[classEnumName(r.kind)];
                // The key carries the class count: Hotel with its three classes adds one to
                // "classes3".
                t["classes" + QString::number(d.classes.size())] += 1;
                // Adds 0 or 1 per scenario, however many abstract classes it has. The += creates
                // the key even when it adds 0, which is why the expected domain map must list
                // "withInterface" as 0.
                t["withAbstract"] += std::any_of(d.classes.cbegin(), d.classes.cend(), [](auto &c) { return c.isAbstract; });
                t["withInterface"] += std::any_of(d.classes.cbegin(), d.classes.cend(), [](auto &c) { return c.isInterface; });
            }
            return t;
        };
        const auto domain = totals(ClassScenarios::domain());
        // Whole maps are compared, so an unexpected key fails as well as a wrong number. Kinds
        // that do not occur, such as dependency, have no key and must not be listed with 0.
        QCOMPARE(domain, (std::map<QString, int>{{"association", 51}, {"inheritance", 28}, {"composition", 16},
                                                 {"classes3", 2}, {"classes4", 26}, {"classes5", 2},
                                                 {"withAbstract", 14}, {"withInterface", 0}}));
        const auto patterns = totals(ClassScenarios::patterns());
        QCOMPARE(patterns.at("inheritance"), 24);
        QCOMPARE(patterns.at("association"), 16);
        QCOMPARE(patterns.at("dependency"), 8);
        // count() asks whether the key exists, and does so without adding it; at() would throw for
        // a kind that never occurred.
        QCOMPARE(patterns.count("composition") + patterns.count("aggregation") + patterns.count("realization"), 0u);
        QCOMPARE(patterns.at("withInterface"), 12);
        QCOMPARE(patterns.at("withAbstract"), 4);

        // Titles must also differ between the two lists. A title repeated within one list is the
        // parser's concern, tested by the "title twice" row.
        QSet<QString> titles;
        for (const ClassScenario &s : ClassScenarios::domain())
            titles.insert(s.title());
        for (const ClassScenario &s : ClassScenarios::patterns())
            QVERIFY2(!titles.contains(s.title()), qPrintable(s.title()));
    }

    // The checker expects every class by name, so the text names each at every difficulty
    // (a plural such as "Bestellpositionen" names Bestellposition).
    void everyClassIsNamedInTheTaskText_data()
    {
        addCatalogueRows();
    }
    void everyClassIsNamedInTheTaskText()
    {
        QFETCH(bool, patterns);
        // \p{L} takes in umlauts, so "Gerät" stays one word instead of falling apart into "Ger"
        // and "t". Being static, the pattern is built once for both rows.
        static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}_]+"), QRegularExpression::UseUnicodePropertiesOption);
        // Misses are gathered and reported together at the end, so one run shows every scenario,
        // difficulty and class that needs a better text.
        QStringList unnamed;
        for (const ClassScenario &s : patterns ? ClassScenarios::patterns() : ClassScenarios::domain()) {
            for (const InstructorDifficulty level : kInstructorDifficulties) {
                // Pattern scenarios are judged on their hard text alone, domain scenarios on the
                // text of each difficulty.
                if (patterns && level != InstructorDifficulty::hard)
                    continue;
                QStringList words;
                // The loop has no step expression because it.next() in the body moves the iterator
                // on. The words come from the scrubbed prompt, so a name lost in scrubbing counts
                // as missing.
                for (auto it = word.globalMatch(ClassDiagramExerciseGenerator::scrubSolutionHints(s.prompt, level)); it.hasNext();)
                    words << diagramLabelKey(it.next().captured());
                for (const UmlClass &c : s.document.classes) {
                    const QString key = diagramLabelKey(c.name);
                    // Both sides went through diagramLabelKey(), so they compare in the same form.
                    // The word may be longer than the class name but not shorter: "Kunden" names
                    // Kunde, while "Kund" would not.
                    if (std::none_of(words.cbegin(), words.cend(), [&](const QString &w) { return w.startsWith(key); }))
                        unnamed << s.title() + u'/' + instructorDifficultyName(level) + u": " + c.name;
                }
            }
        }
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", ")));
    }

    // The shape the generator, the checker and the task texts rely on, for every scenario.
    void everyScenarioFollowsTheCatalogueRules_data()
    {
        addCatalogueRows();
    }

    void everyScenarioFollowsTheCatalogueRules()
    {
        QFETCH(bool, patterns);
        // Members run from one to four per class for patterns and from two to four for domain
        // scenarios. A new type or multiplicity in the catalogue has to be added to these sets
        // first.
        const Rules rules =
            patterns ? Rules{1,
                             {"String", "double", "int"},
                             {"void", "double", "String", "int"},
                             {"1/1", "*/1", "1/0..*", "0..1/1", "/"}}
                     : Rules{2,
                             {"int", "String", "Date", "double"},
                             {"void", "double", "boolean"},
                             {"1/1..*", "*/1", "*/*", "1/1", "1/*", "1/0..*", "/"}};
        const QString opening = patterns ? QStringLiteral("Modellieren Sie das Entwurfsmuster ")
                                         : QStringLiteral("Modellieren Sie ein Klassendiagramm zum Thema ");
        for (const ClassScenario &s : patterns ? ClassScenarios::patterns() : ClassScenarios::domain()) {
            const QByteArray where = s.title().toUtf8();
            const ClassDiagramDocument &doc = s.document;
            QVERIFY2(s.prompt.startsWith(opening), where);
            // Gathered before the members are looked at, since a method may return a class that
            // stands later in the same document.
            QSet<QString> names;
            for (const UmlClass &c : doc.classes)
                names.insert(c.name);
            for (const UmlClass &c : doc.classes) {
                // The explicit QByteArray makes the joined text convert to the const char* that
                // QVERIFY2 takes, even where Qt's string builder makes + yield a proxy object.
                QVERIFY2(c.members.size() >= rules.minMembers && c.members.size() <= 4, QByteArray(where + " " + c.name.toUtf8()));
                QVERIFY2(!c.boxWidth && !c.boxHeight, where);
                // Ids start with "i" for interfaces and "c" for other classes, abstract ones
                // included.
                QCOMPARE(c.id.startsWith(c.isInterface ? 'i' : 'c'), true);
                bool methodSeen = false;
                for (const ClassMember &m : c.members) {
                    const QByteArray at = QByteArray(where + " " + c.name.toUtf8() + "." + m.name.toUtf8());
                    QVERIFY2(!m.isAbstract, at);
                    // The flag is updated after this test, so the first method passes. For
                    // attribute, method, attribute, the third member finds methodSeen true and
                    // fails.
                    QVERIFY2(!(methodSeen && !m.isMethod()), at);  // attributes first
                    methodSeen = methodSeen || m.isMethod();
                    if (m.isMethod()) {
                        QCOMPARE(m.visibility, ClassVisibility::public_);
                        // A pattern method may also return a class of its own scenario, as a
                        // factory method needs to; the names of another scenario do not count.
                        QVERIFY2(rules.returnTypes.contains(m.type) || (patterns && names.contains(m.type)), at);
                    } else {
                        QCOMPARE(m.visibility, ClassVisibility::private_);
                        QVERIFY2(rules.attributeTypes.contains(m.type), at);
                    }
                }
            }
            for (const ClassRelation &r : doc.relations) {
                const QByteArray at = QByteArray(where + " " + r.id.toUtf8());
                QVERIFY2(!r.fromSide && !r.toSide, at);
                // Two filled ends "1" and "1..*" give "1/1..*"; two empty ends give "/".
                const QString pair = r.fromMult + QLatin1Char('/') + r.toMult;
                QVERIFY2(rules.multiplicityPairs.contains(pair), QByteArray(at + " " + pair.toUtf8()));
                // Inheritance and dependency carry no multiplicities, though "/" is in the set for
                // the other kinds too. Without this test, an inheritance marked "1/1" would pass.
                if (r.kind == ClassRelationKind::inheritance || r.kind == ClassRelationKind::dependency)
                    QVERIFY2(pair == QStringLiteral("/"), at);
            }
            // Its own solution is a fully right answer, with nothing to highlight.
            const DiagramExerciseCheckResult self = ClassDiagramExerciseChecker::check(doc, doc);
            QVERIFY2(self.solved(), where);
            QVERIFY2(ClassDiagramExerciseChecker::diffHighlight(doc, doc).isEmpty(), where);
            // Copies through JSON are equal, so the member order survives the generator's copy.
            QCOMPARE(ClassDiagramDocument::fromJson(doc.toJson()).toJson().dump(), doc.toJson().dump());
        }
    }

    // Spot checks of details the tables leave out: labels, positions, signatures and multiplicity
    // placement. The fixed indexes rely on the order that catalogueHoldsTheNamedScenariosInOrder()
    // pins, so classes[2] of the first domain scenario is Bestellposition.
    void givenScenarioDocumentsAsWritten()
    {
        const ClassDiagramDocument &shop = ClassScenarios::domain().first().document;
        QCOMPARE(shop.relations.first().label, QStringLiteral("auftragt"));
        QCOMPARE(shop.classes[2].position, QPointF(360, 280));
        const ClassDiagramDocument &schule = ClassScenarios::domain()[1].document;
        QCOMPARE(schule.classes[1].members[1].signatureLabel(), QStringLiteral("anmelden(kurs: Kurs)"));
        QCOMPARE(schule.relations[3].label, QStringLiteral("besucht"));
        const ClassDiagramDocument &factory = ClassScenarios::patterns()[2].document;
        QCOMPARE(factory.relations[2].label, QStringLiteral("erzeugt"));
        QCOMPARE(factory.classes[2].id, QStringLiteral("i1"));
        const ClassRelation &r = factory.relations[2];
        QCOMPARE(r.fromMultT, 0.18);
        QCOMPARE(r.toMultT, 0.82);
        QCOMPARE(r.fromMultSide, -1);
    }

    // Each row pairs a faulty catalogue with a fragment of the expected message. The fragment may
    // leave out the surroundings, as the test looks for it anywhere in the text.
    void malformedCatalogueIsRefusedWithItsPlace_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("message");
        // A smallest scenario that is valid by itself, so that in the "title twice" row the
        // repetition is the one fault.
        const QByteArray one = R"({"title":"A","prompt":"p","classes":[{"id":"c1","name":"K","x":0,"y":0}],"relations":[]})";
        // The JSON needs the explicit QByteArray: Qt Test stores a bare string literal as a
        // QString, which fits the message column but not this one.
        QTest::newRow("not JSON") << QByteArray("{") << "not JSON";
        QTest::newRow("no pattern list") << QByteArray(R"({"domain":[]})") << "\"patterns\" is not a list";
        QTest::newRow("title twice") << R"({"domain":[)" + one + "," + one + R"(],"patterns":[]})"
                                     << "the title \"A\" occurs twice";
        QTest::newRow("unknown kind")
            << QByteArray(R"({"domain":[{"title":"A","prompt":"p","classes":[{"id":"c1","name":"K","x":0,"y":0}],)"
                          R"("relations":[{"id":"r1","from":"c1","to":"c1","kind":"friendship"}]}],"patterns":[]})")
            << "domain[0] \"A\", relation r1: unknown relation kind \"friendship\"";
        QTest::newRow("dangling end")
            << QByteArray(R"({"domain":[{"title":"A","prompt":"p","classes":[],)"
                          R"("relations":[{"id":"r1","from":"c1","to":"c2","kind":"association"}]}],"patterns":[]})")
            << "an end names no class";
        // The attribute is a bare string. A list with the name alone, [["a"]], is accepted and
        // gets a default type, as defaultsOfTheCompactForm() shows.
        QTest::newRow("bad attribute")
            << QByteArray(R"({"domain":[{"title":"A","prompt":"p","classes":[{"id":"c1","name":"K","x":0,"y":0,)"
                          R"("attributes":["name"]}],"relations":[]}],"patterns":[]})")
            << "class c1: an attribute is [name, type]";
        // A number in quotes is refused, not converted, even though "0" would read as one.
        QTest::newRow("position as text")
            << QByteArray(R"({"domain":[{"title":"A","prompt":"p","classes":[{"id":"c1","name":"K","x":"0","y":0}],)"
                          R"("relations":[]}],"patterns":[]})")
            << "\"x\" is not a number";
        // 1e999 is well-formed JSON but above the largest double, about 1.8e308. The message must
        // therefore give the place and the number as written, and not say "not JSON".
        QTest::newRow("position beyond a double")
            << QByteArray(R"({"domain":[{"title":"A","prompt":"p","classes":[{"id":"c1","name":"K","x":1e999,"y":0}],)"
                          R"("relations":[]}],"patterns":[]})")
            << "domain[0] \"A\", classes[0], \"x\": the number 1e999 is out of range";
        // The path counts from zero and goes into nested lists: attributes[1][1] is the second
        // entry of the second attribute, ["b",-4e400]. The row also covers the negative side and
        // the pattern list.
        QTest::newRow("oversized number in a member list")
            << QByteArray(R"({"domain":[],"patterns":[{"title":"B","prompt":"p","classes":[{"id":"c1","name":"K","x":0,"y":0,)"
                          R"("attributes":[["a","int"],["b",-4e400]]}],"relations":[]}]})")
            << "patterns[0] \"B\", classes[0], attributes[1][1]: the number -4e400 is out of range";
        // The number itself is fine here and the text ends after it, so this must be reported as a
        // syntax error and not as a number out of range.
        QTest::newRow("cut short after a number") << QByteArray(R"({"domain":[{"title":"A","x":1)") << "not JSON";
    }

    void malformedCatalogueIsRefusedWithItsPlace()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, message);
        try {
            ClassScenarios::parse(json);
            // Reached when parse() accepts the text; QFAIL then records the failure and returns.
            // An exception of another type passes the catch below and fails the test too.
            QFAIL("no error");
        } catch (const ClassScenarioError &error) {
            const QString what = QString::fromUtf8(error.what());
            // The file name must lead the message even though the JSON here comes from memory.
            QVERIFY2(what.startsWith(QStringLiteral("class_scenarios.json: ")) && what.contains(message),
                     qPrintable(what));
        }
    }

    void defaultsOfTheCompactForm()
    {
        // Methods are written before attributes on purpose of the check: the attribute "a" must
        // still come out first, matching the rule that attributes precede methods. With no type
        // given, an attribute becomes String and a method void.
        const ClassScenarioCatalogue c = ClassScenarios::parse(
            R"({"domain":[],"patterns":[{"title":"T","prompt":"p","classes":[{"id":"i1","name":"I","x":1,"y":2,)"
            R"("interface":true,"methods":[["m"]],"attributes":[["a"]]}],"relations":[]}]})");
        const UmlClass &cls = c.patterns.first().document.classes.first();
        QVERIFY(cls.isInterface);
        QCOMPARE(cls.members.first().name, QStringLiteral("a"));
        QCOMPARE(cls.members.first().type, QStringLiteral("String"));
        QCOMPARE(cls.members.last().type, QStringLiteral("void"));
    }

    // The first load finds no file and must throw; the second, after the file is written, must
    // succeed. This holds only if a failed load is not remembered as the result.
    void missingAssetThrowsAndIsRetried()
    {
        QTemporaryDir empty;
        // The folder is deleted when this test returns, so the asset directory points at nothing
        // until it is set again.
        QuizAssets::setAssetDir(empty.path());
        QVERIFY_THROWS_EXCEPTION(ClassScenarioError, ClassScenarios::domain());
        QFile file(empty.filePath(QStringLiteral("class_scenarios.json")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"domain":[],"patterns":[]})");
        // QFile buffers writes, so the file has to be closed before the catalogue is read, or the
        // loader could find it empty.
        file.close();
        // Two empty lists are a valid catalogue. The empty result also shows that the new file was
        // read, since the shipped catalogue has thirty domain scenarios.
        QVERIFY(ClassScenarios::domain().isEmpty());
    }
};

VELTARO_TEST_MAIN(TestClassScenarios)
#include "tst_class_scenarios.moc"
