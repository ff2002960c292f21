/*
 * Checks the comparison of a learner's class diagram with its solution, in three parts: classes,
 * members and relations. Most tests start from the Onlineshop scenario held in shop, change a copy
 * and compare the given texts and the verdicts with literal values. The rest cover the keys and
 * display texts behind the comparison, the payload for the exam and the sets of ids to highlight.
 * The scenario is loaded once in initTestCase, so the tests must leave shop as it is.
 */
#include "support/test_main.h"
#include "class_scenarios_test_util.h"
#include "modules/diagramme/models/class_check.h"
#include "modules/diagramme/models/class_scenarios.h"

#include <QTest>

#include <functional>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::ordered_json;

// Returns a copy that the caller may edit. The title has to match exactly; qFatal ends the
// program, so there is no return after it.
ClassDiagramDocument scenarioDoc(const QString &title)
{
    for (const ClassScenario &s : ClassScenarios::domain()) {
        if (s.title() == title)
            return s.document;
    }
    qFatal("no scenario %s", qPrintable(title));
}

// Without multiplicities both stay empty, which the checker prints as a bare "/" at the end of the
// relation.
ClassRelation relation(const char *id, const char *from, const char *to, ClassRelationKind kind,
                       const char *fromMult = "", const char *toMult = "")
{
    ClassRelation r;
    r.id = QString::fromLatin1(id);
    r.fromId = QString::fromLatin1(from);
    r.toId = QString::fromLatin1(to);
    r.kind = kind;
    r.fromMult = QString::fromLatin1(fromMult);
    r.toMult = QString::fromLatin1(toMult);
    return r;
}

UmlClass plainClass(const char *id, const char *name)
{
    return UmlClass(QString::fromLatin1(id), QString::fromUtf8(name), {}, false, false, QList<ClassMember>{});
}

// Collects the given texts in the order of the parts, so a test can compare all three at once.
QStringList givens(const DiagramExerciseCheckResult &r)
{
    QStringList out;
    for (const DiagramPartScore &p : r.parts)
        out << p.given;
    return out;
}

} // namespace

using Edit = std::function<void(ClassDiagramDocument &)>;
// Lets the std::function be stored in a test data column, which keeps its values as QVariant.
Q_DECLARE_METATYPE(Edit)

class TestClassCheck : public QObject {
    Q_OBJECT

    ClassDiagramDocument shop;

private Q_SLOTS:
    // Runs once before the first test. The assets are set up before the scenario is looked up, and
    // a failed lookup ends the whole run.
    void initTestCase()
    {
        diagramtest::useSourceAssets();
        shop = scenarioDoc(QStringLiteral("Onlineshop"));
    }

    void cleanupTestCase()
    {
        diagramtest::dropSourceAssets();
    }

    void solutionAgainstItself()
    {
        const DiagramExerciseCheckResult r = ClassDiagramExerciseChecker::check(shop, shop);
        QCOMPARE(r.correct, 3);
        QCOMPARE(r.total, 3);
        QStringList labels, expected;
        for (const DiagramPartScore &p : r.parts)
            labels << p.label, expected << p.expected;
        QCOMPARE(labels, (QStringList{"Klassen", "Element", "Beziehungen"}));
        // Four classes, twelve members and three relations make up the full solution; these
        // numbers return in the cases below.
        QCOMPARE(givens(r), (QStringList{"4 ok", "12/12 ok", "3 ok"}));
        QCOMPARE(expected, (QStringList{"Kunde, Bestellung, Bestellposition, Artikel", "12 Attribute/Methoden",
                                        "Assoziation:artikel-bestellposition:1/*, Assoziation:bestellung-kunde:1..*/1, "
                                        "Komposition:bestellung->bestellposition:1/1..*"}));
    }

    void emptyDocuments()
    {
        // Nothing expected and nothing drawn counts as fully correct; zero of zero must not turn
        // into a failure.
        const DiagramExerciseCheckResult both = ClassDiagramExerciseChecker::check({}, {});
        QCOMPARE(both.correct, 3);
        QCOMPARE(givens(both), (QStringList{"0 ok", "0/0 ok", "0 ok"}));
        QCOMPARE(both.summary, QStringLiteral("Klassen: \nBeziehungen: "));

        const DiagramExerciseCheckResult nothingDrawn = ClassDiagramExerciseChecker::check(shop, {});
        QCOMPARE(nothingDrawn.correct, 0);
        // The first and third part sort what is missing, while the member part goes through the
        // classes in document order and reports a missing class once instead of naming each of its
        // members.
        QCOMPARE(givens(nothingDrawn),
                 (QStringList{"fehlt: Artikel, Bestellposition, Bestellung, Kunde",
                              "Kunde: Klasse fehlt · Bestellung: Klasse fehlt · Bestellposition: Klasse fehlt · Artikel: "
                              "Klasse fehlt",
                              "fehlt: Assoziation:artikel-bestellposition:1/*, Assoziation:bestellung-kunde:1..*/1, "
                              "Komposition:bestellung->bestellposition:1/1..*"}));
    }

    // Each case changes a copy of the solution; the three given texts and the verdicts follow.
    void variationsOfTheSolution_data()
    {
        // The edit is a function that content rows carry with them; it is run later, on a fresh
        // copy of the solution.
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<int>("correct");
        const QStringList allOk = {"4 ok", "12/12 ok", "3 ok"};

        // Case, outer blanks and the brackets typed after a method name make no difference, nor
        // does the case of a type.
        QTest::newRow("names through the label key") << Edit([](ClassDiagramDocument &d) {
            d.classes[0].name = QStringLiteral("kunde ");
            d.classes[0].members[2].name = QStringLiteral("Email");
            d.classes[0].members[2].type = QStringLiteral("string");
            d.classes[0].members[3].name = QStringLiteral("bestellen()");
        }) << allOk << 3;
        // The abstract flag and the position of a class are left out of the comparison too.
        QTest::newRow("labels, sides and visibility are not compared") << Edit([](ClassDiagramDocument &d) {
            d.relations[0].label = QStringLiteral("kauft");
            d.relations[0].fromSide = ClassPortSide::s;
            d.relations[1].toSide = ClassPortSide::w;
            d.classes[1].members[0].visibility = ClassVisibility::public_;
            d.classes[1].isAbstract = true;
            d.classes[1].position = {900, 900};
        }) << allOk << 3;
        // Name and kind still match, but the return type is part of a member's key, so the member
        // counts as missing.
        QTest::newRow("method without its return type") << Edit([](ClassDiagramDocument &d) {
            d.classes[0].members[3].type.clear();
        }) << QStringList{"4 ok", "Kunde: fehlt bestellen(): void", "3 ok"} << 2;
        QTest::newRow("extra members are neither counted nor reported") << Edit([](ClassDiagramDocument &d) {
            d.classes[2].members.append(d.classes[0].members[0]);
        }) << allOk << 3;
        // An association matches by the multiplicity at each class, whichever way it was drawn.
        QTest::newRow("association reversed with its multiplicities") << Edit([](ClassDiagramDocument &d) {
            std::swap(d.relations[0].fromId, d.relations[0].toId);
            std::swap(d.relations[0].fromMult, d.relations[0].toMult);
        }) << allOk << 3;
        QTest::newRow("association reversed, multiplicities at the wrong classes") << Edit([](ClassDiagramDocument &d) {
            std::swap(d.relations[0].fromId, d.relations[0].toId);
        }) << QStringList{"4 ok", "12/12 ok",
                          "fehlt: Assoziation:bestellung-kunde:1..*/1 · extra: Assoziation:bestellung-kunde:1/1..*"}
           << 2;
        // Both spellings mean the same range and share one key, and the blanks are trimmed.
        QTest::newRow("0..* for *") << Edit([](ClassDiagramDocument &d) {
            d.relations[2].fromMult = QStringLiteral(" 0..* ");
        }) << allOk << 3;
        // The lower bound matters: "1..*" rules out zero, so it gets a key of its own.
        QTest::newRow("1..* is not *") << Edit([](ClassDiagramDocument &d) {
            d.relations[2].fromMult = QStringLiteral("1..*");
        }) << QStringList{"4 ok", "12/12 ok",
                          "fehlt: Assoziation:artikel-bestellposition:1/* · extra: Assoziation:artikel-bestellposition:1/1..*"}
           << 2;
        QTest::newRow("composition the wrong way round") << Edit([](ClassDiagramDocument &d) {
            std::swap(d.relations[1].fromId, d.relations[1].toId);
        }) << QStringList{"4 ok", "12/12 ok",
                          "fehlt: Komposition:bestellung->bestellposition:1/1..* · extra: "
                          "Komposition:bestellposition->bestellung:1/1..*"}
           << 2;
        // All twelve members are found, yet the text lacks its "ok": an extra class fails the
        // member part too, which leaves only the relations correct.
        QTest::newRow("one class too many") << Edit([](ClassDiagramDocument &d) {
            d.classes.append(plainClass("c5", "Gutschein"));
        }) << QStringList{"extra: Gutschein", "12/12", "3 ok"} << 1;
        // One missing class costs all three parts here: the class itself, its members and the
        // relation that went with it.
        QTest::newRow("a class missing with its relation") << Edit([](ClassDiagramDocument &d) {
            d.classes.removeLast();
            d.relations.removeLast();
        }) << QStringList{"fehlt: Artikel", "Artikel: Klasse fehlt", "fehlt: Assoziation:artikel-bestellposition:1/*"}
           << 0;
        // Four members of Kunde and one of Bestellung are missing. The list follows document order
        // and stops after four, so the one of Bestellung is not shown.
        QTest::newRow("five members missing, four shown") << Edit([](ClassDiagramDocument &d) {
            d.classes[0].members.clear();
            d.classes[1].members.removeFirst();
        }) << QStringList{"4 ok",
                          "Kunde: fehlt kundenNr: int · Kunde: fehlt name: String · Kunde: fehlt email: String · "
                          "Kunde: fehlt bestellen(): void",
                          "3 ok"}
           << 2;
        // All three missing relations are listed, but the extra ones stop after two in sorted
        // order, which drops the one between Bestellposition and Kunde. A dependency is written
        // with a plain "-", its ends in alphabetical order.
        QTest::newRow("three missing and three extra relations, two extra shown") << Edit([](ClassDiagramDocument &d) {
            d.relations = {relation("x1", "c1", "c4", ClassRelationKind::dependency),
                           relation("x2", "c2", "c4", ClassRelationKind::dependency),
                           relation("x3", "c3", "c1", ClassRelationKind::dependency)};
        }) << QStringList{"4 ok", "12/12 ok",
                          "fehlt: Assoziation:artikel-bestellposition:1/*, Assoziation:bestellung-kunde:1..*/1, "
                          "Komposition:bestellung->bestellposition:1/1..* · extra: Abhängigkeit:artikel-bestellung:/, "
                          "Abhängigkeit:artikel-kunde:/"}
           << 2;
        // The end cannot be resolved to a class name, so its id stands in, lower-cased like a
        // name: "Ghost" becomes "ghost".
        QTest::newRow("an end that names no class is keyed by its id") << Edit([](ClassDiagramDocument &d) {
            d.relations[0].toId = QStringLiteral("Ghost");
        }) << QStringList{"4 ok", "12/12 ok",
                          "fehlt: Assoziation:bestellung-kunde:1..*/1 · extra: Assoziation:ghost-kunde:1..*/1"}
           << 2;
    }

    void variationsOfTheSolution()
    {
        QFETCH(Edit, edit);
        QFETCH(QStringList, given);
        QFETCH(int, correct);
        // A new copy for each row, so no edit carries over into the next case.
        ClassDiagramDocument learner = shop;
        edit(learner);
        const DiagramExerciseCheckResult r = ClassDiagramExerciseChecker::check(shop, learner);
        QCOMPARE(givens(r), given);
        QCOMPARE(r.correct, correct);
        QCOMPARE(r.total, 3);
        // The total has to agree with the flags of the single parts, which are counted separately
        // here.
        int ok = 0;
        for (const DiagramPartScore &p : r.parts)
            ok += p.ok;
        QCOMPARE(ok, correct);
    }

    void parametersAreCompared()
    {
        const ClassDiagramDocument schule = scenarioDoc(QStringLiteral("Schule"));
        ClassDiagramDocument learner = schule;
        // Only the name of a parameter changes, its type stays, and that alone makes the method
        // count as missing.
        learner.classes[1].members[1].parameters.first().name = QStringLiteral("k");
        QCOMPARE(ClassDiagramExerciseChecker::check(schule, learner).parts[1].given,
                 QStringLiteral("Schueler: fehlt anmelden(kurs: Kurs): void"));
        // Starts again from the solution, so the renamed parameter no longer plays a part. The
        // umlaut spelling is then accepted: "Schüler" matches "Schueler".
        learner = schule;
        learner.classes[1].name = QStringLiteral("Schüler");
        learner.classes[2].members[0].name = QStringLiteral("Kürzel");
        QVERIFY(ClassDiagramExerciseChecker::check(schule, learner).solved());
    }

    void realizationCountsAsInheritance()
    {
        ClassDiagramDocument expected;
        expected.classes = {plainClass("c1", "A"), plainClass("i1", "B")};
        expected.relations = {relation("r1", "c1", "i1", ClassRelationKind::inheritance)};
        ClassDiagramDocument given = expected;
        // Both kinds share one key, so either arrow is accepted where inheritance is expected.
        given.relations.first().kind = ClassRelationKind::realization;
        QVERIFY(ClassDiagramExerciseChecker::check(expected, given).solved());
        // Inheritance keeps its direction.
        std::swap(given.relations.first().fromId, given.relations.first().toId);
        // Looks at the relation part alone, because classes and members still match.
        QVERIFY(!ClassDiagramExerciseChecker::check(expected, given).parts[2].ok);
    }

    void texts()
    {
        ClassMember m;
        m.kind = ClassMemberKind::method;
        m.name = QStringLiteral(" f ");
        // Four cases: name and type, type only, name only, and neither. The display text leaves
        // the blank one out, while the key keeps its place as a lone ":" after the last comma.
        m.parameters = {{QStringLiteral("a"), QStringLiteral("int")}, {QString(), QStringLiteral("String")},
                        {QStringLiteral("b"), QString()}, {QStringLiteral(" "), QString()}};
        QCOMPARE(ClassDiagramExerciseChecker::memberDisplay(m), QStringLiteral("f(a: int, String, b)"));
        // The key is built from kind, name, type and parameters, parted by colons. The method has
        // no type, hence the two colons after "f".
        QCOMPARE(ClassDiagramExerciseChecker::memberKey(m), QStringLiteral("m:f::a:int,:string,b:,:"));
        // The parameters are still set on m, but for an attribute neither the display text nor the
        // key uses them.
        m.kind = ClassMemberKind::attribute;
        m.type = QStringLiteral("Date ");
        QCOMPARE(ClassDiagramExerciseChecker::memberDisplay(m), QStringLiteral("f: Date"));
        QCOMPARE(ClassDiagramExerciseChecker::memberKey(m), QStringLiteral("a:f:date:"));

        // Only the text before the first colon is translated. Realization reads as inheritance, an
        // unknown kind falls back to "Assoziation", and a key with an empty kind or without a
        // colon comes back unchanged.
        QCOMPARE(ClassDiagramExerciseChecker::relationDisplay("composition:a->b:1/*"), QStringLiteral("Komposition:a->b:1/*"));
        QCOMPARE(ClassDiagramExerciseChecker::relationDisplay("realization:a->b:/"), QStringLiteral("Vererbung:a->b:/"));
        QCOMPARE(ClassDiagramExerciseChecker::relationDisplay("friendship:a-b:/"), QStringLiteral("Assoziation:a-b:/"));
        QCOMPARE(ClassDiagramExerciseChecker::relationDisplay(":a-b:/"), QStringLiteral(":a-b:/"));
        QCOMPARE(ClassDiagramExerciseChecker::relationDisplay("plain"), QStringLiteral("plain"));
    }

    void examPayload()
    {
        const ordered_json right =
            ordered_json::parse(ClassDiagramExerciseChecker::instructorPayload(shop, shop).toStdString());
        // The order of the keys is part of the check, which works because ordered_json keeps them
        // in the order of the text.
        std::vector<std::string> keys;
        for (const auto &[key, value] : right.items())
            keys.push_back(key);
        QCOMPARE(keys, (std::vector<std::string>{"ok", "correctParts", "totalParts", "parts", "givenDoc", "diagramKind"}));
        // Comparing the dumped text also pins the JSON type: a number written as a string would
        // carry quotation marks and fail.
        QCOMPARE(right["ok"].dump(), "true");
        QCOMPARE(right["correctParts"].dump(), "3");
        QCOMPARE(right["totalParts"].dump(), "3");
        QCOMPARE(right["diagramKind"].dump(), "\"umlClass\"");
        QCOMPARE(right["givenDoc"].dump(), shop.toJson().dump());
        QCOMPARE(right["parts"][1].dump(),
                 std::string(R"({"label":"Element","given":"12/12 ok","expected":"12 Attribute/Methoden","ok":true})"));

        ClassDiagramDocument learner = shop;
        // Removing Kunde breaks more than the class part: its members are gone, and the relation
        // to it no longer finds a class name. So no part is correct.
        learner.classes.removeFirst();
        const ordered_json wrong =
            ordered_json::parse(ClassDiagramExerciseChecker::instructorPayload(shop, learner).toStdString());
        QCOMPARE(wrong["ok"].dump(), "false");
        QCOMPARE(wrong["correctParts"].dump(), "0");
        QCOMPARE(wrong["parts"][0]["given"].dump(), "\"fehlt: Kunde\"");
    }

    void differenceHighlight()
    {
        ClassDiagramDocument learner = shop;
        // A reversed composition has a different key, so it counts twice: the solution's r2 is
        // missing and the learner's r9 is extra. The new id makes the two distinguishable in the
        // sets.
        std::swap(learner.relations[1].fromId, learner.relations[1].toId);  // composition reversed
        learner.relations[1].id = QStringLiteral("r9");
        learner.classes.removeLast();                                      // Artikel and ...
        learner.relations.removeLast();                                    // ... its relation
        learner.classes.append(plainClass("c5", "Gutschein"));
        // The two names fall on one key, and for classes the later entry replaces the earlier, so
        // c6 is highlighted and c5 is not.
        learner.classes.append(plainClass("c6", "gutschein"));             // same key: only the later id
        learner.relations.append(relation("x1", "c5", "c1", ClassRelationKind::inheritance));
        // Relations behave differently: x1 and x2 also share a key, yet both ids are reported.
        learner.relations.append(relation("x2", "c6", "c1", ClassRelationKind::inheritance));  // same key: both
        const DiagramDiffHighlight h = ClassDiagramExerciseChecker::diffHighlight(shop, learner);
        // Missing ids come from the solution and extra ones from the learner's diagram, so each
        // set belongs to its own drawing.
        QCOMPARE(h.missingNodeIds, (QSet<QString>{"c4"}));
        QCOMPARE(h.missingLinkIds, (QSet<QString>{"r2", "r3"}));
        QCOMPARE(h.extraNodeIds, (QSet<QString>{"c6"}));
        QCOMPARE(h.extraLinkIds, (QSet<QString>{"r9", "x1", "x2"}));
        QVERIFY(ClassDiagramExerciseChecker::diffHighlight({}, {}).isEmpty());
    }

    void documentsAreLeftAsTheyWere()
    {
        ClassDiagramDocument learner = shop;
        // An end that names no class takes the path where the id stands in for the name, which
        // must not write anything back.
        learner.relations[0].toId = QStringLiteral("nowhere");
        const ordered_json before = learner.toJson();
        ClassDiagramExerciseChecker::check(shop, learner);
        ClassDiagramExerciseChecker::diffHighlight(shop, learner);
        QCOMPARE(learner.toJson().dump(), before.dump());
        // Compares with a newly fetched scenario, so a change made to shop by this test or an
        // earlier one would show.
        QCOMPARE(shop.toJson().dump(), scenarioDoc(QStringLiteral("Onlineshop")).toJson().dump());
    }
};

VELTARO_TEST_MAIN(TestClassCheck)
#include "tst_class_check.moc"
