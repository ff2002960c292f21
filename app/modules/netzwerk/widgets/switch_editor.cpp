/*
 * Fills an editable set of interface rows from a switch or hub, lets the dialog move a switch
 * between layer 2 and layer 3, and writes the result back to the save document. Edits stay in the
 * rows and members until apply() runs, which looks the device up again by its id. Turning layer 3
 * on grows the rows to fit the cables, and turning it off keeps them but drops DHCP. A hub is
 * fixed in layer 2 from construction on.
 */
#include "switch_editor.h"

#include <algorithm>

namespace {

// Counts the links that touch the device at either end. A link with both ends on the same device
// counts once, because the two tests are joined by "or" inside one predicate.
int cablesAt(const QString &id, const QList<NetLink> &links)
{
    return int(std::count_if(links.begin(), links.end(), [&](const NetLink &l) { return l.aId == id || l.bId == id; }));
}

} // namespace

// m_layer3 is computed from m_isHub, so m_isHub has to stay declared before it in the class:
// members are initialised in declaration order. A hub ends up with m_layer3 false even if its
// stored switchLayer is l3.
SwitchEditor::SwitchEditor(const NetDevice &device, const QList<NetLink> &links, QObject *parent)
    : InterfaceListEditor(device, links, 1, parent),
      m_isHub(device.type == NetDeviceType::hub),
      m_layer3(!m_isHub && device.switchLayer == SwitchLayerMode::l3),
      m_cableCount(cablesAt(device.id, links))
{
    // Each row gets its interface's index in the device; rows without a stored interface get
    // nullptr and -1 instead.
    for (int i = 0; i < device.ifaces.size(); ++i)
        appendRow(&device.ifaces[i], i);
    // A device stored without interfaces still gets one row, so there is a first row for the layer
    // 2 address.
    if (m_rows.isEmpty())
        appendRow(nullptr, -1);
    // Done in the body, after the base constructor has run, so it overrides whatever DHCP state
    // that one left.
    if (m_isHub)
        m_dhcpEnabled = false;
}

// Emits changed() even when no row was needed; setLayer3(true) relies on this to announce the new
// layer.
void SwitchEditor::ensureIfaceCtrls(int wanted)
{
    while (ifaceCount() < wanted)
        appendRow(nullptr, -1);
    Q_EMIT changed();
}

// Repeating the current value does nothing and emits nothing. For a hub every call is ignored, so
// m_layer3 stays false.
void SwitchEditor::setLayer3(bool on)
{
    if (m_isHub || on == m_layer3)
        return;
    // Has to be set before selectEth() below, whose override returns at once while m_layer3 is
    // false.
    m_layer3 = on;
    // The rows are kept, so switching back to layer 3 finds the same entries, but DHCP stays off
    // until it is enabled again.
    if (!on) {
        m_dhcpEnabled = false;
        Q_EMIT changed();
        Q_EMIT highlightRequested(-1);
        return;
    }
    // The larger of the two numbers wins: with five cables and a minimum no larger than that, a
    // single existing row is joined by four more.
    ensureIfaceCtrls(std::max(m_cableCount, kMinIfaces));
    m_dhcpIface = dhcpIface();
    // The inner max keeps the upper bound at 0 or above, since std::clamp requires it not to be
    // below the lower bound. With four rows a selection of 3 stays 3, and one of 6 becomes 3.
    selectEth(std::clamp(m_selected, 0, std::max(ifaceCount() - 1, 0)));
}

// In layer 2 a selection request is dropped without a signal.
void SwitchEditor::selectEth(int n)
{
    if (!m_layer3)
        return;
    InterfaceListEditor::selectEth(n);
}

void SwitchEditor::apply(NetworkSaveDocument &doc) const
{
    // If the device is no longer in the document, nothing at all is written.
    NetDevice *d = doc.devices.find(m_deviceId);
    if (!d)
        return;
    d->name = nameFor(*d);
    if (!m_isHub)
        d->switchLayer = m_layer3 ? SwitchLayerMode::l3 : SwitchLayerMode::l2;
    // Asked of the document's device after its layer has been written above, so the branch follows
    // the new layer and not the one stored before.
    if (d->isL3Switch()) {
        d->ifaces = ifacesFor(*d);
        d->ensureRouteIfaces(std::max(int(d->ifaces.size()), kMinIfaces));
        writeDhcp(*d);
        remapCables(doc.links);
    } else {
        // Starts from a copy of the stored first interface so that its fields not set below
        // survive. The list is then replaced by this single entry, which drops further interfaces
        // left over from layer 3.
        NetIface first = d->ifaces.isEmpty() ? NetIface{} : d->ifaces.first();
        first.ip = m_rows.isEmpty() ? std::nullopt : m_rows.first().address->tryParse();
        first.mask = m_rows.isEmpty() ? std::nullopt : m_rows.first().mask->tryParse();
        first.mode = IpAssignmentMode::staticIp;
        d->ifaces = {first};
        d->dhcp.enabled = false;
    }
}
