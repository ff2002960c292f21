#pragma once

#include <QString>

// The comparison key of a diagram label: trimmed, lower case, without white space, without one
// trailing "()", with umlauts and ß spelled out. "get Name ( )" and "getname" are equal.
QString diagramLabelKey(const QString &text);
