/*
 * Tests how an ER answer is marked against an expected document in three parts: entities,
 * attributes and relationships, in that order. A test typically takes the small shop document,
 * changes one side and checks the verdict of a part together with the German text shown for it.
 * The expected document is the first argument and the given one the second; swapping them would
 * turn missing into extra. The last test looks at the same comparison through the board's
 * highlight, which works with ids, and at the JSON payload.
 */
#include "support/test_main.h"
#include "modules/diagramme/models/diagram_diff_highlight.h"
#include "modules/diagramme/models/er_check.h"

#include <QTest>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

// Lets an ErRelation travel in a QVariant, which the test table's column needs. The macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(ErRelation)

namespace {

// Ids are read as Latin-1, names as UTF-8: an ö in a name such as Größe would otherwise become two
// characters.
ErEntity entity(const char *id, const char *name, QList<ErAttribute> attributes = {})
{
    return ErEntity(QString::fromLatin1(id), QString::fromUtf8(name), {}, attributes);
}

ErAttribute attr(const char *name, bool key = false)
{
    return {QString::fromUtf8(name), key, {}};
}

ErRelation rel(const char *id, const char *from, const char *to, ErCardinality fromCard, ErCardinality toCard,
               const char *label)
{
    ErRelation r;
    r.id = QString::fromLatin1(id);
    r.fromEntityId = QString::fromLatin1(from);
    r.toEntityId = QString::fromLatin1(to);
    r.fromCard = fromCard;
    r.toCard = toCard;
    r.label = QString::fromUtf8(label);
    return r;
}

constexpr auto one = ErCardinality::one;
constexpr auto many = ErCardinality::many;

// Kunde 1 zu n Bestellung, each with a key and one plain attribute.
ErDiagramDocument shop()
{
    ErDiagramDocument doc;
    doc.entities = {entity("e1", "Kunde", {attr("kundenNr", true), attr("name")}),
                    entity("e2", "Bestellung", {attr("bestellNr", true), attr("datum")})};
    // The ids e1 and e2 must match the entities above, as a relationship finds its ends by id.
    doc.relations = {rel("r1", "e1", "e2", one, many, "bestellt")};
    return doc;
}

} // namespace

class TestErCheck : public QObject {
    Q_OBJECT

private slots:
    void equalDocumentsPassAllParts()
    {
        const DiagramExerciseCheckResult r = ErDiagramExerciseChecker::check(shop(), shop());
        QCOMPARE(r.correct, 3);
        QCOMPARE(r.total, 3);
        QCOMPARE(r.parts[0].label, QStringLiteral("Entitäten"));
        QCOMPARE(r.parts[0].given, QStringLiteral("2 ok"));
        // The expected text keeps the document's order, Kunde first, while the summary below sorts
        // the names.
        QCOMPARE(r.parts[0].expected, QStringLiteral("Kunde, Bestellung"));
        QCOMPARE(r.parts[1].given, QStringLiteral("4/4 ok"));
        QCOMPARE(r.parts[1].expected, QStringLiteral("4 Attribute"));
        QCOMPARE(r.parts[2].given, QStringLiteral("1 ok"));
        QCOMPARE(r.parts[2].expected, QStringLiteral("bestellt: Kunde–Bestellung (1 zu n)"));
        QCOMPARE(r.summary, QStringLiteral("Bestellung, Kunde · 1 Bez."));
    }

    void emptyDocuments()
    {
        // Nothing expected and nothing given passes all parts. The summary then begins with a
        // blank, because the list of names before the dot is empty.
        const DiagramExerciseCheckResult r = ErDiagramExerciseChecker::check({}, {});
        QCOMPARE(r.correct, 3);
        QCOMPARE(r.parts[1].given, QStringLiteral("0/0 ok"));
        QCOMPARE(r.summary, QStringLiteral(" · 0 Bez."));
    }

    void namesCompareLoosely()
    {
        ErDiagramDocument expected;
        expected.entities = {entity("e1", "Größe", {attr("Kunden Nr", true)})};
        ErDiagramDocument given;
        // Case, blanks and the brackets do not count, ö equals oe and ß equals ss, so both names
        // come down to groesse. The entity ids differ on purpose: entities are matched by name.
        given.entities = {entity("x", " groesse() ", {attr("kundennr", true)})};
        QCOMPARE(ErDiagramExerciseChecker::check(expected, given).correct, 3);
    }

    void attributeIssues()
    {
        ErDiagramDocument given = shop();
        // The key flag is part of the comparison: kundenNr is still there, but as a plain
        // attribute it does not stand in for the key and is reported as missing.
        given.entities[0].attributes[0].isPrimaryKey = false;
        DiagramExerciseCheckResult r = ErDiagramExerciseChecker::check(shop(), given);
        QVERIFY(!r.parts[1].ok);
        QCOMPARE(r.parts[1].given, QStringLiteral("Kunde: fehlt kundenNr (PK)"));

        given = shop();
        given.entities.removeAt(1);
        // The relationship has to go as well, since it points to the removed entity. A missing
        // entity gives one message in the attributes part, not one for each of its two attributes.
        given.relations.clear();
        r = ErDiagramExerciseChecker::check(shop(), given);
        QCOMPARE(r.parts[0].given, QStringLiteral("fehlt: Bestellung"));
        QCOMPARE(r.parts[1].given, QStringLiteral("Bestellung: Entität fehlt"));

        given = shop();
        given.entities.append(entity("e9", "Artikel"));
        given.entities.append(entity("e8", "Zahlung"));
        // Index 1 is still Bestellung, as the new entities were appended behind it. It comes back
        // at the end of the list, which shows that the order of entities does not matter.
        given.entities.removeAt(1);
        given.entities.append(entity("e2", "Bestellung", {attr("bestellNr", true), attr("datum")}));
        r = ErDiagramExerciseChecker::check(shop(), given);
        QCOMPARE(r.parts[0].given, QStringLiteral("extra: Artikel, Zahlung"));
        QVERIFY(!r.parts[1].ok);
        // All four attributes are found, but the extra entities fail this part too, so the text
        // lacks its ok. Only the relationships part passes, hence 1 correct.
        QCOMPARE(r.parts[1].given, QStringLiteral("4/4"));
        QCOMPARE(r.correct, 1);

        ErDiagramDocument five;
        // Five attributes are missing and the text stops after four, so e is not named.
        five.entities = {entity("e1", "A", {attr("a"), attr("b"), attr("c"), attr("d"), attr("e")})};
        ErDiagramDocument bare;
        bare.entities = {entity("e1", "A")};
        QCOMPARE(ErDiagramExerciseChecker::check(five, bare).parts[1].given,
                 QStringLiteral("A: fehlt a · A: fehlt b · A: fehlt c · A: fehlt d"));
    }

    // Without attributes the attributes part follows the entities part.
    void noExpectedAttributes()
    {
        ErDiagramDocument expected;
        expected.entities = {entity("e1", "A")};
        ErDiagramDocument given;
        given.entities = {entity("e1", "B")};
        const DiagramExerciseCheckResult r = ErDiagramExerciseChecker::check(expected, given);
        QVERIFY(!r.parts[0].ok);
        QVERIFY(!r.parts[1].ok);
        QVERIFY(ErDiagramExerciseChecker::check(expected, expected).parts[1].ok);
    }

    // Fills the table for the slot of the same name without _data, which Qt Test runs once for
    // each row. Every row is compared with the shop's relationship, Kunde 1 to n Bestellung,
    // labelled bestellt.
    void relationMatching_data()
    {
        QTest::addColumn<ErRelation>("given");
        QTest::addColumn<bool>("ok");
        QTest::newRow("reversed") << rel("g", "e2", "e1", many, one, "bestellt") << true;
        // Only the pair of cardinalities counts, not which end has which: n to 1 equals 1 to n,
        // while n to m in the last row does not. The capital in the label is ignored.
        QTest::newRow("cards swapped between ends") << rel("g", "e1", "e2", many, one, "Bestellt") << true;
        QTest::newRow("hat") << rel("g", "e1", "e2", one, many, "hat") << true;
        QTest::newRow("blank") << rel("g", "e1", "e2", one, many, "") << true;
        QTest::newRow("other label") << rel("g", "e1", "e2", one, many, "besitzt") << false;
        QTest::newRow("other pair") << rel("g", "e1", "e2", many, many, "bestellt") << false;
    }
    void relationMatching()
    {
        QFETCH(ErRelation, given);
        QFETCH(bool, ok);
        ErDiagramDocument g = shop();
        // Replaces the single relationship and leaves the entities alone, so the third part
        // depends on this row only.
        g.relations = {given};
        QCOMPARE(ErDiagramExerciseChecker::check(shop(), g).parts[2].ok, ok);
    }

    void expectedHatAcceptsOnlyGenericLabels()
    {
        ErDiagramDocument expected = shop();
        // Generic labels work in one direction: hat is accepted where bestellt is expected, but
        // besitzt is not accepted where hat is expected. The unmatched pair then shows up twice,
        // once as missing and once as extra.
        expected.relations[0].label = QStringLiteral("hat");
        ErDiagramDocument given = shop();
        given.relations[0].label = QStringLiteral("besitzt");
        const DiagramExerciseCheckResult r = ErDiagramExerciseChecker::check(expected, given);
        QCOMPARE(r.parts[2].given, QStringLiteral("fehlt: hat: Kunde–Bestellung (1 zu n) · extra: besitzt: "
                                                  "Kunde–Bestellung (1 zu n)"));
    }

    // The first pass by the same label runs before the generic one for each expected relation.
    void sameLabelIsPreferredOverGeneric()
    {
        ErDiagramDocument expected = shop();
        ErDiagramDocument given = shop();
        // The generic relationship stands first on purpose: a single pass taking the first
        // acceptable one would use up g1 and leave the exact match g2 as extra.
        given.relations = {rel("g1", "e1", "e2", one, many, "hat"), rel("g2", "e1", "e2", one, many, "bestellt")};
        const auto match = ErDiagramExerciseChecker::matchRelations(expected, given);
        QVERIFY(match.missing.isEmpty());
        QCOMPARE(match.extra, QStringList{QStringLiteral("hat: Kunde–Bestellung (1 zu n)")});
    }

    void displaysAreCut()
    {
        ErDiagramDocument expected;
        expected.entities = {entity("a", "A"), entity("b", "B")};
        // Copied before the relationships are added, so the two sides share only their entities.
        ErDiagramDocument given = expected;
        for (const char *id : {"1", "2", "3", "4"})
            expected.relations.append(rel(id, "a", "b", one, one, id));
        for (const char *id : {"x", "y", "z"})
            given.relations.append(rel(id, "a", "b", many, many, id));
        // The entity zz does not exist, so its name is shown as a question mark. Of four missing
        // relationships three are shown, of four extra ones two; q was added last but comes first
        // because the texts are sorted, and y and z are cut.
        given.relations.append(rel("q", "a", "zz", one, one, "q"));
        const DiagramExerciseCheckResult r = ErDiagramExerciseChecker::check(expected, given);
        QCOMPARE(r.parts[2].given, QStringLiteral("fehlt: 1: A–B (1 zu 1), 2: A–B (1 zu 1), 3: A–B (1 zu 1) · "
                                                  "extra: q: A–? (1 zu 1), x: A–B (n zu m)"));
    }

    void diffAndPayload()
    {
        ErDiagramDocument given = shop();
        given.entities[1].name = QStringLiteral("Auftrag");
        given.entities.append(entity("e2b", "Auftrag"));
        const DiagramDiffHighlight d = ErDiagramExerciseChecker::diffHighlight(shop(), given);
        // Missing ids come from the expected document, extra ids from the given one. That is why
        // r1 is in both link sets: it has the same id on both sides, but one of its ends was
        // renamed.
        QCOMPARE(d.missingNodeIds, QSet<QString>{QStringLiteral("e2")});
        QCOMPARE(d.extraNodeIds, QSet<QString>{QStringLiteral("e2b")});
        QCOMPARE(d.missingLinkIds, QSet<QString>{QStringLiteral("r1")});
        QCOMPARE(d.extraLinkIds, QSet<QString>{QStringLiteral("r1")});
        const auto viaKind = DiagramDiffHighlightX::compute(shop().toJson(), given.toJson(), QStringLiteral("er"));
        // Stops the test before the result is dereferenced below.
        QVERIFY(viaKind);
        QCOMPARE(viaKind->missingNodeIds, d.missingNodeIds);

        const ordered_json payload =
            ordered_json::parse(ErDiagramExerciseChecker::instructorPayload(shop(), shop()).toStdString());
        // Searches the whole text of the payload, so the check holds wherever in the JSON these
        // words stand.
        QCOMPARE(payload.dump().find("erDiagram") != std::string::npos, true);
        QCOMPARE(payload.dump().find("bestellNr") != std::string::npos, true);
    }
};

VELTARO_TEST_GUILESS_MAIN(TestErCheck)
#include "tst_er_check.moc"
