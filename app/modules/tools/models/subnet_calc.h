#pragma once

#include "modules/netzwerk/models/ip_address.h"
#include "modules/tools/models/big_uint.h"

#include <QString>

#include <optional>
#include <utility>

struct SubnetV4Result {
    std::optional<IPv4> ipAddress;
    std::optional<int> cidrPrefix;
    std::optional<IPv4> subnetMask;
    std::optional<IPv4> wildcardMask;
    std::optional<IPv4> networkAddress;
    std::optional<IPv4> broadcastAddress;
    std::optional<IPv4> firstHost;
    std::optional<IPv4> lastHost;
    std::optional<qint64> totalAddresses;
    std::optional<qint64> usableHosts;
    QString errorMessage;  // German; when set every other field is empty
};

struct SubnetV6Result {
    QString ipCompressed;
    QString ipExpanded;
    std::optional<int> cidrPrefix;
    QString networkCompressed;
    QString networkExpanded;
    QString lastCompressed;
    QString lastExpanded;
    std::optional<BigUInt> addressCount;
    QString errorMessage;
};

// The subnet calculator's arithmetic: whatever is known of address, mask and prefix in, the
// whole subnet out. Bad input is a message in the result, never an exception.
class SubnetCalc {
public:
    static SubnetV4Result computeV4(const QString &address, const QString &mask, const QString &prefix);
    static SubnetV6Result computeV6(const QString &address, const QString &prefix);
    static std::pair<QString, std::optional<int>> splitCidr(const QString &text, int maxPrefix);
    static std::optional<int> parsePrefix(const QString &text, int maxPrefix);
    static IPv4 maskFromPrefix(int prefix);
    // Eight groups; a "/" suffix is ignored.
    static std::optional<IPv6::Hextets> parseV6Hextets(const QString &text);
    static QString compressV6(const IPv6::Hextets &groups);
    static QString expandV6(const IPv6::Hextets &groups);
    // Grouped decimals below 10^9, "2^k" for larger powers of two, else plain digits.
    static QString formatBigCount(const BigUInt &n);
    // Digits with "." between groups of three.
    static QString formatInt(qint64 n);
};
