#include "utils/typed_number.h"

#include <QList>
#include <QStringList>

#include <cmath>

namespace {

// One way of reading a text: its sign, the digits before the decimal separator (empty in ",5")
// and those after it (empty without a decimal part).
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

QList<Reading> readings(const QString &text)
{
    QString t = text.trimmed();
    bool negative = false;
    if (!t.isEmpty() && (t.front() == u'-' || t.front() == QChar(0x2212) || t.front() == u'+')) {
        negative = t.front() != u'+';
        t.remove(0, 1);
    }
    bool digit = false;
    for (QChar c : t) {
        if (c >= u'0' && c <= u'9')
            digit = true;
        else if (c != u'.' && c != u',')
            return {};
    }
    if (!digit)
        return {};
    const qsizetype commas = t.count(u',');
    const qsizetype points = t.count(u'.');
    if (commas > 1)
        return {};
    if (commas == 1) {
        const qsizetype at = t.indexOf(u',');
        QString whole = t.left(at);
        const QString fraction = t.mid(at + 1);
        if (fraction.contains(u'.'))
            return {};
        if (whole.contains(u'.')) {
            const std::optional<QString> plain = ungrouped(whole);
            if (!plain)
                return {};
            whole = *plain;
        }
        return {{negative, whole, fraction}};
    }
    if (points == 0)
        return {{negative, t, {}}};
    if (points > 1) {
        const std::optional<QString> plain = ungrouped(t);
        return plain ? QList<Reading>{{negative, *plain, {}}} : QList<Reading>{};
    }
    // One point: a decimal point, and also German grouping when three digits follow it.
    const qsizetype at = t.indexOf(u'.');
    QList<Reading> out{{negative, t.left(at), t.mid(at + 1)}};
    if (const std::optional<QString> plain = ungrouped(t))
        out.append({negative, *plain, {}});
    return out;
}

} // namespace

namespace TypedNumber {

std::optional<double> read(const QString &text)
{
    const QList<Reading> all = readings(text);
    if (all.size() != 1)
        return std::nullopt;
    const double v = all.first().value();
    return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

std::optional<qint64> readWhole(const QString &text, std::optional<double> tolerance)
{
    std::optional<qint64> found;
    for (const Reading &r : readings(text)) {
        std::optional<qint64> whole;
        if (r.fraction.isEmpty()) {
            bool ok = false;
            const qint64 v = r.whole.toLongLong(&ok);
            if (ok)
                whole = r.negative ? -v : v;
        } else if (tolerance) {
            const double v = r.value();
            const double rounded = std::round(v);
            // Beyond 2^53 a double no longer holds every whole number.
            if (std::isfinite(v) && std::fabs(rounded) < 9.0e15 && std::fabs(v - rounded) <= *tolerance)
                whole = qint64(rounded);
        }
        if (!whole)
            continue;
        if (found && *found != *whole)
            return std::nullopt;
        found = whole;
    }
    return found;
}

} // namespace TypedNumber
