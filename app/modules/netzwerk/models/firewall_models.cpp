/*
 * Builds firewall exercises from a seeded random source and marks them. A question holds
 * endpoints, an ordered rule list, the policy that describes it and four sample packets. Rules
 * refer to endpoints by key, and matchIndex() resolves the keys and finds the first rule that
 * fits. generate() completes the rules before it evaluates the packets, because their verdicts
 * come from that same matching. checkRules() derives the expected cells from the rules, while
 * checkPackets() compares against the stored verdicts.
 */
#include "modules/netzwerk/models/firewall_models.h"

#include <QMap>

#include <array>

namespace {

// Indexed by the value of FwField. The names also form the second half of the cell keys, which
// checkRules() turns back into fields.
constexpr std::array<const char *, 5> kFieldNames = {"src", "dst", "proto", "port", "action"};

const QString kAny = QStringLiteral("any");

FwEndpoint endpoint(const QString &ip, int prefix, const char *label)
{
    return {ip, prefix, QString::fromLatin1(label)};
}

bool matches(const FwEndpoint &ep, quint32 address)
{
    if (ep.prefix <= 0)
        return true;
    const quint32 mask = ep.prefix >= 32 ? 0xFFFFFFFFu : quint32(0xFFFFFFFFull << (32 - ep.prefix));
    return (mask & ep.addr()) == (mask & address);
}

} // namespace

QString FwX::fieldName(FwField field) { return QString::fromLatin1(kFieldNames[size_t(field)]); }

std::optional<FwField> FwX::fieldFromName(const QString &name)
{
    for (size_t i = 0; i < kFieldNames.size(); ++i) {
        if (name == QLatin1StringView(kFieldNames[i]))
            return FwField(i);
    }
    return std::nullopt;
}

const QList<FwField> &FwX::allFields()
{
    static const QList<FwField> fields = {FwField::src, FwField::dst, FwField::proto, FwField::port, FwField::action};
    return fields;
}

quint32 parseIpv4(const QString &text)
{
    const QStringList parts = text.trimmed().split(u'.');
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | (parts.value(i).toUInt() & 0xFF);
    return value;
}

QString FwEndpoint::display() const
{
    if (prefix <= 0)
        return label;
    if (prefix >= 32)
        return label + u' ' + ip;
    return label + u' ' + ip + u'/' + QString::number(prefix);
}

// The pointer refers into the given list and holds only while that list exists unchanged; an
// unknown key gives null.
const FwEndpoint *fwEndpoint(const FwEndpoints &endpoints, const QString &key)
{
    for (const auto &[k, ep] : endpoints) {
        if (k == key)
            return &ep;
    }
    return nullptr;
}

QString FwQuestion::cellKey(int rule, FwField field) { return QString::number(rule) + u':' + FwX::fieldName(field); }

QString FwQuestion::expectedText(const FwRule &rule, FwField field)
{
    switch (field) {
    case FwField::src:
        return rule.src;
    case FwField::dst:
        return rule.dst;
    case FwField::proto:
        return rule.proto;
    case FwField::port:
        return rule.port;
    case FwField::action:
        return rule.allow ? QStringLiteral("allow") : QStringLiteral("deny");
    }
    return {};
}

int FwExerciseGenerator::matchIndex(const FwEndpoints &endpoints, const QList<FwRule> &rules, const QString &src,
                                    const QString &dst, int port)
{
    const quint32 srcAddr = parseIpv4(src);
    const quint32 dstAddr = parseIpv4(dst);
    for (int i = 0; i < rules.size(); ++i) {
        const FwRule &r = rules.at(i);
        const FwEndpoint *s = fwEndpoint(endpoints, r.src);
        const FwEndpoint *d = fwEndpoint(endpoints, r.dst);
        // A rule whose key is not among the endpoints is skipped, so it can neither allow nor deny
        // anything.
        if (!s || !d || !matches(*s, srcAddr) || !matches(*d, dstAddr))
            continue;
        // The packets are TCP: "any" only written exactly so, the protocol in any case.
        if (r.proto != kAny && r.proto.toUpper() != u"TCP")
            continue;
        // Ports are compared as text, so a rule must write them without leading zeros.
        if (r.port != kAny && r.port != QString::number(port))
            continue;
        return i;
    }
    return -1;
}

FwPacket FwExerciseGenerator::evaluate(const FwEndpoints &endpoints, const QList<FwRule> &rules, const QString &src,
                                       const QString &dst, int port)
{
    const int index = matchIndex(endpoints, rules, src, dst, port);
    // The index is tested before the rule is read, so -1 never reaches at() and a packet without a
    // match is denied.
    return {src, dst, QStringLiteral("TCP"), port, index >= 0 && rules.at(index).allow, index};
}

FwQuestion FwExerciseGenerator::generate(SeededRandom &random)
{
    const int l = int(random.nextInt(30)) + 10;
    // The LAN octet runs from 10 to 39 and the DMZ octet from 50 to 79, so the two networks never
    // coincide.
    const int d = l + 40;
    const int e = int(random.nextInt(200)) + 20;
    const bool https = random.nextBool();
    // Without HTTPS, HTTP is forced on without a draw, so there is always at least one web rule.
    const bool http = https ? random.nextBool() : true;
    const bool mail = random.nextInt(100) < 40;
    const bool ssh = random.nextInt(100) < 55;
    const bool dns = random.nextInt(100) < 30;

    const QString lanBase = QStringLiteral("192.168.") + QString::number(l);
    const QString dmzBase = QStringLiteral("192.168.") + QString::number(d);
    const QString external = QStringLiteral("203.0.113.") + QString::number(e);

    FwQuestion q;
    q.endpoints = {
        {QStringLiteral("any"), endpoint(QStringLiteral("0.0.0.0"), 0, "any")},
        {QStringLiteral("lan"), endpoint(lanBase + QStringLiteral(".0"), 24, "LAN")},
        {QStringLiteral("dmz"), endpoint(dmzBase + QStringLiteral(".0"), 24, "DMZ")},
        {QStringLiteral("web"), endpoint(dmzBase + QStringLiteral(".10"), 32, "Web")},
        {QStringLiteral("mail"), endpoint(dmzBase + QStringLiteral(".20"), 32, "Mail")},
        {QStringLiteral("admin"), endpoint(lanBase + QStringLiteral(".20"), 32, "Admin")},
        {QStringLiteral("client"), endpoint(lanBase + QStringLiteral(".30"), 32, "Client")},
    };
    // Dereferences the lookup directly, so it may be called only with keys from the list above.
    const auto ip = [&q](const char *key) { return fwEndpoint(q.endpoints, QString::fromLatin1(key))->ip; };
    const QString lanDisplay = fwEndpoint(q.endpoints, QStringLiteral("lan"))->display();
    const auto rule = [](const char *src, const char *dst, const char *proto, const char *port, bool allow) {
        return FwRule{QString::fromLatin1(src), QString::fromLatin1(dst), QString::fromLatin1(proto),
                      QString::fromLatin1(port), allow};
    };

    // The first match decides, so the order of the appends is part of the solution: single
    // services first, then the broad LAN rule, and the general deny last.
    if (ssh) {
        q.rules.append(rule("admin", "web", "TCP", "22", true));
        q.policy.append({QStringLiteral("ssh"), ip("admin"), ip("web")});
    }
    if (https)
        q.rules.append(rule("any", "web", "TCP", "443", true));
    if (http)
        q.rules.append(rule("any", "web", "TCP", "80", true));
    // The policy names 80 before 443, although the 443 rule stands first.
    QStringList ports;
    if (http)
        ports.append(QStringLiteral("80"));
    if (https)
        ports.append(QStringLiteral("443"));
    q.policy.append({QStringLiteral("web"), ip("web"), ports.join(QStringLiteral(", "))});
    if (mail) {
        q.rules.append(rule("any", "mail", "TCP", "25", true));
        q.policy.append({QStringLiteral("mail"), ip("mail"), {}});
    }
    if (dns) {
        q.rules.append(rule("lan", "any", "UDP", "53", true));
        q.policy.append({QStringLiteral("dns"), lanDisplay, {}});
    }
    q.rules.append(rule("lan", "any", "any", "any", true));
    q.policy.append({QStringLiteral("lanOut"), lanDisplay, {}});
    // These two requirements share the closing deny rule. Traffic from the DMZ to the LAN fits
    // none of the allow rules and falls through to it.
    q.policy.append({QStringLiteral("noDmzLan"), {}, {}});
    q.policy.append({QStringLiteral("denyAll"), {}, {}});
    q.rules.append(rule("any", "any", "any", "any", false));

    const auto packet = [&q](const QString &src, const QString &dst, int port) {
        return evaluate(q.endpoints, q.rules, src, dst, port);
    };
    // The first two packets are allowed, by the web rule and the LAN rule, and the third reaches
    // the final deny. The fourth is allowed by the SSH rule if there is one; otherwise it goes
    // from web to client and is denied.
    q.packets = {
        packet(external, ip("web"), https ? 443 : 80),
        packet(ip("client"), QStringLiteral("8.8.8.8"), 443),
        packet(external, ip("client"), 3389),
        ssh ? packet(ip("admin"), ip("web"), 22) : packet(ip("web"), ip("client"), 445),
    };

    q.ask = random.nextBool() ? FwAsk::packets : FwAsk::rules;
    // Returning here leaves askCells empty and skips the draws below, so the two kinds of question
    // use up different amounts of the random sequence.
    if (q.ask == FwAsk::packets)
        return q;

    // A limit of 5 to 7 cells that need not be reached: with three rules, the first two give one
    // or two cells each and the last gives one, so 3 to 5 in all.
    const int target = int(random.nextInt(3)) + 5;
    for (int i = 0; i < q.rules.size() && q.askCells.size() < target; ++i) {
        // Shuffling a fresh copy for each rule keeps the fields picked from one rule distinct.
        QList<FwField> fields = FwX::allFields();
        random.shuffle(fields);
        const int count = i < q.rules.size() - 1 ? int(random.nextInt(2)) + 1 : 1;
        for (int c = 0; c < count && q.askCells.size() < target; ++c)
            q.askCells.append(FwQuestion::cellKey(i, fields.at(c)));
    }
    return q;
}

FwCheckResult FwExerciseGenerator::checkRules(const FwQuestion &question, const QMap<QString, QString> &cells)
{
    FwCheckResult r;
    for (const QString &key : question.askCells) {
        // Reverses cellKey(): 2:dst splits into rule index 2 and the field dst.
        const qsizetype colon = key.indexOf(u':');
        const int index = key.left(colon).toInt();
        const std::optional<FwField> field = FwX::fieldFromName(key.mid(colon + 1));
        const QString expected =
            field && index >= 0 && index < question.rules.size() ? FwQuestion::expectedText(question.rules.at(index), *field)
                                                                  : QString();
        // A cell missing from the map reads as empty text. An unknown field name also expects
        // empty text, so it is tested separately and counts as wrong.
        if (cells.value(key) != expected || !field)
            r.wrongCells.insert(key);
    }
    r.ok = r.wrongCells.isEmpty();
    return r;
}

FwCheckResult FwExerciseGenerator::checkPackets(const FwQuestion &question, const QList<std::optional<bool>> &verdicts)
{
    FwCheckResult r;
    for (int i = 0; i < question.packets.size(); ++i) {
        // An empty optional differs from both true and false, so an unanswered packet is wrong
        // even where deny would be right.
        if (i >= verdicts.size() || verdicts.at(i) != question.packets.at(i).allow)
            r.wrongPackets.insert(i);
    }
    r.ok = r.wrongPackets.isEmpty();
    return r;
}
