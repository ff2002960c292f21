#include "filter_rule_draft.h"

FilterRuleDraft::FilterRuleDraft(QObject *parent)
    : QObject(parent), m_src(new TextController(this)), m_dst(new TextController(this)), m_port(new TextController(this))
{
}

FilterRuleDraft *FilterRuleDraft::fromRule(const RouterFwRule &rule, QObject *parent)
{
    auto *d = new FilterRuleDraft(parent);
    d->m_allow = rule.allow;
    d->m_proto = rule.proto;
    d->m_src->setText(rule.src);
    d->m_dst->setText(rule.dst);
    d->m_port->setText(rule.port);
    return d;
}

FilterRuleDraft *FilterRuleDraft::preset(QObject *parent, bool allow, RouterFwProto proto, const QString &src,
                                         const QString &port)
{
    auto *d = new FilterRuleDraft(parent);
    d->m_allow = allow;
    d->m_proto = proto;
    d->m_src->setText(src);
    d->m_port->setText(port);
    return d;
}

RouterFwRule FilterRuleDraft::toRule() const
{
    return RouterFwRule{m_allow, m_proto, m_src->text(), m_dst->text(), m_port->text()};
}

void FilterRuleDraft::setAllow(bool allow)
{
    if (allow == m_allow)
        return;
    m_allow = allow;
    Q_EMIT changed();
}

void FilterRuleDraft::setProto(int proto)
{
    if (proto < int(RouterFwProto::any) || proto > int(RouterFwProto::udp) || proto == int(m_proto))
        return;
    m_proto = RouterFwProto(proto);
    Q_EMIT changed();
}
