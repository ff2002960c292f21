#include "support/test_main.h"
#include "l10n/app_localizations.h"
#include "modules/exam_sim/services/ap1_exam_generator.h"
#include "modules/exam_sim/services/ap2_exam_generator.h"
#include "modules/instructor/services/instructor_exam_scorer.h"
#include "modules/instructor/services/instructor_task_kinds.h"
#include "modules/instructor/services/instructor_test_store.h"
#include "modules/instructor/tasks/instructor_answer_display.h"
#include "modules/instructor/tasks/instructor_answer_json.h"
#include "modules/instructor/reports/instructor_pdf.h"
#include "modules/instructor/reports/report_pdf.h"
#include "modules/instructor/tasks/instructor_diagram_scoring.h"
#include "modules/instructor/tasks/instructor_generated_tasks.h"
#include "modules/programming/data/programming_catalog.h"
#include "modules/programming/models/desk_check.h"
#include "providers/locale_provider.h"
#include "screen_registry.h"
#include "modules/instructor/screens/instructor_exam_pages.h"
#include "modules/instructor/screens/review/instructor_task_review.h"
#include "modules/instructor/screens/creation/instructor_exam_preview_screen.h"
#include "modules/instructor/screens/results/instructor_result_detail.h"
#include "modules/instructor/screens/review/instructor_task_review_page.h"
#include "modules/instructor/screens/solo/student_correction_screen.h"
#include "support/app_harness.h"
#include "support/qml_test_support.h"
#include "kind_answers.h"

#include <QFile>
#include <QPdfDocument>
#include <QRegularExpression>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QSet>
#include <QTest>
#include <nlohmann/json.hpp>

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
    const std::optional<nlohmann::ordered_json> a = InstructorAnswerJson::parseObject(answer);
    if (!a)
        return 0;
    const nlohmann::ordered_json &correct = InstructorAnswerJson::at(*a, "correctParts");
    const nlohmann::ordered_json &total = InstructorAnswerJson::at(*a, "totalParts");
    if (correct.is_number() && total.is_number() && total.get<double>() >= 1)
        return InstructorExamScorer::partialPoints(qint64(correct.get<double>()), points, qint64(total.get<double>()));
    const nlohmann::ordered_json &ok = InstructorAnswerJson::at(*a, "ok");
    return ok.is_boolean() && ok.get<bool>() ? points : 0;
}


// Every text a teacher reads for one review row: the row's answer, solution and note, the
// results sheet's card, the preview's solution, the student correction card, the comparison
// page's panes and the text layer of the class correction PDF.
inline QStringList printedTexts(const InstructorReviewRow &row, const InstructorTest &test)
{
    const InstructorTaskRef &task = test.tasks.first();
    QStringList out{InstructorAnswerDisplay::shownGiven(row.given, &task),
                    InstructorAnswerDisplay::shownExpected(row.expected, &task),
                    InstructorAnswerDisplay::shownCorrections(row, &task).value_or(QString())};
    const QVariantMap card = StudentCorrectionScreenModel::cardOf(row, test);
    for (const char *key : {"given", "expected", "note"})
        out << card.value(QString::fromLatin1(key)).toString();
    // The results sheet's card and the preview of the exam before it was sat.
    InstructorResultDetailModel::Row sheetRow;
    sheetRow.taskId = row.taskId;
    sheetRow.title = row.title;
    sheetRow.given = row.given;
    sheetRow.expected = row.expected;
    sheetRow.rawAnswer = row.rawAnswer;
    const QVariantMap lines = InstructorResultDetailModel::answerLines(sheetRow, test);
    for (const char *line : {"answer", "solution"}) {
        for (const char *key : {"text", "summary"})
            out << lines.value(QString::fromLatin1(line)).toMap().value(QString::fromLatin1(key)).toString();
    }
    InstructorExamPreviewModel preview;
    preview.setTasks({task});
    out << preview.expected();
    InstructorTaskReviewPageModel page;
    page.setTask(InstructorTaskReview::routeProperties(task, {}, {}, {}, {}, {}, {}, {}).value(QStringLiteral("task")));
    page.setGiven(row.given);
    page.setExpected(row.expected);
    page.setRawAnswer(row.rawAnswer);
    for (const QVariantMap &pane : {page.studentPane(), page.solutionPane()}) {
        for (const char *key : {"text", "bannerText", "givenText"})
            out << pane.value(QString::fromLatin1(key)).toString();
    }
    InstructorSubmission attempt;
    attempt.studentUid = QStringLiteral("u1");
    attempt.studentName = QStringLiteral("Lea");
    attempt.submittedAt = QDateTime(QDate(2026, 3, 5), QTime(9, 0));
    attempt.percent = row.ok ? 100 : 0;
    attempt.grade = row.ok ? 1 : 6;
    const ReportPdf::Document doc = InstructorPdf::buildCorrectionDocument(ReportPdf::Fonts::notoSans(), {attempt}, true, false,
                                                                           {{attempt.studentUid, {row}}}, test);
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("korrektur.pdf")));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(ReportPdf::render(doc));
        file.close();
    }
    QPdfDocument pdf;
    if (pdf.load(file.fileName()) != QPdfDocument::Error::None)
        return out << QStringLiteral("{the PDF does not load}");
    // The text layer without the task's own prompt, which may show code or records itself.
    QStringList pages;
    for (int i = 0; i < pdf.pageCount(); ++i)
        pages << pdf.getAllText(i).text();
    QString printed = pages.join(u' ').simplified();
    printed.remove(QString(QStringLiteral("Aufgabe: ") + InstructorPdf::pdfText(row.prompt, InstructorPdf::kWholeText)).simplified());
    return out << QStringLiteral("PDF: ") + printed;
}

// Fails on a printed text that shows a stored record, a diagram envelope or an option index.
// Code answers (programming, desk checks) keep their braces.
inline void verifyReadsAsValues(const InstructorReviewRow &row, const InstructorTest &test, const QString &answer,
                                const QString &label, bool codeAnswer = false)
{
    // An option index has one or two digits; longer runs are values (bits, amounts).
    static const QRegularExpression bareNumber(QStringLiteral("^\\d{1,2}$"));
    static const QRegularExpression pdfAnswer(QStringLiteral("Antwort: (\\d{1,2}) Lösung:"));
    const QString expected = InstructorAnswerDisplay::shownExpected(row.expected, &test.tasks.first());
    for (const QString &text : printedTexts(row, test)) {
        const QString context = QStringLiteral("%1: \"%2\" from %3").arg(label, text, answer.left(400));
        QVERIFY2(codeAnswer || (!text.contains(u'{') && !text.contains(u'}')), qPrintable(context));
        static const QRegularExpression jsonKey(QStringLiteral("\"\\w+\"\\s*:"));
        QVERIFY2(!text.contains(QStringLiteral("__diagram")) && !text.contains(jsonKey), qPrintable(context));
        // A number on its own is a value only where the solution holds that number too.
        const QRegularExpressionMatch inPdf = pdfAnswer.match(text);
        const QString bare = inPdf.hasMatch() ? inPdf.captured(1) : text.trimmed();
        QVERIFY2(!bareNumber.match(bare).hasMatch() || expected.contains(bare), qPrintable(context));
    }
}

inline InstructorTest examOf(const InstructorTaskRef &task)
{
    InstructorTest test;
    test.testId = QStringLiteral("e1");
    test.title = QStringLiteral("Klausur");
    test.joinCode = QStringLiteral("ABC234");
    test.tasks = {task};
    return test;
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
        QVERIFY(registerMenuStandIn(m_stubs));
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        QVERIFY(m_app->waitForPage(QStringLiteral("ModuleSelectionScreen"), 5000));
        m_app->window()->resize(900, 1000);
    }
    void cleanupTestCase() { m_app.reset(); }
    void init() { m_collector->clear(); }
    void cleanup() { QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n'))); }

    // Opens the task's page embedded (in review with its solution filled in when `solved`) and
    // takes the answer it hands to the exam. False when there is none: a failure, or no page for
    // a kind that has no screen in the app.
    bool takeEmbeddedAnswer(const InstructorTaskRef &task, K k, bool solved, QString &answer)
    {
        InstructorExamController controller;
        auto page = InstructorExamPages::generatedPage(*qmlEngine(m_app->root()), task, &controller, solved, solved);
        if (!page) {
            [&] { QVERIFY(k == K::httpRest && !ScreenRegistry::urlOf(QString::fromLatin1("HttpRestExerciseScreen"))); }();
            return false;
        }
        page->item->setParentItem(m_app->window()->contentItem());
        page->item->setSize(m_app->window()->size());
        [&] {
            QTRY_VERIFY_WITH_TIMEOUT(controller.hasCollector(), 10000);
            QVERIFY(m_app->renderFrame());
        }();
        if (!QTest::currentTestFailed())
            answer = controller.take();
        delete page->item;
        return !QTest::currentTestFailed();
    }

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
            QVERIFY2(!ScreenRegistry::urlOf(QString::fromLatin1("HttpRestExerciseScreen")) && k == K::httpRest,
                     "only a kind without a screen in the app may stay without a page");
            return;
        }
        QCOMPARE(page->scope->objectName(), InstructorExamLauncher::pageKey(k, 7, false));
        QCOMPARE(page->scope->seed(), 7);
        QVERIFY(page->item);
        page->item->setParentItem(m_app->window()->contentItem());
        page->item->setSize(m_app->window()->size());
        page->item->setZ(10);
        QTRY_VERIFY_WITH_TIMEOUT(controller.hasCollector(), 10000);
        QVERIFY(m_app->renderFrame());
        QVERIFY2(!controller.take().isEmpty(), "the untouched answer still says what was answered");
        delete page->item;
    }

    // The task text every review shows is the one the learner read: no stored key ("(school)",
    // "completeTable", "serverHelloDone") and no format the page does not ask for; where the
    // stored short text asks otherwise, the page's own text, word for word.
    void reviewPromptIsWhatThePageSaid_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("seed");
        QTest::addColumn<int>("difficulty");
        for (K kind : instructorGeneratedKinds()) {
            for (const int seed : {3, 8, 41}) {
                for (const InstructorDifficulty d : {InstructorDifficulty::easy, InstructorDifficulty::hard})
                    QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3").arg(instructorGeneratedKindName(kind)).arg(seed).arg(int(d))))
                        << int(kind) << seed << int(d);
            }
        }
    }
    void reviewPromptIsWhatThePageSaid()
    {
        QFETCH(int, kind);
        QFETCH(int, seed);
        QFETCH(int, difficulty);
        const K k = K(kind);
        const InstructorTaskRef task = InstructorGeneratedTasks::create(k, opts(InstructorDifficulty(difficulty), seed));
        const QString prompt = InstructorExamScorer::taskPrompt(task);
        InstructorExamPreviewModel preview;
        preview.setTasks({task});
        QCOMPARE(preview.prompt(), prompt);
        static const QRegularExpression storedKeys(
            QStringLiteral("\\((company|school|sports|project)\\)|YYYY|Nenne alle VLAN-IDs|Nenne das LAN-Netz|"
                           "\\((missingDefault|missingRemoteLan|wrongNextHop|completeTable|missingFullEntry)\\)|"
                           "\\b(clientHello|serverHello|serverHelloDone|clientKeyExchange|changeCipherSpec|finished|"
                           "certificate|serverKeyExchange)\\b"));
        QVERIFY2(!storedKeys.match(prompt).hasMatch(), qPrintable(storedKeys.match(prompt).captured() + QStringLiteral(" in ") + prompt));
        // The page's own texts, as its screen shows them.
        static const QHash<K, QStringList> pageTexts{{K::vlan, {QStringLiteral("instruction")}},
                                                     {K::routing, {QStringLiteral("scenarioText"), QStringLiteral("tableHeading")}},
                                                     {K::cryptoTlsOrder, {QStringLiteral("prompt")}},
                                                     {K::venn, {QStringLiteral("story")}}};
        if (!pageTexts.contains(k) || seed != 3)
            return;
        InstructorExamController controller;
        auto page = InstructorExamPages::generatedPage(*qmlEngine(m_app->root()), task, &controller);
        QVERIFY(page && page->item);
        page->item->setParentItem(m_app->window()->contentItem());
        page->item->setSize(m_app->window()->size());
        QTRY_VERIFY_WITH_TIMEOUT(controller.hasCollector(), 10000);
        QObject *model = page->item->property("model").value<QObject *>();
        QVERIFY(model);
        for (const QString &property : pageTexts.value(k)) {
            const QString shown = model->property(property.toLatin1()).toString();
            QVERIFY2(!shown.isEmpty() && prompt.contains(shown), qPrintable(property + QStringLiteral(": ") + shown + QStringLiteral(" / ") + prompt));
        }
        delete page->item;
    }

    // Exam pages and their reviews carry nothing of practice: no difficulty or experience chip,
    // no counters, no pointer at a "Weiter" button the page does not have.
    void examPagesShowNoPracticeFurniture_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("review");
        for (K kind : instructorGeneratedKinds()) {
            QTest::newRow(qPrintable(instructorGeneratedKindName(kind) + QStringLiteral(" exam"))) << int(kind) << false;
            QTest::newRow(qPrintable(instructorGeneratedKindName(kind) + QStringLiteral(" review"))) << int(kind) << true;
        }
    }
    void examPagesShowNoPracticeFurniture()
    {
        QFETCH(int, kind);
        QFETCH(bool, review);
        const K k = K(kind);
        const InstructorTaskRef task = InstructorGeneratedTasks::create(k, opts(InstructorDifficulty::easy, 7));
        InstructorExamController controller;
        auto page = InstructorExamPages::generatedPage(*qmlEngine(m_app->root()), task, &controller, review, review);
        if (!page)
            return;
        page->item->setParentItem(m_app->window()->contentItem());
        page->item->setSize(m_app->window()->size());
        page->item->setZ(10);
        // A review may hand nothing to the exam; its page is built all the same.
        if (!QTest::qWaitFor([&] { return controller.hasCollector(); }, review ? 3000 : 10000))
            QVERIFY(review);
        QVERIFY(m_app->renderFrame());
        static const QRegularExpression practiceWords(QStringLiteral("\\b(Weiter|XP)\\b|Gelöst: |Serie: "));
        QStringList found;
        const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            if (!item->isVisible())
                return;
            if (QString::fromLatin1(item->metaObject()->className()).startsWith(QStringLiteral("XpChip")))
                found << QStringLiteral("an experience chip");
            if (item->objectName() == u"exerciseChip")
                found << QStringLiteral("the chip ") + item->childItems().value(0)->property("text").toString();
            if (item->inherits("QQuickText") && practiceWords.match(item->property("text").toString()).hasMatch())
                found << item->property("text").toString();
            for (QQuickItem *child : item->childItems())
                walk(child);
        };
        walk(page->item);
        delete page->item;
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral(" | "))));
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
        for (K kind : instructorGeneratedKinds()) {
            if (!notYet.contains(kind))
                QTest::newRow(qPrintable(instructorGeneratedKindName(kind))) << int(kind);
        }
    }
    void scoresAsTheScreenShows()
    {
        QFETCH(int, kind);
        const K k = K(kind);
        InstructorTaskRef::Changes points;
        points.points = 12;
        const InstructorTaskRef task = InstructorGeneratedTasks::create(k, opts(std::nullopt, 11)).copyWith(points);
        const AppLocalizations &de = lookupAppLocalizations(QStringLiteral("de"));
        for (const bool solved : {false, true}) {
            // The topology board hands no answer over in review mode.
            if (solved && k == K::topology)
                break;
            QString answer;
            if (!takeEmbeddedAnswer(task, k, solved, answer))
                return;

            const InstructorExamScorer::TaskScore score = InstructorExamScorer::scoreOne(task, answer, de);
            const QString context = QStringLiteral("%1: %2").arg(solved ? u"solution" : u"untouched", answer.left(600));
            QVERIFY2(score.points == claimedPoints(answer, 12), qPrintable(QStringLiteral("%1 points, %2").arg(score.points).arg(context)));
            if (solved && k != K::nutzwertanalyse)  // its screen never credits a revealed solution
                QVERIFY2(score.points == 12 && score.ok, qPrintable(context));

            nlohmann::ordered_json crafted = *InstructorAnswerJson::parseObject(answer);
            crafted["ok"] = true;
            crafted["correctParts"] = 7;
            crafted["totalParts"] = 7;
            QVERIFY2(InstructorExamScorer::scoreOne(task, QString::fromStdString(crafted.dump()), de).points == score.points,
                     qPrintable(context));
        }
    }

    // The board a diagram task's exam page starts with is the start its scoring counts from,
    // for tasks that store their start and for tasks stored before that (drawn from the seed).
    void diagramPagesStartWhereScoringStarts_data()
    {
        QTest::addColumn<int>("kind");
        for (K kind : instructorGeneratedKinds()) {
            if (InstructorExamLauncher::isDiagramKind(kind))
                QTest::newRow(qPrintable(instructorGeneratedKindName(kind))) << int(kind);
        }
    }
    void diagramPagesStartWhereScoringStarts()
    {
        QFETCH(int, kind);
        const K k = K(kind);
        struct Case {
            int seed;
            InstructorDifficulty difficulty;
            std::optional<QString> title;
        };
        const QList<Case> cases{{797662423, InstructorDifficulty::easy, QStringLiteral("Autovermietung")},
                                {797662423, InstructorDifficulty::easy, std::nullopt},
                                {5, InstructorDifficulty::medium, std::nullopt},
                                {91, InstructorDifficulty::hard, std::nullopt}};
        for (const Case &c : cases) {
            InstructorGeneratedOptions o = opts(c.difficulty, c.seed);
            o.scenarioTitle = c.title;
            const InstructorTaskRef made = InstructorGeneratedTasks::create(k, o);
            QVERIFY(made.content().startJson);
            InstructorTaskRef older = made;
            older.removeSnapshotEntry(QStringLiteral("startJson"));
            for (const InstructorTaskRef &task : {made, older}) {
                const InstructorDiagramScoring::Expected counted = InstructorDiagramScoring::resolveExpected(std::nullopt, task);
                QVERIFY(counted.start);
                InstructorExamController controller;
                auto page = InstructorExamPages::generatedPage(*qmlEngine(m_app->root()), task, &controller);
                QVERIFY(page);
                page->item->setParentItem(m_app->window()->contentItem());
                page->item->setSize(m_app->window()->size());
                QTRY_VERIFY_WITH_TIMEOUT(controller.hasCollector(), 10000);
                QString shown;
                QVERIFY(QMetaObject::invokeMethod(page->item->property("editorModel").value<QObject *>(), "documentJson",
                                                  Q_RETURN_ARG(QString, shown)));
                delete page->item;
                const QString context = QStringLiteral("seed %1 %2 %3").arg(c.seed).arg(instructorDifficultyName(c.difficulty),
                                                                                 task.content().startJson ? u"stored" : u"older");
                const auto board = InstructorDiagramScoring::check(*counted.doc, nlohmann::ordered_json::parse(shown.toStdString()),
                                                                   instructorGeneratedKindName(k));
                const auto start = InstructorDiagramScoring::check(*counted.doc, *counted.start, instructorGeneratedKindName(k));
                QVERIFY(board && start);
                QCOMPARE(board->summary, start->summary);
                QVERIFY2(board->parts.size() == start->parts.size(), qPrintable(context));
                for (qsizetype i = 0; i < board->parts.size(); ++i)
                    QVERIFY2(board->parts[i].ok == start->parts[i].ok,
                             qPrintable(context + QStringLiteral(": ") + board->parts[i].label));
            }
        }
    }

    // What a page that hands out something given (pre-filled rows, a shuffled order) starts
    // with is the start stored with its task, and the same again for a task stored before.
    void exercisePagesStartWhereScoringStarts_data()
    {
        QTest::addColumn<int>("kind");
        for (K kind : instructorGeneratedKinds()) {
            if (!InstructorExamLauncher::isDiagramKind(kind) && InstructorGeneratedTasks::create(kind, opts(std::nullopt, 7)).content().startJson)
                QTest::newRow(qPrintable(instructorGeneratedKindName(kind))) << int(kind);
        }
    }
    void exercisePagesStartWhereScoringStarts()
    {
        QFETCH(int, kind);
        const K k = K(kind);
        for (const int seed : {3, 11, 797662423}) {
            const InstructorTaskRef made = InstructorGeneratedTasks::create(k, opts(std::nullopt, seed));
            const nlohmann::json stored = InstructorAnswerJson::fromCloud(*made.content().startJson);
            InstructorTaskRef older = made;
            older.removeSnapshotEntry(QStringLiteral("startJson"));
            for (const InstructorTaskRef &task : {made, older}) {
                QString answer;
                QVERIFY(takeEmbeddedAnswer(task, k, false, answer));
                const nlohmann::json shown = InstructorAnswerJson::at(*InstructorAnswerJson::parseObject(answer), "givenState");
                QVERIFY2(shown == stored, qPrintable(QStringLiteral("seed %1: %2 / %3").arg(seed).arg(
                                              QString::fromStdString(shown.dump()), QString::fromStdString(stored.dump()))));
            }
        }
    }

    // Opening a task and changing nothing earns nothing, whatever its page starts with
    // (pre-filled rows, placed parts, a start board), scored as the classroom server keeps the
    // task; over several seeds and the difficulties.
    void untouchedEarnsNothing_data()
    {
        QTest::addColumn<int>("kind");
        for (K kind : instructorGeneratedKinds())
            QTest::newRow(qPrintable(instructorGeneratedKindName(kind))) << int(kind);
    }
    void untouchedEarnsNothing()
    {
        QFETCH(int, kind);
        const K k = K(kind);
        const AppLocalizations &de = lookupAppLocalizations(QStringLiteral("de"));
        InstructorTaskRef::Changes points;
        points.points = 12;
        QStringList earned;
        for (const int seed : {3, 11, 797662423}) {
            for (const InstructorDifficulty d : {InstructorDifficulty::easy, InstructorDifficulty::medium, InstructorDifficulty::hard}) {
                const InstructorTaskRef made = InstructorGeneratedTasks::create(k, opts(d, seed)).copyWith(points);
                const InstructorTaskRef task = InstructorTaskRef::fromMap(InstructorTestStore::firestoreSafeTask(made));
                QString answer;
                if (!takeEmbeddedAnswer(task, k, false, answer))
                    return;
                const InstructorExamScorer::TaskScore score = InstructorExamScorer::scoreOne(task, answer, de);
                if (score.points != 0)
                    earned << QStringLiteral("seed %1 %2: %3 points from %4")
                                  .arg(seed).arg(instructorDifficultyName(d)).arg(score.points).arg(answer.left(300));
            }
        }
        QVERIFY2(earned.isEmpty(), qPrintable(earned.join(u'\n')));
    }

    // The tasks of both exam simulations that hand out something given score nothing when
    // opened and left as they are (an untouched routing table once scored 2 of 6).
    void simulationStartsEarnNothing()
    {
        const AppLocalizations &de = lookupAppLocalizations(QStringLiteral("de"));
        QSet<K> seen;
        QStringList earned;
        for (int seed = 0; seed < 6; ++seed) {
            const QList<InstructorTest> sims{Ap1ExamGenerator(SeededRandom(seed)).generate().test,
                                             Ap2ExamGenerator(SeededRandom(seed)).generate(Ap2SimTrack::fisi).test,
                                             Ap2ExamGenerator(SeededRandom(seed)).generate(Ap2SimTrack::ae).test};
            for (const InstructorTest &sim : sims) {
                for (const InstructorTaskRef &task : sim.tasks) {
                    const std::optional<K> kind = task.content().generatedKind;
                    if (!kind || !task.content().startJson)
                        continue;
                    seen.insert(*kind);
                    QString answer;
                    QVERIFY(takeEmbeddedAnswer(task, *kind, false, answer));
                    const InstructorExamScorer::TaskScore score = InstructorExamScorer::scoreOne(task, answer, de);
                    if (score.points != 0)
                        earned << QStringLiteral("%1 seed %2: %3 of %4").arg(instructorGeneratedKindName(*kind)).arg(seed).arg(score.points).arg(task.points);
                }
            }
        }
        QVERIFY2(seen.contains(K::routing) && seen.contains(K::umlClass), qPrintable(QString::number(seen.size())));
        QVERIFY2(earned.isEmpty(), qPrintable(earned.join(u'\n')));
    }

    // Each kind's answer as its own screen stores it, untouched and solved, reads as values on
    // every review: no record, no diagram envelope, no option index.
    void everyKindReadsAsValues_data()
    {
        QTest::addColumn<int>("kind");
        for (K kind : instructorGeneratedKinds())
            QTest::newRow(qPrintable(instructorGeneratedKindName(kind))) << int(kind);
    }
    void everyKindReadsAsValues()
    {
        QFETCH(int, kind);
        const K k = K(kind);
        InstructorTaskRef::Changes points;
        points.points = 12;
        const InstructorTaskRef task = InstructorGeneratedTasks::create(k, opts(std::nullopt, 13)).copyWith(points);
        const InstructorTest test = examOf(task);
        const AppLocalizations &de = lookupAppLocalizations(QStringLiteral("de"));
        for (const bool solved : {false, true}) {
            // The topology board hands no answer over in review mode.
            if (solved && k == K::topology)
                break;
            QString answer;
            if (!takeEmbeddedAnswer(task, k, solved, answer))
                return;
            const QList<InstructorReviewRow> rows = InstructorExamScorer::review({answer}, de, std::nullopt, test.tasks);
            QCOMPARE(rows.size(), 1);
            verifyReadsAsValues(rows.first(), test, answer, solved ? QStringLiteral("solved") : QStringLiteral("untouched"));
            if (QTest::currentTestFailed())
                return;
        }
    }

    // A partly right answer of every kind: its correction names none of the parts it got
    // right, each part it names under a label of the answer, and no surface shows a checker's
    // comparison key. A diagram is the solution without its last link: its nodes are right.
    void correctionsNameOnlyTheWrongParts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("seed");
        for (K kind : instructorGeneratedKinds()) {
            for (const int seed : {3, 8})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(instructorGeneratedKindName(kind)).arg(seed))) << int(kind) << seed;
        }
    }
    void correctionsNameOnlyTheWrongParts()
    {
        QFETCH(int, kind);
        QFETCH(int, seed);
        const K k = K(kind);
        InstructorTaskRef::Changes points;
        points.points = 12;
        const InstructorTaskRef task = InstructorGeneratedTasks::create(k, opts(std::nullopt, seed)).copyWith(points);
        const InstructorTest test = examOf(task);
        const kind_answers::KindAnswers answers = kind_answers::answersOf(k, task);
        QString partly = answers.partly;
        QString rightLabel = answers.rightLabel;
        const bool diagram = InstructorExamLauncher::isDiagramKind(k);
        if (diagram) {
            nlohmann::ordered_json doc = InstructorAnswerJson::fromCloud(veltaro::cloud::Value(*task.content().expectedJson));
            // The links: the list whose entries name where they come from.
            nlohmann::ordered_json *links = nullptr;
            for (auto &[key, value] : doc.items()) {
                if (!value.is_array() || value.empty() || !value.front().is_object())
                    continue;
                for (const auto &[field, unused] : value.front().items()) {
                    if (QString::fromStdString(field).startsWith(QStringLiteral("from")))
                        links = &value;
                }
            }
            QVERIFY(links);
            links->erase(links->end() - 1);
            partly = kind_answers::compact({{"ok", false}, {"diagramKind", instructorGeneratedKindName(k).toStdString()}, {"givenDoc", doc}});
            const QString solution = InstructorAnswerDisplay::shownExpected(InstructorAnswerDisplay::expectedOf(task.content().expected, task), &task);
            rightLabel = solution.section(u':', 0, 0) + u':';
        }
        const InstructorReviewRow row =
            InstructorExamScorer::review({partly}, lookupAppLocalizations(QStringLiteral("de")), std::nullopt, test.tasks).first();
        // (An answer the kind takes as right has nothing to correct.)
        if (row.ok) {
            QVERIFY(!InstructorAnswerDisplay::shownCorrections(row, &task));
            return;
        }
        const QString given = InstructorAnswerDisplay::shownGiven(row.given, &task);
        const QString note = InstructorAnswerDisplay::shownCorrections(row, &task).value_or(QString());
        const QString context = QStringLiteral("answer \"%1\", correction \"%2\"").arg(given, note);
        QVERIFY2(!note.isEmpty(), qPrintable(context));
        QCOMPARE(StudentCorrectionScreenModel::cardOf(row, test).value(QStringLiteral("note")).toString(), note);
        if (!rightLabel.isEmpty())
            QVERIFY2(!note.contains(rightLabel), qPrintable(context));

        // "Assoziation:kunde-bestellung:1/*", "association:leser-buchsuchen", "kunde->person",
        // "Fahrzeug{kennzeichen:String}": keys and records, not words.
        static const QList<QRegularExpression> checkerKeys{
            QRegularExpression(QStringLiteral("\\w+:[\\wäöüß]+(-|->)[\\wäöüß]+(:|,|$)"), QRegularExpression::UseUnicodePropertiesOption),
            QRegularExpression(QStringLiteral("\\b[a-zäöüß][\\wäöüß]*->[a-zäöüß]"), QRegularExpression::UseUnicodePropertiesOption),
            QRegularExpression(QStringLiteral("[\\wäöüß]\\{[\\wäöüß]+:"), QRegularExpression::UseUnicodePropertiesOption)};
        for (const QString &text : printedTexts(row, test)) {
            for (const QRegularExpression &key : checkerKeys)
                QVERIFY2(!key.match(text).hasMatch(), qPrintable(QStringLiteral("%1 in %2").arg(key.match(text).captured(), text)));
        }
        // Relations read with their multiplicities where the solution gives them.
        if (k == K::umlClass) {
            const QString solution = InstructorAnswerDisplay::shownExpected(row.expected, &task);
            static const QRegularExpression multiplicities(QStringLiteral("Assoziation: \\S+ – \\S+ \\(\\S+ / \\S+\\)"));
            QVERIFY2(!solution.contains(QStringLiteral("Assoziation")) || multiplicities.match(solution).hasMatch(), qPrintable(solution));
        }

        // Answer and solution name their parts alike, so each wrong part pairs with its
        // correction: a part of the answer under a solution's label is corrected or right.
        if (diagram)
            return;
        const QString solution = InstructorAnswerDisplay::shownExpected(row.expected, &task);
        const auto parts = [](const QString &text) {
            static const QRegularExpression labelled(QStringLiteral("^([^=<>:;]{1,40}): (.*)$|^([a-z]\\)) (.*)$"));
            QList<std::pair<QString, QString>> out;
            for (const QString &piece : text.split(QStringLiteral("; "))) {
                const QRegularExpressionMatch m = labelled.match(piece.trimmed());
                if (m.hasMatch())
                    out.append(m.hasCaptured(1) ? std::pair{m.captured(1), m.captured(2)} : std::pair{m.captured(3), m.captured(4)});
            }
            return out;
        };
        const auto solutionParts = parts(solution);
        const auto label = [](const std::pair<QString, QString> &p) { return p.first; };
        QStringList solutionLabels;
        std::transform(solutionParts.cbegin(), solutionParts.cend(), std::back_inserter(solutionLabels), label);
        const auto answerParts = parts(given);
        static const QRegularExpression pieces(QStringLiteral("; | · "));
        if (solution.split(pieces).size() >= 2 && !answerParts.isEmpty())
            QVERIFY2(std::any_of(answerParts.cbegin(), answerParts.cend(), [&](const auto &p) { return solutionLabels.contains(p.first); }),
                     qPrintable(QStringLiteral("the answer's labels are not the solution's: %1; solution \"%2\"").arg(context, solution)));
        for (const auto &[name, value] : answerParts) {
            if (!solutionLabels.contains(name))
                continue;
            const bool right = solutionParts.contains(std::pair{name, value});
            QVERIFY2(right != note.contains(name + (name.endsWith(u')') ? QStringLiteral(" ") : QStringLiteral(": "))),
                     qPrintable(QStringLiteral("%1 %2: %3").arg(name, right ? u"right, yet corrected" : u"wrong, not corrected", context)));
        }
    }

    // A stored task whose seed now gives another task (an exam made before a generator changed)
    // reads on every review exactly as one without a seed: its stored answer and solution texts,
    // never a field named or valued from the task the seed gives now. Each row is a kind whose
    // words draw its question again; with its seed intact they read otherwise. Without a stored
    // solution the text given in its place stands, not one drawn from the seed.
    void staleSeedNamesNothingOfAnotherTask_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("solutionStored");
        for (K kind : {K::chmod, K::raid, K::firewall, K::pcBuilder, K::topology, K::networkBuilder, K::routing,
                       K::networkFault, K::downloadTime, K::arp})
            QTest::newRow(qPrintable(instructorGeneratedKindName(kind))) << int(kind) << true;
        for (K kind : {K::chmod, K::netzplan})
            QTest::newRow(qPrintable(instructorGeneratedKindName(kind) + QStringLiteral(" without solution"))) << int(kind) << false;
    }
    void staleSeedNamesNothingOfAnotherTask()
    {
        QFETCH(int, kind);
        QFETCH(bool, solutionStored);
        const K k = K(kind);
        InstructorTaskRef::Changes points;
        points.points = 12;
        InstructorTaskRef task = InstructorGeneratedTasks::create(k, opts(std::nullopt, 8)).copyWith(points);
        const QString storedSolution = task.content().expected;
        const QString partly = kind_answers::answersOf(k, task).partly;
        if (!solutionStored) {
            veltaro::cloud::Map snapshot = task.snapshot();
            snapshot.erase(QStringLiteral("expected"));
            task.setSnapshot(std::move(snapshot));
        }
        // Another seed, one that gives another task; a kind whose texts every seed gives alike
        // stored a prompt its seed does not give.
        InstructorTaskRef stale = task;
        for (int seed = 3; seed < 12 && InstructorGeneratedTasks::rebuild(stale); ++seed)
            stale.setSnapshotEntry(QStringLiteral("seed"), seed);
        if (InstructorGeneratedTasks::rebuild(stale))
            stale.setSnapshotEntry(QStringLiteral("prompt"), QString(task.content().prompt + QStringLiteral(" (Stand Vorjahr)")));
        QVERIFY(!InstructorGeneratedTasks::rebuild(stale));
        InstructorTaskRef seedless = task;
        veltaro::cloud::Map snapshot = seedless.snapshot();
        snapshot.erase(QStringLiteral("seed"));
        seedless.setSnapshot(std::move(snapshot));

        const AppLocalizations &de = lookupAppLocalizations(QStringLiteral("de"));
        const QString storedText = solutionStored ? QString() : InstructorAnswerDisplay::clean(storedSolution);
        const auto texts = [&](const InstructorTaskRef &t) {
            InstructorReviewRow row = InstructorExamScorer::review({partly}, de, std::nullopt, {task}).first();
            if (!solutionStored)
                row.expected = InstructorAnswerDisplay::expectedOf(storedText, t);
            return printedTexts(row, examOf(t)) << row.expected;
        };
        const QStringList without = texts(seedless);
        QVERIFY2(texts(task) != without, "the row's words do not draw the question again");
        const QStringList shown = texts(stale);
        for (qsizetype i = 0; i < shown.size(); ++i)
            QCOMPARE(shown.at(i), without.at(i));
    }

    // The catalogue tasks an exam embeds (programming, desk check) read as values too.
    void catalogueTasksReadAsValues_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("programming") << int(InstructorTaskKind::programming);
        QTest::newRow("desk check") << int(InstructorTaskKind::deskCheck);
    }
    void catalogueTasksReadAsValues()
    {
        QFETCH(int, kind);
        InstructorTaskRef task;
        task.kind = InstructorTaskKind(kind);
        task.points = 12;
        const bool programming = task.kind == InstructorTaskKind::programming;
        task.id = programming ? ProgrammingCatalog::tasks().first().id : DeskCheckCatalog::tasks().first().id;
        task.title = QStringLiteral("Aufgabe");
        const InstructorTest test = examOf(task);
        InstructorExamController controller;
        auto page = InstructorExamPages::embed(*qmlEngine(m_app->root()),
                                               {programming ? QStringLiteral("ProgrammingTaskScreen") : QStringLiteral("DeskCheckTaskScreen"),
                                                {{QStringLiteral("taskId"), task.id}, {QStringLiteral("embedded"), true}}},
                                               &controller, 0, false, QStringLiteral("exam_keep_0-") + task.id);
        QVERIFY(page && page->item);
        page->item->setParentItem(m_app->window()->contentItem());
        page->item->setSize(m_app->window()->size());
        QTRY_VERIFY_WITH_TIMEOUT(controller.hasCollector(), 10000);
        QVERIFY(m_app->renderFrame());
        const QString answer = controller.take();
        delete page->item;
        const QList<InstructorReviewRow> rows =
            InstructorExamScorer::review({answer}, lookupAppLocalizations(QStringLiteral("de")), std::nullopt, test.tasks);
        QCOMPARE(rows.size(), 1);
        verifyReadsAsValues(rows.first(), test, answer, QStringLiteral("untouched"), true);
    }

    // A page built later comes on a later turn of the event loop, made in one step: nothing is
    // handed over at the call, the engine never creates asynchronously for it (a screen made
    // between frames was laid out half-made), and a build dropped before its turn ends quietly.
    void pageBuiltLater()
    {
        QQmlEngine *engine = qmlEngine(m_app->root());
        QQuickItem *host = m_app->root();
        const InstructorExamScreen screen{QStringLiteral("NetzplanExerciseScreen"), {{QStringLiteral("embedded"), true}}};
        InstructorExamController controller;
        std::optional<InstructorExamPages::Page> built;
        bool done = false;
        auto build = InstructorExamPages::embedLater(*host, screen, &controller, 5, true, QStringLiteral("later"),
                                                     [&](std::optional<InstructorExamPages::Page> page) {
                                                         done = true;
                                                         built = std::move(page);
                                                     });
        QVERIFY(build);
        QVERIFY(!done);
        QVERIFY(!engine->incubationController());
        QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
        QVERIFY(built && built->item);
        QCOMPARE(built->scope->objectName(), QStringLiteral("later"));
        QCOMPARE(built->item->parent(), built->scope.get());

        bool dropped = false;
        auto again = InstructorExamPages::embedLater(*host, screen, &controller, 6, true, QStringLiteral("dropped"),
                                                     [&](std::optional<InstructorExamPages::Page>) { dropped = true; });
        again.reset();
        QVERIFY(m_app->renderFrame());
        QVERIFY(!dropped);
        built.reset();
    }

    void nonGeneratedTasksAreNotLaunched()
    {
        InstructorTaskRef quiz = InstructorGeneratedTasks::create(K::raid, opts(std::nullopt, 3));
        quiz.kind = InstructorTaskKind::quiz;
        InstructorExamController controller;
        QVERIFY(!InstructorExamPages::generatedPage(*qmlEngine(m_app->root()), quiz, &controller));
        InstructorTaskRef unknown;
        unknown.title = QStringLiteral("Freitext");
        QVERIFY(!InstructorExamPages::generatedPage(*qmlEngine(m_app->root()), unknown, &controller));
    }
};

VELTARO_TEST_MAIN(TestInstructorExamPages)
#include "tst_instructor_exam_pages.moc"
