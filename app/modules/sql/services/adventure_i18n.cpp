/*
 * Puts adventure texts into the learner's language. Quests carry their own text, and localize lays
 * a translated overlay over it, found by language code and quest id in one store that the
 * functions of AdventureI18n share. ensureLoaded fills that store through the JSON parser, and
 * setOverlays fills it directly. Chapter titles, blurbs and landmarks need no loading, as their
 * German, English and Spanish wordings are compiled in.
 */
#include "services/adventure_i18n.h"

#include "l10n/localized_text.h"
#include "services/overlay_store.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {

OverlayStore<AdventureI18n::Overlay> &store()
{
    // A local static is built on the first call and then shared, so loading, lookup, setting and
    // clearing all work on the same overlays.
    static OverlayStore<AdventureI18n::Overlay> overlays(QStringLiteral("adventure"), QStringLiteral("AdventureI18n"),
                                                         QStringLiteral("quest"));
    return overlays;
}

} // namespace

namespace AdventureI18n {

QHash<QString, Overlay> parseOverlays(const QByteArray &json)
{
    return OverlayJson::parse<Overlay>(json, [](const nlohmann::ordered_json &element) {
        // A missing title, teaser or story becomes an empty string, while the hint stays optional.
        // localize treats an empty teaser, story or hint as untranslated and keeps the quest's own
        // text.
        const auto text = [&](const char *key) { return OverlayJson::textOf(element, key).value_or(QString()); };
        return Overlay{text("title"), text("teaser"), text("story"), OverlayJson::textOf(element, "hint")};
    });
}

void ensureLoaded()
{
    store().ensureLoaded(&parseOverlays);
}

AdventureQuest localize(const AdventureQuest &quest, const QString &languageCode)
{
    // Without an overlay for this language and quest, the quest comes back unchanged, its check
    // mode included, so a partly translated language can still show it.
    const Overlay *overlay = store().find(languageCode, quest.id);
    if (!overlay)
        return quest;
    AdventureQuest localized = quest;
    // Applies to each quest that has an overlay, whatever mode it came with.
    localized.checkMode = QuestCheckMode::resultMatch;
    // Taken over without the empty test that guards the other texts, so an overlay has to bring a
    // title.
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
    store().set(languageCode, std::move(overlays));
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
    // A quest index outside 0 to 7 takes the nearest landmark: in the first chapter 9 gives the
    // eighth, Warnfeuer, and -1 the first, Treibholz. The chapter is not clamped and has to be 0
    // to 3.
    return landmarks[int(chapter)][std::clamp(questIndex, 0, 7)].in(languageCode);
}

} // namespace AdventureChapterL10n
