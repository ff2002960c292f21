#pragma once

#include <QString>

#include <optional>

// A pocket calculator that evaluates strictly from left to right. The display holds either the
// typed entry or a result; the error state shows as "error" and reads as no number.
class PocketCalculator {
public:
    enum class Haptic { none, selection, light, medium };

    // One key by its label: "0".."9", ",", "+", "−", "×", "÷", "=", "±", "%", "⌫", "C".
    Haptic press(const QString &key);

    bool isError() const { return m_error; }
    // The display text; the error state gives `errorText`.
    QString display(const QString &errorText) const { return m_error ? errorText : m_display; }
    // "12 +" while an operator is pending, else empty.
    QString pendingLine() const;

    // 12 significant digits; whole numbers below 10^15 as integers; none when not finite.
    static std::optional<QString> format(double value);
    static std::optional<double> readNumber(const QString &text);

private:
    std::optional<double> displayNumber() const;
    static std::optional<double> compute(double a, const QString &op, double b);
    void setError();
    bool showNumber(double value);

    QString m_display = QStringLiteral("0");
    bool m_error = false;
    std::optional<double> m_accumulator;
    QString m_pending;
    bool m_fresh = true;
};
