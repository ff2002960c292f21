/*
 * Runs exam tasks with prepared answers through the scorer and checks that everything a reader
 * sees, on the correction card and in the PDF blocks, is plain wording and not stored JSON or key
 * names. Each data row holds a task, a stored answer and the expected texts. The test wraps the
 * task in an exam, calls InstructorExamScorer::review, turns the row into a card with cardOf and
 * into print with taskBlock, then searches the resulting strings. Two further tests use whole
 * generated AP1 and AP2 exams. The asset directory and question pool are global state, set once
 * before the tests and reset after them.
 */
#include "support/test_main.h"
#include "kind_answers.h"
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
#include "modules/bwl/models/abschreibung.h"
#include "modules/bwl/models/deckungsbeitrag.h"
#include "modules/bwl/models/handels_kalkulation.h"
#include "modules/bwl/models/wiso_sozialversicherung.h"
#include "modules/it_systeme/models/pc_parts.h"
#include "modules/krypto/models/tls_exercise.h"
#include "modules/programming/models/http_rest.h"
#include "modules/netzwerk/models/arp_models.h"
#include "modules/netzwerk/models/chmod_models.h"
#include "modules/netzwerk/models/dns_models.h"
#include "modules/netzwerk/models/firewall_models.h"
#include "modules/netzwerk/models/subnetting_models.h"
#include "modules/netzwerk/models/topology_models.h"
#include "modules/tools/models/raid_calc.h"
#include "modules/instructor/tasks/instructor_answer_display.h"
#include "modules/instructor/tasks/instructor_answer_words.h"
#include "modules/instructor/tasks/instructor_task_factory.h"
#include "modules/programming/models/desk_check.h"
#include "utils/seeded_random.h"
#include "services/synced_store.h"
#include "services/quiz_assets.h"
#include "services/quiz_question_bank.h"
#include "utils/json_util.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

// Lets a task travel as a QTest column and come back through QFETCH. The macro has to stand at
// global scope, so it sits ahead of the unnamed namespace.
Q_DECLARE_METATYPE(InstructorTaskRef)

using namespace kind_answers;

namespace {

// A wrong answer of the task in the form its page stores it.
QString wrongAnswer(const InstructorTaskRef &task)
{
    // Choice tasks store the picked option as its index in text form, so "1" means the second
    // option.
    if (task.kind == InstructorTaskKind::quiz || task.kind == InstructorTaskKind::custom)
        return QStringLiteral("1");
    // A task without a generated kind stores bare text, not a JSON record. The same SQL line
    // serves for all of them, since the caller checks how an answer is displayed, not what it is
    // worth.
    const std::optional<InstructorGeneratedKind> kind = InstructorExamLauncher::kindOf(task);
    if (!kind)
        return QStringLiteral("SELECT 1");
    const QString name = instructorGeneratedKindName(*kind);
    if (InstructorExamLauncher::isDiagramKind(*kind)) {
        // The given document is the task's own solution, marked as not ok, so the display has real
        // diagram content to put into words. If the snapshot holds no map there, an empty object
        // takes its place.
        const veltaro::cloud::Value &doc = veltaro::cloud::valueOf(task.snapshot(), QStringLiteral("expectedJson"));
        return compact(ordered_json{{"ok", false},
                                    {"diagramKind", name.toStdString()},
                                    {"givenDoc", doc.isMap() ? InstructorAnswerJson::fromCloud(doc) : ordered_json::object()}});
    }
    // Holds the same answer twice: as summary text in "given" and as structured state in
    // "givenState". Part a has a number with a German decimal comma, part d a chosen option id,
    // and the remaining parts are left out.
    if (*kind == InstructorGeneratedKind::handlungsschritt)
        return compact(ordered_json{{"ok", false},
                                    {"exerciseKind", "handlungsschritt"},
                                    {"correctParts", 0},
                                    {"totalParts", task.points},
                                    {"given", "a:{number: 270,8}; d:{choiceId: b}"},
                                    {"givenState", {{"answers", {{"a", {{"number", "270,8"}}}, {"d", {{"choiceId", "b"}}}}}}}});
    // The other exercise kinds share one minimal record whose single field "x" holds 7. It needs
    // no knowledge of the kind's real fields, yet still carries the keys that must not reach the
    // card.
    return compact(ordered_json{{"ok", false},
                                {"exerciseKind", name.toStdString()},
                                {"correctParts", 0},
                                {"totalParts", 1},
                                {"given", "x:{value: 7}"},
                                {"givenState", {{"fields", {{"x", "7"}}}}}});
}

// Builds a generated task from a fixed seed, so a failing row can be repeated. The points set by
// the factory are replaced with 100, and templ picks an action step template, where an empty one
// leaves the choice to the generator.
InstructorTaskRef generated(InstructorGeneratedKind kind, int seed, const QString &templ = {})
{
    InstructorGeneratedOptions options;
    options.seed = seed;
    options.hsTemplate = templ;
    InstructorTaskRef task = InstructorGeneratedTasks::create(kind, options);
    task.points = 100;
    return task;
}

// Wraps one task in an exam, so the scorer's answer list has one entry and the callers can insist
// on exactly one review row.
InstructorTest examOf(const InstructorTaskRef &task)
{
    InstructorTest test;
    test.testId = QStringLiteral("t");
    test.tasks = {task};
    return test;
}

// Keeps each block's text on a line of its own. Patterns anchored with ^ depend on that, because
// they are matched line by line.
QString joined(const QList<ReportPdf::Block> &blocks)
{
    QStringList out;
    for (const ReportPdf::Block &b : blocks)
        out << b.text;
    return out.join(u'\n');
}



// Stored keys and names that a learner never reads: the exercises' own field and step names,
// enum names and part ids.
QRegularExpression internalNames()
{
    // The names become alternatives of one pattern, unescaped, so an entry must not contain regex
    // metacharacters. Matching is case sensitive and on whole words: "allow" is caught, while
    // "Allow" or "allowed" passes.
    QStringList names{QStringLiteral("mission_ok"), QStringLiteral("allow"), QStringLiteral("deny"), QStringLiteral("owner"),
                      QStringLiteral("others"), QStringLiteral("octal"), QStringLiteral("choiceId"), QStringLiteral("givenState"),
                      QStringLiteral("__diagram"), QStringLiteral("anteilAnCents")};
    for (NetworkFaultKind k : NetworkFaultX::allKinds())
        names << NetworkFaultX::name(k);
    for (TopologyKind k : {TopologyKind::stern, TopologyKind::bus, TopologyKind::ring, TopologyKind::baum, TopologyKind::mesh})
        names << TopologyKindX::name(k);
    for (int i = 0; i < kPcSlotCount; ++i)
        names << PcSlotKindX::name(PcSlotKind(i));
    for (PcBuilderMode mode : {PcBuilderMode::models, PcBuilderMode::simple})
        for (const PcPart *p : PcPartsCatalog::forPalette(mode))
            names << p->idText();
    // The bound is written out, unlike the slot loop with its count constant. An ARP step with a
    // value of 12 or more would be missing from the pattern until the number is raised; the DNS
    // loop below works the same way with 5.
    for (int i = 0; i < 12; ++i)
        names << ArpStepX::name(ArpStep(i));
    for (int i = 0; i < 5; ++i)
        names << DnsX::stepName(DnsChainStep(i));
    for (const char *key : {"serverHelloDone", "clientHello", "clientKeyExchange", "cert_identity", "hello_suites"})
        names << QString::fromLatin1(key);
    // The sources can overlap, for example when a part belongs to both palettes. Repeats would not
    // change what matches, they would just lengthen the pattern.
    names.removeDuplicates();
    // A stored "key=value" pair, too.
    return QRegularExpression(QStringLiteral("\\b(%1)\\b|[\\w:]=[^=\\s]").arg(names.join(u'|')));
}

} // namespace

// A simulation's correction page shows every task's answer and solution as values: never a
// stored record, a diagram envelope or the keys of a page's state, answered or not.
class TestSimulationReview : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QTest calls this once before the first data function, so the tasks built there already find
    // the assets and the pool.
    void initTestCase()
    {
        QuizAssets::setAssetDir(QDir(qEnvironmentVariable("VELTARO_SOURCE_DIR")).filePath(QStringLiteral("assets")));
        loadSmallPool();
    }
    void cleanupTestCase()
    {
        // Both calls undo static state, so nothing from the small pool outlives this test class.
        QuizQuestionBank::resetForTests();
        QuizAssets::setAssetDir(QString());
    }

    // A wrong answer of each kind reads as the learner reads the task, on the correction card,
    // in the results (the same display rule) and in the class correction PDF: option texts,
    // German labels and number forms; never an index, an internal key, an enum name or an
    // envelope.
    void wrongAnswersReadAsWords_data()
    {
        // The columns are filled in this order by each newRow. "shown" lists texts that must all
        // be on the card, and "never" is a regular expression that may match on no surface,
        // printed ones included.
        QTest::addColumn<InstructorTaskRef>("task");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("never");

        // The simulations store a quiz's right option as its index.
        InstructorTaskRef quiz;
        // With answer "1" and expected "3", the card must name Option B as given and Option D as
        // the correction. The forbidden pattern catches a label followed by a bare digit, such as
        // "Lösung: 3".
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
        // Reads the question back from the task's stored solution, so the expected texts follow
        // whatever the generator produced for this seed. The template has to yield at least four
        // parts, the fourth being a choice with two or more options.
        const HandlungsschrittQuestion q = *HandlungsschrittQuestion::tryFromJson(
            InstructorAnswerJson::fromCloud(veltaro::cloud::Value(*step.content().expectedJson)));
        const HsPart &choice = q.parts.at(3);
        // Picks an option that is certain to be wrong: the first one, unless its id is the
        // expected one, in which case the second.
        const HsChoiceOption &wrong = choice.options.at(choice.options.at(0).id == *choice.expectedChoiceId ? 1 : 0);
        // Parts a and d are answered and the others are empty. There is no givenState in this
        // record, so the words on the card have to be worked out from this summary text.
        const QString summary = QStringLiteral("a:{number: 1,5}; b:{}; c:{}; d:{choiceId: %1}; e:{}; f:{}").arg(wrong.id);
        // The forbidden pattern covers leaked keys, an empty part between two semicolons, a
        // decimal point where German uses a comma ("1.5" for "1,5"), and a line that starts with
        // the raw form "d: d".
        QTest::newRow("action step")
            << step
            << compact(ordered_json{{"ok", false}, {"exerciseKind", "handlungsschritt"}, {"given", summary.toStdString()}})
            << QStringList{QStringLiteral("a) 1,5 MiB"), QStringLiteral("d) ") + wrong.text,
                           QStringLiteral("d) ") + HandlungsschrittGenerator::choiceText(choice)}
            << QStringLiteral("choiceId|number:|; ;|\\d\\.\\d|^d: d");

        // A network fault's cause by its German name.
        const InstructorTaskRef fault = generated(InstructorGeneratedKind::networkFault, 3);
        // All fault names are banned, not just the given wrongMask, because the card also shows
        // the task's own solution, which may be another fault.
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
        // The titles differ from the keys in their capital letter alone, so this row relies on
        // case-sensitive matching: "Lieferrabatt" is required while "lieferrabatt" is forbidden.
        // The "=" rules out key=value pairs.
        QTest::newRow("trade calculation")
            << trade
            << compact(ordered_json{{"ok", false}, {"exerciseKind", "handelsKalkulation"},
                                    {"givenState", {{"amounts", {{"lieferrabatt", "62,50"}, {"einstandspreis", "1,00"}}},
                                                    {"percents", {{"gewinn", "3"}}}}}})
            << QStringList{QStringLiteral("Lieferrabatt"), QStringLiteral("Einstandspreis")}
            << QStringLiteral("lieferrabatt|einstandspreis|gewinn|=");

        // A stored error row of a diagram task whose solution document was empty: its expected
        // text is an envelope around an envelope (prefixed "stored:").
        const QString inner = QStringLiteral(R"({"__diagram":true,"kind":"umlClass","doc":{},"summary":"x"})");
        // Dumping the inner envelope as a JSON string quotes and escapes it, so it sits as a text
        // value inside the outer "summary". The display has to unwrap both levels and still end up
        // with a word, "Diagramm".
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
        const InstructorTest test = examOf(task);
        const AppLocalizations &de = lookupAppLocalizations(QStringLiteral("de"));
        // Answers are matched to tasks by position, so one answer goes with the one task. For a
        // "stored:" row this result is replaced just below.
        QList<InstructorReviewRow> rows = InstructorExamScorer::review({answer}, de, std::nullopt, test.tasks);
        if (answer.startsWith(QStringLiteral("stored:"))) {
            // An older hand-in kept only its error rows.
            InstructorSubmission attempt;
            // mid(7) cuts off the seven characters of "stored:" and leaves the envelope as the
            // expected text. The row also carries the task's id and title.
            attempt.errors = {InstructorErrorRow{task.title, QStringLiteral("—"), answer.mid(7), task.id}};
            rows = InstructorExamScorer::reviewFromSubmission(de, attempt, test);
            // The marker text is no page state, so it is emptied before givenState(answer) reads
            // it further down.
            answer.clear();
        }
        QCOMPARE(rows.size(), 1);
        QVERIFY(!rows.first().ok);
        const QVariantMap card = StudentCorrectionScreenModel::cardOf(rows.first(), test);
        // The first surface joins the three card fields and the second is the printed task block.
        // The checks below use first() for the card, so the card has to stay in front.
        QStringList surfaces{card.value(QStringLiteral("given")).toString() + u'\n' + card.value(QStringLiteral("expected")).toString()
                                 + u'\n' + card.value(QStringLiteral("note")).toString(),
                             joined(InstructorPdf::taskBlock(rows.first(), true, &task))};
        // Visual tasks are also printed as a drawn side built from the stored state, which is a
        // separate route by which a key could reach the page.
        if (InstructorExercisePdf::isVisualTask(&task))
            surfaces << joined(InstructorExercisePdf::buildSide(&task, InstructorExercisePdf::givenState(answer), false));
        // Saved only when asked, for looking at the printed page.
        if (const QString shots = qEnvironmentVariable("VELTARO_SCREENSHOT_DIR"); !shots.isEmpty()) {
            InstructorSubmission attempt;
            attempt.studentUid = QStringLiteral("u1");
            attempt.studentName = QStringLiteral("Lea");
            attempt.submittedAt = QDateTime::currentDateTime();
            attempt.percent = 0;
            attempt.grade = 6;
            // The row's tag becomes the file name with hyphens for spaces, as in
            // "action-step.pdf". The folder must already exist, since QFile creates none and the
            // open check would then fail the row.
            QFile file(shots + u'/' + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-') + QStringLiteral(".pdf"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The review rows are handed over in a map keyed by student id, so the key has to be
            // the same studentUid as in the attempt.
            file.write(ReportPdf::render(InstructorPdf::buildCorrectionDocument(ReportPdf::Fonts::notoSans(), {attempt}, true,
                                                                                false, {{attempt.studentUid, rows}}, test)));
        }
        // The card names every word, each printed side at least one.
        for (const QString &word : shown)
            QVERIFY2(surfaces.first().contains(word), qPrintable(word + QStringLiteral(" missing in ") + surfaces.first()));
        // Multiline mode lets ^ match at the start of each line and not just at the start of the
        // whole surface, which "^d: d" needs.
        const QRegularExpression forbidden(never, QRegularExpression::MultilineOption);
        for (const QString &surface : surfaces) {
            QVERIFY2(!surface.contains(forbidden), qPrintable(surface));
            // An empty "shown" list would fail here, since any_of over nothing is false. Each row
            // therefore has to name at least one word.
            QVERIFY2(std::any_of(shown.cbegin(), shown.cend(), [&](const QString &word) { return surface.contains(word); }),
                     qPrintable(surface));
        }
    }


    // Every kind the runner can hold, from the kind registry: a wrong and a partly right answer
    // each read as words on the card, in the results (the same rule) and in the correction
    // PDF, and a correction names only parts that were wrong.
    void everyKindReadsAsWords_data()
    {
        // "words" must be on the card. "rightLabel" names a part the answer got right, and an
        // empty one switches off the check of the correction text.
        QTest::addColumn<InstructorTaskRef>("task");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("rightLabel");
        for (InstructorGeneratedKind kind : instructorGeneratedKinds()) {
            // The action step is pinned to one template so that the prepared answers fit its
            // parts; the other kinds take no template.
            const InstructorTaskRef task = generated(kind, 41, kind == InstructorGeneratedKind::handlungsschritt ? QStringLiteral("loesungProg") : QString());
            const KindAnswers answers = answersOf(kind, task);
            // A kind newly added to the registry stops here until answersOf supplies a wrong
            // answer for it. A failed check leaves the function at once, so the rows after it are
            // not added.
            QVERIFY2(!answers.wrong.isEmpty(), qPrintable(instructorGeneratedKindName(kind)));
            const QByteArray name = instructorGeneratedKindName(kind).toUtf8();
            QTest::newRow(QByteArray(name + " wrong").constData()) << task << answers.wrong << answers.words << QString();
            QTest::newRow(QByteArray(name + " partly").constData()) << task << answers.partly << answers.words << answers.rightLabel;
        }
        // The other task kinds: catalogue tasks, questions and the runner's own answer fields.
        for (int k = int(InstructorTaskKind::quiz); k <= int(InstructorTaskKind::custom); ++k) {
            // Walking the enum by number relies on quiz being its first value, custom its last,
            // and no gaps between them. Generated tasks are skipped because the loop above has
            // covered them.
            const auto kind = InstructorTaskKind(k);
            if (kind == InstructorTaskKind::generated)
                continue;
            const QByteArray wrongTag = instructorTaskKindName(kind).toUtf8() + " wrong";
            const QByteArray partlyTag = instructorTaskKindName(kind).toUtf8() + " partly";
            InstructorTaskRef task;
            task.kind = kind;
            task.id = QStringLiteral("t%1").arg(k);
            task.title = QStringLiteral("Aufgabe");
            task.points = 100;
            if (kind == InstructorTaskKind::quiz || kind == InstructorTaskKind::custom) {
                veltaro::cloud::Array options;
                // The last of three options is the right one, and this snapshot has no "expected"
                // entry. The solution is therefore known from the "korrekt" flag alone, unlike in
                // the quiz row of the first test.
                for (int i = 0; i < 3; ++i)
                    options.push_back(veltaro::cloud::Map{{QStringLiteral("text"), QStringLiteral("Option %1").arg(i)},
                                                          {QStringLiteral("korrekt"), i == 2}});
                task.setSnapshot({{QStringLiteral("frage"), QStringLiteral("Welche?")}, {QStringLiteral("antworten"), options}});
                QTest::newRow(wrongTag.constData()) << task << QStringLiteral("0") << QStringList{QStringLiteral("Option 0"), QStringLiteral("Option 2")} << QString();
                // Picking options 0 and 2 is stored as "0,2" and has to read as both texts joined
                // by a slash.
                QTest::newRow(partlyTag.constData()) << task << QStringLiteral("0,2") << QStringList{QStringLiteral("Option 0 / Option 2")} << QString();
            } else if (kind == InstructorTaskKind::deskCheck) {
                // The catalogue task replaces the one prepared above, id and title included, which
                // is why the points are set a second time.
                task = InstructorTaskFactory::fromDeskCheck(DeskCheckCatalog::tasks().first());
                task.points = 100;
                // Builds an answer with the given text for the first item and a blank second one.
                // The two plain strings in the inner braces become a JSON array, not a key with
                // its value.
                const auto desk = [](const QString &first) {
                    return compact(ordered_json{{"ok", false}, {"exerciseKind", "deskCheck"}, {"givenState", {{"items", {first.toStdString(), ""}}}}});
                };
                const QString right = DeskCheckCatalog::tasks().first().items.first().expected;
                QTest::newRow(wrongTag.constData()) << task << desk(QStringLiteral("999")) << QStringList{QStringLiteral("Frage 1: 999")} << QString();
                // The first item holds its expected value and the second is blank, so the
                // correction must appear but must not mention "Frage 1:".
                QTest::newRow(partlyTag.constData()) << task << desk(right) << QStringList{QStringLiteral("Frage 1: ")} << QStringLiteral("Frage 1:");
            } else if (kind == InstructorTaskKind::programming) {
                task.setSnapshot({{QStringLiteral("description"), QStringLiteral("Summe bilden.")}});
                const QString source = compact(ordered_json{{"source", "int Summe() { return 0; }"}, {"lang", "csharp"}});
                QTest::newRow(wrongTag.constData()) << task << source << QStringList{QStringLiteral("[csharp] int Summe()")} << QString();
                // An empty record has no source to show, so no word is required and the row checks
                // just that nothing internal appears.
                QTest::newRow(partlyTag.constData()) << task << QStringLiteral("{}") << QStringList{} << QString();
            } else {
                task.setSnapshot({{QStringLiteral("prompt"), QStringLiteral("Zeige alles.")}, {QStringLiteral("expected"), QStringLiteral("ls -la")}});
                QTest::newRow(wrongTag.constData()) << task << QStringLiteral("ls") << QStringList{QStringLiteral("ls")} << QString();
                QTest::newRow(partlyTag.constData()) << task << QStringLiteral("ls -l") << QStringList{QStringLiteral("ls -l")} << QString();
            }
        }
    }
    void everyKindReadsAsWords()
    {
        QFETCH(InstructorTaskRef, task);
        QFETCH(QString, answer);
        QFETCH(QStringList, words);
        QFETCH(QString, rightLabel);
        const InstructorTest test = examOf(task);
        const QList<InstructorReviewRow> rows =
            InstructorExamScorer::review({answer}, lookupAppLocalizations(QStringLiteral("de")), std::nullopt, test.tasks);
        QCOMPARE(rows.size(), 1);
        const InstructorReviewRow &row = rows.first();
        const QVariantMap card = StudentCorrectionScreenModel::cardOf(row, test);
        const QString note = card.value(QStringLiteral("note")).toString();
        const QString onCard = card.value(QStringLiteral("given")).toString() + u'\n' + card.value(QStringLiteral("expected")).toString()
                               + u'\n' + note;
        // The printed task text is the task's own, not an answer.
        QList<ReportPdf::Block> printed = InstructorPdf::taskBlock(row, true, &task);
        // A task's wording may use a term such as "owner" or "deny" quite properly, so its block
        // is dropped before the search for forbidden names.
        printed.removeIf([](const ReportPdf::Block &b) { return b.text.startsWith(QStringLiteral("Aufgabe:")); });
        // The printed block must stay at index 1, because the action step check below reads it
        // from there.
        QStringList surfaces{onCard, joined(printed)};
        if (InstructorExercisePdf::isVisualTask(&task))
            surfaces << joined(InstructorExercisePdf::buildSide(&task, InstructorExercisePdf::givenState(answer), false));
        for (const QString &word : words)
            QVERIFY2(onCard.contains(word), qPrintable(word + QStringLiteral(" missing in ") + onCard));
        // Static, so the long pattern is built on the first row and reused for the rest.
        static const QRegularExpression forbidden = internalNames();
        QStringList raidNames;
        for (RaidField f : RaidFieldX::all())
            raidNames << RaidFieldX::name(f);
        // These names are kept out of the shared pattern and are applied to raid tasks alone.
        const QRegularExpression raidKeys(QStringLiteral("\\b(%1)\\b").arg(raidNames.join(u'|')));
        // Answers of these kinds are code and can look like stored pairs: the XML attribute id="7"
        // matches the key=value part of the pattern. They are exempt from that pattern on every
        // surface.
        const bool code = task.content().generatedKind == InstructorGeneratedKind::regex
                          || task.content().generatedKind == InstructorGeneratedKind::markupXml
                          || task.content().generatedKind == InstructorGeneratedKind::markupJson;
        for (const QString &surface : surfaces) {
            const QRegularExpressionMatch m = forbidden.match(surface);
            QVERIFY2(code || !m.hasMatch(), qPrintable(m.captured() + QStringLiteral(" in ") + surface));
            QVERIFY2(task.content().generatedKind != InstructorGeneratedKind::raid || !surface.contains(raidKeys), qPrintable(surface));
        }
        // An action step's solution keeps its parts apart in print.
        if (InstructorAnswerWords::actionStepQuestion(task))
            QVERIFY2(surfaces.at(1).contains(QRegularExpression(QStringLiteral("Lösung: a\\) [^\\n]*; b\\) "))), qPrintable(surfaces.at(1)));
        // A correction repeats no part the answer got right.
        if (!rightLabel.isEmpty()) {
            // The prefix is checked first because a missing note would otherwise pass the next
            // line, as an empty text contains no label.
            QVERIFY2(note.startsWith(QStringLiteral("Korrektur: ")), qPrintable(note));
            QVERIFY2(!note.contains(rightLabel), qPrintable(note));
        }
    }

    // The lists of a simulation's results number its tasks once ("1. HS – a) …", never
    // "1. 1. HS – a) …").
    void cardsNumberTasksOnce()
    {
        const InstructorTest test = Ap1ExamGenerator(SeededRandom(3)).generate().test;
        for (qsizetype i = 0; i < test.tasks.size(); ++i) {
            const QString &title = test.tasks.at(i).title;
            // The title has to begin with the task's own step number, as in "1. HS".
            QVERIFY2(title.startsWith(QString::number(test.tasks.at(i).content().hsNumber.toInt()) + QStringLiteral(". HS")), qPrintable(title));
            // The position passed in need not equal the number in the title. An already numbered
            // title has to come back unchanged for any position.
            QCOMPARE(instructorNumberedTitle(int(i) + 1, title), title);
        }
    }

    void cardsReadAsValues_data()
    {
        QTest::addColumn<bool>("ap2");
        QTest::addColumn<int>("seed");
        for (int seed : {3, 11})
            QTest::newRow(qPrintable(QStringLiteral("AP1 %1").arg(seed))) << false << seed;
        // The seed also selects the track by its parity: 5 is odd and gives fisi, 18 is even and
        // gives ae. Two odd or two even seeds would leave one track untested.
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
        // One answer per task in task order, as the scorer pairs them by index.
        for (const InstructorTaskRef &task : test.tasks)
            wrong << wrongAnswer(task);
        // Record syntax and the keys of stored states; code answers and solutions may hold
        // braces of their own, so those are held to the keys only.
        static const QRegularExpression record(QStringLiteral("__diagram|givenDoc|givenState|exerciseKind|choiceId|\\{\""));
        // Any brace counts as a leak here, which is stricter than the record pattern with its {"
        // sequence. That is why it is applied to non-code tasks alone.
        static const QRegularExpression braces(QStringLiteral("[{}]"));
        const AppLocalizations &de = lookupAppLocalizations(QStringLiteral("de"));
        // The first pass hands over an empty list, meaning nothing was answered; the second gives
        // each task its wrong answer.
        for (const QStringList &answers : {QStringList(), wrong}) {
            const QList<InstructorReviewRow> rows = InstructorExamScorer::review(answers, de, std::nullopt, test.tasks);
            // Unanswered tasks need a row as well. The loop below also reads rows and tasks with
            // one index, so the sizes have to agree.
            QCOMPARE(rows.size(), test.tasks.size());
            for (qsizetype i = 0; i < rows.size(); ++i) {
                const InstructorTaskRef &task = test.tasks.at(i);
                const bool code = task.kind == InstructorTaskKind::programming || task.kind == InstructorTaskKind::deskCheck
                                  || task.kind == InstructorTaskKind::sql;
                const QVariantMap card = StudentCorrectionScreenModel::cardOf(rows.at(i), test);
                for (const char *key : {"given", "expected", "note"}) {
                    // A key absent from the card reads as an empty text and passes both checks.
                    const QString shown = card.value(QString::fromLatin1(key)).toString();
                    // All values go into a single arg call, which fills the places in one pass, so
                    // a "%1" inside a title or an answer is not replaced again.
                    const QString where = QStringLiteral("%1 of %2 (%3): %4").arg(QString::fromLatin1(key), task.title,
                                                                                 answers.isEmpty() ? QStringLiteral("unanswered") : QStringLiteral("wrong"), shown);
                    QVERIFY2(!shown.contains(record), qPrintable(where));
                    QVERIFY2(code || !shown.contains(braces), qPrintable(where));
                }
            }
        }
    }
};

// The Q_OBJECT class is defined in a .cpp file, so its moc code is included here, after the class,
// or the program would not link.
VELTARO_TEST_MAIN(TestSimulationReview)
#include "tst_simulation_review.moc"
