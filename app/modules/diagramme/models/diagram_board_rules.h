#pragma once

#include <QList>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <optional>

// The decisions of the shared diagram board and its controls, free of Qt Quick so that they
// are tested without a window. Board units are logical pixels at zoom 1.

inline constexpr double kDiagramGridSize = 24.0;
inline constexpr double kDiagramDropInset = 8.0;
inline constexpr double kDiagramBoardMinWidth = 900.0;
inline constexpr double kDiagramBoardMinHeight = 700.0;
inline constexpr double kDiagramBoardGrowth = 220.0;
// Room left of and above content at negative places.
inline constexpr double kDiagramBoardLead = 48.0;
inline constexpr double kDiagramBoardMinScale = 0.15;
inline constexpr double kDiagramBoardMaxScale = 6.0;
// Below this scale a drawing's names are too small to read; a read-only drawing is fitted into
// its view with this margin.
inline constexpr double kDiagramReadableScale = 0.7;
inline constexpr double kDiagramFitMargin = 16.0;
// A quick second tap: at most this many microseconds and under kDiagramQuickTapDistance away.
inline constexpr std::int64_t kDiagramQuickTapMicros = 299'999;
inline constexpr double kDiagramQuickTapDistance = 100.0;
inline constexpr int kDiagramHoverGraceMs = 180;

// Each coordinate to the nearest grid point, halves away from zero.
QPointF snapToDiagramGrid(QPointF p);
// Keeps a dropped symbol off the board's very edge.
QPointF clampDiagramDrop(QPointF p);
// The board's rectangle for its content, in board units: from the origin, or from left of and
// above content at negative places (on a major grid line, so the grid keeps its place), to
// room beyond the rightmost and lowest edges, at least `minWidth` x `minHeight` from the origin.
// Every board that holds a drawing takes its edges from here, so nothing it holds lies beyond.
QRectF diagramBoardExtent(const QList<QRectF> &rects, double minWidth = kDiagramBoardMinWidth,
                          double minHeight = kDiagramBoardMinHeight);
// The drawing itself: its rectangles united; empty for none.
QRectF diagramDrawingBounds(const QList<QRectF> &rects);
// Whether `drawing` with a margin of kDiagramFitMargin round it fits a view of that size (both in
// board units).
bool diagramFitsView(QSizeF view, const QRectF &drawing);
// Where the view (a rectangle in board units) goes once the drawing was laid out anew under
// it or opened: a drawing that fits the view (with a margin) shows whole, the view moved the
// least for it; a larger one shows from its top left corner with the margin (along a way it
// fits, the view moved the least that takes it in there), or where nothing stands in that
// corner, moved on to the element read first (topmost, then leftmost), centred on it unless
// the drawing's start then shows too.
// Nothing where the view shows it so already, or for an unknown view. The drawing is its
// elements' `rects` and `lines`, the boxes of what its lines draw (routes, labels).
std::optional<QRectF> diagramViewToShow(const QRectF &view, const QList<QRectF> &rects,
                                        const QList<QRectF> &lines = {});
// The largest scale at which `drawing` (board units) fits a view of `viewPixels` with
// kDiagramFitMargin pixels round it; 0 for an empty view or drawing.
double diagramFitScale(QSizeF viewPixels, const QRectF &drawing);
// The width of the task text's column beside the board, for a page of `page`'s size whose start
// drawing is `drawingWidth` wide (board units): where the page is wide but low (landscape and at
// least kDiagramTaskBesideMinWidth wide), the text stands left of the board, so the board keeps
// the page's height. The column leaves the drawing its width at a readable scale where it can,
// between kDiagramTaskColumnMin and kDiagramTaskColumnMax. 0: the text goes above the board.
// Beside the solution the column keeps its least width, which the two boards share.
inline constexpr double kDiagramTaskBesideMinWidth = 960.0;
inline constexpr double kDiagramTaskColumnMin = 240.0;
inline constexpr double kDiagramTaskColumnMax = 360.0;
double diagramTaskColumnWidth(QSizeF page, double drawingWidth, bool besideSolution = false);
// The board always fills at least the space its parent offers.
QSizeF diagramBoardSize(QSizeF offered, QSizeF minimum);
// Whether the board sits in a pan-and-zoom viewer; an unset scale flag follows the pan flag.
bool diagramBoardHasViewer(bool panEnabled, std::optional<bool> scaleEnabled);
bool diagramBoardScaleEnabled(bool panEnabled, std::optional<bool> scaleEnabled);

// One grid line of the board background.
struct DiagramGridLine {
    bool vertical = true;
    double position = 0;
    bool major = false;
};
// Lines at 0, gridSize, ... up to and including the extent; every fourth one is major.
QList<DiagramGridLine> diagramGridLines(QSizeF size, double gridSize = kDiagramGridSize);

// The time since an arbitrary fixed start, in microseconds, from a monotonic clock.
std::int64_t diagramMonotonicMicros();

bool isQuickDiagramTap(std::int64_t previousMicros, QPointF previousPos, std::int64_t nowMicros, QPointF pos);

// The memory of the link hit layer: the last pointer-down that hit a link.
class DiagramLineTapMemory {
public:
    enum class Report { Tap, DoubleTap, Nothing };

    // A pointer-down on link `id`. Every hit is remembered, also after a double tap, so a
    // third quick tap on the same link again counts as a double tap.
    Report pointerDown(const QString &id, std::int64_t nowMicros, QPointF pos, bool doubleTapOnly);

private:
    std::optional<QString> m_id;
    std::optional<std::int64_t> m_time;
    std::optional<QPointF> m_pos;
};

// The tap memory of a tap-to-edit wrapper.
class DiagramTapEditMemory {
public:
    struct Decision {
        bool select = false;
        bool edit = false;
    };

    // A tap (release without a drag) while the element is or is not selected. After an edit
    // the memory is forgotten, so a third quick tap starts over with a selection.
    Decision tap(bool selected, std::int64_t nowMicros, QPointF pos);

private:
    std::optional<std::int64_t> m_time;
    std::optional<QPointF> m_pos;
};

// Which element shows its port dots. Each area that reports the pointer (an element, each of
// its dots) says which element it belongs to; the element of the area entered last shows its
// dots for as long as any of its areas holds the pointer. When that ends while the pointer is
// in another element's area (box to neighbouring box, in whichever order the reports come),
// that element shows its dots at once; when the pointer is in none, a short grace period lets
// it travel from an element onto one of its dots (which stick out over its border). An area
// destroyed under the pointer counts as left.
class DiagramPortHoverController : public QObject {
    Q_OBJECT

public:
    explicit DiagramPortHoverController(std::function<void()> onChanged, QObject *parent = nullptr);

    QString hoveredId() const { return m_hoveredId.value_or(QString()); }
    bool hasHovered() const { return m_hoveredId.has_value(); }
    bool hidePending() const { return m_timer.isActive(); }

    void enter(const QString &id, const QObject *area);
    void exit(const QObject *area);
    // Cancels a pending hide without a change report: nothing fires after the screen closed.
    void dispose();

private:
    struct Inside {
        const QObject *area;
        QString id;
    };
    void areaGone(QObject *area);
    void show(const QString &id);
    void hide();

    std::function<void()> m_onChanged;
    std::optional<QString> m_hoveredId;
    // The areas that hold the pointer, in the order they were entered.
    QList<Inside> m_inside;
    QTimer m_timer;
};

enum class DiagramResizeEdge { n, e, s, w, ne, nw, se, sw };

QString diagramResizeEdgeText(DiagramResizeEdge edge); // "DiagramResizeEdge.ne"
std::optional<DiagramResizeEdge> diagramResizeEdgeFromName(const QString &name);
QPointF diagramResizeEdgePosition(DiagramResizeEdge edge, const QRectF &r);
Qt::CursorShape diagramResizeEdgeCursor(DiagramResizeEdge edge);

// The editor keys. Each binding fires only with exactly its modifiers (the keypad flag
// aside); nothing acts while a text field has the focus.
enum class DiagramKeyAction { None, Delete, Undo, Redo };
DiagramKeyAction diagramKeyAction(int key, Qt::KeyboardModifiers modifiers, bool deleteEnabled, bool textFieldFocused);

// The trimmed task text, or empty when the card shows nothing.
QString diagramPromptCardText(const QString &text);
