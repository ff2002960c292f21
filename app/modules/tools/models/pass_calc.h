#pragma once

#include <QString>

#include <QCoro/QCoroTask>
#include <nlohmann/json_fwd.hpp>

#include <optional>

using OptScore = std::optional<double>;

enum class PassCalcTrack { ae, fisi };

struct PassCalcEvaluation {
    OptScore total;
    OptScore teil2;
    OptScore needed;
    std::optional<bool> passed;
    int ausreichendCount = 0;
    bool hasUngenuegend = false;
};

// The chamber's pass rules for the IT final examination (regulation of 2020). Scores are points
// 0 to 100; an absent score makes every result that depends on it absent.
class PassCalc {
public:
    static PassCalcEvaluation evaluate(OptScore ap1, OptScore areaA, OptScore areaB, OptScore doku, OptScore oral,
                                       OptScore wiso);
    static OptScore teil2Score(OptScore areaA, OptScore areaB, OptScore doku, OptScore oral, OptScore wiso);
    // The part-2 score that lifts the overall score to 50, never below 50.
    static double neededTeil2(double ap1);
    static int countAusreichend(OptScore projekt, OptScore areaA, OptScore areaB, OptScore wiso);
    static bool hasUngenuegend(OptScore projekt, OptScore areaA, OptScore areaB, OptScore wiso);
};

struct PassCalcDraft {
    PassCalcTrack track = PassCalcTrack::ae;
    OptScore ap1;
    OptScore doku;
    OptScore oral;
    OptScore areaA;
    OptScore areaB;
    OptScore wiso;

    nlohmann::ordered_json toJson() const;
    // nullopt when "track" has a kind that no draft writes.
    static std::optional<PassCalcDraft> fromJson(const nlohmann::ordered_json &object);
    friend bool operator==(const PassCalcDraft &, const PassCalcDraft &) = default;
};

// The draft in the local preferences: "pass_calc_v2", read from the older "pass_calc_v1" only
// while the current key is absent.
class PassCalcStore {
public:
    static constexpr const char *kKey = "pass_calc_v2";
    static constexpr const char *kOldKey = "pass_calc_v1";

    // Never fails: anything unreadable gives the default draft and stays stored as it is.
    static QCoro::Task<PassCalcDraft> load();
    static PassCalcDraft loadNow();
    static QCoro::Task<void> save(PassCalcDraft draft);
    static void saveNow(const PassCalcDraft &draft);
    static QCoro::Task<void> clear();
};
