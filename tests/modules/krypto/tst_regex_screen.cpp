/*
 * Drives the regular-expression exercise through the running application, finding controls by
 * their object names. One test goes through the difficulty picker and practises with real clicks
 * and keys; the other embeds the page as an exam and as a review. Both use the one application
 * started in initTestCase, and a warning collected during a test fails it.
 */
#include "support/test_main.h"
#include "modules/krypto/screens/regex_exercise_screen.h"
#include "modules/netzwerk/screens/exercise_screen_fixture.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"

#include <QTest>

// The regular-expression exercise in the real application: the failing sample named in the
// banner, an edit that clears it, a right pattern, the exam answer and the review.
class TestRegexScreen : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    std::unique_ptr<WarningCollector> m_collector;
    ExerciseScreenFixture f;

private Q_SLOTS:
    void initTestCase()
    {
        m_collector = std::make_unique<WarningCollector>();
        f.start(1000, 1300);
    }
    // Ends the application while the collector and the temporary folders, members of the same
    // object, still exist.
    void cleanupTestCase() { f.app.reset(); }
    // Drops warnings left from start-up or an earlier test, so that cleanup blames only the test
    // that raised them.
    void init() { m_collector->clear(); }
    void cleanup() { QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n'))); }

    void practice()
    {
        auto *vm = f.open<RegexExerciseScreenModel>(QStringLiteral("RegexExerciseScreen"), 4);
        QVERIFY(vm && vm->picking());
        f.click(QStringLiteral("exerciseDifficulty0"));
        QTRY_VERIFY(vm->hasTask());
        const RegexQuestion q = vm->question();
        QCOMPARE(vm->answer()->text(), q.theme().easyStarter);
        f.screenshot(QStringLiteral("regex-easy"));

        // Anything matches: the first sample that must not match is named, blanks shown.
        vm->answer()->setText(QStringLiteral(".*"));
        f.click(QStringLiteral("exerciseCheck"));
        f.click(QStringLiteral("exerciseKeepTrying"));
        f.closed(QStringLiteral("exerciseKeepTrying"));
        // The expected sample comes from the theme's own list, not from the three shuffled ones in
        // q.negatives, so the checker's order does not depend on the draw.
        QCOMPARE(f.bannerText(), QStringLiteral("Sollte nicht matchen, tut es aber: ")
                                     + RegexExerciseScreenModel::display(q.theme().negatives.first()));
        f.screenshot(QStringLiteral("regex-wrong"));
        f.click(QStringLiteral("regexEditor"));
        // Real keys stand in for a user's edit: End moves behind the text and Backspace turns ".*"
        // into ".", which must clear the verdict.
        QTest::keyClick(f.app->window(), Qt::Key_End);
        QTest::keyClick(f.app->window(), Qt::Key_Backspace);
        QTRY_COMPARE(f.bannerText(), QString());

        // The two leading blanks must not count as part of the pattern, or the solution would
        // fail.
        vm->answer()->setText(QStringLiteral("  ") + q.solution);
        f.click(QStringLiteral("exerciseCheck"));
        QTRY_COMPARE(f.bannerText(), QStringLiteral("Stimmt – weiter zur nächsten Aufgabe."));
        QTRY_COMPARE(ExerciseScreenFixture::storedScore(ExerciseScoreKind::regex), 1.0);
        QCOMPARE(RegexExerciseScreenModel::display(QStringLiteral(" 12345 ")), QStringLiteral("␣12345␣"));
    }

    void examAndReview()
    {
        EmbeddedExercise exam;
        f.embed(exam, QStringLiteral("RegexExerciseScreen"), 5, false);
        auto *vm = exam.vm<RegexExerciseScreenModel>();
        SeededRandom random(5);
        // No difficulty is passed to the page, so equality with a medium question from the same
        // seed pins the default.
        QCOMPARE(vm->question(), RegexExerciseGenerator::generate(random, RegexDifficulty::medium));
        QVERIFY(!f.item(QStringLiteral("exerciseCheck"), exam.page)->isVisible());
        vm->answer()->setText(QStringLiteral(" ^x$ "));
        // The shown answer is trimmed while the state keeps the blanks as typed. The comparison is
        // on the whole string, so the order of the keys matters too.
        QCOMPARE(exam.controller->take(),
                 QStringLiteral("{\"ok\":false,\"given\":\"^x$\",\"exerciseKind\":\"regex\",\"givenState\":{\"answer\":\" ^x$ \"},"
                                "\"correctParts\":0,\"totalParts\":1}"));

        EmbeddedExercise review;
        f.embed(review, QStringLiteral("RegexExerciseScreen"), 5, true,
                {{"reviewState", QVariantMap{{"answer", "^x$"}}}, {"reviewRevealSolution", true}});
        auto *rvm = review.vm<RegexExerciseScreenModel>();
        QCOMPARE(rvm->answer()->text(), rvm->question().solution);
        // The editor now holds the solution, yet the verdict still belongs to the stored "^x$".
        QVERIFY(!rvm->resultOk());
        QCOMPARE(f.text(QStringLiteral("regexExpected"), review.page), QStringLiteral("Erwartet: ") + rvm->question().solution);
        f.screenshot(QStringLiteral("regex-review"));
    }
};

VELTARO_TEST_MAIN(TestRegexScreen)
#include "tst_regex_screen.moc"
