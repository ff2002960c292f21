/*
 * Generates subnetting tasks for IPv4 and IPv6, checks the answers and cleans up typed addresses.
 * generate chooses between a fill-in task, where some fields are given and others asked, and a
 * split task, where a network is divided into equal parts; both store their solutions as text in
 * the question. check compares each answer with that text through equals, which accepts different
 * spellings of the same address. All randomness comes from one SeededRandom, so the number and
 * order of draws decide which question a seed produces.
 */
#include "modules/netzwerk/models/subnetting_models.h"

#include "l10n/localized_text.h"
#include "modules/netzwerk/models/ip_address.h"

#include <array>
#include <tuple>

namespace {

using u128 = unsigned __int128;

// Holds all five fields, which fromName relies on, and sets the order in which visibleFields lists
// them.
constexpr std::array<SubnetField, 5> kV4Fields = {SubnetField::ip, SubnetField::prefix, SubnetField::mask,
                                                  SubnetField::network, SubnetField::broadcast};
// IPv6 tasks have no mask and no broadcast field.
constexpr std::array<SubnetField, 3> kV6Fields = {SubnetField::ip, SubnetField::prefix, SubnetField::network};

QString dotted(quint32 value) { return IPv4(value).dotted(); }

// The shift runs in 64 bits and the cast drops what moves past bit 31. For /26 the shift is 6,
// which gives 255.255.255.192.
quint32 maskOf(int prefix) { return prefix <= 0 ? 0u : quint32(0xFFFFFFFFull << (32 - prefix)); }

IPv6 fromU128(u128 v) { return IPv6(quint64(v >> 64), quint64(v)); }
// One 128-bit number lets v6Split add block sizes with the carry crossing the 64-bit halves;
// fromU128 is the way back.
u128 toU128(const IPv6 &ip) { return (u128(ip.high()) << 64) | ip.low(); }

IPv6::Hextets networkOf(const IPv6::Hextets &hextets, int prefix)
{
    return IPv6::fromHextets(hextets).network(prefix).hextets();
}

QString compressed(const IPv6::Hextets &hextets) { return IPv6::fromHextets(hextets).compressed(); }

// The given and asked fields of a fill-in task (see the draws in generate's callers).
std::pair<QList<SubnetField>, QList<SubnetField>> pickGaps(SeededRandom &random, const QList<SubnetField> &fields,
                                                           const QList<SubnetField> &fixedGiven,
                                                           const QList<SubnetField> &oneOf)
{
    QList<SubnetField> given = fixedGiven;
    // At least one field of oneOf must be given. For IPv4 that is prefix or mask, without which
    // network and broadcast could not be worked out from the address.
    if (!oneOf.isEmpty()) {
        bool any = false;
        for (SubnetField f : oneOf)
            any = any || given.contains(f);
        if (!any)
            given.append(oneOf.at(int(random.nextInt(oneOf.size()))));
    }
    QList<SubnetField> candidates;
    for (SubnetField f : fields) {
        if (!given.contains(f))
            candidates.append(f);
    }
    random.shuffle(candidates);
    // Asks for one to three fields, limited by the candidates left. In an IPv6 task just the
    // network remains, so the count is 1.
    const int count = candidates.isEmpty() ? 0 : int(random.nextInt(qMin<qsizetype>(3, candidates.size()))) + 1;
    const QList<SubnetField> ask = candidates.mid(0, count);
    // Fields neither asked nor given so far become given, so each field ends up in exactly one of
    // the two lists.
    for (SubnetField f : fields) {
        if (!ask.contains(f) && !given.contains(f))
            given.append(f);
    }
    return {given, ask};
}

// Weighted choice: the weights add up to 25, which must equal the bound of the draw. A draw of 6
// becomes 1 after the first entry and -1 after the second, so it selects /52.
int pickV6Prefix(SeededRandom &random)
{
    static constexpr std::array<std::pair<int, int>, 7> table = {
        {{48, 5}, {52, 2}, {56, 5}, {60, 3}, {64, 8}, {96, 1}, {112, 1}}};
    qint64 r = random.nextInt(25);
    for (const auto &[prefix, weight] : table) {
        r -= weight;
        if (r < 0)
            return prefix;
    }
    return 64;
}

// Returns a network address, with the bits after the prefix cleared. Half of the results start
// with 2001:db8, a quarter with fd00 to fdff, and a quarter with 2001 and a random second group.
IPv6::Hextets randomV6Hextets(SeededRandom &random, int prefix)
{
    quint16 first = 0x2001;
    quint16 second = 0x0db8;
    if (!random.nextBool()) {
        if (random.nextBool()) {
            first = quint16(0xfd00 | random.nextInt(256));
            second = quint16(random.nextInt(65536));
        } else {
            second = quint16(random.nextInt(65536));
        }
    }
    IPv6::Hextets h{};
    // All eight groups are drawn although the first two are overwritten next. Starting the loop at
    // the third group would shift the later draws.
    for (auto &group : h)
        group = quint16(random.nextInt(65536));
    h[0] = first;
    h[1] = second;
    return networkOf(h, prefix);
}

SubnetQuestion v4Blanks(SeededRandom &random)
{
    static constexpr std::array<int, 10> prefixes = {16, 20, 22, 24, 25, 26, 27, 28, 29, 30};
    const int p = prefixes[random.nextInt(10)];
    const quint32 mask = maskOf(p);
    quint32 address = 0;
    quint32 network = 0;
    quint32 broadcast = 0;
    for (;;) {
        const auto x = quint32(random.nextInt(qint64(1) << 32));
        if (random.nextInt(2) == 0) {
            const auto a = quint32(random.nextInt(256));
            const auto b = quint32(random.nextInt(256));
            address = (192u << 24) | (168u << 16) | (a << 8) | b;
        } else if (random.nextInt(2) == 0) {
            address = (10u << 24) + quint32(random.nextInt(qint64(1) << 24));
        } else {
            address = x;
        }
        network = address & mask;
        broadcast = network | ~mask;
        // An address that is itself the network or broadcast address is redrawn in about 85
        // percent of cases, so such tasks stay possible but rare. The extra draw happens just for
        // these addresses.
        if (p <= 30 && (address == network || address == broadcast) && random.nextDouble() < 0.85)
            continue;
        break;
    }
    SubnetQuestion q;
    q.version = IpVersion::v4;
    q.kind = SubnetKind::blanks;
    q.values = {{SubnetField::ip, dotted(address)},
                {SubnetField::prefix, QStringLiteral("/") + QString::number(p)},
                {SubnetField::mask, dotted(mask)},
                {SubnetField::network, dotted(network)},
                {SubnetField::broadcast, dotted(broadcast)}};
    // Most tasks give address and prefix and ask for the mask plus network, broadcast or both. The
    // rest leave the choice to pickGaps, which may give the mask and ask for the prefix.
    if (random.nextDouble() < 0.72) {
        q.ask = {SubnetField::mask};
        QList<SubnetField> rest = {SubnetField::network, SubnetField::broadcast};
        random.shuffle(rest);
        const int k = int(random.nextInt(2)) + 1;
        q.ask.append(rest.mid(0, k));
        q.given = {SubnetField::ip, SubnetField::prefix};
        // With k = 1 the field that was not chosen is shown as given.
        for (SubnetField f : {SubnetField::mask, SubnetField::network, SubnetField::broadcast}) {
            if (!q.ask.contains(f))
                q.given.append(f);
        }
    } else {
        std::tie(q.given, q.ask) = pickGaps(random, QList<SubnetField>(kV4Fields.begin(), kV4Fields.end()),
                                            {SubnetField::ip}, {SubnetField::prefix, SubnetField::mask});
    }
    return q;
}

SubnetQuestion v6Blanks(SeededRandom &random)
{
    const int p = pickV6Prefix(random);
    const IPv6::Hextets g = randomV6Hextets(random, p);
    IPv6::Hextets h = g;
    // Keeps the prefix bits of g and fills the rest at random. Groups that lie wholly inside the
    // prefix are skipped.
    for (int i = 0; i < 8; ++i) {
        if (16 * (i + 1) <= p)
            continue;
        if (16 * i < p) {
            // The prefix ends inside this group. For /52 the fourth group has 64 - 52 = 12 host
            // bits, so low is 0x0fff and the top four bits stay.
            const int hostBits = 16 * (i + 1) - p;
            const quint16 low = quint16((1u << hostBits) - 1);
            h[i] = quint16((g[i] & ~low) | quint16(random.nextInt(qint64(1) << hostBits)));
        } else {
            h[i] = quint16(random.nextInt(65536));
        }
    }
    // If all host bits came out as zero, the address would equal the network and give the answer
    // away. The listed prefixes end at /112, so the last group is host part throughout.
    if (h == g)
        h[7] |= 1;
    SubnetQuestion q;
    q.version = IpVersion::v6;
    q.kind = SubnetKind::blanks;
    q.values = {{SubnetField::ip, compressed(h)},
                {SubnetField::prefix, QStringLiteral("/") + QString::number(p)},
                {SubnetField::network, compressed(networkOf(h, p))}};
    std::tie(q.given, q.ask) = pickGaps(random, QList<SubnetField>(kV6Fields.begin(), kV6Fields.end()),
                                        {SubnetField::ip}, {SubnetField::prefix});
    return q;
}

// Smallest number of extra prefix bits that yields at least count subnets: 4 needs 2, 8 needs 3,
// and 1 needs none.
int bitsFor(int count)
{
    int n = 0;
    while ((1 << n) < count)
        ++n;
    return n;
}

SubnetQuestion v4Split(SeededRandom &random)
{
    quint32 base = 0;
    int p = 24;
    int count = 4;
    if (random.nextInt(5) == 0) {
        base = (192u << 24) | (168u << 16) | (32u << 8);
    } else {
        struct Choice {
            int prefix;
            QList<int> counts;
        };
        static const std::array<Choice, 4> choices = {
            {{24, {2, 4, 8}}, {16, {2, 4, 8}}, {20, {2, 4}}, {22, {2, 4}}}};
        // base must have no bits set after the prefix, because the subnets are found by adding to
        // it. Each case below therefore varies just octets or steps inside its prefix.
        const Choice &choice = choices[random.nextInt(4)];
        p = choice.prefix;
        count = choice.counts.at(int(random.nextInt(choice.counts.size())));
        switch (p) {
        case 24:
            base = (192u << 24) | (168u << 16) | (quint32(random.nextInt(200) + 1) << 8);
            break;
        case 16:
            if (random.nextBool())
                base = (10u << 24) | (quint32(random.nextInt(200) + 1) << 16);
            else
                base = (172u << 24) | (quint32(random.nextInt(16) + 16) << 16);
            break;
        case 20: {
            const auto a = quint32(random.nextInt(16));
            const auto b = quint32(random.nextInt(16));
            // A /20 starts at multiples of 16 in the third octet: b = 3 gives 48.
            base = (10u << 24) | (a << 16) | ((b * 16) << 8);
            break;
        }
        // This is the /22 case, whose third octet moves in steps of 4 from 0 to 252.
        default:
            base = (192u << 24) | (168u << 16) | (quint32(random.nextInt(64) * 4) << 8);
            break;
        }
    }
    const int q = p + bitsFor(count);
    // Splitting a /24 into 4 gives /26 and a size of 64. The networks then end in 0, 64, 128 and
    // 192, the last addresses in 63, 127, 191 and 255.
    const quint32 size = quint32(1) << (32 - q);
    SubnetQuestion out;
    out.version = IpVersion::v4;
    out.kind = SubnetKind::split;
    out.splitBase = dotted(base) + QStringLiteral("/") + QString::number(p);
    out.splitCount = count;
    out.splitNewPrefix = QStringLiteral("/") + QString::number(q);
    for (int i = 0; i < count; ++i) {
        out.splitNetworks.append(dotted(base + quint32(i) * size));
        out.splitLastAddresses.append(dotted(base + quint32(i) * size + size - 1));
    }
    return out;
}

// Same scheme as v4Split, with a weighted choice of the prefix. The weights add up to 17, the
// bound of the draw, so they have to be changed together.
SubnetQuestion v6Split(SeededRandom &random)
{
    struct Choice {
        int prefix;
        QList<int> counts;
        int weight;
    };
    static const std::array<Choice, 5> choices = {
        {{48, {2, 4, 8}, 4}, {52, {2, 4}, 1}, {56, {2, 4, 8}, 4}, {60, {2, 4}, 2}, {64, {2, 4, 8}, 6}}};
    qint64 r = random.nextInt(17);
    const Choice *chosen = &choices.back();
    for (const Choice &c : choices) {
        r -= c.weight;
        if (r < 0) {
            chosen = &c;
            break;
        }
    }
    const int p = chosen->prefix;
    const int count = chosen->counts.at(int(random.nextInt(chosen->counts.size())));
    const int q = p + bitsFor(count);
    const IPv6 base = IPv6::fromHextets(randomV6Hextets(random, p));
    const u128 v = toU128(base);
    // The new prefix lies between /49 and /67, so a block can be as large as 2 to the power of 79
    // and would not fit 64 bits. A /64 split into 4 gives /66, and the second network starts at
    // 4000 in the fifth group.
    const u128 size = u128(1) << (128 - q);
    SubnetQuestion out;
    out.version = IpVersion::v6;
    out.kind = SubnetKind::split;
    out.splitBase = base.compressed() + QStringLiteral("/") + QString::number(p);
    out.splitCount = count;
    out.splitNewPrefix = QStringLiteral("/") + QString::number(q);
    for (int j = 0; j < count; ++j) {
        out.splitNetworks.append(fromU128(v + u128(j) * size).compressed());
        out.splitLastAddresses.append(fromU128(v + u128(j) * size + size - 1).compressed());
    }
    return out;
}

} // namespace

QString SubnetFieldX::name(SubnetField field)
{
    switch (field) {
    case SubnetField::ip:
        return QStringLiteral("ip");
    case SubnetField::prefix:
        return QStringLiteral("prefix");
    case SubnetField::mask:
        return QStringLiteral("mask");
    case SubnetField::network:
        return QStringLiteral("network");
    case SubnetField::broadcast:
        return QStringLiteral("broadcast");
    }
    return {};
}

// Reverses name with an exact, case-sensitive comparison; an unknown text gives no value.
std::optional<SubnetField> SubnetFieldX::fromName(const QString &name)
{
    for (SubnetField f : kV4Fields) {
        if (SubnetFieldX::name(f) == name)
            return f;
    }
    return std::nullopt;
}

QString SubnetFieldX::label(SubnetField field) { return localizedLabel(QStringLiteral("de"), field, IpVersion::v4); }

QString SubnetFieldX::localizedLabel(const QString &language, SubnetField field, IpVersion version)
{
    switch (field) {
    case SubnetField::ip:
        return LocalizedText{"IP-Adresse", "IP address", "Dirección IP"}.in(language);
    case SubnetField::prefix:
        return LocalizedText{"Präfix", "Prefix", "Prefijo"}.in(language);
    case SubnetField::mask:
        return LocalizedText{"Subnetzmaske", "Subnet mask", "Máscara de subred"}.in(language);
    case SubnetField::network:
        return LocalizedText{"Netz-ID", "Network ID", "ID de red"}.in(language);
    case SubnetField::broadcast:
        // IPv6 has no broadcast, so the same field stands for the last address of the range there.
        return version == IpVersion::v4
                   ? QStringLiteral("Broadcast")
                   : LocalizedText{"Letzte Adresse", "Last address", "Última dirección"}.in(language);
    }
    return {};
}

QString SubnetFieldX::localizedHint(const QString &language, SubnetField field, IpVersion version)
{
    const bool v4 = version == IpVersion::v4;
    QString example;
    switch (field) {
    case SubnetField::ip:
        example = v4 ? QStringLiteral("192.168.1.10") : QStringLiteral("2001:db8::1");
        break;
    case SubnetField::prefix: {
        const QString n = v4 ? QStringLiteral("24") : QStringLiteral("64");
        // Both places of %1 are filled by the one arg call. The prefix returns early because its
        // hint shows two accepted forms, with and without the slash.
        return LocalizedText{QStringLiteral("z.\u202FB. %1 oder /%1").arg(n), QStringLiteral("e.g. %1 or /%1").arg(n),
                             QStringLiteral("p. ej. %1 o /%1").arg(n)}
            .in(language);
    }
    case SubnetField::mask:
        example = QStringLiteral("255.255.255.0");
        break;
    case SubnetField::network:
        example = v4 ? QStringLiteral("192.168.1.0") : QStringLiteral("2001:db8::");
        break;
    case SubnetField::broadcast:
        example = v4 ? QStringLiteral("192.168.1.255") : QStringLiteral("2001:db8::ffff");
        break;
    }
    return LocalizedText{QStringLiteral("z.\u202FB. ") + example, QStringLiteral("e.g. ") + example,
                         QStringLiteral("p. ej. ") + example}
        .in(language);
}

// Follows the fixed order of the field tables, not the order of ask, which was shuffled. A split
// task has no such fields and gives an empty list.
QList<SubnetField> SubnetQuestion::visibleFields() const
{
    QList<SubnetField> out;
    if (kind == SubnetKind::split)
        return out;
    const auto consider = [&](SubnetField f) {
        if (given.contains(f) || ask.contains(f))
            out.append(f);
    };
    if (version == IpVersion::v4) {
        for (SubnetField f : kV4Fields)
            consider(f);
    } else {
        for (SubnetField f : kV6Fields)
            consider(f);
    }
    return out;
}

// No value means the field was not asked, which callers must keep apart from false, a wrong
// answer.
std::optional<bool> SubnetCheckResult::fieldOk(SubnetField field) const
{
    for (const auto &[f, ok] : fields) {
        if (f == field)
            return ok;
    }
    return std::nullopt;
}

QString SubnetCheckResult::expectedOf(SubnetField field) const
{
    for (const auto &[f, value] : expected) {
        if (f == field)
            return value;
    }
    return {};
}

int SubnetCheckResult::correctParts() const
{
    int n = 0;
    // A set splitPrefixOk marks the result of a split task, whatever its value; totalParts uses
    // the same test.
    if (splitPrefixOk) {
        n += *splitPrefixOk ? 1 : 0;
        for (bool b : splitNetsOk.value_or(QList<bool>{}))
            n += b ? 1 : 0;
        for (bool b : splitEndsOk.value_or(QList<bool>{}))
            n += b ? 1 : 0;
        return n;
    }
    for (const auto &entry : fields)
        n += entry.second ? 1 : 0;
    return n;
}

int SubnetCheckResult::totalParts() const
{
    // The new prefix counts as one part beside each network and each last address, so a split into
    // four has 1 + 4 + 4 = 9 parts.
    if (splitPrefixOk)
        return int(splitNetsOk.value_or(QList<bool>{}).size() + splitEndsOk.value_or(QList<bool>{}).size()) + 1;
    return int(fields.size());
}

SubnetQuestion SubnettingGenerator::generate(SeededRandom &random, std::optional<IpVersion> version)
{
    // The version costs a draw just when the caller leaves it open. The same seed can therefore
    // give different numbers with and without a fixed version.
    const IpVersion v = version ? *version : (random.nextBool() ? IpVersion::v4 : IpVersion::v6);
    const double d = random.nextDouble();
    // About 28 percent of IPv4 tasks and 58 percent of IPv6 tasks are splits.
    if (v == IpVersion::v4)
        return d < 0.28 ? v4Split(random) : v4Blanks(random);
    return d < 0.58 ? v6Split(random) : v6Blanks(random);
}

QString SubnettingGenerator::compressV6(const QString &full)
{
    const QStringList parts = full.split(u':');
    QStringList groups;
    for (const QString &part : parts) {
        bool ok = false;
        const qulonglong value = part.toULongLong(&ok, 16);
        // Converting to a number and back drops leading zeros; a group that is not a hexadecimal
        // number is kept in lower case.
        groups.append(ok ? QString::number(value, 16) : part.toLower());
    }
    int bestStart = -1;
    int bestLen = 0;
    for (int i = 0; i < groups.size();) {
        if (groups.at(i) != u"0") {
            ++i;
            continue;
        }
        int j = i;
        while (j < groups.size() && groups.at(j) == u"0")
            ++j;
        // The strict comparison keeps the first of several equally long zero runs.
        // 2001:0db8:0:0:1:0:0:1 thus becomes 2001:db8::1:0:0:1.
        if (j - i > bestLen) {
            bestStart = i;
            bestLen = j - i;
        }
        i = j;
    }
    // A single zero group stays written as 0.
    if (bestLen < 2)
        return groups.join(u':');
    // A run at either end leaves an empty side, so eight zero groups become just "::".
    return groups.mid(0, bestStart).join(u':') + QStringLiteral("::") + groups.mid(bestStart + bestLen).join(u':');
}

// Brings an address into eight groups of four digits, so that two spellings can be compared as
// text. Invalid input gives no value.
std::optional<QString> SubnettingGenerator::expandV6(const QString &text)
{
    QString t = text.trimmed().toLower();
    // A prefix typed after the address is cut off and not judged here.
    if (const qsizetype slash = t.indexOf(u'/'); slash >= 0)
        t = t.left(slash);
    if (t.isEmpty())
        return std::nullopt;
    QStringList groups;
    if (t.contains(QStringLiteral("::"))) {
        const QStringList halves = t.split(QStringLiteral("::"));
        // A second "::" would leave the number of zeros on each side open.
        if (halves.size() > 2)
            return std::nullopt;
        const QStringList left = halves.at(0).isEmpty() ? QStringList() : halves.at(0).split(u':');
        const QStringList right = halves.at(1).isEmpty() ? QStringList() : halves.at(1).split(u':');
        // For 2001:db8::1 there are two groups on the left and one on the right, so five zero
        // groups are inserted.
        const qsizetype missing = 8 - left.size() - right.size();
        if (missing < 0)
            return std::nullopt;
        groups = left;
        for (qsizetype i = 0; i < missing; ++i)
            groups.append(QStringLiteral("0"));
        groups.append(right);
    } else {
        groups = t.split(u':');
    }
    if (groups.size() != 8)
        return std::nullopt;
    QStringList out;
    for (const QString &group : groups) {
        // Stray single colons, as in 1::2:, show up as empty groups and are refused here.
        if (group.isEmpty())
            return std::nullopt;
        for (QChar c : group) {
            if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
                return std::nullopt;
        }
        // Read digit by digit: a long group of leading zeros is still its value, and a value
        // beyond ffff keeps its significant digits instead of overflowing.
        QString digits = group;
        while (digits.size() > 1 && digits.front() == u'0')
            digits.remove(0, 1);
        // Pads db8 to 0db8. Longer digits are not cut, so 12345 stays five long and cannot equal a
        // valid group.
        out.append(digits.rightJustified(4, u'0'));
    }
    return out.join(u':');
}

// An empty or unreadable answer is wrong. The answer and the stored solution pass through the same
// conversion, so the stored spelling does not matter.
bool SubnettingGenerator::equals(IpVersion version, SubnetField field, const QString &answer, const QString &expected)
{
    QString a = answer.trimmed().toLower();
    QString e = expected.trimmed().toLower();
    if (a.isEmpty())
        return false;
    // Compared as text for both versions after removing one slash: /26 equals 26, but 026 does
    // not.
    if (field == SubnetField::prefix) {
        if (a.startsWith(u'/'))
            a.remove(0, 1);
        if (e.startsWith(u'/'))
            e.remove(0, 1);
        return a == e;
    }
    if (version == IpVersion::v6) {
        const std::optional<QString> fa = expandV6(a);
        const std::optional<QString> fe = expandV6(e);
        return fa && fe && *fa == *fe;
    }
    if (field == SubnetField::mask) {
        const auto read = [](const QString &text) {
            std::optional<IPv4> m = IPv4::parseMask(text);
            // A text that parseMask refuses is still tried as a plain address.
            return m ? m : IPv4::tryParse(text);
        };
        const std::optional<IPv4> ma = read(a);
        const std::optional<IPv4> me = read(e);
        return ma && me && *ma == *me;
    }
    const std::optional<IPv4> ia = IPv4::tryParse(a);
    const std::optional<IPv4> ie = IPv4::tryParse(e);
    return ia && ie && *ia == *ie;
}

// For a split task answers is ignored, and for a fill-in task the three split arguments are.
// Callers can pass them empty.
SubnetCheckResult SubnettingGenerator::check(const SubnetQuestion &question, const QMap<SubnetField, QString> &answers,
                                             const QString &splitPrefix, const QStringList &splitNets,
                                             const QStringList &splitEnds)
{
    SubnetCheckResult result;
    if (question.kind == SubnetKind::split) {
        result.splitPrefixOk = equals(question.version, SubnetField::prefix, splitPrefix, question.splitNewPrefix);
        QList<bool> nets;
        QList<bool> ends;
        bool ok = *result.splitPrefixOk;
        // Runs over the expected count, so missing entries read as empty and are wrong. Subnets
        // are compared by position, which means correct ones in another order do not count.
        for (int i = 0; i < question.splitCount; ++i) {
            nets.append(equals(question.version, SubnetField::network, splitNets.value(i),
                               question.splitNetworks.value(i)));
            // The broadcast field stands for the last address in both versions; equals then parses
            // it like any other address.
            ends.append(equals(question.version, SubnetField::broadcast, splitEnds.value(i),
                               question.splitLastAddresses.value(i)));
            // Both lists are filled before this line, so each part gets its own verdict even after
            // an earlier mistake.
            ok = ok && nets.back() && ends.back();
        }
        result.ok = ok;
        result.splitNetsOk = nets;
        result.splitEndsOk = ends;
        result.expectedSplitPrefix = question.splitNewPrefix;
        result.expectedSplitNets = question.splitNetworks;
        result.expectedSplitEnds = question.splitLastAddresses;
        return result;
    }
    bool ok = true;
    for (SubnetField f : question.ask) {
        const bool right = equals(question.version, f, answers.value(f), question.values.value(f));
        result.fields.append({f, right});
        result.expected.append({f, question.values.value(f)});
        ok = ok && right;
    }
    result.ok = ok;
    return result;
}

// Keeps hexadecimal digits, dots, colons and slashes, turns a comma into a dot and drops the rest.
// The selection is moved along, so the cursor stays behind the same kept characters.
NetAddressEdit filterNetAddressInput(const QString &text, int selectionStart, int selectionEnd)
{
    const auto allowed = [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F') || c == u'.' ||
               c == u':' || c == u'/';
    };
    NetAddressEdit out;
    int newStart = -1;
    int newEnd = -1;
    for (int i = 0; i < text.size(); ++i) {
        // The new position is the number of characters kept before the old one. In "10, 0" a
        // cursor at 4 moves to 3, behind the dot of "10.0".
        if (i == selectionStart)
            newStart = int(out.text.size());
        if (i == selectionEnd)
            newEnd = int(out.text.size());
        const QChar c = text.at(i);
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r')
            continue;
        if (c == u',')
            out.text.append(u'.');
        else if (allowed(c))
            out.text.append(c);
    }
    const int length = int(out.text.size());
    // The loop does not visit the position after the last character, so a cursor there is mapped
    // to the new length here. A negative position becomes 0.
    const auto place = [&](int old, int mapped) {
        if (old < 0)
            return 0;
        if (old >= text.size())
            return length;
        return qBound(0, mapped, length);
    };
    out.selectionStart = place(selectionStart, newStart);
    out.selectionEnd = place(selectionEnd, newEnd);
    return out;
}
