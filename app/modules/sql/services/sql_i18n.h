#pragma once

#include "models/sql_task.h"

#include <QByteArray>
#include <QHash>

// English and Spanish texts of the course tasks from "assets/sql_en.json" and
// "assets/sql_es.json"; German is the fallback for every missing piece.
namespace SqlI18n {

struct Overlay {
    QString title;
    QString prompt;
    QString explanation;
    QString hint;
};

// Loads every language not tried yet; a file that cannot be read leaves German texts.
void ensureLoaded();
// The id-to-overlay map of one overlay file's content; throws on invalid JSON or a non-array.
QHash<QString, Overlay> parseOverlays(const QByteArray &json);
SqlTask localize(const SqlTask &task, const QString &languageCode);
// Test hook: forgets what was loaded, or stores a language's overlays directly.
void resetForTests();
void setOverlays(const QString &languageCode, QHash<QString, Overlay> overlays);

} // namespace SqlI18n

// Chapter titles and subtitles in the active language.
namespace SqlChapterL10n {
QString localizedTitle(SqlChapter chapter, const QString &languageCode);
QString localizedSubtitle(SqlChapter chapter, const QString &languageCode);
} // namespace SqlChapterL10n
