#pragma once

#include "models/programming_task.h"

#include <QByteArray>

// English and Spanish texts laid over the German programming catalogue, from
// "assets/programming_en.json" and "assets/programming_es.json". German is the fallback for a
// missing file, a missing entry and every text an entry leaves out.
namespace ProgrammingI18n {

struct Overlay {
    QString title;
    QString description;
    std::optional<QString> methodsIntro;
    QList<ProgrammingApiMethod> methods;
    QString exampleOutput;
    QList<QPair<QString, QString>> replacements;
    QHash<QString, QString> pseudocodeBlocks;
    QStringList testLabels;
    QList<std::optional<QString>> testExpected;
};

// Reads every language not tried yet, once per process; a file that fails leaves German.
void ensureLoaded();
// The id-to-overlay map of one file's content; throws on invalid JSON or a non-array.
QHash<QString, Overlay> parseOverlays(const QByteArray &json);
ProgrammingTask localize(const ProgrammingTask &task, const QString &languageCode);
// A German weekday name in "en" or "es"; other texts and languages unchanged.
QString weekdayName(const QString &germanName, const QString &languageCode);

// Test hooks.
void resetForTests();
void setOverlays(const QString &languageCode, QHash<QString, Overlay> overlays);

} // namespace ProgrammingI18n
