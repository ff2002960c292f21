/*
 * Checks the date arithmetic and the two exercise generators of project management, from the
 * bottom up. Easter fixes the movable holidays, these feed the work calendar, and the calendar
 * places the Gantt activities. For the weighted scoring, the scale conversion comes first, then
 * generated questions, their texts and the answer checker. The generators are random, so the tests
 * sweep many seeds and recompute each result instead of comparing with stored questions.
 */
#include "support/test_main.h"
#include "modules/projektmanagement/models/gantt_exercise.h"
#include "modules/projektmanagement/models/nutzwertanalyse.h"
#include "modules/projektmanagement/models/work_calendar.h"
#include "utils/seeded_random.h"

#include <QTest>

class TestProjektModels : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs easter() once per row; the column names and types here must match its QFETCH
    // lines.
    void easter_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QDate>("easter");
        QTest::newRow("2024") << 2024 << QDate(2024, 3, 31);
        QTest::newRow("2025") << 2025 << QDate(2025, 4, 20);
        QTest::newRow("2026") << 2026 << QDate(2026, 4, 5);
        QTest::newRow("2027") << 2027 << QDate(2027, 3, 28);
        QTest::newRow("2028") << 2028 << QDate(2028, 4, 16);
        QTest::newRow("2038") << 2038 << QDate(2038, 4, 25);  // the latest possible date
        QTest::newRow("2285") << 2285 << QDate(2285, 3, 22);  // the earliest possible date
    }
    void easter()
    {
        QFETCH(int, year);
        QFETCH(QDate, easter);
        QCOMPARE(GermanHolidays::easterSunday(year), easter);
    }

    void holidays()
    {
        // Easter 2026 is 5 April. Good Friday lies 2 days before it, Easter Monday 1 day,
        // Ascension 39 days and Whit Monday 50 days after it: 3 April, 6 April, 14 May and 25 May.
        // The whole set is compared, so an extra regional holiday would fail too. Holidays falling
        // on a Saturday, such as 3 October, are still listed.
        const QSet<QDate> y2026{QDate(2026, 1, 1),  QDate(2026, 4, 3),  QDate(2026, 4, 6),
                                QDate(2026, 5, 1),  QDate(2026, 5, 14), QDate(2026, 5, 25),
                                QDate(2026, 10, 3), QDate(2026, 12, 25), QDate(2026, 12, 26)};
        QCOMPARE(GermanHolidays::forYear(2026), y2026);
        // Late-March Easter: Easter Monday, Ascension and Whit Monday on their calendar dates.
        const QSet<QDate> y2027 = GermanHolidays::forYear(2027);
        QVERIFY(y2027.contains(QDate(2027, 3, 29)) && y2027.contains(QDate(2027, 5, 6)) && y2027.contains(QDate(2027, 5, 17)));
        // Nine holidays in each of three years; the set would merge equal dates, but the years
        // share none.
        QCOMPARE(GermanHolidays::forYears({2025, 2026, 2027}).size(), 27);

        const WorkCalendar cal(GermanHolidays::forYears({2026}));
        // The time of day must not matter: one minute before midnight on Good Friday is still the
        // holiday.
        QVERIFY(cal.isHoliday(QDateTime(QDate(2026, 4, 3), QTime(23, 59))));
        QVERIFY(WorkCalendar::isWeekend(QDate(2026, 4, 4)) && !WorkCalendar::isWeekend(QDate(2026, 4, 3)));
        // Friday 25 December is a holiday and a weekend follows, so the next working day is Monday
        // 28. A working day is returned unchanged, and Good Friday moves past the weekend and
        // Easter Monday to Tuesday 7 April.
        QCOMPARE(cal.snapToWorkingDay(QDate(2026, 12, 25)), QDate(2026, 12, 28));
        QCOMPARE(cal.snapToWorkingDay(QDate(2026, 4, 2)), QDate(2026, 4, 2));
        QCOMPARE(cal.snapToWorkingDay(QDate(2026, 4, 3)), QDate(2026, 4, 7));
    }

    void gantt()
    {
        // Whatever the draws, every question keeps its invariants; a seed gives one question
        // for one task year, whenever it is regenerated.
        for (int seed = 0; seed < 80; ++seed) {
            // Two sources with the same seed are needed, because generating draws from the source
            // and moves it on. The two dates passed below differ but belong to the same task year.
            SeededRandom r1(seed), r2(seed);
            const GanttQuestion q = GanttExerciseGenerator::generate(r1, QDate(2026, 3, 1));
            const GanttQuestion again = GanttExerciseGenerator::generate(r2, QDate(2026, 9, 30));
            QCOMPARE(again.expectedEnd, q.expectedEnd);
            QCOMPARE(q.projectStart.year(), 2026);
            QVERIFY(q.projectStart <= QDate(2026, 9, 28) && q.calendar.isWorkingDay(q.projectStart));
            QVERIFY(q.activities.size() >= 3 && q.activities.size() <= 5);
            // The index and the date carry over from one activity to the next, so a gap or an
            // overlap anywhere in the chain shows up.
            int index = 0;
            QDate next = q.projectStart;
            QSet<QString> keys;
            for (const GanttActivity &a : q.activities) {
                QVERIFY(a.durationDays >= 2 && a.durationDays <= 6);
                QCOMPARE(a.startIndex, index);
                // Indexes count working days from 0 with both ends included: a first activity of 3
                // days covers 0 to 2 and the next one starts at 3.
                QCOMPARE(a.endIndex, index + a.durationDays - 1);
                QCOMPARE(a.startDate, next);
                // Recounts the working days between both dates, ends included. The count alone
                // would also accept an end on the Saturday after the last working day, so the end
                // date itself is checked as well.
                int working = 0;
                for (QDate d = a.startDate; d <= a.endDate; d = d.addDays(1))
                    working += q.calendar.isWorkingDay(d) ? 1 : 0;
                QCOMPARE(working, a.durationDays);
                QVERIFY(q.calendar.isWorkingDay(a.endDate));
                keys.insert(a.nameKey);
                index += a.durationDays;
                // The following activity starts on the first working day after this end: after a
                // Friday that is Monday, or later if Monday is a holiday.
                next = q.calendar.snapToWorkingDay(a.endDate.addDays(1));
            }
            // The set drops duplicates, so equal sizes mean that no activity name occurs twice in
            // a question.
            QCOMPARE(keys.size(), q.activities.size());
            QCOMPARE(q.totalWorkingDays, index);
            QCOMPARE(q.expectedEnd, q.activities.last().endDate);
        }
        // From October on the task lies in the next year.
        QCOMPARE(GanttExerciseGenerator::taskYear(QDate(2026, 9, 30)), 2026);
        QCOMPARE(GanttExerciseGenerator::taskYear(QDate(2026, 10, 1)), 2027);
        SeededRandom r(7);
        QCOMPARE(GanttExerciseGenerator::generate(r, QDate(2026, 12, 31)).projectStart.year(), 2027);
        // Only the calendar day counts, so 01:00 and 22:00 on the same date are equal.
        QVERIFY(GanttExerciseGenerator::datesEqual(QDateTime(QDate(2026, 4, 7), QTime(1, 0)),
                                                   QDateTime(QDate(2026, 4, 7), QTime(22, 0))));
    }

    void ganttOverEaster()
    {
        // Find a seed whose first activity starts on Thursday 2 April 2026 and lasts 2 days:
        // it ends on Tuesday 7 April, past Good Friday, the weekend and Easter Monday.
        for (int seed = 0; seed < 200000; ++seed) {
            SeededRandom r(seed);
            const GanttQuestion q = GanttExerciseGenerator::generate(r, QDate(2026, 1, 1));
            if (q.projectStart == QDate(2026, 4, 2) && q.activities.first().durationDays == 2) {
                // Thursday is the first working day and Tuesday the second; the four days between
                // them do not count.
                QCOMPARE(q.activities.first().endDate, QDate(2026, 4, 7));
                QCOMPARE(q.activities.at(1).startDate, QDate(2026, 4, 8));
                // The first matching seed ends the test, so the failure below is reached only when
                // the whole range holds none.
                return;
            }
        }
        QFAIL("no seed starts on 2 April 2026");
    }

    void nutzwertScales()
    {
        using namespace NutzwertScaleX;
        // On the first two scales a low rating is the good one, so it is turned round before
        // weighting: 1 of 10 gives 10 points and grade 1 gives 6. The binary scale is used as it
        // stands.
        QCOMPARE(effectivePoints(NutzwertScale::points1to10, 1), 10);
        QCOMPARE(effectivePoints(NutzwertScale::points1to10, 10), 1);
        QCOMPARE(effectivePoints(NutzwertScale::schoolGrades, 1), 6);
        QCOMPARE(effectivePoints(NutzwertScale::schoolGrades, 6), 1);
        QCOMPARE(effectivePoints(NutzwertScale::binary, 2), 2);
        QVERIFY(!lowerIsBetter(NutzwertScale::binary));
    }

    void nutzwertGenerate()
    {
        // Medium questions have 2 or 3 alternatives and 3 or 4 criteria. The products 6, 8, 9 and
        // 12 all differ, so the cell count alone tells the sizes apart.
        const QList<int> mediumCells{2 * 3, 2 * 4, 3 * 3, 3 * 4};
        QSet<int> seenMedium;
        for (int seed = 0; seed < 300; ++seed) {
            for (NutzwertDifficulty d : {NutzwertDifficulty::easy, NutzwertDifficulty::medium, NutzwertDifficulty::hard}) {
                // The two sources are seeded differently on purpose: a seed passed explicitly must
                // decide the question, whatever the source would draw.
                SeededRandom other(seed + 1000);
                SeededRandom unused(999);
                const NutzwertQuestion q = NutzwertanalyseGenerator::generate(other, d, seed);
                const NutzwertQuestion again = NutzwertanalyseGenerator::generate(unused, d, seed);
                QCOMPARE(again.scores, q.scores);
                QCOMPARE(again.scenario, q.scenario);
                const int a = int(q.alternatives.size()), c = int(q.criteria.size());
                // These two topics yield only two alternatives even at the hard level, where the
                // others have three.
                const bool twoOnly = q.topicTitle == "Hardware-Beschaffung" || q.topicTitle == "Schulungsanbieter";
                if (d == NutzwertDifficulty::hard) {
                    QCOMPARE(a, twoOnly ? 2 : 3);
                    QCOMPARE(c, 4);
                    QCOMPARE(q.scoreCells.size(), a * c);
                } else if (d == NutzwertDifficulty::easy) {
                    QCOMPARE(a, 2);
                    QCOMPARE(c, 3);
                    QVERIFY(q.scoreCells.isEmpty());
                    QVERIFY(!q.scenario.contains(u'\n'));
                } else {
                    seenMedium.insert(a * c);
                    // Number of ratings the learner must fill in, by matrix size: a 3 x 4 matrix
                    // asks for 5 of its 12.
                    const QHash<int, int> expected{{6, 2}, {8, 3}, {9, 4}, {12, 5}};
                    QCOMPARE(q.scoreCells.size(), expected.value(a * c));
                }
                QCOMPARE(q.nutzwertCells.size(), a * c);
                int sum = 0;
                for (const NutzwertCriterion &crit : q.criteria) {
                    // Weights are whole tens of at least 10 and add up to 100, for example 40, 30,
                    // 20 and 10.
                    QVERIFY(crit.weight >= 10 && crit.weight % 10 == 0);
                    sum += crit.weight;
                }
                QCOMPARE(sum, 100);
                QVERIFY(q.scale != NutzwertScale::binary);
                // The totals are added up again per alternative, independently of the generator's
                // own sums.
                QList<int> totals(a, 0);
                for (int i = 0; i < c; ++i)
                    for (int j = 0; j < a; ++j) {
                        // The weight multiplies the converted points, not the raw rating: weight
                        // 30 with school grade 1 gives 30 x 6 = 180.
                        QCOMPARE(q.nutzwerte[i][j], q.criteria[i].weight * NutzwertScaleX::effectivePoints(q.scale, q.scores[i][j]));
                        totals[j] += q.nutzwerte[i][j];
                    }
                QCOMPARE(q.totals, totals);
                // indexOf finds the first maximum, so with equal totals the alternative with the
                // lowest index is the best.
                QCOMPARE(q.bestIndex, int(totals.indexOf(*std::max_element(totals.cbegin(), totals.cend()))));
                QVERIFY(q.askTotals && q.askBest);
            }
        }
        // Makes sure the sweep really met all four medium sizes, otherwise the cell counts above
        // would be only partly tested.
        QCOMPARE(seenMedium.size(), mediumCells.size());
        // Without a seed one is drawn from the source: the same source state, the same question.
        SeededRandom r1(5), r2(5);
        QCOMPARE(NutzwertanalyseGenerator::generate(r1, NutzwertDifficulty::hard).scores,
                 NutzwertanalyseGenerator::generate(r2, NutzwertDifficulty::hard).scores);
    }

    void nutzwertTexts()
    {
        QCOMPARE(NutzwertanalyseGenerator::topicIntro("Standortwahl", {"Nord", "Süd", "West"}),
                 QStringLiteral("Für die Entscheidung „Standortwahl“ stehen Nord, Süd und West zur Auswahl. Bewerte die "
                                "Alternativen anhand der Kriterien und ermittle den höchsten Nutzwert."));
        // The rating picks the wording and the scale picks the closing bracket: points explain
        // their direction, grades say "Note" and the binary scale says "Stufe".
        QCOMPARE(NutzwertanalyseGenerator::narrativeScore(NutzwertScale::points1to10, "Anbieter A", "Preis", 7),
                 QStringLiteral("Bei Anbieter A kam es bei „Preis“ einige Male zu Mängeln (Bewertung 7 von 10, 1 = sehr gut)."));
        QCOMPARE(NutzwertanalyseGenerator::narrativeScore(NutzwertScale::schoolGrades, "Scrum", "Teamfit", 6),
                 QStringLiteral("Bei Scrum war „Teamfit“ mangelhaft und unbrauchbar (Note 6)."));
        QCOMPARE(NutzwertanalyseGenerator::narrativeScore(NutzwertScale::binary, "X", "Y", 1),
                 QStringLiteral("Bei X war „Y“ klar im Nachteil (Stufe 1)."));
        // A medium scenario tells only the asked ratings, grouped by criterion in index order.
        for (int seed = 0; seed < 50; ++seed) {
            SeededRandom r(0);
            const NutzwertQuestion q = NutzwertanalyseGenerator::generate(r, NutzwertDifficulty::medium, seed);
            // Starts below 0, because the first heading may stand at the very beginning of the
            // scenario.
            qsizetype last = -1;
            for (int i = 0; i < q.criteria.size(); ++i) {
                bool asked = false;
                for (const NutzwertCell &cell : q.scoreCells)
                    asked |= cell.criterion == i;
                // indexOf gives -1 for a missing heading, so a criterion without an asked rating
                // must not be mentioned at all.
                const qsizetype at = q.scenario.indexOf(QStringLiteral("Zum Kriterium „") + q.criteria[i].name + "“");
                QCOMPARE(at >= 0, asked);
                if (at >= 0) {
                    QVERIFY(at > last);
                    last = at;
                }
            }
        }
    }

    void nutzwertCheck()
    {
        SeededRandom r(0);
        const NutzwertQuestion q = NutzwertanalyseGenerator::generate(r, NutzwertDifficulty::hard, 12);
        QHash<QString, QString> scores, nutzwerte, totals;
        // Fills in the asked fields from the question's own values, under the keys the checker
        // looks them up by.
        for (const NutzwertCell &c : q.scoreCells)
            scores.insert(NutzwertKeys::score(c.criterion, c.alternative), QString::number(q.scores[c.criterion][c.alternative]));
        for (const NutzwertCell &c : q.nutzwertCells)
            nutzwerte.insert(NutzwertKeys::nutzwert(c.criterion, c.alternative),
                             QString::number(q.nutzwerte[c.criterion][c.alternative]));
        for (int a = 0; a < q.totals.size(); ++a)
            totals.insert(NutzwertKeys::total(a), QString::number(q.totals[a]));
        NutzwertCheckResult right = NutzwertChecker::check(q, q.bestIndex, nutzwerte, scores, totals);
        QVERIFY(right.allCorrect);
        QCOMPARE(right.summary, QStringLiteral("Alles richtig"));
        QVERIFY(right.cells.first().key.startsWith(u"s_"));  // hard: scores first
        // A hard question asks for each rating and each weighted value, hence twice the cells,
        // plus the totals and the choice of the best. With 3 alternatives and 4 criteria that is 2
        // x 12 + 3 + 1 = 28.
        QCOMPARE(right.total, 2 * int(q.scoreCells.size()) + int(q.totals.size()) + 1);

        // Signs, blanks and leading zeros count; fractions, blanks and no choice do not.
        const QString t0 = NutzwertKeys::total(0);
        const QString v = QString::number(q.totals[0]);
        // For a total of 340 this tries " +0340 ", which is accepted, and "340,0" and "340.0",
        // which are refused although their value is right.
        const QList<std::pair<QString, bool>> texts{{" +0" + v + " ", true}, {v + ",0", false}, {v + ".0", false},
                                                    {"", false}, {"abc", false}};
        for (const auto &[text, ok] : texts) {
            // Works on a copy, so just this one field differs from the correct answer.
            QHash<QString, QString> t = totals;
            t.insert(t0, text);
            QCOMPARE(*NutzwertChecker::check(q, q.bestIndex, nutzwerte, scores, t).verdictOf(t0), ok);
        }
        // Fields without an entry are still counted and judged wrong, so the total stays that of
        // the full question.
        const NutzwertCheckResult none = NutzwertChecker::check(q, std::nullopt, {}, {}, {});
        QCOMPARE(none.correct, 0);
        QCOMPARE(none.summary, QStringLiteral("0 / %1 Felder richtig").arg(none.total));
        // The choice of the best comes last and expects the alternative's name, while the first
        // cell expects a plain number.
        QCOMPARE(none.cells.last().expected, q.alternatives.at(q.bestIndex));
        QCOMPARE(none.cells.first().expected, QString::number(q.scores[q.scoreCells.first().criterion][q.scoreCells.first().alternative]));
        // Nothing asked: nothing judged, never all correct.
        const NutzwertCheckResult empty = NutzwertChecker::check(NutzwertQuestion{}, std::nullopt, {}, {}, {});
        // With no fields, 0 of 0 would count as complete if only the numbers were compared, so
        // this case is pinned separately.
        QVERIFY(!empty.allCorrect);
        QCOMPARE(empty.summary, QStringLiteral("0 / 0 Felder richtig"));
    }
};

VELTARO_TEST_GUILESS_MAIN(TestProjektModels)
#include "tst_projekt_models.moc"
