/*
 * Reduces labels and task texts to comparable keys and decides whether a text names, writes or
 * inflects a given label. DiagramTextWords is filled once, in its constructor, with the word keys,
 * their joined string and two index lists that must stay in step. Its three public questions each
 * reduce the name to a key and end in the one search, runs. DiagramNameReader needs its names from
 * add before read can resolve a typed one, and it asks the text last, after the direct key
 * look-ups.
 */
#include "modules/diagramme/models/diagram_label_norm.h"

#include "modules/diagramme/models/diagram_text_patterns.h"

namespace {

// A label key without marks: "Reset-Link" and "Reset Link" give the same.
QString wordKey(const QString &text)
{
    static const QRegularExpression notWord = diagram_patterns::ecma(QStringLiteral("[^\\p{L}\\p{N}_]+"));
    return diagramLabelKey(text).remove(notWord);
}

} // namespace

QString diagramLabelKey(const QString &text)
{
    static const QRegularExpression spaces = diagram_patterns::ecma(QStringLiteral("\\s+"));
    static const QRegularExpression emptyCall = diagram_patterns::ecma(QStringLiteral("\\(\\s*\\)$"));
    QString key = text.trimmed().toLower();
    key.remove(spaces);
    key.remove(emptyCall);
    // Lower-casing has already run, so these replacements cover capital umlauts too: "Tür", "TÜR"
    // and "Tuer" all give "tuer".
    key.replace(QStringLiteral("ä"), QStringLiteral("ae"));
    key.replace(QStringLiteral("ö"), QStringLiteral("oe"));
    key.replace(QStringLiteral("ü"), QStringLiteral("ue"));
    key.replace(QStringLiteral("ß"), QStringLiteral("ss"));
    return key;
}

bool diagramKeyInflects(const QString &wordKey, const QString &nameKey)
{
    static const QStringList endings = {QStringLiteral("e"),  QStringLiteral("n"),  QStringLiteral("s"),
                                        QStringLiteral("en"), QStringLiteral("er"), QStringLiteral("es"),
                                        QStringLiteral("em"), QStringLiteral("ns")};
    if (!wordKey.startsWith(nameKey))
        return false;
    const qsizetype extra = wordKey.size() - nameKey.size();
    // An empty name is refused any ending, or the bare word "en" would count as its inflection.
    // For "kunden" and "kunde", extra is 1 and the last character "n" is in the list.
    return extra == 0 || (!nameKey.isEmpty() && endings.contains(wordKey.right(extra)));
}

DiagramTextWords::DiagramTextWords(const QString &text)
{
    static const QRegularExpression word = diagram_patterns::ecma(QStringLiteral("[\\p{L}\\p{N}_]+"));
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QString key = diagramLabelKey(it.next().captured());
        // The start is noted before the key is appended. "Der Kunde" gives the starts 0 and 3, the
        // joined "derkunde" and the word indices 0,0,0,1,1,1,1,1.
        m_starts.append(m_joined.size());
        m_joined += key;
        m_wordAt.insert(m_wordAt.size(), key.size(), int(m_words.size()));
        m_words.append(key);
    }
}

bool DiagramTextWords::names(const QString &name) const
{
    const QString key = wordKey(name);
    // A name made of nothing but marks counts as named, whereas writes answers false for it.
    return key.isEmpty() || runs(key, Run::inflected);
}

bool DiagramTextWords::writes(const QString &typed) const
{
    const QString key = wordKey(typed);
    return !key.isEmpty() && runs(key, Run::exact);
}

bool DiagramTextWords::writesForm(const QString &typed, const QString &nameKey) const
{
    const QString key = wordKey(typed);
    return !key.isEmpty() && runs(key, Run::exact, wordKey(nameKey).size());
}

bool DiagramTextWords::runs(const QString &key, Run kind, qsizetype lastWordBefore) const
{
    // The key searched in the words joined (Knuth-Morris-Pratt), so that a long name against a
    // long text costs their lengths added, not multiplied; a find counts where it starts a word
    // and ends one, or ends inside the last word with an ending after it.
    const qsizetype m = key.size();
    if (m == 0 || m > m_joined.size())
        return false;
    // border[i] is the length of the longest proper prefix of the key that also ends at i: "anan"
    // gives 0, 0, 1, 2.
    QList<qsizetype> border(m, 0);
    for (qsizetype i = 1, k = 0; i < m; ++i) {
        while (k > 0 && key[i] != key[k])
            k = border[k - 1];
        if (key[i] == key[k])
            ++k;
        border[i] = k;
    }
    for (qsizetype i = 0, k = 0; i < m_joined.size(); ++i) {
        while (k > 0 && m_joined[i] != key[k])
            k = border[k - 1];
        if (m_joined[i] == key[k])
            ++k;
        if (k < m)
            continue;
        // Falling back before the tests below lets them skip this find without losing an
        // overlapping one, and keeps k a valid index into the key.
        k = border[k - 1];
        const qsizetype start = i + 1 - m, end = i + 1;
        if (m_starts[m_wordAt[start]] != start)
            continue;
        const int last = m_wordAt[i];
        const qsizetype lastStart = m_starts[last];
        const qsizetype lastEnd = lastStart + m_words[last].size();
        // For "druckt er" and the name key "druckt", the last word starts 6 characters in, which
        // is not before 6, so the find is skipped.
        if (lastWordBefore >= 0 && lastStart - start >= lastWordBefore)
            continue;
        if (end == lastEnd)
            return true;
        if (kind == Run::inflected && diagramKeyInflects(m_words[last], QString(m_words[last].left(end - lastStart))))
            return true;
    }
    return false;
}

bool diagramTextNames(const QString &text, const QString &name)
{
    return DiagramTextWords(text).names(name);
}

DiagramNameReader::DiagramNameReader(DiagramTextWords text) : m_text(std::move(text)) {}

void DiagramNameReader::add(const QString &name, const QStringList &otherNames)
{
    const QString key = diagramLabelKey(name);
    m_own.insert(key);
    m_forms.append({key, name});
    for (const QString &other : otherNames) {
        const QString otherKey = diagramLabelKey(other);
        // When two names share an other-name key, the later add wins here, while m_forms keeps
        // both.
        m_other.insert(otherKey, name);
        m_forms.append({otherKey, name});
    }
}

QString DiagramNameReader::read(const QString &typed, const QSet<QString> &drawn) const
{
    const QString key = diagramLabelKey(typed);
    if (key.isEmpty() || m_own.contains(key))
        return typed;
    if (const auto it = m_other.constFind(key); it != m_other.cend())
        return *it;
    if (!m_text.writes(typed))
        return typed;
    // A form stands for a name only when it fits one name alone, and only as a word of the
    // text: "druckt er" writes no "Druckter" of "Druckt".
    QString found;
    for (const auto &[formKey, name] : m_forms) {
        if (!diagramKeyInflects(key, formKey) || name == found || !m_text.writesForm(typed, formKey))
            continue;
        // A second, different name makes the form ambiguous; several forms of one name do not, as
        // the test above passes over them.
        if (!found.isEmpty())
            return typed;
        found = name;
    }
    return found.isEmpty() || drawn.contains(diagramLabelKey(found)) ? typed : found;
}
