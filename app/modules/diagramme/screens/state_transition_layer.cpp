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

namespace {

struct TransitionPen {
    QColor color;
    double width;
};

TransitionPen transitionPen(const StateTransition &t, const StateTransitionPaintOptions &options)
{
    const bool selected = options.selectedId && *options.selectedId == t.id;
    const bool highlighted = options.highlightIds.contains(t.id);
    const QColor color = highlighted ? options.highlightColor.value_or(QColor(0xC6, 0x28, 0x28))
                         : selected  ? kSelection
                         : options.dark ? QColor(0xBD, 0xBD, 0xBD)
                                        : QColor(0x61, 0x61, 0x61);
    return {color, selected || highlighted ? 2.4 : 1.5};
}

// A transition along its line from `from` to `to`, or the curve of a self-transition.
LineDrawing transitionLine(const QString &id, const std::optional<std::array<QPointF, 4>> &loop,
                           const QList<QPointF> &path, const TransitionPen &pen, bool arrowsOnly)
{
    LineDrawing line{id, {}};
    if (loop) {
        if (arrowsOnly) {
            line.shapes << arrowHead(stateCubicAt(*loop, 0.85), (*loop)[3], pen.color, pen.width);
        } else {
            QPolygonF curve;
            for (int k = 0; k <= 32; ++k)
                curve << stateCubicAt(*loop, k / 32.0);
            line.shapes << LineShape::stroke(curve, pen.color, pen.width, Qt::FlatCap);
        }
    } else if (arrowsOnly) {
        line.shapes << arrowHead(path[path.size() - 2], path.last(), pen.color, pen.width);
    } else {
        line.shapes << LineShape::stroke(QPolygonF(path), pen.color, pen.width, Qt::FlatCap);
    }
    return line;
}

// Each drawn transition in document order with what its line is made of.
template <class LineOf>
void forEachTransitionLine(const StateDocument &document, const StateTransitionPaintOptions &options,
                           const StateTransitionEndMap &ends, LineOf lineOf)
{
    // The map holds exactly the transitions whose states exist.
    for (const StateTransition &t : document.transitions) {
        const auto e = ends.constFind(t.id);
        if (e == ends.constEnd())
            continue;
        std::optional<std::array<QPointF, 4>> loop;
        if (t.fromId == t.toId) {
            const StateNode *node = document.nodeById(t.fromId);
            if (!node)
                continue;
            loop = stateSelfLoopCubic(*node, t);
        }
        lineOf(t, loop, *e, transitionPen(t, options));
    }
}

void appendRubber(QList<LineDrawing> &out, const StateTransitionPaintOptions &options)
{
    if (options.arrowsOnly || !options.rubberFrom || !options.rubberTo)
        return;
    QColor c = kSelection;
    c.setAlphaF(0.9f);
    out << LineDrawing{QStringLiteral("#rubber"),
                       {LineShape::stroke({*options.rubberFrom, *options.rubberTo}, c, 2, Qt::RoundCap)}};
}

} // namespace

QList<LineDrawing> stateTransitionLines(const StateDocument &document, const StateTransitionPaintOptions &options,
                                        const StateTransitionEndMap &ends)
{
    QList<LineDrawing> out;
    forEachTransitionLine(document, options, ends, [&](const StateTransition &t, const auto &loop,
                                                       const StateTransitionEnds &e, const TransitionPen &pen) {
        out << transitionLine(t.id, loop, e.line(), pen, options.arrowsOnly);
    });
    appendRubber(out, options);
    return out;
}

QList<LineDrawing> StateTransitionLineCache::lines(const StateDocument &document,
                                                   const StateTransitionPaintOptions &options,
                                                   const StateTransitionEndMap &ends)
{
    QList<LineDrawing> out;
    out.reserve(document.transitions.size() + 1);
    m_memo.beginPass();
    forEachTransitionLine(document, options, ends, [&](const StateTransition &t, const auto &loop,
                                                       const StateTransitionEnds &e, const TransitionPen &pen) {
        const std::array<QPointF, 4> p = loop ? *loop : std::array<QPointF, 4>{e.from, e.to, QPointF(), QPointF()};
        const Key key{{p[0].x(), p[0].y(), p[1].x(), p[1].y(), p[2].x(), p[2].y(), p[3].x(), p[3].y()},
                      loop ? QList<QPointF>() : e.path,
                      pen.color,
                      pen.width,
                      options.arrowsOnly};
        out << m_memo.get(t.id, key, [&] { return transitionLine(t.id, loop, e.line(), pen, options.arrowsOnly); });
    });
    m_memo.endPass();
    appendRubber(out, options);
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
    setLines(m_cache.lines(editor.document(), options, screen->transitionEnds()));
}
