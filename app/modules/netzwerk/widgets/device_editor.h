#pragma once

#include "modules/netzwerk/models/network_models.h"
#include "octet_ip_field.h"
#include "l10n/localized_text.h"
#include "widgets/text_controller.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The working copy of one device dialog. It is made when the dialog opens and written into the
// device only by apply(); cancelling just drops it.
class DeviceEditor : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString kind READ kind CONSTANT)
    Q_PROPERTY(QString deviceId READ deviceId CONSTANT)
    Q_PROPERTY(TextController *nameInput READ nameInput CONSTANT)
    // Why the last Save was refused, until the inputs no longer give a reason; empty otherwise.
    Q_PROPERTY(QString saveProblem READ saveProblem NOTIFY saveProblemChanged)

public:
    DeviceEditor(const NetDevice &device, QObject *parent);

    // "router", "switch" or "pc": which dialog shows this copy.
    virtual QString kind() const = 0;
    QString deviceId() const { return m_deviceId; }
    TextController *nameInput() const { return m_name; }

    // Writes the copy into its device of the document (nothing when the device is gone).
    virtual void apply(NetworkSaveDocument &doc) const = 0;
    // Why the copy cannot be saved as it stands (a partly typed address, in the active
    // language); empty when it can.
    virtual QString problem() const { return {}; }
    QString saveProblem() const { return m_saveProblem; }
    // A refused Save: the dialog shows the reason and stays open.
    void refuseSave();

Q_SIGNALS:
    void saveProblemChanged();
    // The dialog shows the copy anew.
    void changed();
    // The canvas marks interface n of this device; a negative n removes the mark.
    void highlightRequested(int iface);

protected:
    // The trimmed name, or the old one when that is blank.
    QString nameFor(const NetDevice &device) const;
    // The inputs Save reads: once a Save was refused, each edit asks again whether the reason
    // still holds.
    void watchForProblem(const QList<OctetIpController *> &inputs);
    using LabelledInputs = QList<std::pair<OctetIpController *, LocalizedText>>;
    // The reason for a partly typed input among the labelled ones, or empty.
    static QString partlyTypedProblem(const LabelledInputs &inputs);
    // The four inputs of a DHCP server, labelled as its fields are.
    static LabelledInputs dhcpInputs(OctetIpController *rangeStart, OctetIpController *rangeEnd, OctetIpController *gateway,
                                     OctetIpController *dns);

    QString m_deviceId;
    TextController *m_name;
    QString m_saveProblem;
};

// The interface list and DHCP server of a routing device (a router or a layer-3 switch).
// Removing an interface that a cable uses is refused; the numbers above a removed one move
// down, and so do this device's cable ends when the copy is applied.
class InterfaceListEditor : public DeviceEditor {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int ifaceCount READ ifaceCount NOTIFY changed)
    Q_PROPERTY(int selectedIface READ selectedIface NOTIFY changed)
    Q_PROPERTY(bool canAddIface READ canAddIface NOTIFY changed)
    Q_PROPERTY(bool canRemoveIface READ canRemoveIface NOTIFY changed)
    Q_PROPERTY(bool dhcpEnabled READ dhcpEnabled WRITE setDhcpEnabled NOTIFY changed)
    Q_PROPERTY(int dhcpIface READ dhcpIface NOTIFY changed)
    Q_PROPERTY(OctetIpController *rangeStartInput READ rangeStartInput CONSTANT)
    Q_PROPERTY(OctetIpController *rangeEndInput READ rangeEndInput CONSTANT)
    Q_PROPERTY(OctetIpController *dhcpGatewayInput READ dhcpGatewayInput CONSTANT)
    Q_PROPERTY(OctetIpController *dhcpDnsInput READ dhcpDnsInput CONSTANT)

public:
    static constexpr int kMaxIfaces = 8;
    static constexpr int kMinIfaces = 2;

    int ifaceCount() const { return int(m_rows.size()); }
    int selectedIface() const { return m_selected; }
    virtual bool canAddIface() const { return ifaceCount() < kMaxIfaces; }
    virtual bool canRemoveIface() const { return ifaceCount() > kMinIfaces; }
    bool dhcpEnabled() const { return m_dhcpEnabled; }
    void setDhcpEnabled(bool on);
    int dhcpIface() const;
    OctetIpController *rangeStartInput() const { return m_rangeStart; }
    OctetIpController *rangeEndInput() const { return m_rangeEnd; }
    OctetIpController *dhcpGatewayInput() const { return m_dhcpGateway; }
    OctetIpController *dhcpDnsInput() const { return m_dhcpDns; }

    Q_INVOKABLE OctetIpController *addressInput(int n) const;
    Q_INVOKABLE OctetIpController *maskInput(int n) const;
    // Whether a cable of this device uses the interface shown in row n.
    Q_INVOKABLE bool ifaceCabled(int n) const;

    Q_INVOKABLE virtual void selectEth(int n);
    Q_INVOKABLE void addIface();
    // False (with a notice) when a cable uses that interface.
    Q_INVOKABLE bool removeIface(int n);
    Q_INVOKABLE void chooseDhcpIface(int n);
    Q_INVOKABLE void fillRangeFromIface(int n);

    // A partly typed address or mask of an interface, or of the DHCP server while it is on.
    QString problem() const override;

protected:
    struct Row {
        OctetIpController *address;
        OctetIpController *mask;
        // The stored interface this row edits; -1 for one added in the dialog.
        int origin;
    };

    InterfaceListEditor(const NetDevice &device, const QList<NetLink> &links, std::optional<int> lastPresetOctet,
                        QObject *parent);

    OctetIpController::Preset addressPreset(int n) const;
    void appendRow(const NetIface *iface, int origin);
    // The interface list of the device as the rows say, keeping what the dialog does not edit.
    QList<NetIface> ifacesFor(const NetDevice &device) const;
    void writeDhcp(NetDevice &device) const;
    // Cable ends at this device follow their interface to its new row.
    void remapCables(QList<NetLink> &links) const;

    std::optional<int> m_lastPresetOctet;
    QList<Row> m_rows;
    QSet<int> m_cabled;
    int m_selected = 0;
    bool m_dhcpEnabled = false;
    int m_dhcpIface = 0;
    OctetIpController *m_rangeStart;
    OctetIpController *m_rangeEnd;
    OctetIpController *m_dhcpGateway;
    OctetIpController *m_dhcpDns;
};

// The fixed colours of the device dialogs: the builder's accent, the octet boxes and the
// interface palette that the canvas shares.
class DeviceEditorStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QColor danger READ danger CONSTANT)
    Q_PROPERTY(QColor lookupOk READ lookupOk CONSTANT)
    Q_PROPERTY(QColor lookupFailed READ lookupFailed CONSTANT)

public:
    explicit DeviceEditorStyle(QObject *parent = nullptr) : QObject(parent) {}

    static QColor accent() { return QColor(0xFF0091FCu); }
    static QColor danger() { return QColor(0xFFE53935u); }
    static QColor lookupOk() { return QColor(0xFF2E7D32u); }
    static QColor lookupFailed() { return QColor(0xFFC62828u); }
    Q_INVOKABLE QColor ifaceColor(int index) const { return QColor::fromRgba(netIfaceColor(index)); }
    Q_INVOKABLE QColor boxFill(bool dark) const { return dark ? QColor(0xFF2A2A2Au) : QColor(0xFFF5F8FCu); }
    Q_INVOKABLE QColor boxBorder(bool dark) const { return dark ? QColor(0xFF555555u) : QColor(0xFF9E9E9Eu); }
};
