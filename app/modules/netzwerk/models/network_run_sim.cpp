/*
 * Plays the DHCP start-up of a network as timed hops over its cables. start() launches play()
 * detached; it collects the clients, merges their discover waves, writes the leases into the
 * host's document and animates the offers. playHopWave, playFlows and animateFlows work on
 * m_flows, the list the status and paint queries read, and emit changed() as it moves. A run is
 * tied to its generation number, so after a wait the code looks at its QPointer and the generation
 * before it touches the runner's state again.
 */
#include "network_run_sim.h"

#include "network_simulator.h"
#include "utils/async_util.h"
#include "utils/run_detached.h"

#include <QPointer>

#include <algorithm>
#include <cmath>
#include <vector>

// GCC 12 flags coroutine frames that hold file-local types; a frame never leaves this file.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsubobject-linkage"

namespace {

constexpr int kInstantWaitMs = 80;
constexpr int kIdleStepMs = 400;

const QString kDiscoverLabel = QStringLiteral("DHCP");
const QString kOfferLabel = QStringLiteral("Offer");

// Goes by type alone: an L3 switch still floods the broadcast, while PCs and routers end it.
bool relays(const NetDevice &d)
{
    return d.type == NetDeviceType::switchDevice || d.type == NetDeviceType::hub;
}

} // namespace

// No value means no animation at all; playFlows branches on that rather than on a duration of
// zero.
std::optional<int> NetworkRunSpeedX::hopDurationMs(NetworkRunSpeed speed)
{
    switch (speed) {
    case NetworkRunSpeed::slow:
        return 2000;
    case NetworkRunSpeed::medium:
        return 1000;
    case NetworkRunSpeed::fast:
        return 500;
    case NetworkRunSpeed::instant:
        break;
    }
    return std::nullopt;
}

// Longer hops get more frames. 500 ms gives 8 frames of 63 ms (62.5 rounded), 1000 ms gives 12 of
// 83 ms, and 2000 ms gives 16 frames whose 125 ms is capped to 120, so that hop takes 1920 ms.
NetworkRunSpeedX::FrameTiming NetworkRunSpeedX::frameTiming(int ms)
{
    const int frames = ms < 600 ? 8 : ms < 1200 ? 12 : 16;
    const int delay = int(std::lround(double(ms) / frames));
    return {frames, std::clamp(delay, 16, 120)};
}

// Breadth-first search from the client, one wave per distance. With pc1 - sw1 - sw2 - pc2 the
// waves are pc1 to sw1, sw1 to sw2, sw2 to pc2. An unknown client gives no waves.
QList<QList<NetworkRunHop>> NetworkActivityBuilder::dhcpDiscoverWaves(const QString &activity, const QString &clientId,
                                                                      const NetDeviceMap &devices,
                                                                      const QList<NetLink> &links)
{
    QList<QList<NetworkRunHop>> waves;
    const int client = devices.indexOf(clientId);
    if (client < 0)
        return waves;

    // The same neighbour sets as the layer-2 path: insertion-ordered, from the cables in order.
    const size_t n = size_t(devices.size());
    std::vector<std::vector<int>> neighbours(n);
    // Parallel cables between the same two devices count once. The linear search keeps the order
    // of the cables, which a hash set would lose.
    auto add = [&](int owner, int other) {
        auto &set = neighbours[size_t(owner)];
        if (std::find(set.begin(), set.end(), other) == set.end())
            set.push_back(other);
    };
    for (const NetLink &l : links) {
        const int a = devices.indexOf(l.aId);
        const int b = devices.indexOf(l.bId);
        // indexOf gives -1 for an end that is not in the map; used as an index, it would run
        // outside the vector.
        if (a < 0 || b < 0)
            continue;
        add(a, b);
        add(b, a);
    }

    std::vector<char> visited(n, 0);
    visited[size_t(client)] = 1;
    // The client is put in the frontier without the relays() test: a PC does not pass broadcasts
    // on, but it does send its own.
    std::vector<int> frontier{client};
    while (!frontier.empty()) {
        QList<NetworkRunHop> wave;
        std::vector<int> next;
        for (int at : frontier) {
            for (int other : neighbours[size_t(at)]) {
                if (visited[size_t(other)])
                    continue;
                // Marked when first reached, not when expanded, so a device with two neighbours in
                // the same frontier gets one hop, and a ring of switches cannot loop.
                visited[size_t(other)] = 1;
                wave.append({devices.at(at).id, devices.at(other).id, activity, kDiscoverLabel});
                if (relays(devices.at(other)))
                    next.push_back(other);
            }
        }
        // A last switch with no new neighbours leaves an empty wave, which is dropped so that
        // callers see waves with at least one hop.
        if (wave.isEmpty())
            break;
        waves.append(wave);
        frontier = std::move(next);
    }
    return waves;
}

// A path of four devices becomes three hops. No path, or one of fewer than two devices, gives an
// empty list.
QList<NetworkRunHop> NetworkActivityBuilder::unicastPathHops(const QString &activity, const NetDeviceMap &devices,
                                                             const QString &startId, const QList<NetLink> &links,
                                                             const QString &endId)
{
    QList<NetworkRunHop> hops;
    const auto path = NetworkSimulator::l2Path(devices, links, startId, endId);
    if (!path || path->size() < 2)
        return hops;
    for (qsizetype i = 0; i + 1 < path->size(); ++i)
        hops.append({path->at(i), path->at(i + 1), activity, kOfferLabel});
    return hops;
}

QStringList NetworkActivityBuilder::dhcpClients(const NetDeviceMap &devices)
{
    QStringList clients;
    for (const NetDevice &d : devices) {
        if (!d.isPc() || d.ifaces.isEmpty())
            continue;
        const NetIface &first = d.ifaces.first();
        // An address without a mask counts as unaddressed, so such a PC asks for a lease even in
        // static mode.
        const bool addressed = first.ip && first.mask;
        if (d.dhcp.enabled && addressed)
            continue;
        if (first.mode == IpAssignmentMode::dhcp || !addressed)
            clients.append(d.id);
    }
    return clients;
}

// ---- runner ----

NetworkRunner::NetworkRunner(Host host, QObject *parent) : QObject(parent), m_host(std::move(host)) {}

// play() reads the speed once at its beginning, so refusing changes during a run keeps speed()
// equal to what is being played.
void NetworkRunner::setSpeed(NetworkRunSpeed speed)
{
    if (m_running || speed == m_speed)
        return;
    m_speed = speed;
    Q_EMIT changed();
}

bool NetworkRunner::flowsBusy() const
{
    return m_running && std::any_of(m_flows.begin(), m_flows.end(), [](const NetworkFlowAnim &f) { return !f.done; });
}

// Up to two activities are written out and the rest become a number: five moving flows show two
// names and "+3". Finished flows are left out.
std::optional<QString> NetworkRunner::activeActivitiesLine(const NetUiMessages &msg) const
{
    if (!m_running)
        return std::nullopt;
    QStringList active;
    for (const NetworkFlowAnim &f : m_flows) {
        if (f.inFlight())
            active.append(f.flow.activity);
    }
    if (active.isEmpty())
        return msg.netConsoleRunningIdle();
    if (active.size() <= 2)
        return active.join(QStringLiteral(" · "));
    return active[0] + QStringLiteral(" · ") + active[1] + QStringLiteral(" · +") + QString::number(active.size() - 2);
}

QList<NetworkSignalPaint> NetworkRunner::currentSignalPaints() const
{
    QList<NetworkSignalPaint> out;
    if (!m_running)
        return out;
    for (const NetworkFlowAnim &f : m_flows) {
        if (!f.inFlight())
            continue;
        // inFlight() has already checked hopIndex against the hops, so this access stays in range.
        const NetworkRunHop &hop = f.flow.hops[f.hopIndex];
        out.append({hop.fromId, hop.toId, f.progress, hop.label});
    }
    return out;
}

bool NetworkRunner::start()
{
    if (m_running)
        return false;
    const NetworkSaveDocument &doc = m_host.document();
    const NetUiMessages msg = m_host.messages();
    if (doc.devices.isEmpty()) {
        m_host.console(msg.netConsoleNoDevices());
        return false;
    }
    if (doc.links.isEmpty()) {
        m_host.console(msg.netConsoleNoCables());
        return false;
    }
    // Generation, flag and flows are set before play(g) is called: a QCoro task begins at once and
    // runs up to its first wait inside this call, so it needs the new state.
    const int g = ++m_generation;
    m_running = true;
    m_flows.clear();
    m_host.console(msg.netConsoleNetworkStarted());
    Q_EMIT changed();
    runDetached(play(g), QStringLiteral("Netzwerk starten"));
    return true;
}

// Raises the generation even when nothing is running and emits changed() either way; just the
// console line depends on the run having been on.
bool NetworkRunner::stop()
{
    const bool wasOn = m_running;
    ++m_generation;
    m_running = false;
    for (NetworkFlowAnim &f : m_flows)
        f.done = true;
    m_flows.clear();
    Q_EMIT changed();
    if (wasOn)
        m_host.console(m_host.messages().netConsoleNetworkStopped());
    return wasOn;
}

QCoro::Task<void> NetworkRunner::play(int g)
{
    // Lives in the coroutine frame, not in the runner, so it can still be read, as null, once the
    // runner has been destroyed during a wait.
    QPointer<NetworkRunner> self(this);
    const std::optional<int> hopMs = NetworkRunSpeedX::hopDurationMs(m_speed);
    const QStringList clients = NetworkActivityBuilder::dhcpClients(m_host.document().devices);

    if (clients.isEmpty()) {
        m_host.console(m_host.messages().netConsoleNoDhcpClients());
    } else {
        // Wave i of every client joins one combined wave i, in client order.
        QList<QList<NetworkRunHop>> combined;
        {
            // The block ends this reference before the first wait. Later blocks fetch the document
            // anew, as it may change while the coroutine sleeps.
            const NetworkSaveDocument &doc = m_host.document();
            const NetUiMessages msg = m_host.messages();
            for (const QString &id : clients) {
                const QString activity = msg.netConsoleDhcpDiscoverActivity(doc.devices.find(id)->name);
                const auto waves = NetworkActivityBuilder::dhcpDiscoverWaves(activity, id, doc.devices, doc.links);
                for (qsizetype i = 0; i < waves.size(); ++i) {
                    // i rises by one, so one append is enough. A client with three waves and
                    // another with one give three combined waves, the first holding the hops of
                    // both.
                    if (combined.size() <= i)
                        combined.append(QList<NetworkRunHop>{});
                    combined[i].append(waves[i]);
                }
            }
        }
        const int waves = int(combined.size());
        // Happens when no client has a cable to a known device. The lease step below still runs.
        if (waves == 0) {
            m_host.console(m_host.messages().netConsoleNoBroadcast());
        } else {
            m_host.console(m_host.messages().netConsoleDhcpDiscoverMany(clients.size()));
            for (int i = 0; i < waves; ++i) {
                if (!self || !current(g))
                    co_return;
                const NetUiMessages msg = m_host.messages();
                const QString text = i == 0 ? msg.netConsoleDhcpDiscoverWave(1, waves) : msg.netConsoleBroadcastWave(i + 1, waves);
                const bool onward = co_await playHopWave(combined[i], g, hopMs, text);
                if (!onward || !self || !current(g))
                    co_return;
            }
        }

        if (!self || !current(g))
            co_return;
        // The leases are written before the offers are shown.
        struct Lease {
            QString serverId;
            QString clientId;
        };
        QList<Lease> leases;
        {
            NetworkSaveDocument &doc = m_host.document();
            const NetUiMessages msg = m_host.messages();
            for (const QString &id : clients) {
                NetDevice *client = doc.devices.find(id);
                // The ids were collected before the waves were played, so a client may have been
                // removed since.
                if (!client)
                    continue;
                const NetDevice *server = NetworkActivityBuilder::findDhcpServer(id, doc.devices, doc.links);
                if (!server) {
                    m_host.console(msg.netConsoleNoDhcpServerForClient(client->name));
                    continue;
                }
                const QString serverId = server->id;
                // Clients can also be static PCs lacking an address or mask. They are switched to
                // DHCP here, once a server is found; without one the mode stays as it was.
                client->ifaces.first().mode = IpAssignmentMode::dhcp;
                const DhcpResult result = NetworkSimulator::requestDhcp(doc.devices, doc.links, msg, id);
                m_host.console(result.message);
                // A failed request still has its message on the console but gets no offer.
                if (result.ok)
                    leases.append({serverId, id});
            }
        }
        Q_EMIT leasesWritten();
        Q_EMIT changed();

        if (!leases.isEmpty()) {
            if (!self || !current(g))
                co_return;
            QList<NetworkFlowAnim> offers;
            {
                const NetworkSaveDocument &doc = m_host.document();
                const NetUiMessages msg = m_host.messages();
                for (const Lease &l : leases) {
                    const NetDevice *server = doc.devices.find(l.serverId);
                    const NetDevice *client = doc.devices.find(l.clientId);
                    const QString activity = msg.netConsoleDhcpOfferActivity(server->name, client->name);
                    const auto hops =
                        NetworkActivityBuilder::unicastPathHops(activity, doc.devices, l.serverId, doc.links, l.clientId);
                    if (!hops.isEmpty())
                        offers.append(NetworkFlowAnim{NetworkRunFlow{activity, hops}});
                }
            }
            if (!offers.isEmpty()) {
                m_host.console(m_host.messages().netConsoleDhcpOfferMany(offers.size()));
                // All offers travel together, each as one flow with several hops, unlike the
                // discover waves, where a flow is a single hop.
                m_flows = offers;
                Q_EMIT changed();
                const bool onward = co_await playFlows(g, hopMs);
                if (!onward || !self || !current(g))
                    co_return;
                m_flows.clear();
            }
        }
    }

    if (!self || !current(g))
        co_return;
    m_flows.clear();
    m_host.console(m_host.messages().netConsoleReady());
    Q_EMIT changed();
    // On and idle until the next start or stop, or until the runner goes.
    while (self && current(g))
        co_await sleepMs(kIdleStepMs);
}

// hops and text are taken by value so that they live in the coroutine frame across the waits. Each
// hop becomes its own flow, which makes the whole wave move at once. False tells play() to end.
QCoro::Task<bool> NetworkRunner::playHopWave(QList<NetworkRunHop> hops, int g, std::optional<int> hopMs, QString text)
{
    if (hops.isEmpty())
        co_return true;
    QPointer<NetworkRunner> self(this);
    m_host.console(text);
    m_flows.clear();
    for (const NetworkRunHop &hop : hops)
        m_flows.append(NetworkFlowAnim{NetworkRunFlow{hop.activity, {hop}}});
    Q_EMIT changed();
    const bool onward = co_await playFlows(g, hopMs);
    if (!onward || !self || !current(g))
        co_return false;
    m_flows.clear();
    Q_EMIT changed();
    co_return true;
}

QCoro::Task<bool> NetworkRunner::playFlows(int g, std::optional<int> hopMs)
{
    QPointer<NetworkRunner> self(this);
    if (!hopMs) {
        // With hopIndex past the last hop and done set, nothing is in flight or painted. The short
        // wait still separates the waves and lets the event loop run.
        for (NetworkFlowAnim &f : m_flows) {
            f.hopIndex = int(f.flow.hops.size());
            f.progress = 1;
            f.done = true;
        }
        Q_EMIT changed();
        co_await sleepMs(kInstantWaitMs);
        co_return self && current(g);
    }
    co_return co_await animateFlows(g, *hopMs);
}

// One pass of the outer loop moves every unfinished flow by one hop. Flows of two and three hops
// take three passes, the shorter one staying done during the last.
QCoro::Task<bool> NetworkRunner::animateFlows(int g, int hopMs)
{
    QPointer<NetworkRunner> self(this);
    const NetworkRunSpeedX::FrameTiming timing = NetworkRunSpeedX::frameTiming(hopMs);
    auto anyMoving = [this] {
        return std::any_of(m_flows.begin(), m_flows.end(), [](const NetworkFlowAnim &f) { return !f.done; });
    };
    while (anyMoving()) {
        for (int f = 1; f <= timing.frames; ++f) {
            if (!current(g))
                co_return false;
            co_await sleepMs(timing.delayMs);
            if (!self || !current(g))
                co_return false;
            for (NetworkFlowAnim &flow : m_flows) {
                // f starts at 1, so with 12 frames progress goes from 1/12 to exactly 1 before the
                // hop changes.
                if (!flow.done)
                    flow.progress = double(f) / timing.frames;
            }
            Q_EMIT changed();
        }
        if (!current(g))
            co_return false;
        for (NetworkFlowAnim &flow : m_flows) {
            if (flow.done)
                continue;
            ++flow.hopIndex;
            flow.progress = 0;
            if (flow.hopIndex >= flow.flow.hops.size())
                flow.done = true;
        }
        Q_EMIT changed();
    }
    co_return true;
}

#pragma GCC diagnostic pop
