#include "modules/diagramme/services/er_chen_lines.h"

#include "modules/diagramme/models/er_diagram_editor.h"
#include "modules/diagramme/utils/diagram_geometry.h"
#include "modules/diagramme/utils/diagram_label_cache.h"

#include <algorithm>
#include <cmath>

namespace {

const QColor kAccent(0x00, 0x91, 0xFC);
const QColor kHighlight(0xC6, 0x28, 0x28);
constexpr int kCardPixelSize = 14;

// The document's entities by id, found once per drawing instead of by a walk per line end
// (the board draws every line on every drag step). The first entity of an id wins, as in
// entityById().
class EntityIndex {
public:
    explicit EntityIndex(const ErDiagramDocument &document)
    {
        m_byId.reserve(document.entities.size());
        for (const ErEntity &e : document.entities)
            if (!m_byId.contains(e.id))
                m_byId.insert(e.id, &e);
    }
    QPointF diamondCenter(const ErRelation &r) const
    {
        if (r.diamondPosition)
            return *r.diamondPosition + QPointF(ErRelation::kDiamondWidth / 2, ErRelation::kDiamondHeight / 2);
        const ErEntity *from = m_byId.value(r.fromEntityId);
        const ErEntity *to = m_byId.value(r.toEntityId);
        return from && to ? (from->center() + to->center()) / 2 : QPointF();
    }
    bool joins(const ErRelation &r) const { return m_byId.contains(r.fromEntityId) && m_byId.contains(r.toEntityId); }
    std::optional<QPointF> lineEnd(const ErRelation &r, bool fromEnd) const
    {
        const ErEntity *entity = m_byId.value(fromEnd ? r.fromEntityId : r.toEntityId);
        if (!entity)
            return std::nullopt;
        return diagramLinkEnd(entity->rect(), diamondCenter(r), fromEnd ? r.fromSide : r.toSide);
    }

private:
    QHash<QString, const ErEntity *> m_byId;
};

} // namespace

QPointF erCardinalityLabelCentre(QPointF end, QPointF centre)
{
    const QPointF v = centre - end;
    const double length = std::hypot(v.x(), v.y());
    if (length < 1)
        return end + QPointF(12, -16);
    const QPointF along = v / length * 22;
    const QPointF across = QPointF(-v.y() / length, v.x() / length) * 14;
    return end + along + across;
}

QHash<QString, std::pair<QRectF, QRectF>> erCardinalityLabelRects(const ErDiagramDocument &document,
                                                                  DiagramLabelCache *cache, DiagramBoxGrid *grid)
{
    struct End {
        const ErRelation *relation;
        bool fromEnd;
        QPointF end;
        QPointF centre;
        QString text;
    };
    // The ends by entity (only labels and lines at one entity come close to each other), each
    // relationship's ends and centre found once.
    const EntityIndex index(document);
    QHash<QString, QList<End>> byEntity;
    QList<QString> order;
    QList<QPointF> centres;
    for (const ErRelation &r : document.relations) {
        const auto from = index.lineEnd(r, true);
        const auto to = index.lineEnd(r, false);
        if (!from || !to)
            continue;
        const QPointF centre = index.diamondCenter(r);
        centres << centre;
        const auto [fromText, toText] = erCardinalityTexts(r);
        for (const End &e : {End{&r, true, *from, centre, fromText}, End{&r, false, *to, centre, toText}}) {
            const QString &entity = e.fromEnd ? r.fromEntityId : r.toEntityId;
            auto it = byEntity.find(entity);
            if (it == byEntity.end()) {
                order << entity;
                it = byEntity.insert(entity, {});
            }
            *it << e;
        }
    }
    // Three texts at most: their boxes are measured once.
    QHash<QString, QSizeF> sizes;
    const auto rectAt = [&sizes](QPointF centre, const QString &text) {
        auto size = sizes.find(text);
        if (size == sizes.end())
            size = sizes.insert(text, lineLabelRect({}, text, kCardPixelSize, QFont::ExtraBold).size());
        return QRectF(centre - QPointF(size->width() / 2, size->height() / 2), *size);
    };
    // What a label must not cover: the entity boxes (their borders included), the attribute
    // ovals, the diamonds and every relationship line but its own.
    QList<QRectF> symbols;
    for (const ErEntity &e : document.entities) {
        symbols << e.rect().adjusted(-3, -3, 3, 3);
        for (const ErAttribute &a : e.attributes)
            symbols << QRectF(e.position + a.offset, a.size());
    }
    const QSizeF diamond(ErRelation::kDiamondWidth, ErRelation::kDiamondHeight);
    for (const QPointF &centre : std::as_const(centres))
        symbols << QRectF(centre - QPointF(diamond.width() / 2, diamond.height() / 2), diamond);
    QList<End> allEnds;
    allEnds.reserve(2 * centres.size());
    for (const QString &entity : std::as_const(order))
        allEnds << byEntity[entity];
    if (cache) {
        QStringList ids;
        QList<QList<QPointF>> lines;
        ids.reserve(allEnds.size());
        lines.reserve(allEnds.size());
        for (const End &e : std::as_const(allEnds)) {
            ids << e.relation->id + (e.fromEnd ? u'<' : u'>');
            lines.append({e.end, e.centre});
        }
        cache->begin(ids, symbols, lines);
    }

    // Each line's box, a pixel wider: a line on a place's border crosses it.
    QList<QRectF> lineBoxes;
    lineBoxes.reserve(allEnds.size());
    for (const End &e : std::as_const(allEnds))
        lineBoxes << QRectF(e.end, e.centre).normalized().adjusted(-1, -1, 1, 1);
    // The symbols, then the lines, by cell.
    if (grid)
        grid->update(symbols + lineBoxes);
    QList<QRectF> placed;
    placed.reserve(allEnds.size());
    // The place of the label of end `k`, with every place its search tested.
    const auto place = [&](qsizetype k, DiagramLabelCache::Probe &probe) {
        const End &e = allEnds[k];
        const QPointF v = e.centre - e.end;
        const double length = std::hypot(v.x(), v.y());
        QRectF chosen = rectAt(erCardinalityLabelCentre(e.end, e.centre), e.text);
        if (length < 1)
            return chosen;
        const QPointF unit = v / length;
        const QPointF normal(-unit.y(), unit.x());
        // Only what lies near this end's line can meet one of its places.
        const QRectF reach = QRectF(e.end, e.centre).normalized().adjusted(-48, -48, 48, 48);
        // With a grid, the symbols and lines are looked up near each stretch below.
        QList<QRectF> nearSymbols;
        QList<qsizetype> nearLines;
        if (!grid) {
            for (const QRectF &symbol : std::as_const(symbols))
                if (diagramBoxesOverlap(symbol, reach))
                    nearSymbols << symbol;
            for (qsizetype i = 0; i < allEnds.size(); ++i)
                if (i != k && diagramBoxesOverlap(lineBoxes[i], reach))
                    nearLines << i;
        }
        QList<QRectF> nearPlaced;
        for (const QRectF &other : std::as_const(placed))
            if (diagramBoxesOverlap(other, reach))
                nearPlaced << other;
        // Further along the line and further off it, on either side, while it stays short of
        // the diamond; where every such place touches a line, the first that at least covers
        // no symbol and no label. The places are tested a stretch of the line at a time against
        // what lies near that stretch (a long line has many places and much near it).
        constexpr int kStretch = 5;
        const double farthest = std::max(22.0, length - 30);
        int steps = 0;
        while (22.0 + 10.0 * steps <= farthest)
            ++steps;
        // The label's box is measured once for all its places.
        const QSizeF size = chosen.size();
        const auto placeAt = [&](int step, double across, double side) {
            const QPointF centre = e.end + unit * (22.0 + 10.0 * step) + normal * across * side;
            return QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size);
        };
        std::optional<QRectF> fallback;
        QList<QRectF> covers;
        QList<qsizetype> crossing;
        for (int first = 0; first < steps; first += kStretch) {
            const int end = std::min(steps, first + kStretch);
            QRectF stretch;
            for (int step = first; step < end; ++step)
                for (const double across : {14.0, 22.0})
                    for (const double side : {1.0, -1.0})
                        stretch |= placeAt(step, across, side);
            covers.clear();
            for (const QList<QRectF> *list : {&nearPlaced, &nearSymbols})
                for (const QRectF &r : *list)
                    if (diagramBoxesOverlap(r, stretch))
                        covers << r;
            crossing.clear();
            for (const qsizetype i : std::as_const(nearLines))
                if (diagramBoxesOverlap(lineBoxes[i], stretch))
                    crossing << i;
            // The same tests, asked only of what the grid files near the stretch; of the lines
            // only those that pass through the stretch (a pixel wider) can cross one of its places.
            if (grid) {
                const QRectF wider = stretch.adjusted(-1, -1, 1, 1);
                grid->visit(stretch, [&](int index) {
                    const bool symbol = index < symbols.size();
                    const qsizetype line = index - symbols.size();
                    const QRectF &box = symbol ? symbols[index] : lineBoxes[line];
                    if ((!symbol && line == k) || !diagramBoxesOverlap(box, reach) || !diagramBoxesOverlap(box, stretch))
                        return;
                    if (symbol)
                        covers << box;
                    else if (diagramSegmentMeetsBox(allEnds[line].end, allEnds[line].centre, wider))
                        crossing << line;
                });
            }
            for (int step = first; step < end; ++step) {
                for (const double across : {14.0, 22.0}) {
                    for (const double side : {1.0, -1.0}) {
                        const QRectF rect = placeAt(step, across, side);
                        probe.add(rect);
                        const auto covered = [&](const QRectF &r) { return diagramBoxesOverlap(r, rect); };
                        if (std::any_of(covers.begin(), covers.end(), covered))
                            continue;
                        if (!fallback)
                            fallback = rect;
                        if (std::none_of(crossing.begin(), crossing.end(), [&](qsizetype i) {
                                return diagramSegmentCrossesRect(allEnds[i].end, allEnds[i].centre, rect);
                            }))
                            return rect;
                    }
                }
            }
        }
        return fallback.value_or(chosen);
    };

    QHash<QString, std::pair<QRectF, QRectF>> out;
    out.reserve(centres.size());
    for (qsizetype k = 0; k < allEnds.size(); ++k) {
        const End &e = allEnds[k];
        DiagramLabelCache::Key key{e.text, {e.end, e.centre}};
        std::optional<QRectF> chosen = cache ? cache->reuse(k, key) : std::nullopt;
        if (!chosen) {
            DiagramLabelCache::Probe probe;
            chosen = place(k, probe);
            if (cache)
                cache->store(k, std::move(key), std::move(probe), *chosen);
        }
        placed << *chosen;
        auto &pair = out[e.relation->id];
        (e.fromEnd ? pair.first : pair.second) = *chosen;
    }
    return out;
}

std::pair<QString, QString> erCardinalityTexts(const ErRelation &r)
{
    const QString from = r.fromCard == ErCardinality::one ? QStringLiteral("1") : QStringLiteral("n");
    QString to = QStringLiteral("1");
    if (r.toCard == ErCardinality::many)
        to = r.fromCard == ErCardinality::many ? QStringLiteral("m") : QStringLiteral("n");
    return {from, to};
}

QList<LineDrawing> erChenLines(const ErDiagramDocument &document, const ErChenLineOptions &options)
{
    QList<LineDrawing> out;
    ErChenLineCache *cache = options.cache;
    // Each drawing from its inputs, or as the last pass drew it from the same inputs.
    const auto reuse = [](auto *lines, const QString &id, auto draw, auto... inputs) {
        return lines ? lines->draw(id, inputs..., draw) : draw();
    };
    const QHash<QString, std::pair<QRectF, QRectF>> cards =
        options.cardsOnly ? erCardinalityLabelRects(document, cache ? &cache->labels : nullptr,
                                                    cache ? &cache->obstacles : nullptr)
                          : QHash<QString, std::pair<QRectF, QRectF>>();
    if (!options.cardsOnly) {
        // An entity's connectors are one drawing: they move together, and the board carries
        // one scene node for them instead of one a connector.
        const QColor connector = options.dark ? QColor(0x9E, 0x9E, 0x9E) : QColor(0x61, 0x61, 0x61);
        for (const ErEntity &e : document.entities) {
            if (e.attributes.isEmpty())
                continue;
            const auto draw = [&] {
                LineDrawing connectors{e.id + u'#', {}};
                connectors.shapes.reserve(e.attributes.size());
                for (const ErAttribute &a : e.attributes) {
                    const QPointF oval = e.position + a.offset + QPointF(a.size().width() / 2, a.size().height() / 2);
                    connectors.shapes << LineShape::stroke({e.center(), oval}, connector, 1.4, Qt::FlatCap);
                }
                return connectors;
            };
            out << reuse(cache ? &cache->connectors : nullptr, e.id, draw, e.center(), e.position, e.attributes,
                         connector);
        }
    }
    const EntityIndex index(document);
    for (const ErRelation &r : document.relations) {
        const bool highlighted = options.highlightIds.contains(r.id);
        const bool selected = options.selectedId == r.id;
        // The labels' places hold their line ends already.
        if (options.cardsOnly && index.joins(r)) {
            const bool active = highlighted || selected;
            const QColor text = active ? kAccent : options.dark ? QColor(0xFA, 0xFA, 0xFA) : QColor(0, 0, 0, 222);
            const QColor background = options.dark ? QColor(0x1A, 0x1A, 0x1A, 242) : QColor(255, 255, 255, 242);
            const auto [fromText, toText] = erCardinalityTexts(r);
            const auto rects = cards.value(r.id);
            const auto draw = [&] {
                LineDrawing labels{r.id, {}};
                for (const auto &[rect, label] :
                     {std::pair(rects.first, fromText), std::pair(rects.second, toText)})
                    labels.shapes << LineShape::label(rect, 4, background, label, text, kCardPixelSize,
                                                      QFont::ExtraBold);
                return labels;
            };
            out << reuse(cache ? &cache->cards : nullptr, r.id, draw, rects.first, rects.second, fromText, toText,
                         text, background);
            continue;
        }
        const auto from = index.lineEnd(r, true);
        const auto to = index.lineEnd(r, false);
        if (options.cardsOnly || !from || !to)
            continue;
        const QPointF centre = index.diamondCenter(r);
        QColor color = options.dark ? QColor(0xBD, 0xBD, 0xBD) : QColor(0x42, 0x42, 0x42);
        if (highlighted)
            color = options.highlightColor.value_or(kHighlight);
        else if (selected)
            color = kAccent;
        const double width = highlighted || selected ? 2.4 : 1.5;
        const auto draw = [&] {
            return LineDrawing{r.id,
                               {LineShape::stroke({*from, centre}, color, width, Qt::FlatCap),
                                LineShape::stroke({centre, *to}, color, width, Qt::FlatCap)}};
        };
        out << reuse(cache ? &cache->relations : nullptr, r.id, draw, *from, centre, *to, color, width);
    }
    if (cache) {
        cache->connectors.finish();
        cache->relations.finish();
        cache->cards.finish();
    }
    if (!options.cardsOnly && options.rubberStart && options.rubberEnd) {
        QColor c = kAccent;
        c.setAlphaF(0.9f);
        out << LineDrawing{QStringLiteral("#rubber"),
                           {LineShape::stroke({*options.rubberStart, *options.rubberEnd}, c, 2, Qt::SquareCap)}};
    }
    return out;
}
