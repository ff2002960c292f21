/*
 * Pure calculations behind the adventure's screens: chapter gates, map colours and geometry, the
 * frames of the hit effect and the price texts. The functions store nothing; progress arrives as
 * the set of completed quest ids, and colours, points and opacities go back as plain values for
 * the caller to draw.
 */
#include "services/adventure_play.h"

#include "l10n/localized_text.h"

#include <QEasingCurve>

#include <algorithm>
#include <cmath>

namespace AdventureGates {

// Walks the chapters in order and remembers the quests of the one before. Only the last of them
// decides the next gate, so a chapter can be open while the one before is still incomplete. A
// chapter without quests is never complete, yet it opens the next.
QList<AdventureGate> gatesFor(const QSet<QString> &completed)
{
    QList<AdventureGate> gates;
    QList<AdventureQuest> previous;
    bool first = true;
    for (AdventureChapter chapter : allAdventureChapters()) {
        const QList<AdventureQuest> quests = AdventureCatalog::questsFor(chapter);
        AdventureGate gate;
        gate.chapter = chapter;
        gate.unlocked = first || previous.isEmpty() || completed.contains(previous.last().id);
        gate.total = int(quests.size());
        for (const AdventureQuest &quest : quests)
            gate.done += completed.contains(quest.id) ? 1 : 0;
        gate.complete = gate.unlocked && gate.total > 0 && gate.done >= gate.total;
        gates.append(gate);
        previous = quests;
        first = false;
    }
    return gates;
}

} // namespace AdventureGates

namespace AdventureMap {

Theme themeFor(AdventureChapter chapter, bool dark)
{
    static const char *const colours[4][2][4] = {
        {{"#B8D4E8", "#E8DCC8", "#8B7355", "#F5E6D3"}, {"#1A2332", "#2A3340", "#6B7C8A", "#3A4A5A"}},
        {{"#C5D5C8", "#D9C8B0", "#6B5344", "#EDE0D0"}, {"#1C2420", "#2C342E", "#7A6A55", "#3A4038"}},
        {{"#A8BFA8", "#C5B896", "#4A5C3A", "#D4E0C8"}, {"#141C16", "#243028", "#5C6B52", "#2A342C"}},
        {{"#B8C4E0", "#E0D4C0", "#9A8060", "#F0E8D8"}, {"#1A1528", "#2A2438", "#8A7A55", "#3A3450"}},
    };
    // The clamp keeps the lookup inside the four rows; light comes before dark, then the colours
    // in the order of Theme's fields.
    const auto &c = colours[std::clamp(int(chapter), 0, 3)][dark ? 1 : 0];
    return {QColor(QLatin1String(c[0])), QColor(QLatin1String(c[1])), QColor(QLatin1String(c[2])),
            QColor(QLatin1String(c[3]))};
}

bool questOpen(const QList<AdventureQuest> &quests, const QSet<QString> &completed, qsizetype index)
{
    // An index outside the list counts as open and has to return here, since at() needs a valid
    // index.
    if (index < 0 || index >= quests.size())
        return true;
    if (completed.contains(quests.at(index).id) || index == 0)
        return true;
    return completed.contains(quests.at(index - 1).id);
}

double mapHeight(double availableHeight, qsizetype questCount)
{
    return std::max(availableHeight, double(questCount) * 92 + 80);
}

QList<QPointF> nodes(double width, double height, qsizetype questCount)
{
    QList<QPointF> points;
    for (qsizetype i = 0; i < questCount; ++i) {
        // A single quest would divide by zero, so it stays at the top. Three quests at height 356
        // get t = 0, 0.5 and 1, which gives y = 56, 178 and 300.
        const double t = questCount == 1 ? 0.0 : double(i) / double(questCount - 1);
        points.append({0.5 * width + 0.18 * width * std::sin(1.1 * double(i)), 56 + t * (height - 112)});
    }
    return points;
}

} // namespace AdventureMap

namespace AdventureHit {

namespace {

double bezier(double x1, double y1, double x2, double y2, double progress)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment({x1, y1}, {x2, y2}, {1, 1});
    return curve.valueForProgress(progress);
}

double clamp01(double value)
{
    return std::clamp(value, 0.0, 1.0);
}

} // namespace

HitFrame frameAt(double v)
{
    HitFrame frame;
    // The flash rises until v = 0.12, holds at 1 and falls to 0 between 0.38 and 0.60. At v = 0.49
    // it is 0.5, so the fill opacity is 0.11.
    double flash = 1;
    if (v < 0.12)
        flash = v / 0.12;
    else if (v >= 0.38)
        flash = clamp01(1 - (v - 0.38) / 0.22);
    frame.intensity = flash;
    frame.fillOpacity = std::clamp(0.22 * flash, 0.0, 0.22);
    frame.slashProgress = bezier(0.215, 0.61, 0.355, 1, clamp01(v / 0.28));
    // The text has its own clock c, running from v = 0.08 to 0.93: it fades in until c = 0.15,
    // stays full until 0.55 and is gone at 1.
    const double c = clamp01((v - 0.08) / 0.85);
    frame.textOpacity = clamp01(c < 0.15 ? c / 0.15 : 1 - clamp01((c - 0.55) / 0.45));
    frame.textRise = bezier(0, 0, 0.58, 1, c);
    return frame;
}

} // namespace AdventureHit

namespace AdventureCosts {

// The amount is written into the texts, so a new value of AdventureCosts::run needs a change here
// too.
QString runReason(const QString &languageCode)
{
    return LocalizedText{"Ausführen kostet 1 Gold.", "Running costs 1 gold.", "Ejecutar cuesta 1 oro."}.in(languageCode);
}

QString checkReason(const QString &languageCode)
{
    return LocalizedText{"Quest prüfen kostet 1 Gold.", "Checking the quest costs 1 gold.", "Comprobar la misión cuesta 1 oro."}
        .in(languageCode);
}

QString hintReason(const QString &languageCode)
{
    return LocalizedText{"Hilfe von den Göttern kostet 2 Gold.", "Help from the gods costs 2 gold.",
                         "La ayuda de los dioses cuesta 2 oro."}
        .in(languageCode);
}

} // namespace AdventureCosts
