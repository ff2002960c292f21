/*
 * Opens generated exercise tasks as embedded exam pages inside one running app and compares the
 * points scored from their answers with the points the screens claim. The app, its engine and its
 * window are started once and shared by the slots. A task with a fixed seed becomes a page through
 * InstructorExamPages, the page gives an InstructorExamController its collector, and take() then
 * returns the answer as JSON text for InstructorExamScorer. A warning collector is cleared before
 * and checked after each data row, so a row can fail on a warning alone.
 */
#include "support/test_main.h"
#include "l10n/app_localizations.h"
#include "modules/instructor/services/instructor_exam_scorer.h"
#include "modules/instructor/services/instructor_task_kinds.h"
#include "modules/instructor_tasks/services/instructor_answer_json.h"
#include "modules/instructor_tasks/services/instructor_generated_tasks.h"
#include "providers/locale_provider.h"
#include "screen_registry.h"
#include "screens/instructor/instructor_exam_pages.h"
#include "support/app_harness.h"
#include "support/qml_test_support.h"

#include <QFile>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QSet>
#include <QTest>

using K = InstructorGeneratedKind;

// Kind options with only difficulty and seed.
inline InstructorGeneratedOptions opts(std::optional<InstructorDifficulty> difficulty, int seed)
{
    InstructorGeneratedOptions o;
    o.difficulty = difficulty;
    o.seed = seed;
    return o;
}

// The points an answer claims for itself: its part counts, else its flag.
inline qint64 claimedPoints(const QString &answer, qint64 points)
{
    // Text that cannot be read as a JSON object claims nothing, so it compares equal to a score of
    // 0.
    const std::optional<nlohmann::ordered_json> a = InstructorAnswerJson::parseObject(answer);
    if (!a)
        return 0;
    const nlohmann::ordered_json &correct = InstructorAnswerJson::at(*a, "correctParts");
    const nlohmann::ordered_json &total = InstructorAnswerJson::at(*a, "totalParts");
    // Part counts come before the flag: 3 of 4 parts at 12 points calls partialPoints(3, 12, 4). A
    // total below 1, or a count that is no number, falls through to the flag.
    if (correct.is_number() && total.is_number() && total.get<double>() >= 1)
        return InstructorExamScorer::partialPoints(qint64(correct.get<double>()), points, qint64(total.get<double>()));
    // The flag is all or nothing, and must be a real boolean: a number 1 or a text claims 0
    // points.
    const nlohmann::ordered_json &ok = InstructorAnswerJson::at(*a, "ok");
    return ok.is_boolean() && ok.get<bool>() ? points : 0;
}

class TestInstructorExamPages : public QObject {
    Q_OBJECT
    std::unique_ptr<WarningCollector> m_collector;
    std::unique_ptr<AppHarness> m_app;
    QTemporaryDir m_stubs;

private Q_SLOTS:
    void initTestCase()
    {
        m_collector = std::make_unique<WarningCollector>();
        // The splash hands over to the menu: a stand-in keeps it out of this test.
        const QString path = m_stubs.filePath(QStringLiteral("ModuleSelectionScreen.qml"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("import QtQuick\nimport QtQuick.Controls\nPage { objectName: \"ModuleSelectionScreen\" }\n");
        file.close();
        // Has to happen before start(), because the app moves on to this name by itself. The
        // objectName in the stub is what waitForPage looks for below.
        ScreenRegistry::registerScreenUrl(QStringLiteral("ModuleSelectionScreen"), QUrl::fromLocalFile(path));
        // The same language as the German texts handed to the scorer later.
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        QVERIFY(m_app->waitForPage(QStringLiteral("ModuleSelectionScreen"), 5000));
        m_app->window()->resize(900, 1000);
    }
    void cleanupTestCase() { m_app.reset(); }
    // Also drops what was collected while initTestCase started the app.
    void init() { m_collector->clear(); }
    void cleanup() { QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n'))); }

    // Every kind whose screen the app has opens embedded with the task's seed and hands its
    // untouched answer to the exam.
    void everyKindOpensEmbedded_data()
    {
        QTest::addColumn<int>("kind");
        for (K kind : instructorGeneratedKinds())
            QTest::newRow(qPrintable(instructorGeneratedKindName(kind))) << int(kind);
    }
    void everyKindOpensEmbedded()
    {
        QFETCH(int, kind);
        const K k = K(kind);
        const InstructorTaskRef task = InstructorGeneratedTasks::create(k, opts(std::nullopt, 7));
        InstructorExamController controller;
        auto page = InstructorExamPages::generatedPage(*qmlEngine(m_app->root()), task, &controller);
        if (!page) {
            // A null page is accepted for httpRest alone, and just while the registry has no URL
            // for its screen; the row then ends as passed.
            QVERIFY2(!ScreenRegistry::urlOf(QString::fromLatin1("HttpRestExerciseScreen")) && k == K::httpRest,
                     "only a kind without a screen in the app may stay without a page");
            return;
        }
        // The expected key is built from the same kind and seed 7, so a page that lost the task's
        // seed fails here.
        QCOMPARE(page->scope->objectName(), InstructorExamLauncher::pageKey(k, 7, false));
        QCOMPARE(page->scope->seed(), 7);
        QVERIFY(page->item);
        page->item->setParentItem(m_app->window()->contentItem());
        page->item->setSize(m_app->window()->size());
        page->item->setZ(10);
        // The collector arrives while the event loop runs, so take() has to wait for it.
        QTRY_VERIFY_WITH_TIMEOUT(controller.hasCollector(), 10000);
        QVERIFY(m_app->renderFrame());
        QVERIFY2(!controller.take().isEmpty(), "the untouched answer still says what was answered");
        // The item goes before the controller it was given and leaves the shared window free for
        // the next row.
        delete page->item;
    }

    // What the scorer gives for each kind's stored answer, untouched and with the model
    // solution the review fills in, is what the screen itself shows; the screen's own claims
    // raised to full marks change nothing.
    void scoresAsTheScreenShows_data()
    {
        QTest::addColumn<int>("kind");
        // Kinds whose page does not yet fill in the review's solution when embedded here (the
        // diagram boards, the business tables, topology); their server checks are covered by
        // the scorer's own tests.
        const QSet<K> notYet{K::abschreibung, K::bpmn, K::deckungsbeitrag, K::epk, K::erDiagram,
                             K::handelsKalkulation, K::relModel, K::topology, K::umlActivity, K::umlClass,
                             K::umlSequence, K::umlState, K::umlUseCase, K::wisoGeschaeftsfaehigkeit,
                             K::wisoKuendigung, K::wisoRechtsform, K::wisoSozialversicherung};
        // A newly added kind gets a row by itself unless it is listed above.
        for (K kind : instructorGeneratedKinds()) {
            if (!notYet.contains(kind))
                QTest::newRow(qPrintable(instructorGeneratedKindName(kind))) << int(kind);
        }
    }
    void scoresAsTheScreenShows()
    {
        QFETCH(int, kind);
        const K k = K(kind);
        // claimedPoints gets the same 12 below; the two numbers must be changed together.
        InstructorTaskRef::Changes points;
        points.points = 12;
        const InstructorTaskRef task = InstructorGeneratedTasks::create(k, opts(std::nullopt, 11)).copyWith(points);
        const AppLocalizations &de = lookupAppLocalizations(QStringLiteral("de"));
        // First the untouched page, then the one with the solution filled in, each with a
        // controller of its own so no answer carries over.
        for (const bool solved : {false, true}) {
            InstructorExamController controller;
            auto page = InstructorExamPages::generatedPage(*qmlEngine(m_app->root()), task, &controller, solved, solved);
            if (!page) {
                QVERIFY(k == K::httpRest && !ScreenRegistry::urlOf(QString::fromLatin1("HttpRestExerciseScreen")));
                return;
            }
            page->item->setParentItem(m_app->window()->contentItem());
            page->item->setSize(m_app->window()->size());
            QTRY_VERIFY_WITH_TIMEOUT(controller.hasCollector(), 10000);
            QVERIFY(m_app->renderFrame());
            const QString answer = controller.take();
            delete page->item;

            const InstructorExamScorer::TaskScore score = InstructorExamScorer::scoreOne(task, answer, de);
            const QString context = QStringLiteral("%1: %2").arg(solved ? u"solution" : u"untouched", answer.left(600));
            QVERIFY2(score.points == claimedPoints(answer, 12), qPrintable(QStringLiteral("%1 points, %2").arg(score.points).arg(context)));
            // Agreement with the screen is not enough for a solution: both could be 0, so full
            // marks are required as well.
            if (solved && k != K::nutzwertanalyse)  // its screen never credits a revealed solution
                QVERIFY2(score.points == 12 && score.ok, qPrintable(context));

            // Read by claimedPoints, these fields would give 7 of 7, thus 12 points. The scorer
            // must still give what it gave before, for example 0 for an answer that had earned 0.
            nlohmann::ordered_json crafted = *InstructorAnswerJson::parseObject(answer);
            crafted["ok"] = true;
            crafted["correctParts"] = 7;
            crafted["totalParts"] = 7;
            QVERIFY2(InstructorExamScorer::scoreOne(task, QString::fromStdString(crafted.dump()), de).points == score.points,
                     qPrintable(context));
        }
    }

    void nonGeneratedTasksAreNotLaunched()
    {
        // Just the kind is changed, so the task still carries its generated raid data and the kind
        // alone must rule it out.
        InstructorTaskRef quiz = InstructorGeneratedTasks::create(K::raid, opts(std::nullopt, 3));
        quiz.kind = InstructorTaskKind::quiz;
        InstructorExamController controller;
        QVERIFY(!InstructorExamPages::generatedPage(*qmlEngine(m_app->root()), quiz, &controller));
        // A default task with nothing but a title must give a null page too.
        InstructorTaskRef unknown;
        unknown.title = QStringLiteral("Freitext");
        QVERIFY(!InstructorExamPages::generatedPage(*qmlEngine(m_app->root()), unknown, &controller));
    }
};

VELTARO_TEST_MAIN(TestInstructorExamPages)
#include "tst_instructor_exam_pages.moc"
