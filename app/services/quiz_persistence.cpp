/*
 * Stores quiz and duel records in the shared preferences, as JSON text except for the wrong-answer
 * list, which is a list of texts. An update reads the old value through helpers that throw when it
 * has the wrong shape, changes it and writes it back whole, so a damaged record stops the update
 * instead of being overwritten with fresh counts. Between that read and the write there is no
 * co_await, so coroutines on one thread cannot interleave there. addPvpMatch chains three steps:
 * the history, the counters through addPvpResult, and the installed win handler.
 */
#include "services/quiz_persistence.h"

#include "services/preferences.h"
#include "models/question_json.h"
#include "utils/json_util.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

Preferences &prefs()
{
    return Preferences::instance();
}

// The handler sits in a function-local static, so it exists from the first use on, whatever the
// order in which other static objects are set up. It starts out empty, which addPvpMatch tests
// for.
QuizPersistence::PvpWinHandler &pvpWinHandler()
{
    static QuizPersistence::PvpWinHandler handler;
    return handler;
}

// Being noreturn, it lets callers such as counter() end on this call without a return value.
[[noreturn]] void unreadable(const QString &key, const char *why)
{
    throw QuizStorageError("stored value \"" + key.toStdString() + "\" is unreadable: " + why);
}

void writeOrThrow(bool written, const QString &key)
{
    if (!written)
        throw QuizStorageError("could not store \"" + key.toStdString() + "\"");
}

// The UTF-8 text stored under key; none when the key is absent. A value that is not a text
// throws and stays in the store.
std::optional<QByteArray> readStoredText(const QString &key)
{
    // Testing for the key first separates an absent value, which is normal, from one of another
    // type, which is an error.
    if (!prefs().contains(key))
        return std::nullopt;
    const std::optional<QString> text = prefs().getString(key);
    if (!text)
        unreadable(key, "not a text");
    return text->toUtf8();
}

// The older stored question list as a tape; none when absent. It can hold the whole catalogue,
// so it is read from a tape, not a tree. An unreadable value throws and stays in the store.
std::optional<JsonTape> oldStatisticsTape()
{
    const QString key = QLatin1String(QuizPersistence::kOldStatisticsKey);
    const std::optional<QByteArray> text = readStoredText(key);
    if (!text)
        return std::nullopt;
    std::optional<JsonTape> tape = JsonTape::parse(*text);
    if (!tape)
        unreadable(key, "not valid JSON");
    if (!tape->root().isArray())
        unreadable(key, "not a JSON array");
    return tape;
}

// The decoded JSON text stored under key; none when the key is absent. A value that is not
// JSON text throws and stays in the store.
std::optional<ordered_json> readJson(const QString &key)
{
    const std::optional<QByteArray> text = readStoredText(key);
    if (!text)
        return std::nullopt;
    std::optional<ordered_json> value = json::parse(*text);
    if (!value)
        unreadable(key, "not valid JSON");
    return value;
}

std::optional<ordered_json> readJsonObject(const QString &key)
{
    std::optional<ordered_json> value = readJson(key);
    if (value && !value->is_object())
        unreadable(key, "not a JSON object");
    return value;
}

std::optional<ordered_json> readJsonArray(const QString &key)
{
    std::optional<ordered_json> value = readJson(key);
    if (value && !value->is_array())
        unreadable(key, "not a JSON array");
    return value;
}

void writeJson(const QString &key, const ordered_json &value)
{
    writeOrThrow(prefs().setString(key, QString::fromUtf8(json::dumpCompact(value))), key);
}

// A stored counter: 0 when missing or null, a decimal truncated; anything else throws.
int counter(const ordered_json &object, const char *name, const QString &key)
{
    const auto it = object.find(name);
    if (it == object.end() || it->is_null())
        return 0;
    if (it->is_number()) {
        // The range is tested on the truncated double before the cast, because converting a double
        // that int cannot hold is undefined behaviour. 3.9 becomes 3, -0.5 becomes 0, and
        // 3000000000 throws.
        const double d = std::trunc(it->get<double>());
        if (std::isfinite(d) && d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max())
            return static_cast<int>(d);
        unreadable(key, "a counter is out of range");
    }
    unreadable(key, "a counter is not a number");
}

std::optional<QStringList> readStringList(const QString &key)
{
    // As in readStoredText, an absent key gives none while a value of another type throws. Callers
    // turn none into an empty list.
    if (!prefs().contains(key))
        return std::nullopt;
    std::optional<QStringList> list = prefs().getStringList(key);
    if (!list)
        unreadable(key, "not a list of texts");
    return list;
}

QString nowText()
{
    return quizDateText(QDateTime::currentDateTime());
}

} // namespace

// --- question statistics ------------------------------------------------------------------

QCoro::Task<void> QuizPersistence::updateQuestionStats(const QString &questionId, const QString &category, bool correct)
{
    const QString key = QLatin1String(kQuestionStatsPrefix) + questionId;
    const QString timestamp = nowText();
    // These are the values for a first answer; a stored record replaces them with its own counts
    // plus this answer. A record of 4 answered and 3 correct becomes 5 and 3 after a wrong answer.
    int answered = 1;
    int correctCount = correct ? 1 : 0;
    // Held as JSON so that a stored category goes back unchanged, whatever its type.
    ordered_json storedCategory = category;
    if (const std::optional<ordered_json> stored = readJsonObject(key)) {
        answered = counter(*stored, "answeredCount", key) + 1;
        correctCount = counter(*stored, "correctCount", key) + (correct ? 1 : 0);
        // The category of the first recorded answer stays.
        const auto it = stored->find("category");
        // A record whose category is missing or null takes the category passed in now.
        if (it != stored->end() && !it->is_null())
            storedCategory = *it;
    }
    ordered_json value = ordered_json::object();
    value["answeredCount"] = answered;
    value["lastAnswered"] = timestamp;
    value["correctCount"] = correctCount;
    value["category"] = std::move(storedCategory);
    writeJson(key, value);
    co_return;
}

QCoro::Task<std::optional<ordered_json>> QuizPersistence::getQuestionStats(const QString &questionId)
{
    co_return readJsonObject(QLatin1String(kQuestionStatsPrefix) + questionId);
}

QCoro::Task<QuizStatistics> QuizPersistence::getStatistics()
{
    QuizStatistics stats;
    // Maps a category to its index in stats.categoryStats, so that the list keeps the order of
    // first appearance while the lookup stays a hash access.
    QHash<QString, qsizetype> position;
    const QLatin1String prefix(kQuestionStatsPrefix);
    for (const QString &key : prefs().keys()) {
        if (!key.startsWith(prefix))
            continue;
        // One read per key: each lookup in the preferences walks their keys.
        const std::optional<QString> text = prefs().getString(key);
        if (!text)
            continue;
        std::optional<ordered_json> value = json::parse(text->toUtf8());
        // One unreadable record fails the whole evaluation rather than giving totals that silently
        // leave it out.
        if (!value)
            unreadable(key, "not valid JSON");
        if (!value->is_object())
            unreadable(key, "not a JSON object");
        const int answered = counter(*value, "answeredCount", key);
        const int correct = counter(*value, "correctCount", key);
        // Records with a missing or non-text category are gathered under one common name and so
        // still count in the totals.
        const auto it = value->find("category");
        const QString category = it != value->end() && it->is_string()
            ? json::toQString(it->get_ref<const std::string &>())
            : QStringLiteral("Unbekannt");
        auto found = position.constFind(category);
        if (found == position.constEnd()) {
            // The size before the append is the index of the entry appended next: the third
            // category gets index 2.
            found = position.insert(category, stats.categoryStats.size());
            stats.categoryStats.append({category, 0, 0});
        }
        QuizCategoryStats &entry = stats.categoryStats[*found];
        // Each record is added to its category and to the totals, so the category figures add up
        // to the totals. Records of 3 answered with 2 correct and 5 with 1 in one category give 8
        // and 3 in both places.
        entry.answered += answered;
        entry.correct += correct;
        stats.totalAnswered += answered;
        stats.totalCorrect += correct;
    }
    co_return stats;
}

// --- wrong-answer list --------------------------------------------------------------------

QCoro::Task<QStringList> QuizPersistence::getWrongQuestionIds()
{
    co_return readStringList(QLatin1String(kWrongQuestionsKey)).value_or(QStringList());
}

QCoro::Task<void> QuizPersistence::addWrongQuestion(const QString &questionId)
{
    const QString key = QLatin1String(kWrongQuestionsKey);
    QStringList ids = readStringList(key).value_or(QStringList());
    // An identifier already in the list keeps its place, and nothing is written.
    if (!ids.contains(questionId)) {
        ids.append(questionId);
        writeOrThrow(prefs().setStringList(key, ids), key);
    }
    co_return;
}

QCoro::Task<void> QuizPersistence::removeWrongQuestion(const QString &questionId)
{
    const QString key = QLatin1String(kWrongQuestionsKey);
    QStringList ids = readStringList(key).value_or(QStringList());
    // removeOne is enough because addWrongQuestion never adds an identifier twice. An unknown
    // identifier leaves the list as it was, and the list is still written.
    ids.removeOne(questionId);
    writeOrThrow(prefs().setStringList(key, ids), key);
    co_return;
}

// --- older statistics ---------------------------------------------------------------------

QCoro::Task<std::optional<QList<Question>>> QuizPersistence::loadQuestions()
{
    const std::optional<JsonTape> tape = oldStatisticsTape();
    if (!tape)
        co_return std::nullopt;
    QList<Question> questions;
    questions.reserve(static_cast<qsizetype>(tape->root().size()));
    // Each entry is converted in full, so an exception from Question::fromJson ends the call
    // without a partial list.
    tape->root().forEachElement([&](const JsonTapeValue &entry) { questions.append(Question::fromJson(entry)); });
    co_return questions;
}

QCoro::Task<std::optional<StoredQuestionData>> QuizPersistence::getQuestionData(const QString &questionId)
{
    // Decodes the complete list to find one question. Use getAllQuestionData for lookups in a
    // loop.
    const std::optional<QList<Question>> questions = co_await loadQuestions();
    if (questions) {
        for (const Question &q : *questions) {
            // The first record with the identifier wins; getAllQuestionData follows the same rule.
            if (q.id == questionId)
                co_return StoredQuestionData{q.answeredCount, q.lastAnswered};
        }
    }
    co_return std::nullopt;
}

QCoro::Task<QHash<QString, StoredQuestionData>> QuizPersistence::getAllQuestionData()
{
    // The old list can be as long as the catalogue and is read at every start: only the three
    // fields taken from it are read, with the rules of Question::fromJson (the identifier in
    // its text form, the count a whole number, the date ISO 8601; a record that is not an
    // object, or such a field of the wrong kind, fails as there).
    QHash<QString, StoredQuestionData> byId;
    const std::optional<JsonTape> tape = oldStatisticsTape();
    if (!tape)
        co_return byId;
    byId.reserve(static_cast<qsizetype>(tape->root().size()));
    tape->root().forEachElement([&](const JsonTapeValue &entry) {
        // The exceptions in this callback leave the whole function, so a caller gets either the
        // full table or none of it.
        if (!entry.isObject())
            throw QuestionFormatError("question is not a JSON object");
        const JsonTapeMembers members(entry);
        const std::optional<JsonTapeValue> id = json_read::present(members, "id");
        const QString questionId = id ? jsonTextForm(*id) : QString();
        StoredQuestionData data;
        if (const std::optional<JsonTapeValue> count = json_read::present(members, "answeredCount")) {
            const std::optional<int> n = json_read::wholeInt(*count);
            if (!n)
                throw QuestionFormatError("field \"answeredCount\" is not an integer");
            data.answeredCount = *n;
        }
        if (const std::optional<JsonTapeValue> date = json_read::present(members, "lastAnswered")) {
            const std::optional<QString> dateText = json_read::string(*date);
            // A value that is not a text and a text that does not parse both end up empty here, so
            // the single test below covers both.
            data.lastAnswered = dateText ? parseQuizDate(*dateText) : std::nullopt;
            if (!data.lastAnswered)
                throw QuestionFormatError("field \"lastAnswered\" is not a date");
        }
        // Keeps the first record of an identifier. Later ones are still decoded above, so a
        // malformed date in a repeat fails the call too.
        if (!byId.contains(questionId))
            byId.insert(questionId, data);
    });
    co_return byId;
}

// --- duel records -------------------------------------------------------------------------

void QuizPersistence::setPvpWinHandler(PvpWinHandler handler)
{
    pvpWinHandler() = std::move(handler);
}

QString QuizPersistence::pvpHistoryKey(const QString &userId)
{
    return QStringLiteral("pvp_match_history_") + userId;
}

// The counters lie under one key without a user identifier, unlike the histories, so they add up
// the duels of all users on this device.
QCoro::Task<void> QuizPersistence::addPvpResult(const QString &result)
{
    const QString key = QLatin1String(kPvpStatisticsKey);
    PvpStats counts;
    if (const std::optional<ordered_json> stored = readJsonObject(key)) {
        counts.win = counter(*stored, "win", key);
        counts.lose = counter(*stored, "lose", key);
        counts.draw = counter(*stored, "draw", key);
    }
    // Any other text raises no counter; the stored values are then written back as they were.
    if (result == QLatin1String("win"))
        ++counts.win;
    else if (result == QLatin1String("lose"))
        ++counts.lose;
    else if (result == QLatin1String("draw"))
        ++counts.draw;
    ordered_json value = ordered_json::object();
    value["win"] = counts.win;
    value["lose"] = counts.lose;
    value["draw"] = counts.draw;
    writeJson(key, value);
    co_return;
}

QCoro::Task<PvpStats> QuizPersistence::getPvpStats()
{
    const QString key = QLatin1String(kPvpStatisticsKey);
    PvpStats counts;
    if (const std::optional<ordered_json> stored = readJsonObject(key)) {
        counts.win = counter(*stored, "win", key);
        counts.lose = counter(*stored, "lose", key);
        counts.draw = counter(*stored, "draw", key);
    }
    co_return counts;
}

QCoro::Task<void> QuizPersistence::addPvpMatch(const std::optional<QString> &challengeId, int myScore,
                                               const QString &opponentName, const QString &result, int theirScore,
                                               const QString &userId)
{
    // Without a user there is no history to write to, and the counters and the handler are left
    // alone as well.
    if (userId.isEmpty())
        co_return;
    const QString key = pvpHistoryKey(userId);
    ordered_json history = readJsonArray(key).value_or(ordered_json::array());

    // The duplicate test and the insertion below run without a wait in between, so two
    // imports of the same duel record it once.
    if (challengeId) {
        // Converted once to UTF-8, the form in which the JSON library holds its texts, so the loop
        // compares without converting each entry.
        const std::string wanted = challengeId->toStdString();
        // Looks through the kept entries only, so a duel that has dropped off the end of the
        // history is not recognised by this test. Entries that are not objects are passed over,
        // not treated as damage.
        for (const ordered_json &entry : history) {
            if (!entry.is_object())
                continue;
            const auto it = entry.find("challengeId");
            if (it != entry.end() && it->is_string() && it->get_ref<const std::string &>() == wanted)
                co_return;
        }
    }

    ordered_json entry = ordered_json::object();
    entry["opponentName"] = opponentName;
    entry["result"] = result;
    entry["myScore"] = myScore;
    entry["theirScore"] = theirScore;
    // Stored as null when there is no challenge. Such a duel has nothing to compare, so each call
    // with it adds another entry.
    entry["challengeId"] = challengeId ? ordered_json(*challengeId) : ordered_json(nullptr);
    entry["timestamp"] = nowText();

    ordered_json updated = ordered_json::array();
    updated.push_back(std::move(entry));
    // The new entry already counts towards the limit: with 100 stored entries, 99 are moved over
    // and the oldest is dropped.
    for (auto &old : history) {
        if (updated.size() >= static_cast<std::size_t>(kMaxPvpHistory))
            break;
        updated.push_back(std::move(old));
    }
    writeJson(key, updated);

    // Reached only for a newly recorded duel, since the duplicate test returns earlier. This keeps
    // a repeated import from counting the result again.
    co_await addPvpResult(result);

    if (result == QLatin1String("win") && pvpWinHandler()) {
        // Copied: the handler may replace itself while it runs.
        const PvpWinHandler handler = pvpWinHandler();
        // Awaited, so this task finishes after the handler does, and an exception from the handler
        // reaches the caller of addPvpMatch. By then the history and the counters are already
        // written.
        co_await handler();
    }
}

QCoro::Task<QList<ordered_json>> QuizPersistence::getPvpMatchHistory(const QString &userId)
{
    QList<ordered_json> entries;
    if (userId.isEmpty())
        co_return entries;
    const std::optional<ordered_json> stored = readJsonArray(pvpHistoryKey(userId));
    if (stored) {
        for (const ordered_json &entry : *stored) {
            // Skips entries that are not objects, so callers can look up fields in each entry
            // returned. The stored list itself is not changed.
            if (entry.is_object())
                entries.append(entry);
        }
    }
    co_return entries;
}
