#pragma once

#include <QString>

// Rewrites the German umlauts and the sharp s as ASCII letter pairs ("ä" -> "ae",
// "Ä" -> "Ae", "ß" and "ẞ" -> "ss"); every other code point is kept as it is.
QString expandGermanUmlauts(const QString &text);

// expandGermanUmlauts, then upper case: "Straße" -> "STRASSE".
QString expandGermanUmlautsUpper(const QString &text);
