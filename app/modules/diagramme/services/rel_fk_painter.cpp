#include "modules/diagramme/services/rel_fk_painter.h"

#include "modules/diagramme/models/rel_model_editor.h"
#include "modules/diagramme/utils/diagram_label_cache.h"
#include "modules/diagramme/utils/diagram_link_routing.h"

#include <algorithm>
#include <cmath>

namespace {

const QColor kAccent(0x00, 0x91, 0xFC);
const QColor kHighlight(0xC6, 0x28, 0x28);
// How many label heights further off than close beside its line a key's label is sought.
constexpr int kRings = 5;
// How far a key's label can sit from its line's box: a wide label that far off.
constexpr double kFarLabel = 240;
// A key's label beside its line keeps other lines farther off than its own, at most this far.
constexpr double kLabelRoom = 40;
// Where along its line a key's label is sought, in turn.
constexpr double kFractions[] = {0.5, 0.4, 0.6, 0.3, 0.7, 0.2, 0.8};

QColor withAlpha(QColor c, double alpha)
{
    c.setAlphaF(float(alpha));
    return c;
}

double segmentLength(QPointF a, QPointF b)
{
    return std::hypot(b.x() - a.x(), b.y() - a.y());
}

// The same key as far as its line ends go.
bool sameKey(const RelForeignKey &a, const RelForeignKey &b)
{
    return diagramSameText(a.fromColumn, b.fromColumn) && diagramSameText(a.toColumn, b.toColumn)
           && a.fromSide == b.fromSide && a.toSide == b.toSide;
}

// How far a label of that size can reach from its line: its far edge at the farthest ring.
double farthestOff(QSizeF size)
{
    return DiagramLineLabel::kNearGap + kRings * (size.height() + 2) + std::max(size.width(), size.height());
}

} // namespace

QPointF relPolylineAt(const QList<QPointF> &points, double fraction)
{
    if (points.isEmpty())
        return {};
    if (points.size() == 1)
        return points.first();
    double total = 0;
    for (qsizetype i = 1; i < points.size(); ++i)
        total += segmentLength(points[i - 1], points[i]);
    if (total < 0.001)
        return points.first();
    double rest = total * std::clamp(fraction, 0.0, 1.0);
    for (qsizetype i = 1; i < points.size(); ++i) {
        const double length = segmentLength(points[i - 1], points[i]);
        if (rest > length) {
            rest -= length;
            continue;
        }
        const double t = length < 0.001 ? 0 : rest / length;
        return points[i - 1] + (points[i] - points[i - 1]) * t;
    }
    return points.last();
}

QPointF relPolylineMid(const QList<QPointF> &points)
{
    return relPolylineAt(points, 0.5);
}

QRectF relBesideLine(const QList<QPointF> &points, double fraction, QSizeF size, int side, double further)
{
    if (points.size() < 2)
        return QRectF(relPolylineAt(points, fraction) - QPointF(size.width() / 2, size.height() / 2), size);
    double total = 0;
    for (qsizetype i = 1; i < points.size(); ++i)
        total += segmentLength(points[i - 1], points[i]);
    // The piece the point lies on (the first of a bend's two) and how far along it.
    double rest = total * std::clamp(fraction, 0.0, 1.0);
    qsizetype piece = 1;
    for (; piece + 1 < points.size(); ++piece) {
        const double length = segmentLength(points[piece - 1], points[piece]);
        if (rest <= length)
            break;
        rest -= length;
    }
    const QPointF a = points[piece - 1], b = points[piece];
    const double length = segmentLength(a, b);
    const double t = length < 0.001 ? 0 : std::clamp(rest / length, 0.0, 1.0);
    // Side 1 is above a level piece and right of an upright one, whichever way the line runs.
    const QPointF normal = length < 0.001 ? QPointF(0, -1) : QPointF(-(b - a).y(), (b - a).x()) / length;
    const int toward = normal.y() < -0.5 || (std::abs(normal.y()) <= 0.5 && normal.x() > 0) ? side : -side;
    const QPointF centre = DiagramLineLabel(t, 2 * toward, 0, 1).position(a, b, size) + normal * toward * further;
    return QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size);
}

namespace {

// A line's box, a pixel wider: only lines whose box meets a label's reach can cross its places.
QRectF lineSpan(const QList<QPointF> &line)
{
    return QPolygonF(line).boundingRect().adjusted(-1, -1, 1, 1);
}

bool crossesPlace(const QList<QPointF> &line, const QRectF &place)
{
    for (qsizetype i = 1; i < line.size(); ++i)
        if (diagramSegmentCrossesRect(line[i - 1], line[i], place))
            return true;
    return false;
}

// The drawn keys' lines, in document order.
struct FkLines {
    QList<const RelForeignKey *> keys;
    QList<QList<QPointF>> lines;
};

FkLines fkLines(const RelModelDocument &document, RelFkLineCache *cache, bool moving = false)
{
    FkLines out;
    QList<QList<QPointF>> all;
    if (cache) {
        all = cache->lines(document, moving);
    } else {
        all = relFkPolylines(document);
    }
    for (qsizetype k = 0; k < document.foreignKeys.size(); ++k) {
        const RelForeignKey &fk = document.foreignKeys[k];
        QList<QPointF> line = std::move(all[k]);
        if (!line.isEmpty()) {
            out.keys << &fk;
            out.lines << std::move(line);
        }
    }
    return out;
}

// Whether the drawn keys are those of the last drawing at rest.
bool drawnAtRest(const FkLines &drawn, const RelFkLabelRest &rest)
{
    if (drawn.keys.size() != rest.keys.size())
        return false;
    for (qsizetype k = 0; k < drawn.keys.size(); ++k)
        if (!diagramSameText(drawn.keys[k]->id, rest.keys[k]))
            return false;
    return true;
}

// Each drawn key's label text: the last drawing at rest's while the document's keys are the
// ones it drew (its copy of them is shared, so an edit of the document's detaches them).
QStringList keyTexts(const RelModelDocument &document, const FkLines &drawn, const RelFkLabelRest *rest)
{
    if (rest && document.foreignKeys.constData() == rest->source.constData()
        && document.foreignKeys.size() == rest->source.size() && drawnAtRest(drawn, *rest))
        return rest->texts;
    QStringList texts;
    texts.reserve(drawn.keys.size());
    for (const RelForeignKey *fk : drawn.keys)
        texts << fk->label();
    return texts;
}

// Each drawn key's label box, in the order of `drawn`.
QList<QRectF> labelRects(const RelModelDocument &document, const FkLines &drawn, const QStringList &texts,
                         DiagramLabelCache *cache, const std::function<bool(const QRectF &)> &shows = {},
                         RelFkLabelRest *rest = nullptr, bool moving = false)
{
    // While a drag runs no label is searched for. The label cache is left alone, so the next
    // drawing at rest takes in every change since the one before.
    if (moving && rest && drawnAtRest(drawn, *rest)) {
        QList<QRectF> out;
        out.reserve(texts.size());
        QHash<QString, QSizeF> sizes;
        // A moved line's label beside it, at the first place along it that covers no table.
        const auto beside = [&document](const QList<QPointF> &line, QSizeF size) {
            const double off = farthestOff(size);
            const QRectF reach = lineSpan(line).adjusted(-off, -off, off, off);
            QList<QRectF> near;
            for (const RelTable &t : document.tables)
                if (const QRectF r = t.rect().adjusted(-2, -2, 2, 2); diagramBoxesOverlap(r, reach))
                    near << r;
            for (const double fraction : kFractions)
                for (const int side : {1, -1}) {
                    const QRectF place = relBesideLine(line, fraction, size, side);
                    const auto covers = [&place](const QRectF &r) { return diagramBoxesOverlap(r, place); };
                    if (std::none_of(near.begin(), near.end(), covers))
                        return place;
                }
            return relBesideLine(line, 0.5, size, 1);
        };
        for (qsizetype k = 0; k < texts.size(); ++k) {
            const QList<QPointF> &line = drawn.lines[k];
            if (line == std::as_const(rest->lines)[k] && diagramSameText(texts[k], std::as_const(rest->texts)[k])) {
                out << std::as_const(rest->rects)[k];
                continue;
            }
            auto size = sizes.constFind(texts[k]);
            if (size == sizes.constEnd())
                size = sizes.insert(texts[k], lineLabelRect({}, texts[k], 11, QFont::Normal).size());
            out << beside(line, *size);
        }
        return out;
    }
    QStringList ids;
    ids.reserve(drawn.keys.size());
    for (const RelForeignKey *fk : drawn.keys)
        ids << fk->id;
    // Read through const views: an element access on a list that may be shared checks for a copy
    // each time, and the searches below read these lists a great many times.
    QList<QRectF> tableList;
    for (const RelTable &t : document.tables)
        tableList << t.rect().adjusted(-2, -2, 2, 2);
    const QList<QRectF> &tables = tableList;
    const QList<QList<QPointF>> &lines = drawn.lines;
    if (cache)
        cache->begin(ids, tables, lines);
    QList<QRectF> spanList;
    for (const QList<QPointF> &other : lines)
        spanList << lineSpan(other);
    const QList<QRectF> &spans = spanList;
    QList<QRectF> placed;
    // The place of key k's label, with every place its search tested.
    const auto place = [&](qsizetype k, const QString &text, DiagramLabelCache::Probe &probe) {
        const QList<QPointF> &line = lines[k];
        const QRectF first = lineLabelRect(relPolylineMid(line), text, 11, QFont::Normal);
        // Only tables and lines near this key's line can meet one of its places.
        const double farthest = farthestOff(first.size()) + kLabelRoom;
        const QRectF reach = QPolygonF(line).boundingRect().adjusted(-farthest, -farthest, farthest, farthest);
        QList<QRectF> nearTables;
        for (const QRectF &t : std::as_const(tables))
            if (diagramBoxesOverlap(t, reach))
                nearTables << t;
        QList<qsizetype> nearLines;
        for (qsizetype o = 0; o < lines.size(); ++o)
            if (o != k && diagramBoxesOverlap(spans[o], reach))
                nearLines << o;
        // Where a key runs on the same line (two keys between one pair of tables share their
        // end), that piece is no other line; asked only of the lines that cross a place.
        QHash<qsizetype, bool> runsAlong;
        const auto isAlong = [&](qsizetype o) {
            auto known = runsAlong.constFind(o);
            if (known == runsAlong.constEnd())
                known = runsAlong.insert(o, diagramPathsOverlap(line, lines[o]));
            return *known;
        };
        const auto segmentAlong = [&](QPointF a, QPointF b) { return diagramPathsOverlap(line, {a, b}); };
        QList<QRectF> nearPlaced;
        for (const QRectF &r : std::as_const(placed))
            if (diagramBoxesOverlap(r, reach))
                nearPlaced << r;
        // The same near each piece of the line: a place beside a piece, and the room round it,
        // meet only those (a long line passes many more). A place no piece's reach holds asks
        // the whole line's.
        struct Near {
            QRectF reach;
            QList<QRectF> tables, placed;
            QList<qsizetype> lines;
        };
        QList<Near> byPiece;
        for (qsizetype i = 1; i < line.size(); ++i) {
            Near n{QRectF(line[i - 1], line[i]).normalized().adjusted(-farthest, -farthest, farthest, farthest), {}, {}, {}};
            for (const QRectF &t : std::as_const(nearTables))
                if (diagramBoxesOverlap(t, n.reach))
                    n.tables << t;
            for (const QRectF &r : std::as_const(nearPlaced))
                if (diagramBoxesOverlap(r, n.reach))
                    n.placed << r;
            for (const qsizetype o : std::as_const(nearLines))
                if (diagramBoxesOverlap(spans[o], n.reach))
                    n.lines << o;
            byPiece << std::move(n);
        }
        const Near whole{reach, nearTables, nearPlaced, nearLines};
        const auto nearOf = [&](const QRectF &rect) -> const Near & {
            const QRectF room = rect.adjusted(-kLabelRoom, -kLabelRoom, kLabelRoom, kLabelRoom);
            for (const Near &n : std::as_const(byPiece))
                if (n.reach.contains(room))
                    return n;
            return whole;
        };
        // Each tested place with how many other lines cross it (-1: a table or label covers it),
        // handed to the cache where a place that no line crosses won: a later pass then knows
        // whether a moved line changed one of those answers.
        QList<DiagramLabelCache::Probe::Tested> tested;
        int crossingsAt = -1;
        // The last free place's gap to its own line.
        double ownGap = 0;
        // A place lies on the board and covers no table (its corner and key marks), no label
        // placed before and not its own line (near a bend, the piece after the one it is beside),
        // and is counted by the other keys' lines that cross it.
        const auto free = [&](const QRectF &rect) {
            probe.add(rect);
            const Near &near = nearOf(rect);
            const auto hits = [&](const QRectF &r) { return diagramBoxesOverlap(r, rect); };
            const bool clear = rect.left() >= 0 && rect.top() >= 0
                               && std::none_of(near.placed.begin(), near.placed.end(), hits)
                               && std::none_of(near.tables.begin(), near.tables.end(), hits)
                               && (ownGap = diagramPathGap(line, rect)) > 0;
            int crossings = -1;
            if (clear) {
                crossings = 0;
                for (const qsizetype o : near.lines)
                    crossings += diagramBoxesOverlap(spans[o], rect) && crossesPlace(lines[o], rect) ? 1 : 0;
            }
            tested.append({rect, reach, crossings});
            crossingsAt = crossings;
            return clear;
        };
        // How a place lies to the other lines: 0 off them all, 1 only on pieces where one runs
        // along this line, 2 on another line.
        const auto onLines = [&](const QRectF &rect) {
            int worst = 0;
            for (const qsizetype o : nearOf(rect).lines) {
                if (!diagramBoxesOverlap(spans[o], rect))
                    continue;
                const QList<QPointF> &other = lines[o];
                for (qsizetype i = 1; i < other.size(); ++i) {
                    if (!diagramSegmentCrossesRect(other[i - 1], other[i], rect))
                        continue;
                    if (!isAlong(o) || !segmentAlong(other[i - 1], other[i]))
                        return 2;
                    worst = 1;
                }
            }
            return worst;
        };
        // How many other lines pass the last free place nearer than its own, by more than a
        // few units (a key along its line lies as near): tested too.
        const auto nearer = [&](const QRectF &rect) {
            const double own = std::min(kLabelRoom, ownGap) - 4;
            if (own <= 0)
                return 0;
            const QRectF room = rect.adjusted(-own, -own, own, own);
            probe.addLineRoom(room);
            int n = 0;
            for (const qsizetype o : nearOf(rect).lines)
                n += diagramBoxesOverlap(spans[o], room) && crossesPlace(lines[o], room) ? 1 : 0;
            tested.append({room, reach, n});
            return n;
        };
        const auto won = [&](const QRectF &rect) {
            for (const DiagramLabelCache::Probe::Tested &t : std::as_const(tested))
                probe.addTested(t.place, t.near, t.crossings);
            probe.recordsEveryPlace();
            return rect;
        };
        // Beside the line along it first, above a level piece or right of an upright one, then
        // on its other side, then a label height further off each time (stacked beside the
        // labels of keys running along it); where every place lies nearer another line than
        // its own, the first no line crosses; else the first on a shared piece only, else the
        // first that covers no table nor label.
        std::optional<QRectF> fallback, shared, clear;
        // Close beside it the places also run along it a few units apart (a long line's at
        // most a hundred): a label finds the room between two lines that cross its own close by.
        const QList<double> fractions(std::begin(kFractions), std::end(kFractions));
        QList<double> along = fractions;
        double length = 0;
        for (qsizetype i = 1; i < line.size(); ++i)
            length += segmentLength(line[i - 1], line[i]);
        const double apart = std::max(6.0, length / 100);
        for (double at = apart; at < length; at += apart)
            along << at / length;
        for (int ring = 0; ring <= kRings; ++ring) {
            const double further = ring * (first.height() + 2);
            for (const double fraction : ring == 0 ? along : fractions) {
                for (const int side : {1, -1}) {
                    const QRectF candidate = relBesideLine(line, fraction, first.size(), side, further);
                    if (!free(candidate))
                        continue;
                    if (!fallback)
                        fallback = candidate;
                    const int on = crossingsAt == 0 ? 0 : onLines(candidate);
                    if (on == 0) {
                        if (nearer(candidate) == 0)
                            return won(candidate);
                        if (!clear)
                            clear = candidate;
                    }
                    if (on == 1 && !shared)
                        shared = candidate;
                }
            }
        }
        // The first place no line crosses won by the same counts.
        if (clear)
            return won(*clear);
        probe.settleOnCrossedPlaces([](const QList<QPointF> &other, const QList<QPointF> &own) {
            return diagramPathsOverlap(own, other);
        });
        return won(shared ? *shared : fallback.value_or(first));
    };
    // Whether the search for a label counts a line as crossing a place it tested: it looks at
    // the lines that come near its own line's reach.
    // The cache asks it of one changed line for place after place: that line's box is kept.
    const QList<QPointF> *spanOf = nullptr;
    QRectF span;
    const DiagramLabelCache::Crossing crossing = [&spanOf, &span](const QList<QPointF> &line,
                                                                  const DiagramLabelCache::Key &,
                                                                  const DiagramLabelCache::Probe::Tested &t) {
        if (&line != spanOf) {
            spanOf = &line;
            span = lineSpan(line);
        }
        return diagramBoxesOverlap(span, t.near) && diagramBoxesOverlap(span, t.place) && crossesPlace(line, t.place);
    };
    for (qsizetype k = 0; k < lines.size(); ++k) {
        DiagramLabelCache::Key key{texts[k], lines[k]};
        std::optional<QRectF> rect;
        // A label far off what shows waits where it was (its places lie along its line, a few
        // label heights off it); the cache places it once it is asked for again. One whose last
        // place shows is placed now: it would stay drawn where its line no longer is.
        if (cache && shows && !shows(spans[k].adjusted(-kFarLabel, -kFarLabel, kFarLabel, kFarLabel))) {
            rect = cache->keep(k);
            if (rect && shows(*rect))
                rect.reset();
        } else if (cache)
            rect = cache->reuse(k, key, {}, crossing);
        if (!rect) {
            DiagramLabelCache::Probe probe;
            rect = place(k, key.text, probe);
            if (cache)
                cache->store(k, std::move(key), std::move(probe), *rect);
        }
        placed << *rect;
    }
    if (rest)
        *rest = {document.foreignKeys, ids, texts, lines, placed};
    return placed;
}

} // namespace

QHash<QString, QRectF> relFkLabelRects(const RelModelDocument &document, DiagramLabelCache *cache, RelFkLineCache *lines)
{
    const FkLines drawn = fkLines(document, lines);
    const QList<QRectF> rects = labelRects(document, drawn, keyTexts(document, drawn, nullptr), cache);
    QHash<QString, QRectF> out;
    for (qsizetype k = 0; k < rects.size(); ++k)
        out.insert(drawn.keys[k]->id, rects[k]);
    return out;
}

QList<QList<QPointF>> RelFkLineCache::lines(const RelModelDocument &document, bool moving)
{
    m_routedAnew = 0;
    QList<QRectF> tableList;
    tableList.reserve(document.tables.size());
    // Read through a const view: an element access on a shared list checks for a copy each time.
    const QList<QRectF> &tables = tableList;
    bool sameIds = document.tables.size() == m_tableIds.size();
    for (qsizetype i = 0; i < document.tables.size(); ++i) {
        const RelTable &t = document.tables[i];
        tableList << t.rect();
        sameIds = sameIds && diagramSameText(t.id, std::as_const(m_tableIds)[i]);
    }
    const QHash<QString, qsizetype> &byId = m_tableIndex;
    // The tables that moved since the last drawing: where they were and are.
    QList<std::tuple<qsizetype, QRectF, QRectF>> moved;
    if (!sameIds) {
        m_entries.clear();
        m_tableIndex.clear();
        m_tableIds.clear();
        for (qsizetype i = 0; i < document.tables.size(); ++i) {
            const QString &id = document.tables[i].id;
            m_tableIds << id;
            // The first table of an id, as tableById() finds it.
            if (!m_tableIndex.contains(id))
                m_tableIndex.insert(id, i);
        }
    } else {
        for (qsizetype i = 0; i < tables.size(); ++i)
            if (tables[i] != std::as_const(m_tables)[i])
                moved.append({i, std::as_const(m_tables)[i], tables[i]});
    }
    m_tables = tables;
    // The keys as the last call at rest had them: its copy of them is shared, so an edit of the
    // document's detaches them. Their tables' indices then stay too.
    const bool sameKeys = sameIds && document.foreignKeys.constData() == m_rest.source.constData()
                          && document.foreignKeys.size() == m_rest.source.size();
    if (sameKeys) {
        m_ends = m_rest.ends;
    } else {
        m_ends.clear();
        for (const RelForeignKey &fk : document.foreignKeys) {
            const auto from = byId.constFind(fk.fromTableId);
            const auto to = byId.constFind(fk.toTableId);
            m_ends.append({from == byId.constEnd() ? -1 : int(*from), to == byId.constEnd() ? -1 : int(*to)});
        }
    }

    // Whether a table's move from `before` to `after` can change a route that read `trace`.
    const auto reaches = [](const Entry &entry, const QRectF &before, const QRectF &after) {
        return (entry.reach.intersects(before) || entry.reach.intersects(after))
            && diagramTraceReaches(entry.trace, before, after);
    };
    QList<QList<QPointF>> out;
    out.reserve(document.foreignKeys.size());
    // The entries stay in place: a pass marks those it asked for and drops the others at its end.
    ++m_pass;
    for (qsizetype k = 0; k < document.foreignKeys.size(); ++k) {
        const RelForeignKey &fk = document.foreignKeys[k];
        const auto [from, to] = std::as_const(m_ends)[k];
        if (from < 0 || to < 0) {
            out.append(QList<QPointF>());
            continue;
        }
        const RelTable &fromTable = document.tables[from];
        const RelTable &toTable = document.tables[to];
        const auto last = m_entries.find(fk.id);
        // Where neither table nor the key changed at all, its ends are the last drawing's.
        const bool unchanged = last != m_entries.end() && diagramSameBox(last->from, tables[from])
                               && diagramSameBox(last->to, tables[to])
                               && last->fromColumns.constData() == fromTable.columns.constData()
                               && last->fromColumns.size() == fromTable.columns.size()
                               && last->toColumns.constData() == toTable.columns.constData()
                               && last->toColumns.size() == toTable.columns.size() && sameKey(last->key, fk);
        const RelFkEndpoints ends = unchanged ? RelFkEndpoints{last->fromPoint, last->toPoint, last->fromSide,
                                                               last->toSide}
                                              : relFkEndpoints(fromTable, toTable, fk);
        bool keep = last != m_entries.end() && last->from == tables[from] && last->to == tables[to]
                    && last->fromPoint == ends.fromPoint && last->toPoint == ends.toPoint
                    && last->fromSide == ends.fromSide && last->toSide == ends.toSide;
        for (qsizetype m = 0; keep && m < moved.size(); ++m) {
            const auto &[index, before, after] = moved[m];
            keep = index == from || index == to || !reaches(*last, before, after);
        }
        if (keep) {
            out.append(last->path);
            last->pass = m_pass;
            continue;
        }
        ++m_routedAnew;
        QList<QRectF> others;
        for (qsizetype i = 0; i < tables.size(); ++i)
            if (i != from && i != to)
                others << tables[i];
        Entry entry{tables[from], tables[to], ends.fromPoint, ends.toPoint, ends.fromSide, ends.toSide,
                    fromTable.columns, toTable.columns, fk, {}, {}, {}, m_pass};
        entry.path = relFkPolyline(fromTable, toTable, fk, others, &entry.trace);
        for (const QRectF &strip : std::as_const(entry.trace.channels))
            entry.reach |= strip;
        // A path's test meets only the boxes within a few pixels of its points, and the room it
        // keeps to them.
        const double kMargin = 8 + entry.trace.room;
        for (const QList<QPointF> &path : std::as_const(entry.trace.tested))
            entry.reach |= QPolygonF(path).boundingRect().adjusted(-kMargin, -kMargin, kMargin, kMargin);
        out.append(entry.path);
        if (last != m_entries.end())
            *last = std::move(entry);
        else
            m_entries.insert(fk.id, std::move(entry));
    }
    m_entries.removeIf([this](const auto &entry) { return entry.value().pass != m_pass; });
    if (moving && sameKeys) {
        // The lane search reads every line before a key's: a drag step searches only the few
        // keys whose route changed, and the rest of the board stays as it was drawn at rest.
        QList<qsizetype> changed;
        QList<QList<QPointF>> paths;
        QList<std::pair<int, int>> ends;
        for (qsizetype k = 0; k < out.size(); ++k) {
            if (out[k] == std::as_const(m_rest.routed)[k]) {
                out[k] = std::as_const(m_rest.drawn)[k];
                continue;
            }
            changed << k;
            paths << out[k];
            ends << m_ends[k];
        }
        if (!changed.isEmpty())
            relFkSpreadLanes(tables, ends, paths);
        for (qsizetype i = 0; i < changed.size(); ++i)
            out[changed[i]] = std::move(paths[i]);
        return out;
    }
    m_rest.source = document.foreignKeys;
    m_rest.ends = m_ends;
    m_rest.routed = out;
    relFkSpreadLanes(tables, m_ends, out, &m_lanes, &m_passes);
    m_rest.drawn = out;
    return out;
}

QList<LineDrawing> relFkLines(const RelModelDocument &document, const RelFkPaintOptions &options)
{
    QList<LineDrawing> out;
    const bool moving = options.moving && options.cache;
    const FkLines drawn = fkLines(document,
                                  options.lines   ? options.lines
                                  : options.cache ? &options.cache->lines
                                                  : nullptr,
                                  moving);
    RelFkLabelRest *rest = options.cache ? &options.cache->restLabels : nullptr;
    const QStringList texts = keyTexts(document, drawn, rest);
    const QList<QRectF> labels = labelRects(document, drawn, texts, options.cache ? &options.cache->labels : nullptr,
                                            options.shows, rest, moving);
    for (qsizetype k = 0; k < drawn.keys.size(); ++k) {
        const RelForeignKey &fk = *drawn.keys[k];
        const QList<QPointF> &line = drawn.lines[k];
        const bool highlighted = options.highlightFkIds.contains(fk.id);
        const bool selected = options.selectedFkId && *options.selectedFkId == fk.id;
        const QColor color = highlighted ? options.highlightColor.value_or(kHighlight)
                           : selected    ? kAccent
                           : options.dark ? QColor(0xBD, 0xBD, 0xBD)
                                          : QColor(0x61, 0x61, 0x61);
        const double width = highlighted || selected ? 2.4 : 1.6;
        const QString &text = texts[k];
        const QColor textColor = selected ? kAccent : options.dark ? QColor(0xEE, 0xEE, 0xEE) : withAlpha(Qt::black, 0.87);
        const QColor background = withAlpha(options.dark ? QColor(0x21, 0x21, 0x21) : QColor(Qt::white), 0.9);
        const QRectF &label = labels[k];
        const auto draw = [&] {
            LineDrawing d{fk.id, {}};
            if (line.size() >= 2) {
                d.shapes << LineShape::stroke(QPolygonF(line), color, width, Qt::RoundCap);
                const QPointF tip = line.last();
                const QPointF before = line[line.size() - 2];
                const double a = std::atan2(tip.y() - before.y(), tip.x() - before.x());
                const auto wing = [&](double angle) { return tip - 10 * QPointF(std::cos(angle), std::sin(angle)); };
                d.shapes << LineShape::stroke({wing(a - 0.4), tip, wing(a + 0.4)}, color, width, Qt::RoundCap);
            }
            d.shapes << LineShape::label(label, 0, background, text, textColor, 11, QFont::Normal);
            return d;
        };
        // Each drawing as the last pass drew it from the same inputs, else anew.
        out << (options.cache ? options.cache->drawings.draw(fk.id, line, color, width, label, text, textColor,
                                                              background, draw)
                              : draw());
    }
    if (options.cache)
        options.cache->drawings.finish();
    if (options.rubberStart && options.rubberEnd) {
        const QPointF a = *options.rubberStart, b = *options.rubberEnd;
        const DiagramNesw startSide = b.x() >= a.x() ? DiagramNesw::e : DiagramNesw::w;
        const DiagramNesw endSide = b.x() <= a.x() ? DiagramNesw::e : DiagramNesw::w;
        out << LineDrawing{QStringLiteral("#rubber"),
                           {LineShape::stroke(QPolygonF(diagramOrthogonalPoints(a, b, startSide, endSide)),
                                              withAlpha(kAccent, 0.9), 2, Qt::RoundCap)}};
    }
    return out;
}
