#include "support/test_main.h"
#include "modules/netzwerk/screens/exercise_screen_fixture.h"
#include "modules/tools/screens/number_system_exercise_screen.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"

#include <QFont>
#include <QFontMetricsF>
#include <QTest>

// The number-system exercise in the real application: counters that survive a new start,
// an edit that clears the verdict, the solution in the field, and the exam's partial credit.
class TestNumberSystemScreen : public QObject {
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

    void practice()
    {
        auto *vm = f.open<NumberSystemExerciseScreenModel>(QStringLiteral("NumberSystemExerciseScreen"), 4);
        QVERIFY(vm && vm->picking());
        f.click(QStringLiteral("exerciseDifficulty1"));
        QTRY_VERIFY(vm->hasTask());
        vm->answer()->setText(vm->question().expectedDisplay());
        f.click(QStringLiteral("exerciseCheck"));
        QTRY_COMPARE(vm->solved(), 1);
        f.closeLevelUpCards();
        f.click(QStringLiteral("numSysChangeDifficulty"));
        QTRY_VERIFY(vm->picking());
        f.click(QStringLiteral("exerciseDifficulty2"));
        QTRY_VERIFY(vm->hasTask());
        QCOMPARE(vm->solved(), 1);  // kept, unlike the other difficulty exercises
        QCOMPARE(vm->streak(), 1);

        f.typeInto(QStringLiteral("numSysAnswerInput"), QStringLiteral("1"));
        f.click(QStringLiteral("exerciseCheck"));
        f.click(QStringLiteral("exerciseKeepTrying"));
        f.closed(QStringLiteral("exerciseKeepTrying"));
        QCOMPARE(f.bannerText(), QStringLiteral("Noch nicht – Stelle und Stellenwert prüfen."));
        f.typeInto(QStringLiteral("numSysAnswerInput"), QStringLiteral("0"));
        QTRY_COMPARE(f.bannerText(), QString());
        f.click(QStringLiteral("exerciseCheck"));
        f.click(QStringLiteral("exerciseRevealSolution"));
        f.closed(QStringLiteral("exerciseRevealSolution"));
        QTRY_VERIFY(vm->solutionShown());
        QCOMPARE(vm->answer()->text(), vm->question().expectedDisplay());
        QCOMPARE(f.text(QStringLiteral("numSysExpected")), QStringLiteral("Erwartet: ") + vm->question().expectedDisplay());
        QCOMPARE(vm->streak(), 0);
        f.screenshot(QStringLiteral("numsys-solution"));
    }

    // The base's subscript digits stand together beside the number ("18₁₀"), not one per
    // monospace cell: its width is that of the proportional digits, and it starts at the
    // number's last digit.
    void subscriptIsSetTight()
    {
        auto *vm = f.open<NumberSystemExerciseScreenModel>(QStringLiteral("NumberSystemExerciseScreen"), 4);
        QVERIFY(vm);
        if (vm->picking())
            f.click(QStringLiteral("exerciseDifficulty0"));
        QTRY_VERIFY(vm->hasTask());
        for (int tries = 0; tries < 50 && NumSysBaseX::subscript(vm->question().fromBase).size() < 2; ++tries)
            vm->next();
        const QString subscript = NumSysBaseX::subscript(vm->question().fromBase);
        QCOMPARE(subscript.size(), 2);
        QVERIFY(f.app->renderFrame());
        QQuickItem *number = f.item(QStringLiteral("numSysGiven"));
        QQuickItem *base = f.item(QStringLiteral("numSysGivenBase"));
        QVERIFY(number && base);
        QCOMPARE(number->property("text").toString() + base->property("text").toString(), vm->question().givenWithBase());
        QFont mono = number->property("font").value<QFont>();
        mono.setPixelSize(base->property("font").value<QFont>().pixelSize());
        const double monoWidth = QFontMetricsF(mono).horizontalAdvance(subscript);
        QVERIFY2(base->width() < 0.8 * monoWidth, qPrintable(QStringLiteral("%1 vs %2").arg(base->width()).arg(monoWidth)));
        const double numberEnd = number->mapToScene(QPointF(number->width(), 0)).x();
        const double baseStart = base->mapToScene(QPointF(0, 0)).x();
        QVERIFY(baseStart >= numberEnd - 1 && baseStart <= numberEnd + 4);
        f.screenshot(QStringLiteral("numsys-subscript"));
    }

    void examCredit()
    {
        EmbeddedExercise exam;
        f.embed(exam, QStringLiteral("NumberSystemExerciseScreen"), 9, false, {{"difficulty", "medium"}});
        auto *vm = exam.vm<NumberSystemExerciseScreenModel>();
        const NumSysQuestion q = vm->question();
        SeededRandom random(9);
        QCOMPARE(q, NumSysExerciseGenerator::generate(random, NumSysDifficulty::medium));
        vm->answer()->setText(QStringLiteral(" x "));
        // Counted from the empty field: the zeros it is filled up with earn nothing.
        const NumSysCheckResult r = NumSysExerciseGenerator::check(q, QStringLiteral("x"));
        const NumSysCheckResult empty = NumSysExerciseGenerator::check(q, QString());
        QCOMPARE(exam.controller->take(),
                 QStringLiteral("{\"ok\":false,\"given\":\"x\",\"exerciseKind\":\"numberSystems\",\"givenState\":{\"answer\":\"x\"},"
                                "\"correctParts\":%1,\"totalParts\":%2}")
                     .arg(std::max(0, r.matched - empty.matched))
                     .arg(r.total - empty.matched));
    }
};

VELTARO_TEST_MAIN(TestNumberSystemScreen)
#include "tst_number_system_screen.moc"
