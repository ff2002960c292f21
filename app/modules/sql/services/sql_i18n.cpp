#include "services/sql_i18n.h"

#include "l10n/localized_text.h"
#include "services/quiz_assets.h"

#include <QDebug>

#include <nlohmann/json.hpp>

namespace {

QHash<QString, QHash<QString, SqlI18n::Overlay>> &store()
{
    static QHash<QString, QHash<QString, SqlI18n::Overlay>> overlays;
    return overlays;
}

QString textOf(const nlohmann::ordered_json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return {};
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(it->dump());
}

} // namespace

namespace SqlI18n {

QHash<QString, Overlay> parseOverlays(const QByteArray &json)
{
    const auto document = nlohmann::ordered_json::parse(json.constData(), json.constData() + json.size());
    if (!document.is_array())
        throw std::runtime_error("not a JSON array");
    QHash<QString, Overlay> overlays;
    for (const auto &element : document) {
        if (!element.is_object())
            continue;
        const QString id = textOf(element, "id");
        if (id.isEmpty())
            continue;
        overlays.insert(id, {textOf(element, "title"), textOf(element, "prompt"), textOf(element, "explanation"),
                             textOf(element, "hint")});
    }
    return overlays;
}

void ensureLoaded()
{
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("es")}) {
        if (store().contains(language))
            continue;
        try {
            const auto overlays = parseOverlays(QuizAssets::read(QStringLiteral("sql_%1.json").arg(language)));
            store().insert(language, overlays);
            qDebug().noquote() << QStringLiteral("SqlI18n: loaded %1 %2 task overlays").arg(overlays.size()).arg(language);
        } catch (const std::exception &error) {
            store().insert(language, {});
            qDebug().noquote() << QStringLiteral("SqlI18n: no %1 overlay (%2) – using German texts")
                                      .arg(language, QString::fromUtf8(error.what()));
        }
    }
}

SqlTask localize(const SqlTask &task, const QString &languageCode)
{
    if (languageCode == QLatin1String("de"))
        return task;
    const auto language = store().constFind(languageCode);
    if (language == store().constEnd())
        return task;
    const auto overlay = language->constFind(task.id);
    if (overlay == language->constEnd() || overlay->title.isEmpty())
        return task;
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
    store().insert(languageCode, std::move(overlays));
}

} // namespace SqlI18n

namespace SqlChapterL10n {

QString localizedTitle(SqlChapter chapter, const QString &languageCode)
{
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
