/*
 * Decides how pings, DNS lookups and DHCP requests turn out in a network of devices and cables.
 * Most answers rest on l2Path, a breadth-first search over the cables: ping uses it for the direct
 * link or for both legs to the device chooseRouter picks, lookup for the way to the DNS server,
 * dhcpServerIface for the client's segment. Ping, lookup and requestDhcp test their conditions in
 * a fixed order and return the message of the first that fails, so reordering the tests changes
 * what the user reads. A lease is kept only in the client's interface, which requestDhcp rewrites.
 */
#include "network_simulator.h"

#include <QSet>

#include <algorithm>
#include <deque>
#include <vector>

namespace {

// Has to hold before ip or mask is dereferenced; facesPc and the subnet tests do that without
// checking again.
bool hasAddress(const NetIface &f)
{
    return f.ip && f.mask;
}

// The interface lies in the PC's network under the PC's mask and under its own.
bool facesPc(const NetIface &iface, const NetIface &pc)
{
    return pc.ip->sameSubnet(*iface.ip, *pc.mask) && pc.ip->sameSubnet(*iface.ip, *iface.mask);
}

// What to do with a server interface index out of range. With index 5 on a device with two
// interfaces, exact (requestDhcp) rejects the device, while clamp (findDhcpServer) takes interface
// 1.
enum class IfaceRule { exact, clamp };

// The server interface of a DHCP candidate, or null when the device does not qualify.
const NetIface *dhcpServerIface(const NetDevice &d, const QString &clientId, IfaceRule rule,
                                const NetDeviceMap &devices, const QList<NetLink> &links)
{
    if (!d.canHostDhcp() || d.id == clientId)
        return nullptr;
    const DhcpServerConfig &c = d.dhcp;
    // A range of one address, start equal to end, is accepted; a reversed one is not, so
    // requestDhcp's loop has at least one address to try.
    if (!c.enabled || !c.rangeStart || !c.rangeEnd || *c.rangeEnd < *c.rangeStart)
        return nullptr;
    // Must come before the clamp below, whose upper bound would otherwise be -1, under its lower
    // bound 0, which std::clamp does not allow.
    if (d.ifaces.isEmpty())
        return nullptr;
    int index = c.ifaceIndex;
    if (rule == IfaceRule::exact) {
        if (index < 0 || index >= d.ifaces.size())
            return nullptr;
    } else {
        index = std::clamp(index, 0, int(d.ifaces.size()) - 1);
    }
    const NetIface &f = d.ifaces[index];
    if (!hasAddress(f))
        return nullptr;
    // A PC that takes its own address by DHCP does not count as a server.
    if (d.isPc() && f.mode == IpAssignmentMode::dhcp)
        return nullptr;
    // Searched by device, not by interface: a cable path from any side of the server to the client
    // is enough. As the costliest test it runs last.
    if (!NetworkSimulator::l2Connected(devices, links, d.id, clientId))
        return nullptr;
    return &f;
}

} // namespace

std::optional<QStringList> NetworkSimulator::l2Path(const NetDeviceMap &devices, const QList<NetLink> &links,
                                                    const QString &startId, const QString &endId)
{
    const int start = devices.indexOf(startId);
    const int end = devices.indexOf(endId);
    if (start < 0 || end < 0)
        return std::nullopt;
    // A device reaches itself with a path of one entry and no hop, so code that needs a hop must
    // also check the path's size.
    if (start == end)
        return QStringList{startId};

    const size_t n = size_t(devices.size());
    std::vector<std::vector<int>> neighbours(n);
    // Parallel cables between two devices count once, and neighbours stay in cable order, which
    // settles ties between equally short paths.
    auto add = [&](int owner, int other) {
        auto &set = neighbours[size_t(owner)];
        if (std::find(set.begin(), set.end(), other) == set.end())
            set.push_back(other);
    };
    for (const NetLink &l : links) {
        const int a = devices.indexOf(l.aId);
        const int b = devices.indexOf(l.bId);
        if (a < 0 || b < 0)
            continue;
        add(a, b);
        add(b, a);
    }

    std::vector<int> parent(n, -1);
    std::vector<char> visited(n, 0);
    std::deque<int> queue{start};
    visited[size_t(start)] = 1;
    while (!queue.empty()) {
        const int at = queue.front();
        queue.pop_front();
        for (int next : neighbours[size_t(at)]) {
            if (visited[size_t(next)])
                continue;
            visited[size_t(next)] = 1;
            parent[size_t(next)] = at;
            // The end is recognised before its type is looked at, so a PC or router can finish a
            // path although it cannot relay one.
            if (next == end) {
                QStringList path;
                // Walks back from the end; only the start still has parent -1, which stops the
                // loop. For PC1, switch, PC2 the prepends yield exactly that order.
                for (int v = end; v >= 0; v = parent[size_t(v)])
                    path.prepend(devices.at(v).id);
                return path;
            }
            // Other device types are marked visited but not queued, so the search does not pass
            // through them. This keeps a path within one layer 2 segment.
            const NetDeviceType t = devices.at(next).type;
            if (t == NetDeviceType::switchDevice || t == NetDeviceType::hub)
                queue.push_back(next);
        }
    }
    return std::nullopt;
}

bool NetworkSimulator::l2Connected(const NetDeviceMap &devices, const QList<NetLink> &links, const QString &startId,
                                   const QString &endId)
{
    return l2Path(devices, links, startId, endId).has_value();
}

// Looks at addresses only, not at cables or firewall rules. The first device that fits is final:
// if it is not cabled, ping fails rather than trying a later one. The result points into
// `devices`, so it must not outlive the map.
RouteChoice NetworkSimulator::chooseRouter(const NetDeviceMap &devices, const NetIface &source,
                                           const NetIface &destination)
{
    for (const NetDevice &d : devices) {
        if (!d.canRoute())
            continue;
        int candidates = 0;
        int srcSide = -1;
        int dstSide = -1;
        for (int i = 0; i < d.ifaces.size(); ++i) {
            const NetIface &f = d.ifaces[i];
            if (!hasAddress(f))
                continue;
            ++candidates;
            if (facesPc(f, source))
                srcSide = i;
            if (facesPc(f, destination))
                dstSide = i;
        }
        if (candidates < 2 || srcSide < 0 || dstSide < 0 || srcSide == dstSide)
            continue;
        return RouteChoice{&d, srcSide, dstSide};
    }
    return {};
}

// The third value of each result is `reached`. On the routed way it turns true once the request
// has passed every test up to the destination, so later failures concern only the reply.
PingResult NetworkSimulator::ping(const NetDeviceMap &devices, const QList<NetLink> &links, const NetUiMessages &msg,
                                  const QString &sourceId, const QString &destinationId)
{
    const NetDevice *s = devices.find(sourceId);
    const NetDevice *d = devices.find(destinationId);
    if (!s || !d)
        return {false, msg.netSimPingDeviceNotFound(), false};
    if (!s->isPc() || !d->isPc())
        return {false, msg.netSimPingOnlyPcs(), false};
    if (s->ifaces.isEmpty() || d->ifaces.isEmpty() || !hasAddress(s->ifaces[0]) || !hasAddress(d->ifaces[0]))
        return {false, msg.netSimPingNeedsIpAndMask(), false};
    const NetIface &si = s->ifaces[0];
    const NetIface &di = d->ifaces[0];
    const bool sameUnderSource = si.ip->sameSubnet(*di.ip, *si.mask);
    const bool sameUnderDestination = si.ip->sameSubnet(*di.ip, *di.mask);
    if (sameUnderSource && !sameUnderDestination)
        return {false, msg.netSimPingMaskMismatch(), false};
    if (sameUnderSource) {
        if (l2Connected(devices, links, s->id, d->id))
            return {true, msg.netSimPingOkSameNet(si.ip->network(*si.mask).dotted()), true};
        return {false, msg.netSimPingNoL2Path(), false};
    }

    const RouteChoice route = chooseRouter(devices, si, di);
    if (!route.router)
        return {false, msg.netSimPingNoRouter(), false};
    const NetDevice &r = *route.router;
    const IPv4 g1 = *r.ifaces[route.sourceIface].ip;
    const IPv4 g2 = *r.ifaces[route.destinationIface].ip;
    // Only a gateway that is set and differs from the router's address on this side fails; an
    // unset one passes. The destination's gateway is treated the same way below.
    if (si.gateway && *si.gateway != g1)
        return {false, msg.netSimPingBadGateway(s->name, g1.dotted(), r.name), false};
    if (!l2Connected(devices, links, s->id, r.id))
        return {false, msg.netSimPingUnreachableRouter(s->name, r.name), false};
    if (!l2Connected(devices, links, d->id, r.id))
        return {false, msg.netSimPingNoPongL2(r.name, d->name), false};
    if (!r.firewall.decide(*si.ip, *di.ip).allowed)
        return {false, msg.netSimPingFirewallDrop(r.name, QStringLiteral("ICMP"), si.ip->dotted(), di.ip->dotted()), false};
    if (di.gateway && *di.gateway != g2)
        return {false, msg.netSimPingNoPongGateway(d->name, g2.dotted(), r.name), true};
    // The reply is judged as a packet of its own with the addresses swapped, so a rule set that
    // lets the request through can still stop the answer.
    if (!r.firewall.decide(*di.ip, *si.ip).allowed)
        return {false, msg.netSimPingFirewallDrop(r.name, QStringLiteral("ICMP"), di.ip->dotted(), si.ip->dotted()), true};
    return {true, msg.netSimPingOkVia(r.isL3Switch() ? QStringLiteral("L3") : QStringLiteral("Router"), r.name), true};
}

DnsLookupResult NetworkSimulator::lookup(const QString &clientId, const NetDeviceMap &devices, const QString &hostName,
                                         const QList<NetLink> &links, const NetUiMessages &msg)
{
    const QString name = hostName.trimmed().toLower();
    if (name.isEmpty())
        return {false, msg.netSimDnsHostnameMissing(), std::nullopt};
    const NetDevice *client = devices.find(clientId);
    if (!client || !client->isPc() || client->ifaces.isEmpty())
        return {false, msg.netSimDnsNotPc(), std::nullopt};
    const std::optional<IPv4> dnsAddress = client->ifaces[0].dnsServer;
    if (!dnsAddress)
        return {false, msg.netSimDnsNoClientDns(), std::nullopt};

    const NetDevice *server = nullptr;
    for (const NetDevice &d : devices) {
        // dnsAddress is set at this point, so an interface without an address cannot match. The
        // first match is final, even if the client turns out not to reach it.
        if (d.isPc() && d.dns && d.dns->installed && !d.ifaces.isEmpty() && d.ifaces[0].ip == dnsAddress) {
            server = &d;
            break;
        }
    }
    if (!server)
        return {false, msg.netSimDnsServerMissing(dnsAddress->dotted()), std::nullopt};
    // The query is not routed: the DNS server has to be on the client's own segment.
    if (!l2Connected(devices, links, client->id, server->id))
        return {false, msg.netSimDnsUnreachable(client->name, server->name), std::nullopt};
    for (const DnsRecord &rec : server->dns->records) {
        if (rec.name.trimmed().toLower() == name)
            return {true, msg.netSimDnsOk(name, rec.ip.dotted(), server->name), rec.ip};
    }
    return {false, msg.netSimDnsNxDomain(name, server->name), std::nullopt};
}

std::optional<IPv4> NetworkSimulator::advertisedDhcpGateway(const DhcpServerConfig &config, const NetDevice &server,
                                                            const NetIface &serverIface)
{
    if (serverIface.gateway && (!config.gateway || config.gateway == serverIface.ip))
        return serverIface.gateway;
    if (config.gateway)
        return config.gateway;
    if (server.canRoute())
        return serverIface.ip;
    return std::nullopt;
}

DhcpResult NetworkSimulator::requestDhcp(NetDeviceMap &devices, const QList<NetLink> &links, const NetUiMessages &msg,
                                         const QString &clientId)
{
    NetDevice *client = devices.find(clientId);
    if (!client || !client->isPc() || client->ifaces.isEmpty())
        return {false, msg.netSimDhcpNotPc()};

    // The client's own address is left out, so a renewed request may get the same one again.
    QSet<quint32> used;
    for (const NetDevice &d : devices) {
        if (d.id == clientId)
            continue;
        for (const NetIface &f : d.ifaces)
            if (f.ip)
                used.insert(f.ip->value());
    }

    const NetDevice *server = nullptr;
    const NetIface *serverIface = nullptr;
    for (const NetDevice &d : devices) {
        if (const NetIface *f = dhcpServerIface(d, clientId, IfaceRule::exact, devices, links)) {
            server = &d;
            serverIface = f;
            break;
        }
    }
    if (!server)
        return {false, msg.netSimDhcpNoServer()};

    const DhcpServerConfig &c = server->dhcp;
    const IPv4 mask = *serverIface->mask;
    const IPv4 own = *serverIface->ip;
    // Tested after the server is chosen, so a bad range ends the request instead of passing it to
    // the next server.
    if (!own.sameSubnet(*c.rangeStart, mask) || !own.sameSubnet(*c.rangeEnd, mask))
        return {false, msg.netSimDhcpRangeNotInServerNet(server->name)};

    // A pool that covers the subnet's own network or broadcast address must not hand them out;
    // /31 and /32 have no such addresses.
    const quint32 network = own.network(mask).value();
    const quint32 broadcast = network | ~mask.value();
    const bool skipEnds = mask.prefixLength() <= 30;
    std::optional<IPv4> lease;
    // Every blocked address is in `used`, the server's own or an end of the subnet, so the loop
    // stops after at most used.size() + 3 steps even for a huge range.
    for (quint64 v = c.rangeStart->value(); v <= c.rangeEnd->value(); ++v) {
        const quint32 a = quint32(v);
        if (a == own.value() || used.contains(a) || (skipEnds && (a == network || a == broadcast)))
            continue;
        lease = IPv4(a);
        break;
    }
    if (!lease)
        return {false, msg.netSimDhcpPoolEmpty(server->name)};

    const std::optional<IPv4> gateway = advertisedDhcpGateway(c, *server, *serverIface);
    NetIface &f = client->ifaces[0];
    // The configured DNS server comes first, then the one the client already has, then that of the
    // server's interface.
    const std::optional<IPv4> dns = c.dnsServer ? c.dnsServer : f.dnsServer ? f.dnsServer : serverIface->dnsServer;
    const QString serverName = server->name;
    // The client is written only from here on, after the last failing return, so a failed request
    // leaves its settings as they were.
    f.mode = IpAssignmentMode::dhcp;
    f.ip = lease;
    f.mask = mask;
    f.gateway = gateway;
    f.dnsServer = dns;
    return {true, msg.netSimDhcpLeaseOk(client->name, lease->dotted(), mask.prefixLength(), serverName,
                                        gateway ? gateway->dotted() : QStringLiteral("—"))};
}

// Applies the qualifying test alone and writes nothing. Whether the range lies in the server's
// subnet or has a free address is not checked here, so a device found may still refuse a lease.
const NetDevice *NetworkActivityBuilder::findDhcpServer(const QString &clientId, const NetDeviceMap &devices,
                                                        const QList<NetLink> &links)
{
    for (const NetDevice &d : devices)
        if (dhcpServerIface(d, clientId, IfaceRule::clamp, devices, links))
            return &d;
    return nullptr;
}
