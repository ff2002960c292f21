/*
 * Formats benchmark figures beside their targets; a value equal to its target counts as missed,
 * because only a smaller one meets it.
 */
#include "bench_target.h"

#include <QString>

const char *benchMark(bool met)
{
    return met ? "" : " ABOVE TARGET";
}

QByteArray benchFigure(double value, double target, const char *unit, int decimals, int width)
{
    return QString::asprintf("%*.*f %s (target < %g %s)%s", width, decimals, value, unit, target, unit, benchMark(value < target))
        .toUtf8();
}
