/*
 * Works through the image-size exercise in the running application, from the difficulty picker
 * over a right and a wrong answer to the exam and the review. Practice is one long path whose
 * steps build on each other: the solved task has to come first so that leaving and starting again
 * can show when the counters change. The embedded pages skip the picker and take seed, mode and
 * difficulty from the call. Warnings collected while a test runs fail it in cleanup.
 */
#include "support/test_main.h"
#include "modules/netzwerk/screens/exercise_screen_fixture.h"
#include "modules/tools/screens/image_size_exercise_screen.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"
#include "utils/json_util.h"

#include <QTest>
#include <nlohmann/json.hpp>

// The image-size exercise in the real application: the frame's difficulty picker, practice with
// the counters that a new start resets, the solution, the exam at the task's difficulty and
// the review.
class TestImageSizeScreen : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    std::unique_ptr<WarningCollector> m_collector;
    ExerciseScreenFixture f;

private Q_SLOTS:
    void initTestCase()
    {
        // The collector exists before the application starts, so init and cleanup can use it
        // without a null check.
        m_collector = std::make_unique<WarningCollector>();
        f.start(1000, 1200);
    }
    void cleanupTestCase() { f.app.reset(); }
    void init() { m_collector->clear(); }
    void cleanup() { QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n'))); }

    void practice()
    {
        auto *vm = f.open<ImageSizeExerciseScreenModel>(QStringLiteral("ImageSizeExerciseScreen"), 5);
        QVERIFY(vm);
        // Opening the exercise draws no question yet; the counters and the check button stay
        // hidden until a difficulty is picked.
        QVERIFY(vm->picking() && !vm->hasTask());
        QVERIFY(f.item(QStringLiteral("exerciseDifficultyPicker"))->isVisible());
        QVERIFY(!f.item(QStringLiteral("exerciseCounters"))->isVisible());
        QVERIFY(!f.item(QStringLiteral("exerciseCheck"))->isVisible());
        f.screenshot(QStringLiteral("image-size-picker"));

        f.click(QStringLiteral("exerciseDifficulty1"));
        QTRY_VERIFY(vm->hasTask());
        QCOMPARE(vm->question().difficulty, ImageSizeDifficulty::medium);
        QCOMPARE(f.item(QStringLiteral("exerciseChip"))->childItems().first()->property("text").toString(), QStringLiteral("Mittel"));
        // Typing the model's own answer keeps the test independent of the numbers the seed leads
        // to.
        f.typeInto(QStringLiteral("imageSizeAnswerInput"), QString::number(vm->question().answer));
        f.click(QStringLiteral("exerciseCheck"));
        QTRY_COMPARE(f.bannerText(), QStringLiteral("Richtig – tippe auf Weiter."));
        // The stored score is waited for just as the banner is; the streak and the grade are read
        // directly once it has arrived.
        QTRY_COMPARE(ExerciseScreenFixture::storedScore(ExerciseScoreKind::imageSize), 1.0);
        QCOMPARE(vm->streak(), 1);
        QCOMPARE(vm->grade(), QStringLiteral("medium"));
        f.screenshot(QStringLiteral("image-size-right"));

        // Back to the picker keeps the counters; a new start resets them.
        f.closeLevelUpCards();
        // invokeMethod returns false when the page has no callable "leave", so a renamed method
        // fails here instead of in the wait below.
        QVERIFY(QMetaObject::invokeMethod(f.app->currentPage(), "leave"));
        QTRY_VERIFY(vm->picking());
        // Still 1 after leaving, so the zero read after the next start shows that starting, not
        // leaving, clears the counters.
        QCOMPARE(vm->solved(), 1);
        f.click(QStringLiteral("exerciseDifficulty0"));
        QTRY_VERIFY(vm->hasTask());
        QCOMPARE(vm->solved(), 0);
        QCOMPARE(vm->streak(), 0);

        // A wrong answer with the solution: the text stays, the expected line shows.
        f.typeInto(QStringLiteral("imageSizeAnswerInput"), QString::number(vm->question().answer + 1));
        f.click(QStringLiteral("exerciseCheck"));
        f.click(QStringLiteral("exerciseRevealSolution"));
        f.closed(QStringLiteral("exerciseRevealSolution"));
        QTRY_VERIFY(vm->solutionShown());
        QCOMPARE(vm->answer()->text(), QString::number(vm->question().answer + 1));
        QCOMPARE(f.text(QStringLiteral("imageSizeExpected")),
                 QStringLiteral("Erwartet: %1 %2").arg(vm->question().answer).arg(vm->question().unit()));
        QCOMPARE(f.bannerText(), QStringLiteral("Noch nicht – prüfe die aufgerundete Dateigröße."));
        // Once the solution is shown the field keeps the typed text but can no longer be edited.
        QVERIFY(f.item(QStringLiteral("imageSizeAnswerInput"))->property("readOnly").toBool());
        f.screenshot(QStringLiteral("image-size-solution"));
    }

    // The task's difficulty and seed give the question; the collector answers at any time;
    // a review with the solution alone fills the field in and judges it right.
    void examAndReview()
    {
        EmbeddedExercise exam;
        // The false marks the exam and the true further down the review. With the difficulty
        // passed in, the page has its question at once and never shows the picker.
        f.embed(exam, QStringLiteral("ImageSizeExerciseScreen"), 11, false, {{"difficulty", "hard"}});
        auto *vm = exam.vm<ImageSizeExerciseScreenModel>();
        QVERIFY(!vm->picking());
        QCOMPARE(vm->question().difficulty, ImageSizeDifficulty::hard);
        // Seed 11 and the hard difficulty are all that is needed to draw the same question again
        // outside the page.
        SeededRandom random(11);
        QCOMPARE(vm->question(), ImageSizeExerciseGenerator::generate(random, ImageSizeDifficulty::hard));
        // An exam has no check button of its own; the answer is judged when the controller takes
        // it.
        QVERIFY(!f.item(QStringLiteral("exerciseCheck"), exam.page)->isVisible());
        // The blanks around the number are on purpose: the result below has to report the answer
        // without them.
        vm->answer()->setText(QStringLiteral(" %1 ").arg(vm->question().answer));
        QCOMPARE(exam.controller->take(),
                 QStringLiteral("{\"ok\":true,\"given\":\"%1\",\"exerciseKind\":\"imageSize\",\"givenState\":{\"answer\":\"%1\"},"
                                "\"correctParts\":1,\"totalParts\":1}")
                     .arg(vm->question().answer));

        EmbeddedExercise plain;
        // The same seed without a difficulty falls back to easy, so an exam task that leaves it
        // out still gets a question.
        f.embed(plain, QStringLiteral("ImageSizeExerciseScreen"), 11, false);
        QCOMPARE(plain.vm<ImageSizeExerciseScreenModel>()->question().difficulty, ImageSizeDifficulty::easy);

        EmbeddedExercise review;
        f.embed(review, QStringLiteral("ImageSizeExerciseScreen"), 11, true,
                {{"difficulty", "hard"}, {"reviewState", QVariantMap{{"value", "5"}}}, {"reviewRevealSolution", true}});
        // With a stored state and the solution together, the field shows the right answer while
        // the verdict stays wrong. Filling in the solution must not turn a missed task into a
        // solved one.
        auto *rvm = review.vm<ImageSizeExerciseScreenModel>();
        QCOMPARE(rvm->answer()->text(), QString::number(rvm->question().answer));
        QVERIFY(!rvm->resultOk());
        QVERIFY(!f.text(QStringLiteral("imageSizeExpected"), review.page).isEmpty());
        f.screenshot(QStringLiteral("image-size-review"));
    }
};

VELTARO_TEST_MAIN(TestImageSizeScreen)
#include "tst_image_size_screen.moc"
