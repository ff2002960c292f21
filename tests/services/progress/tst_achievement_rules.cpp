/*
 * Checks the achievement rules on plain records, without a running cloud. The catalogue fixes the
 * badge numbers, their ids and their order; AchievementStats is read from JSON, written back and
 * merged; AchievementTracker turns stats, the ids already unlocked and an optional hour into the
 * numbers of badges to award. Most tables hold their records as JSON text, so a row names just the
 * fields it is about and the others take their defaults. Lists of badge numbers are compared in
 * catalogue order, not in numeric order.
 */
#include "support/test_main.h"
#include "cloud_fixture.h"

#include "services/achievements/achievement_catalog.h"
#include "services/achievements/achievement_stats.h"
#include "services/achievements/achievement_tracker.h"
#include "utils/json_util.h"

#include <QSet>
#include <QTest>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;
using progresstest::numbersOf;

namespace {

// Turns numbers into the ids the tracker expects. The lookup is dereferenced unchecked, so a
// number has to be in the catalogue, from 1 to 51.
QSet<QString> idsOf(std::initializer_list<int> nrs)
{
    QSet<QString> ids;
    for (int nr : nrs)
        ids.insert(AchievementCatalog::byNr(nr)->id());
    return ids;
}

// The text must be valid JSON, as the parse result is dereferenced unchecked. An empty return
// therefore means that the stats were refused, not that the text was broken.
std::optional<AchievementStats> parse(const char *text)
{
    return AchievementStats::fromJson(*json::parse(QByteArray(text)));
}

} // namespace

class TestAchievementRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void catalogueOrderAndIds()
    {
        const auto &all = AchievementCatalog::all();
        QCOMPARE(all.size(), 51);
        // Numbers from 46 on sit beside related badges instead of at the end: 17 + 4 + 11 + 4 + 15
        // entries make the 51. The order counts because category lists and newly unlocked badges
        // follow it.
        QList<int> expected;
        for (int nr = 1; nr <= 17; ++nr)
            expected << nr;
        expected << 46 << 47 << 48 << 49;
        for (int nr = 18; nr <= 28; ++nr)
            expected << nr;
        expected << 50 << 29 << 30 << 51;
        for (int nr = 31; nr <= 45; ++nr)
            expected << nr;
        QCOMPARE(numbersOf(all), expected);

        // Ids are texts with two digits, so 7 becomes "07". The numbers 0 and 52 lie just outside
        // the catalogue and find nothing.
        QCOMPARE(AchievementCatalog::byNr(7)->id(), QStringLiteral("07"));
        QCOMPARE(AchievementCatalog::byNr(45)->id(), QStringLiteral("45"));
        QVERIFY(!AchievementCatalog::byNr(0));
        QVERIFY(!AchievementCatalog::byNr(52));
        QCOMPARE(numbersOf(AchievementCatalog::forCategory(AchievementCategory::diagrams)),
                 (QList<int>{26, 27, 28, 50, 29, 30, 51}));

        QList<int> secret;
        // The flag and the rarity state the same fact and must agree in both directions. The
        // tracker tests rely on this group: unlocking one of the others brings number 45.
        for (const AchievementDef &d : all) {
            QCOMPARE(d.secret, d.rarity == AchievementRarity::secret);
            if (d.secret)
                secret << d.nr;
        }
        QCOMPARE(secret, (QList<int>{35, 42, 43, 44, 45}));
    }

    void catalogueTexts()
    {
        // The curly apostrophe and the sign for "at least" are written as escapes, so a plain
        // apostrophe in the catalogue would fail the comparison.
        QCOMPARE(AchievementCatalog::byNr(3)->title, QString::fromUtf16(u"Jetzt wird\u2019s ernst"));
        QCOMPARE(AchievementCatalog::byNr(23)->title, QStringLiteral("C:\\> Ich weiß, was ich tue"));
        QCOMPARE(AchievementCatalog::byNr(32)->description, QString::fromUtf16(u"Prüfungssimulation mit \u226550 % bestehen"));
        // The value is ordered alpha, red, green, blue; the leading FF means fully opaque.
        QCOMPARE(AchievementRarityX::color(AchievementRarity::epic).rgba(), 0xFF8E24AAu);
        QCOMPARE(AchievementRarityX::label(AchievementRarity::legendary), QStringLiteral("Legendär"));
    }

    void statsJsonKeepsFieldOrder()
    {
        AchievementStats s;
        s.bestExamPercent = 80;
        // ordered_json keeps the order of insertion, where plain nlohmann::json would sort the
        // keys. Fields that still have their defaults are written too, so the full list of 24 keys
        // is expected.
        const ordered_json j = s.toJson();
        QStringList keys;
        for (auto it = j.begin(); it != j.end(); ++it)
            keys << QString::fromStdString(it.key());
        QCOMPARE(keys, (QStringList{"totalCorrect", "currentStreak", "bestStreak", "byKind", "correctToday",
                                    "correctTodayDate", "areas", "diagramKinds", "survivalBestRun", "pvpWins",
                                    "discordOpened", "examSimsCompleted", "bestExamPercent", "exact50Exam",
                                    "weaknessCleared", "sqlAny", "sqlJoinDone", "sqlCourseDone", "vizirirDone",
                                    "linuxDone", "cmdDone", "gitDone", "deskChecks", "knownWeakTopics"}));
        // A whole percent must stay a floating-point number, written as 80.0 and not 80. The merge
        // test compares written text and depends on this.
        QVERIFY(j["bestExamPercent"].is_number_float());
        // A missing day is written as null and not left out.
        QVERIFY(j["correctTodayDate"].is_null());
        QCOMPARE(*AchievementStats::fromJson(j), s);
    }

    void statsFromJson_data()
    {
        QTest::addColumn<QByteArray>("text");
        // One field of a wrong type can make the whole record unreadable. In those rows the
        // expected total is just a filler, as the test does not look at it.
        QTest::addColumn<bool>("readable");
        QTest::addColumn<int>("totalCorrect");
        QTest::newRow("empty object gives defaults") << QByteArray("{}") << true << 0;
        QTest::newRow("decimal is truncated") << QByteArray(R"({"totalCorrect":3.9})") << true << 3;
        QTest::newRow("null is 0") << QByteArray(R"({"totalCorrect":null})") << true << 0;
        QTest::newRow("text for a number") << QByteArray(R"({"totalCorrect":"5"})") << false << 0;
        QTest::newRow("map for a list") << QByteArray(R"({"areas":{"a":1}})") << false << 0;
        QTest::newRow("number for the day") << QByteArray(R"({"correctTodayDate":20240101})") << false << 0;
        // A wrong container is ignored and the rest is still read, giving 2; the next row shows
        // that a wrong count inside a proper map refuses the record.
        QTest::newRow("byKind that is no map is passed over") << QByteArray(R"({"byKind":[1],"totalCorrect":2})") << true << 2;
        QTest::newRow("text count in byKind") << QByteArray(R"({"byKind":{"dns":"x"}})") << false << 0;
        QTest::newRow("text for the percent") << QByteArray(R"({"bestExamPercent":"80"})") << false << 0;
    }
    void statsFromJson()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, readable);
        QFETCH(int, totalCorrect);
        const auto stats = AchievementStats::fromJson(*json::parse(text));
        QCOMPARE(stats.has_value(), readable);
        if (stats)
            QCOMPARE(stats->totalCorrect, totalCorrect);
    }

    void statsFromJsonIsTolerantWhereItMayBe()
    {
        // A flag that is no boolean becomes false, the number 7 in a list becomes the text "7",
        // the whole number 80 is accepted as a percent, and 4.8 is cut to 4.
        const auto s = parse(R"({"discordOpened":"yes","sqlAny":true,"areas":["quiz",7],"bestExamPercent":80,"byKind":{"dns":4.8}})");
        QVERIFY(s);
        QVERIFY(!s->discordOpened);
        QVERIFY(s->sqlAny);
        QCOMPARE(s->areas, (QStringList{"quiz", "7"}));
        QCOMPARE(s->bestExamPercent, 80.0);
        QCOMPARE(s->countOf(ExerciseScoreKind::dns), 4);
    }

    void mergePreferMax_data()
    {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<QByteArray>("expect");  // a sub-object of the merged record
        // A day's count belongs to its date: 2 from the later day replaces 7 from the day before,
        // although 7 is larger.
        QTest::newRow("later day keeps its own count")
            << QByteArray(R"({"correctToday":7,"correctTodayDate":"2024-03-01"})")
            << QByteArray(R"({"correctToday":2,"correctTodayDate":"2024-03-02"})")
            << QByteArray(R"({"correctToday":2,"correctTodayDate":"2024-03-02"})");
        QTest::newRow("same day keeps the larger count")
            << QByteArray(R"({"correctToday":2,"correctTodayDate":"2024-03-02"})")
            << QByteArray(R"({"correctToday":9,"correctTodayDate":"2024-03-02"})")
            << QByteArray(R"({"correctToday":9,"correctTodayDate":"2024-03-02"})");
        // A dated count beats an undated one, so 1 wins over 5.
        QTest::newRow("only one side dated")
            << QByteArray(R"({"correctToday":5})")
            << QByteArray(R"({"correctToday":1,"correctTodayDate":"2024-01-01"})")
            << QByteArray(R"({"correctToday":1,"correctTodayDate":"2024-01-01"})");
        // Without a date a count cannot be assigned to a day, so neither 5 nor 3 survives and the
        // result is 0.
        QTest::newRow("neither dated")
            << QByteArray(R"({"correctToday":5})") << QByteArray(R"({"correctToday":3})")
            << QByteArray(R"({"correctToday":0,"correctTodayDate":null})");
        QTest::newRow("best percent") << QByteArray(R"({"bestExamPercent":45.5})") << QByteArray(R"({"bestExamPercent":80.0})")
                                      << QByteArray(R"({"bestExamPercent":80.0})");
        // Counts are merged kind by kind: dns takes the larger of 5 and 3, while arp exists on one
        // side and is kept. The comparison is textual, so arp has to stand before dns in the
        // expected text.
        QTest::newRow("byKind per kind") << QByteArray(R"({"byKind":{"dns":5,"arp":1}})") << QByteArray(R"({"byKind":{"dns":3}})")
                                         << QByteArray(R"({"byKind":{"arp":1,"dns":5}})");
        // "quiz" is on both sides and appears once, at its place in the first list; just "code" is
        // appended.
        QTest::newRow("sets: union, first side first")
            << QByteArray(R"({"areas":["quiz","sql"]})") << QByteArray(R"({"areas":["code","quiz"]})")
            << QByteArray(R"({"areas":["quiz","sql","code"]})");
        // A flag is set if either side has it, and each counter takes its own maximum: pvpWins
        // comes from the first side, bestStreak from the second.
        QTest::newRow("flags and counters")
            << QByteArray(R"({"gitDone":true,"pvpWins":2,"bestStreak":1})")
            << QByteArray(R"({"cmdDone":true,"pvpWins":1,"bestStreak":4})")
            << QByteArray(R"({"gitDone":true,"cmdDone":true,"pvpWins":2,"bestStreak":4})");
    }
    void mergePreferMax()
    {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(QByteArray, expect);
        const AchievementStats sa = *AchievementStats::fromJson(*json::parse(a));
        const AchievementStats sb = *AchievementStats::fromJson(*json::parse(b));
        const ordered_json merged = AchievementStats::mergePreferMax(sa, sb).toJson();
        const ordered_json want = *json::parse(expect);
        // Checks just the fields named in the expected record. Comparing the written text also
        // tells 80 from 80.0 and notices a changed order.
        for (auto it = want.begin(); it != want.end(); ++it)
            QCOMPARE(QString::fromStdString(merged[it.key()].dump()), QString::fromStdString(it.value().dump()));
        // The inputs stay as they were.
        QCOMPARE(sa.encoded(), AchievementStats::fromJson(*json::parse(a))->encoded());
    }

    void areas()
    {
        QCOMPARE(AchievementTracker::areaForKind(ExerciseScoreKind::backup), QStringLiteral("netzwerk"));
        QCOMPARE(AchievementTracker::areaForKind(ExerciseScoreKind::httpRest), QStringLiteral("it_systeme"));
        QCOMPARE(AchievementTracker::areaForKind(ExerciseScoreKind::nutzwertanalyse), QStringLiteral("projekt"));
        QCOMPARE(AchievementTracker::areaForKind(ExerciseScoreKind::logic), QStringLiteral("logik"));
        QCOMPARE(AchievementTracker::areaForKind(ExerciseScoreKind::abschreibung), QStringLiteral("bwl"));
        // Runs through the whole list of score kinds, so a kind mapped to a new or misspelt area
        // fails. The names sql, code, diagramme and quiz do not come from this mapping, though the
        // badge for eight areas needs them.
        QSet<QString> seen;
        for (ExerciseScoreKind kind : ExerciseKinds::allScoreKinds())
            seen.insert(AchievementTracker::areaForKind(kind));
        QCOMPARE(seen, (QSet<QString>{"netzwerk", "it_systeme", "projekt", "logik", "bwl"}));
    }

    void evaluation_data()
    {
        // Unlocked badges are given as numbers and turned into ids by the test; the expected list
        // is in catalogue order.
        QTest::addColumn<QByteArray>("stats");
        QTest::addColumn<QList<int>>("unlocked");
        QTest::addColumn<int>("hour");  // -1: none
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("nothing yet") << QByteArray("{}") << QList<int>{} << 12 << QList<int>{};
        QTest::newRow("first answer at noon") << QByteArray(R"({"totalCorrect":1})") << QList<int>{} << 12 << QList<int>{1};
        QTest::newRow("already unlocked gives nothing") << QByteArray(R"({"totalCorrect":1})") << QList<int>{1} << 12 << QList<int>{};
        // Hour 3 brings the secret badge 43, and 45 follows in the same call because a secret
        // badge has just been gained. Hour 4 in the next row brings neither 43 nor 44, so it marks
        // the gap between them.
        QTest::newRow("03:59 then 45") << QByteArray(R"({"totalCorrect":1})") << QList<int>{1} << 3 << QList<int>{43, 45};
        QTest::newRow("04:00 nothing") << QByteArray(R"({"totalCorrect":1})") << QList<int>{1} << 4 << QList<int>{};
        QTest::newRow("05:30 then 45") << QByteArray(R"({"totalCorrect":1})") << QList<int>{1} << 5 << QList<int>{44, 45};
        // 44 is a further secret badge, but 45 is already held and must not be given again.
        QTest::newRow("45 only once") << QByteArray(R"({"totalCorrect":1})") << QList<int>{1, 43, 45} << 5 << QList<int>{44};
        // The secret badge may come from an earlier call: empty stats with 42 already unlocked are
        // enough for 45.
        QTest::newRow("earlier secret brings 45") << QByteArray("{}") << QList<int>{42} << 12 << QList<int>{45};
        QTest::newRow("no hour, no night badges") << QByteArray(R"({"totalCorrect":1})") << QList<int>{} << -1 << QList<int>{1};
        // The counts per kind add up to 60 against a total of 30. The tracker takes the fields as
        // they are and does not compare them.
        QTest::newRow("catalogue order, 46 after 17")
            << QByteArray(R"({"totalCorrect":30,"byKind":{"raid":25,"cryptoCaesar":10,"dns":25}})") << QList<int>{} << 12
            << QList<int>{1, 2, 12, 17, 46};
        // 50.04 reaches the 50 percent that badge 32 asks for. Badge 35 is secret, so 45 comes
        // with it.
        QTest::newRow("exam at 50.04 percent")
            << QByteArray(R"({"examSimsCompleted":1,"bestExamPercent":50.04,"exact50Exam":true})") << QList<int>{} << -1
            << QList<int>{31, 32, 35, 45};
        QTest::newRow("all eight areas, bwl not needed")
            << QByteArray(R"({"areas":["netzwerk","it_systeme","sql","code","projekt","diagramme","quiz","logik"]})")
            << QList<int>{} << -1 << QList<int>{8};
        // This list has eight names as well, with bwl in place of logik: counting the areas would
        // wrongly award the badge, so the names themselves matter.
        QTest::newRow("seven areas and bwl")
            << QByteArray(R"({"areas":["netzwerk","it_systeme","sql","code","projekt","diagramme","quiz","bwl"]})")
            << QList<int>{} << -1 << QList<int>{};
        // bestStreak stays at its default here, so both badges must come from currentStreak.
        QTest::newRow("streak badges from the current streak") << QByteArray(R"({"currentStreak":25})") << QList<int>{} << -1
                                                               << QList<int>{6, 7};
        QTest::newRow("diagram kinds")
            << QByteArray(R"({"diagramKinds":["class","usecase","sequence","activity","rel"]})") << QList<int>{} << -1
            << QList<int>{26, 27, 50};
        QTest::newRow("42 on one day") << QByteArray(R"({"correctToday":42})") << QList<int>{} << -1 << QList<int>{42, 45};
    }
    void evaluation()
    {
        QFETCH(QByteArray, stats);
        QFETCH(QList<int>, unlocked);
        QFETCH(int, hour);
        QFETCH(QList<int>, expected);
        QSet<QString> ids;
        for (int nr : unlocked)
            ids.insert(AchievementCatalog::byNr(nr)->id());
        const AchievementStats s = *AchievementStats::fromJson(*json::parse(stats));
        // The -1 in the table becomes an empty optional, which is how the tracker is told that
        // there is no hour to judge.
        QCOMPARE(AchievementTracker::toUnlock(s, ids, hour < 0 ? std::nullopt : std::optional<int>(hour)), expected);
    }

    void conditionsIncludeUnlockedBadges()
    {
        AchievementStats s;
        s.totalCorrect = 25;
        // A total of 25 meets the conditions of 1 and 2. conditionsMet lists both without knowing
        // what is unlocked, while toUnlock leaves out 1, which is already held, and returns 2.
        QCOMPARE(AchievementTracker::conditionsMet(s, 12), (QList<int>{1, 2}));
        QCOMPARE(AchievementTracker::toUnlock(s, idsOf({1}), 12), (QList<int>{2}));
    }
};

VELTARO_TEST_GUILESS_MAIN(TestAchievementRules)
#include "tst_achievement_rules.moc"
