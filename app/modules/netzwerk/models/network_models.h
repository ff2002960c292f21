#pragma once

#include "ip_address.h"
#include "net_json.h"
#include "pc_apps.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <utility>
#include <vector>

// The network document: devices with their interfaces and services, cables, and the saved
// network. Every fromJson takes defaults for missing keys and for containers of the wrong
// kind, and throws json::ReadError for a scalar of the wrong JSON type.

enum class NetDeviceType { pc, switchDevice, hub, router };
enum class SwitchLayerMode { l2, l3 };
enum class IpAssignmentMode { staticIp, dhcp };
enum class RouterFwProto { any, icmp, tcp, udp };
enum class NetPortSide { top, right, bottom, left };

QString enumName(NetDeviceType v);
QString enumName(SwitchLayerMode v);
QString enumName(IpAssignmentMode v);
QString enumName(RouterFwProto v);
QString enumName(NetPortSide v);
// "NetDeviceType.router" and the like.
QString enumText(NetDeviceType v);

// The colour (0xAARRGGBB) of interface number n on the canvas and in the editors: entry n mod 8,
// never negative, so any stored number picks a colour.
quint32 netIfaceColor(int index);

namespace NetPortSideX {
// Exact names only ("Top" and "north" give none).
std::optional<NetPortSide> tryParse(const std::optional<QString> &name);
} // namespace NetPortSideX

struct NetIface {
    std::optional<IPv4> ip;
    std::optional<IPv4> mask;
    std::optional<IPv4> gateway;
    std::optional<IPv4> dnsServer;
    IpAssignmentMode mode = IpAssignmentMode::staticIp;

    // "192.168.1.10/24", with " (DHCP)" in DHCP mode; "DHCP…" or "keine IP" without address.
    QString summary() const;

    nlohmann::ordered_json toJson() const;
    static NetIface fromJson(const nlohmann::ordered_json &j);
};

struct DhcpServerConfig {
    bool enabled = false;
    int ifaceIndex = 0;
    std::optional<IPv4> rangeStart;
    std::optional<IPv4> rangeEnd;
    std::optional<IPv4> gateway;
    std::optional<IPv4> dnsServer;

    nlohmann::ordered_json toJson() const;
    static DhcpServerConfig fromJson(const nlohmann::ordered_json &j);
};

struct DnsRecord {
    QString name;
    IPv4 ip;

    DnsRecord copy() const { return *this; }
    nlohmann::ordered_json toJson() const;
    static DnsRecord fromJson(const nlohmann::ordered_json &j);
};

struct DnsServerConfig {
    bool installed = false;
    QList<DnsRecord> records;

    nlohmann::ordered_json toJson() const;
    static DnsServerConfig fromJson(const nlohmann::ordered_json &j);
};

struct RouterFwDecision {
    bool allowed = true;
};

struct RouterFwRule {
    bool allow = true;
    RouterFwProto proto = RouterFwProto::any;
    QString src;
    QString dst;
    QString port;

    // Only ICMP is ever asked about: tcp and udp rules never match; the port plays no part.
    bool matches(IPv4 source, IPv4 destination) const;
    // Empty, "any", "*" or "alle"; a dotted address; or an address with "/0".."/32".
    static bool addrMatches(const QString &pattern, IPv4 ip);

    nlohmann::ordered_json toJson() const;
    static RouterFwRule fromJson(const nlohmann::ordered_json &j);
};

struct RouterFirewall {
    bool enabled = false;
    bool defaultAllow = true;
    QList<RouterFwRule> rules;

    // First matching rule, else defaultAllow; a disabled filter allows everything.
    RouterFwDecision decide(IPv4 source, IPv4 destination) const;

    nlohmann::ordered_json toJson() const;
    static RouterFirewall fromJson(const nlohmann::ordered_json &j);
};

struct NetDevice {
    QString id;
    NetDeviceType type = NetDeviceType::pc;
    QString name;
    QList<NetIface> ifaces;
    DhcpServerConfig dhcp;
    std::optional<DnsServerConfig> dns;
    RouterFirewall firewall;
    std::optional<PcApps> apps;
    SwitchLayerMode switchLayer = SwitchLayerMode::l2;

    // Defaults by type: a router gets two interfaces, the others one; a PC gets DNS settings
    // and applications. Passing ifaces replaces the default interfaces.
    NetDevice(QString id, QString name, NetDeviceType type, std::optional<QList<NetIface>> ifaces = std::nullopt,
              SwitchLayerMode switchLayer = SwitchLayerMode::l2);

    static QString defaultName(NetDeviceType type);

    bool isL3Switch() const { return type == NetDeviceType::switchDevice && switchLayer == SwitchLayerMode::l3; }
    bool canRoute() const { return type == NetDeviceType::router || isL3Switch(); }
    bool canHostDhcp() const { return type == NetDeviceType::pc || canRoute(); }
    bool isPc() const { return type == NetDeviceType::pc; }

    // An L3 switch has at least two interfaces.
    void ensureL3Ifaces();
    // For routing devices: grow to `wanted` interfaces (clamped to 2..8); never shrinks.
    void ensureRouteIfaces(int wanted);

    nlohmann::ordered_json toJson() const;
    static NetDevice fromJson(const nlohmann::ordered_json &j);
};

// Devices by id in insertion order; re-inserting an id keeps its place.
class NetDeviceMap {
public:
    using Entry = NetDevice;

    void insert(const NetDevice &device);
    bool remove(const QString &id);
    void clear();

    NetDevice *find(const QString &id);
    const NetDevice *find(const QString &id) const;
    bool contains(const QString &id) const { return m_index.contains(id); }
    qsizetype size() const { return qsizetype(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }
    // Insertion position of the id, -1 when absent.
    int indexOf(const QString &id) const { return m_index.value(id, -1); }

    std::vector<NetDevice>::iterator begin() { return m_items.begin(); }
    std::vector<NetDevice>::iterator end() { return m_items.end(); }
    std::vector<NetDevice>::const_iterator begin() const { return m_items.begin(); }
    std::vector<NetDevice>::const_iterator end() const { return m_items.end(); }
    const NetDevice &at(qsizetype i) const { return m_items[size_t(i)]; }

private:
    std::vector<NetDevice> m_items;
    QHash<QString, int> m_index;
};

struct NetLink {
    QString aId;
    QString bId;
    std::optional<int> aIface;
    std::optional<int> bIface;
    std::optional<NetPortSide> aSide;
    std::optional<NetPortSide> bSide;

    static NetLink between(QString a, QString b, std::optional<int> aIface = std::nullopt,
                           std::optional<int> bIface = std::nullopt)
    {
        return NetLink{std::move(a), std::move(b), aIface, bIface, std::nullopt, std::nullopt};
    }

    bool connects(const QString &x, const QString &y) const { return (aId == x && bId == y) || (aId == y && bId == x); }
    // "A — B" by device names; an end missing from the map shows its id.
    QString label(const NetDeviceMap &devices) const;

    nlohmann::ordered_json toJson() const;
    static NetLink fromJson(const nlohmann::ordered_json &j);
};

struct NetworkScenario {
    QString title = QStringLiteral("Netzwerk");
    QString description;
    QString fromName = QStringLiteral("PC1");
    QString toName = QStringLiteral("PC2");

    static const NetworkScenario defaultScenario;

    friend bool operator==(const NetworkScenario &, const NetworkScenario &) = default;
    nlohmann::ordered_json toJson() const;
    static NetworkScenario fromJson(const nlohmann::ordered_json &j);
};

// Canvas positions by device id, in insertion order.
using NetPositions = std::vector<std::pair<QString, QPointF>>;

struct NetworkSaveDocument {
    QString title = QStringLiteral("Mein Netzwerk");
    NetworkScenario scenario;
    NetDeviceMap devices;
    NetPositions positions;
    QList<NetLink> links;
    int idSeq = 0;

    // Sets or adds the position of a device, keeping its place.
    void setPosition(const QString &id, QPointF at);
    std::optional<QPointF> position(const QString &id) const;

    nlohmann::ordered_json toJson() const;
    // Throws json::ReadError when a scalar has the wrong JSON type, NetCapError when a collection
    // holds more than its cap.
    static NetworkSaveDocument fromJson(const nlohmann::ordered_json &j);
    // The same without the exception: nothing and the reason in *error, and in *over when a
    // collection exceeded its cap.
    static std::optional<NetworkSaveDocument> tryFromJson(const nlohmann::ordered_json &j, QString *error = nullptr,
                                                          std::optional<NetCapError> *over = nullptr);
};
