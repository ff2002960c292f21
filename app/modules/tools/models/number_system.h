#pragma once

#include "modules/tools/models/big_uint.h"

#include <optional>

// Whole numbers of any size in decimal, binary and hexadecimal notation.
class NumberSystem {
public:
    // Dots and blanks dropped; decimal digits with an optional sign.
    static std::optional<BigInt> parseDecimal(const QString &text);
    static std::optional<BigUInt> parseBinary(const QString &text);
    // Either case; no "0x" and no sign.
    static std::optional<BigUInt> parseHex(const QString &text);

    // "1.234.567", "1 0010 1101 0110 1000 0111", "12D687".
    static QString formatDecimal(const BigUInt &value);
    static QString formatBinary(const BigUInt &value);
    static QString formatHex(const BigUInt &value);
    // Typed digits tidied: leading zeros dropped (one digit stays), then grouped as above.
    static QString formatDecimalDigits(const QString &digits);
    static QString formatBinaryDigits(const QString &digits);
    static QString formatHexDigits(const QString &digits);

    // Groups of `size` from the right, joined by the separator.
    static QString group(const QString &digits, int size, QChar separator);
};
