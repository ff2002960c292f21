#include "line_layer_item.h"

#include "widgets/software_paint_node.h"

#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QSGImageNode>
#include <QSGRendererInterface>
#include <QSGVertexColorMaterial>

#include <cmath>
#include <cstring>
#include <memory>

static_assert(sizeof(LineVertex) == sizeof(QSGGeometry::ColoredPoint2D));

namespace {

// The grid, in the layer's units, that a line's software painting is split along.
constexpr qreal kTileCell = 256;

// Software rendering draws no triangles of its own: there each line paints itself in tiles
// that follow it (lineDrawingTiles), so a moved line repaints only a band along where it was
// and where it is, not its whole bounding box with every element under it.
class PaintedLineTile : public SoftwarePaintNode {
public:
    PaintedLineTile(QQuickWindow *window, std::shared_ptr<const LineDrawing> drawing, const QRectF &tile)
        : SoftwarePaintNode(window)
    {
        set(std::move(drawing), tile);
    }

    void set(std::shared_ptr<const LineDrawing> drawing, const QRectF &tile)
    {
        m_drawing = std::move(drawing);
        setBounds(tile);
    }

protected:
    void paint(QPainter &painter) override
    {
        const QRectF tile = rect();
        const QTransform device = painter.deviceTransform();
        if (device.type() <= QTransform::TxScale) {
            // Neighbouring tiles meet on grid lines: each device pixel there goes to one of
            // them alone, so no antialiased pixel is painted twice.
            const QRectF d = device.mapRect(tile);
            const auto edge = [](qreal at, qreal v, bool start) {
                if (std::fmod(at, kTileCell) == 0)
                    return std::round(v);
                return start ? std::floor(v) : std::ceil(v);
            };
            const qreal left = edge(tile.left(), d.left(), true), right = edge(tile.right(), d.right(), false);
            const qreal top = edge(tile.top(), d.top(), true), bottom = edge(tile.bottom(), d.bottom(), false);
            if (right <= left || bottom <= top)
                return;
            painter.setClipRect(device.inverted().mapRect(QRectF(QPointF(left, top), QPointF(right, bottom))),
                                Qt::IntersectClip);
        }
        // What is painted at all this frame, in the line's coordinates.
        QRectF visible = tile;
        if (painter.hasClipping())
            visible &= painter.clipBoundingRect();
        else if (painter.device())
            visible &= painter.transform().inverted().mapRect(QRectF(0, 0, painter.device()->width(), painter.device()->height()));
        if (!visible.isEmpty())
            paintLineDrawingOnScreen(painter, *m_drawing, visible);
    }

private:
    std::shared_ptr<const LineDrawing> m_drawing;
};

// A transform node (the identity) rather than a plain one: the software renderer keeps the
// place only of such nodes, and a line node added after the first frame takes its parent's.
class LineRootNode : public QSGTransformNode {
public:
    bool software = false;
    QHash<QString, QSGNode *> entries;
};

void deleteChildren(QSGNode *node)
{
    while (QSGNode *child = node->firstChild()) {
        node->removeChildNode(child);
        delete child;
    }
}

QSGGeometryNode *triangleNode(const QList<LineVertex> &vertices)
{
    auto *geometry = new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), int(vertices.size()));
    geometry->setDrawingMode(QSGGeometry::DrawTriangles);
    std::memcpy(geometry->vertexData(), vertices.constData(), vertices.size() * sizeof(LineVertex));
    auto *node = new QSGGeometryNode;
    node->setGeometry(geometry);
    node->setMaterial(new QSGVertexColorMaterial);
    node->setFlags(QSGNode::OwnsGeometry | QSGNode::OwnsMaterial);
    return node;
}

// One line's nodes in drawing order: runs of shapes as one triangle node, each label as an
// image between them.
void fillGpuEntry(QSGNode *entry, const LineDrawing &drawing, QQuickWindow *window)
{
    deleteChildren(entry);
    QList<LineVertex> vertices;
    auto flush = [&] {
        if (!vertices.isEmpty())
            entry->appendChildNode(triangleNode(vertices));
        vertices.clear();
    };
    const qreal scale = window->effectiveDevicePixelRatio();
    for (const LineShape &shape : drawing.shapes) {
        if (shape.kind != LineShape::Kind::label) {
            appendLineTriangles(shape, vertices, 1.0 / scale);
            continue;
        }
        flush();
        QPointF origin;
        const QImage image = lineLabelImage(shape, scale, &origin);
        QSGImageNode *node = window->createImageNode();
        node->setTexture(window->createTextureFromImage(image));
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
        node->setRect(QRectF(origin, QSizeF(image.size()) / scale));
        entry->appendChildNode(node);
    }
    flush();
}

// One line's tiles, reusing the nodes it had.
void fillSoftwareEntry(QSGNode *entry, const LineDrawing &drawing, QQuickWindow *window)
{
    const auto shared = std::make_shared<const LineDrawing>(drawing);
    const QList<QRectF> tiles = lineDrawingTiles(drawing, kTileCell);
    QSGNode *node = entry->firstChild();
    for (const QRectF &tile : tiles) {
        if (node) {
            static_cast<PaintedLineTile *>(node)->set(shared, tile);
            node = node->nextSibling();
        } else {
            entry->appendChildNode(new PaintedLineTile(window, shared, tile));
        }
    }
    while (node) {
        QSGNode *next = node->nextSibling();
        entry->removeChildNode(node);
        delete node;
        node = next;
    }
}

} // namespace

LineLayerItem::LineLayerItem(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void LineLayerItem::setLines(QList<LineDrawing> lines)
{
    // A drag step gives the same lines in the same order, a few of them changed: then they
    // are compared one by one, without a lookup.
    bool sameOrder = lines.size() == m_givenIds.size();
    for (qsizetype i = 0; sameOrder && i < lines.size(); ++i)
        sameOrder = lines[i].id == m_givenIds[i];
    bool changed = false;
    if (sameOrder) {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            lines[i].id = m_lines[i].id;
            if (!(m_lines[i] == lines[i])) {
                m_dirty.insert(lines[i].id);
                changed = true;
            }
        }
    } else {
        m_givenIds.clear();
        m_givenIds.reserve(lines.size());
        QSet<QString> seen;
        for (LineDrawing &line : lines) {
            m_givenIds.append(line.id);
            const QString id = line.id;
            for (int n = 2; seen.contains(line.id); ++n)
                line.id = id + QStringLiteral("\x1f") + QString::number(n);
            seen.insert(line.id);
        }
        QHash<QString, qsizetype> before;
        for (qsizetype i = 0; i < m_lines.size(); ++i)
            before.insert(m_lines[i].id, i);
        changed = lines.size() != m_lines.size();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const auto it = before.constFind(lines[i].id);
            if (it == before.constEnd() || *it != i)
                m_orderChanged = changed = true;
            if (it == before.constEnd() || !(m_lines[*it] == lines[i])) {
                m_dirty.insert(lines[i].id);
                changed = true;
            }
        }
    }
    m_lines = std::move(lines);
    if (changed)
        update();
}

void LineLayerItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    if (change == ItemDevicePixelRatioHasChanged) {
        m_rebuildAll = true;
        update();
    }
    QQuickItem::itemChange(change, value);
}

QSGNode *LineLayerItem::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    auto *root = static_cast<LineRootNode *>(old);
    if (!root) {
        root = new LineRootNode;
        root->software = window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
        m_rebuildAll = m_orderChanged = true;
    }
    QSet<QString> ids;
    for (const LineDrawing &line : m_lines)
        ids.insert(line.id);
    for (auto it = root->entries.begin(); it != root->entries.end();) {
        if (ids.contains(it.key())) {
            ++it;
            continue;
        }
        root->removeChildNode(it.value());
        delete it.value();
        it = root->entries.erase(it);
    }
    int rebuilt = 0;
    for (const LineDrawing &line : m_lines) {
        QSGNode *&entry = root->entries[line.id];
        if (entry && !m_rebuildAll && !m_dirty.contains(line.id))
            continue;
        ++rebuilt;
        if (root->software) {
            if (!entry)
                entry = new QSGTransformNode; // as the root, so that tiles added later keep its place
            fillSoftwareEntry(entry, line, window());
        } else {
            if (!entry)
                entry = new QSGNode;
            fillGpuEntry(entry, line, window());
        }
        if (!entry->parent())
            m_orderChanged = true;
    }
    if (m_orderChanged) {
        root->removeAllChildNodes();
        for (const LineDrawing &line : m_lines)
            root->appendChildNode(root->entries.value(line.id));
    }
    m_dirty.clear();
    m_rebuildAll = m_orderChanged = false;
    m_lastRebuilt = rebuilt;
    return root;
}
