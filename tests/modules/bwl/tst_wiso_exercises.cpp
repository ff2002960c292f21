/*
 * Checks the WiSo exercise generators without any screen: pay and contribution arithmetic with its
 * German texts, the reading of typed amounts, and the multiple-choice questions on legal form,
 * legal capacity and notice periods. Exact cents are compared on questions with fixed pay and
 * rates, while the choice generators run over ranges of seeds and their questions are held against
 * rules. An explicit seed makes a question repeatable, so a failing seed can be run again alone.
 * The tests share no state and can run in any order.
 */
#include "support/test_main.h"
#include "modules/bwl/models/wiso_choice.h"
#include "modules/bwl/models/wiso_sozialversicherung.h"
#include "utils/seeded_random.h"

#include <QSet>
#include <QTest>

namespace {

// Gives a question with known pay and rates: generate() supplies a complete one, then both values
// are overwritten. This works because the shares and the net pay follow from these fields when
// they are asked for. The difficulty still decides which fields are asked, which matters to tests
// that call check(). rateSet must be a valid index into rateSets().
WisoSvQuestion svQuestion(qint64 brutto, int rateSet, WisoSvDifficulty difficulty = WisoSvDifficulty::hard)
{
    SeededRandom unused(0);
    WisoSvQuestion q = WisoSvGenerator::generate(unused, difficulty, 1);
    q.bruttoCents = brutto;
    q.rates = WisoSvGenerator::rateSets().at(rateSet);
    return q;
}

// A template because the question types have only the names options and correctIndex in common
// here. A failing QCOMPARE returns from this helper alone, so the calling loop goes on to its next
// step although the test is already marked as failed.
template <class Q>
void checkFourDistinctOptions(const Q &q, const QString &expected)
{
    QCOMPARE(q.options.size(), 4);
    QCOMPARE(QSet<QString>(q.options.begin(), q.options.end()).size(), 4);
    QCOMPARE(q.options.at(q.correctIndex), expected);
}

} // namespace

// The social-insurance arithmetic and texts, and the three choice generators.
class TestWisoExercises : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Set 1 adds up to 7,30 + 9,30 + 1,30 + 1,85 = 19,75 %, or 1975 basis points: 250000 * 1975 /
    // 10000 = 49375 cents, which leaves 200625. The qint64 casts are needed because a row value
    // must have exactly the type of its column.
    void shares_data()
    {
        QTest::addColumn<qint64>("brutto");
        QTest::addColumn<int>("rateSet");
        QTest::addColumn<qint64>("share");
        QTest::addColumn<qint64>("net");
        QTest::newRow("2500 set 1") << qint64(250000) << 1 << qint64(49375) << qint64(200625);
        // 76 037,5 cents round away from zero.
        QTest::newRow("3850 set 1") << qint64(385000) << 1 << qint64(76038) << qint64(308962);
        // Another rate set with the same total, so share and net pay must not change.
        QTest::newRow("3850 set 2") << qint64(385000) << 2 << qint64(76038) << qint64(308962);
        // 35280 of 180000 cents is 19,60 %, so this row fails if the rate set is ignored.
        QTest::newRow("1800 set 0") << qint64(180000) << 0 << qint64(35280) << qint64(144720);
    }
    // One expected share serves both sides, since employee and employer pay the same half. Only
    // the employee's half is taken off the pay.
    void shares()
    {
        QFETCH(qint64, brutto);
        QFETCH(int, rateSet);
        QFETCH(qint64, share);
        QFETCH(qint64, net);
        const WisoSvQuestion q = svQuestion(brutto, rateSet);
        QCOMPARE(q.anteilAnCents(), share);
        QCOMPARE(q.anteilAgCents(), share);
        QCOMPARE(q.nettoCents(), net);
    }

    void summaryPromptAndFormats()
    {
        const WisoSvQuestion q = svQuestion(250000, 1);
        // The summary names the fields by their identifiers and writes amounts without a grouping
        // dot: 2006,25 and not 2.006,25.
        QCOMPARE(WisoSvGenerator::expectedSummary(q),
                 QString::fromUtf8("anteilAnCents=493,75 € · anteilAgCents=493,75 € · nettoCents=2006,25 €"));
        QCOMPARE(WisoSvGenerator::promptSummary(q),
                 QString::fromUtf8("Brutto 2500,00 €. AN-Sätze (hälftig): KV 7,30 %, RV 9,30 %, AV 1,30 %, PV 1,85 %. "
                                   "AG zahlt dieselben Sätze (ohne Unfallversicherung). Berechne die geforderten Beträge "
                                   "(auf Cent runden)."));
        QCOMPARE(WisoSvGenerator::formatEuro(163384), QString::fromUtf8("1633,84 €"));
        QCOMPARE(WisoSvGenerator::formatEuro(5), QString::fromUtf8("0,05 €"));
        // Whole euros of -5 cents are 0, which has no sign, so the minus must be written
        // separately from the euro part.
        QCOMPARE(WisoSvGenerator::formatEuro(-5), QString::fromUtf8("-0,05 €"));
        // Basis points are hundredths of a percent: 730 / 100 = 7,30.
        QCOMPARE(WisoSvGenerator::formatPercentBp(730), QStringLiteral("7,30 %"));
        QCOMPARE(WisoSvGenerator::formatPercentBp(185), QStringLiteral("1,85 %"));
    }

    // Typed amounts read by the app's one money rule: a lone dot is the decimal point, as on
    // the business screens. The net pay asked is 2006,25.
    void typedNetPay_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("right");
        QTest::newRow("grouped") << "2.006,25" << true;
        QTest::newRow("plain") << "2006,25" << true;
        QTest::newRow("decimal point") << "2006.25" << true;
        QTest::newRow("sign and blanks") << QString::fromUtf8(" 2 006,25 € ") << true;
        QTest::newRow("no-break space") << QString::fromUtf8("2\u00a0006,25") << true;
        QTest::newRow("one cent off") << "2006,24" << false;
        // Read with the decimal rule this is about two euros, not 2006, and so misses the net pay.
        QTest::newRow("grouping dot only") << "2.006" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("only euro") << QString::fromUtf8("€") << false;
        QTest::newRow("letters") << "12a" << false;
        // Well-formed as a number, but in cents far beyond the roughly 9.2e18 a qint64 can hold;
        // it has to end as a wrong answer.
        QTest::newRow("too large") << "1e300" << false;
    }
    void typedNetPay()
    {
        QFETCH(QString, text);
        QFETCH(bool, right);
        // Easy asks for the net pay alone, so r.ok depends on this one text.
        const WisoSvQuestion q = svQuestion(250000, 1, WisoSvDifficulty::easy);
        const WisoSvCheckResult r = WisoSvGenerator::check(q, {{WisoSvField::nettoCents, text}});
        QCOMPARE(r.ok, right);
    }

    // The same seed gives the same pay and rates at every level; the levels ask 1, 2, 3 fields.
    void generateAndCheck()
    {
        QSet<qint64> pays;
        for (qint64 seed = 1; seed <= 30; ++seed) {
            SeededRandom unused(0);
            const WisoSvQuestion easy = WisoSvGenerator::generate(unused, WisoSvDifficulty::easy, seed);
            const WisoSvQuestion hard = WisoSvGenerator::generate(unused, WisoSvDifficulty::hard, seed);
            QCOMPARE(easy.bruttoCents, hard.bruttoCents);
            QCOMPARE(easy.rates.sumBp(), hard.rates.sumBp());
            // From 1800 € to 3850 € in steps of 50 €, which makes 42 possible amounts.
            QVERIFY(easy.bruttoCents >= 180000 && easy.bruttoCents <= 385000 && easy.bruttoCents % 5000 == 0);
            pays.insert(easy.bruttoCents);
            QCOMPARE(easy.asked, QList<WisoSvField>{WisoSvField::nettoCents});
            QCOMPARE(hard.asked.size(), 3);
        }
        // Guards against a generator that ignores its seed and would still pass the comparisons
        // above.
        QVERIFY(pays.size() > 10);
        // Without an explicit seed the question comes from the generator passed in. Two objects
        // with the same seed are used because a single one could have moved on by the second call.
        SeededRandom caller(7), same(7);
        QCOMPARE(WisoSvGenerator::generate(caller, WisoSvDifficulty::medium).bruttoCents,
                 WisoSvGenerator::generate(same, WisoSvDifficulty::medium).bruttoCents);

        const WisoSvQuestion q = svQuestion(250000, 1, WisoSvDifficulty::medium);
        WisoSvCheckResult r = WisoSvGenerator::check(q, {{WisoSvField::anteilAnCents, "493,75"}, {WisoSvField::nettoCents, "2.006,25"}});
        QVERIFY(r.ok);
        QCOMPARE(r.correct, 2);
        // One cent off is wrong; a missing answer counts as empty.
        r = WisoSvGenerator::check(q, {{WisoSvField::anteilAnCents, "493,76"}});
        QVERIFY(!r.ok);
        QCOMPARE(r.correct, 0);
        // The total counts the asked fields, not the given answers: one answer was passed, yet
        // both fields are graded and listed in byField.
        QCOMPARE(r.total, 2);
        QCOMPARE(r.byField.size(), 2);
    }

    void legalForm()
    {
        const QSet<QString> easyForms{"GmbH", "OHG", QString::fromUtf8("Einzelunternehmen (e. K.)")};
        // Collects the right answers at hard over all seeds; the set must end with exactly six
        // forms, so each has to turn up within 60 seeds.
        QSet<QString> hardForms;
        for (qint64 seed = 1; seed <= 60; ++seed) {
            SeededRandom unused(0);
            const WisoRfQuestion easy = WisoRfGenerator::generate(unused, WisoChoiceDifficulty::easy, seed);
            checkFourDistinctOptions(easy, WisoRfGenerator::expectedSummary(easy));
            QVERIFY(easyForms.contains(WisoRfGenerator::expectedSummary(easy)));
            const WisoRfQuestion hard = WisoRfGenerator::generate(unused, WisoChoiceDifficulty::hard, seed);
            hardForms.insert(WisoRfGenerator::expectedSummary(hard));
            // The lists are compared in order, so the shuffling of the options has to follow the
            // seed too.
            const WisoRfQuestion again = WisoRfGenerator::generate(unused, WisoChoiceDifficulty::hard, seed);
            QCOMPARE(again.options, hard.options);
        }
        QCOMPARE(hardForms.size(), 6);
    }

    void legalCapacity()
    {
        // Every question offers these same four verdicts; only their order and the right one
        // change.
        const QSet<QString> four{"nichtig", "schwebend unwirksam (ohne Einwilligung/Genehmigung)", "wirksam",
                                 "unwirksam wegen Formmangels (Schriftform)"};
        QSet<int> carAges;
        for (qint64 seed = 1; seed <= 200; ++seed) {
            SeededRandom unused(0);
            const WisoGfQuestion q = WisoGfGenerator::generate(unused, WisoChoiceDifficulty::hard, seed);
            checkFourDistinctOptions(q, WisoGfGenerator::expectedSummary(q));
            QCOMPARE(QSet<QString>(q.options.begin(), q.options.end()), four);
            QVERIFY(q.scenario().startsWith(QStringLiteral("Person A ist ") + QString::number(q.age) + QStringLiteral(" Jahre alt und ") + q.act + u'.'));
            // For this act the age is drawn from 19 to 40. carAges shows afterwards that it really
            // varies and is not one fixed number.
            if (q.act == QStringLiteral("kauft allein ein gebrauchtes Auto")) {
                QVERIFY(q.age >= 19 && q.age <= 40);
                carAges.insert(q.age);
            }
            // Up to the age of six the verdict is void whatever the act is.
            if (q.age <= 6)
                QCOMPARE(q.verdict, WisoGfVerdict::nichtig);
        }
        QVERIFY(carAges.size() > 1);
    }

    // The rows sit on the first year of each step, where a wrong comparison shows: with > in place
    // of >=, 5 years would still give 1 month. Employer 1 lies just below the first step and
    // employer 22 beyond the last.
    void noticePeriodRule_data()
    {
        QTest::addColumn<bool>("probation");
        QTest::addColumn<int>("years");
        QTest::addColumn<bool>("employer");
        QTest::addColumn<QString>("text");
        // Probation comes before everything else, so both sides get the same two weeks.
        QTest::newRow("probation employee") << true << 0 << false << "2 Wochen";
        QTest::newRow("probation employer") << true << 0 << true << "2 Wochen";
        // The longer periods bind the employer only; after 22 years the employee still has four
        // weeks.
        QTest::newRow("employee 22") << false << 22 << false << "4 Wochen zum 15. oder zum Ende eines Kalendermonats";
        QTest::newRow("employer 1") << false << 1 << true << "4 Wochen zum 15. oder zum Ende eines Kalendermonats";
        QTest::newRow("employer 2") << false << 2 << true << "1 Monat zum Monatsende";
        QTest::newRow("employer 5") << false << 5 << true << "2 Monate zum Monatsende";
        QTest::newRow("employer 8") << false << 8 << true << "3 Monate zum Monatsende";
        QTest::newRow("employer 10") << false << 10 << true << "4 Monate zum Monatsende";
        QTest::newRow("employer 12") << false << 12 << true << "5 Monate zum Monatsende";
        QTest::newRow("employer 15") << false << 15 << true << "6 Monate zum Monatsende";
        QTest::newRow("employer 20") << false << 20 << true << "7 Monate zum Monatsende";
        QTest::newRow("employer 22") << false << 22 << true << "7 Monate zum Monatsende";
    }
    void noticePeriodRule()
    {
        QFETCH(bool, probation);
        QFETCH(int, years);
        QFETCH(bool, employer);
        QFETCH(QString, text);
        QCOMPARE(WisoKuendigungGenerator::correctFor(probation, years,
                                                     employer ? WisoKuendiger::arbeitgeber : WisoKuendiger::arbeitnehmer),
                 text);
    }

    void noticePeriodQuestions()
    {
        for (qint64 seed = 1; seed <= 80; ++seed) {
            SeededRandom unused(0);
            const WisoKuendigungQuestion easy = WisoKuendigungGenerator::generate(unused, WisoChoiceDifficulty::easy, seed);
            checkFourDistinctOptions(easy, easy.correct);
            // Easy mixes two kinds of case: probation with either side giving notice, and an
            // employee with 0 or 1 years.
            if (easy.probation) {
                QCOMPARE(easy.years, 0);
                QCOMPARE(easy.correct, QStringLiteral("2 Wochen"));
                // The expected text stops at "Der Arbeit" because Arbeitgeber and Arbeitnehmer
                // both continue from there.
                QVERIFY(easy.scenario().startsWith(
                    QStringLiteral("Ein Arbeitsverhältnis befindet sich in der Probezeit (weniger als 6 Monate). Der Arbeit")));
            } else {
                QCOMPARE(easy.kuendiger, WisoKuendiger::arbeitnehmer);
                QVERIFY(easy.years == 0 || easy.years == 1);
                QVERIFY(easy.scenario().startsWith(QStringLiteral("Ein Arbeitsverhältnis besteht seit ")
                                                   + QString::number(easy.years) + QStringLiteral(" Jahren. Der Arbeitnehmer")));
            }
            const WisoKuendigungQuestion hard = WisoKuendigungGenerator::generate(unused, WisoChoiceDifficulty::hard, seed);
            QVERIFY(!hard.probation);
            QCOMPARE(hard.kuendiger, WisoKuendiger::arbeitgeber);
            // Holds the stored answer against the rule that noticePeriodRule() pins down row by
            // row.
            QCOMPARE(hard.correct, WisoKuendigungGenerator::correctFor(false, hard.years, WisoKuendiger::arbeitgeber));
            checkFourDistinctOptions(hard, hard.correct);
        }
    }

    void choiceCheck()
    {
        SeededRandom unused(0);
        const WisoRfQuestion q = WisoRfGenerator::generate(unused, WisoChoiceDifficulty::medium, 3);
        QVERIFY(WisoRfGenerator::check(q, q.correctIndex).ok);
        QCOMPARE(WisoRfGenerator::check(q, q.correctIndex).correctParts, 1);
        // No choice, a neighbouring option and an index outside the four must all count as 0 of 1.
        // The modulo keeps the neighbour in range: 3 becomes 0.
        for (const std::optional<int> wrong : {std::optional<int>(), std::optional<int>((q.correctIndex + 1) % 4), std::optional<int>(7)}) {
            const WisoChoiceCheckResult r = WisoRfGenerator::check(q, wrong);
            QVERIFY(!r.ok);
            QCOMPARE(r.correctParts, 0);
            QCOMPARE(r.totalParts, 1);
        }
    }
};

// The .moc include below is needed because a class with Q_OBJECT is defined in this .cpp and not
// in a header.
VELTARO_TEST_MAIN(TestWisoExercises)
#include "tst_wiso_exercises.moc"
