/*
 * Turns IPv4 and IPv6 addresses, masks and prefix lengths into integers and back into text, and
 * derives masks and subnet bounds from them by bit arithmetic. Each number in a text passes
 * through readDigits, which enforces the range, so the parsers only split the text and shift the
 * accepted groups into place. IPv4::parse reports bad text by throwing, while the other readers
 * return nothing. The objects hold just the numeric value, so the spelling of the input is gone
 * once it is parsed.
 */
#include "ip_address.h"

#include <QStringList>

namespace {

// Reads ASCII digits of the given base into at most `limit`; nothing when a character is no
// digit, the run is empty, or the value exceeds the limit (so long runs cannot overflow).
std::optional<uint32_t> readDigits(QStringView text, int base, uint32_t limit)
{
    if (text.isEmpty())
        return std::nullopt;
    uint64_t value = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        uint32_t digit;
        if (u >= u'0' && u <= u'9')
            digit = u - u'0';
        else if (base == 16 && u >= u'a' && u <= u'f')
            digit = 10 + (u - u'a');
        else if (base == 16 && u >= u'A' && u <= u'F')
            digit = 10 + (u - u'A');
        else
            return std::nullopt;
        // value never exceeds limit (< 2^32) before this step, so 64 bits cannot overflow.
        value = value * uint32_t(base) + digit;
        // Checked after each digit, so "256" against 255 fails at its third digit, and leading
        // zeros do no harm: "007" gives 7.
        if (value > limit)
            return std::nullopt;
    }
    return uint32_t(value);
}

} // namespace

IpFormatError::IpFormatError(const QString &text)
    : std::runtime_error(QString(QStringLiteral("Ungültige IP: ") + text).toStdString())
{
}

std::optional<int> parsePrefixLength(const QString &text, int maxPrefix)
{
    QStringView rest = QStringView(text).trimmed();
    if (rest.startsWith(u'/'))
        rest = rest.mid(1);
    const auto n = readDigits(rest, 10, uint32_t(maxPrefix));
    if (!n)
        return std::nullopt;
    return int(*n);
}

const IPv4 IPv4::zero{0};

IPv4 IPv4::parse(const QString &text)
{
    const QStringList parts = text.trimmed().split(u'.');
    if (parts.size() != 4)
        throw IpFormatError(text);
    uint32_t value = 0;
    for (const QString &part : parts) {
        const auto octet = readDigits(QStringView(part).trimmed(), 10, 255);
        if (!octet)
            throw IpFormatError(text);
        value = (value << 8) | *octet;
    }
    return IPv4(value);
}

std::optional<IPv4> IPv4::tryParse(const std::optional<QString> &text)
{
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    try {
        return parse(*text);
    } catch (const IpFormatError &) {
        return std::nullopt;
    }
}

// Tries the slash form, then a bare number, then dotted text; the first form that fits decides, so
// "33" gives nothing and is not tried as an address.
std::optional<IPv4> IPv4::parseMask(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (t.startsWith(u'/')) {
        const auto n = readDigits(QStringView(t).mid(1).trimmed(), 10, 32);
        return n ? std::optional(maskFromPrefix(int(*n))) : std::nullopt;
    }
    bool digitsOnly = true;
    for (QChar c : t)
        digitsOnly = digitsOnly && c >= u'0' && c <= u'9';
    if (digitsOnly) {
        const auto n = readDigits(t, 10, 32);
        return n ? std::optional(maskFromPrefix(int(*n))) : std::nullopt;
    }
    return tryParse(t);
}

IPv4 IPv4::maskFromPrefix(int prefix)
{
    // A shift by 32 is undefined, so prefix 0 has its own branch.
    if (prefix <= 0)
        return zero;
    if (prefix >= 32)
        return IPv4(0xFFFFFFFFu);
    // For prefix 26 the shift is 6 bits, which leaves 0xFFFFFFC0, that is 255.255.255.192.
    return IPv4(0xFFFFFFFFu << (32 - prefix));
}

QString IPv4::dotted() const
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(m_value >> 24)
        .arg((m_value >> 16) & 0xFF)
        .arg((m_value >> 8) & 0xFF)
        .arg(m_value & 0xFF);
}

int IPv4::prefixLength() const
{
    int n = 0;
    uint32_t v = m_value;
    // Zeros move in from the right, so the loop ends after at most 32 rounds.
    while (v & 0x80000000u) {
        ++n;
        v <<= 1;
    }
    return n;
}

bool IPv4::isContiguousMask() const
{
    return maskFromPrefix(prefixLength()) == *this;
}

IPv6 IPv6::fromHextets(const Hextets &groups)
{
    uint64_t high = 0;
    uint64_t low = 0;
    // Groups 0 to 3 fill the high half and 4 to 7 the low half; hextets() takes them apart in the
    // same order.
    for (int i = 0; i < 4; ++i) {
        high = (high << 16) | groups[i];
        low = (low << 16) | groups[i + 4];
    }
    return IPv6(high, low);
}

IPv6::Hextets IPv6::hextets() const
{
    Hextets groups{};
    for (int i = 0; i < 4; ++i) {
        groups[i] = uint16_t(m_high >> (48 - 16 * i));
        groups[i + 4] = uint16_t(m_low >> (48 - 16 * i));
    }
    return groups;
}

std::optional<IPv6> IPv6::tryParse(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    QStringList groups;
    const qsizetype gap = t.indexOf(QStringLiteral("::"));
    if (gap >= 0) {
        // Searching from gap + 1 rather than gap + 2 also refuses ":::", where two gaps overlap.
        if (t.indexOf(QStringLiteral("::"), gap + 1) >= 0)
            return std::nullopt;
        const QString left = t.left(gap);
        const QString right = t.mid(gap + 2);
        const QStringList l = left.isEmpty() ? QStringList() : left.split(u':');
        const QStringList r = right.isEmpty() ? QStringList() : right.split(u':');
        // "2001:db8::1" has two groups on the left and one on the right, so five zero groups are
        // inserted. With eight groups already there, the gap stands for none.
        const qsizetype missing = 8 - l.size() - r.size();
        if (missing < 0)
            return std::nullopt;
        groups = l;
        for (qsizetype i = 0; i < missing; ++i)
            groups.append(QStringLiteral("0"));
        groups += r;
    } else {
        groups = t.split(u':');
    }
    if (groups.size() != 8)
        return std::nullopt;
    Hextets values{};
    for (int i = 0; i < 8; ++i) {
        // An empty group, as a single leading or trailing colon leaves, is refused here.
        const auto v = readDigits(groups[i], 16, 0xFFFF);
        if (!v)
            return std::nullopt;
        values[i] = uint16_t(*v);
    }
    return fromHextets(values);
}

IPv6 IPv6::maskFromPrefix(int prefix)
{
    // Each half is shifted only by 1..63 bits; whole halves are set directly.
    if (prefix <= 0)
        return IPv6(0, 0);
    if (prefix >= 128)
        return IPv6(~uint64_t(0), ~uint64_t(0));
    if (prefix == 64)
        return IPv6(~uint64_t(0), 0);
    if (prefix < 64)
        return IPv6(~uint64_t(0) << (64 - prefix), 0);
    return IPv6(~uint64_t(0), ~uint64_t(0) << (128 - prefix));
}

QString IPv6::compressed() const
{
    const Hextets g = hextets();
    int bestStart = -1;
    int bestLen = 0;
    for (int i = 0; i < 8;) {
        if (g[i] != 0) {
            ++i;
            continue;
        }
        int j = i;
        while (j < 8 && g[j] == 0)
            ++j;
        // Strictly greater keeps the first of equal runs: 2001:db8:0:0:1:0:0:1 becomes
        // 2001:db8::1:0:0:1.
        if (j - i > bestLen) {
            bestStart = i;
            bestLen = j - i;
        }
        i = j;
    }
    auto join = [&](int from, int to) {
        QStringList parts;
        for (int i = from; i < to; ++i)
            parts.append(QString::number(g[i], 16));
        return parts.join(u':');
    };
    if (bestLen < 2)
        return join(0, 8);
    // join gives an empty text for an empty range, so a run at either edge needs no special case:
    // "::1", or "::" for all zeros.
    return join(0, bestStart) + QStringLiteral("::") + join(bestStart + bestLen, 8);
}

QString IPv6::expanded() const
{
    const Hextets g = hextets();
    QStringList parts;
    for (uint16_t v : g)
        parts.append(QStringLiteral("%1").arg(v, 4, 16, QLatin1Char('0')));
    return parts.join(u':');
}

IPv6 IPv6::network(int prefix) const
{
    const IPv6 mask = maskFromPrefix(prefix);
    return IPv6(m_high & mask.m_high, m_low & mask.m_low);
}

IPv6 IPv6::last(int prefix) const
{
    const IPv6 mask = maskFromPrefix(prefix);
    // Sets the host bits that network() clears; with prefix 128 both return the address itself.
    return IPv6(m_high | ~mask.m_high, m_low | ~mask.m_low);
}
