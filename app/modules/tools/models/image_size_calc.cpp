#include "modules/tools/models/image_size_calc.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

std::optional<double> ImageSizeCalc::exact(int bits, int unitExp, double dpi, double lengthCm, double widthCm)
{
    if (!(lengthCm >= 0) || !(widthCm >= 0) || !(dpi >= 0) || bits <= 0 || unitExp < 0 || unitExp > 6)
        return std::nullopt;
    const double numerator = lengthCm * widthCm * dpi * dpi * bits;
    qint64 unit = 1;
    for (int i = 0; i < unitExp; ++i)
        unit *= 1024;
    return numerator / (6.4516 * double(unit) * 8);
}

std::optional<ImageSize> ImageSizeCalc::compute(int bits, int unitExp, double dpi, double lengthCm, double widthCm)
{
    const auto e = exact(bits, unitExp, dpi, lengthCm, widthCm);
    if (!e || !std::isfinite(*e))
        return std::nullopt;
    const double up = std::ceil(*e);
    return ImageSize{*e, up >= 9.2e18 ? std::numeric_limits<qint64>::max() : qint64(up)};
}

QString ImageSizeCalc::unitLabel(int unitExp)
{
    static const char *labels[] = {"B", "KiB", "MiB", "GiB", "TiB"};
    return unitExp >= 0 && unitExp < 5 ? QString::fromLatin1(labels[unitExp]) : QString();
}

QString ImageSizeCalc::formatDim(bool comma, double value)
{
    QString s = value == std::floor(value) && std::fabs(value) < 9e15 ? QString::number(qint64(value))
                                                                     : QString::number(value, 'f', 1);
    if (comma)
        s.replace(u'.', u',');
    return s;
}

QString ImageSizeCalc::groupThousands(qint64 value)
{
    QString digits = QString::number(value < 0 ? -value : value);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u'.');
    return value < 0 ? u'-' + digits : digits;
}

QString ImageSizeCalc::formatExact(double value)
{
    const int decimals = value >= 1000 ? 2 : value >= 1 ? 4 : 6;
    return QString::number(value, 'f', decimals).replace(u'.', u',');
}

std::optional<UriPuiResult> UriPuiMath::solveUri(std::optional<double> i, std::optional<double> r, std::optional<double> u)
{
    if (int(i.has_value()) + int(r.has_value()) + int(u.has_value()) != 2)
        return std::nullopt;
    if (!u)
        return UriPuiResult{*i, *r, *r * *i, 'u'};
    if (!i) {
        if (*r == 0)
            return std::nullopt;
        return UriPuiResult{*u / *r, *r, *u, 'i'};
    }
    if (*i == 0)
        return std::nullopt;
    return UriPuiResult{*i, *u / *i, *u, 'r'};
}

std::optional<UriPuiResult> UriPuiMath::solvePui(std::optional<double> i, std::optional<double> p, std::optional<double> u)
{
    if (int(i.has_value()) + int(p.has_value()) + int(u.has_value()) != 2)
        return std::nullopt;
    if (!p)
        return UriPuiResult{*i, *u * *i, *u, 'p'};
    if (!u) {
        if (*i == 0)
            return std::nullopt;
        return UriPuiResult{*i, *p, *p / *i, 'u'};
    }
    if (*u == 0)
        return std::nullopt;
    return UriPuiResult{*p / *u, *p, *u, 'i'};
}

QString UriPuiMath::format(double x)
{
    if (!std::isfinite(x))
        return QStringLiteral("—");
    if (x == 0)
        return QStringLiteral("0");
    const double a = std::fabs(x);
    QString s;
    if (a >= 100000 || a < 0.001) {
        s = QString::number(x, 'e', 4);
        // The exponent without leading zeros: 1.2346e+5.
        static const QRegularExpression exp(QStringLiteral("e([+-])0*(\\d)"));
        s.replace(exp, QStringLiteral("e\\1\\2"));
    } else {
        s = QString::number(x, 'f', a >= 1000 ? 2 : a >= 1 ? 4 : 6);
        static const QRegularExpression trailing(QStringLiteral("\\.?0+$"));
        if (s.contains(u'.'))
            s.remove(trailing);
    }
    return s.replace(u'.', u',');
}
