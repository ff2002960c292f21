/*
 * Lets QML call the C++ contrast routine, passing its arguments straight through.
 */
#include "providers/contrast_colors.h"

#include "utils/contrast.h"

QColor ContrastColors::readableOn(const QColor &foreground, const QColor &background, double minRatio) const
{
    return Contrast::readableOn(foreground, background, minRatio);
}
