// Results of exercises, courses and quizzes as a guest on this machine: scores, streaks,
// experience, achievements and their toasts.

#include "support/test_main.h"
#include "cloud_fixture.h"

#include "services/achievements/achievement_store.h"
#include "services/achievements/achievement_toast.h"
#include "services/achievements/achievement_tracker.h"
#include "services/course_catalogs.h"
#include "services/exercise_score_store.h"
#include "services/player_xp_store.h"
#include "services/store_clock.h"
#include "services/task_progress_store.h"

#include <QElapsedTimer>

#include <cmath>

using namespace progresstest;

namespace {

// Toasts as the navigator would receive them, with the time each arrived.
struct ToastLog {
    // Asked anew through the first callback, so a test can take the page away while toasts are
    // still waiting.
    bool hasPage = true;
    QElapsedTimer clock;
    QList<ToastRequest> shown;
    // Runs parallel to shown: entry i is the arrival time of toast i, in milliseconds since
    // install().
    QList<qint64> atMs;

    // Both callbacks keep a pointer to this log, so it must stay in place until other callbacks
    // are installed. cleanup() does that.
    void install()
    {
        clock.start();
        ToastPresenter::install({[this] { return hasPage; },
                                 [this](const ToastRequest &r) {
                                     shown.append(r);
                                     atMs.append(clock.elapsed());
                                 }});
    }
};

} // namespace

// The stores under test are singletons that call one another: a score reports to the achievements
// and the experience, and new achievements raise toasts. init() therefore resets all of them
// together, and tests that need stored values write them to the preferences before a store loads.
// Time comes from m_now alone, so days pass only when a test says so.
class TestProgressFlow : public QObject {
    Q_OBJECT
    std::unique_ptr<TempAppFolders> m_folders;
    // The time all stores see. The hook returns it at each call, so setClock() also works in the
    // middle of a test.
    QDateTime m_now;
    ToastLog m_toasts;

    AchievementStore &achievements() { return AchievementStore::instance(); }
    void setClock(const QDate &day, const QTime &time) { m_now = QDateTime(day, time); }

private Q_SLOTS:
    void init()
    {
        CloudServices::reset();  // nobody signed in: everything is the guest's
        m_folders = std::make_unique<TempAppFolders>();
        // The folders come first, then the preferences, then the stores, because each layer reads
        // from the one before it.
        Preferences::instance().reload();
        TaskProgressStore::resetForTests();
        AchievementStore::resetForTests();
        ExerciseScoreStore::resetForTests();
        PlayerXpStore::resetForTests();
        // Without catalogues no course has any tasks, so none can complete by accident. Tests
        // about courses install their own.
        CourseCatalogs::install({});
        // Noon lies outside the hours that unlock badges of their own, so other tests get no extra
        // numbers. See the rows of answersAtTheTimesOfDay().
        setClock(QDate(2024, 5, 14), QTime(12, 0));
        StoreClock::setForTests([this] { return m_now; });
        // A new log drops the toasts and the page setting of the test before; it is installed
        // afterwards so that its clock starts from zero.
        m_toasts = ToastLog();
        m_toasts.install();
    }
    void cleanup()
    {
        // Gives queued work a moment to run while the callbacks and folders it may use still
        // exist.
        QTest::qWait(5);
        // The toast and clock callbacks point into this object and are removed before the folders
        // go.
        ToastPresenter::install({});
        StoreClock::setForTests({});
        m_folders.reset();
        Preferences::instance().reload();
    }

    // Badge 43 belongs to the hours from midnight until before 4, and 44 to a time before 6. The
    // rows at 04:00 and 06:00 show that the end of each span is excluded. Number 45 comes along
    // with either of them, and 1 with the first correct answer.
    void answersAtTheTimesOfDay_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QList<int>>("unlocked");
        QTest::newRow("noon") << QTime(12, 0) << QList<int>{1};
        QTest::newRow("midnight") << QTime(0, 0) << QList<int>{1, 43, 45};
        QTest::newRow("03:59") << QTime(3, 59) << QList<int>{1, 43, 45};
        QTest::newRow("04:00") << QTime(4, 0) << QList<int>{1};
        QTest::newRow("05:30") << QTime(5, 30) << QList<int>{1, 44, 45};
        QTest::newRow("06:00") << QTime(6, 0) << QList<int>{1};
    }
    void answersAtTheTimesOfDay()
    {
        QFETCH(QTime, time);
        QFETCH(QList<int>, unlocked);
        setClock(QDate(2024, 5, 14), time);
        QCOMPARE(numbersOf(run(AchievementTracker::onExerciseResult(true, ExerciseScoreKind::dns))), unlocked);
        // The tracker returns only what is newly unlocked, so the same answer at the same time
        // gives an empty list.
        QCOMPARE(numbersOf(run(AchievementTracker::onExerciseResult(true, ExerciseScoreKind::dns))), QList<int>{});
    }

    // A mistake sets the current streak to 0, but takes nothing from the best streak, the totals
    // or the count per exercise.
    void wrongAnswerBreaksTheStreakOnly()
    {
        run(AchievementTracker::onExerciseResult(true, ExerciseScoreKind::arp));
        run(AchievementTracker::onExerciseResult(true, ExerciseScoreKind::arp));
        QCOMPARE(numbersOf(run(AchievementTracker::onExerciseResult(false, ExerciseScoreKind::arp))), QList<int>{});
        const AchievementStats &s = achievements().stats();
        QCOMPARE(s.currentStreak, 0);
        QCOMPARE(s.bestStreak, 2);
        QCOMPARE(s.totalCorrect, 2);
        QCOMPARE(s.countOf(ExerciseScoreKind::arp), 2);
        // Two correct answers of the same kind enter their area once.
        QCOMPARE(s.areas, QStringList{"netzwerk"});
    }

    // The answers are 11 hours apart, from 22:00 to 09:00, so a window of 24 hours would count all
    // 24 + 18 = 42. Counted by date, only the 18 of the second day remain.
    void correctTodayCountsPerCalendarDay()
    {
        setClock(QDate(2024, 5, 13), QTime(22, 0));
        for (int i = 0; i < 24; ++i)
            run(AchievementTracker::onExerciseResult(true, ExerciseScoreKind::abschreibung));
        setClock(QDate(2024, 5, 14), QTime(9, 0));
        for (int i = 0; i < 18; ++i)
            run(AchievementTracker::onExerciseResult(true, ExerciseScoreKind::abschreibung));
        QCOMPARE(achievements().stats().correctToday, 18);
        QCOMPARE(achievements().stats().correctTodayDate, std::optional<QString>(QStringLiteral("2024-05-14")));
        // Must stay locked although 42 answers were correct in all.
        QVERIFY(!achievements().isUnlocked(*AchievementCatalog::byNr(42)));
        QCOMPARE(achievements().stats().areas, QStringList{"bwl"});  // needed by no badge
    }

    void examSimulations_data()
    {
        QTest::addColumn<double>("percent");
        QTest::addColumn<QList<int>>("unlocked");
        QTest::addColumn<double>("best");
        // 50.04 is close enough to 50 for badge 35, yet the best result is stored unrounded.
        QTest::newRow("50.04 is exactly 50") << 50.04 << QList<int>{31, 32, 35, 45} << 50.04;
        QTest::newRow("49.9") << 49.9 << QList<int>{31} << 49.9;
        // The value is limited before it is stored and judged: 120 becomes 100, so 33 and 34 are
        // unlocked but not 35.
        QTest::newRow("120 is stored as 100") << 120.0 << QList<int>{31, 32, 33, 34} << 100.0;
        // A result below 0 still counts as a finished simulation and unlocks 31.
        QTest::newRow("below 0 is 0") << -3.0 << QList<int>{31} << 0.0;
    }
    void examSimulations()
    {
        QFETCH(double, percent);
        QFETCH(QList<int>, unlocked);
        QFETCH(double, best);
        QCOMPARE(numbersOf(run(AchievementTracker::onExamSimulation(percent))), unlocked);
        QCOMPARE(achievements().stats().bestExamPercent, best);
        QCOMPARE(achievements().stats().examSimsCompleted, 1);
    }

    // One store goes through all the steps, so the order matters: badge 1 appears at the diagram
    // because that is the first step counted as a correct answer. Moving a step changes the
    // expected lists.
    void otherEntryPoints()
    {
        QCOMPARE(numbersOf(run(AchievementTracker::onCourseCompleted(QStringLiteral("vizirir")))), QList<int>{21});
        QCOMPARE(achievements().stats().areas, (QStringList{"code", "sql"}));
        // An unknown course name is accepted and unlocks nothing.
        QCOMPARE(numbersOf(run(AchievementTracker::onCourseCompleted(QStringLiteral("other")))), QList<int>{});
        QCOMPARE(numbersOf(run(AchievementTracker::onCourseCompleted(QStringLiteral("git")))), QList<int>{24});
        QCOMPARE(numbersOf(run(AchievementTracker::onDiagramSolved(QStringLiteral("er")))), (QList<int>{1, 26, 28}));
        QCOMPARE(numbersOf(run(AchievementTracker::onDiscordOpened())), QList<int>{41});
        QCOMPARE(numbersOf(run(AchievementTracker::onPvpWin())), QList<int>{39});
        QCOMPARE(numbersOf(run(AchievementTracker::onSurvivalRun(30))), QList<int>{37});
        // A shorter run must not lower the best one, so 30 stays.
        run(AchievementTracker::onSurvivalRun(10));
        QCOMPARE(achievements().stats().survivalBestRun, 30);
        QCOMPARE(numbersOf(run(AchievementTracker::onSqlTaskCompleted(false, true))), (QList<int>{18, 19}));
        // Only the diagram and the SQL task count as correct answers; courses, wins and survival
        // runs do not.
        QCOMPARE(achievements().stats().totalCorrect, 2);
        // Goes up to one below the limit, so the 25th check alone must bring the badge.
        for (int i = 0; i < 24; ++i)
            run(AchievementTracker::onDeskCheckCorrect());
        QCOMPARE(numbersOf(run(AchievementTracker::onDeskCheckCorrect())), QList<int>{25});
        QCOMPARE(achievements().stats().deskChecks, 25);
    }

    // The badge is for a topic that was weak once and is strong now. The store therefore has to
    // remember weak topics between two reports.
    void examPrepStatuses()
    {
        using Statuses = QMap<QString, ExamPrepStatus>;
        // Strong without having been weak: nothing to evaluate.
        QCOMPARE(numbersOf(run(AchievementTracker::onExamPrepStatuses(Statuses{{"subnetting", ExamPrepStatus::strong}}))),
                 QList<int>{});
        // Only weak topics are remembered; raid at practice is not.
        run(AchievementTracker::onExamPrepStatuses(
            Statuses{{"subnetting", ExamPrepStatus::weak}, {"raid", ExamPrepStatus::practice}}));
        QCOMPARE(achievements().stats().knownWeakTopics, QStringList{"subnetting"});
        QCOMPARE(numbersOf(run(AchievementTracker::onExamPrepStatuses(Statuses{{"subnetting", ExamPrepStatus::strong}}))),
                 QList<int>{36});
        // Once a topic is strong it leaves the list, so the same progress cannot be counted from
        // it again.
        QVERIFY(achievements().stats().knownWeakTopics.isEmpty());
    }

    void storeUnlocks()
    {
        // The result keeps the order of the request, while the stored list further down is sorted.
        QCOMPARE(numbersOf(run(achievements().unlockMany({3, 1, 2}))), (QList<int>{3, 1, 2}));
        // False means that nothing new was unlocked: 1 is already there, and 0 and 52 lie outside
        // the valid numbers 1 to 51.
        QVERIFY(!run(achievements().unlock(1)));
        QVERIFY(!run(achievements().unlock(0)));
        QVERIFY(!run(achievements().unlock(52)));
        QCOMPARE(achievements().unlockedCount(), 3);
        QCOMPARE(AchievementStore::totalCount(), 51);
        // Stored as text with two digits, so that sorting by text gives the order of the numbers.
        QCOMPARE(Preferences::instance().getStringList(QStringLiteral("achievements_unlocked_v1__guest")),
                 (QStringList{"01", "02", "03"}));
    }

    // The toasts of one call are spread in time, about 400 ms apart, and arrive in the order of
    // the list.
    void toastsComeOneAfterAnother()
    {
        const QList<AchievementDef> defs = {*AchievementCatalog::byNr(1), *AchievementCatalog::byNr(35),
                                            *AchievementCatalog::byNr(45)};
        AchievementToast::showMany(defs);
        // The last toast is due after about 800 ms; the long limit leaves room for a slow machine.
        QVERIFY(spinUntil([&] { return m_toasts.shown.size() == 3; }, 3000));
        QCOMPARE(m_toasts.shown[0].text, QStringLiteral("Achievement #1: Aller Anfang ist leicht"));
        QCOMPARE(m_toasts.shown[1].text, QStringLiteral("Achievement #35: Punktlandung"));  // secret, but unlocked
        QCOMPARE(m_toasts.shown[0].leading, QString::fromUtf16(u"\U0001F3C6 "));
        QCOMPARE(m_toasts.shown[0].leadingPixelSize, 20);
        QVERIFY(m_toasts.shown[0].boldText);
        QVERIFY(!m_toasts.shown[0].persistent);
        QCOMPARE(m_toasts.shown[1].background, AchievementRarityX::color(AchievementRarity::secret));
        // Both times are measured from the first toast: around 400 and 800 ms. The lower bounds
        // allow 10 ms for timer accuracy, the upper ones about 200 ms for delay.
        const qint64 second = m_toasts.atMs[1] - m_toasts.atMs[0];
        const qint64 third = m_toasts.atMs[2] - m_toasts.atMs[0];
        QVERIFY2(second >= 390 && second < 600, qPrintable(QString::number(second)));
        QVERIFY2(third >= 790 && third < 1000, qPrintable(QString::number(third)));
    }

    void toastsNeedAPage()
    {
        m_toasts.hasPage = false;
        // Without a page the toast is dropped and not kept for later, as the second half starts
        // with an empty log.
        AchievementToast::showMany({*AchievementCatalog::byNr(1)});
        QTest::qWait(50);
        QVERIFY(m_toasts.shown.isEmpty());

        // A page that goes away drops the toasts still waiting.
        m_toasts.hasPage = true;
        AchievementToast::showMany({*AchievementCatalog::byNr(1), *AchievementCatalog::byNr(2)});
        QVERIFY(spinUntil([&] { return m_toasts.shown.size() == 1; }));
        // The second toast is due about 400 ms after the first, so the page is gone by then, and
        // the wait of 500 ms covers that moment.
        m_toasts.hasPage = false;
        QTest::qWait(500);
        QCOMPARE(m_toasts.shown.size(), 1);
    }

    // A correct answer adds 1, but 4 at the streaks 5 and 10: 2 becomes 6. A wrong one takes 0.5
    // and stops at 0, so 0.3 becomes 0 and not -0.2.
    void scoreSteps_data()
    {
        QTest::addColumn<double>("before");
        QTest::addColumn<bool>("correct");
        QTest::addColumn<int>("streak");
        QTest::addColumn<double>("after");
        QTest::newRow("streak 0") << 2.0 << true << 0 << 3.0;
        QTest::newRow("streak 1") << 2.0 << true << 1 << 3.0;
        QTest::newRow("streak 4") << 2.0 << true << 4 << 3.0;
        QTest::newRow("streak 5") << 2.0 << true << 5 << 6.0;
        QTest::newRow("streak 10") << 2.0 << true << 10 << 6.0;
        QTest::newRow("wrong") << 2.0 << false << 0 << 1.5;
        QTest::newRow("wrong at 0.3") << 0.3 << false << 0 << 0.0;
        QTest::newRow("wrong at 0") << 0.0 << false << 0 << 0.0;
    }
    void scoreSteps()
    {
        QFETCH(double, before);
        QFETCH(bool, correct);
        QFETCH(int, streak);
        QFETCH(double, after);
        // Written straight to the preferences before the score store is used; init() has reset it,
        // so it finds this value.
        Preferences::instance().setDouble(QStringLiteral("exercise_score_raid__guest"), before);
        // The new score is returned and also stored. For a correct answer the experience is 18 x
        // 2.12 = 38.16, rounded to 38.
        QCOMPARE(run(ExerciseScoreStore::instance().apply(ExerciseScoreKind::raid, correct, streak, XpGrade::hard)), after);
        QCOMPARE(Preferences::instance().getDouble(QStringLiteral("exercise_score_raid__guest")), after);
        // Only a correct answer earns experience: raid at hard, never done before.
        QCOMPARE(PlayerXpStore::instance().total(), correct ? qint64(std::lround(18 * 2.12)) : qint64(0));
    }

    // One call to apply() is enough for the score, the experience, the achievements and the
    // toasts; the test calls none of the other stores to change them.
    void applyReportsAndToasts()
    {
        QCOMPARE(run(ExerciseScoreStore::instance().apply(ExerciseScoreKind::netzplan, true, 1)), 1.0);
        QCOMPARE(PlayerXpStore::instance().total(), qint64(85));
        // Two badges come from the one answer, and their toasts arrive one after the other, so the
        // test waits for both.
        QVERIFY(spinUntil([&] { return m_toasts.shown.size() == 2; }));
        QCOMPARE(m_toasts.shown[0].text, QStringLiteral("Achievement #1: Aller Anfang ist leicht"));
        QCOMPARE(m_toasts.shown[1].text, QStringLiteral("Achievement #29: Netzwerkarchitekt"));
        QCOMPARE(achievements().stats().areas, QStringList{"projekt"});
        // The wrong answer reaches the achievements too and ends the streak, but the experience
        // stays at 85.
        run(ExerciseScoreStore::instance().apply(ExerciseScoreKind::netzplan, false, 0));
        QCOMPARE(achievements().stats().currentStreak, 0);
        QCOMPARE(PlayerXpStore::instance().total(), qint64(85));
    }

    // The score is divided by 40 and limited to 1: 20 gives 0.5, and 75 gives 1 like 40 does.
    void normalizedScores()
    {
        QCOMPARE(ExerciseScoreStore::normalized(0), 0.0);
        QCOMPARE(ExerciseScoreStore::normalized(20), 0.5);
        QCOMPARE(ExerciseScoreStore::normalized(40), 1.0);
        QCOMPARE(ExerciseScoreStore::normalized(75), 1.0);
    }

    // record() returns the best streak after the call, not the one passed in: 2 after 4 still
    // gives 4. The key carries no guest suffix, unlike those of the scores.
    void bestStreaks()
    {
        Preferences &p = Preferences::instance();
        QCOMPARE(ExerciseStreakStore::record(ExerciseStreakKind::vlan, 0), 0);
        // A streak of 0 is no record and must not create a key.
        QVERIFY(!p.contains(QStringLiteral("exercise_best_streak_vlan")));
        QCOMPARE(ExerciseStreakStore::record(ExerciseStreakKind::vlan, 4), 4);
        QCOMPARE(ExerciseStreakStore::record(ExerciseStreakKind::vlan, 2), 4);
        // Holds the number of stored keys, which must not grow when the best streak is only
        // equalled.
        const int writesBefore = p.keys().size();
        QCOMPARE(ExerciseStreakStore::record(ExerciseStreakKind::vlan, 4), 4);
        QCOMPARE(p.keys().size(), writesBefore);
        QCOMPARE(ExerciseStreakStore::best(ExerciseStreakKind::vlan), 4);
        const auto all = ExerciseStreakStore::allBests();
        // The map has an entry for every kind, with 0 where nothing was recorded, so callers need
        // not check whether one is missing.
        QCOMPARE(all.size(), 35);
        QCOMPARE(all.value(ExerciseStreakKind::dns), 0);
        QCOMPARE(all.value(ExerciseStreakKind::vlan), 4);
    }

    void experienceAwards()
    {
        PlayerXpStore &xp = PlayerXpStore::instance();
        QCOMPARE(xp.preview(XpActivity::quiz).xp, 2);
        // The first four quizzes of a day earn the full 2 points, 4 x 2 = 8 in total. From the
        // fifth on an award is halved, so the preview falls to 1.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(run(xp.award(XpActivity::quiz)).toLevel, 1);
        QCOMPARE(xp.preview(XpActivity::quiz).xp, 1);
        QVERIFY(xp.preview(XpActivity::quiz).halved);
        // The count of the day has the date in its key, so a new day starts without one.
        QCOMPARE(Preferences::instance().getInt(QStringLiteral("player_xp_today_quiz_2024-05-14___guest")), qint64(4));
        QCOMPARE(Preferences::instance().getInt(QStringLiteral("player_xp_total___guest")), qint64(8));
        // 8 points do not leave level 1, so no level-up is pending.
        QVERIFY(!xp.takeLevelUp());

        // Level-ups: the award's levels and the title of the new one, pending once.
        Preferences::instance().setInt(QStringLiteral("player_xp_total___guest"), 774 - 20);
        // The total was changed behind the store's back, so it has to be reset and loaded again to
        // see it.
        PlayerXpStore::resetForTests();
        run(xp.ensureLoaded());
        // 774 - 20 = 754 is still level 9. The 85 points of the next award give 839, which is
        // level 10.
        QCOMPARE(xp.snapshot().level, 9);
        const XpAward award = run(xp.award(XpActivity::netzplan));  // 85
        QCOMPARE(award.fromLevel, 9);
        QCOMPARE(award.toLevel, 10);
        Preferences::instance().setInt(QStringLiteral("player_xp_total___guest"), 774 + 100);
        PlayerXpStore::resetForTests();
        run(xp.ensureLoaded());
        // Another day, so none of today's counts so far can halve the next award.
        setClock(QDate(2024, 6, 1), QTime(12, 0));
        const XpAward jump = run(xp.award(XpActivity::topology, XpGrade::hard));  // 32 x 2.12 = 68
        // The total starts at 874 and rises by 68 to 942, which crosses into level 11.
        QCOMPARE(jump.fromLevel, 10);
        QCOMPARE(jump.toLevel, 11);
        QCOMPARE(jump.title, QStringLiteral("Subnetz-Azubi"));
        // Taking the pending level-up also clears it. The earlier one to level 10 was never taken
        // and does not turn up afterwards.
        QCOMPARE(xp.takeLevelUp(), std::optional<XpAward>(jump));
        QVERIFY(!xp.takeLevelUp());
    }

    // The store stays loaded across midnight, so it has to notice the new date itself, already in
    // preview() and before any award.
    void dailyHalvingRollsOverAtMidnight()
    {
        PlayerXpStore &xp = PlayerXpStore::instance();
        setClock(QDate(2024, 5, 14), QTime(23, 50));
        for (int i = 0; i < 4; ++i)
            run(xp.award(XpActivity::backup));
        // Four awards were made today, so the fifth would be halved.
        QVERIFY(xp.preview(XpActivity::backup).halved);
        setClock(QDate(2024, 5, 15), QTime(0, 5));  // the program keeps running
        QVERIFY(!xp.preview(XpActivity::backup).halved);
        // Only the gain of the next award matters here, not the total of the day before.
        const qint64 before = xp.total();
        run(xp.award(XpActivity::backup));
        QCOMPARE(xp.total() - before, qint64(3));  // 10 x 0.28, not halved
        QCOMPARE(xp.data().day, QStringLiteral("2024-05-15"));
        // The count starts again with this award. Yesterday's key keeps its 4, as the check below
        // shows.
        QCOMPARE(xp.data().today.value(XpActivity::backup), 1);
        QCOMPARE(Preferences::instance().getInt(QStringLiteral("player_xp_today_backup_2024-05-15___guest")), qint64(1));
        QCOMPARE(Preferences::instance().getInt(QStringLiteral("player_xp_today_backup_2024-05-14___guest")), qint64(4));
    }

    void experienceLogKeepsEightDays()
    {
        PlayerXpStore &xp = PlayerXpStore::instance();
        run(xp.award(XpActivity::dns));
        // One second past the limit. The old entry is dropped when the next award is logged.
        setClock(QDate(2024, 5, 22), QTime(12, 0, 1));  // eight days and a second later
        run(xp.award(XpActivity::arp));
        QCOMPARE(xp.data().events.size(), 1);
        const QString text = *Preferences::instance().getString(QStringLiteral("player_xp_events___guest"));
        // The text is compared only up to the time value. That arp stands first shows that the dns
        // entry has left the stored log too.
        QVERIFY(text.startsWith(QStringLiteral(R"([{"k":"arp","t":)")));
    }

    // A chapter is done when all its tasks are marked, the course when that holds for the chapters
    // that have tasks. The empty chapters in this catalogue do not hold it up.
    void sqlCourseReports()
    {
        using CourseCatalogs::SqlChapter;
        // Just two chapters get tasks, three in all; the other courses get no catalogue.
        CourseCatalogs::install({[](SqlChapter c) {
                                     if (c == SqlChapter::select)
                                         return QStringList{"sel_01"};
                                     if (c == SqlChapter::join)
                                         return QStringList{"join_01", "join_02"};
                                     return QStringList();
                                 },
                                 {}, {}, {}});
        TaskProgressStore &store = TaskProgressStore::instance();
        run(store.markSqlCompleted(QStringLiteral("join_01")));
        // One of the two join tasks is open, so the chapter is not reported yet.
        QVERIFY(!achievements().stats().sqlJoinDone);
        run(store.markSqlCompleted(QStringLiteral("join_02")));
        QVERIFY(achievements().stats().sqlJoinDone);
        // The join chapter is complete, but sel_01 is still open.
        QVERIFY(!achievements().stats().sqlCourseDone);
        run(store.markSqlCompleted(QStringLiteral("sel_01")));
        QVERIFY(achievements().stats().sqlCourseDone);
        QCOMPARE(achievements().stats().totalCorrect, 3);
        // Marked again: nothing is written, but the report counts once more.
        run(store.markSqlCompleted(QStringLiteral("sel_01")));
        QCOMPARE(achievements().stats().totalCorrect, 4);
        QCOMPARE(achievements().stats().currentStreak, 4);
        // The repeated mark raised the counters but left no second sel_01 in the list.
        QCOMPARE(Preferences::instance().getStringList(QStringLiteral("completed_sql_task_ids__guest")),
                 (QStringList{"join_01", "join_02", "sel_01"}));
    }

    void consoleCoursesReportWhenComplete()
    {
        // Only the second catalogue, the one for Linux, is filled.
        CourseCatalogs::install({{}, [] { return QStringList{"nav_01", "nav_02"}; }, {}, {}});
        TaskProgressStore &store = TaskProgressStore::instance();
        run(store.markLinuxCompleted(QStringLiteral("nav_01")));
        // nav_02 is still missing, so the first mark reports nothing as done.
        QVERIFY(!achievements().stats().linuxDone);
        run(store.markLinuxCompleted(QStringLiteral("nav_02")));
        QVERIFY(achievements().stats().linuxDone);
        // The git catalogue is not installed: an empty list never completes a course.
        run(store.markGitCompleted(QStringLiteral("git_b01")));
        QVERIFY(!achievements().stats().gitDone);
        run(store.markProgrammingCompleted(QStringLiteral("p1")));
        // Programming tasks are kept by id even though no catalogue lists p1.
        QCOMPARE(run(store.completedProgrammingIds()), QSet<QString>{"p1"});
        QCOMPARE(achievements().stats().areas, QStringList{"code"});
    }
};

VELTARO_TEST_GUILESS_MAIN(TestProgressFlow)
#include "tst_progress_flow.moc"
