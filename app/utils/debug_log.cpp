/*
 * Each function adds its prefix and prints through writeLine(). Errors and warnings use qDebug()
 * too, so a message handler sees them at debug level.
 */
#include "utils/debug_log.h"

#include <QDebug>

namespace {
void writeLine(const QString &line)
{
    qDebug().noquote() << line;
}
} // namespace

void logDebug(const QString &text)
{
    writeLine(QStringLiteral("DEBUG: ") + text);
}

void logError(const QString &text)
{
    writeLine(QStringLiteral("FEHLER ") + text);
}

void logWarning(const QString &text)
{
    writeLine(QStringLiteral("WARNUNG: ") + text);
}

void logComponent(const QString &component, const QString &text)
{
    writeLine(component + QStringLiteral(": ") + text);
}
