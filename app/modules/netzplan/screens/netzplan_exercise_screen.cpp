/*
 * Runs an exercise in which the learner rebuilds a generated network plan on a canvas: placing
 * boxes, drawing links, typing times and naming the critical path. generateTask makes the plan and
 * clears the board; in practice mode choosePlayMode and then startPlan have to come first. The
 * editing methods change the shared positions, links and times, drop a check result that no longer
 * fits, and emit boardChanged, after which the view lists are built afresh from that state.
 * compute compares the state with the plan, and runCheck adds the exam submission, the counting
 * and the report. answerState and restoreAnswer carry the board through JSON, and
 * NetzplanBoardLayer redraws the lines on each boardChanged.
 */
#include "netzplan_exercise_screen.h"

#include "l10n/localized_text.h"
#include "exam/instructor_difficulty.h"
#include "modules/netzplan/models/netzplan_edges.h"
#include "modules/netzplan/models/netzplan_routing.h"
#include "netzplan_gantt_screen.h"
#include "providers/app_l10n.h"
#include "utils/typed_number.h"
#include "widgets/interactive_viewer.h"
#include "widgets/screen_support.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

// Its time fields take typed numbers.
static const TypedNumberScreen numberScreenNetzplanExerciseScreen("NetzplanExerciseScreen");

namespace {

// Asked anew for each text, so the getters follow a language switch as soon as the view reads them
// again.
QString lang() { return AppL10n::instance()->language(); }

using Field = std::optional<int> NodeUserTimes::*;
// The keyboard's order inside one box.
const QList<std::pair<QString, Field>> &focusFields()
{
    // Serves nextField only. Lists of typed texts are indexed by NodeUserTimes::fields() instead,
    // so an index into one list must not be used in the other.
    static const QList<std::pair<QString, Field>> fields{
        {QStringLiteral("faz"), &NodeUserTimes::faz}, {QStringLiteral("fez"), &NodeUserTimes::fez},
        {QStringLiteral("gp"), &NodeUserTimes::gp},   {QStringLiteral("fp"), &NodeUserTimes::fp},
        {QStringLiteral("saz"), &NodeUserTimes::saz}, {QStringLiteral("sez"), &NodeUserTimes::sez}};
    return fields;
}
// An unset time becomes an empty text, which keeps it apart from a typed 0.
QString numberText(const std::optional<int> &v)
{
    return v ? QString::number(*v) : QString();
}

// One decimal place, halves away from zero; what is not finite is 0.
double roundOne(double v)
{
    // 12.25 becomes 122.5, rounds to 123 and gives 12.3; -12.25 gives -12.3. The finite test keeps
    // NaN and infinity out of the stored JSON, which has no notation for them.
    return std::isfinite(v) ? std::round(v * 10.0) / 10.0 : 0.0;
}

// Reads a stored time: 7.9 gives 7 and -7.9 gives -7. A missing, null or non-numeric value stays
// unset instead of turning into 0, which would count as an answer.
std::optional<int> wholeNumber(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    // The bound keeps the value inside the range of int, since converting a larger double would be
    // undefined.
    if (!ok || !std::isfinite(d) || std::abs(d) > 1e9)
        return std::nullopt;
    return int(std::trunc(d));
}

} // namespace

NetzplanExerciseScreenModel::NetzplanExerciseScreenModel(QObject *parent)
    : ExerciseScreenModel({QStringLiteral("netzplan"), ExerciseScoreKind::netzplan}, parent),
      m_transform(new TransformationController(this))
{
    // One tick is one second of exam time. The timer is only set up here; generateTask starts it
    // for an exam plan.
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &NetzplanExerciseScreenModel::examTick);
    connect(this, &ExerciseScreenModel::changed, this, &NetzplanExerciseScreenModel::boardChanged);
    // The getters return translated text, so a language change has to announce both the board and
    // the timer, whose text can be a word after submission.
    connect(AppL10n::instance(), &AppL10n::changed, this, &NetzplanExerciseScreenModel::boardChanged);
    connect(AppL10n::instance(), &AppL10n::changed, this, &NetzplanExerciseScreenModel::timerChanged);
}

NetzplanExerciseScreenModel::~NetzplanExerciseScreenModel() = default;

// Grows with the plan but keeps a minimum of 900 by 700. Seven activities give 7 * 220 + 200 =
// 1740 wide and, with integer division, 9 / 2 * 180 + 200 = 920 high; three give 860 by 560 and
// are raised to the minimum.
QSizeF NetzplanExerciseScreenModel::canvasSizeFor(int count)
{
    const int n = std::clamp(count, 3, 10);
    return {qreal(std::max(n * 220 + 200, 900)), qreal(std::max((n + 2) / 2 * 180 + 200, 700))};
}

// 75 seconds per activity, between 5 and 15 minutes: 3 activities give 225 and are raised to 300,
// 7 give 525, 10 give 750.
int NetzplanExerciseScreenModel::examDurationSeconds(int count)
{
    return std::clamp(count * 75, 300, 900);
}

// An unknown or empty difficulty name counts as hard and gives 7 activities.
int NetzplanExerciseScreenModel::countForDifficulty(const QString &difficulty)
{
    switch (instructorDifficultyFromName(difficulty).value_or(InstructorDifficulty::hard)) {
    case InstructorDifficulty::easy: return 4;
    case InstructorDifficulty::medium: return 5;
    case InstructorDifficulty::hard: return 7;
    }
    return 7;
}

// Minutes and seconds with two digits each: 525 gives "08:45". Minutes are not carried over into
// hours, so 3600 gives "60:00".
QString NetzplanExerciseScreenModel::timerTextFor(int seconds)
{
    return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void NetzplanExerciseScreenModel::setDifficulty(const QString &difficulty)
{
    // Read when the screen starts; later changes do not redraw the plan.
    if (difficulty == m_examDifficulty)
        return;
    // Only stored here; generateTask turns it into a count when it next builds a plan outside
    // practice mode.
    m_examDifficulty = difficulty;
    Q_EMIT boardChanged();
}

QString NetzplanExerciseScreenModel::titleText() const
{
    const QString n = QString::number(m_count);
    if (m_playMode == PlayMode::exam)
        return LocalizedText{"Prüfung · ", "Exam · ", "Examen · "}.in(lang()) + n
               + LocalizedText{" Vorgänge", " activities", " actividades"}.in(lang());
    return LocalizedText{"Netzplan (", "Network plan (", "Diagrama de red ("}.in(lang()) + n
           + LocalizedText{" Vorgänge)", " activities)", " actividades)"}.in(lang());
}

// The submitted exam has to be tested before the running one, because both are in exam mode.
QString NetzplanExerciseScreenModel::checkLabel() const
{
    if (m_playMode == PlayMode::exam && m_submitted)
        return LocalizedText{"Abgegeben", "Submitted", "Entregado"}.in(lang());
    if (m_playMode == PlayMode::exam)
        return LocalizedText{"Prüfung abgeben", "Submit exam", "Entregar examen"}.in(lang());
    return LocalizedText{"Lösung prüfen", "Check solution", "Comprobar solución"}.in(lang());
}

QString NetzplanExerciseScreenModel::timerText() const
{
    if (m_submitted)
        return LocalizedText{"Abgegeben", "Submitted", "Entregado"}.in(lang());
    return timerTextFor(m_remaining);
}

QVariantList NetzplanExerciseScreenModel::activityRows() const
{
    QVariantList out;
    if (!m_plan)
        return out;
    for (const NetzplanActivity &a : m_plan->activities())
        out.append(QVariantMap{{QStringLiteral("id"), a.id},
                               {QStringLiteral("label"), a.label},
                               {QStringLiteral("duration"), a.duration},
                               {QStringLiteral("predecessors"),
                                a.predecessors.isEmpty() ? QStringLiteral("–") : a.predecessors.join(QStringLiteral(", "))}});
    return out;
}

// The activities still to be placed, in plan order. Being on the board is what removes an id from
// the palette, so place needs no second list to maintain.
QStringList NetzplanExerciseScreenModel::paletteIds() const
{
    QStringList out;
    if (!m_plan || planLocked())
        return out;
    for (const NetzplanActivity &a : m_plan->activities())
        if (!netzplanPosition(m_positions, a.id))
            out.append(a.id);
    return out;
}

// One row per placed box, in the order of m_positions. Check marks appear only while a check
// result stands, so clearCheck also removes them from the boxes.
QVariantList NetzplanExerciseScreenModel::nodes() const
{
    QVariantList out;
    if (!m_plan)
        return out;
    const QList<NetzplanActivity> &acts = m_plan->activities();
    for (const auto &[id, point] : m_positions) {
        // The plan is asked for the activity right below, so an id it does not contain has to be
        // skipped first.
        if (!m_plan->contains(id))
            continue;
        const NetzplanActivity &a = m_plan->activity(id);
        const NodeUserTimes t = m_times.value(id);
        // The learner's own texts take precedence over the parsed numbers, so an unreadable entry
        // stays visible as typed. Restored answers and the solution have no texts and fall back to
        // the numbers.
        const std::optional<QStringList> typed = m_timeTexts.contains(id) ? std::optional(m_timeTexts.value(id)) : std::nullopt;
        QStringList unreadable;
        QVariantMap row{{QStringLiteral("id"), id},
                        {QStringLiteral("label"), a.label},
                        {QStringLiteral("duration"), a.duration},
                        {QStringLiteral("x"), point.x()},
                        {QStringLiteral("y"), point.y()},
                        {QStringLiteral("first"), acts.first().id == id},
                        {QStringLiteral("last"), acts.last().id == id},
                        {QStringLiteral("highlighted"), m_linkSource == id},
                        {QStringLiteral("hasError"), m_check && m_check->nodeHasError(id)},
                        {QStringLiteral("wrong"), m_check ? m_check->wrongFields.value(id) : QStringList()}};
        for (qsizetype i = 0; i < NodeUserTimes::fields().size(); ++i) {
            const auto &[name, field] = NodeUserTimes::fields().at(i);
            // value(i) yields an empty text when fewer texts than fields were stored, where at(i)
            // would fail.
            const QString text = typed ? typed->value(i) : numberText(t.*field);
            row.insert(name, text);
            if (!TypedNumber::problem(text).isEmpty())
                unreadable << name.toUpper();
        }
        row.insert(QStringLiteral("unreadable"), unreadable);
        out.append(row);
    }
    return out;
}

QVariantList NetzplanExerciseScreenModel::linkRows() const
{
    QVariantList out;
    for (const NetzplanEdge &e : m_edges) {
        // Two keys are in play: the checker's own form, needed to look the link up among the extra
        // edges, and the "A>B" form, which only identifies the row.
        const QString key = NetzplanChecker::edgeKey(e.from, e.to);
        out.append(QVariantMap{{QStringLiteral("key"), QString(e.from + u'>' + e.to)},
                               {QStringLiteral("from"), e.from},
                               {QStringLiteral("to"), e.to},
                               {QStringLiteral("label"), QString(e.from + QStringLiteral(" → ") + e.to)},
                               {QStringLiteral("extra"), m_check && m_check->extraEdges.contains(key)}});
    }
    return out;
}

// Missing links are known only from a check, so the text is empty before one and after any edit
// that clears it.
QString NetzplanExerciseScreenModel::missingText() const
{
    if (!m_check || m_check->missingEdges.isEmpty())
        return {};
    QStringList labels;
    for (const QString &key : m_check->missingEdges)
        labels.append(NetzplanChecker::edgeLabel(key));
    return QStringLiteral("Fehlende Abhängigkeiten: ") + labels.join(QStringLiteral(", "));
}

QString NetzplanExerciseScreenModel::timesDetail() const
{
    if (!m_check)
        return {};
    QStringList lines;
    for (const auto &[id, message] : m_check->nodeErrors)
        lines.append(id + QStringLiteral(": ") + message);
    return lines.join(u'\n');
}

QList<LineDrawing> NetzplanExerciseScreenModel::boardLines() const
{
    NetzplanEdges::BoardInput in;
    in.positions = m_positions;
    in.edges = m_edges;
    in.dragSource = m_linkSource;
    in.dragPoint = m_linkPointer;
    if (m_check) {
        in.extraEdges = m_check->extraEdges;
        in.missingEdges = m_check->missingEdges;
    }
    return NetzplanEdges::boardLines(in);
}

// Called by edits that can change the outcome, so that a result on display belongs to the current
// input. Without a result it does nothing, and inputsEdited is then not reported either.
void NetzplanExerciseScreenModel::clearCheck()
{
    if (!m_check)
        return;
    m_check.reset();
    inputsEdited();
}

void NetzplanExerciseScreenModel::stopTimer()
{
    m_timer.stop();
}

// Resets everything that belongs to one attempt, including the submitted and credited flags, so
// the next plan can be checked and counted again. The plan, the play mode and the chosen count are
// left to generateTask.
void NetzplanExerciseScreenModel::clearBoard()
{
    m_positions.clear();
    m_times.clear();
    m_timeTexts.clear();
    m_timesOrder.clear();
    m_edges.clear();
    m_linkSource.clear();
    m_linkPointer.reset();
    m_criticalText.clear();
    m_check.reset();
    m_submitted = false;
    m_credited = false;
    m_interactionLock = false;
    m_restoredForReview = false;
}

// Any name other than "exam" means free practice. It has to run before startPlan, because
// generateTask reads the play mode to decide whether the clock starts.
void NetzplanExerciseScreenModel::choosePlayMode(const QString &mode)
{
    if (this->mode() != Practice)
        return;
    m_playMode = mode == QStringLiteral("exam") ? PlayMode::exam : PlayMode::free;
    m_submitted = false;
    Q_EMIT boardChanged();
}

void NetzplanExerciseScreenModel::startPlan(int count)
{
    // No new plan once an exam-mode plan runs.
    if (mode() != Practice || (m_plan && m_playMode == PlayMode::exam))
        return;
    // Set before restartTask, since generateTask builds no plan in practice mode without a count.
    // The value is kept, so a later practice plan has the same size until startPlan is called
    // again.
    m_pendingCount = std::clamp(count, 3, 10);
    restartTask(false);
}

void NetzplanExerciseScreenModel::generateTask(SeededRandom &random)
{
    // The old clock stops before anything else, or a tick from the previous exam could submit the
    // new plan.
    stopTimer();
    clearBoard();
    if (mode() == Practice && !m_pendingCount) {
        // The mode and count dialogs come first.
        m_plan.reset();
        Q_EMIT boardChanged();
        return;
    }
    // Outside practice mode the play mode is forced to free, so no clock runs here and runCheck
    // sends no submission report.
    if (mode() != Practice)
        m_playMode = PlayMode::free;
    m_count = std::clamp(mode() == Practice ? *m_pendingCount : countForDifficulty(m_examDifficulty), 3, 10);
    m_plan = NetzplanGenerator::generate(m_count, random);
    m_transform->reset();
    if (mode() == Practice && m_playMode == PlayMode::exam) {
        m_remaining = examDurationSeconds(m_count);
        m_timer.start();
    }
    Q_EMIT boardChanged();
    Q_EMIT timerChanged();
}

// The last second is handled apart: at 1 the clock stops, shows 0 and submits. A start value of
// 300 therefore lasts exactly 300 ticks.
void NetzplanExerciseScreenModel::examTick()
{
    if (m_remaining > 1) {
        --m_remaining;
        Q_EMIT timerChanged();
        return;
    }
    stopTimer();
    m_remaining = 0;
    Q_EMIT timerChanged();
    // Goes straight to runCheck and past the test for unreadable numbers in checkPlan: when time
    // is up, the exam is handed in as it stands.
    if (!m_submitted)
        runCheck(this, true);
}

// p is the box's top left corner, so the box size is taken off the far edges to keep the whole box
// on the canvas. The inner max keeps the upper bound from falling below 0, which std::clamp does
// not allow.
QPointF NetzplanExerciseScreenModel::clampToCanvas(QPointF p) const
{
    const QSizeF size = canvasSize();
    return {std::clamp(p.x(), 0.0, std::max(0.0, size.width() - NetzplanRouting::kBoxWidth)),
            std::clamp(p.y(), 0.0, std::max(0.0, size.height() - NetzplanRouting::kBoxHeight))};
}

// A known id keeps its place in the list and a new one goes to the end. That order matters to
// hitNode, where the first match wins.
void NetzplanExerciseScreenModel::setPosition(const QString &id, QPointF p)
{
    for (auto &entry : m_positions)
        if (entry.first == id) {
            entry.second = p;
            return;
        }
    m_positions.append({id, p});
}

// Keeps m_times and m_timesOrder in step: an id enters both together and only once. The separate
// list exists because the order of first use is needed for the summary and the stored answer.
void NetzplanExerciseScreenModel::ensureTimes(const QString &id)
{
    if (m_times.contains(id))
        return;
    m_times.insert(id, {});
    m_timesOrder.append(id);
}

void NetzplanExerciseScreenModel::place(const QString &id, qreal x, qreal y)
{
    if (!m_plan || planLocked() || !m_plan->contains(id))
        return;
    // The drop point is shifted to the box's top left corner and then clamped: (300, 200) gives
    // (212, 141), while (50, 40) ends at (0, 0).
    setPosition(id, clampToCanvas(QPointF(x - 88, y - 59)));
    ensureTimes(id);
    clearCheck();
    Q_EMIT boardChanged();
}

void NetzplanExerciseScreenModel::moveBy(const QString &id, qreal dx, qreal dy)
{
    if (planLocked())
        return;
    const auto at = netzplanPosition(m_positions, id);
    if (!at)
        return;
    // The drag distance is divided by the zoom to get canvas units: 30 at scale 2 moves the box by
    // 15. The lower bound prevents a division by zero.
    const qreal scale = std::clamp(m_transform->scale(), 0.01, 10.0);
    setPosition(id, clampToCanvas(*at + QPointF(dx, dy) / scale));
    // The check result stays, because compute looks only at which boxes are placed and not at
    // where they are.
    Q_EMIT boardChanged();
}

void NetzplanExerciseScreenModel::setMoving(bool moving)
{
    // Only the start of a move is refused on a locked plan. The end is let through, so a drag that
    // was under way when the exam closed still releases the interaction lock.
    if (moving && planLocked())
        return;
    if (m_interactionLock == moving)
        return;
    m_interactionLock = moving;
    Q_EMIT boardChanged();
}

// Begins a link, followed by updateLink for each pointer move and endLink on release. The
// interaction lock is held for the whole gesture.
void NetzplanExerciseScreenModel::startLink(const QString &id)
{
    if (!m_plan || planLocked() || !m_plan->contains(id))
        return;
    m_interactionLock = true;
    m_linkSource = id;
    // The loose end starts at the box's right anchor, so there is a line to draw before the
    // pointer first moves.
    if (const auto at = netzplanPosition(m_positions, id))
        m_linkPointer = NetzplanRouting::anchorRight(*at);
    clearCheck();
    Q_EMIT boardChanged();
}

void NetzplanExerciseScreenModel::updateLink(qreal x, qreal y)
{
    if (m_linkSource.isEmpty())
        return;
    m_linkPointer = QPointF(x, y);
    Q_EMIT boardChanged();
}

void NetzplanExerciseScreenModel::endLink()
{
    // Source and pointer are copied and the gesture is reset first, so the link mode ends whether
    // or not a target is hit.
    const QString source = m_linkSource;
    const std::optional<QPointF> pointer = m_linkPointer;
    m_linkSource.clear();
    m_linkPointer.reset();
    m_interactionLock = false;
    if (!source.isEmpty() && pointer) {
        // The source itself is excluded as a target, so a link cannot lead back to its own box. A
        // release over empty canvas adds nothing.
        if (const std::optional<QString> target = hitNode(*pointer, source)) {
            const NetzplanEdge edge{source, *target};
            // A link that already exists is not added twice, and the check result then stays as it
            // was.
            if (!m_edges.contains(edge)) {
                m_edges.append(edge);
                clearCheck();
            }
        }
    }
    Q_EMIT boardChanged();
}

void NetzplanExerciseScreenModel::removeLink(const QString &from, const QString &to)
{
    if (planLocked())
        return;
    m_edges.removeAll(NetzplanEdge{from, to});
    clearCheck();
    Q_EMIT boardChanged();
}

void NetzplanExerciseScreenModel::clearLinks()
{
    if (planLocked())
        return;
    m_edges.clear();
    clearCheck();
    Q_EMIT boardChanged();
}

void NetzplanExerciseScreenModel::tapCanvas(qreal x, qreal y)
{
    // A tap removes the link under it, but not while another link is being drawn.
    if (!m_linkSource.isEmpty() || planLocked())
        return;
    if (const std::optional<NetzplanEdge> edge = hitLink(QPointF(x, y)))
        removeLink(edge->from, edge->to);
}

// Boxes are hit with a margin on the canvas: one at (100, 100) takes x from 94 up to but not
// including 306, and y from 94 up to but not including 224. Where boxes overlap, the one earlier
// in m_positions wins.
std::optional<QString> NetzplanExerciseScreenModel::hitNode(QPointF p, const QString &excluded) const
{
    for (const auto &[id, at] : m_positions) {
        if (id == excluded)
            continue;
        if (at.x() - 6 <= p.x() && p.x() < at.x() + 206 && at.y() - 6 <= p.y() && p.y() < at.y() + 124)
            return id;
    }
    return std::nullopt;
}

std::optional<NetzplanEdge> NetzplanExerciseScreenModel::hitLink(QPointF p) const
{
    std::optional<NetzplanEdge> best;
    // The reach of a tap in canvas units. As the comparison is strict, a link exactly 16 away is
    // not hit.
    double bestDistance = 16;
    for (const NetzplanEdge &e : m_edges) {
        const QList<QPointF> route = NetzplanEdges::route(m_positions, e.from, e.to);
        // A link without a route has nothing to measure a distance to, and could otherwise be
        // picked by mistake.
        if (route.isEmpty())
            continue;
        const double d = NetzplanRouting::distanceToRoute(p, route);
        // Strictly nearer: on equal distances the earlier link wins.
        if (d < bestDistance) {
            bestDistance = d;
            best = e;
        }
    }
    return best;
}

void NetzplanExerciseScreenModel::arrange()
{
    if (!m_plan || planLocked())
        return;
    // The layout takes the learner's own links into account, not just the plan. It replaces all
    // positions, so it can also change which boxes are on the board; hence the cleared check.
    m_positions = NetzplanGenerator::autoLayout(*m_plan, NetzplanGenerator::kColGap, NetzplanGenerator::kRowGap, m_edges);
    clearCheck();
    Q_EMIT boardChanged();
    ScreenSupport::toast(LocalizedText{"Anordnung aktualisiert", "Layout updated", "Diseño actualizado"});
}

// The texts come in the order of NodeUserTimes::fields(). Both forms are kept: the numbers for the
// check, the texts for display and for reporting what cannot be read.
void NetzplanExerciseScreenModel::setTimes(const QString &id, const QStringList &texts)
{
    if (!m_plan || planLocked() || !m_plan->contains(id))
        return;
    const NodeUserTimes t = NodeUserTimes::fromTexts(texts);
    ensureTimes(id);
    if (m_times.value(id) == t && m_timeTexts.value(id) == texts)
        return;
    // Compared before the new values are stored. A different text with the same values is shown
    // but leaves the check result standing, since the check uses the numbers.
    const bool changed = !(m_times.value(id) == t);
    m_times.insert(id, t);
    m_timeTexts.insert(id, texts);
    if (changed)
        clearCheck();
    Q_EMIT boardChanged();
}

void NetzplanExerciseScreenModel::setCriticalPath(const QString &text)
{
    if (text == m_criticalText || planLocked())
        return;
    m_criticalText = text;
    clearCheck();
    Q_EMIT boardChanged();
}

// Walks the boxes from top to bottom and, at equal height, from left to right, with six fields
// each. With two boxes side by side, "sez" of the left one leads to "faz" of the right one. The
// result is empty after the last field and for an unknown pair.
QVariantMap NetzplanExerciseScreenModel::nextField(const QString &id, const QString &field) const
{
    // Sorted as a copy, because the order of m_positions itself decides which box a pointer hits.
    NetzplanLayout order = m_positions;
    std::stable_sort(order.begin(), order.end(), [](const auto &a, const auto &b) {
        return a.second.y() != b.second.y() ? a.second.y() < b.second.y() : a.second.x() < b.second.x();
    });
    QList<std::pair<QString, QString>> all;
    for (const auto &entry : order)
        for (const auto &f : focusFields())
            all.append({entry.first, f.first});
    const qsizetype at = all.indexOf(std::pair<QString, QString>{id, field});
    if (at < 0 || at + 1 >= all.size())
        return {};
    return {{QStringLiteral("id"), all.at(at + 1).first}, {QStringLiteral("field"), all.at(at + 1).second}};
}

// The single comparison behind runCheck, checkAnswer, restoreAnswer and applySolution, so they all
// judge alike. It changes no state and is empty only without a plan.
std::optional<NetzplanCheckResult> NetzplanExerciseScreenModel::compute() const
{
    if (!m_plan)
        return std::nullopt;
    QSet<QString> placed;
    for (const auto &entry : m_positions)
        placed.insert(entry.first);
    return NetzplanChecker::check(placed, *m_plan, NetzplanChecker::parseCriticalPath(m_criticalText), m_edges, m_times);
}

void NetzplanExerciseScreenModel::checkPlan()
{
    if (mode() != Practice || refusesUnreadableNumber())
        return;
    runCheck(this, false);
}

// Yields the texts box by box in the order of first use. Values from a restored answer or the
// solution are absent, as those leave no typed texts behind.
QList<TypedNumberText> NetzplanExerciseScreenModel::typedNumbers() const
{
    QList<TypedNumberText> texts;
    for (const QString &id : m_timesOrder) {
        for (const QString &text : m_timeTexts.value(id))
            texts << TypedNumberText{text};
    }
    return texts;
}

// Reports the first unreadable time only, naming field and box in the form "FAZ von A: …". The
// index is also bounded by the field list, since it picks the name from there.
QString NetzplanExerciseScreenModel::timesProblem() const
{
    for (const QString &id : m_timesOrder) {
        const QStringList texts = m_timeTexts.value(id);
        for (qsizetype i = 0; i < texts.size() && i < NodeUserTimes::fields().size(); ++i) {
            const QString problem = numberProblem(texts.at(i));
            if (!problem.isEmpty())
                return QStringLiteral("%1 von %2: %3").arg(NodeUserTimes::fields().at(i).key.toUpper(), id, problem);
        }
    }
    return {};
}

// Once the plan is credited or submitted, the typed input no longer counts as an open answer.
bool NetzplanExerciseScreenModel::holdsTypedAnswer() const
{
    return !m_credited && !m_submitted && ExerciseScreenModel::holdsTypedAnswer();
}

// Static and working through a QPointer, because the screen can be destroyed while the coroutine
// waits; self has to be tested after each co_await before it is used.
QCoro::Task<void> NetzplanExerciseScreenModel::runCheck(QPointer<NetzplanExerciseScreenModel> self, bool fromTimeout)
{
    if (!self->m_plan || self->locked() || (self->m_playMode == PlayMode::exam && self->m_submitted))
        co_return;
    // Set before any wait: a timeout and a press cannot both submit.
    self->m_check = self->compute();
    // Remembered before the wait, so the report afterwards matches the mode in which the check was
    // made.
    const bool exam = self->m_playMode == PlayMode::exam;
    if (exam) {
        self->m_submitted = true;
        self->stopTimer();
    }
    Q_EMIT self->boardChanged();
    Q_EMIT self->timerChanged();
    // A copy, because an edit during the wait below can clear m_check.
    const NetzplanCheckResult result = *self->m_check;
    if (!result.allOk()) {
        // A failed check is counted in both modes, but only an exam goes on to the report listing
        // the parts that were wrong.
        co_await self->countOwnCheck(false);
        if (!self || !exam)
            co_return;
        QStringList lines;
        if (!result.timesOk)
            lines.append(LocalizedText{"Zeiten (FAZ/FEZ/SAZ/SEZ/GP/FP)", "Times (ES/EF/LS/LF/TF/FF)",
                                       "Tiempos (ES/EF/LS/LF/HT/HL)"}.in(lang()));
        if (!result.edgesOk)
            lines.append(result.edgeMessage.value_or(
                LocalizedText{"Pfeile / Vorgänger", "Arrows / predecessors", "Flechas / predecesoras"}.in(lang())));
        if (!result.criticalOk)
            lines.append(result.criticalMessage.value_or(
                LocalizedText{"Kritischer Pfad", "Critical path", "Camino crítico"}.in(lang())));
        const QString title = fromTimeout ? LocalizedText{"Zeit abgelaufen", "Time’s up", "Tiempo agotado"}.in(lang())
                                          : LocalizedText{"Abgegeben", "Submitted", "Entregado"}.in(lang());
        Q_EMIT self->submissionReport(title, lines.join(u'\n'));
        co_return;
    }
    // Free practice can be checked again after a success. The fresh result is shown, but the plan
    // is credited only once.
    if (self->m_credited)
        co_return;
    // Set before the wait, so a second press during it finds the plan already credited.
    self->m_credited = true;
    co_await self->countOwnCheck(true);
    if (self)
        Q_EMIT self->solvedOnce(exam);
}

// One line for the result, for example "Kritischer Pfad: A,C | Zeiten: A(FAZ=0, FEZ=3, GP=?) | 4/5
// Knoten | 3 Kanten". A question mark stands for an unset time, and the times part is left out
// when no box has an entry.
QString NetzplanExerciseScreenModel::summary() const
{
    QStringList parts;
    const QString path = m_criticalText.trimmed();
    parts.append(QStringLiteral("Kritischer Pfad: ") + (path.isEmpty() ? QStringLiteral("—") : path));
    if (!m_timesOrder.isEmpty()) {
        QStringList items;
        const auto value = [](const std::optional<int> &v) { return v ? QString::number(*v) : QStringLiteral("?"); };
        for (const QString &id : m_timesOrder) {
            const NodeUserTimes t = m_times.value(id);
            items.append(id + QStringLiteral("(FAZ=") + value(t.faz) + QStringLiteral(", FEZ=") + value(t.fez)
                         + QStringLiteral(", GP=") + value(t.gp) + u')');
        }
        parts.append(QStringLiteral("Zeiten: ") + items.join(QStringLiteral("; ")));
    }
    parts.append(QString::number(m_positions.size()) + u'/' + QString::number(m_plan ? m_plan->activities().size() : 0)
                 + QStringLiteral(" Knoten"));
    parts.append(QString::number(m_edges.size()) + QStringLiteral(" Kanten"));
    return parts.join(QStringLiteral(" | "));
}

ExerciseVerdict NetzplanExerciseScreenModel::checkAnswer() const
{
    ExerciseVerdict v;
    if (!m_plan) {
        v.given = QStringLiteral("—");
        return v;
    }
    // The optional can be dereferenced here because compute is empty only without a plan, which
    // was ruled out above.
    const NetzplanCheckResult r = *compute();
    v.ok = r.allOk();
    // The result panel reports it; the frame's banner stays empty.
    v.given = summary();
    v.detail = r;
    return v;
}

// Writes the same keys that restoreAnswer reads, so the two must change together. Without a plan
// the object is empty.
nlohmann::ordered_json NetzplanExerciseScreenModel::answerState() const
{
    using json = nlohmann::ordered_json;
    json state = json::object();
    if (!m_plan)
        return state;
    json positions = json::object();
    for (const auto &[id, p] : m_positions)
        positions[id.toStdString()] = json{{"dx", roundOne(p.x())}, {"dy", roundOne(p.y())}};
    json edges = json::array();
    for (const NetzplanEdge &e : m_edges)
        if (!e.from.isEmpty() && !e.to.isEmpty())
            edges.push_back(json{{"from", e.from.toStdString()}, {"to", e.to.toStdString()}});
    json times = json::object();
    for (const QString &id : m_timesOrder) {
        const NodeUserTimes t = m_times.value(id);
        json entry = json::object();
        // Unset times are left out rather than written as 0, and restoreAnswer reads a missing key
        // as unset again.
        for (const auto &[name, field] : NodeUserTimes::fields())
            if (const std::optional<int> v = t.*field)
                entry[name.toStdString()] = *v;
        times[id.toStdString()] = entry;
    }
    state["positions"] = positions;
    state["edges"] = edges;
    state["times"] = times;
    state["criticalPath"] = m_criticalText.toStdString();
    return state;
}

// Rebuilds a stored answer for viewing: the board is filled, marked as a submitted exam and
// checked once more against the plan. A QVariantMap iterates by key, so boxes and times come back
// sorted by id and not in the order they were placed.
void NetzplanExerciseScreenModel::restoreAnswer(const QVariantMap &state)
{
    if (!m_plan)
        return;
    // Ids the regenerated plan lacks (another seed or count) are skipped.
    m_positions.clear();
    const QVariantMap positions = state.value(QStringLiteral("positions")).toMap();
    for (auto it = positions.cbegin(); it != positions.cend(); ++it) {
        if (it.value().typeId() != QMetaType::QVariantMap || !m_plan->contains(it.key()))
            continue;
        const QVariantMap p = it.value().toMap();
        m_positions.append({it.key(), QPointF(p.value(QStringLiteral("dx")).toDouble(), p.value(QStringLiteral("dy")).toDouble())});
    }
    m_edges.clear();
    for (const QVariant &v : state.value(QStringLiteral("edges")).toList()) {
        if (v.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap e = v.toMap();
        const NetzplanEdge edge{e.value(QStringLiteral("from")).toString(), e.value(QStringLiteral("to")).toString()};
        if (!edge.from.isEmpty() && !edge.to.isEmpty())
            m_edges.append(edge);
    }
    m_times.clear();
    m_timesOrder.clear();
    // With no texts left, nodes shows the restored numbers instead of entries from before.
    m_timeTexts.clear();
    const QVariantMap times = state.value(QStringLiteral("times")).toMap();
    for (auto it = times.cbegin(); it != times.cend(); ++it) {
        if (it.value().typeId() != QMetaType::QVariantMap || !m_plan->contains(it.key()))
            continue;
        const QVariantMap t = it.value().toMap();
        NodeUserTimes entry;
        for (const auto &[name, field] : NodeUserTimes::fields())
            entry.*field = wholeNumber(t.value(name));
        m_times.insert(it.key(), entry);
        m_timesOrder.append(it.key());
    }
    m_criticalText = state.value(QStringLiteral("criticalPath")).toString();
    m_submitted = true;
    m_playMode = PlayMode::exam;
    // Has to follow the restored fields, as compute reads them all.
    m_check = compute();
    // Tells applySolution to keep this result on display.
    m_restoredForReview = true;
    Q_EMIT boardChanged();
}

// Replaces the learner's board with the plan's own layout, links, times and critical path, then
// locks it in as a submitted exam. The returned text is empty, since the board itself shows the
// solution.
QString NetzplanExerciseScreenModel::applySolution()
{
    if (!m_plan)
        return {};
    // The learner's result stays on display when a stored answer was restored first.
    const bool keepResult = m_restoredForReview;
    m_positions = NetzplanGenerator::autoLayout(*m_plan);
    m_edges.clear();
    for (const NetzplanActivity &a : m_plan->activities())
        for (const QString &p : a.predecessors)
            if (netzplanPosition(m_positions, p) && netzplanPosition(m_positions, a.id))
                m_edges.append({p, a.id});
    m_times.clear();
    m_timesOrder.clear();
    m_timeTexts.clear();
    for (const auto &[id, values] : m_plan->cpm()) {
        m_times.insert(id, NodeUserTimes::of(values));
        m_timesOrder.append(id);
    }
    m_criticalText = m_plan->criticalPath().join(u',');
    m_submitted = true;
    m_playMode = PlayMode::exam;
    stopTimer();
    // Without a restored answer the solution is checked like any other input, which also clears
    // marks left over from the learner's attempt.
    if (!keepResult)
        m_check = compute();
    Q_EMIT boardChanged();
    return {};
}

QVariantList NetzplanExerciseScreenModel::planActivities() const
{
    return m_plan ? NetzplanGanttScreenModel::toVariant(*m_plan) : QVariantList();
}

void NetzplanBoardLayer::setBoard(NetzplanExerciseScreenModel *board)
{
    if (board == m_board)
        return;
    // The old connection is cut first, or the layer would go on redrawing for a board it no longer
    // shows. On the first call there is none, and disconnect merely returns false.
    disconnect(m_connection);
    m_board = board;
    if (board)
        m_connection = connect(board, &NetzplanExerciseScreenModel::boardChanged, this, &NetzplanBoardLayer::refresh);
    // Draws the new board at once instead of waiting for its next change.
    refresh();
    Q_EMIT boardChanged();
}

void NetzplanBoardLayer::refresh()
{
    // Without a board the line list is emptied, so no lines of the previous one remain.
    setLines(m_board ? m_board->boardLines() : QList<LineDrawing>());
}
