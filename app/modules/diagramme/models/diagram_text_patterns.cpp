/*
 * Rewrites an ECMAScript pattern for PCRE in one pass and compiles it, so that matching follows
 * ECMAScript's rules for white space, "." and the end of the text.
 */
#include "modules/diagramme/models/diagram_text_patterns.h"

namespace diagram_patterns {

namespace {

// ECMAScript's WhiteSpace and LineTerminator characters.
const QString kEcmaSpace = QStringLiteral(
    "\\t\\n\\x{0B}\\f\\r \\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}\\x{FEFF}");

QString translate(const QString &pattern, bool multiline)
{
    QString out;
    bool inClass = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        // An escape is copied as a pair, so the "$" in "\$" or the "[" in "\[" never reaches the
        // tests below.
        if (c == QLatin1Char('\\') && i + 1 < pattern.size()) {
            const QChar next = pattern[i + 1];
            // Inside a class the characters are added bare, since brackets there would not nest;
            // outside they get a class of their own.
            if (next == QLatin1Char('s'))
                out += inClass ? kEcmaSpace : QStringLiteral("[") + kEcmaSpace + QStringLiteral("]");
            else
                out += c, out += next;
            ++i;
            continue;
        }
        if (c == QLatin1Char('[') && !inClass)
            inClass = true;
        else if (c == QLatin1Char(']') && inClass)
            inClass = false;
        else if (c == QLatin1Char('$') && !inClass && !multiline) {
            out += QStringLiteral("\\z");
            continue;
        } else if (c == QLatin1Char('.') && !inClass) {
            // ECMAScript's "." stops at every line terminator, PCRE's only at a line feed.
            out += QStringLiteral("[^\\n\\r\\x{2028}\\x{2029}]");
            continue;
        }
        out += c;
    }
    return out;
}

} // namespace

QRegularExpression ecma(const QString &pattern, bool caseInsensitive, bool multiline)
{
    QRegularExpression::PatternOptions options = QRegularExpression::NoPatternOption;
    if (caseInsensitive)
        options |= QRegularExpression::CaseInsensitiveOption;
    if (multiline)
        options |= QRegularExpression::MultilineOption;
    QRegularExpression re(translate(pattern, multiline), options);
    // The check runs in builds with assertions on; elsewhere an invalid pattern is returned as it
    // is.
    Q_ASSERT_X(re.isValid(), "diagram_patterns::ecma", qPrintable(re.errorString()));
    return re;
}

} // namespace diagram_patterns
