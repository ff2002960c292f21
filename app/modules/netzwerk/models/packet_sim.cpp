/*
 * Turns one ping into a list of timed packet events for display. PacketSimBuilder::simulate first
 * takes the verdict from NetworkSimulator::ping, then lets sameNet or viaRouter retrace the way
 * with the same l2Path and chooseRouter and record each hop in a Timeline. The Timeline's clock
 * moves forward with every hop, so the order of the calls is the order of the events. A loss is
 * recorded as a drop, after which the function adds nothing more.
 */
#include "packet_sim.h"

#include <functional>

namespace {

using TextFn = std::function<QString(const QString &, const QString &)>;

// Collects events against a running clock. It keeps a reference to the device map, which has to
// outlive it.
class Timeline {
public:
    Timeline(const NetDeviceMap &devices) : m_devices(devices) {}

    QString name(const QString &id) const
    {
        // An id without a device is shown as it is.
        const NetDevice *d = m_devices.find(id);
        return d ? d->name : id;
    }

    // One event per hop, stamped with the time the hop starts. A path with fewer than two devices
    // adds nothing and leaves the clock alone.
    void along(SimPacketKind kind, const TextFn &text, const QStringList &path)
    {
        for (qsizetype i = 0; i + 1 < path.size(); ++i) {
            add(kind, path[i], path[i + 1], text(path[i], path[i + 1]));
            m_t += PacketSimBuilder::kEchoStepMs;
        }
    }

    // The question travels to the end of the path and the answer back, so a path of n devices adds
    // 2(n - 1) events. For PC1, switch, PC2 from time 0 they start at 0, 380, 760 and 1140, and
    // the next packet starts at 1520.
    void arpRoundTrip(const QStringList &path, IPv4 address, const QString &whoHasLabel = {})
    {
        // The label replaces the address only in the question; the reply still names the bare
        // address.
        const QString asked = whoHasLabel.isEmpty() ? address.dotted() : whoHasLabel;
        for (qsizetype i = 0; i + 1 < path.size(); ++i) {
            add(SimPacketKind::arpRequest, path[i], path[i + 1],
                name(path[i]) + QStringLiteral(": ARP „Wer hat ") + asked + QStringLiteral("?“ → ") + name(path[i + 1]));
            m_t += PacketSimBuilder::kArpStepMs;
        }
        for (qsizetype i = path.size() - 1; i >= 1; --i) {
            add(SimPacketKind::arpReply, path[i], path[i - 1],
                name(path[i]) + QStringLiteral(": ARP „") + address.dotted() + QStringLiteral(" ist hier“ → ") +
                    name(path[i - 1]));
            m_t += PacketSimBuilder::kArpStepMs;
        }
    }

    // Does not advance the clock: the loss is stamped with the moment the previous hop ends.
    void drop(const QString &at, const QString &text) { add(SimPacketKind::drop, at, at, text); }

    QList<SimPacketEvent> events;

private:
    void add(SimPacketKind kind, const QString &from, const QString &to, const QString &text)
    {
        events.append(SimPacketEvent{m_t, kind, from, to, text});
    }

    const NetDeviceMap &m_devices;
    int m_t = 0;
};

// Takes a copy, so the caller's path keeps its direction.
QStringList reversed(QStringList path)
{
    std::reverse(path.begin(), path.end());
    return path;
}

// Both PCs are in one subnet, so the source resolves the target's address directly and no router
// or gateway is involved. With one switch between them, the request hops start at 1520 and 1940
// and the reply hops at 2360 and 2780.
void sameNet(Timeline &tl, const NetDeviceMap &devices, const QList<NetLink> &links, const NetDevice &s,
             const NetDevice &d, const PingResult &result)
{
    const auto path = NetworkSimulator::l2Path(devices, links, s.id, d.id);
    // At least one hop is needed to have something to draw.
    if (!path || path->size() < 2) {
        tl.drop(s.id, s.name + QStringLiteral(": kein L2-Pfad zu ") + d.name + QStringLiteral(" (Kabel/Switch fehlt)."));
        return;
    }
    tl.arpRoundTrip(*path, *d.ifaces[0].ip);
    tl.along(SimPacketKind::icmpRequest,
             [&](const QString &a, const QString &b) -> QString {
                 return tl.name(a) + QStringLiteral(": Ping (Echo Request) → ") + tl.name(b);
             },
             *path);
    if (result.ok) {
        tl.along(SimPacketKind::icmpReply,
                 [&](const QString &a, const QString &b) -> QString {
                     return tl.name(a) + QStringLiteral(": Pong (Echo Reply) → ") + tl.name(b);
                 },
                 reversed(*path));
    } else {
        tl.drop(d.id, d.name + QStringLiteral(": Echo Request angekommen, aber kein Reply (") + result.message +
                          QStringLiteral(")"));
    }
}

// Plays the ping in two legs that meet at the router, each with its own ARP round before the
// request. Every obstacle is tested at the point of the way where it takes effect, so the packets
// before it are already on the timeline when the drop is added.
void viaRouter(Timeline &tl, const NetDeviceMap &devices, const QList<NetLink> &links, const NetDevice &s,
               const NetDevice &d, const PingResult &result)
{
    const NetIface &si = s.ifaces[0];
    const NetIface &di = d.ifaces[0];
    // The same choice ping makes from the same interfaces, so both speak of the same router.
    const RouteChoice route = NetworkSimulator::chooseRouter(devices, si, di);
    if (!route.router) {
        tl.drop(s.id, s.name + QStringLiteral(": kein Router/L3 für ") + di.ip->dotted() +
                          QStringLiteral(" – Paket verworfen."));
        return;
    }
    const NetDevice &r = *route.router;
    const IPv4 g1 = *r.ifaces[route.sourceIface].ip;
    const IPv4 g2 = *r.ifaces[route.destinationIface].ip;
    const auto path1 = NetworkSimulator::l2Path(devices, links, s.id, r.id);
    const auto path2 = NetworkSimulator::l2Path(devices, links, r.id, d.id);
    // As in ping, an unset gateway is not wrong.
    const bool sourceGatewayWrong = si.gateway && *si.gateway != g1;
    const bool destinationGatewayWrong = di.gateway && *di.gateway != g2;

    if (!path1 || path1->size() < 2) {
        tl.drop(s.id, s.name + QStringLiteral(": erreicht ") + r.name + QStringLiteral(" nicht (L2) – kein Ping."));
        return;
    }
    // Off the subnet the source asks for the router's address on its side, g1, not for the
    // target's.
    tl.arpRoundTrip(*path1, g1, QStringLiteral("Gateway ") + g1.dotted());
    // Comes after the ARP round, so that exchange is still shown although no echo request leaves
    // the source.
    if (sourceGatewayWrong) {
        tl.drop(s.id, s.name + QStringLiteral(": falsches Gateway (") + si.gateway->dotted() + QStringLiteral(") – sollte ") +
                          g1.dotted() + QStringLiteral(" (") + r.name + QStringLiteral(") sein. Ping startet nicht."));
        return;
    }
    const QString target = di.ip->dotted();
    tl.along(SimPacketKind::icmpRequest,
             [&](const QString &a, const QString &b) -> QString {
                 return tl.name(a) + QStringLiteral(": Ping an ") + target + QStringLiteral(" → ") + tl.name(b);
             },
             *path1);
    if (!r.firewall.decide(*si.ip, *di.ip).allowed) {
        tl.drop(r.id, result.message);
        return;
    }
    if (!path2 || path2->size() < 2) {
        tl.drop(r.id, r.name + QStringLiteral(": kein L2 zum Ziel ") + d.name +
                          QStringLiteral(" – Echo Request verworfen (kein Pong)."));
        return;
    }
    tl.arpRoundTrip(*path2, *di.ip);
    tl.along(SimPacketKind::icmpRequest,
             [&](const QString &a, const QString &b) -> QString { return tl.name(a) + QStringLiteral(": Ping → ") + tl.name(b); },
             *path2);
    // The request has already been drawn up to the destination; a wrong gateway there costs only
    // the reply.
    if (destinationGatewayWrong) {
        tl.drop(d.id, d.name + QStringLiteral(": Ping angekommen, aber kein Pong – Gateway ") + di.gateway->dotted() +
                          QStringLiteral(" falsch (sollte ") + g2.dotted() + QStringLiteral(" / ") + r.name +
                          QStringLiteral(" sein)."));
        return;
    }
    // Shared by both reply legs and by the reply the firewall stops.
    const TextFn pong = [&](const QString &a, const QString &b) -> QString {
        return tl.name(a) + QStringLiteral(": Pong → ") + tl.name(b);
    };
    if (r.firewall.decide(*di.ip, *si.ip).allowed) {
        if (result.ok) {
            // path1 runs from source to router and path2 from router to destination, so the reply
            // takes path2 backwards first, then path1 backwards.
            tl.along(SimPacketKind::icmpReply, pong, reversed(*path2));
            tl.along(SimPacketKind::icmpReply, pong, reversed(*path1));
        } else {
            tl.drop(d.id, d.name + QStringLiteral(": Ping angekommen, kein Pong – ") + result.message);
        }
        return;
    }
    // The firewall sits on the router, so the reply still travels the leg to it and is lost there.
    tl.along(SimPacketKind::icmpReply, pong, reversed(*path2));
    tl.drop(r.id, result.message);
}

} // namespace

QString SimPacketKindX::shortLabel(SimPacketKind kind)
{
    switch (kind) {
    case SimPacketKind::arpRequest: return QStringLiteral("ARP?");
    case SimPacketKind::arpReply: return QStringLiteral("ARP!");
    case SimPacketKind::icmpRequest: return QStringLiteral("Ping");
    case SimPacketKind::icmpReply: return QStringLiteral("Pong");
    case SimPacketKind::drop: return QStringLiteral("Lost");
    }
    return {};
}

PingSimulation PacketSimBuilder::simulate(const NetDeviceMap &devices, const QString &sourceId,
                                          const QList<NetLink> &links, const NetUiMessages &msg,
                                          const QString &destinationId)
{
    // The verdict is computed first and returned in every case, also when there are no events to
    // show.
    PingSimulation sim{NetworkSimulator::ping(devices, links, msg, sourceId, destinationId), {}};
    const NetDevice *s = devices.find(sourceId);
    const NetDevice *d = devices.find(destinationId);
    // sameNet and viaRouter dereference the first interface, its address and its mask without
    // testing them, so both PCs must pass here. Otherwise the event list stays empty.
    auto addressed = [](const NetDevice *x) {
        return x && x->isPc() && !x->ifaces.isEmpty() && x->ifaces[0].ip && x->ifaces[0].mask;
    };
    if (!addressed(s) || !addressed(d))
        return sim;
    const NetIface &si = s->ifaces[0];
    const NetIface &di = d->ifaces[0];
    Timeline tl(devices);
    // Both masks must place the PCs in one subnet; if either disagrees, the routed way is played.
    if (si.ip->sameSubnet(*di.ip, *si.mask) && si.ip->sameSubnet(*di.ip, *di.mask))
        sameNet(tl, devices, links, *s, *d, sim.result);
    else
        viaRouter(tl, devices, links, *s, *d, sim.result);
    sim.events = std::move(tl.events);
    return sim;
}
