#include "modules/tools/models/download_time_calc.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

double power(qint64 base, int exp)
{
    qint64 p = 1;
    for (int i = 0; i < exp; ++i)
        p *= base;
    return double(p);
}

} // namespace

std::optional<DownloadTime> DownloadTimeCalc::compute(int sizeExp, int speedExp, double size, double speed)
{
    if (!(size >= 0) || !(speed > 0) || sizeExp < 0 || speedExp < 0 || sizeExp > 5 || speedExp > 6)
        return std::nullopt;
    if (size == 0)
        return DownloadTime{};
    const double seconds = size * power(1024, sizeExp) * 8 / (speed * power(1000, speedExp));
    if (seconds == 0)
        return DownloadTime{};
    if (!std::isfinite(seconds))
        return std::nullopt;
    const double minutesUp = std::ceil(seconds / 60);
    const qint64 whole = minutesUp >= 9.2e18 ? std::numeric_limits<qint64>::max() : qint64(minutesUp);
    return DownloadTime{whole / 60, int(whole % 60), seconds};
}

std::optional<double> DownloadTimeCalc::parseNumber(const QString &text)
{
    QString t = text.trimmed();
    t.replace(u',', u'.');
    t.remove(QRegularExpression(QStringLiteral("\\s")));
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (t.isEmpty() || !number.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok) {
        // Out of range for a double: only the infinite reading is left.
        return t.startsWith(u'-') ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    return v;
}

QString DownloadTimeCalc::formatAmount(double value)
{
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 9.0e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString DownloadTimeCalc::sizeUnitLabel(int exp)
{
    static const char *labels[] = {"B", "KiB", "MiB", "GiB", "TiB"};
    return exp >= 0 && exp < 5 ? QString::fromLatin1(labels[exp]) : QString();
}

QString DownloadTimeCalc::speedUnitLabel(int exp)
{
    static const char *labels[] = {"bit/s", "kbit/s", "Mbit/s", "Gbit/s"};
    return exp >= 0 && exp < 4 ? QString::fromLatin1(labels[exp]) : QString();
}

QString DownloadTimeCalc::formatSeconds(double seconds)
{
    QString s;
    if (seconds >= 100000) {
        s = QString::number(seconds, 'e', 3);
        // Two-digit exponents as "e+12", never padded.
        static const QRegularExpression exp(QStringLiteral("e([+-])0*(\\d)"));
        s.replace(exp, QStringLiteral("e\\1\\2"));
    } else {
        s = QString::number(seconds, 'f', seconds >= 100 ? 1 : 2);
    }
    return s.replace(u'.', u',');
}
