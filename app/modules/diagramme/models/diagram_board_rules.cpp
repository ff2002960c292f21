/*
 * Gathers the rules by which a diagram board behaves, apart from any drawing: grid and extent,
 * which part of a drawing a view shows, taps, hovering, resize edges and keys. Most are functions
 * of their arguments alone. State is held by the two tap memories, which compare a tap with the
 * one before and get their time from the caller, and by DiagramPortHoverController, which follows
 * the areas under the pointer and delays hiding with a timer.
 */
#include "models/diagram_board_rules.h"

#include <QElapsedTimer>
#include <QLineF>

#include <algorithm>
#include <cmath>
#include <utility>

QPointF snapToDiagramGrid(QPointF p)
{
    // std::round takes halves away from zero.
    return {std::round(p.x() / kDiagramGridSize) * kDiagramGridSize, std::round(p.y() / kDiagramGridSize) * kDiagramGridSize};
}

// Limits only towards the top and left; a drop far to the right or bottom is left as it is, since
// the board's extent grows with its content.
QPointF clampDiagramDrop(QPointF p)
{
    return {std::max(p.x(), kDiagramDropInset), std::max(p.y(), kDiagramDropInset)};
}

// The origin always lies within the extent because the edges start at 0. Without any rectangles
// the result starts at the origin and has the minimum size, or the growth margin where that is
// larger.
QRectF diagramBoardExtent(const QList<QRectF> &rects, double minWidth, double minHeight)
{
    double minLeft = 0;
    double minTop = 0;
    double maxRight = 0;
    double maxBottom = 0;
    for (const QRectF &r : rects) {
        minLeft = std::min(minLeft, r.left());
        minTop = std::min(minTop, r.top());
        maxRight = std::max(maxRight, r.right());
        maxBottom = std::max(maxBottom, r.bottom());
    }
    const double period = 4 * kDiagramGridSize;
    // The start moves in whole steps of four grid cells, the distance between major grid lines, so
    // their pattern keeps its place. An edge that lies 1.2 steps before the origin once the lead
    // is included gives -2 steps.
    const auto lead = [period](double edge) { return edge < 0 ? std::floor((edge - kDiagramBoardLead) / period) * period : 0.0; };
    return QRectF(QPointF(lead(minLeft), lead(minTop)),
                  QPointF(std::max(minWidth, maxRight + kDiagramBoardGrowth), std::max(minHeight, maxBottom + kDiagramBoardGrowth)));
}

// Null rectangles add nothing to the union, but a level or upright line's box does, since it still
// has a length. An empty list gives a null rectangle.
QRectF diagramDrawingBounds(const QList<QRectF> &rects)
{
    QRectF bounds;
    for (const QRectF &r : rects)
        bounds |= r.normalized();
    return bounds;
}

bool diagramFitsView(QSizeF view, const QRectF &drawing)
{
    const QRectF room = drawing.adjusted(-kDiagramFitMargin, -kDiagramFitMargin, kDiagramFitMargin, kDiagramFitMargin);
    return room.width() <= view.width() && room.height() <= view.height();
}

// No value means that the view can stay where it is, or that there is nothing to show. `lines`
// widen the drawing, but lines alone do not move the view.
std::optional<QRectF> diagramViewToShow(const QRectF &view, const QList<QRectF> &rects, const QList<QRectF> &lines)
{
    if (view.isEmpty() || rects.isEmpty())
        return std::nullopt;
    const QRectF drawing = diagramDrawingBounds(rects + lines);
    const QRectF room = drawing.adjusted(-kDiagramFitMargin, -kDiagramFitMargin, kDiagramFitMargin, kDiagramFitMargin);
    const bool fits = diagramFitsView(view.size(), drawing);
    if (fits && view.contains(room))
        return std::nullopt;
    // Along a way the drawing fits, the view moves the least that takes it in; along a way it
    // runs past the view, the view shows it from its start, so nothing is cut at its top or left.
    const auto along = [](double from, double length, double low, double high) {
        // A view of length 100 at 0 moves to 100 for a room from 150 to 200, just far enough; for
        // a room from 30 to 230, which is too long, it moves to 30. The length test also keeps the
        // limits of std::clamp in order.
        return high - low <= length ? std::clamp(from, high - length, low) : low;
    };
    QRectF shown(QPointF(along(view.left(), view.width(), room.left(), room.right()),
                         along(view.top(), view.height(), room.top(), room.bottom())),
                 view.size());
    // A corner with nothing in it (a tree spreading under its root) shows on to the element read
    // first (topmost, then leftmost), centred where the drawing's start then stays out of view.
    if (!fits && std::none_of(rects.begin(), rects.end(), [&shown](const QRectF &r) { return shown.intersects(r.normalized()); })) {
        const auto readsFirst = [](const QRectF &a, const QRectF &b) {
            const QRectF na = a.normalized();
            const QRectF nb = b.normalized();
            return std::pair(na.top(), na.left()) < std::pair(nb.top(), nb.left());
        };
        const QRectF first = std::min_element(rects.begin(), rects.end(), readsFirst)->normalized();
        // The lower limit lets the view move only further on from the drawing's start; the upper
        // one keeps the element's near edge and its margin in view, even if the element is larger
        // than the view.
        shown.moveLeft(std::clamp(first.center().x() - view.width() / 2, shown.left(), first.left() - kDiagramFitMargin));
        shown.moveTop(std::clamp(first.center().y() - view.height() / 2, shown.top(), first.top() - kDiagramFitMargin));
    }
    // qFuzzyCompare works relative to its operands and is of no use near 0, a common view
    // position; adding 1 to both avoids that.
    if (qFuzzyCompare(shown.left() + 1, view.left() + 1) && qFuzzyCompare(shown.top() + 1, view.top() + 1))
        return std::nullopt;
    return shown;
}

// 0 stands for no usable scale: an empty view, a drawing without width or height (which would
// divide by zero), or a view smaller than its two margins.
double diagramFitScale(QSizeF viewPixels, const QRectF &drawing)
{
    if (viewPixels.isEmpty() || drawing.isEmpty())
        return 0;
    return std::max(0.0, std::min((viewPixels.width() - 2 * kDiagramFitMargin) / drawing.width(),
                                  (viewPixels.height() - 2 * kDiagramFitMargin) / drawing.height()));
}

// 0 means that there is no column beside the board. By the ratio alone a page of 1250 by 1000
// qualifies and one of 1200 by 1000 does not.
double diagramTaskColumnWidth(QSizeF page, double drawingWidth, bool besideSolution)
{
    // Landscape enough that a column beside costs the board less than a card above it.
    if (page.width() < kDiagramTaskBesideMinWidth || page.width() < 1.25 * page.height())
        return 0;
    if (besideSolution)
        return kDiagramTaskColumnMin;
    // The column gets what the drawing leaves over at readable scale, within its limits: a wide
    // drawing pushes it to the minimum, a narrow one lets it grow to the maximum.
    const double board = std::max(0.0, drawingWidth) * kDiagramReadableScale + 2 * kDiagramFitMargin;
    return std::clamp(page.width() - board, kDiagramTaskColumnMin, kDiagramTaskColumnMax);
}

QSizeF diagramBoardSize(QSizeF offered, QSizeF minimum)
{
    return {std::max(offered.width(), minimum.width()), std::max(offered.height(), minimum.height())};
}

// An unset scale setting follows panning; a set one wins, so scaling can be on while panning is
// off, and the board then still needs a viewer.
bool diagramBoardScaleEnabled(bool panEnabled, std::optional<bool> scaleEnabled)
{
    return scaleEnabled.value_or(panEnabled);
}

bool diagramBoardHasViewer(bool panEnabled, std::optional<bool> scaleEnabled)
{
    return panEnabled || diagramBoardScaleEnabled(panEnabled, scaleEnabled);
}

QList<DiagramGridLine> diagramGridLines(QSizeF size, double gridSize)
{
    QList<DiagramGridLine> lines;
    // A step of zero or less would never reach the end of the loops below.
    if (gridSize <= 0)
        return lines;
    auto isMajor = [gridSize](double pos) { return static_cast<long long>(std::round(pos / gridSize)) % 4 == 0; };
    for (double x = 0; x <= size.width(); x += gridSize)
        lines.append({true, x, isMajor(x)});
    for (double y = 0; y <= size.height(); y += gridSize)
        lines.append({false, y, isMajor(y)});
    return lines;
}

// Counts from the first call, so values are only good for differences within one run. Changes to
// the system time do not affect them.
std::int64_t diagramMonotonicMicros()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.nsecsElapsed() / 1000;
}

bool isQuickDiagramTap(std::int64_t previousMicros, QPointF previousPos, std::int64_t nowMicros, QPointF pos)
{
    return nowMicros - previousMicros <= kDiagramQuickTapMicros && QLineF(previousPos, pos).length() < kDiagramQuickTapDistance;
}

DiagramLineTapMemory::Report DiagramLineTapMemory::pointerDown(const QString &id, std::int64_t nowMicros, QPointF pos,
                                                               bool doubleTapOnly)
{
    // Has to be worked out before the new press overwrites the old one. The press is remembered
    // after a double tap as well, so a third quick press on the same line reports DoubleTap again.
    const bool isDouble = m_id && *m_id == id && m_time && m_pos && isQuickDiagramTap(*m_time, *m_pos, nowMicros, pos);
    m_id = id;
    m_time = nowMicros;
    m_pos = pos;
    if (isDouble)
        return Report::DoubleTap;
    return doubleTapOnly ? Report::Nothing : Report::Tap;
}

// A first tap on something unselected gives {true, false}; a quick second one gives the second
// flag too. A tap on something already selected gives {false, true} at once, without a second tap.
DiagramTapEditMemory::Decision DiagramTapEditMemory::tap(bool selected, std::int64_t nowMicros, QPointF pos)
{
    const bool quick = m_time && m_pos && isQuickDiagramTap(*m_time, *m_pos, nowMicros, pos);
    m_time = nowMicros;
    m_pos = pos;
    if (!quick && !selected)
        return {true, false};
    // Forgets the tap, so that the next one cannot pair up with it.
    m_time.reset();
    m_pos.reset();
    return {!selected, true};
}

DiagramPortHoverController::DiagramPortHoverController(std::function<void()> onChanged, QObject *parent)
    : QObject(parent), m_onChanged(std::move(onChanged))
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kDiagramHoverGraceMs);
    connect(&m_timer, &QTimer::timeout, this, &DiagramPortHoverController::hide);
}

void DiagramPortHoverController::enter(const QString &id, const QObject *area)
{
    m_timer.stop();
    // Keeps one entry per area and moves an area entered again to the end, because exit() falls
    // back to the last entry.
    m_inside.removeIf([area](const Inside &i) { return i.area == area; });
    m_inside.append({area, id});
    // An area destroyed under the pointer may never report an exit. The unique connection keeps
    // repeated entries from calling areaGone() several times.
    if (area)
        connect(area, &QObject::destroyed, this, &DiagramPortHoverController::areaGone, Qt::UniqueConnection);
    show(id);
}

void DiagramPortHoverController::exit(const QObject *area)
{
    // An area that was not inside changes nothing; in particular it does not start the timer
    // again.
    if (m_inside.removeIf([area](const Inside &i) { return i.area == area; }) == 0)
        return;
    // Another area of the same id still holds the pointer, for example when it crosses from one
    // area of an element to another, so the id stays.
    if (m_hoveredId && std::any_of(m_inside.begin(), m_inside.end(), [this](const Inside &i) { return i.id == *m_hoveredId; }))
        return;
    if (!m_inside.isEmpty())
        show(m_inside.last().id);
    else
        m_timer.start();
}

// The object is already being destroyed here; exit() only compares its pointer and does not use
// it.
void DiagramPortHoverController::areaGone(QObject *area)
{
    exit(area);
}

// After this neither the timer nor a destroyed area calls back. The hovered id is left as it is,
// and no change is reported.
void DiagramPortHoverController::dispose()
{
    m_timer.stop();
    for (const Inside &i : std::as_const(m_inside))
        if (i.area)
            disconnect(i.area, nullptr, this, nullptr);
    m_inside.clear();
}

void DiagramPortHoverController::show(const QString &id)
{
    if (m_hoveredId == id)
        return;
    // Set before the callback, so that the callback reads the new id.
    m_hoveredId = id;
    if (m_onChanged)
        m_onChanged();
}

void DiagramPortHoverController::hide()
{
    if (!m_hoveredId)
        return;
    m_hoveredId.reset();
    if (m_onChanged)
        m_onChanged();
}

namespace {

// Indexed by the enumeration's value in both directions, so the order must stay that of
// DiagramResizeEdge, and the loop in diagramResizeEdgeFromName() must match the length.
constexpr const char *kEdgeNames[] = {"n", "e", "s", "w", "ne", "nw", "se", "sw"};

} // namespace

QString diagramResizeEdgeText(DiagramResizeEdge edge)
{
    return QStringLiteral("DiagramResizeEdge.") + QLatin1String(kEdgeNames[static_cast<int>(edge)]);
}

std::optional<DiagramResizeEdge> diagramResizeEdgeFromName(const QString &name)
{
    for (int i = 0; i < 8; ++i) {
        if (name == QLatin1String(kEdgeNames[i]))
            return static_cast<DiagramResizeEdge>(i);
    }
    return std::nullopt;
}

QPointF diagramResizeEdgePosition(DiagramResizeEdge edge, const QRectF &r)
{
    const QPointF c = r.center();
    switch (edge) {
    case DiagramResizeEdge::n: return {c.x(), r.top()};
    case DiagramResizeEdge::e: return {r.right(), c.y()};
    case DiagramResizeEdge::s: return {c.x(), r.bottom()};
    case DiagramResizeEdge::w: return {r.left(), c.y()};
    case DiagramResizeEdge::ne: return r.topRight();
    case DiagramResizeEdge::nw: return r.topLeft();
    case DiagramResizeEdge::se: return r.bottomRight();
    case DiagramResizeEdge::sw: return r.bottomLeft();
    }
    return c;
}

Qt::CursorShape diagramResizeEdgeCursor(DiagramResizeEdge edge)
{
    switch (edge) {
    case DiagramResizeEdge::n:
    case DiagramResizeEdge::s: return Qt::SizeVerCursor;
    case DiagramResizeEdge::e:
    case DiagramResizeEdge::w: return Qt::SizeHorCursor;
    // Opposite corners share a cursor: they are dragged along the same diagonal.
    case DiagramResizeEdge::nw:
    case DiagramResizeEdge::se: return Qt::SizeFDiagCursor;
    case DiagramResizeEdge::ne:
    case DiagramResizeEdge::sw: return Qt::SizeBDiagCursor;
    }
    return Qt::ArrowCursor;
}

DiagramKeyAction diagramKeyAction(int key, Qt::KeyboardModifiers modifiers, bool deleteEnabled, bool textFieldFocused)
{
    if (textFieldFocused)
        return DiagramKeyAction::None;
    // Keys on the number pad carry this modifier; without removing it, Delete there would fail the
    // comparison with NoModifier.
    const Qt::KeyboardModifiers m = modifiers & ~Qt::KeypadModifier;
    // Compared for equality, not tested for a bit, so a further modifier such as Alt makes the
    // shortcut do nothing.
    const bool ctrlOrMeta = m == Qt::ControlModifier || m == Qt::MetaModifier;
    const bool ctrlOrMetaShift = m == (Qt::ControlModifier | Qt::ShiftModifier) || m == (Qt::MetaModifier | Qt::ShiftModifier);
    switch (key) {
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        return m == Qt::NoModifier && deleteEnabled ? DiagramKeyAction::Delete : DiagramKeyAction::None;
    case Qt::Key_Z:
        if (ctrlOrMeta)
            return DiagramKeyAction::Undo;
        return ctrlOrMetaShift ? DiagramKeyAction::Redo : DiagramKeyAction::None;
    case Qt::Key_Y:
        return ctrlOrMeta ? DiagramKeyAction::Redo : DiagramKeyAction::None;
    default:
        return DiagramKeyAction::None;
    }
}

// Text of white space only becomes empty; line breaks within the text are kept.
QString diagramPromptCardText(const QString &text)
{
    return text.trimmed();
}
