/*
 * Checks the XP rules from total to level and from activity to award. Level rows feed totals
 * through levelFromXp; award rows chain xpFor, varietyFactor and compute, the order in which an
 * award gets its value. Clocks are passed in as plain numbers around kNow, so no row depends on
 * the real time. The last tests pin the seven-day window, the rounding and the names shared
 * between activities and exercise kinds.
 */
#include "support/test_main.h"
#include "services/exercise_kind.h"
#include "services/player_level.h"
#include "services/xp_activity.h"

#include <QTest>

namespace {

constexpr qint64 kNow = 1'750'000'000'000;  // any instant; only differences matter
// Times here are milliseconds, so events and "last done" instants are built as kNow minus a
// multiple of this.
constexpr qint64 kDay = XpMath::kDayMs;

// Builds count events of one activity, newest first and one millisecond apart, so a log stays well
// inside the seven-day window. A count of 0 gives an empty log, which varietyShare uses for its
// "nothing done" side.
QList<XpEvent> eventsOf(XpActivity a, int count, qint64 at = kNow)
{
    QList<XpEvent> log;
    for (int i = 0; i < count; ++i)
        log.append(XpEvent{a, at - i});
    return log;
}

} // namespace

// Qt Test runs each private slot as a test and pairs it with the slot of the same name plus
// "_data". Renaming one of a pair without the other cuts the test off from its rows.
class TestXpLevels : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void levelCurve_data()
    {
        // The type of each streamed value has to match its column exactly, hence the qint64(...)
        // around the totals; a bare 46 would be an int and trip an assertion in Qt Test.
        QTest::addColumn<qint64>("total");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("inLevel");
        QTest::addColumn<int>("forLevel");
        QTest::newRow("nothing") << qint64(0) << 1 << 0 << 46;
        QTest::newRow("negative counts as 0") << qint64(-5) << 1 << 0 << 46;
        QTest::newRow("level 2 starts") << qint64(46) << 2 << 0 << 56;
        QTest::newRow("level 10 starts") << qint64(774) << 10 << 0 << 136;
        // Level 19 starts at 2358 and takes 226, so 2583 is 225 into it and 1 XP short of level
        // 20.
        QTest::newRow("one short of 20") << qint64(2583) << 19 << 225 << 226;
        // The cost per level is not monotonic: it drops from 226 to 216 here. Code that assumes
        // each level costs more than the one before would break this row.
        QTest::newRow("level 20 takes less than 19") << qint64(2584) << 20 << 0 << 216;
        QTest::newRow("level 50 starts") << qint64(16024) << 50 << 0 << 712;
        QTest::newRow("level 80 starts") << qint64(51304) << 80 << 0 << 1770;
        QTest::newRow("last of 99") << qint64(100003) << 99 << 3099 << 3100;
        // Level 100 is the end of the curve: nothing is left to earn, so both numbers are 0 and
        // any surplus is not shown as progress.
        QTest::newRow("level 100") << qint64(100004) << 100 << 0 << 0;
        QTest::newRow("beyond 100") << qint64(5'000'000) << 100 << 0 << 0;
    }
    void levelCurve()
    {
        QFETCH(qint64, total);
        QFETCH(int, level);
        QFETCH(int, inLevel);
        QFETCH(int, forLevel);
        const PlayerLevel l = levelFromXp(total);
        QCOMPARE(l.level, level);
        QCOMPARE(l.xpInLevel, inLevel);
        QCOMPARE(l.xpForLevel, forLevel);
        QCOMPARE(l.remaining, forLevel - inLevel);
        // This only ties the title to the level; the wording itself is pinned in titles().
        QCOMPARE(l.title, titleFor(level));
        // At level 100 the quotient would be 0 / 0, so the bar is expected to be full instead.
        if (forLevel == 0)
            QCOMPARE(l.progress(), 1.0);
        else
            QCOMPARE(l.progress(), double(inLevel) / forLevel);
    }

    void titles_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("title");
        // Levels under 1 fall back to the first title rather than to an empty string.
        QTest::newRow("below 1") << 0 << QStringLiteral("Hallo-Welt-Azubi");
        QTest::newRow("1") << 1 << QStringLiteral("Hallo-Welt-Azubi");
        QTest::newRow("19") << 19 << QStringLiteral("Regex-Ritter");
        QTest::newRow("20") << 20 << QStringLiteral("Senior Bit-Schubser");
        QTest::newRow("24") << 24 << QStringLiteral("Senior Bit-Schubser");
        // Titles cover ranges of levels, so the rows sit on the edges: 24 still has the title of
        // 20, 25 has a new one. The dash is written as an escape, since a plain hyphen looks much
        // the same but must fail.
        QTest::newRow("25, en dash") << 25 << QString::fromUtf16(u"404 \u2013 Skill nicht gefunden");
        QTest::newRow("50") << 50 << QStringLiteral("Root");
        QTest::newRow("59") << 59 << QStringLiteral("Root");
        QTest::newRow("98") << 98 << QStringLiteral("IHKammerschreck");
        QTest::newRow("99, en dash") << 99 << QString::fromUtf16(u"127.0.0.1 \u2013 Zuhause angekommen");
        QTest::newRow("100") << 100 << QStringLiteral("IT-Gottmodus");
    }
    void titles()
    {
        QFETCH(int, level);
        QFETCH(QString, title);
        QCOMPARE(titleFor(level), title);
    }

    void awardWorth_data()
    {
        QTest::addColumn<int>("activity");
        QTest::addColumn<int>("grade");  // -1: none
        QTest::addColumn<int>("daysSinceLast");  // -1: never done
        QTest::addColumn<QList<XpEvent>>("log");
        QTest::addColumn<int>("countToday");
        QTest::addColumn<int>("xp");
        QTest::addColumn<bool>("halved");
        using A = XpActivity;
        const QList<XpEvent> none;
        // The base is 40 with grade 2 here and with grade 0 below, because netzplan is not graded.
        // 40 x 2.12 = 84.8, which rounds to 85.
        QTest::newRow("first netzplan ever: 40 x 2.12") << int(A::netzplan) << 2 << -1 << none << 0 << 85 << false;
        QTest::newRow("netzplan again at once: 40 x 0.28") << int(A::netzplan) << 0 << 0 << eventsOf(A::netzplan, 1) << 1 << 11 << false;
        // Four awards came before this one today. The value is halved before rounding: 40 x 0.28 =
        // 11.2, half is 5.6, so 6 XP.
        QTest::newRow("fifth netzplan of the day") << int(A::netzplan) << 0 << 0 << eventsOf(A::netzplan, 4) << 4 << 6 << true;
        QTest::newRow("quiz ignores variety") << int(A::quiz) << -1 << -1 << none << 0 << 2 << false;
        QTest::newRow("fifth quiz gives 1") << int(A::quiz) << -1 << 0 << eventsOf(A::quiz, 4) << 4 << 1 << true;
        QTest::newRow("raised to the minimum 1") << int(A::numberSystems) << 0 << 0 << eventsOf(A::numberSystems, 9) << 9 << 1 << true;
        // 40 days count as 16, and the factor is then the same 2.12 as for an activity never done:
        // 16 x 2.12 = 33.92, so 34.
        QTest::newRow("days clamp at 16") << int(A::routing) << 1 << 40 << none << 0 << 34 << false;
        QTest::newRow("3 days: 16 x 1.21") << int(A::routing) << 1 << 3 << none << 0 << 19 << false;
        QTest::newRow("graded: vlan hard, one day") << int(A::vlan) << 2 << 1 << none << 0 << 28 << false;
        // Same day distance as the row above, but the missing grade is read as medium, which
        // brings 19 instead of 28.
        QTest::newRow("no grade is medium") << int(A::vlan) << -1 << 1 << none << 0 << 19 << false;
    }
    void awardWorth()
    {
        QFETCH(int, activity);
        QFETCH(int, grade);
        QFETCH(int, daysSinceLast);
        QFETCH(QList<XpEvent>, log);
        QFETCH(int, countToday);
        QFETCH(int, xp);
        QFETCH(bool, halved);
        const auto a = XpActivity(activity);
        const std::optional<XpGrade> g = grade < 0 ? std::nullopt : std::optional<XpGrade>(XpGrade(grade));
        // kDay is 64 bits wide, so the product is too; 40 days are 3,456,000,000 ms and would
        // overflow a 32-bit int.
        const std::optional<qint64> last = daysSinceLast < 0 ? std::nullopt : std::optional<qint64>(kNow - daysSinceLast * kDay);
        // varietyFactor combines the days since the last time with the share of this activity in
        // the log, while countToday only decides about halving in compute.
        const XpPreview p = XpMath::compute(XpActivityX::xpFor(a, g), XpMath::varietyFactor(a, last, log, kNow), countToday);
        QCOMPARE(p.xp, xp);
        QCOMPARE(p.halved, halved);
    }

    void varietyShare_data()
    {
        QTest::addColumn<int>("mine");
        QTest::addColumn<int>("others");
        QTest::addColumn<double>("factor");
        QTest::newRow("no recent awards") << 0 << 0 << 1.0;
        QTest::newRow("share 0.25 is full") << 1 << 3 << 1.0;
        // Between the full factor and the floor the expected values lie on a line, 1 - 1.6 x
        // (share - 0.25): share 0.5 gives 0.6 and share 0.7 gives 0.28. At share 1 the line would
        // be negative, so the floor holds.
        QTest::newRow("share 0.5") << 1 << 1 << 0.6;
        QTest::newRow("share 0.7 is the floor") << 7 << 3 << 0.28;
        QTest::newRow("share 1") << 3 << 0 << 0.28;
    }
    void varietyShare()
    {
        QFETCH(int, mine);
        QFETCH(int, others);
        QFETCH(double, factor);
        QList<XpEvent> log = eventsOf(XpActivity::dns, mine);
        log += eventsOf(XpActivity::arp, others);
        // Passing kNow as the last time means zero days and no bonus, which leaves the share alone
        // to set the factor. The tolerance absorbs floating-point error.
        QVERIFY(qAbs(XpMath::varietyFactor(XpActivity::dns, kNow, log, kNow) - factor) < 1e-9);
    }

    void onlyTheLastSevenDaysCount()
    {
        // Six days and 23 hours ago still counts, seven whole days ago no longer does.
        QList<XpEvent> log = {XpEvent{XpActivity::dns, kNow - 7 * kDay + 3'600'000}};
        // The only event in the window makes the share 1, hence the floor of 0.28. Once it drops
        // out below, the log counts as empty and the factor is back to 1.0.
        QCOMPARE(XpMath::varietyFactor(XpActivity::dns, kNow, log, kNow), 0.28);
        log = {XpEvent{XpActivity::dns, kNow - 7 * kDay}};
        QCOMPARE(XpMath::varietyFactor(XpActivity::dns, kNow, log, kNow), 1.0);
    }

    // All three products are exactly 2.5 in binary, so they are true ties; rounding to the nearest
    // even number would give 2.
    void roundsHalvesAwayFromZero()
    {
        QCOMPARE(XpMath::compute(5, 0.5, 0).xp, 3);     // 2.5
        QCOMPARE(XpMath::compute(10, 0.25, 0).xp, 3);   // 2.5
        QCOMPARE(XpMath::compute(5, 1.0, 4).xp, 3);     // halved: 2.5
    }

    void bandsAndKinds()
    {
        QCOMPARE(XpActivityX::band(XpActivity::pcBuilder).at(XpGrade::hard), 32);
        QVERIFY(XpActivityX::isGraded(XpActivity::logic));
        QVERIFY(!XpActivityX::isGraded(XpActivity::netzplan));
        // Every exercise kind earns under the activity of its own name.
        for (ExerciseScoreKind kind : ExerciseKinds::allScoreKinds())
            QCOMPARE(XpActivityX::nameOf(XpActivityX::of(kind)), ExerciseKinds::nameOf(kind));
        // Adding or removing an activity has to change this number too.
        QCOMPARE(XpActivityX::all().size(), std::size_t(38));
        // These activities earn XP but have no exercise score kind, so the name lookup must
        // succeed on one side and fail on the other.
        for (const char *own : {"programming", "quiz", "diagram"}) {
            QVERIFY(XpActivityX::fromName(QLatin1String(own)));
            QVERIFY(!ExerciseKinds::scoreKindFromName(QLatin1String(own)));
        }
        QCOMPARE(ExerciseKinds::nameOf(ExerciseKinds::streakKindOf(ExerciseScoreKind::httpRest)), QStringLiteral("httpRest"));
    }
};

// The .moc include below must stay: the Q_OBJECT class is defined in this .cpp, and its
// meta-object code comes in only that way.
VELTARO_TEST_GUILESS_MAIN(TestXpLevels)
#include "tst_xp_levels.moc"
