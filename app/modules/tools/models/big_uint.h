#pragma once

#include <QString>

#include <compare>
#include <cstdint>
#include <vector>

// A non-negative integer of any size, enough for 256-bit conversions and counts up to 2^128.
// Written here instead of taking a big-number library in: the calculators need only reading
// and writing in bases 2, 10 and 16, shifts, comparison and the bit length.
class BigUInt {
public:
    BigUInt() = default;
    explicit BigUInt(uint64_t value);

    // Digits of the base (2, 10 or 16; hexadecimal in either case), nothing else; empty is 0.
    static BigUInt fromDigits(const QString &digits, int base);
    static BigUInt powerOfTwo(int exponent);

    // Digits without leading zeros ("0" for zero); hexadecimal in upper case.
    QString toString(int base) const;
    int bitLength() const;
    bool isZero() const { return m_limbs.empty(); }
    bool isPowerOfTwo() const;
    bool fitsIn64() const { return m_limbs.size() <= 2; }
    uint64_t low64() const;

    friend bool operator==(const BigUInt &, const BigUInt &) = default;
    friend std::strong_ordering operator<=>(const BigUInt &a, const BigUInt &b);

private:
    void mulAdd(uint32_t factor, uint32_t addend);
    uint32_t divSmall(uint32_t divisor);
    void trim();

    std::vector<uint32_t> m_limbs;  // least significant first, no leading zero limbs
};

// A signed whole number, for readers that accept a sign.
struct BigInt {
    bool negative = false;
    BigUInt magnitude;
    friend bool operator==(const BigInt &, const BigInt &) = default;
};
