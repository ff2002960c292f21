/*
 * Compares an expected use case diagram with a given one and checks the wording of the result, the
 * score and the marks for the drawing. The checker scores three parts: actors, use cases and
 * links. It matches names and link keys, not ids, so the tests start from the same small diagram
 * on both sides and alter names, kinds, ends or directions of one of them. The same pairs of
 * documents also go through the instructor payload and the lookup by diagram kind, which take or
 * return JSON.
 */
#include "support/test_main.h"
#include "diagram_exercise_test_util.h"
#include "modules/diagramme/models/diagram_diff_highlight.h"
#include "modules/diagramme/models/use_case_check.h"
#include "modules/diagramme/models/use_case_diagram_exercise.h"

#include <QTest>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

using diagramtest::copyOf;

UcDocument bibliothek()
{
    return copyOf(diagramtest::scenarioIn(UseCaseScenarios::all(), QStringLiteral("Bibliothek")).document);
}

// The position is left at the origin for every node, so nodes differ only in id, kind, name and
// the size that follows from the kind.
UcNode node(const char *id, UcNodeKind kind, const char *name)
{
    return {QString::fromLatin1(id), kind, QString::fromUtf8(name), {}, ucDefaultNodeSize(kind)};
}

UcLink link(const char *id, const char *from, const char *to, UcLinkKind kind = UcLinkKind::association)
{
    UcLink l;
    l.id = QString::fromLatin1(id);
    l.fromId = QString::fromLatin1(from);
    l.toId = QString::fromLatin1(to);
    l.kind = kind;
    return l;
}

// Kunde – Bestellen, Bestellen «include» Bezahlen.
UcDocument shop()
{
    UcDocument d;
    d.nodes = {node("a1", UcNodeKind::actor, "Kunde"), node("u1", UcNodeKind::useCase, "Bestellen"),
               node("u2", UcNodeKind::useCase, "Bezahlen")};
    d.links = {link("l1", "a1", "u1"), link("l2", "u1", "u2", UcLinkKind::include)};
    return d;
}

} // namespace

class TestUseCaseCheck : public QObject {
    Q_OBJECT

private slots:
    void equalDocumentsAreRight()
    {
        UcDocument given = bibliothek();
        // Matches "Leser" despite the lower case and the trailing blank, since names are
        // normalised before they are compared.
        given.nodes.append(node("a9", UcNodeKind::actor, "leser ")); // a second "Leser" counts once
        const DiagramExerciseCheckResult r = UseCaseDiagramExerciseChecker::check(bibliothek(), given);
        QCOMPARE(r.total, 3);
        QCOMPARE(r.correct, 3);
        QCOMPARE(r.parts[0].label, QStringLiteral("Akteure"));
        QCOMPARE(r.parts[0].given, QStringLiteral("2 ok"));
        QCOMPARE(r.parts[1].label, QStringLiteral("Use Cases"));
        QCOMPARE(r.parts[1].given, QStringLiteral("4 ok"));
        QCOMPARE(r.parts[2].label, QStringLiteral("Beziehungen"));
        QCOMPARE(r.parts[2].given, QStringLiteral("6 ok"));
        // An association key puts its two names in alphabetical order and joins them with "-"; a
        // directed link keeps from and to and uses "->". The expected side lists all six keys, as
        // the cut to a few entries applies only to missing and extra ones.
        QCOMPARE(r.parts[2].expected,
                 QStringLiteral("association:buchsuchen-leser, association:buchausleihen-leser, "
                                "association:buchzurueckgeben-leser, association:bibliothekar-buchzurueckgeben, "
                                "association:bibliothekar-mediumerfassen, include:buchausleihen->buchsuchen"));
        // The summary counts nodes as drawn, not distinct names: three actors with the second
        // "leser " and four use cases make 7, although the parts report 2 and 4.
        QCOMPARE(r.summary, QStringLiteral("7 Elemente · 6 Bez."));
        const ordered_json payload =
            ordered_json::parse(UseCaseDiagramExerciseChecker::instructorPayload(bibliothek(), given).toStdString());
        QVERIFY(payload["diagramKind"] == "umlUseCase");
        QVERIFY(payload["ok"] == true);
        QVERIFY(payload["givenDoc"] == given.toJson());
    }

    void emptyGiven()
    {
        const DiagramExerciseCheckResult r = UseCaseDiagramExerciseChecker::check(shop(), UcDocument{});
        QCOMPARE(r.correct, 0);
        QCOMPARE(r.parts[0].given, QStringLiteral("fehlt: Kunde"));
        QCOMPARE(r.parts[1].given, QStringLiteral("fehlt: Bestellen, Bezahlen"));
        QCOMPARE(r.parts[1].expected, QStringLiteral("Bestellen, Bezahlen"));
        // Nodes are reported by their written names, links by their lower-case keys. The
        // association is drawn from Kunde to Bestellen, yet its key starts with "bestellen".
        QCOMPARE(r.parts[2].given, QStringLiteral("fehlt: association:bestellen-kunde, include:bestellen->bezahlen"));
        QCOMPARE(r.summary, QStringLiteral("0 Elemente · 0 Bez."));
    }

    // An association matches either way round, an include only in its own direction.
    void directionsAndKinds()
    {
        UcDocument given = shop();
        std::swap(given.links[0].fromId, given.links[0].toId);
        QCOMPARE(UseCaseDiagramExerciseChecker::check(shop(), given).correct, 3);
        // The association is still swapped from the step before, so only the include can cause the
        // difference. It shows up twice, once missing in its right direction and once extra in the
        // reverse one.
        std::swap(given.links[1].fromId, given.links[1].toId);
        QCOMPARE(UseCaseDiagramExerciseChecker::check(shop(), given).parts[2].given,
                 QStringLiteral("fehlt: include:bestellen->bezahlen · extra: include:bezahlen->bestellen"));
        given = shop();
        // The kind is part of the key, so the same two ends no longer match. As an extend link it
        // is also directed, and the key now starts with "kunde".
        given.links[0].kind = UcLinkKind::extend;
        QCOMPARE(UseCaseDiagramExerciseChecker::check(shop(), given).parts[2].given,
                 QStringLiteral("fehlt: association:bestellen-kunde · extra: extend:kunde->bestellen"));
    }

    void onlyThreeMissingAndTwoExtraKeysAreListed()
    {
        UcDocument expected = shop();
        expected.links = {link("l1", "a1", "u1", UcLinkKind::include), link("l2", "a1", "u2", UcLinkKind::include),
                          link("l3", "u1", "u2", UcLinkKind::include), link("l4", "u2", "u1", UcLinkKind::include)};
        UcDocument given = shop();
        given.links = {link("x1", "a1", "u1", UcLinkKind::extend), link("x2", "a1", "u2", UcLinkKind::extend),
                       link("x3", "u1", "u2", UcLinkKind::extend)};
        // The keys are sorted before the list is cut, not taken in link order. Four are missing
        // and include:kunde->bezahlen falls off the end; three are extra and
        // extend:kunde->bezahlen falls off.
        QCOMPARE(UseCaseDiagramExerciseChecker::check(expected, given).parts[2].given,
                 QStringLiteral("fehlt: include:bestellen->bezahlen, include:bezahlen->bestellen, "
                                "include:kunde->bestellen · extra: extend:bestellen->bezahlen, "
                                "extend:kunde->bestellen"));
    }

    // A renamed use case is missing and extra, and so is every link that touches it; a system
    // node is no element, but a link to it keys on its name, and a dangling end on its id.
    void renamesSystemNodesAndDanglingEnds()
    {
        UcDocument given = shop();
        given.nodes[2].name = QStringLiteral("Zahlen");
        given.nodes.append(node("s1", UcNodeKind::system, "Bank"));
        given.links.append(link("l3", "u2", "s1"));
        given.links.append(link("l4", "u1", "nix", UcLinkKind::extend));
        const DiagramExerciseCheckResult r = UseCaseDiagramExerciseChecker::check(shop(), given);
        QCOMPARE(r.parts[0].given, QStringLiteral("1 ok"));
        QCOMPARE(r.parts[1].given, QStringLiteral("fehlt: Bezahlen · extra: Zahlen"));
        // A third extra key, include:bestellen->zahlen, results from the renaming but sorts last
        // and is cut.
        QCOMPARE(r.parts[2].given, QStringLiteral("fehlt: include:bestellen->bezahlen · extra: "
                                                  "association:bank-zahlen, extend:bestellen->nix"));
        // Bank is a system node and not counted, which leaves 3 elements; all 4 links count, the
        // one with the dangling end included.
        QCOMPARE(r.summary, QStringLiteral("3 Elemente · 4 Bez."));
    }

    // Node marks go through a map (the last of a key); every link whose key the other side
    // lacks is marked, copies included.
    void diffHighlight()
    {
        UcDocument expected = shop();
        expected.nodes.append(node("a2", UcNodeKind::actor, "Admin"));
        // Shares its key with a2, so it replaces a2 in the map and only a3 is marked as missing.
        expected.nodes.append(node("a3", UcNodeKind::actor, "admin "));
        expected.nodes.append(node("s1", UcNodeKind::system, "Bank"));
        UcDocument given = shop();
        // The marks match nodes by name alone, whereas check() compares actors and use cases
        // separately.
        given.nodes[0].kind = UcNodeKind::useCase; // "Kunde" as a use case still matches
        given.nodes.append(node("s2", UcNodeKind::system, "Lager"));
        std::swap(given.links[0].fromId, given.links[0].toId);
        std::swap(given.links[1].fromId, given.links[1].toId);
        // The copy has the same key as the reversed include, so both l2 and l3 are marked as
        // extra.
        given.links.append(given.links[1]);
        given.links.last().id = QStringLiteral("l3");
        const DiagramDiffHighlight d = UseCaseDiagramExerciseChecker::diffHighlight(expected, given);
        QCOMPARE(d.missingNodeIds, QSet<QString>{QStringLiteral("a3")});
        QVERIFY(d.extraNodeIds.isEmpty());
        // Missing ids belong to the expected document and extra ids to the given one, so l2 in
        // both sets means two different links.
        QCOMPARE(d.missingLinkIds, QSet<QString>{QStringLiteral("l2")});
        QCOMPARE(d.extraLinkIds, (QSet<QString>{QStringLiteral("l2"), QStringLiteral("l3")}));

        // Both names must lead to this checker, and the documents pass through JSON on the way
        // without changing the marks.
        for (const char *kind : {"umlUseCase", "useCase"}) {
            const auto viaKind =
                DiagramDiffHighlightX::compute(expected.toJson(), given.toJson(), QString::fromLatin1(kind));
            QVERIFY(viaKind);
            QCOMPARE(viaKind->missingNodeIds, d.missingNodeIds);
            QCOMPARE(viaKind->extraLinkIds, d.extraLinkIds);
        }
    }
};

// Runs without a GUI application, as the checks work on documents and texts only.
VELTARO_TEST_GUILESS_MAIN(TestUseCaseCheck)
#include "tst_use_case_check.moc"
