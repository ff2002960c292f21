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
