/*
 * Supplies the fixed practice tasks and builds a worked network for a given scenario.
 * solutionFor() picks one of two layouts from the scenario's text; both start from solutionBase()
 * and then add devices, positions and cables. These three are joined by the id strings alone, so
 * an id has to be spelled the same in each.
 */
#include "network_scenarios.h"

#include "utils/seeded_random.h"

namespace {

// The mask is fixed to a /24. Without gw the gateway stays unset, as for the PCs of the simple LAN
// and the router's own interfaces.
NetIface iface(const char *ip, const char *gw = nullptr)
{
    NetIface f;
    f.ip = IPv4::parse(QString::fromLatin1(ip));
    f.mask = IPv4::parse(QStringLiteral("255.255.255.0"));
    if (gw)
        f.gateway = IPv4::parse(QString::fromLatin1(gw));
    return f;
}

NetworkSaveDocument solutionBase(const NetworkScenario &scenario)
{
    NetworkSaveDocument doc;
    doc.title = QStringLiteral("Musterlösung");
    doc.scenario = scenario;
    doc.idSeq = 3;
    return doc;
}

NetworkSaveDocument solutionSimpleLan(const NetworkScenario &scenario)
{
    NetworkSaveDocument doc = solutionBase(scenario);
    doc.devices.insert(NetDevice(QStringLiteral("pc1"), scenario.fromName, NetDeviceType::pc,
                                 QList<NetIface>{iface("192.168.1.10")}));
    doc.devices.insert(NetDevice(QStringLiteral("pc2"), scenario.toName, NetDeviceType::pc,
                                 QList<NetIface>{iface("192.168.1.20")}));
    doc.devices.insert(NetDevice(QStringLiteral("sw1"), QStringLiteral("SW1"), NetDeviceType::switchDevice));
    doc.setPosition(QStringLiteral("pc1"), {40, 160});
    doc.setPosition(QStringLiteral("sw1"), {220, 80});
    doc.setPosition(QStringLiteral("pc2"), {400, 160});
    doc.links = {NetLink::between(QStringLiteral("pc1"), QStringLiteral("sw1")),
                 NetLink::between(QStringLiteral("pc2"), QStringLiteral("sw1"))};
    return doc;
}

NetworkSaveDocument solutionTwoNets(const NetworkScenario &scenario)
{
    NetworkSaveDocument doc = solutionBase(scenario);
    doc.devices.insert(NetDevice(QStringLiteral("pc1"), scenario.fromName, NetDeviceType::pc,
                                 QList<NetIface>{iface("192.168.1.10", "192.168.1.1")}));
    doc.devices.insert(NetDevice(QStringLiteral("pc2"), scenario.toName, NetDeviceType::pc,
                                 QList<NetIface>{iface("192.168.2.10", "192.168.2.1")}));
    doc.devices.insert(NetDevice(QStringLiteral("r1"), QStringLiteral("R1"), NetDeviceType::router,
                                 QList<NetIface>{iface("192.168.1.1"), iface("192.168.2.1")}));
    doc.setPosition(QStringLiteral("pc1"), {40, 160});
    doc.setPosition(QStringLiteral("r1"), {240, 80});
    doc.setPosition(QStringLiteral("pc2"), {440, 160});
    doc.links = {NetLink::between(QStringLiteral("pc1"), QStringLiteral("r1"), std::nullopt, 0),
                 NetLink::between(QStringLiteral("pc2"), QStringLiteral("r1"), std::nullopt, 1)};
    return doc;
}

} // namespace

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid.
const QList<NetworkScenario> &NetworkScenarios::catalogue()
{
    static const QList<NetworkScenario> tasks{
        {QStringLiteral("Einfaches LAN"),
         QStringLiteral("Zwei PCs am gleichen Switch, gleiches Netz (z.\u202FB. 192.168.1.0/24). "
                        "Ping zwischen den PCs muss klappen."),
         QStringLiteral("PC1"), QStringLiteral("PC2")},
        {QStringLiteral("Zwei Netze + Router"),
         QStringLiteral("PC1 in 192.168.1.0/24, PC2 in 192.168.2.0/24, verbunden über einen Router. "
                        "Ping über den Router muss klappen."),
         QStringLiteral("PC1"), QStringLiteral("PC2")},
    };
    return tasks;
}

// Title and description are passed as empty strings because the struct's default title is
// "Netzwerk".
NetworkScenario NetworkScenarios::empty()
{
    return NetworkScenario{QString(), QString(), QStringLiteral("PC1"), QStringLiteral("PC2")};
}

NetworkScenario NetworkScenarios::random(SeededRandom &random)
{
    // The bound 2 matches the two entries of catalogue() and has to change along with them.
    return catalogue().at(qsizetype(random.nextInt(2)));
}

NetworkSaveDocument NetworkScenarios::solutionFor(const NetworkScenario &scenario)
{
    // Case-sensitive text match, where either hit is enough. The catalogue's second task meets
    // both conditions; its first meets neither and gets the single switch, as does a scenario with
    // empty texts.
    if (scenario.title.contains(u"Router") || scenario.description.contains(u"192.168.2"))
        return solutionTwoNets(scenario);
    return solutionSimpleLan(scenario);
}
