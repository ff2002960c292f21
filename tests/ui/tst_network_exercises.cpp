/*
 * Drives the subnetting and ARP screens through a running app window and compares what they show,
 * store and hand over with the question held by their models. The tests share one app, which is
 * started before the first of them, and one score store, so points earned in one test are still
 * there in the next. Practice tests push a screen through the navigator, while exam and review
 * tests build it by hand inside a scope that carries the seed. The helpers at the top turn a
 * question into its expected texts and a model's rows into inputs and marks, in the same row
 * order, so the lists can be compared by index.
 */
#include "support/test_main.h"
#include "app_navigator.h"
#include "exam/instructor_exam.h"
#include "modules/netzwerk/screens/arp_exercise_screen.h"
#include "modules/netzwerk/screens/subnetting_screen.h"
#include "providers/locale_provider.h"
#include "screen_registry.h"
#include "services/exercise_score_store.h"
#include "support/app_harness.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"
#include "utils/json_util.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QPointer>
#include <QTest>
#include <QtQml/qqml.h>

#include <memory>
#include <nlohmann/json.hpp>

namespace {

// Runs the event loop until the store's asynchronous read is done, so a test can call it like a
// plain function. A kind without stored points reads as 0.0.
double storedScore(ExerciseScoreKind kind)
{
    return QCoro::waitFor(ExerciseScoreStore::instance().allPoints()).value(kind);
}

// The expected text of every input row of a subnetting task, in row order.
QStringList solutionOf(const SubnetQuestion &q)
{
    QStringList out;
    // A split task asks for the new prefix first and then a network and a last address per part,
    // so four parts give 1 + 2 * 4 = 9 texts.
    if (q.kind == SubnetKind::split) {
        out.append(q.splitNewPrefix);
        for (int i = 0; i < q.splitCount; ++i)
            out << q.splitNetworks.at(i) << q.splitLastAddresses.at(i);
        return out;
    }
    // Walks the visible fields and not `ask`, because the rows on screen follow the visible order
    // and `ask` may list the same fields in another one.
    for (SubnetField f : q.visibleFields()) {
        if (q.ask.contains(f))
            out.append(q.values.value(f));
    }
    return out;
}

// Picks the rows to be filled in, leaving out those that merely show a value. The controllers
// belong to the screen, so the list must be fetched again once a new task has replaced the rows.
QList<TextController *> inputsOf(const SubnettingScreenModel *vm)
{
    QList<TextController *> out;
    for (const QVariant &row : vm->rows()) {
        if (row.toMap().value("kind").toString() == u"ask")
            out.append(row.toMap().value("controller").value<TextController *>());
    }
    return out;
}

// Filters the rows in the same way as inputsOf, so mark i belongs to input i.
QStringList marksOf(const SubnettingScreenModel *vm)
{
    QStringList out;
    for (const QVariant &row : vm->rows()) {
        if (row.toMap().value("kind").toString() == u"ask")
            out.append(row.toMap().value("mark").toString());
    }
    return out;
}

// Keeps a hand-built screen alive together with its exam objects. Members are destroyed in reverse
// order, so the scope goes before the controller it was given a pointer to; keep the controller
// declared first.
struct Embedded {
    std::unique_ptr<InstructorExamController> controller = std::make_unique<InstructorExamController>();
    std::unique_ptr<InstructorExamScope> scope;
    // Not owned here: embed() makes the page a child of the scope, which deletes it.
    QQuickItem *page = nullptr;
    template <class Model>
    Model *vm() const
    {
        return page ? page->property("model").value<Model *>() : nullptr;
    }
};

} // namespace

// The network exercise screens on the shared frame: a subnetting task in practice, inside an
// exam and in its review, and the ARP steps moved from the keyboard.
class TestNetworkExercises : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    std::unique_ptr<WarningCollector> m_collector;
    std::unique_ptr<AppHarness> m_app;

    QQuickItem *item(const QString &name, QQuickItem *from = nullptr) const { return m_app->findVisual(name, from); }
    // A failed check in here leaves this helper but not the calling test, which runs on with its
    // next line although it already counts as failed.
    void click(const QString &name)
    {
        QQuickItem *target = item(name);
        QVERIFY2(target, qPrintable(name));
        // Waits, because visibility and the enabled state come from bindings that may settle some
        // time after the previous step.
        QTRY_VERIFY2(target->isVisible() && target->isEnabled(), qPrintable(name));
        QVERIFY(m_app->clickCentre(target));
    }
    template <class Model>
    Model *open(const QString &screen)
    {
        // Goes back to the root page first, so a test doesn't depend on the pages an earlier one
        // left open. From depth 3 it pops twice.
        for (int depth = m_app->navigatorDepth(); depth > 1; --depth)
            AppNavigator::instance()->pop();
        if (!AppNavigator::instance()->push(screen) || !m_app->waitForPage(screen))
            return nullptr;
        // The cast gives null if the page's model is not a `Model`, so asking for the wrong type
        // ends as a null result, as does a model that doesn't get ready in time.
        auto *vm = m_app->currentPage()->property("model").value<Model *>();
        if (!vm || !QTest::qWaitFor([vm] { return vm->ready(); }))
            return nullptr;
        return vm;
    }
    // Builds a screen inside a fresh scope, as an exam's task page does.
    void embed(Embedded &e, const QString &screen, int seed, bool review, const QVariantMap &properties = {})
    {
        // The seed and the review flag are handed to the scope alone and not set on the page, so
        // the scope has to exist before the page is completed.
        e.scope = std::make_unique<InstructorExamScope>(e.controller.get(), seed, review);
        QQmlEngine *engine = qmlEngine(m_app->root());
        QQmlComponent component(engine, *ScreenRegistry::urlOf(screen));
        // Creation is split in two so that the parent and the properties are in place before
        // completeCreate() runs the completion handlers. With a plain create() those handlers
        // would run without the scope and the exam's values.
        QObject *object = component.beginCreate(engine->rootContext());
        QVERIFY2(object, qPrintable(component.errorString()));
        object->setParent(e.scope.get());
        for (auto it = properties.cbegin(); it != properties.cend(); ++it)
            object->setProperty(it.key().toUtf8(), it.value());
        e.page = qobject_cast<QQuickItem *>(object);
        // The QObject parent set above decides the lifetime, while the parent item decides where
        // the page is drawn. Both are needed for a page that is visible and is deleted with its
        // scope.
        e.page->setParentItem(m_app->window()->contentItem());
        e.page->setSize(m_app->window()->size());
        // Lifts the page above the navigator's own page, which stays in the same window.
        e.page->setZ(10);
        component.completeCreate();
        QTRY_VERIFY(e.page->property("model").value<ExerciseScreenModel *>()->ready());
        QVERIFY(m_app->renderFrame());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Created before the app so that it is listening while the app starts.
        m_collector = std::make_unique<WarningCollector>();
        // Set before the app starts, since the tests compare German texts word for word.
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        QVERIFY(m_app->waitForPage(QStringLiteral("ModuleSelectionScreen"), 5000));
        m_app->window()->resize(1000, 1600);
    }
    void cleanupTestCase() { m_app.reset(); }
    // Runs before each test and data row, so cleanup() judges just the warnings that came up
    // during that one.
    void init() { m_collector->clear(); }
    void cleanup() { QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n'))); }

    // Practice: a right answer scores under its own version; a wrong one keeps the learner's
    // text, and the solution shows the expected value under each wrong input only.
    void subnettingInPractice()
    {
        auto *vm = open<SubnettingScreenModel>(QStringLiteral("SubnettingScreen"));
        QVERIFY(vm);
        click(QStringLiteral("subnetVersion2"));  // IPv6 only
        QTRY_COMPARE(vm->question().version, IpVersion::v6);
        // A split task is left out here because this ending is expected of the other kinds alone.
        if (vm->question().kind != SubnetKind::split)
            QVERIFY2(vm->instruction().endsWith(QStringLiteral("Bei richtig tippe auf Weiter.")), qPrintable(vm->instruction()));
        QCOMPARE(item(QStringLiteral("exerciseChip"))->childItems().first()->property("text").toString(), QStringLiteral("IPv6"));
        QStringList solution = solutionOf(vm->question());
        QList<TextController *> inputs = inputsOf(vm);
        QCOMPARE(inputs.size(), solution.size());
        // Upper case shows that the case of hex letters doesn't matter: an expected 2001:db8::1 is
        // typed as 2001:DB8::1 and must still count.
        for (int i = 0; i < inputs.size(); ++i)
            inputs.at(i)->setText(solution.at(i).toUpper());
        click(QStringLiteral("exerciseCheck"));
        // The score is written asynchronously after the click, so the comparison is repeated until
        // it holds.
        QTRY_COMPARE(storedScore(ExerciseScoreKind::subnettingV6), 1.0);
        QCOMPARE(storedScore(ExerciseScoreKind::subnettingV4), 0.0);
        QCOMPARE(vm->resultText(), QStringLiteral("Richtig – tippe auf Weiter."));
        QVERIFY(!item(QStringLiteral("exerciseNewTask"))->isEnabled());
        click(QStringLiteral("exerciseCheck"));  // continue
        QTRY_VERIFY(!vm->answered());

        click(QStringLiteral("subnetVersion1"));  // IPv4 only; counters run on
        QTRY_COMPARE(vm->question().version, IpVersion::v4);
        QCOMPARE(vm->solved(), 1);
        // The version change brought a new question with new rows, so the solution and the inputs
        // from before no longer apply.
        solution = solutionOf(vm->question());
        inputs = inputsOf(vm);
        inputs.first()->setText(QStringLiteral("1.2.3.4"));
        // The other inputs are right, which leaves the first row as the one that makes the task
        // wrong.
        for (int i = 1; i < inputs.size(); ++i)
            inputs.at(i)->setText(solution.at(i));
        click(QStringLiteral("exerciseCheck"));
        QTRY_VERIFY(item(QStringLiteral("exerciseRevealSolution")));
        QCOMPARE(storedScore(ExerciseScoreKind::subnettingV4), 0.0);
        QCOMPARE(vm->streak(), 0);
        QCOMPARE(marksOf(vm).first(), QStringLiteral("wrong"));
        click(QStringLiteral("exerciseRevealSolution"));
        QTRY_VERIFY(vm->solutionShown());
        QVERIFY(!item(QStringLiteral("exerciseSolutionText")));  // no dialog: the fields show it
        // In practice the solution stands beside the learner's text and doesn't replace it, unlike
        // in a review with the solution revealed.
        QCOMPARE(inputs.first()->text(), QStringLiteral("1.2.3.4"));
        // Takes the first row with an input, the one that was filled in wrongly. The empty map is
        // the way out if there is none, and then the comparison below fails.
        const QVariantMap firstRow = [&] {
            for (const QVariant &row : vm->rows()) {
                if (row.toMap().value("kind").toString() == u"ask")
                    return row.toMap();
            }
            return QVariantMap();
        }();
        QCOMPARE(firstRow.value("expected").toString(), solution.first());
        QVERIFY(!vm->resultOk());
        QVERIFY(!item(QStringLiteral("exerciseNewTask"))->isEnabled());
        QCOMPARE(item(QStringLiteral("exerciseCheck"))->property("text").toString(), QStringLiteral("Weiter…"));
    }

    // The exam draws the scorer's question from the seed and version, collects the inputs
    // as typed with the state keys in their fixed order, and checks nothing on Enter; the
    // review restores that answer, marks it and locks it, without a banner.
    void subnettingInExamAndReview()
    {
        Embedded exam;
        embed(exam, QStringLiteral("SubnettingScreen"), 42, false, {{"ipVersion", "v4"}});
        auto *vm = exam.vm<SubnettingScreenModel>();
        // The same seed and version must lead to the same question on the page and here, so the
        // page may not draw other random numbers before it generates its task.
        SeededRandom scorer(42);
        const SubnetQuestion expected = SubnettingGenerator::generate(scorer, IpVersion::v4);
        QCOMPARE(vm->question(), expected);
        QCOMPARE(vm->mode(), ExerciseScreenModel::Exam);
        QVERIFY(!item(QStringLiteral("exerciseCheck"), exam.page)->isVisible());
        QVERIFY(!item(QStringLiteral("subnetVersionSwitch"), exam.page)->isVisible());
        // An exam has no "Weiter" for the instruction to point at.
        QVERIFY2(!vm->instruction().contains(QStringLiteral("Weiter")), qPrintable(vm->instruction()));

        // Taking the answer before anything is typed gives the shape of an empty one. It doesn't
        // end the exam: the same page is filled in and taken again below.
        const QString empty = exam.controller->take();
        QVERIFY2(empty.contains(u"\"givenState\":{\"fields\":{"), qPrintable(empty));
        QVERIFY(empty.indexOf(u"\"splitPrefix\"") < empty.indexOf(u"\"splitNets\""));
        QVERIFY(empty.indexOf(u"\"splitNets\"") < empty.indexOf(u"\"splitEnds\""));
        std::optional<nlohmann::ordered_json> answer = json::parse(empty.toUtf8());
        QCOMPARE(json::getString(*answer, "exerciseKind"), QStringLiteral("subnettingV4"));
        QCOMPARE(json::getString(*answer, "given"), QString(QChar(0x2014)));
        QCOMPARE(json::getInt(*answer, "correctParts"), 0);
        // Counts the inputs, as solutionOf does: a split into 4 parts has 2 * 4 + 1 = 9, and other
        // kinds have one per asked field.
        const int total = expected.kind == SubnetKind::split ? 2 * expected.splitCount + 1 : int(expected.ask.size());
        QCOMPARE(json::getInt(*answer, "totalParts"), total);

        const QStringList solution = solutionOf(expected);
        const QList<TextController *> inputs = inputsOf(vm);
        inputs.first()->setText(QStringLiteral(" 9.9.9.9 "));
        for (int i = 1; i < inputs.size(); ++i)
            inputs.at(i)->setText(solution.at(i));
        vm->check();  // Enter in an exam: nothing happens
        QVERIFY(!vm->hasResult());
        // Relies on no earlier test having solved an IPv4 task, because the store is shared by the
        // whole run.
        QCOMPARE(storedScore(ExerciseScoreKind::subnettingV4), 0.0);
        const QString typed = exam.controller->take();
        answer = json::parse(typed.toUtf8());
        // The fallback is true, so an answer without this key fails the test and doesn't pass as
        // wrong.
        QCOMPARE(json::getBool(*answer, "ok", true), false);
        QCOMPARE(json::getInt(*answer, "correctParts"), total - 1);
        QVERIFY2(typed.contains(u"\" 9.9.9.9 \""), qPrintable(typed));  // stored untrimmed
        QVERIFY(json::getString(*answer, "given").contains(u"9.9.9.9"));

        // Sends the answer through its stored JSON form and back, so the reviews below start from
        // what was saved and not from the live page.
        const QVariantMap state = json::toVariantMap(*instructorParseGivenState(typed));
        for (bool reveal : {false, true}) {
            Embedded review;
            embed(review, QStringLiteral("SubnettingScreen"), 42, true,
                  {{"ipVersion", "v4"}, {"reviewState", state}, {"reviewRevealSolution", reveal}});
            auto *rvm = review.vm<SubnettingScreenModel>();
            QCOMPARE(rvm->mode(), ExerciseScreenModel::Review);
            QVERIFY(rvm->locked() && rvm->answered());
            QVERIFY(!item(QStringLiteral("exerciseBanner"), review.page)->isVisible());
            // The marks are the same with and without the solution: revealing it replaces the text
            // in the first input, but the row still counts as wrong.
            QStringList marks(total, QStringLiteral("ok"));
            marks[0] = QStringLiteral("wrong");
            QCOMPARE(marksOf(rvm), marks);
            QCOMPARE(inputsOf(rvm).first()->text(), reveal ? solution.first() : QStringLiteral(" 9.9.9.9 "));
        }
    }

    // Older answers: a number in "fields", the mask as four octets, short split lists.
    void subnettingRestoresOlderStates()
    {
        int seed = 0;
        SubnetQuestion q;
        // Searches for a seed whose task leaves blanks, asks for the mask and has at least two
        // inputs. The seed found is used again for the pages below, which therefore show this very
        // question.
        for (;; ++seed) {
            SeededRandom random(seed);
            q = SubnettingGenerator::generate(random, IpVersion::v4);
            if (q.kind == SubnetKind::blanks && q.ask.contains(SubnetField::mask) && q.ask.size() >= 2)
                break;
        }
        // The number goes to the field that comes last in `ask`, which need not be the last row on
        // screen. It is an integer on purpose, where the current form stores text.
        const QVariantMap state{{"fields", QVariantMap{{SubnetFieldX::name(q.ask.last()), 24}}},
                                {"maskOctets", QVariantList{255, 255, 255, 0}}};
        Embedded review;
        embed(review, QStringLiteral("SubnettingScreen"), seed, true, {{"ipVersion", "v4"}, {"reviewState", state}});
        auto *vm = review.vm<SubnettingScreenModel>();
        const QList<SubnetField> visibleAsk = [&] {
            QList<SubnetField> out;
            for (SubnetField f : q.visibleFields()) {
                if (q.ask.contains(f))
                    out.append(f);
            }
            return out;
        }();
        const QList<TextController *> inputs = inputsOf(vm);
        // The last asked field may be the mask itself. Then both entries speak for one input and
        // the value in "fields" wins, so the row shows 24 and not 255.255.255.0. Inputs named by
        // neither entry are not checked.
        for (int i = 0; i < visibleAsk.size(); ++i) {
            const SubnetField f = visibleAsk.at(i);
            if (f == SubnetField::mask && q.ask.last() != SubnetField::mask)
                QCOMPARE(inputs.at(i)->text(), QStringLiteral("255.255.255.0"));
            else if (f == q.ask.last())
                QCOMPARE(inputs.at(i)->text(), QStringLiteral("24"));
        }

        Embedded nullOctet;
        QVariantMap partial = state;
        // With one octet null the mask counts as not given: its input stays empty and shows no
        // partial address. "fields" is emptied as well, so all inputs must be blank.
        partial.insert("maskOctets", QVariantList{255, QVariant::fromValue(nullptr), 255, 0});
        partial.insert("fields", QVariantMap{});
        embed(nullOctet, QStringLiteral("SubnettingScreen"), seed, true, {{"ipVersion", "v4"}, {"reviewState", partial}});
        for (TextController *c : inputsOf(nullOctet.vm<SubnettingScreenModel>()))
            QCOMPARE(c->text(), QString());
    }

    // The ARP steps move from the keyboard; a move clears the result and is refused once
    // the task is finished.
    void arpStepsMoveFromTheKeyboard()
    {
        auto *vm = open<ArpExerciseScreenModel>(QStringLiteral("ArpExerciseScreen"));
        QVERIFY(vm);
        const QList<ArpStep> before = vm->order();
        // Held weakly, because a list that rebuilt its tiles on a move would delete this one. The
        // checks below then fail and don't touch a dead item.
        const QPointer<QQuickItem> first = item(QStringLiteral("step0"));
        QVERIFY(first);
        first->forceActiveFocus();
        QTest::keyClick(m_app->window(), Qt::Key_Down, Qt::ControlModifier);
        QTRY_COMPARE(vm->order().at(1), before.at(0));
        QCOMPARE(vm->order().at(0), before.at(1));
        // The moved tile itself keeps the focus, so the next key press moves it again.
        QVERIFY(first && first->hasActiveFocus());
        // A tile's name follows its place, so the same item is now called step1. Looking up step0
        // again would find its neighbour.
        QCOMPARE(first->objectName(), QStringLiteral("step1"));
        QTest::keyClick(m_app->window(), Qt::Key_Down, Qt::ControlModifier);
        QTRY_COMPARE(vm->order().at(2), before.at(0));
        QVERIFY(first && first->hasActiveFocus());
        QTest::keyClick(m_app->window(), Qt::Key_Up, Qt::ControlModifier);
        QTRY_COMPARE(vm->order().at(1), before.at(0));

        // The step stands at place 1 after two moves down and one up, so this restores the
        // starting order.
        vm->moveStep(1, 0);
        // Takes the first step that is out of place and moves it to where it belongs, then scans
        // again, because the move shifted the ones in between. With A B C expected, C A B needs
        // one move (0 to 2), while B C A goes through C B A and B A C.
        while (vm->order() != vm->question().expectedSteps) {
            for (int i = 0; i < vm->order().size(); ++i) {
                const int target = int(vm->question().expectedSteps.indexOf(vm->order().at(i)));
                if (target != i) {
                    vm->moveStep(i, target);
                    break;
                }
            }
        }
        vm->ip()->setText(vm->question().arpEntryIp());
        // Lower case shows that a MAC address is accepted whatever the case of its letters.
        vm->mac()->setText(vm->question().arpEntryMac().toLower());
        click(QStringLiteral("exerciseCheck"));
        QTRY_VERIFY(vm->answered());
        QVERIFY(vm->resultOk());
        QTRY_COMPARE(storedScore(ExerciseScoreKind::arp), 1.0);
        // The task is finished, so this move must be refused and the order must stay as it was.
        vm->moveStep(0, 1);
        QCOMPARE(vm->order(), vm->question().expectedSteps);
    }

    // A step's handle dragged with the mouse, a pixel or a few at a time, moves the step two
    // places down; the page around does not take the drag over as a scroll.
    // Every block of an exercise gets the height its content asks for once laid out: a wrapped
    // explanation is not cut by the card below it.
    void blocksGetTheirFullHeight_data()
    {
        QTest::addColumn<QString>("screen");
        for (const char *screen : {"Eui64ExerciseScreen", "ArpExerciseScreen", "DnsExerciseScreen", "SubnettingScreen"})
            QTest::newRow(screen) << QString::fromLatin1(screen);
    }
    void blocksGetTheirFullHeight()
    {
        QFETCH(QString, screen);
        // Opened through the common base model, which lets one test body serve all four screens.
        QVERIFY(open<ExerciseScreenModel>(screen));
        QQuickItem *body = item(QStringLiteral("exerciseBody"), m_app->currentPage());
        QVERIFY(body);
        QVERIFY(m_app->renderFrame());
        for (QQuickItem *child : body->childItems()) {
            // Hidden blocks and those without a height of their own have nothing to compare.
            if (!child->isVisible() || child->implicitHeight() <= 0)
                continue;
            // Repeated because the layout may need further frames. Half a pixel is allowed for
            // rounding: 63 for a wanted 63.4 passes, 62.8 does not.
            QTRY_VERIFY2(qAbs(child->height() - child->implicitHeight()) < 0.5,
                         qPrintable(QStringLiteral("%1: %2 of %3").arg(QString::fromLatin1(child->metaObject()->className()))
                                        .arg(child->height()).arg(child->implicitHeight())));
        }
    }

    void arpStepMovesByMouseDrag_data()
    {
        // The distance the mouse covers per move event, so the drag is tried both in tiny steps
        // and in coarse ones.
        QTest::addColumn<double>("step");
        QTest::newRow("1 px") << 1.0;
        QTest::newRow("15 px") << 15.0;
    }
    void arpStepMovesByMouseDrag()
    {
        QFETCH(double, step);
        auto *vm = open<ArpExerciseScreenModel>(QStringLiteral("ArpExerciseScreen"));
        QVERIFY(vm);
        const QList<ArpStep> before = vm->order();
        // The page just popped may still be on its way out with tiles of the same names.
        QQuickItem *page = m_app->currentPage();
        QQuickItem *tile = item(QStringLiteral("step0"), page);
        QQuickItem *handle = nullptr;
        for (QQuickItem *i : tile->findChildren<QQuickItem *>(QStringLiteral("stepHandle")))
            handle = i;
        QVERIFY(handle);
        // Earlier tests' awards may have left a level-up card over the page.
        QVERIFY(m_app->closeLevelUpCards());
        QVERIFY(m_app->renderFrame());
        const QPointF from = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2));
        // Measured from one tile's top to the next, so the gap between them is included. With tops
        // at 0 and 72 the drag covers 144 pixels, which is two places.
        const double rowPitch = item(QStringLiteral("step1"), page)->y() - tile->y();
        m_app->glide(from, from + QPointF(0, 2 * rowPitch), step);
        // Dragging the first step two places down turns A B C into B C A.
        QTRY_COMPARE(vm->order().at(2), before.at(0));
        QCOMPARE(vm->order().at(0), before.at(1));
    }
};

VELTARO_TEST_MAIN(TestNetworkExercises)
#include "tst_network_exercises.moc"
