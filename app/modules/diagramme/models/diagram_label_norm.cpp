#include "modules/diagramme/models/diagram_label_norm.h"

#include "modules/diagramme/models/diagram_text_patterns.h"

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

bool diagramTextNames(const QString &text, const QString &name)
{
    static const QRegularExpression word = diagram_patterns::ecma(QStringLiteral("[\\p{L}\\p{N}_]+"));
    static const QRegularExpression notWord = diagram_patterns::ecma(QStringLiteral("[^\\p{L}\\p{N}_]+"));
    // Hyphens and other marks play no part: "Reset-Link senden" names "resetLinkSenden".
    const QString key = diagramLabelKey(name).remove(notWord);
    if (key.isEmpty())
        return true;
    QStringList words;
    for (auto it = word.globalMatch(text); it.hasNext();)
        words.append(diagramLabelKey(it.next().captured()));
    for (qsizetype i = 0; i < words.size(); ++i) {
        QString run;
        for (qsizetype j = i; j < words.size(); ++j) {
            run += words[j];
            if (run.size() >= key.size()) {
                if (run.startsWith(key) && run.size() - key.size() <= 2)
                    return true;
                break;
            }
            if (!key.startsWith(run))
                break;
        }
    }
    return false;
}
