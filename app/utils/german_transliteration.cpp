#include "utils/german_transliteration.h"

namespace {

// The replacement of one code point, or nullptr when it stays as it is.
const char *replacementFor(char32_t codePoint)
{
    switch (codePoint) {
    case 0x00C4: return "Ae";
    case 0x00E4: return "ae";
    case 0x00D6: return "Oe";
    case 0x00F6: return "oe";
    case 0x00DC: return "Ue";
    case 0x00FC: return "ue";
    case 0x1E9E: // capital sharp s: deliberately the lower-case pair
    case 0x00DF: return "ss";
    default: return nullptr;
    }
}

} // namespace

QString expandGermanUmlauts(const QString &text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        // A surrogate pair is one code point and is copied whole; an unpaired surrogate
        // falls through as a single unit, which the table never matches.
        if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            out.append(c);
            out.append(text.at(++i));
            continue;
        }
        if (const char *pair = replacementFor(c.unicode()))
            out.append(QLatin1String(pair));
        else
            out.append(c);
    }
    return out;
}

QString expandGermanUmlautsUpper(const QString &text)
{
    return expandGermanUmlauts(text).toUpper();
}
