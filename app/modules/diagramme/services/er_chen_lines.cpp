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
// A cardinality label keeps other lines half as far again off as its own line (where lines
// fan out of one point, a label only a little nearer its own reads as either's), the own
// distance counted up to kOwnRoom.
constexpr double kOwnRoom = 24;
constexpr double kLead = 1.5;
constexpr double kLeadRoom = kOwnRoom * kLead;
// How far a label's places reach from its line.
constexpr double kPlaceReach = 56;
// The places along a line within this many steps (of 10) of its end are searched first.
constexpr int kNearEndSteps = 18;
// How far from its line a line can come near one of a label's places.
constexpr double kLineReach = kPlaceReach + kLeadRoom;

} // namespace

void ErChenIndex::update(const ErDiagramDocument &document)
{
    const auto sameIds = [](const QStringList &kept, const auto &list, auto id) {
        if (kept.size() != list.size())
            return false;
        for (qsizetype i = 0; i < list.size(); ++i)
            if (!diagramSameText(kept[i], id(list[i])))
                return false;
        return true;
    };
    if (sameIds(m_entityIds, document.entities, [](const ErEntity &e) -> const QString & { return e.id; })
        && sameIds(m_fromIds, document.relations, [](const ErRelation &r) -> const QString & { return r.fromEntityId; })
        && sameIds(m_toIds, document.relations, [](const ErRelation &r) -> const QString & { return r.toEntityId; })
        && sameIds(m_relationIds, document.relations, [](const ErRelation &r) -> const QString & { return r.id; }))
        return;
    ++m_rebuilds;
    QHash<QString, int> byId;
    m_entityIds.clear();
    for (int i = 0; i < int(document.entities.size()); ++i) {
        m_entityIds << document.entities[i].id;
        if (!byId.contains(document.entities[i].id))
            byId.insert(document.entities[i].id, i);
    }
    m_relationIds.clear();
    m_fromIds.clear();
    m_toIds.clear();
    m_from.clear();
    m_to.clear();
    // The ends by entity: only labels and lines at one entity come close to each other.
    QHash<int, QList<End>> byEntity;
    QList<int> order;
    for (qsizetype r = 0; r < document.relations.size(); ++r) {
        const ErRelation &relation = document.relations[r];
        m_relationIds << relation.id;
        m_fromIds << relation.fromEntityId;
        m_toIds << relation.toEntityId;
        m_from << byId.value(relation.fromEntityId, -1);
        m_to << byId.value(relation.toEntityId, -1);
        if (m_from.last() < 0 || m_to.last() < 0)
            continue;
        for (const bool fromEnd : {true, false}) {
            const int entity = fromEnd ? m_from.last() : m_to.last();
            auto it = byEntity.find(entity);
            if (it == byEntity.end()) {
                order << entity;
                it = byEntity.insert(entity, {});
            }
            *it << End{r, fromEnd};
        }
    }
    m_lines = QList<std::optional<KeptLine>>(document.relations.size());
    m_ends.clear();
    m_endIds.clear();
    for (const int entity : std::as_const(order)) {
        for (const End &e : byEntity.value(entity)) {
            m_ends << e;
            m_endIds << document.relations[e.relation].id + (e.fromEnd ? u'<' : u'>');
        }
    }
}

namespace {

// Whether the segment a-b comes nearer the box than `margin` (for a margin of 0: meets it). The
// room a label keeps to other lines is a distance, so a line past a corner of the box grown by
// the margin keeps it.
bool segmentWithin(QPointF a, QPointF b, const QRectF &box, double margin)
{
    if (margin <= 0)
        return diagramSegmentCrossesRect(a, b, box);
    return diagramSegmentCrossesRect(a, b, box.adjusted(-margin, -margin, margin, margin))
           && diagramSegmentGap(a, b, box) < margin;
}

// How far a label of that size sits off its line to its centre: its nearest corner or edge
// keeps the gap every close label keeps to its own line, whatever the line's slope.
double besideOffset(QPointF end, QPointF centre, QSizeF size)
{
    const DiagramLineLabel close(0, 2, 0, 1);
    const QPointF at = close.position(end, centre, size);
    return std::hypot(at.x() - end.x(), at.y() - end.y());
}

} // namespace

QPointF erCardinalityLabelCentre(QPointF end, QPointF centre, QSizeF size)
{
    const QPointF v = centre - end;
    const double length = std::hypot(v.x(), v.y());
    if (length < 1)
        return end + QPointF(12, -16);
    const QPointF along = v / length * 22;
    const QPointF across = QPointF(-v.y() / length, v.x() / length) * besideOffset(end, centre, size);
    return end + along + across;
}

std::optional<ErChenIndex::Line> ErChenIndex::line(const ErDiagramDocument &document, qsizetype relation)
{
    const ErEntity *from = entity(document, relation, true);
    const ErEntity *to = entity(document, relation, false);
    if (!from || !to)
        return std::nullopt;
    const ErRelation &r = document.relations[relation];
    std::optional<KeptLine> &kept = m_lines[relation];
    if (kept && diagramSamePoint(kept->from, from->position) && diagramSamePoint(kept->to, to->position)
        && kept->diamond.has_value() == r.diamondPosition.has_value()
        && (!r.diamondPosition || diagramSamePoint(*kept->diamond, *r.diamondPosition)) && kept->fromSide == r.fromSide
        && kept->toSide == r.toSide)
        return kept->line;
    const QPointF centre = r.diamondPosition ? *r.diamondPosition
                                                   + QPointF(ErRelation::kDiamondWidth / 2, ErRelation::kDiamondHeight / 2)
                                             : (from->center() + to->center()) / 2;
    kept = KeptLine{from->position, to->position, r.diamondPosition, r.fromSide, r.toSide,
                    Line{centre, erLineEnd(from->rect(), centre, r.fromSide), erLineEnd(to->rect(), centre, r.toSide)}};
    return kept->line;
}

namespace {

// The label boxes by relationship index (none for a relationship missing an entity).
QList<std::optional<std::pair<QRectF, QRectF>>> cardinalityLabelRects(const ErDiagramDocument &document,
                                                                      DiagramLabelCache *cache, ErChenIndex *kept,
                                                                      const std::function<bool(const QRectF &)> &shows = {},
                                                                      bool moving = false,
                                                                      ErChenLineCache::Rest *rest = nullptr)
{
    struct End {
        const ErRelation *relation;
        bool fromEnd;
        QPointF end;
        QPointF centre;
        QString text;
    };
    ErChenIndex fresh;
    ErChenIndex &index = kept ? *kept : fresh;
    index.update(document);
    DiagramBoxGrid *grid = kept ? &kept->obstacles : nullptr;
    // Each relationship's ends and centre found once.
    QList<std::optional<ErChenIndex::Line>> ends;
    ends.reserve(document.relations.size());
    QList<QPointF> centres;
    for (qsizetype r = 0; r < document.relations.size(); ++r) {
        ends << index.line(document, r);
        if (ends.last())
            centres << ends.last()->centre;
    }
    // Three texts at most: their boxes are measured once.
    QHash<QString, QSizeF> sizes;
    const auto rectAt = [&sizes](QPointF centre, const QString &text) {
        auto size = sizes.find(text);
        if (size == sizes.end())
            size = sizes.insert(text, lineLabelRect({}, text, kCardPixelSize, QFont::ExtraBold).size());
        return QRectF(centre - QPointF(size->width() / 2, size->height() / 2), *size);
    };
    // Each relationship's two texts, found once.
    QList<std::pair<QString, QString>> texts;
    texts.reserve(document.relations.size());
    for (const ErRelation &r : document.relations)
        texts << erCardinalityTexts(r);
    const auto textOf = [&texts](const ErChenIndex::End &e) -> const QString & {
        return e.fromEnd ? texts[e.relation].first : texts[e.relation].second;
    };
    // While a drag runs nothing is searched: a label whose line and text stayed since the last
    // drawing at rest is drawn where that drawing put it, one whose line moved at its first
    // place beside the line. The cache is left alone, so the next drawing at rest takes in
    // every change since the one before and places the labels as from scratch.
    const QList<ErChenIndex::End> &indexEnds = index.ends();
    if (moving && cache && rest && rest->rebuilds == index.rebuilds() && rest->ends.size() == indexEnds.size()) {
        QList<std::optional<std::pair<QRectF, QRectF>>> out(document.relations.size());
        for (qsizetype k = 0; k < indexEnds.size(); ++k) {
            const ErChenIndex::End &e = indexEnds[k];
            const ErChenIndex::Line &at = *ends[e.relation];
            const QPointF end = e.fromEnd ? at.from : at.to;
            const QString &text = textOf(e);
            const auto &[restEnd, restCentre] = rest->ends[k];
            const bool stayed = diagramSamePoint(restEnd, end) && diagramSamePoint(restCentre, at.centre) && diagramSameText(rest->texts[k], text);
            auto &pair = out[e.relation];
            if (!pair)
                pair.emplace();
            (e.fromEnd ? pair->first : pair->second) =
                stayed ? rest->rects[k] : rectAt(erCardinalityLabelCentre(end, at.centre, rectAt({}, text).size()), text);
        }
        return out;
    }
    QList<End> allEnds;
    allEnds.reserve(indexEnds.size());
    for (const ErChenIndex::End &e : indexEnds) {
        const ErChenIndex::Line &at = *ends[e.relation];
        allEnds << End{&document.relations[e.relation], e.fromEnd, e.fromEnd ? at.from : at.to, at.centre, textOf(e)};
    }
    // What a label must not cover: the entity boxes (their borders included), the attribute
    // ovals, the diamonds and every relationship line but its own.
    QList<QRectF> symbols;
    symbols.reserve(document.entities.size() * 4 + centres.size());
    for (const ErEntity &e : document.entities) {
        symbols << e.rect().adjusted(-3, -3, 3, 3);
        for (const ErAttribute &a : e.attributes)
            symbols << QRectF(e.position + a.offset, a.size());
    }
    const QSizeF diamond(ErRelation::kDiamondWidth, ErRelation::kDiamondHeight);
    for (const QPointF &centre : std::as_const(centres))
        symbols << QRectF(centre - QPointF(diamond.width() / 2, diamond.height() / 2), diamond);
    // The attribute connectors are lines a label keeps off as well, after the ends' lines.
    QList<std::pair<QPointF, QPointF>> connectors;
    for (const ErEntity &e : document.entities)
        for (const ErAttribute &a : e.attributes)
            connectors.append({e.center(), e.position + a.offset + QPointF(a.size().width() / 2, a.size().height() / 2)});
    // Each end's line, shared with its label's key, and with the last pass where it stayed.
    QList<QList<QPointF>> lines;
    lines.reserve(allEnds.size() + connectors.size());
    const QList<QList<QPointF>> last = cache ? cache->lines() : QList<QList<QPointF>>();
    const bool sameEnds = last.size() == allEnds.size() + connectors.size();
    for (qsizetype k = 0; k < allEnds.size(); ++k) {
        const End &e = allEnds[k];
        const auto stayed = [&](const QList<QPointF> &line) {
            return line.size() == 2 && line[0].x() == e.end.x() && line[0].y() == e.end.y()
                   && line[1].x() == e.centre.x() && line[1].y() == e.centre.y();
        };
        if (sameEnds && stayed(last[k]))
            lines << last[k];
        else
            lines.append({e.end, e.centre});
    }
    for (qsizetype c = 0; c < connectors.size(); ++c) {
        const auto [a, b] = connectors[c];
        const QList<QPointF> &kept = sameEnds ? last[allEnds.size() + c] : QList<QPointF>();
        if (kept.size() == 2 && kept[0] == a && kept[1] == b)
            lines << kept;
        else
            lines.append({a, b});
    }
    // Line i's two points: an end's line, then a connector.
    QList<std::pair<QPointF, QPointF>> segments;
    segments.reserve(allEnds.size() + connectors.size());
    for (const End &e : std::as_const(allEnds))
        segments.append({e.end, e.centre});
    segments.append(connectors);
    const auto segment = [&segments](qsizetype i) -> const std::pair<QPointF, QPointF> & { return segments.at(i); };
    if (cache)
        cache->begin(index.endIds(), symbols, lines);

    // Each line's box, a pixel wider: a line on a place's border crosses it.
    QList<QRectF> lineBoxes;
    lineBoxes.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        lineBoxes << QRectF(segment(i).first, segment(i).second).normalized().adjusted(-1, -1, 1, 1);
    // The symbols, then the lines, by cell.
    if (grid)
        grid->update(symbols + lineBoxes);
    QList<QRectF> placed;
    placed.reserve(allEnds.size());
    // Every place of an end's label lies near its line, and only what lies there can meet one.
    const auto reachOf = [](const End &e) {
        return QRectF(e.end, e.centre).normalized().adjusted(-kPlaceReach, -kPlaceReach, kPlaceReach, kPlaceReach);
    };
    // The place of the label of end `k`, with every place its search tested.
    const auto place = [&](qsizetype k, DiagramLabelCache::Probe &probe) {
        const End &e = allEnds[k];
        const QPointF v = e.centre - e.end;
        const double length = std::hypot(v.x(), v.y());
        const QSizeF size = rectAt({}, e.text).size();
        QRectF chosen = rectAt(erCardinalityLabelCentre(e.end, e.centre, size), e.text);
        if (length < 1)
            return chosen;
        const QPointF unit = v / length;
        const QPointF normal(-unit.y(), unit.x());
        const QRectF reach = reachOf(e);
        // A line may come nearer a place than its own line from a little farther off.
        const QRectF lineReach = reach.adjusted(-kLeadRoom, -kLeadRoom, kLeadRoom, kLeadRoom);
        // With a grid, the symbols and lines are looked up near each stretch below.
        QList<QRectF> nearSymbols;
        QList<qsizetype> nearLines;
        if (!grid) {
            for (const QRectF &symbol : std::as_const(symbols))
                if (diagramBoxesOverlap(symbol, reach))
                    nearSymbols << symbol;
            for (qsizetype i = 0; i < lineBoxes.size(); ++i)
                if (i != k && diagramBoxesOverlap(lineBoxes[i], lineReach))
                    nearLines << i;
        }
        QList<QRectF> nearPlaced;
        for (const QRectF &other : std::as_const(placed))
            if (diagramBoxesOverlap(other, reach))
                nearPlaced << other;
        // Further along the line and a little further off it, on either side, then once more
        // further off (a line between an entity and a diamond close by): first within some 200
        // of the line's end (where a reader looks for it; a drag step re-placing a label of a
        // long line then tests a few places, not the whole line), then on to the diamond; where every such place touches a line, the first that at least covers no
        // symbol and no label. The places are tested a stretch of the line at a time against
        // what lies near that stretch (a long line has many places and much near it).
        constexpr int kStretch = 5;
        const double farthest = std::max(22.0, length - 30);
        int steps = 0;
        while (22.0 + 10.0 * steps <= farthest)
            ++steps;
        // Beside the line (its box clear of it) or a little farther off.
        const double beside = besideOffset(e.end, e.centre, size);
        const auto placeAt = [&](int step, double further, double side) {
            const QPointF centre = e.end + unit * (22.0 + 10.0 * step) + normal * (beside + further) * side;
            return QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size);
        };
        std::optional<QRectF> fallback, clear, loose;
        QList<QRectF> covers;
        QList<qsizetype> crossing;
        static const QList<QList<double>> kRings{{0.0, 8.0}, {16.0}};
        // Once no ring has a place, the whole line again, nearer its own line than other labels
        // sit: where lines fan out of one point, the wedge beside a line may be too narrow for a
        // label at the usual gap to keep the others half as far again off.
        static const QList<double> kHug{-2.0};
        // The stretches in search order: by range along the line, then ring, then along.
        struct Stretch {
            int first, end;
            const QList<double> *rings;
        };
        QList<Stretch> order;
        const int nearSteps = std::min(steps, kNearEndSteps);
        for (const QList<const QList<double> *> &rings : {QList{&kRings[0], &kRings[1]}, QList{&kHug}})
            for (const auto &[from, to] : {std::pair(0, nearSteps), std::pair(nearSteps, steps)})
                for (const QList<double> *ring : rings)
                    for (int first = from; first < to; first += kStretch)
                        order.append({first, std::min(to, first + kStretch), ring});
        for (const Stretch &at : std::as_const(order)) {
            const QList<double> &rings = *at.rings;
            const int first = at.first, end = at.end;
            QRectF stretch;
            for (int step = first; step < end; ++step)
                for (const double further : rings)
                    for (const double side : {1.0, -1.0})
                        stretch |= placeAt(step, further, side);
            // The lines within a label's lead room of one of its places.
            const QRectF room = stretch.adjusted(-kLeadRoom, -kLeadRoom, kLeadRoom, kLeadRoom);
            covers.clear();
            for (const QList<QRectF> *list : {&nearPlaced, &nearSymbols})
                for (const QRectF &r : *list)
                    if (diagramBoxesOverlap(r, stretch))
                        covers << r;
            crossing.clear();
            for (const qsizetype i : std::as_const(nearLines))
                if (diagramBoxesOverlap(lineBoxes[i], room))
                    crossing << i;
            // The same tests, asked only of what the grid files near the stretch; of the lines
            // only those that pass through the room (a pixel wider) can cross one of its places
            // or come near it.
            if (grid) {
                const QRectF wider = room.adjusted(-1, -1, 1, 1);
                grid->visit(room, [&](int index) {
                    const bool symbol = index < symbols.size();
                    const qsizetype line = index - symbols.size();
                    if (symbol) {
                        const QRectF &box = symbols[index];
                        if (diagramBoxesOverlap(box, reach) && diagramBoxesOverlap(box, stretch))
                            covers << box;
                    } else if (line != k && diagramBoxesOverlap(lineBoxes[line], lineReach)
                               && diagramBoxesOverlap(lineBoxes[line], room)
                               && diagramSegmentMeetsBox(segment(line).first, segment(line).second, wider)) {
                        crossing << line;
                    }
                });
            }
            for (int step = first; step < end; ++step) {
                for (const double further : rings) {
                    for (const double side : {1.0, -1.0}) {
                        const QRectF rect = placeAt(step, further, side);
                        probe.add(rect);
                        const auto covered = [&](const QRectF &r) { return diagramBoxesOverlap(r, rect); };
                        if (std::any_of(covers.begin(), covers.end(), covered)) {
                            probe.addTested(rect, stretch, -1);
                            continue;
                        }
                        // The place grown by its lead over its own line's distance: another line
                        // in it lies not plainly farther (a reader may take the label for that
                        // line's).
                        const double own = std::min(kOwnRoom, diagramSegmentGap(e.end, e.centre, rect));
                        const double lead = own * kLead;
                        const QRectF ownRoom = rect.adjusted(-lead, -lead, lead, lead);
                        probe.addLineRoom(ownRoom);
                        if (!fallback)
                            fallback = rect;
                        // Every line counted that comes within the margin, on the place and in
                        // its room: a later pass then knows whether a moved line changed this
                        // place's answer. The tested area is the place grown by the margin.
                        const auto count = [&](double margin) {
                            const int n = int(std::count_if(crossing.begin(), crossing.end(), [&](qsizetype i) {
                                return segmentWithin(segment(i).first, segment(i).second, rect, margin);
                            }));
                            probe.addTested(rect.adjusted(-margin, -margin, margin, margin), room, n);
                            return n;
                        };
                        if (count(0) > 0)
                            continue;
                        if (!clear)
                            clear = rect;
                        if (count(lead) == 0)
                            return rect;
                        // Another line as near as its own but for a few units still reads as
                        // beside it, where no place keeps them all farther.
                        if (!loose && own > 4 && count(own - 4) == 0)
                            loose = rect;
                    }
                }
            }
        }
        // Where every place lies as near another line: the first no line crosses, one that keeps
        // them a little farther first.
        return loose ? *loose : clear ? *clear : fallback.value_or(chosen);
    };

    // Whether the search for a label (by its key's line) counts another end's line at a place
    // it tested: the line passes near its own and within the place's margin (the tested area is
    // the label's box grown by it).
    const DiagramLabelCache::Crossing crossing = [&rectAt](const QList<QPointF> &line, const DiagramLabelCache::Key &key,
                                                           const DiagramLabelCache::Probe::Tested &tested) {
        if (line.size() != 2 || key.line.size() != 2)
            return true;
        const QRectF box = QRectF(line[0], line[1]).normalized().adjusted(-1, -1, 1, 1);
        const QRectF reach = QRectF(key.line[0], key.line[1]).normalized().adjusted(-kLineReach, -kLineReach, kLineReach,
                                                                                    kLineReach);
        if (!diagramBoxesOverlap(box, reach) || !diagramBoxesOverlap(box, tested.near))
            return false;
        const double margin = (tested.place.width() - rectAt({}, key.text).width()) / 2;
        return segmentWithin(line[0], line[1], tested.place.adjusted(margin, margin, -margin, -margin), margin);
    };
    QList<std::optional<std::pair<QRectF, QRectF>>> out(document.relations.size());
    for (qsizetype k = 0; k < allEnds.size(); ++k) {
        const End &e = allEnds[k];
        DiagramLabelCache::Key key{e.text, lines[k]};
        std::optional<QRectF> chosen;
        // A label far off what shows waits there until it comes near (a drag step then places
        // only the labels on screen); the cache places it once it is asked for again. One whose
        // last place shows is placed now: it would stay drawn where its line no longer is.
        if (cache && shows && !shows(reachOf(e))) {
            chosen = cache->keep(k);
            if (chosen && shows(*chosen))
                chosen.reset();
        } else if (cache)
            chosen = cache->reuse(k, key, {}, crossing);
        if (!chosen) {
            DiagramLabelCache::Probe probe;
            chosen = place(k, probe);
            if (cache)
                cache->store(k, std::move(key), std::move(probe), *chosen);
        }
        placed << *chosen;
        auto &pair = out[e.relation - document.relations.constData()];
        if (!pair)
            pair.emplace();
        (e.fromEnd ? pair->first : pair->second) = *chosen;
    }
    if (rest) {
        rest->rebuilds = index.rebuilds();
        rest->ends.resize(allEnds.size());
        rest->texts.resize(allEnds.size());
        for (qsizetype k = 0; k < allEnds.size(); ++k) {
            rest->ends[k] = {allEnds[k].end, allEnds[k].centre};
            rest->texts[k] = allEnds[k].text;
        }
        rest->rects = placed;
    }
    return out;
}

} // namespace

QHash<QString, std::pair<QRectF, QRectF>> erCardinalityLabelRects(const ErDiagramDocument &document,
                                                                  DiagramLabelCache *cache, ErChenIndex *index)
{
    const auto rects = cardinalityLabelRects(document, cache, index);
    QHash<QString, std::pair<QRectF, QRectF>> out;
    out.reserve(rects.size());
    for (qsizetype i = 0; i < rects.size(); ++i)
        if (rects[i])
            out.insert(document.relations[i].id, *rects[i]);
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
    out.reserve(document.entities.size() + document.relations.size() + 1);
    ErChenLineCache *cache = options.cache;
    // Each drawing from its inputs, or as the last pass drew it from the same inputs.
    const auto reuse = [](auto *lines, const QString &id, auto draw, const auto &...inputs) {
        return lines ? lines->draw(id, inputs..., draw) : draw();
    };
    ErChenIndex fresh;
    ErChenIndex &index = cache ? cache->index : fresh;
    const auto cards = options.cardsOnly ? cardinalityLabelRects(document, cache ? &cache->labels : nullptr,
                                                                 cache ? &cache->index : nullptr, options.shows,
                                                                 options.moving, cache ? &cache->rest : nullptr)
                                         : QList<std::optional<std::pair<QRectF, QRectF>>>();
    index.update(document);
    if (!options.cardsOnly) {
        // An entity's connectors are one drawing: they move together, and the board carries
        // one scene node for them instead of one a connector.
        const QColor connector = options.dark ? QColor(0x9E, 0x9E, 0x9E) : QColor(0x61, 0x61, 0x61);
        for (qsizetype at = 0; at < document.entities.size(); ++at) {
            const ErEntity &e = document.entities[at];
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
    const QColor plainText = options.dark ? QColor(0xFA, 0xFA, 0xFA) : QColor(0, 0, 0, 222);
    const QColor background = options.dark ? QColor(0x1A, 0x1A, 0x1A, 242) : QColor(255, 255, 255, 242);
    const QColor plainLine = options.dark ? QColor(0xBD, 0xBD, 0xBD) : QColor(0x42, 0x42, 0x42);
    for (qsizetype i = 0; i < document.relations.size(); ++i) {
        const ErRelation &r = document.relations[i];
        const bool highlighted = !options.highlightIds.isEmpty() && options.highlightIds.contains(r.id);
        const bool selected = options.selectedId == r.id;
        const bool joins = index.entity(document, i, true) && index.entity(document, i, false);
        // The labels' places hold their line ends already.
        if (options.cardsOnly && joins) {
            const bool active = highlighted || selected;
            const QColor &text = active ? kAccent : plainText;
            const auto rects = cards[i].value_or(std::pair<QRectF, QRectF>());
            const auto draw = [&] {
                const auto [fromText, toText] = erCardinalityTexts(r);
                LineDrawing labels{r.id, {}};
                for (const auto &[rect, label] :
                     {std::pair(rects.first, fromText), std::pair(rects.second, toText)})
                    labels.shapes << LineShape::label(rect, 4, background, label, text, kCardPixelSize,
                                                      QFont::ExtraBold);
                return labels;
            };
            // The texts follow from the cardinalities, which compare at once.
            out << reuse(cache ? &cache->cards : nullptr, r.id, draw, rects.first, rects.second, r.fromCard, r.toCard,
                         text, background);
            continue;
        }
        if (options.cardsOnly || !joins)
            continue;
        const auto [centre, from, to] = *index.line(document, i);
        QColor color = plainLine;
        if (highlighted)
            color = options.highlightColor.value_or(kHighlight);
        else if (selected)
            color = kAccent;
        const double width = highlighted || selected ? 2.4 : 1.5;
        const auto draw = [&] {
            return LineDrawing{r.id,
                               {LineShape::stroke({from, centre}, color, width, Qt::FlatCap),
                                LineShape::stroke({centre, to}, color, width, Qt::FlatCap)}};
        };
        out << reuse(cache ? &cache->relations : nullptr, r.id, draw, from, centre, to, color, width);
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
