/*
 * Writes non-finite values and zero as fixed texts, and builds the other doubles from the shortest
 * digits and the exponent that std::to_chars gives, placing the point by hand; a qint64 goes
 * straight to QString.
 */
#include "utils/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

QString numberText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Catches -0.0 too, since it compares equal to 0, so no sign is written.
    if (value == 0)
        return QStringLiteral("0.0");

    // Shortest round-trip digits in scientific form, "d[.ddd]e[+-]x", then laid out by hand.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    // to_chars writes no terminating zero, so the end comes from res.ptr.
    const std::string sci(buf, res.ptr);
    const auto ePos = sci.find('e');
    std::string digits = sci.substr(0, ePos);
    if (digits.size() > 1)
        digits.erase(1, 1); // the decimal point
    const int exponent = std::atoi(sci.c_str() + ePos + 1);
    const int count = static_cast<int>(digits.size());
    // 166.0 arrives as 1.66e+02: digits 166, exponent 2, pointPos 3, which equals count, so only
    // ".0" follows. 0.00012 has digits 12 and pointPos -3, giving "0.", three zeros, then 12.
    const int pointPos = exponent + 1; // digits before the decimal point

    std::string out;
    if (value < 0)
        out.push_back('-');
    if (exponent >= 21 || exponent < -6) {
        out.push_back(digits[0]);
        if (count > 1) {
            out.push_back('.');
            out.append(digits, 1);
        }
        out.append(exponent > 0 ? "e+" : "e-");
        out.append(std::to_string(std::abs(exponent)));
    } else if (pointPos <= 0) {
        out.append("0.");
        out.append(static_cast<std::size_t>(-pointPos), '0');
        out.append(digits);
    } else if (pointPos >= count) {
        out.append(digits);
        out.append(static_cast<std::size_t>(pointPos - count), '0');
        out.append(".0");
    } else {
        out.append(digits, 0, static_cast<std::size_t>(pointPos));
        out.push_back('.');
        out.append(digits, static_cast<std::size_t>(pointPos));
    }
    return QString::fromLatin1(out);
}

QString numberText(qint64 value)
{
    return QString::number(value);
}
