#pragma once

#include "services/exercise_kind.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <optional>

// The counters behind the achievements. Sets keep their insertion order.
struct AchievementStats {
    int totalCorrect = 0;
    int currentStreak = 0;
    int bestStreak = 0;
    QMap<QString, int> byKind;  // exercise kind name -> correct answers
    int correctToday = 0;
    std::optional<QString> correctTodayDate;  // "yyyy-MM-dd", local
    QStringList areas;
    QStringList diagramKinds;
    int survivalBestRun = 0;
    int pvpWins = 0;
    bool discordOpened = false;
    int examSimsCompleted = 0;
    double bestExamPercent = 0.0;
    bool exact50Exam = false;
    bool weaknessCleared = false;
    bool sqlAny = false;
    bool sqlJoinDone = false;
    bool sqlCourseDone = false;
    bool vizirirDone = false;
    bool linuxDone = false;
    bool cmdDone = false;
    bool gitDone = false;
    int deskChecks = 0;
    QStringList knownWeakTopics;

    int countOf(ExerciseScoreKind kind) const;
    int subnettingTotal() const;

    // The 24 keys in field order.
    nlohmann::ordered_json toJson() const;
    QByteArray encoded() const;  // compact JSON text, for comparisons and storage
    // Nothing when a field holds a value of the wrong type.
    static std::optional<AchievementStats> fromJson(const nlohmann::ordered_json &json);

    // Larger counters, either flag, unions (a first), the later day counter.
    static AchievementStats mergePreferMax(const AchievementStats &a, const AchievementStats &b);

    // Field by field: an answer compares the stats several times, and encoding them costs more.
    friend bool operator==(const AchievementStats &, const AchievementStats &) = default;
};

// Adds text to a list used as an ordered set; false when it was there already.
bool addToOrderedSet(QStringList &set, const QString &text);
