/*
 * Drives the WiSo screens in a running application, by clicks on named items and through their
 * screen models. One application serves all tests: it starts in initTestCase(), each test opens or
 * embeds the screen it needs, and cleanupTestCase() ends it. Exam tasks are compared with a
 * question generated from the same seed, and the answer an exam page reports is fed, in the
 * social-insurance test, into a review page. Any warning collected during a test makes that test
 * fail. Scores are stored between tests, so the practice tests expect no earlier recorded answer
 * of their kind.
 */
#include "support/test_main.h"
#include "modules/bwl/screens/wiso_screens.h"
#include "modules/netzwerk/screens/exercise_screen_fixture.h"
#include "providers/theme_provider.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"
#include "utils/json_util.h"

#include <QTest>
#include <nlohmann/json.hpp>

namespace {

// Turns the text a screen hands to the exam into JSON that can be queried by key. Malformed text
// makes parse() throw, so it cannot pass as an empty answer. The result is a copy and stays valid
// after the page is deleted.
nlohmann::ordered_json answerOf(const ExerciseScreenModel *vm)
{
    return nlohmann::ordered_json::parse(vm->examAnswer().toStdString());
}

} // namespace

// The WiSo hub, the social-insurance table and the choice exercises in the real application:
// practice with check, reveal and a wrong answer; an exam task and its review.
class TestWisoScreens : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    // Created in initTestCase() before the application starts. init() empties it before each test
    // and each data row, so a warning counts against the test that caused it.
    std::unique_ptr<WarningCollector> m_collector;
    // Declared after m_folders, so it is constructed later and destroyed earlier.
    ExerciseScreenFixture f;

    // A wrong answer finishes the task: no dialog offers another try the task no longer takes.
    void noWrongDialog(const ExerciseScreenModel *vm)
    {
        QTRY_VERIFY(vm->answered());
        // Gives a dialog time to open; checked at once, the next line could pass just before it
        // appears.
        QTest::qWait(100);
        // Both are accepted: the dialog was never created, or it exists but is hidden.
        QVERIFY(!f.item(QStringLiteral("exerciseWrongDialog")) || !f.item(QStringLiteral("exerciseWrongDialog"))->isVisible());
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_collector = std::make_unique<WarningCollector>();
        f.start(900, 1300);
    }
    // Ends the application while the collector and the folders still exist, as those are members
    // that live as long as the test object.
    void cleanupTestCase() { f.app.reset(); }
    void init() { m_collector->clear(); }
    void cleanup() { QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n'))); }

    void hubOpensEveryExercise()
    {
        for (const char *screen : {"SozialversicherungScreen", "KuendigungsfristScreen", "GeschaeftsfaehigkeitScreen",
                                   "RechtsformScreen"}) {
            // Returns to the root page before each round. The depth is read once, so the number of
            // pops is fixed beforehand: a depth of 3 gives two.
            for (int depth = f.app->navigatorDepth(); depth > 1; --depth)
                AppNavigator::instance()->pop();
            QVERIFY(AppNavigator::instance()->push(QStringLiteral("WisoHubScreen")));
            QVERIFY(f.app->waitForPage(QStringLiteral("WisoHubScreen")));
            f.screenshot(QStringLiteral("wiso-hub"));
            // A tile is named after the screen it opens, so one string serves for the click and
            // for the wait.
            f.click(QStringLiteral("hubTile_") + QLatin1String(screen));
            QVERIFY2(f.app->waitForPage(QLatin1String(screen)), screen);
            // The choice screens and the social-insurance screen name their difficulty buttons
            // differently; either one shows that the picker is there.
            QTRY_VERIFY(f.item(QStringLiteral("exerciseDifficultyPicker")) || f.item(QStringLiteral("bwlDifficulty0")));
        }
    }

    // Medium asks the employee share and the net pay: right, then a wrong one with its solution.
    void socialInsuranceInPractice()
    {
        auto *vm = f.open<SozialversicherungScreenModel>(QStringLiteral("SozialversicherungScreen"), 3);
        QVERIFY(vm && vm->picking());
        f.click(QStringLiteral("bwlDifficulty1"));
        QTRY_VERIFY(vm->hasTask());
        const WisoSvQuestion q = vm->question();
        QCOMPARE(q.asked.size(), 2);
        // Typed with a decimal point, as the business screens take it ("740.63").
        f.typeInto(QStringLiteral("bwlField_anteilAnCents"),
                   WisoSvGenerator::formatEuro(q.anteilAnCents()).chopped(2).replace(u',', u'.'));
        // chopped(2) removes the blank and the euro sign: "493,75 €" becomes "493,75". This field
        // is set through the model, while the one above goes through real typing.
        vm->amountField(QStringLiteral("nettoCents"))->setText(WisoSvGenerator::formatEuro(q.nettoCents()).chopped(2));
        f.click(QStringLiteral("exerciseCheck"));
        QTRY_COMPARE(f.bannerText(), QStringLiteral("Richtig!"));
        // Polled, because the score may be stored a little after the banner appears. 1.0 holds
        // only if this is the first recorded answer of its kind.
        QTRY_COMPARE(ExerciseScreenFixture::storedScore(ExerciseScoreKind::wisoSozialversicherung), 1.0);
        QCOMPARE(vm->streak(), 1);
        f.screenshot(QStringLiteral("wiso-sv-right"));
        // Cards shown for a level-up have to go first, so that the next click reaches the button.
        f.closeLevelUpCards();
        f.click(QStringLiteral("exerciseCheck"));  // continue
        QTRY_VERIFY(!vm->answered());

        const WisoSvQuestion next = vm->question();
        // The employee share stays empty on purpose and has to count as wrong beside a right net
        // pay.
        vm->amountField(QStringLiteral("nettoCents"))->setText(WisoSvGenerator::formatEuro(next.nettoCents()).chopped(2));
        f.click(QStringLiteral("exerciseCheck"));
        noWrongDialog(vm);
        // The solution line names only the missed field; the net pay was right and is left out.
        QCOMPARE(vm->resultText(), QStringLiteral("Lösung: Arbeitnehmeranteil gesamt ")
                                       + WisoSvGenerator::formatEuro(next.anteilAnCents()));
        QCOMPARE(vm->streak(), 0);
        const QVariantList rows = vm->rows();
        // Row 2 is the employee share. Medium does not ask for the employer share, so the net pay
        // follows directly in row 3; at hard, row 3 is the employer share.
        QCOMPARE(rows.at(2).toMap().value("tint").toString(), QStringLiteral("wrong"));
        QCOMPARE(rows.at(3).toMap().value("tint").toString(), QStringLiteral("ok"));
        f.screenshot(QStringLiteral("wiso-sv-wrong"));
    }

    // An exam task at hard asks three fields; its review shows the stored texts, then the solution.
    void socialInsuranceExamAndReview()
    {
        EmbeddedExercise exam;
        f.embed(exam, QStringLiteral("SozialversicherungScreen"), 11, false, {{"difficulty", "hard"}});
        auto *vm = exam.vm<SozialversicherungScreenModel>();
        SeededRandom unused(0);
        // Generated here from the seed given to the page, so the test knows the task without
        // reading it from the screen.
        const WisoSvQuestion expected = WisoSvGenerator::generate(unused, WisoSvDifficulty::hard, 11);
        // Pay is the same at every level for one seed, so this proves the seed only. That the page
        // runs at hard shows in the three parts further down.
        QCOMPARE(vm->question().bruttoCents, expected.bruttoCents);
        QVERIFY(!f.item(QStringLiteral("exerciseCheck"), exam.page) || !f.item(QStringLiteral("exerciseCheck"), exam.page)->isVisible());
        // Only the middle field is filled, which gives one right part of three.
        vm->amountField(QStringLiteral("anteilAgCents"))->setText(WisoSvGenerator::formatEuro(expected.anteilAgCents()).chopped(2));
        const nlohmann::ordered_json answer = answerOf(vm);
        QCOMPARE(answer["exerciseKind"].get<std::string>(), std::string("wisoSozialversicherung"));
        QCOMPARE(answer["correctParts"].get<int>(), 1);
        QCOMPARE(answer["totalParts"].get<int>(), 3);
        // Empty fields are stored too, so a review can tell what was left blank.
        QCOMPARE(answer["givenState"]["values"].size(), std::size_t(3));
        // The given text repeats the input as typed, without a euro sign; an empty field keeps its
        // name and colon.
        QCOMPARE(QString::fromStdString(answer["given"].get<std::string>()),
                 QStringLiteral("anteilAnCents: · anteilAgCents:") + WisoSvGenerator::formatEuro(expected.anteilAgCents()).chopped(2)
                     + QStringLiteral(" · nettoCents:"));
        // The first page goes before the second is embedded, so that items with the same names do
        // not exist twice. vm is then taken anew from the review page.
        delete exam.page;

        EmbeddedExercise review;
        // The stored state goes back in as a variant map, together with the flag that asks for the
        // solution.
        f.embed(review, QStringLiteral("SozialversicherungScreen"), 11, true,
                {{"difficulty", "hard"}, {"reviewState", json::toVariantMap(answer["givenState"])}, {"reviewRevealSolution", true}});
        vm = review.vm<SozialversicherungScreenModel>();
        QTRY_VERIFY(vm->hasResult());
        QVERIFY(!vm->inputsEnabled());
        // The solution fills every field while the marks grade the stored answer.
        QCOMPARE(vm->amountField(QStringLiteral("nettoCents"))->text(), WisoSvGenerator::formatEuro(expected.nettoCents()).chopped(2));
        // Row 2 was left empty and row 3 held the right amount. Grading the filled-in solution
        // instead would turn row 2 to ok as well.
        QCOMPARE(vm->rows().at(2).toMap().value("tint").toString(), QStringLiteral("wrong"));
        QCOMPARE(vm->rows().at(3).toMap().value("tint").toString(), QStringLiteral("ok"));
        f.screenshot(QStringLiteral("wiso-sv-review"));
        delete review.page;
    }

    // Every option card is drawn whole, above the buttons, readable and tappable: on a wide
    // window and on a narrow one, for the cases with the longest options.
    void everyOptionCanBeReadAndTapped_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("difficulty");
        QTest::addColumn<QSize>("size");
        // Three window sizes times two screens make six rows, with names such as "Rechtsform hard
        // 480x800". The number is the index of the difficulty button, 0 for easy and 2 for hard.
        for (const QSize size : {QSize(1600, 1000), QSize(480, 800), QSize(360, 640)}) {
            const QString at = QStringLiteral(" %1x%2").arg(size.width()).arg(size.height());
            QTest::newRow(qPrintable(u"Rechtsform hard" + at)) << "RechtsformScreen" << 2 << size;
            QTest::newRow(qPrintable(u"Kuendigungsfrist easy" + at)) << "KuendigungsfristScreen" << 0 << size;
        }
    }
    void everyOptionCanBeReadAndTapped()
    {
        QFETCH(QString, screen);
        QFETCH(int, difficulty);
        QFETCH(QSize, size);
        // Resized before the screen opens, so that the page is laid out for this size from the
        // start.
        f.app->window()->resize(size);
        auto *vm = f.open<WisoChoiceExerciseScreenModel>(screen, 21);
        QVERIFY(vm && vm->picking());
        f.click(QStringLiteral("exerciseDifficulty") + QString::number(difficulty));
        QTRY_VERIFY(vm->hasTask());
        // Qt Quick finishes its layout while a frame is prepared, so positions are read only after
        // drawing. The second frame, 100 ms later, takes in changes that arrive after the first.
        QVERIFY(f.app->renderFrame());
        QTest::qWait(100);
        QVERIFY(f.app->renderFrame());
        f.screenshot(QStringLiteral("wiso-options-%1-%2").arg(screen).arg(size.width()));
        const QStringList texts = vm->optionTexts();
        QCOMPARE(texts.size(), 4);
        // Still null for the first card, which has no card above it to be compared with.
        QRectF previous;
        for (int i = 0; i < 4; ++i) {
            QQuickItem *card = f.item(QStringLiteral("wisoOption") + QString::number(i));
            QVERIFY(card && card->isVisible());
            // Scene coordinates let cards and buttons be compared even when their parent items
            // differ.
            const QRectF r = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
            QVERIFY2(r.height() >= 40, qPrintable(QString::number(r.height())));
            // Its text fits inside it, and it starts below the card before it.
            const auto label = card->findChildren<QQuickItem *>();
            // implicitHeight is the height the text needs, whereas height may have been squeezed
            // by the layout and would hide an overflow. Items without a text property yield an
            // empty string and are passed over.
            for (QQuickItem *child : label)
                if (child->property("text").toString() == texts.at(i))
                    QVERIFY2(child->implicitHeight() <= card->height(), qPrintable(texts.at(i)));
            QVERIFY2(previous.isNull() || r.top() >= previous.bottom(), qPrintable(QString::number(i)));
            previous = r;
        }
        // previous now holds the last card, so both buttons have to start below all four options.
        for (const char *button : {"exerciseRevealNow", "exerciseCheck"}) {
            QQuickItem *b = f.item(QLatin1String(button));
            QVERIFY(b && b->isVisible());
            QVERIFY2(b->mapRectToScene(QRectF(0, 0, b->width(), b->height())).top() >= previous.bottom(), button);
        }
        f.click(QStringLiteral("wisoOption3"));
        // value_or(-1) lets "nothing selected" fail as an ordinary number, since no option has the
        // index -1.
        QTRY_COMPARE(vm->selected().value_or(-1), 3);
        // Back to the size set in initTestCase(), for the tests that follow.
        f.app->window()->resize(900, 1300);
    }

    // The legal-form case: a right option, a wrong one with its solution line, then a reveal.
    void choiceInPractice()
    {
        auto *vm = f.open<RechtsformScreenModel>(QStringLiteral("RechtsformScreen"), 4);
        QVERIFY(vm && vm->picking());
        f.screenshot(QStringLiteral("wiso-choice-picker"));
        f.click(QStringLiteral("exerciseDifficulty0"));
        QTRY_VERIFY(vm->hasTask());
        f.click(QStringLiteral("exerciseCheck"));  // nothing chosen yet: nothing happens
        // There is no change to poll for, so a fixed wait gives an unwanted reaction the time to
        // show.
        QTest::qWait(50);
        QVERIFY(!vm->answered());
        f.click(QStringLiteral("wisoOption") + QString::number(vm->correctIndex()));
        QTRY_COMPARE(vm->selected().value_or(-1), vm->correctIndex());
        f.click(QStringLiteral("exerciseCheck"));
        QTRY_COMPARE(f.bannerText(), QStringLiteral("Richtig!"));
        QTRY_COMPARE(ExerciseScreenFixture::storedScore(ExerciseScoreKind::wisoRechtsform), 1.0);
        QCOMPARE(vm->options().at(vm->correctIndex()).toMap().value("mark").toString(), QStringLiteral("ok"));
        f.screenshot(QStringLiteral("wiso-choice-right"));
        f.closeLevelUpCards();
        f.click(QStringLiteral("exerciseCheck"));  // continue
        // Continuing must also clear the selection, or the old choice would carry over into the
        // new task.
        QTRY_VERIFY(!vm->answered() && !vm->selected());

        // The neighbour of the right option, wrapped round: after 3 comes 0.
        const int wrong = (vm->correctIndex() + 1) % 4;
        f.click(QStringLiteral("wisoOption") + QString::number(wrong));
        f.click(QStringLiteral("exerciseCheck"));
        noWrongDialog(vm);
        QCOMPARE(vm->streak(), 0);
        // The wrong pick in red, the right option in green, the solution in a green line of
        // its own under the verdict.
        QCOMPARE(vm->options().at(wrong).toMap().value("mark").toString(), QStringLiteral("wrong"));
        // The right option is marked "solution" and not "ok", which is kept for a right option the
        // user picked.
        QCOMPARE(vm->options().at(vm->correctIndex()).toMap().value("mark").toString(), QStringLiteral("solution"));
        QCOMPARE(f.bannerText(), QStringLiteral("Leider falsch."));
        QQuickItem *solution = f.item(QStringLiteral("wisoSolution"));
        QVERIFY(solution && solution->isVisible());
        QCOMPARE(solution->property("text").toString(), QStringLiteral("Lösung: ") + vm->optionTexts().at(vm->correctIndex()));
        // Compared with the colour of the active theme, so the test does not depend on fixed
        // colour values.
        QCOMPARE(solution->property("color").value<QColor>(), ThemeProvider::instance()->theme().success);
        QVERIFY(!vm->choosable());
        f.screenshot(QStringLiteral("wiso-choice-wrong"));

        f.click(QStringLiteral("exerciseCheck"));  // continue
        QTRY_VERIFY(!vm->answered());
        f.click(QStringLiteral("exerciseRevealNow"));
        QTRY_VERIFY(vm->solutionShown());
        // Revealing selects the right option by itself, yet its mark is "wrong": a revealed task
        // does not count as solved.
        QCOMPARE(vm->selected().value_or(-1), vm->correctIndex());
        QCOMPARE(vm->options().at(vm->correctIndex()).toMap().value("mark").toString(), QStringLiteral("wrong"));
        QTRY_VERIFY(f.item(QStringLiteral("wisoSolution"))->isVisible());
        // 0.5 fits the one right and the one wrong answer given before; the reveal must leave it
        // as it was.
        QCOMPARE(ExerciseScreenFixture::storedScore(ExerciseScoreKind::wisoRechtsform), 0.5);  // nothing recorded
    }

    // In an exam the options are chosen without feedback; a review reads the stored index,
    // also as text.
    void choiceExamAndReview()
    {
        EmbeddedExercise exam;
        f.embed(exam, QStringLiteral("KuendigungsfristScreen"), 9, false);
        auto *vm = exam.vm<KuendigungsfristScreenModel>();
        SeededRandom unused(0);
        // No difficulty is passed to the page, so the comparison also shows that it falls back to
        // medium.
        const WisoKuendigungQuestion expected = WisoKuendigungGenerator::generate(unused, WisoChoiceDifficulty::medium, 9);
        QCOMPARE(vm->optionTexts(), expected.options);
        nlohmann::ordered_json answer = answerOf(vm);
        // With nothing chosen the readable text is a dash, while the stored selection is null and
        // not an index.
        QCOMPARE(answer["given"].get<std::string>(), std::string("\u2014"));
        QVERIFY(answer["givenState"]["selected"].is_null());
        QCOMPARE(answer["correctParts"].get<int>(), 0);
        QCOMPARE(answer["totalParts"].get<int>(), 1);
        f.click(QStringLiteral("wisoOption2"), exam.page);
        QTRY_COMPARE(vm->selected().value_or(-1), 2);
        // "open" marks a choice that is not graded on screen, so the exam does not give away the
        // result.
        QCOMPARE(vm->options().at(2).toMap().value("mark").toString(), QStringLiteral("open"));
        answer = answerOf(vm);
        QCOMPARE(answer["givenState"]["selected"].get<int>(), 2);
        QCOMPARE(QString::fromStdString(answer["given"].get<std::string>()), expected.options.at(2));
        // The reported answer does carry the grade. Comparing with the expected index keeps the
        // test valid whether or not option 2 is right for this seed.
        QCOMPARE(answer["ok"].get<bool>(), expected.correctIndex == 2);
        QVERIFY(!f.item(QStringLiteral("exerciseCheck"), exam.page) || !f.item(QStringLiteral("exerciseCheck"), exam.page)->isVisible());
        delete exam.page;

        EmbeddedExercise review;
        // The index is passed as the text "1" and has to be read as the number 1.
        f.embed(review, QStringLiteral("KuendigungsfristScreen"), 9, true, {{"reviewState", QVariantMap{{"selected", "1"}}}});
        vm = review.vm<KuendigungsfristScreenModel>();
        QTRY_VERIFY(vm->hasResult());
        QCOMPARE(vm->selected().value_or(-1), 1);
        QVERIFY(!vm->choosable());
        // The verdict is worked out anew from the stored index, as the state passed in holds no
        // result.
        QCOMPARE(vm->resultOk(), expected.correctIndex == 1);
        f.screenshot(QStringLiteral("wiso-choice-review"));
        delete review.page;
    }
};

// As in the other test, the .moc include has to follow because the Q_OBJECT class is defined in
// this .cpp.
VELTARO_TEST_MAIN(TestWisoScreens)
#include "tst_wiso_screens.moc"
