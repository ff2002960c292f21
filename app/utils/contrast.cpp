/*
 * Measures contrast from relative luminance and shifts a colour's lightness until it is readable.
 * Both public functions first blend the foreground over the background, which is taken as opaque.
 */
#include "utils/contrast.h"

#include <algorithm>
#include <cmath>

namespace Contrast {

namespace {

double channel(double v)
{
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &c)
{
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

QColor over(const QColor &fg, const QColor &bg)
{
    const double a = fg.alphaF();
    return QColor::fromRgbF(fg.redF() * a + bg.redF() * (1 - a), fg.greenF() * a + bg.greenF() * (1 - a),
                            fg.blueF() * a + bg.blueF() * (1 - a));
}

} // namespace

double ratio(const QColor &foreground, const QColor &background)
{
    const QColor bg = background.toRgb();
    const double a = luminance(over(foreground.toRgb(), bg));
    const double b = luminance(bg);
    // White against black gives 1.05 / 0.05 = 21, and equal colours give 1.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor readableOn(const QColor &foreground, const QColor &background, double minRatio)
{
    const QColor bg = background.toRgb();
    QColor fg = over(foreground.toRgb(), bg);
    if (ratio(fg, bg) >= minRatio)
        return fg;
    // Near this luminance black and white contrast about equally: 0.23 / 0.05 = 4.6 against 1.05 /
    // 0.23 = 4.57.
    const bool darker = luminance(bg) > 0.18;
    float h, s, l, a;
    fg.toHsl().getHslF(&h, &s, &l, &a);
    for (int step = 0; step < 100; ++step) {
        l = std::clamp(l + (darker ? -0.02f : 0.02f), 0.0f, 1.0f);
        const QColor candidate = QColor::fromHslF(h, s, l).toRgb();
        // At pure black or white the candidate is returned even if it misses the ratio, since no
        // lightness is left to try.
        if (ratio(candidate, bg) >= minRatio || l <= 0.0f || l >= 1.0f)
            return candidate;
    }
    return darker ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace Contrast
