#include "support/test_main.h"
#include "l10n/app_localizations.h"
#include "modules/exam_sim/services/ap1_exam_generator.h"
#include "modules/exam_sim/services/ap2_exam_generator.h"
#include "modules/instructor/services/instructor_exam_scorer.h"
#include "modules/instructor/services/instructor_task_kinds.h"
#include "modules/instructor/tasks/instructor_answer_json.h"
#include "modules/instructor/tasks/instructor_generated_tasks.h"
#include "modules/instructor/models/instructor_submission.h"
#include "modules/instructor/screens/solo/student_correction_screen.h"
#include "modules/instructor/reports/instructor_exercise_pdf.h"
#include "modules/instructor/reports/instructor_pdf.h"
#include "modules/netzwerk/models/handlungsschritt_models.h"
#include "modules/netzwerk/models/network_fault_models.h"
#include "services/synced_store.h"
#include "services/quiz_assets.h"
#include "services/quiz_question_bank.h"
#include "utils/json_util.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

Q_DECLARE_METATYPE(InstructorTaskRef)

namespace {

// A few questions in every category the simulations ask for, for both exam parts.
void loadSmallPool()
{
    QList<QuestionPtr> pool;
    int n = 0;
    for (const char *category : {"Projektmanagement", "BWL", "Grundlagen", "Netzwerktechnik", "Programmierung",
                                 "Datenbank", "Hardware", "Kryptographie", "Qualitätsmanagement", "IT-Sicherheit"}) {
        for (const char *exam : {"Teil 1", "Teil 2", "Alle"}) {
            for (int i = 0; i < 3; ++i, ++n) {
                Question q;
                q.id = QStringLiteral("q%1").arg(n);
                q.frage = QStringLiteral("Frage %1").arg(n);
                q.kategorie = QString::fromUtf8(category);
                q.pruefung = Question::normalizeExamPart(QString::fromUtf8(exam));
                for (int a = 0; a < 4; ++a)
                    q.antworten.append({QStringLiteral("Antwort %1").arg(a), a == n % 4});
                pool.append(std::make_shared<const Question>(std::move(q)));
            }
        }
    }
    QuizQuestionBank::setQuestions(pool);
}

QString compact(const ordered_json &value)
{
    return QString::fromStdString(value.dump());
}

// A wrong answer of the task in the form its page stores it.
QString wrongAnswer(const InstructorTaskRef &task)
{
    if (task.kind == InstructorTaskKind::quiz || task.kind == InstructorTaskKind::custom)
        return QStringLiteral("1");
    const std::optional<InstructorGeneratedKind> kind = InstructorExamLauncher::kindOf(task);
    if (!kind)
        return QStringLiteral("SELECT 1");
    const QString name = instructorGeneratedKindName(*kind);
    if (InstructorExamLauncher::isDiagramKind(*kind)) {
        const veltaro::cloud::Value &doc = veltaro::cloud::valueOf(task.snapshot(), QStringLiteral("expectedJson"));
        return compact(ordered_json{{"ok", false},
                                    {"diagramKind", name.toStdString()},
                                    {"givenDoc", doc.isMap() ? InstructorAnswerJson::fromCloud(doc) : ordered_json::object()}});
    }
    if (*kind == InstructorGeneratedKind::handlungsschritt)
        return compact(ordered_json{{"ok", false},
                                    {"exerciseKind", "handlungsschritt"},
                                    {"correctParts", 0},
                                    {"totalParts", task.points},
                                    {"given", "a:{number: 270,8}; d:{choiceId: b}"},
                                    {"givenState", {{"answers", {{"a", {{"number", "270,8"}}}, {"d", {{"choiceId", "b"}}}}}}}});
    return compact(ordered_json{{"ok", false},
                                {"exerciseKind", name.toStdString()},
                                {"correctParts", 0},
                                {"totalParts", 1},
                                {"given", "x:{value: 7}"},
                                {"givenState", {{"fields", {{"x", "7"}}}}}});
}

InstructorTaskRef generated(InstructorGeneratedKind kind, int seed, const QString &templ = {})
{
    InstructorGeneratedOptions options;
    options.seed = seed;
    options.hsTemplate = templ;
    InstructorTaskRef task = InstructorGeneratedTasks::create(kind, options);
    task.points = 100;
    return task;
}

QString joined(const QList<ReportPdf::Block> &blocks)
{
    QStringList out;
    for (const ReportPdf::Block &b : blocks)
        out << b.text;
    return out.join(u'\n');
}

} // namespace

// A simulation's correction page shows every task's answer and solution as values: never a
// stored record, a diagram envelope or the keys of a page's state, answered or not.
class TestSimulationReview : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QuizAssets::setAssetDir(QDir(qEnvironmentVariable("VELTARO_SOURCE_DIR")).filePath(QStringLiteral("assets")));
        loadSmallPool();
    }
    void cleanupTestCase()
    {
        QuizQuestionBank::resetForTests();
        QuizAssets::setAssetDir(QString());
    }

    // A wrong answer of each kind reads as the learner reads the task, on the correction card,
    // in the results (the same display rule) and in the class correction PDF: option texts,
    // German labels and number forms; never an index, an internal key, an enum name or an
    // envelope.
    void wrongAnswersReadAsWords_data()
    {
        QTest::addColumn<InstructorTaskRef>("task");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("never");

        // The simulations store a quiz's right option as its index.
        InstructorTaskRef quiz;
        quiz.kind = InstructorTaskKind::quiz;
        quiz.id = QStringLiteral("q1");
        quiz.title = QStringLiteral("Quiz");
        quiz.points = 100;
        veltaro::cloud::Array options;
        for (int i = 0; i < 4; ++i)
            options.push_back(veltaro::cloud::Map{{QStringLiteral("text"), QStringLiteral("Option %1").arg(QChar(u'A' + i))},
                                                  {QStringLiteral("korrekt"), i == 3}});
        quiz.setSnapshot({{QStringLiteral("frage"), QStringLiteral("Welche?")},
                          {QStringLiteral("antworten"), options},
                          {QStringLiteral("expected"), QStringLiteral("3")}});
        QTest::newRow("quiz") << quiz << QStringLiteral("1")
                              << QStringList{QStringLiteral("Option B"), QStringLiteral("Option D"),
                                             QStringLiteral("Korrektur: Option D")}
                              << QStringLiteral("(Lösung|Korrektur|Antwort): \\d");

        // An action step's answers by the page's summary; a chosen option by its text.
        const InstructorTaskRef step = generated(InstructorGeneratedKind::handlungsschritt, 7, QStringLiteral("loesungProg"));
        const HandlungsschrittQuestion q = *HandlungsschrittQuestion::tryFromJson(
            InstructorAnswerJson::fromCloud(veltaro::cloud::Value(*step.content().expectedJson)));
        const HsPart &choice = q.parts.at(3);
        const HsChoiceOption &wrong = choice.options.at(choice.options.at(0).id == *choice.expectedChoiceId ? 1 : 0);
        const QString summary = QStringLiteral("a:{number: 1,5}; b:{}; c:{}; d:{choiceId: %1}; e:{}; f:{}").arg(wrong.id);
        QTest::newRow("action step")
            << step
            << compact(ordered_json{{"ok", false}, {"exerciseKind", "handlungsschritt"}, {"given", summary.toStdString()}})
            << QStringList{QStringLiteral("a) 1,5 MiB"), QStringLiteral("d) ") + wrong.text,
                           QStringLiteral("d) ") + HandlungsschrittGenerator::choiceText(choice)}
            << QStringLiteral("choiceId|number:|; ;|\\d\\.\\d|^d: d");

        // A network fault's cause by its German name.
        const InstructorTaskRef fault = generated(InstructorGeneratedKind::networkFault, 3);
        QStringList enumNames;
        for (NetworkFaultKind kind : NetworkFaultX::allKinds())
            enumNames << NetworkFaultX::name(kind);
        QTest::newRow("network fault")
            << fault
            << compact(ordered_json{{"ok", false}, {"exerciseKind", "networkFault"}, {"given", "Gerät pc9; Art wrongMask"},
                                    {"givenState", {{"selectedId", "pc9"}, {"kind", "wrongMask"}}}})
            << QStringList{QStringLiteral("Falsche Subnetzmaske")} << enumNames.join(u'|');

        // A trade calculation's values by their titles.
        const InstructorTaskRef trade = generated(InstructorGeneratedKind::handelsKalkulation, 5);
        QTest::newRow("trade calculation")
            << trade
            << compact(ordered_json{{"ok", false}, {"exerciseKind", "handelsKalkulation"},
                                    {"givenState", {{"amounts", {{"lieferrabatt", "62,50"}, {"einstandspreis", "1,00"}}},
                                                    {"percents", {{"gewinn", "3"}}}}}})
            << QStringList{QStringLiteral("Lieferrabatt"), QStringLiteral("Einstandspreis")}
            << QStringLiteral("lieferrabatt|einstandspreis|gewinn");

        // A stored error row of a diagram task whose solution document was empty: its expected
        // text is an envelope around an envelope (prefixed "stored:").
        const QString inner = QStringLiteral(R"({"__diagram":true,"kind":"umlClass","doc":{},"summary":"x"})");
        QTest::newRow("diagram without solution document")
            << generated(InstructorGeneratedKind::umlClass, 4)
            << QStringLiteral(R"(stored:{"__diagram":true,"kind":"umlClass","doc":{},"summary":)")
                   + QString::fromStdString(ordered_json(inner.toStdString()).dump()) + QStringLiteral("}")
            << QStringList{QStringLiteral("Diagramm")} << QStringLiteral("__diagram|\\(\"");
    }
    void wrongAnswersReadAsWords()
    {
        QFETCH(InstructorTaskRef, task);
        QFETCH(QString, answer);
        QFETCH(QStringList, shown);
        QFETCH(QString, never);
        InstructorTest test;
        test.testId = QStringLiteral("t");
        test.tasks = {task};
        const AppLocalizations &de = lookupAppLocalizations(QStringLiteral("de"));
        QList<InstructorReviewRow> rows = InstructorExamScorer::review({answer}, de, std::nullopt, test.tasks);
        if (answer.startsWith(QStringLiteral("stored:"))) {
            // An older hand-in kept only its error rows.
            InstructorSubmission attempt;
            attempt.errors = {InstructorErrorRow{task.title, QStringLiteral("—"), answer.mid(7), task.id}};
            rows = InstructorExamScorer::reviewFromSubmission(de, attempt, test);
            answer.clear();
        }
        QCOMPARE(rows.size(), 1);
        QVERIFY(!rows.first().ok);
        const QVariantMap card = StudentCorrectionScreenModel::cardOf(rows.first(), test);
        QStringList surfaces{card.value(QStringLiteral("given")).toString() + u'\n' + card.value(QStringLiteral("expected")).toString()
                                 + u'\n' + card.value(QStringLiteral("note")).toString(),
                             joined(InstructorPdf::taskBlock(rows.first(), true, &task))};
        if (InstructorExercisePdf::isVisualTask(&task))
            surfaces << joined(InstructorExercisePdf::buildSide(&task, InstructorExercisePdf::givenState(answer), false));
        // The card names every word, each printed side at least one.
        for (const QString &word : shown)
            QVERIFY2(surfaces.first().contains(word), qPrintable(word + QStringLiteral(" missing in ") + surfaces.first()));
        const QRegularExpression forbidden(never, QRegularExpression::MultilineOption);
        for (const QString &surface : surfaces) {
            QVERIFY2(!surface.contains(forbidden), qPrintable(surface));
            QVERIFY2(std::any_of(shown.cbegin(), shown.cend(), [&](const QString &word) { return surface.contains(word); }),
                     qPrintable(surface));
        }
    }

    void cardsReadAsValues_data()
    {
        QTest::addColumn<bool>("ap2");
        QTest::addColumn<int>("seed");
        for (int seed : {3, 11})
            QTest::newRow(qPrintable(QStringLiteral("AP1 %1").arg(seed))) << false << seed;
        for (int seed : {5, 18})
            QTest::newRow(qPrintable(QStringLiteral("AP2 %1").arg(seed))) << true << seed;
    }
    void cardsReadAsValues()
    {
        QFETCH(bool, ap2);
        QFETCH(int, seed);
        // The two AP2 tracks by turns.
        const InstructorTest test = ap2 ? Ap2ExamGenerator(SeededRandom(seed)).generate(seed % 2 ? Ap2SimTrack::fisi : Ap2SimTrack::ae).test
                                        : Ap1ExamGenerator(SeededRandom(seed)).generate().test;
        QVERIFY(!test.tasks.isEmpty());
        QStringList wrong;
        for (const InstructorTaskRef &task : test.tasks)
            wrong << wrongAnswer(task);
        // Record syntax and the keys of stored states; code answers and solutions may hold
        // braces of their own, so those are held to the keys only.
        static const QRegularExpression record(QStringLiteral("__diagram|givenDoc|givenState|exerciseKind|choiceId|\\{\""));
        static const QRegularExpression braces(QStringLiteral("[{}]"));
        const AppLocalizations &de = lookupAppLocalizations(QStringLiteral("de"));
        for (const QStringList &answers : {QStringList(), wrong}) {
            const QList<InstructorReviewRow> rows = InstructorExamScorer::review(answers, de, std::nullopt, test.tasks);
            QCOMPARE(rows.size(), test.tasks.size());
            for (qsizetype i = 0; i < rows.size(); ++i) {
                const InstructorTaskRef &task = test.tasks.at(i);
                const bool code = task.kind == InstructorTaskKind::programming || task.kind == InstructorTaskKind::deskCheck
                                  || task.kind == InstructorTaskKind::sql;
                const QVariantMap card = StudentCorrectionScreenModel::cardOf(rows.at(i), test);
                for (const char *key : {"given", "expected", "note"}) {
                    const QString shown = card.value(QString::fromLatin1(key)).toString();
                    const QString where = QStringLiteral("%1 of %2 (%3): %4").arg(QString::fromLatin1(key), task.title,
                                                                                 answers.isEmpty() ? QStringLiteral("unanswered") : QStringLiteral("wrong"), shown);
                    QVERIFY2(!shown.contains(record), qPrintable(where));
                    QVERIFY2(code || !shown.contains(braces), qPrintable(where));
                }
            }
        }
    }
};

VELTARO_TEST_MAIN(TestSimulationReview)
#include "tst_simulation_review.moc"
