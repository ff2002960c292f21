#include "services/achievements/achievement_tracker.h"

#include "services/achievements/achievement_store.h"
#include "services/achievements/achievement_toast.h"
#include "services/progress_events.h"
#include "services/store_clock.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>

namespace {

using K = ExerciseScoreKind;

constexpr int kSecretFinder = 45;

void countCorrect(AchievementStats &s)
{
    ++s.totalCorrect;
    ++s.currentStreak;
    s.bestStreak = std::max(s.bestStreak, s.currentStreak);
}

bool containsAll(const QStringList &set, std::initializer_list<const char *> items)
{
    return std::all_of(items.begin(), items.end(), [&](const char *item) { return set.contains(QLatin1String(item)); });
}

struct Rule {
    int nr;
    std::function<bool(const AchievementStats &, std::optional<int>)> holds;
};

// In catalogue order, which is the order of the collected numbers.
const std::vector<Rule> &rules()
{
    using S = AchievementStats;
    using H = std::optional<int>;
    static const std::vector<Rule> table = {
        {1, [](const S &s, H) { return s.totalCorrect >= 1; }},
        {2, [](const S &s, H) { return s.totalCorrect >= 25; }},
        {3, [](const S &s, H) { return s.totalCorrect >= 100; }},
        {4, [](const S &s, H) { return s.totalCorrect >= 500; }},
        {5, [](const S &s, H) { return s.totalCorrect >= 1000; }},
        {6, [](const S &s, H) { return s.bestStreak >= 10 || s.currentStreak >= 10; }},
        {7, [](const S &s, H) { return s.bestStreak >= 25 || s.currentStreak >= 25; }},
        {8, [](const S &s, H) {
             const QStringList &needed = AchievementTracker::requiredAreas();
             return std::all_of(needed.begin(), needed.end(), [&](const QString &a) { return s.areas.contains(a); });
         }},
        {9, [](const S &s, H) { return s.subnettingTotal() >= 25; }},
        {10, [](const S &s, H) { return s.subnettingTotal() >= 100; }},
        {11, [](const S &s, H) {
             return s.countOf(K::routing) >= 10 && s.countOf(K::vlan) >= 10 && s.countOf(K::dns) >= 10
                    && s.countOf(K::arp) >= 10;
         }},
        {12, [](const S &s, H) { return s.countOf(K::dns) >= 25; }},
        {13, [](const S &s, H) { return s.countOf(K::firewall) >= 25; }},
        {14, [](const S &s, H) { return s.countOf(K::topology) >= 10; }},
        {15, [](const S &s, H) { return s.countOf(K::networkFault) >= 10; }},
        {16, [](const S &s, H) { return s.countOf(K::pcBuilder) >= 10; }},
        {17, [](const S &s, H) { return s.countOf(K::raid) >= 25; }},
        {46, [](const S &s, H) { return s.countOf(K::cryptoCaesar) >= 10; }},
        {47, [](const S &s, H) { return s.countOf(K::cryptoXor) >= 10; }},
        {48, [](const S &s, H) { return s.countOf(K::cryptoTlsOrder) >= 10; }},
        {49, [](const S &s, H) {
             return s.countOf(K::cryptoCaesar) >= 5 && s.countOf(K::cryptoXor) >= 5 && s.countOf(K::cryptoTlsOrder) >= 5;
         }},
        {18, [](const S &s, H) { return s.sqlAny; }},
        {19, [](const S &s, H) { return s.sqlJoinDone; }},
        {20, [](const S &s, H) { return s.sqlCourseDone; }},
        {21, [](const S &s, H) { return s.vizirirDone; }},
        {22, [](const S &s, H) { return s.linuxDone; }},
        {23, [](const S &s, H) { return s.cmdDone; }},
        {24, [](const S &s, H) { return s.gitDone; }},
        {25, [](const S &s, H) { return s.deskChecks >= 25; }},
        {26, [](const S &s, H) { return !s.diagramKinds.isEmpty(); }},
        {27, [](const S &s, H) { return containsAll(s.diagramKinds, {"class", "usecase", "sequence", "activity"}); }},
        {28, [](const S &s, H) { return s.diagramKinds.contains(QLatin1String("er")); }},
        {50, [](const S &s, H) { return s.diagramKinds.contains(QLatin1String("rel")); }},
        {29, [](const S &s, H) { return s.countOf(K::netzplan) >= 1; }},
        {30, [](const S &s, H) { return s.countOf(K::gantt) >= 1; }},
        {51, [](const S &s, H) { return s.countOf(K::nutzwertanalyse) >= 1; }},
        {31, [](const S &s, H) { return s.examSimsCompleted >= 1; }},
        {32, [](const S &s, H) { return s.bestExamPercent >= 50.0; }},
        {33, [](const S &s, H) { return s.bestExamPercent >= 80.0; }},
        {34, [](const S &s, H) { return s.bestExamPercent >= 90.0; }},
        {35, [](const S &s, H) { return s.exact50Exam; }},
        {36, [](const S &s, H) { return s.weaknessCleared; }},
        {37, [](const S &s, H) { return s.survivalBestRun >= 25; }},
        {38, [](const S &s, H) { return s.survivalBestRun >= 50; }},
        {39, [](const S &s, H) { return s.pvpWins >= 1; }},
        {40, [](const S &s, H) { return s.pvpWins >= 25; }},
        {41, [](const S &s, H) { return s.discordOpened; }},
        {42, [](const S &s, H) { return s.correctToday >= 42; }},
        {43, [](const S &, H h) { return h && *h >= 0 && *h < 4; }},
        {44, [](const S &, H h) { return h && *h == 5; }},
    };
    return table;
}

AchievementTracker::Unlocked recordAndEvaluate(std::function<bool(AchievementStats &)> change,
                                               std::optional<int> hour = std::nullopt)
{
    return AchievementStore::instance().record(
        std::move(change), [hour](const AchievementStats &stats, const QSet<QString> &unlocked) {
            return AchievementTracker::toUnlock(stats, unlocked, hour);
        });
}

AchievementTracker::Unlocked recordAndEvaluate(std::function<void(AchievementStats &)> change)
{
    return recordAndEvaluate(std::function<bool(AchievementStats &)>([change](AchievementStats &s) {
        change(s);
        return true;
    }));
}

} // namespace

const QStringList &AchievementTracker::requiredAreas()
{
    static const QStringList areas = {
        QStringLiteral("netzwerk"), QStringLiteral("it_systeme"), QStringLiteral("sql"),    QStringLiteral("code"),
        QStringLiteral("projekt"),  QStringLiteral("diagramme"),  QStringLiteral("quiz"), QStringLiteral("logik"),
    };
    return areas;
}

QString AchievementTracker::areaForKind(ExerciseScoreKind kind)
{
    switch (kind) {
    case K::subnettingV4:
    case K::subnettingV6:
    case K::routing:
    case K::vlan:
    case K::dns:
    case K::arp:
    case K::firewall:
    case K::topology:
    case K::networkFault:
    case K::eui64:
    case K::parity:
    case K::backup:
        return QStringLiteral("netzwerk");
    case K::raid:
    case K::pcBuilder:
    case K::chmod:
    case K::downloadTime:
    case K::imageSize:
    case K::numberSystems:
    case K::cryptoCaesar:
    case K::cryptoXor:
    case K::cryptoTlsOrder:
    case K::markupXmlJson:
    case K::regex:
    case K::httpRest:
        return QStringLiteral("it_systeme");
    case K::netzplan:
    case K::gantt:
    case K::nutzwertanalyse:
        return QStringLiteral("projekt");
    case K::logic:
        return QStringLiteral("logik");
    case K::handelsKalkulation:
    case K::deckungsbeitrag:
    case K::abschreibung:
    case K::wisoSozialversicherung:
    case K::wisoKuendigung:
    case K::wisoGeschaeftsfaehigkeit:
    case K::wisoRechtsform:
        return QStringLiteral("bwl");
    }
    return {};
}

QList<int> AchievementTracker::conditionsMet(const AchievementStats &stats, std::optional<int> hour)
{
    QList<int> nrs;
    for (const Rule &rule : rules()) {
        if (rule.holds(stats, hour))
            nrs.append(rule.nr);
    }
    return nrs;
}

QList<int> AchievementTracker::toUnlock(const AchievementStats &stats, const QSet<QString> &unlocked,
                                        std::optional<int> hour)
{
    auto isUnlocked = [&](int nr) { return unlocked.contains(AchievementCatalog::byNr(nr)->id()); };
    QList<int> nrs;
    for (const Rule &rule : rules()) {
        if (!isUnlocked(rule.nr) && rule.holds(stats, hour))
            nrs.append(rule.nr);
    }
    if (!isUnlocked(kSecretFinder)) {
        const auto &all = AchievementCatalog::all();
        const bool secretFound = std::any_of(all.begin(), all.end(), [&](const AchievementDef &def) {
            return def.secret && def.nr != kSecretFinder && (isUnlocked(def.nr) || nrs.contains(def.nr));
        });
        if (secretFound)
            nrs.append(kSecretFinder);
    }
    return nrs;
}

AchievementTracker::Unlocked AchievementTracker::onExerciseResult(bool correct, ExerciseScoreKind kind)
{
    if (!correct) {
        return AchievementStore::instance().record(
            [](AchievementStats &s) {
                s.currentStreak = 0;
                return false;
            },
            {});
    }
    // One reading of the clock gives the day and the hour.
    const QDateTime now = StoreClock::now();
    const QString today = StoreClock::dayKey(now);
    const int hour = now.time().hour();
    return recordAndEvaluate(
        [kind, today](AchievementStats &s) {
            countCorrect(s);
            const QString name = ExerciseKinds::nameOf(kind);
            s.byKind[name] = s.byKind.value(name, 0) + 1;
            if (s.correctTodayDate != today) {
                s.correctTodayDate = today;
                s.correctToday = 0;
            }
            ++s.correctToday;
            addToOrderedSet(s.areas, areaForKind(kind));
            return true;
        },
        hour);
}

AchievementTracker::Unlocked AchievementTracker::onSqlTaskCompleted(bool courseComplete, bool joinChapterComplete)
{
    return recordAndEvaluate(std::function<void(AchievementStats &)>([=](AchievementStats &s) {
        s.sqlAny = true;
        addToOrderedSet(s.areas, QStringLiteral("sql"));
        countCorrect(s);
        if (joinChapterComplete)
            s.sqlJoinDone = true;
        if (courseComplete)
            s.sqlCourseDone = true;
    }));
}

AchievementTracker::Unlocked AchievementTracker::onCourseCompleted(const QString &course)
{
    return recordAndEvaluate(std::function<void(AchievementStats &)>([course](AchievementStats &s) {
        addToOrderedSet(s.areas, QStringLiteral("code"));
        if (course == QLatin1String("linux")) {
            s.linuxDone = true;
        } else if (course == QLatin1String("cmd")) {
            s.cmdDone = true;
        } else if (course == QLatin1String("git")) {
            s.gitDone = true;
        } else if (course == QLatin1String("vizirir")) {
            s.vizirirDone = true;
            addToOrderedSet(s.areas, QStringLiteral("sql"));
        }
    }));
}

AchievementTracker::Unlocked AchievementTracker::onDiagramSolved(const QString &diagramKind)
{
    return recordAndEvaluate(std::function<void(AchievementStats &)>([diagramKind](AchievementStats &s) {
        addToOrderedSet(s.diagramKinds, diagramKind);
        addToOrderedSet(s.areas, QStringLiteral("diagramme"));
        countCorrect(s);
    }));
}

AchievementTracker::Unlocked AchievementTracker::onDeskCheckCorrect()
{
    return recordAndEvaluate(std::function<void(AchievementStats &)>([](AchievementStats &s) {
        ++s.deskChecks;
        addToOrderedSet(s.areas, QStringLiteral("code"));
        countCorrect(s);
    }));
}

AchievementTracker::Unlocked AchievementTracker::onExamSimulation(double percent)
{
    const double p = std::isnan(percent) ? 0.0 : std::clamp(percent, 0.0, 100.0);
    return recordAndEvaluate(std::function<void(AchievementStats &)>([p](AchievementStats &s) {
        ++s.examSimsCompleted;
        addToOrderedSet(s.areas, QStringLiteral("quiz"));
        if (p > s.bestExamPercent)
            s.bestExamPercent = p;
        if (std::abs(p - 50.0) < 0.05)
            s.exact50Exam = true;
    }));
}

AchievementTracker::Unlocked AchievementTracker::onSurvivalRun(int correctAnswers)
{
    return recordAndEvaluate(std::function<void(AchievementStats &)>([correctAnswers](AchievementStats &s) {
        s.survivalBestRun = std::max(s.survivalBestRun, correctAnswers);
        addToOrderedSet(s.areas, QStringLiteral("quiz"));
    }));
}

AchievementTracker::Unlocked AchievementTracker::onPvpWin()
{
    return recordAndEvaluate(std::function<void(AchievementStats &)>([](AchievementStats &s) {
        ++s.pvpWins;
        addToOrderedSet(s.areas, QStringLiteral("quiz"));
    }));
}

AchievementTracker::Unlocked AchievementTracker::onDiscordOpened()
{
    return recordAndEvaluate(std::function<void(AchievementStats &)>([](AchievementStats &s) {
        s.discordOpened = true;
    }));
}

AchievementTracker::Unlocked AchievementTracker::onExamPrepStatuses(QMap<QString, ExamPrepStatus> statuses)
{
    return recordAndEvaluate(std::function<bool(AchievementStats &)>([statuses](AchievementStats &s) {
        bool changed = false;
        for (auto it = statuses.cbegin(); it != statuses.cend(); ++it) {
            if (it.value() == ExamPrepStatus::weak) {
                addToOrderedSet(s.knownWeakTopics, it.key());
            } else if (it.value() == ExamPrepStatus::strong && s.knownWeakTopics.contains(it.key())) {
                s.knownWeakTopics.removeAll(it.key());
                s.weaknessCleared = true;
                changed = true;
            }
        }
        return changed || s.weaknessCleared;
    }));
}

namespace {

QCoro::Task<void> toastAll(AchievementTracker::Unlocked unlocked)
{
    AchievementToast::showMany(co_await std::move(unlocked));
}

// The stores report progress through ProgressEvents; the tracker answers every report.
bool installReactions()
{
    ProgressEvents::Reactions r;
    r.exerciseResult = [](bool correct, ExerciseScoreKind kind) {
        return toastAll(AchievementTracker::onExerciseResult(correct, kind));
    };
    r.sqlTaskCompleted = [](bool courseComplete, bool joinChapterComplete) {
        return toastAll(AchievementTracker::onSqlTaskCompleted(courseComplete, joinChapterComplete));
    };
    r.courseCompleted = [](QString course) { return toastAll(AchievementTracker::onCourseCompleted(course)); };
    r.survivalRun = [](int correctAnswers) { return toastAll(AchievementTracker::onSurvivalRun(correctAnswers)); };
    r.examSimulation = [](double percent) { return toastAll(AchievementTracker::onExamSimulation(percent)); };
    ProgressEvents::install(std::move(r));
    return true;
}

[[maybe_unused]] const bool reactionsInstalled = installReactions();

} // namespace
