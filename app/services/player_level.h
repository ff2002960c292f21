#pragma once

#include "services/xp_activity.h"

#include <QList>
#include <QString>

#include <optional>

// A total of experience points seen as a level with its progress.
struct PlayerLevel {
    int level = 1;       // 1 to 100
    int xpInLevel = 0;   // gathered inside the level
    int xpForLevel = 0;  // what the whole level takes; 0 at level 100
    int remaining = 0;   // xpForLevel - xpInLevel
    QString title;

    // xpInLevel / xpForLevel clamped to 0..1; 1 when the level takes nothing.
    double progress() const;
};

// What an award would give now.
struct XpPreview {
    int xp = 1;           // at least 1
    bool halved = false;  // the daily repetition halving applies
};

// The level change of one award.
struct XpAward {
    int fromLevel = 1;
    int toLevel = 1;
    QString title;  // the title of toLevel

    bool leveledUp() const { return toLevel > fromLevel; }
    friend bool operator==(const XpAward &, const XpAward &) = default;
};

// One award in the log of the last days.
struct XpEvent {
    XpActivity activity;
    qint64 atMs = 0;  // milliseconds since the epoch

    // Identifies an event across devices: activity name, ":" and the milliseconds.
    QString key() const;
    friend bool operator==(const XpEvent &, const XpEvent &) = default;
};

inline constexpr int kMaxLevel = 100;

// The XP that level i (1 to 99) takes; 0 for level 100 and beyond.
int xpTakenByLevel(int level);
PlayerLevel levelFromXp(qint64 total);
QString titleFor(int level);

namespace XpMath {

inline constexpr qint64 kDayMs = 86'400'000;
inline constexpr qint64 kLogSpanMs = 8 * kDayMs;
inline constexpr int kHalvingFromCount = 4;  // the 5th award of an activity on one day is halved

// Whole days from one instant to a later one, truncated.
qint64 wholeDays(qint64 fromMs, qint64 toMs);

// How much an award of the activity is worth now, from the days since it was last done and its
// share of the awards of the last seven days (the award being computed is not yet in the log).
double varietyFactor(XpActivity activity, std::optional<qint64> lastDoneMs, const QList<XpEvent> &log, qint64 nowMs);

// base x factor, halved from the 5th award of the day, rounded half away from zero, at least 1.
XpPreview compute(int base, double factor, int countToday);

} // namespace XpMath
