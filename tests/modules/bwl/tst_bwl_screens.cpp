/*
 * Drives the three calculation screens in a running application, through clicks, key presses and
 * direct model access, and compares the model, the visible items and the stored score. One
 * application serves all tests: open() first returns to the root page and then pushes the wanted
 * screen, so a test does not depend on where the previous one stopped. Stored scores do carry over
 * from test to test. QML warnings are collected as well, and each test must end without any. The
 * exam test builds its page by hand, because the mode comes from the scope the page is created in.
 */
#include "support/test_main.h"
#include "app_navigator.h"
#include "modules/bwl/screens/bwl_screens.h"
#include "exam/instructor_exam.h"
#include "providers/locale_provider.h"
#include "screen_registry.h"
#include "services/exercise_score_store.h"
#include "support/app_harness.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"
#include "utils/json_util.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>
#include <nlohmann/json.hpp>

namespace {

// waitFor() runs the event loop until the asynchronous read has finished, so the score can be used
// as a plain value and read again on each round of QTRY_COMPARE.
double storedScore(ExerciseScoreKind kind)
{
    return QCoro::waitFor(ExerciseScoreStore::instance().allPoints()).value(kind);
}

} // namespace

// The three calculation tables and their hub in the real root frame: practice with the
// picker, check, reveal and a wrong answer; an exam task and its review.
class TestBwlScreens : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    // Members are destroyed in reverse order, so the temporary folders declared first outlive both
    // the collector and the application that uses them.
    std::unique_ptr<WarningCollector> m_collector;
    std::unique_ptr<AppHarness> m_app;

    // Looks below the current page, whereas click() gives no starting item and is also used for
    // the buttons of the discard dialogue.
    QQuickItem *item(const QString &name) const { return m_app->findVisual(name, m_app->currentPage()); }
    // The item must exist at the call, but it may still become visible and enabled while the macro
    // waits. A failed check leaves click() alone: the failure is recorded and the calling test
    // runs on to its next check.
    void click(const QString &name)
    {
        QQuickItem *target = m_app->findVisual(name);
        QVERIFY2(target, qPrintable(name));
        QTRY_VERIFY2(target->isVisible() && target->isEnabled(), qPrintable(name));
        QVERIFY(m_app->clickCentre(target));
    }
    // Returns null when the push is refused, the page does not appear, its model is of another
    // type or does not become ready in time, so callers must check the result before they use it.
    template <class Model>
    Model *open(const QString &screen)
    {
        // The depth is read once and counted down, so the loop ends even if a pop takes no effect.
        // From depth 3 it pops twice and leaves the root page.
        for (int depth = m_app->navigatorDepth(); depth > 1; --depth)
            AppNavigator::instance()->pop();
        if (!AppNavigator::instance()->push(screen) || !m_app->waitForPage(screen))
            return nullptr;
        auto *vm = qobject_cast<Model *>(m_app->currentPage()->property("model").value<QObject *>());
        if (!vm || !QTest::qWaitFor([vm] { return vm->ready(); }))
            return nullptr;
        return vm;
    }
    // Does nothing unless the environment variable names a folder, so ordinary runs write no
    // images and no test result depends on one.
    void screenshot(const QString &name) const
    {
        const QString dir = qEnvironmentVariable("VELTARO_SCREENSHOT_DIR");
        if (!dir.isEmpty() && m_app->renderFrame())
            m_app->grab().save(dir + u'/' + name + QStringLiteral(".png"));
    }

private Q_SLOTS:
    // The collector comes first so that it exists while the application loads, and the language is
    // set before the start because the tests compare German texts.
    void initTestCase()
    {
        m_collector = std::make_unique<WarningCollector>();
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        QVERIFY(m_app->waitForPage(QStringLiteral("ModuleSelectionScreen"), 5000));
        m_app->window()->resize(900, 1400);
    }
    void cleanupTestCase() { m_app.reset(); }
    // Clearing before each test keeps warnings from the start-up, or from an earlier test, from
    // being charged to this one.
    void init() { m_collector->clear(); }
    void cleanup() { QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n'))); }

    void hubOpensEveryTable()
    {
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("BwlHubScreen")));
        QVERIFY(m_app->waitForPage(QStringLiteral("BwlHubScreen")));
        screenshot(QStringLiteral("bwl-hub"));
        // Here the three screens are only looked up in the registry; the tests below open each of
        // them.
        for (const char *screen : {"HandelsKalkulationScreen", "DeckungsbeitragScreen", "AbschreibungScreen"})
            QVERIFY2(AppNavigator::instance()->isRegistered(QString::fromLatin1(screen)), screen);
    }

    // Picker, a right table, the reveal before a check, and back to the picker.
    void depreciationInPractice()
    {
        auto *vm = open<AbschreibungScreenModel>(QStringLiteral("AbschreibungScreen"));
        QVERIFY(vm);
        QVERIFY(vm->picking());
        QCOMPARE(item(QStringLiteral("bwlDifficultyXp1"))->property("text").toString(), QStringLiteral("+12 XP"));
        screenshot(QStringLiteral("bwl-picker"));
        click(QStringLiteral("bwlDifficulty1"));
        QTRY_VERIFY(!vm->picking() && vm->hasTask());
        const AbschreibungQuestion q = vm->question();
        QCOMPARE(q.asked.size(), 5);
        for (AfaRow row : q.asked)
            vm->amountField(AfaRowX::name(row))->setText(AbschreibungGenerator::formatValue(row, q.solution));
        click(QStringLiteral("exerciseCheck"));
        // The score is saved asynchronously, hence the waiting comparison. The fixed 1.0 holds
        // because no earlier test in this class answers a depreciation task; a new one placed
        // before it would shift the value.
        QTRY_COMPARE(storedScore(ExerciseScoreKind::abschreibung), 1.0);
        QCOMPARE(vm->resultText(), QStringLiteral("Alle Felder richtig"));
        QCOMPARE(vm->streak(), 1);
        QVERIFY(vm->rows().first().toMap().value("tint").toString() == u"given");
        screenshot(QStringLiteral("bwl-depreciation-right"));
        // The same button checks first and moves on once the task is answered, so the order of the
        // two clicks matters.
        click(QStringLiteral("exerciseCheck"));  // continue
        QTRY_VERIFY(!vm->answered());

        // Revealing before a check ends the new task without an attempt: the streak falls from 1
        // to 0, the fields are filled in, and the score stays at 1.0.
        click(QStringLiteral("exerciseRevealNow"));
        QTRY_VERIFY(vm->answered() && vm->solutionShown());
        QCOMPARE(vm->streak(), 0);
        QVERIFY(vm->resultText().startsWith(QStringLiteral("Alle Felder richtig\n")));
        QCOMPARE(storedScore(ExerciseScoreKind::abschreibung), 1.0);  // nothing recorded
        for (AfaRow row : vm->question().asked)
            QVERIFY(!vm->amountField(AfaRowX::name(row))->text().isEmpty());

        click(QStringLiteral("bwlChangeDifficulty"));
        QTRY_VERIFY(vm->picking());
    }

    // A rate is typed with its decimals and read rounded: "58,4" reaches the checker whole and
    // counts as 58.
    void typedRatioKeepsItsDecimalMark()
    {
        auto *vm = open<DeckungsbeitragScreenModel>(QStringLiteral("DeckungsbeitragScreen"));
        QVERIFY(vm);
        click(QStringLiteral("bwlDifficulty2"));
        QTRY_VERIFY(!vm->picking() && vm->hasTask());
        const DeckungsbeitragQuestion q = vm->question();
        QVERIFY(q.asked.contains(DbRow::dbQuotePercent));
        // The digit after the comma is 4, so rounding always leads back to the expected whole
        // percentage: 58 becomes "58,4" and is read as 58.
        const QString typed = QString::number(q.solution.dbQuotePercent) + QStringLiteral(",4");
        // The click gives the field the focus. The keys are sent to the window and reach whichever
        // item has the focus, so without it nothing would be typed here.
        click(QStringLiteral("bwlField_dbQuotePercent"));
        for (const QChar c : typed)
            QTest::keyClick(m_app->window(), c.toLatin1());
        const QString field = vm->amountField(QStringLiteral("dbQuotePercent"))->text();
        QCOMPARE(field, typed);
        const DbCheckResult r = DeckungsbeitragGenerator::check(q, {{DbRow::dbQuotePercent, field}});
        QCOMPARE(r.correct, 1);
    }

    // A wrong table finishes the task with its corrections: no dialog offers another try the
    // locked fields could not take, "Weiter…" moves on.
    void wrongTradeCalculationStaysDone()
    {
        auto *vm = open<HandelsKalkulationScreenModel>(QStringLiteral("HandelsKalkulationScreen"));
        QVERIFY(vm);
        click(QStringLiteral("bwlDifficulty2"));
        QTRY_VERIFY(vm->hasTask());
        QCOMPARE(vm->question().askedPercents.size(), 1);
        // Nothing has been typed. Blank fields do not block the check, unlike unreadable text: all
        // twelve, eleven amounts and the one percentage of this difficulty, simply count as wrong.
        click(QStringLiteral("exerciseCheck"));
        QTRY_VERIFY(vm->answered());
        QCOMPARE(vm->resultText(), QStringLiteral("0/12 Felder richtig"));
        // The absence of a dialogue cannot be polled for, since such a check would pass at once;
        // the pause gives one the time to appear.
        QTest::qWait(100);
        QVERIFY(!m_app->findVisual(QStringLiteral("exerciseKeepTrying"))
                || !m_app->findVisual(QStringLiteral("exerciseKeepTrying"))->isVisible());
        QVERIFY(!vm->inputsEnabled());
        QCOMPARE(vm->streak(), 0);
        QCOMPARE(vm->rows().at(1).toMap().value("tint").toString(), QStringLiteral("wrong"));
        screenshot(QStringLiteral("bwl-trade-wrong"));
        click(QStringLiteral("exerciseCheck"));  // continue
        QTRY_VERIFY(!vm->answered() && vm->inputsEnabled());
    }

    // A typed amount is not dropped by Escape: the question comes first; without one, and
    // after "Verwerfen", the page goes.
    void escapeAsksBeforeATypedTradeCalculationGoes()
    {
        auto *vm = open<HandelsKalkulationScreenModel>(QStringLiteral("HandelsKalkulationScreen"));
        QVERIFY(vm);
        click(QStringLiteral("bwlDifficulty1"));
        QTRY_VERIFY(vm->hasTask());
        QQuickItem *field = nullptr;
        // Given rows have no field to type in, and which rows are asked depends on the task, so
        // the first visible and enabled field is taken.
        for (const QVariant &row : vm->rows()) {
            QQuickItem *f = item(QStringLiteral("bwlField_") + row.toMap().value("key").toString());
            if (f && f->isVisible() && f->isEnabled()) {
                field = f;
                break;
            }
        }
        QVERIFY(field);
        QVERIFY(m_app->clickCentre(field));
        QTest::keyClick(m_app->window(), '1');
        QTest::keyClick(m_app->window(), '2');
        QTest::keyClick(m_app->window(), Qt::Key_Escape);
        // The item is looked up again on every round because it may not exist before the dialogue
        // opens; after it closes, a missing item and a hidden one are both accepted.
        QTRY_VERIFY(m_app->findVisual(QStringLiteral("discardChangesStay")) && m_app->findVisual(QStringLiteral("discardChangesStay"))->isVisible());
        click(QStringLiteral("discardChangesStay"));
        QTRY_VERIFY(!m_app->findVisual(QStringLiteral("discardChangesStay")) || !m_app->findVisual(QStringLiteral("discardChangesStay"))->isVisible());
        // Depth 2 is the root page plus this screen, which shows that staying did not close it.
        // After discarding, the root alone is left.
        QCOMPARE(m_app->navigatorDepth(), 2);
        QTest::keyClick(m_app->window(), Qt::Key_Escape);
        click(QStringLiteral("discardChangesDiscard"));
        QTRY_COMPARE(m_app->navigatorDepth(), 1);
    }

    // Embedded with a seed: the generator's question of that seed; the answer in the exam
    // format; a review restores it, locked.
    void contributionMarginInExamAndReview()
    {
        QQmlEngine *engine = qmlEngine(m_app->root());
        auto controller = std::make_unique<InstructorExamController>();
        // The scope keeps a plain pointer to the controller, so it is declared after it and
        // destroyed before it. The arguments are the seed and whether this is a review.
        auto scope = std::make_unique<InstructorExamScope>(controller.get(), 42, false);
        QQmlComponent component(engine, *ScreenRegistry::urlOf(QStringLiteral("DeckungsbeitragScreen")));
        // beginCreate() leaves the object unfinished until completeCreate(). The scope as parent
        // and the difficulty must be set in between; set later, they would come after the page has
        // completed its set-up.
        QObject *object = component.beginCreate(engine->rootContext());
        QVERIFY2(object, qPrintable(component.errorString()));
        object->setParent(scope.get());
        object->setProperty("difficulty", QStringLiteral("hard"));
        auto *page = qobject_cast<QQuickItem *>(object);
        page->setParentItem(m_app->window()->contentItem());
        page->setSize(m_app->window()->size());
        // The page is a sibling of the application's own content in the window, and the higher z
        // puts it on top.
        page->setZ(10);
        component.completeCreate();
        auto *vm = qobject_cast<DeckungsbeitragScreenModel *>(page->property("model").value<QObject *>());
        QVERIFY(vm);
        QTRY_VERIFY(vm->ready());
        // The generator must be passed but does not matter: the seed 42 alone fixes the question,
        // and the page has to arrive at the same one.
        SeededRandom unused(0);
        const DeckungsbeitragQuestion expected = DeckungsbeitragGenerator::generate(unused, DeckungsbeitragDifficulty::hard, 42);
        QCOMPARE(vm->question().solution.betriebsergebnis, expected.solution.betriebsergebnis);
        QCOMPARE(vm->mode(), ExerciseScreenModel::Exam);
        const QString key = DbRowX::name(DbRow::stueckdeckungsbeitrag);
        vm->amountField(key)->setText(DeckungsbeitragGenerator::formatValue(DbRow::stueckdeckungsbeitrag,
                                                                            expected.solution.stueckdeckungsbeitrag));
        const nlohmann::ordered_json answer = nlohmann::ordered_json::parse(vm->examAnswer().toStdString());
        QCOMPARE(QString::fromStdString(answer["exerciseKind"].get<std::string>()), QStringLiteral("deckungsbeitrag"));
        QCOMPARE(answer["totalParts"].get<int>(), 8);
        // One of eight fields was filled in, and correctly. The state lists all eight values
        // nevertheless, so a review can also show what was left blank.
        QCOMPARE(answer["correctParts"].get<int>(), 1);
        QCOMPARE(answer["givenState"]["values"].size(), std::size_t(8));
        QVERIFY(!answer["givenState"].contains("revealed"));
        // In an exam the field says at once that its text is no number (that tells nothing of
        // right or wrong); handed in as typed, such a text earns nothing.
        const QString other = DbRowX::name(DbRow::umsatzerloese);
        // The dot is followed by two digits and then a comma, which fits neither thousands groups
        // nor a decimal point, so the text reads as no amount.
        vm->amountField(other)->setText(QStringLiteral("1.25,5"));
        const auto told = [&] { return m_app->findVisual(QStringLiteral("bwlProblem_") + other, page); };
        QTRY_VERIFY(told() && told()->isVisible());
        const nlohmann::ordered_json typed = nlohmann::ordered_json::parse(vm->examAnswer().toStdString());
        QCOMPARE(typed["givenState"]["values"][other.toStdString()].get<std::string>(), std::string("1.25,5"));
        QCOMPARE(typed["correctParts"].get<int>(), 1);
        // Deleting the page also removes it from its parent scope, so the scope does not delete it
        // again. The model pointer must not be used after this until it is set anew below.
        delete page;

        auto reviewScope = std::make_unique<InstructorExamScope>(controller.get(), 42, true);
        QQmlComponent again(engine, *ScreenRegistry::urlOf(QStringLiteral("DeckungsbeitragScreen")));
        object = again.beginCreate(engine->rootContext());
        object->setParent(reviewScope.get());
        object->setProperty("difficulty", QStringLiteral("hard"));
        // The state was taken before the unreadable text was typed, so it holds the one right
        // value. Like the difficulty, it has to be in place before completeCreate().
        object->setProperty("reviewState", json::toVariantMap(answer["givenState"]));
        page = qobject_cast<QQuickItem *>(object);
        page->setParentItem(m_app->window()->contentItem());
        page->setSize(m_app->window()->size());
        page->setZ(10);
        again.completeCreate();
        vm = qobject_cast<DeckungsbeitragScreenModel *>(page->property("model").value<QObject *>());
        QTRY_VERIFY(vm->ready() && vm->hasResult());
        QCOMPARE(vm->mode(), ExerciseScreenModel::Review);
        QVERIFY(!vm->inputsEnabled());
        QCOMPARE(vm->resultText(), QStringLiteral("1/8 richtig"));
        QCOMPARE(vm->rows().at(2).toMap().value("tint").toString(), QStringLiteral("ok"));
        screenshot(QStringLiteral("bwl-margin-review"));
        delete page;
    }

    // A text that reads as no amount is told in its row, and the check scores nothing until
    // it reads; whole amounts typed with their thousands point ("1.125") are right.
    void unreadableAmountIsToldBeforeScoring()
    {
        auto *vm = open<HandelsKalkulationScreenModel>(QStringLiteral("HandelsKalkulationScreen"));
        QVERIFY(vm);
        click(QStringLiteral("bwlDifficulty1"));
        QTRY_VERIFY(vm->hasTask());
        const HandelsKalkulationQuestion q = vm->question();
        const QString first = HandelsRowX::name(q.askedAmounts.first());
        click(QStringLiteral("bwlField_") + first);
        // Two commas make the text unreadable, so its row shows the problem while typing, and the
        // later check is refused as a whole instead of counting the field as wrong.
        for (const char c : {'1', ',', '2', ',', '3'})
            QTest::keyClick(m_app->window(), c);
        QTRY_VERIFY(item(QStringLiteral("bwlProblem_") + first) && item(QStringLiteral("bwlProblem_") + first)->isVisible());
        QCOMPARE(item(QStringLiteral("bwlProblem_") + first)->property("text").toString(),
                 QStringLiteral("Keine Zahl: nur ein Komma, vor den Nachkommastellen (z.\u202FB. 1.234,56)."));
        // The score so far is remembered because other tests use this exercise too; the end of the
        // test then expects exactly one point more.
        const double scored = storedScore(ExerciseScoreKind::handelsKalkulation);
        click(QStringLiteral("exerciseCheck"));
        QTRY_VERIFY(item(QStringLiteral("exerciseCheckRefusal"))->isVisible());
        QVERIFY(vm->checkRefusal().startsWith(QStringLiteral("Nicht geprüft – „1,2,3“: Keine Zahl")));
        QVERIFY(!vm->hasResult() && !vm->answered() && vm->inputsEnabled());
        screenshot(QStringLiteral("bwl-trade-unreadable"));

        for (HandelsRow row : q.askedAmounts) {
            // Two characters go for the blank and the euro sign, then three more for zero cents:
            // "1.125,00 €" becomes "1.125", which must be read as 1125 euros and not as a decimal
            // number. Amounts with cents keep them.
            QString typed = HandelsKalkulationGenerator::formatEuro(q.solution.amountOf(row)).chopped(2);
            if (typed.endsWith(QStringLiteral(",00")))
                typed.chop(3);
            vm->amountField(HandelsRowX::name(row))->setText(typed);
        }
        // Readable texts alone take the refusal and the row's message away, without another check.
        QTRY_VERIFY(!item(QStringLiteral("exerciseCheckRefusal"))->isVisible());
        QVERIFY(!item(QStringLiteral("bwlProblem_") + first)->isVisible());
        click(QStringLiteral("exerciseCheck"));
        QTRY_VERIFY(vm->answered());
        QCOMPARE(vm->resultText(), QStringLiteral("Alle Felder richtig"));
        QTRY_COMPARE(storedScore(ExerciseScoreKind::handelsKalkulation), scored + 1);
    }
};

VELTARO_TEST_MAIN(TestBwlScreens)
#include "tst_bwl_screens.moc"
