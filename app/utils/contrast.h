#pragma once

#include <QColor>

// Text contrast as the accessibility guidelines measure it (relative luminance, 1:1 to 21:1).
namespace Contrast {

inline constexpr double kText = 4.5;      // body text
inline constexpr double kDisabled = 3.0;  // disabled text and large text

// The ratio of a colour drawn over an opaque background (a translucent colour is blended first).
double ratio(const QColor &foreground, const QColor &background);
// The colour itself when it reaches the ratio on the background; else the same hue made
// darker or lighter (towards the side with more room) until it does.
QColor readableOn(const QColor &foreground, const QColor &background, double minRatio = kText);

} // namespace Contrast
