#pragma once

#include <QString>

#include <concepts>

// Numbers as the application writes them in texts (prompts, expected answers, cells, logs).
//
// A double gives the shortest decimal text that reads back as the same double, without
// locale ("." as the decimal point, no grouping):
//   - a whole value keeps ".0": 166.0, 3.0, 100000000000000000000.0
//   - plain notation for magnitudes from 1e-6 up to below 1e21: 0.000001, 2.066666666666667
//   - exponent form outside that range, with a signed exponent for positive powers and no
//     ".0": 1e+21, 1.5e+300, 1e-7, 5e-324
//   - negative zero is written "0.0" (equal in value; a sign on zero only confuses a reader)
//   - "NaN", "Infinity" and "-Infinity" for the non-finite values
QString numberText(double value);

// Integers in decimal digits, without ".0".
QString numberText(qint64 value);

// Every other integer type writes like qint64 (and keeps int from being ambiguous).
template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, qint64>)
QString numberText(T value)
{
    return QString::number(value);
}
