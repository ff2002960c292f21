/*
 * Checks the pass calculator's rules and its stored draft without a screen. Scores from the test
 * tables go through s(), which turns NaN into an empty score, and are then given to
 * PassCalc::evaluate or compared with what PassCalcDraft::fromJson has read. The store tests use
 * loadWith(), which sets up both preference keys and then waits for the asynchronous load.
 * Preferences are one shared instance, so a test has to put the keys into a known state before it
 * relies on them.
 */
#include "support/test_main.h"
#include "modules/tools/models/pass_calc.h"
#include "services/preferences.h"
#include "support/test_support.h"

#include <QTest>

#include <cmath>
#include <nlohmann/json.hpp>

Q_DECLARE_METATYPE(OptScore)
Q_DECLARE_METATYPE(std::optional<bool>)

namespace {

// NaN marks a missing score in the tables, whose columns are plain doubles. It compares unequal to
// itself, so it has to be tested with std::isnan or passed through s().
constexpr double none = std::nan("");

OptScore s(double v)
{
    return std::isnan(v) ? OptScore{} : OptScore{v};
}

// A nullopt argument leaves its key absent, which the store treats differently from a key with
// unreadable text. Both keys are removed first, otherwise a value from an earlier call would
// survive and lead the load into another branch.
PassCalcDraft loadWith(std::optional<QString> v2, std::optional<QString> v1)
{
    Preferences &p = Preferences::instance();
    p.remove(QString::fromLatin1(PassCalcStore::kKey));
    p.remove(QString::fromLatin1(PassCalcStore::kOldKey));
    if (v2)
        p.setString(QString::fromLatin1(PassCalcStore::kKey), *v2);
    if (v1)
        p.setString(QString::fromLatin1(PassCalcStore::kOldKey), *v1);
    return QCoro::waitFor(PassCalcStore::load());
}

} // namespace

// The pass rules, the needed part-2 score and the stored draft.
class TestPassCalc : public QObject {
    Q_OBJECT
    std::unique_ptr<TempAppFolders> m_folders;

private Q_SLOTS:
    // Qt Test calls init() and cleanup() around each test function and data row, so no run shares
    // its folders object with the one before.
    void init() { m_folders = std::make_unique<TempAppFolders>(); }
    void cleanup() { m_folders.reset(); }

    void evaluatesThePassRules_data()
    {
        // The figures follow from total = 0.2 × ap1 + 0.8 × teil2, where teil2 weighs the mean of
        // doku and oral five times and areaA, areaB and wiso once each. In the first row the mean
        // is 75, so teil2 = (5 × 75 + 55 + 45 + 65) / 8 = 67.5 and total = 12 + 54 = 66.
        QTest::addColumn<QList<double>>("in");  // ap1, doku, oral, areaA, areaB, wiso
        QTest::addColumn<double>("teil2");
        QTest::addColumn<double>("total");
        QTest::addColumn<int>("ausreichend");
        QTest::addColumn<bool>("ungenuegend");
        QTest::addColumn<int>("passed");  // -1 absent, 0 false, 1 true
        QTest::newRow("passes") << QList<double>{60, 70, 80, 55, 45, 65} << 67.5 << 66.0 << 3 << false << 1;
        QTest::newRow("one area below 30") << QList<double>{60, 70, 80, 55, 25, 65} << 65.0 << 64.0 << 3 << true << 0;
        // Part 2 and the total would do, but just the project mean 60 and wiso 80 reach 50, and
        // three of the four areas are needed.
        QTest::newRow("only two sufficient") << QList<double>{80, 60, 60, 45, 45, 80} << 58.75 << 63.0 << 2 << false << 0;
        QTest::newRow("part 2 too low") << QList<double>{100, 45, 45, 45, 45, 45} << 45.0 << 56.0 << 0 << false << 0;
        QTest::newRow("limits inclusive") << QList<double>{50, 50, 50, 50, 50, 50} << 50.0 << 50.0 << 4 << false << 1;
        // Fails through the total alone: 0.8 × 50 = 40 is under 50.
        QTest::newRow("ap1 0 pulls total down") << QList<double>{0, 50, 50, 50, 50, 50} << 50.0 << 40.0 << 4 << false << 0;
        QTest::newRow("ap1 below 30 alone does not fail")
            << QList<double>{20, 80, 80, 80, 80, 80} << 80.0 << 68.0 << 4 << false << 1;
        // doku 20 and oral 80 count as one area with 50. That is sufficient, and the 20 does not
        // raise the flag on its own.
        QTest::newRow("project area is the mean")
            << QList<double>{60, 20, 80, 60, 60, 60} << 53.75 << 55.0 << 4 << false << 1;
        // A missing score means no verdict, even though areaB at 25 already sets the flag. The
        // count still covers the known areas, here the project mean 75 and areaA 55.
        QTest::newRow("wiso missing") << QList<double>{60, 70, 80, 55, 25, none} << none << none << 2 << true << -1;
        QTest::newRow("oral missing") << QList<double>{60, 70, none, 55, 45, 65} << none << none << 2 << false << -1;
    }
    void evaluatesThePassRules()
    {
        QFETCH(QList<double>, in);
        QFETCH(double, teil2);
        QFETCH(double, total);
        QFETCH(int, ausreichend);
        QFETCH(bool, ungenuegend);
        QFETCH(int, passed);
        // evaluate() takes the two areas before doku and oral, while the table lists them after,
        // hence the indexes 0, 3, 4, 1, 2, 5.
        const PassCalcEvaluation e = PassCalc::evaluate(s(in[0]), s(in[3]), s(in[4]), s(in[1]), s(in[2]), s(in[5]));
        QCOMPARE(e.teil2.has_value(), !std::isnan(teil2));
        if (e.teil2)
            QVERIFY(qAbs(*e.teil2 - teil2) < 1e-9);
        QCOMPARE(e.total.has_value(), !std::isnan(total));
        if (e.total)
            QVERIFY(qAbs(*e.total - total) < 1e-9);
        QCOMPARE(e.ausreichendCount, ausreichend);
        QCOMPARE(e.hasUngenuegend, ungenuegend);
        QCOMPARE(e.passed.has_value(), passed >= 0);
        if (e.passed)
            QCOMPARE(*e.passed, passed == 1);
    }

    void neededPartTwoScore()
    {
        // The need is (50 − 0.2 × ap1) / 0.8 but at least 50, with a negative ap1 taken as 0. So
        // 30 gives 44 / 0.8 = 55, 100 would give 37.5 and is raised to 50, and −20 gives 62.5.
        const QList<QPair<double, double>> cases{{0, 62.5}, {30, 55}, {50, 50}, {100, 50}, {150, 50}, {-20, 62.5}};
        for (const auto &[ap1, needed] : cases)
            QCOMPARE(PassCalc::neededTeil2(ap1), needed);
        QVERIFY(!PassCalc::evaluate({}, 50, 50, 50, 50, 50).needed);
        QCOMPARE(*PassCalc::evaluate(60, {}, {}, {}, {}, {}).needed, 50.0);
    }

    void draftJsonKeepsOrderAndWritesReals()
    {
        // wiso is set before doku, yet doku comes first in the text: the order is fixed by
        // toJson(). Unset scores are left out, while a score of 0 is written.
        PassCalcDraft d;
        d.track = PassCalcTrack::fisi;
        d.ap1 = 60;
        d.wiso = 72.26;
        d.doku = 0;
        QCOMPARE(QString::fromStdString(d.toJson().dump()),
                 QStringLiteral(R"({"track":"fisi","ap1":60.0,"doku":0.0,"wiso":72.26})"));
        QCOMPARE(PassCalcDraft::fromJson(d.toJson()), d);
    }

    void draftReading_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("track");
        QTest::addColumn<QList<double>>("scores");  // ap1, doku, oral, areaA, areaB, wiso
        QTest::newRow("older project score fills both")
            << R"({"track":"fisi","projekt":70})" << true << "fisi" << QList<double>{none, 70, 70, none, none, none};
        QTest::newRow("clamped") << R"({"doku":120,"ap1":-5,"wiso":99.5})" << true << "ae"
                                 << QList<double>{0, 100, none, none, none, 99.5};
        QTest::newRow("text score is none, project used")
            << R"({"doku":"70","projekt":40,"oral":80})" << true << "ae" << QList<double>{none, 40, 80, none, none, none};
        QTest::newRow("text score without project") << R"({"doku":"70","areaA":true})" << true << "ae"
                                                    << QList<double>{none, none, none, none, none, none};
        QTest::newRow("unknown track text") << R"({"track":"fidp","ap1":10})" << true << "ae"
                                            << QList<double>{10, none, none, none, none, none};
        QTest::newRow("null track") << R"({"track":null})" << true << "ae" << QList<double>{none, none, none, none, none, none};
        // A track that is not text makes the whole draft unreadable, whereas unknown text or null
        // falls back to ae. The score list can stay empty because draftReading() returns before it
        // would index it.
        QTest::newRow("track of another kind") << R"({"track":1,"ap1":10})" << false << "" << QList<double>{};
    }
    void draftReading()
    {
        QFETCH(QString, json);
        QFETCH(bool, readable);
        QFETCH(QString, track);
        QFETCH(QList<double>, scores);
        const auto d = PassCalcDraft::fromJson(nlohmann::ordered_json::parse(json.toStdString()));
        QCOMPARE(d.has_value(), readable);
        if (!d)
            return;
        QCOMPARE(d->track == PassCalcTrack::fisi ? QStringLiteral("fisi") : QStringLiteral("ae"), track);
        const OptScore got[] = {d->ap1, d->doku, d->oral, d->areaA, d->areaB, d->wiso};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(got[i], s(scores[i]));
    }

    void storeFallsBackOnlyWhenTheCurrentKeyIsAbsent()
    {
        const QString old = QStringLiteral(R"({"track":"fisi","ap1":40})");
        QCOMPARE(loadWith(std::nullopt, old).ap1, OptScore(40));
        QCOMPARE(loadWith(std::nullopt, old).track, PassCalcTrack::fisi);
        // A key that is present wins over the old one, even when no draft can be read from it.
        QCOMPARE(loadWith(QString(), old), PassCalcDraft{});
        QCOMPARE(loadWith(QStringLiteral(R"({"ap1":10})"), old).ap1, OptScore(10));
        for (const QString &bad : {QStringLiteral("not json"), QStringLiteral("[1,2]"), QStringLiteral("42"),
                                   QStringLiteral(R"({"track":5})")}) {
            QCOMPARE(loadWith(bad, old), PassCalcDraft{});
            // What could not be read stays as it was.
            QCOMPARE(Preferences::instance().getString(QString::fromLatin1(PassCalcStore::kKey)), bad);
        }
        QCOMPARE(loadWith(std::nullopt, std::nullopt), PassCalcDraft{});
    }

    void saveWritesTheCurrentKeyAndClearRemovesBoth()
    {
        // Called for its side effect: afterwards just the old key is set.
        loadWith(std::nullopt, QStringLiteral(R"({"ap1":40})"));
        PassCalcDraft d;
        d.oral = 88;
        QCoro::waitFor(PassCalcStore::save(d));
        Preferences &p = Preferences::instance();
        QCOMPARE(p.getString(QString::fromLatin1(PassCalcStore::kKey)), QStringLiteral(R"({"track":"ae","oral":88.0})"));
        QCOMPARE(p.getString(QString::fromLatin1(PassCalcStore::kOldKey)), QStringLiteral(R"({"ap1":40})"));
        // Removing the current key alone would let the next load fall back to the old draft.
        QCoro::waitFor(PassCalcStore::clear());
        QVERIFY(!p.contains(QString::fromLatin1(PassCalcStore::kKey)));
        QVERIFY(!p.contains(QString::fromLatin1(PassCalcStore::kOldKey)));
    }
};

// The Q_OBJECT class is declared in this .cpp, so moc's output for it has to be included after it.
VELTARO_TEST_GUILESS_MAIN(TestPassCalc)
#include "tst_pass_calc.moc"
