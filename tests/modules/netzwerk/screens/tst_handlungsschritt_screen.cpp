/*
 * Clicks and types through the exercise screen in a running application and compares what it shows
 * with its model and with HandlungsschrittGenerator. The same seed, points and template give the
 * same question, so the tests generate the expected task themselves. One application is started
 * for the whole class and shared by the tests, which open the screen as a normal page or embed it
 * with parameters for an exam or a review. A collector is cleared before a test and must be empty
 * after it, so a stray warning fails the test during which it appeared.
 */
#include "support/test_main.h"
#include "modules/netzwerk/screens/exercise_screen_fixture.h"
#include "modules/netzwerk/screens/handlungsschritt_exercise_screen.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"
#include "utils/json_util.h"

#include <QTest>
#include <nlohmann/json.hpp>

// The action-step screen in the real application with its question catalogue: a task worked
// through to its points, the next task from the seed, the exam answer, a frozen task and the
// review with the model answers.
class TestHandlungsschrittScreen : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    // Created in initTestCase ahead of the application. init clears it before the first test, so
    // warnings from the start-up are not charged to that test.
    std::unique_ptr<WarningCollector> m_collector;
    ExerciseScreenFixture f;

    // The page scrolls: brings an item into the window before it is clicked.
    QString shown(const QString &name)
    {
        // Returns the name unchanged so that the call can be nested in click and typeInto. If the
        // item or the list is not found, nothing is scrolled and the caller deals with the name.
        QQuickItem *target = f.item(name);
        QQuickItem *list = f.item(QStringLiteral("exerciseList"));
        if (target && list) {
            // Mapped to the content item, the position does not depend on how far the list is
            // scrolled at the moment.
            auto *content = list->property("contentItem").value<QQuickItem *>();
            const double y = target->mapToItem(content, QPointF(0, 0)).y();
            const double maxY = std::max(0.0, list->property("contentHeight").toDouble() - list->height());
            // Places the item 300 below the upper edge where possible: y 500 scrolls to 200, y 100
            // stays at 0. The upper bound stops at the end of the content and is 0 when everything
            // fits, which also keeps the range valid for clamp.
            list->setProperty("contentY", std::clamp(y - 300, 0.0, maxY));
            // Renders once so that the new position is in effect before the caller clicks.
            f.app->renderFrame();
        }
        return name;
    }

    // Types the model answer of every part, or a wrong number into the part `wrong`.
    void answerAll(const HandlungsschrittQuestion &q, const QString &wrong = {})
    {
        // The answers are optionals, filled according to the kind of part; the branches below
        // dereference just those that belong to the kind.
        const HsAnswers model = HandlungsschrittGenerator::expectedAnswers(q);
        for (const HsPart &p : q.parts) {
            const HsPartAnswer a = model.value(p.code);
            const QString prefix = QStringLiteral("hs_") + p.code + u'_';
            if (p.kind == HsPartKind::subnet) {
                f.typeInto(shown(prefix + QStringLiteral("maskInput")), *a.mask);
                // In a subnet part only the number of usable hosts is made wrong. One wrong field
                // is enough to lose the part, and the single character 1 is what practice builds
                // on later.
                f.typeInto(shown(prefix + QStringLiteral("usableInput")), p.code == wrong ? QStringLiteral("1") : *a.usable);
                f.typeInto(shown(prefix + QStringLiteral("networkInput")), *a.network);
                f.typeInto(shown(prefix + QStringLiteral("broadcastInput")), *a.broadcast);
            } else if (p.isCalc()) {
                f.typeInto(shown(prefix + QStringLiteral("numberInput")), p.code == wrong ? QStringLiteral("99999") : *a.number);
            } else {
                // A choice part ignores `wrong` and is answered correctly in any case.
                f.click(shown(prefix + QStringLiteral("option_") + *a.choiceId));
            }
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_collector = std::make_unique<WarningCollector>();
        f.start(1000, 1400);
    }
    // Ends the application while the other members, such as the collector and the temporary
    // folders, still exist.
    void cleanupTestCase() { f.app.reset(); }
    void init() { m_collector->clear(); }
    void cleanup() { QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n'))); }

    void practice()
    {
        f.closeLevelUpCards();
        // Seed and template are fixed, so part a is a subnet part, as the steps below need.
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("HandlungsschrittExerciseScreen"),
                                               {{QStringLiteral("seed"), 12}, {QStringLiteral("hsTemplate"), QStringLiteral("netzwerkDiagnose")}}));
        QVERIFY(f.app->waitForPage(QStringLiteral("HandlungsschrittExerciseScreen")));
        auto *vm = f.app->currentPage()->property("model").value<HandlungsschrittExerciseScreenModel *>();
        QVERIFY(vm);
        QTRY_VERIFY(vm->ready());
        // A copy, because the question in the model is replaced when the next task is opened,
        // while the points of this one are still compared.
        const HandlungsschrittQuestion q = *vm->question();
        QCOMPARE(q.totalWeight(), 25);
        QVERIFY(!f.item(QStringLiteral("exerciseCounters"))->isVisible());
        QCOMPARE(f.text(QStringLiteral("hsHeading")), QStringLiteral("Ausgangssituation"));
        f.screenshot(QStringLiteral("hs-open"));

        // A text that reads as no number is told at its field and stops the check before any
        // part is scored; taking it back lets the check run.
        answerAll(q, QStringLiteral("a"));
        // Added behind the 1 that answerAll typed, so the field holds 1,2,3, a text with two
        // commas.
        f.typeInto(shown(QStringLiteral("hs_a_usableInput")), QStringLiteral(",2,3"));
        QTRY_COMPARE(f.item(QStringLiteral("hs_a_usable"))->property("problem").toString(),
                     QStringLiteral("Keine Zahl: nur ein Komma, vor den Nachkommastellen (z.\u202FB. 1.234,56)."));
        f.click(shown(QStringLiteral("hsCheck")));
        QTRY_VERIFY(f.item(QStringLiteral("exerciseCheckRefusal"))->isVisible());
        QVERIFY(f.text(QStringLiteral("exerciseCheckRefusal")).startsWith(QStringLiteral("Nicht geprüft – „1,2,3“: Keine Zahl")));
        QCOMPARE(f.text(QStringLiteral("hsPoints")), QString());
        // The refusal must leave no result behind, not even for the parts that are readable.
        QVERIFY(!vm->hasResult());
        f.screenshot(QStringLiteral("hs-unreadable"));
        f.click(shown(QStringLiteral("hs_a_usableInput")));
        // Four key presses take back ",2,3" and leave the 1: readable again, but still the wrong
        // answer for the next check.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(f.app->window(), Qt::Key_Backspace);
        QTRY_VERIFY(!f.item(QStringLiteral("exerciseCheckRefusal"))->isVisible());
        QCOMPARE(f.item(QStringLiteral("hs_a_usable"))->property("problem").toString(), QString());

        // One wrong part: its frame turns red with its solution line, the points fall short.
        f.click(shown(QStringLiteral("hsCheck")));
        // Only the weight of the first part is missing from the 25 points.
        QTRY_COMPARE(f.text(QStringLiteral("hsPoints")),
                     QStringLiteral("Teilpunkte: %1/25.").arg(25 - q.parts.first().weight));
        QCOMPARE(vm->marks().first(), QStringLiteral("wrong"));
        QCOMPARE(f.text(QStringLiteral("hsSolution_a")),
                 QStringLiteral("Lösung: Maske %1, nutzbar %2, Netz %3, Broadcast %4")
                     .arg(*q.parts.first().expectedMask)
                     .arg(*q.parts.first().expectedUsable)
                     .arg(*q.parts.first().expectedNetwork, *q.parts.first().expectedBroadcast));
        // A correct part shows no solution line.
        QCOMPARE(f.text(QStringLiteral("hsSolution_b")), QString());
        f.screenshot(QStringLiteral("hs-partial"));

        // Editing clears the verdict; the corrected part earns every point.
        QQuickItem *usable = f.item(QStringLiteral("hs_a_usableInput"));
        f.click(shown(QStringLiteral("hs_a_usableInput")));
        // Removes the 1, so the field is empty when the right number is typed below. The first key
        // press alone must already clear the points, as they belong to the earlier answers.
        QTest::keyClick(f.app->window(), Qt::Key_Backspace);
        QTRY_COMPARE(f.text(QStringLiteral("hsPoints")), QString());
        f.typeInto(shown(QStringLiteral("hs_a_usableInput")), QString::number(*q.parts.first().expectedUsable));
        QVERIFY(usable);
        f.click(shown(QStringLiteral("hsCheck")));
        QTRY_COMPARE(f.text(QStringLiteral("hsPoints")), QStringLiteral("Alle Teilaufgaben korrekt (25/25)."));
        // Full points in this exercise, subnet part included, leave the separate IPv4 subnetting
        // score untouched.
        QCOMPARE(ExerciseScreenFixture::storedScore(ExerciseScoreKind::subnettingV4), 0.0);
        f.screenshot(QStringLiteral("hs-right"));

        // The next tasks come from sources seeded one from the other.
        SeededRandom first(12);
        // The result is dropped on purpose: generating advances the source, and only then does its
        // next number equal the seed that the screen draws for the following task.
        HandlungsschrittGenerator::generate(first, 25, HsTemplate::netzwerkDiagnose);
        SeededRandom second(first.nextInt(qint64(1) << 30));
        const HandlungsschrittQuestion expected = HandlungsschrittGenerator::generate(second, 25, HsTemplate::netzwerkDiagnose);
        QQuickItem *list = f.item(QStringLiteral("exerciseList"));
        // The list has to be scrolled at this point, otherwise the later check for position 0
        // would prove nothing.
        QVERIFY(list->property("contentY").toDouble() > 0);
        f.click(shown(QStringLiteral("hsNext")));
        QTRY_COMPARE(*vm->question(), expected);
        // The new task is read from its start.
        QTRY_COMPARE(list->property("contentY").toDouble(), 0.0);
        QCOMPARE(f.text(QStringLiteral("hsPoints")), QString());
        // Answers are kept under the part code, and the new task has a part a too, so an old entry
        // would show up in it.
        QCOMPARE(vm->answers().value(QStringLiteral("a")), HsPartAnswer());
    }

    // Inside an exam: the task from the seed, target and template, no check, and a collector
    // with the seed, the answers, the firm and the quiz questions.
    void exam()
    {
        EmbeddedExercise exam;
        f.embed(exam, QStringLiteral("HandlungsschrittExerciseScreen"), 5, false,
                {{"seed", 5}, {"targetPoints", 30}, {"hsTemplate", "loesungProg"}});
        auto *vm = exam.vm<HandlungsschrittExerciseScreenModel>();
        SeededRandom random(5);
        // The target of 30 goes into the generator as well, so the weights add up to 30 instead of
        // the 25 seen in practice.
        const HandlungsschrittQuestion q = HandlungsschrittGenerator::generate(random, 30, HsTemplate::loesungProg);
        QCOMPARE(*vm->question(), q);
        QVERIFY(!f.item(QStringLiteral("hsCheck"), exam.page)->isVisible());
        QCOMPARE(f.text(QStringLiteral("hsHeading"), exam.page), QStringLiteral("IT-Lösung & Programmierung"));
        // Fields are set by part index, while the answers are read by part code: index 0 is a and
        // index 3 is d.
        vm->setField(0, QStringLiteral("number"), *HandlungsschrittGenerator::expectedAnswers(q).value(QStringLiteral("a")).number);
        vm->choose(3, QStringLiteral("b"));
        const auto answer = json::parse(exam.controller->take().toUtf8());
        QVERIFY(answer);
        QCOMPARE(answer->at("exerciseKind").get<std::string>(), std::string("handlungsschritt"));
        // Despite its name the value counts points, not parts. The first part brings its weight;
        // the fourth adds its own only if b happens to be the expected option for this seed.
        QCOMPARE(answer->at("correctParts").get<int>(), q.parts.first().weight + (q.parts.at(3).expectedChoiceId == u"b" ? q.parts.at(3).weight : 0));
        QCOMPARE(answer->at("totalParts").get<int>(), 30);
        const nlohmann::ordered_json &state = answer->at("givenState");
        // The nine characters are {"seed":5, which shows that the ordered JSON type keeps the seed
        // in first place.
        QCOMPARE(QString::fromStdString(state.dump()).left(9), QStringLiteral("{\"seed\":5"));
        QCOMPARE(state.at("answers").at("a").at("number").get<std::string>(), json::toStdString(*vm->answers().value(QStringLiteral("a")).number));
        QCOMPARE(state.at("answers").at("d").dump(), std::string(R"({"choiceId":"b"})"));
        // A part nobody answered is still listed, as an empty object, and an answered one carries
        // only the fields that were set.
        QCOMPARE(state.at("answers").at("b").dump(), std::string("{}"));
        QCOMPARE(state.at("firm").get<std::string>(), json::toStdString(q.firm));
        QVERIFY(state.at("quizIds").is_array());
        QVERIFY(answer->at("given").get<std::string>().starts_with("a:{number: "));
    }

    // A stored task is shown as it is; a review with the solution fills in the model answers
    // while the frames judge the stored ones, and every part shows its solution.
    void frozenAndReview()
    {
        // Built by hand instead of generated, so the screen can only show it by reading the stored
        // form.
        HandlungsschrittQuestion stored;
        stored.firm = QStringLiteral("RheinSoft KG");
        stored.templ = HsTemplate::medienTechnik;
        stored.situation = QStringLiteral("Eine gespeicherte Aufgabe.");
        HsPart a;
        a.code = QStringLiteral("a");
        a.kind = HsPartKind::calcRate;
        a.weight = 6;
        a.prompt = QStringLiteral("Datenrate?");
        a.expectedNumber = 166.0;
        a.expectedUnit = QStringLiteral("Mbit/s");
        HsPart b;
        b.code = QStringLiteral("b");
        b.weight = 4;
        b.prompt = QStringLiteral("Welches Gerät?");
        b.options = {{QStringLiteral("a"), QStringLiteral("Switch")}, {QStringLiteral("b"), QStringLiteral("Hub")}};
        b.expectedChoiceId = QStringLiteral("a");
        stored.parts = {a, b};
        const QVariantMap frozen = json::toVariantMap(stored.toJson());

        EmbeddedExercise review;
        // The stored answers are 200 for part a, where 166 is expected, and the right option for
        // part b, so one verdict of each sort is due.
        f.embed(review, QStringLiteral("HandlungsschrittExerciseScreen"), 3, true,
                {{"frozenQuestion", frozen},
                 {"reviewState", QVariantMap{{"answers", QVariantMap{{"a", QVariantMap{{"number", "200"}}}, {"b", QVariantMap{{"choiceId", "a"}}}}}}},
                 {"reviewRevealSolution", true}});
        auto *vm = review.vm<HandlungsschrittExerciseScreenModel>();
        // Compared as JSON text, which covers all stored fields of the task after its way through
        // the variant map.
        QCOMPARE(json::dumpCompact(vm->question()->toJson()), json::dumpCompact(stored.toJson()));
        // The field shows the model answer in place of the stored 200, with a decimal comma and
        // one decimal place.
        QCOMPARE(vm->answers().value(QStringLiteral("a")).number, QStringLiteral("166,0"));
        QCOMPARE(f.item(QStringLiteral("hs_a_numberInput"), review.page)->property("text").toString(), QStringLiteral("166,0"));
        // Judged from the stored answers: had the filled-in solutions been used, both parts would
        // be ok.
        QCOMPARE(vm->marks(), (QStringList{QStringLiteral("wrong"), QStringLiteral("ok")}));
        QCOMPARE(f.text(QStringLiteral("hsSolution_a"), review.page), QStringLiteral("Lösung: 166,0 Mbit/s"));
        // A choice is shown by its text, not by its id a.
        QCOMPARE(f.text(QStringLiteral("hsSolution_b"), review.page), QStringLiteral("Lösung: Switch"));
        QVERIFY(!f.item(QStringLiteral("hsPoints"), review.page)->isVisible());
        f.screenshot(QStringLiteral("hs-review"));
    }
};

VELTARO_TEST_MAIN(TestHandlungsschrittScreen)
#include "tst_handlungsschritt_screen.moc"
