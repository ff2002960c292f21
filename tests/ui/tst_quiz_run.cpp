/*
 * Starts the application once, pushes the quiz page with made-up questions and plays it by
 * simulated clicks, then reads what the page and its model show. Coroutine helpers put an awaited
 * outcome into shared memory, which the tests poll while the event loop runs. Qt Test calls the
 * slots in the order of their declaration and they share one application, so a test that opens the
 * quiz page has to leave it again for the next one. The warning collector is shared too: the tests
 * that check it clear it first, and the teardown check sees what came after the last clear. The
 * closing slots need no page and work on the answer comparison and the count field directly.
 */
#include "support/test_main.h"
#include "app_navigator.h"
#include "plugins/cloud_auth/local_auth.h"
#include "plugins/cloud_store/local_paths.h"
#include "plugins/cloud_store/sqlite_document_store.h"
#include "providers/app_l10n.h"
#include "providers/theme_provider.h"
#include "modules/quiz/screens/quiz_screen_launch.h"
#include "modules/quiz/screens/quiz_screen_model.h"
#include "services/cloud/cloud_auth.h"
#include "services/cloud/cloud_services.h"
#include "services/cloud/cloud_store.h"
#include "modules/quiz/services/quiz_duel_run.h"
#include "support/app_harness.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"
#include "widgets/answer_char_diff.h"
#include "widgets/exercise_dialogs.h"
#include "widgets/quiz_question_count_field.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <optional>

namespace {

namespace cloud = veltaro::cloud;

// Three questions of "Netze" for the exam part "Teil 1"; the first answer is the right one.
QVariantList fixtureQuestions()
{
    QVariantList list;
    for (int i = 1; i <= 3; ++i) {
        // The id runs through all the texts, so an answer names its question: i = 2 gives "fx2
        // richtig", "fx2 falsch" and "fx2 auch falsch". tapAnswer() finds tiles by these endings,
        // so a changed ending has to be changed there as well.
        const QString id = QStringLiteral("fx%1").arg(i);
        list.append(QVariantMap{
            {"id", id},
            {"frage", QStringLiteral("Welche Antwort ist bei Frage %1 richtig?").arg(i)},
            {"kategorie", "Netze"},
            {"Pruefung", "Teil 1"},
            {"Loesung", QStringLiteral("Die erste Antwort von %1.").arg(id)},
            {"antworten", QVariantList{QVariantMap{{"text", QString(id + " richtig")}, {"korrekt", true}},
                                       QVariantMap{{"text", QString(id + " falsch")}, {"korrekt", false}},
                                       QVariantMap{{"text", QString(id + " auch falsch")}, {"korrekt", false}}}},
        });
    }
    return list;
}

// The outer optional is filled once the run has ended, the inner one only if it ended with a
// result. A test can thus tell "still open" from "left without a result". The map is taken by
// value and the target by shared pointer because the coroutine outlives the calling expression
// and, after a failed check, perhaps the test function too.
QCoro::Task<void> runInto(QVariantMap properties, std::shared_ptr<std::optional<std::optional<QuizResult>>> out)
{
    out->emplace(co_await QuizScreenLaunch::run(properties));
}

// Sets the flag only after the awaited dialog is done, so a test that polls it sees the closing
// and not the opening. The text is a copy, as the coroutine still exists when the caller's
// statement has ended.
QCoro::Task<void> solutionInto(QQuickItem *page, QString solution, std::shared_ptr<bool> closed)
{
    co_await ExerciseDialogs::showExerciseSolutionDialog(page, solution);
    *closed = true;
}

// An empty optional means the dialog is still undecided. Afterwards it holds true for revealing
// the solution and false for trying on.
QCoro::Task<void> decideInto(QQuickItem *page, std::shared_ptr<std::optional<bool>> out)
{
    out->emplace(co_await ExerciseDialogs::showExerciseWrongDialog(page));
}

// The duel write's outcome: empty on success, else the error's text.
QCoro::Task<QString> duelWrite(QString id, QList<int> answers, int score)
{
    // Turning exceptions into text lets one QCOMPARE check both success and the reason of a
    // refusal. A cloud error is told by the name of its code, another exception by its own
    // message; the handler for the cloud type stands first so that the general one cannot take its
    // place.
    try {
        co_await QuizDuelRun::writeChallengerScore(id, answers, score);
        co_return QString();
    } catch (const cloud::CloudError &e) {
        co_return cloud::CloudError::codeName(e.code());
    } catch (const std::exception &e) {
        co_return QString::fromUtf8(e.what());
    }
}

} // namespace

// The quiz screen in the real application: a category run and an exam simulation to the result
// page, the review sheet and the dialogs, the duel write against the cloud's access rules, and
// the shared widgets of the quiz run.
class TestQuizRunScreen : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    // Members are destroyed in reverse order of declaration: the application goes first, then the
    // collector, then the temporary folders. Keep this order, so that the collector and the
    // folders outlast the application.
    std::unique_ptr<WarningCollector> m_collector;
    std::unique_ptr<AppHarness> m_app;

    // Finds hidden items as well, which is why tests can ask a found item whether it is visible.
    // The result may be null when nothing by that name exists, for instance before a dialog has
    // been built.
    QQuickItem *anyItem(const QString &name) const { return m_app->findVisual(name); }
    // Looked up anew at each call, because the current page changes during a test. The result is
    // null when there is no page or when the page's "model" property holds no QuizScreenModel, so
    // waiting conditions test it before using it.
    QuizScreenModel *quiz() const
    {
        QQuickItem *page = m_app->currentPage();
        return page ? page->property("model").value<QuizScreenModel *>() : nullptr;
    }
    // A missing item and an item without text both give an empty string. Comparing with a
    // non-empty text therefore fails cleanly in both cases instead of using a null pointer.
    QString textOf(const QString &name) const
    {
        QQuickItem *item = anyItem(name);
        return item ? item->property("text").toString() : QString();
    }
    // The item has to exist at the call, but it may still become visible and enabled while the
    // check retries. By default a failed check leaves only this helper: the failure is recorded
    // and the calling test goes on with its next line.
    void click(const QString &name)
    {
        QQuickItem *item = anyItem(name);
        QVERIFY2(item, qPrintable(name));
        QTRY_VERIFY2(item->isVisible() && item->isEnabled(), qPrintable(name));
        QVERIFY(m_app->clickCentre(item));
    }
    // Taps the shown question's right (or a wrong) answer tile.
    void tapAnswer(bool right)
    {
        // Tiles are built anew on every change: let the old ones go before looking for one.
        QVERIFY(m_app->renderFrame());
        // Objects given to deleteLater() stay until their deletion event is delivered. The null
        // receiver means the events of all objects are sent now; otherwise a search for
        // "quizAnswer0" could still meet the tile of the previous question.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(m_app->renderFrame());
        // The tile's number comes from the order in the model, not from the fixture. If the model
        // held "fx2 falsch", "fx2 richtig", "fx2 auch falsch", asking for the right one would
        // click quizAnswer1, and asking for a wrong one would take the first match, quizAnswer0.
        const QVariantList answers = quiz()->answers();
        for (int i = 0; i < answers.size(); ++i) {
            if (answers.at(i).toMap().value("text").toString().endsWith(right ? " richtig" : "falsch")) {
                click(QStringLiteral("quizAnswer%1").arg(i));
                // An answer may end the run at once, as in survival, so the finished phase counts
                // as a reaction too. Waiting here keeps the caller from acting before the tap has
                // been handled.
                QTRY_VERIFY(quiz()->answered() || quiz()->phase() == QuizScreenModel::Finished);
                return;
            }
        }
        QFAIL("no such answer");
    }
    // Saves each view twice, as in quizrun_question_light and quizrun_question_dark. A frame is
    // rendered after each switch so that the picture has the new colours, and the light theme is
    // set again at the end for the steps that follow.
    void shoot(const QString &name)
    {
        for (bool dark : {false, true}) {
            ThemeProvider::instance()->setDarkMode(dark);
            QVERIFY(m_app->renderFrame());
            QVERIFY(m_app->saveShot(QStringLiteral("quizrun_%1_%2").arg(name, dark ? "dark" : "light")));
        }
        ThemeProvider::instance()->setDarkMode(false);
    }
    void expectNoWarnings()
    {
        QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n')));
    }
    // Waits until the quiz page shows its first question.
    void waitForRun()
    {
        QVERIFY(m_app->waitForPage(QStringLiteral("QuizScreen")));
        // The model pointer is tested first because the condition is evaluated repeatedly and may
        // meet a page whose model is not there yet. A running phase alone is not enough: the texts
        // read next need a question.
        QTRY_VERIFY(quiz() && quiz()->phase() == QuizScreenModel::Running && quiz()->hasQuestion());
        QVERIFY(m_app->renderFrame());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The collector exists before the application so that warnings from its start are caught.
        // The language is set before the start as well, since the tests compare German texts
        // literally.
        m_collector = std::make_unique<WarningCollector>();
        AppL10n::setSystemLanguagesOverride(QStringList{QStringLiteral("de-DE")});
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        QVERIFY(AppNavigator::instance()->isRegistered(QStringLiteral("QuizScreen")));
        // The runs start on top of the splash page, whose hand-over is stopped: it would replace
        // whatever page is on top, and this test does not need the main menu.
        QVERIFY(m_app->waitForPage(QStringLiteral("SplashScreen")));
        for (QObject *child : m_app->currentPage()->findChildren<QObject *>()) {
            // The timers are recognised by their class name and stopped through the meta-object,
            // so the test needs no private Qt Quick header for the type of a QML Timer.
            if (QByteArray(child->metaObject()->className()).contains("Timer"))
                QMetaObject::invokeMethod(child, "stop");
        }
    }

    void cleanupTestCase()
    {
        // The application is torn down before the check, so that warnings raised by its
        // destruction count as well. The collector must still exist at that point.
        m_app.reset();
        expectNoWarnings();
    }

    // The screen with no arguments and the shared controls of the run with their defaults.
    void loadsWithDefaults()
    {
        m_collector->clear();
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("QuizScreen")));
        QVERIFY(m_app->waitForPage(QStringLiteral("QuizScreen")));
        // Without arguments it is open which phase the screen reaches, so the test only waits
        // until it has left the starting one. waitForRun() would not fit here, as it insists on a
        // question.
        QTRY_VERIFY(quiz() && quiz()->phase() != QuizScreenModel::Starting);
        QVERIFY(m_app->renderFrame());
        QVERIFY(AppNavigator::instance()->pop());
        QTRY_COMPARE(m_app->currentPage()->objectName(), QStringLiteral("SplashScreen"));
        QQmlEngine *engine = qmlEngine(m_app->root());
        for (const char *file : {"AnswerCharDiffText.qml", "ExerciseWrongDialog.qml", "ExerciseSolutionDialog.qml",
                                 "QuizQuestionCountField.qml"}) {
            QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/Veltaro/widgets/") + QLatin1String(file)));
            // Each object is owned by the unique_ptr and dies at the end of its round, after one
            // rendered frame. The root item's context gives it the same surroundings as the
            // application's own QML.
            std::unique_ptr<QObject> object(component.create(qmlContext(m_app->root())));
            QVERIFY2(object, qPrintable(component.errorString()));
            // Only a visual parent brings an item into the window; it does not take ownership. A
            // root object that is not an item, such as a popup, makes the cast null and goes
            // without a parent.
            if (auto *item = qobject_cast<QQuickItem *>(object.get()))
                item->setParentItem(m_app->root());
            QVERIFY(m_app->renderFrame());
        }
        expectNoWarnings();
    }

    void categoryRunToResultAndReview()
    {
        m_collector->clear();
        auto result = std::make_shared<std::optional<std::optional<QuizResult>>>();
        // The task starts running at the call and reaches the page by itself. The test drops the
        // returned task object and follows the run through the shared result, which stays empty
        // until the page is left.
        runInto(QVariantMap{{"category", "Netze"}, {"questions", fixtureQuestions()}}, result);
        waitForRun();
        QCOMPARE(textOf("quizPosition"), QStringLiteral("Frage 1 von 3"));
        // Next is locked as long as the question has no answer; after the tap below, click() waits
        // for it to become enabled.
        QVERIFY(!anyItem("quizNextButton")->isEnabled());
        QVERIFY(!anyItem("quizCountdown")->isVisible());
        shoot(QStringLiteral("question"));

        tapAnswer(true);
        QTRY_VERIFY(anyItem("quizSolution")->isVisible());
        shoot(QStringLiteral("answered"));
        click(QStringLiteral("quizNextButton"));
        QTRY_COMPARE(textOf("quizPosition"), QStringLiteral("Frage 2 von 3"));
        tapAnswer(false);
        QTRY_VERIFY(quiz()->answered());
        click(QStringLiteral("quizNextButton"));
        // The position counts from 1, so 3 is the last question. From there the run goes on
        // through the finish button instead of the next button.
        QTRY_COMPARE(quiz()->position(), 3);
        tapAnswer(true);
        click(QStringLiteral("quizFinishButton"));

        QTRY_VERIFY(anyItem("quizResultPage")->isVisible());
        QCOMPARE(textOf("resultTotal"), QStringLiteral("Fragen insgesamt: 3"));
        // The taps were right, wrong, right, which makes 2 right and 1 wrong of 3. The same 2 has
        // to come back as the score when the page closes.
        QCOMPARE(textOf("resultCorrect"), QStringLiteral("Richtig beantwortet: 2"));
        QCOMPARE(textOf("resultWrong"), QStringLiteral("Falsch beantwortet: 1"));
        QCOMPARE(textOf("resultSentence"), QStringLiteral("Du hast 2 von 3 Fragen richtig beantwortet!"));
        // The closing sentence comes below the buttons.
        QVERIFY(anyItem("resultShowWrong")->y() < anyItem("resultMainMenu")->y());
        // y() is measured within the parent item, so these comparisons tell the order on screen
        // only while the three items share one parent.
        QVERIFY(anyItem("resultMainMenu")->y() < anyItem("resultSentence")->y());
        shoot(QStringLiteral("result"));

        click(QStringLiteral("resultShowWrong"));
        QTRY_VERIFY(anyItem("reviewList") && anyItem("reviewList")->isVisible());
        // A sheet can count as visible while it is still opening. The pause lets it come to rest
        // before the picture is taken.
        QTest::qWait(300);
        shoot(QStringLiteral("review"));
        click(QStringLiteral("reviewClose"));
        // Closing may either hide the sheet or destroy it, and both count as closed.
        QTRY_VERIFY(!anyItem("reviewList") || !anyItem("reviewList")->isVisible());

        click(QStringLiteral("resultMainMenu"));
        QTRY_VERIFY(result->has_value());
        // The outer value only says that the page was left. The inner one must be present as well
        // here, because the main-menu button hands over a result, unlike going back in the exam
        // test.
        QVERIFY(result->value().has_value());
        QCOMPARE(result->value()->score, 2);
        QCOMPARE(result->value()->answerIndices.size(), 3);
        QTRY_COMPARE(m_app->currentPage()->objectName(), QStringLiteral("SplashScreen"));
        expectNoWarnings();
    }

    void examSimulationToResult()
    {
        m_collector->clear();
        auto result = std::make_shared<std::optional<std::optional<QuizResult>>>();
        runInto(QVariantMap{{"exam", "Teil 1"}, {"questions", fixtureQuestions()}}, result);
        waitForRun();
        // Compared without a retry, so the text is read while the countdown still shows its
        // starting value. A slow step put between waitForRun() and this line could let it tick on.
        QCOMPARE(textOf("quizCountdown"), QStringLiteral("01:30"));
        shoot(QStringLiteral("exam"));
        tapAnswer(true);
        QTRY_COMPARE(quiz()->position(), 2);  // moves on by itself
        // The exam gives no feedback after an answer: the solution stays hidden, and no next or
        // finish button is clicked on the way to the result page.
        QVERIFY(!anyItem("quizSolution")->isVisible());
        tapAnswer(false);
        QTRY_COMPARE(quiz()->position(), 3);
        tapAnswer(true);
        QTRY_VERIFY(anyItem("quizResultPage")->isVisible());
        QCOMPARE(textOf("resultCorrect"), QStringLiteral("Richtig beantwortet: 2"));
        // Back on the result page leaves without a result.
        QMetaObject::invokeMethod(m_app->currentPage(), "goBack");
        QTRY_VERIFY(result->has_value());
        QVERIFY(!result->value().has_value());
        expectNoWarnings();
    }

    // A survival run that ends at its first answer: its own block with the main-menu button
    // above the totals, no wrong-answer line, and no result on leaving.
    void survivalRunToGameOver()
    {
        m_collector->clear();
        auto result = std::make_shared<std::optional<std::optional<QuizResult>>>();
        // The run is started with three questions, so that its end after the first answer comes
        // from the wrong answer and not from a lack of questions.
        runInto(QVariantMap{{"category", "Survival"}, {"questions", fixtureQuestions()}, {"isSurvival", true}}, result);
        waitForRun();
        QCOMPARE(textOf("quizCountdown"), QStringLiteral("00:30"));
        QVERIFY(!anyItem("quizNextButton")->isVisible());
        QVERIFY(!anyItem("quizMainMenuLink")->isVisible());
        tapAnswer(false);
        QTRY_VERIFY(anyItem("quizResultPage")->isVisible());
        QCOMPARE(textOf("resultHeadline"), QStringLiteral("Game Over!"));
        QVERIFY(!anyItem("resultWrong")->isVisible());
        // The usual main-menu button is hidden because the survival block brings its own. Leaving
        // through that one ends the run with an empty inner result.
        QVERIFY(!anyItem("resultMainMenu")->isVisible());
        QQuickItem *leave = anyItem("resultSurvivalMainMenu");
        QVERIFY(leave->isVisible());
        QVERIFY(leave->y() < anyItem("resultTotal")->y());
        shoot(QStringLiteral("survival_result"));
        click(QStringLiteral("resultSurvivalMainMenu"));
        QTRY_VERIFY(result->has_value());
        QVERIFY(!result->value().has_value());
        expectNoWarnings();
    }

    void banDialogAndEmptyPage()
    {
        m_collector->clear();
        QVariantList one = fixtureQuestions().mid(0, 1);
        // Pushed directly instead of through runInto(), as no result is of interest here. With a
        // single question, banning it leaves nothing to show.
        AppNavigator::instance()->push(QStringLiteral("QuizScreen"), {{"questions", one}});
        waitForRun();
        click(QStringLiteral("quizBanButton"));
        QTRY_VERIFY(anyItem("quizBanYes") && anyItem("quizBanYes")->isVisible());
        QTest::qWait(300);
        shoot(QStringLiteral("ban"));
        click(QStringLiteral("quizBanYes"));
        QTRY_VERIFY(anyItem("quizEmpty")->isVisible());
        // Running out of questions must not close the page by itself: it stays with its empty
        // notice until the user goes back.
        QCOMPARE(m_app->currentPage()->objectName(), QStringLiteral("QuizScreen"));
        QMetaObject::invokeMethod(m_app->currentPage(), "goBack");
        QTRY_COMPARE(m_app->currentPage()->objectName(), QStringLiteral("SplashScreen"));
        expectNoWarnings();
    }

    // A challenger who is not signed in cannot write the duel: the page still closes with its
    // result, and the failure shows as a toast.
    void duelAbortQuestionAndRefusedWrite()
    {
        m_collector->clear();
        auto result = std::make_shared<std::optional<std::optional<QuizResult>>>();
        runInto(QVariantMap{{"questions", fixtureQuestions().mid(0, 1)}, {"challengeId", "duel-1"}, {"isDuel", true}}, result);
        waitForRun();
        QVERIFY(!anyItem("quizNextButton")->isVisible());
        // The duel shows the fixture's right answer in first place, as it was given.
        QCOMPARE(quiz()->answers().first().toMap().value("text").toString(), QStringLiteral("fx1 richtig"));
        // Going back during a running duel asks first, whereas on the result page of the exam it
        // leaves at once. Staying must leave the question open, which the tap further down relies
        // on.
        QMetaObject::invokeMethod(m_app->currentPage(), "goBack");
        QTRY_VERIFY(anyItem("quizAbortStay") && anyItem("quizAbortStay")->isVisible());
        QTest::qWait(300);
        shoot(QStringLiteral("abort"));
        click(QStringLiteral("quizAbortStay"));
        QTRY_VERIFY(!anyItem("quizAbortStay") || !anyItem("quizAbortStay")->isVisible());
        tapAnswer(true);
        QTRY_VERIFY(anyItem("quizResultPage")->isVisible());
        QCOMPARE(textOf("resultDuelOpponent"), QStringLiteral("Gegner: Noch nicht fertig"));
        click(QStringLiteral("resultMainMenu"));
        QTRY_VERIFY(result->has_value());
        QCOMPARE(result->value()->score, 1);
        // Toasts of badges unlocked by earlier runs may come first.
        QTRY_COMPARE_WITH_TIMEOUT(textOf("snackBarText"), QuizDuelRun::failureText(QStringLiteral("de")), 20000);
        expectNoWarnings();
    }

    // The challenger's write against the embedded cloud and its access rules.
    void duelWriteRules()
    {
        const QString dir = m_folders.root() + QStringLiteral("/cloud");
        QDir().mkpath(dir);
        // Store and auth share one backend, so a write through the store is judged by the user
        // signed in through auth. The seeded duels and the reading back use that same backend.
        auto backend = std::make_shared<cloud::local::LocalBackend>();
        auto store = std::make_shared<cloud::local::SqliteDocumentStore>(backend);
        auto auth = std::make_shared<cloud::local::LocalAuth>(backend);
        QCoro::waitFor(store->start(cloud::CloudOptions{dir}));
        QCoro::waitFor(auth->start(cloud::CloudOptions{dir}));
        CloudStore::install(store);
        CloudAuth::install(auth);
        const QString opponent = QCoro::waitFor(CloudAuth::instance().createLocalProfile("Bea", "password-1")).uid;
        // The profile created last is the one signed in: the first write below succeeds for Ali
        // without any sign-in. Swapping these two lines would make Bea the caller and have that
        // write refused.
        const QString challenger = QCoro::waitFor(CloudAuth::instance().createLocalProfile("Ali", "password-1")).uid;
        // Puts a duel straight into the engine instead of going through CloudStore, so the
        // starting state does not depend on the writing code under test.
        auto seed = [&](const QString &id, const QString &status) {
            cloud::Map doc{{"challengerUid", challenger}, {"opponentUid", opponent}, {"status", status},
                           {"questionCount", 3}};
            backend->engine().commit({cloud::Write{cloud::Write::Kind::Set, "pvp_challenges/" + id, doc, {}}}, {}, nullptr);
        };
        seed("playing", "challenger_playing");
        seed("waiting", "waiting_for_opponent");

        // All three entries are stored, the -1 included, so the array keeps one place per
        // question.
        QCOMPARE(QCoro::waitFor(duelWrite("playing", {0, -1, 2}, 1)), QString());
        const auto stored = backend->engine().read(cloud::local::parseDocumentPath("pvp_challenges/playing"));
        QCOMPARE(cloud::valueOf(stored.data, "challengerScore").toInt(), 1);
        QCOMPARE(cloud::valueOf(stored.data, "challengerAnswers").toArray().size(), std::size_t(3));

        // Ali is the challenger in this duel too, so only its status can be the reason. The next
        // two cases differ in the identifier: "missing" is well formed but has no document, while
        // the one with slashes is turned down as an identifier.
        QCOMPARE(QCoro::waitFor(duelWrite("waiting", {0}, 1)), QStringLiteral("the duel is no longer the challenger's to play"));
        QCOMPARE(QCoro::waitFor(duelWrite("missing", {0}, 1)), QStringLiteral("duel document missing"));
        QCOMPARE(QCoro::waitFor(duelWrite("../users/x", {0}, 1)), QStringLiteral("not a duel identifier"));

        QCoro::waitFor(CloudAuth::instance().signIn(cloud::Credential::local("Bea", "password-1")));
        // A score of 9 would not fit three questions either, but the message is about the caller.
        // The same write after signing out names the missing sign-in instead.
        QCOMPARE(QCoro::waitFor(duelWrite("playing", {1}, 9)), QStringLiteral("not the challenger of this duel"));

        QCoro::waitFor(CloudAuth::instance().signOut());
        QCOMPARE(QCoro::waitFor(duelWrite("playing", {1}, 9)), QStringLiteral("not signed in"));
        // The installed services are global, so they are removed before the next test runs.
        CloudServices::reset();
    }

    void wrongAnswerDialog()
    {
        m_collector->clear();
        QQuickItem *page = m_app->currentPage();
        auto reveal = std::make_shared<std::optional<bool>>();
        decideInto(page, reveal);
        QTRY_VERIFY(anyItem("exerciseRevealSolution") && anyItem("exerciseRevealSolution")->isVisible());
        QTest::qWait(250);
        shoot(QStringLiteral("wrong_dialog"));
        click(QStringLiteral("exerciseRevealSolution"));
        QTRY_COMPARE(*reveal, std::optional<bool>(true));

        auto dismissed = std::make_shared<std::optional<bool>>();
        decideInto(page, dismissed);
        QTRY_VERIFY(anyItem("exerciseKeepTrying") && anyItem("exerciseKeepTrying")->isVisible());
        QTest::qWait(250);
        // A click outside the dialog closes it and counts as trying on, so the outcome is false
        // and not an optional left empty.
        QTest::mouseClick(m_app->window(), Qt::LeftButton, {}, QPoint(5, 5));  // beside the dialog
        QTRY_COMPARE(*dismissed, std::optional<bool>(false));

        // By keys: the dialog opens with them on "Weiter versuchen", so Enter keeps trying; Tab
        // and Enter reveal the solution.
        for (const bool revealByKeys : {false, true}) {
            auto byKeys = std::make_shared<std::optional<bool>>();
            decideInto(page, byKeys);
            // Waits for the focus rather than for visibility, since a key press goes to whatever
            // holds the focus. Sent too early, Enter would miss the button.
            QTRY_VERIFY(anyItem("exerciseKeepTrying") && anyItem("exerciseKeepTrying")->hasActiveFocus());
            if (revealByKeys)
                QTest::keyClick(m_app->window(), Qt::Key_Tab);
            QTest::keyClick(m_app->window(), Qt::Key_Return);
            QTRY_COMPARE(*byKeys, std::optional<bool>(revealByKeys));
        }

        auto closed = std::make_shared<bool>(false);
        QString longSolution;
        // Forty lines make the text long; the OK button must still be within reach of a real
        // click.
        for (int i = 1; i <= 40; ++i)
            longSolution += QStringLiteral("Zeile %1: fe80::1/64\n").arg(i);
        solutionInto(page, longSolution, closed);
        QTRY_VERIFY(anyItem("exerciseSolutionOk") && anyItem("exerciseSolutionOk")->isVisible());
        QTest::qWait(250);
        shoot(QStringLiteral("solution_dialog"));
        click(QStringLiteral("exerciseSolutionOk"));
        QTRY_VERIFY(*closed);

        auto gone = std::make_shared<std::optional<bool>>();
        // Without a page there is nothing to open the dialog on. The outcome must be there as soon
        // as the call returns, as the comparison does not wait, and it is false.
        decideInto(nullptr, gone);
        QCOMPARE(*gone, std::optional<bool>(false));
        expectNoWarnings();
    }

    void charDiff_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("solution");
        QTest::addColumn<QString>("marks");  // per character: + right, - wrong, . not compared
        QTest::newRow("case is ignored") << "fe80::1" << "FE80::1" << "++++..+";
        QTest::newRow("one wrong digit") << "fe81::1" << "fe80::1" << "+++-..+";
        // Characters that are not compared take up no place: the answer counts as f e 8 0 0 1 and
        // the solution as f e 8 0 1. The second 0 therefore meets the 1 and is wrong, and the
        // final 1 has no partner left and is wrong too.
        QTest::newRow("shifted and surplus") << "fe80:0:1" << "fe80::1" << "++++.-.-";
        QTest::newRow("umlaut never marked") << "ä1" << "b2" << ".-";
        // The emoji is two QChars but gets one mark and takes no place, so b still meets b. The
        // literal is split before "b" because a hexadecimal escape would otherwise swallow it as
        // one more digit.
        QTest::newRow("surrogate pair is one character") << QString::fromUtf8("a\xF0\x9F\x98\x80" "b") << "ab" << "+.+";
    }
    void charDiff()
    {
        QFETCH(QString, answer);
        QFETCH(QString, solution);
        QFETCH(QString, marks);
        QString got;
        for (const std::optional<bool> &flag : AnswerCharDiff::flags(answer, solution))
            got += !flag ? u'.' : *flag ? u'+' : u'-';
        QCOMPARE(got, marks);
        // One span per character, counted by the marks and not by QString length: the emoji row
        // has three spans although its answer is four QChars long.
        QCOMPARE(AnswerCharDiff::spans(answer, solution).size(), marks.size());
    }

    void charDiffTextEscapesAndDashesBlank()
    {
        AnswerCharDiffModel model;
        model.setAnswer(QStringLiteral("   "));
        QVERIFY(model.blank());
        model.setAnswer(QStringLiteral("<b>1"));
        // The answer holds b and 1 as comparable characters, the solution b and 2. The 1 is thus
        // the wrong one and must stand alone in a heavy span, while the typed angle brackets may
        // appear only as escaped text.
        model.setSolution(QStringLiteral("b2"));
        QVERIFY(!model.blank());
        QVERIFY(model.richText().contains(QStringLiteral("&lt;")));
        QVERIFY(!model.richText().contains(QStringLiteral("<b>")));
        QVERIFY(model.richText().contains(QStringLiteral("font-weight:900\">1<")));
    }

    void questionCountField()
    {
        QuizQuestionCountFieldModel field;
        QSignalSpy reports(&field, &QuizQuestionCountFieldModel::change);
        field.setMax(30);
        field.setValue(12);
        QTRY_COMPARE(field.controller()->text(), QStringLiteral("12"));

        // Typing 0 reports 1 and keeps the text until the focus leaves.
        field.setProperty("focused", true);
        // Setting the text and then calling edited() stands in for typing into the field. The
        // order matters, because the model should find the new text in its controller when the
        // edit is reported.
        field.controller()->setText(QStringLiteral("0"));
        field.edited(QStringLiteral("0"));
        QCOMPARE(reports.takeFirst().at(0).toInt(), 1);
        QCOMPARE(field.controller()->text(), QStringLiteral("0"));
        field.setProperty("focused", false);
        field.commit();
        QCOMPARE(field.controller()->text(), QStringLiteral("1"));
        reports.clear();

        // A cleared input returns to the value without a report.
        field.controller()->setText(QString());
        field.edited(QString());
        field.commit();
        // The value is still 12: the field only reports changes, and the test, in the role of the
        // parent, never took over the reported 1.
        QCOMPARE(field.controller()->text(), QStringLiteral("12"));
        QVERIFY(reports.isEmpty());

        // Typing past the maximum reports the maximum; the text stays as typed.
        field.setProperty("focused", true);
        field.controller()->setText(QStringLiteral("9999"));
        field.edited(QStringLiteral("9999"));
        QCOMPARE(reports.takeFirst().at(0).toInt(), 30);
        QCOMPARE(field.controller()->text(), QStringLiteral("9999"));
        field.setProperty("focused", false);
        field.controller()->setText(QStringLiteral("12"));

        // The parent lowers the maximum: the text follows at once, nothing is reported.
        field.setValue(20);
        // The value 20 is cut to the new maximum, so the text becomes 8. No report follows,
        // because the change came from the parent and not from the user.
        field.setMax(8);
        QCOMPARE(field.controller()->text(), QStringLiteral("8"));
        QVERIFY(reports.isEmpty());

        // An empty selection.
        field.setMax(0);
        // With nothing to choose from, the lower limit of 1 gives way and 0 is shown. A negative
        // maximum is treated like 0.
        QCOMPARE(field.controller()->text(), QStringLiteral("0"));
        QCOMPARE(field.shownMax(), 0);
        field.setMax(-3);
        QCOMPARE(field.shownMax(), 0);
    }
};

VELTARO_TEST_MAIN(TestQuizRunScreen)
#include "tst_quiz_run.moc"
