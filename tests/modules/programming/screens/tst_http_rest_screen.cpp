/*
 * Runs the HTTP/REST exercise twice over: as a page of the application, with its check, reveal and
 * retry dialogs, and embedded as an exam or review page. Both tests compare the view model's
 * parallel lists of controllers, marks and expected fields, which share one order. Answers are
 * mostly entered through fill(), which derives them from the expected values, so the tests need
 * not know the generated question. The embedded pages use the same seed, so they show the same
 * question and the field count from the exam also holds for the review.
 */
#include "support/test_main.h"

#include "modules/netzwerk/screens/exercise_screen_fixture.h"
#include "screens/http_rest_screen.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"
#include "utils/seeded_random.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <functional>
#include <nlohmann/json.hpp>

using namespace Qt::StringLiterals;

namespace {

// Sets each field to what the callback makes of its key and expected value. Keys such as m0 and p0
// are the method and path of step 0. A size mismatch fails the test and returns from this helper
// alone, before a field is touched; the calling test carries on.
void fill(HttpRestExerciseScreenModel *vm, const std::function<QString(const QString &key, const QString &expected)> &text)
{
    const QList<QPair<QString, QString>> expected = vm->question().expectedFields();
    const QList<TextController *> fields = vm->fieldControllers();
    QCOMPARE(fields.size(), expected.size());
    for (qsizetype i = 0; i < fields.size(); ++i)
        fields.at(i)->setText(text(expected.at(i).first, expected.at(i).second));
    // Reports the change once, after the last field is set.
    vm->edited();
}

} // namespace

// The HTTP/REST exercise in the real application: a wrong check and the revealed solution, a
// second try that counts, the normalised answer, the exam answer and the review.
class TestHttpRestScreen : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    // Declared after the folders and before the fixture, so on destruction the fixture goes first
    // and the folders last.
    std::unique_ptr<WarningCollector> m_collector;
    ExerciseScreenFixture f;

private Q_SLOTS:
    void initTestCase()
    {
        m_collector = std::make_unique<WarningCollector>();
        f.start(1000, 1300);
    }
    // Ends the application while the warning collector and the folders still exist.
    void cleanupTestCase() { f.app.reset(); }
    void init() { m_collector->clear(); }
    void cleanup() { QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n'))); }

    void wrongThenRevealThenRight()
    {
        auto *vm = f.open<HttpRestExerciseScreenModel>(u"HttpRestExerciseScreen"_s, 3);
        QVERIFY(vm);
        // A copy, which stays comparable whatever the model does with its own question.
        const HttpRestQuestion first = vm->question();
        // Three fields per step; two steps, for instance, would give six.
        QCOMPARE(vm->fieldControllers().size(), first.steps.size() * 3);
        QCOMPARE(vm->stepLabels().size(), first.steps.size());
        f.screenshot(u"http-rest"_s);

        // Typed into the first method field: capitals whatever is typed.
        f.typeInto(u"httpRestField0"_s, u"get"_s);
        QTRY_COMPARE(vm->fieldControllers().first()->text(), u"GET"_s);

        f.click(u"exerciseCheck"_s);
        f.click(u"exerciseRevealSolution"_s);
        f.closed(u"exerciseRevealSolution"_s);
        QTRY_VERIFY(vm->solutionShown());
        // The marks are all green because the fields now hold the solution, yet the streak stays
        // at 0.
        QCOMPARE(vm->streak(), 0);
        QCOMPARE(vm->fieldMarks(), QStringList(first.steps.size() * 3, u"ok"_s));
        for (qsizetype i = 0; i < first.expectedFields().size(); ++i)
            QCOMPARE(vm->fieldControllers().at(i)->text(), first.expectedFields().at(i).second);
        QVERIFY(!vm->canRefresh());
        f.screenshot(u"http-rest-revealed"_s);

        // Continue: a new question with empty fields.
        f.click(u"exerciseCheck"_s);
        // The check button doubles as the continue button once the question has been answered.
        QTRY_VERIFY(!vm->answered());
        for (TextController *field : vm->fieldControllers())
            QVERIFY(field->text().isEmpty());

        // A wrong path kept for another try: that field is red, the rest green.
        fill(vm, [](const QString &key, const QString &expected) -> QString {
            return key == u"p0"_s ? u"/falsch"_s : expected;
        });
        f.click(u"exerciseCheck"_s);
        f.click(u"exerciseKeepTrying"_s);
        f.closed(u"exerciseKeepTrying"_s);
        const int total = int(vm->fieldControllers().size());
        // One wrong path costs one point: with six fields the banner would read 5/6.
        QCOMPARE(f.bannerText(), u"%1/%2 Felder richtig"_s.arg(total - 1).arg(total));
        // Index 1 is p0, the field just filled wrongly, and index 0 is m0.
        QCOMPARE(vm->fieldMarks().at(1), u"wrong"_s);
        QCOMPARE(vm->fieldMarks().at(0), u"ok"_s);

        // Methods with blanks and paths in another case with a trailing slash count.
        fill(vm, [](const QString &key, const QString &expected) -> QString {
            if (key.startsWith(u'm'))
                return expected.toLower() + u" "_s;
            if (key.startsWith(u'p'))
                return expected.toUpper() + u"/"_s;
            return expected;
        });
        // The same question is checked again after the failed try.
        f.click(u"exerciseCheck"_s);
        QTRY_COMPARE(f.bannerText(), u"Alles richtig."_s);
        QCOMPARE(vm->streak(), 1);
        // Exactly one: the retried question counts in full, and the revealed one before it added
        // nothing.
        QCOMPARE(vm->solved(), 1);
        // Polled, because the score may reach the store after the banner appears.
        QTRY_VERIFY(ExerciseScreenFixture::storedScore(ExerciseScoreKind::httpRest) > 0);
    }

    void examAndReview()
    {
        EmbeddedExercise exam;
        f.embed(exam, u"HttpRestExerciseScreen"_s, 7, false);
        auto *vm = exam.vm<HttpRestExerciseScreenModel>();
        // The page was embedded with seed 7, so a generator seeded alike must produce the same
        // question.
        SeededRandom random(7);
        QCOMPARE(vm->question(), HttpRestExerciseGenerator::generate(random));
        QVERIFY(!f.item(u"exerciseCheck"_s, exam.page)->isVisible());
        QVERIFY(!f.item(u"exerciseCounters"_s, exam.page)->isVisible());
        // Just the first method differs from the expected text, by lower case and a trailing
        // blank.
        fill(vm, [](const QString &key, const QString &expected) -> QString { return key == u"m0"_s ? u"get "_s : expected; });
        const QJsonObject answer = QJsonDocument::fromJson(exam.controller->take().toUtf8()).object();
        const int total = int(vm->fieldControllers().size());
        QCOMPARE(answer.value(u"exerciseKind"_s).toString(), u"httpRest"_s);
        QCOMPARE(answer.value(u"totalParts"_s).toInt(), total);
        // The blank in m0 does not cost a point, so the count equals the total.
        QCOMPARE(answer.value(u"correctParts"_s).toInt(), total);
        QCOMPARE(answer.value(u"given"_s).toString(), u"OK"_s);
        const QJsonObject fields = answer.value(u"givenState"_s).toObject().value(u"fields"_s).toObject();
        QCOMPARE(fields.keys().size(), total);
        QCOMPARE(fields.value(u"m0"_s).toString(), u"GET "_s); // as in the field, blank kept

        // The review with the solution: expected values, all green, the stored count reported.
        EmbeddedExercise review;
        // The stored state holds m0 alone. The fields show the solution, while the result line
        // still judges what was stored: GET is right and the other fields are missing, hence 1 out
        // of the total.
        f.embed(review, u"HttpRestExerciseScreen"_s, 7, true,
                {{"reviewState", QVariantMap{{"fields", QVariantMap{{"m0", "GET"}}}}}, {"reviewRevealSolution", true}});
        auto *rvm = review.vm<HttpRestExerciseScreenModel>();
        QTRY_VERIFY(rvm->hasResult());
        QCOMPARE(rvm->fieldControllers().first()->text(), rvm->question().expectedFields().first().second);
        QCOMPARE(rvm->fieldControllers().last()->text(), rvm->question().expectedFields().last().second);
        QCOMPARE(rvm->fieldMarks(), QStringList(total, u"ok"_s));
        QCOMPARE(rvm->resultText(), u"1/%1 Felder richtig"_s.arg(total));
        QVERIFY(!rvm->inputsEnabled());
        f.screenshot(u"http-rest-review"_s);

        // A stored state without a fields map: empty inputs, judged wrong.
        EmbeddedExercise broken;
        // A string stands where the map belongs; the page must still reach a result.
        f.embed(broken, u"HttpRestExerciseScreen"_s, 7, true, {{"reviewState", QVariantMap{{"fields", "x"}}}});
        auto *bvm = broken.vm<HttpRestExerciseScreenModel>();
        QTRY_VERIFY(bvm->hasResult());
        QVERIFY(!bvm->resultOk());
        QVERIFY(bvm->fieldControllers().first()->text().isEmpty());
    }
};

VELTARO_TEST_MAIN(TestHttpRestScreen)
#include "tst_http_rest_screen.moc"
