/*
 * Exercises the activity diagram editor without a window, through the calls a board would make,
 * and then the code that draws and exports its documents. A test loads a document with
 * setDocument(), acts on it by taps, drags, dialogs or arrange(), and reads the result back from
 * document(). A drag is a sequence: start, updateDrag() with the pointer's position, then end,
 * which links, rewires or does nothing. Other tests skip the editor and compare routes, arrowheads
 * and PDF output with worked coordinates, so they depend on the default sizes of the node kinds.
 */
#include "support/test_main.h"

#include "modules/diagramme/models/activity_diagram_editor.h"
#include "modules/diagramme/models/diagram_board_rules.h"
#include "modules/diagramme/screens/activity_flow_painter.h"
#include "modules/diagramme/services/activity_state_diagram_pdf.h"
#include "modules/diagramme/services/diagram_pdf_exporter.h"
#include "modules/diagramme/utils/diagram_link_routing.h"
#include "utils/line_drawing.h"

#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <QtTest>

using Editor = ActivityDiagramEditor;
using K = ActivityNodeKind;
using Port = ActivityDiagramEditor::PortRef;

namespace {

// The language handed to addNode() and the PDF listing, which decides the words used for default
// names and kinds.
const QString de = QStringLiteral("de");

// The size is not passed, so the node has the default size of its kind. Many coordinates below are
// worked out from it, such as 150 x 52 for an action.
ActivityNode node(const char *id, K kind, QPointF at)
{
    return ActivityNode(QString::fromLatin1(id), kind, QString(), at);
}

// Leaves the sides at both ends unset, so the router has to choose them unless a test or the
// editor fills them in.
ActivityFlow flow(const char *id, const char *from, const char *to)
{
    ActivityFlow f;
    f.id = QString::fromLatin1(id);
    f.fromId = QString::fromLatin1(from);
    f.toId = QString::fromLatin1(to);
    return f;
}

// A start above an action (150 x 52 at (100, 200)) and a merge beside it.
ActivityDocument board()
{
    // The merge's y of 206 puts its middle at 226, level with the action's (200 + 26), so a flow
    // between the two is a straight horizontal line. The numbers in the ids matter as well: the
    // next id the editor gives out ends in 4.
    ActivityDocument doc;
    doc.nodes = {node("initial_1", K::initial, {161, 60}), node("action_2", K::action, {100, 200}),
                 node("merge_3", K::merge, {400, 206})};
    return doc;
}

} // namespace

// Each test creates its own editor or works on a bare document, so no selection, drag or undo
// history carries over. A slot ending in _data fills the table for the slot of the same name,
// which then runs once per row.
class TestActivityDiagramEditor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void paletteTapsAndDropsPlaceNodes()
    {
        // Without a point to drop on, the editor spreads new nodes out itself. The sixth is back
        // at x 60 but at y 100, so it does not land on the first. Each new node is also selected
        // at once.
        Editor editor;
        QList<QPointF> at;
        for (int i = 0; i < 6; ++i) {
            const QString id = editor.addNode(K::initial, de);
            at << editor.document().nodeById(id)->position;
            QCOMPARE(editor.selectedNodeId(), std::optional(id));
        }
        QCOMPARE(at[0], QPointF(60, 60));
        QCOMPARE(at[1], QPointF(104, 100));
        QCOMPARE(at[5], QPointF(60, 100));
        // A drop is snapped to the grid, then kept off the edge.
        const QPointF drop = clampDiagramDrop(snapToDiagramGrid(QPointF(101, 3)));
        // A given point replaces the staggered places: the bar lies at (96, 8) although six nodes
        // were added before it.
        const QString id = editor.addNode(K::fork, de, drop);
        QCOMPARE(editor.document().nodeById(id)->position, QPointF(96, 8));
        QCOMPARE(editor.document().nodeById(id)->size, QSizeF(120, 12));
    }

    void newNodesAreNamedByTheNotation_data()
    {
        // The notation travels through the table as an int and is cast back in the test.
        QTest::addColumn<int>("notation");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("activity de") << int(ActivityNotation::activity) << "de"
                                     << QStringList{"Start", "Aktivität 1", "Aktivität 2", "Entscheidung", "Ende"};
        QTest::newRow("activity en") << int(ActivityNotation::activity) << "en"
                                     << QStringList{"Start", "Activity 1", "Activity 2", "Decision", "End"};
        // This row asks for "en" and still expects German names: the language changes the names of
        // the activity notation, not these.
        QTest::newRow("epk") << int(ActivityNotation::epk) << "en"
                             << QStringList{"Start-Ereignis", "Funktion 1", "Funktion 2", "XOR", "End-Ereignis"};
        QTest::newRow("bpmn") << int(ActivityNotation::bpmn) << "de"
                              << QStringList{"Start-Event", "Aufgabe 1", "Aufgabe 2", "XOR-Gateway", "End-Event"};
    }
    void newNodesAreNamedByTheNotation()
    {
        QFETCH(int, notation);
        QFETCH(QString, language);
        QFETCH(QStringList, names);
        // The first argument is the read-only flag; an editor created with true would refuse
        // addNode().
        Editor editor(false, ActivityNotation(notation));
        QStringList got;
        // Two actions in a row show that they are numbered, while the other kinds get a bare word.
        for (K kind : {K::initial, K::action, K::action, K::decision, K::final_})
            got << editor.document().nodeById(editor.addNode(kind, language))->name;
        QCOMPARE(got, names);
    }

    void actionNumbersCountTheActionsWhileIdsKeepGrowing()
    {
        Editor editor;
        // After one of the two actions is deleted, one is left, so the next is named with 1 + 1 =
        // 2, while its id goes on to 3. Names can therefore repeat; the id is what tells nodes
        // apart.
        const QString first = editor.addNode(K::action, de);
        editor.addNode(K::action, de);
        editor.selectNode(first);
        QVERIFY(editor.deleteSelected());
        const QString third = editor.addNode(K::action, de);
        QCOMPARE(third, QStringLiteral("action_3"));
        QCOMPARE(editor.document().nodeById(third)->name, QStringLiteral("Aktivität 2"));
        // The id is the kind's name, an underscore and the number. The kind is called final_,
        // hence the two underscores, and the number is shared by all kinds.
        QCOMPARE(editor.addNode(K::final_, de), QStringLiteral("final__4"));
    }

    void forkBarsHaveFivePortsOnTheirLongSides()
    {
        // The order of the list is part of the check: top, right, bottom, left, with five ports on
        // each long side and one on each short side.
        const ActivityNode fork = node("fork_1", K::fork, {0, 0});
        QStringList sides;
        for (const Port &p : Editor::ports(fork))
            sides << diagramNeswName(p.side);
        QCOMPARE(sides, (QStringList{"n", "n", "n", "n", "n", "e", "s", "s", "s", "s", "s", "w"}));
        // Port positions are fractions of the side's length. On a bar 120 wide, 0.1 lies 12 from
        // its left end and 0.5 in the middle.
        QCOMPARE(Editor::portPositions(K::join, DiagramNesw::s), (QList<double>{0.1, 0.3, 0.5, 0.7, 0.9}));
        QCOMPARE(Editor::ports(node("a", K::action, {0, 0})).size(), 4);
    }

    // One incoming flow per action: a second one is refused, into a merge it is fine, and
    // re-attaching an existing flow's end onto the action is not checked.
    void aSecondFlowIntoAnActionIsRefused()
    {
        Editor editor;
        editor.setDocument(board());
        const Port startBottom{QStringLiteral("initial_1"), DiagramNesw::s, 0.5};
        const Port actionTop{QStringLiteral("action_2"), DiagramNesw::n, 0.5};
        const Port mergeWest{QStringLiteral("merge_3"), DiagramNesw::w, 0.5};
        QCOMPARE(editor.linkPorts(startBottom, actionTop), Editor::LinkResult::added);
        // The board's highest number is 3, so the first flow becomes f_4. Numbers are shared
        // between nodes and flows.
        QCOMPARE(editor.document().flows.first().id, QStringLiteral("f_4"));
        // Unlike a new node, a new flow is not selected.
        QVERIFY(!editor.selectedFlowId());
        QCOMPARE(editor.linkPorts(mergeWest, actionTop), Editor::LinkResult::refusedSecondIncoming);
        QCOMPARE(editor.document().flows.size(), 1);
        // The same link can be drawn twice, as nothing limits the flows into a merge. These two
        // become f_5 and f_6: the refused attempt used up no number.
        QCOMPARE(editor.linkPorts(startBottom, mergeWest), Editor::LinkResult::added);
        QCOMPARE(editor.linkPorts(startBottom, mergeWest), Editor::LinkResult::added);

        // The start → merge flow's target end dragged onto the action's bottom port.
        editor.selectFlow(QStringLiteral("f_5"));
        // The rewire works on the selected flow, so selectFlow() must come first. The argument
        // false picks the target end; true would take the source end.
        editor.startRewire(false);
        // The action's bottom port is at (175, 252). The pointer stops 10 below it, near enough to
        // catch the port.
        editor.updateDrag(QPointF(175, 252 + 10));
        QVERIFY(editor.endRewire());
        QCOMPARE(editor.document().flowById(QStringLiteral("f_5"))->toId, QStringLiteral("action_2"));
        // The end is stored with the side it was dropped on, so the flow stays on the bottom
        // instead of being routed anew to another side.
        QCOMPARE(editor.document().flowById(QStringLiteral("f_5"))->toSide, std::optional(DiagramNesw::s));
        // A finished drag leaves no pointer position behind; otherwise the board could go on
        // drawing the loose end.
        QVERIFY(!editor.dragPoint());
    }

    void aReleaseLinksOnlyCloserThanTheCatch()
    {
        Editor editor;
        editor.setDocument(board());
        // The limit is a distance of 28, and it is exclusive: 27.9 beside the port links, exactly
        // 28 above it does not.
        const QPointF actionTop(175, 200);
        editor.startPortDrag({QStringLiteral("initial_1"), DiagramNesw::s, 0.5});
        editor.updateDrag(actionTop + QPointF(-27.9, 0));
        QCOMPARE(editor.endPortDrag(), Editor::LinkResult::added);
        // Loading the board again removes the flow just added, so the empty list at the end speaks
        // for the second drag alone.
        editor.setDocument(board());
        editor.startPortDrag({QStringLiteral("initial_1"), DiagramNesw::s, 0.5});
        editor.updateDrag(actionTop + QPointF(0, -28));
        QCOMPARE(editor.endPortDrag(), Editor::LinkResult::nothing);
        QVERIFY(editor.document().flows.isEmpty());
        // The start port is forgotten even when the drag ended without a link.
        QVERIFY(!editor.dragFrom());
    }

    // A flow dropped inside an action's box, nearest the side where the flow to the end already
    // leaves, comes in by the nearest free port (it went round the action and ran along that
    // flow into the same side); with that side free, it comes in there. Dropped on the port
    // outside the box, the drop's port stands.
    void aDroppedFlowKeepsOffAPortInUse_data()
    {
        QTest::addColumn<bool>("toEnd");
        QTest::addColumn<double>("dropY");
        QTest::addColumn<QString>("side");
        // The action lies at y 410 to 462.
        QTest::newRow("in the box, lower side in use") << true << 446.0 << "n";
        // With y 446 the drop is 16 from the lower edge and 36 from the upper one, so the bottom
        // is the nearest side in both rows inside the box. What differs is whether the flow to the
        // end already leaves there.
        QTest::newRow("in the box, lower side free") << false << 446.0 << "s";
        // 470 is 8 below the box: the user aimed at the port itself, so it is taken although it is
        // in use.
        QTest::newRow("on the port, lower side in use") << true << 470.0 << "s";
    }
    void aDroppedFlowKeepsOffAPortInUse()
    {
        QFETCH(bool, toEnd);
        QFETCH(double, dropY);
        QFETCH(QString, side);
        // The join and the last action of a coffee counter's flow.
        ActivityDocument doc;
        doc.nodes = {node("join", K::join, {180, 340}), node("hand", K::action, {170, 410}),
                     node("end", K::final_, {220, 500})};
        if (toEnd)
            doc.flows = {flow("f_end", "hand", "end")};
        Editor editor;
        editor.setDocument(doc);
        editor.startPortDrag(Port{QStringLiteral("join"), DiagramNesw::s, 0.5});
        editor.updateDrag({245, dropY});
        QCOMPARE(editor.endPortDrag(), Editor::LinkResult::added);
        // A new flow is appended, so it is the last one whether or not the document already had
        // the flow to the end.
        const ActivityFlow &drawn = editor.document().flows.last();
        QCOMPARE(drawn.toId, QStringLiteral("hand"));
        QCOMPARE(diagramNeswName(*drawn.toSide), side);
        // Two points mean a single straight piece, so the flow comes down into the top without a
        // detour round the action.
        if (side == QLatin1String("n"))
            QCOMPARE(activityFlowPaths(editor.document()).last().size(), 2);
    }

    void pressesNearANodeGoToTheNode()
    {
        Editor editor;
        ActivityDocument doc = board();
        // Both flows join the same two nodes, so a press near them has two candidates, and the
        // checks expect f_1.
        doc.flows = {flow("f_1", "action_2", "merge_3"), flow("f_2", "action_2", "merge_3")};
        editor.setDocument(doc);
        // The line runs from the action's right edge (250, 226) to the merge's left (400, 226).
        QCOMPARE(editor.hitFlow(QPointF(320, 240)), std::optional(QStringLiteral("f_1")));
        QCOMPARE(editor.lineHitAt(QPointF(320, 240)), std::optional(QStringLiteral("f_1")));
        // 5 to the right of the action's edge the two calls differ: hitFlow() still reports the
        // flow, while lineHitAt() leaves the press to the node. At 257, 7 from the edge, the line
        // gets it.
        QCOMPARE(editor.hitFlow(QPointF(255, 226)), std::optional(QStringLiteral("f_1")));
        QVERIFY(!editor.lineHitAt(QPointF(255, 226)));
        QCOMPARE(editor.lineHitAt(QPointF(257, 226)), std::optional(QStringLiteral("f_1")));
        // 28 away from the line is too far.
        QVERIFY(!editor.lineHitAt(QPointF(320, 254)));
    }

    // A fork into two branches joined again, then a decision with two guarded flows, one back
    // into the first branch: after arranging, no guard label covers a node (the bars included),
    // another label or another flow's line.
    void arrangedFlowLabelsKeepOffNodesLinesAndEachOther()
    {
        ActivityDocument doc;
        // All nodes start at (0, 0), so whatever separates them afterwards comes from arrange().
        doc.nodes = {node("initial_1", K::initial, {0, 0}), node("fork_2", K::fork, {0, 0}),
                     node("action_3", K::action, {0, 0}), node("action_4", K::action, {0, 0}),
                     node("join_5", K::join, {0, 0}), node("decision_6", K::decision, {0, 0}),
                     node("final_7", K::final_, {0, 0})};
        doc.flows = {flow("f_1", "initial_1", "fork_2"), flow("f_2", "fork_2", "action_3"),
                     flow("f_3", "fork_2", "action_4"), flow("f_4", "action_3", "join_5"),
                     flow("f_5", "action_4", "join_5"), flow("f_6", "join_5", "decision_6"),
                     flow("f_7", "decision_6", "final_7"), flow("f_8", "decision_6", "action_3")};
        // Two labels and two guards make four texts. The branches of the fork and the flows out of
        // the decision lie close together, which is where texts are likely to collide.
        doc.flows[1].label = QStringLiteral("parallel");
        doc.flows[2].label = QStringLiteral("parallel");
        doc.flows[6].guard = QStringLiteral("fertig");
        doc.flows[7].guard = QStringLiteral("nicht fertig");
        Editor editor;
        editor.setDocument(doc);
        QVERIFY(editor.arrange());
        // chips holds the box of each visible text and lines each straight piece of each route,
        // both with the flow's id, so that a text can be checked against the lines of other flows
        // and a failure can name the pair.
        QList<std::pair<QString, QRectF>> chips;
        QList<std::pair<QString, QLineF>> lines;
        for (const ActivityFlow &f : editor.document().flows) {
            const QList<QPointF> path = activityFlowPath(editor.document(), f);
            QVERIFY(path.size() >= 2);
            for (qsizetype i = 1; i < path.size(); ++i)
                lines.append({f.id, QLineF(path[i - 1], path[i])});
            if (f.displayLabel().isEmpty())
                continue;
            // The text sits on one segment of the route. Its box is worked out from that segment,
            // the measured size of the text and the position stored in the flow, which arrange()
            // may have changed and which is kept between kLabelTMin and kLabelTMax.
            const auto [start, end] = diagramPathLabelSegment(path);
            const DiagramLabelRequest request{start, end, lineLabelRect({}, f.displayLabel(), 11, QFont::Normal).size(),
                                              DiagramLineLabel(f.labelT, f.labelSide, Editor::kLabelTMin, Editor::kLabelTMax),
                                              {}};
            chips.append({f.id, diagramLineLabelRect(request, request.label)});
        }
        // Without this count the loops below would pass on an empty list, for instance if the
        // labels got lost.
        QCOMPARE(chips.size(), 4);
        for (int i = 0; i < chips.size(); ++i) {
            for (const ActivityNode &n : editor.document().nodes)
                QVERIFY2(!chips[i].second.intersects(n.rect()), qPrintable(chips[i].first + QStringLiteral(" on ") + n.id));
            // Starting at i + 1 compares each pair once and no box with itself.
            for (int k = i + 1; k < chips.size(); ++k)
                QVERIFY2(!chips[i].second.intersects(chips[k].second),
                         qPrintable(chips[i].first + QStringLiteral(" on ") + chips[k].first));
            // A flow's own line is left out, since its text belongs beside or on it.
            for (const auto &[id, line] : lines)
                if (id != chips[i].first)
                    QVERIFY2(!diagramSegmentCrossesRect(line.p1(), line.p2(), chips[i].second),
                             qPrintable(chips[i].first + QStringLiteral(" on the line of ") + id));
        }
    }

    void arrangeLaysOutAndReattachesFlows()
    {
        Editor editor;
        ActivityDocument doc = board();
        editor.setDocument(doc);
        QVERIFY(editor.arrange());
        // Without flows the nodes are put in one column in list order, 100 apart: y 40, 140 and
        // 240.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(editor.document().nodes[i].position, QPointF(200, 40 + 100 * i));
        QVERIFY(editor.undo());
        QCOMPARE(editor.document().nodes[1].position, QPointF(100, 200));

        // The second flow leads from the merge back to itself, so the layout also has to cope with
        // a flow that gives no direction.
        doc.flows = {flow("f_1", "initial_1", "action_2"), flow("f_2", "merge_3", "merge_3")};
        editor.setDocument(doc);
        QVERIFY(editor.arrange());
        const ActivityFlow &down = editor.document().flows[0];
        // The action lies below the start after arranging, so the flow leaves at the bottom and
        // enters at the top. The sides were unset before; arrange() writes them into the flow.
        QCOMPARE(down.fromSide, std::optional(DiagramNesw::s));
        QCOMPARE(down.toSide, std::optional(DiagramNesw::n));
        const ActivityFlow &self = editor.document().flows[1];
        // A flow to the same node goes out at the top and back in at the bottom, so its ends do
        // not fall on one port.
        QCOMPARE(self.fromSide, std::optional(DiagramNesw::n));
        QCOMPARE(self.toSide, std::optional(DiagramNesw::s));
        QCOMPARE(self.fromT, 0.5);
        QCOMPARE(self.toT, 0.5);
        // Moving the nodes and reattaching the flows make one undo step, so a single undo brings
        // back the whole earlier board.
        QCOMPARE(editor.history().undoCount(), 1);
        // An empty document has nothing to arrange, and the call says so with false.
        QVERIFY(!Editor().arrange());
    }

    void dialogsDeleteAndUndo()
    {
        Editor editor;
        ActivityDocument doc = board();
        doc.flows = {flow("f_1", "initial_1", "action_2"), flow("f_2", "action_2", "merge_3")};
        editor.setDocument(doc);
        // The arguments after the id are the guard, the label and whether to swap the ends. Both
        // texts are trimmed. f_1 ran from the start to the action, so after the swap it begins at
        // action_2.
        QVERIFY(editor.applyFlowDialog(QStringLiteral("f_1"), QStringLiteral(" ja "), QStringLiteral(" ok "), true));
        // The pointer leads into the editor's document, so it is used before the next change and
        // not after it.
        const ActivityFlow *f = editor.document().flowById(QStringLiteral("f_1"));
        QCOMPARE(f->guard, QStringLiteral("ja"));
        QCOMPARE(f->displayLabel(), QStringLiteral("[ja] ok"));
        QCOMPARE(f->fromId, QStringLiteral("action_2"));
        // A name of blanks is empty once trimmed, and the rename is refused.
        QVERIFY(!editor.renameNode(QStringLiteral("action_2"), QStringLiteral("  ")));

        editor.selectNode(QStringLiteral("action_2"));
        // Both flows touch action_2, so deleting it takes them along; a flow without one of its
        // nodes would be left hanging. Node and flows come back with one undo and go again with
        // one redo.
        QVERIFY(editor.deleteSelected());
        QCOMPARE(editor.document().flows.size(), 0);
        QVERIFY(editor.undo());
        QCOMPARE(editor.document().flows.size(), 2);
        QVERIFY(editor.redo());
        QCOMPARE(editor.document().nodes.size(), 2);

        // With the read-only flag a flow can be selected, but deleting returns false, adding
        // returns an empty id and the document stays as it was.
        Editor shown(true);
        shown.setDocument(doc);
        shown.selectFlow(QStringLiteral("f_1"));
        QVERIFY(!shown.deleteSelected());
        QVERIFY(shown.addNode(K::action, de).isEmpty());
        QCOMPARE(shown.document().flows.size(), 2);
    }

    void arrowheadsAndLines()
    {
        ActivityDocument doc;
        // Facing edges 10 apart: no visible line, but still a head.
        doc.nodes = {node("a", K::decision, {0, 0}), node("b", K::decision, {50, 0})};
        // The flow g points to a node that does not exist. It is skipped rather than drawn, so one
        // line is expected, not two.
        doc.flows = {flow("f", "a", "b"), flow("g", "a", "missing")};
        ActivityFlowPaintOptions options;
        const auto lines = activityFlowLines(doc, options);
        QCOMPARE(lines.size(), 1);
        const QPolygonF stroke = lines[0].shapes[0].points;
        // The line is shortened to make room for the head. With a gap of just 10 nothing remains,
        // so both ends fall on one point instead of the line running backwards.
        QCOMPARE(stroke[0], stroke[1]);
        options.arrowheadsOnly = true;
        // The flow is highlighted and selected at once, which pins the colour a head takes when
        // both apply.
        options.highlightIds = {QStringLiteral("f")};
        options.selectedId = QStringLiteral("f");
        const auto heads = activityFlowLines(doc, options);
        QCOMPARE(heads[0].shapes[0].kind, LineShape::Kind::fill);
        // The tip touches the left corner of the second diamond: x 50, and y 20 as half of its
        // height of 40.
        QCOMPARE(heads[0].shapes[0].points[0], QPointF(50, 20));
        QCOMPARE(heads[0].shapes[0].color, QColor(0xC6, 0x28, 0x28));
    }

    // A flow back up out of the top where another comes in reads as one line through the node:
    // it leaves two lanes aside on an action's or a bar's flat top; a diamond's tip has no room
    // beside it, so it stays there.
    void aFlowLeavesAsideWhereAnotherComesIn_data()
    {
        QTest::addColumn<ActivityNodeKind>("kind");
        QTest::addColumn<double>("aside");
        // The expected shift is given in lanes, so the test follows a change of kActivityFlowLane.
        QTest::newRow("action") << K::action << 2 * kActivityFlowLane;
        QTest::newRow("join bar") << K::join << 2 * kActivityFlowLane;
        QTest::newRow("decision") << K::decision << 0.0;
    }
    void aFlowLeavesAsideWhereAnotherComesIn()
    {
        QFETCH(ActivityNodeKind, kind);
        QFETCH(double, aside);
        ActivityDocument doc;
        ActivityNode middle = node("m", kind, {});
        // Centres the middle node at x 175 whatever its width, in line with the action above (100
        // + 75), so the expected points are the same for all three kinds.
        middle.position = QPointF(175 - middle.size.width() / 2, 200);
        doc.nodes = {node("top", K::action, {100, 40}), middle};
        ActivityFlow down = flow("down", "top", "m"), back = flow("back", "m", "top");
        down.fromSide = DiagramNesw::s;
        // Both flows are tied to the middle node's top, one coming in and one going out, so
        // without parting they would share the port at (175, 200).
        down.toSide = back.fromSide = DiagramNesw::n;
        back.toSide = DiagramNesw::e;
        doc.flows = {down, back};
        const QList<QList<QPointF>> paths = activityFlowPaths(doc);
        // The incoming flow keeps the port; the outgoing one gives way, to the right.
        QCOMPARE(paths[0].last(), QPointF(175, 200));
        QCOMPARE(paths[1].first(), QPointF(175 + aside, 200));
        // Its piece out of the top stays upright.
        QCOMPARE(paths[1][1].x(), paths[1].first().x());
    }

    // An action's left and right sides are nearly all rounded corner: the end moves round the
    // corner's arc, on the outline the board draws, at least a lane from the other line's end.
    void aFlowLeavesRoundTheCornerOfAShortSide()
    {
        ActivityDocument doc;
        // An action is 52 high and its corners have a radius of 22, so its left side is straight
        // for just 52 - 2 * 22 = 8. A lane's distance from the port at y 226 cannot be had on that
        // piece.
        doc.nodes = {node("m", K::action, {300, 200}), node("left", K::action, {40, 60})};
        ActivityFlow in = flow("in", "left", "m"), out = flow("out", "m", "left");
        in.fromSide = DiagramNesw::s;
        in.toSide = out.fromSide = DiagramNesw::w;
        out.toSide = DiagramNesw::n;
        doc.flows = {in, out};
        const QList<QList<QPointF>> paths = activityFlowPaths(doc);
        const QPointF port(300, 226);
        QCOMPARE(paths[0].last(), port);
        QVERIFY(QLineF(paths[1].first(), port).length() >= kActivityFlowLane);
        // The outline is rebuilt with the same radius and widened to a stroke of 1.5, so the
        // flow's start may be at most 0.75 off the rounded edge. A point on the corner of the
        // plain box would fail.
        QPainterPath outline;
        outline.addRoundedRect(doc.nodes[0].rect(), 22, 22);
        QPainterPathStroker pen;
        pen.setWidth(1.5);
        QVERIFY(pen.createStroke(outline).contains(paths[1].first()));
    }

    // A node dragged up beside the fork it comes from: the flow in, which would climb past the
    // node and turn back into its top across the node's flow out, comes in from the side that
    // faces the fork; a node moved where its flows still face their other ends keeps them.
    void aMovedNodesFlowTurnsToFaceItsOtherEnd_data()
    {
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<bool>("turns");
        QTest::newRow("above the fork, to the right") << QPointF(300, 230) << true;
        QTest::newRow("level with the fork") << QPointF(330, 290) << true;
        QTest::newRow("a little aside, still below") << QPointF(240, 420) << false;
    }
    void aMovedNodesFlowTurnsToFaceItsOtherEnd()
    {
        QFETCH(QPointF, to);
        QFETCH(bool, turns);
        ActivityDocument doc;
        doc.nodes = {node("fork", K::fork, {100, 300}), node("pay", K::action, {200, 400}),
                     node("join", K::join, {560, 150})};
        doc.flows = {flow("in", "fork", "pay"), flow("out", "pay", "join")};
        // Stores sides for the first layout, in which "pay" lies below the fork and is entered
        // from the top. The move then starts from fixed sides, which is what has to be turned.
        Editor::chooseFlowSides(doc);
        QCOMPARE(doc.flows[0].toSide, DiagramNesw::n);
        Editor editor;
        editor.setDocument(doc);
        // moveNode() takes an offset, not a place: for (300, 230) from (200, 400) it is (100,
        // -170).
        editor.moveNode(QStringLiteral("pay"), to - doc.nodes[1].position);
        const QList<ActivityFlow> before = editor.document().flows;
        // The routes are computed after the move, so the decision is made on what the board would
        // show with the old sides. The return value tells whether a flow was changed.
        QCOMPARE(editor.turnFlowsOf(QStringLiteral("pay"), activityFlowPaths(editor.document())), turns);
        const ActivityDocument &after = editor.document();
        // The lambda copies the document and puts the earlier flows back. The two JSON texts are
        // equal only if turnFlowsOf() left each flow as it was, not merely the sides.
        if (!turns)
            QCOMPARE(after.toJson(), [&] { ActivityDocument d = after; d.flows = before; return d.toJson(); }());
        const QRectF fork = after.nodes[0].rect(), pay = after.nodes[1].rect(), join = after.nodes[2].rect();
        const QList<QList<QPointF>> paths = activityFlowPaths(after);
        // These checks hold for all rows: neither end of the flow in may leave or enter on a side
        // turned away from the other node, and its route may not cross the flow out or cut through
        // a node.
        QVERIFY(!diagramSideFacesAway(fork, *after.flows[0].fromSide, pay.center()));
        QVERIFY(!diagramSideFacesAway(pay, *after.flows[0].toSide, fork.center()));
        QCOMPARE(diagramPathCrossings(paths[0], paths[1]), 0);
        QCOMPARE(diagramPathCuts(paths[0], fork, pay, {join}), 0);
        // Four points are three pieces, so two bends are allowed.
        QVERIFY2(paths[0].size() <= 4, "the flow in bends more than twice");
    }

    // The routes kept from one drag step to the next are parted as a fresh drawing parts them:
    // while a node passes far from a meeting of ends and near it, and while the meeting's own
    // node moves.
    void keptPartingEqualsAFullPass()
    {
        ActivityDocument doc;
        ActivityNode middle = node("m", K::action, {});
        middle.position = QPointF(175 - middle.size.width() / 2, 200);
        // The walker's bottom port runs along the middle node's top, through the places the
        // parted end may take.
        doc.nodes = {node("top", K::action, {100, 40}), middle, node("far", K::action, {600, 40}),
                     node("walker", K::initial, {-200, 200 - node("", K::initial, {}).size.height()})};
        ActivityFlow down = flow("down", "top", "m"), back = flow("back", "m", "top"), walk = flow("walk", "walker", "far");
        down.fromSide = walk.fromSide = DiagramNesw::s;
        down.toSide = back.fromSide = DiagramNesw::n;
        back.toSide = DiagramNesw::e;
        walk.toSide = DiagramNesw::s;
        doc.flows = {down, back, walk, flow("straight", "walker", "far")};
        // Both memos outlive the single calls and carry what one step worked out into the next.
        // They must stay with this one document.
        DiagramLaneMemo lanes;
        DiagramLinkRoutes routes;
        QCOMPARE(activityFlowPaths(doc, &lanes, &routes), activityFlowPaths(doc));
        // Makes sure the two ends at the middle node's top really are parted. If they were not,
        // the comparisons below would agree without testing the parting.
        QVERIFY(activityFlowPaths(doc)[1].first() != activityFlowPaths(doc)[0].last());
        const auto step = [&](int n, QPointF by) {
            doc.nodes[n].position += by;
            // The true asks for the kept routes to be reused. The second call has no memos and
            // works from scratch, so a stale entry shows up as a difference in the very step that
            // causes it.
            const QList<QList<QPointF>> kept = activityFlowPaths(doc, &lanes, &routes, true);
            return kept == activityFlowPaths(doc);
        };
        // 60 steps of 9 take the walker from x -200 to 340, past the middle node's top between 100
        // and 250. Its y changes by -1, 0 and 1 in turn, so it is sometimes level with that edge
        // and sometimes just off it.
        for (int i = 0; i < 60; ++i)
            QVERIFY2(step(3, QPointF(9, i % 3 - 1)), qPrintable(QStringLiteral("walker step %1").arg(i)));
        // Now the node with the parted ends moves itself, so what was kept for its own ports has
        // to be worked out anew.
        for (int i = 0; i < 6; ++i)
            QVERIFY2(step(1, {7, 3}), qPrintable(QStringLiteral("middle step %1").arg(i)));
    }

    void pdfPanelScalesAndPlacesFlows()
    {
        ActivityDocument doc;
        // Without nodes there are no bounds to scale, so there is no frame.
        QCOMPARE(activityDiagramPdfFrame(doc), std::nullopt);
        doc.nodes = {ActivityNode(QStringLiteral("a"), K::action, QStringLiteral("Bestellen"), {100, 100}),
                     node("d", K::decision, {155, 300})};
        ActivityFlow down = flow("f", "a", "d");
        doc.flows = {down};
        const auto frame = activityDiagramPdfFrame(doc);
        QVERIFY(frame);
        // The nodes span x 100 to 250 and y 100 to 340. With 12 added on each side that is 88 to
        // 262 and 88 to 352, and 28 more is allowed for in both directions. 360 / 202 is about
        // 1.78 and 400 / 292 about 1.37, so the height decides.
        QCOMPARE(frame->scale, std::min(360 / (262.0 - 88 + 28), 400 / (352.0 - 88 + 28)));
        // Without sides: from the action's bottom middle to the diamond's top corner.
        QCOMPARE(activityFlowPdfEnds(doc, down)->first, QPointF(175, 152));
        QCOMPARE(activityFlowPdfEnds(doc, down)->second, QPointF(175, 300));
        down.toSide = DiagramNesw::n;
        // The position is a fraction of the side of the diamond's box: 155 + 0.25 * 40 = 165. This
        // changes the local copy; the flow in the document keeps its unset sides.
        down.toT = 0.25;
        QCOMPARE(activityFlowPdfEnds(doc, down)->second, QPointF(165, 300));

        // The page reads back with the node name and the guard.
        doc.flows[0].guard = QStringLiteral("gültig");
        // Reading the finished PDF back checks the whole way from document to page, including that
        // the umlaut in the guard survives as text.
        const QByteArray bytes =
            DiagramPdfExporter::buildLandscapeDiagram(buildActivityDiagramPdf(doc), QStringLiteral("Ablauf"));
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("a.pdf")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Closing writes out what is still buffered; loading the file before that could find it
        // incomplete.
        file.close();
        QPdfDocument pdf;
        QCOMPARE(pdf.load(file.fileName()), QPdfDocument::Error::None);
        const QString text = pdf.getAllText(0).text();
        QVERIFY2(text.contains(QStringLiteral("Bestellen")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("[gültig]")), qPrintable(text));
    }

    void editorPdfListsSymbolsAndFlows()
    {
        ActivityDocument doc;
        doc.nodes = {node("s", K::initial, {0, 0})};
        // The start has no name, so its kind's word stands alone, without the kind repeated in
        // brackets.
        ActivityPdfListing listing = activityPdfListing(doc, de);
        QCOMPARE(listing.symbols, QStringList{QStringLiteral("• Start")});
        QVERIFY(listing.flows.isEmpty());
        doc.nodes.append(ActivityNode(QStringLiteral("a"), K::action, QStringLiteral("Prüfen"), {0, 100}));
        // The second flow points to an id without a node: it is still listed, with "?" as its end.
        // It also has no guard, which shows the arrow form without brackets.
        doc.flows = {flow("f", "s", "a"), flow("g", "a", "x")};
        doc.flows[0].guard = QStringLiteral("ok");
        listing = activityPdfListing(doc, QStringLiteral("en"));
        // The word in brackets follows the language passed in, while the name stays as the user
        // wrote it.
        QCOMPARE(listing.symbols[1], QStringLiteral("• Prüfen (Activity)"));
        QCOMPARE(listing.flows, (QStringList{QStringLiteral("Start  —[ok]→  Prüfen"), QStringLiteral("Prüfen  —→→  ?")}));
        QCOMPARE(listing.flowsHeading, QStringLiteral("Control flows"));
    }
};

// Measuring label text and drawing PDF pages need a QGuiApplication in Qt, so these tests cannot
// run with a core application alone.
VELTARO_TEST_MAIN(TestActivityDiagramEditor)
#include "tst_activity_diagram_editor.moc"
