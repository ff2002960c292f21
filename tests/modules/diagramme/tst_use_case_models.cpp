/*
 * Checks how a use case diagram gets from JSON into UcDocument and back, and the geometry that
 * places nodes and link ends. Reading is lenient about values and strict about types: missing
 * names, sizes and positions and unknown words get defaults, and links to missing nodes are
 * dropped, while the wrong types listed here make the whole read throw. Written JSON is compared
 * as text, key order included. The geometry tests build nodes by hand, with numbers that follow
 * from the default sizes, 140 x 64 for a use case and 72 x 110 for an actor.
 */
#include "support/test_main.h"
#include "modules/diagramme/models/use_case_models.h"

#include <QTest>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

// Text that is not JSON already fails in parse, before fromJson sees it, so the tests for format
// errors have to pass well-formed JSON.
UcDocument read(const std::string &text)
{
    return UcDocument::fromJson(ordered_json::parse(text));
}

// A default QSizeF is -1 x -1 and counts as empty, so leaving out the size selects the default for
// the kind. Each node gets the same id n, so these nodes suit geometry tests but not a document
// that looks them up by id.
UcNode node(UcNodeKind kind, QPointF at, QSizeF size = {})
{
    return {QStringLiteral("n"), kind, QStringLiteral("N"), at, size.isEmpty() ? ucDefaultNodeSize(kind) : size};
}

// Sets only the id and the two ends; kind, sides and label placement keep the defaults of UcLink.
// The ends are not checked against any node, which linkReading uses to build a dangling link.
UcLink link(const char *id, const char *from, const char *to)
{
    UcLink l;
    l.id = QString::fromLatin1(id);
    l.fromId = QString::fromLatin1(from);
    l.toId = QString::fromLatin1(to);
    return l;
}

// A point compared to a hundredth of a pixel.
bool near(QPointF a, QPointF b)
{
    return std::abs(a.x() - b.x()) < 0.01 && std::abs(a.y() - b.y()) < 0.01;
}

} // namespace

class TestUseCaseModels : public QObject {
    Q_OBJECT

private slots:
    void emptyObjectReadsAsDefaultDocument()
    {
        const UcDocument doc = read("{}");
        QCOMPARE(doc.title, QStringLiteral("Use-Case-Diagramm"));
        QCOMPARE(doc.systemName, QStringLiteral("System"));
        QCOMPARE(doc.systemBounds, QRectF(160, 48, 680, 540));
        QVERIFY(doc.nodes.isEmpty() && doc.links.isEmpty());
        // The text comparison fixes the key order and the form of the numbers: whole coordinates
        // are written as reals, 160.0 and not 160. Empty lists are written too, not left out.
        QCOMPARE(QString::fromStdString(doc.toJson().dump()),
                 QStringLiteral(R"({"title":"Use-Case-Diagramm","systemName":"System","systemBounds":{"left":160.0,)"
                                R"("top":48.0,"width":680.0,"height":540.0},"nodes":[],"links":[]})"));
    }

    void nodeDefaultsByKind()
    {
        const UcDocument doc = read(R"({"nodes":[{"id":"a"},{"id":"b","kind":"actor"},{"id":"c","kind":"Actor"},
            {"id":"d","kind":"system","size":{"width":300}}, 4]})");
        // Five entries go in. The bare number 4 is skipped rather than rejected, and d turns into
        // the boundary, which leaves a, b and c.
        QCOMPARE(doc.nodes.size(), 3);
        QCOMPARE(doc.nodes[0].kind, UcNodeKind::useCase);
        QCOMPARE(doc.nodes[0].name, QStringLiteral("Use Case"));
        QCOMPARE(doc.nodes[0].position, QPointF(0, 0));
        QCOMPARE(doc.nodes[0].size, QSizeF(140, 64));
        QCOMPARE(doc.nodes[1].name, QStringLiteral("Akteur"));
        QCOMPARE(doc.nodes[1].size, QSizeF(72, 110));
        // Kind words are case sensitive: Actor with a capital is unknown and falls back to a use
        // case, without an error.
        QCOMPARE(doc.nodes[2].kind, UcNodeKind::useCase);
        // With systemBounds absent the system node became the boundary (its default height
        // 72 raised to 200) and is gone.
        QCOMPARE(doc.systemBounds, QRectF(0, 0, 300, 200));
        QCOMPARE(doc.systemName, QStringLiteral("System"));
    }

    // Files from before the boundary drew it as a node: the first one becomes the boundary,
    // with its size clamped, its name and without its links.
    void legacySystemNode_data()
    {
        QTest::addColumn<QString>("bounds");
        QTest::addColumn<bool>("converted");
        // Each fragment ends in a comma because it is spliced in before systemName. Null counts as
        // absent and triggers the conversion, while the number 3 counts as present: it stops the
        // conversion, and the default bounds apply.
        QTest::newRow("absent") << QString() << true;
        QTest::newRow("null") << R"("systemBounds":null,)" << true;
        QTest::newRow("present") << R"("systemBounds":{"left":1},)" << false;
        QTest::newRow("not an object") << R"("systemBounds":3,)" << false;
    }
    void legacySystemNode()
    {
        QFETCH(QString, bounds);
        QFETCH(bool, converted);
        const UcDocument doc = read("{" + bounds.toStdString() + R"("systemName":"Alt","nodes":[
            {"id":"s","kind":"system","name":"Schule","position":{"dx":100,"dy":50},"size":{"width":900,"height":150}},
            {"id":"a1","kind":"actor"},{"id":"s2","kind":"system","name":"Zweit"}],
            "links":[{"id":"l1","fromId":"a1","toId":"s"},{"id":"l2","fromId":"a1","toId":"s2"}]})");
        if (converted) {
            // Position is taken over as it is, but the size 900 x 150 is clamped on both axes: the
            // width down to 800, the height up to 200.
            QCOMPARE(doc.systemBounds, QRectF(100, 50, 800, 200));
            QCOMPARE(doc.systemName, QStringLiteral("Schule"));
            // Only the first system node is used up, so s2 moves to index 1 as an ordinary node.
            // Link l1 ended at the removed node and goes with it, while l2 ends at s2 and stays.
            QCOMPARE(doc.nodes.size(), 2);
            QCOMPARE(doc.nodes[1].name, QStringLiteral("Zweit"));
            QCOMPARE(doc.links.size(), 1);
            QCOMPARE(doc.links[0].id, QStringLiteral("l2"));
        } else {
            QCOMPARE(doc.systemName, QStringLiteral("Alt"));
            QCOMPARE(doc.nodes.size(), 3);
            QCOMPARE(doc.links.size(), 2);
            // Members are filled in one by one: an object with only left gives 1 there and still
            // the default width of 680. For the number 3 left is the default 160 as well.
            QCOMPARE(doc.systemBounds.left(), bounds.contains(u'{') ? 1.0 : 160.0);
            QCOMPARE(doc.systemBounds.width(), 680.0);
        }
    }

    void linkReading()
    {
        const UcDocument doc = read(R"({"nodes":[{"id":"a"},{"id":"b"}],"links":[
            {"id":"l1","fromId":"a","toId":"b","labelSide":0,"fromSide":"N","toSide":"w"},
            {"id":"l2","fromId":"a","toId":"b","kind":"include","labelSide":-0.5,"labelT":1,"fromSide":"north"},
            {"id":"l3","fromId":"a","toId":"gone","kind":"extend"},
            {"id":"l4","fromId":"b","toId":"a","kind":"uses"}]})");
        // Link l3 points to the id gone, which no node has, so it is dropped and l4 moves up to
        // index 2.
        QCOMPARE(doc.links.size(), 3);
        const UcLink &l1 = doc.links[0];
        // Only the sign of labelSide counts, and 0 goes to the positive side.
        QCOMPARE(l1.labelSide, 1);
        QCOMPARE(l1.labelT, 0.5);
        // Sides are matched exactly in lower case: N and north leave the side unset, w is
        // accepted.
        QVERIFY(!l1.fromSide);
        QCOMPARE(l1.toSide, std::optional(UcPortSide::w));
        QCOMPARE(doc.links[1].kind, UcLinkKind::include);
        // The value -0.5 has to be judged as a real number. Cut to an integer first it would be 0
        // and end up as 1.
        QCOMPARE(doc.links[1].labelSide, -1);
        QCOMPARE(doc.links[1].labelT, 1.0);
        QCOMPARE(doc.links[2].id, QStringLiteral("l4"));
        QCOMPARE(doc.links[2].kind, UcLinkKind::association);
        // l4 has no labelSide at all, and the default is -1, unlike the 1 that an explicit 0
        // gives.
        QCOMPARE(doc.links[2].labelSide, -1);
        // An unset side is left out of the JSON instead of being written as null, so the
        // unreadable north of l2 is gone after one round trip.
        QCOMPARE(QString::fromStdString(doc.links[1].toJson().dump()),
                 QStringLiteral(R"({"id":"l2","fromId":"a","toId":"b","kind":"include","labelT":1.0,"labelSide":-1})"));
        QCOMPARE(QString::fromStdString(l1.toJson().dump()),
                 QStringLiteral(R"({"id":"l1","fromId":"a","toId":"b","kind":"association","toSide":"w",)"
                                R"("labelT":0.5,"labelSide":1})"));

        // Kept in memory until the document goes through JSON again.
        UcDocument edited = doc;
        // The list accepts a link to the unknown id zz, since the check for missing ends is part
        // of fromJson. Code that edits links in memory has to expect such ends.
        edited.links.append(link("l9", "a", "zz"));
        QCOMPARE(edited.links.size(), 4);
        QCOMPARE(UcDocument::fromJson(edited.toJson()).links.size(), 3);
    }

    // In contrast to unknown words, which fall back to defaults, each row here has a value of the
    // wrong JSON type or lacks a required id. The last two rows use a link from a to itself, so
    // both ends exist and the link is not one to be dropped for a missing node.
    void wrongTypesFailTheWholeRead_data()
    {
        QTest::addColumn<QString>("json");
        QTest::newRow("nodes as object") << R"({"nodes":{}})";
        QTest::newRow("links as text") << R"({"links":"x"})";
        QTest::newRow("title as number") << R"({"title":1})";
        QTest::newRow("systemName as bool") << R"({"systemName":true})";
        QTest::newRow("node kind as number") << R"({"nodes":[{"id":"a","kind":1}]})";
        QTest::newRow("node without id") << R"({"nodes":[{"name":"a"}]})";
        QTest::newRow("coordinate as text") << R"({"nodes":[{"id":"a","position":{"dx":"1"}}]})";
        QTest::newRow("size member as text") << R"({"nodes":[{"id":"a","size":{"height":"1"}}]})";
        QTest::newRow("bounds member as text") << R"({"systemBounds":{"top":"1"}})";
        QTest::newRow("link without toId") << R"({"nodes":[{"id":"a"}],"links":[{"id":"l","fromId":"a"}]})";
        QTest::newRow("side as number") << R"({"nodes":[{"id":"a"}],"links":[{"id":"l","fromId":"a","toId":"a","toSide":1}]})";
        QTest::newRow("labelT as text") << R"({"nodes":[{"id":"a"}],"links":[{"id":"l","fromId":"a","toId":"a","labelT":"x"}]})";
    }
    void wrongTypesFailTheWholeRead()
    {
        QFETCH(QString, json);
        QVERIFY_THROWS_EXCEPTION(DiagramFormatError, read(json.toStdString()));
    }

    void roundTrip()
    {
        UcDocument doc;
        doc.title = QStringLiteral("Shop");
        doc.systemName = QStringLiteral("Shop-System");
        doc.systemBounds = QRectF(150.5, 40, 700, 500);
        // The system node s1 survives the round trip only because toJson writes systemBounds.
        // Without that member the reader would turn Bank into the boundary.
        doc.nodes = {{QStringLiteral("a1"), UcNodeKind::actor, QStringLiteral("Kunde"), {40, 200}, {72, 110}},
                     {QStringLiteral("u1"), UcNodeKind::useCase, QStringLiteral("Bestellen"), {280, 220}, {150, 70}},
                     {QStringLiteral("s1"), UcNodeKind::system, QStringLiteral("Bank"), {900, 100}, {100, 72}}};
        UcLink pinned{QStringLiteral("l2"), QStringLiteral("u1"), QStringLiteral("s1"), UcLinkKind::generalization,
                      UcPortSide::e, UcPortSide::s, 0.3, 1};
        doc.links = {link("l1", "a1", "u1"), pinned};
        QVERIFY(UcDocument::fromJson(doc.toJson()) == doc);
        // The result points at the element inside the list, not at a copy, so adding or removing
        // nodes can invalidate it.
        QCOMPARE(doc.nodeById(QStringLiteral("u1")), &doc.nodes[1]);
        QCOMPARE(doc.nodeById(QStringLiteral("x")), nullptr);
    }

    void outlinePoints()
    {
        // Size 140 x 64 at the origin puts the centre at (70, 32) and the rightmost point at (140,
        // 32). A target exactly on the centre gives no direction, so the centre itself comes back.
        const UcNode uc = node(UcNodeKind::useCase, {0, 0});
        QVERIFY(near(ucEdgeToward(uc, {200, 32}), {140, 32}));
        QVERIFY(near(ucEdgeToward(uc, {70, 32}), {70, 32}));
        // A target inside the ellipse still gives a point on it.
        QVERIFY(near(ucEdgeToward(uc, {80, 32}), {140, 32}));

        // The box spans 40..112 by 100..210 with its centre at (76, 155). Unlike with the ellipse,
        // a target inside the box is returned unchanged.
        const UcNode actor = node(UcNodeKind::actor, {40, 100});
        QVERIFY(near(ucEdgeToward(actor, {300, 155}), {112, 155}));
        QVERIFY(near(ucEdgeToward(actor, {80, 150}), {80, 150}));
        QCOMPARE(ucPort(actor, UcPortSide::n), QPointF(76, 100));
        QCOMPARE(ucPort(actor, UcPortSide::e), QPointF(112, 155));
        QCOMPARE(ucPort(actor, UcPortSide::s), QPointF(76, 210));
        QCOMPARE(ucPort(actor, UcPortSide::w), QPointF(40, 155));
        // The dots of an actor stay off its box, where the name is written; others sit on the port.
        for (UcPortSide side : {UcPortSide::n, UcPortSide::e, UcPortSide::s, UcPortSide::w}) {
            const QPointF p = ucPortHandlePoint(actor, side);
            const QRectF dot(p - QPointF(kUcPortDotRadius, kUcPortDotRadius), QSizeF(24, 24));
            // QRectF::intersects is false for rectangles that merely touch, so a dot may lie right
            // against the box. The next check keeps it from drifting away: the port has to be
            // within the dot, give or take one pixel.
            QVERIFY(!dot.intersects(actor.rect()));
            QVERIFY(dot.contains(ucPort(actor, side)) || dot.adjusted(-1, -1, 1, 1).contains(ucPort(actor, side)));
            QCOMPARE(ucPortHandlePoint(uc, side), ucPort(uc, side));
        }

        // Two use cases side by side meet on the line between their centres.
        const UcNode right = node(UcNodeKind::useCase, {300, 0});
        QVERIFY(near(ucLinkEnd(uc, right), {140, 32}));
        QVERIFY(near(ucLinkEnd(right, uc), {300, 32}));
        // A fixed side overrides the direction to the other node: the end sits at the middle of
        // the top edge, 300 + 70 = 370, although the partner lies to the left.
        QCOMPARE(ucLinkEnd(right, uc, UcPortSide::n), QPointF(370, 0));
    }

    // A use case larger than the boundary gets the lower bound of each empty range.
    void clampNode()
    {
        UcDocument doc; // boundary 160..840 x 48..588
        UcNode uc = node(UcNodeKind::useCase, {900, 0});
        doc.clampNode(uc);
        // A use case is kept inside with 12 to the sides and 36 below the top edge. From (900, 0)
        // it moves to x = 688 and y = 84.
        QCOMPARE(uc.position, QPointF(840 - 12 - 140, 48 + 36));
        UcNode big = node(UcNodeKind::useCase, {500, 500}, {800, 700});
        doc.clampNode(big);
        // For a width of 800 x would have to lie between 172 and 840 - 12 - 800 = 28, which is
        // impossible, so 172 wins.
        QCOMPARE(big.position, QPointF(172, 84));

        UcNode actor = node(UcNodeKind::actor, {700, 300});
        doc.clampNode(actor);
        // Actors are pushed out of the boundary instead, with a gap of 24 on the nearer side: 840
        // + 24 = 864 on the right, 160 - 72 - 24 = 64 on the left. The height stays as it was.
        QCOMPARE(actor.position, QPointF(864, 300));
        UcNode leftActor = node(UcNodeKind::actor, {200, 300});
        doc.clampNode(leftActor);
        QCOMPARE(leftActor.position, QPointF(160 - 72 - 24, 300));
        UcNode outside = node(UcNodeKind::actor, {40, 300});
        doc.clampNode(outside);
        // This actor spans 40..112 and is already clear of the left edge at 160, so it is not
        // pulled to the gap of 24.
        QCOMPARE(outside.position, QPointF(40, 300));
    }
};

VELTARO_TEST_GUILESS_MAIN(TestUseCaseModels)
#include "tst_use_case_models.moc"
