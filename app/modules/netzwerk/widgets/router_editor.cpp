/*
 * Edits a router's interfaces, DHCP server and packet filter as drafts and writes them into the
 * document in apply(). Interface rows and cable mapping come from InterfaceListEditor; this class
 * adds the filter switches and an ordered list of rule drafts. Each draft passes through adopt(),
 * so an edit inside one rule reaches the dialog as the editor's own `changed`.
 */
#include "router_editor.h"

RouterEditor::RouterEditor(const NetDevice &device, const QList<NetLink> &links, QObject *parent)
    : InterfaceListEditor(device, links, std::nullopt, parent)
{
    for (int i = 0; i < device.ifaces.size(); ++i)
        appendRow(&device.ifaces[i], i);
    m_filterEnabled = device.firewall.enabled;
    m_defaultAllow = device.firewall.defaultAllow;
    for (const RouterFwRule &r : device.firewall.rules)
        adopt(FilterRuleDraft::fromRule(r, this));
}

// Emits nothing itself: the constructor has no listeners yet, and the other callers signal once
// the list is in its final order.
void RouterEditor::adopt(FilterRuleDraft *draft)
{
    connect(draft, &FilterRuleDraft::changed, this, &DeviceEditor::changed);
    m_rules.append(draft);
}

void RouterEditor::setFilterEnabled(bool on)
{
    if (on == m_filterEnabled)
        return;
    m_filterEnabled = on;
    Q_EMIT changed();
}

void RouterEditor::setDefaultAllow(bool allow)
{
    if (allow == m_defaultAllow)
        return;
    m_defaultAllow = allow;
    Q_EMIT changed();
}

// Null for an index outside the list, so a QML delegate that outlives its row gets null and no
// invalid access.
FilterRuleDraft *RouterEditor::rule(int n) const
{
    return n >= 0 && n < m_rules.size() ? m_rules[n] : nullptr;
}

// An unknown number returns before a draft is made, so neither the list nor the signal is touched.
void RouterEditor::applyPreset(int preset)
{
    FilterRuleDraft *d = nullptr;
    switch (preset) {
    case 0: d = FilterRuleDraft::preset(this, false, RouterFwProto::icmp); break;
    case 1: d = FilterRuleDraft::preset(this, true, RouterFwProto::icmp); break;
    case 2: d = FilterRuleDraft::preset(this, false, RouterFwProto::tcp, {}, QStringLiteral("80")); break;
    case 3: d = FilterRuleDraft::preset(this, true, RouterFwProto::tcp, {}, QStringLiteral("443")); break;
    case 4: d = FilterRuleDraft::preset(this, true, RouterFwProto::any, QStringLiteral("192.168.1.0/24")); break;
    default: return;
    }
    adopt(d);
    // adopt() appends, so the new rule is moved to the front: with rules A and B, preset 0 gives
    // block ICMP, A, B. addRule() leaves its rule at the end.
    m_rules.move(m_rules.size() - 1, 0);
    Q_EMIT changed();
}

void RouterEditor::addRule()
{
    adopt(FilterRuleDraft::preset(this));
    Q_EMIT changed();
}

void RouterEditor::removeRule(int n)
{
    if (n < 0 || n >= m_rules.size())
        return;
    // deleteLater() waits for the event loop, as QML may still be using the draft while this call
    // runs.
    m_rules.takeAt(n)->deleteLater();
    Q_EMIT changed();
}

void RouterEditor::apply(NetworkSaveDocument &doc) const
{
    NetDevice *d = doc.devices.find(m_deviceId);
    if (!d)
        return;
    d->name = nameFor(*d);
    d->ifaces = ifacesFor(*d);
    writeDhcp(*d);
    d->firewall.enabled = m_filterEnabled;
    d->firewall.defaultAllow = m_defaultAllow;
    // The stored rules are rebuilt from the drafts in list order, so removed and reordered rules
    // need no matching against the old ones.
    d->firewall.rules.clear();
    for (const FilterRuleDraft *r : m_rules)
        d->firewall.rules.append(r->toRule());
    // Changes the document's links and not the device, so cables follow the edited interface list
    // within the same save.
    remapCables(doc.links);
}
