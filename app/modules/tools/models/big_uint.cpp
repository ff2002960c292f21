/*
 * Implements an unsigned integer as 32-bit limbs, least significant first, with 64-bit
 * intermediate results for the carries. Text is read by repeated mulAdd and written by repeated
 * divSmall. Zero is the empty limb vector, and trim keeps the top limb non-zero; equality,
 * ordering and bitLength depend on that.
 */
#include "modules/tools/models/big_uint.h"

#include <algorithm>

// Zero never enters the loop and so stays empty. 2^32 + 5 becomes the limbs 5 and 1.
BigUInt::BigUInt(uint64_t value)
{
    while (value) {
        m_limbs.push_back(uint32_t(value));
        value >>= 32;
    }
}

// Reads from the left, multiplying by the base and adding each digit: "ff" in base 16 gives 15,
// then 15 * 16 + 15 = 255. One bad digit discards everything and returns zero, which a caller
// can't tell from a real zero.
BigUInt BigUInt::fromDigits(const QString &digits, int base)
{
    BigUInt n;
    for (const QChar c : digits) {
        const int d = c.isDigit() ? c.digitValue() : (c.toLower().unicode() >= u'a' && c.toLower().unicode() <= u'f')
                                                         ? c.toLower().unicode() - u'a' + 10
                                                         : -1;
        if (d < 0 || d >= base)
            return {};
        n.mulAdd(uint32_t(base), uint32_t(d));
    }
    return n;
}

// Bit 40 lies in the second limb, so 40 gives two limbs with 1 << 8 on top. A negative exponent
// gives zero.
BigUInt BigUInt::powerOfTwo(int exponent)
{
    BigUInt n;
    if (exponent < 0)
        return n;
    n.m_limbs.assign(size_t(exponent / 32) + 1, 0);
    n.m_limbs.back() = uint32_t(1) << (exponent % 32);
    return n;
}

void BigUInt::mulAdd(uint32_t factor, uint32_t addend)
{
    uint64_t carry = addend;
    for (uint32_t &limb : m_limbs) {
        // Can't overflow: the largest product plus the largest carry is (2^32 - 1) * 2^32, so the
        // new carry fits in 32 bits as well.
        const uint64_t v = uint64_t(limb) * factor + carry;
        limb = uint32_t(v);
        carry = v >> 32;
    }
    if (carry)
        m_limbs.push_back(uint32_t(carry));
    trim();
}

// Long division in place from the top limb down, returning the remainder. The divisor must not be
// zero.
uint32_t BigUInt::divSmall(uint32_t divisor)
{
    uint64_t rest = 0;
    for (auto it = m_limbs.rbegin(); it != m_limbs.rend(); ++it) {
        // rest is below the divisor, so the quotient always fits in one limb.
        const uint64_t v = (rest << 32) | *it;
        *it = uint32_t(v / divisor);
        rest = v % divisor;
    }
    trim();
    return uint32_t(rest);
}

void BigUInt::trim()
{
    while (!m_limbs.empty() && m_limbs.back() == 0)
        m_limbs.pop_back();
}

// Divides a copy down to zero, since divSmall changes its object. The digits come out lowest first
// and are reversed at the end. The base must lie between 2 and 16: the digit table has 16 entries,
// and base 1 would never reach zero.
QString BigUInt::toString(int base) const
{
    if (isZero())
        return QStringLiteral("0");
    static const char digits[] = "0123456789ABCDEF";
    BigUInt n = *this;
    QString out;
    while (!n.isZero())
        out.append(QChar::fromLatin1(digits[n.divSmall(uint32_t(base))]));
    std::reverse(out.begin(), out.end());
    return out;
}

int BigUInt::bitLength() const
{
    if (isZero())
        return 0;
    // __builtin_clz is undefined for 0, so this needs the early return and a trimmed top limb. 256
    // has 23 leading zeros in its only limb, giving 9 bits.
    return int(m_limbs.size() - 1) * 32 + (32 - __builtin_clz(m_limbs.back()));
}

bool BigUInt::isPowerOfTwo() const
{
    return !isZero() && *this == powerOfTwo(bitLength() - 1);
}

// Gives the value modulo 2^64; fitsIn64 tells whether anything is cut off.
uint64_t BigUInt::low64() const
{
    uint64_t v = 0;
    for (size_t i = 0; i < std::min<size_t>(2, m_limbs.size()); ++i)
        v |= uint64_t(m_limbs[i]) << (32 * i);
    return v;
}

std::strong_ordering operator<=>(const BigUInt &a, const BigUInt &b)
{
    // More limbs means a larger number only because neither side has zero limbs on top.
    if (a.m_limbs.size() != b.m_limbs.size())
        return a.m_limbs.size() <=> b.m_limbs.size();
    for (size_t i = a.m_limbs.size(); i-- > 0;) {
        if (a.m_limbs[i] != b.m_limbs[i])
            return a.m_limbs[i] <=> b.m_limbs[i];
    }
    return std::strong_ordering::equal;
}
