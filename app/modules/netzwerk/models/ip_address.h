#pragma once

#include <QHashFunctions>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>

// The text of an address that cannot be read: "Ungültige IP: " and the text as passed in.
class IpFormatError : public std::runtime_error {
public:
    explicit IpFormatError(const QString &text);
};

// A prefix length typed as "24" or "/24": decimal digits only, 0..maxPrefix. Any other text,
// and digit runs of any length beyond the range, give nothing.
std::optional<int> parsePrefixLength(const QString &text, int maxPrefix);

// An IPv4 address or subnet mask, the first octet in the most significant byte.
class IPv4 {
public:
    constexpr IPv4() = default;
    constexpr explicit IPv4(uint32_t value) : m_value(value) {}

    constexpr uint32_t value() const { return m_value; }

    // Four parts split at ".", each a decimal number 0..255 (leading zeros and white space
    // around the digits allowed, no sign, no hexadecimal); the whole text is trimmed first.
    // Throws IpFormatError otherwise.
    static IPv4 parse(const QString &text);
    // parse without the exception: nothing for an absent, blank or unreadable text.
    static std::optional<IPv4> tryParse(const std::optional<QString> &text);
    static std::optional<IPv4> tryParse(const QString &text) { return tryParse(std::optional<QString>(text)); }
    // "/n", a bare number n (0..32), or a dotted mask taken as written (holes allowed).
    static std::optional<IPv4> parseMask(const QString &text);
    // The mask with the top `prefix` bits set; clamped to 0..32.
    static IPv4 maskFromPrefix(int prefix);

    static const IPv4 zero;

    QString dotted() const;
    QString toString() const { return dotted(); }
    IPv4 network(IPv4 mask) const { return IPv4(m_value & mask.m_value); }
    bool sameSubnet(IPv4 other, IPv4 mask) const { return network(mask) == other.network(mask); }
    // The leading run of one bits; 255.0.255.0 gives 8.
    int prefixLength() const;
    // True when no one bit follows a zero bit.
    bool isContiguousMask() const;

    friend constexpr bool operator==(IPv4 a, IPv4 b) { return a.m_value == b.m_value; }
    friend constexpr auto operator<=>(IPv4 a, IPv4 b) { return a.m_value <=> b.m_value; }

private:
    uint32_t m_value = 0;
};

inline size_t qHash(IPv4 ip, size_t seed = 0) noexcept { return qHash(ip.value(), seed); }

template <>
struct std::hash<IPv4> {
    size_t operator()(IPv4 ip) const noexcept { return ip.value(); }
};

// An IPv6 address as a 128-bit number, held as its high and low 64 bits.
class IPv6 {
public:
    using Hextets = std::array<uint16_t, 8>;

    constexpr IPv6() = default;
    constexpr IPv6(uint64_t high, uint64_t low) : m_high(high), m_low(low) {}
    static IPv6 fromHextets(const Hextets &groups);

    constexpr uint64_t high() const { return m_high; }
    constexpr uint64_t low() const { return m_low; }
    Hextets hextets() const;

    // Eight groups of 1..4 hexadecimal digits (either case; longer groups with leading zeros
    // are accepted while the value fits 16 bits), at most one "::" standing for zero or more
    // zero groups; the text is trimmed. No prefix suffix, no embedded IPv4 notation.
    static std::optional<IPv6> tryParse(const QString &text);
    // The mask with the top `prefix` bits set; clamped to 0..128.
    static IPv6 maskFromPrefix(int prefix);

    // Lower case without leading zeros, the first longest run of two or more zero groups as "::".
    QString compressed() const;
    // Eight groups of four lower-case digits.
    QString expanded() const;
    QString toString() const { return compressed(); }

    // The first and the last address of the subnet of this address with that prefix.
    IPv6 network(int prefix) const;
    IPv6 last(int prefix) const;

    friend constexpr bool operator==(const IPv6 &, const IPv6 &) = default;
    friend constexpr auto operator<=>(const IPv6 &, const IPv6 &) = default;

private:
    uint64_t m_high = 0;
    uint64_t m_low = 0;
};

inline size_t qHash(const IPv6 &ip, size_t seed = 0) noexcept { return qHashMulti(seed, ip.high(), ip.low()); }
