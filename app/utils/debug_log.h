#pragma once

#include <QString>

// Debug log lines: plain text on qDebug(), one line per call, never quoted.
void logDebug(const QString &text);                              // "DEBUG: " + text
void logError(const QString &text);                              // "FEHLER " + text
void logWarning(const QString &text);                            // "WARNUNG: " + text
void logComponent(const QString &component, const QString &text); // component + ": " + text
