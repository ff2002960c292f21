#include "services/adventure_i18n.h"

#include "l10n/localized_text.h"
#include "services/quiz_assets.h"

#include <QDebug>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

QHash<QString, QHash<QString, AdventureI18n::Overlay>> &store()
{
    static QHash<QString, QHash<QString, AdventureI18n::Overlay>> overlays;
    return overlays;
}

std::optional<QString> textOf(const nlohmann::ordered_json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return std::nullopt;
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(it->dump());
}

} // namespace

namespace AdventureI18n {

QHash<QString, Overlay> parseOverlays(const QByteArray &json)
{
    const auto document = nlohmann::ordered_json::parse(json.constData(), json.constData() + json.size());
    if (!document.is_array())
        throw std::runtime_error("not a JSON array");
    QHash<QString, Overlay> overlays;
    for (const auto &element : document) {
        if (!element.is_object())
            continue;
        const QString id = textOf(element, "id").value_or(QString());
        if (id.isEmpty())
            continue;
        overlays.insert(id, {textOf(element, "title").value_or(QString()), textOf(element, "teaser").value_or(QString()),
                             textOf(element, "story").value_or(QString()), textOf(element, "hint")});
    }
    return overlays;
}

void ensureLoaded()
{
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("es")}) {
        if (store().contains(language))
            continue;
        try {
            const auto overlays = parseOverlays(QuizAssets::read(QStringLiteral("adventure_%1.json").arg(language)));
            store().insert(language, overlays);
            qDebug().noquote()
                << QStringLiteral("AdventureI18n: loaded %1 %2 quest overlays").arg(overlays.size()).arg(language);
        } catch (const std::exception &error) {
            store().insert(language, {});
            qDebug().noquote() << QStringLiteral("AdventureI18n: no %1 overlay (%2) – using German texts")
                                      .arg(language, QString::fromUtf8(error.what()));
        }
    }
}

AdventureQuest localize(const AdventureQuest &quest, const QString &languageCode)
{
    if (languageCode == QLatin1String("de"))
        return quest;
    const auto language = store().constFind(languageCode);
    if (language == store().constEnd())
        return quest;
    const auto overlay = language->constFind(quest.id);
    if (overlay == language->constEnd() || overlay->title.isEmpty())
        return quest;
    AdventureQuest localized = quest;
    localized.checkMode = QuestCheckMode::resultMatch;
    localized.title = overlay->title;
    if (!overlay->teaser.isEmpty())
        localized.teaser = overlay->teaser;
    if (!overlay->story.isEmpty())
        localized.story = overlay->story;
    if (overlay->hint && !overlay->hint->isEmpty())
        localized.hint = *overlay->hint;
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

} // namespace AdventureI18n

namespace AdventureChapterL10n {

QString localizedTitle(AdventureChapter chapter, const QString &languageCode)
{
    static const LocalizedText titles[] = {
        {"Ankunft am Nebelstrand", "Arrival at Mist Shore", "Llegada a la Costa de la Niebla"},
        {"Rauch über der Fjordwacht", "Smoke over Fjord Watch", "Humo sobre Fjord Watch"},
        {"Heulen im Eisenhain", "Howling in Iron Grove", "Aullidos en Iron Grove"},
        {"Nordlicht über Thors Tempel", "Northern lights over Thor\u2019s Temple", "Auroras sobre el Templo de Thor"},
    };
    return titles[int(chapter)].in(languageCode);
}

QString localizedBlurb(AdventureChapter chapter, const QString &languageCode)
{
    static const LocalizedText blurbs[] = {
        {"Du erwachst im Nebel. Wer bist du – und was lauert hier?",
         "You wake in the mist. Who are you – and what lurks here?",
         "Despiertas en la niebla. ¿Quién eres – y qué acecha aquí?"},
        {"Die Holzburg am Fjord. JOIN, Filter und Zahlen – die Wacht prüft dich.",
         "The timber fort by the fjord. JOIN, filters and counts – the watch tests you.",
         "El fuerte de madera junto al fiordo. JOIN, filtros y conteos – la vigilancia te pone a prueba."},
        {"Dunkler Wald. LIKE, HAVING und Lücken in den Runen – der Hain prüft dich.",
         "Dark woods. LIKE, HAVING and gaps in the runes – the grove tests you.",
         "Bosques oscuros. LIKE, HAVING y huecos en las runas – el bosque te pone a prueba."},
        {"Alte Steine unter Nordlicht. BETWEEN, LEFT JOIN und Unterabfragen – der Tempel prüft dich.",
         "Old stones under northern lights. BETWEEN, LEFT JOIN and subqueries – the temple tests you.",
         "Viejas piedras bajo auroras boreales. BETWEEN, LEFT JOIN y subconsultas – el templo te pone a prueba."},
    };
    return blurbs[int(chapter)].in(languageCode);
}

QString localizedLandmark(AdventureChapter chapter, const QString &languageCode, int questIndex)
{
    static const LocalizedText landmarks[4][8] = {
        {{"Treibholz", "Driftwood", "Madera a la deriva"},
         {"Salzstein", "Salt stone", "Piedra de sal"},
         {"Gischt", "Spray", "Espuma"},
         {"Fundgrube", "Findspot", "Hallazgo"},
         {"Schatten", "Shadow", "Sombra"},
         {"Doppelbild", "Double image", "Doble imagen"},
         {"Orakel", "Oracle", "Oráculo"},
         {"Warnfeuer", "Warning fire", "Fuego de alerta"}},
        {{"Holztor", "Timber gate", "Puerta de madera"},
         {"Wachturm", "Watchtower", "Torre de vigilancia"},
         {"Runenhalle", "Rune hall", "Sala de runas"},
         {"Lagerhaus", "Storehouse", "Almacén"},
         {"Späherpfad", "Scout path", "Sendero de explorador"},
         {"Quartiermeister", "Quartermaster", "Intendente"},
         {"Schreibstube", "Scriptorium", "Escritorio"},
         {"Truhe", "Chest", "Cofre"}},
        {{"Waldpfad", "Forest path", "Sendero del bosque"},
         {"Pelzfährte", "Fur trail", "Rastro de piel"},
         {"Geisterhorst", "Ghost roost", "Nido espectral"},
         {"Leerrune", "Empty rune", "Runa vacía"},
         {"Warnpfahl", "Warning post", "Poste de alerta"},
         {"Späherliste", "Scout list", "Lista de explorador"},
         {"Schwarmtafel", "Swarm board", "Tabla del enjambre"},
         {"Händlerstein", "Trader stone", "Piedra del mercader"}},
        {{"Portal", "Portal", "Portal"},
         {"Altar", "Altar", "Altar"},
         {"Hüterpfad", "Guardian path", "Sendero del guardián"},
         {"Opferkreis", "Offering circle", "Círculo de ofrenda"},
         {"Runenaltar", "Rune altar", "Altar de runas"},
         {"Stilles Echo", "Silent echo", "Eco silencioso"},
         {"Schmiedewort", "Smith\u2019s word", "Palabra del herrero"},
         {"Nordlicht", "Northern lights", "Aurora boreal"}},
    };
    return landmarks[int(chapter)][std::clamp(questIndex, 0, 7)].in(languageCode);
}

} // namespace AdventureChapterL10n
