#include "modules/diagramme/screens/state_transition_layer.h"

#include "modules/diagramme/models/state_diagram_editor.h"
#include "modules/diagramme/screens/state_diagram_screen.h"
#include "modules/diagramme/utils/diagram_drawing_memo.h"

#include <cmath>

namespace {

const QColor kSelection(0x00, 0x91, 0xFC);

// An open head of two 11-px strokes, 0.4 rad either side of the line towards the tip.
LineShape arrowHead(QPointF from, QPointF tip, const QColor &color, double width)
{
    const double a = std::atan2(tip.y() - from.y(), tip.x() - from.x());
    const QPointF left = tip - 11 * QPointF(std::cos(a - 0.4), std::sin(a - 0.4));
    const QPointF right = tip - 11 * QPointF(std::cos(a + 0.4), std::sin(a + 0.4));
    return LineShape::stroke({left, tip, right}, color, width, Qt::RoundCap);
}

} // namespace

QList<LineDrawing> stateTransitionLines(const StateDocument &document, const StateTransitionPaintOptions &options)
{
    return stateTransitionLines(document, options, stateTransitionEndMap(document));
}

QList<LineDrawing> stateTransitionLines(const StateDocument &document, const StateTransitionPaintOptions &options,
                                        const StateTransitionEndMap &ends)
{
    QList<LineDrawing> out;
    const QHash<QString, const StateNode *> byId = diagramIndexById(document.nodes);
    for (const StateTransition &t : document.transitions) {
        const StateNode *from = byId.value(t.fromId);
        const StateNode *to = byId.value(t.toId);
        if (!from || !to)
            continue;
        const bool selected = options.selectedId && *options.selectedId == t.id;
        const bool highlighted = options.highlightIds.contains(t.id);
        const QColor color = highlighted ? options.highlightColor.value_or(QColor(0xC6, 0x28, 0x28))
                             : selected  ? kSelection
                             : options.dark ? QColor(0xBD, 0xBD, 0xBD)
                                            : QColor(0x61, 0x61, 0x61);
        const double width = selected || highlighted ? 2.4 : 1.5;
        LineDrawing line{t.id, {}};
        if (t.fromId == t.toId) {
            const auto loop = stateSelfLoopCubic(*from, t);
            if (options.arrowsOnly) {
                line.shapes << arrowHead(stateCubicAt(loop, 0.85), loop[3], color, width);
            } else {
                QPolygonF curve;
                for (int k = 0; k <= 32; ++k)
                    curve << stateCubicAt(loop, k / 32.0);
                line.shapes << LineShape::stroke(curve, color, width, Qt::FlatCap);
            }
        } else {
            const StateTransitionEnds e = ends.value(t.id);
            if (options.arrowsOnly)
                line.shapes << arrowHead(e.from, e.to, color, width);
            else
                line.shapes << LineShape::stroke({e.from, e.to}, color, width, Qt::FlatCap);
        }
        out << line;
    }
    if (!options.arrowsOnly && options.rubberFrom && options.rubberTo) {
        QColor c = kSelection;
        c.setAlphaF(0.9f);
        out << LineDrawing{QStringLiteral("#rubber"),
                           {LineShape::stroke({*options.rubberFrom, *options.rubberTo}, c, 2, Qt::RoundCap)}};
    }
    return out;
}

void StateTransitionLayer::refresh()
{
    const auto *screen = qobject_cast<StateDiagramScreenModel *>(model());
    if (!screen) {
        setLines({});
        return;
    }
    const StateDiagramEditor &editor = screen->editor();
    StateTransitionPaintOptions options;
    options.dark = dark();
    options.selectedId = editor.selectedTransitionId();
    options.arrowsOnly = m_arrowsOnly;
    options.highlightIds = screen->highlightedLinks();
    options.highlightColor = screen->highlightColorOrDefault();
    if (!m_arrowsOnly) {
        options.rubberFrom = editor.rubberFrom();
        options.rubberTo = editor.dragPoint();
    }
    setLines(stateTransitionLines(editor.document(), options, screen->transitionEnds()));
}
