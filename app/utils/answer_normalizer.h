#pragma once

#include <QString>

// The form in which short typed answers (addresses, digit strings) are compared.
class AnswerNormalizer {
public:
    // Trims, lower-cases each character on its own and keeps only a-z and 0-9, in order.
    static QString lettersAndDigits(const QString &text);
};
