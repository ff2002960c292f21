/*
 * Keeps the learner's network in one board object and derives from it what the canvas shows. An
 * edit changes the board and emits the signals for what moved or changed; when devices or cables
 * come or go it also drops the practice verdict, which described the earlier board. One checker
 * run serves the practice check, the exercise verdict and the re-judging after a language change.
 * A new task starts from an empty board, while a stored answer or the model answer is written into
 * the board already there.
 */
#include "topology_builder_screen.h"

#include "l10n/localized_text.h"
#include "exam/instructor_exam.h"
#include "providers/app_l10n.h"

#include <QLineF>
#include <QPointF>

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {

QString lang() { return AppL10n::instance()->language(); }

// Compares against enumName, the same names deviceInfo hands out as "type", so the two stay in
// step. An unknown name gives nullopt, and dropDevice then does nothing.
std::optional<NetDeviceType> typeFromName(const QString &name)
{
    for (NetDeviceType t : {NetDeviceType::pc, NetDeviceType::switchDevice, NetDeviceType::hub, NetDeviceType::router}) {
        if (enumName(t) == name)
            return t;
    }
    return std::nullopt;
}

// Where a cable meets a node, from the node's corner.
const QPointF kCableAnchor(50, 36);

} // namespace

TopologyBuilderScreenModel::TopologyBuilderScreenModel(QObject *parent)
    : ExerciseScreenModel({QStringLiteral("topology"), ExerciseScoreKind::topology}, parent)
{
    // verdict() depends on the base class's lock and result, so a change there is passed on as a
    // verdict change.
    connect(this, &ExerciseScreenModel::changed, this, [this] {
        dropCollectorInReview();
        Q_EMIT verdictChanged();
    });
    connect(AppL10n::instance(), &AppL10n::changed, this, [this] {
        // Messages are texts in the active language: a verdict on display is judged again.
        if (m_practiceVerdict)
            m_practiceVerdict = runChecker();
        Q_EMIT taskChanged();
        Q_EMIT verdictChanged();
    });
}

QString TopologyBuilderScreenModel::kindTitle() const { return m_task.localizedTitle(lang()); }

QString TopologyBuilderScreenModel::instruction() const { return m_task.localizedInstruction(lang()); }

QStringList TopologyBuilderScreenModel::deviceIds() const
{
    QStringList ids;
    for (const NetDevice &d : m_board.devices)
        ids.append(d.id);
    return ids;
}

QVariantMap TopologyBuilderScreenModel::deviceInfo() const
{
    QVariantMap out;
    for (const NetDevice &d : m_board.devices)
        out.insert(d.id, QVariantMap{{QStringLiteral("name"), d.name},
                                     {QStringLiteral("type"), enumName(d.type)},
                                     {QStringLiteral("label"), NetDevice::defaultName(d.type)}});
    return out;
}

QVariantMap TopologyBuilderScreenModel::positions() const
{
    QVariantMap out;
    for (const NetDevice &d : m_board.devices)
        out.insert(d.id, m_board.positionOf(d.id));
    return out;
}

QVariantList TopologyBuilderScreenModel::cableLines() const
{
    QVariantList out;
    const auto placed = [&](const QString &id) {
        return std::any_of(m_board.positions.cbegin(), m_board.positions.cend(),
                           [&](const auto &entry) { return entry.first == id; });
    };
    for (const NetLink &l : m_board.links) {
        // A cable appears only when both ends have a stored position. With corners at (0, 0) and
        // (200, 100) the line runs from (50, 36) to (250, 136).
        if (!placed(l.aId) || !placed(l.bId))
            continue;
        out.append(QVariant::fromValue(
            QLineF(m_board.positionOf(l.aId) + kCableAnchor, m_board.positionOf(l.bId) + kCableAnchor)));
    }
    return out;
}

void TopologyBuilderScreenModel::setCableMode(bool on)
{
    if (locked())
        return;
    // Switching in either direction forgets a half-made cable and ends a drag, because beginDrag
    // and moveDevice do nothing in cable mode.
    m_cableMode = on;
    m_board.linkFrom.reset();
    m_dragging = false;
    Q_EMIT canvasChanged();
}

QString TopologyBuilderScreenModel::hint() const
{
    const QString l = lang();
    if (m_cableMode && !m_board.linkFrom)
        return LocalizedText{QStringLiteral("Kabel-Modus: erstes Gerät antippen, dann Ziel."),
                             QStringLiteral("Cable mode: tap first device, then target."),
                             QStringLiteral("Modo cable: toca el primer dispositivo y luego el destino.")}
            .in(l);
    if (m_cableMode)
        return LocalizedText{QStringLiteral("Jetzt das zweite Gerät antippen (nochmal = Kabel weg)."),
                             QStringLiteral("Now tap the second device (tap again to remove cable)."),
                             QStringLiteral("Ahora toca el segundo dispositivo (tócalo otra vez para quitar el cable).")}
            .in(l);
    return LocalizedText{QStringLiteral("Geräte ziehen zum Verschieben · Tippen zum Löschen · Kabel-Modus in der Leiste."),
                         QStringLiteral("Drag devices to move · tap to delete · cable mode in the toolbar."),
                         QStringLiteral("Arrastra dispositivos para mover · toca para borrar · modo cable en la barra.")}
        .in(l);
}

void TopologyBuilderScreenModel::setCanvasSize(const QSizeF &size)
{
    if (size == m_canvasSize)
        return;
    // Stored before applySolution runs, since that reads the size from here, both for the layout
    // and to decide whether the answer still counts as unsized. Both sides must reach 40: at 39 by
    // 500 the answer keeps waiting.
    m_canvasSize = size;
    // A model answer made before the layout used the fallback size: lay it out again.
    if (m_solutionUnsized && solutionShown() && revealSolution() && size.width() >= 40 && size.height() >= 40)
        applySolution();
    Q_EMIT canvasChanged();
}

// While locked, the verdict comes from the exercise result, otherwise from the last practice
// check. The pointer form of any_cast gives null for a detail of another type, so such a result
// shows no verdict instead of throwing. Don't keep the pointer: a new check or a reset replaces
// what it points to.
const TopologyCheckResult *TopologyBuilderScreenModel::verdict() const
{
    if (locked())
        return result() ? std::any_cast<TopologyCheckResult>(&result()->detail) : nullptr;
    return m_practiceVerdict ? &*m_practiceVerdict : nullptr;
}

TopologyCheckResult TopologyBuilderScreenModel::runChecker() const
{
    return TopologyChecker::check(m_board.devices, lang(), m_board.links, m_task);
}

// Called after edits that can change the outcome. It signals only if a verdict was there, so a run
// of edits causes one update.
void TopologyBuilderScreenModel::clearPracticeVerdict()
{
    if (m_practiceVerdict) {
        m_practiceVerdict.reset();
        Q_EMIT verdictChanged();
    }
}

void TopologyBuilderScreenModel::dropCollectorInReview()
{
    // A review shows stored evidence (or the model answer): nothing of it is an answer to
    // collect.
    if (m_collectorDropped || !ready() || mode() != Review)
        return;
    // Set before the scope is looked up, so the work is tried once even when no exam scope is
    // found. Later change signals return at the guard above.
    m_collectorDropped = true;
    if (const InstructorExamScope *scope = InstructorExamScope::maybeOf(this)) {
        if (InstructorExamController *controller = scope->controller())
            controller->setCollector({});
    }
}

void TopologyBuilderScreenModel::addFromPalette(const QString &type)
{
    dropDevice(type, m_board.cascadePoint().x(), m_board.cascadePoint().y());
}

void TopologyBuilderScreenModel::dropDevice(const QString &type, qreal x, qreal y)
{
    const std::optional<NetDeviceType> t = typeFromName(type);
    if (locked() || !ready() || !t)
        return;
    m_board.add(*t, {x, y}, m_canvasSize);
    // deviceIds and positions have separate notify signals, so a new device needs both.
    Q_EMIT devicesChanged();
    Q_EMIT canvasChanged();
    clearPracticeVerdict();
}

void TopologyBuilderScreenModel::beginDrag()
{
    if (locked() || m_cableMode)
        return;
    m_dragging = true;
    Q_EMIT canvasChanged();
}

void TopologyBuilderScreenModel::moveDevice(const QString &id, qreal dx, qreal dy)
{
    if (locked() || m_cableMode)
        return;
    // Moving keeps the verdict on display.
    m_board.move(id, {dx, dy}, m_canvasSize);
    Q_EMIT canvasChanged();
}

// Has no lock check, unlike beginDrag, so a drag that was under way when the lock came can still
// be ended.
void TopologyBuilderScreenModel::endDrag()
{
    if (!m_dragging)
        return;
    m_dragging = false;
    Q_EMIT canvasChanged();
}

bool TopologyBuilderScreenModel::tapDevice(const QString &id)
{
    if (locked() || !m_board.devices.contains(id))
        return false;
    if (!m_cableMode)
        return true;
    const TopologyBoard::CableTap tap = m_board.tapInCableMode(id);
    Q_EMIT canvasChanged();
    // The tap that only picks the first device leaves the network as it was, so the verdict stays;
    // adding or removing a cable makes it outdated.
    if (tap == TopologyBoard::CableTap::added || tap == TopologyBoard::CableTap::removed)
        clearPracticeVerdict();
    return false;
}

QString TopologyBuilderScreenModel::deviceName(const QString &id) const
{
    const NetDevice *d = m_board.devices.find(id);
    return d ? d->name : QString();
}

void TopologyBuilderScreenModel::removeDevice(const QString &id)
{
    if (locked() || !m_board.remove(id))
        return;
    Q_EMIT devicesChanged();
    Q_EMIT canvasChanged();
    clearPracticeVerdict();
}

void TopologyBuilderScreenModel::clearCanvas()
{
    if (locked())
        return;
    m_board.clear();
    Q_EMIT devicesChanged();
    Q_EMIT canvasChanged();
    clearPracticeVerdict();
}

void TopologyBuilderScreenModel::checkTopology()
{
    if (mode() != Practice || !ready())
        return;
    m_practiceVerdict = runChecker();
    Q_EMIT verdictChanged();
    if (!m_practiceVerdict->ok) {
        // Every failed check is one failed attempt.
        countOwnCheck(false);
        return;
    }
    // A pass counts once per task, and m_scored holds until generateTask clears it. The sequence
    // fail, pass, pass counts one failure and one success.
    if (m_scored)
        return;
    m_scored = true;
    countOwnCheck(true);
}

void TopologyBuilderScreenModel::newTopology()
{
    next();
}

void TopologyBuilderScreenModel::generateTask(SeededRandom &random)
{
    // All state is replaced before the first signal, because listeners read the board, task and
    // verdict through the getters at once. The canvas size is kept: it belongs to the view, not to
    // the task.
    m_board = TopologyBoard{};
    m_cableMode = false;
    m_dragging = false;
    m_scored = false;
    m_practiceVerdict.reset();
    m_task = TopologyGenerator::generate(random);
    Q_EMIT taskChanged();
    Q_EMIT devicesChanged();
    Q_EMIT canvasChanged();
    Q_EMIT verdictChanged();
    Q_EMIT viewReset();
}

ExerciseVerdict TopologyBuilderScreenModel::checkAnswer() const
{
    const TopologyCheckResult r = runChecker();
    ExerciseVerdict v;
    v.ok = r.ok;
    v.message = r.messages.join(u'\n');
    v.given = m_board.summary(m_task.kind);
    // All or nothing: the whole network is one part, so the result is 1 of 1 or 0 of 1.
    v.correctParts = r.ok ? 1 : 0;
    v.totalParts = 1;
    // Must stay a TopologyCheckResult, the exact type verdict() casts back to.
    v.detail = r;
    return v;
}

nlohmann::ordered_json TopologyBuilderScreenModel::answerState() const
{
    return m_board.toState(m_task.kind);
}

void TopologyBuilderScreenModel::restoreAnswer(const QVariantMap &state)
{
    // The kind is not read: the task is the one regenerated from the seed.
    m_board.restore(state);
    Q_EMIT devicesChanged();
    Q_EMIT canvasChanged();
}

QString TopologyBuilderScreenModel::applySolution()
{
    // A QSizeF starts as -1 by -1, so an answer requested before the first layout is flagged here
    // and laid out again by setCanvasSize.
    m_solutionUnsized = m_canvasSize.width() < 40 || m_canvasSize.height() < 40;
    m_board.apply(TopologySolutionBuilder::build(m_task, m_canvasSize.width(), m_canvasSize.height()));
    m_cableMode = false;
    Q_EMIT devicesChanged();
    Q_EMIT canvasChanged();
    return {};
}
