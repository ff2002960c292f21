/*
 * Turns typed text into big integers and back in bases 10, 2 and 16. Each parser strips blanks,
 * tests the rest against a digit pattern and only then hands it to BigUInt, so empty or unreadable
 * text gives nullopt. The decimal and binary formatters share group(); those that take typed
 * digits do not check them, so callers must pass valid digits.
 */
#include "modules/tools/models/number_system.h"

#include <QRegularExpression>

namespace {

QString stripBlanks(QString text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s"));
    return text.remove(blanks).trimmed();
}

QString dropLeadingZeros(QString digits)
{
    // The lookahead demands one more character, so "007" becomes "7" while "000" keeps its last
    // "0".
    static const QRegularExpression zeros(QStringLiteral("^0+(?=.)"));
    return digits.remove(zeros);
}

} // namespace

std::optional<BigInt> NumberSystem::parseDecimal(const QString &text)
{
    const QString t = stripBlanks(QString(text).remove(u'.'));
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+$"));
    if (t.isEmpty() || !decimal.match(t).hasMatch())
        return std::nullopt;
    const bool signed_ = t[0] == u'+' || t[0] == u'-';
    BigInt n{t[0] == u'-', BigUInt::fromDigits(signed_ ? t.mid(1) : t, 10)};
    // "-0" loses its sign, so zero has a single form.
    if (n.magnitude.isZero())
        n.negative = false;
    return n;
}

std::optional<BigUInt> NumberSystem::parseBinary(const QString &text)
{
    const QString t = stripBlanks(text);
    static const QRegularExpression binary(QStringLiteral("^[01]+$"));
    if (t.isEmpty() || !binary.match(t).hasMatch())
        return std::nullopt;
    return BigUInt::fromDigits(t, 2);
}

std::optional<BigUInt> NumberSystem::parseHex(const QString &text)
{
    const QString t = stripBlanks(text).toUpper();
    static const QRegularExpression hex(QStringLiteral("^[0-9A-F]+$"));
    if (t.isEmpty() || !hex.match(t).hasMatch())
        return std::nullopt;
    return BigUInt::fromDigits(t, 16);
}

// Inserting from the right leaves the positions still to come unchanged: "1234567" with size 3
// takes separators at 4, then 1. Stopping at 0 keeps "123456" free of a leading one. `size` must
// be above zero, or `at` never falls.
QString NumberSystem::group(const QString &digits, int size, QChar separator)
{
    QString out = digits;
    for (qsizetype at = out.size() - size; at > 0; at -= size)
        out.insert(at, separator);
    return out;
}

QString NumberSystem::formatDecimal(const BigUInt &value)
{
    return group(value.toString(10), 3, u'.');
}

QString NumberSystem::formatBinary(const BigUInt &value)
{
    return group(value.toString(2), 4, u' ');
}

QString NumberSystem::formatHex(const BigUInt &value)
{
    return value.toString(16);
}

QString NumberSystem::formatDecimalDigits(const QString &digits)
{
    if (digits.isEmpty())
        return {};
    return formatDecimal(BigUInt::fromDigits(dropLeadingZeros(digits), 10));
}

QString NumberSystem::formatBinaryDigits(const QString &digits)
{
    if (digits.isEmpty())
        return {};
    return group(dropLeadingZeros(digits), 4, u' ');
}

QString NumberSystem::formatHexDigits(const QString &digits)
{
    if (digits.isEmpty())
        return {};
    return dropLeadingZeros(digits.toUpper());
}
