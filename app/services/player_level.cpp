/*
 * Turns a total of experience points into a level with its title and computes what an award is
 * worth. levelFromXp() takes the cost of one level after another off the total. For an award,
 * varietyFactor() weighs rest days against repetition and compute() applies the result to the base
 * value; time, log and counters are passed in, so nothing is stored here.
 */
#include "services/player_level.h"

#include <algorithm>
#include <cmath>

namespace {

struct TitleStep {
    int fromLevel;
    const char16_t *title;
};

// Has to ascend by level, because titleFor() keeps the last step that fits; the first entry also
// serves levels below 1.
constexpr TitleStep kTitles[] = {
    {1, u"Hallo-Welt-Azubi"},
    {2, u"Kabelsortierer"},
    {3, u"USB-Dreher"},
    {4, u"Passwort-Vergesser"},
    {5, u"Ping-Lehrling"},
    {6, u"Cache-Cleaner"},
    {7, u"Bug-Sammler"},
    {8, u"Stack-Overflow-Besucher"},
    {9, u"Copy-Paste-Entwickler"},
    {10, u"Junior Bit-Schubser"},
    {11, u"Subnetz-Azubi"},
    {12, u"SQL-Flüsterer"},
    {13, u"VLAN-Bändiger"},
    {14, u"Bug-Jäger"},
    {15, u"Code-Klopper"},
    {16, u"Paket-Schubser"},
    {17, u"Firewall-Wächter"},
    {18, u"Kernel-Kuschler"},
    {19, u"Regex-Ritter"},
    {20, u"Senior Bit-Schubser"},
    {25, u"404 \u2013 Skill nicht gefunden"},
    {30, u"Root-Anwärter"},
    {35, u"Stack-Overflow-Orakel"},
    {40, u"Segfault-Überlebender"},
    {45, u"sudo-Meister"},
    {50, u"Root"},
    {60, u"Kernel-Magier"},
    {70, u"Compiler-Beschwörer"},
    {80, u"Architekt der sieben Layer"},
    {90, u"IHKammerschreck"},
    {99, u"127.0.0.1 \u2013 Zuhause angekommen"},
    {100, u"IT-Gottmodus"},
};

} // namespace

double PlayerLevel::progress() const
{
    if (xpForLevel < 1)
        return 1.0;
    return std::clamp(double(xpInLevel) / double(xpForLevel), 0.0, 1.0);
}

QString XpEvent::key() const
{
    return XpActivityX::nameOf(activity) + QLatin1Char(':') + QString::number(atMs);
}

int xpTakenByLevel(int i)
{
    if (i < 1 || i >= kMaxLevel)
        return 0;
    if (i <= 19)
        return 10 * i + 36;
    if (i <= 49)
        return 16 * (i - 19) + 200;
    if (i <= 79)
        return 32 * (i - 49) + 680;
    return 70 * (i - 79) + 1700;
}

PlayerLevel levelFromXp(qint64 total)
{
    // 100 points: level 1 takes 46 and leaves 54, level 2 takes 56, so the result is level 2 with
    // 54 gathered and 2 remaining. Exactly 46 points are level 2 with 0 gathered; a negative total
    // counts as 0.
    qint64 r = std::max<qint64>(total, 0);
    for (int i = 1; i < kMaxLevel; ++i) {
        const int c = xpTakenByLevel(i);
        if (r < c)
            return PlayerLevel{i, int(r), c, c - int(r), titleFor(i)};
        r -= c;
    }
    return PlayerLevel{kMaxLevel, 0, 0, 0, titleFor(kMaxLevel)};
}

QString titleFor(int level)
{
    const char16_t *title = kTitles[0].title;
    for (const TitleStep &step : kTitles) {
        if (step.fromLevel <= level)
            title = step.title;
    }
    return QString::fromUtf16(title);
}

namespace XpMath {

qint64 wholeDays(qint64 fromMs, qint64 toMs)
{
    return (toMs - fromMs) / kDayMs;  // truncates towards zero
}

double varietyFactor(XpActivity activity, std::optional<qint64> lastDoneMs, const QList<XpEvent> &log, qint64 nowMs)
{
    if (activity == XpActivity::quiz)
        return 1.0;
    // An activity never done counts as 16 days of rest, the most there is (factor 2.12 before the
    // mix); a time in the future counts as 0 days.
    const qint64 days = lastDoneMs ? std::clamp<qint64>(wholeDays(*lastDoneMs, nowMs), 0, 16) : 16;
    int recent = 0;
    int mine = 0;
    for (const XpEvent &e : log) {
        if (wholeDays(e.atMs, nowMs) < 7) {
            ++recent;
            if (e.activity == activity)
                ++mine;
        }
    }
    const double share = recent == 0 ? 0.0 : double(mine) / double(recent);
    double mix;
    // The slope joins both ends: 1 - 0.45 * 1.6 = 0.28 at a share of 0.7. With 3 of 6 recent
    // awards the share is 0.5 and the mix 0.6; after 2 days of rest the factor is 1.14 * 0.6 =
    // 0.684.
    if (share <= 0.25)
        mix = 1.0;
    else if (share >= 0.7)
        mix = 0.28;
    else
        mix = 1.0 - (share - 0.25) * 1.6;
    return (1.0 + 0.07 * double(days)) * mix;
}

XpPreview compute(int base, double factor, int countToday)
{
    // countToday leaves out the award being computed, so 4 means that this is the fifth.
    const bool halved = countToday >= kHalvingFromCount;
    const double raw = double(base) * factor * (halved ? 0.5 : 1.0);
    return XpPreview{std::max(1, int(std::round(raw))), halved};
}

} // namespace XpMath
