/*
 * Builds a table of translated question texts per language and lays them over catalogue questions
 * on request. ensureLoaded fills the table through loadLanguage, which has readOverlays decode one
 * asset file into texts keyed by question identifier. localize then looks up language and
 * identifier in that table and returns either the question it was given or a changed copy. The
 * table lives in byLang() and is shared by the whole process, so localize returns questions
 * unchanged until ensureLoaded has run.
 */
#include "services/question_i18n.h"

#include "models/question_json.h"
#include "services/quiz_assets.h"
#include "utils/debug_log.h"
#include <nlohmann/json.hpp>

namespace {

const QString kComponent = QStringLiteral("QuestionI18n");

// Fails as a whole when the text is not a JSON array, but passes over single entries it cannot
// use, so one bad entry does not cost the language its other texts.
QHash<QString, QuestionI18n::TextOverlay> readOverlays(const QByteArray &data)
{
    QString error;
    const std::optional<JsonTape> tape = JsonTape::parse(data, &error);
    if (!tape)
        throw QuizAssetError("invalid JSON: " + error.toStdString());
    const JsonTapeValue document = tape->root();
    if (!document.isArray())
        throw QuizAssetError("the document is not a JSON array");

    QHash<QString, QuestionI18n::TextOverlay> overlays;
    overlays.reserve(static_cast<qsizetype>(document.size()));
    document.forEachElement([&](const JsonTapeValue &entry) {
        if (!entry.isObject())
            return;
        const JsonTapeMembers members(entry);
        const std::optional<JsonTapeValue> id = json_read::present(members, "id");
        const QString key = id ? jsonTextForm(*id) : QString();
        // Without an identifier the texts could not be matched to a question.
        if (key.isEmpty())
            return;
        QuestionI18n::TextOverlay overlay;
        if (const std::optional<JsonTapeValue> frage = json_read::present(members, "frage"))
            overlay.frage = jsonTextForm(*frage);
        // Anything but a list of answers counts as no answer texts (the counts then differ).
        if (const std::optional<JsonTapeValue> answers = json_read::present(members, "antworten")) {
            overlay.antworten.reserve(static_cast<qsizetype>(answers->size()));
            answers->forEachElement([&](const JsonTapeValue &answer) {
                const std::optional<JsonTapeValue> text = json_read::present(answer, "text");
                // An answer without a text still takes its place as an empty string, because
                // localize matches answers by index. Dropping it would shift the later texts and
                // change the count.
                overlay.antworten.append(text ? jsonTextForm(*text) : QString());
            });
        }
        std::optional<JsonTapeValue> solution = json_read::present(members, "Loesung");
        // The capitalised name wins; the lower-case one is read when the first is not present.
        if (!solution)
            solution = json_read::present(members, "loesung");
        if (solution)
            overlay.loesung = jsonTextForm(*solution);
        // Inserting replaces an earlier entry, so the last of several entries with the same
        // identifier counts.
        overlays.insert(key, std::move(overlay));
    });
    return overlays;
}

} // namespace

QHash<QString, QHash<QString, QuestionI18n::TextOverlay>> &QuestionI18n::byLang()
{
    static QHash<QString, QHash<QString, TextOverlay>> languages;
    return languages;
}

void QuestionI18n::resetForTests()
{
    byLang().clear();
}

void QuestionI18n::loadLanguage(const QString &code)
{
    QHash<QString, TextOverlay> overlays;
    try {
        overlays = readOverlays(QuizAssets::read(QStringLiteral("fragen_") + code + QStringLiteral(".json")));
    } catch (const std::exception &e) {
        // The language counts as tried: its questions stay German until the next start.
        logComponent(kComponent, QStringLiteral("no ") + code + QStringLiteral(" overlay (") + QString::fromUtf8(e.what())
                                     + QStringLiteral(") – using German texts"));
        // The empty table makes contains() true in ensureLoaded, which keeps the file from being
        // tried again.
        byLang().insert(code, {});
        return;
    }
    // Taken before the move below, which gives the table away.
    const qsizetype count = overlays.size();
    byLang().insert(code, std::move(overlays));
    logComponent(kComponent, QStringLiteral("loaded ") + QString::number(count) + QLatin1Char(' ') + code
                                 + QStringLiteral(" overlays"));
}

QCoro::Task<void> QuestionI18n::ensureLoaded()
{
    for (const QString &code : {QStringLiteral("en"), QStringLiteral("es")}) {
        if (!byLang().contains(code))
            loadLanguage(code);
    }
    co_return;
}

QuestionPtr QuestionI18n::localize(const QuestionPtr &question, const QString &languageCode)
{
    if (!question || languageCode == QLatin1String("de"))
        return question;
    const auto language = byLang().constFind(languageCode);
    if (language == byLang().constEnd())
        return question;
    const auto found = language->constFind(question->id);
    if (found == language->constEnd() || found->frage.isEmpty())
        return question;
    const TextOverlay &overlay = *found;
    // Texts are assigned by position, so with 3 overlay answers for 4 catalogue answers a text
    // could land on the wrong answer. The whole overlay is skipped then, the question text
    // included.
    if (overlay.antworten.size() != question->antworten.size()) {
        logComponent(kComponent, QStringLiteral("skip ") + question->id + QStringLiteral(" (") + languageCode
                                     + QStringLiteral(" answer count mismatch ") + QString::number(overlay.antworten.size())
                                     + QStringLiteral(" vs ") + QString::number(question->antworten.size()) + QLatin1Char(')'));
        return question;
    }
    // The copy keeps the shared catalogue question in its own language for its other holders.
    auto localized = std::make_shared<Question>(*question);
    localized->frage = overlay.frage;
    for (qsizetype i = 0; i < overlay.antworten.size(); ++i) {
        // An empty overlay text leaves that answer as it is: with "Yes" and an empty second text,
        // only the first answer changes.
        if (!overlay.antworten.at(i).isEmpty())
            localized->antworten[i].text = overlay.antworten.at(i);
    }
    if (overlay.loesung && !overlay.loesung->isEmpty())
        localized->loesung = overlay.loesung;
    return localized;
}
