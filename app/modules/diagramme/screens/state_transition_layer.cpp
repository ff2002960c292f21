/*
 * Turns the transitions of a state document into line drawings and keeps them from one drag step
 * to the next. refresh() gathers the paint options from the screen model and hands them to the
 * cache, which first tries redrawEnds() on what the last pass drew and falls back to drawAll().
 * The uncached stateTransitionLines() builds its lines with the same transitionPen() and
 * transitionLine(), so both ways give the same shapes. The rubber band is appended last and stays
 * out of the cache.
 */
#include "modules/diagramme/screens/state_transition_layer.h"

#include "modules/diagramme/models/state_diagram_editor.h"
#include "modules/diagramme/screens/state_diagram_screen.h"
#include "modules/diagramme/utils/diagram_drawing_memo.h"
#include "modules/diagramme/utils/diagram_label_cache.h"

#include <cmath>

namespace {

const QColor kSelection(0x00, 0x91, 0xFC);

// An open head of two 11-px strokes, 0.4 rad either side of the line towards the tip.
LineShape arrowHead(QPointF from, QPointF tip, const QColor &color, double width)
{
    // The angle of the line towards the tip. With the line running right it is 0, which puts the
    // two wings about 10.1 px behind the tip and 4.3 px to either side of it. Equal points also
    // give 0, so the head then points right.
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

// Kept outside the unnamed namespace because the header declares it for the cache's line().
struct StateTransitionPen {
    QColor color;
    double width;
};

namespace {

StateTransitionPen transitionPen(const StateTransition &t, const StateTransitionPaintOptions &options)
{
    const bool selected = options.selectedId && *options.selectedId == t.id;
    const bool highlighted = options.highlightIds.contains(t.id);
    // The highlight is tested first: a transition both highlighted and selected takes the
    // highlight colour. The width is 2.4 in either case.
    const QColor color = highlighted ? options.highlightColor.value_or(QColor(0xC6, 0x28, 0x28))
                         : selected  ? kSelection
                         : options.dark ? QColor(0xBD, 0xBD, 0xBD)
                                        : QColor(0x61, 0x61, 0x61);
    return {color, selected || highlighted ? 2.4 : 1.5};
}

// A transition along its line from `from` to `to`, or the curve of a self-transition.
LineDrawing transitionLine(const QString &id, const std::optional<std::array<QPointF, 4>> &loop,
                           const QList<QPointF> &path, const StateTransitionPen &pen, bool arrowsOnly)
{
    LineDrawing line{id, {}};
    if (loop) {
        if (arrowsOnly) {
            // The head of a loop takes its direction from a point near the curve's end (0.85 of
            // the way) to the end itself, since the curve has no straight last piece to follow.
            line.shapes << arrowHead(stateCubicAt(*loop, 0.85), (*loop)[3], pen.color, pen.width);
        } else {
            line.shapes << LineShape::stroke(QPolygonF(stateLoopPoints(*loop)), pen.color, pen.width, Qt::FlatCap);
        }
    } else if (arrowsOnly) {
        // The last piece gives the direction, so a path must have at least two points here. For a
        // loop the path is not read at all.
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
        // Stays empty for a transition between two states; transitionLine() and the cache tell the
        // two cases apart by it.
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

// The settings the pens of a pass depend on (the rubber band is drawn apart).
bool samePens(const StateTransitionPaintOptions &a, const StateTransitionPaintOptions &b)
{
    // An option added later that changes how a line looks has to be compared here as well, or
    // redrawEnds() would go on handing out lines drawn with the old setting.
    return a.dark == b.dark && a.selectedId == b.selectedId && a.arrowsOnly == b.arrowsOnly
        && a.highlightIds == b.highlightIds && a.highlightColor == b.highlightColor;
}

} // namespace

QList<LineDrawing> stateTransitionLines(const StateDocument &document, const StateTransitionPaintOptions &options,
                                        const StateTransitionEndMap &ends)
{
    QList<LineDrawing> out;
    forEachTransitionLine(document, options, ends, [&](const StateTransition &t, const auto &loop,
                                                       const StateTransitionEnds &e, const StateTransitionPen &pen) {
        out << transitionLine(t.id, loop, e.line(), pen, options.arrowsOnly);
    });
    appendRubber(out, options);
    return out;
}

QList<LineDrawing> StateTransitionLineCache::lines(const StateDocument &document,
                                                   const StateTransitionPaintOptions &options,
                                                   const StateTransitionEndMap &ends,
                                                   const QList<const StateTransitionEnds *> *inOrder)
{
    // redrawEnds() may give up after it has already replaced some rows. That does no harm, because
    // drawAll() clears them all and starts over.
    if (!redrawEnds(document, options, ends, inOrder))
        drawAll(document, options, ends);
    // Appending to a copy keeps the band out of m_drawn, whose rows must go on matching those of
    // m_drawnFrom one to one.
    QList<LineDrawing> out = m_drawn;
    appendRubber(out, options);
    return out;
}

const LineDrawing &StateTransitionLineCache::line(const StateTransition &t, const std::optional<std::array<QPointF, 4>> &loop,
                                                  const StateTransitionEnds &e, const StateTransitionPen &pen, bool arrowsOnly)
{
    const std::array<QPointF, 4> p = loop ? *loop : std::array<QPointF, 4>{e.from, e.to, QPointF(), QPointF()};
    // The key has to reflect whatever transitionLine() draws from. A loop leaves the bends empty
    // because its path is not drawn, so a change there does not count as a new line.
    const Key key{{p[0].x(), p[0].y(), p[1].x(), p[1].y(), p[2].x(), p[2].y(), p[3].x(), p[3].y()},
                  loop ? QList<QPointF>() : e.path,
                  pen.color,
                  pen.width,
                  arrowsOnly};
    return m_memo.get(t.id, key, [&] { return transitionLine(t.id, loop, e.line(), pen, arrowsOnly); });
}

// Works in two steps: the first loop checks that the same transitions are drawn as last time and
// collects their ends, the second redraws the rows whose ends differ.
bool StateTransitionLineCache::redrawEnds(const StateDocument &document, const StateTransitionPaintOptions &options,
                                          const StateTransitionEndMap &ends,
                                          const QList<const StateTransitionEnds *> *inOrder)
{
    const QList<StateTransition> &transitions = document.transitions;
    // m_transitions shares its data with the document's list. While it holds that share, an edit
    // of the document's list moves it to a new buffer, so the same address and size mean unchanged
    // transitions without comparing them one by one.
    if (!m_pens || !samePens(*m_pens, options) || transitions.constData() != m_transitions.constData()
        || transitions.size() != m_transitions.size())
        return false;
    // Whether the same transitions are drawn, before anything is changed.
    m_ends.clear();
    // A list of another length cannot be matched by index, so the ends are looked up by id
    // instead.
    if (inOrder && inOrder->size() != transitions.size())
        inOrder = nullptr;
    for (qsizetype i = 0; i < transitions.size(); ++i) {
        const StateTransitionEnds *e = nullptr;
        if (inOrder) {
            e = (*inOrder)[i];
        } else if (const auto found = ends.constFind(transitions[i].id); found != ends.constEnd()) {
            e = &*found;
        }
        // m_drawnFrom is in ascending index order, so the next row to expect is the number of ends
        // found so far. If the second of three transitions lacks a state, the rows hold indexes 0
        // and 2: at i = 1 row 1 says 2, so no ends may turn up there, and at i = 2 the same row
        // matches.
        const qsizetype row = m_ends.size();
        const bool drawn = row < m_drawnFrom.size() && m_drawnFrom[row].index == i;
        if ((e != nullptr) != drawn)
            return false;
        if (drawn)
            m_ends.push_back(e);
    }
    if (qsizetype(m_ends.size()) != m_drawnFrom.size())
        return false;
    for (qsizetype row = 0; row < m_drawnFrom.size(); ++row) {
        Drawn &from = m_drawnFrom[row];
        const StateTransition &t = transitions[from.index];
        const StateTransitionEnds &e = *m_ends[std::size_t(row)];
        // A self-transition's curve follows its state's box, which its ends need not tell.
        const bool loop = from.loop;
        if (!loop && diagramSamePoint(e.from, from.ends.from) && diagramSamePoint(e.to, from.ends.to)
            && diagramSamePoints(e.path, from.ends.path))
            continue;
        const StateNode *node = loop ? document.nodeById(t.fromId) : nullptr;
        if (loop && !node)
            return false;
        // Copied by value, since the pointers in m_ends are good for this pass alone and the next
        // one compares against these ends.
        from.ends = e;
        m_drawn[row] = line(t, loop ? std::optional(stateSelfLoopCubic(*node, t)) : std::nullopt, e,
                            transitionPen(t, options), options.arrowsOnly);
    }
    return true;
}

void StateTransitionLineCache::drawAll(const StateDocument &document, const StateTransitionPaintOptions &options,
                                       const StateTransitionEndMap &ends)
{
    m_transitions = document.transitions;
    m_pens = options;
    m_drawnFrom.clear();
    m_drawn.clear();
    m_drawn.reserve(document.transitions.size() + 1);
    m_memo.beginPass();
    forEachTransitionLine(document, options, ends, [&](const StateTransition &t, const auto &loop,
                                                       const StateTransitionEnds &e, const StateTransitionPen &pen) {
        // The loop hands out references into the document's own list, so the distance from its
        // start is the index: 2 for the third transition. Both lists grow by one here, which keeps
        // their rows in step.
        m_drawnFrom.append({qsizetype(&t - document.transitions.constData()), loop.has_value(), e});
        m_drawn << line(t, loop, e, pen, options.arrowsOnly);
    });
    m_memo.endPass();
}

void StateTransitionLayer::refresh()
{
    // The cast gives null for no model as well as for one of another type. The lines are then
    // cleared so that none of the former diagram stay on the board.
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
    // Each layer has its own cache. Were one shared by the pass of lines and the pass of
    // arrowheads, arrowsOnly would differ at each call and samePens() would force a full redraw.
    setLines(m_cache.lines(editor.document(), options, screen->transitionEnds(), &screen->transitionEndsInOrder()));
}
