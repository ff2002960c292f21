/*
 * Fixes how activity documents are read from and written to JSON, and how nodes and flows are
 * looked up. Small JSON texts pass through the read helpers into ActivityDocument::fromJson, and
 * the results are compared field by field or dumped again. Together the cases draw the line
 * between input that gets a default, such as a missing or null value or an unknown kind, and input
 * that throws DiagramFormatError, such as a title that is a number.
 */
#include "support/test_main.h"
#include "modules/diagramme/models/activity_models.h"

#include <QTest>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

// The text must be valid JSON: parse throws its own exception type, before fromJson is reached.
ActivityDocument read(const char *text)
{
    return ActivityDocument::fromJson(ordered_json::parse(text));
}

// Wraps one node in a document. value(0) gives a default node instead of reading out of range if
// the entry was dropped.
ActivityNode readNode(const char *node)
{
    return read((std::string(R"({"nodes":[)") + node + "]}").c_str()).nodes.value(0);
}

// The extra fields follow toId directly, so a non-empty argument has to begin with a comma:
// ,"toT":0 gives {"id":"f1","fromId":"a","toId":"b","toT":0}.
ActivityFlow readFlow(const char *fields)
{
    return read((std::string(R"({"flows":[{"id":"f1","fromId":"a","toId":"b")") + fields + "}]}").c_str())
        .flows.value(0);
}

} // namespace

class TestActivityModels : public QObject {
    Q_OBJECT

private slots:
    void documentDefaults()
    {
        const ActivityDocument empty = read("{}");
        QCOMPARE(empty.title, QStringLiteral("Aktivitätsdiagramm"));
        QVERIFY(empty.nodes.isEmpty() && empty.flows.isEmpty());
        // An explicit null counts as missing, for the title as for the lists.
        QCOMPARE(read(R"({"title":null,"nodes":null})").title, QStringLiteral("Aktivitätsdiagramm"));
        const ActivityDocument titled = read(R"({"title":"X"})");
        QCOMPARE(titled.title, QStringLiteral("X"));
        QVERIFY(titled.nodes.isEmpty() && titled.flows.isEmpty());
        // Unknown keys are lost on writing, while empty lists are still written out.
        QCOMPARE(QString::fromStdString(read(R"({"title":"X","extra":1})").toJson().dump()),
                 QStringLiteral(R"({"title":"X","nodes":[],"flows":[]})"));
        // Entries that are not objects are skipped, so 1 and "x" vanish and one node remains. An
        // object without an id is not skipped but throws, see wrongTypesFail.
        QCOMPARE(read(R"({"nodes":[1,"x",{"id":"a"}]})").nodes.size(), 1);
    }

    // Qt Test runs nodeKindsAndSizes once per row. The column names and types must match its
    // QFETCH lines; the kind travels as an int.
    void nodeKindsAndSizes_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QSizeF>("size");
        // The stored name has the trailing underscore. Anything else, even "final", is read as an
        // action with the action's size.
        QTest::newRow("final without underscore") << R"({"id":"a","kind":"final"})" << int(ActivityNodeKind::action)
                                                  << QSizeF(150, 52);
        QTest::newRow("final_") << R"({"id":"a","kind":"final_"})" << int(ActivityNodeKind::final_) << QSizeF(32, 32);
        QTest::newRow("number") << R"({"id":"a","kind":3})" << int(ActivityNodeKind::action) << QSizeF(150, 52);
        QTest::newRow("missing") << R"({"id":"a"})" << int(ActivityNodeKind::action) << QSizeF(150, 52);
        QTest::newRow("fork") << R"({"id":"a","kind":"fork"})" << int(ActivityNodeKind::fork) << QSizeF(120, 12);
        // Width and height default separately: 200 comes from the JSON, 12 from the fork.
        QTest::newRow("fork, width only") << R"({"id":"a","kind":"fork","size":{"width":200}})"
                                          << int(ActivityNodeKind::fork) << QSizeF(200, 12);
        QTest::newRow("size not an object") << R"({"id":"a","kind":"initial","size":5})"
                                            << int(ActivityNodeKind::initial) << QSizeF(28, 28);
    }
    void nodeKindsAndSizes()
    {
        QFETCH(QString, json);
        QFETCH(int, kind);
        QFETCH(QSizeF, size);
        const ActivityNode n = readNode(json.toUtf8().constData());
        QCOMPARE(int(n.kind), kind);
        QCOMPARE(n.size, size);
        QCOMPARE(n.name, QString());
    }

    void nodeGeometry()
    {
        // The missing dy becomes 0 and the size comes from the decision default of 40 by 40, so
        // the centre is 10 + 20 and 0 + 20.
        const ActivityNode n = readNode(R"({"id":"a","kind":"decision","position":{"dx":10}})");
        QCOMPARE(n.position, QPointF(10, 0));
        QCOMPARE(n.rect(), QRectF(10, 0, 40, 40));
        QCOMPARE(n.center(), QPointF(30, 20));
        QCOMPARE(readNode(R"({"id":"a","position":"here"})").position, QPointF());
        // Changes when a kind is added or removed, a prompt to look at the names, icons and sizes
        // as well.
        QCOMPARE(ActivityNodeKindX::all().size(), 7);
        QCOMPARE(ActivityNodeKindX::name(ActivityNodeKind::final_), QStringLiteral("final_"));
        QCOMPARE(ActivityNodeKindX::icon(ActivityNodeKind::merge), QStringLiteral("change_history"));
        QCOMPARE(ActivityNodeKindX::defaultSize(ActivityNodeKind::action), QSizeF(150, 52));
    }

    void flowDefaults()
    {
        const ActivityFlow f = readFlow("");
        QCOMPARE(f.labelT, 0.5);
        QCOMPARE(f.labelSide, -1);
        QCOMPARE(f.fromT, 0.5);
        QCOMPARE(f.toT, 0.5);
        QVERIFY(!f.fromSide && !f.toSide);
        QVERIFY(f.guard.isEmpty() && f.label.isEmpty());
        // Zero is not kept as a side and becomes 1, a negative fraction stays negative, and -7
        // stops at the lower limit of -2.
        QCOMPARE(readFlow(R"(,"labelSide":0)").labelSide, 1);
        QCOMPARE(readFlow(R"(,"labelSide":-0.5)").labelSide, -1);
        QCOMPARE(readFlow(R"(,"labelSide":1.5)").labelSide, 1);
        QCOMPARE(readFlow(R"(,"labelSide":-7)").labelSide, -2);
        // An unknown side name reads as unset. A side that is not a string throws instead.
        QCOMPARE(readFlow(R"(,"fromSide":"east","toSide":"w")").fromSide, std::nullopt);
        QCOMPARE(readFlow(R"(,"toSide":"w")").toSide, DiagramNesw::w);
        // Whole numbers are accepted for the T values, and both ends of the range, 0 and 1, are
        // kept.
        QCOMPARE(readFlow(R"(,"labelT":1,"toT":0)").labelT, 1.0);
    }

    // The T values are written only away from the middle; sides only when set.
    void flowWriting()
    {
        ActivityFlow f;
        f.id = QStringLiteral("f1");
        f.fromId = QStringLiteral("a");
        f.toId = QStringLiteral("b");
        // labelT and labelSide are written even at their defaults; fromT and toT are left out at
        // 0.5. The exact text also fixes the key order.
        QCOMPARE(QString::fromStdString(f.toJson().dump()),
                 QStringLiteral(R"({"id":"f1","fromId":"a","toId":"b","guard":"","label":"","labelT":0.5,)"
                                R"("labelSide":-1})"));
        f.fromT = 0.3;
        f.fromSide = DiagramNesw::e;
        const ordered_json j = f.toJson();
        QVERIFY(j.at("fromSide") == "e");
        QCOMPARE(j.at("fromT").get<double>(), 0.3);
        QVERIFY(!j.contains("toSide") && !j.contains("toT"));
        // Reading back what was written must restore a value that differs from the default.
        QCOMPARE(ActivityFlow::fromJson(j).fromT, 0.3);
    }

    void roundTrip()
    {
        ActivityDocument doc{QStringLiteral("Probe"), {}, {}};
        // Given without a size, unlike the second node, so both ways of building a node go through
        // the round trip.
        doc.nodes.append({QStringLiteral("n1"), ActivityNodeKind::initial, {}, QPointF(220, 10)});
        doc.nodes.append({QStringLiteral("n2"), ActivityNodeKind::action, QStringLiteral("Prüfen"), QPointF(60, 80.5),
                          QSizeF(170, 60)});
        ActivityFlow f;
        f.id = QStringLiteral("f1");
        f.fromId = QStringLiteral("n1");
        f.toId = QStringLiteral("n2");
        f.guard = QStringLiteral("ok");
        f.labelSide = 1;
        f.toSide = DiagramNesw::n;
        f.toT = 0.25;
        doc.flows.append(f);
        const ordered_json j = doc.toJson();
        const std::string text = j.dump();
        // Coordinates are written as floating-point numbers, so 220 appears as 220.0.
        QVERIFY(text.find(R"("position":{"dx":220.0,"dy":10.0})") != std::string::npos);
        QVERIFY(text.find(R"("labelSide":1,)") != std::string::npos);
        // Parses the dumped text and not j itself, so the written form is part of the round trip.
        const ActivityDocument back = ActivityDocument::fromJson(ordered_json::parse(text));
        QVERIFY(back.toJson() == j);
        QCOMPARE(back.nodes.size(), 2);
        QCOMPARE(back.nodes[1].size, QSizeF(170, 60));
        QCOMPARE(back.flows[0].toT, 0.25);
        QCOMPARE(back.flows[0].toSide, DiagramNesw::n);
    }

    // Each row breaks one field. A list of the wrong type throws, although null would give an
    // empty one, and neither a numeric string nor a bool passes as a number.
    void wrongTypesFail_data()
    {
        QTest::addColumn<QString>("json");
        QTest::newRow("title") << R"({"title":3})";
        QTest::newRow("nodes") << R"({"nodes":{}})";
        QTest::newRow("flows") << R"({"flows":"x"})";
        QTest::newRow("node id missing") << R"({"nodes":[{"kind":"action"}]})";
        QTest::newRow("node name") << R"({"nodes":[{"id":"a","name":1}]})";
        QTest::newRow("position") << R"({"nodes":[{"id":"a","position":{"dx":"1"}}]})";
        QTest::newRow("size") << R"({"nodes":[{"id":"a","size":{"height":true}}]})";
        QTest::newRow("toId missing") << R"({"flows":[{"id":"f","fromId":"a"}]})";
        QTest::newRow("guard") << R"({"flows":[{"id":"f","fromId":"a","toId":"b","guard":[]}]})";
        QTest::newRow("labelSide") << R"({"flows":[{"id":"f","fromId":"a","toId":"b","labelSide":"1"}]})";
        QTest::newRow("fromT") << R"({"flows":[{"id":"f","fromId":"a","toId":"b","fromT":"0.3"}]})";
        QTest::newRow("side") << R"({"flows":[{"id":"f","fromId":"a","toId":"b","fromSide":1}]})";
        QTest::newRow("not an object") << R"([])";
    }
    void wrongTypesFail()
    {
        QFETCH(QString, json);
        // The rows are all valid JSON, so the exception has to come from fromJson and not from the
        // parser.
        QVERIFY_THROWS_EXCEPTION(DiagramFormatError,
                                 ActivityDocument::fromJson(ordered_json::parse(json.toStdString())));
    }

    void lookupsAndDisplayLabel()
    {
        // Two nodes share an id, and the first one wins. The flow ends at a node that does not
        // exist, which reading accepts.
        const ActivityDocument doc = read(R"({"nodes":[{"id":"a","name":"eins"},{"id":"a","name":"zwei"}],)"
                                          R"("flows":[{"id":"f","fromId":"a","toId":"x"}]})");
        QCOMPARE(doc.nodeById(QStringLiteral("a"))->name, QStringLiteral("eins"));
        QVERIFY(!doc.nodeById(QStringLiteral("x")));
        QCOMPARE(doc.flowById(QStringLiteral("f"))->toId, QStringLiteral("x"));
        QVERIFY(!doc.flowById(QStringLiteral("g")));

        // Guard and label are joined by a blank only when both are set; the brackets belong to the
        // guard alone.
        ActivityFlow f;
        QCOMPARE(f.displayLabel(), QString());
        f.guard = QStringLiteral("ja");
        QCOMPARE(f.displayLabel(), QStringLiteral("[ja]"));
        f.label = QStringLiteral("senden");
        QCOMPARE(f.displayLabel(), QStringLiteral("[ja] senden"));
        f.guard.clear();
        QCOMPARE(f.displayLabel(), QStringLiteral("senden"));
    }

    // A copy of the document (an undo step, the stored answer) shares its lists until one side writes.
    void writingLookupsLeaveACopyAlone()
    {
        ActivityDocument doc = read(R"({"nodes":[{"id":"a","name":"eins"}],"flows":[{"id":"f","fromId":"a","toId":"a"}]})");
        const ActivityDocument copy = doc;
        // doc is not const, so this takes the writing lookup. It has to detach the shared list
        // before handing out a pointer; a pointer into the shared data would rename the node in
        // copy as well.
        doc.nodeById(QStringLiteral("a"))->name = QStringLiteral("neu");
        doc.flowById(QStringLiteral("f"))->guard = QStringLiteral("ja");
        QCOMPARE(doc.nodes[0].name, QStringLiteral("neu"));
        QCOMPARE(doc.flows[0].guard, QStringLiteral("ja"));
        // The copy must still hold the old values after both writes, one through each list.
        QCOMPARE(copy.nodes[0].name, QStringLiteral("eins"));
        QCOMPARE(copy.flows[0].guard, QString());
    }
};

VELTARO_TEST_GUILESS_MAIN(TestActivityModels)
#include "tst_activity_models.moc"
