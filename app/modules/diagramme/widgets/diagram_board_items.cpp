/*
 * Draws a diagram board's grid, diamonds and chips, finds the line under a pointer, works out how
 * the board is scaled and placed in its view, and brings keyboard focus back to the board.
 * Painting is driven by state: a setter marks the grid tile stale and asks for an update, and the
 * next scene graph pass rebuilds it for the GPU or the software renderer. A press on a line goes
 * from hit test to tap memory to signal, while a focus change or press queues one later check.
 * Much of the rest turns QML values into C++ types and hands them to the geometry helpers.
 */
#include "diagram_board_items.h"

#include "models/label_prompt.h"
#include "utils/diagram_geometry.h"
#include "widgets/interactive_viewer.h"
#include "widgets/software_paint_node.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QSGOpaqueTextureMaterial>
#include <QSGRectangleNode>
#include <QPixmap>
#include <QSGRendererInterface>
#include <QSGTexture>
#include <QQmlEngine>
#include <QTouchEvent>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Accepts either a point value or a map with x and y, the form a plain JavaScript object takes. A
// missing key reads as 0.
QPointF pointFrom(const QVariant &v)
{
    // A map goes to the key lookup below even if some conversion from map to point is registered.
    if (v.canConvert<QPointF>() && v.metaType() != QMetaType::fromType<QVariantMap>())
        return v.toPointF();
    const QVariantMap m = v.toMap();
    return {m.value(QStringLiteral("x")).toDouble(), m.value(QStringLiteral("y")).toDouble()};
}

// The same two forms as pointFrom, with width and height added. A map without a size gives an
// empty rectangle.
QRectF rectFrom(const QVariant &v)
{
    if (v.canConvert<QRectF>() && v.metaType() != QMetaType::fromType<QVariantMap>())
        return v.toRectF();
    const QVariantMap m = v.toMap();
    return {m.value(QStringLiteral("x")).toDouble(), m.value(QStringLiteral("y")).toDouble(),
            m.value(QStringLiteral("width")).toDouble(), m.value(QStringLiteral("height")).toDouble()};
}

// Keeps "not set" apart from false: undefined and null become nullopt, so the board helpers can
// choose their own default.
std::optional<bool> optionalBool(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toBool();
}

} // namespace

// --- DiagramStyle ----------------------------------------------------------------------------

qreal DiagramStyle::namePixelSize(const QString &text, qreal width, qreal largest, int weight)
{
    // Only single words are measured, not the whole text, as a word cannot be broken at a space.
    // With largest 14 the sizes 14, 13 and so on down to 9 are tried, and 8 is returned unmeasured
    // when none of them fits.
    constexpr int smallest = 8;
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    const QStringList words = text.split(spaces, Qt::SkipEmptyParts);
    // Written as a negation so that a NaN width also ends here, along with zero and negative ones.
    if (words.isEmpty() || !(width > 0))
        return largest;
    QFont font = QGuiApplication::font();
    font.setWeight(QFont::Weight(weight));
    const auto widest = [&](int size) {
        font.setPixelSize(size);
        const QFontMetricsF metrics(font);
        qreal w = 0;
        for (const QString &word : words)
            w = std::max(w, metrics.horizontalAdvance(word));
        return w;
    };
    // The usual case costs one measurement. Whole sizes are measured because QFont takes integer
    // pixel sizes.
    if (widest(int(std::round(largest))) <= width)
        return largest;
    for (int size = int(std::round(largest)) - 1; size > smallest; --size)
        if (widest(size) <= width)
            return size;
    return smallest;
}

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
    // Values are ARGB with alpha first: chipText in light mode, 0xDE000000, is black at 222/255,
    // about 87 % opaque.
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
    // fromRgba keeps the alpha of the table's values; fromRgb would make the translucent ones
    // opaque. A role missing from the table gets the accent colour.
    for (const Pair &p : kColors) {
        if (role == QLatin1String(p.role))
            return QColor::fromRgba(dark ? p.dark : p.light);
    }
    return accent();
}

// --- DiagramGridPainter ----------------------------------------------------------------------

namespace {

// Translucent, so the lines tint whatever background the tile was filled with and come out
// stronger where they cross.
QColor gridLineColor(bool major, bool dark)
{
    if (major)
        return QColor::fromRgba(dark ? 0x38FFFFFF : 0x2E000000);
    return QColor::fromRgba(dark ? 0x22FFFFFF : 0x1A000000);
}

QColor gridBorderColor(bool dark)
{
    // fromRgb ignores alpha and gives an opaque colour. These values carry no alpha byte, so
    // fromRgba would make the border invisible.
    return QColor::fromRgb(dark ? 0x8A8A8A : 0x9E9E9E);
}

constexpr qreal kGridBorderWidth = 1.5;
// Cells along one side of the tile. Its first line is the major one, so every fourth grid line is
// stronger.
constexpr int kGridPeriod = 4;

// The GPU's grid: the board as one quad whose texture repeats the tile; the border's sides are
// its children.
class GpuGridNode : public QSGGeometryNode {
public:
    // Geometry and material are members, so the node gets no ownership flags for them: the base
    // class must not delete them. Repeat wrapping is what lets one quad show many tiles.
    GpuGridNode() : m_geometry(QSGGeometry::defaultAttributes_TexturedPoint2D(), 4)
    {
        setGeometry(&m_geometry);
        setMaterial(&m_material);
        m_material.setHorizontalWrapMode(QSGTexture::Repeat);
        m_material.setVerticalWrapMode(QSGTexture::Repeat);
        m_material.setFiltering(QSGTexture::Linear);
        m_material.setMipmapFiltering(QSGTexture::Linear);
    }
    // The material does not own its texture, so the node frees it here and when it is replaced.
    ~GpuGridNode() override { delete m_material.texture(); }

    // Takes ownership of the texture and frees the one before it.
    void setTexture(QSGTexture *texture)
    {
        delete m_material.texture();
        m_material.setTexture(texture);
        markDirty(QSGNode::DirtyMaterial);
    }
    // Texture coordinates count tiles: a board 1000 wide with a period of 80 runs from 0 to 12.5,
    // so the last tile is cut in half and the grid is not stretched.
    void setRect(const QRectF &rect, qreal period)
    {
        QSGGeometry::updateTexturedRectGeometry(&m_geometry, rect,
                                                QRectF(0, 0, rect.width() / period, rect.height() / period));
        markDirty(QSGNode::DirtyGeometry);
    }

private:
    QSGGeometry m_geometry;
    QSGOpaqueTextureMaterial m_material;
};

// Four strips lying inside the rectangle. They overlap in the corners, which does not show because
// the border colour is opaque.
QList<QRectF> borderSides(const QRectF &r)
{
    const qreal b = kGridBorderWidth;
    return {QRectF(r.left(), r.top(), r.width(), b), QRectF(r.left(), r.bottom() - b, r.width(), b),
            QRectF(r.left(), r.top(), b, r.height()), QRectF(r.right() - b, r.top(), b, r.height())};
}

// The software grid: the tile repeated over what the frame repaints, then the border. A
// rectangle per line would cost a span per pixel row for every vertical line on every frame.
class SoftwareGridNode : public SoftwarePaintNode {
public:
    using SoftwarePaintNode::SoftwarePaintNode;

    void set(const QRectF &rect, const QImage &tile, const QColor &border)
    {
        m_tile = QPixmap::fromImage(tile);
        m_border = border;
        setBounds(rect, true);
    }

protected:
    void paint(QPainter &painter) override
    {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawTiledPixmap(rect(), m_tile);
        // The border only where it shows: stroking the whole board's outline costs as much
        // however little of it the clip lets through, and most repaints lie inside.
        const QRectF shown = painter.hasClipping() ? painter.clipBoundingRect() : rect();
        const QList<QRectF> sides = borderSides(rect());
        if (std::none_of(sides.begin(), sides.end(), [&](const QRectF &side) { return side.intersects(shown); }))
            return;
        const qreal b = kGridBorderWidth;
        painter.setPen(QPen(m_border, b));
        painter.setBrush(Qt::NoBrush);
        // A pen is centred on its path, so the outline moves in by half its width, 0.75, to keep
        // the whole stroke inside the board and on the strips tested above.
        painter.drawRect(rect().adjusted(b / 2, b / 2, -b / 2, -b / 2));
    }

private:
    QPixmap m_tile;
    QColor m_border;
};

// The node comes back without a parent. The caller must append it to the tree, which then owns it.
QSGRectangleNode *rectNode(QQuickWindow *window, const QRectF &rect, const QColor &color)
{
    QSGRectangleNode *node = window->createRectangleNode();
    node->setRect(rect);
    node->setColor(color);
    return node;
}

void appendBorder(QSGNode *parent, QQuickWindow *window, const QRectF &rect, bool dark)
{
    for (const QRectF &side : borderSides(rect))
        parent->appendChildNode(rectNode(window, side, gridBorderColor(dark)));
}

} // namespace

DiagramGridPainter::DiagramGridPainter(QQuickItem *parent) : QQuickItem(parent)
{
    // Without this flag the scene graph does not call updatePaintNode.
    setFlag(ItemHasContents);
    setAcceptedMouseButtons(Qt::NoButton);
}

void DiagramGridPainter::setIsDark(bool dark)
{
    if (dark == m_isDark)
        return;
    m_isDark = dark;
    // Both colours are baked into the tile, so a change of theme needs a new one, not just a
    // repaint.
    m_tileDirty = true;
    update();
    emit isDarkChanged();
}

void DiagramGridPainter::setGridSize(qreal size)
{
    if (qFuzzyCompare(size, m_gridSize))
        return;
    m_gridSize = size;
    m_tileDirty = true;
    update();
    emit gridSizeChanged();
}

void DiagramGridPainter::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A new size changes how often the tile repeats but not the tile itself, so it is not marked
    // stale. A mere move needs no new node content.
    if (newGeometry.size() != oldGeometry.size())
        update();
}

void DiagramGridPainter::itemChange(ItemChange change, const ItemChangeData &value)
{
    // The tile is drawn in device pixels, so another pixel ratio, as after a move to another
    // screen, makes it blurred or uneven until it is redrawn.
    if (change == ItemDevicePixelRatioHasChanged) {
        m_tileDirty = true;
        update();
    }
    QQuickItem::itemChange(change, value);
}

QImage DiagramGridPainter::tileImage(qreal gridSize, bool dark, qreal devicePixelRatio)
{
    // The side is rounded to whole pixels so that tiles join without a seam. Grid size 20 at ratio
    // 1.33 gives 106.4, so 106 pixels, with lines at 0, 27, 53 and 80. The ratio set at the end is
    // 106 / 80 = 1.325, which makes the tile exactly 80 units wide again, so no drift builds up
    // across the board.
    const int side = std::max(1, int(std::lround(gridSize * kGridPeriod * devicePixelRatio)));
    // The format has no alpha, which fits the opaque material and the opaque texture option used
    // with it.
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(DiagramStyle::color(QStringLiteral("gridBackground"), dark));
    QPainter p(&image);
    // In pixels here; the ratio set afterwards makes the tile one period wide on the board.
    const qreal step = qreal(side) / kGridPeriod;
    // Lines are whole device pixels thick and at least one, so they stay crisp at fractional
    // ratios.
    const qreal pen = std::max<qreal>(1, std::round(devicePixelRatio));
    // The vertical lines first, then the horizontal ones over them, as the board paints them.
    for (int i = 0; i < kGridPeriod; ++i)
        p.fillRect(QRectF(std::round(i * step), 0, pen, side), gridLineColor(i == 0, dark));
    for (int i = 0; i < kGridPeriod; ++i)
        p.fillRect(QRectF(0, std::round(i * step), side, pen), gridLineColor(i == 0, dark));
    // The painter has to let go of the image before its ratio is changed and it is returned.
    p.end();
    image.setDevicePixelRatio(qreal(side) / (gridSize * kGridPeriod));
    return image;
}

QSGNode *DiagramGridPainter::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    const QRectF rect(0, 0, width(), height());
    // Nothing to show, and a grid size of zero would divide by zero in the tile. The old node
    // takes its texture with it, so the tile is marked stale for the node that comes next.
    if (rect.isEmpty() || m_gridSize <= 0) {
        delete old;
        m_tileDirty = true;
        return nullptr;
    }
    QQuickWindow *win = window();
    if (win->rendererInterface()->graphicsApi() != QSGRendererInterface::Software) {
        // The cast relies on the old node having been made by this same branch, so the graphics
        // API must stay the same for as long as a node exists.
        auto *node = static_cast<GpuGridNode *>(old);
        if (!node) {
            node = new GpuGridNode;
            m_tileDirty = true;
        }
        // The texture is remade only when its content changed; a resize reuses it with other
        // coordinates. Mipmaps keep the thin lines from flickering when the board is zoomed out.
        if (m_tileDirty) {
            const qreal dpr = win->effectiveDevicePixelRatio();
            node->setTexture(win->createTextureFromImage(tileImage(m_gridSize, m_isDark, dpr),
                                                         QQuickWindow::CreateTextureOptions(QQuickWindow::TextureIsOpaque | QQuickWindow::TextureHasMipmaps)));
            m_tileDirty = false;
        }
        node->setRect(rect, m_gridSize * kGridPeriod);
        // The border strips depend on both size and theme, so they are rebuilt on each update. A
        // node must leave its parent before it is deleted.
        while (QSGNode *side = node->firstChild()) {
            node->removeChildNode(side);
            delete side;
        }
        appendBorder(node, win, rect, m_isDark);
        return node;
    }

    auto *node = static_cast<SoftwareGridNode *>(old);
    if (!node) {
        node = new SoftwareGridNode(win);
        m_tileDirty = true;
    }
    // Here the tile and bounds are set together, so a resize also redraws the tile. With neither
    // changed, the node is returned untouched.
    if (m_tileDirty || node->rect() != rect) {
        node->set(rect, tileImage(m_gridSize, m_isDark, win->effectiveDevicePixelRatio()), gridBorderColor(m_isDark));
        m_tileDirty = false;
    }
    return node;
}

// --- DiagramDiamond --------------------------------------------------------------------------

namespace {

// The centre line of a diamond's outline in a box of `size`, the stroke's outer edge on the
// diamond: each edge moved inwards by half the stroke, so the diamond shrinks about its centre
// by the ratio of that distance to the centre's distance from an edge.
QPolygonF diamondOutline(QSizeF size, qreal strokeWidth)
{
    // For an 80 by 60 box a is 40 and b is 30, so an edge lies 40 * 30 / 50 = 24 from the centre.
    // A stroke of 2 gives k = 1 - 1/24, about 0.958, and corners at 38.3 and 28.75 from the
    // centre.
    const qreal a = size.width() / 2, b = size.height() / 2;
    const qreal edge = a * b / std::max(1e-9, std::hypot(a, b));
    // Held at 0, a stroke thicker than the diamond shrinks it to a point instead of turning it
    // inside out. The 1e-9 guards against division by zero in an empty box.
    const qreal k = std::max<qreal>(0, 1 - strokeWidth / 2 / std::max(1e-9, edge));
    const QPointF c(a, b);
    return QPolygonF({c + QPointF(0, -b * k), c + QPointF(a * k, 0), c + QPointF(0, b * k), c + QPointF(-a * k, 0)});
}

} // namespace

DiagramDiamond::DiagramDiamond(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void DiagramDiamond::paint(QPainter *painter)
{
    if (width() <= 0 || height() <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    QPen pen(m_stroke, m_strokeWidth);
    // Mitred corners keep the diamond's tips pointed, so the stroke reaches the edges of the box.
    pen.setJoinStyle(Qt::MiterJoin);
    // A QPen of width 0 still draws a line one pixel wide, so no stroke has to mean no pen.
    painter->setPen(m_strokeWidth > 0 ? pen : QPen(Qt::NoPen));
    painter->setBrush(m_fill);
    painter->drawPolygon(diamondOutline(size(), m_strokeWidth));
}

// --- DiagramChipFace -------------------------------------------------------------------------

DiagramChipFace::DiagramChipFace(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void DiagramChipFace::paint(QPainter *painter)
{
    // The face leaves room for the shadow inside the item: with height 40 and offset 3 the face
    // covers 0 to 37 and the shadow 3 to 40.
    const QRectF face(0, 0, width(), height() - m_shadowOffset);
    if (face.width() <= 0 || face.height() <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    // The shadow shows only below the face: the face covers the rest of it.
    painter->setBrush(m_shadowColor);
    painter->drawRoundedRect(face.translated(0, m_shadowOffset), m_radius, m_radius);
    painter->setBrush(m_color);
    painter->drawRoundedRect(face, m_radius, m_radius);
    if (m_borderWidth > 0) {
        // The border's centre line moves in by half its width and its radius shrinks by as much,
        // so the outer edge follows the face. Radius 8 with border 2 is stroked at radius 7.
        const qreal b = m_borderWidth / 2;
        painter->setPen(QPen(m_borderColor, m_borderWidth));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(face.adjusted(b, b, -b, -b), std::max<qreal>(0, m_radius - b), std::max<qreal>(0, m_radius - b));
    }
}

// --- DiagramLineSet --------------------------------------------------------------------------

void DiagramLineSet::clear()
{
    m_lines.clear();
    emit changed();
}

void DiagramLineSet::add(const QString &id, const QVariantList &points)
{
    // The form QML uses: each entry may be a point or a map, and the converted list goes to the
    // overload below, which also emits changed.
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
    // No line near gives an empty string, which the hit layer reads as a miss. An empty id would
    // therefore not be clickable.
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
    // A callable hit test replaces the line set altogether: when it finds nothing, the lines are
    // not asked as well.
    if (m_hitTest.isCallable()) {
        // The engine is needed to wrap the point for JavaScript. An item that no QML engine knows
        // hits nothing.
        QJSEngine *engine = qjsEngine(this);
        if (!engine)
            return {};
        const QJSValue result = QJSValue(m_hitTest).call({engine->toScriptValue(point)});
        // These must be caught before toString, which would turn them into the texts "undefined"
        // or "null" and pass those on as line ids.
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
    // Without a callable, or without an engine to call it, no point counts as blocked.
    if (!m_isBlocked.isCallable())
        return false;
    QJSEngine *engine = qjsEngine(this);
    if (!engine)
        return false;
    return QJSValue(m_isBlocked).call({engine->toScriptValue(point)}).toBool();
}

// Qt Quick asks this before delivering a pointer event, so away from the lines the layer lets
// events through to the items below it.
bool DiagramLineHitLayer::contains(const QPointF &point) const
{
    // Every hover asks: the element test, which walks every box, only where a line is near.
    return !linkAt(point).isEmpty() && !blocked(point);
}

// Tells whether the press hit a line, not whether a signal went out: a press the memory reports as
// Nothing still belongs to the line and returns true.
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
    // Ignoring the event offers it to the items below. Left accepted, it would make this layer the
    // owner of the mouse until release.
    if (blocked(event->position()) || !pointerDown(event->position()))
        event->ignore();
}

void DiagramLineHitLayer::touchEvent(QTouchEvent *event)
{
    bool handled = false;
    for (const QEventPoint &p : event->points()) {
        // pointerDown stands before handled in the "or", so every finger put down is counted even
        // after an earlier one has hit a line.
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

QRectF DiagramBoardModel::extent(const QVariantList &rects, qreal minWidth, qreal minHeight)
{
    QList<QRectF> list;
    list.reserve(rects.size());
    for (const QVariant &v : rects)
        list.append(rectFrom(v));
    return diagramBoardExtent(list, minWidth, minHeight);
}

QVariantMap DiagramBoardModel::fit(QSizeF view, QRectF sheet, QRectF drawing, qreal minScale, QRectF focus)
{
    // With nothing to show or nowhere to show it, the board stays at its natural size and origin.
    // This also keeps zero lengths out of the divisions below.
    if (drawing.isEmpty() || view.isEmpty())
        return {{QStringLiteral("scale"), 1.0}, {QStringLiteral("translation"), QPointF()}};
    const qreal fits = diagramFitScale(view, drawing);
    // Nor below the scale at which the board fits the view one way, as zooming out stops there
    // (the board grows to fill the view the other way).
    const qreal covering = std::min(view.width() / std::max<qreal>(1, sheet.width()), view.height() / std::max<qreal>(1, sheet.height()));
    // Fitting alone never enlarges, but each of the other three can raise the scale, and then the
    // drawing overflows the view. For an 800 by 600 view and a 1600 by 900 sheet, covering is
    // min(0.5, 0.67) = 0.5, which wins over a fit of 0.4 if the other two are lower.
    const qreal scale = std::max({std::min<qreal>(1, fits), kDiagramReadableScale, minScale, covering});
    // Zoomed out, the board grows to fill the view (see diagramBoardSize): the view is kept
    // over the board as it will be, so no strip beside it lacks the grid.
    sheet.setWidth(std::max(sheet.width(), view.width() / std::min<qreal>(1, scale)));
    // At scale 0.5 a view 600 high shows 1200 board units, so a sheet 900 high counts as 1200
    // here. Above scale 1 the view's own size is the least.
    sheet.setHeight(std::max(sheet.height(), view.height() / std::min<qreal>(1, scale)));
    // Works out the translation along one direction. "at" is where the drawing's start lands in
    // the view.
    const auto axis = [scale](qreal viewLength, qreal sheetStart, qreal sheetLength, qreal start, qreal length,
                              qreal focusStart, qreal focusLength) {
        const qreal shown = scale * length;
        // With room for a margin at both ends the drawing is centred; otherwise it begins at the
        // margin and runs out of the far side.
        const bool fitsAlong = shown + 2 * kDiagramFitMargin <= viewLength;
        qreal at = fitsAlong ? (viewLength - shown) / 2 : kDiagramFitMargin;
        if (!fitsAlong && focusLength > 0) {
            const qreal focusFrom = at + scale * (focusStart - start);
            // How far the focus sticks out beyond the far margin. With view 400, margin 20, scale
            // 1 and a focus from 500 to 600, it ends at 620, so past is 240 and "at" goes from 20
            // to -220, which puts the focus end at 380.
            const qreal past = at + scale * (focusStart + focusLength - start) - (viewLength - kDiagramFitMargin);
            // The shift is limited so that the focus start does not pass the near margin: of a
            // focus longer than the view, the beginning is shown.
            if (past > 0)
                at -= std::min(past, focusFrom - kDiagramFitMargin);
        }
        // The translation moves the sheet's origin, not the drawing's, so the scaled distance
        // between the two is taken off before clamping.
        return InteractiveViewerModel::clampAxis(at - scale * (start - sheetStart), scale, viewLength, 0, sheetLength);
    };
    // An empty focus becomes a null rectangle, whose zero lengths make both axes skip the shift.
    const QRectF marks = focus.isEmpty() ? QRectF() : focus.normalized();
    const QPointF t(axis(view.width(), sheet.left(), sheet.width(), drawing.left(), drawing.width(), marks.left(), marks.width()),
                    axis(view.height(), sheet.top(), sheet.height(), drawing.top(), drawing.height(), marks.top(),
                         marks.height()));
    return {{QStringLiteral("scale"), scale}, {QStringLiteral("translation"), t}};
}

// Gives the translation that puts topLeft in the view's corner, as far as the clamp allows. With
// the sheet starting at -100, topLeft at 50 and scale 2, the unclamped value is -2 * 150 = -300.
QPointF DiagramBoardModel::translationFrom(QSizeF view, QRectF sheet, qreal scale, QPointF topLeft)
{
    // Whole pixels, so lines and names stay as sharp as at the board's edge.
    return {std::round(InteractiveViewerModel::clampAxis(-scale * (topLeft.x() - sheet.left()), scale, view.width(), 0, sheet.width())),
            std::round(InteractiveViewerModel::clampAxis(-scale * (topLeft.y() - sheet.top()), scale, view.height(), 0, sheet.height()))};
}

bool DiagramBoardModel::pointerHeld()
{
    return QGuiApplication::mouseButtons() != Qt::NoButton;
}

QVariant DiagramBoardModel::dropPoint(QPointF local, QSizeF targetSize, TransformationController *transform)
{
    // An invalid variant reaches QML as undefined, so a target without a size can be told apart
    // from a drop at 0, 0.
    if (targetSize.width() <= 0 || targetSize.height() <= 0)
        return {};
    QPointF p = local;
    if (transform) {
        // A singular transform (zoom 0) cannot be inverted: the point stays as it is.
        if (transform->scale() != 0)
            p = transform->toScene(local);
    }
    // Snapping comes first so that the clamp has the last word, should the nearest grid point lie
    // outside its limits.
    return clampDiagramDrop(snapToDiagramGrid(p));
}

// --- DiagramTapEditModel ---------------------------------------------------------------------

QVariantMap DiagramTapEditModel::tap(bool selected, QPointF pos)
{
    // The decision depends on earlier taps kept in the memory, so this has to be called once per
    // tap. Both answers go back in one map.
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
    // An unknown edge name falls back to the centre of the rectangle, and to the arrow cursor in
    // the method below.
    const auto e = diagramResizeEdgeFromName(edge);
    return e ? diagramResizeEdgePosition(*e, rect) : rect.center();
}

int DiagramControlsModel::edgeCursor(const QString &edge)
{
    const auto e = diagramResizeEdgeFromName(edge);
    return e ? diagramResizeEdgeCursor(*e) : Qt::ArrowCursor;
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
    // The focus is looked up at each key press, so the answer follows the field that is being
    // edited at that moment.
    return static_cast<int>(diagramKeyAction(key, Qt::KeyboardModifiers(modifiers), deleteEnabled, textFieldHasFocus()));
}

bool DiagramShortcutModel::textFieldHasFocus()
{
    // The focus object need not be an item. The cast then gives null, the loop is skipped and no
    // text field counts as focused.
    auto *item = qobject_cast<QQuickItem *>(QGuiApplication::focusObject());
    for (; item; item = item->parentItem()) {
        // Text types are matched by class name, which also covers controls derived from them. The
        // first text item on the way up decides; a read-only one leaves the keys to the board.
        if (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"))
            return !item->property("readOnly").toBool();
    }
    return false;
}

// --- DiagramBoardFocus -----------------------------------------------------------------------

// Turned on (the page came to the front), it looks at once where the focus is.
DiagramBoardFocus::DiagramBoardFocus(QObject *parent) : QObject(parent)
{
    connect(this, &DiagramBoardFocus::settingsChanged, this, &DiagramBoardFocus::scheduleCheck);
}

void DiagramBoardFocus::setKeys(QQuickItem *keys)
{
    if (m_keys == keys)
        return;
    if (m_keys)
        disconnect(m_keys, nullptr, this, nullptr);
    m_keys = keys;
    // The item may enter or change its window later, so the watch on the window has to follow it.
    if (m_keys)
        connect(m_keys, &QQuickItem::windowChanged, this, &DiagramBoardFocus::watchWindow);
    // The signal only reports later changes, so the present window is taken up here, before
    // settingsChanged queues a check that needs it.
    watchWindow();
    emit settingsChanged();
}

void DiagramBoardFocus::watchWindow()
{
    QQuickWindow *window = m_keys ? m_keys->window() : nullptr;
    if (window == m_window)
        return;
    // Everything tied to the old window goes before the new one is stored. Without keys the window
    // is null and nothing is watched.
    disconnect(m_windowConnection);
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window) {
        m_windowConnection = connect(m_window, &QQuickWindow::activeFocusItemChanged, this, &DiagramBoardFocus::scheduleCheck);
        // A press that moves no focus emits no focus signal, so presses are seen through the
        // filter.
        m_window->installEventFilter(this);
    }
}

// Only looks: the press goes on to the board as before.
bool DiagramBoardFocus::eventFilter(QObject *watched, QEvent *event)
{
    const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin;
    // The type test comes before the casts, which are valid only for pointer events.
    if (m_active && watched == m_window && press && !static_cast<QPointerEvent *>(event)->points().isEmpty()) {
        m_pressed = true;
        m_pressAt = static_cast<QPointerEvent *>(event)->points().first().scenePosition();
        // Read before the window delivers the press, so check can tell whether the press itself
        // moved the focus.
        m_focusAtPress = m_window->activeFocusItem();
        scheduleCheck();
    }
    return QObject::eventFilter(watched, event);
}

// After the change has settled: a press that focuses a button is still being delivered.
void DiagramBoardFocus::scheduleCheck()
{
    // Several focus changes in a row end in one check. While inactive nothing is queued; turning
    // active does it through settingsChanged.
    if (m_checkPending || !m_active)
        return;
    m_checkPending = true;
    QMetaObject::invokeMethod(this, [this] {
        // Cleared before check, because restoring the focus changes it again and may queue another
        // check. That one finds the focus on the keys item and leaves it.
        m_checkPending = false;
        check();
    }, Qt::QueuedConnection);
}

// Judges first where the focus is, then what kind of item has it, then how it got there. A button
// clicked with the mouse gives Later while held and Take once released; the same button reached by
// Tab gives Keep.
DiagramBoardFocus::Verdict DiagramBoardFocus::verdict(const QQuickItem *page, const QQuickItem *keys, QQuickItem *focused)
{
    if (!page || !keys || focused == keys)
        return Keep;
    // Nowhere, on the page itself or above it: what a closed dialog leaves.
    if (!focused || focused == page || focused->isAncestorOf(page))
        return Take;
    // A dialog, another page.
    if (!page->isAncestorOf(focused))
        return Keep;
    if (focused->inherits("QQuickTextInput") || focused->inherits("QQuickTextEdit"))
        return Keep;
    // Only controls tell how they got the focus.
    const QVariant reason = focused->property("focusReason");
    // Tab means the user is working by keyboard and needs the focus to stay. An item without the
    // property gives no ground for taking it away.
    if (!reason.isValid() || reason.toInt() == Qt::TabFocusReason || reason.toInt() == Qt::BacktabFocusReason)
        return Keep;
    // Losing the focus while held down would cancel the button's click, and would close a
    // drop-down's open list.
    return focused->property("pressed").toBool() || openPopup(focused) ? Later : Take;
}

// Looks for a popup through properties, so any control that has one will do. A control without it
// yields an invalid variant and so null.
QObject *DiagramBoardFocus::openPopup(const QQuickItem *control)
{
    auto *popup = control->property("popup").value<QObject *>();
    return popup && popup->property("visible").toBool() ? popup : nullptr;
}

void DiagramBoardFocus::restore()
{
    if (!m_keys)
        return;
    // The scope would hand the focus on to the control inside that had it last.
    for (int depth = 0; depth < 32; ++depth) {
        // Each turn takes the focus from the scope's current item and asks again, until none is
        // left. The limit of 32 keeps an item that will not give it up from hanging the loop.
        QQuickItem *inner = m_keys->scopedFocusItem();
        if (!inner)
            break;
        inner->setFocus(false);
    }
    // Unlike setFocus, this also gives the focus to the enclosing scopes, without which the keys
    // item would not become active.
    m_keys->forceActiveFocus(Qt::OtherFocusReason);
}

void DiagramBoardFocus::check()
{
    // A press counts for one check only, even if that check returns early; otherwise it could be
    // held against a focus gained later.
    const bool pressed = std::exchange(m_pressed, false);
    // Drops an earlier wait for a release, so at most one is connected and a control that lost the
    // focus no longer triggers checks.
    disconnect(m_releaseConnection);
    if (!m_active || !m_window || !m_keys || !m_keys->isVisible())
        return;
    QQuickItem *focused = m_window->activeFocusItem();
    // A press on the page beside a control reached by Tab, that gave no one else the focus:
    // the user has moved on to the board.
    const bool pressedBeside = pressed && focused && focused == m_focusAtPress
        && m_page && m_page->isAncestorOf(focused) && focused != m_keys
        && !focused->contains(focused->mapFromScene(m_pressAt));
    Verdict v = verdict(m_page, m_keys, focused);
    // Only Keep is overridden, so a held button still gets its Later. This also ends typing in a
    // text field on the page when the press lands outside it.
    if (v == Keep && pressedBeside)
        v = Take;
    switch (v) {
    case Keep:
        break;
    case Take:
        restore();
        break;
    case Later:
        // For a drop-down this can run twice: first it waits for the release, then, with the list
        // open, for the list to close, and only then is the focus taken. The signals are connected
        // by name because the types are known only through their properties.
        if (QObject *popup = openPopup(focused); popup && !focused->property("pressed").toBool())
            m_releaseConnection = connect(popup, SIGNAL(visibleChanged()), this, SLOT(scheduleCheck()));
        else
            m_releaseConnection = connect(focused, SIGNAL(pressedChanged()), this, SLOT(scheduleCheck()));
        break;
    }
}
