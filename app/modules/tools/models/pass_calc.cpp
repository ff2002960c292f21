/*
 * Works out exam results from up to six optional scores and keeps the entered draft in the
 * preferences as JSON. evaluate() fills in each figure as soon as its inputs are there, so a
 * partly filled form still gives partial results. PassCalcDraft converts to and from JSON, and
 * PassCalcStore reads and writes that text, giving a default draft when it cannot be read.
 */
#include "modules/tools/models/pass_calc.h"

#include "services/preferences.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {

bool allPresent(std::initializer_list<OptScore> scores)
{
    return std::all_of(scores.begin(), scores.end(), [](const OptScore &s) { return s.has_value(); });
}

// Needs both halves; one alone gives no project score.
OptScore projectArea(OptScore doku, OptScore oral)
{
    if (!doku || !oral)
        return std::nullopt;
    return (*doku + *oral) / 2;
}

double clampScore(double v) { return std::clamp(v, 0.0, 100.0); }

// A missing or non-numeric entry reads as no score, and a number outside 0 to 100 is pulled to the
// nearer end.
OptScore readScore(const nlohmann::ordered_json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number())
        return std::nullopt;
    return clampScore(it->get<double>());
}

// Same order as the `scores` array in toJson(), which pairs the two by index.
constexpr const char *kScoreKeys[] = {"ap1", "doku", "oral", "areaA", "areaB", "wiso"};

} // namespace

PassCalcEvaluation PassCalc::evaluate(OptScore ap1, OptScore areaA, OptScore areaB, OptScore doku, OptScore oral,
                                      OptScore wiso)
{
    PassCalcEvaluation e;
    if (ap1)
        e.needed = neededTeil2(*ap1);
    const OptScore projekt = projectArea(doku, oral);
    e.teil2 = teil2Score(areaA, areaB, doku, oral, wiso);
    // The weights add up to 1. doku and oral at 0.25 each equal the project score at 0.5, so the
    // total is 0.2 * ap1 + 0.8 * teil2.
    if (allPresent({ap1, doku, oral, areaA, areaB, wiso}))
        e.total = *ap1 * 0.2 + *doku * 0.25 + *oral * 0.25 + *areaA * 0.1 + *areaB * 0.1 + *wiso * 0.1;
    e.ausreichendCount = countAusreichend(projekt, areaA, areaB, wiso);
    e.hasUngenuegend = hasUngenuegend(projekt, areaA, areaB, wiso);
    // `passed` keeps its initial value until all six scores are in; the count and the flag above
    // already cover whichever areas are present.
    if (e.total && e.teil2 && projekt)
        e.passed = *e.total >= 50 && *e.teil2 >= 50 && e.ausreichendCount >= 3 && !e.hasUngenuegend;
    return e;
}

OptScore PassCalc::teil2Score(OptScore areaA, OptScore areaB, OptScore doku, OptScore oral, OptScore wiso)
{
    const OptScore projekt = projectArea(doku, oral);
    if (!allPresent({projekt, areaA, areaB, wiso}))
        return std::nullopt;
    // The weights add up to 0.8, and dividing by that restores the 0 to 100 scale: 60, 40, 50 and
    // 70 give (30 + 4 + 5 + 7) / 0.8 = 57.5.
    return (*projekt * 0.5 + *areaA * 0.1 + *areaB * 0.1 + *wiso * 0.1) / 0.8;
}

double PassCalc::neededTeil2(double ap1)
{
    const double a = clampScore(ap1);
    // Solves 0.2 * ap1 + 0.8 * x = 50 for x. An ap1 of 40 needs 52.5; one of 80 would need 42.5,
    // but teil2 must reach 50 in its own right.
    return std::max((50 - 0.2 * a) / 0.8, 50.0);
}

int PassCalc::countAusreichend(OptScore projekt, OptScore areaA, OptScore areaB, OptScore wiso)
{
    int n = 0;
    // A missing score counts as not reached, and nothing is rounded: 49.9 falls short.
    for (const OptScore &s : {projekt, areaA, areaB, wiso})
        n += s && *s >= 50 ? 1 : 0;
    return n;
}

bool PassCalc::hasUngenuegend(OptScore projekt, OptScore areaA, OptScore areaB, OptScore wiso)
{
    for (const OptScore &s : {projekt, areaA, areaB, wiso}) {
        // Missing scores are passed over, and exactly 30 does not count.
        if (s && *s < 30)
            return true;
    }
    return false;
}

nlohmann::ordered_json PassCalcDraft::toJson() const
{
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["track"] = track == PassCalcTrack::fisi ? "fisi" : "ae";
    const OptScore *scores[] = {&ap1, &doku, &oral, &areaA, &areaB, &wiso};
    for (int i = 0; i < 6; ++i) {
        // Missing scores get no key, which readScore() reads back as none.
        if (*scores[i])
            j[kScoreKeys[i]] = double(**scores[i]);
    }
    return j;
}

std::optional<PassCalcDraft> PassCalcDraft::fromJson(const nlohmann::ordered_json &object)
{
    PassCalcDraft d;
    // A missing or null track keeps the default, a non-string one rejects the whole draft, and any
    // string but "fisi" means ae.
    if (const auto it = object.find("track"); it != object.end() && !it->is_null()) {
        if (!it->is_string())
            return std::nullopt;
        d.track = it->get<std::string>() == "fisi" ? PassCalcTrack::fisi : PassCalcTrack::ae;
    }
    // Drafts with a single "projekt" score fill whichever half is missing; used for both, it
    // averages back to the same project score.
    const OptScore projekt = readScore(object, "projekt");
    d.ap1 = readScore(object, "ap1");
    d.doku = readScore(object, "doku");
    if (!d.doku)
        d.doku = projekt;
    d.oral = readScore(object, "oral");
    if (!d.oral)
        d.oral = projekt;
    d.areaA = readScore(object, "areaA");
    d.areaB = readScore(object, "areaB");
    d.wiso = readScore(object, "wiso");
    return d;
}

PassCalcDraft PassCalcStore::loadNow()
{
    Preferences &prefs = Preferences::instance();
    // The old key is read only while the new one is absent, so an unreadable new entry gives a
    // default draft, not the old one.
    const QString key = QString::fromLatin1(prefs.contains(QString::fromLatin1(kKey)) ? kKey : kOldKey);
    if (!prefs.contains(key))
        return {};
    const std::optional<QString> text = prefs.getString(key);
    if (!text || text->isEmpty())
        return {};
    try {
        const auto json = nlohmann::ordered_json::parse(text->toStdString());
        if (!json.is_object())
            return {};
        return PassCalcDraft::fromJson(json).value_or(PassCalcDraft{});
    } catch (...) {
        // parse() throws on malformed JSON.
        return {};
    }
}

QCoro::Task<PassCalcDraft> PassCalcStore::load()
{
    co_return loadNow();
}

void PassCalcStore::saveNow(const PassCalcDraft &draft)
{
    Preferences::instance().setString(QString::fromLatin1(kKey), QString::fromStdString(draft.toJson().dump()));
}

QCoro::Task<void> PassCalcStore::save(PassCalcDraft draft)
{
    saveNow(draft);
    co_return;
}

QCoro::Task<void> PassCalcStore::clear()
{
    Preferences::instance().remove(QString::fromLatin1(kKey));
    // saveNow() leaves the old entry in place, so it must go too, or the next load would bring it
    // back.
    Preferences::instance().remove(QString::fromLatin1(kOldKey));
    co_return;
}
