#pragma once

#include <QRegularExpression>
#include <QString>

// Patterns written in ECMAScript terms, built for QRegularExpression. PCRE's \w and \b are
// ASCII (as in ECMAScript) as long as Unicode properties stay off, and caseless matching still
// folds umlauts. ECMAScript's \s also knows no-break and other Unicode spaces, which PCRE's
// ASCII \s does not: "\s" in a pattern given here is rewritten to that explicit class. "$"
// means the end of the text only (PCRE would also match before a final line feed), and "."
// stops at every ECMAScript line terminator.
namespace diagram_patterns {

QRegularExpression ecma(const QString &pattern, bool caseInsensitive = false, bool multiline = false);

} // namespace diagram_patterns
