#pragma once

#include "device_editor.h"
#include "filter_rule_draft.h"

#include <QtQml/qqmlregistration.h>

// The router dialog's working copy: name, interfaces, DHCP server and packet filter.
class RouterEditor : public InterfaceListEditor {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the network builder.")
    Q_PROPERTY(bool filterEnabled READ filterEnabled WRITE setFilterEnabled NOTIFY changed)
    Q_PROPERTY(bool defaultAllow READ defaultAllow WRITE setDefaultAllow NOTIFY changed)
    Q_PROPERTY(int ruleCount READ ruleCount NOTIFY changed)

public:
    // The device as the opening left it (interfaces grown to its cables).
    RouterEditor(const NetDevice &device, const QList<NetLink> &links, QObject *parent = nullptr);

    QString kind() const override { return QStringLiteral("router"); }
    void apply(NetworkSaveDocument &doc) const override;

    bool filterEnabled() const { return m_filterEnabled; }
    void setFilterEnabled(bool on);
    bool defaultAllow() const { return m_defaultAllow; }
    void setDefaultAllow(bool allow);
    int ruleCount() const { return int(m_rules.size()); }
    Q_INVOKABLE FilterRuleDraft *rule(int n) const;

    // The preset chips, in their order: block ICMP, allow ICMP, block HTTP, allow HTTPS, allow LAN.
    // Each inserts its rule at the top.
    Q_INVOKABLE void applyPreset(int preset);
    Q_INVOKABLE void addRule();
    Q_INVOKABLE void removeRule(int n);

private:
    void adopt(FilterRuleDraft *draft);

    bool m_filterEnabled = false;
    bool m_defaultAllow = true;
    QList<FilterRuleDraft *> m_rules;
};
