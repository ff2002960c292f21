#pragma once

#include <QString>

// The comparison key of a diagram label: trimmed, lower case, without white space, without one
// trailing "()", with umlauts and ß spelled out. "get Name ( )" and "getname" are equal.
QString diagramLabelKey(const QString &text);

// Whether a task text spells out a name: its words, keyed as above and without marks such as
// hyphens, run together into the name's key from the start of a word, the last word at most two
// letters longer (an ending such as "Namen" for "name"). "lässt die Zulassung prüfen" names
// "zulassungPrüfen"; "dort" does not name "ort".
bool diagramTextNames(const QString &text, const QString &name);
