/*
 * Cleans up label texts: one function prepares the list on offer, the other the text that was
 * entered.
 */
#include "models/label_prompt.h"

#include <QSet>

#include <algorithm>

QStringList uniqueDiagramLabels(const QStringList &texts)
{
    QSet<QString> seen;
    QStringList kept;
    for (const QString &text : texts) {
        const QString trimmed = text.trimmed();
        if (trimmed.isEmpty())
            continue;
        // "Order No" and "orderno" both give the key "orderno", so the second is dropped and the
        // first keeps its space.
        QString key;
        for (QChar c : trimmed.toLower()) {
            if (!c.isSpace())
                key.append(c);
        }
        if (seen.contains(key))
            continue;
        seen.insert(key);
        kept.append(trimmed);
    }
    std::stable_sort(kept.begin(), kept.end(), [](const QString &a, const QString &b) { return a.toLower() < b.toLower(); });
    return kept;
}

QString diagramLabelPromptResult(bool accepted, const QString &text)
{
    return accepted ? text.trimmed() : QString();
}
