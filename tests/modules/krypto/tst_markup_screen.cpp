#include "support/test_main.h"
#include "widgets/answer_char_diff.h"
#include "modules/krypto/screens/markup_exercise_screen.h"
#include "modules/netzwerk/screens/exercise_screen_fixture.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"

#include <QTest>
#include <nlohmann/json.hpp>

// The markup exercise in the real application: the picker, a starter mended in practice with
// the diff and the solution, the exam answer at the default difficulty and the review.
class TestMarkupScreen : public QObject {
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

    void practice()
    {
        auto *vm = f.open<MarkupExerciseScreenModel>(QStringLiteral("MarkupXmlExerciseScreen"), 6);
        QVERIFY(vm && vm->picking());
        f.screenshot(QStringLiteral("markup-picker"));
        f.click(QStringLiteral("exerciseDifficulty1"));
        QTRY_VERIFY(vm->hasTask());
        SeededRandom random(6);
        const MarkupQuestion q = MarkupExerciseGenerator::generate(random, MarkupDifficulty::medium, MarkupFormat::xml);
        QCOMPARE(vm->question(), q);
        QCOMPARE(vm->answer()->text(), q.starter);
        f.screenshot(QStringLiteral("markup-medium"));

        // The starter as it is: wrong, with the diff under it; an edit clears the verdict.
        f.click(QStringLiteral("exerciseCheck"));
        f.click(QStringLiteral("exerciseKeepTrying"));
        f.closed(QStringLiteral("exerciseKeepTrying"));
        QCOMPARE(f.bannerText(), QStringLiteral("Noch nicht – prüfe Elementnamen, Attribute und Verschachtelung."));
        QVERIFY(f.item(QStringLiteral("markupDiff"))->isVisible());
        f.screenshot(QStringLiteral("markup-wrong"));
        f.click(QStringLiteral("markupEditor"));
        QTest::keyClick(f.app->window(), Qt::Key_End);
        QTest::keyClick(f.app->window(), Qt::Key_Space);
        QTRY_COMPARE(f.bannerText(), QString());

        // The model document, layout aside, is right.
        QString loose = q.expected;
        vm->answer()->setText(loose.replace(u'\n', QStringLiteral("\n\n ")));
        f.click(QStringLiteral("exerciseCheck"));
        QTRY_COMPARE(f.bannerText(), QStringLiteral("Stimmt – weiter zur nächsten Aufgabe."));
        QTRY_COMPARE(ExerciseScreenFixture::storedScore(ExerciseScoreKind::markupXmlJson), 1.0);
        QCOMPARE(vm->solved(), 1);
    }

    // A JSON nested 10,000 deep is answered as wrong, and the diff under it shows a capped
    // prefix of the answer instead of laying out every bracket.
    void deepJsonAnswer()
    {
        auto *vm = f.open<MarkupExerciseScreenModel>(QStringLiteral("MarkupJsonExerciseScreen"), 3);
        QVERIFY(vm && vm->picking());
        f.click(QStringLiteral("exerciseDifficulty1"));
        QTRY_VERIFY(vm->hasTask());
        const QString deep = QString(10000, u'[') + QString(10000, u']');
        vm->answer()->setText(deep);
        f.click(QStringLiteral("exerciseCheck"));
        f.click(QStringLiteral("exerciseKeepTrying"));
        f.closed(QStringLiteral("exerciseKeepTrying"));
        // JSON has keys and values, no element names or attributes.
        QCOMPARE(f.bannerText(), QStringLiteral("Noch nicht – prüfe Schlüssel, Werte und Verschachtelung."));
        QQuickItem *diff = f.item(QStringLiteral("markupDiff"));
        QVERIFY(diff && diff->isVisible());
        const QString shown = diff->property("text").toString();
        QVERIFY(shown.contains(QStringLiteral(" …")));
        QVERIFY(shown.size() < 3 * AnswerCharDiff::kShownCharacters);
    }

    // A changed, unchecked answer is not dropped by Escape or back: "Bleiben" keeps it,
    // "Verwerfen" leaves. An untouched task and a checked one leave at once.
    void leavingAsksWhileATypedAnswerIsOpen()
    {
        auto *vm = f.open<MarkupExerciseScreenModel>(QStringLiteral("MarkupJsonExerciseScreen"), 4);
        QVERIFY(vm);
        f.click(QStringLiteral("exerciseDifficulty0"));
        QTRY_VERIFY(vm->hasTask());
        // Untouched, back goes on without a question (to the difficulty choice here).
        f.click(QStringLiteral("appBarBackButton"));
        QTRY_VERIFY(f.app->navigatorDepth() == 1 || vm->picking());
        QVERIFY(!f.item(QStringLiteral("discardChangesStay")));

        vm = f.open<MarkupExerciseScreenModel>(QStringLiteral("MarkupJsonExerciseScreen"), 4);
        f.click(QStringLiteral("exerciseDifficulty0"));
        QTRY_VERIFY(vm->hasTask());
        const QString starter = vm->answer()->text();
        f.click(QStringLiteral("markupEditor"));
        QTest::keyClick(f.app->window(), Qt::Key_End);
        QTest::keyClick(f.app->window(), Qt::Key_Space);
        QTRY_VERIFY(vm->answer()->text() != starter);
        QTest::keyClick(f.app->window(), Qt::Key_Escape);
        f.click(QStringLiteral("discardChangesStay"));
        f.closed(QStringLiteral("discardChangesStay"));
        QCOMPARE(f.app->currentPage()->objectName(), QStringLiteral("MarkupJsonExerciseScreen"));
        QVERIFY(vm->answer()->text() != starter);
        // The question offers no saving here.
        f.click(QStringLiteral("appBarBackButton"));
        QTRY_VERIFY(f.item(QStringLiteral("discardChangesDiscard")) && f.item(QStringLiteral("discardChangesDiscard"))->isVisible());
        QVERIFY(!f.item(QStringLiteral("discardChangesSave"))->isVisible());
        f.click(QStringLiteral("discardChangesDiscard"));
        QTRY_VERIFY(f.app->navigatorDepth() == 1 || vm->picking());
    }

    // The exam draws at medium when the task names no difficulty; the collector keeps the
    // editor text untrimmed in its state.
    void examAndReview()
    {
        EmbeddedExercise exam;
        f.embed(exam, QStringLiteral("MarkupExerciseScreen"), 9, false, {{"format", "json"}});
        auto *vm = exam.vm<MarkupExerciseScreenModel>();
        SeededRandom random(9);
        const MarkupQuestion q = MarkupExerciseGenerator::generate(random, MarkupDifficulty::medium, MarkupFormat::json);
        QCOMPARE(vm->question(), q);
        QVERIFY(!f.item(QStringLiteral("exerciseCheck"), exam.page)->isVisible());
        vm->answer()->setText(QStringLiteral(" {} "));
        QCOMPARE(exam.controller->take(),
                 QStringLiteral("{\"ok\":false,\"given\":\"{}\",\"exerciseKind\":\"markupJson\",\"givenState\":{\"answer\":\" {} \"},"
                                "\"correctParts\":0,\"totalParts\":1}"));
        vm->answer()->clear();
        QVERIFY(exam.controller->take().contains(QStringLiteral("\"given\":\"—\"")));

        EmbeddedExercise review;
        f.embed(review, QStringLiteral("MarkupExerciseScreen"), 9, true,
                {{"format", "json"}, {"difficulty", "hard"}, {"reviewState", QVariantMap{{"answer", "{}"}}}, {"reviewRevealSolution", true}});
        auto *rvm = review.vm<MarkupExerciseScreenModel>();
        QCOMPARE(rvm->answer()->text(), rvm->question().expected);
        QVERIFY(!rvm->resultOk());
        QVERIFY(rvm->showExpected());
        QVERIFY(f.item(QStringLiteral("markupExpected"), review.page)->isVisible());
        f.screenshot(QStringLiteral("markup-review"));
    }
};

VELTARO_TEST_MAIN(TestMarkupScreen)
#include "tst_markup_screen.moc"
