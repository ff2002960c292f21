#pragma once

#include "device_editor.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

// The PC dialog's working copy: name, how the interface gets its address, the DNS server it
// asks, and the DHCP and DNS services it hosts.
class PcEditor : public DeviceEditor {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the network builder.")
    Q_PROPERTY(bool dhcpMode READ dhcpMode WRITE setDhcpMode NOTIFY changed)
    Q_PROPERTY(OctetIpController *addressInput READ addressInput CONSTANT)
    Q_PROPERTY(OctetIpController *maskInput READ maskInput CONSTANT)
    Q_PROPERTY(OctetIpController *gatewayInput READ gatewayInput CONSTANT)
    Q_PROPERTY(OctetIpController *dnsServerInput READ dnsServerInput CONSTANT)
    Q_PROPERTY(bool dhcpServerOn READ dhcpServerOn WRITE setDhcpServerOn NOTIFY changed)
    Q_PROPERTY(OctetIpController *rangeStartInput READ rangeStartInput CONSTANT)
    Q_PROPERTY(OctetIpController *rangeEndInput READ rangeEndInput CONSTANT)
    Q_PROPERTY(OctetIpController *dhcpGatewayInput READ dhcpGatewayInput CONSTANT)
    Q_PROPERTY(OctetIpController *dhcpDnsInput READ dhcpDnsInput CONSTANT)
    Q_PROPERTY(bool dnsInstalled READ dnsInstalled WRITE setDnsInstalled NOTIFY changed)
    Q_PROPERTY(QVariantList records READ recordsForQml NOTIFY changed)
    Q_PROPERTY(TextController *recordNameInput READ recordNameInput CONSTANT)
    Q_PROPERTY(OctetIpController *recordAddressInput READ recordAddressInput CONSTANT)
    Q_PROPERTY(TextController *lookupNameInput READ lookupNameInput CONSTANT)
    // The first interface as stored, for the DHCP-mode explanation.
    Q_PROPERTY(bool storedHasIp READ storedHasIp CONSTANT)
    Q_PROPERTY(bool storedHasMask READ storedHasMask CONSTANT)
    Q_PROPERTY(bool storedHasGateway READ storedHasGateway CONSTANT)
    Q_PROPERTY(QString storedSummary READ storedSummary CONSTANT)
    // The outcome of the last name lookup from this dialog.
    Q_PROPERTY(QString lookupMessage READ lookupMessage NOTIFY lookupChanged)
    Q_PROPERTY(bool lookupOk READ lookupOk NOTIFY lookupChanged)

public:
    struct LookupOutcome {
        bool ok = false;
        QString message;
    };
    // Looks a name up from this PC over the network with the dialog's values applied.
    using Lookup = std::function<LookupOutcome(const PcEditor &editor, const QString &hostName)>;

    PcEditor(const NetDevice &device, QObject *parent = nullptr);

    QString kind() const override { return QStringLiteral("pc"); }
    void apply(NetworkSaveDocument &doc) const override;
    QString problem() const override;
    // The same values written into one device.
    void applyTo(NetDevice &device) const;

    bool dhcpMode() const { return m_dhcpMode; }
    void setDhcpMode(bool dhcp);
    OctetIpController *addressInput() const { return m_address; }
    OctetIpController *maskInput() const { return m_mask; }
    OctetIpController *gatewayInput() const { return m_gateway; }
    OctetIpController *dnsServerInput() const { return m_dnsServer; }
    bool dhcpServerOn() const { return m_dhcpServerOn; }
    void setDhcpServerOn(bool on);
    OctetIpController *rangeStartInput() const { return m_rangeStart; }
    OctetIpController *rangeEndInput() const { return m_rangeEnd; }
    OctetIpController *dhcpGatewayInput() const { return m_dhcpGateway; }
    OctetIpController *dhcpDnsInput() const { return m_dhcpDns; }
    bool dnsInstalled() const { return m_dnsInstalled; }
    void setDnsInstalled(bool on);
    const QList<DnsRecord> &records() const { return m_records; }
    QVariantList recordsForQml() const;
    TextController *recordNameInput() const { return m_recordName; }
    OctetIpController *recordAddressInput() const { return m_recordAddress; }
    TextController *lookupNameInput() const { return m_lookupName; }
    bool storedHasIp() const { return m_stored.ip.has_value(); }
    bool storedHasMask() const { return m_stored.mask.has_value(); }
    bool storedHasGateway() const { return m_stored.gateway.has_value(); }
    QString storedSummary() const { return m_stored.summary(); }
    QString lookupMessage() const { return m_lookupMessage; }
    bool lookupOk() const { return m_lookupOk; }

    Q_INVOKABLE void fillDhcpRange();
    // False (with a notice) without a name or a complete address; a record of the same name in
    // any case is replaced, the new one goes last.
    Q_INVOKABLE bool addRecord();
    Q_INVOKABLE void removeRecord(int n);

    void setLookup(Lookup lookup) { m_lookup = std::move(lookup); }
    // Runs the name lookup from the dialog, which stays open with every edit.
    Q_INVOKABLE void runLookup();

Q_SIGNALS:
    void lookupChanged();

private:
    NetIface m_stored;
    bool m_dhcpMode = false;
    OctetIpController *m_address;
    OctetIpController *m_mask;
    OctetIpController *m_gateway;
    OctetIpController *m_dnsServer;
    bool m_dhcpServerOn = false;
    OctetIpController *m_rangeStart;
    OctetIpController *m_rangeEnd;
    OctetIpController *m_dhcpGateway;
    OctetIpController *m_dhcpDns;
    bool m_dnsInstalled = false;
    QList<DnsRecord> m_records;
    TextController *m_recordName;
    OctetIpController *m_recordAddress;
    TextController *m_lookupName;
    Lookup m_lookup;
    QString m_lookupMessage;
    bool m_lookupOk = false;
};
