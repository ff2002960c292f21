/*
 * Checks the state diagram model from its JSON form to the geometry of its transitions. One half
 * reads short JSON texts through StateDocument::fromJson and compares defaults, fallbacks,
 * refusals and the text written back. The other half builds documents in memory, asks for the map
 * from transition id to end points, and compares it with coordinates worked out by hand. Most of
 * those numbers rest on the default 130 x 56 box of a simple state and a lane spacing of 22. Each
 * test builds its own document, so the tests share no state and need no order among themselves.
 */
#include "support/test_main.h"
#include "modules/diagramme/models/state_models.h"
#include "modules/diagramme/utils/diagram_link_routing.h"

#include <QTest>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

StateDocument read(const char *text)
{
    // Text that is not valid JSON already throws in parse, with the JSON library's own exception
    // rather than DiagramFormatError.
    return StateDocument::fromJson(ordered_json::parse(text));
}

StateNode readNode(const char *text)
{
    // Wraps one node in a document, so the node passes through the same reading path as a full
    // one. The value(0) call gives a default node when the list is empty, so a node that was
    // skipped shows up as wrong fields in the comparison and not as a crash.
    return read((std::string(R"({"nodes":[)") + text + "]}").c_str()).nodes.value(0);
}

StateTransition readTransition(const char *text)
{
    return read((std::string(R"({"transitions":[)") + text + "]}").c_str()).transitions.value(0);
}

// The id doubles as the name and no size is passed, so the box is the 130 x 56 default. The
// expected ports follow from that: a state at (300, 0) has its left midpoint at (300, 28).
StateNode simple(const char *id, double x, double y)
{
    return {QString::fromLatin1(id), StateNodeKind::simple, QString::fromLatin1(id), QPointF(x, y)};
}

// A side left out stays unset, which makes the end map choose one from the positions of the two
// states; a side that is given is kept. Trigger, guard and effect stay empty.
StateTransition link(const char *id, const char *from, const char *to, std::optional<StatePortSide> fromSide = {},
                     std::optional<StatePortSide> toSide = {})
{
    StateTransition t(QString::fromLatin1(id), QString::fromLatin1(from), QString::fromLatin1(to));
    t.fromSide = fromSide;
    t.toSide = toSide;
    return t;
}

constexpr auto N = StatePortSide::n;
constexpr auto E = StatePortSide::e;
constexpr auto S = StatePortSide::s;
constexpr auto W = StatePortSide::w;

} // namespace

// Qt Test finds the tests through the private slots, so a new slot runs without being registered.
// A slot named like a test plus _data fills the table for that test, which then runs once per row.
class TestStateModels : public QObject {
    Q_OBJECT

private slots:
    void emptyObjectReadsAsDefaultDocument()
    {
        const StateDocument doc = read("{}");
        QCOMPARE(doc.title, QStringLiteral("Zustandsdiagramm"));
        QVERIFY(doc.nodes.isEmpty() && doc.transitions.isEmpty());
        QCOMPARE(QString::fromStdString(doc.toJson().dump()),
                 QStringLiteral(R"({"title":"Zustandsdiagramm","nodes":[],"transitions":[]})"));
        // A missing or null title gives the default, but an empty one is kept: the user may have
        // cleared it. QString compares null and empty as equal, so this line does not tell those
        // two apart.
        QCOMPARE(read(R"({"title":""})").title, QString());
        QCOMPARE(read(R"({"title":null,"nodes":null})").title, QStringLiteral("Zustandsdiagramm"));
        // Items that are not objects are skipped.
        QCOMPARE(read(R"({"nodes":[3,{"id":"n1"},"x"]})").nodes.size(), 1);
    }

    // The kind is matched exactly, and unknown text falls back to simple instead of failing.
    // "final" lacks the underscore and "Initial" has a capital, so both become simple and take the
    // 130 x 56 size. A missing width or height is filled in on its own from the default of the
    // kind: final_ with only a height of 40 becomes 32 x 40.
    void nodeKindsAndSizes_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QSizeF>("size");
        QTest::newRow("fork default size") << R"({"id":"n","kind":"fork"})" << int(StateNodeKind::fork)
                                           << QSizeF(72, 14);
        QTest::newRow("final without underscore") << R"({"id":"n","kind":"final"})" << int(StateNodeKind::simple)
                                                  << QSizeF(130, 56);
        QTest::newRow("capital kind") << R"({"id":"n","kind":"Initial"})" << int(StateNodeKind::simple)
                                      << QSizeF(130, 56);
        QTest::newRow("no kind") << R"({"id":"n"})" << int(StateNodeKind::simple) << QSizeF(130, 56);
        QTest::newRow("width only") << R"({"id":"n","size":{"width":200}})" << int(StateNodeKind::simple)
                                    << QSizeF(200, 56);
        QTest::newRow("size not an object") << R"({"id":"n","kind":"choice","size":5})" << int(StateNodeKind::choice)
                                            << QSizeF(36, 36);
        QTest::newRow("final_") << R"({"id":"n","kind":"final_","size":{"height":40}})" << int(StateNodeKind::final_)
                                << QSizeF(32, 40);
    }
    void nodeKindsAndSizes()
    {
        QFETCH(QString, json);
        QFETCH(int, kind);
        QFETCH(QSizeF, size);
        const StateNode n = readNode(json.toUtf8().constData());
        // Compared as int because the table column holds the enum as a number.
        QCOMPARE(int(n.kind), kind);
        QCOMPARE(n.size, size);
    }

    void nodeDefaultsAndDerivedValues()
    {
        // Only dx is given, so dy falls back to 0. The centre then follows from position and size:
        // 10 + 130 / 2 = 75 and 0 + 56 / 2 = 28.
        const StateNode n = readNode(R"({"id":"n1","position":{"dx":10}})");
        QCOMPARE(n.name, QString());
        QCOMPARE(n.position, QPointF(10, 0));
        // A position of the wrong shape is ignored like a size of 5, whereas a text inside a
        // proper position object makes the read fail.
        QCOMPARE(readNode(R"({"id":"n1","position":[1,2]})").position, QPointF());
        QCOMPARE(n.rect(), QRectF(10, 0, 130, 56));
        QCOMPARE(n.center(), QPointF(75, 28));
        QCOMPARE(StateNode(QStringLiteral("f"), StateNodeKind::fork, {}, {}).size, QSizeF(72, 14));

        // The fifth argument is the entry text. A choice reports no internal part even with that
        // text set, so the answer depends on the kind as well as on the texts.
        StateNode choice(QStringLiteral("c"), StateNodeKind::choice, {}, {}, QStringLiteral("x"));
        QVERIFY(!choice.hasInternal());
        // The exit text is a single blank, and that is enough: texts are tested for being empty,
        // not for being blank.
        StateNode state(QStringLiteral("s"), StateNodeKind::simple, {}, {}, {}, {}, QStringLiteral(" "));
        QVERIFY(state.hasInternal());
        state.exit.clear();
        QVERIFY(!state.hasInternal());
        QCOMPARE(stateEnumText(StateNodeKind::final_), QStringLiteral("StateNodeKind.final_"));
        QCOMPARE(stateEnumText(StatePortSide::w), QStringLiteral("StatePortSide.w"));
    }

    // The label joins the trigger, the guard in brackets and the effect after a slash, with single
    // spaces between them. An empty part drops out together with its brackets or slash, so an
    // effect alone gives "/ log" without a leading space. A blank trigger is not empty and is kept
    // as it is.
    void transitionLabel_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("guard");
        QTest::addColumn<QString>("effect");
        QTest::addColumn<QString>("label");
        QTest::newRow("all three") << "bezahlen" << "Betrag ok" << "quittieren" << "bezahlen [Betrag ok] / quittieren";
        QTest::newRow("trigger and effect") << "klick" << "" << "piep" << "klick / piep";
        QTest::newRow("guard only") << "" << "x > 0" << "" << "[x > 0]";
        QTest::newRow("effect only") << "" << "" << "log" << "/ log";
        QTest::newRow("blank trigger counts") << "  " << "" << "" << "  ";
        QTest::newRow("none") << "" << "" << "" << "";
    }
    void transitionLabel()
    {
        QFETCH(QString, trigger);
        QFETCH(QString, guard);
        QFETCH(QString, effect);
        QFETCH(QString, label);
        QCOMPARE(StateTransition(QStringLiteral("t"), {}, {}, trigger, guard, effect).label(), label);
    }

    void transitionReading()
    {
        // labelSide is reduced to its sign, with 0 counted as positive, so 0 becomes 1. labelT is
        // taken over unchanged, even at 2, which lies beyond the end of a line measured from 0 to
        // 1.
        const StateTransition zero = readTransition(R"({"id":"t","fromId":"a","toId":"b","labelSide":0,"labelT":2})");
        QCOMPARE(zero.labelSide, 1);
        QCOMPARE(zero.labelT, 2.0);
        const StateTransition bare = readTransition(R"({"id":"t","fromId":"a","toId":"b"})");
        QCOMPARE(bare.labelSide, -1);
        QCOMPARE(bare.labelT, 0.5);
        QCOMPARE(bare.trigger, QString());
        // The sign is taken before any rounding: cut to an integer first, -0.5 would become 0 and
        // then 1.
        QCOMPARE(readTransition(R"({"id":"t","fromId":"a","toId":"b","labelSide":-0.5})").labelSide, -1);

        // Side names that are not known read as unset, and an unset side is left out of the
        // written JSON. Such a transition therefore comes back from a round trip with automatic
        // sides.
        const StateTransition sides =
            readTransition(R"({"id":"t","fromId":"a","toId":"b","fromSide":"N","toSide":"south"})");
        QVERIFY(!sides.fromSide && !sides.toSide);
        QVERIFY(!sides.toJson().contains("fromSide") && !sides.toJson().contains("toSide"));
        QCOMPARE(readTransition(R"({"id":"t","fromId":"a","toId":"b","toSide":"w"})").toSide, W);
    }

    // Values of the wrong type are refused, in contrast to the tolerant cases above: null nodes
    // read as empty but an object fails, and an unknown side text reads as unset but a number
    // fails. A node needs an id, and a transition lacking toId is refused.
    void badValuesFailTheWholeRead_data()
    {
        QTest::addColumn<QString>("json");
        QTest::newRow("number title") << R"({"title":3})";
        QTest::newRow("object nodes") << R"({"nodes":{}})";
        QTest::newRow("string transitions") << R"({"transitions":"t1"})";
        QTest::newRow("node without id") << R"({"nodes":[{"name":"A"}]})";
        QTest::newRow("number id") << R"({"nodes":[{"id":1}]})";
        QTest::newRow("number kind") << R"({"nodes":[{"id":"n","kind":1}]})";
        QTest::newRow("boolean entry") << R"({"nodes":[{"id":"n","entry":true}]})";
        QTest::newRow("text dx") << R"({"nodes":[{"id":"n","position":{"dx":"1"}}]})";
        QTest::newRow("text width") << R"({"nodes":[{"id":"n","size":{"width":"1"}}]})";
        QTest::newRow("transition without toId") << R"({"transitions":[{"id":"t","fromId":"a"}]})";
        QTest::newRow("number trigger") << R"({"transitions":[{"id":"t","fromId":"a","toId":"b","trigger":1}]})";
        QTest::newRow("text labelT") << R"({"transitions":[{"id":"t","fromId":"a","toId":"b","labelT":"1"}]})";
        QTest::newRow("boolean labelSide")
            << R"({"transitions":[{"id":"t","fromId":"a","toId":"b","labelSide":true}]})";
        QTest::newRow("number side") << R"({"transitions":[{"id":"t","fromId":"a","toId":"b","fromSide":0}]})";
        QTest::newRow("not an object") << R"([])";
    }
    void badValuesFailTheWholeRead()
    {
        QFETCH(QString, json);
        // The parse runs inside the checked expression, so each row has to be valid JSON. A typing
        // error in a row would throw the parser's exception and fail the test, since
        // DiagramFormatError is expected.
        QVERIFY_THROWS_EXCEPTION(DiagramFormatError, StateDocument::fromJson(ordered_json::parse(json.toStdString())));
    }

    // Stored answers of other users are read too: oversized lists and texts are refused whole.
    void oversizedDocumentsAreRefused()
    {
        ordered_json many = {{"transitions", ordered_json::array()}};
        for (int i = 0; i < 1001; ++i)
            many["transitions"].push_back({{"id", "t"}, {"fromId", "a"}, {"toId", "b"}});
        // The 1001 items are well formed one by one; it is their number that has to be refused.
        // The next check does the same for a single name of 2001 characters.
        QVERIFY_THROWS_EXCEPTION(DiagramFormatError, StateDocument::fromJson(many));
        const ordered_json longName = {{"nodes", {{{"id", "n"}, {"name", std::string(2001, 'x')}}}}};
        QVERIFY_THROWS_EXCEPTION(DiagramFormatError, StateDocument::fromJson(longName));
    }

    // The nodes differ in kind and size, and the transition t1 has labelT, labelSide and one side
    // set away from their defaults, so a field lost on the way would break the comparison. The
    // second transition points at "nx", which no node has: reading and writing do not require the
    // target to exist.
    void roundTripKeepsEverything()
    {
        StateDocument doc;
        doc.title = QStringLiteral("Tür");
        doc.nodes = {StateNode(QStringLiteral("n1"), StateNodeKind::initial, {}, QPointF(50, 20)),
                     StateNode(QStringLiteral("n2"), StateNodeKind::simple, QStringLiteral("Offen"), QPointF(80.5, 100),
                               QStringLiteral("licht an"), QStringLiteral("warten"), QStringLiteral("licht aus"),
                               QSizeF(150, 70))};
        StateTransition t(QStringLiteral("t1"), QStringLiteral("n1"), QStringLiteral("n2"), QStringLiteral("a"),
                          QStringLiteral("b"), QStringLiteral("c"));
        t.labelT = 0.25;
        t.labelSide = 1;
        t.toSide = StatePortSide::n;
        doc.transitions = {t, StateTransition(QStringLiteral("t2"), QStringLiteral("n2"), QStringLiteral("nx"))};
        const ordered_json j = doc.toJson();
        const StateDocument back = StateDocument::fromJson(j);
        QCOMPARE(back.title, doc.title);
        QVERIFY(back.nodes == doc.nodes);
        QVERIFY(back.transitions == doc.transitions);
        // Comparing the dumped text also fixes the order of the keys, which ordered_json keeps as
        // inserted. The size was not given, so 28 x 28 is the default for initial. Coordinates are
        // written as doubles, hence 50.0.
        QCOMPARE(QString::fromStdString(j["nodes"][0].dump()),
                 QStringLiteral(R"({"id":"n1","kind":"initial","name":"","position":{"dx":50.0,"dy":20.0},)"
                                R"("size":{"width":28.0,"height":28.0},"entry":"","doActivity":"","exit":""})"));
        // toSide is written because it is set; fromSide is unset and so has no key.
        QCOMPARE(QString::fromStdString(j["transitions"][0].dump()),
                 QStringLiteral(R"({"id":"t1","fromId":"n1","toId":"n2","trigger":"a","guard":"b","effect":"c",)"
                                R"("labelT":0.25,"labelSide":1,"toSide":"n"})"));
        QCOMPARE(back.nodeById(QStringLiteral("n2"))->name, QStringLiteral("Offen"));
        QVERIFY(!back.nodeById(QStringLiteral("nx")));
    }

    // --- Port geometry ---

    void portsAndRayToTheEdge()
    {
        const StateNode a = simple("A", 0, 0);
        QCOMPARE(statePort(a, N), QPointF(65, 0));
        QCOMPARE(statePort(a, E), QPointF(130, 28));
        QCOMPARE(statePort(a, S), QPointF(65, 56));
        QCOMPARE(statePort(a, W), QPointF(0, 28));
        // A point inside the box is returned as it is. The centre comes back unchanged too, which
        // covers the case where the ray has no direction. Only a point outside is pulled back to
        // the edge, as (5000, 28) is to (130, 28).
        QCOMPARE(stateEdgeToward(a, QPointF(20, 10)), QPointF(20, 10));
        QCOMPARE(stateEdgeToward(a, a.center()), a.center());
        QCOMPARE(stateEdgeToward(a, QPointF(5000, 28)), QPointF(130, 28));
    }

    void automaticSidesAndSelfLoops()
    {
        StateDocument doc;
        doc.nodes = {simple("A", 0, 0), simple("B", 300, 0), simple("C", 0, 300)};
        // t1 and t3 get their sides from the positions, t2 is a loop without sides and runs from
        // top to bottom, and t4 is a loop whose given sides win. t5 names a state that does not
        // exist: the map leaves it out, so five transitions give four entries, while the single
        // lookup returns two zero points.
        doc.transitions = {link("t1", "A", "B"), link("t2", "A", "A"), link("t3", "A", "C"),
                           link("t4", "C", "C", E, W), link("t5", "A", "X")};
        const StateTransitionEndMap ends = stateTransitionEndMap(doc);
        QCOMPARE(ends.size(), 4);
        QCOMPARE(ends["t1"], (StateTransitionEnds{QPointF(130, 28), QPointF(300, 28)}));
        QCOMPARE(ends["t2"], (StateTransitionEnds{QPointF(65, 0), QPointF(65, 56)}));
        QCOMPARE(ends["t3"], (StateTransitionEnds{QPointF(65, 56), QPointF(65, 300)}));
        QCOMPARE(ends["t4"], (StateTransitionEnds{QPointF(130, 328), QPointF(0, 328)}));
        QVERIFY(!ends.contains("t5"));
        QCOMPARE(stateTransitionEnds(doc, doc.transitions[4]), (StateTransitionEnds{QPointF(0, 0), QPointF(0, 0)}));
        QCOMPARE(stateTransitionEnds(doc, doc.transitions[0]), ends["t1"]);
        // A tie keeps the earlier side of n, e, s, w: the target's centre (60, -20) is as near to
        // the top midpoint as to the right one.
        StateDocument corner;
        corner.nodes = {StateNode(QStringLiteral("P"), StateNodeKind::simple, {}, {}, {}, {}, {}, QSizeF(40, 40)),
                        StateNode(QStringLiteral("Q"), StateNodeKind::simple, {}, QPointF(50, -30), {}, {}, {},
                                  QSizeF(20, 20))};
        corner.transitions = {link("t", "P", "Q")};
        // From (60, -20), the top midpoint (20, 0) and the right midpoint (40, 20) both lie at a
        // squared distance of 2000, so the order of the sides decides and n wins.
        QCOMPARE(stateTransitionEndMap(corner)["t"].from, QPointF(20, 0));
    }

    // Transitions between the same two states on the same sides share the side in lanes 22 apart,
    // centred on the midpoint at y = 28: two of them lie at 28 - 11 = 17 and 28 + 11 = 39. Lanes
    // are handed out by id in text order, so t_10 comes before t_2. The expected values follow the
    // order in which the ids are added, not the lane order.
    void lanes_data()
    {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QList<double>>("fromY");
        QTest::newRow("two lanes") << QStringList{"t_1", "t_2"} << QList<double>{17, 39};
        QTest::newRow("ids sort as text") << QStringList{"t_2", "t_10"} << QList<double>{39, 17};
        // ±22 reaches past the inset of 16 px on a 56 px side: cut back to 16 and 40.
        QTest::newRow("three lanes") << QStringList{"c", "a", "b"} << QList<double>{40, 16, 28};
    }
    void lanes()
    {
        QFETCH(QStringList, ids);
        QFETCH(QList<double>, fromY);
        StateDocument doc;
        doc.nodes = {simple("A", 0, 0), simple("B", 300, 0)};
        for (const QString &id : ids)
            doc.transitions.append(link(id.toLatin1().constData(), "A", "B", E, W));
        const StateTransitionEndMap ends = stateTransitionEndMap(doc);
        for (qsizetype i = 0; i < ids.size(); ++i) {
            const StateTransitionEnds e = ends[ids[i]];
            QCOMPARE(e.from.x(), 130.0);
            QCOMPARE(e.to.x(), 300.0);
            QCOMPARE(e.from.y(), fromY[i]);
            // Both states have the same height and top, so equal y at both ends means that the
            // lane runs level.
            QCOMPARE(e.to.y(), e.from.y());
        }
    }

    void oppositeDirectionsShareTheLanes()
    {
        StateDocument doc;
        doc.nodes = {simple("A", 0, 0), simple("B", 0, 300)};
        doc.transitions = {link("t1", "A", "B", S, N), link("t2", "B", "A", N, S), link("t3", "A", "B", S, N)};
        const StateTransitionEndMap ends = stateTransitionEndMap(doc);
        // The group counts both directions: sorted by id, t1, t2 and t3 take x = 65 - 22, 65 and
        // 65 + 22. t2 uses the middle lane although it runs the other way, so its from lies on B
        // and its to on A.
        QCOMPARE(ends["t1"], (StateTransitionEnds{QPointF(43, 56), QPointF(43, 300)}));
        QCOMPARE(ends["t2"], (StateTransitionEnds{QPointF(65, 300), QPointF(65, 56)}));
        QCOMPARE(ends["t3"], (StateTransitionEnds{QPointF(87, 56), QPointF(87, 300)}));
        // Another pair of sides makes another group: alone, at the midpoint, where it would enter
        // along t2 leaving: that end moves along B's top past the lanes, onto its corner's arc.
        doc.transitions.append(link("t0", "A", "B", E, N));
        const StateTransitionEndMap more = stateTransitionEndMap(doc);
        QCOMPARE(more["t0"].from, QPointF(130, 28));
        // The lane map still has the end at the midpoint, where t2 leaves; the end map adds the
        // shift. The new x is one lane past t3, 87 + 22 = 109. The drop of 0.889 fits a corner arc
        // of radius 28 at 7 px past its start: 28 - sqrt(784 - 49).
        QCOMPARE(stateTransitionLaneMap(doc)["t0"].to, QPointF(65, 300));
        QCOMPARE(more["t0"].to.x(), 109.0);
        QVERIFY(std::abs(more["t0"].to.y() - 300.889) < 0.001);
        QVERIFY(!diagramPathsOverlap(more["t0"].line(), more["t2"].line()));
        QCOMPARE(more["t1"], ends["t1"]);
        QCOMPARE(more["t2"], ends["t2"]);
    }

    // An opposite pair from one state's side to another's top: each end shifts along its own
    // side, so the two lines stay 22 apart at both ends and do not cross (they met at the side
    // and crossed on the way, whichever state was below).
    void lanesBetweenCrossingSidesStayApart_data()
    {
        QTest::addColumn<double>("belowX");
        QTest::addColumn<double>("belowY");
        QTest::newRow("below right") << 300.0 << 300.0;
        QTest::newRow("below left") << -300.0 << 300.0;
        QTest::newRow("above right") << 300.0 << -300.0;
    }
    void lanesBetweenCrossingSidesStayApart()
    {
        QFETCH(double, belowX);
        QFETCH(double, belowY);
        StateDocument doc;
        // The side of B that faces A changes with its position: its top when it lies below, its
        // bottom when it lies above. The sides are given explicitly, so this does not test the
        // automatic choice.
        const StatePortSide side = belowX > 0 ? E : W, top = belowY > 0 ? N : S;
        doc.nodes = {simple("A", 0, 0), simple("B", belowX, belowY)};
        doc.transitions = {link("t1", "A", "B", side, top), link("t2", "B", "A", top, side)};
        const StateTransitionEndMap ends = stateTransitionEndMap(doc);
        const StateTransitionEnds one = ends["t1"], two = ends["t2"];
        // t2 runs backwards, so the end of t1 at A is compared with the target of t2, and the
        // other way round for B. With two lanes the shift is 11 each way, well inside the inset,
        // so the full 22 remains.
        QCOMPARE(QLineF(one.from, two.to).length(), 22.0);
        QCOMPARE(QLineF(one.to, two.from).length(), 22.0);
        QCOMPARE(diagramPathCrossings({one.from, one.to}, {two.from, two.to}), 0);
    }

    // An opposite pair going round a state between its two states: the lanes stay 22 apart
    // along the whole route and do not cross (routed one by one, both went round on one line);
    // after a drag of the state between, the kept map equals a fresh one.
    void lanesRoundAStateStayApart()
    {
        StateDocument doc;
        doc.nodes = {simple("A", 0, 0), simple("M", 0, 168), simple("B", 0, 336)};
        doc.transitions = {link("t1", "A", "B", E, E), link("t2", "B", "A", E, E)};
        const StateTransitionEndMap ends = stateTransitionEndMap(doc);
        const QList<QPointF> one = ends["t1"].path, two = ends["t2"].path;
        QCOMPARE(one.size(), 4);
        QCOMPARE(two.size(), 4);
        // Four points make three legs: out from the right side, down past M, and back in. The
        // second point of each path lies on the long vertical leg, so the difference in x there is
        // the distance between the lanes.
        QCOMPARE(std::abs(one[1].x() - two[1].x()), 22.0);
        QVERIFY(!diagramPathsOverlap(one, two));
        QCOMPARE(diagramPathCrossings(one, two), 0);
        const StateTransitionEndMap before = stateTransitionLaneMap(doc);
        doc.nodes[1].position += QPointF(12, 0);
        // M is an end of neither transition, yet moving it has to refresh both, because their
        // routes go round it. The check after it proves that the drag really changes the map;
        // otherwise returning the old one would pass as well.
        QCOMPARE(stateTransitionLaneMapAfterMoves(doc, before, {QStringLiteral("M")}), stateTransitionLaneMap(doc));
        QVERIFY(stateTransitionLaneMap(doc) != before);
    }

    // On a large board, where a lone route keeps what it read of the other states, a state
    // dragged in small steps across the routes that go round its neighbours: the kept map
    // equals a fresh one at every step, and some of those routes do change on the way.
    void keptRoutesOfALargeBoardEqualFreshOnes()
    {
        StateDocument doc;
        const auto name = [](int i) { return QStringLiteral("s%1").arg(i); };
        // Eight columns, 200 apart, and six rows, 150 apart, with the index running along the
        // rows. Both links skip one state, so the straight line between their ends would run
        // through it.
        for (int i = 0; i < 48; ++i)
            doc.nodes << StateNode(name(i), StateNodeKind::simple, name(i), QPointF((i % 8) * 200, (i / 8) * 150));
        // Each to the second along its row and down its column: round the state between.
        for (int i = 0; i < 48; ++i) {
            if (i % 8 < 6)
                doc.transitions << link(qPrintable(QStringLiteral("r%1").arg(i)), qPrintable(name(i)), qPrintable(name(i + 2)), E, W);
            if (i < 32)
                doc.transitions << link(qPrintable(QStringLiteral("c%1").arg(i)), qPrintable(name(i)), qPrintable(name(i + 16)), S, N);
        }
        // The traces are filled by the first full run and handed to each later update along with
        // the lanes, so the two have to stay in step from one move to the next.
        StateRouteTraces traces;
        StateTransitionEndMap lanes = stateTransitionLaneMap(doc, &traces);
        QVERIFY(!traces.isEmpty());
        // s19 starts in column 3, row 2, in the middle of the board, so it has neighbours with
        // routes on each side.
        const QString moved = name(19);
        int changedOthers = 0;
        for (int step = 0; step < 60; ++step) {
            StateNode *node = doc.nodeById(moved);
            // The old rectangle has to be taken before the position changes, since the update is
            // told where the state was as well as where it now is.
            const QHash<QString, QRectF> from{{moved, node->rect()}};
            node->position += step < 30 ? QPointF(9, 6) : QPointF(-4, 11);
            // Copied before lanes is moved into the call, because it is needed below to see what
            // the step changed.
            const StateTransitionEndMap before = lanes;
            lanes = stateTransitionLaneMapAfterMoves(doc, std::move(lanes), {moved}, from, &traces);
            QCOMPARE(lanes, stateTransitionLaneMap(doc));
            // Transitions attached to the dragged state change with it anyway, so they are left
            // out. The count must end above zero, or the comparison with a fresh map would hold
            // without a kept route ever having needed renewal.
            for (const StateTransition &t : std::as_const(doc.transitions))
                if (t.fromId != moved && t.toId != moved && lanes.value(t.id) != before.value(t.id))
                    ++changedOthers;
        }
        QVERIFY(changedOthers > 0);
    }

    void clampOnNarrowNodes()
    {
        StateDocument doc;
        doc.nodes = {StateNode(QStringLiteral("F"), StateNodeKind::fork, {}, QPointF(0, 0)), simple("B", 300, -20),
                     StateNode(QStringLiteral("T"), StateNodeKind::simple, {}, QPointF(0, 300), {}, {}, {},
                               QSizeF(6, 40))};
        for (const char *id : {"a", "b", "c"})
            doc.transitions.append(link(id, "F", "B", E, W));
        // The source side decides the lane direction: from e along y, so the target's top
        // side keeps its midpoint.
        doc.transitions.append(link("x1", "B", "T", E, N));
        doc.transitions.append(link("x2", "B", "T", E, N));
        const StateTransitionEndMap ends = stateTransitionEndMap(doc);
        // The bar is 14 high: its inset is 4, so the ends stay between y = 4 and y = 10.
        QCOMPARE(ends["a"].from, QPointF(72, 4));
        QCOMPARE(ends["b"].from, QPointF(72, 7));
        QCOMPARE(ends["c"].from, QPointF(72, 10));
        // B's left side runs from y = -20 to 36 with its midpoint at 8. The outer lanes would fall
        // at -14 and 30 and are cut back by the inset of 16 to -4 and 20. Each end is clamped to
        // its own state, so the narrow bar does not squeeze the lanes at B.
        QCOMPARE(ends["a"].to, QPointF(300, -4));
        QCOMPARE(ends["c"].to, QPointF(300, 20));
        // A node narrower than 8 px: every end on its top lies at its centre x.
        QCOMPARE(ends["x1"].to, QPointF(3, 300));
        QCOMPARE(ends["x2"].to, QPointF(3, 300));
        // The source ends on B's right side have room and keep the plain lanes 8 - 11 and 8 + 11,
        // although their targets coincide.
        QCOMPARE(ends["x1"].from, QPointF(430, -3));
        QCOMPARE(ends["x2"].from, QPointF(430, 19));
    }

    // Lanes are formed per pair of states, not per side. Three transitions leaving the right side
    // of A for three different states are each alone in their group, so they start together at the
    // midpoint.
    void sameSideTowardDifferentNodesMeetsTheMidpoint()
    {
        StateDocument doc;
        doc.nodes = {simple("A", 0, 100), simple("B", 300, 0), simple("C", 300, 100), simple("D", 300, 200)};
        doc.transitions = {link("t1", "A", "B", E), link("t2", "A", "C", E), link("t3", "A", "D", E)};
        const StateTransitionEndMap ends = stateTransitionEndMap(doc);
        for (const char *id : {"t1", "t2", "t3"})
            QCOMPARE(ends[id].from, QPointF(130, 128));
    }

    void retargetUsesTheFacingRule()
    {
        const StateNode a = simple("A", 0, 0);
        // Both sides are set to w beforehand to show that retargeting overwrites given sides and
        // does not just fill in unset ones.
        StateTransition t = link("t", "A", "B", W, W);
        retargetStateTransitionPorts(t, a, simple("B", 0, 200));
        QCOMPARE(t.fromSide, S);
        QCOMPARE(t.toSide, N);
        // With the same state at both ends there is no direction to face, so the loop gets the
        // same n and s as an automatic one.
        retargetStateTransitionPorts(t, a, a);
        QCOMPARE(t.fromSide, N);
        QCOMPARE(t.toSide, S);
        // Up and to the right: the facing rule takes the side the ray leaves by (n), where the
        // nearest-midpoint rule of the end map picks e.
        StateDocument doc;
        // The centres are (65, 28) and (205, -172), so the ray climbs 200 over 140 and reaches the
        // top, 28 away, before the right side, 65 away. Measured from B's centre, though, the
        // right midpoint is nearer: squared 45625 against 49184 for the top one.
        doc.nodes = {a, simple("B", 140, -200)};
        doc.transitions = {link("t", "A", "B")};
        QCOMPARE(stateTransitionEndMap(doc)["t"].from, statePort(a, E));
        retargetStateTransitionPorts(t, doc.nodes[0], doc.nodes[1]);
        QCOMPARE(t.fromSide, N);
        QCOMPARE(t.toSide, S);
    }
};

// The test class is declared in a .cpp, so its generated meta-object code is included by hand, and
// that include has to stay below the class.
VELTARO_TEST_GUILESS_MAIN(TestStateModels)
#include "tst_state_models.moc"
