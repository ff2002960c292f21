#include "services/code_highlighter.h"

using namespace Qt::StringLiterals;

namespace {

QString wordsPattern(const QStringList &words)
{
    return u"\\b("_s + words.join(QLatin1Char('|')) + u")\\b"_s;
}

const QStringList sharedKeywords{
    u"if"_s, u"else"_s, u"for"_s, u"while"_s, u"do"_s, u"switch"_s, u"case"_s, u"default"_s, u"break"_s,
    u"continue"_s, u"return"_s, u"new"_s, u"class"_s, u"public"_s, u"private"_s, u"protected"_s, u"static"_s,
    u"try"_s, u"catch"_s, u"finally"_s, u"throw"_s};

QStringList keywordsOf(CodeLanguage language)
{
    QStringList words = sharedKeywords;
    switch (language) {
    case CodeLanguage::csharp:
        words << u"using"_s << u"namespace"_s << u"foreach"_s << u"in"_s << u"var"_s << u"const"_s << u"readonly"_s
              << u"out"_s << u"ref"_s << u"is"_s << u"as"_s;
        break;
    case CodeLanguage::java:
        words << u"import"_s << u"package"_s << u"final"_s << u"extends"_s << u"implements"_s << u"instanceof"_s;
        break;
    case CodeLanguage::php:
        words << u"function"_s << u"foreach"_s << u"as"_s << u"elseif"_s << u"global"_s << u"echo"_s << u"array"_s
              << u"fn"_s << u"match"_s;
        break;
    case CodeLanguage::pseudocode:
        break;
    }
    return words;
}

QStringList typesOf(CodeLanguage language)
{
    switch (language) {
    case CodeLanguage::csharp:
        return {u"int"_s, u"long"_s, u"double"_s, u"float"_s, u"bool"_s, u"char"_s, u"string"_s, u"void"_s, u"object"_s,
                u"List"_s, u"Dictionary"_s};
    case CodeLanguage::java:
        return {u"int"_s, u"long"_s, u"double"_s, u"float"_s, u"boolean"_s, u"char"_s, u"String"_s, u"void"_s,
                u"Integer"_s, u"List"_s, u"ArrayList"_s, u"Map"_s};
    case CodeLanguage::php:
        return {u"int"_s, u"float"_s, u"bool"_s, u"string"_s, u"void"_s, u"array"_s, u"mixed"_s};
    case CodeLanguage::pseudocode:
        return {};
    }
    return {};
}

QStringList builtInsOf(CodeLanguage language)
{
    switch (language) {
    case CodeLanguage::csharp:
        return {u"Math"_s, u"Console"_s, u"Array"_s, u"Regex"_s};
    case CodeLanguage::java:
        return {u"Math"_s, u"System"_s, u"Arrays"_s, u"StringBuilder"_s};
    case CodeLanguage::php:
        return {u"count"_s, u"strlen"_s, u"mb_strlen"_s, u"mb_substr"_s, u"mb_str_split"_s, u"implode"_s,
                u"explode"_s, u"array_reverse"_s, u"preg_split"_s, u"preg_replace"_s, u"round"_s};
    case CodeLanguage::pseudocode:
        return {};
    }
    return {};
}

} // namespace

CodeHighlighter::CodeHighlighter(QTextDocument *document, CodeLanguage language, bool dark)
    : QSyntaxHighlighter(document), m_language(language), m_dark(dark)
{
    rebuild();
}

void CodeHighlighter::setLanguage(CodeLanguage language)
{
    if (language == m_language)
        return;
    m_language = language;
    rebuild();
    rehighlight();
}

void CodeHighlighter::setDark(bool dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    rehighlight();
}

QColor CodeHighlighter::colorOf(Role role, bool dark)
{
    switch (role) {
    case Role::keyword: return dark ? QColor(0xC6, 0x78, 0xDD) : QColor(0xA6, 0x26, 0xA4);
    case Role::string: return dark ? QColor(0x98, 0xC3, 0x79) : QColor(0x50, 0xA1, 0x4F);
    case Role::number: return dark ? QColor(0xD1, 0x9A, 0x66) : QColor(0x98, 0x68, 0x01);
    case Role::comment: return dark ? QColor(0x7F, 0x84, 0x8E) : QColor(0xA0, 0xA1, 0xA7);
    case Role::title: return dark ? QColor(0x61, 0xAF, 0xEF) : QColor(0x40, 0x78, 0xF2);
    case Role::type: return dark ? QColor(0xE5, 0xC0, 0x7B) : QColor(0xC1, 0x84, 0x01);
    case Role::builtIn: return dark ? QColor(0x56, 0xB6, 0xC2) : QColor(0x01, 0x84, 0xBC);
    }
    return {};
}

QTextCharFormat CodeHighlighter::formatOf(Role role) const
{
    QTextCharFormat format;
    format.setForeground(colorOf(role, m_dark));
    if (role == Role::keyword)
        format.setFontWeight(QFont::DemiBold);
    if (role == Role::comment)
        format.setFontItalic(true);
    return format;
}

void CodeHighlighter::rebuild()
{
    m_rules.clear();
    if (m_language == CodeLanguage::pseudocode)
        return;
    // Later rules paint over earlier ones: strings and comments come last.
    m_rules << Rule{QRegularExpression(uR"(\b\d+(\.\d+)?[LlFfDd]?\b|\b(true|false|null)\b)"_s), Role::number};
    m_rules << Rule{QRegularExpression(wordsPattern(builtInsOf(m_language))), Role::builtIn};
    m_rules << Rule{QRegularExpression(wordsPattern(typesOf(m_language))), Role::type};
    m_rules << Rule{QRegularExpression(uR"(\b([A-Za-z_]\w*)\s*(?=\())"_s), Role::title, 1};
    m_rules << Rule{QRegularExpression(uR"(\b(class)\s+([A-Za-z_]\w*))"_s), Role::title, 2};
    m_rules << Rule{QRegularExpression(wordsPattern(keywordsOf(m_language))), Role::keyword};
    if (m_language == CodeLanguage::php)
        m_rules << Rule{QRegularExpression(uR"(<\?php|\?>)"_s), Role::keyword};
    m_rules << Rule{QRegularExpression(uR"("(?:[^"\\]|\\.)*"|'(?:[^'\\]|\\.)*')"_s), Role::string};
    m_rules << Rule{QRegularExpression(m_language == CodeLanguage::php ? uR"((//|#).*$)"_s : uR"(//.*$)"_s), Role::comment};
}

void CodeHighlighter::highlightBlock(const QString &text)
{
    for (const Rule &rule : std::as_const(m_rules)) {
        auto it = rule.pattern.globalMatch(text);
        while (it.hasNext()) {
            const auto match = it.next();
            setFormat(int(match.capturedStart(rule.group)), int(match.capturedLength(rule.group)), formatOf(rule.role));
        }
    }
    if (m_language == CodeLanguage::pseudocode)
        return;
    // Block comments may span lines: state 1 means "inside /* */".
    setCurrentBlockState(0);
    int start = previousBlockState() == 1 ? 0 : int(text.indexOf(u"/*"_s));
    while (start >= 0) {
        const qsizetype end = text.indexOf(u"*/"_s, start + (previousBlockState() == 1 && start == 0 ? 0 : 2));
        int length;
        if (end < 0) {
            setCurrentBlockState(1);
            length = int(text.size()) - start;
        } else {
            length = int(end) - start + 2;
        }
        setFormat(start, length, formatOf(Role::comment));
        start = int(text.indexOf(u"/*"_s, start + length));
    }
}
