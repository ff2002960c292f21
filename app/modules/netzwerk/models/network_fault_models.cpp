/*
 * Builds small network plans that each contain a deliberate fault, checks a learner's guess of
 * device and fault kind, and renders the texts that describe plan and solution. Generation draws
 * one builder from the list of the chosen difficulty; the builder sets its deviation, mostly
 * through a shared topology function, and _q attaches the expected device ids, the kind and the
 * difficulty. Links, positions and targets refer to devices by id, so these have to agree. Faulty
 * lines are recognised by their exact German wording, so deviceDetailLines, fwLine and marks must
 * change together.
 */
#include "network_fault_models.h"

#include "l10n/localized_text.h"

#include <QRegularExpression>

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {

using Kind = NetworkFaultKind;
using Difficulty = NetworkFaultDifficulty;

// The company web server that the DNS servers of the scenarios resolve.
const QString kWebHost = QStringLiteral("www.firma.local");

IPv4 ip(const char *text) { return IPv4::parse(QString::fromLatin1(text)); }

// "a.b.c.d/n" with n 24, 16 or 30.
NetIface _iface(const char *cidr, std::optional<QString> gw = std::nullopt, std::optional<QString> dns = std::nullopt)
{
    const QStringList parts = QString::fromLatin1(cidr).split(u'/');
    NetIface f;
    f.ip = IPv4::parse(parts.at(0));
    f.mask = IPv4::maskFromPrefix(parts.value(1, QStringLiteral("24")).toInt());
    if (gw)
        f.gateway = IPv4::parse(*gw);
    if (dns)
        f.dnsServer = IPv4::parse(*dns);
    return f;
}

// Takes the mask separately so that a scenario can pair an address with a wrong one. The mask has
// to be dotted text, as IPv4::parse does not read "/16".
NetIface _ifaceMask(const char *address, const QString &mask, std::optional<QString> gw)
{
    NetIface f;
    f.ip = ip(address);
    f.mask = IPv4::parse(mask);
    if (gw)
        f.gateway = IPv4::parse(*gw);
    return f;
}

// Address, mask and gateway are left unset, and ipAsName then shows "DHCP…" for the device.
NetIface _dhcpClient()
{
    NetIface f;
    f.mode = IpAssignmentMode::dhcp;
    return f;
}

RouterFirewall _icmpDeny(const QList<RouterFwRule> &rules)
{
    RouterFirewall fw;
    fw.enabled = true;
    fw.defaultAllow = true;
    fw.rules = rules;
    // The deny rule goes behind the given ones with its three text fields empty, which fwLine
    // shows as "DENY ICMP any → any"; marks looks for that beginning. The default stays on allow,
    // so this rule alone denies something as long as the given rules are allow rules.
    fw.rules.append(RouterFwRule{false, RouterFwProto::icmp, {}, {}, {}});
    return fw;
}

NetDevice pc(const char *id, const char *name, NetIface iface)
{
    return NetDevice(QString::fromLatin1(id), QString::fromLatin1(name), NetDeviceType::pc, QList<NetIface>{iface});
}

NetDevice sw(const char *id, const char *name)
{
    return NetDevice(QString::fromLatin1(id), QString::fromLatin1(name), NetDeviceType::switchDevice);
}

NetDevice router(const char *id, const char *name, QList<NetIface> ifaces)
{
    return NetDevice(QString::fromLatin1(id), QString::fromLatin1(name), NetDeviceType::router, std::move(ifaces));
}

// The DNS server is a PC with a DNS configuration, under the fixed id "dns" that links, positions
// and targets use. Its one record maps kWebHost to `answer`, and a wrong `answer` is the whole
// fault.
NetDevice dnsServer(const char *cidr, std::optional<QString> gw, const char *answer)
{
    NetDevice d = pc("dns", "DNS1", _iface(cidr, std::move(gw)));
    d.dns = DnsServerConfig{true, {DnsRecord{kWebHost, ip(answer)}}};
    return d;
}

// Leaves `enabled` at its default, which the DHCP fault relies on being off. The range and gateway
// are filled in all the same: deviceDetailLines shows the DHCP lines of a disabled server only
// when one of these is set.
DhcpServerConfig dhcpOffWithRange(const char *from, const char *to, const char *gateway)
{
    DhcpServerConfig c;
    c.rangeStart = ip(from);
    c.rangeEnd = ip(to);
    c.gateway = ip(gateway);
    return c;
}

NetLink link(const char *a, const char *b, std::optional<int> aIface = std::nullopt,
             std::optional<int> bIface = std::nullopt)
{
    return NetLink::between(QString::fromLatin1(a), QString::fromLatin1(b), aIface, bIface);
}

NetPositions positions(std::initializer_list<std::pair<const char *, QPointF>> list)
{
    NetPositions out;
    for (const auto &[id, at] : list)
        out.emplace_back(QString::fromLatin1(id), at);
    return out;
}

NetworkSaveDocument document(const char *title, std::initializer_list<NetDevice> devices, NetPositions at,
                             QList<NetLink> links)
{
    NetworkSaveDocument doc;
    doc.title = QString::fromUtf8(title);
    doc.scenario = NetworkScenario{QStringLiteral("Netzplan"), QString(), QStringLiteral("PC1"), QStringLiteral("PC2")};
    for (const NetDevice &d : devices)
        doc.devices.insert(d);
    doc.positions = std::move(at);
    doc.links = std::move(links);
    doc.idSeq = 0;
    return doc;
}

// A round trip through JSON: the result holds what toJson writes and fromJson restores, not
// necessarily each field as set. The three DHCP builders pass their document through it.
NetworkSaveDocument _clone(const NetworkSaveDocument &doc) { return NetworkSaveDocument::fromJson(doc.toJson()); }

// Each question gets the full list of kinds, whatever its difficulty. `ids` holds the accepted
// devices; explain names the first one, so their order matters.
NetworkFaultQuestion _q(QStringList ids, Difficulty difficulty, NetworkSaveDocument doc, Kind kind)
{
    return {std::move(doc), {kind, std::move(ids)}, NetworkFaultX::allKinds(), difficulty};
}

// --- easy: one switch ------------------------------------------------------------------------

NetworkSaveDocument lan(const QString &pc2Mask, bool pc2Linked)
{
    QList<NetLink> links{link("pc1", "sw1")};
    if (pc2Linked)
        links.append(link("pc2", "sw1"));
    return document("LAN",
                    {pc("pc1", "PC1", _iface("192.168.1.10/24")),
                     pc("pc2", "PC2", _ifaceMask("192.168.1.20", pc2Mask, std::nullopt)), sw("sw1", "SW1")},
                    positions({{"pc1", {24, 120}}, {"sw1", {200, 40}}, {"pc2", {376, 120}}}), links);
}

NetworkFaultQuestion _lanWrongMask()
{
    return _q({QStringLiteral("pc2")}, Difficulty::easy, lan(QStringLiteral("255.255.0.0"), true), Kind::wrongMask);
}

// For a missing cable both ends are targets, so check accepts either device.
NetworkFaultQuestion _lanMissingLink()
{
    return _q({QStringLiteral("pc2"), QStringLiteral("sw1")}, Difficulty::easy, lan(QStringLiteral("255.255.255.0"), false),
              Kind::missingLink);
}

NetworkFaultQuestion _dhcpMissingServer()
{
    NetDevice r1 = router("r1", "R1", {_iface("192.168.1.1/24")});
    r1.dhcp = dhcpOffWithRange("192.168.1.100", "192.168.1.200", "192.168.1.1");
    const NetworkSaveDocument doc =
        document("DHCP", {pc("pc1", "PC1", _dhcpClient()), r1, sw("sw1", "SW1")},
                 positions({{"pc1", {24, 120}}, {"sw1", {200, 40}}, {"r1", {376, 120}}}),
                 {link("pc1", "sw1"), link("r1", "sw1", 0)});
    return _q({QStringLiteral("r1")}, Difficulty::easy, _clone(doc), Kind::dhcpNoServer);
}

NetworkFaultQuestion _wrongDns()
{
    const NetworkSaveDocument doc = document(
        "DNS",
        {pc("pc1", "PC1", _iface("192.168.1.10/24", std::nullopt, QStringLiteral("192.168.1.53"))),
         pc("pc2", "PC2", _iface("192.168.1.20/24")), dnsServer("192.168.1.53/24", std::nullopt, "10.9.9.9"),
         sw("sw1", "SW1")},
        positions({{"pc1", {16, 20}}, {"sw1", {200, 120}}, {"pc2", {384, 20}}, {"dns", {200, 240}}}),
        {link("pc1", "sw1"), link("pc2", "sw1"), link("dns", "sw1")});
    return _q({QStringLiteral("dns")}, Difficulty::easy, doc, Kind::wrongDnsRecord);
}

// --- medium: two networks behind one router -------------------------------------------------

struct TwoNet {
    // Makes PC2 a DHCP client, in which case pc2Gw and pc2Mask are ignored.
    bool dhcpOff = false;
    std::optional<RouterFirewall> firewall;
    std::optional<QString> pc2Gw;
    QString pc2Mask = QStringLiteral("255.255.255.0");
    bool pc2Linked = true;
};

NetworkSaveDocument twoNets(const TwoNet &o)
{
    NetDevice r1 = router("r1", "R1", {_iface("192.168.1.1/24"), _iface("192.168.2.1/24")});
    if (o.firewall)
        r1.firewall = *o.firewall;
    if (o.dhcpOff)
        r1.dhcp = dhcpOffWithRange("192.168.2.100", "192.168.2.200", "192.168.2.1");
    const NetIface pc2 = o.dhcpOff ? _dhcpClient()
                                   : _ifaceMask("192.168.2.10", o.pc2Mask, o.pc2Gw.value_or(QStringLiteral("192.168.2.1")));
    // Interface 0 of R1 faces SW1 and interface 1 faces SW2, matching the order of the addresses
    // given to the router above.
    QList<NetLink> links{link("pc1", "sw1"), link("sw1", "r1", std::nullopt, 0)};
    if (o.pc2Linked)
        links.append(link("pc2", "sw2"));
    links.append(link("sw2", "r1", std::nullopt, 1));
    return document("Zwei Netze",
                    {pc("pc1", "PC1", _iface("192.168.1.10/24", QStringLiteral("192.168.1.1"))), pc("pc2", "PC2", pc2),
                     sw("sw1", "SW1"), sw("sw2", "SW2"), r1},
                    positions({{"pc1", {16, 40}}, {"sw1", {160, 40}}, {"r1", {304, 140}}, {"sw2", {448, 40}},
                               {"pc2", {592, 40}}}),
                    links);
}

NetworkFaultQuestion _medWrongMask()
{
    TwoNet o;
    o.pc2Mask = QStringLiteral("255.255.0.0");
    return _q({QStringLiteral("pc2")}, Difficulty::medium, twoNets(o), Kind::wrongMask);
}

NetworkFaultQuestion _medMissingLink()
{
    TwoNet o;
    o.pc2Linked = false;
    return _q({QStringLiteral("pc2"), QStringLiteral("sw2")}, Difficulty::medium, twoNets(o), Kind::missingLink);
}

NetworkFaultQuestion _routedFirewall()
{
    TwoNet o;
    o.firewall = _icmpDeny({RouterFwRule{true, RouterFwProto::tcp, {}, QStringLiteral("192.168.2.10"), QStringLiteral("80")}});
    return _q({QStringLiteral("r1")}, Difficulty::medium, twoNets(o), Kind::firewallBlocksIcmp);
}

NetworkFaultQuestion _medDhcp()
{
    TwoNet o;
    o.dhcpOff = true;
    return _q({QStringLiteral("r1")}, Difficulty::medium, _clone(twoNets(o)), Kind::dhcpNoServer);
}

NetworkFaultQuestion _medWrongGw()
{
    TwoNet o;
    o.pc2Gw = QStringLiteral("192.168.1.1");
    return _q({QStringLiteral("pc2")}, Difficulty::medium, twoNets(o), Kind::wrongGateway);
}

// --- hard: three networks, two routers -------------------------------------------------------

QList<RouterFwRule> standardRules()
{
    // Shared by the plain plan and _hardFirewall, so a firewall with TCP and UDP rules shows up in
    // every hard question and the ICMP rule is the difference.
    return {RouterFwRule{true, RouterFwProto::tcp, QStringLiteral("10.0.1.0/24"), QStringLiteral("10.0.2.10"),
                         QStringLiteral("80")},
            RouterFwRule{true, RouterFwProto::udp, {}, QStringLiteral("10.0.3.53"), QStringLiteral("53")}};
}

struct ThreeNet {
    // Makes PCB a DHCP client, in which case pcBGw is ignored.
    bool dhcpOff = false;
    bool dnsWrong = false;
    std::optional<QString> pcBGw;
    std::optional<RouterFirewall> r1Fw;
    bool trunk = true;
};

NetworkSaveDocument threeNets(const ThreeNet &o)
{
    NetDevice r1 = router("r1", "R1", {_iface("10.0.1.1/24"), _iface("10.0.0.1/30")});
    if (o.r1Fw) {
        r1.firewall = *o.r1Fw;
    } else {
        r1.firewall.enabled = true;
        r1.firewall.defaultAllow = true;
        r1.firewall.rules = standardRules();
    }
    NetDevice r2 = router("r2", "R2", {_iface("10.0.0.2/30"), _iface("10.0.2.1/24"), _iface("10.0.3.1/24")});
    if (o.dhcpOff)
        r2.dhcp = dhcpOffWithRange("10.0.2.100", "10.0.2.200", "10.0.2.1");
    const NetIface pcb =
        o.dhcpOff ? _dhcpClient() : _iface("10.0.2.10/24", o.pcBGw.value_or(QStringLiteral("10.0.2.1")));
    QList<NetLink> links{link("pca", "swa"), link("swa", "r1", std::nullopt, 0)};
    if (o.trunk)
        links.append(link("r1", "r2", 1, 0));
    // R2 uses interface 0 for the cable to R1, 1 for PCB's network and 2 for the one with PCC and
    // the DNS server, in the order of its address list.
    links << link("pcb", "swb") << link("swb", "r2", std::nullopt, 1) << link("pcc", "swc") << link("dns", "swc")
          << link("swc", "r2", std::nullopt, 2);
    return document(
        "Drei Netze",
        {pc("pca", "PCA", _iface("10.0.1.10/24", QStringLiteral("10.0.1.1"), QStringLiteral("10.0.3.53"))),
         pc("pcb", "PCB", pcb), pc("pcc", "PCC", _iface("10.0.3.10/24", QStringLiteral("10.0.3.1"))),
         dnsServer("10.0.3.53/24", QStringLiteral("10.0.3.1"), o.dnsWrong ? "10.9.9.9" : "10.0.2.10"), sw("swa", "SWA"),
         sw("swb", "SWB"), sw("swc", "SWC"), r1, r2},
        positions({{"pca", {16, 16}}, {"swa", {160, 16}}, {"r1", {310, 70}}, {"pcb", {16, 250}}, {"swb", {160, 250}},
                   {"r2", {310, 250}}, {"swc", {470, 250}}, {"pcc", {620, 160}}, {"dns", {620, 300}}}),
        links);
}

NetworkFaultQuestion _hardFirewall()
{
    ThreeNet o;
    o.r1Fw = _icmpDeny(standardRules());
    return _q({QStringLiteral("r1")}, Difficulty::hard, threeNets(o), Kind::firewallBlocksIcmp);
}

NetworkFaultQuestion _hardWrongGw()
{
    ThreeNet o;
    o.pcBGw = QStringLiteral("10.0.1.1");
    return _q({QStringLiteral("pcb")}, Difficulty::hard, threeNets(o), Kind::wrongGateway);
}

NetworkFaultQuestion _hardMissingTrunk()
{
    ThreeNet o;
    o.trunk = false;
    return _q({QStringLiteral("r1"), QStringLiteral("r2")}, Difficulty::hard, threeNets(o), Kind::missingLink);
}

NetworkFaultQuestion _hardWrongDns()
{
    ThreeNet o;
    o.dnsWrong = true;
    return _q({QStringLiteral("dns")}, Difficulty::hard, threeNets(o), Kind::wrongDnsRecord);
}

// R2 is the target because it holds the address range for PCB's network; R1 has no DHCP settings.
NetworkFaultQuestion _hardDhcp()
{
    ThreeNet o;
    o.dhcpOff = true;
    return _q({QStringLiteral("r2")}, Difficulty::hard, _clone(threeNets(o)), Kind::dhcpNoServer);
}

} // namespace

// --- names -----------------------------------------------------------------------------------

QString NetworkFaultX::name(NetworkFaultDifficulty difficulty)
{
    switch (difficulty) {
    case Difficulty::easy: return QStringLiteral("easy");
    case Difficulty::medium: return QStringLiteral("medium");
    case Difficulty::hard: return QStringLiteral("hard");
    }
    return {};
}

// kindFromName finds a kind by these texts, so each has to be unique, and text stored under an old
// name no longer reads back after a rename.
QString NetworkFaultX::name(NetworkFaultKind kind)
{
    switch (kind) {
    case Kind::wrongMask: return QStringLiteral("wrongMask");
    case Kind::missingLink: return QStringLiteral("missingLink");
    case Kind::firewallBlocksIcmp: return QStringLiteral("firewallBlocksIcmp");
    case Kind::dhcpNoServer: return QStringLiteral("dhcpNoServer");
    case Kind::wrongDnsRecord: return QStringLiteral("wrongDnsRecord");
    case Kind::wrongGateway: return QStringLiteral("wrongGateway");
    }
    return {};
}

QString NetworkFaultX::germanLabel(NetworkFaultKind kind)
{
    switch (kind) {
    case Kind::wrongMask: return QStringLiteral("Falsche Subnetzmaske");
    case Kind::missingLink: return QStringLiteral("Fehlende Verbindung");
    case Kind::firewallBlocksIcmp: return QStringLiteral("Firewall blockiert ICMP");
    case Kind::dhcpNoServer: return QStringLiteral("Kein DHCP-Server");
    case Kind::wrongDnsRecord: return QStringLiteral("Falscher DNS-Eintrag");
    case Kind::wrongGateway: return QStringLiteral("Falsches Gateway");
    }
    return {};
}

std::optional<NetworkFaultKind> NetworkFaultX::kindFromName(const QString &name)
{
    for (Kind k : allKinds()) {
        if (NetworkFaultX::name(k) == name)
            return k;
    }
    return std::nullopt;
}

// Also the list of choices that _q gives each question; a new kind has to be added here as well as
// to the switches.
const QList<NetworkFaultKind> &NetworkFaultX::allKinds()
{
    static const QList<Kind> kinds{Kind::wrongMask,    Kind::missingLink,    Kind::firewallBlocksIcmp,
                                   Kind::dhcpNoServer, Kind::wrongDnsRecord, Kind::wrongGateway};
    return kinds;
}

// Positions count from 0: 0 and below is easy, 1 medium, 2 and above hard; no position gives
// medium.
NetworkFaultDifficulty NetworkFaultX::fromExamPosition(std::optional<int> position)
{
    if (!position)
        return Difficulty::medium;
    return *position <= 0 ? Difficulty::easy : *position == 1 ? Difficulty::medium : Difficulty::hard;
}

// --- question --------------------------------------------------------------------------------

QSizeF NetworkFaultQuestion::canvasSize() const
{
    const QSizeF base = difficulty == Difficulty::easy     ? QSizeF(520, 340)
                        : difficulty == Difficulty::medium ? QSizeF(720, 380)
                                                           : QSizeF(760, 460);
    double maxX = 0;
    double maxY = 0;
    for (const auto &entry : document.positions) {
        maxX = std::max(maxX, entry.second.x());
        maxY = std::max(maxY, entry.second.y());
    }
    // Grows beyond the base size where the outermost position plus the fixed allowances needs
    // more. For the three-network plan 620 + 148 = 768 exceeds 760, while 300 + 112 = 412 stays
    // under 460, giving 768 by 460.
    return {std::max(base.width(), maxX + 124 + 24), std::max(base.height(), maxY + 88 + 24)};
}

// Takes one number from `random` for each question and uses it as an index into the list.
// Reordering, adding or removing builders therefore changes which scenario a given random state
// yields.
NetworkFaultQuestion NetworkFaultExerciseGenerator::generate(SeededRandom &random, NetworkFaultDifficulty difficulty)
{
    using Builder = NetworkFaultQuestion (*)();
    static const QList<Builder> easy{_lanWrongMask, _lanMissingLink, _dhcpMissingServer, _wrongDns};
    static const QList<Builder> medium{_medWrongMask, _medMissingLink, _routedFirewall, _medDhcp, _medWrongGw};
    static const QList<Builder> hard{_hardFirewall, _hardWrongGw, _hardMissingTrunk, _hardWrongDns, _hardDhcp};
    const QList<Builder> &list = difficulty == Difficulty::easy ? easy : difficulty == Difficulty::medium ? medium : hard;
    return list.at(qsizetype(random.nextInt(list.size())))();
}

// Correct only when both the kind and the device match; there is no partial result. A missing
// choice on either side counts as wrong.
NetworkFaultCheckResult NetworkFaultExerciseGenerator::check(const std::optional<QString> &deviceId,
                                                             std::optional<NetworkFaultKind> kind,
                                                             const NetworkFaultQuestion &question)
{
    if (!deviceId || !kind)
        return {false};
    return {*kind == question.target.kind && question.target.elementIds.contains(*deviceId)};
}

// --- readout ---------------------------------------------------------------------------------

QString NetworkFaultReadout::ipAsName(const NetDevice &device)
{
    if (device.type == NetDeviceType::router) {
        QStringList addresses;
        for (const NetIface &f : device.ifaces) {
            if (f.ip)
                addresses.append(f.ip->dotted());
        }
        return addresses.isEmpty() ? QStringLiteral("keine IP") : addresses.join(QStringLiteral(" · "));
    }
    if (device.ifaces.isEmpty())
        return QStringLiteral("keine IP");
    const NetIface &first = device.ifaces.first();
    if (first.ip)
        return first.ip->dotted();
    return first.mode == IpAssignmentMode::dhcp ? QStringLiteral("DHCP…") : QStringLiteral("keine IP");
}

QString NetworkFaultReadout::explain(const NetworkFaultQuestion &question, const QString &language)
{
    // Only the first target id is used, and a device that is not found in the document is named by
    // its id. value(0) yields an empty id for an empty list instead of requiring an entry.
    const QString id = question.target.elementIds.value(0);
    const NetDevice *device = question.document.devices.find(id);
    const QString label = device ? ipAsName(*device) : id;
    switch (question.target.kind) {
    case Kind::wrongMask:
        return LocalizedText{"Auf " + label + " ist die Subnetzmaske falsch.", "The subnet mask on " + label + " is wrong.",
                             "La máscara de subred en " + label + " es incorrecta."}
            .in(language);
    case Kind::missingLink:
        return LocalizedText{QStringLiteral("Zwischen den Geräten fehlt ein Kabel."),
                             QStringLiteral("A cable is missing between the devices."),
                             QStringLiteral("Falta un cable entre los dispositivos.")}
            .in(language);
    case Kind::firewallBlocksIcmp:
        return LocalizedText{"Auf " + label + " blockiert die Firewall ICMP. Die IP selbst ist in Ordnung.",
                             "The firewall on " + label + " blocks ICMP. The IP itself is fine.",
                             "El cortafuegos en " + label + " bloquea ICMP. La IP en sí está bien."}
            .in(language);
    case Kind::dhcpNoServer:
        return LocalizedText{"Auf " + label +
                                 " ist der DHCP-Server aus. Die Router-IP ist gültig – der PC bekommt trotzdem keine Adresse.",
                             "The DHCP server on " + label + " is off. The router IP is valid – the PC still gets no address.",
                             "El servidor DHCP en " + label +
                                 " está apagado. La IP del router es válida: el PC aun así no obtiene dirección."}
            .in(language);
    case Kind::wrongDnsRecord:
        return LocalizedText{"Auf " + label + " zeigt der DNS-Eintrag auf die falsche Adresse.",
                             "The DNS record on " + label + " points to the wrong address.",
                             "El registro DNS en " + label + " apunta a una dirección incorrecta."}
            .in(language);
    case Kind::wrongGateway:
        return LocalizedText{"Auf " + label + " steht das Gateway zum falschen Netz.",
                             "The gateway on " + label + " points to the wrong network.",
                             "La puerta de enlace en " + label + " apunta a la red equivocada."}
            .in(language);
    }
    return {};
}

QString NetworkFaultReadout::fwLine(const RouterFwRule &rule)
{
    const QString src = rule.src.trimmed();
    const QString dst = rule.dst.trimmed();
    const QString port = rule.port.trimmed();
    QString line = (rule.allow ? QStringLiteral("ALLOW ") : QStringLiteral("DENY ")) + enumName(rule.proto).toUpper() +
                   u' ' + (src.isEmpty() ? QStringLiteral("any") : src) + QStringLiteral(" → ") +
                   (dst.isEmpty() ? QStringLiteral("any") : dst);
    if (!port.isEmpty())
        line += QStringLiteral(" :") + port;
    return line;
}

namespace {

// Decides from the wording of a line whether it shows the symptom of a kind; the device is not
// considered, as deviceDetailLines has checked it by then.
bool marks(Kind kind, const QString &text)
{
    static const QRegularExpression addressWithPrefix(QStringLiteral("\\d+\\.\\d+\\.\\d+\\.\\d+/\\d+"));
    switch (kind) {
    case Kind::wrongMask: return addressWithPrefix.match(text).hasMatch();
    // No device line shows a missing cable; deviceDetailLines adds its own line for it.
    case Kind::missingLink: return false;
    case Kind::firewallBlocksIcmp: return text.contains(u"DENY ICMP");
    case Kind::dhcpNoServer: return text.contains(u"DHCP-Server aus") || text.contains(u"DHCP-Client an");
    // The colon keeps out the client's own "  DNS " line, which names the server it uses and not a
    // record.
    case Kind::wrongDnsRecord: return text.startsWith(u"DNS:") || text.contains(u"DNS-Server");
    case Kind::wrongGateway: {
        // The gateway line is indented, so leading blanks are skipped before the comparison;
        // without that it would not match.
        qsizetype i = 0;
        while (i < text.size() && text.at(i).isSpace())
            ++i;
        return QStringView(text).mid(i).startsWith(u"GW ");
    }
    }
    return false;
}

} // namespace

// Lists a device's settings as text lines, each flagged as faulty or not. Flags appear just when
// showFault is set and the device is one of the targets; with showFault off the texts are the
// same, except that the warning line for a missing cable is absent.
QList<NetworkFaultReadout::DetailLine> NetworkFaultReadout::deviceDetailLines(const NetworkFaultQuestion &question,
                                                                              const NetDevice &device, bool showFault)
{
    const bool active = showFault && question.target.elementIds.contains(device.id);
    const Kind kind = question.target.kind;
    QList<DetailLine> out;
    const auto marked = [&](const QString &text) { out.append({text, active && marks(kind, text)}); };
    const auto plain = [&](const QString &text) { out.append({text, false}); };

    plain(NetDevice::defaultName(device.type));
    const bool several = device.ifaces.size() > 1;
    for (qsizetype i = 0; i < device.ifaces.size(); ++i) {
        const NetIface &f = device.ifaces.at(i);
        // The interface number appears just when there are several, so a PC with one interface has
        // no "eth0: ".
        marked((several ? QStringLiteral("eth") + QString::number(i) + QStringLiteral(": ") : QString()) + f.summary());
        if (device.isPc()) {
            if (f.mode == IpAssignmentMode::dhcp)
                marked(QStringLiteral("DHCP-Client an"));
            else if (f.ip && f.mask)
                plain(QStringLiteral("DHCP-Client aus (statische IP)"));
        }
        if (f.gateway)
            marked(QStringLiteral("  GW ") + f.gateway->dotted());
        if (f.dnsServer)
            marked(QStringLiteral("  DNS ") + f.dnsServer->dotted());
    }
    const DhcpServerConfig &dhcp = device.dhcp;
    // A disabled server is listed as soon as one of its values is set; without this the
    // "DHCP-Server aus" line that marks flags would not appear.
    if (device.canHostDhcp() && (dhcp.enabled || dhcp.rangeStart || dhcp.rangeEnd || dhcp.gateway)) {
        marked(dhcp.enabled ? QStringLiteral("DHCP-Server an") : QStringLiteral("DHCP-Server aus"));
        if (dhcp.rangeStart && dhcp.rangeEnd)
            plain(QStringLiteral("  Range ") + dhcp.rangeStart->dotted() + u'–' + dhcp.rangeEnd->dotted());
    }
    if (device.dns && device.dns->installed) {
        QStringList records;
        for (const DnsRecord &r : device.dns->records)
            records.append(r.name + QStringLiteral(" → ") + r.ip.dotted());
        // Both texts match the wrongDnsRecord test in marks: the first by "DNS-Server", the second
        // by starting with "DNS:".
        marked(records.isEmpty() ? QStringLiteral("DNS-Server (leer)") : QStringLiteral("DNS: ") + records.join(u", "));
    }
    if (device.canRoute() && device.firewall.enabled) {
        plain(device.firewall.defaultAllow ? QStringLiteral("Firewall an (Default ALLOW)")
                                           : QStringLiteral("Firewall an (Default DENY)"));
        for (const RouterFwRule &rule : device.firewall.rules)
            marked(QStringLiteral("  ") + fwLine(rule));
    }
    // Added to both ends of the missing cable, as each end is a target.
    if (active && kind == Kind::missingLink)
        out.append({QStringLiteral("⚠ Fehlende Kabelverbindung"), true});
    return out;
}
