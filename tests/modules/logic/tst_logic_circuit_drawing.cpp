/*
 * Computes drawings for cards of fixed size and compares the points with coordinates worked out by
 * hand. Gates appear in painting order, which for chains from the right is the reverse of the
 * circuit's gate list, and wires join the edges of the boxes.
 */
#include "support/test_main.h"
#include "modules/logic/models/logic_circuit_drawing.h"

#include <QTest>

// Where the circuit card puts letters, boxes and wires.
class TestLogicCircuitDrawing : public QObject {
    Q_OBJECT

    static constexpr auto AND = LogicGateKind::and_;
    static constexpr auto OR = LogicGateKind::or_;
    static constexpr auto XOR = LogicGateKind::xor_;

private Q_SLOTS:
    void easyLeftEntersTheSecondGateOffCentre()
    {
        const auto d = logicCircuitDrawing({LogicCircuitShape::easyLeft, {AND, OR}}, 1000, 600);
        QCOMPARE(d.boxSize, QSizeF(44, 36));
        QCOMPARE(d.signSize, 18);
        QCOMPARE(d.labels.size(), 4);
        QCOMPARE(d.labels[0].at, QPointF(80, 168));
        QCOMPARE(d.labels[3].text, QStringLiteral("Y"));
        // The position is a share of the card: 0.92 of the width 1000 and 0.55 of the height 600.
        QCOMPARE(d.labels[3].at, QPointF(920, 330));
        const LogicDrawingGate &g1 = d.gates[1];
        QCOMPARE(g1.sign, QStringLiteral("∨"));
        // The second box is centred at (680, 330) and 44 wide, so its left edge is at 658. The
        // wires enter 6 above and 10 below the centre.
        QCOMPARE(g1.inputWires[0], QLineF(QPointF(402, 252), QPointF(658, 324)));
        QCOMPARE(g1.inputWires[1], QLineF(QPointF(94, 492), QPointF(658, 340)));
        QCOMPARE(d.outputWire, QLineF(QPointF(702, 330), QPointF(906, 330)));
    }

    void chainsFromTheRightPaintTheInnermostGateFirst()
    {
        const auto medium = logicCircuitDrawing({LogicCircuitShape::mediumRight, {AND, OR, XOR}}, 1000, 1000);
        QCOMPARE(medium.gates[0].sign, QStringLiteral("⊕"));
        QCOMPARE(medium.gates[0].centre, QPointF(320, 720)); // between c (600) and d (840)
        QCOMPARE(medium.gates[2].sign, QStringLiteral("∧"));
        QCOMPARE(medium.gates[2].centre.x(), 760.0);
        QCOMPARE(medium.labels.last().at.y(), medium.gates[2].centre.y());

        const auto hard = logicCircuitDrawing({LogicCircuitShape::hardSplit, {AND, OR, XOR, AND}}, 1000, 1000);
        QCOMPARE(hard.boxSize, QSizeF(40, 32));
        QCOMPARE(hard.signSize, 16);
        // The box at 0.54 W is g2: it joins the c-d gate with e.
        QCOMPARE(hard.gates[2].centre.x(), 540.0);
        QCOMPARE(hard.gates[2].sign, QStringLiteral("⊕"));
        // The wire starts at the right edge of the c-d box, half of its width of 40 from the
        // centre.
        QCOMPARE(hard.gates[2].inputWires[0].p1(), hard.gates[1].centre + QPointF(20, 0));
        QCOMPARE(hard.gates[2].inputWires[1].p1(), QPointF(82, 880));
        QCOMPARE(hard.outputWire.p2(), QPointF(938, hard.gates[3].centre.y()));
    }
};

VELTARO_TEST_MAIN(TestLogicCircuitDrawing)
#include "tst_logic_circuit_drawing.moc"
