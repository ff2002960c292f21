/*
 * Runs the circuit and Venn exercise pages in one application that initTestCase starts and the
 * tests share. Practice tests open a page with a seed, act through clicks or model calls, and wait
 * for the banner. Exam tests embed the page and read its answer as JSON text from the controller,
 * while reviews feed a stored answer back in. Where a whole task is compared, it is generated
 * again from the same seed.
 */
#include "support/test_main.h"
#include "modules/logic/models/logic_circuit_drawing.h"
#include "modules/logic/screens/logic_circuit_screen.h"
#include "modules/logic/screens/venn_exercise_screen.h"
#include "modules/netzwerk/screens/exercise_screen_fixture.h"
#include "providers/theme_provider.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"

#include <QTest>

namespace {

// An open row holds -1. A row without an "answer" key would come out as 0, which is also a real
// answer, since toInt() gives 0 for a missing value.
QList<int> answers(const LogicCircuitScreenModel *vm)
{
    QList<int> out;
    for (const QVariant &row : vm->rows())
        out.append(row.toMap().value("answer").toInt());
    return out;
}

QStringList marks(const QVariantList &rows)
{
    QStringList out;
    for (const QVariant &row : rows)
        out.append(row.toMap().value("mark").toString());
    return out;
}

} // namespace

// The logic circuit and Venn exercises in the real application: practice through the check and
// the solution, the exam answer and the review of a stored answer.
class TestLogicScreens : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    std::unique_ptr<WarningCollector> m_collector;
    ExerciseScreenFixture f;

private Q_SLOTS:
    void initTestCase()
    {
        m_collector = std::make_unique<WarningCollector>();
        f.start(1000, 1100);
    }
    void cleanupTestCase() { f.app.reset(); }
    void init() { m_collector->clear(); }
    void cleanup() { QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n'))); }

    void aCircuitIsReadAndItsTableFilledIn()
    {
        auto *vm = f.open<LogicCircuitScreenModel>(QStringLiteral("LogicCircuitScreen"), 4);
        QVERIFY(vm && vm->picking());
        f.screenshot(QStringLiteral("logic-picker"));
        f.click(QStringLiteral("exerciseDifficulty0"));
        QTRY_VERIFY(vm->hasTask());
        // One row per input combination: three inputs give 2^3 = 8, and the medium circuit further
        // down has 2^4 = 16.
        QCOMPARE(vm->rows().size(), 8);
        QCOMPARE(f.text(QStringLiteral("circuitFormula")), vm->circuit()->expression());
        // The gate boxes stand where the layout puts them: their outlines are accent blue.
        QQuickItem *drawing = f.item(QStringLiteral("circuitDrawing"));
        QVERIFY(drawing && f.app->renderFrame());
        const QImage shot = f.app->grab();
        const auto layout = logicCircuitDrawing(*vm->circuit(), drawing->width(), drawing->height());
        for (const auto &gate : layout.gates) {
            // Samples the right edge of the box at the height of its centre: for a box 40 wide,
            // 19.5 right of the centre. The scene point is used as a pixel position, so the grab
            // must have one pixel per scene unit.
            const QPoint edge = drawing->mapToScene(gate.centre + QPointF(layout.boxSize.width() / 2 - 0.5, 0)).toPoint();
            const QColor c = shot.pixelColor(edge);
            // Grey, white and black have nearly equal red and blue, so a neutral pixel beside the
            // outline fails.
            QVERIFY2(c.blue() > c.red() + 80, qPrintable(gate.sign));
        }
        // Nothing answered: every row is wrong, and the solution fills the Y column in. (The
        // check button lies below the long table.)
        vm->check();
        QTRY_COMPARE(f.bannerText(), QStringLiteral("0 von 8 Zeilen richtig"));
        QCOMPARE(marks(vm->rows()), QStringList(8, QStringLiteral("wrong")));
        f.click(QStringLiteral("exerciseRevealSolution"));
        f.closed(QStringLiteral("exerciseRevealSolution"));
        QTRY_VERIFY(answers(vm).indexOf(-1) < 0);
        // The reveal replaces the answers but does not judge again, so the marks of the failed
        // check remain.
        QCOMPARE(marks(vm->rows()), QStringList(8, QStringLiteral("wrong")));
        QList<int> expected;
        for (const auto &row : vm->circuit()->truthTable())
            expected.append(row.output ? 1 : 0);
        QCOMPARE(answers(vm), expected);
        f.screenshot(QStringLiteral("logic-easy-solution"));
        ThemeProvider::instance()->setDarkMode(true);
        f.screenshot(QStringLiteral("logic-easy-solution-dark"));
        // The theme is a singleton, so dark mode would otherwise carry over into the later steps
        // and tests.
        ThemeProvider::instance()->setDarkMode(false);

        // A medium circuit answered by tapping the toggles.
        vm->check(); // continue
        QTRY_VERIFY(!vm->answered());
        vm->changeDifficulty();
        f.click(QStringLiteral("exerciseDifficulty1"));
        QTRY_COMPARE(vm->rows().size(), 16);
        const auto table = vm->circuit()->truthTable();
        // The button name carries row and value: row 2 with output 1 is answer_2_1. The 13 rows
        // left open count as wrong, hence 3 of 16 below.
        for (int i = 0; i < 3; ++i)
            f.click(QStringLiteral("answer_%1_%2").arg(i).arg(table[i].output ? 1 : 0));
        QTRY_COMPARE(answers(vm).mid(0, 3), (QList<int>{table[0].output, table[1].output, table[2].output}));
        vm->check();
        QTRY_COMPARE(f.bannerText(), QStringLiteral("3 von 16 Zeilen richtig"));
        f.screenshot(QStringLiteral("logic-medium-checked"));
    }

    void theCircuitExamAndItsReview()
    {
        EmbeddedExercise exam;
        f.embed(exam, QStringLiteral("LogicCircuitScreen"), 11, false);
        auto *vm = exam.vm<LogicCircuitScreenModel>();
        SeededRandom random(11);
        // No difficulty: medium.
        QCOMPARE(*vm->circuit(), LogicCircuitGenerator::generate(LogicDifficulty::medium, random));
        QVERIFY(exam.controller->take().contains(QStringLiteral(R"("given":"????????????????")")));
        vm->setAnswer(0, vm->circuit()->truthTable()[0].output ? 1 : 0);
        QVERIFY(exam.controller->take().contains(QStringLiteral(R"("correctParts":1,"totalParts":16)")));

        EmbeddedExercise review;
        f.embed(review, QStringLiteral("LogicCircuitScreen"), 11, true,
                {{"difficulty", "easy"},
                 {"reviewState", QVariantMap{{"answers", QVariantList{"1", 0, true, "x", QVariant()}}}}});
        auto *rvm = review.vm<LogicCircuitScreenModel>();
        QTRY_VERIFY(rvm->hasResult());
        // Stored values are read leniently: "1", 0 and true become 1, 0 and 1, while "x" and the
        // null become -1. The list has five entries for eight rows, and the missing three are open
        // too.
        QCOMPARE(answers(rvm), (QList<int>{1, 0, 1, -1, -1, -1, -1, -1}));
        QVERIFY(!rvm->inputsEnabled());
        // A review is read-only, so this call is ignored and row 3 stays open.
        rvm->setAnswer(3, 1);
        QCOMPARE(answers(rvm).at(3), -1);
    }

    void aVennStoryIsCountedIntoTheDiagram()
    {
        auto *vm = f.open<VennExerciseScreenModel>(QStringLiteral("VennExerciseScreen"), 2);
        QVERIFY(vm && vm->hasTask());
        SeededRandom random(2);
        const VennQuestion q = VennExerciseGenerator::generate(random);
        QCOMPARE(vm->question(), q);
        QCOMPARE(f.text(QStringLiteral("exerciseQuestion")), VennExerciseGenerator::storyText(q, QStringLiteral("de")));
        f.typeInto(QStringLiteral("vennField_onlyA"), QString::number(q.onlyA));
        f.typeInto(QStringLiteral("vennField_both"), QString::number(q.both));
        f.typeInto(QStringLiteral("vennField_onlyB"), QString::number(q.onlyB + 1));
        f.typeInto(QStringLiteral("vennField_neither"), QString::number(q.neither));
        f.click(QStringLiteral("exerciseCheck"));
        QTRY_COMPARE(f.bannerText(), QStringLiteral("Noch nicht alle Bereiche stimmen."));
        // Fields come in the order onlyA, onlyB, both, neither, so the wrong onlyB is second
        // although it was typed third.
        QCOMPARE(marks(vm->fields()), (QStringList{"ok", "wrong", "ok", "ok"}));
        f.click(QStringLiteral("exerciseKeepTrying"));
        f.closed(QStringLiteral("exerciseKeepTrying"));
        // Editing takes the marks away; the right count passes.
        vm->setField(QStringLiteral("onlyB"), QString::number(q.onlyB));
        // One edit clears all four marks, also those of the fields left alone.
        QCOMPARE(marks(vm->fields()), QStringList(4, QString()));
        f.click(QStringLiteral("exerciseCheck"));
        QTRY_COMPARE(f.bannerText(), QStringLiteral("Alles richtig – so liegen die Mengen."));
        QCOMPARE(vm->solved(), 1);
        f.closeLevelUpCards();
        f.screenshot(QStringLiteral("venn-solved"));
    }

    void theVennExamAndItsReview()
    {
        EmbeddedExercise exam;
        f.embed(exam, QStringLiteral("VennExerciseScreen"), 5, false);
        // The whole text is compared, so key order and spacing count as well as the values.
        QCOMPARE(exam.controller->take(),
                 QStringLiteral(R"({"ok":false,"given":"A= B= ∩= ∅=","exerciseKind":"venn","givenState":)"
                                R"({"onlyA":"","onlyB":"","both":"","neither":""},"correctParts":0,"totalParts":4})"));

        EmbeddedExercise review;
        f.embed(review, QStringLiteral("VennExerciseScreen"), 5, true, {{"reviewState", QVariantMap{{"onlyA", 12}}}});
        auto *rvm = review.vm<VennExerciseScreenModel>();
        QTRY_VERIFY(rvm->hasResult());
        QCOMPARE(rvm->fields()[0].toMap().value("text").toString(), QStringLiteral("12"));
        QCOMPARE(rvm->fields()[3].toMap().value("text").toString(), QString());
        // Index 3 is neither, which the stored map lacks: it shows empty and still counts as
        // wrong.
        QCOMPARE(rvm->fields()[3].toMap().value("mark").toString(), QStringLiteral("wrong"));
    }
};

VELTARO_TEST_MAIN(TestLogicScreens)
#include "tst_logic_screens.moc"
