/*
 * Converts the achievement counters to JSON and back and merges two sets of them. The read helpers
 * throw a private WrongType, which fromJson turns into an empty result, so a half-read object
 * never gets out. Missing and null fields fall back to zero, false or empty, so JSON with fewer
 * keys still loads. The lists act as ordered sets: reading and merging both go through
 * addToOrderedSet, which drops duplicates.
 */
#include "services/achievements/achievement_stats.h"

#include "utils/json_util.h"
#include "utils/number_text.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

// A type of its own, so that fromJson catches just the readers' complaint and lets other
// exceptions pass.
struct WrongType : std::runtime_error {
    WrongType() : std::runtime_error("wrong type") {}
};

// Folds a missing key and a JSON null into nullptr, leaving the readers one default case. The
// pointer refers into obj and is valid only while obj lives unchanged.
const ordered_json *entry(const ordered_json &obj, const char *key)
{
    const auto it = obj.find(key);
    if (it == obj.end() || it->is_null())
        return nullptr;
    return &*it;
}

// Numbers are truncated to integers; anything else is the wrong type.
int intOf(const ordered_json &v)
{
    // A value beyond the int range is clamped, not wrapped: 3000000000 becomes 2147483647.
    if (v.is_number_integer())
        return int(std::clamp<qint64>(v.get<qint64>(), INT_MIN, INT_MAX));
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // NaN would pass through the clamp unchanged and make the cast to int undefined; infinity
        // is refused with it.
        if (!std::isfinite(d))
            throw WrongType();
        // Truncation goes toward zero: 7.9 gives 7 and -7.9 gives -7.
        return int(std::clamp(std::trunc(d), double(INT_MIN), double(INT_MAX)));
    }
    throw WrongType();
}

int readInt(const ordered_json &obj, const char *key)
{
    const ordered_json *v = entry(obj, key);
    return v ? intOf(*v) : 0;
}

// Accepts integers as well, so a stored 50 reads as 50.0.
double readDouble(const ordered_json &obj, const char *key)
{
    const ordered_json *v = entry(obj, key);
    if (!v)
        return 0.0;
    if (!v->is_number())
        throw WrongType();
    return v->get<double>();
}

// Unlike the number and list readers this one does not throw: a flag holding a text or a 1 reads
// as false and the rest of the record still loads.
bool readBool(const ordered_json &obj, const char *key)
{
    const ordered_json *v = entry(obj, key);
    return v && v->is_boolean() && v->get<bool>();
}

// Set members that are not strings are turned into text instead of being refused: 5 gives "5", and
// true gives "true" through dump().
QString textOf(const ordered_json &v)
{
    if (v.is_string())
        return json::toQString(v.get<std::string>());
    if (v.is_number_integer())
        return QString::number(v.get<qint64>());
    if (v.is_number_float())
        return numberText(v.get<double>());
    return json::toQString(v.dump());
}

QStringList readSet(const ordered_json &obj, const char *key)
{
    const ordered_json *v = entry(obj, key);
    if (!v)
        return {};
    if (!v->is_array())
        throw WrongType();
    QStringList set;
    for (const ordered_json &item : *v)
        addToOrderedSet(set, textOf(item));
    return set;
}

ordered_json setJson(const QStringList &set)
{
    return json::fromStringList(set);
}

// Appends only what is missing, so the order of the first list stays: a, b joined with b, c gives
// a, b, c. The order matters because the equality of two stats compares these lists element by
// element.
void unionInto(QStringList &into, const QStringList &other)
{
    for (const QString &s : other)
        addToOrderedSet(into, s);
}

} // namespace

bool addToOrderedSet(QStringList &set, const QString &text)
{
    if (set.contains(text))
        return false;
    set.append(text);
    return true;
}

// A kind without an entry counts as 0, and value() does not insert one.
int AchievementStats::countOf(ExerciseScoreKind kind) const
{
    return byKind.value(ExerciseKinds::nameOf(kind), 0);
}

int AchievementStats::subnettingTotal() const
{
    return countOf(ExerciseScoreKind::subnettingV4) + countOf(ExerciseScoreKind::subnettingV6);
}

ordered_json AchievementStats::toJson() const
{
    // ordered_json writes keys in the order they are added, so the statements below fix the text
    // that encoded() yields. The kinds themselves come in QMap's sorted key order.
    ordered_json kinds = ordered_json::object();
    for (auto it = byKind.cbegin(); it != byKind.cend(); ++it)
        kinds[it.key().toStdString()] = it.value();
    ordered_json j = ordered_json::object();
    j["totalCorrect"] = totalCorrect;
    j["currentStreak"] = currentStreak;
    j["bestStreak"] = bestStreak;
    j["byKind"] = std::move(kinds);
    j["correctToday"] = correctToday;
    // An absent date is written as null, which entry() reads back as no date.
    j["correctTodayDate"] = correctTodayDate ? ordered_json(correctTodayDate->toStdString()) : ordered_json(nullptr);
    j["areas"] = setJson(areas);
    j["diagramKinds"] = setJson(diagramKinds);
    j["survivalBestRun"] = survivalBestRun;
    j["pvpWins"] = pvpWins;
    j["discordOpened"] = discordOpened;
    j["examSimsCompleted"] = examSimsCompleted;
    j["bestExamPercent"] = bestExamPercent;
    j["exact50Exam"] = exact50Exam;
    j["weaknessCleared"] = weaknessCleared;
    j["sqlAny"] = sqlAny;
    j["sqlJoinDone"] = sqlJoinDone;
    j["sqlCourseDone"] = sqlCourseDone;
    j["vizirirDone"] = vizirirDone;
    j["linuxDone"] = linuxDone;
    j["cmdDone"] = cmdDone;
    j["gitDone"] = gitDone;
    j["deskChecks"] = deskChecks;
    j["knownWeakTopics"] = setJson(knownWeakTopics);
    return j;
}

QByteArray AchievementStats::encoded() const
{
    return json::dumpCompact(toJson());
}

std::optional<AchievementStats> AchievementStats::fromJson(const ordered_json &j)
{
    if (!j.is_object())
        return std::nullopt;
    try {
        AchievementStats s;
        s.totalCorrect = readInt(j, "totalCorrect");
        s.currentStreak = readInt(j, "currentStreak");
        s.bestStreak = readInt(j, "bestStreak");
        // A byKind that is not an object is skipped, but a non-numeric count inside it makes intOf
        // throw and rejects the whole record.
        if (const ordered_json *kinds = entry(j, "byKind"); kinds && kinds->is_object()) {
            for (auto it = kinds->begin(); it != kinds->end(); ++it)
                s.byKind.insert(json::toQString(it.key()), intOf(it.value()));
        }
        s.correctToday = readInt(j, "correctToday");
        if (const ordered_json *date = entry(j, "correctTodayDate")) {
            if (!date->is_string())
                throw WrongType();
            s.correctTodayDate = json::toQString(date->get<std::string>());
        }
        s.areas = readSet(j, "areas");
        s.diagramKinds = readSet(j, "diagramKinds");
        s.survivalBestRun = readInt(j, "survivalBestRun");
        s.pvpWins = readInt(j, "pvpWins");
        s.discordOpened = readBool(j, "discordOpened");
        s.examSimsCompleted = readInt(j, "examSimsCompleted");
        s.bestExamPercent = readDouble(j, "bestExamPercent");
        s.exact50Exam = readBool(j, "exact50Exam");
        s.weaknessCleared = readBool(j, "weaknessCleared");
        s.sqlAny = readBool(j, "sqlAny");
        s.sqlJoinDone = readBool(j, "sqlJoinDone");
        s.sqlCourseDone = readBool(j, "sqlCourseDone");
        s.vizirirDone = readBool(j, "vizirirDone");
        s.linuxDone = readBool(j, "linuxDone");
        s.cmdDone = readBool(j, "cmdDone");
        s.gitDone = readBool(j, "gitDone");
        s.deskChecks = readInt(j, "deskChecks");
        s.knownWeakTopics = readSet(j, "knownWeakTopics");
        return s;
    } catch (const WrongType &) {
        return std::nullopt;
    }
}

// Counters take the maximum and are not added, so merging the same data again changes nothing: 120
// and 100 give 120, not 220.
AchievementStats AchievementStats::mergePreferMax(const AchievementStats &a, const AchievementStats &b)
{
    AchievementStats m = a;
    m.totalCorrect = std::max(a.totalCorrect, b.totalCorrect);
    m.currentStreak = std::max(a.currentStreak, b.currentStreak);
    m.bestStreak = std::max(a.bestStreak, b.bestStreak);
    m.survivalBestRun = std::max(a.survivalBestRun, b.survivalBestRun);
    m.pvpWins = std::max(a.pvpWins, b.pvpWins);
    m.examSimsCompleted = std::max(a.examSimsCompleted, b.examSimsCompleted);
    m.deskChecks = std::max(a.deskChecks, b.deskChecks);
    m.bestExamPercent = std::max(a.bestExamPercent, b.bestExamPercent);

    // A flag set on either side stays set; a merge cannot clear one.
    m.discordOpened = a.discordOpened || b.discordOpened;
    m.exact50Exam = a.exact50Exam || b.exact50Exam;
    m.weaknessCleared = a.weaknessCleared || b.weaknessCleared;
    m.sqlAny = a.sqlAny || b.sqlAny;
    m.sqlJoinDone = a.sqlJoinDone || b.sqlJoinDone;
    m.sqlCourseDone = a.sqlCourseDone || b.sqlCourseDone;
    m.vizirirDone = a.vizirirDone || b.vizirirDone;
    m.linuxDone = a.linuxDone || b.linuxDone;
    m.cmdDone = a.cmdDone || b.cmdDone;
    m.gitDone = a.gitDone || b.gitDone;

    unionInto(m.areas, b.areas);
    unionInto(m.diagramKinds, b.diagramKinds);
    unionInto(m.knownWeakTopics, b.knownWeakTopics);

    // m already holds a's counts. The default 0 covers kinds that only b has, so they are added
    // with b's count.
    for (auto it = b.byKind.cbegin(); it != b.byKind.cend(); ++it)
        m.byKind[it.key()] = std::max(m.byKind.value(it.key(), 0), it.value());

    // The date and its counter move as a pair, since the counter belongs to that day. On the same
    // day the larger one wins: 5 and 8 give 8.
    if (a.correctTodayDate && b.correctTodayDate && *a.correctTodayDate == *b.correctTodayDate) {
        m.correctToday = std::max(a.correctToday, b.correctToday);
    } else if (a.correctTodayDate.has_value() != b.correctTodayDate.has_value()) {
        // Just one side has a date here; its counter wins even when the undated one is larger.
        const AchievementStats &dated = a.correctTodayDate ? a : b;
        m.correctTodayDate = dated.correctTodayDate;
        m.correctToday = dated.correctToday;
    } else if (!a.correctTodayDate) {
        // Without a date on either side the counter belongs to no day and restarts at 0.
        m.correctTodayDate.reset();
        m.correctToday = 0;
    } else {
        // Text order equals calendar order for "yyyy-MM-dd", so a string comparison finds the
        // later day. Its counter wins even when smaller: 2 on the later day beats 9 on the earlier
        // one.
        const AchievementStats &later = *b.correctTodayDate > *a.correctTodayDate ? b : a;
        m.correctTodayDate = later.correctTodayDate;
        m.correctToday = later.correctToday;
    }
    return m;
}
