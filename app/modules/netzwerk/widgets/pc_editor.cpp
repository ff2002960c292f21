/*
 * Holds a PC's settings as a working copy: the constructor fills input controllers and flags from
 * the device, the setters keep them consistent, and applyTo() writes them back in one go. The DHCP
 * mode decides most of it, since a PC that gets its address by DHCP has no fixed address fields
 * and cannot host a DHCP server. Until apply() or applyTo() is called, edits stay in this object.
 * The name lookup receives the editor itself, so it can work with unsaved values.
 */
#include "pc_editor.h"

#include "widgets/screen_support.h"

#include <QVariantMap>

PcEditor::PcEditor(const NetDevice &device, QObject *parent)
    : DeviceEditor(device, parent),
      m_stored(device.ifaces.isEmpty() ? NetIface{} : device.ifaces.first()),
      m_dhcpMode(m_stored.mode == IpAssignmentMode::dhcp),
      m_address(new OctetIpController(m_stored.ip, OctetIpController::kDefaultPreset, this)),
      m_mask(new OctetIpController(m_stored.mask,
                                   m_dhcpMode ? OctetIpController::kNoPreset : OctetIpController::Preset{255, 255, 255, 0},
                                   this)),
      m_gateway(new OctetIpController(m_stored.gateway, OctetIpController::kNoPreset, this)),
      m_dnsServer(new OctetIpController(m_stored.dnsServer, OctetIpController::kDefaultPreset, this)),
      m_dhcpServerOn(device.dhcp.enabled && !m_dhcpMode),
      m_rangeStart(new OctetIpController(device.dhcp.rangeStart, {192, 168, 1, 100}, this)),
      m_rangeEnd(new OctetIpController(device.dhcp.rangeEnd, {192, 168, 1, 200}, this)),
      m_dhcpGateway(new OctetIpController(device.dhcp.gateway, OctetIpController::kNoPreset, this)),
      m_dhcpDns(new OctetIpController(device.dhcp.dnsServer, OctetIpController::kNoPreset, this)),
      m_recordName(new TextController(this)),
      m_recordAddress(new OctetIpController(std::optional<IPv4>(), OctetIpController::kDefaultPreset, this)),
      m_lookupName(new TextController(this))
{
    const DnsServerConfig dns = device.dns.value_or(DnsServerConfig{});
    m_dnsInstalled = dns.installed;
    for (const DnsRecord &r : dns.records)
        m_records.append(r.copy());
    // The record address is left out because applyTo() does not write it; addRecord() checks it on
    // its own.
    watchForProblem({m_address, m_mask, m_gateway, m_dnsServer, m_rangeStart, m_rangeEnd, m_dhcpGateway, m_dhcpDns});
}

QString PcEditor::problem() const
{
    // Only what Save would write: the DHCP-mode address fields are read-only, the DHCP server's
    // inputs count only while it is on.
    LabelledInputs inputs;
    if (!m_dhcpMode) {
        inputs.append({m_address, {QStringLiteral("Die IP-Adresse"), QStringLiteral("The IP address"), QStringLiteral("La dirección IP")}});
        inputs.append({m_mask, {QStringLiteral("Die Subnetzmaske"), QStringLiteral("The subnet mask"), QStringLiteral("La máscara de subred")}});
        inputs.append({m_gateway, {QStringLiteral("Das Gateway"), QStringLiteral("The gateway"), QStringLiteral("La puerta de enlace")}});
    }
    // Checked in both modes, since applyTo() stores the DNS server for DHCP and fixed addresses
    // alike.
    inputs.append({m_dnsServer, {QStringLiteral("Der DNS-Server"), QStringLiteral("The DNS server"), QStringLiteral("La dirección del servidor DNS")}});
    if (!m_dhcpMode && m_dhcpServerOn)
        inputs += dhcpInputs(m_rangeStart, m_rangeEnd, m_dhcpGateway, m_dhcpDns);
    return partlyTypedProblem(inputs);
}

// Switching to DHCP turns the hosted server off and clears mask and gateway, but leaves the
// address boxes, so switching back finds the old address. The gateway has to be typed again.
void PcEditor::setDhcpMode(bool dhcp)
{
    if (dhcp == m_dhcpMode)
        return;
    m_dhcpMode = dhcp;
    if (dhcp) {
        m_dhcpServerOn = false;
        m_mask->clear();
        m_gateway->clear();
    } else if (m_mask->isEmpty()) {
        // 0xFFFFFF00 is 255.255.255.0. Written just when the mask is empty, so a mask loaded from
        // a device that opened in DHCP mode is kept.
        m_mask->write(IPv4(0xFFFFFF00u));
    }
    Q_EMIT changed();
}

void PcEditor::setDhcpServerOn(bool on)
{
    // A DHCP server needs a fixed address.
    if (on == m_dhcpServerOn || (on && m_dhcpMode))
        return;
    m_dhcpServerOn = on;
    // Turning the server on replaces the range that was there. The signal below is still needed,
    // because fillDhcpRange() returns without one when the address cannot be read.
    if (on)
        fillDhcpRange();
    Q_EMIT changed();
}

void PcEditor::setDnsInstalled(bool on)
{
    if (on == m_dnsInstalled)
        return;
    m_dnsInstalled = on;
    Q_EMIT changed();
}

QVariantList PcEditor::recordsForQml() const
{
    QVariantList out;
    for (const DnsRecord &r : m_records)
        out.append(QVariantMap{{QStringLiteral("name"), r.name}, {QStringLiteral("ip"), r.ip.dotted()}});
    return out;
}

void PcEditor::fillDhcpRange()
{
    const auto ip = m_address->tryParse();
    if (!ip)
        return;
    const uint32_t net = ip->value() & 0xFFFFFF00u;
    m_rangeStart->write(IPv4(net | 100u));
    m_rangeEnd->write(IPv4(net | 200u));
    if (m_dhcpGateway->isEmpty()) {
        if (const auto gw = m_gateway->tryParse())
            m_dhcpGateway->write(*gw);
    }
    if (m_dhcpDns->isEmpty())
        m_dhcpDns->write(*ip);
    Q_EMIT changed();
}

bool PcEditor::addRecord()
{
    const QString name = m_recordName->text().trimmed();
    const auto ip = m_recordAddress->tryParse();
    if (name.isEmpty() || !ip) {
        ScreenSupport::toast(LocalizedText{QStringLiteral("Hostname und gültige IP nötig."),
                                           QStringLiteral("Hostname and a valid IP are required."),
                                           QStringLiteral("Se necesitan nombre de host e IP válida.")});
        return false;
    }
    const QString key = name.toLower();
    // Names are compared in lower case but stored as typed, so adding "WWW" removes "www" and
    // appends "WWW". Removing before appending keeps the new record from matching itself.
    m_records.removeIf([&](const DnsRecord &r) { return r.name.toLower() == key; });
    m_records.append(DnsRecord{name, *ip});
    // The address boxes stay filled, so a second name for the same host needs no retyping.
    m_recordName->clear();
    Q_EMIT changed();
    return true;
}

void PcEditor::removeRecord(int n)
{
    if (n < 0 || n >= m_records.size())
        return;
    m_records.removeAt(n);
    Q_EMIT changed();
}

void PcEditor::applyTo(NetDevice &d) const
{
    d.name = nameFor(d);
    // first() below needs at least one interface. Further interfaces of the device are left
    // untouched.
    if (d.ifaces.isEmpty())
        d.ifaces.append(NetIface{});
    NetIface &iface = d.ifaces.first();
    iface.mode = m_dhcpMode ? IpAssignmentMode::dhcp : IpAssignmentMode::staticIp;
    iface.dnsServer = m_dnsServer->tryParseIfFilled();
    if (m_dhcpMode) {
        // DHCP mode drops the stored address, mask and gateway and disables the hosted server, but
        // keeps its range, gateway and DNS settings in the device.
        iface.ip.reset();
        iface.mask.reset();
        iface.gateway.reset();
        d.dhcp.enabled = false;
    } else {
        iface.ip = m_address->tryParse();
        iface.mask = m_mask->tryParseIfFilled();
        iface.gateway = m_gateway->tryParseIfFilled();
        // The range and its options are written even while the server is off, so the next opening
        // of the dialog shows them again.
        d.dhcp.enabled = m_dhcpServerOn;
        d.dhcp.ifaceIndex = 0;
        d.dhcp.rangeStart = m_rangeStart->tryParse();
        d.dhcp.rangeEnd = m_rangeEnd->tryParse();
        d.dhcp.gateway = m_dhcpGateway->tryParseIfFilled();
        d.dhcp.dnsServer = m_dhcpDns->tryParseIfFilled();
    }
    // Starts from the device's own DNS configuration, so settings this dialog does not edit
    // survive the save.
    DnsServerConfig dns = d.dns.value_or(DnsServerConfig{});
    dns.installed = m_dnsInstalled;
    dns.records = m_records;
    d.dns = dns;
}

void PcEditor::apply(NetworkSaveDocument &doc) const
{
    if (NetDevice *d = doc.devices.find(m_deviceId))
        applyTo(*d);
}

// Does nothing until setLookup() has supplied a function. The result is stored and signalled for
// the dialog, then shown as a toast too.
void PcEditor::runLookup()
{
    if (!m_lookup)
        return;
    const LookupOutcome result = m_lookup(*this, m_lookupName->text());
    m_lookupMessage = result.message;
    m_lookupOk = result.ok;
    Q_EMIT lookupChanged();
    ScreenSupport::toast(result.message);
}
