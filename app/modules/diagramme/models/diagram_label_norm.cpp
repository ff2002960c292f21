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
    return extra == 0 || (!nameKey.isEmpty() && endings.contains(wordKey.right(extra)));
}

DiagramTextWords::DiagramTextWords(const QString &text)
{
    static const QRegularExpression word = diagram_patterns::ecma(QStringLiteral("[\\p{L}\\p{N}_]+"));
    for (auto it = word.globalMatch(text); it.hasNext();)
        m_words.append(diagramLabelKey(it.next().captured()));
}

bool DiagramTextWords::names(const QString &name) const
{
    const QString key = wordKey(name);
    return key.isEmpty() || runs(key, true);
}

bool DiagramTextWords::writes(const QString &typed) const
{
    const QString key = wordKey(typed);
    return !key.isEmpty() && runs(key, false);
}

bool DiagramTextWords::runs(const QString &key, bool inflected) const
{
    for (qsizetype i = 0; i < m_words.size(); ++i) {
        QString run;
        for (qsizetype j = i; j < m_words.size(); ++j) {
            run += m_words[j];
            if (run.size() >= key.size()) {
                if (inflected ? diagramKeyInflects(run, key) : run == key)
                    return true;
                break;
            }
            if (!key.startsWith(run))
                break;
        }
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
    // A form stands for a name only when it fits one name alone.
    QString found;
    for (const auto &[formKey, name] : m_forms) {
        if (!diagramKeyInflects(key, formKey) || name == found)
            continue;
        if (!found.isEmpty())
            return typed;
        found = name;
    }
    return found.isEmpty() || drawn.contains(diagramLabelKey(found)) ? typed : found;
}
