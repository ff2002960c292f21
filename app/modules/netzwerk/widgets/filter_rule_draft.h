#pragma once

#include "modules/netzwerk/models/network_models.h"
#include "widgets/text_controller.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The editable copy of one packet-filter rule. Its texts are kept exactly as typed.
class FilterRuleDraft : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the router editor.")
    Q_PROPERTY(bool allow READ allow WRITE setAllow NOTIFY changed)
    // RouterFwProto as an int: any, icmp, tcp, udp.
    Q_PROPERTY(int proto READ proto WRITE setProto NOTIFY changed)
    Q_PROPERTY(bool showsPort READ showsPort NOTIFY changed)
    Q_PROPERTY(TextController *sourceInput READ sourceInput CONSTANT)
    Q_PROPERTY(TextController *destinationInput READ destinationInput CONSTANT)
    Q_PROPERTY(TextController *portInput READ portInput CONSTANT)

public:
    explicit FilterRuleDraft(QObject *parent = nullptr);

    static FilterRuleDraft *fromRule(const RouterFwRule &rule, QObject *parent);
    static FilterRuleDraft *preset(QObject *parent, bool allow = true, RouterFwProto proto = RouterFwProto::any,
                                   const QString &src = {}, const QString &port = {});
    RouterFwRule toRule() const;

    bool allow() const { return m_allow; }
    void setAllow(bool allow);
    int proto() const { return int(m_proto); }
    void setProto(int proto);
    bool showsPort() const { return m_proto == RouterFwProto::tcp || m_proto == RouterFwProto::udp; }
    TextController *sourceInput() const { return m_src; }
    TextController *destinationInput() const { return m_dst; }
    TextController *portInput() const { return m_port; }

Q_SIGNALS:
    void changed();

private:
    bool m_allow = true;
    RouterFwProto m_proto = RouterFwProto::any;
    TextController *m_src;
    TextController *m_dst;
    TextController *m_port;
};
