#pragma once

#include "modules/logic/models/logic_circuit.h"

#include <QLineF>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

// Where the circuit card draws a circuit in an area of W × H: the input letters and "Y", then
// per gate its two input wires and its box, then the wire into "Y". Every position is a
// fraction of the area, fixed per shape.
struct LogicDrawingLabel {
    QPointF at; // the text's centre
    QString text;
};

struct LogicDrawingGate {
    QPointF centre;
    QString sign;
    QList<QLineF> inputWires; // drawn before the box
};

struct LogicCircuitDrawing {
    QSizeF boxSize;   // 40 × 32 for hard circuits, else 44 × 36
    int signSize = 18;
    QList<LogicDrawingLabel> labels; // the inputs in order, then "Y"
    QList<LogicDrawingGate> gates;   // in painting order
    QLineF outputWire;
};

LogicCircuitDrawing logicCircuitDrawing(const LogicCircuit &circuit, double width, double height);
// The card's drawing proportions: 1.7 easy, 1.35 medium, 1.05 hard.
double logicCircuitAspect(const LogicCircuit &circuit);
