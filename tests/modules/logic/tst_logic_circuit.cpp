/*
 * Tests the circuit model without any user interface: truth tables, formulas and German
 * descriptions against values written out by hand, and the generator against a replay of its
 * draws. An answer is a list of optional bools in the row order of the truth table, where no value
 * means the row is still open. The checker, the reader of stored answers and the exam text all
 * work on that list, so they depend on the same row order.
 */
#include "support/test_main.h"
#include "modules/logic/models/logic_circuit.h"

#include <QTest>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

constexpr auto AND = LogicGateKind::and_;
constexpr auto OR = LogicGateKind::or_;
constexpr auto XOR = LogicGateKind::xor_;

// Writes the output column as one character per row in table order, so a whole table compares as a
// single string.
QString outputs(const LogicCircuit &c)
{
    QString out;
    for (const auto &row : c.truthTable())
        out += row.output ? u'1' : u'0';
    return out;
}

// Gates by letter: "a" and, "o" or, "x" xor.
QList<LogicGateKind> gates(const QString &letters)
{
    QList<LogicGateKind> out;
    // Any letter other than a and o reads as XOR.
    for (const QChar c : letters)
        out.append(c == u'a' ? AND : c == u'o' ? OR : XOR);
    return out;
}

// An open row is nullopt and not false, because false is a real answer that can be right.
QList<std::optional<bool>> unset(int n)
{
    return QList<std::optional<bool>>(n, std::nullopt);
}

} // namespace

// The circuit model, its texts and generator, the truth-table checker and the exam answer.
class TestLogicCircuit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void circuitsComputeTheirWiring_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<QString>("gates");
        QTest::addColumn<QString>("outputs");
        QTest::addColumn<QString>("formula");
        // With c as the lowest bit, the odd rows give 1 through c, and row 6 (110) gives 1 through
        // a ∧ b, hence 01010111.
        QTest::newRow("easyLeft") << int(LogicCircuitShape::easyLeft) << "ao" << "01010111"
                                  << "(a ∧ b) ∨ c";
        // The first gate in the list is the outer one here and the second sits inside the
        // brackets. The output is 1 only for 101 and 110, rows 5 and 6.
        QTest::newRow("easyRight") << int(LogicCircuitShape::easyRight) << "ax" << "00000110"
                                   << "a ∧ (b ⊕ c)";
        QTest::newRow("mediumBalanced") << int(LogicCircuitShape::mediumBalanced) << "oax"
                                        << "0001111011101110" << "(a ∨ b) ⊕ (c ∧ d)";
        // The formula of a hard chain has a pair of brackets around the whole, which the easy and
        // medium formulas and the split shape below do not have.
        QTest::newRow("hardLeft") << int(LogicCircuitShape::hardLeft) << "xaoa"
                                  << "00010001000101010001010100010001" << "((((a ⊕ b) ∧ c) ∨ d) ∧ e)";
        // With XOR in all four places the output is 1 exactly when an odd number of inputs is 1,
        // whatever the wiring.
        QTest::newRow("hardSplit parity") << int(LogicCircuitShape::hardSplit) << "xxxx"
                                          << "01101001100101101001011001101001" << "(a ⊕ b) ⊕ ((c ⊕ d) ⊕ e)";
    }
    void circuitsComputeTheirWiring()
    {
        QFETCH(int, shape);
        QFETCH(QString, gates);
        QFETCH(QString, outputs);
        QFETCH(QString, formula);
        // The fetched variables gates and outputs hide the helpers of the same name, so the calls
        // need the leading colons.
        const LogicCircuit c{LogicCircuitShape(shape), ::gates(gates)};
        QCOMPARE(::outputs(c), outputs);
        QCOMPARE(c.expression(), formula);
        QCOMPARE(c.rowCount(), outputs.size());
    }

    void rowsCountInputsFromTheHighestBit()
    {
        const LogicCircuit hard{LogicCircuitShape::hardRight, {AND, AND, AND, AND}};
        QCOMPARE(hard.rowCount(), 32);
        // The row number in binary gives the inputs with a as the highest bit: row 1 is 00001, so
        // only e is set, and row 16 is 10000, so only a is.
        QCOMPARE(hard.truthTable()[1].inputs, (QList<bool>{false, false, false, false, true}));
        QCOMPARE(hard.truthTable()[16].inputs, (QList<bool>{true, false, false, false, false}));
        QCOMPARE((LogicCircuit{LogicCircuitShape::mediumLeft, {AND, OR, XOR}}.inputNames()),
                 (QStringList{"a", "b", "c", "d"}));
        QVERIFY(hard.isHard());
        // Values beyond the inputs are ignored.
        QVERIFY(hard.evaluate({true, true, true, true, true, false}));
        QCOMPARE(logicEnumText(LogicCircuitShape::hardSplit), QStringLiteral("LogicCircuitShape.hardSplit"));
    }

    void theWordingNamesTheGatesInTheOrderTheyAreWorkedOut()
    {
        // The gate list runs from the outside in for this shape, so the wording starts with the
        // second entry, XOR on b and c, and ends with the first.
        QCOMPARE((LogicCircuit{LogicCircuitShape::easyRight, {OR, XOR}}.description()),
                 QStringLiteral("Zuerst b ⊕ (XOR) c, dann mit a ∨ (ODER)"));
        QCOMPARE((LogicCircuit{LogicCircuitShape::easyRight, {OR, XOR}}.expression()), QStringLiteral("a ∨ (b ⊕ c)"));
        // A right-hand chain is read from the back of the list: gate 3 joins d and e, then gates
        // 2, 1 and 0 add c, b and a.
        QCOMPARE((LogicCircuit{LogicCircuitShape::hardRight, {AND, OR, XOR, AND}}.description()),
                 QStringLiteral("Von innen: d ∧ (UND) e, dann c ⊕ (XOR), dann b ∨ (ODER), dann a ∧ (UND)"));
        QCOMPARE((LogicCircuit{LogicCircuitShape::hardRight, {AND, OR, XOR, AND}}.expression()),
                 QStringLiteral("(a ∧ (b ∨ (c ⊕ (d ∧ e))))"));
        QCOMPARE((LogicCircuit{LogicCircuitShape::mediumBalanced, {AND, OR, XOR}}.expression()),
                 QStringLiteral("(a ∧ b) ⊕ (c ∨ d)"));
        QCOMPARE((LogicCircuit{LogicCircuitShape::hardSplit, {AND, OR, XOR, AND}}.description()),
                 QStringLiteral("Zuerst a ∧ (UND) b und c ∨ (ODER) d, dann (c,d) mit e ⊕ (XOR), dann mit (a,b) ∧ (UND)"));
        // Same gates as the split shape above, but wired differently: here gate 2 joins the two
        // pairs and gate 3 adds e, while there gate 2 adds e to c and d and gate 3 brings in a and
        // b.
        QCOMPARE((LogicCircuit{LogicCircuitShape::hardBalanced, {AND, OR, XOR, AND}}.description()),
                 QStringLiteral("Zuerst a ∧ (UND) b und c ∨ (ODER) d, dann beide ⊕ (XOR), dann mit e ∧ (UND)"));
    }

    void theGeneratorDrawsInItsFrozenOrder_data()
    {
        QTest::addColumn<int>("difficulty");
        QTest::newRow("easy") << int(LogicDifficulty::easy);
        QTest::newRow("medium") << int(LogicDifficulty::medium);
        QTest::newRow("hard") << int(LogicDifficulty::hard);
    }
    void theGeneratorDrawsInItsFrozenOrder()
    {
        QFETCH(int, difficulty);
        // The drawn number indexes this array, so its order is part of what a seed stands for.
        static const LogicGateKind kinds[] = {AND, OR, XOR};
        for (const int seed : {1, 7, 42, 1234}) {
            // Two generators with equal seeds yield the same sequence, so the expected circuit can
            // be drawn by hand: first the shape, then one number per gate.
            SeededRandom random(seed), replay(seed);
            const LogicCircuit c = LogicCircuitGenerator::generate(LogicDifficulty(difficulty), random);
            LogicCircuit expected;
            // Four is the count for hard; the easy and medium cases lower it to 2 and 3.
            int gates = 4;
            switch (LogicDifficulty(difficulty)) {
            case LogicDifficulty::easy:
                expected.shape = replay.nextBool() ? LogicCircuitShape::easyLeft : LogicCircuitShape::easyRight;
                gates = 2;
                break;
            case LogicDifficulty::medium:
                // The offset relies on the three medium shapes standing next to each other in the
                // enum, beginning with mediumLeft. The hard case needs the same of its four
                // shapes.
                expected.shape = LogicCircuitShape(int(LogicCircuitShape::mediumLeft) + replay.nextInt(3));
                gates = 3;
                break;
            case LogicDifficulty::hard:
                expected.shape = LogicCircuitShape(int(LogicCircuitShape::hardLeft) + replay.nextInt(4));
                break;
            }
            for (int i = 0; i < gates; ++i)
                expected.gates.append(kinds[replay.nextInt(3)]);
            QCOMPARE(c, expected);
            // Nothing else was drawn.
            QCOMPARE(random.nextInt(1000000), replay.nextInt(1000000));
        }
    }

    void theCheckerJudgesEveryRow()
    {
        const LogicCircuit c{LogicCircuitShape::easyLeft, {AND, OR}};
        // An empty list is valid input: the missing rows count as not correct, and the total still
        // comes from the circuit.
        const LogicCheckResult none = LogicCircuitChecker::check(c, {});
        QVERIFY(!none.ok);
        QCOMPARE(none.correctRows, 0);
        QCOMPARE(none.totalRows, 8);
        QList<std::optional<bool>> answers;
        for (const auto &row : c.truthTable())
            answers.append(row.output);
        answers.append(true); // beyond the table
        QVERIFY(LogicCircuitChecker::check(c, answers).ok);
        // Row 1 is 001, where c alone makes the output 1, so false is wrong there and 7 of 8 rows
        // remain right.
        answers[1] = false;
        const LogicCheckResult one = LogicCircuitChecker::check(c, answers);
        QCOMPARE(one.correctRows, 7);
        QVERIFY(!one.rows[1] && one.rows[0]);
    }

    void storedAnswersAreReadLeniently()
    {
        // Text is read without regard to case and a number other than zero is true, so 2.5 gives
        // true. "x", null and an object leave the row open.
        const auto read = logicReviewAnswers(ordered_json::parse(R"(["1", 0, true, "x", null, "FALSE", 2.5, {}])"), unset(8));
        QCOMPARE(read, (QList<std::optional<bool>>{true, false, true, std::nullopt, std::nullopt, false, true, std::nullopt}));
        // Rows beyond the stored list keep their value; a value that is no list changes nothing.
        QList<std::optional<bool>> current = unset(8);
        current[7] = true;
        QCOMPARE(logicReviewAnswers(ordered_json::parse(R"([false])"), current).value(7), std::optional(true));
        // The list must be passed itself; an object that wraps it is not opened.
        QCOMPARE(logicReviewAnswers(ordered_json::parse(R"({"answers":[true]})"), unset(8)), unset(8));
        // Ten stored values meet eight rows, and the surplus is dropped instead of growing the
        // list.
        QCOMPARE(logicReviewAnswers(ordered_json::parse(R"([1,1,1,1,1,1,1,1,1,1])"), unset(8)).size(), 8);
    }

    void theExamAnswerStatesEveryRow()
    {
        const LogicCircuit c{LogicCircuitShape::easyLeft, {AND, OR}};
        // An open row is a question mark in the short text and null in the stored state, so
        // reading it back does not turn it into a 0.
        QCOMPARE(logicExamAnswer(c, unset(8)),
                 QStringLiteral(R"({"ok":false,"given":"????????","exerciseKind":"logic","givenState":{"answers":)"
                                R"([null,null,null,null,null,null,null,null]},"correctParts":0,"totalParts":8})"));
        QList<std::optional<bool>> answers = unset(8);
        answers[0] = false;
        // For this circuit rows 0 and 1 give 0 and 1, so these two answers are both right and the
        // other six rows stay open.
        answers[1] = true;
        QVERIFY(logicExamAnswer(c, answers).contains(QStringLiteral(R"("given":"01??????")")));
        QVERIFY(logicExamAnswer(c, answers).contains(QStringLiteral(R"("correctParts":2)")));
        // Without a circuit there are no rows to count, so the parts and the answer list are left
        // out altogether.
        QCOMPARE(logicExamAnswer(std::nullopt, {}),
                 QStringLiteral(R"({"ok":false,"given":"—","exerciseKind":"logic","givenState":{}})"));
    }
};

VELTARO_TEST_MAIN(TestLogicCircuit)
#include "tst_logic_circuit.moc"
