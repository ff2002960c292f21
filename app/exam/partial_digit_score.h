#pragma once

#include <QString>

#include <utility>

// Position-wise scoring of short answers such as addresses and digit strings.
class PartialDigitScore {
public:
    // Trims, lower-cases each character on its own and keeps only a-z and 0-9, in order.
    static QString normalize(const QString &text);
    // (matching positions, compared length) of the normalised texts: the answer is aligned to
    // the right of the expected text (padded with "0" or cut on the left). An empty expected
    // text compares as (1, 1) against an empty answer, else (0, 1).
    static std::pair<int, int> compare(const QString &expected, const QString &answer);
};
