/*
 * Reads and writes a network drawing as JSON and answers small questions about it, such as whether
 * a packet filter lets a packet through. Saving runs from NetworkSaveDocument::toJson down through
 * devices, interfaces and cables, and loading takes the same path back through the fromJson
 * functions. Enum values travel as the text from enumName, so that text is part of the file
 * format. Loading replaces unknown enum names with a default, but a list over its cap ends the
 * load with an exception, which tryFromJson turns into an empty result. Cable ends are checked
 * last, because that needs the finished devices.
 */
#include "network_models.h"

#include "utils/json_util.h"

#include <algorithm>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

// Reverses enumName by comparing the name with that of every listed value, so both directions
// share one spelling. The match is case-sensitive. An unknown name gives nullopt, and the caller
// picks the fallback.
template <class E, size_t N>
std::optional<E> enumByName(const QString &name, const std::array<E, N> &values)
{
    for (E v : values)
        if (enumName(v) == name)
            return v;
    return std::nullopt;
}

// These lists decide which names can be read back. An enumerator missing here would still be saved
// by toJson, but would load as the caller's fallback.
constexpr std::array kDeviceTypes{NetDeviceType::pc, NetDeviceType::switchDevice, NetDeviceType::hub,
                                  NetDeviceType::router};
constexpr std::array kLayers{SwitchLayerMode::l2, SwitchLayerMode::l3};
constexpr std::array kModes{IpAssignmentMode::staticIp, IpAssignmentMode::dhcp};
constexpr std::array kProtos{RouterFwProto::any, RouterFwProto::icmp, RouterFwProto::tcp, RouterFwProto::udp};
constexpr std::array kSides{NetPortSide::top, NetPortSide::right, NetPortSide::bottom, NetPortSide::left};

// The object entries of a list; more of them than the cap refuses the whole file.
template <class T, class F>
void readItems(const ordered_json &obj, std::string_view key, NetCap cap, F add)
{
    // Without such a list nothing is added, so the caller keeps what it had before.
    if (const ordered_json *items = json::strict::array(obj, key)) {
        int n = 0;
        for (const ordered_json &item : *items) {
            if (item.is_object()) {
                // The count goes up before the entry is parsed, so the first entry over the cap
                // stops the load without being read. Entries that are not objects are skipped and
                // do not count.
                netjson::checkCap(++n, cap);
                add(T::fromJson(item));
            }
        }
    }
}

template <class T>
ordered_json writeItems(const QList<T> &items)
{
    // Starting from an explicit array makes an empty list come out as [] and not as null, which a
    // default-constructed value would give.
    ordered_json out = ordered_json::array();
    for (const T &item : items)
        out.push_back(item.toJson());
    return out;
}

} // namespace

QString enumName(NetDeviceType v)
{
    switch (v) {
    case NetDeviceType::pc: return QStringLiteral("pc");
    case NetDeviceType::switchDevice: return QStringLiteral("switchDevice");
    case NetDeviceType::hub: return QStringLiteral("hub");
    case NetDeviceType::router: return QStringLiteral("router");
    }
    // Reached only by a value outside the enumerators. With no default label in the switch,
    // compilers can warn when a new enumerator has no case.
    return {};
}

QString enumName(SwitchLayerMode v)
{
    // Anything but l3 is written as l2, the same value NetDevice::fromJson falls back to.
    return v == SwitchLayerMode::l3 ? QStringLiteral("l3") : QStringLiteral("l2");
}

QString enumName(IpAssignmentMode v)
{
    return v == IpAssignmentMode::dhcp ? QStringLiteral("dhcp") : QStringLiteral("staticIp");
}

QString enumName(RouterFwProto v)
{
    switch (v) {
    case RouterFwProto::any: return QStringLiteral("any");
    case RouterFwProto::icmp: return QStringLiteral("icmp");
    case RouterFwProto::tcp: return QStringLiteral("tcp");
    case RouterFwProto::udp: return QStringLiteral("udp");
    }
    return {};
}

QString enumName(NetPortSide v)
{
    switch (v) {
    case NetPortSide::top: return QStringLiteral("top");
    case NetPortSide::right: return QStringLiteral("right");
    case NetPortSide::bottom: return QStringLiteral("bottom");
    case NetPortSide::left: return QStringLiteral("left");
    }
    return {};
}

QString enumText(NetDeviceType v)
{
    return QStringLiteral("NetDeviceType.") + enumName(v);
}

quint32 netIfaceColor(int index)
{
    static constexpr std::array<quint32, 8> colors{0xFFFF9800, 0xFF7C4DFF, 0xFF00BFA5, 0xFFEC407A,
                                                   0xFFFFC107, 0xFF26C6DA, 0xFFAB47BC, 0xFF66BB6A};
    // The double modulo keeps negative indexes inside the table, since % in C++ keeps the sign: -1
    // gives -1, then 7, then 7. Index 8 wraps round to 0.
    return colors[size_t(((index % 8) + 8) % 8)];
}

std::optional<NetPortSide> NetPortSideX::tryParse(const std::optional<QString> &name)
{
    if (!name)
        return std::nullopt;
    // A name that matches no side gives nullopt, just like an absent one, so callers need not tell
    // the two apart.
    return enumByName(*name, kSides);
}

// --- interface ---------------------------------------------------------------------------

QString NetIface::summary() const
{
    const bool isDhcp = mode == IpAssignmentMode::dhcp;
    // Both address and mask are needed for the full form, which ends in the prefix length, for
    // example "/24 (DHCP)". With only one of them set, the text is the same as with neither.
    if (ip && mask)
        return ip->dotted() + u'/' + QString::number(mask->prefixLength()) +
               (isDhcp ? QStringLiteral(" (DHCP)") : QString());
    return isDhcp ? QStringLiteral("DHCP…") : QStringLiteral("keine IP");
}

ordered_json NetIface::toJson() const
{
    return {{"ip", netjson::addressValue(ip)},
            {"mask", netjson::addressValue(mask)},
            {"gateway", netjson::addressValue(gateway)},
            {"dnsServer", netjson::addressValue(dnsServer)},
            {"mode", enumName(mode)}};
}

NetIface NetIface::fromJson(const ordered_json &j)
{
    NetIface f;
    f.ip = netjson::address(j, "ip");
    f.mask = netjson::address(j, "mask");
    f.gateway = netjson::address(j, "gateway");
    f.dnsServer = netjson::address(j, "dnsServer");
    // An unknown or missing mode loads as a static interface, and the addresses read above are
    // kept either way.
    f.mode = enumByName(json::strict::string(j, "mode", {}), kModes).value_or(IpAssignmentMode::staticIp);
    return f;
}

// --- DHCP, DNS ---------------------------------------------------------------------------

ordered_json DhcpServerConfig::toJson() const
{
    return {{"enabled", enabled},
            {"ifaceIndex", ifaceIndex},
            {"rangeStart", netjson::addressValue(rangeStart)},
            {"rangeEnd", netjson::addressValue(rangeEnd)},
            {"gateway", netjson::addressValue(gateway)},
            {"dnsServer", netjson::addressValue(dnsServer)}};
}

DhcpServerConfig DhcpServerConfig::fromJson(const ordered_json &j)
{
    DhcpServerConfig c;
    c.enabled = json::strict::boolean(j, "enabled", false);
    // Any value outside the interface list is refused by the lease, so a huge or negative
    // index only needs to stay a valid int: it is clamped to one past either end.
    const auto index = json::strict::optionalInteger(j, "ifaceIndex", INT64_MIN, INT64_MAX);
    // The clamp works on 64 bits before the cast to int. Cast first, 4294967296 would turn into 0
    // and name the first interface; clamped first, it ends up past the last one. -7 becomes -1,
    // and an absent index becomes 0.
    c.ifaceIndex = index ? int(std::clamp<qint64>(*index, -1, netjson::kMaxIfaces)) : 0;
    c.rangeStart = netjson::address(j, "rangeStart");
    c.rangeEnd = netjson::address(j, "rangeEnd");
    c.gateway = netjson::address(j, "gateway");
    c.dnsServer = netjson::address(j, "dnsServer");
    return c;
}

ordered_json DnsRecord::toJson() const
{
    return {{"name", name}, {"ip", ip.dotted()}};
}

DnsRecord DnsRecord::fromJson(const ordered_json &j)
{
    // A record whose address cannot be read is kept with the zero address, so its name is not
    // lost.
    return DnsRecord{json::strict::string(j, "name", {}), netjson::address(j, "ip").value_or(IPv4::zero)};
}

ordered_json DnsServerConfig::toJson() const
{
    return {{"installed", installed}, {"records", writeItems(records)}};
}

DnsServerConfig DnsServerConfig::fromJson(const ordered_json &j)
{
    DnsServerConfig c;
    c.installed = json::strict::boolean(j, "installed", false);
    // DNS records and firewall rules use the same cap, counted separately for each list.
    readItems<DnsRecord>(j, "records", NetCap::entries, [&](DnsRecord r) { c.records.append(std::move(r)); });
    return c;
}

// --- packet filter -----------------------------------------------------------------------

bool RouterFwRule::addrMatches(const QString &pattern, IPv4 ip)
{
    // Trimming and lowercasing come first, so " ANY " matches like "any". An empty pattern also
    // stands for every address, which makes a rule with blank fields apply to all packets.
    const QString p = pattern.trimmed().toLower();
    if (p.isEmpty() || p == u"any" || p == u"*" || p == u"alle")
        return true;
    // Without a slash the pattern must be one exact address. Text that does not parse matches
    // nothing, so a mistyped rule is passed over and the next one gets its turn.
    if (!p.contains(u'/')) {
        const auto exact = IPv4::tryParse(p);
        return exact && *exact == ip;
    }
    const QStringList parts = p.split(u'/');
    if (parts.size() != 2)
        return false;
    const auto base = IPv4::tryParse(parts[0]);
    const auto prefix = parsePrefixLength(parts[1], 32);
    if (!base || !prefix || parts[1].trimmed().startsWith(u'/'))
        return false;
    // The prefix is turned into a mask and both addresses are compared under it: with /24 the
    // first three octets decide, with /32 all four.
    return base->sameSubnet(ip, IPv4::maskFromPrefix(*prefix));
}

bool RouterFwRule::matches(IPv4 source, IPv4 destination) const
{
    // Rules for tcp or udp never match here, and the port is not looked at. Only any and icmp
    // rules can decide, so the result holds for ICMP traffic such as a ping.
    if (proto != RouterFwProto::any && proto != RouterFwProto::icmp)
        return false;
    // Direction matters: a rule from A to B does not cover the reply from B to A, which needs a
    // match of its own.
    return addrMatches(src, source) && addrMatches(dst, destination);
}

ordered_json RouterFwRule::toJson() const
{
    return {{"allow", allow}, {"proto", enumName(proto)}, {"src", src}, {"dst", dst}, {"port", port}};
}

RouterFwRule RouterFwRule::fromJson(const ordered_json &j)
{
    RouterFwRule r;
    r.allow = json::strict::boolean(j, "allow", true);
    r.proto = enumByName(json::strict::string(j, "proto", {}), kProtos).value_or(RouterFwProto::any);
    r.src = json::strict::string(j, "src", {});
    r.dst = json::strict::string(j, "dst", {});
    r.port = json::strict::string(j, "port", {});
    return r;
}

// Goes through the rules in list order and lets the first match decide, so moving a rule can
// change the outcome. If a rule denying everything stands before one allowing a single host, that
// host stays blocked.
RouterFwDecision RouterFirewall::decide(IPv4 source, IPv4 destination) const
{
    // A disabled firewall lets everything pass, even when defaultAllow is false.
    if (!enabled)
        return {true};
    for (const RouterFwRule &rule : rules)
        if (rule.matches(source, destination))
            return {rule.allow};
    return {defaultAllow};
}

ordered_json RouterFirewall::toJson() const
{
    return {{"enabled", enabled}, {"defaultAllow", defaultAllow}, {"rules", writeItems(rules)}};
}

RouterFirewall RouterFirewall::fromJson(const ordered_json &j)
{
    RouterFirewall f;
    // The fallbacks for missing fields describe an open router: firewall off, and allow when no
    // rule matches.
    f.enabled = json::strict::boolean(j, "enabled", false);
    f.defaultAllow = json::strict::boolean(j, "defaultAllow", true);
    readItems<RouterFwRule>(j, "rules", NetCap::entries, [&](RouterFwRule r) { f.rules.append(std::move(r)); });
    return f;
}

// --- device ------------------------------------------------------------------------------

NetDevice::NetDevice(QString id_, QString name_, NetDeviceType type_, std::optional<QList<NetIface>> ifaces_,
                     SwitchLayerMode switchLayer_)
    : id(std::move(id_)), type(type_), name(std::move(name_)), switchLayer(switchLayer_)
{
    // No list and an empty list mean different things: without one, a router gets two blank
    // interfaces and other types one, while an empty list is taken as it is. NetDevice::fromJson
    // therefore passes nullopt when it has read no interfaces.
    if (ifaces_)
        ifaces = std::move(*ifaces_);
    else
        ifaces = QList<NetIface>(type == NetDeviceType::router ? 2 : 1);
    // Only a PC starts with a DNS configuration and apps. On other types both stay unset, and
    // toJson then leaves their keys out.
    if (type == NetDeviceType::pc) {
        dns = DnsServerConfig{};
        apps = PcApps{};
    }
}

QString NetDevice::defaultName(NetDeviceType type)
{
    switch (type) {
    case NetDeviceType::pc: return QStringLiteral("PC");
    case NetDeviceType::switchDevice: return QStringLiteral("Switch");
    case NetDeviceType::hub: return QStringLiteral("Hub");
    case NetDeviceType::router: return QStringLiteral("Router");
    }
    return {};
}

void NetDevice::ensureL3Ifaces()
{
    if (!isL3Switch())
        return;
    // Only adds interfaces, so existing ones keep their index and cables that refer to them stay
    // valid.
    while (ifaces.size() < 2)
        ifaces.append(NetIface{});
}

void NetDevice::ensureRouteIfaces(int wanted)
{
    if (!canRoute())
        return;
    // The wanted number is held between 2 and 8: 1 becomes 2, and 12 becomes 8. A device that
    // already has more keeps them, because the loop below only appends.
    const int count = std::clamp(wanted, 2, 8);
    while (ifaces.size() < count)
        ifaces.append(NetIface{});
}

ordered_json NetDevice::toJson() const
{
    ordered_json j;
    j["id"] = id;
    j["type"] = enumName(type);
    j["name"] = name;
    j["switchLayer"] = enumName(switchLayer);
    j["ifaces"] = writeItems(ifaces);
    j["dhcp"] = dhcp.toJson();
    if (dns)
        j["dns"] = dns->toJson();
    j["firewall"] = firewall.toJson();
    if (apps)
        j["apps"] = apps->toJson();
    return j;
}

NetDevice NetDevice::fromJson(const ordered_json &j)
{
    const QString id = json::strict::string(j, "id", QStringLiteral("unknown"));
    // The type has to be known before the name, since the default name depends on it. An unknown
    // type loads as a PC.
    const NetDeviceType type = enumByName(json::strict::string(j, "type", {}), kDeviceTypes).value_or(NetDeviceType::pc);
    const QString name = json::strict::string(j, "name", defaultName(type));
    const SwitchLayerMode layer =
        enumByName(json::strict::string(j, "switchLayer", {}), kLayers).value_or(SwitchLayerMode::l2);

    QList<NetIface> ifaces;
    readItems<NetIface>(j, "ifaces", NetCap::ifaces, [&](NetIface f) { ifaces.append(std::move(f)); });
    NetDevice d(id, name, type, ifaces.isEmpty() ? std::nullopt : std::optional(ifaces), layer);

    if (const ordered_json *dhcp = json::strict::object(j, "dhcp"))
        d.dhcp = DhcpServerConfig::fromJson(*dhcp);
    // Accepted for any device type. A PC without this object keeps the default configuration from
    // the constructor.
    if (const ordered_json *dns = json::strict::object(j, "dns"))
        d.dns = DnsServerConfig::fromJson(*dns);
    if (const ordered_json *fw = json::strict::object(j, "firewall"))
        d.firewall = RouterFirewall::fromJson(*fw);
    if (type == NetDeviceType::pc) {
        const ordered_json *apps = json::strict::object(j, "apps");
        // A PC without saved apps still goes through PcApps::fromJson, with a null value, so the
        // defaults are decided there. For other types an "apps" entry is ignored.
        d.apps = PcApps::fromJson(apps ? *apps : ordered_json());
    }
    // The constructor does not enforce the minimum for L3 switches, so one saved with a single
    // interface gets its second here.
    d.ensureL3Ifaces();
    return d;
}

// --- device map --------------------------------------------------------------------------

void NetDeviceMap::insert(const NetDevice &device)
{
    // m_index maps an id to its position in m_items, and both must change together. A known id is
    // overwritten in place, so the device keeps its position in the order.
    const auto it = m_index.constFind(device.id);
    if (it != m_index.constEnd()) {
        m_items[size_t(*it)] = device;
        return;
    }
    m_index.insert(device.id, int(m_items.size()));
    m_items.push_back(device);
}

bool NetDeviceMap::remove(const QString &id)
{
    const int at = indexOf(id);
    if (at < 0)
        return false;
    m_items.erase(m_items.begin() + at);
    // Erasing moves every later device down by one, so the index is rebuilt in full. Pointers
    // obtained from find() before the removal must be fetched again.
    m_index.clear();
    for (int i = 0; i < int(m_items.size()); ++i)
        m_index.insert(m_items[size_t(i)].id, i);
    return true;
}

void NetDeviceMap::clear()
{
    m_items.clear();
    m_index.clear();
}

NetDevice *NetDeviceMap::find(const QString &id)
{
    const int at = indexOf(id);
    return at < 0 ? nullptr : &m_items[size_t(at)];
}

const NetDevice *NetDeviceMap::find(const QString &id) const
{
    const int at = indexOf(id);
    return at < 0 ? nullptr : &m_items[size_t(at)];
}

// --- cable -------------------------------------------------------------------------------

QString NetLink::label(const NetDeviceMap &devices) const
{
    // An end whose device is not in the map is shown by its id, so a label can be made for a
    // dangling cable too.
    const NetDevice *a = devices.find(aId);
    const NetDevice *b = devices.find(bId);
    return (a ? a->name : aId) + QStringLiteral(" — ") + (b ? b->name : bId);
}

ordered_json NetLink::toJson() const
{
    ordered_json j;
    j["aId"] = aId;
    j["bId"] = bId;
    // Unset ends and sides are left out of the object, and a missing key is read back as unset.
    if (aIface)
        j["aIface"] = *aIface;
    if (bIface)
        j["bIface"] = *bIface;
    if (aSide)
        j["aSide"] = enumName(*aSide);
    if (bSide)
        j["bSide"] = enumName(*bSide);
    return j;
}

NetLink NetLink::fromJson(const ordered_json &j)
{
    NetLink l;
    l.aId = json::strict::string(j, "aId", {});
    l.bId = json::strict::string(j, "bId", {});
    // An interface number beyond any device's interface list counts as absent.
    if (const auto a = json::strict::optionalInteger(j, "aIface", 0, netjson::kMaxIfaces - 1))
        l.aIface = int(*a);
    if (const auto b = json::strict::optionalInteger(j, "bIface", 0, netjson::kMaxIfaces - 1))
        l.bIface = int(*b);
    const QString aSide = json::strict::string(j, "aSide", {});
    const QString bSide = json::strict::string(j, "bSide", {});
    l.aSide = NetPortSideX::tryParse(aSide);
    l.bSide = NetPortSideX::tryParse(bSide);
    return l;
}

// --- scenario and document ---------------------------------------------------------------

const NetworkScenario NetworkScenario::defaultScenario{};

ordered_json NetworkScenario::toJson() const
{
    return {{"title", title}, {"description", description}, {"fromName", fromName}, {"toName", toName}};
}

NetworkScenario NetworkScenario::fromJson(const ordered_json &j)
{
    // Missing fields are filled one by one from the default scenario, so a file with only a title
    // still gets the other three texts.
    const NetworkScenario &d = defaultScenario;
    return NetworkScenario{json::strict::string(j, "title", d.title), json::strict::string(j, "description", d.description),
                           json::strict::string(j, "fromName", d.fromName), json::strict::string(j, "toName", d.toName)};
}

void NetworkSaveDocument::setPosition(const QString &id, QPointF at)
{
    // Updates an existing entry and appends only for a new id. This keeps ids unique, which toJson
    // relies on when it uses them as object keys.
    for (auto &[key, point] : positions) {
        if (key == id) {
            point = at;
            return;
        }
    }
    positions.emplace_back(id, at);
}

std::optional<QPointF> NetworkSaveDocument::position(const QString &id) const
{
    for (const auto &[key, point] : positions)
        if (key == id)
            return point;
    return std::nullopt;
}

ordered_json NetworkSaveDocument::toJson() const
{
    ordered_json j;
    j["title"] = title;
    j["scenario"] = scenario.toJson();
    j["idSeq"] = idSeq;
    ordered_json devs = ordered_json::array();
    for (const NetDevice &d : devices)
        devs.push_back(d.toJson());
    j["devices"] = devs;
    ordered_json pos = ordered_json::object();
    for (const auto &[id, point] : positions)
        pos[json::toStdString(id)] = ordered_json{{"dx", double(point.x())}, {"dy", double(point.y())}};
    j["positions"] = pos;
    ordered_json links_ = ordered_json::array();
    for (const NetLink &l : links)
        links_.push_back(l.toJson());
    j["links"] = links_;
    return j;
}

NetworkSaveDocument NetworkSaveDocument::fromJson(const ordered_json &j)
{
    NetworkSaveDocument doc;
    doc.title = json::strict::string(j, "title", QStringLiteral("Mein Netzwerk"));
    if (const ordered_json *s = json::strict::object(j, "scenario"))
        doc.scenario = NetworkScenario::fromJson(*s);
    // New ids are formed from the counter; a negative or absurd one restarts at 0.
    doc.idSeq = int(json::strict::integer(j, "idSeq", 0, 0, 1'000'000'000));
    // Inserting through the map means that a repeated id replaces the earlier device instead of
    // adding a second one. The cap still counts both entries.
    readItems<NetDevice>(j, "devices", NetCap::devices, [&](NetDevice d) { doc.devices.insert(d); });
    if (const ordered_json *pos = json::strict::object(j, "positions")) {
        for (auto it = pos->begin(); it != pos->end(); ++it) {
            if (!it->is_object())
                continue;
            // Checked before the entry is added, with the size it would reach. Positions are kept
            // even when no device has their id.
            netjson::checkCap(qsizetype(doc.positions.size()) + 1, NetCap::devices);
            doc.setPosition(json::toQString(it.key()),
                            QPointF(json::strict::number(*it, "dx", 0.0), json::strict::number(*it, "dy", 0.0)));
        }
    }
    readItems<NetLink>(j, "links", NetCap::links, [&](NetLink l) { doc.links.append(std::move(l)); });
    // A cable end may only name an interface its device has.
    auto checkEnd = [&](const QString &id, std::optional<int> &iface) {
        const NetDevice *d = doc.devices.find(id);
        // With two interfaces, index 1 stays and index 2 is cleared, while the cable itself
        // remains. An end naming an unknown device is left as it is.
        if (iface && d && *iface >= d->ifaces.size())
            iface.reset();
    };
    for (NetLink &l : doc.links) {
        checkEnd(l.aId, l.aIface);
        checkEnd(l.bId, l.bIface);
    }
    return doc;
}

// The non-throwing way to load. Both output pointers may be null and are left untouched on
// success. A cap error fills `error` and `over`, a read error only `error`; other exceptions pass
// through to the caller.
std::optional<NetworkSaveDocument> NetworkSaveDocument::tryFromJson(const ordered_json &j, QString *error,
                                                                    std::optional<NetCapError> *over)
{
    try {
        return fromJson(j);
    } catch (const NetCapError &e) {
        if (error)
            *error = QString::fromStdString(e.what());
        if (over)
            *over = e;
        return std::nullopt;
    } catch (const json::ReadError &e) {
        if (error)
            *error = QString::fromStdString(e.what());
        return std::nullopt;
    }
}
