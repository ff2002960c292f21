#pragma once

#include "data/adventure_catalog.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QSet>
#include <QString>

// The rules the adventure's screens apply, kept free of the user interface.

// One chapter gate of the home screen.
struct AdventureGate {
    AdventureChapter chapter = AdventureChapter::ankunft;
    bool unlocked = false;
    int done = 0;
    int total = 0;
    bool complete = false;
};

namespace AdventureGates {
// A chapter opens with the first one, or once the last quest of the chapter before is completed.
QList<AdventureGate> gatesFor(const QSet<QString> &completed);
} // namespace AdventureGates

namespace AdventureMap {

struct Theme {
    QColor top, bottom, path, band;
};
Theme themeFor(AdventureChapter chapter, bool dark);

// A quest opens when completed, when it is the first, or when the one before is completed.
bool questOpen(const QList<AdventureQuest> &quests, const QSet<QString> &completed, qsizetype index);
double mapHeight(double availableHeight, qsizetype questCount);
// The path's points, one per quest, from top to bottom.
QList<QPointF> nodes(double width, double height, qsizetype questCount);
// Markers are 68 units wide; the circle's centre sits 8 units above the node.
inline constexpr double markerHalf = 34;

} // namespace AdventureMap

// The hit effect's values at one moment of its 1100 ms run (v from 0 to 1).
struct HitFrame {
    double fillOpacity = 0;
    double slashProgress = 0;
    double intensity = 0;
    double textOpacity = 0;
    double textRise = 0;  // 0..1, the offset is 28 + 72 × rise units upwards
};

namespace AdventureHit {
inline constexpr int durationMs = 1100;
HitFrame frameAt(double v);
} // namespace AdventureHit

// What the paid actions of a quest cost, and why, in the language of the language code.
namespace AdventureCosts {
inline constexpr int run = 1;
inline constexpr int check = 1;
inline constexpr int hint = 2;
QString runReason(const QString &languageCode);
QString checkReason(const QString &languageCode);
QString hintReason(const QString &languageCode);
} // namespace AdventureCosts
