/*
 * Colours source text line by line through QSyntaxHighlighter, using regular expressions that
 * rebuild makes for the current language. highlightBlock applies them in list order, then paints
 * block comments, whose open or closed state travels from line to line as the block state.
 * showBlocks takes the visible lines and queues moveBand, which shifts the coloured band and
 * recolours the lines whose status changed. A new language needs new rules before the repaint; a
 * new palette needs only the repaint, because rules hold roles, not colours.
 */
#include "services/code_highlighter.h"

#include <QTextBlock>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

// Joins the words into one alternation, so "if" and "for" give \b(if|for)\b, which does not match
// inside "format". The words are not escaped, so they must hold no regex characters.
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

// PHP lists "array" here and among its keywords; the keyword rule runs later in rebuild and wins.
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
    // highlightBlock reads m_rules, so they must be rebuilt before rehighlight runs.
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
    // Cleared before the pseudocode exit, so a switch to pseudocode leaves no rules and
    // highlightBlock paints nothing.
    m_rules.clear();
    if (m_language == CodeLanguage::pseudocode)
        return;
    // Later rules paint over earlier ones: strings and comments come last.
    m_rules << Rule{QRegularExpression(uR"(\b\d+(\.\d+)?[LlFfDd]?\b|\b(true|false|null)\b)"_s), Role::number};
    m_rules << Rule{QRegularExpression(wordsPattern(builtInsOf(m_language))), Role::builtIn};
    m_rules << Rule{QRegularExpression(wordsPattern(typesOf(m_language))), Role::type};
    // Group 1 leaves the blanks before the bracket uncoloured. The pattern also hits "if (" and
    // "while (", which the keyword rule below repaints.
    m_rules << Rule{QRegularExpression(uR"(\b([A-Za-z_]\w*)\s*(?=\())"_s), Role::title, 1};
    m_rules << Rule{QRegularExpression(uR"(\b(class)\s+([A-Za-z_]\w*))"_s), Role::title, 2};
    m_rules << Rule{QRegularExpression(wordsPattern(keywordsOf(m_language))), Role::keyword};
    // The tags need their own pattern: wordsPattern asks for a word boundary, and there is none
    // before a "<" at the start of a line.
    if (m_language == CodeLanguage::php)
        m_rules << Rule{QRegularExpression(uR"(<\?php|\?>)"_s), Role::keyword};
    m_rules << Rule{QRegularExpression(uR"("(?:[^"\\]|\\.)*"|'(?:[^'\\]|\\.)*')"_s), Role::string};
    m_rules << Rule{QRegularExpression(m_language == CodeLanguage::php ? uR"((//|#).*$)"_s : uR"(//.*$)"_s), Role::comment};
}

bool CodeHighlighter::coloured(int blockNumber) const
{
    return !m_band || (blockNumber >= m_band->first && blockNumber <= m_band->second);
}

// Takes an inclusive range and copes with an empty one: (0, -1) ends at the first test, and a
// start past the last line gives an invalid block.
void CodeHighlighter::rehighlightBlocks(int first, int last)
{
    QTextDocument *doc = document();
    if (!doc)
        return;
    for (QTextBlock block = doc->findBlockByNumber(std::max(0, first)); block.isValid() && block.blockNumber() <= last;
         block = block.next())
        rehighlightBlock(block);
}

void CodeHighlighter::showBlocks(int first, int last)
{
    // The band moves only once the view nears its edge, so scrolling recolours in steps.
    if (m_band && first - kBandMargin / 2 >= m_band->first && last + kBandMargin / 2 <= m_band->second)
        return;
    // Read before m_wanted is overwritten: further calls before the queued one runs only replace
    // the range, so one moveBand serves them all.
    const bool scheduled = m_wanted.has_value();
    m_wanted = std::pair(first, last);
    // Asked while the document lays out or highlights: recolour after it, never inside.
    if (!scheduled)
        QMetaObject::invokeMethod(this, &CodeHighlighter::moveBand, Qt::QueuedConnection);
}

void CodeHighlighter::moveBand()
{
    if (!m_wanted)
        return;
    const auto [first, last] = *std::exchange(m_wanted, std::nullopt);
    const std::optional<std::pair<int, int>> before = m_band;
    // Set before any rehighlighting, because highlightBlock asks coloured(), which reads it. The
    // upper end may lie past the last line.
    m_band = std::pair(std::max(0, first - kBandMargin), last + kBandMargin);
    const int count = document() ? document()->blockCount() : 0;
    if (!before) {
        // Everything was coloured: the lines outside the band lose their colours.
        rehighlightBlocks(0, m_band->first - 1);
        rehighlightBlocks(m_band->second + 1, count - 1);
        return;
    }
    // The lines that left or entered the band.
    const int low = std::min(before->first, m_band->first);
    // From 300-740 to 401-841 the walk finds three runs: 300-400 loses its colours, 401-740 stays
    // untouched, 741-841 gains them. After a long jump the gap between both bands is skipped as
    // unchanged.
    const int high = std::max(before->second, m_band->second);
    for (int from = low; from <= high;) {
        const bool changed = coloured(from) != (from >= before->first && from <= before->second);
        int to = from;
        while (to + 1 <= high
               && (coloured(to + 1) != (to + 1 >= before->first && to + 1 <= before->second)) == changed)
            ++to;
        if (changed)
            rehighlightBlocks(from, std::min(to, count - 1));
        from = to + 1;
    }
}

void CodeHighlighter::highlightBlock(const QString &text)
{
    if (!coloured(currentBlock().blockNumber())) {
        // Plain, but the comment state still passes on to the lines below.
        if (m_language == CodeLanguage::pseudocode)
            return;
        int state = previousBlockState() == 1 ? 1 : 0;
        qsizetype at = 0;
        while (true) {
            if (state == 1) {
                const qsizetype end = text.indexOf(u"*/"_s, at);
                if (end < 0)
                    break;
                state = 0;
                at = end + 2;
            } else {
                const qsizetype start = text.indexOf(u"/*"_s, at);
                if (start < 0)
                    break;
                state = 1;
                at = start + 2;
            }
        }
        // This is the state the coloured branch would set too, so moving the band does not alter
        // the lines below.
        setCurrentBlockState(state);
        return;
    }
    for (const Rule &rule : std::as_const(m_rules)) {
        auto it = rule.pattern.globalMatch(text);
        while (it.hasNext()) {
            const auto match = it.next();
            // setFormat replaces the earlier format instead of merging with it, so the last
            // matching rule decides alone.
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
