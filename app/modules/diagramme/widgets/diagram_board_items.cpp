#include "diagram_board_items.h"

#include "models/label_prompt.h"
#include "utils/diagram_geometry.h"
#include "widgets/interactive_viewer.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QQmlEngine>
#include <QTouchEvent>

#include <cmath>

namespace {

QPointF pointFrom(const QVariant &v)
{
    if (v.canConvert<QPointF>() && v.metaType() != QMetaType::fromType<QVariantMap>())
        return v.toPointF();
    const QVariantMap m = v.toMap();
    return {m.value(QStringLiteral("x")).toDouble(), m.value(QStringLiteral("y")).toDouble()};
}

QRectF rectFrom(const QVariant &v)
{
    if (v.canConvert<QRectF>() && v.metaType() != QMetaType::fromType<QVariantMap>())
        return v.toRectF();
    const QVariantMap m = v.toMap();
    return {m.value(QStringLiteral("x")).toDouble(), m.value(QStringLiteral("y")).toDouble(),
            m.value(QStringLiteral("width")).toDouble(), m.value(QStringLiteral("height")).toDouble()};
}

std::optional<bool> optionalBool(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toBool();
}

} // namespace

// --- DiagramStyle ----------------------------------------------------------------------------

QColor DiagramStyle::accentAlpha(qreal opacity)
{
    QColor c = accent();
    c.setAlphaF(static_cast<float>(opacity));
    return c;
}

QColor DiagramStyle::color(const QString &role, bool dark)
{
    struct Pair {
        const char *role;
        QRgb light;
        QRgb dark;
    };
    static constexpr Pair kColors[] = {
        {"gridBackground", 0xFFF4F6F8, 0xFF161616},
        {"chipBackground", 0xFFFFFFFF, 0xFF1E1E1E},
        {"chipText", 0xDE000000, 0xFFF5F5F5},
        {"selectedChipBackground", 0xFFFFFFFF, 0xFF102A40},
        {"toolbar", 0xFFF5F5F5, 0xFF212121},
        {"cardBackground", 0xFFFFFFFF, 0xFF2A2F36},
        {"cardBorder", 0xFF90A4AE, 0x3DFFFFFF},
        {"cardHeading", 0xFF0277BD, 0xFF7EC8FF},
        {"cardText", 0xFF212121, 0xFFEEEEEE},
        {"chipsHeading", 0xFF616161, 0xFFBDBDBD},
        {"highlightFill", 0xFFFFEBEE, 0xFF3E1F1F},
        {"boxBorder", 0xFF9E9E9E, 0xFF757575},
    };
    for (const Pair &p : kColors) {
        if (role == QLatin1String(p.role))
            return QColor::fromRgba(dark ? p.dark : p.light);
    }
    return accent();
}

// --- DiagramGridPainter ----------------------------------------------------------------------

DiagramGridPainter::DiagramGridPainter(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
    setOpaquePainting(true);
}

void DiagramGridPainter::setIsDark(bool dark)
{
    if (dark == m_isDark)
        return;
    m_isDark = dark;
    update();
    emit isDarkChanged();
}

void DiagramGridPainter::setGridSize(qreal size)
{
    if (qFuzzyCompare(size, m_gridSize))
        return;
    m_gridSize = size;
    update();
    emit gridSizeChanged();
}

void DiagramGridPainter::paint(QPainter *painter)
{
    const qreal w = width();
    const qreal h = height();
    painter->fillRect(QRectF(0, 0, w, h), DiagramStyle::color(QStringLiteral("gridBackground"), m_isDark));
    const QColor major = QColor::fromRgba(m_isDark ? 0x38FFFFFF : 0x2E000000);
    const QColor minor = QColor::fromRgba(m_isDark ? 0x22FFFFFF : 0x1A000000);
    QPen majorPen(major, 1);
    QPen minorPen(minor, 1);
    for (const DiagramGridLine &line : diagramGridLines(QSizeF(w, h), m_gridSize)) {
        painter->setPen(line.major ? majorPen : minorPen);
        if (line.vertical)
            painter->drawLine(QPointF(line.position, 0), QPointF(line.position, h));
        else
            painter->drawLine(QPointF(0, line.position), QPointF(w, line.position));
    }
    painter->setPen(QPen(QColor::fromRgb(m_isDark ? 0x8A8A8A : 0x9E9E9E), 1.5));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(QPointF(0.75, 0.75), QPointF(w - 0.75, h - 0.75)));
}

// --- DiagramLineSet --------------------------------------------------------------------------

void DiagramLineSet::clear()
{
    m_lines.clear();
    emit changed();
}

void DiagramLineSet::add(const QString &id, const QVariantList &points)
{
    QList<QPointF> list;
    list.reserve(points.size());
    for (const QVariant &v : points)
        list.append(pointFrom(v));
    add(id, list);
}

void DiagramLineSet::add(const QString &id, const QList<QPointF> &points)
{
    m_lines.add(id, points);
    emit changed();
}

QString DiagramLineSet::lineAt(QPointF p, qreal tolerance) const
{
    return m_lines.lineAt(p, tolerance).value_or(QString());
}

// --- DiagramLineHitLayer ---------------------------------------------------------------------

DiagramLineHitLayer::DiagramLineHitLayer(QQuickItem *parent) : QQuickItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
}

void DiagramLineHitLayer::setHitTest(const QJSValue &fn)
{
    m_hitTest = fn;
    emit settingsChanged();
}

void DiagramLineHitLayer::setIsBlocked(const QJSValue &fn)
{
    m_isBlocked = fn;
    emit settingsChanged();
}

void DiagramLineHitLayer::setLines(DiagramLineSet *lines)
{
    if (m_lines == lines)
        return;
    m_lines = lines;
    emit settingsChanged();
}

QString DiagramLineHitLayer::linkAt(QPointF point) const
{
    if (m_hitTest.isCallable()) {
        QJSEngine *engine = qjsEngine(this);
        if (!engine)
            return {};
        const QJSValue result = QJSValue(m_hitTest).call({engine->toScriptValue(point)});
        if (result.isError() || result.isUndefined() || result.isNull())
            return {};
        return result.toString();
    }
    if (m_lines)
        return m_lines->lineAt(point, m_tolerance);
    return {};
}

bool DiagramLineHitLayer::blocked(QPointF point) const
{
    if (!m_isBlocked.isCallable())
        return false;
    QJSEngine *engine = qjsEngine(this);
    if (!engine)
        return false;
    return QJSValue(m_isBlocked).call({engine->toScriptValue(point)}).toBool();
}

bool DiagramLineHitLayer::contains(const QPointF &point) const
{
    if (blocked(point))
        return false;
    return !linkAt(point).isEmpty();
}

bool DiagramLineHitLayer::pointerDown(QPointF point)
{
    const QString id = linkAt(point);
    if (id.isEmpty())
        return false;
    switch (m_memory.pointerDown(id, diagramMonotonicMicros(), point, m_doubleTapOnly)) {
    case DiagramLineTapMemory::Report::DoubleTap: emit doubleTapped(id); break;
    case DiagramLineTapMemory::Report::Tap: emit tapped(id); break;
    case DiagramLineTapMemory::Report::Nothing: break;
    }
    return true;
}

void DiagramLineHitLayer::mousePressEvent(QMouseEvent *event)
{
    if (blocked(event->position()) || !pointerDown(event->position()))
        event->ignore();
}

void DiagramLineHitLayer::touchEvent(QTouchEvent *event)
{
    bool handled = false;
    for (const QEventPoint &p : event->points()) {
        if (p.state() == QEventPoint::Pressed && !blocked(p.position()))
            handled = pointerDown(p.position()) || handled;
    }
    // Only presses count; the rest of the sequence passes on.
    if (!handled)
        event->ignore();
}

// --- DiagramBoardModel -----------------------------------------------------------------------

QSizeF DiagramBoardModel::boardSize(QSizeF offered, QSizeF minimum)
{
    return diagramBoardSize(offered, minimum);
}

bool DiagramBoardModel::hasViewer(bool panEnabled, const QVariant &scaleEnabled)
{
    return diagramBoardHasViewer(panEnabled, optionalBool(scaleEnabled));
}

bool DiagramBoardModel::scaleOn(bool panEnabled, const QVariant &scaleEnabled)
{
    return diagramBoardScaleEnabled(panEnabled, optionalBool(scaleEnabled));
}

QSizeF DiagramBoardModel::extent(const QVariantList &rects, qreal minWidth, qreal minHeight)
{
    QList<QRectF> list;
    list.reserve(rects.size());
    for (const QVariant &v : rects)
        list.append(rectFrom(v));
    return diagramBoardExtent(list, minWidth, minHeight);
}

QVariant DiagramBoardModel::dropPoint(QPointF local, QSizeF targetSize, TransformationController *transform)
{
    if (targetSize.width() <= 0 || targetSize.height() <= 0)
        return {};
    QPointF p = local;
    if (transform) {
        // A singular transform (zoom 0) cannot be inverted: the point stays as it is.
        if (transform->scale() != 0)
            p = transform->toScene(local);
    }
    return clampDiagramDrop(snapToDiagramGrid(p));
}

// --- DiagramTapEditModel ---------------------------------------------------------------------

QVariantMap DiagramTapEditModel::tap(bool selected, QPointF pos)
{
    const auto d = m_memory.tap(selected, diagramMonotonicMicros(), pos);
    return {{QStringLiteral("select"), d.select}, {QStringLiteral("edit"), d.edit}};
}

// --- DiagramPortHoverModel -------------------------------------------------------------------

DiagramPortHoverModel::DiagramPortHoverModel(QObject *parent)
    : QObject(parent), m_controller([this] { emit changed(); })
{
}

// --- DiagramControlsModel --------------------------------------------------------------------

QPointF DiagramControlsModel::edgePosition(const QString &edge, const QRectF &rect)
{
    const auto e = diagramResizeEdgeFromName(edge);
    return e ? diagramResizeEdgePosition(*e, rect) : rect.center();
}

int DiagramControlsModel::edgeCursor(const QString &edge)
{
    const auto e = diagramResizeEdgeFromName(edge);
    return e ? diagramResizeEdgeCursor(*e) : Qt::ArrowCursor;
}

QPointF DiagramControlsModel::labelPosition(QPointF start, QPointF end, qreal t, int side, qreal tMin, qreal tMax)
{
    return DiagramLineLabel(t, side, tMin, tMax).position(start, end);
}

QVariantMap DiagramControlsModel::labelFromPointer(QPointF start, QPointF end, QPointF pointer, qreal tMin, qreal tMax)
{
    const DiagramLineLabel moved = DiagramLineLabel::fromPointer(start, end, pointer, tMin, tMax);
    return {{QStringLiteral("t"), moved.t}, {QStringLiteral("side"), moved.side}};
}

QStringList DiagramControlsModel::uniqueLabels(const QStringList &texts)
{
    return uniqueDiagramLabels(texts);
}

QString DiagramControlsModel::promptResult(bool accepted, const QString &text)
{
    return diagramLabelPromptResult(accepted, text);
}

// --- DiagramShortcutModel --------------------------------------------------------------------

int DiagramShortcutModel::action(int key, int modifiers, bool deleteEnabled)
{
    return static_cast<int>(diagramKeyAction(key, Qt::KeyboardModifiers(modifiers), deleteEnabled, textFieldHasFocus()));
}

bool DiagramShortcutModel::textFieldHasFocus()
{
    auto *item = qobject_cast<QQuickItem *>(QGuiApplication::focusObject());
    for (; item; item = item->parentItem()) {
        if (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"))
            return !item->property("readOnly").toBool();
    }
    return false;
}
