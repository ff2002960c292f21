#include "modules/diagramme/models/rel_model_editor.h"

#include "modules/diagramme/services/diagram_auto_layout.h"
#include "modules/diagramme/services/diagram_store.h"
#include "modules/diagramme/utils/diagram_label_cache.h"
#include "modules/diagramme/utils/diagram_link_routing.h"
#include "utils/line_drawing.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numeric>
#include <nlohmann/json.hpp>

namespace {

constexpr DiagramNesw kSides[] = {DiagramNesw::n, DiagramNesw::e, DiagramNesw::s, DiagramNesw::w};

bool leftOrRight(DiagramNesw side)
{
    return side == DiagramNesw::e || side == DiagramNesw::w;
}

// The room a key's label keeps to the tables on either side of it after arranging.
constexpr double kLabelGap = 28;
// Keys through one channel lie this far apart: a little more than an arrow head's width.
constexpr double kLane = 8;
// How near a key's line between its ends may run beside a table: nearer, it reads as the
// table's edge.
constexpr double kTableRoom = 14;
// Two keys' pieces on one line with less than this between their ends read as one line.
constexpr double kKeysApart = 20;

// The piece a-b lies level or upright.
bool level(QPointF a, QPointF b)
{
    return std::abs(a.y() - b.y()) < 0.01;
}
bool upright(QPointF a, QPointF b)
{
    return std::abs(a.x() - b.x()) < 0.01;
}

// The line a level or upright piece lies on, in steps of 5 (level and upright ones apart): a
// sorted list of pieces by it finds those on one line with a piece among its neighbours.
qint64 lineKey(QPointF a, QPointF b)
{
    const bool flat = level(a, b);
    return 2 * qint64(std::floor((flat ? a.y() : a.x()) / 5)) + (flat ? 1 : 0);
}

// Where the pieces a-b and c-d lie on one line (both level or both upright, within a few
// units): how far apart end to end, below 0 where they lie on each other.
std::optional<double> gapOnOneLine(QPointF a, QPointF b, QPointF c, QPointF d)
{
    const bool flat = level(a, b) && level(c, d);
    if (!flat && !(upright(a, b) && upright(c, d)))
        return std::nullopt;
    const auto along = [flat](QPointF p) { return flat ? p.x() : p.y(); };
    const auto across = [flat](QPointF p) { return flat ? p.y() : p.x(); };
    if (std::abs(across(a) - across(c)) > 4)
        return std::nullopt;
    return std::max(std::min(along(a), along(b)), std::min(along(c), along(d)))
           - std::min(std::max(along(a), along(b)), std::max(along(c), along(d)));
}

// Whether the pieces a-b and c-d lie on one line with less than kKeysApart between them, or on
// each other.
bool runOnFromEachOther(QPointF a, QPointF b, QPointF c, QPointF d)
{
    const auto gap = gapOnOneLine(a, b, c, d);
    return gap && *gap < kKeysApart;
}

// A line's box, a unit wider (an upright or level line's box is no thinner than that).
QRectF lineBox(const QList<QPointF> &line)
{
    return QPolygonF(line).boundingRect().adjusted(-1, -1, 1, 1);
}

// The two passes below take the lines in order, and each line's turn reads only its own line,
// the lines and tables within this reach of it (a move by its most lanes, the gap that keeps two
// pieces apart, the room to a table), and the lines before it as the pass left them.
constexpr double kPassReach = 120;

// A pass's memo over one call: a line whose input is the last call's, with no change within
// reach (of a table, of a later line's input, of an earlier line's result), gives the last
// call's result.
class PassReuse {
public:
    PassReuse(RelFkPassMemo::Pass *memo, const QList<QList<QPointF>> &in, const QList<std::pair<int, int>> &ends,
              const QList<QRectF> &tables)
        : m_memo(memo)
    {
        if (!memo)
            return;
        m_remembered = memo->in.size() == in.size() && memo->tables.size() == tables.size() && memo->ends == ends;
        m_inChanged.fill(!m_remembered, in.size());
        if (m_remembered) {
            for (qsizetype t = 0; t < tables.size(); ++t)
                if (!diagramSamePoint(tables[t].topLeft(), memo->tables[t].topLeft())
                    || !diagramSamePoint(tables[t].bottomRight(), memo->tables[t].bottomRight()))
                    m_changes << memo->tables[t] << tables[t];
            for (qsizetype k = 0; k < in.size(); ++k)
                if (!diagramSamePoints(in[k], memo->in[k])) {
                    m_inChanged[k] = true;
                    noteChange(memo->in[k], in[k]);
                }
        }
        m_next = {in, QList<QList<QPointF>>(in.size()), ends, tables};
    }
    ~PassReuse()
    {
        if (m_memo)
            *m_memo = std::move(m_next);
    }
    // The last call's result for line k, where it still holds.
    const QList<QPointF> *kept(qsizetype k, const QList<QPointF> &line) const
    {
        if (!m_memo || m_inChanged[k])
            return nullptr;
        const QRectF around = lineBox(line).adjusted(-kPassReach, -kPassReach, kPassReach, kPassReach);
        for (const QRectF &change : m_changes) {
            if (!diagramBoxesOverlap(change, around))
                continue;
            for (qsizetype i = 1; i < line.size(); ++i)
                if (diagramBoxesOverlap(pieceBox(line[i - 1], line[i]).adjusted(-kPassReach, -kPassReach, kPassReach, kPassReach),
                                        change))
                    return nullptr;
        }
        return &m_memo->out[k];
    }
    // Line k's result: one other than the last call's is a change for the lines after it.
    void done(qsizetype k, const QList<QPointF> &out)
    {
        if (!m_memo)
            return;
        if (m_remembered && !diagramSamePoints(out, m_memo->out[k]))
            noteChange(m_memo->out[k], out);
        m_next.out[k] = out;
    }

private:
    static QRectF pieceBox(QPointF a, QPointF b) { return QRectF(a, b).normalized().adjusted(-1, -1, 1, 1); }
    // The pieces of a line that the other has not (a long line moved at one end keeps most).
    void noteChange(const QList<QPointF> &was, const QList<QPointF> &is)
    {
        const auto gone = [&](const QList<QPointF> &p, const QList<QPointF> &q) {
            for (qsizetype i = 1; i < p.size(); ++i) {
                bool kept = false;
                for (qsizetype j = 1; j < q.size() && !kept; ++j)
                    kept = diagramSamePoint(p[i - 1], q[j - 1]) && diagramSamePoint(p[i], q[j]);
                if (!kept)
                    m_changes << pieceBox(p[i - 1], p[i]);
            }
        };
        gone(was, is);
        gone(is, was);
    }

    RelFkPassMemo::Pass *m_memo;
    bool m_remembered = false;
    QList<bool> m_inChanged;
    QList<QRectF> m_changes;
    RelFkPassMemo::Pass m_next;
};

// Two keys whose pieces at their ports lie on one line end to end (they meet at one row
// height between two tables) read as one line with two heads: the first of them in order moves
// its bend there along that line by whole lanes, where its line then cuts no more tables and its
// port piece runs on from no other. Only the pieces at the ports are compared: they keep their
// rows, where the inner pieces take lanes of their own already.
void partKeysOnOneLine(QList<QList<QPointF>> &lines, const QList<std::pair<int, int>> &ends, const QList<QRectF> &tables,
                       RelFkPassMemo::Pass *memo)
{
    PassReuse reuse(memo, lines, ends, tables);
    // The port pieces by line (level or upright, the coordinate in steps of 5), sorted.
    struct Piece {
        qint64 key;
        qsizetype path;
        bool last;
    };
    const auto portPiece = [&lines](qsizetype path, bool last) {
        const QList<QPointF> &line = lines[path];
        return last ? std::pair(line[line.size() - 1], line[line.size() - 2]) : std::pair(line[0], line[1]);
    };
    std::vector<Piece> pieces;
    for (qsizetype k = 0; k < lines.size(); ++k)
        if (lines[k].size() >= 2)
            for (const bool last : {false, true}) {
                const auto [a, b] = portPiece(k, last);
                if (level(a, b) || upright(a, b))
                    pieces.push_back({lineKey(a, b), k, last});
            }
    std::sort(pieces.begin(), pieces.end(), [](const Piece &p, const Piece &q) { return p.key < q.key; });
    // The port piece of another key that runs on from a-b.
    const auto runsOn = [&](qsizetype path, QPointF a, QPointF b) {
        const qint64 at = lineKey(a, b);
        const auto first = std::lower_bound(pieces.begin(), pieces.end(), at - 1,
                                            [](const Piece &p, qint64 key) { return p.key < key; });
        for (auto p = first; p != pieces.end() && p->key <= at + 1; ++p) {
            if (p->path == path)
                continue;
            const auto [c, d] = portPiece(p->path, p->last);
            if (runOnFromEachOther(a, b, c, d))
                return true;
        }
        return false;
    };
    const auto part = [&](qsizetype k) {
        QList<QPointF> &line = lines[k];
        if (line.size() < 4)
            return;
        const auto [fromTable, toTable] = ends.value(k, {-1, -1});
        for (const bool last : {false, true}) {
            const auto [port, bend] = portPiece(k, last);
            if (!(level(port, bend) || upright(port, bend)) || !runsOn(k, port, bend))
                continue;
            // The piece across the port piece at its bend moves along it, either way; the key's
            // own tables count among the others too (the same before and after).
            const qsizetype s = last ? line.size() - 2 : 2;
            const QRectF fromBox = fromTable >= 0 ? tables[fromTable] : QRectF();
            const QRectF toBox = toTable >= 0 ? tables[toTable] : QRectF();
            // Only the tables near the line and its moves can be cut (a cut meets a box a few
            // units outside it).
            constexpr int kMostLanes = 8;
            const double reach = kMostLanes * kLane + 4;
            const QRectF around = QPolygonF(line).boundingRect().adjusted(-reach, -reach, reach, reach);
            QList<QRectF> near;
            for (const QRectF &t : tables)
                if (t.intersects(around))
                    near << t;
            const int cutsBefore = diagramPathCuts(line, fromBox, toBox, near);
            const QPointF along = level(port, bend) ? QPointF(kLane, 0) : QPointF(0, kLane);
            QList<QPointF> trial = line;
            bool moved = false;
            for (int lanes = 1; lanes <= kMostLanes && !moved; ++lanes)
                for (const int sign : {1, -1}) {
                    trial[s - 1] = line[s - 1] + along * double(sign * lanes);
                    trial[s] = line[s] + along * double(sign * lanes);
                    const auto [a, b] = last ? std::pair(trial[trial.size() - 1], trial[trial.size() - 2])
                                             : std::pair(trial[0], trial[1]);
                    if (!runsOn(k, a, b) && diagramPathCuts(trial, fromBox, toBox, near) <= cutsBefore) {
                        line = trial;
                        moved = true;
                        break;
                    }
                }
        }
    };
    for (qsizetype k = 0; k < lines.size(); ++k) {
        if (const QList<QPointF> *kept = reuse.kept(k, lines[k]))
            lines[k] = *kept;
        else
            part(k);
        reuse.done(k, lines[k]);
    }
}

// How far a level or upright piece a-b lies from the box r it runs beside, over more than 10
// units of the box's side, outside it: none where it does not run beside it so.
std::optional<double> besideGap(QPointF a, QPointF b, const QRectF &r)
{
    const bool flat = level(a, b);
    if (!flat && !upright(a, b))
        return std::nullopt;
    const double at = flat ? a.y() : a.x();
    const double lo = flat ? std::min(a.x(), b.x()) : std::min(a.y(), b.y());
    const double hi = flat ? std::max(a.x(), b.x()) : std::max(a.y(), b.y());
    if (std::min(hi, flat ? r.right() : r.bottom()) - std::max(lo, flat ? r.left() : r.top()) <= 10)
        return std::nullopt;
    const double near = flat ? r.top() : r.left(), far = flat ? r.bottom() : r.right();
    if (at > near && at < far)
        return std::nullopt;
    return at <= near ? near - at : at - far;
}

// An inner piece of a key that runs close beside a table it does not join, or on from another
// key's piece on one line (end to end, the two read as one line), moves sideways by whole lanes
// to where it does neither and cuts no more tables (nor comes nearer them).
void keepInnerPiecesApart(QList<QList<QPointF>> &lines, const QList<std::pair<int, int>> &ends,
                          const QList<QRectF> &tables, RelFkPassMemo::Pass *memo)
{
    PassReuse reuse(memo, lines, ends, tables);
    // Every level or upright piece by its line (the coordinate in steps of 5), sorted; a piece a
    // move changed is filed again by its new line. A piece is read from its path: one that moved
    // is met on its old line as well, where it lies no more.
    struct Piece {
        qint64 key;
        qsizetype path;
        qsizetype index;
    };
    const QList<QList<QPointF>> &paths = lines;
    std::vector<Piece> pieces;
    for (qsizetype k = 0; k < paths.size(); ++k)
        for (qsizetype i = 1; i < paths[k].size(); ++i)
            if (level(paths[k][i - 1], paths[k][i]) || upright(paths[k][i - 1], paths[k][i]))
                pieces.push_back({lineKey(paths[k][i - 1], paths[k][i]), k, i});
    std::sort(pieces.begin(), pieces.end(), [](const Piece &p, const Piece &q) { return p.key < q.key; });
    // Whether a-b lies on one line with another key's piece, end to end (or also on it: the lanes
    // part the keys that run along each other, where they can).
    const auto meetsOther = [&](qsizetype path, QPointF a, QPointF b, bool onIt) {
        const auto meets = [&](const Piece &p) {
            if (p.path == path)
                return false;
            const auto gap = gapOnOneLine(a, b, paths[p.path][p.index - 1], paths[p.path][p.index]);
            return gap && *gap < kKeysApart && (onIt || *gap >= 0);
        };
        const qint64 at = lineKey(a, b);
        const auto first = std::lower_bound(pieces.begin(), pieces.end(), at - 1,
                                            [](const Piece &p, qint64 key) { return p.key < key; });
        for (auto p = first; p != pieces.end() && p->key <= at + 1; ++p)
            if (meets(*p))
                return true;
        return false;
    };
    // The tables by their left edge: those a piece's span can meet lie in one run of them.
    QList<qsizetype> byLeft(tables.size());
    std::iota(byLeft.begin(), byLeft.end(), 0);
    std::sort(byLeft.begin(), byLeft.end(), [&](qsizetype a, qsizetype b) { return tables[a].left() < tables[b].left(); });
    double widest = 0;
    for (const QRectF &t : tables)
        widest = std::max(widest, t.width());
    const auto besideOther = [&](qsizetype path, QPointF a, QPointF b) {
        const auto [from, to] = ends.value(path, {-1, -1});
        const QRectF span = QRectF(a, b).normalized().adjusted(-kTableRoom, -kTableRoom, kTableRoom, kTableRoom);
        auto t = std::lower_bound(byLeft.cbegin(), byLeft.cend(), span.left() - widest,
                                  [&](qsizetype i, double x) { return tables[i].left() < x; });
        for (; t != byLeft.cend() && tables[*t].left() < span.right(); ++t) {
            if (*t == from || *t == to || !diagramBoxesOverlap(span, tables[*t]))
                continue;
            if (const auto gap = besideGap(a, b, tables[*t]); gap && *gap < kTableRoom)
                return true;
        }
        return false;
    };
    const QList<QRectF> roomy = diagramRoomAround(tables, kTableRoom);
    constexpr int kMostLanes = 4;
    const auto file = [&](qsizetype k, qsizetype i) {
        const Piece p{lineKey(paths[k][i - 1], paths[k][i]), k, i};
        pieces.insert(std::upper_bound(pieces.begin(), pieces.end(), p,
                                       [](const Piece &x, const Piece &y) { return x.key < y.key; }),
                      p);
    };
    const auto keepApart = [&](qsizetype k) {
        const auto [fromTable, toTable] = ends.value(k, {-1, -1});
        for (qsizetype s = 2; s + 1 < lines[k].size(); ++s) {
            const QList<QPointF> &line = lines[k];
            const QPointF a = line[s - 1], b = line[s];
            if (!(level(a, b) || upright(a, b)) || (!besideOther(k, a, b) && !meetsOther(k, a, b, false)))
                continue;
            const QRectF fromBox = fromTable >= 0 ? tables[fromTable] : QRectF();
            const QRectF toBox = toTable >= 0 ? tables[toTable] : QRectF();
            // The other tables with their room that a moved path can come near.
            const double reach = kMostLanes * kLane + kTableRoom;
            const QRectF around = QPolygonF(line).boundingRect().adjusted(-reach, -reach, reach, reach);
            QList<QRectF> others;
            for (qsizetype t = 0; t < roomy.size(); ++t)
                if (t != fromTable && t != toTable && diagramBoxesOverlap(roomy[t], around))
                    others << roomy[t];
            const int cutsBefore = diagramPathCuts(line, fromBox, toBox, others);
            const QPointF across = level(a, b) ? QPointF(0, kLane) : QPointF(kLane, 0);
            // The moved piece and its two neighbours, which grow or shrink with it, lie on one
            // line with no other key's piece (nor on one).
            const auto clear = [&](QPointF c, QPointF d) {
                return !besideOther(k, c, d) && !meetsOther(k, c, d, true) && !meetsOther(k, line[s - 2], c, true)
                       && !meetsOther(k, d, line[s + 1], true);
            };
            std::optional<QList<QPointF>> shifted;
            for (int lanes = 1; lanes <= kMostLanes && !shifted; ++lanes)
                for (const int sign : {1, -1}) {
                    const QPointF by = across * double(sign * lanes);
                    if (!clear(a + by, b + by))
                        continue;
                    QList<QPointF> trial = line;
                    trial[s - 1] += by;
                    trial[s] += by;
                    if (diagramPathCuts(trial, fromBox, toBox, others) <= cutsBefore) {
                        shifted = std::move(trial);
                        break;
                    }
                }
            if (shifted) {
                lines[k] = std::move(*shifted);
                for (qsizetype i = s - 1; i <= s + 1; ++i)
                    file(k, i);
            }
        }
    };
    for (qsizetype k = 0; k < lines.size(); ++k) {
        if (const QList<QPointF> *kept = reuse.kept(k, lines[k])) {
            // Its pieces filed again where they lie now, as the moves that put them there did.
            const bool moved = !diagramSamePoints(*kept, lines[k]);
            lines[k] = *kept;
            for (qsizetype i = 1; moved && i < lines[k].size(); ++i)
                if (level(lines[k][i - 1], lines[k][i]) || upright(lines[k][i - 1], lines[k][i]))
                    file(k, i);
        } else {
            keepApart(k);
        }
        reuse.done(k, lines[k]);
    }
}

// Left or right sides for a key from its tables' present places: the facing ones where their
// line cuts no table, else the first pair whose line cuts none (two tables above each other
// take a line round one side). `fromSide` or `toSide`, where given, stays.
void faceEachOther(RelForeignKey &fk, const RelModelDocument &document, const RelTable &from, const RelTable &to,
                   std::optional<DiagramNesw> fromSide = std::nullopt, std::optional<DiagramNesw> toSide = std::nullopt)
{
    using S = DiagramNesw;
    const S facingFrom = relFkFacingSide(from, to.center()), facingTo = relFkFacingSide(to, from.center());
    QList<QRectF> others;
    for (const RelTable &t : document.tables)
        if (&t != &from && &t != &to)
            others << t.rect();
    const std::pair<S, S> pairs[] = {{facingFrom, facingTo}, {S::e, S::e}, {S::w, S::w}, {facingTo, facingFrom}};
    for (const auto &[a, b] : pairs) {
        RelForeignKey trial = fk;
        trial.fromSide = fromSide.value_or(a);
        trial.toSide = toSide.value_or(b);
        if (diagramPathCuts(relFkPolyline(from, to, trial, others), from.rect(), to.rect(), others) == 0) {
            fk.fromSide = trial.fromSide;
            fk.toSide = trial.toSide;
            return;
        }
    }
    fk.fromSide = fromSide.value_or(facingFrom);
    fk.toSide = toSide.value_or(facingTo);
}

// The most lanes a gap of the arranged grid may hold: beyond them the labels find no room.
constexpr qsizetype kGridLanes = 3;

// Table positions by index as trees of their keys, from left to right: a table's referenced
// tables stand in the next column, a table that only references tables placed already in the
// column after the first of them, and each table level with the first table it leads to; a
// table no key reaches starts a tree of its own below the others.
QList<QPointF> keyTreePositions(const RelModelDocument &document, double columnStep, double rowStep, QPointF origin)
{
    const qsizetype n = document.tables.size();
    QHash<QString, int> index;
    for (qsizetype i = 0; i < n; ++i)
        if (!index.contains(document.tables[i].id))
            index.insert(document.tables[i].id, int(i));
    QList<QList<int>> out(n);
    QList<bool> referenced(n, false);
    for (const RelForeignKey &fk : document.foreignKeys) {
        const int from = index.value(fk.fromTableId, -1), to = index.value(fk.toTableId, -1);
        if (from < 0 || to < 0 || from == to)
            continue;
        out[from] << to;
        referenced[to] = true;
    }
    QList<int> layer(n, -1);
    QList<QList<int>> children(n);
    QList<int> roots;
    std::deque<int> queue;
    const auto visit = [&](int v, int parent) {
        layer[v] = parent < 0 ? 0 : layer[parent] + 1;
        (parent < 0 ? roots : children[parent]) << v;
        queue.push_back(v);
    };
    for (;;) {
        while (!queue.empty()) {
            const int u = queue.front();
            queue.pop_front();
            for (const int v : std::as_const(out[u]))
                if (layer[v] < 0)
                    visit(v, u);
        }
        int next = -1, at = -1;
        for (int v = 0; v < n && next < 0; ++v)
            if (layer[v] < 0)
                for (const int w : std::as_const(out[v]))
                    if (layer[w] >= 0) {
                        next = v;
                        at = w;
                        break;
                    }
        for (int v = 0; v < n && next < 0; ++v)
            if (layer[v] < 0 && !referenced[v])
                next = v;
        for (int v = 0; v < n && next < 0; ++v)
            if (layer[v] < 0)
                next = v;
        if (next < 0)
            break;
        visit(next, at);
    }
    // Depth first, each table takes the next free row of its column, a table with children its
    // first child's row (the tree starts at the board's top left); where that row is taken, its
    // whole tree moves down. An explicit stack: a long chain of keys must not run out of stack.
    QList<double> row(n, 0);
    QList<double> nextFree(n, 0);
    const auto moveDown = [&](int top, double by) {
        QList<int> below{top};
        while (!below.isEmpty()) {
            const int v = below.takeLast();
            row[v] += by;
            nextFree[layer[v]] = std::max(nextFree[layer[v]], row[v] + 1);
            below << children[v];
        }
    };
    for (const int root : std::as_const(roots)) {
        QList<std::pair<int, qsizetype>> stack{{root, 0}};
        while (!stack.isEmpty()) {
            auto &[v, child] = stack.last();
            if (child < children[v].size()) {
                const int c = children[v][child++];
                stack.append({c, 0});
                continue;
            }
            const QList<int> &own = children[v];
            row[v] = own.isEmpty() ? nextFree[layer[v]] : row[own.first()];
            if (const double lack = nextFree[layer[v]] - row[v]; lack > 0)
                for (const int c : own)
                    moveDown(c, lack);
            row[v] = std::max(row[v], nextFree[layer[v]]);
            nextFree[layer[v]] = row[v] + 1;
            stack.removeLast();
        }
        // The next tree starts below this one in every column.
        const double bottom = *std::max_element(nextFree.begin(), nextFree.end());
        std::fill(nextFree.begin(), nextFree.end(), bottom);
    }
    QList<QPointF> positions;
    for (qsizetype i = 0; i < n; ++i)
        positions << origin + QPointF(layer[i] * columnStep, row[i] * rowStep);
    return positions;
}

} // namespace

const QStringList &RelModelEditor::columnTypes()
{
    static const QStringList types{QStringLiteral("INTEGER"), QStringLiteral("TEXT"),     QStringLiteral("VARCHAR"),
                                   QStringLiteral("REAL"),    QStringLiteral("BOOLEAN"),  QStringLiteral("DATE"),
                                   QStringLiteral("DATETIME"), QStringLiteral("BLOB")};
    return types;
}

QString RelModelEditor::shownColumnType(const QString &type)
{
    return columnTypes().contains(type) ? type : QStringLiteral("INTEGER");
}

void RelModelEditor::setDocument(RelModelDocument document)
{
    m_document = std::move(document);
    QStringList ids;
    for (const RelTable &t : m_document.tables)
        ids << t.id;
    for (const RelForeignKey &fk : m_document.foreignKeys)
        ids << fk.id;
    m_idCounter = DiagramStore::maxIdSeq(ids) + 1;
    m_history.clear();
    clearSelection();
    clearConnect();
}

void RelModelEditor::clearConnect()
{
    m_dragSource.reset();
    m_dragPoint.reset();
    m_rewireFromEnd.reset();
}

void RelModelEditor::selectTable(const QString &id, bool clearConnectToo)
{
    if (m_viewOnly)
        return;
    if (clearConnectToo)
        clearConnect();
    m_selectedTable = id;
    m_selectedFk.reset();
    m_rewireFromEnd.reset();
}

void RelModelEditor::selectFk(const QString &id, bool clearConnectToo)
{
    if (m_viewOnly)
        return;
    if (clearConnectToo) {
        m_dragSource.reset();
        m_dragPoint.reset();
    }
    m_selectedFk = id;
    m_selectedTable.reset();
    m_rewireFromEnd.reset();
}

void RelModelEditor::clearSelection()
{
    m_selectedTable.reset();
    m_selectedFk.reset();
}

QString RelModelEditor::nextId(const QString &prefix)
{
    return prefix + QLatin1Char('_') + QString::number(m_idCounter++);
}

bool RelModelEditor::remember()
{
    if (m_viewOnly)
        return false;
    m_history.push(m_document);
    return true;
}

bool RelModelEditor::edit()
{
    return remember();
}

bool RelModelEditor::undo()
{
    return !m_viewOnly && restore(m_history.undo(m_document));
}

bool RelModelEditor::redo()
{
    return !m_viewOnly && restore(m_history.redo(m_document));
}

bool RelModelEditor::restore(std::optional<RelModelDocument> snapshot)
{
    if (!snapshot)
        return false;
    auto keep = std::move(m_history);
    setDocument(std::move(*snapshot));
    m_history = std::move(keep);
    return true;
}

QPointF RelModelEditor::defaultPosition(int k)
{
    return {72.0 + 48.0 * (k % 4), 96.0 + 36.0 * (k % 3)};
}

QString RelModelEditor::addTable(const QString &word, std::optional<QPointF> at)
{
    if (!edit())
        return {};
    const QString id = nextId(QStringLiteral("t"));
    const QPointF pos = at.value_or(defaultPosition(int(m_document.tables.size())));
    m_document.tables.append(RelTable(id, word + QString::number(m_idCounter), pos));
    m_selectedTable = id;
    m_selectedFk.reset();
    return id;
}

bool RelModelEditor::deleteSelected()
{
    if (m_viewOnly)
        return false;
    if (m_selectedFk) {
        edit();
        const QString id = *m_selectedFk;
        m_document.foreignKeys.removeIf([&](const RelForeignKey &fk) { return fk.id == id; });
        m_selectedFk.reset();
        return true;
    }
    if (m_selectedTable) {
        edit();
        const QString id = *m_selectedTable;
        m_document.tables.removeIf([&](const RelTable &t) { return t.id == id; });
        m_document.foreignKeys.removeIf(
            [&](const RelForeignKey &fk) { return fk.fromTableId == id || fk.toTableId == id; });
        m_selectedTable.reset();
        return true;
    }
    return false;
}

void RelModelEditor::moveTable(const QString &id, QPointF delta)
{
    if (m_viewOnly || m_dragPoint)
        return;
    if (RelTable *t = m_document.tableById(id))
        t->position += delta;
}

void RelModelEditor::addDialogColumn(QList<RelColumn> &columns)
{
    columns.append(RelColumn{QStringLiteral("spalte") + QString::number(columns.size() + 1), QStringLiteral("INTEGER"),
                             false, false});
}

void RelModelEditor::applyTableDialogTo(RelTable &table, const QString &name, const QList<RelColumn> &columns)
{
    const QString trimmed = name.trimmed();
    if (!trimmed.isEmpty())
        table.name = trimmed;
    QList<RelColumn> kept;
    for (const RelColumn &c : columns)
        if (!c.name.isEmpty())
            kept.append(c.copy());
    if (kept.isEmpty())
        kept = RelTable(table.id, table.name, table.position).columns;
    table.columns = kept;
}

bool RelModelEditor::applyTableDialog(const QString &tableId, const QString &name, const QList<RelColumn> &columns)
{
    if (m_viewOnly || !m_document.tableById(tableId))
        return false;
    edit();
    applyTableDialogTo(*m_document.tableById(tableId), name, columns);
    return true;
}

RelForeignKey *RelModelEditor::fkById(const QString &id)
{
    for (RelForeignKey &fk : m_document.foreignKeys)
        if (fk.id == id)
            return &fk;
    return nullptr;
}

std::optional<RelModelEditor::FkFields> RelModelEditor::fkDialogPreset(const std::optional<QString> &existingId,
                                                                      const std::optional<QString> &fromId,
                                                                      const std::optional<QString> &toId) const
{
    const auto &tables = m_document.tables;
    if (tables.size() < 2)
        return std::nullopt;
    const RelForeignKey *existing = nullptr;
    if (existingId)
        for (const RelForeignKey &fk : m_document.foreignKeys)
            if (fk.id == *existingId) {
                existing = &fk;
                break;
            }
    FkFields f;
    f.fromTableId = existing ? existing->fromTableId : fromId.value_or(tables[0].id);
    f.toTableId = existing ? existing->toTableId : toId.value_or(tables[1].id);
    if (f.fromTableId == f.toTableId)
        for (const RelTable &t : tables)
            if (t.id != f.fromTableId) {
                f.toTableId = t.id;
                break;
            }
    f.fromColumn = existing ? existing->fromColumn : QString();
    if (!existing)
        if (const RelTable *from = m_document.tableById(f.fromTableId))
            for (const RelColumn &c : from->columns)
                if (c.isForeignKey) {
                    f.fromColumn = c.name;
                    break;
                }
    f.toColumn = existing && !existing->toColumn.isEmpty() ? existing->toColumn : QStringLiteral("id");
    // A new key refers to a column the table has: its primary key (or its first column) where
    // it has no "id".
    if (!existing)
        if (const RelTable *to = m_document.tableById(f.toTableId);
            to && !to->columns.isEmpty()
            && std::none_of(to->columns.begin(), to->columns.end(), [](const RelColumn &c) { return c.name == u"id"; })) {
            const auto key = std::find_if(to->columns.begin(), to->columns.end(), [](const RelColumn &c) { return c.isPrimaryKey; });
            f.toColumn = (key != to->columns.end() ? *key : to->columns.first()).name;
        }
    return f;
}

RelModelEditor::FkApply RelModelEditor::applyFkDialog(const std::optional<QString> &existingId, const FkFields &fields)
{
    if (m_viewOnly)
        return FkApply::missing;
    if (fields.fromTableId == fields.toTableId)
        return FkApply::sameTable;
    if (existingId && !fkById(*existingId))
        return FkApply::missing;
    edit();
    RelForeignKey *fk = nullptr;
    if (existingId) {
        fk = fkById(*existingId);
    } else {
        RelForeignKey created;
        created.id = nextId(QStringLiteral("fk"));
        m_document.foreignKeys.append(created);
        fk = &m_document.foreignKeys.last();
    }
    fk->fromTableId = fields.fromTableId;
    fk->toTableId = fields.toTableId;
    fk->fromColumn = fields.fromColumn.trimmed();
    fk->toColumn = fields.toColumn.trimmed();
    RelTable *from = m_document.tableById(fk->fromTableId);
    if (from && !fk->fromColumn.isEmpty())
        for (RelColumn &c : from->columns)
            if (c.name == fk->fromColumn) {
                c.isForeignKey = true;
                break;
            }
    const RelTable *to = m_document.tableById(fk->toTableId);
    if (from && to)
        faceEachOther(*fk, m_document, *from, *to);
    return FkApply::applied;
}

void RelModelEditor::startPortDrag(const QString &tableId, DiagramNesw side)
{
    if (m_viewOnly)
        return;
    const RelTable *t = m_document.tableById(tableId);
    if (!t)
        return;
    m_dragSource = PortRef{tableId, side};
    m_dragPoint = diagramNeswPort(t->rect(), side);
    m_selectedTable.reset();
    m_selectedFk.reset();
}

void RelModelEditor::updatePortDrag(QPointF point)
{
    if (m_dragSource || m_rewireFromEnd)
        m_dragPoint = point;
}

std::optional<RelModelEditor::PendingLink> RelModelEditor::endPortDrag(QPointF point)
{
    const auto source = m_dragSource;
    const auto target = source ? nearestPortAt(point, source->tableId, source->side) : std::nullopt;
    if (!source || !target) {
        clearConnect();
        return std::nullopt;
    }
    return linkPorts(source->tableId, source->side, target->tableId, target->side);
}

std::optional<RelModelEditor::PendingLink> RelModelEditor::linkPorts(const QString &fromId, DiagramNesw fromSide,
                                                                    const QString &toId, DiagramNesw toSide)
{
    if (m_viewOnly || fromId == toId) {
        clearConnect();
        return std::nullopt;
    }
    m_dragSource.reset();
    m_dragPoint.reset();
    m_selectedFk.reset();
    PendingLink link{fromId, fromSide, toId, toSide, {}};
    for (const RelForeignKey &fk : m_document.foreignKeys)
        link.knownFkIds << fk.id;
    return link;
}

void RelModelEditor::finishLink(const PendingLink &link)
{
    if (!edit())
        return;
    for (RelForeignKey &fk : m_document.foreignKeys) {
        if (link.knownFkIds.contains(fk.id))
            continue;
        const RelTable *from = m_document.tableById(fk.fromTableId);
        const RelTable *to = m_document.tableById(fk.toTableId);
        if (!from || !to)
            return;
        // The dragged port names the side of the table it was dragged on, whichever way round
        // the dialog left the key.
        std::optional<DiagramNesw> fromPort, toPort;
        if (fk.fromTableId == link.fromTableId && fk.toTableId == link.toTableId) {
            fromPort = link.fromSide;
            toPort = link.toSide;
        } else if (fk.fromTableId == link.toTableId && fk.toTableId == link.fromTableId) {
            fromPort = link.toSide;
            toPort = link.fromSide;
        } else {
            return;
        }
        faceEachOther(fk, m_document, *from, *to, leftOrRight(*fromPort) ? fromPort : std::nullopt,
                      leftOrRight(*toPort) ? toPort : std::nullopt);
        return;
    }
}

std::optional<RelModelEditor::PortRef> RelModelEditor::nearestPortAt(QPointF point, const QString &skipTableId,
                                                                    std::optional<DiagramNesw> exceptSide) const
{
    double best = kPortCatch;
    std::optional<PortRef> result;
    for (const RelTable &t : m_document.tables) {
        for (DiagramNesw side : kSides) {
            if (exceptSide && t.id == skipTableId && side == *exceptSide)
                continue;
            const QPointF d = diagramNeswPort(t.rect(), side) - point;
            const double dist = std::hypot(d.x(), d.y());
            if (dist < best) {
                best = dist;
                result = PortRef{t.id, side};
            }
        }
    }
    return result;
}

void RelModelEditor::startRewire(bool fromEnd)
{
    if (m_viewOnly || !m_selectedFk)
        return;
    const RelForeignKey *fk = fkById(*m_selectedFk);
    const RelTable *from = fk ? m_document.tableById(fk->fromTableId) : nullptr;
    const RelTable *to = fk ? m_document.tableById(fk->toTableId) : nullptr;
    if (!from || !to)
        return;
    const RelFkEndpoints ends = relFkEndpoints(*from, *to, *fk);
    m_rewireFromEnd = fromEnd;
    m_dragPoint = fromEnd ? ends.fromPoint : ends.toPoint;
}

bool RelModelEditor::endRewire(QPointF point)
{
    const auto fromEnd = m_rewireFromEnd;
    RelForeignKey *fk = m_selectedFk ? fkById(*m_selectedFk) : nullptr;
    m_rewireFromEnd.reset();
    m_dragPoint.reset();
    if (!fromEnd || !fk)
        return false;
    const QString fixed = *fromEnd ? fk->toTableId : fk->fromTableId;
    const auto target = nearestPortAt(point, fixed);
    if (!target || target->tableId == fixed)
        return false;
    const QString id = fk->id;
    edit();
    fk = fkById(id);
    if (*fromEnd) {
        fk->fromTableId = target->tableId;
        fk->fromSide = target->side;
    } else {
        fk->toTableId = target->tableId;
        fk->toSide = target->side;
    }
    return true;
}

std::optional<RelModelEditor::PendingLink> RelModelEditor::rewireAsNewLink(QPointF point)
{
    const RelForeignKey *fk = m_rewireFromEnd && m_selectedFk ? fkById(*m_selectedFk) : nullptr;
    const RelTable *from = fk ? m_document.tableById(fk->fromTableId) : nullptr;
    const RelTable *to = fk ? m_document.tableById(fk->toTableId) : nullptr;
    if (!from || !to || from == to)
        return std::nullopt;
    const bool fromEnd = *m_rewireFromEnd;
    const auto target = nearestPortAt(point, {});
    if (!target || target->tableId != (fromEnd ? to->id : from->id))
        return std::nullopt;
    const RelFkEndpoints ends = relFkEndpoints(*from, *to, *fk);
    m_rewireFromEnd.reset();
    return fromEnd ? linkPorts(from->id, ends.fromSide, target->tableId, target->side)
                   : linkPorts(to->id, ends.toSide, target->tableId, target->side);
}

std::optional<QPointF> RelModelEditor::rubberFrom() const
{
    if (m_dragSource) {
        const RelTable *t = m_document.tableById(m_dragSource->tableId);
        if (!t)
            return std::nullopt;
        return diagramNeswPort(t->rect(), m_dragSource->side);
    }
    if (m_rewireFromEnd && m_selectedFk) {
        for (const RelForeignKey &fk : m_document.foreignKeys) {
            if (fk.id != *m_selectedFk)
                continue;
            const RelTable *from = m_document.tableById(fk.fromTableId);
            const RelTable *to = m_document.tableById(fk.toTableId);
            if (!from || !to)
                return std::nullopt;
            const RelFkEndpoints ends = relFkEndpoints(*from, *to, fk);
            return *m_rewireFromEnd ? ends.toPoint : ends.fromPoint;
        }
    }
    return std::nullopt;
}

std::optional<QString> RelModelEditor::hitFk(QPointF point) const
{
    return hitFk(point, relFkPolylines(m_document));
}

std::optional<QString> RelModelEditor::hitFk(QPointF point, const QList<QList<QPointF>> &lines) const
{
    double best = kLineCatch;
    std::optional<QString> result;
    for (qsizetype k = 0; k < lines.size() && k < m_document.foreignKeys.size(); ++k) {
        if (lines[k].isEmpty())
            continue;
        const double d = diagramDistToPolyline(point, lines[k]);
        if (d < best) {
            best = d;
            result = m_document.foreignKeys[k].id;
        }
    }
    return result;
}

bool RelModelEditor::reverseSelectedFk()
{
    if (m_viewOnly || !m_selectedFk || !fkById(*m_selectedFk))
        return false;
    edit();
    RelForeignKey *fk = fkById(*m_selectedFk);
    std::swap(fk->fromTableId, fk->toTableId);
    std::swap(fk->fromColumn, fk->toColumn);
    std::swap(fk->fromSide, fk->toSide);
    return true;
}

bool RelModelEditor::arrange()
{
    if (m_viewOnly || m_document.tables.isEmpty())
        return false;
    QStringList ids;
    double tallest = 0;
    for (const RelTable &t : m_document.tables) {
        ids << t.id;
        tallest = std::max(tallest, t.size().height());
    }
    // The gaps grow where a key's label would not fit between two tables (it would cover a
    // table's corner and its key marks) or a tall table would reach the next row.
    double widestLabel = 0;
    for (const RelForeignKey &fk : m_document.foreignKeys)
        widestLabel = std::max(widestLabel, lineLabelRect({}, fk.label(), 11, QFont::Normal).width());
    const double baseStep = std::max(280.0, RelTable::kWidth + widestLabel + 2 * kLabelGap);
    const double rowStep = std::max(220.0, tallest + 80);
    const QPointF origin(72, 96);
    constexpr int kColumns = 3;
    edit();
    const auto faceKeys = [&] {
        for (RelForeignKey &fk : m_document.foreignKeys) {
            const RelTable *from = m_document.tableById(fk.fromTableId);
            const RelTable *to = m_document.tableById(fk.toTableId);
            if (from && to)
                faceEachOther(fk, m_document, *from, *to);
        }
    };
    // Keys that share a gap between two columns run in lanes there: the most lanes one gap holds.
    const auto mostLanes = [&](double columnStep) {
        QHash<int, QSet<qint64>> lanes;
        for (const QList<QPointF> &line : relFkPolylines(m_document))
            for (qsizetype i = 1; i < line.size(); ++i) {
                if (std::abs(line[i - 1].x() - line[i].x()) > 0.01)
                    continue;
                const double x = line[i].x() - origin.x() - RelTable::kWidth;
                const int gap = int(std::floor(x / columnStep));
                if (gap >= 0 && x - gap * columnStep < columnStep - RelTable::kWidth)
                    lanes[gap].insert(std::llround(line[i].x()));
            }
        qsizetype most = 0;
        for (const QSet<qint64> &gap : std::as_const(lanes))
            most = std::max(most, gap.size());
        return most;
    };
    const auto grid = [&](double columnStep) {
        const DiagramPositions positions = DiagramAutoLayout::grid(ids, rowStep, columnStep, kColumns, origin);
        for (RelTable &t : m_document.tables)
            if (positions.contains(t.id))
                t.position = positions.value(t.id);
        faceKeys();
    };
    grid(baseStep);
    qsizetype most = mostLanes(baseStep);
    if (most > kGridLanes) {
        // Long keys crowd the grid's gaps beyond the room their labels need: the tables stand as
        // trees of their keys instead, where most keys join neighbouring columns and run in the
        // gaps between them; rows keep room for a key between two tables.
        const auto tree = [&](double columnStep) {
            const QList<QPointF> at = keyTreePositions(m_document, columnStep, tallest + 56, origin);
            for (qsizetype i = 0; i < at.size(); ++i)
                m_document.tables[i].position = at[i];
            faceKeys();
        };
        tree(baseStep);
        most = mostLanes(baseStep);
        if (most > 1)
            tree(baseStep + 1.5 * kLane * double(most));
        return true;
    }
    // Otherwise the gaps widen by the most lanes one of them holds, so that a label still fits
    // beside them.
    if (most > 1)
        grid(baseStep + 1.5 * kLane * double(most));
    return true;
}

QList<QPointF> relFkPolyline(const RelModelDocument &document, const RelForeignKey &fk)
{
    const RelTable *from = document.tableById(fk.fromTableId);
    const RelTable *to = document.tableById(fk.toTableId);
    if (!from || !to)
        return {};
    QList<QRectF> others;
    for (const RelTable &t : document.tables)
        if (&t != from && &t != to)
            others << t.rect();
    return relFkPolyline(*from, *to, fk, others);
}

QList<QList<QPointF>> relFkPolylines(const RelModelDocument &document)
{
    QList<QList<QPointF>> lines;
    for (const RelForeignKey &fk : document.foreignKeys)
        lines << relFkPolyline(document, fk);
    relFkSpreadLanes(document, lines);
    return lines;
}

void relFkSpreadLanes(const RelModelDocument &document, QList<QList<QPointF>> &lines, DiagramLaneMemo *memo)
{
    QList<QRectF> tables;
    QHash<QString, int> index;
    for (const RelTable &t : document.tables) {
        // The first table of an id, as tableById() finds it.
        if (!index.contains(t.id))
            index.insert(t.id, int(tables.size()));
        tables << t.rect();
    }
    QList<std::pair<int, int>> ends;
    for (const RelForeignKey &fk : document.foreignKeys)
        ends.append({index.value(fk.fromTableId, -1), index.value(fk.toTableId, -1)});
    relFkSpreadLanes(tables, ends, lines, memo);
}

void relFkSpreadLanes(const QList<QRectF> &tables, const QList<std::pair<int, int>> &ends,
                      QList<QList<QPointF>> &lines, DiagramLaneMemo *memo, RelFkPassMemo *passes)
{
    // Parted ends stay inside their column's row.
    diagramSpreadLanes(lines, ends, tables, kLane, RelTable::kRowHeight / 2 - 4, memo, kTableRoom);
    partKeysOnOneLine(lines, ends, tables, passes ? &passes->parted : nullptr);
    keepInnerPiecesApart(lines, ends, tables, passes ? &passes->apart : nullptr);
}

QList<QPointF> relFkPolyline(const RelTable &from, const RelTable &to, const RelForeignKey &fk,
                             const QList<QRectF> &others, DiagramRouteTrace *trace)
{
    const RelFkEndpoints ends = relFkEndpoints(from, to, fk);
    QList<QPointF> path = diagramOrthogonalPoints(ends.fromPoint, ends.toPoint, ends.fromSide, ends.toSide);
    if (trace) {
        trace->tested << path;
        trace->room = kTableRoom;
    }
    // Round the tables a key would run through or close beside (a table between two others in
    // a row).
    if (diagramPathCuts(path, from.rect(), to.rect(), diagramRoomAround(others, kTableRoom)) > 0)
        path = diagramRouteLink(ends.fromPoint, ends.fromSide, from.rect(), ends.toPoint, ends.toSide, to.rect(),
                                others, true, trace, kTableRoom);
    return path;
}
