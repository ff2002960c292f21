/*
 * Computes where each letter, gate box and wire of a circuit goes in an area of W by H, without
 * painting anything. The input letters are placed first, because wires start at them and gate
 * heights are worked out from them. The two easy shapes have hand-placed gates, while the medium
 * and hard ones are read from a wiring table that is walked from the inputs towards the output. Y
 * and its wire come last, level with the gate that outputSlot names.
 */
#include "modules/logic/models/logic_circuit_drawing.h"

#include <array>

namespace {

using S = LogicCircuitShape;

// One gate of the table: its slot, its centre's x and the sources of its upper and lower pin
// (an input index 0..4, or a gate slot as 10 + slot).
struct GateWiring {
    int slot;
    double x;
    int upper;
    int lower;
};

// Inputs are 0 to 4, so an offset of 10 keeps both kinds of source apart in one int: G(1) is 11,
// and source() turns 11 back into centres[1].
constexpr int G(int slot)
{
    return 10 + slot;
}

// Rows are in painting order, and a gate must come after the gates it takes as sources, since its
// height is computed from their centres. In mediumRight slot 2 therefore comes first, then slot 1,
// which reads G(2), then slot 0, which reads G(1).
QList<GateWiring> wirings(S shape)
{
    switch (shape) {
    case S::mediumLeft: return {{0, 0.32, 0, 1}, {1, 0.54, G(0), 2}, {2, 0.76, G(1), 3}};
    case S::mediumRight: return {{2, 0.32, 2, 3}, {1, 0.54, 1, G(2)}, {0, 0.76, 0, G(1)}};
    case S::mediumBalanced: return {{0, 0.34, 0, 1}, {1, 0.34, 2, 3}, {2, 0.68, G(0), G(1)}};
    case S::hardLeft: return {{0, 0.30, 0, 1}, {1, 0.48, G(0), 2}, {2, 0.66, G(1), 3}, {3, 0.82, G(2), 4}};
    case S::hardRight: return {{3, 0.30, 3, 4}, {2, 0.48, 2, G(3)}, {1, 0.66, 1, G(2)}, {0, 0.82, 0, G(1)}};
    case S::hardBalanced: return {{0, 0.32, 0, 1}, {1, 0.32, 2, 3}, {2, 0.56, G(0), G(1)}, {3, 0.78, G(2), 4}};
    case S::hardSplit: return {{0, 0.30, 0, 1}, {1, 0.30, 2, 3}, {2, 0.54, G(1), 4}, {3, 0.78, G(0), G(2)}};
    // The easy shapes are laid out by hand in logicCircuitDrawing, which does not ask for their
    // wirings.
    case S::easyLeft:
    case S::easyRight: break;
    }
    return {};
}

// The gate whose output is Y.
int outputSlot(S shape)
{
    switch (shape) {
    case S::easyRight:
    case S::mediumRight:
    case S::hardRight: return 0;
    case S::easyLeft: return 1;
    case S::mediumLeft:
    case S::mediumBalanced: return 2;
    case S::hardLeft:
    case S::hardBalanced:
    case S::hardSplit: break;
    }
    return 3;
}

} // namespace

double logicCircuitAspect(const LogicCircuit &circuit)
{
    if (circuit.isHard())
        return 1.05;
    return circuit.inputCount() == 3 ? 1.7 : 1.35;
}

LogicCircuitDrawing logicCircuitDrawing(const LogicCircuit &circuit, double W, double H)
{
    LogicCircuitDrawing out;
    const bool hard = circuit.isHard();
    const bool easy = circuit.inputCount() == 3;
    out.boxSize = hard ? QSizeF(40, 32) : QSizeF(44, 36);
    out.signSize = hard ? 16 : 18;
    const double inset = easy ? 14 : 12;
    const QStringList names = circuit.inputNames();
    for (int i = 0; i < names.size(); ++i) {
        const double y = easy ? std::array{0.28, 0.55, 0.82}[i] : hard ? 0.08 + 0.20 * i : 0.12 + 0.24 * i;
        out.labels.append({QPointF((easy ? 0.08 : 0.07) * W, y * H), names[i]});
    }
    const auto input = [&](int i) { return out.labels[i].at; };
    const auto wireFrom = [&](int i, QPointF to) { return QLineF(input(i) + QPointF(inset, 0), to); };
    // value() gives the enum's zero value, and_, for a slot the gate list does not reach.
    const auto sign = [&](int slot) { return LogicGateKindX::symbol(circuit.gates.value(slot)); };
    // Indexed by gate slot, not by painting order: easyRight paints g1 first but still stores {g0,
    // g1}, which the lookup through outputSlot depends on.
    std::array<QPointF, 4> centres{};
    QPointF y;
    const double half = easy ? 22 : out.boxSize.width() / 2;

    if (circuit.shape == S::easyLeft) {
        const QPointF g0(0.38 * W, 0.42 * H), g1(0.68 * W, 0.55 * H);
        out.gates.append({g0, sign(0), {wireFrom(0, g0 + QPointF(-22, -8)), wireFrom(1, g0 + QPointF(-22, 8))}});
        out.gates.append({g1, sign(1), {QLineF(g0 + QPointF(22, 0), g1 + QPointF(-22, -6)), wireFrom(2, g1 + QPointF(-22, 10))}});
        centres = {g0, g1};
        y = QPointF(0.92 * W, 0.55 * H);
    } else if (circuit.shape == S::easyRight) {
        const QPointF g1(0.38 * W, 0.68 * H), g0(0.68 * W, 0.48 * H);
        out.gates.append({g1, sign(1), {wireFrom(1, g1 + QPointF(-22, -8)), wireFrom(2, g1 + QPointF(-22, 8))}});
        out.gates.append({g0, sign(0), {wireFrom(0, g0 + QPointF(-22, -8)), QLineF(g1 + QPointF(22, 0), g0 + QPointF(-22, 8))}});
        centres = {g0, g1};
        y = QPointF(0.92 * W, 0.48 * H);
    } else {
        // A source point: an input letter, or a gate's output pin.
        const auto source = [&](int s) { return s >= 10 ? centres[s - 10] + QPointF(half, 0) : input(s); };
        for (const GateWiring &g : wirings(circuit.shape)) {
            // A gate sits halfway between its sources. For mediumLeft with H = 200 the inputs are
            // at y 24, 72, 120 and 168, so gate 0 lands at 48, gate 1 at (48 + 120) / 2 = 84 and
            // gate 2 at (84 + 168) / 2 = 126.
            const QPointF centre(g.x * W, (source(g.upper).y() + source(g.lower).y()) / 2);
            centres[g.slot] = centre;
            const auto wire = [&](int s, QPointF pin) {
                return s >= 10 ? QLineF(source(s), pin) : wireFrom(s, pin);
            };
            out.gates.append({centre, sign(g.slot),
                              {wire(g.upper, centre + QPointF(-half, -8)), wire(g.lower, centre + QPointF(-half, 8))}});
        }
        y = QPointF((hard ? 0.95 : 0.94) * W, centres[outputSlot(circuit.shape)].y());
    }
    out.labels.append({y, QStringLiteral("Y")});
    // Runs from the right edge of the last box and stops short of Y by the same inset that wires
    // keep from the input letters.
    out.outputWire = QLineF(centres[outputSlot(circuit.shape)] + QPointF(half, 0), y - QPointF(inset, 0));
    return out;
}
