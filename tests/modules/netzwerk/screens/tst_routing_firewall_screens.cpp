/*
 * Runs the routing and firewall exercise screens in a started application, both as practice pages
 * pushed by the navigator and embedded in an exam scope for answering and reviewing. Each test
 * searches for a seed whose question has the shape it needs and hands that seed to the screen, so
 * it knows what must appear there. Practice tests work through open, click and bannerText, while
 * exam tests fill an Embedded through embed and take the answer from its controller. The
 * application and the stored scores last through the whole class, so the score checks depend on
 * the order of the tests.
 */
#include "support/test_main.h"
#include "app_navigator.h"
#include "exam/instructor_exam.h"
#include "modules/netzwerk/screens/firewall_exercise_screen.h"
#include "modules/netzwerk/screens/routing_exercise_screen.h"
#include "providers/locale_provider.h"
#include "screen_registry.h"
#include "services/exercise_score_store.h"
#include "support/app_harness.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"
#include "utils/json_util.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QPointer>
#include <QQuickItem>
#include <QTest>

#include <memory>
#include <nlohmann/json.hpp>

namespace {

// waitFor runs an event loop until the store's coroutine has finished, which lets plain test code
// read the score in one call.
double storedScore(ExerciseScoreKind kind)
{
    return QCoro::waitFor(ExerciseScoreStore::instance().allPoints()).value(kind);
}

// Tries 0, 1, 2 and so on and returns the first seed whose question fits. Each try gets a fresh
// SeededRandom, so the screen makes the same question again from the seed alone. The search has no
// upper end: the predicate must be one that some seed can meet.
template <class Pred>
int routingSeed(Pred pred)
{
    for (int seed = 0;; ++seed) {
        SeededRandom random(seed);
        if (pred(RoutingExerciseGenerator::generate(random)))
            return seed;
    }
}

// Works like routingSeed, with the firewall generator. Tests state the shape they need instead of
// a fixed number, so they still find a question if the generator comes to draw in another order.
template <class Pred>
int firewallSeed(Pred pred)
{
    for (int seed = 0;; ++seed) {
        SeededRandom random(seed);
        if (pred(FwExerciseGenerator::generate(random)))
            return seed;
    }
}

// Three sites give the seven rows that the routing tests count on, with the missing default route
// last, at index 6.
bool missingDefaultOfThree(const RoutingQuestion &q)
{
    return q.kind == RoutingScenarioKind::missingDefault && q.sites.size() == 3;
}

// One entry per table row, in order; an empty string stands for a row without a mark. Comparing
// the whole list also catches a mark on a row that should have none.
QStringList tints(const RoutingExerciseScreenModel *vm)
{
    QStringList out;
    for (const QVariant &row : vm->rows())
        out.append(row.toMap().value("tint").toString());
    return out;
}

// One exam or review page with what it needs to live. Members are destroyed in reverse order, so
// the scope goes before the controller it points to, and the page goes with the scope, its QObject
// parent.
struct Embedded {
    std::unique_ptr<InstructorExamController> controller = std::make_unique<InstructorExamController>();
    std::unique_ptr<InstructorExamScope> scope;
    // Not owned here: embed makes it a child of the scope. It stays null if the component could
    // not be created.
    QQuickItem *page = nullptr;
    // Null without a page, and also when the page's model is of another type than the one asked
    // for.
    template <class Model>
    Model *vm() const
    {
        return page ? page->property("model").value<Model *>() : nullptr;
    }
};

} // namespace

// The routing and firewall exercises in the real application: practice with the wrong-answer
// dialog and the solution, the exam answer, and the review of a stored answer.
class TestRoutingFirewallScreens : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    std::unique_ptr<WarningCollector> m_collector;
    std::unique_ptr<AppHarness> m_app;

    // On the page on top first: a page that was just closed may still be in the window.
    QQuickItem *item(const QString &name, QQuickItem *from = nullptr) const
    {
        // With a start item given, only the items below it are searched. The embedded pages need
        // this, as several of them can be in the window at once with the same names.
        if (!from) {
            if (QQuickItem *onPage = m_app->currentPage() ? m_app->findVisual(name, m_app->currentPage()) : nullptr)
                return onPage;
        }
        return m_app->findVisual(name, from);
    }
    void click(const QString &name, QQuickItem *from = nullptr)
    {
        // Assigned inside the condition, so that each retry looks the item up again and the last
        // one found is the one clicked.
        QQuickItem *target = nullptr;
        QTRY_VERIFY2((target = item(name, from)) && target->isVisible() && target->isEnabled(), qPrintable(name));
        // A page that slides in moves its items: click once they stand still.
        QPointF centre;
        // Draws a frame, notes the centre and stops as soon as two frames in a row agree. The
        // first round has nothing to compare with, hence i > 0. An item that keeps moving is
        // clicked after 50 rounds, about a second of waiting.
        for (int i = 0; i < 50; ++i) {
            QVERIFY(m_app->renderFrame());
            const QPointF now = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
            if (i > 0 && now == centre)
                break;
            centre = now;
            QTest::qWait(20);
        }
        // Scene coordinates are also window coordinates, so the mapped centre can be clicked as it
        // is.
        QTest::mouseClick(m_app->window(), Qt::LeftButton, {}, centre.toPoint());
    }
    // Right answers award experience; a level reached puts its card over the page.
    void closeLevelUpCards()
    {
        // A card may come up a moment after the answer, so looking at once could miss it.
        QTest::qWait(300);
        const auto visibleCard = [this]() -> QObject * {
            for (QObject *card : m_app->root()->findChildren<QObject *>(QStringLiteral("xpLevelUpCard"))) {
                if (card->property("visible").toBool())
                    return card;
            }
            return nullptr;
        };
        // Closing one card can leave another visible, so the search is repeated until none is
        // found.
        while (QObject *card = visibleCard()) {
            // The card may be deleted while it closes. The QPointer then turns null, which counts
            // as closed, where a plain pointer would dangle.
            const QPointer<QObject> closing(card);
            QVERIFY(QMetaObject::invokeMethod(card, "close"));
            QTRY_VERIFY(!closing || !closing->property("visible").toBool());
        }
    }
    // Gives null on a failed push, a page that does not come up or a model that does not get
    // ready, so callers have to check the result before using it. The seed goes to the page as a
    // property.
    template <class Model>
    Model *open(const QString &screen, int seed)
    {
        closeLevelUpCards();
        // The depth is read once and counted down: with 3 pages on the stack it pops twice and
        // leaves the bottom one.
        for (int depth = m_app->navigatorDepth(); depth > 1; --depth)
            AppNavigator::instance()->pop();
        if (!AppNavigator::instance()->push(screen, {{QStringLiteral("seed"), seed}}) || !m_app->waitForPage(screen))
            return nullptr;
        auto *vm = m_app->currentPage()->property("model").value<Model *>();
        if (!vm || !QTest::qWaitFor([vm] { return vm->ready(); }))
            return nullptr;
        return vm;
    }
    // Builds the page by hand in two steps. Whatever is set between beginCreate and completeCreate
    // is there before the component completes, so the page can find its scope and its review state
    // when it starts up.
    void embed(Embedded &e, const QString &screen, int seed, bool review, const QVariantMap &properties = {})
    {
        e.scope = std::make_unique<InstructorExamScope>(e.controller.get(), seed, review);
        QQmlEngine *engine = qmlEngine(m_app->root());
        QQmlComponent component(engine, *ScreenRegistry::urlOf(screen));
        QObject *object = component.beginCreate(engine->rootContext());
        QVERIFY2(object, qPrintable(component.errorString()));
        // This parent decides how long the page lives; the visual parent set further down only
        // decides where it is drawn.
        object->setParent(e.scope.get());
        for (auto it = properties.cbegin(); it != properties.cend(); ++it)
            object->setProperty(it.key().toUtf8(), it.value());
        e.page = qobject_cast<QQuickItem *>(object);
        e.page->setParentItem(m_app->window()->contentItem());
        e.page->setSize(m_app->window()->size());
        // Lifts the page above the application's own page, which stays in the window and would
        // otherwise compete for the clicks.
        e.page->setZ(10);
        component.completeCreate();
        QTRY_VERIFY(e.page->property("model").value<ExerciseScreenModel *>()->ready());
        QVERIFY(m_app->renderFrame());
    }
    // Dialogs fade out: clicks reach the page only once they are gone (by one of their buttons).
    void closed(const QString &dialog)
    {
        // An item that is no longer found counts as gone, as does one that is still there but
        // hidden.
        QTRY_VERIFY2(!item(dialog) || !item(dialog)->isVisible(), qPrintable(dialog));
    }
    // Saved only when asked, for looking at the screens.
    void screenshot(const QString &name)
    {
        // The frame is drawn even when no folder is set, so a run with screenshots and one without
        // go through the same steps.
        QVERIFY(m_app->renderFrame());
        const QString dir = qEnvironmentVariable("VELTARO_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            m_app->grab().save(dir + u'/' + name + QStringLiteral(".png"));
    }
    // Empty means that no banner is showing: the text item may still hold an earlier message while
    // the banner is hidden.
    QString bannerText() const
    {
        QQuickItem *banner = item(QStringLiteral("exerciseBanner"));
        QQuickItem *text = item(QStringLiteral("exerciseResult"));
        return banner && banner->isVisible() && text ? text->property("text").toString() : QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_collector = std::make_unique<WarningCollector>();
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        QVERIFY(m_app->waitForPage(QStringLiteral("ModuleSelectionScreen"), 5000));
        // Clicks go to window coordinates, so an item below the lower edge could not be hit
        // without scrolling. The height leaves room for long tables.
        m_app->window()->resize(1000, 2400);
    }
    void cleanupTestCase() { m_app.reset(); }
    // Drops what was collected before the test, including warnings from the start of the
    // application, so that cleanup judges this test alone.
    void init() { m_collector->clear(); }
    void cleanup() { QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n'))); }

    // A fresh task with the default route missing: checked as it stands it is wrong on that
    // row only; declining the dialog keeps the task open, taking the solution shows the
    // affected row and finishes it.
    void routingWrongAndSolution()
    {
        auto *vm = open<RoutingExerciseScreenModel>(QStringLiteral("RoutingExerciseScreen"), routingSeed(missingDefaultOfThree));
        QVERIFY(vm);
        const QVariantList rows = vm->rows();
        QCOMPARE(rows.size(), 7);
        // Rows 0 to 3 are the connected networks: they show a dash as next hop and have no input.
        // Rows 4 and 5 are routes already filled in, and row 6 is the one to mend.
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(rows.at(i).toMap().value("nextHop").toString(), QStringLiteral("—"));
            QVERIFY(!vm->input(i, QStringLiteral("nextHop")));
        }
        QCOMPARE(vm->input(4, QStringLiteral("nextHop"))->text(), QStringLiteral("172.16.1.2"));
        QCOMPARE(vm->input(6, QStringLiteral("nextHop"))->text(), QString());
        // For a missing default only the next hop is asked. The network of that row is given, so
        // it has no input field.
        QVERIFY(!vm->input(6, QStringLiteral("network")));
        // Before any check the row in question already carries its own mark, different from the
        // later "ok" and "wrong".
        QCOMPARE(tints(vm), (QStringList{"", "", "", "", "", "", "affected"}));
        QVERIFY(vm->scenarioText().startsWith(QStringLiteral("Nach der Einrichtung der Router testest du an Clients in der Zentrale ")));

        click(QStringLiteral("exerciseCheck"));
        click(QStringLiteral("exerciseKeepTrying"));
        closed(QStringLiteral("exerciseKeepTrying"));
        QCOMPARE(tints(vm), (QStringList{"", "", "", "", "ok", "ok", "wrong"}));
        screenshot(QStringLiteral("routing-wrong"));
        QCOMPARE(bannerText(), QStringLiteral("Noch nicht – prüfe die markierten Einträge."));
        QCOMPARE(vm->streak(), 0);
        QVERIFY(!vm->answered());
        QCOMPARE(item(QStringLiteral("exerciseCheck"))->property("text").toString(), QStringLiteral("Prüfen"));
        // Editing keeps the marks until the next check.
        vm->input(6, QStringLiteral("nextHop"))->setText(QStringLiteral("1.1.1.1"));
        // The text changed, but the row is not judged again until the button is pressed.
        QCOMPARE(tints(vm).last(), QStringLiteral("wrong"));

        click(QStringLiteral("exerciseCheck"));
        click(QStringLiteral("exerciseRevealSolution"));
        QTRY_VERIFY(item(QStringLiteral("exerciseSolutionText")));
        QCOMPARE(item(QStringLiteral("exerciseSolutionText"))->property("text").toString(),
                 QStringLiteral("0.0.0.0  |  0.0.0.0  |  ETH3  |  90.90.90.1"));
        click(QStringLiteral("exerciseSolutionOk"));
        closed(QStringLiteral("exerciseSolutionOk"));
        // Accepting the solution writes it into the input and finishes the task, so the same
        // button now leads on to the next one.
        QCOMPARE(vm->input(6, QStringLiteral("nextHop"))->text(), QStringLiteral("90.90.90.1"));
        QVERIFY(vm->answered());
        QCOMPARE(item(QStringLiteral("exerciseCheck"))->property("text").toString(), QStringLiteral("Weiter…"));
        QVERIFY(!item(QStringLiteral("exerciseNewTask"))->isEnabled());
        // A task finished by its solution earns nothing. The exact 0.0 also needs this to run
        // before any test that scores in routing.
        QCOMPARE(storedScore(ExerciseScoreKind::routing), 0.0);
        click(QStringLiteral("exerciseCheck"));
        QTRY_VERIFY(!vm->answered());
        QVERIFY(item(QStringLiteral("exerciseNewTask"))->isEnabled());
    }

    // A missing full entry for the default route, typed into the table: right, scored.
    void routingFullEntryTyped()
    {
        // The kind alone is not enough: the missing entry must also be the last row, since the
        // test types into row 6.
        auto *vm = open<RoutingExerciseScreenModel>(QStringLiteral("RoutingExerciseScreen"), routingSeed([](const RoutingQuestion &q) {
            return q.kind == RoutingScenarioKind::missingFullEntry && q.sites.size() == 3 && q.rows.last().fullEntry;
        }));
        QVERIFY(vm);
        // The interface is typed in lower case, while the solution is written ETH3. The entry
        // still counts as right, so case does not matter there.
        const QStringList typed = {"0.0.0.0", "0.0.0.0", "eth3", "90.90.90.1"};
        const QStringList fields = {"network", "mask", "iface", "nextHop"};
        for (int f = 0; f < fields.size(); ++f) {
            QCOMPARE(vm->input(6, fields.at(f))->text(), QString());
            // The click gives the field the focus; the key events go to the window, which passes
            // them to the focused item.
            click(QStringLiteral("routingInput6_") + fields.at(f));
            for (const QChar c : typed.at(f))
                QTest::keyClick(m_app->window(), c.toLatin1());
        }
        // Waits until the model holds the typed text, so that the check does not judge a
        // half-filled row.
        QTRY_COMPARE(vm->input(6, QStringLiteral("iface"))->text(), QStringLiteral("eth3"));
        click(QStringLiteral("exerciseCheck"));
        QTRY_VERIFY(vm->answered());
        QCOMPARE(bannerText(), QStringLiteral("Alles richtig – stark!"));
        QCOMPARE(tints(vm), (QStringList{"", "", "", "", "ok", "ok", "ok"}));
        // Saving may finish after the banner shows, so the score is waited for. It is the first
        // point in routing, going from 0.0 to 1.0.
        QTRY_COMPARE(storedScore(ExerciseScoreKind::routing), 1.0);
        QCOMPARE(vm->streak(), 1);
    }

    // The exam answer of an untouched task; its review, with and without the solution, and a
    // review in a scope without a stored answer.
    void routingExamAndReview()
    {
        // All pages of this test get the same seed and so show the same question, which lets the
        // answer of one be reviewed in another.
        const int seed = routingSeed(missingDefaultOfThree);
        Embedded exam;
        embed(exam, QStringLiteral("RoutingExerciseScreen"), seed, false);
        QVERIFY(!item(QStringLiteral("exerciseCheck"), exam.page)->isVisible());
        const QString raw = exam.controller->take();
        const std::optional<nlohmann::ordered_json> answer = json::parse(raw.toUtf8());
        QVERIFY(answer);
        QCOMPARE(json::getString(*answer, "exerciseKind"), QStringLiteral("routing"));
        // Only the two routes that were handed out appear, as network and next hop. The row with
        // the empty next hop is left out.
        QCOMPARE(json::getString(*answer, "given"), QStringLiteral("192.168.1.0 → 172.16.1.2; 192.168.2.0 → 172.16.2.2"));
        QCOMPARE(json::getBool(*answer, "ok", true), false);
        // The two routes handed out right earn nothing: 0 of the one left to mend.
        QCOMPARE(json::getInt(*answer, "correctParts"), 0);
        QCOMPARE(json::getInt(*answer, "totalParts"), 1);
        // Rows are stored under their index as text. The list begins at "4" because the connected
        // rows before it have no inputs.
        QVERIFY2(raw.contains(u"\"rows\":{\"4\":{\"network\":\"\",\"mask\":\"\",\"iface\":\"\",\"nextHop\":\"172.16.1.2\"},"
                              u"\"5\":"),
                 qPrintable(raw));

        // Stored: the missing route entered, a key that is no number, a connected row.
        QVariantMap state = json::toVariantMap(*instructorParseGivenState(raw));
        QVariantMap rows = state.value("rows").toMap();
        // The spaces around the address are deliberate: the entry is still judged right, and the
        // field shows it unchanged, spaces included.
        rows.insert("6", QVariantMap{{"nextHop", " 90.90.90.1 "}});
        // Neither this key nor the connected row 1 belongs to an input. Both are passed over, and
        // the answer as a whole still counts as right.
        rows.insert("x", QVariantMap{{"nextHop", "1.1.1.1"}});
        rows.insert("1", QVariantMap{{"nextHop", "1.1.1.1"}});
        state.insert("rows", rows);
        Embedded review;
        embed(review, QStringLiteral("RoutingExerciseScreen"), seed, true, {{"reviewState", state}});
        auto *rvm = review.vm<RoutingExerciseScreenModel>();
        QVERIFY(rvm->locked() && rvm->resultOk());
        QCOMPARE(rvm->input(6, QStringLiteral("nextHop"))->text(), QStringLiteral(" 90.90.90.1 "));
        // The page is named as the start of the search, because the exam page from above is still
        // alive in the same window.
        QVERIFY(item(QStringLiteral("routingInput6_nextHop"), review.page)->property("readOnly").toBool());
        QVERIFY(!item(QStringLiteral("exerciseBanner"), review.page)->isVisible());

        // The untouched answer with the solution: the inputs show it, the missing row stays red.
        Embedded reveal;
        embed(reveal, QStringLiteral("RoutingExerciseScreen"), seed, true,
              {{"reviewState", json::toVariantMap(*instructorParseGivenState(raw))}, {"reviewRevealSolution", true}});
        auto *xvm = reveal.vm<RoutingExerciseScreenModel>();
        QCOMPARE(xvm->input(6, QStringLiteral("nextHop"))->text(), QStringLiteral("90.90.90.1"));
        // The mark comes from the stored answer and not from the text now shown, so the row stays
        // wrong although its input holds the right address.
        QCOMPARE(tints(xvm).last(), QStringLiteral("wrong"));

        // "rows" as a list restores nothing; a review scope without an answer empties the inputs.
        Embedded listed;
        // Row 4 keeps the next hop it was handed out with, as on a fresh page.
        embed(listed, QStringLiteral("RoutingExerciseScreen"), seed, true, {{"reviewState", QVariantMap{{"rows", QVariantList{1}}}}});
        QCOMPARE(listed.vm<RoutingExerciseScreenModel>()->input(4, QStringLiteral("nextHop"))->text(), QStringLiteral("172.16.1.2"));
        Embedded blank;
        embed(blank, QStringLiteral("RoutingExerciseScreen"), seed, true);
        auto *bvm = blank.vm<RoutingExerciseScreenModel>();
        // Here even the handed-out next hop is gone, unlike in the page above: no stored answer
        // means empty inputs and no result.
        QCOMPARE(bvm->input(4, QStringLiteral("nextHop"))->text(), QString());
        QVERIFY(!bvm->hasResult());
    }

    // Packets judged by tapping: a wrong verdict marks its card and hides the hints; a change
    // clears the banner; the right answer shows which rule each packet met.
    void firewallPacketsInPractice()
    {
        auto *vm = open<FirewallExerciseScreenModel>(QStringLiteral("FirewallExerciseScreen"),
                                                     firewallSeed([](const FwQuestion &q) { return q.ask == FwAsk::packets; }));
        QVERIFY(vm);
        // The chip is a container, and its label is the first of its child items.
        QCOMPARE(item(QStringLiteral("exerciseChip"))->childItems().first()->property("text").toString(),
                 QStringLiteral("Firewall / ACL"));
        const QList<FwPacket> packets = vm->question().packets;
        for (int i = 0; i < packets.size(); ++i) {
            // Packet 2 gets the opposite of its right verdict and the others get the right one. If
            // packet 2 should pass, fwDeny2 is clicked, so exactly one card is wrong.
            const bool tap = i == 2 ? !packets.at(i).allow : packets.at(i).allow;
            click((tap ? QStringLiteral("fwAllow") : QStringLiteral("fwDeny")) + QString::number(i));
        }
        // The verdict at index 3 is waited for before the check, so that the answer is judged with
        // that click taken in.
        QTRY_VERIFY(vm->verdicts().at(3).has_value());
        click(QStringLiteral("exerciseCheck"));
        click(QStringLiteral("exerciseKeepTrying"));
        closed(QStringLiteral("exerciseKeepTrying"));
        QTRY_COMPARE(bannerText(), QStringLiteral("Noch nicht – First Match, Port und implizites Deny prüfen."));
        QCOMPARE(vm->packets().at(2).toMap().value("border").toString(), QStringLiteral("wrong"));
        QVERIFY(!item(QStringLiteral("fwHint0"))->isVisible());

        click((packets.at(2).allow ? QStringLiteral("fwAllow") : QStringLiteral("fwDeny")) + QStringLiteral("2"));
        QTRY_COMPARE(bannerText(), QString());
        click(QStringLiteral("exerciseCheck"));
        QTRY_COMPARE(bannerText(), QStringLiteral("Richtig – tippe auf Weiter."));
        QTRY_VERIFY(item(QStringLiteral("fwHint2"))->isVisible());
        // matchedRule counts from 0 while the text counts from 1, so a packet that met the first
        // rule reads "Regel 1".
        QCOMPARE(item(QStringLiteral("fwHint2"))->property("text").toString(),
                 QStringLiteral("getroffen: Regel %1").arg(packets.at(2).matchedRule + 1));
        // Once the answer is right, the border shows the verdict itself. That it is "allow" here
        // follows from the question found by the seed search.
        QCOMPARE(vm->packets().at(0).toMap().value("border").toString(), QStringLiteral("allow"));
        // Points are kept per exercise kind, so the routing point from before does not count in
        // here.
        QTRY_COMPARE(storedScore(ExerciseScoreKind::firewall), 1.0);
        screenshot(QStringLiteral("firewall-packets"));
    }

    // Blank cells checked at once are all wrong; the solution fills them; the next question
    // starts blank again.
    void firewallRulesInPractice()
    {
        auto *vm = open<FirewallExerciseScreenModel>(QStringLiteral("FirewallExerciseScreen"),
                                                     firewallSeed([](const FwQuestion &q) { return q.ask == FwAsk::rules; }));
        QVERIFY(vm);
        // Each key is made of a rule index and a field name, such as "0:src". The same key names
        // the drop-down on the page.
        const QStringList asked = vm->question().askCells;
        QQuickItem *combo = item(QStringLiteral("fwChoice_") + asked.first());
        QVERIFY(combo && combo->isVisible());
        QCOMPARE(combo->property("displayText").toString(), QStringLiteral("…"));
        click(QStringLiteral("exerciseCheck"));
        click(QStringLiteral("exerciseRevealSolution"));
        QTRY_VERIFY(vm->solutionShown());
        closed(QStringLiteral("exerciseKeepTrying"));
        // Unlike in routing, the solution appears in the table itself, with no second dialog to
        // confirm.
        QVERIFY(!item(QStringLiteral("exerciseSolutionOk")) || !item(QStringLiteral("exerciseSolutionOk"))->isVisible());
        for (const QVariant &row : vm->ruleRows()) {
            for (const QVariant &cell : row.toMap().value("cells").toList()) {
                const QVariantMap c = cell.toMap();
                // Goes through every cell of the table: the asked ones stay marked wrong although
                // the solution now fills them, and no other cell is marked.
                QCOMPARE(c.value("wrong").toBool(), asked.contains(c.value("key").toString()));
            }
        }
        // Takes the key apart: "0:src" gives rule 0 and the field name "src", from which the
        // expected text is worked out.
        const int rule = asked.first().section(u':', 0, 0).toInt();
        const FwField field = *FwX::fieldFromName(asked.first().section(u':', 1));
        QCOMPARE(vm->cells().first().second, FwQuestion::expectedText(vm->question().rules.at(rule), field));
        QCOMPARE(bannerText(), QStringLiteral("Noch nicht – First Match, Port und implizites Deny prüfen."));
        // Looked up again rather than reusing the earlier pointer, as the item may have been
        // replaced when the solution was shown.
        combo = item(QStringLiteral("fwChoice_") + asked.first());
        QVERIFY(combo && !combo->isEnabled());
        screenshot(QStringLiteral("firewall-rules"));

        click(QStringLiteral("exerciseCheck"));  // continue
        QTRY_VERIFY(!vm->answered());
        QVERIFY(item(QStringLiteral("exerciseNewTask"))->isEnabled());
        for (const auto &[key, value] : vm->cells())
            QVERIFY(value.isEmpty());
        // A choice made in the drop-down lands in its cell.
        if (!vm->askPackets()) {
            // The next question can be of either kind; this part runs only when it asks for rules,
            // because a packets question has no cells to fill.
            const QString key = vm->question().askCells.first();
            QQuickItem *next = nullptr;
            QTRY_VERIFY((next = item(QStringLiteral("fwChoice_") + key)));
            // Emits the signal a drop-down sends when the user picks an entry, here the one at
            // index 1, without opening its list.
            QVERIFY(QMetaObject::invokeMethod(next, "activated", Q_ARG(int, 1)));
            // Finds the picked entry in the model's own rows. Its value is what the cell must
            // hold, and its label is what the drop-down must show.
            QVariantMap chosen;
            for (const QVariant &row : vm->ruleRows()) {
                for (const QVariant &cell : row.toMap().value("cells").toList()) {
                    if (cell.toMap().value("key").toString() == key)
                        chosen = cell.toMap().value("choices").toList().at(1).toMap();
                }
            }
            QCOMPARE(vm->cells().first().second, chosen.value("value").toString());
            QTRY_VERIFY((next = item(QStringLiteral("fwChoice_") + key)));
            QCOMPARE(next->property("displayText").toString(), chosen.value("label").toString());
        }
    }

    // Choices made with the mouse in two drop-downs, the second opened right after the first
    // closed: each lands in its cell, and the drop-downs (and the verdict buttons of a packets
    // task) are the same items after the change.
    void firewallChoicesWithTheMouse()
    {
        auto *vm = open<FirewallExerciseScreenModel>(QStringLiteral("FirewallExerciseScreen"),
                                                     firewallSeed([](const FwQuestion &q) {
                                                         // Two drop-downs are opened one after the other, so
                                                         // a question with a single asked cell would not do.
                                                         return q.ask == FwAsk::rules && q.askCells.size() >= 2;
                                                     }));
        QVERIFY(vm);
        const QStringList asked = vm->question().askCells;
        // Kept as QPointers: one turns null if its item is destroyed, so the checks after the loop
        // can tell whether an item was replaced.
        QList<QPointer<QQuickItem>> combos;
        for (int n = 0; n < 2; ++n) {
            const QPointer<QQuickItem> combo = item(QStringLiteral("fwChoice_") + asked.at(n));
            QVERIFY(combo && combo->isVisible());
            combos.append(combo);
            QVERIFY(m_app->clickCentre(combo));
            auto *popup = combo->property("popup").value<QObject *>();
            QVERIFY(popup);
            // The list has to be open before an entry is taken from it, since itemAtIndex gives
            // null for an entry that has not been created yet.
            QTRY_VERIFY(popup->property("opened").toBool());
            auto *list = popup->property("contentItem").value<QQuickItem *>();
            QVERIFY(list);
            QQuickItem *entry = nullptr;
            QVERIFY(QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, entry), Q_ARG(int, 1)));
            QVERIFY(entry);
            const QPointF at = entry->mapToScene(QPointF(entry->width() / 2, entry->height() / 2));
            QTest::mouseMove(m_app->window(), at.toPoint());
            QTest::mouseClick(m_app->window(), Qt::LeftButton, {}, at.toPoint());
            // Waits for the choice to arrive, but not for the list to vanish, so the next one is
            // opened as early as a quick user would.
            QTRY_VERIFY(!vm->cells().at(n).second.isEmpty());
        }
        for (int n = 0; n < 2; ++n) {
            QVERIFY2(combos.at(n), "a drop-down was made again");
            // Looking the name up again must lead to the very same item, not to a new one with the
            // same name.
            QCOMPARE(combos.at(n), QPointer<QQuickItem>(item(QStringLiteral("fwChoice_") + asked.at(n))));
            QCOMPARE(combos.at(n)->property("currentIndex").toInt(), 1);
            QVERIFY(combos.at(n)->property("displayText").toString() != QStringLiteral("…"));
        }

        // This closes the rules page, so the drop-downs remembered above are not used from here
        // on.
        vm = open<FirewallExerciseScreenModel>(QStringLiteral("FirewallExerciseScreen"),
                                               firewallSeed([](const FwQuestion &q) { return q.ask == FwAsk::packets; }));
        QVERIFY(vm);
        const QPointer<QQuickItem> allow = item(QStringLiteral("fwAllow0"));
        QVERIFY(allow);
        QVERIFY(m_app->clickCentre(allow));
        // A verdict not yet given compares unequal to true, so this keeps waiting until the click
        // has arrived.
        QTRY_VERIFY(vm->verdicts().at(0) == true);
        QVERIFY(allow && allow == item(QStringLiteral("fwAllow0")));
    }

    // Exam answers of untouched questions, and the review of stored verdicts in their
    // tolerant forms, with the hints also beside a wrong answer.
    void firewallExamAndReview()
    {
        // The port condition narrows the search to a certain question, for which the last check of
        // this test knows the rule that the fourth packet meets.
        const int packetsSeed = firewallSeed([](const FwQuestion &q) { return q.ask == FwAsk::packets && q.rules.first().port == u"22"; });
        Embedded exam;
        embed(exam, QStringLiteral("FirewallExerciseScreen"), packetsSeed, false);
        QString raw = exam.controller->take();
        std::optional<nlohmann::ordered_json> answer = json::parse(raw.toUtf8());
        QCOMPARE(json::getString(*answer, "exerciseKind"), QStringLiteral("firewall"));
        // Packets are numbered from 1 in the text, and a question mark stands for one without a
        // verdict. In the stored state the same gap is null.
        QCOMPARE(json::getString(*answer, "given"), QStringLiteral("P1=?, P2=?, P3=?, P4=?"));
        QCOMPARE(json::getInt(*answer, "correctParts"), 0);
        QCOMPARE(json::getInt(*answer, "totalParts"), 4);
        QVERIFY2(raw.contains(u"\"givenState\":{\"ask\":\"packets\",\"verdicts\":[null,null,null,null]}"), qPrintable(raw));
        QVERIFY(!item(QStringLiteral("exerciseBanner"), exam.page)->isVisible());

        const int rulesSeed = firewallSeed([](const FwQuestion &q) { return q.ask == FwAsk::rules; });
        Embedded rulesExam;
        embed(rulesExam, QStringLiteral("FirewallExerciseScreen"), rulesSeed, false);
        answer = json::parse(rulesExam.controller->take().toUtf8());
        const FwQuestion rules = rulesExam.vm<FirewallExerciseScreenModel>()->question();
        // For the cells "0:src" and "1:port" the join gives "0:src=, 1:port", and the added sign
        // ends it as "0:src=, 1:port=". Nothing follows the signs because nothing was chosen.
        QCOMPARE(json::getString(*answer, "given"), rules.askCells.join(QStringLiteral("=, ")) + u'=');
        QCOMPARE(json::getInt(*answer, "totalParts"), int(rules.askCells.size()));

        // "rules" stored for a packets question: verdicts (tolerant) and cells both restore.
        const QVariantMap state{{"ask", "rules"},
                                {"verdicts", QVariantList{"ALLOW", true, "maybe", false}},
                                {"cells", QVariantMap{{"0:src", QVariant()}}}};
        Embedded review;
        embed(review, QStringLiteral("FirewallExerciseScreen"), packetsSeed, true, {{"reviewState", state}});
        auto *rvm = review.vm<FirewallExerciseScreenModel>();
        // "ALLOW" is read regardless of case and true is taken as it is, while "maybe" is no
        // verdict and leaves its packet open.
        QCOMPARE(rvm->verdicts(), (QList<std::optional<bool>>{true, true, std::nullopt, false}));
        // The null stored for the cell comes back as an empty text under its key.
        QCOMPARE(rvm->cells(), (QList<std::pair<QString, QString>>{{"0:src", ""}}));
        QVERIFY(!rvm->resultOk());
        QVERIFY(!rvm->choicesEnabled());
        for (int i = 0; i < 4; ++i)
            QVERIFY(item(QStringLiteral("fwHint") + QString::number(i), review.page)->isVisible());
        // The answer written from the restored verdicts uses the normal words again, whatever form
        // they were stored in.
        QVERIFY(rvm->examAnswer().contains(u"P1=allow, P2=allow, P3=?, P4=deny"));

        Embedded reveal;
        // No answer is stored here, yet with the solution revealed the page counts as right. The
        // routing page with neither of the two has no result at all.
        embed(reveal, QStringLiteral("FirewallExerciseScreen"), packetsSeed, true, {{"reviewRevealSolution", true}});
        QCOMPARE(item(QStringLiteral("fwHint3"), reveal.page)->property("text").toString(), QStringLiteral("getroffen: Regel 1"));
        QVERIFY(reveal.vm<FirewallExerciseScreenModel>()->resultOk());
    }
};

// Supplies the program's entry point for this class. The include after it brings in the
// meta-object code, which has to see the class declared above.
VELTARO_TEST_MAIN(TestRoutingFirewallScreens)
#include "tst_routing_firewall_screens.moc"
