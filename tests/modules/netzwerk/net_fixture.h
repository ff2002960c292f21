/*
 * Builds small networks in memory for tests. The device helpers take a short id, use its
 * upper-case form as the name and go through one insert step, which hands back the stored device
 * so that a test can still change it. Cables name their two ends by id and can be chained, since
 * each call returns the fixture. The finished maps and lists are then read straight from the
 * public fields.
 */
#pragma once

#include "modules/netzwerk/models/network_models.h"
#include "modules/netzwerk/services/net_ui_messages.h"

#include <QMetaType>
#include <QStringList>

#include <functional>

// A small network written the way one draws it: devices in order, then cables.
struct NetFixture {
    NetDeviceMap devices;
    QList<NetLink> links;
    NetUiMessages msg = NetUiMessages::forLanguage(QStringLiteral("de"));

    static NetIface iface(const QString &cidr, const QString &gateway = {})
    {
        NetIface f;
        // An empty address leaves the interface at its defaults, and a gateway passed with it is
        // ignored.
        if (cidr.isEmpty())
            return f;
        const QStringList parts = cidr.split(u'/');
        f.ip = IPv4::parse(parts[0]);
        f.mask = IPv4::parseMask(parts.value(1, QStringLiteral("24")));
        f.gateway = IPv4::tryParse(gateway);
        return f;
    }

    // The reference is valid until the next device is added.
    NetDevice &add(NetDevice d)
    {
        const QString id = d.id;
        devices.insert(d);
        return *devices.find(id);
    }
    NetDevice &pc(const QString &id, const QString &cidr, const QString &gateway = {})
    {
        return add(NetDevice(id, id.toUpper(), NetDeviceType::pc, QList<NetIface>{iface(cidr, gateway)}));
    }
    NetDevice &sw(const QString &id, SwitchLayerMode layer = SwitchLayerMode::l2)
    {
        return add(NetDevice(id, id.toUpper(), NetDeviceType::switchDevice, std::nullopt, layer));
    }
    NetDevice &hub(const QString &id) { return add(NetDevice(id, id.toUpper(), NetDeviceType::hub)); }
    NetDevice &router(const QString &id, const QStringList &cidrs)
    {
        QList<NetIface> ifaces;
        for (const QString &c : cidrs)
            ifaces.append(iface(c));
        return add(NetDevice(id, id.toUpper(), NetDeviceType::router, ifaces));
    }
    NetFixture &link(const QString &a, const QString &b)
    {
        links.append(NetLink::between(a, b));
        return *this;
    }
    // PC1 (192.168.1.10) - SW1 - R1 - SW2 - PC2 (192.168.2.10), gateways set.
    static NetFixture routed()
    {
        NetFixture n;
        n.pc("pc1", "192.168.1.10/24", "192.168.1.1");
        n.pc("pc2", "192.168.2.10/24", "192.168.2.1");
        n.sw("sw1");
        n.sw("sw2");
        n.router("r1", {"192.168.1.1/24", "192.168.2.1/24"});
        n.link("pc1", "sw1").link("sw1", "r1").link("r1", "sw2").link("sw2", "pc2");
        return n;
    }
};

// Lets a function that fills a fixture travel in a QVariant, for example as a data column of a
// test.
Q_DECLARE_METATYPE(std::function<void(NetFixture &)>)
