/*
 * Holds the ER diagram being edited and turns board gestures and dialog results into changes to
 * it. Edits such as adding, deleting, arranging or applying a dialog call edit() first, so that
 * undo and redo can bring back whole documents through restore and setDocument. Drawing a new
 * relationship takes several calls: startPortDrag, updateDrag and endPortDrag yield a LinkRequest,
 * relationDialog turns it into start values, and applyRelationDialog writes the result. Rewiring
 * an end shares the drag point with that gesture but changes the selected relationship directly.
 * Helpers without access to the editor's state find clear places for ovals and diamonds.
 */
#include "modules/diagramme/models/er_diagram_editor.h"

#include "modules/diagramme/models/diagram_board_rules.h"
#include "modules/diagramme/models/er_exercise.h"
#include "modules/diagramme/models/er_layout.h"
#include "modules/diagramme/models/label_prompt.h"
#include "modules/diagramme/services/diagram_store.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace {

// The order settles ties: of two equally near ports of one entity, nearestPortAt keeps the earlier
// side.
constexpr DiagramNesw kSides[] = {DiagramNesw::n, DiagramNesw::e, DiagramNesw::s, DiagramNesw::w};
// Leads from a diamond's top left corner, which is what gets stored, to its centre.
const QPointF kHalfDiamond(ErRelation::kDiamondWidth / 2, ErRelation::kDiamondHeight / 2);

// Names compared as the dialog's suggestions compare them: trimmed, lower case, no spaces.
QString nameKey(const QString &text)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    // "Kunden Nr" and "kundennr" give one key, while "kunden_nr" stays different, since only white
    // space is removed.
    return text.trimmed().toLower().remove(space);
}

// Moves each of entity `e`'s fanned ovals that would touch a shape of another element (its box,
// its ovals, a diamond) to the nearest clear place: up to 72 farther from its box and 96 aside,
// 12 at a time, keeping clear of its own box and ovals. One that finds none stays in the fan.
void keepOvalsClear(ErEntity &e, const ErDiagramDocument &document)
{
    constexpr double kClearance = 8, kStep = 12;
    constexpr int kOutSteps = 6, kAsideSteps = 8;
    // Shapes of other elements stand still during the pass and are collected once. The entity's
    // own ovals do move, so clearOfSiblings reads their current places each time.
    QList<QRectF> shapes;
    for (const ErEntity &other : document.entities) {
        if (other.id == e.id)
            continue;
        shapes << other.rect();
        for (const ErAttribute &a : other.attributes)
            shapes << QRectF(other.position + a.offset, a.size());
    }
    for (const ErRelation &r : document.relations)
        shapes << QRectF(document.diamondTopLeft(r), QSizeF(ErRelation::kDiamondWidth, ErRelation::kDiamondHeight));
    const auto clear = [&](const QRectF &oval) {
        const QRectF room = oval.adjusted(-kClearance, -kClearance, kClearance, kClearance);
        // QRectF::intersects is false for rectangles that only share an edge, so a gap of exactly
        // 8 counts as clear.
        return !room.intersects(e.rect())
               && std::none_of(shapes.cbegin(), shapes.cend(), [&](const QRectF &s) { return room.intersects(s); });
    };
    // A place it moves to keeps clear of its own entity's other ovals too, where they stand by then.
    const auto clearOfSiblings = [&](const QRectF &oval, const ErAttribute &self) {
        const QRectF room = oval.adjusted(-kClearance, -kClearance, kClearance, kClearance);
        // The oval leaves itself out by address, so `self` must be the element inside e.attributes
        // and not a copy. Two attributes with the same name still keep apart.
        return std::none_of(e.attributes.cbegin(), e.attributes.cend(), [&](const ErAttribute &b) {
            return &b != &self && room.intersects(QRectF(e.position + b.offset, b.size()));
        });
    };
    // The moves in order of their length, the fan's own place first.
    QList<QPointF> moves;
    for (int out = 0; out <= kOutSteps; ++out)
        for (int aside = -kAsideSteps; aside <= kAsideSteps; ++aside)
            moves << QPointF(aside * kStep, out * kStep);
    // Equal lengths keep the order they were made in: 12 to the left comes first, then 12 to the
    // right, then 12 outwards.
    std::stable_sort(moves.begin(), moves.end(), [](QPointF a, QPointF b) {
        return std::hypot(a.x(), a.y()) < std::hypot(b.x(), b.y());
    });
    for (ErAttribute &a : e.attributes) {
        const QRectF fan(e.position + a.offset, a.size());
        if (clear(fan))
            continue;
        // Outwards is up for an oval above the box's centre and down for the others, so the move
        // (12, 24) becomes (12, -24) above the box.
        const double outwards = fan.center().y() < e.center().y() ? -1 : 1;
        for (const QPointF &m : std::as_const(moves)) {
            const QPointF by(m.x(), m.y() * outwards);
            if (clear(fan.translated(by)) && clearOfSiblings(fan.translated(by), a)) {
                // Every candidate is measured from the fan place, not from the last one tried. The
                // new offset is written at once, so the ovals handled after this one avoid its new
                // place.
                a.offset += by;
                break;
            }
        }
    }
}

} // namespace

void ErDiagramEditor::setDocument(ErDiagramDocument document)
{
    m_document = std::move(document);
    QStringList ids;
    for (const ErEntity &e : m_document.entities)
        ids << e.id;
    for (const ErRelation &r : m_document.relations)
        ids << r.id;
    // Entities and relationships share one counter, so both lists are searched. If 7 is the
    // highest number in use, the next id ends in _8, whichever prefix it has.
    m_idSeq = DiagramStore::maxIdSeq(ids) + 1;
    // Snapshots of the previous document must not be restored into this one; restore, which needs
    // them, sets the history aside first.
    m_history.clear();
    m_selectedEntity.reset();
    m_selectedRelation.reset();
    clearTransient();
}

// Ends a port drag or a rewire without touching the document or the selection.
void ErDiagramEditor::clearTransient()
{
    m_dragSource.reset();
    m_dragPoint.reset();
    m_rewireFromEnd.reset();
}

void ErDiagramEditor::selectEntity(const QString &id)
{
    if (m_viewOnly)
        return;
    m_selectedEntity = id;
    m_selectedRelation.reset();
    m_rewireFromEnd.reset();
}

// Selects a relationship in place of any entity. clearConnect also drops a port drag in progress;
// a rewire ends in either case, because it refers to the relationship selected before.
void ErDiagramEditor::selectRelation(const QString &id, bool clearConnect)
{
    if (m_viewOnly)
        return;
    if (clearConnect) {
        m_dragSource.reset();
        m_dragPoint.reset();
    }
    m_selectedRelation = id;
    m_selectedEntity.reset();
    m_rewireFromEnd.reset();
}

QString ErDiagramEditor::nextId(const QString &prefix)
{
    // The counter advances with each id, so an id is not given out twice while the document stays
    // loaded.
    return prefix + QLatin1Char('_') + QString::number(m_idSeq++);
}

// Stores the document as it is now, so it has to run before the change it is meant to undo. False
// means a read-only board, and nothing is stored.
bool ErDiagramEditor::remember()
{
    if (m_viewOnly)
        return false;
    m_history.push(m_document);
    return true;
}

bool ErDiagramEditor::undo()
{
    // The current document is handed over with the request, so that the opposite step can return
    // to it.
    return !m_viewOnly && restore(m_history.undo(m_document));
}

bool ErDiagramEditor::redo()
{
    return !m_viewOnly && restore(m_history.redo(m_document));
}

bool ErDiagramEditor::restore(std::optional<ErDiagramDocument> snapshot)
{
    if (!snapshot)
        return false;
    // setDocument clears the history, so it is moved out and put back afterwards; otherwise the
    // first undo would erase all other steps. The selection is dropped with it, as the restored
    // document may not hold the selected element.
    auto keep = std::move(m_history);
    setDocument(std::move(*snapshot));
    m_history = std::move(keep);
    return true;
}

QPointF ErDiagramEditor::defaultPosition(int k)
{
    // Staggers new entities so that they do not cover each other completely: k = 5 gives x = 120 +
    // 48 and y = 140 + 80. The pattern repeats after 12.
    return {120.0 + 48.0 * (k % 4), 140.0 + 40.0 * (k % 3)};
}

QString ErDiagramEditor::addEntity(const QString &word, std::optional<QPointF> at, bool exercise)
{
    if (!edit())
        return {};
    const QString id = nextId(QStringLiteral("e"));
    const QPointF pos = at.value_or(defaultPosition(int(m_document.entities.size())));
    // nextId has already advanced the counter, so the number in the name is one above the id's:
    // e_4 is named with a 5. For an exercise the attribute list is passed in empty; otherwise the
    // choice is left to ErEntity.
    ErEntity entity(id, word + QString::number(m_idSeq), pos,
                    exercise ? std::optional(QList<ErAttribute>{}) : std::nullopt);
    entity.layoutAttributes();
    m_document.entities.append(entity);
    m_selectedEntity = id;
    m_selectedRelation.reset();
    return id;
}

bool ErDiagramEditor::deleteSelected()
{
    if (m_viewOnly)
        return false;
    if (m_selectedRelation) {
        edit();
        // A copy, because the selection it comes from is reset below.
        const QString id = *m_selectedRelation;
        m_document.relations.removeIf([&](const ErRelation &r) { return r.id == id; });
        m_selectedRelation.reset();
        m_rewireFromEnd.reset();
        return true;
    }
    if (m_selectedEntity) {
        edit();
        const QString id = *m_selectedEntity;
        m_document.entities.removeIf([&](const ErEntity &e) { return e.id == id; });
        // Relationships at the deleted entity go with it; they would otherwise point to an id that
        // no longer exists.
        m_document.relations.removeIf(
            [&](const ErRelation &r) { return r.fromEntityId == id || r.toEntityId == id; });
        m_selectedEntity.reset();
        return true;
    }
    return false;
}

// Takes no snapshot, so a drag made of many small deltas does not fill the history. It is ignored
// while a line is being pulled, which is when m_dragPoint is set. Ovals follow the box, because
// their offsets are relative to it.
void ErDiagramEditor::moveEntity(const QString &id, QPointF delta)
{
    if (m_viewOnly || m_dragPoint)
        return;
    if (ErEntity *e = m_document.entityById(id))
        e->position += delta;
}

void ErDiagramEditor::moveAttribute(const QString &entityId, int index, QPointF delta)
{
    // Ovals can be pulled aside on a read-only board too, to uncover what they hide.
    ErEntity *e = m_document.entityById(entityId);
    if (e && index >= 0 && index < e->attributes.size())
        e->attributes[index].offset += delta;
}

// The pointer leads into the relationship list and must be fetched again after edit() or any
// change to that list.
ErRelation *ErDiagramEditor::relationById(const QString &id)
{
    for (ErRelation &r : m_document.relations)
        if (r.id == id)
            return &r;
    return nullptr;
}

void ErDiagramEditor::moveDiamond(const QString &relationId, QPointF delta)
{
    if (m_viewOnly || m_dragPoint)
        return;
    // A diamond without a stored place starts from the one the document computes for it, and keeps
    // a place of its own from then on.
    if (ErRelation *r = relationById(relationId))
        r->diamondPosition = m_document.diamondTopLeft(*r) + delta;
}

bool ErDiagramEditor::arrange()
{
    if (m_viewOnly || m_document.entities.isEmpty())
        return false;
    // The snapshot comes first, so the fan layout below is undone with the rest.
    edit();
    for (ErEntity &e : m_document.entities)
        e.layoutAttributes();
    double widest = 0, tallest = 0, padLeft = 0, padTop = 0;
    for (const ErEntity &e : std::as_const(m_document.entities)) {
        // The rectangle is relative to the entity's position, so a negative left or top is how far
        // its ovals reach beyond that corner. The largest such reach becomes the padding.
        const QRectF r = e.localOccupiedRect();
        widest = std::max(widest, r.width());
        tallest = std::max(tallest, r.height());
        padLeft = std::max(padLeft, -r.left());
        padTop = std::max(padTop, -r.top());
    }
    widest = std::max(widest, ErEntity::kWidth);
    tallest = std::max(tallest, 160.0);
    // The grid is spaced for the largest entity with its ovals. The floor of 460 applies while the
    // widest is under 184, the floor of 260 while the tallest is under 196; a tallest of 300 gives
    // rows 364 apart.
    const double columnGap = std::max(widest + 100 + 176, 460.0);
    const double rowGap = std::max(tallest + 64, 260.0);
    const QPointF origin(padLeft + 72, padTop + 96);
    arrangeErColumns(m_document, origin, columnGap, rowGap);
    // Runs after the columns are set, because the lines the ovals must avoid depend on where the
    // entities stand.
    clearErAttributeOvals(m_document);
    // An oval moved off a line, or the diamonds of a crowded gap, may reach further left or up
    // than the fans did: the whole drawing moves by that much, so the margin holds.
    double moreLeft = 0, moreTop = 0;
    for (const ErEntity &e : std::as_const(m_document.entities)) {
        const QRectF r = e.localOccupiedRect();
        // If the fans reached 40 to the left and an oval now reaches 55, the drawing has to move
        // 15 to the right.
        moreLeft = std::max(moreLeft, -r.left() - padLeft);
        moreTop = std::max(moreTop, -r.top() - padTop);
    }
    // A relationship missing an entity keeps its diamond where it was.
    const auto placed = [this](const ErRelation &r) {
        return r.diamondPosition && m_document.entityById(r.fromEntityId) && m_document.entityById(r.toEntityId);
    };
    for (const ErRelation &r : std::as_const(m_document.relations))
        if (placed(r)) {
            // origin.x() - padLeft is the left margin of 72, so a diamond at x = 50 asks for a
            // shift of 22. The top margin of 96 works the same way.
            moreLeft = std::max(moreLeft, origin.x() - padLeft - r.diamondPosition->x());
            moreTop = std::max(moreTop, origin.y() - padTop - r.diamondPosition->y());
        }
    const QPointF shift(moreLeft, moreTop);
    // Both parts start at 0 and only grow, so the drawing never moves left or up. Entities and
    // placed diamonds get the same shift, which keeps the arrangement intact.
    if (!shift.isNull()) {
        for (ErEntity &e : m_document.entities)
            e.position += shift;
        for (ErRelation &r : m_document.relations)
            if (placed(r))
                *r.diamondPosition += shift;
    }
    return true;
}

namespace {

// Where the diamond of a relationship between `from` and `to` goes: the middle between its
// entities, else 76 aside per step (more beside a steep line, where 76 would not clear a
// diamond), alternating sides, starting at step `first`. The first clear place wins. A place is
// unfit where it reaches past the board's top or left edge, or its diamond lies on an entity, an
// attribute's oval or connector, or a diamond of `placed` (those drawn before); it is crowded
// where one of its two lines lies on an entity other than its own two, or a line of it or of an
// earlier diamond of another pair runs through the other. Where no step is clear, the least
// unfit, then least crowded place (the earliest on a tie).
QPointF clearDiamondPlace(const ErDiagramDocument &document, const ErEntity &from, const ErEntity &to, int first,
                          const QList<const ErRelation *> &placed)
{
    struct Other {
        QRectF box;
        QPointF a, b;
        bool samePair;
    };
    QList<Other> others;
    for (const ErRelation *r : placed) {
        const ErEntity *a = document.entityById(r->fromEntityId);
        const ErEntity *b = document.entityById(r->toEntityId);
        // Without both entities and a stored diamond place there is nothing to keep clear of.
        if (!a || !b || !r->diamondPosition)
            continue;
        // The lines of one pair's fan meet only at its entities.
        const bool samePair = (a == &from && b == &to) || (a == &to && b == &from);
        const QRectF box(*r->diamondPosition, QSizeF(ErRelation::kDiamondWidth, ErRelation::kDiamondHeight));
        others.append({box, a->center(), b->center(), samePair});
    }
    const QPointF cA = from.center(), cB = to.center();
    const QPointF v = cB - cA;
    const double length = std::hypot(v.x(), v.y());
    // Unfit places count a thousand each (one on an attribute half that), crowded ones one.
    const auto cost = [&](QPointF topLeft) {
        const QRectF diamond(topLeft, QSizeF(ErRelation::kDiamondWidth, ErRelation::kDiamondHeight));
        const QPointF centre = diamond.center();
        int n = diamond.left() < 0 || diamond.top() < 0 ? 1000 : 0;
        for (const ErEntity &e : std::as_const(document.entities)) {
            // Entities are grown by 8 on each side, so a diamond or line passing closer than that
            // already counts.
            const QRectF box = e.rect().adjusted(-8, -8, 8, 8);
            if (box.intersects(diamond))
                n += 1000;
            else if (&e != &from && &e != &to
                     && (diagramSegmentCrossesRect(cA, centre, box) || diagramSegmentCrossesRect(centre, cB, box)))
                ++n;
            // On an attribute's oval or its connector it hides what the entity holds; a line
            // under an oval runs through its name.
            for (const ErAttribute &attribute : e.attributes) {
                const QRectF oval(e.position + attribute.offset, attribute.size());
                if (oval.intersects(diamond) || diagramSegmentCrossesRect(e.center(), oval.center(), diamond))
                    n += 500;
                else if (diagramSegmentCrossesRect(cA, centre, oval) || diagramSegmentCrossesRect(centre, cB, oval))
                    ++n;
            }
        }
        for (const Other &o : std::as_const(others)) {
            // Two diamonds of one size overlap where their centres lie less than one diamond
            // apart in the diamond's own measure.
            const QPointF c = o.box.center() - centre;
            // Half a width plus half a height apart gives 0.5 + 0.5 = 1, where the diamonds just
            // touch; 0.4 + 0.4 = 0.8 is an overlap. Comparing bounding boxes would reject places
            // that are free.
            if (std::abs(c.x()) / ErRelation::kDiamondWidth + std::abs(c.y()) / ErRelation::kDiamondHeight < 1)
                n += 1000;
            else if (!o.samePair
                     && (diagramSegmentCrossesRect(cA, centre, o.box) || diagramSegmentCrossesRect(centre, cB, o.box)
                         || diagramSegmentCrossesRect(o.a, o.box.center(), diamond)
                         || diagramSegmentCrossesRect(o.box.center(), o.b, diamond)))
                ++n;
        }
        return n;
    };
    int a = first;
    bool found = false;
    QPointF d = (cA + cB) / 2 - kHalfDiamond;
    // Beside a steep line the diamonds of a fan stand side by side, which takes their width.
    const QPointF normal = length > 0 ? QPointF(-v.y() / length, v.x() / length) : QPointF();
    // The quotient is the distance along the normal at which two diamonds touch, and 8 is added as
    // a gap. For a vertical line that is the diamond's width plus 8, for a level one its height
    // plus 8, but at least 76. Where both centres coincide the value goes unused, since the loop
    // below does not run and the middle is returned.
    const double step = std::max(76.0, 8 + 1 / (std::abs(normal.x()) / ErRelation::kDiamondWidth
                                                 + std::abs(normal.y()) / ErRelation::kDiamondHeight));
    // Eight steps for a clear place, then as many again for a fit one.
    for (int tries = 0, least = 0; length > 0 && tries < 16; ++tries, ++a) {
        QPointF at = (cA + cB) / 2 - kHalfDiamond;
        // Step 0 is the middle itself. Step 3 gives t = 2 and s = 1, two steps to one side; step 4
        // gives t = 2 and s = -1, the same distance on the other side.
        if (a > 0) {
            const int t = (a + 1) / 2; // 1, 1, 2, 2, ...: one step to each side, then two
            const int s = a % 2 == 1 ? 1 : -1;
            at += normal * (s * t * step);
        }
        const int n = cost(at);
        // The strict comparison keeps the earlier place on a tie, which is the one nearer the
        // middle.
        if (!found || n < least) {
            d = at;
            found = true;
            least = n;
        }
        // A cost of 0 ends the search at once. From the ninth try on, a best cost below 1000 is
        // enough: with a best of 2 the search stops there, with 1000 it goes on to the sixteenth.
        if (n == 0 || (tries >= 8 && least < 1000))
            break;
    }
    return d;
}

} // namespace

QPointF ErDiagramEditor::portPoint(const ErEntity &entity, DiagramNesw side)
{
    return diagramNeswPort(entity.rect(), side, 0.5);
}

std::optional<QPointF> ErDiagramEditor::lineEnd(const ErDiagramDocument &document, const ErRelation &relation,
                                                bool fromEnd)
{
    // A relationship may refer to an entity that is gone; it then has no end here, and callers
    // skip it.
    const ErEntity *entity = document.entityById(fromEnd ? relation.fromEntityId : relation.toEntityId);
    if (!entity)
        return std::nullopt;
    return erLineEnd(entity->rect(), document.diamondCenter(relation), fromEnd ? relation.fromSide : relation.toSide);
}

void ErDiagramEditor::startPortDrag(const QString &entityId, DiagramNesw side)
{
    if (m_viewOnly)
        return;
    const ErEntity *e = m_document.entityById(entityId);
    if (!e)
        return;
    m_dragSource = PortRef{entityId, side};
    // The loose end starts on the port itself, so the rubber line has no length until the pointer
    // moves.
    m_dragPoint = portPoint(*e, side);
    m_selectedEntity.reset();
    m_selectedRelation.reset();
}

void ErDiagramEditor::updateDrag(QPointF point)
{
    if (m_dragSource || m_rewireFromEnd)
        m_dragPoint = point;
}

// Finishes the gesture in every case, but only reports what was connected. The document stays
// unchanged until applyRelationDialog is called with the dialog's values.
std::optional<ErDiagramEditor::LinkRequest> ErDiagramEditor::endPortDrag(QPointF point)
{
    // Copied first, because clearTransient resets the member.
    const auto source = m_dragSource;
    clearTransient();
    if (!source)
        return std::nullopt;
    // The start port is left out of the search, since a short drag would otherwise catch it again.
    const auto found = nearestPortAt(point, source->entityId, source->side);
    // Another port of the start entity ends the drag like a drop in the void.
    if (!found || found->entityId == source->entityId || !m_document.entityById(source->entityId)
        || !m_document.entityById(found->entityId))
        return std::nullopt;
    m_selectedRelation.reset();
    return LinkRequest{source->entityId, source->side, found->entityId, found->side};
}

// Finds the closest port strictly within kPortCatch, or nothing. A port is skipped only if both
// entity and side match, so an empty exceptSide leaves every port in the search.
std::optional<ErDiagramEditor::PortRef> ErDiagramEditor::nearestPortAt(QPointF point, const QString &exceptId,
                                                                       std::optional<DiagramNesw> exceptSide) const
{
    double best = kPortCatch;
    std::optional<PortRef> result;
    for (const ErEntity &e : m_document.entities) {
        for (DiagramNesw side : kSides) {
            if (e.id == exceptId && exceptSide == side)
                continue;
            const QPointF d = portPoint(e, side) - point;
            const double dist = std::hypot(d.x(), d.y());
            if (dist < best) {
                best = dist;
                result = PortRef{e.id, side};
            }
        }
    }
    return result;
}

void ErDiagramEditor::startRewire(bool fromEnd)
{
    if (m_viewOnly || !m_selectedRelation)
        return;
    const ErRelation *r = relationById(*m_selectedRelation);
    const auto end = r ? lineEnd(m_document, *r, fromEnd) : std::nullopt;
    // Both ends are required: the one being pulled supplies the start point, and the other holds
    // the rubber line in rubberFrom.
    if (!end || !lineEnd(m_document, *r, !fromEnd))
        return;
    m_rewireFromEnd = fromEnd;
    m_dragPoint = *end;
}

bool ErDiagramEditor::endRewire(QPointF point)
{
    // Copied and reset before any check, so that each way out, refused or not, leaves no rewire
    // behind.
    const auto fromEnd = m_rewireFromEnd;
    m_rewireFromEnd.reset();
    m_dragPoint.reset();
    if (!fromEnd || !m_selectedRelation)
        return false;
    const ErRelation *r = relationById(*m_selectedRelation);
    if (!r)
        return false;
    const QString other = *fromEnd ? r->toEntityId : r->fromEntityId;
    const auto found = nearestPortAt(point, other);
    // Dropping on the entity at the fixed end is refused, as the relationship would then join an
    // entity to itself.
    if (!found || found->entityId == other)
        return false;
    // The position is kept instead of the pointer: once edit() has stored a snapshot that shares
    // the list, the next write may move it to new memory, and `r` would still point to the old
    // list.
    const int index = int(r - m_document.relations.data());
    edit();
    ErRelation &moving = m_document.relations[index];
    if (*fromEnd) {
        moving.fromEntityId = found->entityId;
        moving.fromSide = found->side;
    } else {
        moving.toEntityId = found->entityId;
        moving.toSide = found->side;
    }
    return true;
}

// The fixed end of the rubber line: the start port during a port drag, or during a rewire the end
// that is not being pulled. Empty when neither is under way.
std::optional<QPointF> ErDiagramEditor::rubberFrom() const
{
    if (m_dragSource) {
        if (const ErEntity *e = m_document.entityById(m_dragSource->entityId))
            return portPoint(*e, m_dragSource->side);
        return std::nullopt;
    }
    if (m_rewireFromEnd && m_selectedRelation) {
        for (const ErRelation &r : m_document.relations)
            if (r.id == *m_selectedRelation)
                return lineEnd(m_document, r, !*m_rewireFromEnd);
    }
    return std::nullopt;
}

std::optional<QString> ErDiagramEditor::hitRelation(QPointF point) const
{
    for (const ErRelation &r : m_document.relations) {
        const QRectF box(m_document.diamondTopLeft(r) - QPointF(kDiamondGuard, kDiamondGuard),
                         QSizeF(ErRelation::kDiamondWidth + 2 * kDiamondGuard,
                                ErRelation::kDiamondHeight + 2 * kDiamondGuard));
        // A point within the guard box of any diamond hits no line, even if another relationship's
        // line runs there. That is why all diamonds are checked before the first line.
        if (point.x() >= box.left() && point.x() < box.right() && point.y() >= box.top() && point.y() < box.bottom())
            return std::nullopt;
    }
    double best = kRelationCatch;
    std::optional<QString> result;
    for (const ErRelation &r : m_document.relations) {
        const auto a = lineEnd(m_document, r, true);
        const auto b = lineEnd(m_document, r, false);
        if (!a || !b)
            continue;
        const QPointF c = m_document.diamondCenter(r);
        // A relationship is drawn as two segments meeting at its diamond, so the nearer one
        // decides. With equal distances the earlier relationship wins.
        const double d = std::min(diagramDistToSegment(point, *a, c), diagramDistToSegment(point, c, *b));
        if (d < best) {
            best = d;
            result = r.id;
        }
    }
    return result;
}

bool ErDiagramEditor::reverseSelectedRelation()
{
    if (m_viewOnly || !m_selectedRelation || !relationById(*m_selectedRelation))
        return false;
    // The relationship is looked up again after edit(), for the pointer tested above may no longer
    // lead into the current list.
    edit();
    ErRelation *r = relationById(*m_selectedRelation);
    // The cardinalities stay with from and to while the entities change places: Kunde 1 to n
    // Bestellung becomes Bestellung 1 to n Kunde. The sides move along with their entities.
    std::swap(r->fromEntityId, r->toEntityId);
    std::swap(r->fromSide, r->toSide);
    return true;
}

// Fills the dialog from an existing relationship if an id is given, else from a drawn link, else
// from the first two entities. Empty if there are fewer than two entities or the id is unknown.
// Nothing in the document changes.
std::optional<ErDiagramEditor::RelationDialog>
ErDiagramEditor::relationDialog(const std::optional<QString> &existingId, const std::optional<LinkRequest> &initial,
                                const ErDiagramDocument *solution) const
{
    const auto &entities = m_document.entities;
    if (entities.size() < 2)
        return std::nullopt;
    const ErRelation *existing = nullptr;
    if (existingId) {
        for (const ErRelation &r : m_document.relations)
            if (r.id == *existingId)
                existing = &r;
        if (!existing)
            return std::nullopt;
    }
    auto firstOther = [&](const QString &id) -> std::optional<QString> {
        for (const ErEntity &e : entities)
            if (e.id != id)
                return e.id;
        return std::nullopt;
    };
    RelationDialog d;
    d.fromId = existing ? existing->fromEntityId : initial ? initial->fromId : entities.first().id;
    d.toId = existing ? existing->toEntityId : initial ? initial->toId : firstOther(d.fromId).value_or(entities[1].id);
    // The dialog never opens with the same entity at both ends; a link that has it gets another
    // one as its target.
    if (d.fromId == d.toId)
        d.toId = firstOther(d.fromId).value_or(d.toId);
    if (existing) {
        d.fromCard = existing->fromCard;
        d.toCard = existing->toCard;
    }
    // A stored side wins over the one from the drag. With neither, the side stays open.
    d.fromSide = existing && existing->fromSide ? existing->fromSide
                 : initial                      ? std::optional(initial->fromSide)
                                                : std::nullopt;
    d.toSide = existing && existing->toSide ? existing->toSide
               : initial                    ? std::optional(initial->toSide)
                                            : std::nullopt;
    QStringList choices{QStringLiteral("hat")};
    if (existing)
        choices << existing->label;
    // With a solution its own labels are offered, otherwise the general choices. "hat" and the
    // current label are in the list either way.
    if (solution) {
        for (const ErRelation &r : solution->relations)
            choices << r.label;
    } else {
        choices << ErDiagramExerciseGenerator::relationLabelChoices();
    }
    choices = uniqueDiagramLabels(choices);
    const QString existingLabel = existing ? existing->label.trimmed() : QString();
    if (!existingLabel.isEmpty())
        d.label = existingLabel;
    else if (choices.contains(QStringLiteral("hat")))
        d.label = QStringLiteral("hat");
    else
        d.label = choices.value(0);
    // Where the list does not hold the preset label in exactly this spelling, it is put in front,
    // so that the preset is one of the choices.
    if (!d.label.isEmpty() && !choices.contains(d.label))
        choices.prepend(d.label);
    d.labelChoices = choices;
    return d;
}

ErDiagramEditor::RelationApply ErDiagramEditor::applyRelationDialog(const std::optional<QString> &existingId,
                                                                    const RelationDialog &values,
                                                                    const QString &fallbackLabel)
{
    if (m_viewOnly)
        return RelationApply::refused;
    if (values.fromId == values.toId)
        return RelationApply::sameEntity;
    const ErEntity *from = m_document.entityById(values.fromId);
    const ErEntity *to = m_document.entityById(values.toId);
    // Checked before the edit, so a refused dialog leaves neither a change nor an undo step.
    if (!from || !to || (existingId && !relationById(*existingId)))
        return RelationApply::refused;
    const QString label = values.label.trimmed().isEmpty() ? fallbackLabel : values.label.trimmed();
    // A new diamond keeps off the diamonds already drawn; a second relationship of the pair
    // takes the next step of its fan.
    QList<const ErRelation *> drawn;
    int ofThePair = 0;
    for (const ErRelation &other : std::as_const(m_document.relations)) {
        if (existingId && other.id == *existingId)
            continue;
        // These pointers lead into the relationship list and are used only for the placing below,
        // before the list changes.
        drawn << &other;
        if ((other.fromEntityId == values.fromId && other.toEntityId == values.toId)
            || (other.fromEntityId == values.toId && other.toEntityId == values.fromId))
            ++ofThePair;
    }
    // With one earlier relationship of the pair the search starts at step 1, beside the middle,
    // where a first relationship would have started.
    const QPointF diamond = clearDiamondPlace(m_document, *from, *to, ofThePair, drawn);
    edit();
    // An existing relationship keeps its diamond where it is, even with other entities; the place
    // found above is for new ones.
    if (existingId) {
        ErRelation *r = relationById(*existingId);
        r->fromEntityId = values.fromId;
        r->toEntityId = values.toId;
        r->fromCard = values.fromCard;
        r->toCard = values.toCard;
        r->label = label;
        // The dialog never takes a side away.
        if (values.fromSide)
            r->fromSide = values.fromSide;
        if (values.toSide)
            r->toSide = values.toSide;
        return RelationApply::applied;
    }
    ErRelation r;
    r.id = nextId(QStringLiteral("r"));
    r.fromEntityId = values.fromId;
    r.toEntityId = values.toId;
    r.fromCard = values.fromCard;
    r.toCard = values.toCard;
    r.label = label;
    // A line from a drawn port that would run along its entity's edge to the diamond leaves
    // from the side facing it instead.
    const QPointF centre = diamond + kHalfDiamond;
    // The side depends on where the diamond went, so it is chosen after the placing. A side left
    // open stays open.
    r.fromSide = values.fromSide ? std::optional(diagramOutwardSide(from->rect(), *values.fromSide, centre)) : std::nullopt;
    r.toSide = values.toSide ? std::optional(diagramOutwardSide(to->rect(), *values.toSide, centre)) : std::nullopt;
    r.diamondPosition = diamond;
    m_document.relations.append(r);
    return RelationApply::applied;
}

bool ErDiagramEditor::applyEntityDialog(const QString &entityId, const QString &name, const QList<ErAttribute> &rows)
{
    if (m_viewOnly || !m_document.entityById(entityId))
        return false;
    edit();
    // Fetched after edit(), so the pointer leads into the list that is about to be changed.
    ErEntity *e = m_document.entityById(entityId);
    // A blank name keeps the old one, whereas a row with a blank name is dropped below.
    if (!name.trimmed().isEmpty())
        e->name = name.trimmed();
    QList<ErAttribute> kept;
    for (ErAttribute a : rows) {
        a.name = a.name.trimmed();
        if (!a.name.isEmpty())
            kept.append(a);
    }
    e->attributes = kept;
    // The fan has to be laid out first, since keepOvalsClear starts from its places and moves just
    // the ovals in conflict. Offsets pulled by hand earlier are replaced.
    e->layoutAttributes();
    keepOvalsClear(*e, m_document);
    return true;
}

void ErDiagramEditor::addDialogAttribute(QList<ErAttribute> &rows)
{
    // The number is the row count plus one: with two rows present, the new one is "attribut3".
    rows.append({QStringLiteral("attribut") + QString::number(rows.size() + 1), false, QPointF()});
}

void ErDiagramEditor::pickAttribute(QList<ErAttribute> &rows, const QString &text, const ErDiagramDocument *solution)
{
    const QString key = nameKey(text);
    // Text that matches nothing in the solution is taken as typed, without a key mark.
    ErAttribute picked{text, false, QPointF()};
    if (solution) {
        bool found = false;
        for (const ErEntity &e : solution->entities) {
            for (const ErAttribute &a : e.attributes)
                if (!found && nameKey(a.name) == key) {
                    picked = {a.name, a.isPrimaryKey, QPointF()};
                    found = true;
                }
        }
    }
    // A real key takes the place of the placeholder key "id".
    if (picked.isPrimaryKey)
        rows.removeIf([](const ErAttribute &a) {
            // With the rows "id" (key) and "name", picking a "KundenNr" that the solution marks as
            // key leaves "name" and "KundenNr". A plain attribute removes nothing.
            return a.isPrimaryKey && a.name.trimmed().toLower() == QLatin1String("id");
        });
    // A row with the same key is overwritten in place, so picking a name twice does not add a
    // second row.
    for (ErAttribute &a : rows)
        if (nameKey(a.name) == key) {
            a = picked;
            return;
        }
    rows.append(picked);
}

QStringList ErDiagramEditor::entityNameSuggestions(const ErDiagramDocument *solution)
{
    QStringList names;
    if (solution)
        for (const ErEntity &e : solution->entities)
            names << e.name;
    return uniqueDiagramLabels(names);
}

// Offers the attributes of the solution's entity with this name. An unknown name gets those of all
// entities, and without a solution the list is empty.
QStringList ErDiagramEditor::attributeSuggestions(const ErDiagramDocument *solution, const QString &entityName)
{
    if (!solution)
        return {};
    QStringList names;
    const QString key = nameKey(entityName);
    for (const ErEntity &e : solution->entities)
        if (nameKey(e.name) == key) {
            for (const ErAttribute &a : e.attributes)
                names << a.name;
            return uniqueDiagramLabels(names);
        }
    for (const ErEntity &e : solution->entities)
        for (const ErAttribute &a : e.attributes)
            names << a.name;
    return uniqueDiagramLabels(names);
}

QRectF ErDiagramEditor::extent(const ErDiagramDocument &document)
{
    return diagramBoardExtent(boardRects(document), 1000, 720);
}

QList<QRectF> ErDiagramEditor::boardRects(const ErDiagramDocument &document)
{
    QList<QRectF> rects;
    // The occupied rectangle is relative to the entity, so it is moved to board coordinates. It
    // includes the ovals, which may reach beyond the box.
    for (const ErEntity &e : document.entities)
        rects << e.localOccupiedRect().translated(e.position);
    for (const ErRelation &r : document.relations)
        if (r.diamondPosition)
            rects << QRectF(*r.diamondPosition, QSizeF(ErRelation::kDiamondWidth, ErRelation::kDiamondHeight));
    return rects;
}
