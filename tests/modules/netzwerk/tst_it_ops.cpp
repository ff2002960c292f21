/*
 * Replays the exercise generators draw by draw and checks their answer readers and checkers
 * against worked figures. A draw test runs a generator on a seed, repeats the expected draws on a
 * second SeededRandom with the same seed and compares the two questions. One further number from
 * each source must agree as well, which catches a generator that draws too often or too seldom.
 * Order and bounds of the draws are therefore fixed by these tests: changing them changes which
 * question a seed yields. Small builders at the top make questions by hand for the other tests.
 */
#include "support/test_main.h"
#include "modules/netzwerk/models/backup_models.h"
#include "modules/netzwerk/models/chmod_models.h"
#include "modules/netzwerk/models/parity_models.h"

#include <QTest>

namespace {

// Turns each character into its distance from '0' without a check, so the text must hold only 0
// and 1. The leftmost digit becomes index 0.
ParityBits bits(const char *digits)
{
    ParityBits out;
    for (const char *c = digits; *c; ++c)
        out.append(*c - '0');
    return out;
}

// The bit draws of the generator, replayed by hand; `zeroRows` counts the all-zero draws
// that took the extra pick.
ParityBits replayBits(SeededRandom &random, int n, int &zeroRows)
{
    ParityBits out;
    for (int i = 0; i < n; ++i)
        out.append(int(random.nextInt(2)));
    // A row without a one costs one draw more, which picks the bit to set. The extra draw must
    // happen only then, or the draws after it would shift. For 8 fair bits this is 1 row in 256,
    // so it takes many seeds to meet it.
    if (!out.contains(1)) {
        ++zeroRows;
        out[int(random.nextInt(n))] = 1;
    }
    return out;
}

// The sons follow the days, as in the drawn questions. Grandfathers, fathers and changePercent
// keep their defaults; a test of the generations ask has to set the first two itself.
BackupQuestion backup(BackupAsk ask, int full, int change, int days)
{
    BackupQuestion q;
    q.ask = ask;
    q.fullGb = full;
    q.changeGb = change;
    q.days = days;
    q.sons = days;
    return q;
}

// The inner braces build the mode in the order owner, group, others.
ChmodQuestion chmod(int owner, int group, int others, ChmodAsk ask)
{
    return {{owner, group, others}, ask};
}

} // namespace

// The parity, backup and file-permission exercises: their generators' draws, the readers of
// typed answers and the checkers.
class TestItOps : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Ask, then the word length or the row count, the rows and the missing index (drawn for
    // both XOR asks); an all-zero draw takes one more pick and never reaches the learner.
    void parityDraws()
    {
        // Both counters are checked after the loop, to prove that the 3000 seeds really reached
        // these branches.
        int zeroRows = 0;
        int xorParity = 0;
        for (int seed = 0; seed < 3000; ++seed) {
            SeededRandom random(seed);
            const ParityQuestion q = ParityExerciseGenerator::generate(random);
            // Taken right after generate, so it depends on how many draws generate made; the
            // replay must arrive at the same number.
            const int next = int(random.nextUInt32());
            SeededRandom replay(seed);
            ParityQuestion expected;
            // The drawn number becomes the enumerator with that value, so the order of the
            // ParityAsk values decides which ask a seed yields.
            expected.ask = ParityAsk(replay.nextInt(4));
            if (expected.ask == ParityAsk::evenBit || expected.ask == ParityAsk::oddBit) {
                // The length is drawn first, because an argument is evaluated before replayBits
                // starts to draw bits.
                expected.bits = replayBits(replay, replay.nextInt(2) == 0 ? 7 : 8, zeroRows);
            } else {
                // Of the 100 possible values, 70 give two rows and 30 give three.
                const int rows = replay.nextInt(100) >= 70 ? 3 : 2;
                for (int r = 0; r < rows; ++r)
                    expected.rows.append(replayBits(replay, 8, zeroRows));
                expected.missingIndex = int(replay.nextInt(rows));
                xorParity += expected.ask == ParityAsk::xorParity;
            }
            QCOMPARE(q, expected);
            QCOMPARE(int(replay.nextUInt32()), next);
            for (const ParityBits &row : q.rows)
                QVERIFY(row.contains(1));
            // Holds in just two cases: no rows and a word with a one in it, or rows and no one in
            // the word. A question that mixes both forms fails.
            QVERIFY(q.rows.isEmpty() == q.bits.contains(1));
        }
        QVERIFY(zeroRows > 0);
        QVERIFY(xorParity > 0);
    }

    void parityExpectations()
    {
        ParityQuestion two{ParityAsk::xorParity, {bits("10110010"), bits("11100001")}, 1, {}};
        QCOMPARE(two.expectedLabel(), QStringLiteral("01010011"));  // 1 exactly where they differ
        // With three rows the XOR of any two and P gives back the third.
        ParityQuestion three{ParityAsk::xorMissing, {bits("10110010"), bits("11100001"), bits("00011111")}, 2, {}};
        // The first two rows give 01010011, and with 00011111 the parity row is 01001100.
        // Combining it with the first two rows again cancels them and leaves 00011111.
        QCOMPARE(ParityBitsX::xorBitRows({three.rows.at(0), three.rows.at(1), three.parityRow()}), three.rows.at(2));
        QCOMPARE(three.expectedLabel(), QStringLiteral("00011111"));
        ParityQuestion word{ParityAsk::evenBit, {}, 0, bits("1011010")};  // seven bits, four ones
        QCOMPARE(ParityBitsX::countOnes(word.bits), 4);
        // Four ones are even already, so the even bit is 0; the odd bit must be 1 to bring the
        // count to five.
        QCOMPARE(word.expectedLabel(), QStringLiteral("0"));
        word.ask = ParityAsk::oddBit;
        QCOMPARE(word.expectedLabel(), QStringLiteral("1"));
        // No rows give an empty row, not a row of zeros.
        QCOMPARE(ParityBitsX::xorBitRows({}), ParityBits());
    }

    // The length counts as much as the bits: the first seven bits of the right answer are wrong,
    // and so is the right answer with a 0 behind it.
    void parityCheck_data()
    {
        QTest::addColumn<QString>("answer");  // "-": none
        QTest::addColumn<bool>("ok");
        QTest::newRow("right") << "01010011" << true;
        QTest::newRow("one bit off") << "01010010" << false;
        QTest::newRow("shorter") << "0101001" << false;
        QTest::newRow("longer") << "010100110" << false;
        QTest::newRow("none") << "-" << false;
    }
    void parityCheck()
    {
        QFETCH(QString, answer);
        QFETCH(bool, ok);
        const ParityQuestion q{ParityAsk::xorParity, {bits("10110010"), bits("11100001")}, 0, {}};
        // The dash stands for no answer at all, which is a different input from an empty list of
        // bits.
        const std::optional<ParityBits> given =
            answer == u"-" ? std::nullopt : std::optional<ParityBits>(bits(answer.toLatin1().constData()));
        const ParityCheckResult r = ParityExerciseGenerator::check(q, given);
        QCOMPARE(r.ok, ok);
        // The solution is filled in for wrong and absent answers too.
        QCOMPARE(r.expected, QStringLiteral("01010011"));
    }

    // Numbers are read the German way: a point before a group of three digits separates thousands,
    // a comma starts the decimals. So 16.300 is 16300, while 520.02 is a decimal number. The
    // amount must be whole within 0.01: 520,004 passes as 520, 520.02 does not. The unit may
    // follow the number but not lead it.
    void backupReadsAmounts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("value");  // -1: none
        QTest::newRow("plain") << "520" << qint64(520);
        QTest::newRow("GB") << "520 GB" << qint64(520);
        QTest::newRow("gb glued") << "520gb" << qint64(520);
        QTest::newRow("GiB") << "520 GiB" << qint64(520);
        QTest::newRow("GByte") << " 520 GByte " << qint64(520);
        QTest::newRow("comma, within 0.01") << "520,004" << qint64(520);
        QTest::newRow("thousands point") << "1.000" << qint64(1000);
        QTest::newRow("thousands point, zeros") << "600.000" << qint64(600000);
        QTest::newRow("German groups") << "16.300 GB" << qint64(16300);
        QTest::newRow("two hundredths off") << "520.02" << qint64(-1);
        QTest::newRow("a half") << "1,5" << qint64(-1);
        QTest::newRow("empty") << "" << qint64(-1);
        QTest::newRow("unit only") << "GB" << qint64(-1);
        QTest::newRow("unit first") << "GB 520" << qint64(-1);
        QTest::newRow("not a number") << "5 2 0 x" << qint64(-1);
        // Beyond the largest double, about 1.8e308. Casting an infinite value to an integer is
        // undefined, so it has to be refused before that.
        QTest::newRow("infinite") << "1e999" << qint64(-1);
    }
    void backupReadsAmounts()
    {
        QFETCH(QString, text);
        QFETCH(qint64, value);
        // -1 can stand for no value because no row expects a negative amount.
        QCOMPARE(BackupExerciseGenerator::parseGb(text).value_or(-1), value);
    }

    // A differential backup holds all changes since the full one, so day 3 adds three times the
    // change: 200 + 20 + 40 + 60 = 320, and the 6 in the formula is 1 + 2 + 3. An incremental one
    // holds a single day, so 5 days add 5 × 20. The series is the running total, with the full
    // backup at index 0 and day k at index k.
    void backupFigures_data()
    {
        QTest::addColumn<int>("ask");
        QTest::addColumn<int>("full");
        QTest::addColumn<int>("change");
        QTest::addColumn<int>("days");
        QTest::addColumn<QList<qint64>>("series");
        QTest::addColumn<QString>("formula");
        QTest::newRow("differential") << int(BackupAsk::differential) << 200 << 20 << 3
                                      << QList<qint64>{200, 220, 260, 320} << QString::fromUtf8("200 + 20 × 6 = 320");
        QTest::newRow("incremental") << int(BackupAsk::incremental) << 400 << 20 << 5
                                     << QList<qint64>{400, 420, 440, 460, 480, 500} << QString::fromUtf8("400 + 5 × 20 = 500");
    }
    void backupFigures()
    {
        QFETCH(int, ask);
        QFETCH(int, full);
        QFETCH(int, change);
        QFETCH(int, days);
        QFETCH(QList<qint64>, series);
        QFETCH(QString, formula);
        const BackupQuestion q = backup(BackupAsk(ask), full, change, days);
        QCOMPARE(q.cumulativeSeries(), series);
        QCOMPARE(q.expectedGb(), series.last());
        QCOMPARE(q.formula(), formula);
        // Every day right, one day off, one day missing.
        QMap<int, QString> typed;
        // Days are typed from 1 on, which matches the series because its index 0 is the full
        // backup.
        for (int day = 1; day <= days; ++day)
            typed.insert(day, QString::number(series.at(day)) + QStringLiteral(" GB"));
        QVERIFY(BackupExerciseGenerator::checkDays(q, typed).ok);
        // Day 2 gets a wrong amount and the last day none. With 3 or 5 days these are different
        // days, so two verdicts turn false; a row with only 2 days would give one and break the
        // count below.
        typed.insert(2, QStringLiteral("1"));
        typed.remove(days);
        const BackupCheckResult r = BackupExerciseGenerator::checkDays(q, typed);
        QVERIFY(!r.ok);
        QCOMPARE(r.dayOk.size(), days);
        QCOMPARE(r.dayOk.count(false), 2);
        // dayOk starts at 0 for day 1, so index 1 is the wrong day 2 and the last entry the day
        // left out.
        QVERIFY(!r.dayOk.at(1) && !r.dayOk.last() && r.dayOk.first());
        QCOMPARE(r.expected, QString::number(series.last()));
    }

    void backupGenerations()
    {
        // Grandfathers and fathers count as full backups and only the sons by the change: 16 ×
        // 1000 + 6 × 50 = 16300.
        BackupQuestion q = backup(BackupAsk::generations, 1000, 50, 6);
        q.grandfathers = 12;
        q.fathers = 4;
        QCOMPARE(q.expectedGb(), qint64(16300));
        QCOMPARE(q.formula(), QString::fromUtf8("(12 + 4) × 1000 + 6 × 50 = 16300"));
        QVERIFY(BackupExerciseGenerator::check(q, QStringLiteral("16300 gb")).ok);
        QVERIFY(BackupExerciseGenerator::check(q, QStringLiteral("16.300")).ok);
        // The comma makes this 16.3, which is not a whole amount, unlike the point in the line
        // before.
        QVERIFY(!BackupExerciseGenerator::check(q, QStringLiteral("16,3")).ok);
        // Verdicts per day come from checkDays; the check of a single total leaves the list empty.
        QVERIFY(BackupExerciseGenerator::check(q, QString()).dayOk.isEmpty());
    }

    // Fraction, coin, then a record or a full size and a change not above a tenth of it (at
    // least 10), the days, the grandfathers and the fathers; the sons are the days.
    void backupDraws()
    {
        // Each record is change, full size, percent: 60 GB of 1200 GB is 5 percent. The bound 9 in
        // the draw below is the length of this list, and 7 that of fulls.
        const QList<QList<int>> records = {{10, 200, 5},  {20, 200, 10}, {20, 400, 5},   {40, 400, 10}, {50, 500, 10},
                                           {40, 800, 5},  {50, 1000, 5}, {100, 1000, 10}, {60, 1200, 5}};
        const QList<int> fulls = {200, 250, 400, 500, 800, 1000, 1200};
        QSet<QString> seen;
        for (int seed = 0; seed < 2000; ++seed) {
            SeededRandom random(seed);
            const BackupQuestion q = BackupExerciseGenerator::generate(random);
            const int next = int(random.nextUInt32());
            SeededRandom replay(seed);
            BackupQuestion expected;
            const double f = replay.nextDouble();
            // Shares of 40 percent incremental, 40 percent differential and 20 percent
            // generations.
            expected.ask = f < 0.4 ? BackupAsk::incremental : f < 0.8 ? BackupAsk::differential : BackupAsk::generations;
            if (replay.nextInt(2) == 0) {
                const QList<int> record = records.at(replay.nextInt(9));
                expected.changeGb = record.at(0);
                expected.fullGb = record.at(1);
                expected.changePercent = record.at(2);
            } else {
                // This path sets no changePercent; only a record brings one.
                expected.fullGb = fulls.at(replay.nextInt(7));
                QList<int> changes;
                // Integer division gives the limit: 250 / 10 = 25 admits 10, 20 and 25. The lower
                // limit of 10 keeps the list from being empty, which would leave the next draw
                // with a bound of 0.
                for (int c : {10, 20, 25, 40, 50})
                    if (c <= std::max(10, expected.fullGb / 10))
                        changes.append(c);
                // The bound depends on the size drawn before: 2 choices for 200, 3 for 250, 4 for
                // 400 and 5 from 500 upwards.
                expected.changeGb = changes.at(replay.nextInt(changes.size()));
                seen.insert(QStringLiteral("%1/%2").arg(expected.fullGb).arg(expected.changeGb));
            }
            // Generations run for 5 or 6 days by a coin, the other asks for 3 to 6.
            expected.days = expected.ask == BackupAsk::generations ? (replay.nextInt(2) == 0 ? 6 : 5)
                                                                   : int(replay.nextInt(4)) + 3;
            // Drawn for each ask, not just for generations, so both draws belong to the sequence
            // of every question.
            expected.grandfathers = QList<int>{3, 4, 12}.at(replay.nextInt(3));
            expected.fathers = replay.nextInt(2) == 0 ? 4 : 3;
            expected.sons = expected.days;
            QCOMPARE(q, expected);
            QCOMPARE(int(replay.nextUInt32()), next);
        }
        // 200 allows 10 and 20, 250 adds 25, 400 never reaches 50.
        QVERIFY(seen.contains("200/20") && !seen.contains("200/25"));
        QVERIFY(seen.contains("250/25") && !seen.contains("250/40"));
        QVERIFY(seen.contains("400/40") && !seen.contains("400/50"));
    }

    // Blanks, the command word in either case and one leading zero are dropped; then exactly three
    // digits from 0 to 7 must remain. So 0755 equals 755, while 07555 still has four digits after
    // its zero.
    void chmodReadsOctal_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("octal");  // empty: none
        QTest::newRow("plain") << "755" << "755";
        QTest::newRow("blanks") << " 7 5 5 " << "755";
        QTest::newRow("command") << "chmod 755" << "755";
        QTest::newRow("command, upper, leading zero") << "CHMOD 0644" << "644";
        QTest::newRow("leading zero") << "0755" << "755";
        QTest::newRow("digit 8") << "758" << "";
        QTest::newRow("two digits") << "75" << "";
        QTest::newRow("five digits") << "07555" << "";
        QTest::newRow("symbolic") << "u=rwx" << "";
        QTest::newRow("empty") << "" << "";
    }
    void chmodReadsOctal()
    {
        QFETCH(QString, text);
        QFETCH(QString, octal);
        QCOMPARE(ChmodExerciseGenerator::parseOctal(text).value_or(QString()), octal);
    }

    void chmodTexts()
    {
        // Each digit is a sum of read 4, write 2 and execute 1: 6 gives rw-, 4 gives r-- and 0
        // gives three dashes. The extra dash in the ls form marks a regular file.
        const ChmodMode m{6, 4, 0};
        QCOMPARE(m.symbolic(), QStringLiteral("rw-r-----"));
        QCOMPARE(m.ls(), QStringLiteral("-rw-r-----"));
        QCOMPARE(m.octal(), QStringLiteral("640"));
        QCOMPARE(ChmodMode{}.symbolic(), QStringLiteral("---------"));
        QCOMPARE(ChmodMode{}.octal(), QStringLiteral("000"));
        // The parentheses keep the commas between the braces from splitting the arguments of the
        // QCOMPARE macro.
        QCOMPARE((ChmodMode{7, 5, 5}).symbolic(), QStringLiteral("rwxr-xr-x"));
    }

    // 755 answered as 754: owner and group right, others wrong, on the grid and typed alike;
    // the grid is not read for a typed ask, nor the text for the grid.
    void chmodCheck_data()
    {
        QTest::addColumn<int>("ask");
        QTest::addColumn<QList<int>>("grid");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<bool>>("verdicts");
        // The text holds the right answer and the grid a wrong one, so a checker that read the
        // text here would be caught.
        QTest::newRow("grid 754") << int(ChmodAsk::rwx) << QList<int>{7, 5, 4} << "755"
                                  << QList<bool>{true, true, false};
        QTest::newRow("grid right") << int(ChmodAsk::rwx) << QList<int>{7, 5, 5} << "" << QList<bool>{true, true, true};
        QTest::newRow("typed 754") << int(ChmodAsk::octal) << QList<int>{7, 5, 5} << "754"
                                   << QList<bool>{true, true, false};
        QTest::newRow("typed command") << int(ChmodAsk::words) << QList<int>{0, 0, 0} << "chmod 0755"
                                       << QList<bool>{true, true, true};
        // Unreadable text fails all three parts, although its first digits match.
        QTest::newRow("typed unreadable") << int(ChmodAsk::octal) << QList<int>{7, 5, 5} << "7555"
                                          << QList<bool>{false, false, false};
    }
    void chmodCheck()
    {
        QFETCH(int, ask);
        QFETCH(QList<int>, grid);
        QFETCH(QString, typed);
        QFETCH(QList<bool>, verdicts);
        const ChmodCheckResult r =
            ChmodExerciseGenerator::check(chmod(7, 5, 5, ChmodAsk(ask)), grid.at(0), grid.at(1), grid.at(2), typed);
        QCOMPARE((QList<bool>{r.ownerOk, r.groupOk, r.othersOk}), verdicts);
        // The totals are checked against the same list as the three flags, so they cannot drift
        // apart from them.
        QCOMPARE(r.allOk, !verdicts.contains(false));
        QCOMPARE(r.correctParts(), int(verdicts.count(true)));
        QCOMPARE(r.expectedOctal, QStringLiteral("755"));
        QCOMPARE(r.expectedSymbolic, QStringLiteral("rwxr-xr-x"));
    }

    // Coin; a common mode split into its digits, or three digits drawn; then the ask.
    void chmodDraws()
    {
        // Decimal numbers whose digits are the mode: 644 is split into 6, 4 and 4 with no
        // conversion. A leading zero would make the literal octal and break the split. The bound
        // 20 below is the length of this list.
        const QList<int> common = {755, 644, 750, 700, 600, 777, 640, 444, 400, 711,
                                   550, 754, 764, 666, 622, 741, 731, 520, 704, 740};
        for (int seed = 0; seed < 500; ++seed) {
            SeededRandom random(seed);
            const ChmodQuestion q = ChmodExerciseGenerator::generate(random);
            const int next = int(random.nextUInt32());
            SeededRandom replay(seed);
            ChmodQuestion expected;
            if (replay.nextInt(2) == 0) {
                const int m = common.at(replay.nextInt(20));
                expected.mode = {m / 100, m / 10 % 10, m % 10};
            } else {
                // Separate statements fix the order of the three draws; as arguments of one
                // function call they could run in another order.
                expected.mode.owner = int(replay.nextInt(8));
                expected.mode.group = int(replay.nextInt(8));
                expected.mode.others = int(replay.nextInt(8));
            }
            expected.ask = ChmodAsk(replay.nextInt(3));
            QCOMPARE(q, expected);
            QCOMPARE(int(replay.nextUInt32()), next);
        }
    }
};

VELTARO_TEST_MAIN(TestItOps)
#include "tst_it_ops.moc"
