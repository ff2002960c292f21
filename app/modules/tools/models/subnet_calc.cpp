/*
 * Works out an IPv4 or IPv6 subnet from text: the parts are parsed, reconciled into one prefix,
 * and the network, last address and counts then follow by bit arithmetic. The functions are static
 * and keep no state, so a caller can recompute whenever an input changes. Unusable input returns a
 * fresh result holding only a message, so no half-filled subnet goes out. With neither prefix nor
 * mask, the result holds the address at most.
 */
#include "modules/tools/models/subnet_calc.h"

#include "modules/tools/models/number_system.h"

namespace {

SubnetV4Result v4Error(const char *message)
{
    SubnetV4Result r;
    r.errorMessage = QString::fromUtf8(message);
    return r;
}

SubnetV6Result v6Error(const char *message)
{
    SubnetV6Result r;
    r.errorMessage = QString::fromUtf8(message);
    return r;
}

} // namespace

std::pair<QString, std::optional<int>> SubnetCalc::splitCidr(const QString &text, int maxPrefix)
{
    const QString t = text.trimmed();
    const qsizetype slash = t.indexOf(u'/');
    if (slash < 0)
        return {t, std::nullopt};
    return {t.left(slash).trimmed(), parsePrefix(t.mid(slash), maxPrefix)};
}

std::optional<int> SubnetCalc::parsePrefix(const QString &text, int maxPrefix)
{
    return parsePrefixLength(text, maxPrefix);
}

IPv4 SubnetCalc::maskFromPrefix(int prefix)
{
    return IPv4::maskFromPrefix(prefix);
}

SubnetV4Result SubnetCalc::computeV4(const QString &addressText, const QString &maskText, const QString &prefixText)
{
    const auto [address, suffix] = splitCidr(addressText, 32);
    const std::optional<IPv4> ip = address.isEmpty() ? std::nullopt : IPv4::tryParse(address);
    // The suffix in the address counts only when the prefix text yields nothing.
    std::optional<int> prefix = parsePrefix(prefixText, 32);
    if (!prefix)
        prefix = suffix;
    std::optional<IPv4> mask = IPv4::parseMask(maskText);
    if (!mask && !maskText.trimmed().isEmpty())
        return v4Error("Ungültige Subnetzmaske");
    if (!prefix && mask) {
        if (!mask->isContiguousMask())
            return v4Error("Maske ist nicht contiguous");
        prefix = mask->prefixLength();
    }
    if (!mask && prefix)
        mask = maskFromPrefix(*prefix);
    if (!prefix && !mask) {
        SubnetV4Result r;
        r.ipAddress = ip;
        return r;
    }
    // From here on prefix and mask are both set, which the dereferences below rely on.
    if (!mask->isContiguousMask())
        return v4Error("Maske ist nicht contiguous");
    if (mask->prefixLength() != *prefix) {
        // A typed prefix beats the mask, the mask beats a suffix in the address.
        if (!prefixText.trimmed().isEmpty())
            mask = maskFromPrefix(*prefix);
        else
            prefix = mask->prefixLength();
    }
    SubnetV4Result r;
    r.cidrPrefix = prefix;
    r.subnetMask = mask;
    r.wildcardMask = IPv4(~mask->value());
    if (!ip) {
        if (!address.isEmpty())
            return v4Error("Ungültige IPv4-Adresse");
        return r;
    }
    const IPv4 network = ip->network(*mask);
    const qint64 total = qint64(1) << (32 - *prefix);
    const IPv4 broadcast = *prefix == 32 ? network : IPv4(uint32_t(network.value() | uint32_t(total - 1)));
    r.ipAddress = ip;
    r.networkAddress = network;
    r.broadcastAddress = broadcast;
    r.totalAddresses = total;
    // Up to /30 the network and broadcast addresses are not hosts, so /26 leaves 62. A /31 has two
    // addresses and a /32 one; all of them count as usable there, where total - 2 would give 0 or
    // -1.
    if (*prefix < 31) {
        r.firstHost = IPv4(network.value() + 1);
        r.lastHost = IPv4(broadcast.value() - 1);
        r.usableHosts = total - 2;
    } else {
        r.firstHost = network;
        r.lastHost = broadcast;
        r.usableHosts = total;
    }
    return r;
}

std::optional<IPv6::Hextets> SubnetCalc::parseV6Hextets(const QString &text)
{
    QString t = text.trimmed().toLower();
    if (t.isEmpty())
        return std::nullopt;
    if (const qsizetype slash = t.indexOf(u'/'); slash >= 0)
        t = t.left(slash).trimmed();
    const auto ip = IPv6::tryParse(t);
    if (!ip)
        return std::nullopt;
    return ip->hextets();
}

QString SubnetCalc::compressV6(const IPv6::Hextets &groups)
{
    return IPv6::fromHextets(groups).compressed();
}

QString SubnetCalc::expandV6(const IPv6::Hextets &groups)
{
    return IPv6::fromHextets(groups).expanded();
}

SubnetV6Result SubnetCalc::computeV6(const QString &addressText, const QString &prefixText)
{
    const auto [address, suffix] = splitCidr(addressText, 128);
    std::optional<int> prefix = parsePrefix(prefixText, 128);
    if (!prefix)
        prefix = suffix;
    std::optional<IPv6> ip;
    if (!address.isEmpty()) {
        const auto groups = parseV6Hextets(address);
        if (!groups)
            return v6Error("Ungültige IPv6-Adresse");
        ip = IPv6::fromHextets(*groups);
    }
    SubnetV6Result r;
    if (ip) {
        r.ipCompressed = ip->compressed();
        r.ipExpanded = ip->expanded();
    }
    if (!prefix)
        return r;
    r.cidrPrefix = prefix;
    // Up to 2^128 for /0, far beyond qint64, hence the BigUInt.
    r.addressCount = BigUInt::powerOfTwo(128 - *prefix);
    if (!ip)
        return r;
    const IPv6 network = ip->network(*prefix);
    const IPv6 last = network.last(*prefix);
    r.networkCompressed = network.compressed();
    r.networkExpanded = network.expanded();
    r.lastCompressed = last.compressed();
    r.lastExpanded = last.expanded();
    return r;
}

QString SubnetCalc::formatBigCount(const BigUInt &n)
{
    if (n < BigUInt(1000000000))
        return NumberSystem::formatDecimal(n);
    // 2^k is k + 1 bits long: a /98 has 2^30 = 1073741824 addresses, bitLength() is 31 and the
    // text is "2^30".
    if (n.isPowerOfTwo())
        return QStringLiteral("2^%1").arg(n.bitLength() - 1);
    return n.toString(10);
}

QString SubnetCalc::formatInt(qint64 n)
{
    return NumberSystem::group(QString::number(n), 3, u'.');
}
