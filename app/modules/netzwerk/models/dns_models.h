#pragma once

#include "utils/seeded_random.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

enum class DnsAsk { zone, chain };

// The order is the order of the generator's draw.
enum class DnsZoneKind { a, aaaa, mx, ns, cname, ptrHost, ptrName };

// Declared order is the solution order; the value names are stored in exam answers.
enum class DnsChainStep { clientResolver, resolverRoot, resolverTld, resolverAuth, resolverClient };

namespace DnsX {
QString stepName(DnsChainStep step);
std::optional<DnsChainStep> stepFromName(const QString &name);
QString zoneKindName(DnsZoneKind kind);
const QList<DnsChainStep> &solutionChain();
} // namespace DnsX

struct DnsRr {
    QString owner;
    QString type;
    QString rdata;
    bool operator==(const DnsRr &) const = default;
};

struct DnsQuestion {
    DnsAsk ask = DnsAsk::zone;
    QString host;
    QString label;
    QString tld;
    QString ipv4;
    QString ipv6;
    bool hasCname = false;
    DnsZoneKind zoneKind = DnsZoneKind::a;
    QList<DnsRr> records;

    QString zone() const { return label + u'.' + tld; }
    QString fqdn() const { return host + u'.' + zone(); }
    QString www() const { return QStringLiteral("www.") + zone(); }
    QString mail() const { return QStringLiteral("mail.") + zone(); }
    QString shop() const { return QStringLiteral("shop.") + zone(); }
    QString ns1() const { return QStringLiteral("ns1.") + zone(); }
    QString ptrName() const;
    QString expectedZone() const;
    bool operator==(const DnsQuestion &) const = default;
};

struct DnsCheckResult {
    bool ok = false;
    QString expected;
    QSet<int> wrongSteps;
};

// The five steps in an order that is never the solution order.
QList<DnsChainStep> shuffledChain(SeededRandom &random);

// Draw order and bounds are frozen: exams regenerate questions from stored seeds.
class DnsExerciseGenerator {
public:
    static DnsQuestion generate(SeededRandom &random);
    static QString ipv4ToPtr(const QString &ipv4);
    static QString normalize(const QString &text);
    static DnsCheckResult checkZone(const DnsQuestion &question, const QString &answer);
    static DnsCheckResult checkChain(const DnsQuestion &question, const QList<DnsChainStep> &order);
};
