/*
 * Computes class positions in stages that share one table, m_pos, where having an entry means
 * being placed. Sizes and inheritance tables come first, then the inheritance trees, the
 * aggregation pairs, the trees of otherwise related classes, and finally rows for whatever is
 * left. Both kinds of tree use the same recursive walk, which reads its child table through m_tree
 * and draws on one step budget. Pushing overlaps apart and shifting to the origin come last
 * because they work on the finished set of positions.
 */
#include "modules/diagramme/services/class_diagram_layout.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kOriginX = 72, kOriginY = 48;
constexpr double kGapX = 88, kGapY = 72, kTreeGap = 120, kWrapX = 972, kMargin = 16;
// Below a class of a tree of related classes: room for the multiplicities beside its lines.
constexpr double kRelatedGapY = 144;
constexpr int kOverlapPasses = 10;
constexpr int kShiftAttempts = 5;
constexpr double kShiftStep = 88 + 40;
// Classes with several supertypes are walked once per path that reaches them, which grows
// exponentially in a web of multiple inheritance. Past this many steps the walk stops descending
// (classes it did not reach go into the rows), so any document finishes in bounded time.
constexpr int kWalkBudget = 200000;

// Boxes that merely share an edge do not count as overlapping, so a gap of exactly the required
// size passes.
bool overlapsStrictly(const QRectF &a, const QRectF &b)
{
    return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() && b.top() < a.bottom();
}

QRectF grown(const QRectF &r)
{
    return r.adjusted(-kMargin, -kMargin, kMargin, kMargin);
}

class ClassLayouter {
public:
    explicit ClassLayouter(const ClassDiagramDocument &document) : m_doc(document) {}

    DiagramPositions run()
    {
        // Must run before buildTables, which ignores relations whose ends have no entry in m_size.
        // If an id occurs twice, the first class with it determines the size.
        for (const UmlClass &c : m_doc.classes) {
            if (!m_size.contains(c.id))
                m_size.insert(c.id, c.size());
        }
        buildTables();

        // A root is a supertype without a supertype of its own. The classes of a pure inheritance
        // cycle all have a parent, so such a cycle yields no root and its classes are left to the
        // later stages.
        QStringList roots;
        for (const QString &id : m_supertypeOrder) {
            if (!m_parent.contains(id))
                roots << id;
        }
        double x = kOriginX;
        for (const QString &root : roots) {
            if (m_pos.contains(root))
                continue;
            const double w = subtreeWidth(root, {});
            placeTree(root, QPointF(x, kOriginY), {});
            x += w + kTreeGap;
        }

        // Runs after the trees so that a part can be set beside a whole that already has its
        // place. Relations are taken in document order, and an earlier pair influences where a
        // later one goes.
        for (const ClassRelation &r : m_doc.relations) {
            if ((r.kind == ClassRelationKind::aggregation || r.kind == ClassRelationKind::composition) &&
                m_size.contains(r.fromId) && m_size.contains(r.toId))
                tryPlaceAggregation(r.fromId, r.toId);
        }

        placeRelatedTrees();

        // Rows whose classes have lines to the classes above leave room for their multiplicities.
        const double gapY = rowsHaveLines() ? kRelatedGapY : kGapY;
        // Everything in the rows starts below the lowest box so far. With nothing placed yet,
        // maxBottom gives 48 and the first row starts at 120; normalize later moves it up to 48.
        double y = qMax(maxBottom() + gapY, kOriginY);
        x = kOriginX;
        for (const UmlClass &c : m_doc.classes) {
            if (m_pos.contains(c.id))
                continue;
            m_pos.set(c.id, QPointF(x, y));
            const QSizeF s = m_size.value(c.id);
            x += s.width() + kGapX;
            // The limit is tested after placing, so it bounds where a class may start, not where
            // it ends. With classes 200 wide, x runs 72, 360, 648, 936 and then 1224, which
            // exceeds 972: four fit in a row.
            if (x > kWrapX) {
                y += s.height() + gapY;
                x = kOriginX;
            }
        }

        // Overlaps go first, since a push can change which class is leftmost. The shift in
        // normalize moves all classes alike and so cannot bring a new overlap.
        resolveOverlaps();
        normalize();
        return m_pos;
    }

private:
    // Fills the tables from relations that point from subtype (fromId) to supertype (toId).
    // m_children records all supertypes of a class, while m_parent keeps the first one named in
    // the document.
    void buildTables()
    {
        for (const ClassRelation &r : m_doc.relations) {
            if (r.kind != ClassRelationKind::inheritance && r.kind != ClassRelationKind::realization)
                continue;
            if (!m_size.contains(r.fromId) || !m_size.contains(r.toId) || r.fromId == r.toId)
                continue;
            if (!m_parent.contains(r.fromId))
                m_parent.insert(r.fromId, r.toId);
            // Has to be asked before m_children[r.toId] below, because that access creates the
            // entry and the supertype would then never get into m_supertypeOrder.
            if (!m_children.contains(r.toId))
                m_supertypeOrder << r.toId;
            QStringList &kids = m_children[r.toId];
            if (!kids.contains(r.fromId))
                kids << r.fromId;
        }
    }

    double width(const QString &id) const { return m_size.value(id).width(); }
    double height(const QString &id) const { return m_size.value(id).height(); }
    QRectF rect(const QString &id) const { return {m_pos.value(id), m_size.value(id)}; }

    // The subtypes to descend into from id: none that is already on the walk's path.
    QStringList childrenOffPath(const QString &id, const QSet<QString> &path) const
    {
        QStringList out;
        for (const QString &child : m_tree.children->value(id)) {
            if (!path.contains(child) && child != id)
                out << child;
        }
        return out;
    }

    // Width of the strip a class and its subtypes need: its own width or the sum of its children's
    // strips with gaps, whichever is larger. Two children 200 wide under a parent 200 wide give
    // 200 + 88 + 200 = 488. The path is passed by value, so sibling branches do not block each
    // other and a class with two supertypes counts in both strips.
    double subtreeWidth(const QString &id, QSet<QString> path) const
    {
        if (++m_walkSteps > kWalkBudget)
            return width(id);
        path.insert(id);
        const QStringList kids = childrenOffPath(id, path);
        if (kids.isEmpty())
            return width(id);
        double sum = 0;
        for (qsizetype i = 0; i < kids.size(); ++i)
            sum += subtreeWidth(kids[i], path) + (i > 0 ? kGapX : 0);
        return qMax(width(id), sum);
    }

    // Puts the class in the middle of its strip and its children side by side one level lower. In
    // a strip of 488 a class 200 wide is moved in by 144. A class reached along several paths is
    // set again each time, and the last visit decides its position.
    void placeTree(const QString &id, QPointF at, QSet<QString> path)
    {
        if (++m_walkSteps > kWalkBudget)
            return;
        const double w = subtreeWidth(id, path);
        m_pos.set(id, QPointF(at.x() + (w - width(id)) / 2, at.y()));
        path.insert(id);
        double x = at.x();
        for (const QString &child : childrenOffPath(id, path)) {
            placeTree(child, QPointF(x, at.y() + height(id) + m_tree.gapY), path);
            // Has to use the same path as the call above, so that the width reserved here matches
            // the strip the child was laid out in.
            x += subtreeWidth(child, path) + kGapX;
        }
    }

    // Classes that no tree and no aggregation placed but that relations join stand as trees,
    // each class under the first one that reached it going outwards from the first class of its
    // group: most lines then join neighbours instead of running across the rows.
    void placeRelatedTrees()
    {
        // Relations count in both directions here, and both ends must still be unplaced. A class
        // whose sole relation leads to a placed class therefore stays out and goes into the rows.
        QHash<QString, QStringList> neighbours;
        for (const ClassRelation &r : m_doc.relations) {
            // Supertypes left without a place form cycles of their own: those go into the rows.
            if (r.kind == ClassRelationKind::inheritance || r.kind == ClassRelationKind::realization
                || r.fromId == r.toId || !m_size.contains(r.fromId) || !m_size.contains(r.toId) || m_pos.contains(r.fromId)
                || m_pos.contains(r.toId))
                continue;
            neighbours[r.fromId] << r.toId;
            neighbours[r.toId] << r.fromId;
        }
        QHash<QString, QStringList> children;
        QSet<QString> reached;
        QStringList roots;
        for (const UmlClass &c : m_doc.classes) {
            if (!neighbours.contains(c.id) || reached.contains(c.id))
                continue;
            roots << c.id;
            reached.insert(c.id);
            QStringList queue{c.id};
            // Breadth-first search; the queue grows while it is read, hence the index instead of
            // iterators. Marking a class as reached when it is queued gives it exactly one parent,
            // so the result is a real tree even if the relations form a ring.
            for (qsizetype i = 0; i < queue.size(); ++i)
                for (const QString &next : neighbours.value(queue[i]))
                    if (!reached.contains(next)) {
                        reached.insert(next);
                        children[queue[i]] << next;
                        queue << next;
                    }
        }
        // m_tree is pointed at the local child table for the walks below. It must be put back
        // before returning, or it would refer to a destroyed table.
        const Tree kept = m_tree;
        m_tree = {&children, kRelatedGapY};
        QPointF at(kOriginX, qMax(maxBottom() + kRelatedGapY, kOriginY));
        for (const QString &root : std::as_const(roots)) {
            const double w = subtreeWidth(root, {});
            // The first tree of a row is never wrapped, so one wider than the limit still gets a
            // place. The new row starts below the deepest box of all trees so far.
            if (at.x() > kOriginX && at.x() + w > kWrapX)
                at = QPointF(kOriginX, maxBottom() + kRelatedGapY);
            placeTree(root, at, {});
            at.rx() += w + kTreeGap;
        }
        m_tree = kept;
    }

    // Follows the first supertypes upwards from start and tells whether target is among them. The
    // visited set ends the climb in an inheritance cycle that does not contain target.
    bool climb(const QString &start, const QString &target) const
    {
        QSet<QString> visited;
        QString current = start;
        while (true) {
            const auto it = m_parent.constFind(current);
            if (it == m_parent.constEnd())
                return false;
            if (*it == target)
                return true;
            if (visited.contains(*it))
                return false;
            visited.insert(*it);
            current = *it;
        }
    }

    bool inheritRelated(const QString &a, const QString &b) const { return climb(a, b) || climb(b, a); }

    // The class itself and everything below it, found breadth-first; the seen set keeps cycles and
    // shared subtypes from being added twice.
    QStringList descendants(const QString &id) const
    {
        QStringList out{id};
        QSet<QString> seen{id};
        for (qsizetype i = 0; i < out.size(); ++i) {
            for (const QString &child : m_children.value(out[i])) {
                if (!seen.contains(child)) {
                    seen.insert(child);
                    out << child;
                }
            }
        }
        return out;
    }

    // Members without a position yet (possible only below an inheritance cycle) are skipped.
    bool subtreeHitsOthers(const QStringList &group, QPointF d) const
    {
        const QSet<QString> inGroup(group.begin(), group.end());
        for (const QString &member : group) {
            if (!m_pos.contains(member))
                continue;
            // Only the moved box is grown, so a clearance of 16 is enough here. resolveOverlaps
            // grows both boxes and asks for 32, so it may still push a group accepted with less.
            const QRectF moved = grown(rect(member).translated(d));
            for (const QString &other : m_pos.keys()) {
                if (!inGroup.contains(other) && overlapsStrictly(moved, rect(other)))
                    return true;
            }
        }
        return false;
    }

    void translate(const QStringList &group, QPointF d)
    {
        for (const QString &member : group) {
            if (m_pos.contains(member))
                m_pos.set(member, m_pos.value(member) + d);
        }
    }

    // Puts the part to the right of its whole with vertical centres aligned. Pairs related by
    // inheritance are left alone, as moving one would pull its tree apart.
    void tryPlaceAggregation(const QString &whole, const QString &part)
    {
        if (whole == part || inheritRelated(whole, part))
            return;
        const bool wholePlaced = m_pos.contains(whole), partPlaced = m_pos.contains(part);
        if (!wholePlaced && !partPlaced) {
            const double y = qMax(maxBottom() + kGapY, kOriginY);
            m_pos.set(whole, QPointF(kOriginX, y));
            m_pos.set(part, QPointF(kOriginX + width(whole) + kGapX, y));
        } else if (wholePlaced && !partPlaced) {
            const QPointF w = m_pos.value(whole);
            m_pos.set(part, QPointF(w.x() + width(whole) + kGapX, w.y() + (height(whole) - height(part)) / 2));
        } else if (!wholePlaced) {
            const QPointF p = m_pos.value(part);
            // May lie left of the origin: for a part at x 72 and a whole 200 wide, x becomes -216.
            // normalize corrects that at the end.
            m_pos.set(whole, QPointF(p.x() - width(whole) - kGapX, p.y() + (height(part) - height(whole)) / 2));
        } else {
            const QPointF w = m_pos.value(whole), p = m_pos.value(part);
            // Both are placed: if they are at least as far apart sideways as vertically, they
            // already count as side by side and stay.
            if (std::abs(p.x() - w.x()) >= std::abs(p.y() - w.y()))
                return;
            const QPointF target(w.x() + width(whole) + kGapX, w.y() + (height(whole) - height(part)) / 2);
            const QPointF d = target - p;
            const QStringList group = descendants(part);
            // The part moves with all its subtypes. Offsets of 0, 128, 256, 384 and 512 further
            // right are tried in turn; if each one hits another class, nothing moves.
            for (int attempt = 0; attempt < kShiftAttempts; ++attempt) {
                const QPointF offset = d + QPointF(kShiftStep * attempt, 0);
                if (!subtreeHitsOthers(group, offset)) {
                    translate(group, offset);
                    return;
                }
            }
        }
    }

    // Whether a relation joins a class still without a place to another class.
    bool rowsHaveLines() const
    {
        return std::any_of(m_doc.relations.begin(), m_doc.relations.end(), [&](const ClassRelation &r) {
            return r.fromId != r.toId && m_size.contains(r.fromId) && m_size.contains(r.toId)
                   && (!m_pos.contains(r.fromId) || !m_pos.contains(r.toId));
        });
    }

    double maxBottom() const
    {
        double bottom = kOriginY;
        for (const QString &id : m_pos.keys())
            bottom = qMax(bottom, rect(id).bottom());
        return bottom;
    }

    // Compares all pairs and repeats, because a push can cause a new overlap with a class already
    // checked. The pass limit bounds the work when pushes keep causing others.
    void resolveOverlaps()
    {
        const QStringList ids = m_pos.keys();
        for (int pass = 0; pass < kOverlapPasses; ++pass) {
            bool moved = false;
            for (qsizetype i = 0; i < ids.size(); ++i) {
                for (qsizetype j = i + 1; j < ids.size(); ++j) {
                    const QRectF a = rect(ids[i]), b = rect(ids[j]);
                    if (!overlapsStrictly(grown(a), grown(b)))
                        continue;
                    // The box whose centre lies further right moves, and on a tie the second one.
                    // It only goes right and keeps its y, so the levels of a tree survive. With a
                    // box from 72 to 272 and another at 290, the second moves to 360.
                    const bool moveI = a.center().x() > b.center().x();
                    const QString &mover = moveI ? ids[i] : ids[j];
                    const QRectF &other = moveI ? b : a;
                    m_pos.set(mover, QPointF(other.right() + kGapX, m_pos.value(mover).y()));
                    moved = true;
                }
            }
            if (!moved)
                break;
        }
    }

    void normalize()
    {
        if (m_pos.isEmpty())
            return;
        double minX = INFINITY, minY = INFINITY;
        for (const QString &id : m_pos.keys()) {
            minX = qMin(minX, m_pos.value(id).x());
            minY = qMin(minY, m_pos.value(id).y());
        }
        const QPointF shift(kOriginX - minX, kOriginY - minY);
        if (shift.isNull())
            return;
        for (const QString &id : m_pos.keys())
            m_pos.set(id, m_pos.value(id) + shift);
    }

    // Held by reference, so the document must outlive the layouter.
    const ClassDiagramDocument &m_doc;
    // Doubles as the set of known ids: relations to an id missing here are ignored.
    QHash<QString, QSizeF> m_size;
    DiagramPositions m_pos;
    QHash<QString, QString> m_parent;
    QHash<QString, QStringList> m_children;
    // The tree being walked: the inheritance trees, or the trees of related classes.
    struct Tree {
        const QHash<QString, QStringList> *children;
        double gapY;
    };
    Tree m_tree{&m_children, kGapY};
    // Supertypes in the order the relations name them, which fixes the left-to-right order of the
    // trees; a QHash has no dependable order.
    QStringList m_supertypeOrder;
    // Never reset, so all walks of one run share the budget. Mutable because subtreeWidth is const
    // but has to count.
    mutable int m_walkSteps = 0;
};

} // namespace

DiagramPositions layoutClassDiagram(const ClassDiagramDocument &document)
{
    return ClassLayouter(document).run();
}
