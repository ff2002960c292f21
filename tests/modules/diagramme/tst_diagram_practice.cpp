/*
 * Exercises the practice and class editor helpers purely on in-memory values: a slot builds its
 * input, calls the function under test and compares the result. Several slots take shop() as the
 * solution document, whole or with a piece removed or changed, so its ids, member names and member
 * order are the source of the expected lists further down. Slots ending in _data supply the rows
 * that Qt Test feeds to the slot of the same base name. No state passes from one slot to another,
 * so they can run singly or in another order.
 */
#include "support/test_main.h"
#include "modules/diagramme/models/class_diagram_editor.h"
#include "modules/diagramme/models/class_member_suggestions.h"
#include "modules/diagramme/models/diagram_diff_highlight.h"
#include "modules/diagramme/models/diagram_practice.h"

#include <QTest>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::ordered_json;

// Builds a member from UTF-8 literals. Without further arguments it is an attribute with an empty
// type; fields not set here keep the defaults of ClassMember.
ClassMember member(const char *name, ClassMemberKind kind = ClassMemberKind::attribute, const char *type = "")
{
    ClassMember m;
    m.name = QString::fromUtf8(name);
    m.kind = kind;
    m.type = QString::fromUtf8(type);
    return m;
}

// Keeps the order of the list, so comparing the result also checks the position of each member.
QStringList namesOf(const QList<ClassMember> &members)
{
    QStringList out;
    for (const auto &m : members)
        out << m.name;
    return out;
}

// Two classes with members and one relation between them.
ClassDiagramDocument shop()
{
    ClassDiagramDocument doc;
    ClassMember total = member("summe", ClassMemberKind::method, "double");
    // The protected visibility and the parameter mark this member:
    // aSuggestedMemberBringsTheSolutionMember looks for both to tell a copied solution member from
    // one built by name alone.
    total.visibility = ClassVisibility::protected_;
    total.parameters = {{QStringLiteral("rabatt"), QStringLiteral("int")}};
    doc.classes = {UmlClass(QStringLiteral("c_1"), QStringLiteral("Bestellung"), {}, false, false,
                            QList<ClassMember>{member("datum", ClassMemberKind::attribute, "Date"), total}),
                   UmlClass(QStringLiteral("c_2"), QStringLiteral("Kunde"), {}, false, false,
                            QList<ClassMember>{member("Kundennummer", ClassMemberKind::attribute, "int")})};
    ClassRelation r;
    r.id = QStringLiteral("r_3");
    // The relation ends at both classes, so a document that drops c_2 has to drop r_3 as well;
    // differenceNamesTheMissingClassAndFailsSoftly does this by hand.
    r.fromId = QStringLiteral("c_2");
    r.toId = QStringLiteral("c_1");
    doc.relations = {r};
    return doc;
}

} // namespace

// The shared practice pieces (kind keys, the bar's verdict, the difference by kind key) and the
// class editor's suggestions and member rows.
class TestDiagramPractice : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void kindKeysAreTheAchievementKeys()
    {
        QCOMPARE(diagramPracticeKindKey(DiagramPracticeKind::classDiagram), QStringLiteral("class"));
        QCOMPARE(diagramPracticeKindKey(DiagramPracticeKind::useCase), QStringLiteral("usecase"));
        // Key and name differ in case for this kind: "usecase" is the key, "useCase" the name. The
        // lookup by name further down therefore finds nothing for "usecase".
        QCOMPARE(diagramPracticeKindName(DiagramPracticeKind::useCase), QStringLiteral("useCase"));
        // The first flag selects bpmn, the second epk; with neither set the key falls back to
        // activity.
        QCOMPARE(diagramActivityKindKey(true, false), QStringLiteral("bpmn"));
        QCOMPARE(diagramActivityKindKey(false, true), QStringLiteral("epk"));
        QCOMPARE(diagramActivityKindKey(false, false), QStringLiteral("activity"));
        QCOMPARE(diagramPracticeKindFromName(QStringLiteral("usecase")), std::nullopt);
        // A missing difficulty stays missing; it is not mapped to some default grade.
        QCOMPARE(diagramPracticeGrade(std::nullopt), std::nullopt);
        QCOMPARE(diagramPracticeGrade(InstructorDifficulty::hard), std::optional(XpGrade::hard));
    }

    void practiceBarVerdict_data()
    {
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("tone");
        QTest::addColumn<QString>("verdict");
        QTest::newRow("solved") << 2 << 2 << "ok" << "Richtig!";
        QTest::newRow("nothing right") << 0 << 2 << "none" << "Noch nicht — mit den erwarteten Teilen vergleichen.";
        // Here correct equals total, yet nothing was solved. Comparing the two numbers alone would
        // give "ok" for 0 of 0, so an empty result needs its own condition.
        QTest::newRow("no parts at all") << 0 << 0 << "none" << "Noch nicht — mit den erwarteten Teilen vergleichen.";
        QTest::newRow("partly") << 1 << 2 << "partial" << "Teilweise richtig — weitermachen.";
    }
    void practiceBarVerdict()
    {
        QFETCH(int, correct);
        QFETCH(int, total);
        QFETCH(QString, tone);
        QFETCH(QString, verdict);
        DiagramExerciseCheckResult r;
        r.correct = correct;
        r.total = total;
        const QVariantMap view = diagramPracticeResultView(r, QStringLiteral("de"));
        QCOMPARE(view.value("tone").toString(), tone);
        QCOMPARE(view.value("verdict").toString(), verdict);
        // The solved flag has to agree with the tone: it is true for 2 of 2 and false for 1 of 2,
        // 0 of 2 and 0 of 0.
        QCOMPARE(view.value("solved").toBool(), tone == u"ok");
    }

    void practiceBarPartLines()
    {
        DiagramExerciseCheckResult r;
        r.correct = 1;
        r.total = 3;
        // Each part holds a label, a count, the expected text and whether it is right. The three
        // cover a right part with a text, a wrong part with a text, and a wrong part whose text is
        // blank.
        r.parts = {{QStringLiteral("Klassen"), QStringLiteral("2/2"), QStringLiteral("Kunde, Konto"), true},
                   {QStringLiteral("Element"), QStringLiteral("0/1"), QStringLiteral("name"), false},
                   {QStringLiteral("Beziehungen"), QStringLiteral("0/1"), QStringLiteral("  "), false}};
        const QVariantList parts = diagramPracticeResultView(r, QStringLiteral("en")).value("parts").toList();
        QCOMPARE(parts.size(), 3);
        // The line is put together from label, mark and count: "Klassen", true and "2/2" become
        // "Klassen: ✓ 2/2", while a wrong part gets ✗.
        QCOMPARE(parts[0].toMap().value("text").toString(), QStringLiteral("Klassen: ✓ 2/2"));
        // Only a wrong part with an expected text gets the German line, in every language.
        QCOMPARE(parts[0].toMap().value("expected").toString(), QString());
        QCOMPARE(parts[1].toMap().value("text").toString(), QStringLiteral("Element: ✗ 0/1"));
        QCOMPARE(parts[1].toMap().value("expected").toString(), QStringLiteral("Erwartet: name"));
        // Two spaces count as no expected text, so no "Erwartet:" line with nothing behind it
        // appears.
        QCOMPARE(parts[2].toMap().value("expected").toString(), QString());
    }

    void progressAwardsOnlyUnrevealedSolvedExercises()
    {
        // An award is due when there is a solved result and none of awarding, revealed and awarded
        // is set. Each flag is switched on while the other two are off, so every check shows that
        // this one flag is enough to block the award.
        DiagramPracticeProgress p;
        QVERIFY(!p.awardDue());
        // One of one correct counts as solved; before this line there is no result, and so no
        // award.
        p.result = DiagramExerciseCheckResult{1, 1, {}, {}};
        QVERIFY(p.awardDue());
        p.awarding = true;
        QVERIFY(!p.awardDue());
        p.awarding = false;
        p.revealed = true;
        QVERIFY(!p.awardDue());
        p.revealed = false;
        p.awarded = true;
        QVERIFY(!p.awardDue());
    }

    void differenceByKindKey_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("computed");
        // Two spellings lead to the class comparison, "umlClass" and "class". The match is
        // case-sensitive, and the other kinds listed give no result at all.
        QTest::newRow("exam tag") << "umlClass" << true;
        QTest::newRow("practice kind") << "class" << true;
        QTest::newRow("wrong case") << "UMLCLASS" << false;
        QTest::newRow("bpmn") << "bpmn" << false;
        QTest::newRow("epk") << "epk" << false;
        QTest::newRow("state") << "umlState" << false;
        QTest::newRow("unknown") << "netzwerk" << false;
    }
    void differenceByKindKey()
    {
        QFETCH(QString, kind);
        QFETCH(bool, computed);
        const ordered_json doc = shop().toJson();
        // The same document stands on both sides, so the kind string alone decides whether there
        // is a result.
        const auto diff = DiagramDiffHighlightX::compute(doc, doc, kind);
        QCOMPARE(diff.has_value(), computed);
        if (diff)
            QVERIFY(diff->isEmpty()); // equal documents: four empty sets, not nothing
    }

    void differenceNamesTheMissingClassAndFailsSoftly()
    {
        ClassDiagramDocument given = shop();
        given.classes.removeLast();
        given.relations.clear();
        // The expected document comes first, the given one second. Kunde (c_2) and the relation
        // r_3 exist only in the first, so they are reported as missing.
        const auto diff = DiagramDiffHighlightX::compute(shop().toJson(), given.toJson(), QStringLiteral("class"));
        QVERIFY(diff);
        QCOMPARE(diff->missingNodeIds, QSet<QString>{QStringLiteral("c_2")});
        QCOMPARE(diff->missingLinkIds, QSet<QString>{QStringLiteral("r_3")});

        ordered_json broken = shop().toJson();
        // A number where the class list belongs must end in nullopt, not in an exception that
        // reaches the caller. An absent document is treated the same way.
        broken["classes"] = 5;
        QCOMPARE(DiagramDiffHighlightX::compute(broken, shop().toJson(), QStringLiteral("class")), std::nullopt);
        QCOMPARE(DiagramDiffHighlightX::compute(std::nullopt, shop().toJson(), QStringLiteral("class")), std::nullopt);
    }

    void suggestionsComeFromTheSolution()
    {
        const ClassDiagramDocument solution = shop();
        // Normalising lowers the case, umlauts included, and takes out all blanks, inner ones too;
        // the parentheses stay.
        QCOMPARE(ClassSuggestions::normLabel(QStringLiteral("  Größe  Berechnen() ")), QStringLiteral("größeberechnen()"));
        // A null solution is allowed and gives an empty list.
        QCOMPARE(ClassSuggestions::classNames(nullptr), QStringList());
        QCOMPARE(ClassSuggestions::classNames(&solution), (QStringList{"Bestellung", "Kunde"}));
        // A typed name of a solution class gives its members; any other name all members.
        QCOMPARE(ClassSuggestions::memberNames(&solution, QStringLiteral(" kunde ")), QStringList{"Kundennummer"});
        // The names are sorted without regard to case. A case-sensitive sort would put
        // "Kundennummer" before "datum".
        QCOMPARE(ClassSuggestions::memberNames(&solution, QStringLiteral("Lager")),
                 (QStringList{"datum", "Kundennummer", "summe"}));

        ClassDiagramDocument board;
        // On this board c_1 is KUNDE, while in the solution c_1 is Bestellung. The result below
        // shows that classes are matched by name, not by id.
        board.classes = {UmlClass(QStringLiteral("c_1"), QStringLiteral("KUNDE"), {})};
        QCOMPARE(ClassSuggestions::missingClassNames(&solution, board, false), QStringList{"Bestellung"});
        // With the last argument true the list is empty, although Bestellung is still not on the
        // board.
        QCOMPARE(ClassSuggestions::missingClassNames(&solution, board, true), QStringList());
    }

    void aSuggestedMemberBringsTheSolutionMember()
    {
        const ClassDiagramDocument solution = shop();
        // "SUMME " is an attribute here, in capitals and with a trailing blank, so the match has
        // to ignore both and the replacement has to change the member's kind.
        QList<ClassMember> working{member("datum"), member("SUMME "), member("drucken", ClassMemberKind::method)};
        // The same name in other letters is replaced by the solution's method with its parameters.
        ClassSuggestions::takeOverMember(&solution, working, QStringLiteral("summe"));
        // The replacement takes the old place, index 1; the members around it do not move.
        QCOMPARE(namesOf(working), (QStringList{"datum", "summe", "drucken"}));
        QVERIFY(working[1].isMethod());
        QCOMPARE(working[1].visibility, ClassVisibility::protected_);
        QCOMPARE(working[1].parameters.size(), 1);
        // A name the solution lacks becomes a public String attribute after the last attribute.
        ClassSuggestions::takeOverMember(&solution, working, QStringLiteral("notiz"));
        // After the takeover summe is a method, which leaves datum as the last attribute, so notiz
        // goes to index 1 and not to the end.
        QCOMPARE(namesOf(working), (QStringList{"datum", "notiz", "summe", "drucken"}));
        QCOMPARE(working[1].type, QStringLiteral("String"));
    }

    void addedMembersAndKeptParameters()
    {
        QList<ClassMember> members{member("a"), member("m", ClassMemberKind::method)};
        ClassDiagramEditor::addDialogMember(members, ClassMemberKind::attribute);
        ClassDiagramEditor::addDialogMember(members, ClassMemberKind::method);
        // A new member joins the end of its own group, attributes before methods. With one member
        // of each kind present, both new names get the number 2.
        QCOMPARE(namesOf(members), (QStringList{"a", "attribut2", "m", "methode2"}));
        QCOMPARE(members[1].type, QStringLiteral("String"));
        QCOMPARE(members[3].type, QStringLiteral("void"));

        // A row is dropped only when name and type are both blank. Of these three the first goes;
        // the second stays for its type and the third for its name, both trimmed.
        const auto kept = ClassSuggestions::keptParameters(
            {{QStringLiteral(" "), QStringLiteral("")}, {QStringLiteral(""), QStringLiteral(" int ")},
             {QStringLiteral(" x "), QStringLiteral("")}});
        QCOMPARE(kept.size(), 2);
        QCOMPARE(kept[0].type, QStringLiteral("int"));
        QCOMPARE(kept[1].name, QStringLiteral("x"));
    }

    void aClassAddedBySolutionNameTakesItsKindAndMembers()
    {
        ClassDiagramDocument solution = shop();
        solution.classes[1].isInterface = true;
        ClassDiagramEditor editor;
        // The call asks for a plain class (false), but the solution class passed last is an
        // interface and decides, so the id gets the prefix i_ instead of c_.
        const QString id = editor.addClass(false, QStringLiteral("kunde"), std::nullopt,
                                           &solution.classes[1]);
        QCOMPARE(id, QStringLiteral("i_1"));
        const UmlClass *added = editor.document().classById(id);
        QVERIFY(added && added->isInterface);
        QCOMPARE(namesOf(added->members), QStringList{"Kundennummer"});
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included below,
// after the class definition; without it the meta-object code would be missing at link time.
VELTARO_TEST_MAIN(TestDiagramPractice)
#include "tst_diagram_practice.moc"
