#include "utils/typed_number.h"

#include <QStringList>

#include <cmath>
#include <variant>

namespace {

// The one way of reading a text: its sign, the digits before the decimal separator (empty in
// ",5") and those after it (empty without a decimal part).
struct Reading {
    bool negative = false;
    QString whole;
    QString fraction;

    double value() const
    {
        const QString plain = (whole.isEmpty() ? QStringLiteral("0") : whole) + u'.' + (fraction.isEmpty() ? QStringLiteral("0") : fraction);
        const double v = plain.toDouble();
        return negative ? -v : v;
    }
};

// Why a text reads as no number.
enum class Failure { empty, characters, commas, pointAfterComma, grouping };

bool digitsOnly(const QString &s)
{
    for (QChar c : s) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// "1.250.000" as German groups of thousands: "1250000"; none when a group is not three digits
// after a first one of one to three that does not start with 0.
std::optional<QString> ungrouped(const QString &s)
{
    const QStringList groups = s.split(u'.');
    if (groups.size() < 2)
        return std::nullopt;
    const QString &first = groups.first();
    if (first.isEmpty() || first.size() > 3 || first.startsWith(u'0') || !digitsOnly(first))
        return std::nullopt;
    for (qsizetype i = 1; i < groups.size(); ++i) {
        if (groups.at(i).size() != 3 || !digitsOnly(groups.at(i)))
            return std::nullopt;
    }
    return groups.join(QString());
}

std::variant<Reading, Failure> reading(const QString &text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return Failure::empty;
    bool negative = false;
    if (t.front() == u'-' || t.front() == QChar(0x2212) || t.front() == u'+') {
        negative = t.front() != u'+';
        t.remove(0, 1);
    }
    bool digit = false;
    for (QChar c : t) {
        if (c >= u'0' && c <= u'9')
            digit = true;
        else if (c != u'.' && c != u',')
            return Failure::characters;
    }
    if (!digit)
        return Failure::characters;
    if (t.count(u',') > 1)
        return Failure::commas;
    if (const qsizetype at = t.indexOf(u','); at >= 0) {
        QString whole = t.left(at);
        const QString fraction = t.mid(at + 1);
        if (fraction.contains(u'.'))
            return Failure::pointAfterComma;
        if (whole.contains(u'.')) {
            const std::optional<QString> plain = ungrouped(whole);
            if (!plain)
                return Failure::grouping;
            whole = *plain;
        }
        return Reading{negative, whole, fraction};
    }
    if (const std::optional<QString> plain = ungrouped(t))
        return Reading{negative, *plain, {}};
    if (t.count(u'.') > 1)
        return Failure::grouping;
    // No point, or a decimal point that groups nothing ("49.68", "0.250").
    const qsizetype at = t.indexOf(u'.');
    return at < 0 ? Reading{negative, t, {}} : Reading{negative, t.left(at), t.mid(at + 1)};
}

} // namespace

namespace TypedNumber {

std::optional<double> read(const QString &text)
{
    const auto r = reading(text);
    if (!std::holds_alternative<Reading>(r))
        return std::nullopt;
    const double v = std::get<Reading>(r).value();
    return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

std::optional<qint64> readWhole(const QString &text, std::optional<double> tolerance)
{
    const auto read = reading(text);
    if (!std::holds_alternative<Reading>(read))
        return std::nullopt;
    const Reading &r = std::get<Reading>(read);
    if (r.fraction.isEmpty()) {
        bool ok = false;
        const qint64 v = r.whole.toLongLong(&ok);
        return ok ? std::optional<qint64>(r.negative ? -v : v) : std::nullopt;
    }
    if (!tolerance)
        return std::nullopt;
    const double v = r.value();
    const double rounded = std::round(v);
    // Beyond 2^53 a double no longer holds every whole number.
    if (std::isfinite(v) && std::fabs(rounded) < 9.0e15 && std::fabs(v - rounded) <= *tolerance)
        return qint64(rounded);
    return std::nullopt;
}

LocalizedText problem(const QString &text)
{
    const auto r = reading(text);
    if (!std::holds_alternative<Failure>(r))
        return {};
    switch (std::get<Failure>(r)) {
    case Failure::empty:
        return {};
    case Failure::characters:
        return {QStringLiteral("Keine Zahl: erlaubt sind Ziffern, ein Komma vor den Nachkommastellen und Punkte zwischen den Tausendern (z.\u202FB. 2.375,50)."),
                QStringLiteral("Not a number: use digits, one comma before the decimals and points between the thousands (e.g. 2.375,50)."),
                QStringLiteral("No es un número: usa cifras, una coma antes de los decimales y puntos entre los millares (p.\u202Fej. 2.375,50).")};
    case Failure::commas:
        return {QStringLiteral("Keine Zahl: nur ein Komma, vor den Nachkommastellen (z.\u202FB. 1.234,56)."),
                QStringLiteral("Not a number: only one comma, before the decimals (e.g. 1.234,56)."),
                QStringLiteral("No es un número: solo una coma, antes de los decimales (p.\u202Fej. 1.234,56).")};
    case Failure::pointAfterComma:
        return {QStringLiteral("Keine Zahl: nach dem Komma nur Ziffern, Tausenderpunkte stehen davor (z.\u202FB. 1.234,56)."),
                QStringLiteral("Not a number: only digits after the comma, thousands points go before it (e.g. 1.234,56)."),
                QStringLiteral("No es un número: solo cifras tras la coma, los puntos de millar van delante (p.\u202Fej. 1.234,56).")};
    case Failure::grouping:
        return {QStringLiteral("Keine Zahl: Punkte trennen Tausender, also genau drei Ziffern nach jedem Punkt (z.\u202FB. 1.250.000 oder 1.250,75)."),
                QStringLiteral("Not a number: points separate thousands, so exactly three digits follow each point (e.g. 1.250.000 or 1.250,75)."),
                QStringLiteral("No es un número: los puntos separan millares, así que tras cada punto van exactamente tres cifras (p.\u202Fej. 1.250.000 o 1.250,75).")};
    }
    return {};
}

} // namespace TypedNumber
