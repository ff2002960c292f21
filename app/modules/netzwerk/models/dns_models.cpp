/*
 * Builds DNS exercises from a seeded random source and marks the answers. generate() draws a
 * domain, addresses and a question kind and then derives the zone's records from them;
 * expectedZone() reads the solution back from the same question, so marking needs no other state.
 * Zone answers are compared as normalized text, chain answers position by position against
 * solutionChain(). The name tables are indexed by enum value or by a drawn number, so their order
 * and length must agree with the enums and the nextInt() bounds.
 */
#include "modules/netzwerk/models/dns_models.h"

#include <QRegularExpression>
#include <QStringList>

#include <array>

namespace {

constexpr std::array<const char *, 5> kStepNames = {"clientResolver", "resolverRoot", "resolverTld", "resolverAuth",
                                                    "resolverClient"};
constexpr std::array<const char *, 7> kKindNames = {"a", "aaaa", "mx", "ns", "cname", "ptrHost", "ptrName"};
constexpr std::array<const char *, 6> kLabels = {"lager", "firma", "shop", "praxis", "buero", "werk"};
constexpr std::array<const char *, 4> kTlds = {"de", "com", "org", "net"};

} // namespace

QString DnsX::stepName(DnsChainStep step) { return QString::fromLatin1(kStepNames[size_t(step)]); }

std::optional<DnsChainStep> DnsX::stepFromName(const QString &name)
{
    // The loop index doubles as the enum value, which holds only while the table follows the
    // declared order of DnsChainStep. The match is exact and case-sensitive.
    for (size_t i = 0; i < kStepNames.size(); ++i) {
        if (name == QLatin1StringView(kStepNames[i]))
            return DnsChainStep(i);
    }
    return std::nullopt;
}

QString DnsX::zoneKindName(DnsZoneKind kind) { return QString::fromLatin1(kKindNames[size_t(kind)]); }

const QList<DnsChainStep> &DnsX::solutionChain()
{
    static const QList<DnsChainStep> chain = {DnsChainStep::clientResolver, DnsChainStep::resolverRoot,
                                              DnsChainStep::resolverTld, DnsChainStep::resolverAuth,
                                              DnsChainStep::resolverClient};
    return chain;
}

QString DnsQuestion::ptrName() const { return DnsExerciseGenerator::ipv4ToPtr(ipv4); }

QString DnsQuestion::expectedZone() const
{
    // Takes the first A record with this owner and does not follow a CNAME; the caller has to pick
    // the right name.
    const auto aOf = [this](const QString &name) -> std::optional<QString> {
        for (const DnsRr &rr : records) {
            if (rr.owner == name && rr.type == u"A")
                return rr.rdata;
        }
        return std::nullopt;
    };
    switch (zoneKind) {
    case DnsZoneKind::a: {
        const std::optional<QString> value =
            hasCname && host == u"www" ? aOf(shop()) : aOf(host + u'.' + zone());
        return value.value_or(ipv4);
    }
    case DnsZoneKind::aaaa:
        return ipv6;
    case DnsZoneKind::mx:
        return mail();
    case DnsZoneKind::ns:
        return ns1();
    case DnsZoneKind::cname:
    case DnsZoneKind::ptrHost:
        return shop();
    case DnsZoneKind::ptrName:
        return ptrName();
    }
    return ipv4;
}

QList<DnsChainStep> shuffledChain(SeededRandom &random)
{
    QList<DnsChainStep> order = DnsX::solutionChain();
    random.shuffle(order);
    // A shuffle can land on the solution itself. The five steps are distinct, so swapping the
    // first two is enough to make the order differ.
    if (order == DnsX::solutionChain())
        order.swapItemsAt(0, 1);
    return order;
}

DnsQuestion DnsExerciseGenerator::generate(SeededRandom &random)
{
    DnsQuestion q;
    q.label = QString::fromLatin1(kLabels[random.nextInt(6)]);
    q.tld = QString::fromLatin1(kTlds[random.nextInt(4)]);
    const QString n = QString::number(random.nextInt(250) + 2);
    q.ipv4 = QStringLiteral("192.0.2.") + n;
    q.ipv6 = QStringLiteral("2001:db8::") + n;
    q.hasCname = random.nextBool();
    q.ask = random.nextBool() ? DnsAsk::chain : DnsAsk::zone;
    QString candidate = QStringLiteral("shop");
    // The second draw happens only when hasCname is true. Swapping the operands would consume an
    // extra number and change everything a stored seed yields after it.
    if (q.hasCname && random.nextBool())
        candidate = QStringLiteral("www");
    q.zoneKind = DnsZoneKind(random.nextInt(7));
    // A cname question needs a CNAME record. Without one it becomes an A question, and this must
    // happen before the switch so that the host is chosen for the final kind.
    if (q.zoneKind == DnsZoneKind::cname && !q.hasCname)
        q.zoneKind = DnsZoneKind::a;
    switch (q.zoneKind) {
    case DnsZoneKind::cname:
        q.host = QStringLiteral("www");
        break;
    case DnsZoneKind::aaaa:
    case DnsZoneKind::ptrHost:
    case DnsZoneKind::ptrName:
        q.host = QStringLiteral("shop");
        break;
    case DnsZoneKind::mx:
    case DnsZoneKind::ns:
        q.host = q.label;
        break;
    case DnsZoneKind::a:
        q.host = candidate;
        break;
    }
    // Chain questions replace the host chosen above. With a CNAME, shop remains only if both draws
    // come out false; without one, a single draw decides.
    if (q.ask == DnsAsk::chain) {
        QString host = QStringLiteral("shop");
        if (q.hasCname && random.nextBool())
            host = QStringLiteral("www");
        if (host == u"shop" && random.nextBool())
            host = QStringLiteral("www");
        q.host = host;
    }
    // Filled last, because the owner names and data derive from label, tld and the addresses. The
    // www entry is either a CNAME or an A record, since an alias may not carry other data beside
    // it.
    q.records = {
        {q.zone(), QStringLiteral("NS"), q.ns1()},
        {q.ns1(), QStringLiteral("A"), QStringLiteral("192.0.2.10")},
        {q.zone(), QStringLiteral("MX"), QStringLiteral("10 ") + q.mail()},
        {q.mail(), QStringLiteral("A"), QStringLiteral("192.0.2.30")},
        {q.shop(), QStringLiteral("A"), q.ipv4},
        {q.shop(), QStringLiteral("AAAA"), q.ipv6},
        {q.ptrName(), QStringLiteral("PTR"), q.shop()},
        q.hasCname ? DnsRr{q.www(), QStringLiteral("CNAME"), q.shop()} : DnsRr{q.www(), QStringLiteral("A"), q.ipv4},
    };
    return q;
}

QString DnsExerciseGenerator::ipv4ToPtr(const QString &ipv4)
{
    const QStringList parts = ipv4.split(u'.');
    if (parts.size() < 4)
        return ipv4 + QStringLiteral(".in-addr.arpa");
    return parts.at(3) + u'.' + parts.at(2) + u'.' + parts.at(1) + u'.' + parts.at(0) + QStringLiteral(".in-addr.arpa");
}

QString DnsExerciseGenerator::normalize(const QString &text)
{
    QString t = text.trimmed().toLower();
    // Drops one root dot, so shop.firma.de. and shop.firma.de compare equal.
    if (t.endsWith(u'.'))
        t.chop(1);
    static const QRegularExpression spaces(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    t.replace(spaces, QStringLiteral(" "));
    return t;
}

DnsCheckResult DnsExerciseGenerator::checkZone(const DnsQuestion &question, const QString &answer)
{
    DnsCheckResult r;
    const QString a = normalize(answer);
    r.ok = a == normalize(question.expectedZone());
    // The MX record's data carries the preference, while expectedZone() gives just the host. Both
    // mail.firma.de and 10 mail.firma.de therefore count, but 20 mail.firma.de does not.
    if (question.zoneKind == DnsZoneKind::mx) {
        const QString mail = normalize(question.mail());
        r.ok = r.ok || a == mail || a == QStringLiteral("10 ") + mail;
    }
    r.expected = question.expectedZone();
    return r;
}

DnsCheckResult DnsExerciseGenerator::checkChain(const DnsQuestion &, const QList<DnsChainStep> &order)
{
    DnsCheckResult r;
    const QList<DnsChainStep> &solution = DnsX::solutionChain();
    for (int i = 0; i < 5; ++i) {
        if (i >= order.size() || order.at(i) != solution.at(i))
            r.wrongSteps.insert(i);
    }
    // The loop above looks at five positions only, so a longer list with a correct start would
    // pass. Any other length marks every position wrong.
    if (order.size() != 5) {
        for (int i = 0; i < 5; ++i)
            r.wrongSteps.insert(i);
    }
    r.ok = r.wrongSteps.isEmpty();
    QStringList names;
    for (DnsChainStep s : solution)
        names.append(DnsX::stepName(s));
    r.expected = names.join(QStringLiteral(" → "));
    return r;
}
