#pragma once

#include "device_editor.h"

#include <QtQml/qqmlregistration.h>

// The switch and hub dialog's working copy: a management address in layer 2 (and for a hub),
// interfaces and a DHCP server in layer 3.
class SwitchEditor : public InterfaceListEditor {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the network builder.")
    Q_PROPERTY(bool isHub READ isHub CONSTANT)
    Q_PROPERTY(bool layer3 READ layer3 WRITE setLayer3 NOTIFY changed)
    Q_PROPERTY(int cableCount READ cableCount CONSTANT)

public:
    // The device as the opening left it (an interface at least, grown to its cables in layer 3).
    SwitchEditor(const NetDevice &device, const QList<NetLink> &links, QObject *parent = nullptr);

    QString kind() const override { return QStringLiteral("switch"); }
    void apply(NetworkSaveDocument &doc) const override;
    // A plain switch or hub writes no addresses.
    QString problem() const override { return m_layer3 ? InterfaceListEditor::problem() : QString(); }

    bool isHub() const { return m_isHub; }
    bool layer3() const { return m_layer3; }
    void setLayer3(bool on);
    int cableCount() const { return m_cableCount; }

    bool canRemoveIface() const override { return m_layer3 && InterfaceListEditor::canRemoveIface(); }
    void selectEth(int n) override;
    // Appends preset rows until there are `wanted`; never removes any.
    void ensureIfaceCtrls(int wanted);

private:
    bool m_isHub;
    bool m_layer3;
    int m_cableCount = 0;
};
