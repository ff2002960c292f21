#pragma once

#include <QByteArray>

// A benchmark prints each figure beside its target and marks one that misses it, but only a
// wrong result fails it: a busy machine slows a figure, it does not make it wrong.

// " ABOVE TARGET" when a figure misses its target, else nothing.
const char *benchMark(bool met);

// "12.3 ms (target < 50 ms)" and the mark when the value is not under its target; `width` pads
// the value, for figures printed in a column.
QByteArray benchFigure(double value, double target, const char *unit, int decimals = 1, int width = 0);
