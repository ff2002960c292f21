#include "utils/answer_normalizer.h"

QString AnswerNormalizer::lettersAndDigits(const QString &text)
{
    const QString trimmed = text.trimmed();
    QString out;
    out.reserve(trimmed.size());
    for (const QChar c : trimmed) {
        // Per-character lower-casing: "İ" becomes "i" and the Kelvin sign "k".
        const char16_t lower = c.toLower().unicode();
        if ((lower >= u'a' && lower <= u'z') || (lower >= u'0' && lower <= u'9'))
            out.append(QChar(lower));
    }
    return out;
}
