#pragma once

#include "data/adventure_catalog.h"

#include <QByteArray>
#include <QHash>

#include <optional>

// English and Spanish quest texts from "assets/adventure_en.json" and "assets/adventure_es.json";
// German is the fallback for every missing piece.
namespace AdventureI18n {

struct Overlay {
    QString title;
    QString teaser;
    QString story;
    std::optional<QString> hint;
};

// Loads every language not tried yet in this run; a file that cannot be read leaves German texts.
void ensureLoaded();
// The id-to-overlay map of one file's content; throws on invalid JSON or a non-array.
QHash<QString, Overlay> parseOverlays(const QByteArray &json);
AdventureQuest localize(const AdventureQuest &quest, const QString &languageCode);
// Test hooks: forget what was loaded, or store a language's overlays directly.
void resetForTests();
void setOverlays(const QString &languageCode, QHash<QString, Overlay> overlays);

} // namespace AdventureI18n

// Chapter titles, introductions and landmark names in the language of the language code.
namespace AdventureChapterL10n {
QString localizedTitle(AdventureChapter chapter, const QString &languageCode);
QString localizedBlurb(AdventureChapter chapter, const QString &languageCode);
// The landmark of a quest position; the index is clamped to 0..7.
QString localizedLandmark(AdventureChapter chapter, const QString &languageCode, int questIndex);
} // namespace AdventureChapterL10n
