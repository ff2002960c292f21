#include "device_editor.h"

#include "providers/app_l10n.h"
#include "widgets/screen_support.h"

#include <algorithm>

DeviceEditor::DeviceEditor(const NetDevice &device, QObject *parent)
    : QObject(parent), m_deviceId(device.id), m_name(new TextController(this))
{
    m_name->setText(device.name);
}

QString DeviceEditor::nameFor(const NetDevice &device) const
{
    const QString name = m_name->text().trimmed();
    return name.isEmpty() ? device.name : name;
}

void DeviceEditor::refuseSave()
{
    m_saveProblem = problem();
    Q_EMIT saveProblemChanged();
}

void DeviceEditor::watchForProblem(const QList<OctetIpController *> &inputs)
{
    for (OctetIpController *input : inputs) {
        connect(input, &OctetIpController::changed, this, [this] {
            if (m_saveProblem.isEmpty())
                return;
            m_saveProblem = problem();
            Q_EMIT saveProblemChanged();
        });
    }
}

QString DeviceEditor::partlyTypedProblem(const LabelledInputs &inputs)
{
    for (const auto &[input, label] : inputs) {
        if (!input->partlyTyped())
            continue;
        const LocalizedText text{QStringLiteral("%1 ist unvollständig: Fülle alle vier Felder aus oder leere sie."),
                                 QStringLiteral("%1 is incomplete: fill in all four boxes or clear them."),
                                 QStringLiteral("%1 está incompleta: rellena las cuatro casillas o vacíalas.")};
        const QString language = AppL10n::instance()->language();
        return text.in(language).arg(label.in(language));
    }
    return {};
}

DeviceEditor::LabelledInputs DeviceEditor::dhcpInputs(OctetIpController *rangeStart, OctetIpController *rangeEnd,
                                                     OctetIpController *gateway, OctetIpController *dns)
{
    return {{rangeStart, {QStringLiteral("„Range von“"), QStringLiteral("“Range from”"), QStringLiteral("La dirección de «Rango desde»")}},
            {rangeEnd, {QStringLiteral("„Range bis“"), QStringLiteral("“Range to”"), QStringLiteral("La dirección de «Rango hasta»")}},
            {gateway, {QStringLiteral("Das Gateway an Clients"), QStringLiteral("The gateway to clients"),
                       QStringLiteral("La puerta de enlace a clientes")}},
            {dns, {QStringLiteral("Der DNS an Clients"), QStringLiteral("The DNS to clients"), QStringLiteral("La dirección DNS a clientes")}}};
}

// ---- interface list ----

InterfaceListEditor::InterfaceListEditor(const NetDevice &device, const QList<NetLink> &links,
                                         std::optional<int> lastPresetOctet, QObject *parent)
    : DeviceEditor(device, parent),
      m_lastPresetOctet(lastPresetOctet),
      m_rangeStart(new OctetIpController(device.dhcp.rangeStart, {192, 168, 1, 100}, this)),
      m_rangeEnd(new OctetIpController(device.dhcp.rangeEnd, {192, 168, 1, 200}, this)),
      m_dhcpGateway(new OctetIpController(device.dhcp.gateway, OctetIpController::kNoPreset, this)),
      m_dhcpDns(new OctetIpController(device.dhcp.dnsServer, OctetIpController::kNoPreset, this))
{
    for (const NetLink &l : links) {
        if (l.aId == device.id && l.aIface)
            m_cabled.insert(*l.aIface);
        if (l.bId == device.id && l.bIface)
            m_cabled.insert(*l.bIface);
    }
    m_dhcpEnabled = device.dhcp.enabled;
    m_dhcpIface = device.dhcp.ifaceIndex;
    watchForProblem({m_rangeStart, m_rangeEnd, m_dhcpGateway, m_dhcpDns});
}

QString InterfaceListEditor::problem() const
{
    LabelledInputs inputs;
    for (int i = 0; i < m_rows.size(); ++i) {
        const QString eth = QStringLiteral("eth") + QString::number(i);
        inputs.append({m_rows[i].address, {QStringLiteral("Die IP-Adresse von ") + eth, QStringLiteral("The IP address of ") + eth,
                                           QStringLiteral("La dirección IP de ") + eth}});
        inputs.append({m_rows[i].mask, {QStringLiteral("Die Subnetzmaske von ") + eth, QStringLiteral("The subnet mask of ") + eth,
                                        QStringLiteral("La máscara de subred de ") + eth}});
    }
    if (m_dhcpEnabled)
        inputs += dhcpInputs(m_rangeStart, m_rangeEnd, m_dhcpGateway, m_dhcpDns);
    return partlyTypedProblem(inputs);
}

OctetIpController::Preset InterfaceListEditor::addressPreset(int n) const
{
    return {192, 168, n + 1, m_lastPresetOctet};
}

void InterfaceListEditor::appendRow(const NetIface *iface, int origin)
{
    const int n = ifaceCount();
    auto *address = new OctetIpController(iface ? iface->ip : std::nullopt, addressPreset(n), this);
    auto *mask = new OctetIpController(iface ? iface->mask : std::nullopt, {255, 255, 255, 0}, this);
    m_rows.append(Row{address, mask, origin});
    watchForProblem({address, mask});
}

int InterfaceListEditor::dhcpIface() const
{
    return std::clamp(m_dhcpIface, 0, std::max(ifaceCount() - 1, 0));
}

OctetIpController *InterfaceListEditor::addressInput(int n) const
{
    return n >= 0 && n < ifaceCount() ? m_rows[n].address : nullptr;
}

OctetIpController *InterfaceListEditor::maskInput(int n) const
{
    return n >= 0 && n < ifaceCount() ? m_rows[n].mask : nullptr;
}

bool InterfaceListEditor::ifaceCabled(int n) const
{
    return n >= 0 && n < ifaceCount() && m_rows[n].origin >= 0 && m_cabled.contains(m_rows[n].origin);
}

void InterfaceListEditor::setDhcpEnabled(bool on)
{
    if (on == m_dhcpEnabled)
        return;
    m_dhcpEnabled = on;
    if (on)
        fillRangeFromIface(dhcpIface());
    Q_EMIT changed();
}

void InterfaceListEditor::selectEth(int n)
{
    m_selected = n;
    Q_EMIT changed();
    Q_EMIT highlightRequested(n);
}

void InterfaceListEditor::addIface()
{
    if (!canAddIface())
        return;
    appendRow(nullptr, -1);
    Q_EMIT changed();
}

bool InterfaceListEditor::removeIface(int n)
{
    if (!canRemoveIface() || n < 0 || n >= ifaceCount())
        return false;
    if (ifaceCabled(n)) {
        const QString eth = QStringLiteral("eth") + QString::number(n);
        ScreenSupport::toast(LocalizedText{QStringLiteral("%1 ist verkabelt – bitte zuerst das Kabel entfernen.").arg(eth),
                                           QStringLiteral("%1 is cabled – please remove the cable first.").arg(eth),
                                           QStringLiteral("%1 está cableada – quita primero el cable.").arg(eth)});
        return false;
    }
    const Row row = m_rows.takeAt(n);
    row.address->deleteLater();
    row.mask->deleteLater();
    const int m = ifaceCount();
    // Numbers above the removed interface move down with their interface.
    if (m_dhcpIface > n)
        --m_dhcpIface;
    if (m_selected > n)
        --m_selected;
    m_dhcpIface = std::clamp(m_dhcpIface, 0, std::max(m - 1, 0));
    m_selected = std::clamp(m_selected, 0, std::max(m - 1, 0));
    Q_EMIT changed();
    Q_EMIT highlightRequested(m_selected);
    return true;
}

void InterfaceListEditor::chooseDhcpIface(int n)
{
    selectEth(n);
    m_dhcpIface = n;
    fillRangeFromIface(n);
    Q_EMIT changed();
}

void InterfaceListEditor::fillRangeFromIface(int n)
{
    if (n < 0 || n >= ifaceCount())
        return;
    const auto ip = m_rows[n].address->tryParse();
    if (!ip)
        return;
    const uint32_t net = ip->value() & 0xFFFFFF00u;
    m_rangeStart->write(IPv4(net | 100u));
    m_rangeEnd->write(IPv4(net | 200u));
    if (m_dhcpDns->isEmpty())
        m_dhcpDns->write(*ip);
    Q_EMIT changed();
}

QList<NetIface> InterfaceListEditor::ifacesFor(const NetDevice &device) const
{
    QList<NetIface> out;
    for (const Row &row : m_rows) {
        NetIface iface;
        if (row.origin >= 0 && row.origin < device.ifaces.size())
            iface = device.ifaces[row.origin];
        iface.ip = row.address->tryParse();
        iface.mask = row.mask->tryParse();
        iface.mode = IpAssignmentMode::staticIp;
        out.append(iface);
    }
    return out;
}

void InterfaceListEditor::writeDhcp(NetDevice &device) const
{
    device.dhcp.enabled = m_dhcpEnabled;
    device.dhcp.ifaceIndex = std::clamp(m_dhcpIface, 0, std::max(int(device.ifaces.size()) - 1, 0));
    device.dhcp.rangeStart = m_rangeStart->tryParse();
    device.dhcp.rangeEnd = m_rangeEnd->tryParse();
    device.dhcp.gateway = m_dhcpGateway->tryParseIfFilled();
    device.dhcp.dnsServer = m_dhcpDns->tryParseIfFilled();
}

void InterfaceListEditor::remapCables(QList<NetLink> &links) const
{
    auto remap = [this](std::optional<int> &end) {
        if (!end)
            return;
        for (int i = 0; i < m_rows.size(); ++i) {
            if (m_rows[i].origin == *end) {
                end = i;
                return;
            }
        }
    };
    for (NetLink &l : links) {
        if (l.aId == m_deviceId)
            remap(l.aIface);
        if (l.bId == m_deviceId)
            remap(l.bIface);
    }
}
