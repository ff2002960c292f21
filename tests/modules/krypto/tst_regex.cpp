/*
 * Replays the generator's random draws with a second generator of the same seed, then runs the
 * themes' solutions and deliberately faulty starters through the sample checker. The dialect table
 * feeds patterns to the ECMAScript compiler one row at a time and states whether each compiles and
 * whether it covers its whole sample. The last test gives the checker a pattern with exponential
 * backtracking. The tests share no state and can run in any order.
 */
#include "support/test_main.h"
#include "modules/krypto/models/regex_exercise.h"
#include "utils/seeded_random.h"

#include <QTest>

// The regular-expression exercise: its draws, the themes' samples against their patterns and
// starters, the ECMAScript dialect on the engine at hand, and the guard against runaway
// patterns.
class TestRegex : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void draws()
    {
        for (int d = 0; d < 3; ++d) {
            for (int seed = 0; seed < 100; ++seed) {
                SeededRandom random(seed);
                const RegexQuestion q = RegexExerciseGenerator::generate(random, RegexDifficulty(d));
                // The replay must make the same calls in the same order as the generator: theme
                // index, shuffle of the positives, shuffle of the negatives, and at medium only
                // one bool for the starter. One extra or swapped call shifts the values drawn
                // after it.
                SeededRandom replay(seed);
                const RegexTheme &t = RegexExerciseGenerator::themes().at(replay.nextInt(7));
                QStringList positives = t.positives, negatives = t.negatives;
                replay.shuffle(positives);
                replay.shuffle(negatives);
                const QString starter = d == 0 ? t.easyStarter : d == 1 ? (replay.nextBool() ? t.mediumFirst : t.mediumSecond) : QString();
                QCOMPARE(q.theme().title, t.title);
                QCOMPARE(q.positives, positives.mid(0, 3));
                QCOMPARE(q.negatives, negatives.mid(0, 3));
                QCOMPARE(q.starter, starter);
                QCOMPARE(q.solution, t.solution);
            }
        }
    }

    // Every model passes its samples, with and without its anchors; every easy starter
    // compiles and fails where its gap shows.
    void themes()
    {
        const QList<RegexTheme> &themes = RegexExerciseGenerator::themes();
        QCOMPARE(themes.size(), qsizetype(7));
        // First sample that each easy starter gets wrong, in theme order. The count of 7 checked
        // above keeps the index into this list in range.
        const QStringList easyFailures{"12345", "#FF00AA", "01.01.2024", themes.at(3).positives.first(), "this_name_is_way_too_long",
                                       "192.168.0.1", "23:59"};
        for (qsizetype i = 0; i < themes.size(); ++i) {
            const RegexTheme &t = themes.at(i);
            QVERIFY2(RegexExerciseGenerator::checkSamples(t.solution, t.positives, t.negatives).ok, qPrintable(t.title));
            // Cutting one character at each end removes the anchors. The bare pattern must still
            // pass, because a sample counts only when it is matched as a whole.
            const QString bare = t.solution.mid(1, t.solution.size() - 2);
            QVERIFY2(RegexExerciseGenerator::checkSamples(bare, t.positives, t.negatives).ok, qPrintable(bare));
            const RegexCheckResult easy = RegexExerciseGenerator::checkSamples(t.easyStarter, t.positives, t.negatives);
            // The starter of theme 4 is too wide and accepts a sample it should refuse. The other
            // six are too narrow and miss a positive.
            QCOMPARE(easy.reason, i == 4 ? QStringLiteral("should_not") : QStringLiteral("should_match"));
            QCOMPARE(easy.sample, easyFailures.at(i));
            QVERIFY(!RegexExerciseGenerator::checkSamples(t.mediumFirst, t.positives, t.negatives).ok);
            QVERIFY(!RegexExerciseGenerator::checkSamples(t.mediumSecond, t.positives, t.negatives).ok);
        }
        const RegexTheme &date = themes.at(2);
        const RegexCheckResult dots = RegexExerciseGenerator::checkSamples(date.mediumFirst, date.positives, date.negatives);
        QCOMPARE(dots.reason, QStringLiteral("should_not"));
        QCOMPARE(dots.sample, QStringLiteral("01-01-2024"));
        // A pattern of nothing but white space gets its own reason and is not reported as a
        // compile error, unlike the unclosed group below.
        QCOMPARE(RegexExerciseGenerator::checkSamples(QStringLiteral(" \n "), date.positives, date.negatives).reason,
                 QStringLiteral("empty"));
        QCOMPARE(RegexExerciseGenerator::checkSamples(QStringLiteral("^(\\d{2}$"), date.positives, date.negatives).reason,
                 QStringLiteral("compile"));
    }

    // Where the engine's own dialect would differ from ECMAScript's.
    void dialect_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("sample");
        QTest::addColumn<int>("verdict");  // 1 whole match, 0 none, -1 does not compile
        QTest::newRow("empty braces are text") << "^[0-9]{}$" << "5{}" << 1;
        QTest::newRow("empty braces do not repeat") << "^[0-9]{}$" << "12345" << 0;
        QTest::newRow("a range in braces is text") << "^a{3-16}$" << "a{3-16}" << 1;
        QTest::newRow("no lower bound is text") << "^a{,3}$" << "a{,3}" << 1;
        QTest::newRow("a lone closing brace") << "^a}$" << "a}" << 1;
        QTest::newRow("end is the end only") << "^a$" << "a\n" << 0;
        QTest::newRow("dot skips a return") << "^a.b$" << "a\rb" << 0;
        // PCRE, the engine behind QRegularExpression, takes a ] right after [ as a literal, which
        // would leave this class unclosed. In ECMAScript the class is empty, so the pattern
        // compiles and simply matches nothing.
        QTest::newRow("an empty class never matches") << "^[]a$" << "a" << 0;
        QTest::newRow("a negated empty class matches anything") << "^[^]$" << "\n" << 1;
        QTest::newRow("a bracket in a class") << "^[[]$" << "[" << 1;
        QTest::newRow("white space is Unicode") << "^\\s$" << "\u00A0" << 1;
        QTest::newRow("digits are ASCII") << "^\\d$" << "\u0663" << 0;
        QTest::newRow("unknown letter escape") << "^\\e$" << "e" << 1;
        QTest::newRow("unicode escape") << "^\\u0041$" << "A" << 1;
        // The first alternative takes "a" and the match ends after one of two characters, so it is
        // not whole. Wrapping the pattern in anchors instead would make the engine go back to "ab"
        // and wrongly give 1.
        QTest::newRow("leftmost alternative wins") << "a|ab" << "ab" << 0;
        QTest::newRow("lookahead") << "^(?=a)ab$" << "ab" << 1;
        // Possessive quantifiers, inline flags and atomic groups are valid in PCRE, so the
        // compiler has to refuse them itself.
        QTest::newRow("possessive") << "a++" << "a" << -1;
        QTest::newRow("inline flag") << "(?i)a" << "A" << -1;
        QTest::newRow("atomic group") << "(?>a)" << "a" << -1;
        QTest::newRow("nothing to repeat") << "*a" << "a" << -1;
        QTest::newRow("open group") << "(a" << "a" << -1;
        QTest::newRow("trailing backslash") << "a\\" << "a" << -1;
    }
    void dialect()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, sample);
        QFETCH(int, verdict);
        const std::optional<QRegularExpression> regex = EcmaRegex::compile(pattern);
        QCOMPARE(regex.has_value(), verdict >= 0);
        // Rows with verdict -1 end here, since there is no expression to dereference.
        if (regex)
            QCOMPARE(EcmaRegex::matchesWhole(*regex, sample), verdict == 1);
    }

    // A pattern that backtracks without end is given up and counts as wrong.
    void runaway()
    {
        // The 30 letters can be split among the nested repeats in 2^29 ways, and the final b makes
        // the end anchor fail for each. Whether the engine hits its limit or finishes without a
        // match depends on the engine, so both reasons are accepted.
        const QString sample = QString(30, u'a') + u'b';
        const RegexCheckResult r = RegexExerciseGenerator::checkSamples(QStringLiteral("(a+)+$"), {sample}, {});
        QVERIFY(!r.ok);
        QVERIFY(r.reason == u"timeout" || r.reason == u"should_match");
    }
};

VELTARO_TEST_MAIN(TestRegex)
#include "tst_regex.moc"
