/*
 * Turns ER documents into JSON and back, and works out where boxes, ovals, diamonds and lines lie.
 * Reading runs from the document down to its entities, attributes and relations, and each toJson
 * leaves out optional values that fromJson restores by their absence. Ovals are stored relative to
 * their entity and diamonds may have no stored place, so both follow when an entity moves.
 * Relations refer to entities by id only, so code that follows one must cope with an id that finds
 * nothing. clearErAttributeOvals moves ovals against the lines as they stand, so entities,
 * diamonds and sides must be in place before it runs.
 */
#include "modules/diagramme/models/er_models.h"

#include "modules/diagramme/models/diagram_json_read.h"

#include <QLineF>
#include <QtMath>

#include <algorithm>

#include <cmath>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;
using namespace diagram_json;

QString erCardinalityName(ErCardinality c)
{
    return c == ErCardinality::one ? QStringLiteral("one") : QStringLiteral("many");
}

namespace ErCardinalityX {

QString zu(ErCardinality from, ErCardinality to)
{
    const QString first = from == ErCardinality::one ? QStringLiteral("1") : QStringLiteral("n");
    QString second = QStringLiteral("1");
    // The second letter depends on the first: "n" is already taken when both ends are many, so
    // that pair reads "n zu m", while one to many reads "1 zu n".
    if (to == ErCardinality::many)
        second = from == ErCardinality::many ? QStringLiteral("m") : QStringLiteral("n");
    return first + QStringLiteral(" zu ") + second;
}

} // namespace ErCardinalityX

namespace {

// A missing key and an unknown word both end at def, since an empty optional equals neither name.
ErCardinality cardinality(const ordered_json &j, const char *key, ErCardinality def)
{
    const std::optional<QString> name = optionalText(j, key);
    if (name == QLatin1String("one"))
        return ErCardinality::one;
    if (name == QLatin1String("many"))
        return ErCardinality::many;
    return def;
}

std::optional<DiagramNesw> side(const ordered_json &j, const char *key)
{
    if (const std::optional<QString> name = optionalText(j, key))
        return diagramNeswFromName(*name);
    return std::nullopt;
}

// Places the ovals in rows of three, in list order, centred on x = 65, the middle of the box.
// Three ovals below the box get centres at x = -65, 65 and 195 and tops at y = 98, 84 and 98: the
// outer ones lie 14 further from the box, which bends the row into an arc. Two ovals stand at x =
// -20 and 150, both with the 14.
void placeAttributeFan(QList<ErAttribute *> group, bool keySide)
{
    for (qsizetype start = 0; start < group.size(); start += 3) {
        const auto row = static_cast<int>(start / 3);
        const auto n = static_cast<int>(qMin<qsizetype>(3, group.size() - start));
        const double spread = n == 1 ? 0 : n == 2 ? 170 : 260;
        // Both fans start 36 away from the box: a key oval spans -72 to -36 above the top edge at
        // 0, and the others begin at 84 under the bottom edge at 48. Each further row lies 50 out,
        // the oval height of 36 plus a gap of 14.
        const double base = keySide ? -72.0 - 50.0 * row : 84.0 + 50.0 * row;
        for (int j = 0; j < n; ++j) {
            ErAttribute &a = *group[start + j];
            // A single oval needs its own case, as n - 1 would divide by zero.
            const double t = n == 1 ? 0 : double(j) / (n - 1) - 0.5;
            const double centerX = 65 + t * spread;
            const double lift = n == 1 ? 0 : std::abs(t) * 28;
            // The fan is reckoned in centres but offset is a top-left corner, hence half the width
            // comes off. The y value is a top edge already.
            a.offset = QPointF(centerX - a.size().width() / 2, keySide ? base - lift : base + lift);
        }
    }
}

} // namespace

// --- Attributes ------------------------------------------------------------------------------

QSizeF ErAttribute::size() const
{
    // The width is estimated from the character count: "id" gives 42 and is raised to 64, ten
    // characters give 98, and from 16 characters on it stays at 140. Renaming an attribute
    // therefore changes its width while its left edge stays put.
    return {qBound(64.0, 7.0 * name.size() + 28, 140.0), kHeight};
}

bool ErAttribute::isKeyLike() const
{
    if (isPrimaryKey)
        return true;
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return false;
    const QString lower = trimmed.toLower();
    // Compared in lower case, so "ID" and "KUNDE_ID" count as well.
    if (lower == QLatin1String("id") || lower.endsWith(QLatin1String("_id")))
        return true;
    return trimmed.size() >= 3 && trimmed.endsWith(QLatin1String("Id"));
}

ordered_json ErAttribute::toJson() const
{
    ordered_json j = ordered_json::object();
    j["name"] = name;
    j["isPrimaryKey"] = isPrimaryKey;
    j["offset"] = offsetToJson(offset);
    // Written only when false; fromJson reads a missing key as true.
    if (!nameStated)
        j["nameStated"] = false;
    return j;
}

ErAttribute ErAttribute::fromJson(const ordered_json &j)
{
    ErAttribute a;
    a.name = text(j, "name", QStringLiteral("attr"));
    a.isPrimaryKey = boolean(j, "isPrimaryKey");
    a.offset = diagram_json::offset(j, "offset");
    a.nameStated = !j.contains("nameStated") || boolean(j, "nameStated");
    return a;
}

// --- Entities --------------------------------------------------------------------------------

ErEntity::ErEntity(QString id, QString name, QPointF position, std::optional<QList<ErAttribute>> attributes)
    : id(std::move(id)), name(std::move(name)), position(position)
{
    // A list that is present but empty leaves the entity without attributes; only nullopt brings
    // the default key. The parameter hides the member of the same name, hence this->.
    if (attributes)
        this->attributes = *attributes;
    else
        this->attributes = {ErAttribute{QStringLiteral("id"), true, QPointF(-20, -56)}};
}

// Starts from the box itself, so the result contains it even when there are no ovals. With only
// the default key at (-20, -56), 64 wide, it runs from (-20, -56) to (130, 48).
QRectF ErEntity::localOccupiedRect() const
{
    double left = 0, top = 0, right = kWidth, bottom = kHeight;
    for (const ErAttribute &a : attributes) {
        left = qMin(left, a.offset.x());
        top = qMin(top, a.offset.y());
        right = qMax(right, a.offset.x() + a.size().width());
        bottom = qMax(bottom, a.offset.y() + ErAttribute::kHeight);
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// Overwrites every offset, including ones set by hand. The two lists hold pointers into
// attributes, which must not grow or shrink until both fans are placed.
void ErEntity::layoutAttributes()
{
    QList<ErAttribute *> keys, others;
    for (ErAttribute &a : attributes)
        (a.isKeyLike() ? keys : others).append(&a);
    placeAttributeFan(keys, true);
    placeAttributeFan(others, false);
}

ordered_json ErEntity::toJson() const
{
    ordered_json j = ordered_json::object();
    j["id"] = id;
    j["name"] = name;
    j["position"] = offsetToJson(position);
    j["attributes"] = list(attributes);
    return j;
}

// Accepts attributes as objects or as bare strings; items of other kinds are skipped. Bare strings
// carry no place, so their presence has the whole entity laid out again.
ErEntity ErEntity::fromJson(const ordered_json &j)
{
    const QString id = requiredText(j, "id");
    const QString name = text(j, "name", QStringLiteral("Entität"));
    const QPointF position = diagram_json::offset(j, "position");
    const ordered_json *items = array(j, "attributes");
    // Only a missing list gets the default key: an empty one is the learner's own and must read
    // back as it was saved.
    ErEntity e(id, name, position, items ? std::optional(QList<ErAttribute>{}) : std::nullopt);
    bool legacy = false;
    if (items) {
        for (const ordered_json &item : *items) {
            if (item.is_string()) {
                const QString legacyName = checkedText(item, "attributes");
                // A bare string has no key mark, so only the name "id", in whatever case, makes it
                // the primary key.
                e.attributes.append({legacyName, legacyName.toLower() == QLatin1String("id"), QPointF()});
                legacy = true;
            } else if (item.is_object()) {
                e.attributes.append(ErAttribute::fromJson(item));
            }
        }
    }
    // Offsets that are all zero would pile the ovals onto the box's top-left corner, so they count
    // as not laid out. One offset other than zero is enough to keep the saved places. An empty
    // list also passes, but then there is nothing to place.
    bool allAtZero = true;
    for (const ErAttribute &a : std::as_const(e.attributes))
        allAtZero = allAtZero && a.offset.isNull();
    if (!items || legacy || allAtZero)
        e.layoutAttributes();
    return e;
}

// --- Relationships and the document ----------------------------------------------------------

ordered_json ErRelation::toJson() const
{
    ordered_json j = ordered_json::object();
    j["id"] = id;
    j["fromEntityId"] = fromEntityId;
    j["toEntityId"] = toEntityId;
    j["fromCard"] = erCardinalityName(fromCard);
    j["toCard"] = erCardinalityName(toCard);
    j["label"] = label;
    // The diamond's place and the two sides are written only when set, so that an automatic one is
    // still automatic after loading.
    if (diamondPosition)
        j["diamondPosition"] = offsetToJson(*diamondPosition);
    if (fromSide)
        j["fromSide"] = diagramNeswName(*fromSide);
    if (toSide)
        j["toSide"] = diagramNeswName(*toSide);
    if (!labelStated)
        j["labelStated"] = false;
    return j;
}

ErRelation ErRelation::fromJson(const ordered_json &j)
{
    ErRelation r;
    r.id = requiredText(j, "id");
    r.fromEntityId = requiredText(j, "fromEntityId");
    r.toEntityId = requiredText(j, "toEntityId");
    r.fromCard = cardinality(j, "fromCard", ErCardinality::one);
    r.toCard = cardinality(j, "toCard", ErCardinality::many);
    const QString label = text(j, "label").trimmed();
    // A blank label is replaced, so a loaded relation always has a visible name.
    r.label = label.isEmpty() ? QStringLiteral("Relation") : label;
    const auto diamond = j.find("diamondPosition");
    // An explicit null counts the same as a missing key: the diamond stays halfway between its
    // entities.
    if (diamond != j.end() && !diamond->is_null())
        r.diamondPosition = offsetFromJson(*diamond);
    r.fromSide = side(j, "fromSide");
    r.toSide = side(j, "toSide");
    r.labelStated = !j.contains("labelStated") || boolean(j, "labelStated");
    return r;
}

// Searches in list order, so the first of two equal ids wins. The pointer leads into entities and
// must not be kept once that list changes.
const ErEntity *ErDiagramDocument::entityById(const QString &id) const
{
    for (const ErEntity &e : entities) {
        if (e.id == id)
            return &e;
    }
    return nullptr;
}

ErEntity *ErDiagramDocument::entityById(const QString &id)
{
    // Through the writing accessors, so a copy sharing the list is not changed with it.
    for (ErEntity &e : entities)
        if (e.id == id)
            return &e;
    return nullptr;
}

QPointF ErDiagramDocument::diamondCenter(const ErRelation &relation) const
{
    // The stored place is the top-left corner, so half the diamond, (50, 29), leads to its centre.
    if (relation.diamondPosition)
        return *relation.diamondPosition + QPointF(ErRelation::kDiamondWidth / 2, ErRelation::kDiamondHeight / 2);
    const ErEntity *from = entityById(relation.fromEntityId);
    const ErEntity *to = entityById(relation.toEntityId);
    // A relation whose entity cannot be found gets the point (0, 0).
    if (!from || !to)
        return {};
    // Worked out anew on each call, so a diamond without a stored place follows its entities:
    // boxes at (0, 0) and (300, 0) put its centre at (215, 24).
    return (from->center() + to->center()) / 2;
}

QPointF ErDiagramDocument::diamondTopLeft(const ErRelation &relation) const
{
    return diamondCenter(relation) - QPointF(ErRelation::kDiamondWidth / 2, ErRelation::kDiamondHeight / 2);
}

ordered_json ErDiagramDocument::toJson() const
{
    ordered_json j = ordered_json::object();
    j["title"] = title;
    j["notation"] = "chen";
    j["entities"] = list(entities);
    j["relations"] = list(relations);
    if (!taskText.isEmpty())
        j["taskText"] = taskText;
    return j;
}

ErDiagramDocument ErDiagramDocument::fromJson(const ordered_json &j)
{
    if (!j.is_object())
        throw DiagramFormatError("an ER diagram must be a JSON object");
    ErDiagramDocument doc;
    doc.title = text(j, "title", QStringLiteral("ER-Diagramm (Chen)"));
    doc.entities = objects<ErEntity>(j, "entities");
    // The entity ids are not compared with the entities read above, which is why later lookups
    // test for null.
    doc.relations = objects<ErRelation>(j, "relations");
    doc.taskText = diagram_json::taskText(j);
    return doc;
}

QPointF erLineEnd(const QRectF &box, QPointF centre, std::optional<DiagramNesw> side)
{
    // The comparisons are strict: a centre level with an edge does not lie beyond it.
    const auto beyond = [&](DiagramNesw s) {
        switch (s) {
        case DiagramNesw::n:
            return centre.y() < box.top();
        case DiagramNesw::e:
            return centre.x() > box.right();
        case DiagramNesw::s:
            return centre.y() > box.bottom();
        case DiagramNesw::w:
            return centre.x() < box.left();
        }
        return false;
    };
    if (!side || beyond(*side))
        return diagramLinkEnd(box, centre, side);
    // A side to the left or right first: the ovals fan out above and below the box.
    const DiagramNesw facing = centre.x() > box.right() ? DiagramNesw::e
                               : centre.x() < box.left() ? DiagramNesw::w
                               : centre.y() < box.top()  ? DiagramNesw::n
                                                         : DiagramNesw::s;
    // For a box from (0, 0) to (130, 48) with stored side e and a centre at (-100, 24), the line
    // leaves at (0, 24) on the left. A centre inside the box ends up at the bottom side.
    return diagramNeswPort(box, facing, 0.5);
}

// Takes the ovals one at a time in document order and tests each against the current places of all
// others, so a later oval sees the earlier moves. Lines and boxes are gathered once, since only
// ovals move here.
void clearErAttributeOvals(ErDiagramDocument &document)
{
    // Relationship lines as drawn: from the box edge (or stored side) to the diamond centre.
    QList<std::pair<QPointF, QPointF>> lines;
    QList<QRectF> boxes;
    for (const ErRelation &r : document.relations) {
        const ErEntity *from = document.entityById(r.fromEntityId);
        const ErEntity *to = document.entityById(r.toEntityId);
        if (!from || !to)
            continue;
        const QPointF centre = document.diamondCenter(r);
        lines.append({erLineEnd(from->rect(), centre, r.fromSide), centre});
        lines.append({erLineEnd(to->rect(), centre, r.toSide), centre});
        boxes << QRectF(document.diamondTopLeft(r), QSizeF(ErRelation::kDiamondWidth, ErRelation::kDiamondHeight));
    }
    for (const ErEntity &e : std::as_const(document.entities))
        boxes << e.rect();
    QList<QRectF> ovals;
    QList<QPointF> owners; // the centre of each oval's entity, where its connector starts
    for (const ErEntity &e : std::as_const(document.entities)) {
        for (const ErAttribute &a : e.attributes) {
            ovals << QRectF(e.position + a.offset, a.size());
            owners << e.center();
        }
    }

    qsizetype index = 0;
    for (ErEntity &e : document.entities) {
        for (ErAttribute &a : e.attributes) {
            // Counts along with ovals and owners, which were filled in the same order of entities
            // and attributes; a different order here would compare an oval with itself.
            const qsizetype self = index++;
            const auto clear = [&](const QRectF &oval) {
                const QRectF margin = oval.adjusted(-4, -4, 4, 4);
                // Places closer than 4 to x = 0 or y = 0 are refused, so an oval there is moved
                // even if nothing crosses it.
                if (margin.left() < 0 || margin.top() < 0)
                    return false;
                for (const auto &[p, q] : lines)
                    if (diagramSegmentCrossesRect(p, q, margin))
                        return false;
                for (const QRectF &b : boxes)
                    if (b.intersects(margin))
                        return false;
                for (qsizetype k = 0; k < ovals.size(); ++k)
                    if (k != self && ovals[k].intersects(margin))
                        return false;
                // Its connector from the box centre crosses no other oval, and no other
                // connector crosses it.
                for (qsizetype k = 0; k < ovals.size(); ++k) {
                    if (k == self)
                        continue;
                    if (diagramSegmentCrossesRect(e.center(), oval.center(), ovals[k])
                        || diagramSegmentCrossesRect(owners[k], ovals[k].center(), oval))
                        return false;
                }
                return true;
            };
            if (clear(ovals[self]))
                continue;
            // Rings of places around the box, nearest to the oval's own place first.
            const QSizeF size = a.size();
            QList<QRectF> candidates;
            // Four rings of 24 places, 15 degrees apart. For an oval of 64 by 36 the first ring
            // has radii 121 and 66, which leaves 24 between box and oval straight to the side or
            // straight up; each ring adds 44 and 36.
            for (int ring = 0; ring < 4; ++ring) {
                const double rx = ErEntity::kWidth / 2 + size.width() / 2 + 24 + 44 * ring;
                const double ry = ErEntity::kHeight / 2 + size.height() / 2 + 24 + 36 * ring;
                for (int step = 0; step < 24; ++step) {
                    const double angle = step * M_PI / 12;
                    const QPointF c = e.center() + QPointF(std::cos(angle) * rx, std::sin(angle) * ry);
                    candidates << QRectF(c - QPointF(size.width() / 2, size.height() / 2), size);
                }
            }
            const QPointF home = ovals[self].center();
            std::stable_sort(candidates.begin(), candidates.end(), [&](const QRectF &p, const QRectF &q) {
                return QLineF(p.center(), home).length() < QLineF(q.center(), home).length() - 0.01;
            });
            for (const QRectF &c : std::as_const(candidates)) {
                if (clear(c)) {
                    a.offset = c.topLeft() - e.position;
                    // Stored back so that the ovals still to come are tested against the new
                    // place. If no candidate is clear, the oval stays where it was.
                    ovals[self] = c;
                    break;
                }
            }
        }
    }
}
