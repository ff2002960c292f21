#pragma once

#include <QString>

// Position-wise scoring of short answers such as addresses and digit strings.
class PartialDigitScore {
public:
    // Trims, lower-cases each character on its own and keeps only a-z and 0-9, in order.
    static QString normalize(const QString &text);
};
