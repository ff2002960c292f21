#pragma once

#include "network_models.h"
#include "modules/netzwerk/services/net_ui_messages.h"

#include <QList>
#include <QStringList>

#include <optional>

struct PingResult {
    bool ok = false;
    QString message;
    // The echo request arrived, even if the reply was lost.
    bool reached = false;
};

struct DnsLookupResult {
    bool ok = false;
    QString message;
    std::optional<IPv4> ip;
};

struct DhcpResult {
    bool ok = false;
    QString message;
};

// The routing device that decides a ping between two networks, with its interface on each side.
struct RouteChoice {
    const NetDevice *router = nullptr;
    int sourceIface = -1;
    int destinationIface = -1;
};

// Stateless decisions over a network given as its devices (insertion order decides every
// "first device") and its cables. Nothing here throws, and only requestDhcp writes.
namespace NetworkSimulator {

PingResult ping(const NetDeviceMap &devices, const QList<NetLink> &links, const NetUiMessages &msg,
                const QString &sourceId, const QString &destinationId);

// The shortest cable path from start to end, relayed only through switches and hubs; ties go
// to the path found first in cable order. Cable ends naming no device are ignored.
std::optional<QStringList> l2Path(const NetDeviceMap &devices, const QList<NetLink> &links, const QString &startId,
                                  const QString &endId);
bool l2Connected(const NetDeviceMap &devices, const QList<NetLink> &links, const QString &startId,
                 const QString &endId);

// The first routing device in map order with two different addressed interfaces, the last one
// lying in each PC's network (under the PC's and the interface's own mask).
RouteChoice chooseRouter(const NetDeviceMap &devices, const NetIface &source, const NetIface &destination);

DnsLookupResult lookup(const QString &clientId, const NetDeviceMap &devices, const QString &hostName,
                       const QList<NetLink> &links, const NetUiMessages &msg);

// Leases an address from the first DHCP server on the client's segment and writes it into the
// client's first interface.
DhcpResult requestDhcp(NetDeviceMap &devices, const QList<NetLink> &links, const NetUiMessages &msg,
                       const QString &clientId);

std::optional<IPv4> advertisedDhcpGateway(const DhcpServerConfig &config, const NetDevice &server,
                                          const NetIface &serverIface);

} // namespace NetworkSimulator

namespace NetworkActivityBuilder {

// The device that would answer the client's DHCP request (the server interface index clamped
// into range), or null.
const NetDevice *findDhcpServer(const QString &clientId, const NetDeviceMap &devices, const QList<NetLink> &links);

} // namespace NetworkActivityBuilder
