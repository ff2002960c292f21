/*
 * Turns the learner's stored results into a score between 0 and 1 per topic, a status for each
 * score and one weighted overall value. load() awaits the stores, fills a Results and passes it
 * with the installed task lists to compute(), which scores each topic through topicScore(). From
 * compute() downwards the figures depend on the arguments alone, so they can be worked out without
 * any store. The resulting statuses then feed the labels and the choice of today's topics.
 */
#include "modules/exam_sim/services/exam_prep_progress.h"

#include "l10n/app_localizations.h"
#include "modules/programming/data/programming_catalog.h"
#include "services/course_catalogs.h"
#include "services/exercise_score_store.h"
#include "services/task_progress_store.h"

#include <algorithm>

// Scans in list order and returns the first match. Nullopt means the topic is not in this
// snapshot, which is different from newTasks, a listed topic with no progress.
std::optional<ExamPrepStatus> ExamPrepProgressSnapshot::statusOf(const QString &key) const
{
    for (const Entry &entry : topics) {
        if (entry.key == key)
            return entry.status;
    }
    return std::nullopt;
}

// Gives the statuses in the form todayTopics() takes. The map sorts by key, so the order of the
// topic list is lost here.
QMap<QString, ExamPrepStatus> ExamPrepProgressSnapshot::statusMap() const
{
    QMap<QString, ExamPrepStatus> map;
    for (const Entry &entry : topics)
        map.insert(entry.key, entry.status);
    return map;
}

namespace ExamPrepProgress {

namespace {

// Counts over the task list, not over the completed set, so completed ids that are not in the list
// add nothing. With four tasks of which three are completed, the share is 0.75.
double share(const QStringList &tasks, const QSet<QString> &completed)
{
    // Without this an empty list would divide 0 by 0 and give NaN, which would spread into the
    // overall value.
    if (tasks.isEmpty())
        return 0;
    const auto done = std::count_if(tasks.cbegin(), tasks.cend(), [&](const QString &id) { return completed.contains(id); });
    return std::clamp(double(done) / double(tasks.size()), 0.0, 1.0);
}

// A kind with no recorded points counts as 0.0; scaling the points is left to the score store.
double normalizedOf(const Results &results, ExerciseScoreKind kind)
{
    return ExerciseScoreStore::normalized(results.scores.value(kind, 0.0));
}

// Nullopt tells topicScore() to look for a course topic instead. "netzwerk_builder" and "topology"
// read the same kind, so points earned there move both topics.
std::optional<ExerciseScoreKind> scoredKind(const QString &key)
{
    using K = ExerciseScoreKind;
    static const QMap<QString, K> kinds = {
        {QStringLiteral("netzplan"), K::netzplan},
        {QStringLiteral("gantt"), K::gantt},
        {QStringLiteral("nutzwertanalyse"), K::nutzwertanalyse},
        {QStringLiteral("logik"), K::logic},
        {QStringLiteral("it_systeme"), K::pcBuilder},
        {QStringLiteral("netzwerk_builder"), K::topology},
        {QStringLiteral("topology"), K::topology},
        {QStringLiteral("subnetting_v4"), K::subnettingV4},
        {QStringLiteral("subnetting_v6"), K::subnettingV6},
        {QStringLiteral("routing"), K::routing},
        {QStringLiteral("raid"), K::raid},
        {QStringLiteral("download_time"), K::downloadTime},
        {QStringLiteral("image_size"), K::imageSize},
        {QStringLiteral("chmod"), K::chmod},
        {QStringLiteral("eui64"), K::eui64},
        {QStringLiteral("parity"), K::parity},
        {QStringLiteral("backup"), K::backup},
        {QStringLiteral("vlan"), K::vlan},
        {QStringLiteral("dns"), K::dns},
        {QStringLiteral("arp"), K::arp},
        {QStringLiteral("firewall"), K::firewall},
        {QStringLiteral("network_fault"), K::networkFault},
        {QStringLiteral("zahlensysteme"), K::numberSystems},
    };
    const auto it = kinds.constFind(key);
    if (it == kinds.cend())
        return std::nullopt;
    return *it;
}

} // namespace

Catalogues Catalogues::installed()
{
    Catalogues c;
    // The chapters are joined into one list, so the "sql" topic is a share of all these chapters
    // together.
    for (CourseCatalogs::SqlChapter chapter : CourseCatalogs::kSqlChapters)
        c.sql += CourseCatalogs::sqlTasksFor(chapter);
    c.git = CourseCatalogs::gitTaskIds();
    c.linux = CourseCatalogs::linuxTaskIds();
    c.cmd = CourseCatalogs::cmdTaskIds();
    // The conditional yields the member list itself, not a copy, so append() changes c. A task of
    // any track other than fisi lands in programmingAe.
    for (const ProgrammingTask &task : ProgrammingCatalog::tasks())
        (task.track == ProgrammingTrack::fisi ? c.programmingFisi : c.programmingAe).append(task.id);
    return c;
}

// Only the ratios matter, since compute() divides by the sum of the weights: a primary topic
// counts as much as four rare ones.
double weightOf(ExamTopicFocus focus)
{
    switch (focus) {
    case ExamTopicFocus::primary:
        return 2;
    case ExamTopicFocus::secondary:
        return 1;
    case ExamTopicFocus::rare:
        return 0.5;
    }
    return 1;
}

// The limits are inclusive and tested from the top. Of ten tasks, seven completed (0.7) is strong,
// three (0.3) practice, two (0.2) weak, and none gives newTasks.
ExamPrepStatus statusForScore(double score)
{
    if (score >= 0.7)
        return ExamPrepStatus::strong;
    if (score >= 0.25)
        return ExamPrepStatus::practice;
    if (score > 0)
        return ExamPrepStatus::weak;
    return ExamPrepStatus::newTasks;
}

// Exercise topics are settled first through the kind table; the remaining keys are shares of a
// task list. Both programming tracks can use the one completed set, because share() counts only
// the ids in the list it is given.
double topicScore(const QString &key, const Results &results, const Catalogues &catalogues)
{
    if (const std::optional<ExerciseScoreKind> kind = scoredKind(key))
        return normalizedOf(results, *kind);
    if (key == u"sql")
        return share(catalogues.sql, results.sql);
    if (key == u"git")
        return share(catalogues.git, results.git);
    if (key == u"linux")
        return share(catalogues.linux, results.linux);
    if (key == u"cmd")
        return share(catalogues.cmd, results.cmd);
    if (key == u"prog_ae")
        return share(catalogues.programmingAe, results.programming);
    if (key == u"prog_fisi") {
        // In the fallback, adding the two sets forms a union, so an id present in both counts
        // once, and ten distinct completed tasks are full marks. Four Linux and three cmd tasks
        // give 0.7, which is strong.
        if (!catalogues.programmingFisi.isEmpty())
            return share(catalogues.programmingFisi, results.programming);
        // Without FiSi programming tasks the console courses stand in for scripting.
        return std::clamp(double((results.linux + results.cmd).size()) / 10.0, 0.0, 1.0);
    }
    // A solved desk check is recorded as a completed programming task.
    if (key == u"desk_check")
        return share(catalogues.deskChecks, results.programming);
    // Keys such as "handlungsschritt" and the diagram ones end here. They show as newTasks, yet
    // their weight still counts in the overall value.
    return 0;
}

// The overall value is a weighted mean. A primary topic at 1.0 and a rare one at 0.4 give (2 +
// 0.2) / 2.5 = 0.88. Entries are appended in the order of the topic list.
ExamPrepProgressSnapshot compute(const QList<ExamPrepTopic> &topics, const Results &results, const Catalogues &catalogues)
{
    ExamPrepProgressSnapshot snapshot;
    double weighted = 0;
    double total = 0;
    for (const ExamPrepTopic &topic : topics) {
        const double score = topicScore(topic.key, results, catalogues);
        snapshot.topics.append({topic.key, statusForScore(score)});
        weighted += score * weightOf(topic.focus);
        total += weightOf(topic.focus);
    }
    // An empty topic list leaves total at 0, so the overall value is set to 0 instead of dividing
    // by it.
    snapshot.overall = total > 0 ? weighted / total : 0;
    return snapshot;
}

// The language is taken by value because the coroutine uses it after its suspensions, when a
// referenced caller string might be gone.
QCoro::Task<ExamPrepProgressSnapshot> load(ExamPrepId id, QString language)
{
    TaskProgressStore &tasks = TaskProgressStore::instance();
    Results results;
    results.scores = co_await ExerciseScoreStore::instance().allPoints();
    results.sql = co_await tasks.completedSqlIds();
    results.programming = co_await tasks.completedProgrammingIds();
    results.git = co_await tasks.completedGitIds();
    results.linux = co_await tasks.completedLinuxIds();
    results.cmd = co_await tasks.completedCmdIds();
    co_return compute(ExamPrepCatalog::topicsFor(id, language), results, Catalogues::installed());
}

QString statusLabel(const QString &language, ExamPrepStatus status)
{
    switch (status) {
    case ExamPrepStatus::strong:
        return chooseText(language, {QStringLiteral("sicher"), QStringLiteral("solid"), QStringLiteral("seguro")});
    case ExamPrepStatus::practice:
        return chooseText(language, {QStringLiteral("noch üben"), QStringLiteral("needs practice"),
                                     QStringLiteral("seguir practicando")});
    case ExamPrepStatus::weak:
        return chooseText(language, {QStringLiteral("Schwäche erkannt"), QStringLiteral("weak spot"),
                                     QStringLiteral("punto débil")});
    // Leaves the switch so that the text below serves newTasks and also any value outside the
    // enum.
    case ExamPrepStatus::newTasks:
        break;
    }
    return chooseText(language, {QStringLiteral("noch nicht gestartet"), QStringLiteral("not started yet"),
                                 QStringLiteral("aún no iniciado")});
}

QList<ExamPrepTopic> todayTopics(const QList<ExamPrepTopic> &topics, const QMap<QString, ExamPrepStatus> &statuses)
{
    // Lower ranks come first. A topic missing from the map is looked up as newTasks and so gets
    // rank 1, between weak and practice.
    const auto statusRank = [&](const ExamPrepTopic &topic) {
        switch (statuses.value(topic.key, ExamPrepStatus::newTasks)) {
        case ExamPrepStatus::weak:
            return 0;
        case ExamPrepStatus::newTasks:
            return 1;
        case ExamPrepStatus::practice:
            return 2;
        case ExamPrepStatus::strong:
            return 3;
        }
        return 1;
    };
    QList<ExamPrepTopic> sorted = topics;
    // The stable sort keeps list order for topics equal in status and focus, so the same input
    // gives the same suggestions.
    std::stable_sort(sorted.begin(), sorted.end(), [&](const ExamPrepTopic &a, const ExamPrepTopic &b) {
        const int ra = statusRank(a);
        const int rb = statusRank(b);
        if (ra != rb)
            return ra < rb;
        // Relies on the numeric order of the ExamTopicFocus values; reordering that enum would
        // change the suggestions.
        return int(a.focus) < int(b.focus);
    });
    // With fewer than three topics, mid() returns all of them.
    return sorted.mid(0, 3);
}

} // namespace ExamPrepProgress
