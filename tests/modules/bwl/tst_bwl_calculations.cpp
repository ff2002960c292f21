/*
 * Pins the arithmetic, parsing, formatting, answer checking and seeded generation of three
 * business tables: trade pricing, depreciation and contribution margin. Amounts are whole cents
 * and rates whole percents, so the expected figures depend on where rounding happens. The usual
 * path is to solve or generate a question, write its values as typed answers and hand both to
 * check(), which has to read the text back; the round trip is thus tested along with the sums.
 * Each test builds its own questions, so the tests can run in any order.
 */
#include "support/test_main.h"
#include "modules/bwl/models/abschreibung.h"
#include "modules/bwl/models/deckungsbeitrag.h"
#include "modules/bwl/models/handels_kalkulation.h"
#include "utils/seeded_random.h"

#include <QTest>

namespace HK = HandelsKalkulationGenerator;
namespace AG = AbschreibungGenerator;
namespace DG = DeckungsbeitragGenerator;

class TestBwlCalculations : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void formatEuro_data()
    {
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << QStringLiteral("0,00 €");
        QTest::newRow("five cents") << qint64(5) << QStringLiteral("0,05 €");
        QTest::newRow("grouped") << qint64(123456) << QStringLiteral("1.234,56 €");
        QTest::newRow("negative") << qint64(-123456) << QStringLiteral("-1.234,56 €");
        QTest::newRow("million") << qint64(100000000) << QStringLiteral("1.000.000,00 €");
        // The magnitude of this value is one more than qint64 can hold, so a formatter that simply
        // negates negative input would overflow here.
        QTest::newRow("most negative") << std::numeric_limits<qint64>::min() << QStringLiteral("-92.233.720.368.547.758,08 €");
    }
    void formatEuro()
    {
        QFETCH(qint64, cents);
        QFETCH(QString, text);
        QCOMPARE(HK::formatEuro(cents), text);
    }

    void parseEuro_data()
    {
        QTest::addColumn<QString>("text");
        // Because -1 stands for "no value", a row cannot expect a parsed amount of minus one cent;
        // such a case would need another marker.
        QTest::addColumn<qint64>("cents");  // -1: none
        QTest::newRow("german") << QStringLiteral("1.234,56") << qint64(123456);
        QTest::newRow("comma only") << QStringLiteral("1234,56") << qint64(123456);
        QTest::newRow("english") << QStringLiteral("1234.56") << qint64(123456);
        QTest::newRow("dot as decimal point") << QStringLiteral("12.5") << qint64(1250);
        // A lone dot is ambiguous, and the digits after it decide: "12.5" is 12 euros 50, while
        // "1.234" has exactly three digits behind the dot and is read as 1234 euros, that is
        // 123400 cents.
        QTest::newRow("dot before three digits groups thousands") << QStringLiteral("1.234") << qint64(123400);
        QTest::newRow("whole euros with their point") << QStringLiteral("2.375 €") << qint64(237500);
        QTest::newRow("groups without decimals") << QStringLiteral("1.234.567") << qint64(123456700);
        QTest::newRow("euro sign") << QStringLiteral("12 €") << qint64(1200);
        QTest::newRow("minus sign") << QStringLiteral("\u22124.800,00") << qint64(-480000);
        QTest::newRow("en dash") << QStringLiteral("\u2013 5") << qint64(-500);
        QTest::newRow("no-break space") << QStringLiteral("1\u00a0234,00") << qint64(123400);
        QTest::newRow("letters") << QStringLiteral("abc") << qint64(-1);
        QTest::newRow("empty") << QString() << qint64(-1);
        QTest::newRow("two commas") << QStringLiteral("1,2,3") << qint64(-1);
        // This reads as a floating-point number, but its cents do not fit in qint64, so the parser
        // has to return nothing and not a converted value.
        QTest::newRow("too large") << QStringLiteral("1e300") << qint64(-1);
        QTest::newRow("not a number") << QStringLiteral("nan") << qint64(-1);
    }
    void parseEuro()
    {
        QFETCH(QString, text);
        QFETCH(qint64, cents);
        const std::optional<qint64> v = HK::parseEuroToCents(text);
        if (cents == -1)
            QVERIFY2(!v, qPrintable(QString::number(v.value_or(0))));
        else
            QCOMPARE(v, std::optional<qint64>(cents));
    }

    void parsePercent()
    {
        // Halves round away from zero in both directions: 12,5 gives 13 and -2,5 gives -3, while
        // 12,4 drops to 12.
        QCOMPARE(HK::parsePercent(QStringLiteral("12,5")), std::optional<qint64>(13));
        QCOMPARE(HK::parsePercent(QStringLiteral("12,4 %")), std::optional<qint64>(12));
        QCOMPARE(HK::parsePercent(QStringLiteral("-2,5")), std::optional<qint64>(-3));
        QVERIFY(!HK::parsePercent(QStringLiteral(" % ")));
        QVERIFY(!HK::parsePercent(QStringLiteral("zwölf")));
    }

    // The worked example, its summary, the one-cent tolerance and the hard percent field.
    void tradeCalculation()
    {
        HandelsKalkulationQuestion q;
        // Prices are in cents, rates in percent. 125000 less 10% is 112500, less 2% is 110250,
        // plus 4500 is 114750. 15% of that is 17212.5, rounded to 17213, giving 131963; 12% profit
        // is 15836, giving 147799. The customer's 3% is reckoned on the final price, so it is
        // 147799 * 3 / 97 = 4571 and not 3% of 147799. Each step goes on from the rounded amount
        // before it.
        q.solution = HK::solve(125000, 10, 2, 4500, 15, 12, 3);
        const HandelsKalkulationSolution &s = q.solution;
        const QList<qint64> amounts{s.lieferrabattCents, s.zieleinkaufspreisCents, s.lieferskontoCents, s.bareinkaufspreisCents,
                                    s.einstandspreisCents, s.handlungskostenCents, s.selbstkostenCents, s.gewinnCents,
                                    s.barverkaufspreisCents, s.kundenskontoCents, s.zielverkaufspreisCents};
        QCOMPARE(amounts, (QList<qint64>{12500, 112500, 2250, 110250, 114750, 17213, 131963, 15836, 147799, 4571, 152370}));

        // The generated question only lends its list of asked rows; the solution stays the one
        // worked out above, so the expected texts do not depend on the seed.
        SeededRandom r(7);
        q.askedAmounts = HK::generate(r, HandelsKalkulationDifficulty::easy, 1).askedAmounts;
        QCOMPARE(q.askedAmounts.size(), 11);
        const QString summary = HK::expectedSummary(q);
        QVERIFY(summary.startsWith(QStringLiteral("Rabatt 125,00 € · ZEP 1.125,00 €")));
        QVERIFY(summary.endsWith(QStringLiteral("KS 45,71 € · ZVP 1.523,70 €")));

        HandelsAnswers typed;
        for (HandelsRow row : q.askedAmounts)
            typed[row] = HK::formatEuro(s.amountOf(row));
        QVERIFY(HK::check(q, typed, {}).ok);
        typed[HandelsRow::gewinn] = QStringLiteral("158,37");  // one cent off
        QVERIFY(HK::check(q, typed, {}).ok);
        // The right profit is 158,36: 158,37 passed as one cent off, and this is two cents off, so
        // one of eleven fields fails. Blank fields count as wrong and stay in the total, hence
        // 0/11 for no answers.
        typed[HandelsRow::gewinn] = QStringLiteral("158,38");
        HandelsCheckResult result = HK::check(q, typed, {});
        QCOMPARE(result.summary, QStringLiteral("10/11 Felder richtig"));
        QCOMPARE(HK::check(q, {}, {}).summary, QStringLiteral("0/11 Felder richtig"));

        // The same row can be asked as an amount and as a percentage. The percentage is a twelfth
        // field with its own answer map, and the summary puts it right behind the amount of its
        // row.
        q.askedPercents = {HandelsRow::handlungskosten};
        QVERIFY(HK::expectedSummary(q).contains(QStringLiteral("HK 172,13 € · HK 15% · SK")));
        typed[HandelsRow::gewinn] = QStringLiteral("158,36");
        result = HK::check(q, typed, {{HandelsRow::handlungskosten, QStringLiteral("15 %")}});
        QVERIFY(result.ok);
        QCOMPARE(result.total, 12);
        QCOMPARE(HK::check(q, {}, {}).summary, QStringLiteral("0/12 Felder richtig"));
    }

    // One seed gives the same values at every difficulty; only hard asks one percentage more.
    void tradeGenerationBySeed()
    {
        // The generators start from different states on purpose: with the explicit seed 42 the
        // values must agree all the same, so the seed and not the passed generator decides them.
        SeededRandom a(1), b(2), c(3);
        const HandelsKalkulationQuestion easy = HK::generate(a, HandelsKalkulationDifficulty::easy, 42);
        const HandelsKalkulationQuestion hard = HK::generate(b, HandelsKalkulationDifficulty::hard, 42);
        QCOMPARE(easy.solution.liefereinkaufspreisCents, hard.solution.liefereinkaufspreisCents);
        QCOMPARE(easy.solution.zielverkaufspreisCents, hard.solution.zielverkaufspreisCents);
        QVERIFY(easy.askedPercents.isEmpty());
        QCOMPARE(hard.askedPercents.size(), 1);
        for (int i = 0; i < 200; ++i) {
            const HandelsKalkulationQuestion q = HK::generate(c, HandelsKalkulationDifficulty::medium);
            QVERIFY(q.solution.liefereinkaufspreisCents >= 20000 && q.solution.liefereinkaufspreisCents <= 415000);
            QVERIFY(q.solution.bezugskostenCents >= 2000 && q.solution.bezugskostenCents <= 21500);
        }
    }

    void depreciationMethods()
    {
        // Arguments are cost, year, useful life and residual value. (1250000 - 40000) / 6 rounds
        // to 201667, and the total is four times the rounded amount, 806668, leaving 443332. The
        // rate 100 / 6 rounds to 17 and is for display: the amounts are not derived from it.
        AbschreibungSolution s = AG::linear(1250000, 4, 6, 40000);
        QCOMPARE(s.jahresbetrag, 201667);
        QCOMPARE(s.afaSatzPercent, 17);
        QCOMPARE(s.kumulierteAfa, 806668);
        QCOMPARE(s.buchwert, 443332);
        s = AG::linear(750000, 4, 4, 60000);  // the last year takes the remainder
        QCOMPARE(s.afaImJahr, 172500);
        QCOMPARE(s.kumulierteAfa, 690000);
        QCOMPARE(s.buchwert, 60000);
        // The rate is twice the linear one, 2 * 100 / 8 = 25%, and applies to the remaining book
        // value: 250000 in year one, then 25% of 750000 = 187500, which leaves 562500.
        s = AG::degressiv(1000000, 2, 8);
        QCOMPARE(s.afaSatzPercent, 25);
        QCOMPARE(s.afaImJahr, 187500);
        QCOMPARE(s.kumulierteAfa, 437500);
        QCOMPARE(s.buchwert, 562500);
        s = AG::degressiv(1000000, 3, 10);
        QCOMPARE(s.afaSatzPercent, 20);
        QCOMPARE(s.afaImJahr, 128000);
        QCOMPARE(s.kumulierteAfa, 488000);
        QCOMPARE(s.buchwert, 512000);
        // The second argument is the total output and the third the output of the year: (1250000 -
        // 40000) * 3000 / 40000 = 90750. With a total of 0 below, amount and rate must both be 0.
        s = AG::leistung(1250000, 40000, 3000, 40000);
        QCOMPARE(s.afaImJahr, 90750);
        QCOMPARE(s.buchwert, 1159250);
        s = AG::leistung(1250000, 0, 3000, 40000);  // no division by zero
        QCOMPARE(s.afaImJahr, 0);
        QCOMPARE(s.afaSatzPercent, 0);
    }

    void depreciationCheck()
    {
        AbschreibungQuestion q;
        // The exact rate is 12.5% and is kept as 13, so both "12,5" and "13%" count as right: the
        // typed text is rounded before it is compared. The yearly amount is 156250 cents, which
        // makes 1562,51 one cent off and still accepted.
        q.solution = AG::linear(1250000, 4, 8, 0);
        q.rows = {AfaRow::methode, AfaRow::afaSatzPercent, AfaRow::jahresbetrag, AfaRow::buchwert};
        q.asked = {AfaRow::afaSatzPercent, AfaRow::jahresbetrag, AfaRow::buchwert};
        QMap<AfaRow, QString> typed{{AfaRow::afaSatzPercent, QStringLiteral("12,5")},
                                    {AfaRow::jahresbetrag, QStringLiteral("1562,51")},
                                    {AfaRow::buchwert, QStringLiteral("6.250,00")}};
        QVERIFY(AG::check(q, typed).ok);
        // The cells follow the order of q.asked and not of q.rows: cells[0] is the rate and
        // cells[1] the yearly amount, although the table starts with the method row, which is not
        // asked.
        typed[AfaRow::afaSatzPercent] = QStringLiteral("13%");
        typed[AfaRow::jahresbetrag] = QStringLiteral("1562,52");  // two cents off
        AfaCheckResult r = AG::check(q, typed);
        QCOMPARE(r.summary, QStringLiteral("2/3 richtig"));
        QVERIFY(r.cells[0].ok && !r.cells[1].ok);
        typed[AfaRow::afaSatzPercent] = QStringLiteral("abc");
        QVERIFY(!AG::check(q, typed).cells[0].ok);
        QCOMPARE(AG::check(q, {}).summary, QStringLiteral("0/3 richtig"));
        // The row decides the unit: as a total output "40.000" is the plain count 40000, where an
        // amount row would give cents.
        QCOMPARE(AG::parseValue(AfaRow::gesamtleistung, QStringLiteral("40.000")), std::optional<qint64>(40000));
        QCOMPARE(AG::expectedSummary(q), QStringLiteral("Satz 13 % · Jahresbetrag 1.562,50 € · BW 6.250,00 €"));
    }

    // Every difficulty of one seed shares cost, life and year; the tables hold the asked rows.
    void depreciationGeneration()
    {
        // One generator serves all the calls and may move on between them; the repeated medium
        // question further down must still match, since the seed 99 fixes it.
        SeededRandom r(0);
        const AbschreibungQuestion easy = AG::generate(r, AbschreibungDifficulty::easy, 99);
        const AbschreibungQuestion medium = AG::generate(r, AbschreibungDifficulty::medium, 99);
        const AbschreibungQuestion hard = AG::generate(r, AbschreibungDifficulty::hard, 99);
        QCOMPARE(easy.solution.anschaffungskosten, medium.solution.anschaffungskosten);
        QCOMPARE(easy.solution.anschaffungskosten, hard.solution.anschaffungskosten);
        QCOMPARE(easy.solution.betrachtungsjahr, medium.solution.betrachtungsjahr);
        QCOMPARE(easy.solution.restwert, 0);
        QCOMPARE(AG::generate(r, AbschreibungDifficulty::medium, 99).solution.buchwert, medium.solution.buchwert);
        bool sawDeclining = false, sawUnits = false;
        for (int i = 0; i < 60; ++i) {
            const AbschreibungQuestion q = AG::generate(r, AbschreibungDifficulty::hard);
            sawDeclining |= q.solution.method == AfaMethod::degressiv;
            sawUnits |= q.solution.method == AfaMethod::leistung;
            for (AfaRow row : q.asked)
                QVERIFY(q.rows.contains(row));
        }
        QVERIFY(sawDeclining && sawUnits);
    }

    void contributionMargin()
    {
        DeckungsbeitragQuestion q;
        // Arguments are product fixed costs, variable unit cost, quantity, unit price and company
        // fixed costs. 5300 - 2226 = 3074 per unit, times 250 is 768500; less 60000 is the second
        // margin of 708500, and less 100000 the result of 608500.
        q.solution = DG::solve(60000, 2226, 250, 5300, 100000);
        const DeckungsbeitragSolution &s = q.solution;
        QCOMPARE(s.stueckdeckungsbeitrag, 3074);
        QCOMPARE(s.umsatzerloese, 1325000);
        QCOMPARE(s.variableKostenGesamt, 556500);
        QCOMPARE(s.deckungsbeitragI, 768500);
        QCOMPARE(s.deckungsbeitragIi, 708500);
        QCOMPARE(s.betriebsergebnis, 608500);
        QCOMPARE(s.breakEvenMenge, 52);
        QCOMPARE(s.dbQuotePercent, 58);
        // The product's 60000 moves into the company's fixed costs, 160000 in all. The second
        // margin then equals the first, and the result does not change.
        const DeckungsbeitragSolution easy = DG::solve(0, 2226, 250, 5300, 160000);
        QCOMPARE(easy.valueOf(DbRow::fixeKostenGesamt), 160000);
        QCOMPARE(easy.deckungsbeitragIi, easy.deckungsbeitragI);
        QCOMPARE(easy.betriebsergebnis, s.betriebsergebnis);

        const DeckungsbeitragSolution loss = DG::solve(215000, 600, 50, 800, 275000);
        QCOMPARE(loss.betriebsergebnis, -480000);
        QCOMPARE(loss.breakEvenMenge, 2450);
        QCOMPARE(loss.dbQuotePercent, 25);
        QCOMPARE(DG::parseValue(DbRow::betriebsergebnis, QStringLiteral("-4.800,00")), std::optional<qint64>(-480000));
        QCOMPARE(DG::parseValue(DbRow::betriebsergebnis, QStringLiteral("\u22124800")), std::optional<qint64>(-480000));

        for (const char *typed : {"52 Stk.", "52 Stück", "52"})
            QCOMPARE(DG::parseValue(DbRow::breakEvenMenge, QString::fromUtf8(typed)), std::optional<qint64>(52));
        // Quantities are whole: a unit behind the number is accepted, but a decimal part is
        // refused even when it is zero. The percentage below takes decimals and rounds them.
        QVERIFY(!DG::parseValue(DbRow::breakEvenMenge, QStringLiteral("52,0")));
        QCOMPARE(DG::parseValue(DbRow::dbQuotePercent, QStringLiteral("58,4")), std::optional<qint64>(58));
        QCOMPARE(DG::formatValue(DbRow::menge, 250), QStringLiteral("250 Stk."));
        QCOMPARE(DG::formatValue(DbRow::dbQuotePercent, 58), QStringLiteral("58 %"));

        SeededRandom r(5);
        q = DG::generate(r, DeckungsbeitragDifficulty::hard, 11);
        QMap<DbRow, QString> answers;
        for (DbRow row : q.asked)
            answers[row] = DG::formatValue(row, q.solution.valueOf(row));
        QVERIFY(DG::check(q, answers).ok);
        QCOMPARE(DG::check(q, {}).summary, QStringLiteral("0/8 richtig"));
        const DeckungsbeitragQuestion easyQ = DG::generate(r, DeckungsbeitragDifficulty::easy, 11);
        QCOMPARE(easyQ.solution.erzeugnisfixeKosten, 0);
        // For one seed, easy folds both blocks of fixed costs into the company's block, so the
        // task has fewer steps but the same operating result as hard.
        QCOMPARE(easyQ.solution.unternehmensfixeKosten, q.solution.erzeugnisfixeKosten + q.solution.unternehmensfixeKosten);
        QCOMPARE(easyQ.solution.betriebsergebnis, q.solution.betriebsergebnis);
    }
};

VELTARO_TEST_GUILESS_MAIN(TestBwlCalculations)
#include "tst_bwl_calculations.moc"
