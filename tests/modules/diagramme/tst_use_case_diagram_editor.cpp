#include "support/test_main.h"

#include "diagram_scene_test_util.h"
#include "modules/diagramme/models/use_case_diagram_editor.h"
#include "modules/diagramme/utils/diagram_link_routing.h"

#include <QtTest>

using Editor = UseCaseDiagramEditor;
using Side = UcPortSide;

namespace {

UcNode node(const QString &id, UcNodeKind kind, QPointF at)
{
    UcNode n;
    n.id = id;
    n.kind = kind;
    n.name = id;
    n.position = at;
    n.size = ucDefaultNodeSize(kind);
    return n;
}

QList<QPointF> positions(const Editor &editor)
{
    QList<QPointF> out;
    for (const auto &n : editor.document().nodes)
        out << n.position;
    return out;
}

} // namespace

class TestUseCaseDiagramEditor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void newNodesTakeTheirDefaultSpots()
    {
        Editor editor;
        for (int i = 0; i < 3; ++i)
            editor.addNode(UcNodeKind::actor, QStringLiteral("Akteur %1").arg(i + 1));
        QCOMPARE(positions(editor), (QList<QPointF>{{52, 48}, {876, 48}, {52, 186}}));
        Editor cases;
        for (int i = 0; i < 5; ++i)
            cases.addNode(UcNodeKind::useCase, QStringLiteral("Use Case %1").arg(i + 1));
        QCOMPARE(positions(cases), (QList<QPointF>{{184, 96}, {344, 96}, {504, 96}, {664, 96}, {184, 180}}));
        QCOMPARE(cases.selectedNodeId(), std::optional(QStringLiteral("useCase_5")));
    }

    // One counter for every element: after actor_1, system_2 and l_3 comes useCase_4.
    void idsCountAcrossKinds()
    {
        Editor editor;
        editor.addNode(UcNodeKind::actor, QStringLiteral("A"));
        editor.addNode(UcNodeKind::system, QStringLiteral("S"));
        QVERIFY(editor.linkPorts({QStringLiteral("actor_1"), Side::e}, {QStringLiteral("system_2"), Side::w}));
        QCOMPARE(editor.document().links.last().id, QStringLiteral("l_3"));
        QCOMPARE(editor.addNode(UcNodeKind::useCase, QStringLiteral("U")), QStringLiteral("useCase_4"));
        QVERIFY(!editor.linkPorts({QStringLiteral("actor_1"), Side::e}, {QStringLiteral("actor_1"), Side::w}));
    }

    void theClampKeepsUseCasesInAndActorsOut()
    {
        Editor editor;
        editor.addNode(UcNodeKind::useCase, QStringLiteral("U"), QPointF(10, 10));
        QCOMPARE(editor.document().nodes[0].position, QPointF(172, 84));
        // An actor dropped just right of the centre jumps out on the right.
        editor.addNode(UcNodeKind::actor, QStringLiteral("A"), QPointF(520, 200));
        QCOMPARE(editor.document().nodes[1].position, QPointF(864, 200));
        editor.moveNode(QStringLiteral("actor_2"), QPointF(-500, 0));
        QCOMPARE(editor.document().nodes[1].position, QPointF(64, 200));
        editor.moveNode(QStringLiteral("useCase_1"), QPointF(2000, 2000));
        QCOMPARE(editor.document().nodes[0].position, QPointF(688, 512));
    }

    void theBoundaryMovesWithItsUseCasesAndKeepsItsMinimum()
    {
        Editor editor;
        UcDocument doc;
        doc.systemBounds = QRectF(20, 48, 680, 540);
        doc.nodes = {node(QStringLiteral("u_1"), UcNodeKind::useCase, {100, 100}),
                     node(QStringLiteral("a_2"), UcNodeKind::actor, {760, 100})};
        editor.setDocument(doc);
        editor.moveSystem(QPointF(-50, 0));
        QCOMPARE(editor.document().systemBounds.left(), 8.0);
        QCOMPARE(editor.document().nodes[0].position, QPointF(88, 100));
        QCOMPARE(editor.document().nodes[1].position, QPointF(760, 100));

        editor.resizeSystem(QStringLiteral("w"), QPointF(1000, 0));
        QCOMPARE(editor.document().systemBounds.width(), 260.0);
        editor.resizeSystem(QStringLiteral("n"), QPointF(0, 1000));
        QCOMPARE(editor.document().systemBounds.height(), 200.0);
        // The shrinking box pushes its use case inside.
        const QRectF b = editor.document().systemBounds;
        QVERIFY(b.contains(editor.document().nodes[0].rect()));
        editor.resizeSystem(QStringLiteral("nw"), QPointF(-5000, -5000));
        QCOMPARE(editor.document().systemBounds.topLeft(), QPointF(8, 8));
        QCOMPARE(editor.document().systemBounds.bottomRight(), b.bottomRight());

        // A boundary a file placed left of and above the board's edge follows the pointer in and
        // goes no further out (it jumped to 8, 8 on the first step).
        doc.systemBounds = QRectF(-200, -100, 680, 540);
        editor.setDocument(doc);
        editor.moveSystem(QPointF(10, 5));
        QCOMPARE(editor.document().systemBounds.topLeft(), QPointF(-190, -95));
        editor.moveSystem(QPointF(-10, -5));
        QCOMPARE(editor.document().systemBounds.topLeft(), QPointF(-190, -95));
        editor.resizeSystem(QStringLiteral("se"), QPointF(20, 10));
        QCOMPARE(editor.document().systemBounds, QRectF(-190, -95, 700, 550));
    }

    void arrangeLaysOutActorsUseCasesBoundaryAndSystems()
    {
        Editor editor;
        UcDocument doc;
        doc.nodes = {node(QStringLiteral("a1"), UcNodeKind::actor, {0, 0}),
                     node(QStringLiteral("u1"), UcNodeKind::useCase, {0, 0}),
                     node(QStringLiteral("a2"), UcNodeKind::actor, {0, 0}),
                     node(QStringLiteral("u2"), UcNodeKind::useCase, {0, 0}),
                     node(QStringLiteral("u3"), UcNodeKind::useCase, {0, 0}),
                     node(QStringLiteral("s1"), UcNodeKind::system, {0, 0})};
        UcLink l;
        l.id = QStringLiteral("l9");
        l.fromId = QStringLiteral("a1");
        l.toId = QStringLiteral("u1");
        doc.links = {l};
        editor.setDocument(doc);
        QVERIFY(editor.arrange());
        // The use case linked to a1 takes the cell nearest to it.
        QCOMPARE(positions(editor),
                 (QList<QPointF>{{120, 120}, {416, 144}, {120, 390}, {746, 144}, {1076, 144}, {1376, 96}}));
        QCOMPARE(editor.document().systemBounds, QRectF(QPointF(352, 48), QPointF(1280, 312)));
        QCOMPARE(editor.document().links[0].fromSide, std::optional(Side::e));
        QCOMPARE(editor.document().links[0].toSide, std::optional(Side::w));
        // Undone, every node is back where it stood.
        QVERIFY(editor.undo());
        QCOMPARE(positions(editor), QList<QPointF>(6, QPointF(0, 0)));
        QVERIFY(!editor.document().links[0].fromSide);
    }

    void linksSnapToTheNearestPortOfAnotherNode()
    {
        Editor editor;
        UcDocument doc;
        doc.nodes = {node(QStringLiteral("a_1"), UcNodeKind::actor, {20, 100}),
                     node(QStringLiteral("u_2"), UcNodeKind::useCase, {300, 100}),
                     node(QStringLiteral("u_3"), UcNodeKind::useCase, {300, 200})};
        editor.setDocument(doc);
        editor.startPortDrag(QStringLiteral("a_1"), Side::e);
        QVERIFY(!editor.endPortDrag(QPointF(300 - 28, 132)));
        QVERIFY(!editor.dragPoint());
        editor.startPortDrag(QStringLiteral("a_1"), Side::e);
        QVERIFY(editor.endPortDrag(QPointF(300 - 27, 132)));
        const UcLink &l = editor.document().links.last();
        QCOMPARE(l.toId, QStringLiteral("u_2"));
        QCOMPARE(l.toSide, std::optional(Side::w));
        QCOMPARE(l.labelSide, -1);
        QVERIFY(!editor.selectedLinkId());
        // Next to the source's own port: never the source, nothing else in reach.
        editor.startPortDrag(QStringLiteral("a_1"), Side::e);
        QVERIFY(!editor.endPortDrag(QPointF(56, 100)));
        // Equally near the south port of u_2 (y 164) and the north port of u_3 (y 200): u_2.
        editor.startPortDrag(QStringLiteral("a_1"), Side::s);
        QVERIFY(editor.endPortDrag(QPointF(370, 182)));
        QCOMPARE(editor.document().links.last().toId, QStringLiteral("u_2"));
        // A line from that port back to the actor would run along u_2's bottom: it enters
        // through the side facing the actor.
        QCOMPARE(editor.document().links.last().toSide, std::optional(Side::w));
    }

    // A link 27 away is hit; 28 is not.
    void linkHitsReachTwentySeven()
    {
        Editor editor;
        UcDocument doc;
        doc.nodes = {node(QStringLiteral("a_1"), UcNodeKind::system, {100, 100}),
                     node(QStringLiteral("b_2"), UcNodeKind::system, {400, 100})};
        UcLink l;
        l.id = QStringLiteral("l_3");
        l.fromId = QStringLiteral("a_1");
        l.toId = QStringLiteral("b_2");
        l.fromSide = Side::e;
        l.toSide = Side::w;
        doc.links = {l};
        editor.setDocument(doc);
        QCOMPARE(editor.hitLink(QPointF(300, 136 + 27)), std::optional(QStringLiteral("l_3")));
        QVERIFY(!editor.hitLink(QPointF(300, 136 + 28)));
    }

    // A link pinned at both ends whose straight line would cut a use case between goes round it,
    // and is hit along its bends, not along the straight line; one without sides (as older files
    // store them) keeps its straight line; two pinned to one port leave it apart.
    void aPinnedLinkGoesRoundTheUseCaseBetween()
    {
        Editor editor;
        UcDocument doc = scenetest::useCasesJoinedPastTheMiddle();
        editor.setDocument(doc);
        QList<QPointF> path = editor.allLinkPaths().first();
        QCOMPARE(path.first(), QPointF(340, 132));
        QCOMPARE(path.last(), QPointF(700, 132));
        QVERIFY(path.size() > 2);
        for (qsizetype i = 1; i < path.size(); ++i)
            QVERIFY(!diagramSegmentCrossesRect(path[i - 1], path[i], doc.nodes[1].rect()));
        const QPointF bend = path[path.size() / 2];
        QCOMPARE(editor.hitLink(bend), std::optional(QStringLiteral("l_4")));
        QVERIFY(!editor.hitLink(QPointF(395, 132)));

        doc.links[0].fromSide.reset();
        doc.links[0].toSide.reset();
        editor.setDocument(doc);
        QCOMPARE(editor.allLinkPaths().first().size(), 2);

        doc = scenetest::useCasesJoinedPastTheMiddle();
        UcLink second = doc.links[0];
        second.id = QStringLiteral("l_5");
        second.toId = QStringLiteral("u_2");
        doc.links << second;
        editor.setDocument(doc);
        const QList<QList<QPointF>> paths = editor.allLinkPaths();
        QVERIFY(!diagramPathsOverlap(paths[0], paths[1]));
        QVERIFY(paths[0].first() != paths[1].first());
    }

    // The paths the editor keeps between drag steps equal paths worked out from scratch, as nodes
    // move onto, off and along the routes of an arranged board.
    void keptLinkPathsEqualAFreshRouting()
    {
        Editor editor;
        editor.setDocument(UcDocument::fromJson(*scenetest::treeDiagram(DiagramKind::useCase, 40)));
        QVERIFY(editor.arrange());
        QCOMPARE(editor.allLinkPaths(), ucLinkPaths(editor.document()));
        const QPointF steps[] = {{37, 0}, {0, 53}, {-120, 31}, {260, -90}, {5, 5}};
        for (const QString &id : {QStringLiteral("u5"), QStringLiteral("u12"), QStringLiteral("u1")}) {
            for (const QPointF step : steps) {
                editor.moveNode(id, step);
                QVERIFY2(editor.allLinkPaths() == ucLinkPaths(editor.document()), qPrintable(id));
                // Asked again of the same drawing (the board and its chips on one step).
                QVERIFY2(editor.allLinkPaths() == ucLinkPaths(editor.document()), qPrintable(id));
            }
        }
        // Another drawing of as many nodes and links, the links on other sides.
        UcDocument turned = editor.document();
        for (UcLink &l : turned.links)
            std::swap(l.fromSide, l.toSide);
        editor.setDocument(turned);
        QCOMPARE(editor.allLinkPaths(), ucLinkPaths(editor.document()));
        // Straight links (no sides): the kept ones stay while their nodes stay, as nodes move and
        // a link goes.
        UcDocument straight = editor.document();
        for (UcLink &l : straight.links)
            l.fromSide = l.toSide = std::nullopt;
        editor.setDocument(straight);
        QCOMPARE(editor.allLinkPaths(), ucLinkPaths(editor.document()));
        for (const QPointF step : steps) {
            editor.moveNode(QStringLiteral("u3"), step);
            QVERIFY(editor.allLinkPaths() == ucLinkPaths(editor.document()));
        }
        editor.selectLink(editor.document().links[1].id);
        editor.deleteSelected();
        editor.moveNode(QStringLiteral("u1"), {9, 9});
        QCOMPARE(editor.allLinkPaths(), ucLinkPaths(editor.document()));
    }

    void theKindFollowsTheSelectedLinkInOneUndoStep()
    {
        Editor editor;
        UcDocument doc;
        doc.nodes = {node(QStringLiteral("a_1"), UcNodeKind::useCase, {200, 100}),
                     node(QStringLiteral("b_2"), UcNodeKind::useCase, {500, 100})};
        UcLink inc;
        inc.id = QStringLiteral("l_3");
        inc.fromId = QStringLiteral("a_1");
        inc.toId = QStringLiteral("b_2");
        inc.kind = UcLinkKind::include;
        inc.labelT = 0.3;
        doc.links = {inc};
        editor.setDocument(doc);
        editor.selectLink(QStringLiteral("l_3"));
        QCOMPARE(editor.linkKind(), UcLinkKind::include);
        QVERIFY(editor.chooseLinkKind(UcLinkKind::extend));
        QCOMPARE(editor.document().links[0].kind, UcLinkKind::extend);
        QCOMPARE(editor.history().undoCount(), 1);
        QVERIFY(editor.undo());
        QCOMPARE(editor.document().links[0].kind, UcLinkKind::include);
        QVERIFY(!editor.selectedLinkId());
        // With nothing selected the choice is still a step, which changes no link.
        QVERIFY(editor.chooseLinkKind(UcLinkKind::generalization));
        QCOMPARE(editor.document().links[0].kind, UcLinkKind::include);
        QCOMPARE(editor.history().undoCount(), 1);

        // Reversing keeps t and side, so the chip lands mirrored through the middle.
        const auto before = editor.linkEnds(editor.document().links[0]);
        const QPointF chip = DiagramLineLabel(0.3, -1, 0.18, 0.82).position(before->first, before->second);
        editor.selectLink(QStringLiteral("l_3"));
        QVERIFY(editor.reverseSelectedLink());
        const auto after = editor.linkEnds(editor.document().links[0]);
        const QPointF mirrored = DiagramLineLabel(0.3, -1, 0.18, 0.82).position(after->first, after->second);
        const QPointF middle = (before->first + before->second) / 2;
        QCOMPARE(mirrored, 2 * middle - chip);
        editor.moveLabel(QStringLiteral("l_3"), 0.95, 1);
        QCOMPARE(editor.document().links[0].labelT, 0.82);
    }

    // A drag records the document once as it starts; its steps leave that record untouched.
    void aDragUndoesAsOneExactStep()
    {
        Editor editor;
        UcDocument doc;
        doc.nodes = {node(QStringLiteral("a_1"), UcNodeKind::useCase, {200, 100}),
                     node(QStringLiteral("b_2"), UcNodeKind::actor, {20, 100})};
        editor.setDocument(doc);
        const UcDocument start = editor.document();
        QVERIFY(editor.remember());
        for (int i = 0; i < 4; ++i) {
            editor.moveNode(QStringLiteral("a_1"), QPointF(5, 3));
            editor.moveSystem(QPointF(-2, 1));
            editor.resizeSystem(QStringLiteral("se"), QPointF(6, 4));
        }
        const UcDocument dragged = editor.document();
        QVERIFY(!(dragged == start));
        QVERIFY(editor.undo());
        QVERIFY(editor.document() == start);
        QVERIFY(editor.redo());
        QVERIFY(editor.document() == dragged);
        QVERIFY(editor.remember());
        editor.moveNode(QStringLiteral("b_2"), QPointF(-4, 0));
        QVERIFY(editor.undo());
        QVERIFY(editor.document() == dragged);
        QVERIFY(editor.undo());
        QVERIFY(editor.document() == start);
    }

    void deleteTakesTheLinkFirstAndNeverTheBoundary()
    {
        Editor editor;
        UcDocument doc;
        doc.nodes = {node(QStringLiteral("a_1"), UcNodeKind::actor, {20, 100}),
                     node(QStringLiteral("u_2"), UcNodeKind::useCase, {300, 100})};
        UcLink l;
        l.id = QStringLiteral("l_3");
        l.fromId = QStringLiteral("a_1");
        l.toId = QStringLiteral("u_2");
        doc.links = {l, l};
        doc.links[1].id = QStringLiteral("l_4");
        editor.setDocument(doc);
        editor.selectBoundary();
        QVERIFY(!editor.deleteSelected());
        editor.selectLink(QStringLiteral("l_3"));
        QVERIFY(editor.deleteSelected());
        QCOMPARE(editor.document().nodes.size(), 2);
        QCOMPARE(editor.document().links.size(), 1);
        editor.selectNode(QStringLiteral("u_2"));
        QVERIFY(editor.deleteSelected());
        QVERIFY(editor.document().links.isEmpty());
        QVERIFY(editor.renameSystem(QStringLiteral("  ")));
        QCOMPARE(editor.document().systemName, QStringLiteral("System"));

        Editor view(true);
        view.setDocument(doc);
        view.selectNode(QStringLiteral("u_2"));
        QVERIFY(!view.deleteSelected());
        QVERIFY(!view.arrange());
        QVERIFY(!view.chooseLinkKind(UcLinkKind::extend));
        QCOMPARE(view.document(), doc);
    }
};

VELTARO_TEST_MAIN(TestUseCaseDiagramEditor)
#include "tst_use_case_diagram_editor.moc"
