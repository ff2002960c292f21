/*
 * Runs exercise screens in a started application and compares what the page shows with the screen
 * model and the stored scores. A sum of two digits, defined here, covers the shared base with a
 * score kind that is stored; the quiz drill runs on a fixed pool put into the question bank after
 * the start. Practice tests reach a screen through open(), while exam and review tests build the
 * page themselves with embed() and keep it in an Embedded. The application and the score store
 * live through the whole run, so points written by one test are still there in the next.
 */
#include "support/test_main.h"
#include "app_navigator.h"
#include "exam/instructor_exam.h"
#include "modules/netzwerk/screens/quiz_drill_exercise_screen.h"
#include "providers/locale_provider.h"
#include "screen_registry.h"
#include "screens/exercise/exercise_screen_model.h"
#include "services/exercise_score_store.h"
#include "services/player_xp_store.h"
#include "services/quiz_question_bank.h"
#include "support/app_harness.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"
#include "utils/json_util.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QPointer>
#include <QTest>
#include <QtQml/qqml.h>

#include <memory>
#include <nlohmann/json.hpp>

namespace {

// The smallest exercise on the base: the sum of two digits, under the score kind "parity".
class SumExercise : public ExerciseScreenModel {
    Q_OBJECT
    Q_PROPERTY(QString answer READ answer WRITE setAnswer NOTIFY answerChanged)
public:
    // The sum writes its points to the parity kind, which is why the drill test leaves that kind
    // out when it checks that nothing was stored.
    explicit SumExercise(QObject *parent = nullptr)
        : ExerciseScreenModel({QStringLiteral("sum"), ExerciseScoreKind::parity}, parent)
    {
    }
    QString answer() const { return m_answer; }
    // Stores the text first and reports the edit last, so whatever the base does on an edit sees
    // the new answer. There is no comparison with the old text: setting the same answer again
    // counts as an edit too.
    void setAnswer(const QString &answer)
    {
        m_answer = answer;
        Q_EMIT answerChanged();
        inputsEdited();
    }
    QString sum() const { return QString::number(m_a + m_b); }

Q_SIGNALS:
    void answerChanged();

protected:
    // Both digits come from the generator passed in and nothing else, so equal seeds give equal
    // tasks. The answer is cleared directly and not through setAnswer(), so drawing a task is not
    // reported as an edit.
    void generateTask(SeededRandom &random) override
    {
        m_a = int(random.nextInt(10));
        m_b = int(random.nextInt(10));
        m_answer.clear();
    }
    // Compares text, not numbers: for 3 + 4 the answer "7" is right, while "07" and " 7" are
    // wrong. An empty answer is wrong for every task, since the smallest sum still reads "0".
    ExerciseVerdict checkAnswer() const override
    {
        const bool ok = m_answer == sum();
        // The second value is the text that the practice test later reads from the result banner.
        return {ok, ok ? QStringLiteral("Richtig") : QStringLiteral("Noch nicht"), m_answer, {}, {}, {ok}, {}, {}};
    }
    // Must use the same key as restoreAnswer(), or a collected answer would come back empty.
    QVariantMap collectAnswer() const override { return {{QStringLiteral("sum"), m_answer}}; }
    void restoreAnswer(const QVariantMap &state) override { m_answer = state.value(QStringLiteral("sum")).toString(); }
    // Writes the field directly, without inputsEdited(), so filling in the solution is no edit
    // that could remove the verdict. The returned line is what the solution dialog shows, for
    // example "3 + 4 = 7"; the practice test relies on it ending in " = " and the sum.
    QString applySolution() override
    {
        m_answer = sum();
        return QStringLiteral("%1 + %2 = %3").arg(m_a).arg(m_b).arg(sum());
    }

private:
    int m_a = 0;
    int m_b = 0;
    QString m_answer;
};

// Eight drill questions of one network hub category; the first answer is the right one.
QList<QuestionPtr> drillPool()
{
    // The pool is larger than the round of five the drill test expects. The ids h0 to h7 go into
    // the question texts, so a text identifies its question when two rounds are compared.
    QList<QuestionPtr> pool;
    for (int i = 0; i < 8; ++i) {
        auto q = std::make_shared<Question>();
        q->id = QStringLiteral("h%1").arg(i);
        q->kategorie = QStringLiteral("Hardware");
        q->frage = QStringLiteral("Frage ") + q->id;
        q->pruefung = QStringLiteral("Teil 1");
        // The right text carries the id and differs from question to question, while the wrong one
        // is the same everywhere. Tests can therefore tick a wrong answer, or look for one,
        // without knowing which question is on the card.
        q->antworten = {Answer{QStringLiteral("richtig ") + q->id, true}, Answer{QStringLiteral("falsch"), false}};
        pool.append(q);
    }
    return pool;
}

// Takes the first answer of the card, so it depends on drillPool() putting the right one first and
// on the card keeping that order. The card must have at least one answer, because first() may not
// be called on an empty list.
QString rightAnswerOf(const QVariant &card)
{
    return card.toMap().value("answers").toList().first().toMap().value("text").toString();
}

// Gives one entry per card in card order, with an empty string where nothing is ticked, so the
// index in the result is the index of the card.
QStringList ticked(const QuizDrillExerciseScreenModel *vm)
{
    QStringList out;
    for (const QVariant &card : vm->cards()) {
        QString pick;
        for (const QVariant &answer : card.toMap().value("answers").toList()) {
            if (answer.toMap().value("ticked").toBool())
                pick = answer.toMap().value("text").toString();
        }
        out.append(pick);
    }
    return out;
}

// The tests meet three states here: "open" before a check or after an edit, and "right" or "wrong"
// after a check.
QStringList cardStates(const QuizDrillExerciseScreenModel *vm)
{
    QStringList out;
    for (const QVariant &card : vm->cards())
        out.append(card.toMap().value("state").toString());
    return out;
}

// The store answers asynchronously; waitFor() runs the event loop until the points are there. A
// kind that is missing from the result reads as 0.
double storedScore(ExerciseScoreKind kind)
{
    return QCoro::waitFor(ExerciseScoreStore::instance().allPoints()).value(kind);
}

// A screen inside an exam's task page: owned by the scope, shown over the navigator.
struct Embedded {
    // Declared before the scope, which is built on a raw pointer to it: members are destroyed in
    // reverse order, so the scope goes first and the controller outlives it.
    std::unique_ptr<InstructorExamController> controller = std::make_unique<InstructorExamController>();
    std::unique_ptr<InstructorExamScope> scope;
    // Not owned here: embed() makes the page a child of the scope, which deletes it.
    QQuickItem *page = nullptr;
    // Null before embed() has set the page, and also when the page's model is of another type.
    // That lets embed() poll it while waiting.
    QuizDrillExerciseScreenModel *vm() const
    {
        return page ? page->property("model").value<QuizDrillExerciseScreenModel *>() : nullptr;
    }
};

} // namespace

// The exercise base and frame, on the network hub's quiz drill and on a minimal exercise:
// practice with its counters, stores and dialogs, an exam with its seed and answer collector,
// and a review that restores and locks.
class TestExerciseScreens : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    // Holds the QML files behind the registered pages. It is declared before the harness, so the
    // files exist for as long as the application may load them.
    QTemporaryDir m_pages;
    std::unique_ptr<WarningCollector> m_collector;
    std::unique_ptr<AppHarness> m_app;

    // Looks the item up anew at every call, since dialogs and their buttons come and go. The
    // result is null when no item has the name, which the tests also use to check that a dialog is
    // gone.
    QQuickItem *item(const QString &name) const { return m_app->findVisual(name); }
    QQuickItem *inPage(QQuickItem *page, const QString &name) const { return m_app->findVisual(name, page); }
    // Waits until the item can take a click, then clicks its centre. A failed check inside returns
    // from this helper alone; the test that called it runs on to its own next check.
    void click(const QString &name)
    {
        QQuickItem *target = item(name);
        QVERIFY2(target, qPrintable(name));
        QTRY_VERIFY2(target->isVisible() && target->isEnabled(), qPrintable(name));
        QVERIFY(m_app->clickCentre(target));
    }
    // Brings the navigator back to its root, pushes the screen and hands out its model once that
    // is ready. Failures come back as null, because QVERIFY returns without a value and cannot be
    // used in a function that returns one; callers check the pointer themselves.
    template <class Model>
    Model *open(const QString &screen)
    {
        // The depth is read once and counted down: at depth 3 the loop pops at 3 and at 2, and the
        // root page stays.
        for (int depth = m_app->navigatorDepth(); depth > 1; --depth)
            AppNavigator::instance()->pop();
        if (!AppNavigator::instance()->push(screen) || !m_app->waitForPage(screen))
            return nullptr;
        auto *vm = m_app->currentPage()->property("model").value<Model *>();
        if (!vm || !QTest::qWaitFor([vm] { return vm->ready(); }))
            return nullptr;
        return vm;
    }
    // Writes the QML into the temporary folder and registers its file URL under the screen name.
    // It has to run before the first navigation to that name.
    void registerPage(const QString &name, const QByteArray &qml)
    {
        const QString path = m_pages.filePath(name + QStringLiteral(".qml"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(qml);
        // Closed before the URL is registered, so the buffered text is on disk when the engine
        // reads the file.
        file.close();
        ScreenRegistry::registerScreenUrl(name, QUrl::fromLocalFile(path));
    }
    // Does nothing unless the environment variable names a folder; an ordinary run renders no
    // picture here.
    void screenshot(const QString &name)
    {
        const QString dir = qEnvironmentVariable("VELTARO_SCREENSHOT_DIR");
        if (!dir.isEmpty() && m_app->renderFrame())
            m_app->grab().save(dir + u'/' + name + QStringLiteral(".png"));
    }
    // Builds the drill inside a fresh scope, as an exam's task page does.
    void embed(Embedded &e, int seed, bool review, const QVariantMap &reviewState = {}, bool reveal = false)
    {
        // The review flag decides the mode the model reports later: false gives Exam, true gives
        // Review. The scope must exist before the page, which is made its child below.
        e.scope = std::make_unique<InstructorExamScope>(e.controller.get(), seed, review);
        QQmlEngine *engine = qmlEngine(m_app->root());
        QQmlComponent component(engine, *ScreenRegistry::urlOf(QStringLiteral("QuizDrillExerciseScreen")));
        // beginCreate() stops before the component is completed, so the parent, the review
        // properties and the size set below are in place when completion handlers run. With
        // create() they would come too late for those handlers.
        QObject *object = component.beginCreate(engine->rootContext());
        QVERIFY2(object, qPrintable(component.errorString()));
        object->setParent(e.scope.get());
        object->setProperty("reviewState", reviewState);
        object->setProperty("reviewRevealSolution", reveal);
        e.page = qobject_cast<QQuickItem *>(object);
        // The visual parent is separate from the QObject parent above: the scope owns the page,
        // the window's content item draws it. The page is in no layout, so its size is set by
        // hand, and the z value lifts it over the navigator.
        e.page->setParentItem(m_app->window()->contentItem());
        e.page->setSize(m_app->window()->size());
        e.page->setZ(10);
        component.completeCreate();
        QTRY_VERIFY(e.vm() && e.vm()->ready());
        QVERIFY(m_app->renderFrame());
    }

private Q_SLOTS:
    // The order matters: the QML type and both pages are registered and the language is set before
    // the application starts, since the start waits for the menu page and the tests compare German
    // texts.
    void initTestCase()
    {
        m_collector = std::make_unique<WarningCollector>();
        qmlRegisterType<SumExercise>("VeltaroTest", 1, 0, "SumExercise");
        // A bare page takes the name of the menu, so the application comes up on it without
        // loading the real one.
        registerPage(QStringLiteral("ModuleSelectionScreen"),
                     "import QtQuick\nimport QtQuick.Controls\nPage { objectName: \"ModuleSelectionScreen\" }\n");
        registerPage(QStringLiteral("SumExerciseScreen"),
                     "import QtQuick\nimport Veltaro\nimport VeltaroTest\n"
                     "ExerciseFrame { objectName: \"SumExerciseScreen\"; title: \"Summe\"; model: vm\n"
                     "  SumExercise { id: vm } }\n");
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        QVERIFY(m_app->waitForPage(QStringLiteral("ModuleSelectionScreen"), 5000));
        // After the start, which hands the real catalogue to the bank.
        QuizQuestionBank::setQuestions(drillPool());
        m_app->window()->resize(1280, 1400);  // room for a whole round
    }
    void cleanupTestCase() { m_app.reset(); }
    // Drops warnings from the start and from earlier tests, so cleanup() holds each test to its
    // own.
    void init() { m_collector->clear(); }
    void cleanup() { QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n'))); }

    // Right answers count up the streak and are stored with it; a wrong one costs half a point,
    // keeps the best streak and offers the solution, which fills the field and opens the
    // solution dialog while the banner stays red.
    void practiceReportsToTheStores()
    {
        // The exact scores below assume that parity starts at 0. Qt Test runs the slots in the
        // order they are declared, so this test has to stay ahead of others that check a sum.
        auto *vm = open<SumExercise>(QStringLiteral("SumExerciseScreen"));
        QVERIFY(vm);
        QCOMPARE(vm->mode(), ExerciseScreenModel::Practice);
        // Experience points are compared for growth only; how many a round earns is not fixed
        // here.
        const qint64 xpBefore = PlayerXpStore::instance().total();
        for (int round = 1; round <= 2; ++round) {
            vm->setAnswer(vm->sum());
            click(QStringLiteral("exerciseCheck"));
            // The check stores its points asynchronously, so this line waits; the counters after
            // it are already up to date and are compared directly.
            QTRY_COMPARE(storedScore(ExerciseScoreKind::parity), double(round));
            QCOMPARE(vm->streak(), round);
            QCOMPARE(vm->solved(), round);
            QVERIFY(vm->answered() && !vm->inputsEnabled());
            QVERIFY(!item(QStringLiteral("exerciseNewTask"))->isEnabled());
            QCOMPARE(item(QStringLiteral("exerciseCheck"))->property("text").toString(), QStringLiteral("Weiter…"));
            QCOMPARE(item(QStringLiteral("exerciseStreak"))->property("text").toString(), QStringLiteral("Serie: %1").arg(round));
            screenshot(QStringLiteral("sum-right"));
            click(QStringLiteral("exerciseCheck"));  // continue
            QTRY_VERIFY(!vm->answered() && !vm->hasResult());
        }
        QCOMPARE(ExerciseStreakStore::best(ExerciseStreakKind::parity), 2);
        QVERIFY(PlayerXpStore::instance().total() > xpBefore);

        // No sum reads "x", so this is wrong whatever the digits are. The score goes from 2 to 1.5
        // and the streak from 2 to 0.
        vm->setAnswer(QStringLiteral("x"));
        click(QStringLiteral("exerciseCheck"));
        QTRY_VERIFY(item(QStringLiteral("exerciseRevealSolution")) && item(QStringLiteral("exerciseRevealSolution"))->isVisible());
        QCOMPARE(storedScore(ExerciseScoreKind::parity), 1.5);
        QCOMPARE(vm->streak(), 0);
        QCOMPARE(item(QStringLiteral("exerciseResult"))->property("text").toString(), QStringLiteral("Noch nicht"));
        click(QStringLiteral("exerciseRevealSolution"));
        QTRY_VERIFY(item(QStringLiteral("exerciseSolutionText")) && item(QStringLiteral("exerciseSolutionText"))->isVisible());
        QVERIFY(item(QStringLiteral("exerciseSolutionText"))->property("text").toString().endsWith(u" = " + vm->sum()));
        QCOMPARE(vm->answer(), vm->sum());
        // The field now holds the right sum, yet the verdict stays wrong: it belongs to the answer
        // that was checked, not to the solution filled in.
        QVERIFY(vm->answered() && vm->solutionShown() && vm->hasResult() && !vm->resultOk());
        click(QStringLiteral("exerciseSolutionOk"));
        QTRY_VERIFY(!item(QStringLiteral("exerciseSolutionText")));
        // Showing the solution costs no further points and leaves the best streak at 2.
        QCOMPARE(storedScore(ExerciseScoreKind::parity), 1.5);
        QCOMPARE(ExerciseStreakStore::best(ExerciseStreakKind::parity), 2);
    }

    // Keeping on trying after a wrong check leaves the task, so a new one can be drawn, before
    // and after an edit.
    void newTaskAfterKeepTrying()
    {
        auto *vm = open<SumExercise>(QStringLiteral("SumExerciseScreen"));
        QVERIFY(vm);
        // The first pass asks for a new task while the result is still shown, the second after an
        // edit. The second pass works on the task drawn by the first.
        for (bool edit : {false, true}) {
            vm->setAnswer(QStringLiteral("x"));
            click(QStringLiteral("exerciseCheck"));
            QTRY_VERIFY(item(QStringLiteral("exerciseKeepTrying")) && item(QStringLiteral("exerciseKeepTrying"))->isVisible());
            QVERIFY(!item(QStringLiteral("exerciseNewTask"))->isEnabled());
            click(QStringLiteral("exerciseKeepTrying"));
            QTRY_VERIFY(item(QStringLiteral("exerciseNewTask"))->isEnabled());
            if (edit)
                vm->setAnswer(QStringLiteral("y"));
            QVERIFY(item(QStringLiteral("exerciseNewTask"))->isEnabled());
            click(QStringLiteral("exerciseNewTask"));
            // The open answer is asked for before the new task replaces it.
            QObject *question = nullptr;
            // The dialog is searched as a QObject child of the page. The assignment stands inside
            // the condition so that every retry searches again, as the dialog may not exist yet at
            // the first try.
            QTRY_VERIFY((question = m_app->currentPage()->findChild<QObject *>(QStringLiteral("discardChangesDialog")))
                        && question->property("opened").toBool());
            QVERIFY(!vm->answer().isEmpty());
            QQuickItem *discard = question->findChild<QQuickItem *>(QStringLiteral("discardChangesDiscard"));
            QVERIFY(discard);
            // The guarded pointer turns null when the dialog is destroyed. Waiting for that at the
            // end of the pass keeps the next one from finding the old dialog.
            QPointer<QObject> asked(question);
            QVERIFY(QMetaObject::invokeMethod(discard, "clicked"));
            QTRY_VERIFY(vm->answer().isEmpty() && !vm->hasResult());
            QTRY_VERIFY(!asked);
        }
    }

    // The drill: a wrong round opens the wrong-answer dialog; keeping on trying leaves the
    // inputs open and an edit removes the result; a round is right only when every card is;
    // the solution ticks every right answer under the marks of the check. Nothing is stored.
    void drillInPractice()
    {
        auto *vm = open<QuizDrillExerciseScreenModel>(QStringLiteral("QuizDrillExerciseScreen"));
        QVERIFY(vm);
        QCOMPARE(vm->questionCount(), 5);

        // Checked with nothing ticked: an empty card counts as wrong, so the banner reads 0 of 5
        // and all five cards are marked.
        click(QStringLiteral("exerciseCheck"));
        QTRY_VERIFY(item(QStringLiteral("exerciseKeepTrying")) && item(QStringLiteral("exerciseKeepTrying"))->isVisible());
        QCOMPARE(item(QStringLiteral("exerciseResult"))->property("text").toString(), QStringLiteral("0 / 5 richtig"));
        click(QStringLiteral("exerciseKeepTrying"));
        QTRY_VERIFY(!item(QStringLiteral("exerciseKeepTrying")));
        QTRY_VERIFY(vm->canRefresh());  // the dialog has closed: a check is taken again
        QVERIFY(vm->inputsEnabled() && vm->hasResult());
        QCOMPARE(cardStates(vm), QStringList(5, QStringLiteral("wrong")));

        // The round stays the same until the next one is asked for, so this copy also serves for
        // the fifth card further down. The loop stops one short and ticks cards 0 to 3.
        const QVariantList cards = vm->cards();
        for (int i = 0; i < cards.size() - 1; ++i)
            vm->choose(i, rightAnswerOf(cards.at(i)));
        QVERIFY(!vm->hasResult());
        // One edit reopens every card, including the last, which was not touched.
        QCOMPARE(cardStates(vm), QStringList(5, QStringLiteral("open")));
        vm->check();  // four of five: still wrong
        QTRY_VERIFY(item(QStringLiteral("exerciseKeepTrying")));
        QVERIFY(!vm->resultOk());
        QCOMPARE(vm->resultText(), QStringLiteral("4 / 5 richtig"));
        click(QStringLiteral("exerciseKeepTrying"));
        QTRY_VERIFY(!item(QStringLiteral("exerciseKeepTrying")));
        QTRY_VERIFY(vm->canRefresh());  // the dialog has closed: a check is taken again
        vm->choose(4, rightAnswerOf(cards.at(4)));
        click(QStringLiteral("exerciseCheck"));
        QTRY_VERIFY(vm->answered());
        QVERIFY(vm->resultOk());
        QCOMPARE(vm->solved(), 1);
        QCOMPARE(item(QStringLiteral("exerciseCheck"))->property("text").toString(), QStringLiteral("Nächste Runde"));
        vm->choose(0, QStringLiteral("falsch"));  // locked once answered
        QCOMPARE(ticked(vm).first(), rightAnswerOf(cards.at(0)));

        click(QStringLiteral("exerciseCheck"));  // next round
        QTRY_VERIFY(!vm->answered());
        // Only the first card of the new round is ticked, which fixes the marks expected below:
        // one right, four wrong.
        vm->choose(0, rightAnswerOf(vm->cards().at(0)));
        click(QStringLiteral("exerciseCheck"));
        QTRY_VERIFY(item(QStringLiteral("exerciseRevealSolution")));
        click(QStringLiteral("exerciseRevealSolution"));
        QTRY_VERIFY(vm->solutionShown());
        QVERIFY(!item(QStringLiteral("exerciseSolutionText")));  // the cards show the solutions
        QStringList rights;
        for (const QVariant &card : vm->cards())
            rights.append(rightAnswerOf(card));
        // All five right answers are ticked now, though the marks checked next still show the
        // round as it was given.
        QCOMPARE(ticked(vm), rights);
        screenshot(QStringLiteral("drill-solution"));
        QCOMPARE(cardStates(vm), (QStringList{"right", "wrong", "wrong", "wrong", "wrong"}));
        QVERIFY(vm->cards().at(1).toMap().value("solution").toString().startsWith(u"Lösung: "));
        QCOMPARE(vm->streak(), 0);

        // Goes through all kinds, so points booked under a wrong kind would be noticed too.
        for (ExerciseScoreKind kind : ExerciseKinds::allScoreKinds()) {
            if (kind != ExerciseScoreKind::parity)
                QCOMPARE(storedScore(kind), 0.0);
        }
        QVERIFY(AppNavigator::instance()->pop());
    }

    // Inside an exam the same seed gives the same round, there is no app bar, button or
    // feedback, and the controller collects the ticked answers at any time.
    void drillInExam()
    {
        Embedded first;
        embed(first, 42, false);
        QCOMPARE(first.vm()->mode(), ExerciseScreenModel::Exam);
        QVERIFY(!inPage(first.page, QStringLiteral("exerciseCheck"))->isVisible());
        QVERIFY(!inPage(first.page, QStringLiteral("exerciseNewTask"))->isVisible());
        QVERIFY(!inPage(first.page, QStringLiteral("exerciseCounters"))->isVisible());
        QCOMPARE(first.page->property("header").value<QQuickItem *>()->isVisible(), false);
        screenshot(QStringLiteral("drill-exam"));

        // Taken before anything is ticked: the controller still delivers a complete answer, with 5
        // parts, not ok, and a dash as the given text.
        const QString empty = first.controller->take();
        QCOMPARE(instructorParseExerciseKind(empty), QStringLiteral("quizDrill"));
        std::optional<nlohmann::ordered_json> answer = json::parse(empty.toUtf8());
        // The fallback is true, so a missing "ok" field fails the comparison instead of passing as
        // false.
        QCOMPARE(json::getBool(*answer, "ok", true), false);
        QCOMPARE(json::getString(*answer, "given"), QString(QChar(0x2014)));
        QCOMPARE(json::getInt(*answer, "totalParts"), 5);

        const QVariantList cards = first.vm()->cards();
        for (int i = 0; i < cards.size(); ++i)
            first.vm()->choose(i, rightAnswerOf(cards.at(i)));
        // In an exam a check must show nothing, even with all five cards right: no result, and
        // every card still open.
        first.vm()->check();
        QVERIFY(!first.vm()->hasResult());
        QCOMPARE(cardStates(first.vm()), QStringList(5, QStringLiteral("open")));
        answer = json::parse(first.controller->take().toUtf8());
        QCOMPARE(json::getBool(*answer, "ok"), true);
        QCOMPARE(json::getInt(*answer, "correctParts"), 5);
        QCOMPARE(json::toVariantMap(json::getObject(*answer, "givenState")).value("chosen").toMap().size(), 5);

        // Has a controller and a scope of its own, so the seed is all it shares with the first.
        // Comparing texts by index checks the order of the questions as well as the choice.
        Embedded second;
        embed(second, 42, false);
        QCOMPARE(second.vm()->cards().size(), 5);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(second.vm()->cards().at(i).toMap().value("text"), cards.at(i).toMap().value("text"));
    }

    // Review restores the stored answer, judges it and locks the inputs; the reveal flag fills
    // in the solution and keeps the verdict on what was given.
    void drillInReview_data()
    {
        // A value of -1 for answeredRight means that no stored answer is passed to the review.
        QTest::addColumn<int>("answeredRight");
        QTest::addColumn<bool>("reveal");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("banner");
        QTest::newRow("stored answer") << 3 << false << false << "3 / 5 richtig";
        // With the solution shown the verdict still counts what was given, 3 of 5. In the last row
        // nothing was given, so the solution itself is judged and gives 5 of 5.
        QTest::newRow("stored answer with solution") << 3 << true << false << "3 / 5 richtig";
        QTest::newRow("solution only") << -1 << true << true << "5 / 5 richtig";
    }
    void drillInReview()
    {
        QFETCH(int, answeredRight);
        QFETCH(bool, reveal);
        QFETCH(bool, ok);
        QFETCH(QString, banner);
        QVariantMap state;
        QStringList given;
        // The exam lives in this block only, so its page is gone before the review is built. Both
        // use seed 7: the stored choices fit only the same round.
        if (answeredRight >= 0) {
            Embedded exam;
            embed(exam, 7, false);
            const QVariantList cards = exam.vm()->cards();
            // With answeredRight at 3, cards 0 to 2 get the right answer and cards 3 and 4 the
            // wrong one.
            for (int i = 0; i < cards.size(); ++i)
                exam.vm()->choose(i, i < answeredRight ? rightAnswerOf(cards.at(i)) : QStringLiteral("falsch"));
            given = ticked(exam.vm());
            state = json::toVariantMap(*instructorParseGivenState(exam.controller->take()));
        }

        Embedded review;
        embed(review, 7, true, state, reveal);
        ExerciseScreenModel *vm = review.vm();
        QCOMPARE(vm->mode(), ExerciseScreenModel::Review);
        QVERIFY(vm->locked() && !vm->inputsEnabled());
        QVERIFY(!inPage(review.page, QStringLiteral("exerciseBody"))->isEnabled());
        QVERIFY(inPage(review.page, QStringLiteral("exerciseLocked"))->isVisible());
        QVERIFY(!inPage(review.page, QStringLiteral("exerciseCheck"))->isVisible());
        QCOMPARE(inPage(review.page, QStringLiteral("exerciseResult"))->property("text").toString(), banner);
        QCOMPARE(vm->resultOk(), ok);
        screenshot(QStringLiteral("drill-review-") + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'));
        if (!reveal)
            QCOMPARE(ticked(review.vm()), given);
        else
            QVERIFY(!ticked(review.vm()).contains(QStringLiteral("falsch")));
        // The first card is right in every row, given or filled in, so a changed tick could only
        // come from this call.
        review.vm()->choose(0, QStringLiteral("falsch"));  // locked: the first card stays right
        QCOMPARE(ticked(review.vm()).first(), rightAnswerOf(review.vm()->cards().at(0)));
    }
};

// The classes with Q_OBJECT are defined in this source file, so the moc output is included after
// them.
VELTARO_TEST_MAIN(TestExerciseScreens)
#include "tst_exercise_screens.moc"
