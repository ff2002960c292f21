#include "modules/diagramme/models/seq_diagram_editor.h"

#include "modules/diagramme/services/diagram_auto_layout.h"
#include "modules/diagramme/services/diagram_store.h"
#include "modules/diagramme/utils/diagram_drawing_memo.h"
#include "utils/line_drawing.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numeric>
#include <nlohmann/json.hpp>

namespace {

// How far beyond the bar at one of its ends a label may start.
constexpr double kBesideBar = 24;
// A label keeps this far off a lifeline: its bar and a little (the bars are widened by as
// much before labels are placed).
constexpr double kBarReach = 10;

// A clamp whose bounds may cross (a bar or fragment shorter than its grips allow): the lower
// bound wins.
double clampLow(double v, double lo, double hi)
{
    if (hi < lo || v < lo)
        return lo;
    return std::min(v, hi);
}

// The leftmost and rightmost lifeline's x; the document has one at least.
std::pair<double, double> lifelineSpan(const SeqDocument &doc)
{
    const auto [lo, hi] = std::minmax_element(doc.lifelines.cbegin(), doc.lifelines.cend(),
                                              [](const SeqLifeline &a, const SeqLifeline &b) { return a.x < b.x; });
    return {lo->x, hi->x};
}

double distance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

double distanceToPath(QPointF p, const QList<QPointF> &path)
{
    double best = std::numeric_limits<double>::infinity();
    for (qsizetype i = 1; i < path.size(); ++i)
        best = std::min(best, diagramDistToSegment(p, path[i - 1], path[i]));
    return best;
}

} // namespace

void SeqDiagramEditor::setDocument(SeqDocument document)
{
    m_document = std::move(document);
    m_history.clear();
    m_selectedLifeline.reset();
    m_selectedMessage.reset();
    m_selectedFragment.reset();
    clearDrags();
    renumber();
}

void SeqDiagramEditor::migrateLifeBars(SeqDocument &document)
{
    for (SeqLifeline &l : document.lifelines) {
        bool found = false;
        double low = 0, high = 0;
        for (const SeqActivation &a : document.activations) {
            if (a.lifelineId != l.id)
                continue;
            low = found ? std::min(low, a.yStart) : a.yStart;
            high = found ? std::max(high, a.yEnd) : a.yEnd;
            found = true;
        }
        if (!found || l.lifeEnd - l.lifeStart >= 199)
            continue;
        if (high - low < 48)
            high = low + 200;
        l.lifeStart = low;
        l.lifeEnd = high;
    }
}

void SeqDiagramEditor::renumber()
{
    QStringList ids;
    for (const auto &l : m_document.lifelines)
        ids << l.id;
    for (const auto &m : m_document.messages)
        ids << m.id;
    for (const auto &a : m_document.activations)
        ids << a.id;
    for (const auto &f : m_document.fragments)
        ids << f.id;
    m_nextSeq = DiagramStore::maxIdSeq(ids) + 1;
}

void SeqDiagramEditor::clearDrags()
{
    m_dragFrom.reset();
    m_dragFromY.reset();
    m_dragPoint.reset();
    m_rewireFromEnd.reset();
}

void SeqDiagramEditor::selectLifeline(const QString &id)
{
    m_selectedLifeline = id;
    m_selectedMessage.reset();
    m_rewireFromEnd.reset();
}

void SeqDiagramEditor::selectMessage(const QString &id, bool clearConnect)
{
    if (clearConnect) {
        m_dragFrom.reset();
        m_dragFromY.reset();
        m_dragPoint.reset();
    }
    m_selectedMessage = id;
    m_selectedLifeline.reset();
    m_rewireFromEnd.reset();
}

void SeqDiagramEditor::selectFragment(const QString &id)
{
    m_selectedFragment = id;
    m_selectedLifeline.reset();
    m_selectedMessage.reset();
}

void SeqDiagramEditor::openLifeline(const QString &id)
{
    clearDrags();
    m_selectedLifeline = id;
    m_selectedMessage.reset();
}

bool SeqDiagramEditor::remember()
{
    if (m_viewOnly)
        return false;
    m_history.push(m_document);
    return true;
}

bool SeqDiagramEditor::undo()
{
    return !m_viewOnly && restore(m_history.undo(m_document));
}

bool SeqDiagramEditor::redo()
{
    return !m_viewOnly && restore(m_history.redo(m_document));
}

bool SeqDiagramEditor::restore(std::optional<SeqDocument> snapshot)
{
    if (!snapshot)
        return false;
    auto keep = std::move(m_history);
    setDocument(std::move(*snapshot));
    m_history = std::move(keep);
    return true;
}

double SeqDiagramEditor::canvasWidth(const SeqDocument &document, const QList<MessageLabel> &labels)
{
    double w = 900;
    for (const auto &l : document.lifelines)
        w = std::max(w, l.x + 160);
    // A label beside the rightmost bar, or one gone right along its row, reaches further.
    for (const MessageLabel &label : labels)
        if (!label.rect.isNull())
            w = std::max(w, label.rect.right() + 16);
    return w;
}

double SeqDiagramEditor::canvasHeight(const SeqDocument &document)
{
    double h = 700;
    for (const auto &l : document.lifelines)
        h = std::max(h, l.lifeEnd + 80);
    for (const auto &m : document.messages)
        h = std::max(h, m.y + 120);
    for (const auto &f : document.fragments)
        h = std::max(h, f.yEnd + 80);
    return h;
}

SeqLifeline *SeqDiagramEditor::lifeline(const QString &id)
{
    for (auto &l : m_document.lifelines)
        if (l.id == id)
            return &l;
    return nullptr;
}

SeqMessage *SeqDiagramEditor::message(const QString &id)
{
    for (auto &m : m_document.messages)
        if (m.id == id)
            return &m;
    return nullptr;
}

SeqFragment *SeqDiagramEditor::fragment(const QString &id)
{
    for (auto &f : m_document.fragments)
        if (f.id == id)
            return &f;
    return nullptr;
}

QString SeqDiagramEditor::addLifeline(bool isActor, const QString &name, std::optional<double> atX)
{
    if (!edit())
        return {};
    SeqLifeline l;
    l.id = newId(isActor ? QStringLiteral("a") : QStringLiteral("o"));
    l.name = name;
    l.isActor = isActor;
    const double wanted = std::clamp(atX.value_or(double(m_document.lifelines.size()) * 140 + 80), 40.0, 4000.0);
    // A head 96 wide on another reads as one (a practice board's given lifelines stand 150
    // apart, the default steps are 140): the new one takes the nearest free place.
    const auto free = [this](double x) {
        return x >= 40 && x <= 4000 && std::none_of(m_document.lifelines.begin(), m_document.lifelines.end(), [x](const SeqLifeline &o) {
                   return std::abs(o.x - x) < kLifelineApart;
               });
    };
    l.x = wanted;
    for (int step = 1; !free(l.x) && step <= 400; ++step) {
        if (free(wanted + 10.0 * step))
            l.x = wanted + 10.0 * step;
        else if (free(wanted - 10.0 * step))
            l.x = wanted - 10.0 * step;
    }
    l.lifeStart = 120;
    l.lifeEnd = 320;
    m_document.lifelines.append(l);
    m_selectedLifeline = l.id;
    m_selectedMessage.reset();
    return l.id;
}

double SeqDiagramEditor::nextMessageY() const
{
    if (m_document.messages.isEmpty())
        return 148;
    double y = m_document.messages.first().y;
    for (const auto &m : m_document.messages)
        y = std::max(y, m.y);
    return y + 44;
}

QString SeqDiagramEditor::addFragment(SeqFragmentKind kind)
{
    if (m_document.lifelines.isEmpty() || !edit())
        return {};
    const double y = nextMessageY();
    SeqFragment f;
    f.id = newId(QStringLiteral("f"));
    f.kind = kind;
    f.yStart = y;
    f.yEnd = y + 110;
    f.elseY = y + 55;
    switch (kind) {
    case SeqFragmentKind::loop: f.guard = QStringLiteral("i < n"); break;
    case SeqFragmentKind::alt:
        f.guard = QStringLiteral("ok");
        f.elseGuard = QStringLiteral("fehler");
        break;
    case SeqFragmentKind::opt: f.guard = QStringLiteral("optional"); break;
    }
    m_document.fragments.append(f);
    m_selectedFragment = f.id;
    m_selectedLifeline.reset();
    m_selectedMessage.reset();
    return f.id;
}

std::pair<double, double> SeqDiagramEditor::fragmentBounds(const SeqDocument &document)
{
    if (document.lifelines.isEmpty())
        return {40, 280};
    const auto [lo, hi] = lifelineSpan(document);
    return {lo - 56, hi - lo + 112};
}

bool SeqDiagramEditor::renameLifeline(const QString &id, const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || !lifeline(id) || !edit())
        return false;
    lifeline(id)->name = trimmed;
    return true;
}

bool SeqDiagramEditor::applyFragmentDialog(const QString &id, SeqFragmentKind kind, const QString &guard,
                                           const QString &elseGuard)
{
    if (!fragment(id) || !edit())
        return false;
    SeqFragment *f = fragment(id);
    f->kind = kind;
    f->guard = guard.trimmed();
    f->elseGuard = kind == SeqFragmentKind::alt ? elseGuard.trimmed() : QString();
    return true;
}

void SeqDiagramEditor::moveLifelineX(const QString &id, double dx)
{
    if (SeqLifeline *l = lifeline(id))
        l->x += dx;
}

void SeqDiagramEditor::moveBar(const QString &id, double dy)
{
    SeqLifeline *l = lifeline(id);
    if (!l)
        return;
    const double shift = std::max(dy, kBarTop - l->lifeStart);
    l->lifeStart += shift;
    l->lifeEnd += shift;
}

void SeqDiagramEditor::moveBarTop(const QString &id, double dy)
{
    if (SeqLifeline *l = lifeline(id))
        l->lifeStart = clampLow(l->lifeStart + dy, kBarTop, l->lifeEnd - kMinBar);
}

void SeqDiagramEditor::moveBarBottom(const QString &id, double dy)
{
    if (SeqLifeline *l = lifeline(id))
        l->lifeEnd = std::max(l->lifeStart + kMinBar, l->lifeEnd + dy);
}

void SeqDiagramEditor::moveFragment(const QString &id, double dy)
{
    SeqFragment *f = fragment(id);
    if (!f)
        return;
    const double shift = std::max(dy, kFragmentTop - f->yStart);
    f->yStart += shift;
    f->yEnd += shift;
    f->elseY += shift;
}

void SeqDiagramEditor::moveFragmentBottom(const QString &id, double dy)
{
    SeqFragment *f = fragment(id);
    if (!f)
        return;
    f->yEnd = std::max(f->yStart + kMinBar, f->yEnd + dy);
    f->elseY = clampLow(f->elseY, f->yStart + 24, f->yEnd - 16);
}

void SeqDiagramEditor::moveElseLine(const QString &id, double dy)
{
    if (SeqFragment *f = fragment(id))
        f->elseY = clampLow(f->elseY + dy, f->yStart + 28, f->yEnd - 20);
}

void SeqDiagramEditor::moveMessage(const QString &id, double dy)
{
    // Not above the heads, as a new or re-attached message.
    if (SeqMessage *m = message(id))
        m->y = std::max(kMinMessageY, m->y + dy);
}

QList<double> SeqDiagramEditor::portYs(const SeqLifeline &l)
{
    const double first = l.lifeStart + 16, bound = l.lifeEnd - 8;
    if (first > bound)
        return {(l.lifeStart + l.lifeEnd) / 2};
    QList<double> ys;
    for (double y = first; y <= bound + 0.5; y += 40)
        ys << y;
    return ys;
}

std::pair<QPointF, QPointF> SeqDiagramEditor::messageEnds(const SeqLifeline &from, const SeqLifeline &to, double y)
{
    if (from.id == to.id)
        return {{from.x + 7, y}, {from.x + 7, y + kLoopDrop}};
    if (to.x >= from.x)
        return {{from.x + 7, y}, {to.x - 7, y}};
    return {{from.x - 7, y}, {to.x + 7, y}};
}

QList<QPointF> SeqDiagramEditor::messagePath(const SeqLifeline &from, const SeqLifeline &to, double y)
{
    if (from.id == to.id) {
        const double x = from.x;
        return {{x + 7, y}, {x + 40, y}, {x + 40, y + kLoopDrop}, {x + 7, y + kLoopDrop}};
    }
    const auto ends = messageEnds(from, to, y);
    return {ends.first, ends.second};
}

QString SeqDiagramEditor::messageText(const SeqMessage &m)
{
    static const QHash<SeqMessageKind, QString> prefix{
        {SeqMessageKind::async_, QStringLiteral("«async» ")},
        {SeqMessageKind::return_, QStringLiteral("«return» ")},
        {SeqMessageKind::create, QStringLiteral("«create» ")},
        {SeqMessageKind::destroy, QStringLiteral("«destroy» ")}};
    return prefix.value(m.kind) + m.label;
}

QList<QRectF> SeqDiagramEditor::barRects(const SeqDocument &doc)
{
    QList<QRectF> bars;
    for (const SeqLifeline &l : doc.lifelines)
        bars << QRectF(l.x - 7, l.lifeStart, 14, std::max(l.lifeEnd - l.lifeStart, kMinBar));
    for (const SeqActivation &a : doc.activations)
        if (const SeqLifeline *l = doc.lifelineById(a.lifelineId); l && std::abs(a.yEnd - a.yStart) >= 8)
            bars << QRectF(l->x - 5, std::min(a.yStart, a.yEnd), 10, std::abs(a.yEnd - a.yStart));
    return bars;
}

QSizeF SeqDiagramEditor::messageLabelSize(const QString &text)
{
    return lineLabelRect({}, text, 11, QFont::Normal).size();
}

namespace {

using MessageLabel = SeqDiagramEditor::MessageLabel;

// Where a label's centre may go along its line: its middle first, anywhere from lo to hi. A self
// message's label keeps right of its own bar; another's may slide along its line.
struct LabelSpan {
    double middle, lo, hi;
};

LabelSpan labelSpan(const SeqLifeline &from, const SeqLifeline &to, double y, double width)
{
    if (from.id == to.id) {
        const double middle = std::max(from.x + 44, from.x + 10 + width / 2);
        return {middle, middle, middle};
    }
    const auto [a, b] = SeqDiagramEditor::messageEnds(from, to, y);
    return {(a.x() + b.x()) / 2, std::min(a.x(), b.x()), std::max(a.x(), b.x())};
}

// A label's text and the size of its box.
struct LabelText {
    QString text;
    QSizeF size;
};

// The text wrapped on `lines` lines, breaking at its spaces and after an opening parenthesis,
// as narrow as that many lines allow; nothing where it has fewer places to break. Longer texts
// than anyone names a message with are not wrapped.
std::optional<LabelText> wrappedLabel(const QString &text, int lines)
{
    QList<qsizetype> breaks{0}; // where each piece starts
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (text[i] == u' ' || text[i] == u'(')
            breaks << i + 1;
    breaks << text.size();
    const qsizetype pieces = breaks.size() - 1;
    if (pieces < lines || pieces > 40)
        return std::nullopt;
    const auto line = [&](qsizetype from, qsizetype to) {
        return text.mid(breaks[from], breaks[to] - breaks[from]).trimmed();
    };
    const auto width = [&](qsizetype from, qsizetype to) {
        const QString t = line(from, to);
        return t.isEmpty() ? std::numeric_limits<double>::infinity() : SeqDiagramEditor::messageLabelSize(t).width();
    };
    double best = std::numeric_limits<double>::infinity();
    QStringList chosen;
    // Two lines break at s, three at s and t.
    for (qsizetype s = 1; s < pieces; ++s) {
        if (lines == 2) {
            if (const double w = std::max(width(0, s), width(s, pieces)); w < best) {
                best = w;
                chosen = {line(0, s), line(s, pieces)};
            }
            continue;
        }
        const double first = width(0, s);
        for (qsizetype t = s + 1; t < pieces && first < best; ++t)
            if (const double w = std::max({first, width(s, t), width(t, pieces)}); w < best) {
                best = w;
                chosen = {line(0, s), line(s, t), line(t, pieces)};
            }
    }
    if (chosen.isEmpty())
        return std::nullopt;
    // Each line as high as a label of one, the room above and below once, 2 between lines.
    const double lineHeight = SeqDiagramEditor::messageLabelSize(text).height() - 4;
    return LabelText{chosen.join(u'\n'), QSizeF(best, lines * (lineHeight + 2) + 2)};
}

// The centre nearest `middle` within lo to hi where a label of that size at `top` lies on none
// of the boxes `blocked`: the middle, else beside a run of boxes across the label's height
// where the gap to the next holds it.
std::optional<double> clearCentre(double top, QSizeF size, double middle, double lo, double hi,
                                  const QList<QRectF> &blocked)
{
    const double w = size.width(), h = size.height();
    // The boxes in reach, joined where they meet, left to right.
    QList<std::pair<double, double>> across;
    for (const QRectF &r : blocked)
        if (r.top() < top + h && r.bottom() > top && r.right() >= lo - w / 2 && r.left() <= hi + w / 2)
            across.append({r.left(), r.right()});
    std::sort(across.begin(), across.end());
    QList<std::pair<double, double>> spans;
    for (const auto &r : across)
        if (!spans.isEmpty() && r.first <= spans.last().second)
            spans.last().second = std::max(spans.last().second, r.second);
        else
            spans.append(r);
    if (middle >= lo && middle <= hi
        && std::none_of(spans.begin(), spans.end(),
                        [&](const auto &r) { return r.first < middle + w / 2 && middle - w / 2 < r.second; }))
        return middle;
    std::optional<double> best;
    const auto take = [&](double x) {
        if (x >= lo && x <= hi && (!best || std::abs(x - middle) < std::abs(*best - middle)))
            best = x;
    };
    for (qsizetype i = 0; i < spans.size(); ++i) {
        if (i == 0 || spans[i - 1].second <= spans[i].first - w)
            take(spans[i].first - w / 2);
        if (i + 1 == spans.size() || spans[i + 1].first >= spans[i].second + w)
            take(spans[i].second + w / 2);
    }
    return best;
}

// As far right as any board reaches.
constexpr double kBoardEnd = 1e6;

// A message's label as messageLabels places it, and every place looked at on the way.
struct Placement {
    MessageLabel label;
    QRectF reach;
};

// How far apart two boxes lie: 0 where they meet.
double boxGap(const QRectF &a, const QRectF &b)
{
    const double dx = std::max({0.0, b.left() - a.right(), a.left() - b.right()});
    const double dy = std::max({0.0, b.top() - a.bottom(), a.top() - b.bottom()});
    return std::hypot(dx, dy);
}

double nearestGap(const QRectF &box, const QList<QRectF> &pieces)
{
    double best = std::numeric_limits<double>::infinity();
    for (const QRectF &piece : pieces)
        best = std::min(best, boxGap(box, piece));
    return best;
}

// Most of the boxes a label of that text may be kept off: nothing outside changes its place
// but for the last resort along the whole row.
QRectF widestReach(const SeqLifeline &from, const SeqLifeline &to, double y, const QString &text, double textScale)
{
    const QSizeF one = SeqDiagramEditor::messageLabelSize(text) * textScale;
    const double tall = 3 * (one.height() - 2) + 2; // three lines
    const double left = std::min(from.x, to.x) - kBarReach - kBesideBar - one.width();
    const double right = std::max(from.x, to.x) + kBarReach + kBesideBar + one.width() + 40;
    const double below = (from.id == to.id ? y + SeqDiagramEditor::kLoopDrop : y) + 4 + tall;
    return QRectF(QPointF(left - 2, y - 4 - tall - 2), QPointF(right + 2, below + 2));
}

// `bars`: the bars and fragment texts near it, `lines` the other messages' lines near it,
// `labels` the labels placed before near it, `allBars` every bar, fragment text and frame
// edge (the life bars the first `lifeBars`, the edges after the first `solid`), `everyLine`
// every message's line; `boardLeft`: the board's left edge, which a label keeps right of;
// `textScale`: how much larger than the board's the label boxes are.
Placement placeLabel(const SeqLifeline &from, const SeqLifeline &to, double y, const QString &text,
                     const QList<QRectF> &bars, const QList<QRectF> &lines, const QList<QRectF> &labels,
                     const QList<QRectF> &allBars, qsizetype lifeBars, qsizetype solid,
                     const std::function<const QList<QRectF> &()> &everyLine, double boardLeft, double textScale)
{
    const bool self = from.id == to.id;
    const double belowTop = (self ? y + SeqDiagramEditor::kLoopDrop : y) + 4;
    std::array<std::optional<LabelText>, 3> variants{
        LabelText{text, SeqDiagramEditor::messageLabelSize(text) * textScale}};
    bool wrapped = false;
    const auto variant = [&](int lineCount) -> const std::optional<LabelText> & {
        if (!wrapped) {
            for (int lines : {2, 3})
                if ((variants[lines - 1] = wrappedLabel(text, lines)))
                    variants[lines - 1]->size *= textScale;
            wrapped = true;
        }
        return variants[lineCount - 1];
    };
    Placement out;
    const auto attempt = [&](const LabelText &v, double middle, double lo, double hi, const QList<QRectF> &blocked) {
        const double w = v.size.width(), h = v.size.height();
        if (lo > hi)
            return false;
        for (const double top : {y - 4 - h, belowTop}) {
            out.reach |= QRectF(QPointF(lo - w / 2 - 1, top - 1), QPointF(hi + w / 2 + 1, top + h + 1));
            if (const auto x = clearCentre(top, v.size, middle, lo, hi, blocked)) {
                out.label = {QRectF(*x - w / 2, top, w, h), v.text};
                return true;
            }
        }
        return false;
    };
    // Between the bars its line passes, then beside the bar at one of its ends.
    const auto tier = [&](const QList<QRectF> &blocked) {
        for (int lineCount = 1; lineCount <= 3; ++lineCount)
            if (const auto &v = variant(lineCount)) {
                const LabelSpan span = labelSpan(from, to, y, v->size.width());
                if (attempt(*v, span.middle, span.lo, span.hi, blocked))
                    return true;
            }
        // The bar it points to first (a self message's right of its bar).
        const bool headLeft = to.x < from.x;
        for (int lineCount = 1; lineCount <= 3; ++lineCount)
            if (const auto &v = variant(lineCount)) {
                const double w = v->size.width(), middle = labelSpan(from, to, y, w).middle;
                const double right = std::max(from.x, to.x) + kBarReach + w / 2;
                const double left = std::min(from.x, to.x) - kBarReach - w / 2;
                const double leftmost = std::max(left - kBesideBar, boardLeft + w / 2);
                if (headLeft ? attempt(*v, middle, leftmost, left, blocked)
                                   || attempt(*v, middle, right, right + kBesideBar, blocked)
                             : attempt(*v, middle, right, right + kBesideBar, blocked)
                                   || attempt(*v, middle, leftmost, left, blocked))
                    return true;
            }
        return false;
    };
    const LabelText &one = *variants[0];
    const LabelSpan span = labelSpan(from, to, y, one.size.width());
    const QList<QRectF> all = bars + lines + labels;
    // Over the middle above its line with nothing on it: only what comes onto it moves it.
    const double w = one.size.width(), h = one.size.height();
    if (clearCentre(y - 4 - h, one.size, span.middle, span.middle, span.middle, all)) {
        out.label = {QRectF(span.middle - w / 2, y - 4 - h, w, h), text};
        out.reach = out.label.rect;
        return out;
    }
    if (tier(all) || tier(bars + labels))
        return out;
    // Nothing clear of the bars near it: the first free place along its row, right of it, else
    // left of it, off the other lines, where none of them lies nearer than its own (further
    // off, a label reads as another line's); a line squeezed between two frame edges takes one
    // across an edge rather than none.
    QList<QRectF> own;
    const QList<QPointF> path = SeqDiagramEditor::messagePath(from, to, y);
    for (qsizetype k = 1; k < path.size(); ++k)
        own << QRectF(path[k - 1], path[k]).normalized().adjusted(-2, -2, 2, 2);
    const auto alongRow = [&](const QList<QRectF> &blocked) {
        for (const double top : {y - 4 - h, belowTop})
            for (const auto &[lo, hi] : {std::pair{span.middle, kBoardEnd}, std::pair{boardLeft + w / 2, span.middle}}) {
                if (lo > hi)
                    continue;
                out.reach |= QRectF(QPointF(lo - w / 2 - 1, top - 1), QPointF(hi + w / 2 + 1, top + h + 1));
                const auto x = clearCentre(top, one.size, span.middle, lo, hi, blocked);
                if (!x)
                    continue;
                // Only a line nearer than its own could make it read as another's.
                const QRectF r(*x - w / 2, top, w, h);
                const double ownGap = nearestGap(r, own);
                out.reach |= r.adjusted(-ownGap - 1, -ownGap - 1, ownGap + 1, ownGap + 1);
                if (nearestGap(r, everyLine()) + 4 >= ownGap) {
                    out.label = {r, text};
                    return true;
                }
            }
        return false;
    };
    if (alongRow(allBars + labels + lines) || alongRow(allBars.first(solid) + labels + lines))
        return out;
    // Nowhere along its row reads as its own: above its line over the middle, across the bars
    // there (the labels are drawn over them), off the fragments' texts, the other labels and
    // lines where it can.
    const QList<QRectF> texts = allBars.mid(lifeBars, solid - lifeBars);
    if (!attempt(one, span.middle, span.lo, span.hi, texts + labels + lines))
        out.label = {QRectF(span.middle - w / 2, y - 4 - h, w, h), text};
    return out;
}

// Where two boxes differ: the parts of each outside the other (nothing for the same box).
void addDifference(QList<QRectF> &out, const QRectF &was, const QRectF &is)
{
    if (was == is)
        return;
    if (was.isNull() || is.isNull() || !was.intersects(is)) {
        for (const QRectF &r : {was, is})
            if (!r.isNull())
                out << r;
        return;
    }
    const QRectF both = was & is;
    for (const QRectF &r : {was, is}) {
        if (r.top() < both.top())
            out << QRectF(QPointF(r.left(), r.top()), QPointF(r.right(), both.top()));
        if (r.bottom() > both.bottom())
            out << QRectF(QPointF(r.left(), both.bottom()), QPointF(r.right(), r.bottom()));
        if (r.left() < both.left())
            out << QRectF(QPointF(r.left(), both.top()), QPointF(both.left(), both.bottom()));
        if (r.right() > both.right())
            out << QRectF(QPointF(both.right(), both.top()), QPointF(r.right(), both.bottom()));
    }
}

// The lifelines' indices from left to right, equal x in document order.
QList<qsizetype> lifelinesByX(const SeqDocument &doc)
{
    QList<qsizetype> byX(doc.lifelines.size());
    std::iota(byX.begin(), byX.end(), 0);
    std::stable_sort(byX.begin(), byX.end(), [&](qsizetype a, qsizetype b) { return doc.lifelines[a].x < doc.lifelines[b].x; });
    return byX;
}

} // namespace

bool SeqDiagramEditor::keepHeadsApart(SeqDocument &doc)
{
    const QList<qsizetype> byX = lifelinesByX(doc);
    bool moved = false;
    for (qsizetype r = 1; r < byX.size(); ++r) {
        const double least = doc.lifelines[byX[r - 1]].x + kHeadsApart;
        if (double &x = doc.lifelines[byX[r]].x; x < least) {
            x = least;
            moved = true;
        }
    }
    return moved;
}

void SeqDiagramEditor::spreadForLabels(SeqDocument &doc)
{
    const qsizetype n = doc.lifelines.size();
    if (n < 2)
        return;
    const QList<qsizetype> byX = lifelinesByX(doc);
    QHash<QString, qsizetype> rank;
    for (qsizetype r = 0; r < n; ++r)
        rank.insert(doc.lifelines[byX[r]].id, r);
    QList<double> gaps(n - 1);
    for (qsizetype r = 0; r + 1 < n; ++r)
        gaps[r] = doc.lifelines[byX[r + 1]].x - doc.lifelines[byX[r]].x;
    // A few more than the label placement keeps off a lifeline keep a label that fits from
    // touching both bars.
    constexpr double kSpare = 4;
    for (const SeqMessage &m : doc.messages) {
        const QString text = messageText(m);
        if (text.isEmpty() || !rank.contains(m.fromId) || !rank.contains(m.toId))
            continue;
        const double w = messageLabelSize(text).width();
        const qsizetype a = rank.value(m.fromId), b = rank.value(m.toId);
        if (a == b) {
            if (a + 1 < n) {
                const SeqLifeline &l = doc.lifelines[byX[a]];
                const double right = labelSpan(l, l, m.y, w).middle + w / 2 - l.x;
                gaps[a] = std::max(gaps[a], right + kBarReach + kSpare);
            }
            continue;
        }
        const auto first = gaps.begin() + std::min(a, b), last = gaps.begin() + std::max(a, b);
        double &widest = *std::max_element(first, last);
        widest = std::max(widest, w + 2 * (kBarReach + kSpare));
    }
    for (qsizetype r = 1; r < n; ++r)
        doc.lifelines[byX[r]].x = doc.lifelines[byX[r - 1]].x + gaps[r - 1];
}

QList<SeqDiagramEditor::MessageLabel> SeqDiagramEditor::messageLabels(const SeqDocument &doc, LabelMemo *memo,
                                                                     const QHash<QString, const SeqLifeline *> *given,
                                                                     double textScale)
{
    // The bars, a little wider, and the fragments' tags and guards: boxes no label may cover.
    QList<QRectF> bars = barRects(doc);
    for (QRectF &bar : bars)
        bar.adjust(-3, 0, 3, 0);
    const qsizetype lifeBars = bars.size();
    // After them the frames' edges but the right one, which moves out to hold the labels
    // inside: the level ones run on to the right, where it may go.
    QList<QRectF> edges;
    for (const SeqFragment &f : doc.fragments) {
        const FragmentTexts texts = fragmentTexts(doc, f);
        for (const QRectF &text : {texts.tag, texts.guard, texts.elseGuard})
            if (!text.isNull())
                bars << text;
        const QRectF &frame = texts.frame;
        const auto level = [&](double y) { return QRectF(frame.left() - 2, y - 2, kBoardEnd - frame.left(), 4); };
        edges << level(frame.top()) << level(frame.bottom()) << QRectF(frame.left() - 2, frame.top(), 4, frame.height());
        if (f.kind == SeqFragmentKind::alt)
            edges << level(texts.elseLineY);
    }
    const qsizetype solidBars = bars.size();
    bars << edges;
    // Where the board begins: at 0, or left of it where a head stands there.
    double boardLeft = 0;
    for (const SeqLifeline &l : doc.lifelines)
        boardLeft = std::min(boardLeft, l.x - 48);
    QList<LabelMemo::Row> rows(doc.messages.size());
    QList<const SeqLifeline *> froms(doc.messages.size()), tos(doc.messages.size());
    QList<qsizetype> order;
    QHash<QString, const SeqLifeline *> own;
    if (!given)
        own = diagramIndexById(doc.lifelines);
    const QHash<QString, const SeqLifeline *> &byId = given ? *given : own;
    for (qsizetype i = 0; i < doc.messages.size(); ++i) {
        const SeqMessage &m = doc.messages[i];
        LabelMemo::Row &row = rows[i];
        row.id = m.id;
        row.fromId = m.fromId;
        row.toId = m.toId;
        row.label = m.label;
        row.kind = m.kind;
        row.y = m.y;
        froms[i] = byId.value(m.fromId);
        tos[i] = byId.value(m.toId);
        if (!froms[i] || !tos[i])
            continue;
        row.drawn = true;
        row.fromX = froms[i]->x;
        row.toX = tos[i]->x;
        order << i;
        if (memo && memo->rows.size() == rows.size() && memo->rows[i].sameLine(row)) {
            row.pieces = memo->rows[i].pieces;
            continue;
        }
        // Its line's segments, a little wider.
        const QList<QPointF> path = messagePath(*froms[i], *tos[i], m.y);
        for (qsizetype k = 1; k < path.size(); ++k)
            row.pieces << QRectF(path[k - 1], path[k]).normalized().adjusted(-2, -2, 2, 2);
    }
    // Most boards list their messages from the top down already.
    const auto above = [&](qsizetype p, qsizetype q) { return rows[p].y < rows[q].y; };
    if (!std::is_sorted(order.begin(), order.end(), above))
        std::stable_sort(order.begin(), order.end(), above);

    // What changed since the memo's pass: where bars and lines were or are, and the labels of
    // changed lines where they were (where they go now is added once placed).
    const bool reuse = memo && memo->bars.size() == bars.size() && memo->rows.size() == rows.size()
                       && memo->boardLeft == boardLeft && memo->textScale == textScale;
    QList<QRectF> changed;
    QList<bool> lineChanged(rows.size(), true);
    if (reuse) {
        for (qsizetype i = 0; i < bars.size(); ++i)
            addDifference(changed, memo->bars[i], bars[i]);
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const LabelMemo::Row &was = memo->rows[i];
            lineChanged[i] = !was.sameLine(rows[i]);
            if (!lineChanged[i])
                continue;
            for (qsizetype k = 0; k < std::max(was.pieces.size(), rows[i].pieces.size()); ++k)
                addDifference(changed, was.pieces.value(k), rows[i].pieces.value(k));
            if (!was.placed.rect.isNull())
                changed << was.placed.rect.adjusted(-1, -1, 1, 1);
        }
    }
    const auto touchesChange = [&](const QRectF &reach) {
        return std::any_of(changed.begin(), changed.end(), [&](const QRectF &c) { return c.intersects(reach); });
    };

    // Every line, for the few labels that go along their row (its own among them, which is
    // never nearer than itself).
    std::optional<QList<QRectF>> allPieces;
    const std::function<const QList<QRectF> &()> everyLine = [&]() -> const QList<QRectF> & {
        if (!allPieces) {
            allPieces.emplace();
            for (const LabelMemo::Row &row : rows)
                *allPieces << row.pieces;
        }
        return *allPieces;
    };
    int placed = 0;
    for (qsizetype k = 0; k < order.size(); ++k) {
        const qsizetype i = order[k];
        LabelMemo::Row &row = rows[i];
        // A label stays while nothing changed where it looked for its place (a label over its
        // middle: while nothing comes onto it).
        if (reuse && !lineChanged[i]) {
            const LabelMemo::Row &was = memo->rows[i];
            if (was.placed.text.isEmpty())
                continue;
            if (!touchesChange(was.reach)) {
                row.placed = was.placed;
                row.reach = was.reach;
                continue;
            }
        }
        const QString text = messageText(doc.messages[i]);
        if (text.isEmpty())
            continue;
        const QRectF reach = widestReach(*froms[i], *tos[i], row.y, text, textScale);
        QList<QRectF> nearBars, lines, labels;
        for (const QRectF &bar : bars)
            if (bar.intersects(reach))
                nearBars << bar;
        // The rows above: their lines, and their labels placed before this one (a label lies
        // at most a loop and three label lines below its line); the rows below: their lines.
        for (qsizetype j = k - 1; j >= 0 && rows[order[j]].y > reach.top() - 80; --j) {
            lines << rows[order[j]].pieces;
            if (!rows[order[j]].placed.rect.isNull())
                labels << rows[order[j]].placed.rect.adjusted(-1, -1, 1, 1);
        }
        for (qsizetype j = k + 1; j < order.size() && rows[order[j]].y < reach.bottom() + 2; ++j)
            lines << rows[order[j]].pieces;
        const Placement place = placeLabel(*froms[i], *tos[i], row.y, text, nearBars, lines, labels, bars, lifeBars,
                                           solidBars, everyLine, boardLeft, textScale);
        row.placed = place.label;
        row.reach = place.reach;
        ++placed;
        if (reuse && row.placed != memo->rows[i].placed) {
            if (lineChanged[i])
                changed << row.placed.rect.adjusted(-1, -1, 1, 1);
            else
                addDifference(changed, memo->rows[i].placed.rect.adjusted(-1, -1, 1, 1), row.placed.rect.adjusted(-1, -1, 1, 1));
        }
    }

    QList<MessageLabel> out(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i)
        out[i] = rows[i].placed;
    if (memo) {
        memo->bars = std::move(bars);
        memo->rows = std::move(rows);
        memo->boardLeft = boardLeft;
        memo->textScale = textScale;
        memo->placedAnew = placed;
    }
    return out;
}

void SeqDiagramEditor::startPortDrag(const QString &lifelineId, double y)
{
    const SeqLifeline *l = m_document.lifelineById(lifelineId);
    if (!l)
        return;
    m_dragFrom = lifelineId;
    m_dragFromY = y;
    m_dragPoint = QPointF(l->x, y);
    m_rewireFromEnd.reset();
    m_selectedLifeline.reset();
    m_selectedMessage.reset();
}

void SeqDiagramEditor::updatePortDrag(QPointF point)
{
    if (m_dragFrom || m_rewireFromEnd)
        m_dragPoint = point;
}

std::optional<SeqDiagramEditor::PortRef> SeqDiagramEditor::nearestPortAt(QPointF point) const
{
    double best = kPortCatch;
    std::optional<PortRef> result;
    for (const auto &l : m_document.lifelines)
        for (double y : portYs(l)) {
            if (m_dragFrom && *m_dragFrom == l.id && m_dragFromY && std::abs(y - *m_dragFromY) < 1)
                continue;
            const double d = distance(QPointF(l.x, y), point);
            if (d < best) {
                best = d;
                result = PortRef{l.id, y};
            }
        }
    return result;
}

std::optional<QString> SeqDiagramEditor::endPortDrag(QPointF point)
{
    const auto source = m_dragFrom;
    const auto target = source ? nearestPortAt(point) : std::nullopt;
    clearDrags();
    if (!source || !target || !m_document.lifelineById(*source))
        return std::nullopt;
    return addMessage(*source, target->y, target->lifelineId);
}

void SeqDiagramEditor::coverRow(SeqLifeline &l, double y)
{
    l.lifeStart = std::min(l.lifeStart, y - 8);
    l.lifeEnd = std::max(l.lifeEnd, y + 28);
}

void SeqDiagramEditor::cover(const QString &lifelineId, double y)
{
    if (SeqLifeline *l = lifeline(lifelineId))
        coverRow(*l, y);
}

std::optional<QString> SeqDiagramEditor::addMessage(const QString &fromId, double targetY, const QString &toId)
{
    if (!edit())
        return std::nullopt;
    double y = std::max(targetY, kMinMessageY);
    for (bool moved = true; moved;) {
        moved = false;
        for (const auto &m : m_document.messages)
            if (std::abs(m.y - y) < kMessageGap) {
                y += kMessageStep;
                moved = true;
                break;
            }
    }
    cover(fromId, y);
    cover(toId, y);
    SeqMessage m;
    m.id = newId(QStringLiteral("m"));
    m.fromId = fromId;
    m.toId = toId;
    m.label = QStringLiteral("sync()");
    m.y = y;
    m.kind = SeqMessageKind::sync;
    m_document.messages.append(m);
    clearDrags();
    m_selectedLifeline.reset();
    m_selectedMessage.reset();
    return m.id;
}

std::optional<QString> SeqDiagramEditor::hitMessage(QPointF point) const
{
    double best = kLineCatch;
    std::optional<QString> result;
    for (const auto &m : m_document.messages) {
        const SeqLifeline *from = m_document.lifelineById(m.fromId);
        const SeqLifeline *to = m_document.lifelineById(m.toId);
        if (!from || !to)
            continue;
        const double d = distanceToPath(point, messagePath(*from, *to, m.y));
        if (d < best) {
            best = d;
            result = m.id;
        }
    }
    return result;
}

std::optional<std::pair<QPointF, QPointF>> SeqDiagramEditor::selectedMessageEnds() const
{
    if (!m_selectedMessage)
        return std::nullopt;
    for (const auto &m : m_document.messages) {
        if (m.id != *m_selectedMessage)
            continue;
        const SeqLifeline *from = m_document.lifelineById(m.fromId);
        const SeqLifeline *to = m_document.lifelineById(m.toId);
        if (!from || !to)
            return std::nullopt;
        return messageEnds(*from, *to, m.y);
    }
    return std::nullopt;
}

void SeqDiagramEditor::startRewire(bool fromEnd, QPointF point)
{
    if (!m_selectedMessage)
        return;
    m_rewireFromEnd = fromEnd;
    m_dragPoint = point;
}

std::optional<QString> SeqDiagramEditor::lifelineNear(QPointF point) const
{
    double best = kRewireCatch;
    std::optional<QString> result;
    for (const auto &l : m_document.lifelines) {
        const double d = std::abs(l.x - point.x());
        if (d <= best) {
            best = d;
            result = l.id;
        }
    }
    return result;
}

bool SeqDiagramEditor::endRewire(QPointF point)
{
    const auto fromEnd = m_rewireFromEnd;
    m_rewireFromEnd.reset();
    m_dragPoint.reset();
    if (!fromEnd || !m_selectedMessage || !message(*m_selectedMessage))
        return false;
    const auto target = lifelineNear(point);
    if (!target || !edit())
        return false;
    SeqMessage *m = message(*m_selectedMessage);
    (*fromEnd ? m->fromId : m->toId) = *target;
    m->y = std::max(point.y(), kMinMessageY);
    const QString other = *fromEnd ? m->toId : m->fromId;
    const double y = m->y;
    cover(*target, y);
    cover(other, y);
    return true;
}

std::optional<QPointF> SeqDiagramEditor::rubberFrom() const
{
    if (m_dragFrom && m_dragFromY) {
        if (const SeqLifeline *l = m_document.lifelineById(*m_dragFrom))
            return QPointF(l->x, *m_dragFromY);
        return std::nullopt;
    }
    if (m_rewireFromEnd && m_selectedMessage) {
        for (const auto &m : m_document.messages) {
            if (m.id != *m_selectedMessage)
                continue;
            const SeqLifeline *stays = m_document.lifelineById(*m_rewireFromEnd ? m.toId : m.fromId);
            return stays ? std::optional(QPointF(stays->x, m.y)) : std::nullopt;
        }
    }
    return std::nullopt;
}

bool SeqDiagramEditor::applyMessageDialog(const QString &id, const QString &label, SeqMessageKind kind, bool reverse)
{
    if (!message(id) || !edit())
        return false;
    SeqMessage *m = message(id);
    if (!label.trimmed().isEmpty())
        m->label = label.trimmed();
    m->kind = kind;
    if (reverse)
        std::swap(m->fromId, m->toId);
    return true;
}

bool SeqDiagramEditor::reverseSelectedMessage()
{
    if (!m_selectedMessage || !message(*m_selectedMessage) || !edit())
        return false;
    SeqMessage *m = message(*m_selectedMessage);
    std::swap(m->fromId, m->toId);
    return true;
}

bool SeqDiagramEditor::deleteSelected()
{
    if (!hasSelection() || !edit())
        return false;
    if (m_selectedFragment) {
        const QString id = *m_selectedFragment;
        m_document.fragments.removeIf([&](const SeqFragment &f) { return f.id == id; });
        m_selectedFragment.reset();
    } else if (m_selectedMessage) {
        const QString id = *m_selectedMessage;
        m_document.messages.removeIf([&](const SeqMessage &m) { return m.id == id; });
        m_selectedMessage.reset();
    } else {
        const QString id = *m_selectedLifeline;
        m_document.lifelines.removeIf([&](const SeqLifeline &l) { return l.id == id; });
        m_document.messages.removeIf([&](const SeqMessage &m) { return m.fromId == id || m.toId == id; });
        m_document.activations.removeIf([&](const SeqActivation &a) { return a.lifelineId == id; });
        m_selectedLifeline.reset();
    }
    return true;
}

double SeqDiagramEditor::fragmentRight(const SeqDocument &doc, const QList<MessageLabel> &labels)
{
    const auto [left, width] = fragmentBounds(doc);
    double right = left + width;
    for (const SeqFragment &f : doc.fragments) {
        const double top = f.yStart, bottom = f.yStart + fragmentHeight(f);
        for (const MessageLabel &label : labels)
            if (!label.rect.isNull() && label.rect.top() < bottom && label.rect.bottom() > top)
                right = std::max(right, label.rect.right() + 8);
    }
    return right;
}

SeqDiagramEditor::FragmentTexts SeqDiagramEditor::fragmentTexts(const SeqDocument &doc, const SeqFragment &f,
                                                                std::optional<double> right)
{
    FragmentTexts out;
    const auto [left, width] = fragmentBounds(doc);
    out.frame = QRectF(left, f.yStart, right.value_or(left + width) - left, fragmentHeight(f));
    // Without lifelines the guards keep to the frame alone (the else guard 10 inside it).
    const double lo = doc.lifelines.isEmpty() ? left - 4 : lifelineSpan(doc).first;
    // A text's box as the board draws it, its text starting at (x, y).
    const auto textBox = [](double x, double y, const QString &text) {
        QRectF r = lineLabelRect({}, text, 11, QFont::DemiBold);
        r.moveTopLeft(QPointF(x - 4, y - 2));
        return r;
    };
    out.tagText = seqFragmentKindName(f.kind);
    const double tagTextWidth = lineLabelRect({}, out.tagText, 11, QFont::ExtraBold).width() - 8;
    out.tag = QRectF(left, f.yStart, tagTextWidth + 14, 18);
    // Guards start right of the first lifeline's bar, which would hide them.
    constexpr double kGuardPastLifeline = 14;
    if (!f.guard.trimmed().isEmpty()) {
        out.guardText = u'[' + f.guard.trimmed() + u']';
        out.guard = textBox(std::max(left + tagTextWidth + 22, lo + kGuardPastLifeline), f.yStart + 2, out.guardText);
    }
    if (f.kind == SeqFragmentKind::alt) {
        // A box too short for the else line's room keeps the line at its top limit.
        const double lowY = f.yStart + 24, highY = f.yEnd - 16;
        out.elseLineY = highY < lowY ? lowY : std::clamp(f.elseY, lowY, highY);
        out.elseGuardText = u'[' + (f.elseGuard.trimmed().isEmpty() ? QStringLiteral("else") : f.elseGuard.trimmed()) + u']';
        out.elseGuard = textBox(lo + kGuardPastLifeline, out.elseLineY + 4, out.elseGuardText);
    }
    return out;
}

void SeqDiagramEditor::layOutRows(SeqDocument &doc)
{
    QList<qsizetype> order(doc.messages.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&doc](qsizetype a, qsizetype b) {
        return doc.messages[a].y < doc.messages[b].y;
    });
    // What each fragment holds, by rank in that order: the messages inside it (an alt's first
    // one below its else line), or for an empty one the rank of the message below it.
    struct Held {
        qsizetype first = -1, last = -1, split = -1, before = 0;
    };
    QList<Held> held(doc.fragments.size());
    for (qsizetype f = 0; f < held.size(); ++f) {
        const SeqFragment &frag = doc.fragments[f];
        for (qsizetype r = 0; r < order.size(); ++r) {
            const double my = doc.messages[order[r]].y;
            held[f].before += my <= frag.yStart;
            if (my <= frag.yStart || my >= frag.yEnd)
                continue;
            if (held[f].first < 0)
                held[f].first = r;
            if (frag.kind == SeqFragmentKind::alt && held[f].split < 0 && my > frag.elseY)
                held[f].split = r;
            held[f].last = r;
        }
    }
    const auto fragmentsWhere = [&](auto &&take) {
        QList<qsizetype> out;
        for (qsizetype f = 0; f < held.size(); ++f)
            if (take(held[f]))
                out << f;
        return out;
    };
    // A fragment's top line stands above its first message's label by its tag and guard row,
    // each enclosing one a row of room higher; an else line stands above the first label below
    // it by its guard; a bottom line below the last message, each enclosing one lower.
    constexpr double kLabelAbove = 42, kRoom = 20, kElseAbove = 44, kElseRoom = 24, kBottomBelow = 22, kBottomRoom = 16;
    double y = 148;
    for (qsizetype r = 0; r <= order.size(); ++r) {
        // Empty fragments keep their height between the messages around them.
        for (const qsizetype f : fragmentsWhere([r](const Held &h) { return h.first < 0 && h.before == r; })) {
            SeqFragment &frag = doc.fragments[f];
            const double top = std::max(kFragmentTop, y - kRoom), shift = top - frag.yStart;
            frag.yStart += shift;
            frag.yEnd += shift;
            frag.elseY += shift;
            y = frag.yEnd + kLabelAbove;
        }
        if (r == order.size())
            break;
        // An else line between the messages of its alt.
        for (const qsizetype f : fragmentsWhere([r](const Held &h) { return h.split == r && h.first < r; })) {
            y += kRoom;
            doc.fragments[f].elseY = y - kElseAbove;
        }
        // Fragments opening here, the outer first; an alt whose messages all lie below its else
        // line has that line under its top.
        QList<qsizetype> opening = fragmentsWhere([r](const Held &h) { return h.first == r; });
        std::stable_sort(opening.begin(), opening.end(), [&](qsizetype p, qsizetype q) { return held[p].last > held[q].last; });
        const auto elseFirst = [&](qsizetype f) { return held[f].split == r; };
        for (const qsizetype f : opening)
            y += kRoom + (elseFirst(f) ? kElseRoom : 0);
        double top = y - kLabelAbove;
        for (qsizetype k = opening.size() - 1; k >= 0; --k) {
            SeqFragment &frag = doc.fragments[opening[k]];
            if (elseFirst(opening[k])) {
                top -= kElseRoom;
                frag.elseY = top + 24;
            }
            frag.yStart = top;
            top -= kRoom;
        }
        SeqMessage &m = doc.messages[order[r]];
        m.y = y;
        const double bottom = y + (m.fromId == m.toId ? kLoopDrop : 0);
        for (SeqLifeline &l : doc.lifelines)
            if (l.id == m.fromId || l.id == m.toId)
                coverRow(l, m.y);
        // Fragments closing after it, the inner first; an alt whose messages all lie above its
        // else line has that line above its bottom.
        QList<qsizetype> closing = fragmentsWhere([r](const Held &h) { return h.last == r; });
        std::stable_sort(closing.begin(), closing.end(), [&](qsizetype p, qsizetype q) { return held[p].first > held[q].first; });
        double below = kBottomBelow;
        for (const qsizetype f : closing) {
            SeqFragment &frag = doc.fragments[f];
            if (frag.kind == SeqFragmentKind::alt && held[f].split < 0) {
                frag.elseY = bottom + below - 12;
                below += kElseRoom;
            }
            frag.yEnd = bottom + below;
            below += kBottomRoom;
        }
        y = bottom + 44 + (below - kBottomBelow);
    }
}

bool SeqDiagramEditor::arrange()
{
    if (m_document.lifelines.isEmpty() || !edit())
        return false;
    QStringList ids;
    for (const auto &l : m_document.lifelines)
        ids << l.id;
    const auto xs = DiagramAutoLayout::sequenceXs(ids);
    for (auto &l : m_document.lifelines) {
        l.x = xs.value(l.id, l.x);
        l.lifeStart = 120;
        l.lifeEnd = 320;
    }
    spreadForLabels(m_document);
    layOutRows(m_document);
    return true;
}
