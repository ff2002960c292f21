/*
 * Lays translated texts over the German course tasks and supplies the chapter headings. One
 * process-wide store, built on first use, holds the overlays by language; ensureLoaded passes it
 * the parser, and localize looks a task up by its id. localize does not call ensureLoaded itself,
 * so loading comes first. The headings bypass the store and come from fixed tables indexed by the
 * chapter.
 */
#include "services/sql_i18n.h"

#include "l10n/localized_text.h"
#include "services/overlay_store.h"
#include <nlohmann/json.hpp>

namespace {

OverlayStore<SqlI18n::Overlay> &store()
{
    static OverlayStore<SqlI18n::Overlay> overlays(QStringLiteral("sql"), QStringLiteral("SqlI18n"), QStringLiteral("task"));
    return overlays;
}

} // namespace

namespace SqlI18n {

QHash<QString, Overlay> parseOverlays(const QByteArray &json)
{
    return OverlayJson::parse<Overlay>(json, [](const nlohmann::ordered_json &element) {
        // A key without text becomes an empty string, which localize takes as "keep the German"
        // for prompt, explanation and hint.
        const auto text = [&](const char *key) { return OverlayJson::textOf(element, key).value_or(QString()); };
        return Overlay{text("title"), text("prompt"), text("explanation"), text("hint")};
    });
}

void ensureLoaded()
{
    store().ensureLoaded(&parseOverlays);
}

SqlTask localize(const SqlTask &task, const QString &languageCode)
{
    // Without an overlay for this language and id the task goes back unchanged, in German.
    const Overlay *overlay = store().find(languageCode, task.id);
    if (!overlay)
        return task;
    // Works on a copy, so the caller's task keeps its German texts and can be localized again for
    // another language.
    SqlTask localized = task;
    localized.title = overlay->title;
    if (!overlay->prompt.isEmpty())
        localized.prompt = overlay->prompt;
    if (!overlay->explanation.isEmpty())
        localized.explanation = overlay->explanation;
    if (!overlay->hint.isEmpty())
        localized.hint = overlay->hint;
    return localized;
}

void resetForTests()
{
    store().clear();
}

void setOverlays(const QString &languageCode, QHash<QString, Overlay> overlays)
{
    store().set(languageCode, std::move(overlays));
}

} // namespace SqlI18n

namespace SqlChapterL10n {

QString localizedTitle(SqlChapter chapter, const QString &languageCode)
{
    // Rows follow the order of SqlChapter's values, and each row holds German, English, Spanish.
    // The index is not checked, so a new chapter needs a row here and in the subtitles at the same
    // position.
    static const LocalizedText titles[] = {
        {"1 · SELECT", "1 · SELECT", "1 · SELECT"},
        {"2 · WHERE", "2 · WHERE", "2 · WHERE"},
        {"3 · ORDER BY & LIMIT", "3 · ORDER BY & LIMIT", "3 · ORDER BY & LIMIT"},
        {"4 · Aggregate", "4 · Aggregates", "4 · Agregados"},
        {"5 · GROUP BY & HAVING", "5 · GROUP BY & HAVING", "5 · GROUP BY & HAVING"},
        {"6 · JOIN", "6 · JOIN", "6 · JOIN"},
        {"7 · INSERT / UPDATE / DELETE", "7 · INSERT / UPDATE / DELETE", "7 · INSERT / UPDATE / DELETE"},
        {"8 · CREATE", "8 · CREATE", "8 · CREATE"},
    };
    return titles[int(chapter)].in(languageCode);
}

QString localizedSubtitle(SqlChapter chapter, const QString &languageCode)
{
    static const LocalizedText subtitles[] = {
        {"Daten abfragen – Grundlagen", "Querying data – basics", "Consultar datos – fundamentos"},
        {"Zeilen filtern", "Filtering rows", "Filtrar filas"},
        {"Sortieren und begrenzen", "Sorting and limiting", "Ordenar y limitar"},
        {"COUNT, SUM, AVG, MIN, MAX", "COUNT, SUM, AVG, MIN, MAX", "COUNT, SUM, AVG, MIN, MAX"},
        {"Gruppieren und filtern auf Gruppen", "Grouping and filtering groups", "Agrupar y filtrar grupos"},
        {"Tabellen verknüpfen", "Joining tables", "Unir tablas"},
        {"Daten ändern", "Changing data", "Modificar datos"},
        {"Tabellen anlegen", "Creating tables", "Crear tablas"},
    };
    return subtitles[int(chapter)].in(languageCode);
}

} // namespace SqlChapterL10n
