/*
 * Runs a four-function calculator as a state machine fed one key label at a time. Digits edit the
 * display text; an operator or "=" reads that text back as a number, combines it with the
 * accumulator and the pending operator, and shows the result. While the fresh flag is set, the
 * next digit replaces the display instead of extending it. Division by zero and results that are
 * not finite lead to the error state, which drops the pending calculation and lasts until a digit,
 * comma, "⌫" or "C" is pressed.
 */
#include "modules/tools/models/pocket_calculator.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// Typographic signs, not ASCII: a key labelled "-" or "*" matches no branch of press and changes
// nothing.
const QString kMinus = QStringLiteral("−");
const QString kTimes = QStringLiteral("×");
const QString kDivide = QStringLiteral("÷");

bool isOperator(const QString &key)
{
    return key == u"+" || key == kMinus || key == kTimes || key == kDivide;
}

} // namespace

std::optional<QString> PocketCalculator::format(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // Below 1e15 the cast to qint64 is exact and in range; it also turns negative zero into "0".
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    QString exp = QString::number(value, 'e', 11);
    // Read from the rounded text, so a carry in rounding counts. 0.1 + 0.2 gives e = -1, hence 12
    // decimals, "0.300000000000", trimmed below to "0.3".
    const int e = exp.mid(exp.indexOf(u'e') + 1).toInt();
    if (e < -6 || e >= 12) {
        static const QRegularExpression zeros(QStringLiteral("e([+-])0*(\\d)"));
        return exp.replace(zeros, QStringLiteral("e\\1\\2"));
    }
    QString plain = QString::number(value, 'f', std::max(0, 11 - e));
    if (plain.contains(u'.')) {
        while (plain.endsWith(u'0'))
            plain.chop(1);
        if (plain.endsWith(u'.'))
            plain.chop(1);
    }
    return plain == u"-0" ? QStringLiteral("0") : plain;
}

std::optional<double> PocketCalculator::readNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^-?(\\d+\\.?\\d*|\\.\\d+)(e[+-]?\\d+)?$"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

std::optional<double> PocketCalculator::displayNumber() const
{
    return m_error ? std::nullopt : readNumber(m_display);
}

std::optional<double> PocketCalculator::compute(double a, const QString &op, double b)
{
    if (op == u"+")
        return a + b;
    if (op == kMinus)
        return a - b;
    if (op == kTimes)
        return a * b;
    if (op == kDivide && b != 0)
        return a / b;
    return std::nullopt;
}

void PocketCalculator::setError()
{
    m_error = true;
    m_display.clear();
    m_accumulator.reset();
    m_pending.clear();
    m_fresh = true;
}

bool PocketCalculator::showNumber(double value)
{
    const auto text = format(value);
    if (!text) {
        setError();
        return false;
    }
    m_display = *text;
    m_error = false;
    return true;
}

QString PocketCalculator::pendingLine() const
{
    if (m_pending.isEmpty() || !m_accumulator)
        return {};
    return format(*m_accumulator).value_or(QString()) + u' ' + m_pending;
}

PocketCalculator::Haptic PocketCalculator::press(const QString &key)
{
    if (key.size() == 1 && (key[0].isDigit() || key == u",")) {
        const QString ch = key == u"," ? QStringLiteral(".") : key;
        if (m_fresh || m_display == u"0" || m_error) {
            m_display = ch == u"." ? QStringLiteral("0.") : ch;
            m_error = false;
            m_fresh = false;
        } else if (!(ch == u"." && m_display.contains(u'.'))) {
            m_display += ch;
        }
        return Haptic::selection;
    }
    if (isOperator(key)) {
        const auto n = displayNumber();
        if (!n) {
            setError();
            return Haptic::light;
        }
        // A first operator, or one pressed right after another, just takes the shown number: 2 + ×
        // 3 = gives 6.
        if (!m_accumulator || m_pending.isEmpty() || m_fresh) {
            m_accumulator = *n;
        } else {
            const auto r = compute(*m_accumulator, m_pending, *n);
            if (!r || !showNumber(*r)) {
                setError();
                return Haptic::light;
            }
            // Keeps the unrounded result: 1 ÷ 3 × 3 = gives 1, while 1 ÷ 3 = × 3 = rereads the 12
            // shown digits and gives 0.999999999999.
            m_accumulator = *r;
        }
        m_pending = key;
        m_fresh = true;
        return Haptic::light;
    }
    if (key == u"=") {
        const auto n = displayNumber();
        // The fresh flag is not tested here, so 5 + = adds the shown 5 again and gives 10.
        if (n && m_accumulator && !m_pending.isEmpty()) {
            const auto r = compute(*m_accumulator, m_pending, *n);
            if (!r || !showNumber(*r)) {
                setError();
            } else {
                m_accumulator.reset();
                m_pending.clear();
                m_fresh = true;
            }
        }
        return Haptic::medium;
    }
    if (key == u"±") {
        const auto n = displayNumber();
        // Clearing the flag makes the negated number count as typed: after 5 + ± the next operator
        // computes 5 + -5 instead of replacing the "+".
        if (n && *n != 0 && showNumber(-*n))
            m_fresh = false;
        return Haptic::selection;
    }
    if (key == u"%") {
        if (const auto n = displayNumber(); n && showNumber(*n / 100))
            m_fresh = true;
        return Haptic::selection;
    }
    if (key == u"⌫") {
        // A result is dropped whole; a typed entry loses one character, and a lone "-" left over
        // becomes "0".
        if (!m_fresh && !m_error && m_display.size() > 1) {
            m_display.chop(1);
            if (m_display != u"-")
                return Haptic::selection;
        }
        m_display = QStringLiteral("0");
        m_error = false;
        m_fresh = true;
        return Haptic::selection;
    }
    if (key == u"C") {
        m_display = QStringLiteral("0");
        m_error = false;
        m_accumulator.reset();
        m_pending.clear();
        m_fresh = true;
        return Haptic::selection;
    }
    return Haptic::none;
}
