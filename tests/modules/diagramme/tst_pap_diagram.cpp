/*
 * Runs Qt Test cases against flowchart documents parsed from JSON or built in memory, and checks
 * reading, writing, editing, line routing and the PDF listing by exact values. Small helpers wrap
 * JSON fragments into whole documents or build symbols whose name equals their id, so failures are
 * easy to trace. The editor cases share a three-symbol layout whose port coordinates are worked
 * out by hand from the default sizes, so a change of default size, port reach or label limits
 * shows up here as changed numbers. Editor cases drive a local editor through its calls and then
 * read back its document, selection and undo count; no state passes from one case to the next.
 */
#include "support/test_main.h"
#include "modules/diagramme/models/pap_diagram_editor.h"
#include "modules/diagramme/services/pap_diagram_pdf.h"
#include "modules/diagramme/utils/diagram_link_routing.h"
#include "utils/line_drawing.h"

#include <QTest>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

// Malformed JSON throws in the parser before fromJson is reached, so the fragments passed in must
// be valid JSON even where the case expects a format error.
PapDocument read(const std::string &text)
{
    return PapDocument::fromJson(ordered_json::parse(text));
}

// Wraps one symbol in a minimal document. value(0) yields a default-constructed symbol if the
// reader dropped the entry, so a lost symbol shows up as a failed comparison and not as an index
// out of range.
PapNode readNode(const std::string &node)
{
    return read(R"({"nodes":[)" + node + "]}").nodes.value(0);
}

// Same wrapping for one flow. The ends named in it need no matching symbols, because reading keeps
// flows whose symbols are absent.
PapFlow readFlow(const std::string &flow)
{
    return read(R"({"flows":[)" + flow + "]}").flows.value(0);
}

// Uses the id as the name too and passes no size, so the kind's default applies: 150 x 52 for a
// process, 120 x 72 for a decision, 36 x 36 for a connector. The port coordinates in the cases
// below rest on these sizes.
PapNode node(const char *id, PapNodeKind kind, double x, double y)
{
    return {QString::fromLatin1(id), kind, QString::fromLatin1(id), QPointF(x, y)};
}

// Two process symbols side by side (a at (0, 0), b at (300, 0)) and a decision below a.
PapDiagramEditor threeSymbols()
{
    PapDocument doc;
    // With the default sizes, the ports used later are a's east (150, 26), b's west (300, 26), b's
    // north (375, 0) and d's north (60, 200). Moving a symbol here invalidates those numbers.
    doc.nodes = {node("a", PapNodeKind::process, 0, 0), node("b", PapNodeKind::process, 300, 0),
                 node("d", PapNodeKind::decision, 0, 200)};
    PapDiagramEditor editor;
    editor.setDocument(doc);
    return editor;
}

// Keeps document order, which the callers rely on when they slice the list by the order of adding.
QStringList names(const PapDocument &doc)
{
    QStringList out;
    for (const auto &n : doc.nodes)
        out << n.name;
    return out;
}

} // namespace

// The flowchart document, its editor core and its PDF listing.
class TestPapDiagram : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A lookup on a const document reads: a copy sharing its lists keeps sharing them, while a
    // write through the writing lookup leaves the copy as it was.
    void lookupsReadWithoutCopying()
    {
        PapDocument doc;
        doc.nodes << PapNode(QStringLiteral("p_1"), PapNodeKind::process, QStringLiteral("a"), {0, 0});
        doc.flows << PapFlow(QStringLiteral("f_1"), QStringLiteral("p_1"), QStringLiteral("p_1"), {}, 0.5, -1,
                             std::nullopt, std::nullopt);
        PapDocument copy = doc;
        // Overload resolution picks the reading lookup through this const reference. Calling
        // nodeById on copy itself would pick the writing one, which detaches the list and makes
        // the pointer comparisons below fail.
        const PapDocument &shown = copy;
        QVERIFY(shown.nodeById(QStringLiteral("p_1")) && shown.flowById(QStringLiteral("f_1")));
        // constData does not detach, so equal pointers prove that both documents still share one
        // buffer. data() on a non-const list would detach and spoil the check.
        QCOMPARE(copy.nodes.constData(), doc.nodes.constData());
        QCOMPARE(copy.flows.constData(), doc.flows.constData());
        // The writing lookup has to detach before handing out a pointer; otherwise the new name
        // would also appear in doc.
        copy.nodeById(QStringLiteral("p_1"))->name = QStringLiteral("b");
        QCOMPARE(doc.nodes.first().name, QStringLiteral("a"));
    }

    // Qt Test calls this slot first and then runs the slot of the same name without _data once per
    // row. The columns must be streamed in the order declared here and fetched under the same
    // names and types.
    void symbolsReadWithTheirDefaults_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPointF>("position");
        QTest::addColumn<QSizeF>("size");
        QTest::newRow("decision without a name") << R"({"id":"d","kind":"decision"})" << "decision" << "Bedingung?"
                                                 << QPointF(0, 0) << QSizeF(120, 72);
        // An absent name gets the kind's default, but an empty one that is present is kept, so a
        // user can blank a symbol's text and have it survive a reload.
        QTest::newRow("empty name kept") << R"({"id":"e","kind":"end","name":""})" << "end" << "" << QPointF(0, 0)
                                         << QSizeF(120, 44);
        // Kinds are matched with case. A kind that is not recognised falls back to process, and
        // name and size then follow process too: "Anweisung" and 150 x 52.
        QTest::newRow("kind in other case") << R"({"id":"x","kind":"Decision"})" << "process" << "Anweisung"
                                            << QPointF(0, 0) << QSizeF(150, 52);
        QTest::newRow("unknown kind") << R"({"id":"x","kind":"terminal"})" << "process" << "Anweisung"
                                      << QPointF(0, 0) << QSizeF(150, 52);
        QTest::newRow("kind of another type") << R"({"id":"x","kind":3})" << "process" << "Anweisung"
                                              << QPointF(0, 0) << QSizeF(150, 52);
        // Width and height fall back separately: the given 200 is kept and the missing height
        // takes the decision's 72.
        QTest::newRow("half a size") << R"({"id":"d","kind":"decision","size":{"width":200}})" << "decision"
                                     << "Bedingung?" << QPointF(0, 0) << QSizeF(200, 72);
        QTest::newRow("size not an object") << R"({"id":"d","kind":"decision","size":5})" << "decision"
                                            << "Bedingung?" << QPointF(0, 0) << QSizeF(120, 72);
        // A position or size of the wrong shape counts as absent and gives the default, whereas a
        // wrong type inside the object, such as a text for dx, fails the whole read.
        QTest::newRow("position as a list") << R"({"id":"c","kind":"connector","position":[10,20]})" << "connector"
                                            << "A" << QPointF(0, 0) << QSizeF(36, 36);
        QTest::newRow("half a position") << R"({"id":"s","kind":"start","position":{"dx":10}})" << "start"
                                         << "Start" << QPointF(10, 0) << QSizeF(120, 44);
    }
    void symbolsReadWithTheirDefaults()
    {
        QFETCH(QString, json);
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(QPointF, position);
        QFETCH(QSizeF, size);
        const PapNode n = readNode(json.toStdString());
        QCOMPARE(PapNodeKindX::name(n.kind), kind);
        QCOMPARE(n.name, name);
        QCOMPARE(n.position, position);
        QCOMPARE(n.size, size);
    }

    void flowsReadWithTheirDefaults()
    {
        const PapFlow bare = readFlow(R"({"id":"f_1","fromId":"a","toId":"b"})");
        QCOMPARE(bare.label, QString());
        QCOMPARE(bare.labelT, 0.5);
        QCOMPARE(bare.labelSide, -1);
        // Unset sides stay empty and are not given a default, so a flow without fixed ports can be
        // told from one with them.
        QVERIFY(!bare.fromSide && !bare.toSide);
        // The side is reduced to its sign, with zero counting as positive.
        QCOMPARE(readFlow(R"({"id":"f","fromId":"a","toId":"b","labelSide":0})").labelSide, 1);
        // The sign is taken from the fraction itself. Truncating -0.5 to an integer first would
        // give 0 and therefore side 1.
        QCOMPARE(readFlow(R"({"id":"f","fromId":"a","toId":"b","labelSide":-0.5})").labelSide, -1);
        // Not clamped here: the chip clamps it when shown.
        QCOMPARE(readFlow(R"({"id":"f","fromId":"a","toId":"b","labelT":2})").labelT, 2.0);
        // Side letters are matched with case: "N" is ignored and leaves the side unset, while "w"
        // is taken. A side that is not a text at all is an error, as the next case shows.
        const PapFlow sides = readFlow(R"({"id":"f","fromId":"a","toId":"b","fromSide":"N","toSide":"w"})");
        QVERIFY(!sides.fromSide);
        QCOMPARE(sides.toSide, std::optional(DiagramNesw::w));
        // Entries of the list that are not objects are skipped, leaving the one symbol. A list
        // entry that is an object but has no id fails instead.
        QCOMPARE(read(R"({"nodes":[1,"x",{"id":"a"}]})").nodes.size(), 1);
        QCOMPARE(read("{}").title, QStringLiteral("Programmablaufplan"));
    }

    void wrongTypesFailTheWholeRead_data()
    {
        QTest::addColumn<QString>("json");
        QTest::newRow("flow without toId") << R"({"flows":[{"id":"f","fromId":"a"}]})";
        QTest::newRow("symbol without id") << R"({"nodes":[{"kind":"start"}]})";
        // A wrong container is an error, unlike a wrong entry within a proper list, which is
        // skipped.
        QTest::newRow("nodes as an object") << R"({"nodes":{}})";
        QTest::newRow("title a number") << R"({"title":3})";
        QTest::newRow("label a number") << R"({"flows":[{"id":"f","fromId":"a","toId":"b","label":1}]})";
        QTest::newRow("side a number") << R"({"flows":[{"id":"f","fromId":"a","toId":"b","toSide":1}]})";
        QTest::newRow("labelT a text") << R"({"flows":[{"id":"f","fromId":"a","toId":"b","labelT":"x"}]})";
        QTest::newRow("dx a text") << R"({"nodes":[{"id":"a","position":{"dx":"1"}}]})";
        // The type is right here but the value is out of range, so coordinates are bounded on
        // reading; the next two rows do the same for sizes and text length.
        QTest::newRow("far off the board") << R"({"nodes":[{"id":"a","position":{"dx":1e12}}]})";
        QTest::newRow("a negative size") << R"({"nodes":[{"id":"a","size":{"width":-5}}]})";
        QTest::newRow("name of 3000 letters") << (R"({"nodes":[{"id":"a","name":")" + QString(3000, u'x') + R"("}]})");
    }
    void wrongTypesFailTheWholeRead()
    {
        QFETCH(QString, json);
        // The exception type matters: an error from the JSON library that escapes unconverted
        // would fail this check, so callers can rely on catching one type.
        QVERIFY_THROWS_EXCEPTION(DiagramFormatError, read(json.toStdString()));
    }

    void writesWhatItReadsAndKeepsDanglingFlows()
    {
        // This text is compared character by character, so key order and number format count:
        // coordinates are written as doubles (10.0, not 10), an empty label is written out, and
        // unset sides are left out, as in f_2.
        const std::string text =
            R"({"title":"Kaffee","nodes":[{"id":"start_1","kind":"start","name":"Start","position":{"dx":10.0,"dy":20.0},"size":{"width":120.0,"height":44.0}}],)"
            R"("flows":[{"id":"f_2","fromId":"start_1","toId":"gone","label":"","labelT":0.5,"labelSide":-1},)"
            R"({"id":"f_3","fromId":"start_1","toId":"start_1","label":"ja","labelT":0.25,"labelSide":1,"fromSide":"n","toSide":"s"}]})";
        // substr(1) drops the opening brace so that two foreign keys can be put in front. They
        // must be tolerated on reading and must not reappear on writing.
        const PapDocument doc = read(R"({"_velId":"x","_velKind":"velPAP",)" + text.substr(1));
        QCOMPARE(doc.toJson().dump(), text);
        QCOMPARE(PapDocument::fromJson(doc.toJson()), doc);
        // f_2 points to a symbol that does not exist. It survives reading and writing, but has no
        // ends to draw, so code that draws must handle the empty result.
        QVERIFY(!papFlowEnds(doc, doc.flows[0]));
    }

    void newSymbolsAreNamedAndPlacedByCount()
    {
        PapDiagramEditor editor;
        for (int i = 0; i < 6; ++i)
            editor.addNode(PapNodeKind::process, QStringLiteral("de"));
        QCOMPARE(names(editor.document()).mid(0, 3),
                 (QStringList{"Anweisung 1", "Anweisung 2", "Anweisung 3"}));
        // The offsets repeat with different periods: x is 80 + 40 * (count mod 5) and y is 60 + 48
        // * (count mod 4). The fifth symbol (count 4) lands at (240, 60) and the sixth (count 5)
        // at (80, 108), so neighbours in the order of adding do not cover each other.
        const QList<QPointF> expected{{80, 60}, {120, 108}, {160, 156}, {200, 204}, {240, 60}, {80, 108}};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(editor.document().nodes[i].position, expected[i]);
        QCOMPARE(editor.document().nodes[5].id, QStringLiteral("process_6"));
        // Adding a symbol also selects it.
        QCOMPARE(editor.selectedNodeId(), std::optional(QStringLiteral("process_6")));

        // Decisions get a fixed question with no number, so names may repeat; ids are what tells
        // symbols apart. The io symbol is numbered by its own kind, hence "Input 1" although eight
        // symbols precede it.
        editor.addNode(PapNodeKind::decision, QStringLiteral("en"));
        editor.addNode(PapNodeKind::decision, QStringLiteral("en"));
        // A given position takes the place of the computed one.
        editor.addNode(PapNodeKind::io, QStringLiteral("en"), QPointF(24, 48));
        QCOMPARE(names(editor.document()).mid(6), (QStringList{"Condition?", "Condition?", "Input 1"}));
        QCOMPARE(editor.document().nodes.last().position, QPointF(24, 48));
        QCOMPARE(editor.document().nodes.last().size, QSizeF(150, 52));

        PapDiagramEditor connectors;
        // 27 connectors go one past the alphabet: the name stops at "Z" and repeats instead of
        // running on to another character.
        for (int i = 0; i < 27; ++i)
            connectors.addNode(PapNodeKind::connector, QStringLiteral("de"));
        QCOMPARE(connectors.document().nodes[0].name, QStringLiteral("A"));
        QCOMPARE(connectors.document().nodes[1].name, QStringLiteral("B"));
        QCOMPARE(connectors.document().nodes[25].name, QStringLiteral("Z"));
        QCOMPARE(connectors.document().nodes[26].name, QStringLiteral("Z"));
    }

    void numberingUndoAndRedo()
    {
        PapDocument doc;
        // The next number continues from the highest one in use across kinds, here 30, and not
        // from the count of symbols, which would give 3.
        doc.nodes = {node("io_30", PapNodeKind::io, 0, 0), node("x_7a", PapNodeKind::process, 0, 0)};
        PapDiagramEditor editor;
        editor.setDocument(doc);
        // Loading a document records no undo step, so there is nothing to go back to.
        QVERIFY(!editor.undo());
        QCOMPARE(editor.addNode(PapNodeKind::io, QStringLiteral("de")), QStringLiteral("io_31"));
        QVERIFY(editor.undo());
        QCOMPARE(editor.document().nodes.size(), 2);
        // The added symbol had been selected; after the undo the selection must not point to an id
        // that is no longer in the document.
        QVERIFY(!editor.selectedNodeId());
        QVERIFY(editor.redo());
        QCOMPARE(editor.document().nodes.last().id, QStringLiteral("io_31"));
        QVERIFY(editor.undo());
        // The undone number is free again.
        QCOMPARE(editor.addNode(PapNodeKind::end, QStringLiteral("de")), QStringLiteral("end_31"));
        // A new edit after an undo drops the redo branch. Restoring io_31 now would bring back a
        // number already given to end_31.
        QVERIFY(!editor.redo());
    }

    // A counting loop: after arranging no drawn line runs through a symbol, and the decision's "ja"
    // and "nein" chips and every other chip stay off the symbols, the other lines and each other.
    void arrangedLabelsKeepOffSymbolsAndLines()
    {
        PapDocument doc;
        // The symbols start on top of each other, so any separation found below comes from
        // arrange.
        doc.nodes = {node("s", PapNodeKind::start, 0, 0), node("i", PapNodeKind::io, 0, 0),
                     node("p", PapNodeKind::process, 0, 0), node("d", PapNodeKind::decision, 0, 0),
                     node("o", PapNodeKind::io, 0, 0), node("e", PapNodeKind::end, 0, 0)};
        const auto f = [](const char *id, const char *from, const char *to, const char *label) {
            return PapFlow(QString::fromLatin1(id), QString::fromLatin1(from), QString::fromLatin1(to),
                           QString::fromUtf8(label), 0.5, -1, {}, {});
        };
        // f_3 and f_4 join the same two symbols in opposite directions, which is the case where
        // lines and chips are most easily laid over each other.
        doc.flows = {f("f_1", "s", "i", ""), f("f_2", "i", "p", ""), f("f_3", "p", "d", ""),
                     f("f_4", "d", "p", "ja"), f("f_5", "d", "o", "nein"), f("f_6", "o", "e", "")};
        PapDiagramEditor editor;
        editor.setDocument(doc);
        QVERIFY(editor.arrange());
        const PapDocument &arranged = editor.document();
        QList<std::pair<QString, QRectF>> chips;
        QList<std::pair<QString, QLineF>> lines;
        for (const PapFlow &flow : arranged.flows) {
            const QList<QPointF> path = papFlowPath(arranged, flow);
            QVERIFY(path.size() >= 2);
            for (qsizetype i = 1; i < path.size(); ++i) {
                lines.append({flow.id, QLineF(path[i - 1], path[i])});
                // The flow's own two symbols are left out because its line has to touch them at
                // the ports.
                for (const PapNode &n : arranged.nodes)
                    if (n.id != flow.fromId && n.id != flow.toId)
                        QVERIFY2(!diagramSegmentCrossesRect(path[i - 1], path[i], n.rect()),
                                 qPrintable(flow.id + QStringLiteral(" through ") + n.id));
            }
            const auto [start, end] = diagramPathLabelSegment(path);
            // A flow without a label is measured with an arrow as its text, so unlabelled flows
            // take up room for a chip too.
            const QString text = flow.label.isEmpty() ? QStringLiteral("→") : flow.label;
            // Builds the chip rectangle from the measured text size, the label segment of the path
            // and the stored place on it, with the editor's limits applied to labelT.
            const DiagramLabelRequest request{start, end, lineLabelRect({}, text, 11, QFont::Normal).size(),
                                              DiagramLineLabel(flow.labelT, flow.labelSide, PapDiagramEditor::kLabelTMin,
                                                               PapDiagramEditor::kLabelTMax),
                                              {}};
            chips.append({flow.id, diagramLineLabelRect(request, request.label)});
        }
        for (int i = 0; i < chips.size(); ++i) {
            for (const PapNode &n : arranged.nodes)
                QVERIFY2(!chips[i].second.intersects(n.rect()), qPrintable(chips[i].first + QStringLiteral(" on ") + n.id));
            // Starting at i + 1 compares each pair once and keeps a chip from being tested against
            // itself.
            for (int k = i + 1; k < chips.size(); ++k)
                QVERIFY2(!chips[i].second.intersects(chips[k].second),
                         qPrintable(chips[i].first + QStringLiteral(" on ") + chips[k].first));
            // A chip belongs beside its own line, so just the lines of other flows are checked.
            for (const auto &[id, line] : lines)
                if (id != chips[i].first)
                    QVERIFY2(!diagramSegmentCrossesRect(line.p1(), line.p2(), chips[i].second),
                             qPrintable(chips[i].first + QStringLiteral(" on the line of ") + id));
        }
    }

    // A loop back up past a symbol leaves and enters by the outer sides and is drawn round the
    // column instead of running straight through it; the flows down keep the facing sides.
    void loopBackGoesAroundTheSymbolBetween()
    {
        PapDocument doc;
        doc.nodes = {node("a", PapNodeKind::process, 0, 0), node("c", PapNodeKind::connector, 0, 0),
                     node("d", PapNodeKind::decision, 0, 0)};
        // f_1 and f_2 run down the column a, c, d and f_3 returns from d to a, which puts c
        // directly in the way of a straight line.
        doc.flows = {PapFlow(QStringLiteral("f_1"), QStringLiteral("a"), QStringLiteral("c"), {}, 0.5, -1, {}, {}),
                     PapFlow(QStringLiteral("f_2"), QStringLiteral("c"), QStringLiteral("d"), {}, 0.5, -1, {}, {}),
                     PapFlow(QStringLiteral("f_3"), QStringLiteral("d"), QStringLiteral("a"), QStringLiteral("ja"), 0.5,
                             -1, {}, {})};
        PapDiagramEditor editor;
        editor.setDocument(doc);
        QVERIFY(editor.arrange());
        const PapDocument &arranged = editor.document();
        const PapFlow &loop = arranged.flows[2];
        QCOMPARE(loop.fromSide, std::optional(DiagramNesw::e));
        QCOMPARE(loop.toSide, std::optional(DiagramNesw::e));
        // Drawn out to the right of the column and back in.
        const QList<QPointF> path = papFlowPath(arranged, loop);
        // Four points make three segments: out from d's east side, along the column, and back into
        // a's east side.
        QCOMPARE(path.size(), 4);
        const QRectF c = arranged.nodeById(QStringLiteral("c"))->rect();
        for (qsizetype i = 1; i < path.size(); ++i)
            QVERIFY(!diagramSegmentCrossesRect(path[i - 1], path[i], c));
        QVERIFY(path[1].x() > arranged.nodeById(QStringLiteral("d"))->rect().right());
        QCOMPARE(arranged.flows[0].fromSide, std::optional(DiagramNesw::s));
    }

    void renameDeleteAndArrange()
    {
        PapDiagramEditor editor = threeSymbols();
        QVERIFY(editor.renameNode(QStringLiteral("a"), QStringLiteral("  Lesen  ")));
        // A blank name reports success and records a step, but keeps the old name; hence the undo
        // count of 2 after a single visible change.
        QVERIFY(editor.renameNode(QStringLiteral("a"), QStringLiteral("   ")));
        QCOMPARE(editor.document().nodes[0].name, QStringLiteral("Lesen"));
        QCOMPARE(editor.history().undoCount(), 2);

        // Without flows: one column at x = 200 in steps of 100.
        QVERIFY(editor.arrange());
        for (int i = 0; i < 3; ++i)
            QCOMPARE(editor.document().nodes[i].position, QPointF(200, 40 + 100 * i));

        editor.linkPorts({QStringLiteral("a"), DiagramNesw::s}, {QStringLiteral("d"), DiagramNesw::n}, "de");
        editor.linkPorts({QStringLiteral("d"), DiagramNesw::e}, {QStringLiteral("b"), DiagramNesw::w}, "de");
        PapDocument withLoop = editor.document();
        // A flow from b to itself with no sides set. Arrange has to give it two different ports,
        // north and south, or it would have no length.
        withLoop.flows.append(PapFlow(QStringLiteral("f_9"), QStringLiteral("b"), QStringLiteral("b"), {}, 0.5, -1, {}, {}));
        editor.setDocument(withLoop);
        QVERIFY(editor.arrange());
        for (const auto &f : editor.document().flows) {
            QVERIFY(f.fromSide && f.toSide);
            if (f.fromId == f.toId)
                QVERIFY(*f.fromSide == DiagramNesw::n && *f.toSide == DiagramNesw::s);
        }
        QCOMPARE(editor.document().flows[0].fromSide, std::optional(DiagramNesw::s));

        // Deleting a symbol takes its flows along: a to d and d to b both touch d. Otherwise they
        // would be left dangling.
        editor.selectNode(QStringLiteral("d"));
        QVERIFY(editor.deleteSelected());
        QCOMPARE(editor.document().nodes.size(), 2);
        QCOMPARE(editor.document().flows.size(), 1); // only the loop on b stays
        editor.selectFlow(QStringLiteral("f_9"));
        QVERIFY(editor.deleteSelected());
        QVERIFY(editor.document().flows.isEmpty());
        QCOMPARE(editor.document().nodes.size(), 2);
        // The deletion before cleared the selection, so a repeated call finds nothing to delete
        // and says so.
        QVERIFY(!editor.deleteSelected());
    }

    void aReleaseTakesTheNearestOtherPortStrictlyWithinReach()
    {
        PapDiagramEditor editor = threeSymbols();
        const PapNode a = editor.document().nodes[0];
        const QPointF north = PapDiagramEditor::portPoint(a, DiagramNesw::n);
        // The north port of b is at (375, 0).
        editor.selectNode(QStringLiteral("a"));
        editor.startPortDrag(QStringLiteral("a"), DiagramNesw::e);
        QVERIFY(editor.selectedNodeId() == std::nullopt && editor.dragPoint());
        // The release is 403 - 375 = 28 away from b's north port, exactly the reach, and the bound
        // is exclusive. At 402.9 the distance is 27.9 and the flow is made.
        QVERIFY(!editor.endPortDrag(QPointF(403, 0), "de"));
        QVERIFY(editor.document().flows.isEmpty());
        // A release that finds no port still ends the drag; the state must not linger into the
        // next one.
        QVERIFY(!editor.dragSource() && !editor.dragPoint());
        editor.startPortDrag(QStringLiteral("a"), DiagramNesw::e);
        const auto id = editor.endPortDrag(QPointF(402.9, 0), "de");
        QCOMPARE(id, std::optional(QStringLiteral("f_1")));
        const PapFlow f = editor.document().flows[0];
        QCOMPARE(f.toId, QStringLiteral("b"));
        QCOMPARE(f.toSide, std::optional(DiagramNesw::n));
        QCOMPARE(f.fromSide, std::optional(DiagramNesw::e));
        QCOMPARE(f.label, QString());
        QVERIFY(!editor.selectedFlowId());
        // The source port is never its own target.
        editor.startPortDrag(QStringLiteral("a"), DiagramNesw::n);
        // The drop is exactly on the source port, which is skipped. The nearest other port, a's
        // east, is about 79 away, so nothing is linked.
        QVERIFY(!editor.endPortDrag(north, "de"));
        QCOMPARE(editor.document().flows.size(), 1);

        // On a connector the neighbouring ports lie about 25.5 apart: e is tried before w.
        PapDocument doc;
        doc.nodes = {node("c", PapNodeKind::connector, 100, 100)};
        PapDiagramEditor small;
        small.setDocument(doc);
        small.startPortDrag(QStringLiteral("c"), DiagramNesw::n);
        // The drop is on the source port at (118, 100). East (136, 118) and west (100, 118) are
        // both sqrt(18² + 18²), about 25.5, away, so the order of trying decides the tie. It also
        // shows that a symbol may be linked to itself.
        QVERIFY(small.endPortDrag(QPointF(118, 100), "de"));
        QCOMPARE(small.document().flows[0].toSide, std::optional(DiagramNesw::e));
        QCOMPARE(small.document().flows[0].toId, QStringLiteral("c"));
    }

    void aFlowFromADecisionSaysYes_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("label");
        QTest::newRow("de") << "de" << "ja";
        QTest::newRow("en") << "en" << "yes";
        // The text is not ASCII, so this row also depends on the source being read as UTF-8.
        QTest::newRow("es") << "es" << "sí";
    }
    void aFlowFromADecisionSaysYes()
    {
        QFETCH(QString, language);
        QFETCH(QString, label);
        PapDiagramEditor editor = threeSymbols();
        // The label comes from the source being a decision; a flow starting at a process gets an
        // empty one.
        editor.linkPorts({QStringLiteral("d"), DiagramNesw::e}, {QStringLiteral("b"), DiagramNesw::s}, language);
        QCOMPARE(editor.document().flows[0].label, label);
        QCOMPARE(editor.document().flows[0].labelT, 0.5);
        QCOMPARE(editor.document().flows[0].labelSide, -1);
    }

    void rewiringMovesOneEndOrNothing()
    {
        PapDiagramEditor editor = threeSymbols();
        const QString id = *editor.linkPorts({QStringLiteral("a"), DiagramNesw::e}, {QStringLiteral("b"), DiagramNesw::w}, "de");
        // 0.9 is pulled back to the upper limit 0.82 when moved, unlike on reading, where the
        // stored value is left as it is.
        editor.moveLabel(id, 0.9, 1);
        QCOMPARE(editor.document().flows[0].labelT, 0.82);
        editor.selectFlow(id);
        const auto ends = editor.selectedFlowEnds();
        QCOMPARE(ends->first, QPointF(150, 26));
        QCOMPARE(ends->second, QPointF(300, 26));
        const int steps = editor.history().undoCount();

        // Away from every port: nothing changes, no step.
        editor.startRewire(PapDiagramEditor::FlowEnd::end, ends->second);
        // The rubber line starts at the end that stays fixed, here a's east port, while the other
        // end follows the pointer.
        QCOMPARE(editor.rubberFrom(), std::optional(QPointF(150, 26)));
        QVERIFY(!editor.endRewire(QPointF(600, 600)));
        // On the port the other end is fixed to: cancelled, so no line of no length.
        editor.startRewire(PapDiagramEditor::FlowEnd::end, ends->second);
        QVERIFY(!editor.endRewire(QPointF(150, 26)));
        QCOMPARE(editor.history().undoCount(), steps);
        QVERIFY(!editor.rewireEnd() && !editor.dragPoint());

        // Onto the decision's north port.
        editor.startRewire(PapDiagramEditor::FlowEnd::end, ends->second);
        // The decision's north port is at (60, 200), about 3.6 from the release, so it is well
        // within reach.
        QVERIFY(editor.endRewire(QPointF(62, 203)));
        const PapFlow f = editor.document().flows[0];
        QCOMPARE(f.toId, QStringLiteral("d"));
        QCOMPARE(f.toSide, std::optional(DiagramNesw::n));
        // Rewiring changes the one end and keeps the label's place and the selection, so the user
        // can go on editing the same flow.
        QCOMPARE(f.labelT, 0.82);
        QCOMPARE(f.labelSide, 1);
        QCOMPARE(editor.selectedFlowId(), std::optional(id));

        // A symbol drag does nothing while an end is moved.
        editor.startRewire(PapDiagramEditor::FlowEnd::start, QPointF(150, 26));
        editor.moveNode(QStringLiteral("a"), QPointF(50, 50));
        QCOMPARE(editor.document().nodes[0].position, QPointF(0, 0));
        // The rewire begun above is still open, and it would go on blocking symbol moves until
        // cleared.
        editor.clearDrags();

        // A rewire of a flow that is gone is simply cleared.
        editor.selectFlow(QStringLiteral("gone"));
        QVERIFY(!editor.selectedFlowEnds());
        editor.startRewire(PapDiagramEditor::FlowEnd::start, QPointF(0, 0));
        QVERIFY(!editor.rubberFrom());
        // (75, 0) is exactly a's north port, so the refusal comes from the missing flow and not
        // from a missing target.
        QVERIFY(!editor.endRewire(QPointF(75, 0)));
    }

    void linesAreHitNearThemButNotNextToASymbol()
    {
        PapDiagramEditor editor = threeSymbols();
        editor.linkPorts({QStringLiteral("a"), DiagramNesw::e}, {QStringLiteral("b"), DiagramNesw::w}, "de");
        // The line runs along y = 26 from x = 150 to 300. At y = 53.9 the distance is 27.9 and
        // hits; at 54 it is 28 and misses, the same exclusive bound as for ports.
        QCOMPARE(editor.hitFlow(QPointF(225, 53.9)), std::optional(QStringLiteral("f_1")));
        QVERIFY(!editor.hitFlow(QPointF(225, 54)));
        QCOMPARE(editor.lineHitAt(QPointF(225, 40)), std::optional(QStringLiteral("f_1")));
        // 5 px right of a's box: the press belongs to the symbol.
        QVERIFY(!editor.lineHitAt(QPointF(155, 26)));
        // At 7 px from the box the line takes the press again, so the symbol's margin ends between
        // 5 and 7 px.
        QVERIFY(editor.lineHitAt(QPointF(157, 26)));
    }

    void theFlowDialogRelabelsAndReversesInOneStep()
    {
        PapDiagramEditor editor = threeSymbols();
        const QString id = *editor.linkPorts({QStringLiteral("a"), DiagramNesw::e}, {QStringLiteral("b"), DiagramNesw::w}, "de");
        const int steps = editor.history().undoCount();
        // Reversing swaps the symbols together with their sides, so the line keeps its ports and
        // just changes direction. The label is trimmed and both changes share one undo step.
        QVERIFY(editor.applyFlowDialog(id, QStringLiteral(" nein "), true));
        const PapFlow f = editor.document().flows[0];
        QCOMPARE(f.label, QStringLiteral("nein"));
        QCOMPARE(f.fromId, QStringLiteral("b"));
        QCOMPARE(f.fromSide, std::optional(DiagramNesw::w));
        QCOMPARE(f.toSide, std::optional(DiagramNesw::e));
        QCOMPARE(editor.history().undoCount(), steps + 1);
        // A blank text clears the label, whereas a blank name leaves a symbol's name unchanged.
        QVERIFY(editor.applyFlowDialog(id, QStringLiteral("   "), false));
        QCOMPARE(editor.document().flows[0].label, QString());
        // Two undos take back the cleared label and then the combined change, which returns both
        // the direction and the empty label of the new flow.
        QVERIFY(editor.undo() && editor.undo());
        QCOMPARE(editor.document().flows[0].fromId, QStringLiteral("a"));
        QCOMPARE(editor.document().flows[0].label, QString());

        editor.selectFlow(id);
        QVERIFY(editor.reverseSelectedFlow());
        QCOMPARE(editor.document().flows[0].toId, QStringLiteral("a"));
    }

    void thePdfListsSymbolsAndFlows()
    {
        PapDocument doc;
        doc.nodes = {node("s", PapNodeKind::start, 0, 0), node("d", PapNodeKind::decision, 0, 100)};
        // Makes name and id differ, so the listing below proves that flows are printed with names
        // and not with ids.
        doc.nodes[1].name = QStringLiteral("x > 0?");
        doc.flows = {PapFlow(QStringLiteral("f_1"), QStringLiteral("s"), QStringLiteral("d"), {}, 0.5, -1, {}, {}),
                     PapFlow(QStringLiteral("f_2"), QStringLiteral("d"), QStringLiteral("gone"), QStringLiteral("ja"), 0.5, -1, {}, {})};
        QStringList texts;
        for (const auto &line : papPdfListing(doc, QStringLiteral("en")))
            texts << line.text;
        // An empty label is printed as an arrow in the label's place, giving "—→→", and an end
        // whose symbol is missing is printed as "?".
        QCOMPARE(texts, (QStringList{"Program flowchart (PAP / DIN 66001)",
                                     "Oval = start/end · rectangle = process · parallelogram = I/O · diamond = decision",
                                     "Symbols", "• [Start] s", "• [Decision] x > 0?", "Flow", "s  —→→  x > 0?",
                                     "x > 0?  —ja→  ?"}));
        doc.flows.clear();
        const auto lines = papPdfListing(doc, QStringLiteral("de"));
        // With no flows the heading stays and a placeholder row follows it, so the section does
        // not vanish from the listing.
        QCOMPARE(lines.last().text, QStringLiteral("(keine)"));
        QCOMPARE(lines[lines.size() - 2].text, QStringLiteral("Fluss"));
        QCOMPARE(lines[lines.size() - 2].spaceBefore, 12.0);
    }
};

// The test class is defined in a .cpp file, so the moc output has to be included after it; without
// that include the class's meta-object code would be missing at link time.
VELTARO_TEST_MAIN(TestPapDiagram)
#include "tst_pap_diagram.moc"
