/*
 * Drives the Caesar, XOR and TLS exercise screens in a running app and checks both the QML items
 * and the models behind them. Practice tests use open(), which unwinds the navigator, pushes a
 * screen and returns its model, and then click buttons by object name. Exam and review tests use
 * embed(), which builds a screen in a scope with a known seed, so that the test can draw the same
 * question and feed a collected answer to a review. One app serves the whole run, so window size
 * and stored scores carry over from test to test.
 */
#include "support/test_main.h"
#include "app_navigator.h"
#include "exam/instructor_exam.h"
#include "modules/krypto/screens/caesar_exercise_screen.h"
#include "modules/krypto/screens/tls_exercise_screen.h"
#include "modules/krypto/screens/xor_exercise_screen.h"
#include "providers/locale_provider.h"
#include "screen_registry.h"
#include "services/exercise_score_store.h"
#include "support/app_harness.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"
#include "utils/json_util.h"

#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QQmlComponent>
#include <QTemporaryDir>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>
#include <QtQml/qqml.h>

#include <memory>
#include <nlohmann/json.hpp>

namespace {

// Blocks on the store's coroutine until the points are read. A kind without an entry gives 0.0, so
// a caller waiting for a fresh score polls this with QTRY_COMPARE.
double storedScore(ExerciseScoreKind kind)
{
    return QCoro::waitFor(ExerciseScoreStore::instance().allPoints()).value(kind);
}

// The solution and a wrong answer of a text exercise.
std::pair<QString, QString> answersOf(const ExerciseScreenModel *vm)
{
    // A model that is not a Caesar model is taken for an XOR model and used without a null test,
    // so pass one of these two. The Caesar solution goes out in lower case to show that case does
    // not count.
    if (const auto *caesar = qobject_cast<const CaesarExerciseScreenModel *>(vm))
        return {caesar->question().solution().toLower(), QStringLiteral("QQ")};
    const auto *x = qobject_cast<const XorExerciseScreenModel *>(vm);
    QString spaced;
    // Splits the hex into pairs of digits in lower case, each followed by a blank: a result 3F0A
    // is typed as "3f 0a ", trailing blank included.
    for (qsizetype i = 0; i < x->question().resultHex().size(); i += 2)
        spaced += x->question().resultHex().mid(i, 2).toLower() + u' ';
    return {spaced, QStringLiteral("00")};
}

// One screen built outside the navigator, with the exam objects it needs. Members are destroyed in
// reverse order, so the scope goes before the controller whose pointer it was given. The page is a
// QObject child of the scope and is deleted with it, which is why it is held as a plain pointer.
struct Embedded {
    std::unique_ptr<InstructorExamController> controller = std::make_unique<InstructorExamController>();
    std::unique_ptr<InstructorExamScope> scope;
    QQuickItem *page = nullptr;
    template <class Model>
    Model *vm() const
    {
        // Gives null without a page, and also when the page's model is not a Model, because
        // QVariant casts QObject pointers by their real class.
        return page ? page->property("model").value<Model *>() : nullptr;
    }
};

} // namespace

// The Caesar, XOR and TLS screens on the exercise frame, in practice, in an exam and in review.
class TestKryptoScreens : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    // Members are built from top to bottom, so the folders exist before the app and outlive it.
    QTemporaryDir m_stubs;
    std::unique_ptr<WarningCollector> m_collector;
    std::unique_ptr<AppHarness> m_app;

    // Pass from to search below one item. An embedded page shares the window with the navigator's
    // page, and both can hold items of the same name.
    QQuickItem *item(const QString &name, QQuickItem *from = nullptr) const { return m_app->findVisual(name, from); }
    // Looks the item up once, then waits for it to become visible and enabled. An item that is
    // created later has to be awaited by the caller first. A failing check leaves this helper and
    // marks the test as failed, but the caller runs on.
    void click(const QString &name)
    {
        QQuickItem *target = item(name);
        QVERIFY2(target, qPrintable(name));
        QTRY_VERIFY2(target->isVisible() && target->isEnabled(), qPrintable(name));
        QVERIFY(m_app->clickCentre(target));
    }
    // Opens a screen in practice and returns its model once that is ready. It reports failure as
    // null because the QVERIFY macros need a function returning void; callers therefore verify the
    // pointer before using it.
    template <class Model>
    Model *open(const QString &screen)
    {
        // The depth is read once and counted down here, so the number of pops does not depend on
        // when the navigator reports its new depth. Depth 1, the bottom page, stays.
        for (int depth = m_app->navigatorDepth(); depth > 1; --depth)
            AppNavigator::instance()->pop();
        if (!AppNavigator::instance()->push(screen) || !m_app->waitForPage(screen))
            return nullptr;
        // A screen whose model is of another class than Model gives null here and counts as not
        // opened.
        auto *vm = m_app->currentPage()->property("model").value<Model *>();
        if (!vm || !QTest::qWaitFor([vm] { return vm->ready(); }))
            return nullptr;
        return vm;
    }
    void screenshot(const QString &name)
    {
        // The frame is rendered even when no picture is wanted, so the QML warnings of a render
        // show up in either case.
        QVERIFY(m_app->renderFrame());
        const QString dir = qEnvironmentVariable("VELTARO_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            m_app->grab().save(dir + u'/' + name + QStringLiteral(".png"));
    }
    // Builds a screen inside a fresh scope, as an exam's task page does.
    void embed(Embedded &e, const QString &screen, int seed, bool review, const QVariantMap &properties = {})
    {
        // Replacing the scope deletes the previous one with its page, so an Embedded can be filled
        // again. The seed decides the question, and review chooses between the exam and the review
        // form of the screen.
        e.scope = std::make_unique<InstructorExamScope>(e.controller.get(), seed, review);
        QQmlEngine *engine = qmlEngine(m_app->root());
        // The registry's answer is dereferenced at once, so the name must be a registered screen.
        QQmlComponent component(engine, *ScreenRegistry::urlOf(screen));
        // Creation is split in two: the parent and the properties below have to be in place before
        // completeCreate() runs the completion handlers. With a plain create() the screen would
        // complete without its scope and its review state.
        QObject *object = component.beginCreate(engine->rootContext());
        QVERIFY2(object, qPrintable(component.errorString()));
        object->setParent(e.scope.get());
        // The keys must match properties the screen declares. QObject::setProperty() takes an
        // unknown name as a new dynamic property and raises no error.
        for (auto it = properties.cbegin(); it != properties.cend(); ++it)
            object->setProperty(it.key().toUtf8(), it.value());
        e.page = qobject_cast<QQuickItem *>(object);
        // The QObject parent set above rules lifetime, while this visual parent makes the page
        // appear. An item needs both, plus a size, since no layout or navigator provides one here.
        e.page->setParentItem(m_app->window()->contentItem());
        e.page->setSize(m_app->window()->size());
        e.page->setZ(10);
        component.completeCreate();
        QTRY_VERIFY(e.page->property("model").value<ExerciseScreenModel *>()->ready());
        QVERIFY(m_app->renderFrame());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The collector comes first so that it is listening when the app starts. What it gathers
        // up to the first test is dropped by init().
        m_collector = std::make_unique<WarningCollector>();
        // The splash hands over to the menu: a stand-in keeps it out of this test.
        QVERIFY(registerMenuStandIn(m_stubs));
        // The language is fixed because a test compares a German button label, "Weiter…".
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        QVERIFY(m_app->waitForPage(QStringLiteral("ModuleSelectionScreen"), 5000));
        // The size the tests start from. A test that changes it sets it back at its end.
        m_app->window()->resize(900, 1000);
    }
    // Ends the app while the collector and the temporary folders still exist, rather than leaving
    // it to the destructor.
    void cleanupTestCase() { m_app.reset(); }
    void init() { m_collector->clear(); }
    // Runs after each test function and each data row, so a single QML warning fails the row that
    // caused it and its text is shown.
    void cleanup() { QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n'))); }

    // The IT-systems hub reaches the three exercises.
    void hubOpensTheExercises()
    {
        for (const char *screen : {"CryptoCaesarExerciseScreen", "CryptoXorExerciseScreen", "CryptoTlsExerciseScreen"}) {
            // Back to the bottom page before each pass, so that the hub is pushed anew and not on
            // top of the exercise opened by the previous pass.
            for (int depth = m_app->navigatorDepth(); depth > 1; --depth)
                AppNavigator::instance()->pop();
            QVERIFY(AppNavigator::instance()->push(QStringLiteral("ItSystemeHubScreen")));
            QVERIFY(m_app->waitForPage(QStringLiteral("ItSystemeHubScreen")));
            QVERIFY(m_app->closeLevelUpCards());
            const QString tile = QStringLiteral("hubTile_") + QString::fromLatin1(screen);
            QQuickItem *target = item(tile, m_app->currentPage());
            QVERIFY2(target, qPrintable(tile));
            // The tile may sit below the fold of the hub's list.
            QQuickItem *list = target;
            // Climbs the visual parents to the nearest Flickable. inherits() follows the class
            // chain, so a ListView or GridView is found too. Without one, list ends as null and no
            // scrolling is done.
            while (list && !list->inherits("QQuickFlickable"))
                list = list->parentItem();
            if (list)
                list->setProperty("contentY",
                                  target->mapToItem(list->property("contentItem").value<QQuickItem *>(), QPointF()).y());
            // Renders once so that the new scroll position is laid out before the centre of the
            // tile is clicked.
            QVERIFY(m_app->renderFrame());
            QVERIFY(m_app->clickCentre(target));
            QVERIFY2(m_app->waitForPage(QString::fromLatin1(screen)), screen);
        }
    }

    // Practice: the solution typed loosely is right and scores; a wrong answer opens the
    // dialog, and revealing fills in the solution under the wrong verdict.
    void textExercisesInPractice_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("field");
        // The score kind travels as an int and is cast back in the test, which spares the enum a
        // meta type declaration.
        QTest::addColumn<int>("kind");
        QTest::newRow("caesar") << "CryptoCaesarExerciseScreen" << "caesarAnswer" << int(ExerciseScoreKind::cryptoCaesar);
        QTest::newRow("xor") << "CryptoXorExerciseScreen" << "xorAnswer" << int(ExerciseScoreKind::cryptoXor);
    }
    void textExercisesInPractice()
    {
        QFETCH(QString, screen);
        QFETCH(QString, field);
        QFETCH(int, kind);
        // Opened through the common base class, so one body serves both exercises. answersOf()
        // finds the concrete model where the question itself is needed.
        auto *vm = open<CryptoTextExerciseModel>(screen);
        QVERIFY(vm);
        QVERIFY(m_app->closeLevelUpCards());
        screenshot(screen + QStringLiteral("-open"));
        auto [right, wrong] = answersOf(vm);
        vm->answer()->setText(right);
        click(QStringLiteral("exerciseCheck"));
        QTRY_VERIFY(vm->answered());
        QVERIFY(vm->resultOk());
        QCOMPARE(vm->mark(), QStringLiteral("ok"));
        // Saving is asynchronous, hence the polling. The total is exactly 1.0 because no earlier
        // test scores this kind; a test placed before this one that answers the same exercise
        // would break the figure.
        QTRY_COMPARE(storedScore(ExerciseScoreKind(kind)), 1.0);
        QVERIFY(m_app->closeLevelUpCards());
        QCOMPARE(vm->streak(), 1);
        screenshot(screen + QStringLiteral("-right"));
        click(QStringLiteral("exerciseCheck"));  // continue
        QTRY_VERIFY(!vm->answered());
        // Moving on has to empty the field, or the old answer would stand under the new question.
        QCOMPARE(vm->answer()->text(), QString());

        // The question has changed, so the pair is worked out again and assigned to the same two
        // variables.
        std::tie(right, wrong) = answersOf(vm);
        vm->answer()->setText(wrong);
        click(QStringLiteral("exerciseCheck"));
        // The button belongs to the dialog, which appears some time after the click. The lookup
        // gives null until then, and click() itself does not wait for an item to exist.
        QTRY_VERIFY(item(QStringLiteral("exerciseRevealSolution")));
        // The streak falls to 0 with the wrong answer itself, before anything is revealed.
        QCOMPARE(vm->streak(), 0);
        click(QStringLiteral("exerciseRevealSolution"));
        QTRY_VERIFY(vm->solutionShown());
        QVERIFY(!vm->resultOk());
        QCOMPARE(vm->mark(), QStringLiteral("wrong"));
        // Taken from the question and not from answersOf(): the reveal writes the solution in its
        // stored form, so 3F0A appears without the blanks and lower case of the loosely typed
        // answer.
        const QString solution = qobject_cast<CaesarExerciseScreenModel *>(vm)
                                     ? qobject_cast<CaesarExerciseScreenModel *>(vm)->question().solution()
                                     : qobject_cast<XorExerciseScreenModel *>(vm)->question().resultHex();
        QCOMPARE(vm->answer()->text(), solution);
        QCOMPARE(vm->expected(), solution);
        // The expected line is searched inside the answer field, so another item of that name on
        // the page cannot satisfy the check.
        QVERIFY(item(QStringLiteral("answerExpected"), item(field))->isVisible());
        QCOMPARE(item(QStringLiteral("exerciseCheck"))->property("text").toString(), QStringLiteral("Weiter…"));
        QVERIFY(!item(QStringLiteral("exerciseNewTask"))->isEnabled());
        screenshot(screen + QStringLiteral("-revealed"));
        click(QStringLiteral("exerciseCheck"));  // the revealed task only moves on
        QTRY_VERIFY(!vm->answered());
        // Two tasks were finished but one counts as solved: revealing a solution earns nothing.
        QCOMPARE(vm->solved(), 1);
    }

    // The whole alphabet A = 1 … Z = 26 stands in the strip on a wide window: nothing is cut
    // after Y behind a scroll bar.
    void caesarStripShowsTheWholeAlphabet()
    {
        // Widened before the screen opens, so the strip is laid out for 1600 from the start.
        m_app->window()->resize(1600, 1000);
        auto *vm = open<CaesarExerciseScreenModel>(QStringLiteral("CryptoCaesarExerciseScreen"));
        QVERIFY(vm);
        QVERIFY(m_app->closeLevelUpCards());
        QVERIFY(m_app->renderFrame());
        QQuickItem *strip = m_app->findVisual(QStringLiteral("caesarStrip"), m_app->currentPage());
        QVERIFY(strip && strip->isVisible());
        // A Flickable scrolls when its content is wider than itself. Equal widths still pass, and
        // a failure prints both numbers, such as "1640 of 1560".
        QVERIFY2(strip->property("contentWidth").toReal() <= strip->width(),
                 qPrintable(QStringLiteral("%1 of %2").arg(strip->property("contentWidth").toReal()).arg(strip->width())));
        m_app->saveShot(QStringLiteral("caesar-strip"));
        // Back to the size set in initTestCase(), which the later tests expect.
        m_app->window()->resize(900, 1000);
    }

    // Umlauts typed into the Caesar field reach the checker, which writes them as two
    // letters: "Ö" stands for "OE".
    void caesarFieldTakesUmlauts()
    {
        auto *vm = open<CaesarExerciseScreenModel>(QStringLiteral("CryptoCaesarExerciseScreen"));
        QVERIFY(vm);
        QVERIFY(m_app->closeLevelUpCards());
        const QList<std::pair<QString, QString>> umlauts{{"OE", "Ö"}, {"UE", "Ü"}, {"AE", "Ä"}};
        QString typed;
        // Draws up to 200 tasks until a solution holds one of the pairs. If none does, typed stays
        // empty and the check after the loop says so.
        for (int tries = 0; tries < 200 && typed.isEmpty(); ++tries) {
            const QString solution = vm->question().solution();
            for (const auto &[pair, umlaut] : umlauts) {
                if (solution.contains(pair)) {
                    // Replaces the first pair found, in the order of the list, wherever it occurs,
                    // then raises the first letter: "GRUEN" becomes "grün" and then "Grün", while
                    // "OEL" becomes "Öl". Both cases of letters thus reach the checker.
                    typed = solution.toLower().replace(pair.toLower(), umlaut.toLower());
                    typed[0] = typed.at(0).toUpper();
                    break;
                }
            }
            if (typed.isEmpty())
                vm->next();
        }
        QVERIFY2(!typed.isEmpty(), "no task with an umlaut pair");
        QVERIFY(typed.contains(QRegularExpression(QStringLiteral("[ÄÖÜäöü]"))));
        // The click gives the field the keyboard focus. Without it the key events sent to the
        // window would not arrive there.
        click(QStringLiteral("caesarAnswer"));
        for (const QChar c : typed) {
            // The character travels as the text of the event, which is what the field inserts, so
            // no key code for an umlaut is needed. sendEvent() delivers at once, which lets the
            // events live on the stack.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QGuiApplication::sendEvent(m_app->window(), &press);
            QGuiApplication::sendEvent(m_app->window(), &release);
        }
        // The field keeps the umlaut as typed; turning it into two letters is left to check().
        QCOMPARE(vm->answer()->text(), typed);
        QVERIFY(CaesarExerciseGenerator::check(vm->question(), vm->answer()->text()).ok);
    }

    // The exam draws the scorer's task from the seed and collects {"answer"}; the review
    // grades the stored answer again, and with the solution fills the field but keeps the
    // stored verdict.
    void textExercisesInExamAndReview_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("kind");
        QTest::newRow("caesar") << "CryptoCaesarExerciseScreen" << "cryptoCaesar";
        QTest::newRow("xor") << "CryptoXorExerciseScreen" << "cryptoXor";
    }
    void textExercisesInExamAndReview()
    {
        QFETCH(QString, screen);
        QFETCH(QString, kind);
        Embedded exam;
        embed(exam, screen, 42, false);
        auto *vm = exam.vm<CryptoTextExerciseModel>();
        // A second generator with the seed given to embed(). It yields the same question only as
        // long as the screen draws from its seed exactly as generate() does here.
        SeededRandom scorer(42);
        QString solution;
        if (auto *caesar = qobject_cast<CaesarExerciseScreenModel *>(vm)) {
            QCOMPARE(caesar->question(), CaesarExerciseGenerator::generate(scorer));
            solution = caesar->question().solution();
        } else {
            auto *x = qobject_cast<XorExerciseScreenModel *>(vm);
            QCOMPARE(x->question(), XorExerciseGenerator::generate(scorer));
            solution = x->question().resultHex();
        }
        QCOMPARE(vm->mode(), ExerciseScreenModel::Exam);
        QVERIFY(!item(QStringLiteral("exerciseCheck"), exam.page)->isVisible());

        // An untouched task still hands in an answer: a dash, U+2014, as the readable text, an
        // empty string in the state and no correct part.
        std::optional<nlohmann::ordered_json> answer = json::parse(exam.controller->take().toUtf8());
        QCOMPARE(json::getString(*answer, "exerciseKind"), kind);
        QCOMPARE(json::getString(*answer, "given"), QString(QChar(0x2014)));
        QCOMPARE(json::toVariantMap(answer->at("givenState")), (QVariantMap{{"answer", QString()}}));
        QCOMPARE(json::getInt(*answer, "correctParts"), 0);

        // The blanks around the letters show that the readable answer is trimmed: " QQ " is handed
        // in as "QQ".
        vm->answer()->setText(QStringLiteral(" QQ "));
        vm->check();  // nothing in an exam
        QVERIFY(!vm->hasResult());
        // The raw text is kept, because the review below is fed with exactly what the exam
        // produced.
        const QString typed = exam.controller->take();
        answer = json::parse(typed.toUtf8());
        QCOMPARE(json::getString(*answer, "given"), QStringLiteral("QQ"));
        QCOMPARE(json::getBool(*answer, "ok", true), false);

        const QVariantMap state = json::toVariantMap(*instructorParseGivenState(typed));
        // Both passes start from the same stored wrong answer. Revealing changes what the field
        // and the expected line show, while the verdict stays wrong in either case. A new Embedded
        // per pass removes the previous page first.
        for (bool reveal : {false, true}) {
            Embedded review;
            embed(review, screen, 42, true, {{"reviewState", state}, {"reviewRevealSolution", reveal}});
            auto *rvm = review.vm<CryptoTextExerciseModel>();
            QCOMPARE(rvm->mode(), ExerciseScreenModel::Review);
            QVERIFY(rvm->locked() && rvm->answered() && !rvm->resultOk());
            QCOMPARE(rvm->answer()->text(), reveal ? solution : QStringLiteral("QQ"));
            QCOMPARE(rvm->expected(), reveal ? solution : QString());
        }
        // The solution alone is judged right.
        Embedded solutionOnly;
        embed(solutionOnly, screen, 42, true, {{"reviewRevealSolution", true}});
        QVERIFY(solutionOnly.vm<CryptoTextExerciseModel>()->resultOk());
    }

    // An order question: the steps dragged into place are right; a choice question does
    // nothing without a selection, and a wrong choice revealed selects the right one under
    // the wrong mark and shows the solution dialog.
    void tlsInPractice()
    {
        auto *vm = open<TlsExerciseScreenModel>(QStringLiteral("CryptoTlsExerciseScreen"));
        QVERIFY(vm);
        QVERIFY(m_app->closeLevelUpCards());
        // The kind of task is random, so up to 40 are drawn until both an order and a choice have
        // been played. Each is played once, and the final check fails if one of them did not turn
        // up.
        int orders = 0;
        int choices = 0;
        for (int round = 0; round < 40 && (orders == 0 || choices == 0); ++round) {
            if (vm->orderMode() && orders == 0) {
                ++orders;
                screenshot(QStringLiteral("CryptoTlsExerciseScreen-order"));
                const QList<TlsMsg> right = vm->question().correctOrder;
                // Moves the first misplaced step to its final index and starts over, since a move
                // shifts the others. With the right order A B C and the steps B C A, B belongs at
                // index 1, so the first call is moveStep(0, 1). This relies on a message standing
                // once in the order, because indexOf() finds the first match.
                while (vm->order() != right) {
                    for (int i = 0; i < vm->order().size(); ++i) {
                        const int target = int(right.indexOf(vm->order().at(i)));
                        if (target != i) {
                            vm->moveStep(i, target);
                            break;
                        }
                    }
                }
                click(QStringLiteral("exerciseCheck"));
                QTRY_VERIFY(vm->answered());
                QVERIFY(vm->resultOk());
                QTRY_COMPARE(storedScore(ExerciseScoreKind::cryptoTlsOrder), 1.0);
                QVERIFY(m_app->closeLevelUpCards());
                vm->moveStep(0, 1);  // refused once answered
                QCOMPARE(vm->order(), right);
                click(QStringLiteral("exerciseCheck"));
                QTRY_VERIFY(!vm->answered());
                // The click has already brought up the next task, so next() at the end of the loop
                // must be skipped.
                continue;
            }
            if (!vm->orderMode() && choices == 0) {
                ++choices;
                vm->check();  // nothing selected: nothing happens
                QVERIFY(!vm->hasResult() && !item(QStringLiteral("exerciseWrongDialog")));
                // Finds the first choice that is not the solution, with its index, because the
                // buttons are named by position. If the solution stands first, the index is 1,
                // otherwise 0.
                QString wrongId;
                int wrongIndex = 0;
                for (const TlsChoice &c : vm->question().choices) {
                    if (c.id != vm->question().correctChoiceId) {
                        wrongId = c.id;
                        break;
                    }
                    ++wrongIndex;
                }
                click(QStringLiteral("tlsChoice") + QString::number(wrongIndex));
                QTRY_COMPARE(vm->selected(), std::optional<QString>(wrongId));
                screenshot(QStringLiteral("CryptoTlsExerciseScreen-choice"));
                click(QStringLiteral("exerciseCheck"));
                click(QStringLiteral("exerciseRevealSolution"));
                QTRY_VERIFY(item(QStringLiteral("exerciseSolutionText")));
                QCOMPARE(vm->selected(), std::optional<QString>(vm->question().correctChoiceId));
                QVERIFY(vm->solutionShown() && !vm->resultOk());
                // Picks the row marked as selected from the list the view shows. If none is, the
                // empty map has no mark and the comparison below fails.
                const QVariantMap selected = [&] {
                    for (const QVariant &c : vm->choices()) {
                        if (c.toMap().value("selected").toBool())
                            return c.toMap();
                    }
                    return QVariantMap();
                }();
                QCOMPARE(selected.value("mark").toString(), QStringLiteral("wrong"));
                QCOMPARE(item(QStringLiteral("exerciseSolutionText"))->property("text").toString(),
                         TlsExerciseScreenModel::choiceLabel(vm->question().correctChoiceId));
                screenshot(QStringLiteral("CryptoTlsExerciseScreen-revealed"));
                // The dialog is closed and awaited before the click that moves on, so that it no
                // longer covers the page.
                click(QStringLiteral("exerciseSolutionOk"));
                QTRY_VERIFY(!item(QStringLiteral("exerciseSolutionText")));
                click(QStringLiteral("exerciseCheck"));
                QTRY_VERIFY(!vm->answered());
                continue;
            }
            // Reached when a kind comes up that has already been played.
            vm->next();
        }
        QVERIFY(orders == 1 && choices == 1);
    }

    // The exam states {"ask", "order"} and {"ask", "choice"}; the untouched order is an
    // answer, and a review restores it, skipping names that are no message.
    void tlsExamStates()
    {
        int orderSeed = -1;
        int choiceSeed = -1;
        // Looks for one seed of each kind. A kind that comes up again overwrites its seed: with
        // orders at 0 and 1 and a choice at 2, the seeds end as 1 and 2.
        for (int seed = 0; orderSeed < 0 || choiceSeed < 0; ++seed) {
            SeededRandom random(seed);
            const TlsQuestion q = TlsExerciseGenerator::generate(random);
            (q.mode == TlsUiMode::order ? orderSeed : choiceSeed) = seed;
        }

        Embedded order;
        embed(order, QStringLiteral("CryptoTlsExerciseScreen"), orderSeed, false);
        auto *vm = order.vm<TlsExerciseScreenModel>();
        std::optional<nlohmann::ordered_json> answer = json::parse(order.controller->take().toUtf8());
        QCOMPARE(json::getString(*answer, "exerciseKind"), QStringLiteral("cryptoTlsOrder"));
        QCOMPARE(json::getString(*answer, "given"), TlsExerciseGenerator::orderSummary(vm->question().shuffledOrder));
        QStringList keys;
        // The ordered JSON type keeps the keys as they were written, so the comparison covers
        // their sequence too.
        for (const auto &[key, value] : answer->at("givenState").items())
            keys.append(QString::fromStdString(key));
        QCOMPARE(keys, (QStringList{"ask", "order"}));
        // The steps the shuffle left in place earn nothing: the untouched order scores 0 of the rest.
        const TlsCheckResult shuffled = TlsExerciseGenerator::check(vm->question(), std::nullopt, vm->question().shuffledOrder);
        QCOMPARE(json::getInt(*answer, "correctParts"), 0);
        // With 8 steps of which the shuffle left 2 in place, the untouched order scores 0 of 6.
        QCOMPARE(json::getInt(*answer, "totalParts"), int(vm->question().correctOrder.size()) - shuffled.correctParts);

        QVariantList stored;
        for (TlsMsg m : vm->question().correctOrder)
            stored.append(TlsX::name(m));
        // An unknown name in the middle shows that the steps after it are still read. The question
        // comes from the seed, so "ask" may hold a made-up value.
        stored.insert(1, QStringLiteral("noMessage"));
        Embedded review;
        embed(review, QStringLiteral("CryptoTlsExerciseScreen"), orderSeed, true,
              {{"reviewState", QVariantMap{{"ask", "x"}, {"order", stored}}}});
        auto *rvm = review.vm<TlsExerciseScreenModel>();
        QCOMPARE(rvm->order(), rvm->question().correctOrder);
        QVERIFY(rvm->resultOk() && !rvm->dragEnabled());

        Embedded nothing;
        // After the unknown name is skipped no step is left, which stands for an answer that was
        // not touched.
        embed(nothing, QStringLiteral("CryptoTlsExerciseScreen"), orderSeed, true,
              {{"reviewState", QVariantMap{{"order", QVariantList{"bogus"}}}}, {"reviewRevealSolution", true}});
        auto *nvm = nothing.vm<TlsExerciseScreenModel>();
        QCOMPARE(nvm->order(), nvm->question().correctOrder);  // the solution over the shuffled order
        QVERIFY(!nvm->resultOk());  // the stored answer was the shuffled order

        Embedded choice;
        embed(choice, QStringLiteral("CryptoTlsExerciseScreen"), choiceSeed, false);
        answer = json::parse(choice.controller->take().toUtf8());
        QCOMPARE(json::getString(*answer, "given"), QString(QChar(0x2014)));
        // Without a selection the choice is stated as an empty string and not left out.
        QCOMPARE(json::toVariantMap(answer->at("givenState")),
                 (QVariantMap{{"ask", TlsX::name(choice.vm<TlsExerciseScreenModel>()->question().ask)}, {"choice", QString()}}));
        QCOMPARE(json::getInt(*answer, "totalParts"), 1);

        Embedded emptyChoice;
        embed(emptyChoice, QStringLiteral("CryptoTlsExerciseScreen"), choiceSeed, true,
              {{"reviewState", QVariantMap{{"choice", QString()}}}});
        // The way back: an empty string restores no selection, not a choice with an empty id.
        QVERIFY(!emptyChoice.vm<TlsExerciseScreenModel>()->selected());
    }
};

// The test class with its Q_OBJECT is declared in this source file, so the moc code has to be
// included after it.
VELTARO_TEST_MAIN(TestKryptoScreens)
#include "tst_krypto_screens.moc"
