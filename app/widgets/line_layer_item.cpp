#include "line_layer_item.h"

#include "widgets/software_paint_node.h"

#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QSGImageNode>
#include <QSGRendererInterface>
#include <QSGVertexColorMaterial>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <memory>

static_assert(sizeof(LineVertex) == sizeof(QSGGeometry::ColoredPoint2D));

namespace {

// The grid, in the layer's units, that a line's software painting is split along.
constexpr qreal kTileCell = 256;
// Tiles of fewer pieces paint about as fast as their pixels copy.
constexpr int kMinPictured = 8;

class PaintedLineTile;

// The tiles of one layer that keep a picture of themselves, the least recently painted
// first, and the bytes their pictures hold together (bounded). Taking pictures costs more
// than painting what shows: a frame takes a bounded amount, the rest in the next frames.
struct TilePictures {
    static constexpr qsizetype kBudget = 16 * 1024 * 1024;
    static constexpr qsizetype kTakenPerFrame = 1024 * 1024;
    std::list<PaintedLineTile *> recent;
    qsizetype bytes = 0;
    qsizetype taken = 0;
};

// Software rendering draws no triangles of its own: there each line paints itself in tiles
// that follow it (lineDrawingTiles), so a moved line repaints only a band along where it was
// and where it is, not its whole bounding box with every element under it.
// A tile of many pieces (a dashed line) that is painted again unchanged, because a line
// moving across it repaints that place, copies a picture of itself taken at the same scale
// and place within a pixel: the raster engine fills each short dash at many times the cost
// of copying its pixels.
class PaintedLineTile : public SoftwarePaintNode {
public:
    PaintedLineTile(QQuickWindow *window, TilePictures *pictures, std::shared_ptr<const LineDrawing> drawing,
                    const QRectF &tile)
        : SoftwarePaintNode(window), m_pictures(pictures)
    {
        set(std::move(drawing), tile);
    }
    ~PaintedLineTile() override { dropPicture(); }

    void set(std::shared_ptr<const LineDrawing> drawing, const QRectF &tile)
    {
        m_drawing = std::move(drawing);
        setBounds(tile);
        dropPicture();
        m_paintedIn = 0;
        m_pieces = -1;
    }

    void dropPicture()
    {
        if (!m_picture)
            return;
        m_pictures->bytes -= m_picture->sizeInBytes();
        m_pictures->recent.erase(m_recent);
        m_picture.reset();
    }

protected:
    void paint(QPainter &painter) override
    {
        const QRectF tile = rect();
        const QTransform device = painter.deviceTransform();
        // Painted in an earlier frame: a frame may paint the tile once per rectangle it repaints.
        const bool again = m_paintedIn != 0 && m_paintedIn != frame();
        if (m_paintedIn == 0)
            m_paintedIn = frame();
        if (device.type() > QTransform::TxScale) {
            paintVisible(painter, tile);
            return;
        }
        // Neighbouring tiles meet on grid lines: each device pixel there goes to one of
        // them alone, so no antialiased pixel is painted twice.
        const QRectF d = device.mapRect(tile);
        const auto edge = [](qreal at, qreal v, bool start) {
            if (std::fmod(at, kTileCell) == 0)
                return std::round(v);
            return start ? std::floor(v) : std::ceil(v);
        };
        const QRect pixels(QPoint(int(edge(tile.left(), d.left(), true)), int(edge(tile.top(), d.top(), true))),
                           QPoint(int(edge(tile.right(), d.right(), false)) - 1,
                                  int(edge(tile.bottom(), d.bottom(), false)) - 1));
        if (pixels.isEmpty())
            return;
        // A picture painted at a lower opacity would blend its overlapping shapes as one.
        if (again && painter.opacity() >= 1 && pieces() >= kMinPictured) {
            // Pictures are copied in device pixels: where the painter's coordinates can be
            // made those exactly (a high-density screen scales them), without resampling.
            const QTransform world = painter.transform();
            // The world only: resetTransform() would also drop the window and viewport that an
            // offscreen layer (an image of the board) paints through, and a tile painted after a
            // failed copy would land outside its clip.
            painter.setWorldTransform(QTransform());
            const auto exactlyPixels = [&] {
                const QTransform now = painter.deviceTransform();
                return now.m11() == 1 && now.m22() == 1 && now.m12() == 0 && now.m21() == 0 && now.dx() == 0
                    && now.dy() == 0;
            };
            if (!exactlyPixels())
                painter.setTransform(painter.deviceTransform().inverted());
            const bool copied = exactlyPixels() && paintPicture(painter, device, pixels);
            painter.setTransform(world);
            if (copied)
                return;
        }
        painter.setClipRect(device.inverted().mapRect(QRectF(pixels)), Qt::IntersectClip);
        paintVisible(painter, tile);
    }

private:
    // Painted directly: only what this frame repaints.
    void paintVisible(QPainter &painter, const QRectF &tile) const
    {
        QRectF visible = tile;
        if (painter.hasClipping())
            visible &= painter.clipBoundingRect();
        else if (painter.device())
            visible &= painter.transform().inverted().mapRect(QRectF(0, 0, painter.device()->width(), painter.device()->height()));
        if (!visible.isEmpty())
            paintLineDrawingOnScreen(painter, *m_drawing, visible);
    }

    // The pieces the tile paints, counted once per drawing.
    int pieces()
    {
        if (m_pieces >= 0)
            return m_pieces;
        const QRectF tile = rect();
        m_pieces = 0;
        for (const LineShape &s : m_drawing->shapes) {
            if (s.kind != LineShape::Kind::segments) {
                ++m_pieces;
                continue;
            }
            // A level or upright dash has an empty box, which QRectF::intersects never meets.
            for (qsizetype i = 0; i + 1 < s.points.size(); i += 2) {
                const QRectF dash = QRectF(s.points[i], s.points[i + 1]).normalized();
                m_pieces += dash.left() <= tile.right() && dash.right() >= tile.left() && dash.top() <= tile.bottom()
                    && dash.bottom() >= tile.top();
            }
        }
        return m_pieces;
    }

    // The tile copied from its picture, taken first if need be, with the painter in device
    // pixels; false where there is no room for it.
    bool paintPicture(QPainter &painter, const QTransform &device, const QRect &pixels)
    {
        const QPointF shift(device.dx() - m_pictureDevice.dx(), device.dy() - m_pictureDevice.dy());
        const bool fits = m_picture && device.m11() == m_pictureDevice.m11()
            && device.m22() == m_pictureDevice.m22() && shift.x() == std::floor(shift.x())
            && shift.y() == std::floor(shift.y()) && m_picturePixels.translated(shift.toPoint()) == pixels;
        if (!fits) {
            dropPicture();
            const qsizetype bytes = qsizetype(pixels.width()) * pixels.height() * 4;
            if (m_pictures->taken >= TilePictures::kTakenPerFrame || bytes > TilePictures::kBudget / 8)
                return false;
            m_pictures->taken += bytes;
            while (m_pictures->bytes + bytes > TilePictures::kBudget && !m_pictures->recent.empty())
                m_pictures->recent.front()->dropPicture();
            m_picture = std::make_unique<QImage>(pixels.size(), QImage::Format_ARGB32_Premultiplied);
            m_picture->fill(Qt::transparent);
            QPainter p(m_picture.get());
            p.setTransform(device * QTransform::fromTranslate(-pixels.left(), -pixels.top()));
            paintLineDrawingOnScreen(p, *m_drawing, rect());
            p.end();
            m_pictureDevice = device;
            m_picturePixels = pixels;
            m_pictures->bytes += m_picture->sizeInBytes();
            m_recent = m_pictures->recent.insert(m_pictures->recent.end(), this);
        } else {
            m_pictures->recent.splice(m_pictures->recent.end(), m_pictures->recent, m_recent);
        }
        painter.drawImage(pixels.topLeft(), *m_picture);
        return true;
    }

    TilePictures *m_pictures;
    std::shared_ptr<const LineDrawing> m_drawing;
    // The frame it was first painted in since the drawing was last set; 0 for none.
    quint64 m_paintedIn = 0;
    int m_pieces = -1;
    std::unique_ptr<QImage> m_picture;
    QTransform m_pictureDevice;
    QRect m_picturePixels;
    std::list<PaintedLineTile *>::iterator m_recent;
};

// A transform node (the identity) rather than a plain one: the software renderer keeps the
// place only of such nodes, and a line node added after the first frame takes its parent's.
class LineRootNode : public QSGTransformNode {
public:
    LineRootNode() { setFlag(UsePreprocess); }
    // The tiles go before the pictures they share.
    ~LineRootNode() override { removeAllChildNodes(); qDeleteAll(entries); }
    // Called before each rendering of the scene (a frame, an image of the board while it
    // pans): each takes its own share of pictures, also where the lines stay as they were.
    void preprocess() override { pictures.taken = 0; }

    bool software = false;
    QHash<QString, QSGNode *> entries;
    TilePictures pictures;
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
void fillSoftwareEntry(QSGNode *entry, const LineDrawing &drawing, QQuickWindow *window, TilePictures *pictures)
{
    const auto shared = std::make_shared<const LineDrawing>(drawing);
    const QList<QRectF> tiles = lineDrawingTiles(drawing, kTileCell);
    QSGNode *node = entry->firstChild();
    for (const QRectF &tile : tiles) {
        if (node) {
            static_cast<PaintedLineTile *>(node)->set(shared, tile);
            node = node->nextSibling();
        } else {
            entry->appendChildNode(new PaintedLineTile(window, pictures, shared, tile));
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
                m_dirtyRows.append(i);
                changed = true;
            }
        }
    } else {
        m_idsChanged = true;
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
    const auto rebuild = [&](const LineDrawing &line) {
        QSGNode *&entry = root->entries[line.id];
        if (root->software) {
            if (!entry)
                entry = new QSGTransformNode; // as the root, so that tiles added later keep its place
            fillSoftwareEntry(entry, line, window(), &root->pictures);
        } else {
            if (!entry)
                entry = new QSGNode;
            fillGpuEntry(entry, line, window());
        }
        if (!entry->parent())
            m_orderChanged = true;
    };
    int rebuilt = 0;
    if (!m_rebuildAll && !m_idsChanged && !m_orderChanged) {
        // The same lines as drawn last, in the same order (a drag step): only those that changed.
        std::sort(m_dirtyRows.begin(), m_dirtyRows.end());
        m_dirtyRows.erase(std::unique(m_dirtyRows.begin(), m_dirtyRows.end()), m_dirtyRows.end());
        for (const qsizetype row : std::as_const(m_dirtyRows))
            rebuild(m_lines[row]);
        rebuilt = int(m_dirtyRows.size());
    } else {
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
        for (const LineDrawing &line : m_lines) {
            if (root->entries.value(line.id) && !m_rebuildAll && !m_dirty.contains(line.id))
                continue;
            ++rebuilt;
            rebuild(line);
        }
    }
    if (m_orderChanged) {
        root->removeAllChildNodes();
        for (const LineDrawing &line : m_lines)
            root->appendChildNode(root->entries.value(line.id));
    }
    m_dirty.clear();
    m_dirtyRows.clear();
    m_rebuildAll = m_orderChanged = m_idsChanged = false;
    m_lastRebuilt = rebuilt;
    return root;
}
