#include "support/test_main.h"
#include "modules/netzwerk/screens/exercise_screen_fixture.h"
#include "modules/projektmanagement/screens/gantt_exercise_screen.h"
#include "modules/projektmanagement/screens/nutzwert_screen.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"
#include "utils/json_util.h"

#include <QQuickItem>
#include <QSet>
#include <QTest>
#include <nlohmann/json.hpp>

namespace {

nlohmann::ordered_json answerOf(const EmbeddedExercise &e)
{
    return nlohmann::ordered_json::parse(e.controller->take().toStdString());
}

QStringList keysOf(const nlohmann::ordered_json &object)
{
    QStringList keys;
    for (const auto &[key, value] : object.items())
        keys.append(QString::fromStdString(key));
    return keys;
}

// Steps the pick day by day from the project start onto the date.
void pickByDays(GanttExerciseScreenModel *vm, const QDate &date)
{
    vm->nudgeDay(1);
    while (vm->canDayDown())
        vm->nudgeDay(-1);
    while (vm->picked() && *vm->picked() < date)
        vm->nudgeDay(1);
}

} // namespace

// The Gantt and weighted-scoring exercises in the real application: practice with the
// stores, the exam answers and the locked review.
class TestProjektScreens : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    std::unique_ptr<WarningCollector> m_collector;
    ExerciseScreenFixture f;

private Q_SLOTS:
    void initTestCase()
    {
        m_collector = std::make_unique<WarningCollector>();
        f.start(1000, 1400);
    }
    void cleanupTestCase() { f.app.reset(); }
    void init() { m_collector->clear(); }
    void cleanup() { QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n'))); }

    // The pick bounds and steppers, the counting marks, a check without a pick, a wrong and a
    // right answer.
    void ganttPractice()
    {
        auto *vm = f.open<GanttExerciseScreenModel>(QStringLiteral("GanttExerciseScreen"), 3);
        QVERIFY(vm);
        const GanttQuestion q = *vm->question();
        QCOMPARE(vm->dayValue(), QStringLiteral("–"));
        QVERIFY(vm->canDayUp() && vm->canMonthUp() && !vm->canDayDown() && !vm->canMonthDown());
        vm->nudgeDay(1);
        QCOMPARE(*vm->picked(), q.projectStart.addDays(1));
        vm->nudgeDay(-1);
        QVERIFY(!vm->canDayDown());
        for (int i = 0; i < 5; ++i)
            vm->nudgeMonth(1);
        const QDate last = QDate(q.expectedEnd.year(), q.expectedEnd.month(), 1).addMonths(2).addDays(-1);
        QVERIFY(!vm->canMonthUp());
        for (int i = 0; i < 40; ++i)
            vm->nudgeDay(1);
        QCOMPARE(*vm->picked(), last);
        QVERIFY(!vm->canDayUp());
        // The calendar stays within the start's month and the month after the end's month.
        for (int i = 0; i < 6; ++i)
            vm->shiftMonth(-1);
        QCOMPARE(vm->viewMonth(), QDate(q.projectStart.year(), q.projectStart.month(), 1));
        QVERIFY(!vm->canPrevMonth());

        // n + 1 taps bring a day back to unmarked; a day before the start takes none.
        const QDate day = q.projectStart.addDays(1);
        for (int i = 0; i < q.activities.size(); ++i) {
            vm->tapDay(day.toString(Qt::ISODate));
            QCOMPARE(vm->markOf(day), i);
        }
        vm->tapDay(day.toString(Qt::ISODate));
        QCOMPARE(vm->markOf(day), -1);
        vm->tapDay(q.projectStart.addDays(-1).toString(Qt::ISODate));
        QCOMPARE(vm->markOf(q.projectStart.addDays(-1)), -1);
        f.screenshot(QStringLiteral("gantt-practice"));

        // Wrong: one attempt, one dialog, even for a second press meanwhile.
        pickByDays(vm, q.expectedEnd.addDays(1));
        vm->check();
        vm->check();
        QTRY_VERIFY(f.item(QStringLiteral("exerciseKeepTrying")) && f.item(QStringLiteral("exerciseKeepTrying"))->isVisible());
        QCOMPARE(vm->streak(), 0);
        f.click(QStringLiteral("exerciseKeepTrying"));
        f.closed(QStringLiteral("exerciseKeepTrying"));
        QCOMPARE(ExerciseScreenFixture::storedScore(ExerciseScoreKind::gantt), 0.0);  // never below 0

        pickByDays(vm, q.expectedEnd);
        QCOMPARE(*vm->picked(), q.expectedEnd);
        vm->check();
        QTRY_COMPARE(vm->solved(), 1);
        QVERIFY(vm->answered());
        QTRY_COMPARE(ExerciseScreenFixture::storedScore(ExerciseScoreKind::gantt), 1.0);
        QVERIFY(f.bannerText().startsWith(u"Richtig"));
        f.screenshot(QStringLiteral("gantt-solved"));
        // Solved, the date is fixed but the calendar still browses.
        f.closeLevelUpCards();
        QVERIFY(!f.item(QStringLiteral("ganttDayUp"))->isEnabled());
        const QString shownMonth = f.text(QStringLiteral("ganttMonthTitle"));
        f.click(QStringLiteral("ganttNextMonth"));
        QTRY_VERIFY(f.text(QStringLiteral("ganttMonthTitle")) != shownMonth);
        f.click(QStringLiteral("ganttPrevMonth"));
        QTRY_COMPARE(f.text(QStringLiteral("ganttMonthTitle")), shownMonth);
    }

    // A month step from the 31st lands on the shorter month's last day.
    void ganttMonthStep()
    {
        int seed = 0;
        for (;; ++seed) {
            SeededRandom r(seed);
            if (GanttExerciseGenerator::generate(r).projectStart.month() == 1)
                break;
        }
        auto *vm = f.open<GanttExerciseScreenModel>(QStringLiteral("GanttExerciseScreen"), seed);
        QVERIFY(vm);
        const QDate start = vm->question()->projectStart;
        pickByDays(vm, QDate(start.year(), 1, 31));
        QCOMPARE(*vm->picked(), QDate(start.year(), 1, 31));
        vm->nudgeMonth(1);
        QCOMPARE(*vm->picked(), QDate(start.year(), 2, QDate(start.year(), 2, 1).daysInMonth()));
    }

    // The stepper arrows stay under the pointer: neither the first pick (its weekday line) nor
    // months of four to six weeks move them.
    void ganttArrowsStayPut()
    {
        auto *vm = f.open<GanttExerciseScreenModel>(QStringLiteral("GanttExerciseScreen"), 3);
        QVERIFY(vm);
        QVERIFY(f.app->renderFrame());
        const auto at = [&](const char *name) { return f.item(QString::fromLatin1(name))->mapToScene({}); };
        const QPointF dayDown = at("ganttDayDown");
        f.click(QStringLiteral("ganttDayUp"));
        QTRY_VERIFY(vm->picked().has_value());
        QVERIFY(f.app->renderFrame());
        QCOMPARE(at("ganttDayDown"), dayDown);
        const QPointF monthUp = at("ganttMonthUp");
        QSet<int> weeks;
        for (int i = 0; i < 6 && vm->canMonthUp(); ++i) {
            f.click(QStringLiteral("ganttMonthUp"));
            QVERIFY(f.app->renderFrame());
            weeks.insert(int(vm->property("leadingCells").toInt() + vm->property("days").toList().size() + 6) / 7);
            QCOMPARE(at("ganttMonthUp"), monthUp);
            QCOMPARE(at("ganttDayDown"), dayDown);
        }
        QVERIFY2(weeks.size() > 1, "the months stepped through all had as many weeks");
    }

    // The exam answer with and without a pick; the review locks it and regenerates the task
    // of the stored pick's year.
    void ganttExamAndReview()
    {
        EmbeddedExercise e;
        f.embed(e, QStringLiteral("GanttExerciseScreen"), 21, false, {{QStringLiteral("taskDate"), QStringLiteral("2026-11-02")}});
        auto *vm = e.vm<GanttExerciseScreenModel>();
        QCOMPARE(vm->question()->projectStart.year(), 2027);
        QCOMPARE(QString::fromStdString(answerOf(e).dump()),
                 QStringLiteral(R"({"ok":false,"given":"—","exerciseKind":"gantt","givenState":{},"correctParts":0,"totalParts":1})"));
        pickByDays(vm, vm->question()->expectedEnd);
        const auto answer = answerOf(e);
        QVERIFY(answer["ok"].get<bool>());
        QCOMPARE(keysOf(answer["givenState"]), QStringList{"picked"});
        const QVariantMap stored = json::toVariantMap(answer["givenState"]);

        EmbeddedExercise review;
        f.embed(review, QStringLiteral("GanttExerciseScreen"), 21, true, {{QStringLiteral("reviewState"), stored}});
        auto *rv = review.vm<GanttExerciseScreenModel>();
        QCOMPARE(rv->question()->expectedEnd, vm->question()->expectedEnd);
        QVERIFY(rv->locked() && rv->resultOk());
        rv->nudgeDay(1);
        QCOMPARE(*rv->picked(), vm->question()->expectedEnd);
        QVERIFY(!f.item(QStringLiteral("ganttDayUp"), review.page)->isEnabled());
    }

    // Medium in practice: filled right it scores once; empty it counts every field wrong and
    // offers the solution, which fills in everything.
    void nutzwertPractice()
    {
        auto *vm = f.open<NutzwertanalyseScreenModel>(QStringLiteral("NutzwertanalyseScreen"), 8);
        QVERIFY(vm);
        QVERIFY(vm->picking());
        f.screenshot(QStringLiteral("nutzwert-picker"));
        f.click(QStringLiteral("exerciseDifficulty1"));
        QTRY_VERIFY(vm->question().has_value());
        const NutzwertQuestion q = *vm->question();
        QVERIFY(!q.scoreCells.isEmpty());

        // The field keeps what was typed; the line below the matrix says why it is no number.
        vm->setText(NutzwertKeys::total(0), "1a2,5");
        QCOMPARE(json::toVariantMap(nlohmann::ordered_json::parse(vm->examAnswer().toStdString())["givenState"])
                     .value("totals").toMap().value("t_0").toString(),
                 QStringLiteral("1a2,5"));
        QVERIFY(vm->numberProblemLine().startsWith(QStringLiteral("„1a2,5“: Keine Zahl")));
        vm->setText(NutzwertKeys::total(0), "");
        f.click(QStringLiteral("exerciseCheck"));
        QTRY_VERIFY(f.item(QStringLiteral("exerciseKeepTrying")) && f.item(QStringLiteral("exerciseKeepTrying"))->isVisible());
        const int asked = int(q.scoreCells.size() + q.nutzwertCells.size() + q.totals.size()) + 1;
        QCOMPARE(f.bannerText(), QStringLiteral("0 / %1 Felder richtig").arg(asked));
        f.click(QStringLiteral("exerciseRevealSolution"));
        QTRY_VERIFY(vm->revealed());
        QTRY_COMPARE(f.bannerText(), QStringLiteral("Alles richtig"));
        const auto revealed = nlohmann::ordered_json::parse(vm->examAnswer().toStdString());
        QVERIFY(!revealed["ok"].get<bool>());
        QVERIFY(vm->resultOk());  // the banner is green all the same
        QCOMPARE(revealed["correctParts"].get<int>(), 0);
        QCOMPARE(revealed["totalParts"].get<int>(), asked);
        QVERIFY(revealed["givenState"]["revealed"].get<bool>());
        f.screenshot(QStringLiteral("nutzwert-revealed"));

        f.click(QStringLiteral("exerciseCheck"));  // "Weiter…"
        QTRY_VERIFY(!vm->revealed());
        const NutzwertQuestion next = *vm->question();
        for (const NutzwertCell &c : next.scoreCells)
            vm->setText(NutzwertKeys::score(c.criterion, c.alternative), QString::number(next.scores[c.criterion][c.alternative]));
        for (const NutzwertCell &c : next.nutzwertCells)
            vm->setText(NutzwertKeys::nutzwert(c.criterion, c.alternative),
                        QString::number(next.nutzwerte[c.criterion][c.alternative]));
        for (int a = 0; a < next.totals.size(); ++a)
            vm->setText(NutzwertKeys::total(a), QString::number(next.totals[a]));
        vm->chooseBest(next.bestIndex);
        f.click(QStringLiteral("exerciseCheck"));
        QTRY_COMPARE(vm->solved(), 1);
        QCOMPARE(f.bannerText(), QStringLiteral("Alles richtig"));
        // The right choice is named beside its tick, not a lone glyph under the chips.
        QCOMPARE(f.text(QStringLiteral("nutzwertBestVerdict")), QStringLiteral("✓ ") + next.alternatives[next.bestIndex]);
        f.screenshot(QStringLiteral("nutzwert-solved"));
        // Every field, the sum row's too, is drawn whole inside the matrix.
        QQuickItem *matrix = f.item(QStringLiteral("nutzwertMatrix"));
        const QRectF matrixRect = matrix->mapRectToScene(QRectF(0, 0, matrix->width(), matrix->height()));
        for (int a = 0; a < next.totals.size(); ++a) {
            QQuickItem *sum = f.item(QStringLiteral("nutzwertField_") + NutzwertKeys::total(a));
            QVERIFY(sum && sum->isVisible());
            QVERIFY2(sum->height() >= sum->implicitHeight(), qPrintable(QStringLiteral("%1 < %2").arg(sum->height()).arg(sum->implicitHeight())));
            QVERIFY(matrixRect.contains(sum->mapRectToScene(QRectF(0, 0, sum->width(), sum->height()))));
        }
    }

    // Three alternatives: at 1600 x 1000 every column is in view; in a narrow window the
    // alternatives scroll under a visible bar to the last column while criterion and weight
    // stay where they are.
    void nutzwertThirdAlternativeReachable_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("1600 x 1000") << 1600 << false;
        QTest::newRow("700 x 1000") << 700 << true;
    }
    void nutzwertThirdAlternativeReachable()
    {
        QFETCH(int, width);
        f.app->window()->resize(width, 1000);
        auto *vm = f.open<NutzwertanalyseScreenModel>(QStringLiteral("NutzwertanalyseScreen"), 8);
        QVERIFY(vm);
        vm->startDifficulty(2);
        for (int i = 0; i < 30 && vm->question()->alternatives.size() < 3; ++i)
            vm->next();
        QCOMPARE(vm->question()->alternatives.size(), 3);
        QVERIFY(f.app->renderFrame());
        QQuickItem *flick = f.item(QStringLiteral("nutzwertAlternatives"));
        QVERIFY(flick);
        const auto number = [&](const char *name) { return flick->property(name).toReal(); };
        QTEST(number("contentWidth") > flick->width() + 1, "scrolls");
        QTEST(f.item(QStringLiteral("nutzwertAlternativesBar"))->isVisible(), "scrolls");
        const auto sceneRect = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
        QQuickItem *criterion = f.item(QStringLiteral("nutzwertCell_c_0"));
        QVERIFY(criterion);
        const QRectF before = sceneRect(criterion);
        flick->setProperty("contentX", std::max(0.0, number("contentWidth") - flick->width()));
        QVERIFY(f.app->renderFrame());
        const QRectF view = sceneRect(flick);
        const QRectF window(QPointF(0, 0), f.app->window()->size());
        for (const QString &key : {NutzwertKeys::score(0, 2), NutzwertKeys::nutzwert(0, 2), NutzwertKeys::total(2)}) {
            QQuickItem *cell = f.item(QStringLiteral("nutzwertCell_") + key);
            QVERIFY2(cell && view.contains(sceneRect(cell)) && window.contains(sceneRect(cell)), qPrintable(key));
        }
        // The criterion names stay in view where they were.
        QCOMPARE(sceneRect(criterion), before);
        QVERIFY(window.contains(before));
        f.app->window()->resize(1000, 1400);
    }

    // One seed and difficulty, one question; the answer state's keys; the review of it.
    void nutzwertExamAndReview()
    {
        EmbeddedExercise a, b;
        f.embed(a, QStringLiteral("NutzwertanalyseScreen"), 99, false, {{QStringLiteral("difficulty"), QStringLiteral("hard")}});
        f.embed(b, QStringLiteral("NutzwertanalyseScreen"), 99, false, {{QStringLiteral("difficulty"), QStringLiteral("hard")}});
        auto *vm = a.vm<NutzwertanalyseScreenModel>();
        QCOMPARE(vm->question()->scores, b.vm<NutzwertanalyseScreenModel>()->question()->scores);
        QCOMPARE(vm->question()->scoreCells.size(), vm->question()->alternatives.size() * 4);
        vm->chooseBest(0);
        const auto answer = answerOf(a);
        QCOMPARE(keysOf(answer["givenState"]), (QStringList{"scores", "nutzwerte", "totals", "best"}));
        QCOMPARE(answer["givenState"]["best"].get<int>(), 0);
        QVERIFY(f.bannerText(a.page).isEmpty());

        EmbeddedExercise review;
        f.embed(review, QStringLiteral("NutzwertanalyseScreen"), 99, true,
                {{QStringLiteral("difficulty"), QStringLiteral("hard")},
                 {QStringLiteral("reviewState"), json::toVariantMap(answer["givenState"])}});
        auto *rv = review.vm<NutzwertanalyseScreenModel>();
        QVERIFY(rv->locked());
        QCOMPARE(rv->best(), 0);
        rv->chooseBest(1);
        QCOMPARE(rv->best(), 0);
        QVERIFY(!f.bannerText(review.page).isEmpty());
        f.screenshot(QStringLiteral("nutzwert-review"));
    }
};

VELTARO_TEST_MAIN(TestProjektScreens)
#include "tst_projekt_screens.moc"
