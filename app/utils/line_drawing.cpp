#include "utils/line_drawing.h"

#include <QCache>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <tuple>
#include <unordered_map>

LineShape LineShape::stroke(QPolygonF points, QColor color, qreal width, Qt::PenCapStyle cap, bool closed)
{
    LineShape s;
    s.kind = Kind::stroke;
    s.points = std::move(points);
    s.color = color;
    s.width = width;
    s.cap = cap;
    s.closed = closed;
    return s;
}

LineShape LineShape::segments(QPolygonF pointPairs, QColor color, qreal width, Qt::PenCapStyle cap)
{
    if (pointPairs.size() % 2)
        pointPairs.removeLast();
    LineShape s = stroke(std::move(pointPairs), color, width, cap);
    s.kind = Kind::segments;
    return s;
}

LineShape LineShape::dashed(QPointF a, QPointF b, qreal dash, qreal period, QColor color, qreal width)
{
    QPolygonF pairs;
    const QLineF whole(a, b);
    const qreal length = whole.length();
    if (length > 0 && period > 0) {
        pairs.reserve(2 * qsizetype(std::ceil(length / period)));
        for (qreal at = 0; at < length; at += period)
            pairs << whole.pointAt(at / length) << whole.pointAt(std::min(at + dash, length) / length);
    }
    return segments(std::move(pairs), color, width, Qt::FlatCap);
}

LineShape LineShape::fill(QPolygonF points, QColor color)
{
    LineShape s;
    s.kind = Kind::fill;
    s.points = std::move(points);
    s.color = color;
    return s;
}

LineShape LineShape::ellipse(QPointF centre, qreal radius, QColor color)
{
    LineShape s;
    s.kind = Kind::ellipse;
    s.rect = QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    s.color = color;
    return s;
}

LineShape LineShape::label(QRectF rect, qreal radius, QColor background, QString text, QColor textColor,
                           int pixelSize, QFont::Weight weight)
{
    LineShape s;
    s.kind = Kind::label;
    s.rect = rect;
    s.radius = radius;
    s.color = background;
    s.text = std::move(text);
    s.textColor = textColor;
    s.pixelSize = pixelSize;
    s.weight = weight;
    return s;
}

namespace {

// Everything a shape may touch: half the pen, as much again for square caps and bevels, and
// the fringe.
qreal strokeReach(const LineShape &s)
{
    return s.width + 1;
}

bool isStroke(const LineShape &s)
{
    return s.kind == LineShape::Kind::stroke || s.kind == LineShape::Kind::segments;
}

QRectF shapeBounds(const LineShape &s)
{
    switch (s.kind) {
    case LineShape::Kind::stroke:
    case LineShape::Kind::segments: {
        const qreal m = strokeReach(s);
        return s.points.boundingRect().adjusted(-m, -m, m, m);
    }
    case LineShape::Kind::fill:
        return s.points.boundingRect().adjusted(-1, -1, 1, 1);
    case LineShape::Kind::ellipse:
    case LineShape::Kind::label:
        break;
    }
    return s.rect.adjusted(-1, -1, 1, 1);
}

// The part of the segment from `a` to `b` inside `r` (Liang-Barsky), if any.
bool clipSegment(QPointF &a, QPointF &b, const QRectF &r)
{
    const QPointF d = b - a;
    qreal t0 = 0, t1 = 1;
    const qreal p[4] = {-d.x(), d.x(), -d.y(), d.y()};
    const qreal q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const qreal t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const QPointF from = a;
    a = from + d * t0;
    b = from + d * t1;
    return true;
}

} // namespace

QRectF LineDrawing::bounds() const
{
    QRectF out;
    for (const LineShape &s : shapes)
        out = out.united(shapeBounds(s));
    return out;
}

QList<QRectF> lineDrawingTiles(const LineDrawing &drawing, qreal cell)
{
    // What may be touched in each cell, by (row, column).
    std::map<std::pair<int, int>, QRectF> cells;
    const auto cellRect = [cell](int row, int col) { return QRectF(col * cell, row * cell, cell, cell); };
    const auto first = [cell](qreal v) { return int(std::floor(v / cell)); };
    const auto last = [cell](qreal v) { return int(std::ceil(v / cell)) - 1; };
    const auto add = [&](int row, int col, const QRectF &piece) {
        const QRectF in = piece & cellRect(row, col);
        if (in.width() > 0 && in.height() > 0) {
            QRectF &at = cells[{row, col}];
            at = at.isNull() ? in : at.united(in);
        }
    };
    for (const LineShape &s : drawing.shapes) {
        if (!isStroke(s) || s.points.isEmpty()) {
            const QRectF box = shapeBounds(s);
            for (int row = first(box.top()); row <= last(box.bottom()); ++row)
                for (int col = first(box.left()); col <= last(box.right()); ++col)
                    add(row, col, box);
            continue;
        }
        const qreal m = strokeReach(s);
        const bool joined = s.kind == LineShape::Kind::stroke;
        QPolygonF points = s.points;
        if (joined && s.closed && points.size() > 2)
            points << points.first();
        if (points.size() == 1)
            points << points.first();
        for (qsizetype i = 0; i + 1 < points.size(); i += joined ? 1 : 2) {
            const QPointF a = points[i], b = points[i + 1];
            const QRectF box = QRectF(a, b).normalized().adjusted(-m, -m, m, m);
            for (int row = first(box.top()); row <= last(box.bottom()); ++row) {
                // The columns the segment reaches within this row's band.
                QPointF ba = a, bb = b;
                const QRectF band(box.left(), row * cell - m, box.width(), cell + 2 * m);
                if (!clipSegment(ba, bb, band))
                    continue;
                for (int col = first(std::min(ba.x(), bb.x()) - m); col <= last(std::max(ba.x(), bb.x()) + m); ++col) {
                    QPointF ca = a, cb = b;
                    if (clipSegment(ca, cb, cellRect(row, col).adjusted(-m, -m, m, m)))
                        add(row, col, QRectF(ca, cb).normalized().adjusted(-m, -m, m, m));
                }
            }
        }
    }
    // Neighbours that meet along a whole side become one: a straight run of cells, one band.
    QList<QRectF> rows;
    for (const auto &[key, r] : cells) {
        if (!rows.isEmpty() && rows.last().right() == r.left() && rows.last().top() == r.top()
            && rows.last().bottom() == r.bottom())
            rows.last().setRight(r.right());
        else
            rows.append(r);
    }
    std::sort(rows.begin(), rows.end(), [](const QRectF &a, const QRectF &b) {
        return std::tuple(a.left(), a.right(), a.top()) < std::tuple(b.left(), b.right(), b.top());
    });
    QList<QRectF> out;
    for (const QRectF &r : std::as_const(rows)) {
        if (!out.isEmpty() && out.last().left() == r.left() && out.last().right() == r.right()
            && out.last().bottom() == r.top())
            out.last().setBottom(r.bottom());
        else
            out.append(r);
    }
    return out;
}

QFont lineLabelFont(const LineShape &label)
{
    QFont font;
    font.setPixelSize(label.pixelSize);
    font.setWeight(label.weight);
    return font;
}

QRectF lineLabelRect(QPointF centre, const QString &text, int pixelSize, QFont::Weight weight)
{
    // Boards measure every label on every drag step; the same few texts come again and again.
    struct Key {
        QString text;
        int pixelSize;
        int weight;
        bool operator==(const Key &) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key &k) const noexcept { return qHash(k.text) ^ size_t(k.pixelSize * 131 + k.weight); }
    };
    thread_local std::unordered_map<Key, QSizeF, KeyHash> sizes;
    const Key key{text, pixelSize, int(weight)};
    auto it = sizes.find(key);
    if (it == sizes.end()) {
        if (sizes.size() > 8192)
            sizes.clear();
        QSizeF size;
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
            LineShape probe;
            probe.pixelSize = pixelSize;
            probe.weight = weight;
            const QFontMetricsF fm(lineLabelFont(probe));
            size = QSizeF(fm.horizontalAdvance(text) + 8, fm.height() + 4);
        } else {
            // Without a GUI (the server scoring, logic tests) there are no fonts: an estimate
            // of the same order keeps layouts that place labels working.
            size = QSizeF(text.size() * pixelSize * 0.6 + 8, pixelSize * 1.25 + 4);
        }
        it = sizes.emplace(key, size).first;
    }
    const QSizeF box = it->second;
    return {centre.x() - box.width() / 2, centre.y() - box.height() / 2, box.width(), box.height()};
}

void paintLineShape(QPainter &p, const LineShape &s)
{
    switch (s.kind) {
    case LineShape::Kind::stroke: {
        QPen pen(s.color, s.width, Qt::SolidLine, s.cap);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        if (s.closed)
            p.drawPolygon(s.points);
        else if (s.points.size() == 2)
            p.drawLine(s.points[0], s.points[1]);
        else
            p.drawPolyline(s.points);
        break;
    }
    case LineShape::Kind::segments:
        p.setPen(QPen(s.color, s.width, Qt::SolidLine, s.cap));
        p.setBrush(Qt::NoBrush);
        p.drawLines(s.points.constData(), int(s.points.size() / 2));
        break;
    case LineShape::Kind::fill:
        p.setPen(Qt::NoPen);
        p.setBrush(s.color);
        p.drawPolygon(s.points);
        break;
    case LineShape::Kind::ellipse:
        p.setPen(Qt::NoPen);
        p.setBrush(s.color);
        p.drawEllipse(s.rect);
        break;
    case LineShape::Kind::label:
        p.setPen(Qt::NoPen);
        p.setBrush(s.color);
        p.drawRoundedRect(s.rect, s.radius, s.radius);
        p.setPen(s.textColor);
        p.setFont(lineLabelFont(s));
        p.drawText(s.rect, Qt::AlignCenter, s.text);
        break;
    }
}

void paintLineDrawing(QPainter &painter, const LineDrawing &drawing)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const LineShape &s : drawing.shapes)
        paintLineShape(painter, s);
    painter.restore();
}

namespace {

// Up to this width a round cap and a square one differ by less than half a pixel.
constexpr qreal kThinRoundCap = 3;

bool drawsAsSegments(const LineShape &s)
{
    return (s.kind == LineShape::Kind::stroke || s.kind == LineShape::Kind::segments) && !s.closed
        && s.points.size() >= 2 && s.color.alpha() == 255
        && (s.cap != Qt::RoundCap || s.width <= kThinRoundCap);
}

// A raster image the painter paints on with plain source-over, at a scale without turning, and
// clipped to one rectangle at most: there a slanted piece is blended into the pixels here. The
// raster engine fills an antialiased slanted line at several hundred instructions a pixel of its
// length; a board repaints every line under what moved, on every frame of a drag.
struct DirectPixels {
    uchar *bits = nullptr;
    qsizetype bytesPerLine = 0;
    // In device pixels: what may be painted.
    QRect clip;
    QTransform device;
};

std::optional<DirectPixels> directPixels(QPainter &p)
{
    QPaintDevice *device = p.device();
    if (!device || device->devType() != QInternal::Image || !p.paintEngine()
        || p.paintEngine()->type() != QPaintEngine::Raster || p.opacity() < 1
        || p.compositionMode() != QPainter::CompositionMode_SourceOver)
        return std::nullopt;
    auto *image = static_cast<QImage *>(device);
    if (image->format() != QImage::Format_ARGB32_Premultiplied && image->format() != QImage::Format_RGB32)
        return std::nullopt;
    const QTransform t = p.deviceTransform();
    if (t.type() > QTransform::TxScale || t.m11() <= 0 || t.m11() != t.m22())
        return std::nullopt;
    QRect clip = image->rect();
    const QRegion system = p.paintEngine()->systemClip();
    if (system.rectCount() > 1)
        return std::nullopt;
    if (!system.isEmpty())
        clip &= system.boundingRect();
    if (p.hasClipping()) {
        if (p.clipRegion().rectCount() > 1)
            return std::nullopt;
        // The raster engine rounds a clip rectangle's edges to whole pixels.
        const QRectF r = t.mapRect(p.clipBoundingRect());
        clip &= QRect(QPoint(qRound(r.left()), qRound(r.top())), QPoint(qRound(r.right()) - 1, qRound(r.bottom()) - 1));
    }
    // Pixels written behind the engine's back: nothing detaches, the painter keeps the image.
    return DirectPixels{const_cast<uchar *>(image->constBits()), image->bytesPerLine(), clip, t};
}

// `colour` over `under` at `alpha` (0..255), each channel of the two premultiplied pixels
// weighed in 256ths: two channels at a time, each in 16 bits of its own.
inline uint blendOver(uint colour, uint alpha, uint under)
{
    const uint a = alpha + (alpha >> 7), b = 256 - a;
    const uint redBlue = (((colour & 0xff00ff) * a + (under & 0xff00ff) * b) >> 8) & 0xff00ff;
    const uint alphaGreen = (((colour >> 8) & 0xff00ff) * a + ((under >> 8) & 0xff00ff) * b) & 0xff00ff00;
    return alphaGreen | redBlue;
}

// Rounding without a call into the maths library, once for every row a piece crosses.
inline int floorOf(qreal v)
{
    const int i = int(v);
    return i > v ? i - 1 : i;
}
inline int ceilOf(qreal v)
{
    const int i = int(v);
    return i < v ? i + 1 : i;
}
inline qint64 roundedFine(qreal v)
{
    return v >= 0 ? qint64(v + 0.5) : -qint64(0.5 - v);
}

// An opaque straight piece of `width` (device pixels) from `a` to `b`, antialiased: each pixel
// covered by the share of its footprint across (and, at a cap, along) the piece that the pen
// covers. The coverage of a pixel depends only on the piece, never on the clip, so a piece
// painted in parts comes out as painted whole.
void blendPiece(const DirectPixels &target, QPointF a, QPointF b, qreal width, bool squareCap, QRgb colour)
{
    const QPointF d = b - a;
    const qreal length = std::hypot(d.x(), d.y());
    if (!(length > 0) || !(width > 0))
        return;
    const QPointF along = d / length, across(-along.y(), along.x());
    const qreal half = width / 2;
    const qreal u0 = squareCap ? -half : 0, u1 = length + (squareCap ? half : 0);
    // Half a pixel's footprint along the normal (and along the piece): 0.5 level or upright,
    // up to 0.71 at 45 degrees.
    const qreal foot = (std::abs(along.x()) + std::abs(along.y())) / 2;
    const QPointF corners[4] = {a + along * u0 + across * half, a + along * u0 - across * half,
                                a + along * u1 + across * half, a + along * u1 - across * half};
    qreal left = corners[0].x(), right = left, top = corners[0].y(), bottom = top;
    for (const QPointF &c : corners) {
        left = std::min(left, c.x());
        right = std::max(right, c.x());
        top = std::min(top, c.y());
        bottom = std::max(bottom, c.y());
    }
    const int y0 = std::max(target.clip.top(), int(std::floor(top - 1)));
    const int y1 = std::min(target.clip.bottom(), int(std::ceil(bottom + 1)));
    const int xMin = std::max(target.clip.left(), int(std::floor(left - 1)));
    const int xMax = std::min(target.clip.right(), int(std::ceil(right + 1)));
    if (y0 > y1 || xMin > xMax)
        return;
    // The share of [at - foot, at + foot] within [from, to].
    const qreal toShare = 1 / (2 * foot);
    const auto share = [foot, toShare](qreal at, qreal from, qreal to) {
        return std::clamp((std::min(at + foot, to) - std::max(at - foot, from)) * toShare, 0.0, 1.0);
    };
    // Across the piece a pixel's cover depends on its distance from the middle alone: looked up
    // by that distance in steps of 1/64 pixel, which a row walks in steps of 1/65536 from its
    // own first pixel, so that where a clip starts the walk changes nothing.
    constexpr int kFine = 16, kStep = 6; // 1 << kFine units a pixel; table steps of 1 << (kFine - kStep)
    const qreal reachAcross = half + foot;
    const int steps = int(std::ceil(reachAcross * (1 << kStep)));
    QVarLengthArray<uchar, 256> coverAt(steps + 1);
    for (int i = 0; i <= steps; ++i)
        coverAt[i] = uchar(share(qreal(i) / (1 << kStep), -half, half) * 255 + 0.5);
    // Narrows [from, to] to the x at which f0 + slope * x lies within [lo, hi] (`inverse`: 1 / slope).
    const auto narrow = [](qreal &from, qreal &to, qreal f0, qreal slope, qreal inverse, qreal lo, qreal hi) {
        if (std::abs(slope) < 1e-9) {
            if (f0 < lo || f0 > hi)
                to = from - 1;
            return;
        }
        qreal x0 = (lo - f0) * inverse, x1 = (hi - f0) * inverse;
        if (x0 > x1)
            std::swap(x0, x1);
        from = std::max(from, x0);
        to = std::min(to, x1);
    };
    const qreal lowAlong = u0 - foot, highAlong = u1 + foot;
    // Between these a pixel lies wholly within the piece's ends.
    const qreal innerFrom = u0 + foot, innerTo = u1 - foot;
    const qreal inverseAlong = along.x() != 0 ? 1 / along.x() : 0, inverseAcross = across.x() != 0 ? 1 / across.x() : 0;
    const qint64 vStep = roundedFine(across.x() * (1 << kFine));
    const qreal rowFrom = std::floor(left - 1) + 0.5, rowTo = std::ceil(right + 1) + 0.5;
    for (int y = y0; y <= y1; ++y) {
        const qreal py = y + 0.5;
        // The place along (u) and across (v) the piece of the point x = 0 of this row.
        const qreal uRow = -a.x() * along.x() + (py - a.y()) * along.y();
        const qreal vRow = -a.x() * across.x() + (py - a.y()) * across.y();
        // The row's pixels the piece reaches, whatever the clip.
        qreal from = rowFrom, to = rowTo;
        narrow(from, to, vRow, across.x(), inverseAcross, -reachAcross, reachAcross);
        narrow(from, to, uRow, along.x(), inverseAlong, lowAlong, highAlong);
        if (from > to)
            continue;
        const int first = ceilOf(from - 0.5), last = floorOf(to - 0.5);
        const int xa = std::max(xMin, first), xb = std::min(xMax, last);
        if (xa > xb)
            continue;
        const qint64 vFirst = roundedFine((vRow + (first + 0.5) * across.x()) * (1 << kFine));
        qint64 v = vFirst + qint64(xa - first) * vStep;
        // Near an end the cover along the piece counts too.
        const qreal uFirst = uRow + (first + 0.5) * along.x(), uLast = uRow + (last + 0.5) * along.x();
        const bool nearEnd = std::min(uFirst, uLast) < innerFrom || std::max(uFirst, uLast) > innerTo;
        auto *row = reinterpret_cast<uint *>(target.bits + qsizetype(y) * target.bytesPerLine);
        for (int x = xa; x <= xb; ++x, v += vStep) {
            const qint64 at = (v < 0 ? -v : v) >> (kFine - kStep);
            uint alpha = at <= steps ? coverAt[at] : 0;
            if (nearEnd && alpha > 0) {
                if (const qreal u = uRow + (x + 0.5) * along.x(); u < innerFrom || u > innerTo)
                    alpha = uint(alpha * share(u, u0, u1) + 0.5);
            }
            if (alpha > 0)
                row[x] = blendOver(colour, alpha, row[x]);
        }
    }
}

// The polyline as segments; a flat-capped one gets its inner ends lengthened by half the pen,
// so that each corner is filled as a square join would fill it. A thin round cap is drawn
// square: the raster engine's fast path takes flat and square caps only.
void paintSegments(QPainter &p, const LineShape &s, const QRectF &visible, std::optional<std::optional<DirectPixels>> *direct)
{
    const Qt::PenCapStyle cap = s.cap == Qt::RoundCap ? Qt::SquareCap : s.cap;
    const qreal half = s.width / 2;
    const QRectF reach = visible.adjusted(-s.width - 1, -s.width - 1, s.width + 1, s.width + 1);
    // Separate segments keep their own caps; a polyline's segments join.
    const bool joined = s.kind == LineShape::Kind::stroke;
    // Rectangles stay rectangles on the device only without rotation or shear.
    const bool upright = p.deviceTransform().type() <= QTransform::TxScale;
    QVarLengthArray<QLineF, 16> lines;
    for (qsizetype i = 0; i + 1 < s.points.size(); i += joined ? 1 : 2) {
        QLineF line(s.points[i], s.points[i + 1]);
        const qreal length = line.length();
        if (length <= 0)
            continue;
        if (joined && cap == Qt::FlatCap) {
            const QPointF along = (line.p2() - line.p1()) / length * half;
            if (i > 0)
                line.setP1(line.p1() - along);
            if (i + 2 < s.points.size())
                line.setP2(line.p2() + along);
        }
        // Only the part that reaches what is shown: the raster engine strokes a long line
        // whole however little of it shows, and a board paints a long line once per tile.
        QPointF a = line.p1(), b = line.p2();
        if (!clipSegment(a, b, reach))
            continue;
        // A level or upright piece is the rectangle its pen covers: the raster engine fills
        // that directly, where a stroke goes through an outline of it first (several times
        // the work, for every dash of a dashed line).
        if (upright && (a.x() == b.x() || a.y() == b.y())) {
            const qreal end = cap == Qt::SquareCap ? half : 0;
            const QRectF box = QRectF(a, b).normalized();
            if (a.y() == b.y())
                p.fillRect(box.adjusted(-end, -half, end, half), s.color);
            else
                p.fillRect(box.adjusted(-half, -end, half, end), s.color);
            continue;
        }
        lines.append(QLineF(a, b));
    }
    if (lines.isEmpty())
        return;
    if (!*direct)
        *direct = directPixels(p);
    // Below a pixel the raster engine paints fainter than the pen's width: left to it.
    if (**direct && s.width * (**direct)->device.m11() >= 1) {
        const DirectPixels &target = ***direct;
        const qreal width = s.width * target.device.m11();
        const QRgb colour = qPremultiply(s.color.rgba());
        for (const QLineF &line : lines)
            blendPiece(target, target.device.map(line.p1()), target.device.map(line.p2()), width, cap == Qt::SquareCap, colour);
        return;
    }
    p.setPen(QPen(s.color, s.width, Qt::SolidLine, cap));
    p.setBrush(Qt::NoBrush);
    p.drawLines(lines.constData(), int(lines.size()));
}

// What a label's picture depends on: all of it but its place, and its place within a pixel.
struct LabelPicture {
    QSizeF size;
    QPointF fraction;
    qreal radius;
    QRgb background;
    QRgb textColor;
    QString text;
    int pixelSize;
    QFont::Weight weight;
    bool operator==(const LabelPicture &) const = default;
};

size_t qHash(const LabelPicture &p, size_t seed = 0)
{
    return qHashMulti(seed, p.size.width(), p.size.height(), p.fraction.x(), p.fraction.y(), p.radius, p.background,
                      p.textColor, p.text, p.pixelSize, int(p.weight));
}

// A label painted from a kept picture where the painter only moves: laying out its text and
// filling its rounded box cost many times the copy, and a board repaints every label in view
// on every frame. False where the painter scales or turns (the label is painted directly).
bool paintKeptLabel(QPainter &painter, const LineShape &label)
{
    const QTransform t = painter.deviceTransform();
    if (t.type() > QTransform::TxTranslate)
        return false;
    // Per thread: a renderer may run beside another window's.
    thread_local QCache<LabelPicture, QImage> pictures(4 * 1024 * 1024);
    const QPointF at = label.rect.topLeft() + QPointF(t.dx(), t.dy());
    const QPointF pixel(std::floor(at.x()), std::floor(at.y()));
    const LabelPicture key{label.rect.size(), at - pixel,    label.radius,    label.color.rgba(),
                           label.textColor.rgba(), label.text, label.pixelSize, label.weight};
    const QImage *image = pictures.object(key);
    if (!image) {
        LineShape placed = label;
        placed.rect.moveTopLeft(key.fraction);
        auto *made = new QImage(lineLabelImage(placed, 1.0, nullptr));
        const qsizetype bytes = made->sizeInBytes();
        if (!pictures.insert(key, made, bytes))
            return false;
        image = pictures.object(key);
    }
    painter.drawImage(pixel - QPointF(t.dx(), t.dy()), *image);
    return true;
}

} // namespace

void paintLineDrawingOnScreen(QPainter &painter, const LineDrawing &drawing, const QRectF &visible)
{
    painter.setRenderHint(QPainter::Antialiasing);
    // Looked at once, where a slanted piece first needs it.
    std::optional<std::optional<DirectPixels>> direct;
    for (const LineShape &s : drawing.shapes) {
        if (drawsAsSegments(s))
            paintSegments(painter, s, visible, &direct);
        else if (!shapeBounds(s).intersects(visible))
            continue;
        else if (s.kind != LineShape::Kind::label || !paintKeptLabel(painter, s))
            paintLineShape(painter, s);
    }
}

QImage lineLabelImage(const LineShape &label, qreal scale, QPointF *origin)
{
    // The label keeps its place within a pixel, so its text comes out as the painter draws it.
    const QPointF corner(std::floor(label.rect.x() * scale) / scale, std::floor(label.rect.y() * scale) / scale);
    const QSize pixels(int(std::ceil((label.rect.right() - corner.x()) * scale)),
                       int(std::ceil((label.rect.bottom() - corner.y()) * scale)));
    QImage image(pixels.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(-corner);
    paintLineShape(p, label);
    if (origin)
        *origin = corner;
    return image;
}

namespace {

QPointF normalOf(QPointF d)
{
    const qreal len = std::hypot(d.x(), d.y());
    return len > 0 ? QPointF(d.y() / len, -d.x() / len) : QPointF();
}

qreal cross(QPointF a, QPointF b)
{
    return a.x() * b.y() - a.y() * b.x();
}

LineVertex vertex(QPointF p, const QColor &c, qreal alpha)
{
    const qreal a = c.alphaF() * alpha;
    auto byte = [](qreal v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return {float(p.x()), float(p.y()), byte(c.redF() * a), byte(c.greenF() * a), byte(c.blueF() * a), byte(a)};
}

// A convex polygon with an antialiasing fringe across each soft edge: opaque half a fringe
// inside the edge, clear half a fringe outside. Hard edges (where the polygon meets another
// part of the same stroke) get no fringe, so the joins show no seam.
void appendConvex(QPolygonF pts, QList<bool> hard, const QColor &color, qreal fringe, QList<LineVertex> &out)
{
    for (qsizetype i = pts.size() - 1; i >= 0 && pts.size() > 2; --i) {
        const QPointF d = pts[i] - pts[(i + 1) % pts.size()];
        if (std::abs(d.x()) < 1e-9 && std::abs(d.y()) < 1e-9) {
            pts.remove(i);
            hard.remove(i);
        }
    }
    const qsizetype n = pts.size();
    if (n < 3)
        return;
    qreal area = 0;
    for (qsizetype i = 0; i < n; ++i)
        area += cross(pts[i], pts[(i + 1) % n]);
    if (std::abs(area) < 1e-12)
        return;
    if (area < 0) {
        // Edge i runs from point i to i + 1; reversed, edge i becomes edge n - 2 - i.
        std::reverse(pts.begin(), pts.end());
        QList<bool> flipped(n);
        for (qsizetype i = 0; i < n; ++i)
            flipped[i] = hard[(2 * n - 2 - i) % n];
        hard = flipped;
    }
    // Outward normals of the edges.
    QList<QPointF> normal(n);
    for (qsizetype i = 0; i < n; ++i)
        normal[i] = normalOf(pts[(i + 1) % n] - pts[i]);
    QList<QPointF> inner(n), outer(n);
    for (qsizetype i = 0; i < n; ++i) {
        const qsizetype prev = (i + n - 1) % n;
        const QPointF n1 = normal[prev], n2 = normal[i];
        const qreal h1 = hard[prev] ? 0 : fringe / 2, h2 = hard[i] ? 0 : fringe / 2;
        const qreal det = n1.x() * n2.y() - n1.y() * n2.x();
        QPointF d;
        if (std::abs(det) < 1e-6) {
            d = n1 * std::max(h1, h2);
        } else {
            d = QPointF((h1 * n2.y() - h2 * n1.y()) / det, (n1.x() * h2 - n2.x() * h1) / det);
            const qreal len = std::hypot(d.x(), d.y());
            if (len > 4 * fringe)
                d *= 4 * fringe / len;
        }
        inner[i] = pts[i] - d;
        outer[i] = pts[i] + d;
    }
    for (qsizetype i = 1; i + 1 < n; ++i)
        out << vertex(inner[0], color, 1) << vertex(inner[i], color, 1) << vertex(inner[i + 1], color, 1);
    for (qsizetype i = 0; i < n; ++i) {
        if (hard[i])
            continue;
        const qsizetype j = (i + 1) % n;
        out << vertex(inner[i], color, 1) << vertex(inner[j], color, 1) << vertex(outer[j], color, 0);
        out << vertex(inner[i], color, 1) << vertex(outer[j], color, 0) << vertex(outer[i], color, 0);
    }
}

void appendConvex(const QPolygonF &pts, const QColor &color, qreal fringe, QList<LineVertex> &out)
{
    appendConvex(pts, QList<bool>(pts.size(), false), color, fringe, out);
}

// Points on an arc around `c` from `from` turning by `sweep` radians, both ends included.
void appendArc(QPolygonF &poly, QPointF c, qreal r, qreal from, qreal sweep)
{
    const int steps = std::clamp(int(std::ceil(std::abs(sweep) * r / 1.5)), 3, 48);
    for (int k = 0; k <= steps; ++k) {
        const qreal a = from + sweep * k / steps;
        poly << c + QPointF(r * std::cos(a), r * std::sin(a));
    }
}

void appendStroke(const LineShape &s, QList<LineVertex> &out, qreal fringe)
{
    QPolygonF pts;
    for (QPointF p : s.points) {
        if (pts.isEmpty() || QLineF(pts.last(), p).length() > 1e-9)
            pts << p;
    }
    if (s.closed && pts.size() > 2 && QLineF(pts.last(), pts.first()).length() <= 1e-9)
        pts.removeLast();
    QColor color = s.color;
    qreal width = s.width;
    if (width < fringe) {
        // Thinner than the fringe: as wide as it, and as much fainter.
        color.setAlphaF(color.alphaF() * width / fringe);
        width = fringe;
    }
    const qreal h = width / 2;
    if (pts.size() < 2) {
        // A dot: only the caps that reach beyond the point show it, as QPainter does.
        if (pts.size() == 1 && s.cap == Qt::RoundCap) {
            QPolygonF circle;
            appendArc(circle, pts[0], h, 0, 2 * std::numbers::pi);
            circle.removeLast();
            appendConvex(circle, color, fringe, out);
        } else if (pts.size() == 1 && s.cap == Qt::SquareCap)
            appendConvex(QPolygonF(QRectF(pts[0] - QPointF(h, h), QSizeF(width, width))), color, fringe, out);
        return;
    }
    const qsizetype segments = s.closed ? pts.size() : pts.size() - 1;
    for (qsizetype k = 0; k < segments; ++k) {
        QPointF a = pts[k], b = pts[(k + 1) % pts.size()];
        const QPointF dir = (b - a) / QLineF(a, b).length();
        const QPointF nrm(-dir.y(), dir.x());
        const bool joinAtStart = s.closed || k > 0;
        const bool joinAtEnd = s.closed || k + 1 < segments;
        if (!joinAtStart && s.cap == Qt::SquareCap)
            a -= dir * h;
        if (!joinAtEnd && s.cap == Qt::SquareCap)
            b += dir * h;
        QPolygonF poly;
        QList<bool> hard;
        const qreal angle = std::atan2(nrm.y(), nrm.x());
        if (!joinAtStart && s.cap == Qt::RoundCap) {
            appendArc(poly, a, h, angle, std::numbers::pi);
            hard.fill(false, poly.size());
        } else {
            poly << a + nrm * h << a - nrm * h;
            hard << joinAtStart << false;
        }
        if (!joinAtEnd && s.cap == Qt::RoundCap) {
            const qsizetype before = poly.size();
            appendArc(poly, b, h, angle + std::numbers::pi, std::numbers::pi);
            for (qsizetype i = before; i < poly.size(); ++i)
                hard << false;
        } else {
            poly << b - nrm * h << b + nrm * h;
            hard << joinAtEnd << false;
        }
        appendConvex(poly, hard, color, fringe, out);
    }
    // Bevel joins: the triangle between the outer corners of two segments.
    const qsizetype joins = s.closed ? pts.size() : pts.size() - 2;
    for (qsizetype k = 0; k < joins; ++k) {
        const qsizetype at = s.closed ? k : k + 1;
        const QPointF p = pts[at];
        const QPointF prev = pts[(at + pts.size() - 1) % pts.size()], next = pts[(at + 1) % pts.size()];
        const QPointF u1 = (p - prev) / QLineF(prev, p).length(), u2 = (next - p) / QLineF(p, next).length();
        if (std::abs(cross(u1, u2)) < 1e-9)
            continue;
        QPointF n1(-u1.y(), u1.x()), n2(-u2.y(), u2.x());
        if (QPointF::dotProduct(n1, u2) > 0)
            n1 = -n1;
        if (QPointF::dotProduct(n2, u1) < 0)
            n2 = -n2;
        appendConvex(QPolygonF{p, p + n1 * h, p + n2 * h}, {true, false, true}, color, fringe, out);
    }
}

} // namespace

void appendLineTriangles(const LineShape &shape, QList<LineVertex> &out, qreal fringe)
{
    switch (shape.kind) {
    case LineShape::Kind::stroke:
        appendStroke(shape, out, fringe);
        break;
    case LineShape::Kind::segments:
        for (qsizetype i = 0; i + 1 < shape.points.size(); i += 2)
            appendStroke(LineShape::stroke({shape.points[i], shape.points[i + 1]}, shape.color, shape.width, shape.cap),
                         out, fringe);
        break;
    case LineShape::Kind::fill:
        appendConvex(shape.points, shape.color, fringe, out);
        break;
    case LineShape::Kind::ellipse: {
        QPolygonF poly;
        const qreal r = std::max(shape.rect.width(), shape.rect.height()) / 2;
        appendArc(poly, QPointF(0, 0), r, 0, 2 * std::numbers::pi);
        poly.removeLast();
        for (QPointF &p : poly)
            p = shape.rect.center() + QPointF(p.x() * shape.rect.width() / (2 * r), p.y() * shape.rect.height() / (2 * r));
        appendConvex(poly, shape.color, fringe, out);
        break;
    }
    case LineShape::Kind::label:
        break;
    }
}
