/*
 * Runs the page on which a network of devices and cables is built, configured, simulated and
 * saved. The canvas, the device list, the dialogs, the runner and the files all work on the one
 * document m_doc. Edits take a snapshot with remember() before they change it and then notify the
 * views, mostly through touch(). Loading goes through applyDocument() and undo through
 * restoreFromHistory(), and both stop the run first. A ping leads from choosePcAction(), and
 * deviceTap() where a target must be picked, to runPingBetween(). File work runs in coroutines
 * that check after a wait whether the page still exists.
 */
#include "network_builder_screen.h"

#include "app_navigator.h"
#include "services/toast_presenter.h"
#include "models/builder_answer.h"
#include "models/network_scenarios.h"
#include "exam/instructor_exam.h"
#include "modules/netzwerk/models/network_simulator.h"
#include "modules/netzwerk/widgets/pc_editor.h"
#include "modules/netzwerk/widgets/router_editor.h"
#include "modules/netzwerk/widgets/switch_editor.h"
#include "providers/app_l10n.h"
#include "services/net_ui_messages.h"
#include "utils/json_util.h"
#include "utils/run_detached.h"
#include "widgets/screen_support.h"

#include <QColor>
#include <QRectF>
#include <QJSValue>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

using BuilderCanvas::CableChange;
using BuilderCanvas::PortRef;

namespace {

constexpr int kMaxConsoleLines = 200;

std::optional<NetDeviceType> parseType(const QString &name)
{
    for (const NetDeviceType t : {NetDeviceType::pc, NetDeviceType::switchDevice, NetDeviceType::hub, NetDeviceType::router}) {
        if (enumName(t) == name)
            return t;
    }
    return std::nullopt;
}

// The switch has no default, so a compiler that warns about unhandled enumerators points out a
// newly added cap; the empty text after it serves only a value outside the enum.
LocalizedText capItems(NetCap cap)
{
    switch (cap) {
    case NetCap::devices: return {"Geräte", "devices", "dispositivos"};
    case NetCap::links: return {"Kabel", "cables", "cables"};
    case NetCap::ifaces: return {"Schnittstellen an einem Gerät", "interfaces on one device", "interfaces en un dispositivo"};
    case NetCap::entries: return {"Einträge in einer Liste", "entries in one list", "entradas en una lista"};
    }
    return {};
}

// A file over a cap is refused whole, naming the cap.
LocalizedText capRefusedText(NetCap cap, int limit, const QString &lang)
{
    // The item name is already resolved in lang and goes into all three variants, so lang must be
    // the language the text is shown in. The two-argument arg() fills each %1 with the number: a
    // limit of 50 reads "more than 50 devices (limit 50)".
    const QString n = QString::number(limit);
    const QString items = capItems(cap).in(lang);
    return {QStringLiteral("Netzwerk nicht geladen: mehr als %1 %2 (Obergrenze %1).").arg(n, items),
            QStringLiteral("Network not loaded: more than %1 %2 (limit %1).").arg(n, items),
            QStringLiteral("Red no cargada: más de %1 %2 (límite %1).").arg(n, items)};
}

// The builder adds nothing that its own files could not hold.
bool refuseAtCap(qsizetype count, NetCap cap, const QString &lang)
{
    // count is the number before the addition: with a limit of 50, 49 still passes and makes it
    // 50, while 50 is refused with a toast. True means the caller must stop before it changes
    // anything.
    const int limit = netjson::capLimit(cap);
    if (count < limit)
        return false;
    const QString n = QString::number(limit);
    const QString items = capItems(cap).in(lang);
    ScreenSupport::toast(LocalizedText{QStringLiteral("Obergrenze erreicht: höchstens %1 %2 je Netzwerk.").arg(n, items),
                                       QStringLiteral("Limit reached: at most %1 %2 per network.").arg(n, items),
                                       QStringLiteral("Límite alcanzado: como máximo %1 %2 por red.").arg(n, items)});
    return true;
}

std::optional<NetPortSide> sideOf(int side)
{
    if (side < 0 || side > 3)
        return std::nullopt;
    return NetPortSide(side);
}

} // namespace

// ---- device list ----

BuilderDeviceListModel::BuilderDeviceListModel(NetworkBuilderScreenModel *owner) : QAbstractListModel(owner), m_owner(owner) {}

int BuilderDeviceListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_ids.size());
}

QVariant BuilderDeviceListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_ids.size())
        return {};
    const QString &id = m_ids[index.row()];
    const NetworkSaveDocument &doc = m_owner->document();
    // m_ids is the order of the last sync(), so between a change of the document and the next
    // sync() a row can name a device that is already gone; it then yields no data.
    const NetDevice *d = doc.devices.find(id);
    if (!d)
        return {};
    switch (role) {
    case IdRole:
        return id;
    case TypeRole:
        return enumName(d->type);
    case NameRole:
        return d->name;
    case XRole:
        return BuilderCanvas::positionOf(doc, id).x();
    case YRole:
        return BuilderCanvas::positionOf(doc, id).y();
    case MainRole:
        return BuilderCanvas::nodeLines(*d, m_owner->showIps()).main;
    case SubRole:
        return BuilderCanvas::nodeLines(*d, m_owner->showIps()).sub;
    case BadgeRole:
        return BuilderCanvas::nodeLines(*d, m_owner->showIps()).badge;
    case HighlightedRole:
        return m_owner->isHighlighted(id);
    }
    return {};
}

QHash<int, QByteArray> BuilderDeviceListModel::roleNames() const
{
    return {{IdRole, "deviceId"}, {TypeRole, "deviceType"}, {NameRole, "name"},          {XRole, "posX"},
            {YRole, "posY"},      {MainRole, "mainLine"},   {SubRole, "subLine"},         {BadgeRole, "badge"},
            {HighlightedRole, "highlighted"}};
}

void BuilderDeviceListModel::sync()
{
    QStringList ids;
    for (const NetDevice &d : m_owner->document().devices)
        ids.append(d.id);
    // A reset makes views rebuild their delegates, so it is kept for a changed set or order of
    // ids. Otherwise the rows stand, and a dataChanged without a role list refreshes all their
    // values, for example after a rename.
    if (ids != m_ids) {
        beginResetModel();
        m_ids = ids;
        endResetModel();
    } else if (!m_ids.isEmpty()) {
        Q_EMIT dataChanged(index(0), index(int(m_ids.size()) - 1));
    }
}

// Announces just the two coordinates of one row, so a drag does not make the views read the text
// lines again at each step. An id unknown to the last sync() is ignored.
void BuilderDeviceListModel::positionChanged(const QString &id)
{
    const int row = int(m_ids.indexOf(id));
    if (row >= 0)
        Q_EMIT dataChanged(index(row), index(row), {XRole, YRole});
}

// ---- page ----

NetworkBuilderScreenModel::NetworkBuilderScreenModel(QObject *parent)
    : QObject(parent), m_deviceList(this),
      m_run({[this]() -> NetworkSaveDocument & { return m_doc; },
             [this] { return NetUiMessages::forLanguage(lang()); }, [this](const QString &line) { appendConsole(line); }},
            this),
      m_ping(this)
{
    connect(&m_run, &NetworkRunner::changed, this, [this] {
        Q_EMIT runChanged();
        Q_EMIT canvasChanged();
    });
    // Leases change what the nodes show.
    connect(&m_run, &NetworkRunner::leasesWritten, this, [this] { m_deviceList.sync(); });
    connect(&m_ping, &PingPlayback::changed, this, [this] {
        Q_EMIT pingChanged();
        Q_EMIT canvasChanged();
    });
}

NetworkBuilderScreenModel::~NetworkBuilderScreenModel() = default;

void NetworkBuilderScreenModel::componentComplete()
{
    // The exam's scope is found once the page is placed, one turn of the event loop later.
    QMetaObject::invokeMethod(
        this, [self = QPointer<NetworkBuilderScreenModel>(this)] {
            if (self)
                self->start();
        },
        Qt::QueuedConnection);
}

void NetworkBuilderScreenModel::setKind(const QString &kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    Q_EMIT setupChanged();
}

void NetworkBuilderScreenModel::setSeed(const QVariant &seed)
{
    m_seed = seed;
    Q_EMIT setupChanged();
}

void NetworkBuilderScreenModel::setEmbedded(bool embedded)
{
    if (embedded == m_embedded)
        return;
    m_embedded = embedded;
    Q_EMIT setupChanged();
}

// A value handed over from QML may hold script values at any depth.
static QVariant plainVariant(const QVariant &value)
{
    // Unwraps first and then goes on with the result, because toVariant() may give a map or list
    // whose items need the same treatment.
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        return plainVariant(value.value<QJSValue>().toVariant());
    if (value.metaType() == QMetaType::fromType<QVariantMap>()) {
        QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            it.value() = plainVariant(it.value());
        return map;
    }
    if (value.metaType() == QMetaType::fromType<QVariantList>()) {
        QVariantList list = value.toList();
        for (QVariant &item : list)
            item = plainVariant(item);
        return list;
    }
    // Script numbers are doubles: a whole one stands for the integer the document held.
    if (value.metaType() == QMetaType::fromType<double>()) {
        const double d = value.toDouble();
        // 3.0 becomes the integer 3, while 2.5 stays a double. The bound lies just below 2^53
        // (about 9.007e15), up to which doubles hold every integer exactly, so the cast loses
        // nothing; infinite and NaN values are left alone.
        if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 9.0e15)
            return QVariant::fromValue(qint64(d));
    }
    return value;
}

void NetworkBuilderScreenModel::setReviewState(const QVariant &value)
{
    // Normalised before the comparison, so that handing over the same state again in script values
    // does not load the document anew.
    const QVariantMap state = plainVariant(value).toMap();
    if (state == m_reviewState)
        return;
    m_reviewState = state;
    Q_EMIT setupChanged();
    // Before start() the state is only stored; an embedded page applies it there, once the
    // scenario is drawn.
    if (m_started)
        applyReview();
    touch(false);
}

void NetworkBuilderScreenModel::setReviewRevealSolution(bool reveal)
{
    if (reveal == m_reveal)
        return;
    m_reveal = reveal;
    Q_EMIT setupChanged();
    if (m_started)
        applyReview();
    touch(false);
}

QString NetworkBuilderScreenModel::lang() const
{
    return AppL10n::instance()->language();
}

QString NetworkBuilderScreenModel::defaultTitle() const
{
    return LocalizedText{QStringLiteral("Mein Netzwerk"), QStringLiteral("My network"), QStringLiteral("Mi red")}.in(lang());
}

NetworkScenario NetworkBuilderScreenModel::drawScenario()
{
    // A sandbox gets the empty scenario, as does a call before start() has set up the generator.
    // Other calls take the next draw from m_rng, so one seed gives the same sequence of scenarios.
    if (isSandbox() || !m_rng)
        return NetworkScenarios::empty();
    return NetworkScenarios::random(*m_rng);
}

void NetworkBuilderScreenModel::start()
{
    // A second pass would draw another scenario and throw away what has been built since.
    if (m_started)
        return;
    m_started = true;
    const InstructorExamScope *scope = InstructorExamScope::maybeOf(this);
    // Has to be known before locked() is asked further down, since a review counts as locked and
    // then skips the resumed attempt.
    m_scopeReview = scope && scope->reviewMode();
    // An explicit seed wins over the exam's seed, and the clock is the last resort, for a page
    // that has neither.
    if (m_seed.isValid() && !m_seed.isNull())
        m_rng.emplace(m_seed.toLongLong());
    else if (scope)
        m_rng.emplace(scope->seed());
    else
        m_rng.emplace(SeededRandom::fromClock());
    m_doc.scenario = drawScenario();
    m_doc.title = defaultTitle();
    if (m_embedded) {
        if (scope && scope->controller()) {
            // The controller may ask for the answer after the page is gone, hence the weak
            // pointer; it then gets nullopt. The network is read at the moment of the call, so
            // later edits are included.
            scope->controller()->setCollector([self = QPointer<NetworkBuilderScreenModel>(this)]() -> std::optional<QString> {
                if (!self)
                    return std::nullopt;
                return self->examAnswer();
            });
            // A reopened attempt shows the network saved with it.
            if (!locked()) {
                if (const auto state = scope->controller()->resumeState()) {
                    if (auto doc = NetworkSaveDocument::tryFromJson(*state))
                        applyDocument(*doc, std::nullopt);
                }
            }
        }
        // Comes after the draw, because a revealed solution is built from m_doc.scenario.
        applyReview();
    }
    markClean();
    touch();
}

void NetworkBuilderScreenModel::applyReview()
{
    // The revealed solution takes precedence over a stored answer. Both come in without a save id,
    // so neither is tied to a file.
    if (m_reveal) {
        applyDocument(NetworkScenarios::solutionFor(m_doc.scenario), std::nullopt);
    } else if (!m_reviewState.isEmpty()) {
        // An unreadable stored answer leaves the empty network.
        if (auto doc = NetworkSaveDocument::tryFromJson(json::fromVariantMap(m_reviewState)))
            applyDocument(*doc, std::nullopt);
    }
}

bool NetworkBuilderScreenModel::locked() const
{
    // A review by the exam, a stored answer or a revealed solution is each enough to freeze the
    // page. The editing methods ask this before they touch m_doc, and remember() takes no snapshot
    // either.
    return m_reveal || !m_reviewState.isEmpty() || m_scopeReview;
}

bool NetworkBuilderScreenModel::isHighlighted(const QString &id) const
{
    // Marks the origin of an open cable drag, the PC waiting for a ping target and the source of
    // the last ping. The device list reads this as HighlightedRole.
    return (m_linkFrom && m_linkFrom->deviceId == id) || m_pingSourceId == id || m_pingFromId == id;
}

// Pass false when only page values such as the tab, the hover or the pan lock changed: the device
// list is then left alone. Added or removed devices and changed node texts need the structural
// form, or the rows show old data until the next sync().
void NetworkBuilderScreenModel::touch(bool structural)
{
    ++m_revision;
    if (structural)
        m_deviceList.sync();
    Q_EMIT changed();
}

void NetworkBuilderScreenModel::markClean()
{
    // The serialised text is the baseline for hasUnsavedChanges(), so an edit that is exactly
    // taken back leaves the page clean without a flag to reset.
    m_cleanJson = m_doc.toJson().dump();
}

bool NetworkBuilderScreenModel::hasUnsavedChanges() const
{
    // Before start() there is no baseline yet, an embedded page hands its network in through the
    // collector, and a locked one cannot be edited, so none of them reports unsaved changes.
    if (!m_started || m_embedded || locked())
        return false;
    return m_doc.toJson().dump() != m_cleanJson;
}

// Must be called before the change, since it stores the network as it is now. One call makes one
// undo step, so callers first run the checks that could still refuse the change.
void NetworkBuilderScreenModel::remember()
{
    if (locked())
        return;
    m_history.push(m_doc.toJson());
}

void NetworkBuilderScreenModel::clearLinkDrag()
{
    m_linkFrom.reset();
    m_linkDragEnd.reset();
    m_panLocked = false;
}

bool NetworkBuilderScreenModel::blockChangesWhileRunning()
{
    if (!running())
        return false;
    ScreenSupport::toast(LocalizedText{QStringLiteral("Netzwerk läuft – bitte zuerst stoppen."),
                                       QStringLiteral("Network is running – please stop first."),
                                       QStringLiteral("La red está en marcha – deténla primero.")});
    return true;
}

QVariantList NetworkBuilderScreenModel::cables() const
{
    QVariantList out;
    // The index is the position in m_doc.links, which is what removeCableAt() expects; it holds
    // only until the list of cables changes.
    for (int i = 0; i < m_doc.links.size(); ++i)
        out.append(QVariantMap{{QStringLiteral("index"), i}, {QStringLiteral("label"), m_doc.links[i].label(m_doc.devices)}});
    return out;
}

void NetworkBuilderScreenModel::setShowIps(bool on)
{
    if (on == m_showIps)
        return;
    m_showIps = on;
    touch();
}

void NetworkBuilderScreenModel::setPanelTab(int tab)
{
    // 0 and 1 are the only tabs: starting a run or a ping switches to 1, and stopping or loading
    // goes back to 0.
    if (tab == m_panelTab || tab < 0 || tab > 1)
        return;
    m_panelTab = tab;
    touch(false);
}

void NetworkBuilderScreenModel::setHoverId(const QString &id)
{
    if (id == m_hoverId || locked())
        return;
    // Leaving a node during a cable drag keeps its ports.
    if (id.isEmpty() && m_linkFrom)
        return;
    m_hoverId = id;
    touch(false);
}

QString NetworkBuilderScreenModel::hintLine() const
{
    const QString l = lang();
    if (locked())
        return LocalizedText{QStringLiteral("Prüfung beendet – Aufbau ist gesperrt."),
                             QStringLiteral("Exam finished – build is locked."),
                             QStringLiteral("Examen terminado – la construcción está bloqueada.")}
            .in(l);
    if (running())
        return LocalizedText{QStringLiteral("Aufbau gesperrt. Stoppen, um zu verkabeln oder zu konfigurieren."),
                             QStringLiteral("Build locked. Stop to cable or configure."),
                             QStringLiteral("Construcción bloqueada. Detén para cablear o configurar.")}
            .in(l);
    if (!m_pingSourceId)
        return LocalizedText{
            QStringLiteral("Anschluss ziehen = verkabeln. PC tippen = Menü, Doppeltippen = Konfig. Kabel tippen = löschen."),
            QStringLiteral("Drag from port = cable. Tap PC = menu, double-tap = config. Tap cable = delete."),
            QStringLiteral("Arrastra desde el puerto = cable. Toca PC = menú, doble toque = config. Toca cable = borrar.")}
            .in(l);
    return LocalizedText{QStringLiteral("Ping: jetzt Ziel-PC antippen (gleicher PC = Abbruch)."),
                         QStringLiteral("Ping: now tap target PC (same PC = cancel)."),
                         QStringLiteral("Ping: ahora toca el PC destino (mismo PC = cancelar).")}
        .in(l);
}

void NetworkBuilderScreenModel::appendConsole(const QString &message)
{
    // The newest line stands first, so the surplus is cut at the end: the 201st message pushes out
    // the oldest one.
    m_console.prepend(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("  ") + message);
    while (m_console.size() > kMaxConsoleLines)
        m_console.removeLast();
    Q_EMIT consoleChanged();
}

// ---- editing ----

void NetworkBuilderScreenModel::addDevice(const QString &type, qreal centreX, qreal centreY)
{
    const auto t = parseType(type);
    // The cap is checked last because it shows a toast; a locked page or an unknown type is
    // refused silently.
    if (locked() || !t || refuseAtCap(m_doc.devices.size(), NetCap::devices, lang()))
        return;
    remember();
    BuilderCanvas::addDevice(m_doc, *t, QPointF(centreX, centreY));
    m_hasPingResult = false;
    touch();
}

void NetworkBuilderScreenModel::beginDeviceDrag(const QString &id)
{
    if (locked() || !m_doc.devices.contains(id))
        return;
    // The whole drag is one undo step: the snapshot is taken at its start and moveDevice() takes
    // none, so the moves in between cannot be undone singly.
    if (!m_deviceDragActive) {
        remember();
        m_deviceDragActive = true;
    }
    m_panLocked = true;
    touch(false);
}

void NetworkBuilderScreenModel::moveDevice(const QString &id, qreal dx, qreal dy)
{
    if (locked() || !m_doc.devices.contains(id))
        return;
    BuilderCanvas::moveDevice(m_doc, id, QPointF(dx, dy));
    // Only the node and the cable layer follow a move; the panel stays as it is.
    m_deviceList.positionChanged(id);
    Q_EMIT canvasChanged();
}

bool NetworkBuilderScreenModel::nudgeDevice(const QString &id, qreal dx, qreal dy)
{
    if ((dx == 0 && dy == 0) || locked() || !m_doc.devices.contains(id))
        return false;
    // One undo step per key press, as one drag is one.
    remember();
    BuilderCanvas::moveDevice(m_doc, id, QPointF(dx, dy));
    m_deviceList.positionChanged(id);
    Q_EMIT canvasChanged();
    return true;
}

void NetworkBuilderScreenModel::endDeviceDrag()
{
    m_deviceDragActive = false;
    m_panLocked = false;
    touch(false);
}

void NetworkBuilderScreenModel::cancelDeviceDrag()
{
    m_panLocked = false;
    touch(false);
}

void NetworkBuilderScreenModel::removeDevice(const QString &id)
{
    if (locked() || !m_doc.devices.contains(id))
        return;
    // The runner reads m_doc by reference, so it is halted before the device disappears. This also
    // drops a waiting ping source and the playback.
    stopNetworkRun();
    remember();
    BuilderCanvas::removeDevice(m_doc, id);
    // These ids would outlive the device and name nothing. An empty optional never equals id, so
    // unset ones pass through untouched.
    for (std::optional<QString> *ref : {&m_pingFromId, &m_pingToId, &m_pingSourceId}) {
        if (*ref == id)
            ref->reset();
    }
    if (m_linkFrom && m_linkFrom->deviceId == id) {
        m_linkFrom.reset();
        m_linkDragEnd.reset();
    }
    if (m_hoverId == id)
        m_hoverId.clear();
    m_panLocked = false;
    m_hasPingResult = false;
    touch();
}

void NetworkBuilderScreenModel::startLinkDrag(const QString &id, int side)
{
    const auto s = sideOf(side);
    if (locked() || running() || !s || !m_doc.devices.contains(id))
        return;
    m_linkFrom = PortRef{id, *s};
    // The end starts out on the port itself, so it has a value even when the pointer is released
    // without a move.
    m_linkDragEnd = BuilderCanvas::portAnchor(m_doc, id, *s);
    m_panLocked = true;
    touch();
}

void NetworkBuilderScreenModel::updateLinkDrag(qreal x, qreal y)
{
    if (!m_linkFrom)
        return;
    m_linkDragEnd = QPointF(x, y);
    Q_EMIT canvasChanged();
}

void NetworkBuilderScreenModel::linkPortByKey(const QString &id, int side)
{
    const auto s = sideOf(side);
    if (!s || !m_doc.devices.contains(id))
        return;
    // Two key presses stand for one drag: the first opens it, the second on another device
    // finishes it, and the second on the same device, at whichever side, calls it off.
    // startLinkDrag() itself refuses a locked or running network.
    if (!m_linkFrom) {
        startLinkDrag(id, side);
        return;
    }
    if (m_linkFrom->deviceId == id) {
        cancelLinkDrag();
        return;
    }
    // The cable ends on this port, as a drag released over it would.
    m_linkDragEnd = BuilderCanvas::portAnchor(m_doc, id, *s);
    endLinkDrag();
}

void NetworkBuilderScreenModel::cancelLinkDrag()
{
    if (!m_linkFrom)
        return;
    clearLinkDrag();
    touch();
}

void NetworkBuilderScreenModel::endLinkDrag()
{
    // Copied out and cleared first, so that every way out below leaves no drag behind. The touch()
    // on each path also takes the highlight off the start node.
    const auto from = m_linkFrom;
    const auto end = m_linkDragEnd;
    clearLinkDrag();
    if (!from || !end || locked()) {
        touch();
        return;
    }
    const auto target = BuilderCanvas::hitLinkTarget(m_doc, *end, from->deviceId);
    if (!target) {
        touch();
        return;
    }
    // Works out what toggleCable() is going to do, so that a refusal can be reported before an
    // undo step is taken.
    const auto plan = BuilderCanvas::planCable(m_doc, *from, *target);
    const NetUiMessages msg = NetUiMessages::forLanguage(lang());
    if (plan.change == CableChange::refused) {
        // A routing device has eight interfaces at most; the cable would name one it lacks.
        const LocalizedText text{QStringLiteral("Alle Schnittstellen von %1 sind belegt.").arg(plan.fullDevice),
                                 QStringLiteral("All interfaces of %1 are in use.").arg(plan.fullDevice),
                                 QStringLiteral("Todas las interfaces de %1 están ocupadas.").arg(plan.fullDevice)};
        ScreenSupport::toast(text);
        appendConsole(text.in(lang()));
        touch();
        return;
    }
    // Only an added cable counts against the cap: at the limit, a drag that removes an existing
    // one must still work.
    if (plan.change == CableChange::added && refuseAtCap(m_doc.links.size(), NetCap::links, lang())) {
        touch();
        return;
    }
    remember();
    const auto outcome = BuilderCanvas::toggleCable(m_doc, *from, *target);
    m_hasPingResult = false;
    touch();
    appendConsole(outcome.change == CableChange::removed ? msg.netConsoleCableRemovedBetween(outcome.fromName, outcome.toName)
                                                         : msg.netConsoleCableAdded(outcome.fromName, outcome.toName));
}

void NetworkBuilderScreenModel::canvasTap(qreal x, qreal y)
{
    if (locked() || m_linkFrom)
        return;
    // A tap on a device node belongs to the node, not to a cable beneath it.
    for (const auto &[id, pos] : m_doc.positions) {
        // pos is the top left corner of a 120 by 90 node box: a node at (200, 100) takes taps from
        // x 200 to 320 and from y 100 to 190, edges included.
        if (QRectF(pos, QSizeF(120, 90)).contains(QPointF(x, y)))
            return;
    }
    // Asked after the node test, so that a tap on a node does not bring up the toast about the
    // running network.
    if (blockChangesWhileRunning())
        return;
    const auto index = BuilderCanvas::hitLinkIndex(m_doc, QPointF(x, y));
    if (!index)
        return;
    // Read before the removal, after which the index names another cable or none.
    const QString label = m_doc.links[*index].label(m_doc.devices);
    remember();
    m_doc.links.removeAt(*index);
    m_hasPingResult = false;
    touch();
    appendConsole(NetUiMessages::forLanguage(lang()).netConsoleCableRemoved(label));
}

// The cable list stays usable while the network runs; only taps on the canvas are refused.
void NetworkBuilderScreenModel::removeCableAt(int index)
{
    if (locked() || index < 0 || index >= m_doc.links.size())
        return;
    remember();
    m_doc.links.removeAt(index);
    m_hasPingResult = false;
    touch();
}

void NetworkBuilderScreenModel::clearCables()
{
    if (locked() || m_doc.links.isEmpty())
        return;
    remember();
    m_doc.links.clear();
    m_hasPingResult = false;
    touch();
}

QColor NetworkBuilderScreenModel::portColor(const QString &id, int side) const
{
    const auto s = sideOf(side);
    const auto c = s ? BuilderCanvas::portEthColor(m_doc, id, *s) : std::nullopt;
    // A port without a colour of its own, or a side outside 0 to 3, gets the default blue.
    return c ? QColor::fromRgba(*c) : QColor(0xFF0091FCu);
}

bool NetworkBuilderScreenModel::portHighlighted(const QString &id, int side) const
{
    const auto s = sideOf(side);
    return s && BuilderCanvas::portEthHighlighted(m_doc, id, *s, m_highlightDeviceId, m_highlightIface);
}

bool NetworkBuilderScreenModel::portsVisible(const QString &id) const
{
    // Ports are hidden whenever startLinkDrag() would refuse them anyway. The origin of a drag
    // keeps its ports through isHighlighted(), even when the pointer is elsewhere.
    if (locked() || running())
        return false;
    return m_hoverId == id || isHighlighted(id);
}

// ---- history and reset ----

void NetworkBuilderScreenModel::undo(bool textFieldHasFocus)
{
    if (locked() || textFieldHasFocus)
        return;
    // The present network is handed over in exchange for the earlier one. Without a snapshot
    // nothing happens, and one that cannot be read back leaves the network on the page as it is.
    if (auto snapshot = m_history.undo(m_doc.toJson())) {
        if (auto doc = NetworkSaveDocument::tryFromJson(*snapshot))
            restoreFromHistory(*doc);
    }
}

void NetworkBuilderScreenModel::redo(bool textFieldHasFocus)
{
    if (locked() || textFieldHasFocus)
        return;
    if (auto snapshot = m_history.redo(m_doc.toJson())) {
        if (auto doc = NetworkSaveDocument::tryFromJson(*snapshot))
            restoreFromHistory(*doc);
    }
}

// Unlike applyDocument() it keeps the history, the save id, the console and the clean baseline:
// the page still stands for the same file, and hasUnsavedChanges() goes on comparing with what was
// last saved or loaded.
void NetworkBuilderScreenModel::restoreFromHistory(const NetworkSaveDocument &doc)
{
    stopNetworkRun();
    m_doc = doc;
    BuilderCanvas::backfillLinkIfaces(m_doc);
    clearLinkDrag();
    m_pingFromId.reset();
    m_pingToId.reset();
    m_pingSourceId.reset();
    m_hasPingResult = false;
    m_deviceDragActive = false;
    touch();
}

void NetworkBuilderScreenModel::applyDocument(const NetworkSaveDocument &doc, std::optional<QString> saveId)
{
    stopNetworkRun();
    // Snapshots of the previous network would otherwise let undo bring it back under the id of the
    // new file.
    m_history.clear();
    m_saveId = std::move(saveId);
    m_doc = doc;
    BuilderCanvas::backfillLinkIfaces(m_doc);
    clearLinkDrag();
    m_pingFromId.reset();
    m_pingToId.reset();
    m_pingSourceId.reset();
    m_hasPingResult = false;
    m_console.clear();
    m_panelTab = 0;
    // Comes after the backfill, so that what it completes in the document does not count as an
    // unsaved change.
    markClean();
    touch();
    appendConsole(NetUiMessages::forLanguage(lang()).networkBuilderLoaded(m_doc.title));
}

void NetworkBuilderScreenModel::newScenario()
{
    if (locked())
        return;
    stopNetworkRun();
    m_history.clear();
    const NetworkScenario scenario = drawScenario();
    m_doc = NetworkSaveDocument{};
    m_doc.scenario = scenario;
    m_doc.title = defaultTitle();
    m_console.clear();
    clearLinkDrag();
    m_pingFromId.reset();
    m_pingToId.reset();
    m_pingSourceId.reset();
    m_hasPingResult = false;
    m_panelTab = 0;
    // Forgets the file, so that a later save does not carry the id of the network that was open
    // before.
    m_saveId.reset();
    markClean();
    touch();
    // Needed on its own because a scenario without a title appends no line, and the views would go
    // on showing the cleared messages.
    Q_EMIT consoleChanged();
    if (!scenario.title.isEmpty())
        appendConsole(NetUiMessages::forLanguage(lang()).netConsoleNewScenario(scenario.title));
}

QString NetworkBuilderScreenModel::examAnswer() const
{
    return networkBuilderExamAnswer(m_doc, NetUiMessages::forLanguage(lang()));
}

// ---- files ----

void NetworkBuilderScreenModel::save(const QString &name, bool saveAs, bool thenClose)
{
    // One save at a time: saveTask() sets m_busy before its first wait and clears it when the
    // store has answered.
    if (m_busy)
        return;
    runDetached(saveTask(name, saveAs, thenClose), QStringLiteral("Netzwerk speichern"));
}

// The name comes by value, because the coroutine outlives the call that started it and a reference
// could dangle after the wait.
QCoro::Task<void> NetworkBuilderScreenModel::saveTask(QString name, bool saveAs, bool thenClose)
{
    QPointer<NetworkBuilderScreenModel> self(this);
    const QString title = name.trimmed().isEmpty() ? m_doc.title : name.trimmed();
    // Saving under a new name goes without an id, and the id in the store's result then becomes
    // the page's own. A plain save passes on the known id, if there is one.
    std::optional<QString> id = saveAs ? std::nullopt : m_saveId;
    m_busy = true;
    touch(false);
    // A copy of what is being written, with the new title. Edits made during the wait go to m_doc
    // only, which lets the comparison afterwards tell them apart.
    NetworkSaveDocument saved = m_doc;
    saved.title = title;
    nlohmann::ordered_json doc = m_doc.toJson();
    const NetworkStoreResult result = co_await NetworkStore::save(std::move(doc), title, id);
    if (!self)
        co_return;
    m_busy = false;
    if (!result.ok) {
        // The network stays as it was, with its file identity.
        ScreenSupport::toast(result.error);
        touch(false);
        Q_EMIT saveFinished(false);
        co_return;
    }
    m_saveId = result.id;
    m_doc.title = title;
    // What was written is clean; edits made while it was written are not.
    m_cleanJson = saved.toJson().dump();
    touch(false);
    const QString line =
        LocalizedText{QStringLiteral("Gespeichert: "), QStringLiteral("Saved: "), QStringLiteral("Guardado: ")}.in(lang())
        + title;
    appendConsole(line);
    ScreenSupport::toast(line);
    Q_EMIT saveFinished(true);
    // A device moved while the file was written makes the network differ from the clean text, so
    // the page stays open instead of losing that move.
    if (thenClose && !hasUnsavedChanges())
        Q_EMIT closeRequested();
}

void NetworkBuilderScreenModel::refreshSavedNetworks()
{
    runDetached(listTask(), QStringLiteral("Netzwerke auflisten"));
}

QCoro::Task<void> NetworkBuilderScreenModel::listTask()
{
    QPointer<NetworkBuilderScreenModel> self(this);
    m_savedBusy = true;
    Q_EMIT savedNetworksChanged();
    const QList<NetworkSaveMeta> metas = co_await NetworkStore::list();
    if (!self)
        co_return;
    // Emptied only now, so the previous entries stay in place while the store is read.
    m_saved.clear();
    for (const NetworkSaveMeta &m : metas) {
        m_saved.append(QVariantMap{{QStringLiteral("id"), m.id},
                                   {QStringLiteral("name"), m.name},
                                   {QStringLiteral("updated"),
                                    m.updatedAt.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"))}});
    }
    m_savedBusy = false;
    Q_EMIT savedNetworksChanged();
}

void NetworkBuilderScreenModel::openSaved(const QString &id, const QString &name)
{
    runDetached(openTask(id, name), QStringLiteral("Netzwerk laden"));
}

QCoro::Task<void> NetworkBuilderScreenModel::openTask(QString id, QString name)
{
    QPointer<NetworkBuilderScreenModel> self(this);
    LocalizedText why;
    const auto json = co_await NetworkStore::load(id, &why);
    if (!self)
        co_return;
    if (!json) {
        ScreenSupport::toast(!why.isEmpty() ? why
                                            : LocalizedText{QStringLiteral("Datei konnte nicht geladen werden."),
                                                            QStringLiteral("File could not be loaded."),
                                                            QStringLiteral("No se pudo cargar el archivo.")});
        refreshSavedNetworks();
        co_return;
    }
    // Emitted as soon as the file has been read, even if its content is refused below; a failed
    // read returns before this and refreshes the list instead.
    Q_EMIT openFinished();
    std::optional<NetCapError> over;
    // over is set when a size cap was the cause, which allows a message that names the cap instead
    // of the general one.
    auto doc = NetworkSaveDocument::tryFromJson(*json, nullptr, &over);
    if (!doc) {
        // The network on the page and its file name stay, so nothing is saved over the file.
        ScreenSupport::toast(over ? capRefusedText(over->cap(), over->limit(), lang())
                                  : LocalizedText{QStringLiteral("Netzwerk konnte nicht geladen werden."),
                                                  QStringLiteral("Network could not be loaded."),
                                                  QStringLiteral("No se pudo cargar la red.")});
        co_return;
    }
    // Passing the id ties the page to this file, so a plain save goes back to it.
    applyDocument(*doc, id);
    ScreenSupport::toast(
        LocalizedText{QStringLiteral("Geladen: "), QStringLiteral("Loaded: "), QStringLiteral("Cargado: ")}.in(lang()) + name);
}

void NetworkBuilderScreenModel::deleteSaved(const QString &id)
{
    runDetached(deleteTask(id), QStringLiteral("Netzwerk löschen"));
}

QCoro::Task<void> NetworkBuilderScreenModel::deleteTask(QString id)
{
    QPointer<NetworkBuilderScreenModel> self(this);
    const NetworkStoreResult result = co_await NetworkStore::remove(id);
    if (!self)
        co_return;
    if (!result.ok) {
        ScreenSupport::toast(result.error);
        co_return;
    }
    refreshSavedNetworks();
}

// ---- device dialogs ----

QObject *NetworkBuilderScreenModel::editor() const
{
    return m_editor.data();
}

void NetworkBuilderScreenModel::deviceDoubleTapped(const QString &id)
{
    const NetDevice *d = m_doc.devices.find(id);
    if (locked() || !d)
        return;
    // A double tap first ends any half-finished action, so that no dialog opens with a ping or a
    // cable still pending.
    m_pingSourceId.reset();
    clearLinkDrag();
    touch(false);
    if (d->isPc()) {
        // While the network runs, a PC opens its desktop, and only at rest its settings. Other
        // devices go to editDevice(), which refuses during a run.
        if (running())
            Q_EMIT pcDesktopRequested(id);
        else
            editPc(id);
        return;
    }
    editDevice(id);
}

void NetworkBuilderScreenModel::editDevice(const QString &id)
{
    // locked() comes first so that a locked page shows no toast about the run. An open editor
    // blocks a second one, since m_editor holds just one.
    if (locked() || blockChangesWhileRunning() || m_editor)
        return;
    const NetDevice *found = m_doc.devices.find(id);
    if (!found)
        return;
    if (found->isPc()) {
        editPc(id);
        return;
    }
    // The snapshot comes first: undo after a cancelled dialog also takes back the completions below.
    remember();
    NetDevice *d = m_doc.devices.find(id);
    if (d->type == NetDeviceType::router) {
        BuilderCanvas::backfillLinkIfaces(m_doc);
        // Looked up again, since the backfill works on the whole document and the old pointer need
        // not hold after it.
        d = m_doc.devices.find(id);
        // Counts the cables that have this device at either end: with three of them,
        // ensureRouteIfaces() is given 3 before the dialog is built from the device.
        const int cables =
            int(std::count_if(m_doc.links.begin(), m_doc.links.end(), [&](const NetLink &l) { return l.aId == id || l.bId == id; }));
        d->ensureRouteIfaces(cables);
        touch();
        openEditor(new RouterEditor(*d, m_doc.links, this));
        setIfaceHighlight(id, 0);
        return;
    }
    if (d->ifaces.isEmpty())
        d->ifaces.append(NetIface{});
    BuilderCanvas::backfillLinkIfaces(m_doc);
    d = m_doc.devices.find(id);
    // Only a switch that routes is treated like a router here, with its interfaces matched to the
    // cables and the first one highlighted.
    if (d->isL3Switch()) {
        const int cables =
            int(std::count_if(m_doc.links.begin(), m_doc.links.end(), [&](const NetLink &l) { return l.aId == id || l.bId == id; }));
        d->ensureRouteIfaces(cables);
    }
    touch();
    openEditor(new SwitchEditor(*d, m_doc.links, this));
    if (d->isL3Switch())
        setIfaceHighlight(id, 0);
}

void NetworkBuilderScreenModel::editPc(const QString &id)
{
    const NetDevice *d = m_doc.devices.find(id);
    if (locked() || m_editor || !d || !d->isPc())
        return;
    // The undo step is taken at opening, so finishEditor() applies the dialog's values without
    // another one.
    remember();
    auto *pc = new PcEditor(*d, this);
    // The editor keeps this function, so it reaches the page through a weak pointer and returns an
    // empty outcome once the page is gone. The editor comes in as an argument, which gives the
    // lookup its current inputs.
    pc->setLookup([self = QPointer<NetworkBuilderScreenModel>(this)](const PcEditor &ed, const QString &host) {
        const NetUiMessages msg = NetUiMessages::forLanguage(AppL10n::instance()->language());
        if (!self)
            return PcEditor::LookupOutcome{};
        // The lookup sees the dialog's values without saving them.
        NetDeviceMap devices = self->m_doc.devices;
        if (NetDevice *client = devices.find(ed.deviceId()))
            ed.applyTo(*client);
        const DnsLookupResult r = NetworkSimulator::lookup(ed.deviceId(), devices, host, self->m_doc.links, msg);
        return PcEditor::LookupOutcome{r.ok, r.message};
    });
    openEditor(pc);
}

void NetworkBuilderScreenModel::openEditor(DeviceEditor *editor)
{
    m_editor = editor;
    // A negative number means that no interface is selected. The connection lasts until
    // finishEditor() cuts it.
    connect(editor, &DeviceEditor::highlightRequested, this, [this, editor](int iface) {
        if (iface < 0)
            clearIfaceHighlight();
        else
            setIfaceHighlight(editor->deviceId(), iface);
    });
    Q_EMIT editorChanged();
}

bool NetworkBuilderScreenModel::finishEditor(const QString &result)
{
    // Saving works while the network runs too: the PC editor is also opened from a running
    // PC's actions and desktop, and the run reads the network as it stands.
    if (!m_editor)
        return true;
    // A partly typed address would be saved as none without a word: the dialog stays open
    // and says which input to finish.
    if (result == QStringLiteral("save") && !locked() && !m_editor->problem().isEmpty()) {
        m_editor->refuseSave();
        return false;
    }
    // The local pointer keeps the editor in reach while m_editor is already empty, so the page
    // counts as having no dialog. The object itself is left alive here; releaseEditor() disposes
    // of it.
    DeviceEditor *editor = m_editor;
    m_editor.clear();
    // A late request from the closing dialog would otherwise set the highlight again after it was
    // cleared.
    disconnect(editor, &DeviceEditor::highlightRequested, this, nullptr);
    Q_EMIT editorChanged();
    const QString id = editor->deviceId();
    if (result == QStringLiteral("save") && !locked()) {
        editor->apply(m_doc);
        m_hasPingResult = false;
        touch();
    }
    clearIfaceHighlight();
    // Removal comes last, when neither the editor nor the highlight refers to the device any more,
    // and takes its own undo step. A result other than save or delete changes nothing in the
    // network.
    if (result == QStringLiteral("delete"))
        removeDevice(id);
    return true;
}

void NetworkBuilderScreenModel::releaseEditor(QObject *editor)
{
    // Accepts only an editor that belongs to this page and is no longer the current one, so a call
    // that comes too early or with a foreign object does nothing.
    if (!editor || editor == m_editor || editor->parent() != this)
        return;
    editor->deleteLater();
}

void NetworkBuilderScreenModel::setIfaceHighlight(const QString &id, int iface)
{
    if (m_highlightDeviceId == id && m_highlightIface == iface)
        return;
    m_highlightDeviceId = id;
    m_highlightIface = iface;
    touch(false);
    Q_EMIT canvasChanged();
}

void NetworkBuilderScreenModel::clearIfaceHighlight()
{
    if (m_highlightDeviceId.isEmpty() && !m_highlightIface)
        return;
    m_highlightDeviceId.clear();
    m_highlightIface.reset();
    touch(false);
    Q_EMIT canvasChanged();
}

// ---- network run, ping and console ----

void NetworkBuilderScreenModel::setRunSpeed(int speed)
{
    // Checked before the cast, because a number outside slow to instant is no valid speed; the
    // present one then stays in force.
    if (speed < int(NetworkRunSpeed::slow) || speed > int(NetworkRunSpeed::instant))
        return;
    m_run.setSpeed(NetworkRunSpeed(speed));
}

QString NetworkBuilderScreenModel::speedNote() const
{
    // The German notes keep a narrow no-break space between number and unit.
    switch (m_run.speed()) {
    case NetworkRunSpeed::slow:
        return LocalizedText{QStringLiteral("~2\u202Fs pro Hop"), QStringLiteral("~2 s per hop"), QStringLiteral("~2 s por salto")}
            .in(lang());
    case NetworkRunSpeed::medium:
        return LocalizedText{QStringLiteral("~1\u202Fs pro Hop"), QStringLiteral("~1 s per hop"), QStringLiteral("~1 s por salto")}
            .in(lang());
    case NetworkRunSpeed::fast:
        return LocalizedText{QStringLiteral("~0,5\u202Fs pro Hop"), QStringLiteral("~0.5 s per hop"),
                             QStringLiteral("~0,5 s por salto")}
            .in(lang());
    case NetworkRunSpeed::instant:
        break;
    }
    return LocalizedText{QStringLiteral("Alles sofort"), QStringLiteral("Everything at once"), QStringLiteral("Todo a la vez")}
        .in(lang());
}

QString NetworkBuilderScreenModel::activityLine() const
{
    return m_run.activeActivitiesLine(NetUiMessages::forLanguage(lang())).value_or(QString());
}

QString NetworkBuilderScreenModel::runBannerText() const
{
    if (m_run.flowsBusy())
        return LocalizedText{QStringLiteral("Netzwerk aktiv – Signal läuft…"), QStringLiteral("Network active – signal in progress…"),
                             QStringLiteral("Red activa – señal en curso…")}
            .in(lang());
    return LocalizedText{QStringLiteral("Netzwerk läuft – zum Ändern bitte stoppen."),
                         QStringLiteral("Network running – stop to make changes."),
                         QStringLiteral("Red en marcha – detén para hacer cambios.")}
        .in(lang());
}

QColor NetworkBuilderScreenModel::pingColor() const
{
    // Green stands for success, orange for a target that was reached although the ping failed, red
    // for one that was not reached. The colour belongs to the last ping, so it has a meaning only
    // while m_hasPingResult is set.
    if (m_pingResult.ok)
        return QColor(0x2E, 0x7D, 0x32);
    return m_pingResult.reached ? QColor(0xE6, 0x51, 0x00) : QColor(0xC6, 0x28, 0x28);
}

namespace {

QColor timelineColor(SimPacketKind kind)
{
    switch (kind) {
    case SimPacketKind::arpRequest:
        return QColor(0xFF, 0x98, 0x00);
    case SimPacketKind::arpReply:
        return QColor(0xE6, 0x51, 0x00);
    case SimPacketKind::icmpRequest:
        return QColor(0x00, 0x91, 0xFC);
    case SimPacketKind::icmpReply:
        return QColor(0x2E, 0x7D, 0x32);
    case SimPacketKind::drop:
        break;
    }
    return QColor(0xC6, 0x28, 0x28);
}

} // namespace

QVariantMap NetworkBuilderScreenModel::runColors()
{
    return {{QStringLiteral("consoleBackground"), QVariant::fromValue(QColor(0x10, 0x16, 0x1E))},
            {QStringLiteral("consoleNewest"), QVariant::fromValue(QColor(0x7C, 0xDB, 0xFF))},
            {QStringLiteral("consoleLine"), QVariant::fromValue(QColor(0xC8, 0xCD, 0xD3))},
            {QStringLiteral("consoleEmpty"), QVariant::fromValue(QColor(0x8A, 0x93, 0x9C))},
            {QStringLiteral("ok"), QVariant::fromValue(QColor(0x2E, 0x7D, 0x32))},
            {QStringLiteral("lost"), QVariant::fromValue(QColor(0xC6, 0x28, 0x28))}};
}

QVariantList NetworkBuilderScreenModel::timeline() const
{
    QVariantList out;
    const auto &sim = m_ping.sim();
    if (!sim)
        return out;
    // With step 2 of five events, rows 0 to 2 count as played, row 2 is the current one, and rows
    // 3 and 4 are still to come.
    const int step = m_ping.step();
    for (int i = 0; i < sim->events.size(); ++i) {
        const SimPacketEvent &e = sim->events[i];
        // The explicit QString makes the sum a plain string even where QStringBuilder is in force,
        // whose result type is not one a QVariant is meant to hold.
        out.append(QVariantMap{{QStringLiteral("at"), QString(QStringLiteral("t=") + QString::number(e.atMs))},
                               {QStringLiteral("text"), e.text},
                               {QStringLiteral("color"), QVariant::fromValue(timelineColor(e.kind))},
                               {QStringLiteral("current"), i == step},
                               {QStringLiteral("played"), i <= step}});
    }
    return out;
}

void NetworkBuilderScreenModel::startNetworkRun()
{
    if (running() || m_ping.playing() || locked())
        return;
    m_ping.clear();
    if (!m_run.start())
        return;
    m_hasPingResult = false;
    m_panelTab = 1;
    touch(false);
    Q_EMIT pingChanged();
}

// Also called with nothing running, by removeDevice() and by the methods that replace the network,
// so it must stay repeatable. Ping source, playback and run end together, because they all refer
// to the network as it was.
void NetworkBuilderScreenModel::stopNetworkRun()
{
    m_panelTab = 0;
    m_pingSourceId.reset();
    m_ping.clear();
    m_run.stop();
    touch();
}

void NetworkBuilderScreenModel::deviceTap(const QString &id)
{
    if (locked() || m_linkFrom)
        return;
    const NetDevice *d = m_doc.devices.find(id);
    // With one other PC "Ping senden" pings at once: the tap on that target that follows (as the
    // sheet's "Danach Ziel-PC antippen" says) is the ping's own, not a request for its sheet.
    if (!m_pingSourceId && m_ping.playing() && m_pingToId == id)
        return;
    // Without a waiting ping a tap opens something: the action sheet of a PC or the editor of
    // another device. An unknown id does nothing.
    if (!m_pingSourceId) {
        if (d && d->isPc())
            Q_EMIT pcActionsRequested(id);
        else if (d)
            editDevice(id);
        return;
    }
    // Copied before the reset, which destroys the value. The waiting state ends with this tap
    // whatever was hit, so after a wrong target the ping has to be chosen again.
    const QString source = *m_pingSourceId;
    m_pingSourceId.reset();
    touch();
    if (!running())
        return;
    const NetUiMessages msg = NetUiMessages::forLanguage(lang());
    if (id == source)
        appendConsole(msg.netConsolePingCancelled());
    else if (d && d->isPc())
        runPingBetween(source, id);
    else
        appendConsole(msg.netConsolePingTargetNotPc());
}

QVariantList NetworkBuilderScreenModel::pcActions(const QString &pcId) const
{
    QVariantList out;
    const NetDevice *pc = m_doc.devices.find(pcId);
    if (!pc || locked())
        return out;
    const bool busy = m_ping.playing() || m_run.flowsBusy();
    for (const PcActionEntry &e : PcActions::sheet(*pc, m_doc.devices, running(), busy, lang())) {
        out.append(QVariantMap{{QStringLiteral("key"), e.key},
                               {QStringLiteral("icon"), e.icon},
                               {QStringLiteral("title"), e.title},
                               {QStringLiteral("subtitle"), e.subtitle},
                               {QStringLiteral("enabled"), e.enabled}});
    }
    return out;
}

void NetworkBuilderScreenModel::choosePcAction(const QString &pcId, const QString &key)
{
    // The network may have changed since the actions were listed, so the conditions are tested
    // again here instead of relying on the enabled flags.
    const NetDevice *pc = m_doc.devices.find(pcId);
    if (!pc || locked())
        return;
    if (key == QStringLiteral("desktop")) {
        if (running())
            Q_EMIT pcDesktopRequested(pcId);
    } else if (key == QStringLiteral("settings")) {
        editPc(pcId);
    } else if (key == QStringLiteral("ping")) {
        const QStringList others = PcActions::otherPcs(m_doc.devices, pcId);
        if (!running() || others.isEmpty() || m_ping.playing() || m_run.flowsBusy())
            return;
        // With one other PC the target is clear and the ping goes off at once. With two or more
        // the source is only noted, and the next deviceTap() supplies the target.
        if (others.size() == 1) {
            runPingBetween(pcId, others.first());
            return;
        }
        m_pingSourceId = pcId;
        touch();
        const QString name = pc->name;
        const QString line = LocalizedText{QStringLiteral("Ping von ") + name + QStringLiteral(" – jetzt Ziel-PC tippen."),
                                           QStringLiteral("Ping from ") + name + QStringLiteral(" – now tap target PC."),
                                           QStringLiteral("Ping desde ") + name + QStringLiteral(" – ahora toca el PC destino.")}
                                 .in(lang());
        appendConsole(line);
        ScreenSupport::toast(line);
    }
}

void NetworkBuilderScreenModel::runPingBetween(const QString &sourceId, const QString &targetId)
{
    if (!running()) {
        ScreenSupport::toast(LocalizedText{QStringLiteral("Ping nur bei laufendem Netzwerk."),
                                           QStringLiteral("Ping only while the network is running."),
                                           QStringLiteral("Ping solo mientras la red está en marcha.")});
        return;
    }
    if (m_ping.playing() || m_run.flowsBusy())
        return;
    const NetDevice *source = m_doc.devices.find(sourceId);
    const NetDevice *target = m_doc.devices.find(targetId);
    if (!source || !target)
        return;
    const NetUiMessages msg = NetUiMessages::forLanguage(lang());
    // The whole exchange is worked out here in one go and m_ping then plays its events back, so
    // the outcome is known before the playback begins.
    PingSimulation sim = PacketSimBuilder::simulate(m_doc.devices, sourceId, m_doc.links, msg, targetId);
    m_pingFromId = sourceId;
    m_pingToId = targetId;
    m_pingResult = sim.result;
    m_hasPingResult = true;
    m_panelTab = 1;
    // Built before sim is moved into m_ping, after which its result must no longer be read.
    const QString line = msg.netConsolePingLine(source->name, target->name, sim.result.message);
    m_ping.show(std::move(sim));
    touch();
    appendConsole(line);
}

void NetworkBuilderScreenModel::clearConsole()
{
    if (m_console.isEmpty())
        return;
    m_console.clear();
    Q_EMIT consoleChanged();
}
