/*
 * Checks the printed reports at two levels: finished PDFs are rendered and read back page by page
 * for text, order and orientation, while the student and solution sides are inspected as lists of
 * blocks before any rendering. Tasks are either built by hand with known numbers or created by the
 * generators from fixed seeds, so expected values can be taken from the same question. Answers
 * travel as JSON text in the raw form the reports parse, sometimes through the exam scorer first.
 * For drawings, which carry no text blocks, one test paints them into images and compares pixels.
 * The asset folder is process-wide state, set before the first test and cleared after the last.
 */
#include "support/test_main.h"

#include "l10n/app_localizations.h"
#include "modules/instructor/services/instructor_generated.h"
#include "modules/instructor/reports/instructor_diagram_pdf.h"
#include "modules/instructor/reports/instructor_exercise_pdf.h"
#include "modules/instructor/reports/instructor_pdf.h"
#include "modules/instructor/tasks/instructor_generated_tasks.h"
#include "modules/netzwerk/models/subnetting_models.h"
#include "utils/seeded_random.h"
#include "report_fixture.h"
#include "services/quiz_assets.h"
#include "services/synced_store.h"
#include "utils/json_util.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;
using veltaro::cloud::Map;
using namespace reportfx;

namespace {

// The texts of a side's blocks, in order.
QStringList texts(const QList<ReportPdf::Block> &blocks)
{
    // Blocks of other kinds, such as painted drawings, add nothing to the list. An empty result
    // therefore means a side without text or tables, not a side without content. A table adds one
    // entry per row with its cells joined, for example "Summe||300|400|—", where the empty second
    // cell remains visible.
    QStringList out;
    for (const ReportPdf::Block &b : blocks) {
        if (b.kind == ReportPdf::Block::Kind::text)
            out.append(b.text);
        if (b.kind == ReportPdf::Block::Kind::table)
            for (const QStringList &row : b.table.rows)
                out.append(row.join(u'|'));
    }
    return out;
}

bool isLandscape(const QPdfDocument &pdf, int page)
{
    // A4 on its side in points, 297 by 210 mm. The tolerance of one point absorbs rounding in the
    // PDF; a portrait page has the two numbers swapped and fails on the width already.
    const QSizeF size = pdf.pagePointSize(page);
    return qAbs(size.width() - 841.89) < 1 && qAbs(size.height() - 595.28) < 1;
}

QString raw(const ordered_json &j)
{
    return QString::fromStdString(j.dump());
}

// Two activities in a row: three days on indexes 0 to 2, then five days on 3 to 7, eight working
// days together. Counted from Monday 2026-03-02 without the weekend, index 7 falls on Wednesday
// 2026-03-11, the expected end. The numbers have to stay consistent, as the tests look for both
// the total and the end date.
InstructorTaskRef ganttTask(const QString &id)
{
    Map expected{{QStringLiteral("projectStart"), QStringLiteral("2026-03-02")},
                 {QStringLiteral("expectedEnd"), QStringLiteral("2026-03-11")},
                 {QStringLiteral("totalWorkingDays"), 8},
                 {QStringLiteral("activities"),
                  veltaro::cloud::Array{Map{{QStringLiteral("id"), QStringLiteral("a")},
                                            {QStringLiteral("nameKey"), QStringLiteral("konzept")},
                                            {QStringLiteral("durationDays"), 3},
                                            {QStringLiteral("startIndex"), 0},
                                            {QStringLiteral("endIndex"), 2}},
                                        Map{{QStringLiteral("id"), QStringLiteral("b")},
                                            {QStringLiteral("nameKey"), QStringLiteral("test")},
                                            {QStringLiteral("durationDays"), 5},
                                            {QStringLiteral("startIndex"), 3},
                                            {QStringLiteral("endIndex"), 7}}}}};
    return task(id, QStringLiteral("Gantt"),
                {{QStringLiteral("gk"), QStringLiteral("gantt")}, {QStringLiteral("expectedJson"), expected}});
}

// One criterion with weight 100 keeps the arithmetic plain: scores 3, 4 and 5 give 300, 400 and
// 500, which are also the totals. The highest belongs to index 2, so C is the best alternative.
InstructorTaskRef nutzwertTask()
{
    using veltaro::cloud::Array;
    Map expected{{QStringLiteral("topicTitle"), QStringLiteral("Laptop")},
                 {QStringLiteral("alternatives"), Array{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}},
                 {QStringLiteral("bestIndex"), 2},
                 {QStringLiteral("totals"), Array{300, 400, 500}},
                 {QStringLiteral("criteria"), Array{Map{{QStringLiteral("name"), QStringLiteral("Preis")},
                                                        {QStringLiteral("weight"), 100}}}},
                 {QStringLiteral("scores"), Array{Array{3, 4, 5}}},
                 {QStringLiteral("nutzwerte"), Array{Array{300, 400, 500}}}};
    return task(QStringLiteral("n1"), QStringLiteral("Nutzwert"),
                {{QStringLiteral("gk"), QStringLiteral("nutzwertanalyse")}, {QStringLiteral("expectedJson"), expected}});
}

} // namespace

// The correction documents and their landscape pages, read back with Qt PDF where the page
// layout matters, and the student and solution sides as built.
class TestInstructorReportPdf : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A split of an IPv6 net into four prints every address whole on both sides, wrapped
    // rather than cut, as does the task text above it.
    void longAnswersPrintWhole()
    {
        std::optional<InstructorTaskRef> split;
        SubnetQuestion q;
        // Not every seed yields a split into at least four nets, so seeds 1 to 399 are tried in
        // turn. The loop ends right after the first hit, which leaves q holding the question of
        // that seed.
        for (int seed = 1; seed < 400 && !split; ++seed) {
            SeededRandom random(seed);
            q = SubnettingGenerator::generate(random, IpVersion::v6);
            if (q.kind == SubnetKind::split && q.splitCount >= 4 && q.splitLastAddresses.size() >= 4) {
                InstructorGeneratedOptions options;
                options.seed = seed;
                // The task is created from the same seed as q. The test depends on both generators
                // yielding the same question, since the answer below is put together from q and
                // then scored against the task.
                split = InstructorGeneratedTasks::create(InstructorGeneratedKind::subnettingV6, options);
            }
        }
        // Fails here if no seed matched, before the optional is dereferenced.
        QVERIFY(split);
        split->points = 10;
        // Every net right but the first, every last address right.
        QStringList nets = q.splitNetworks;
        nets.first() = QStringLiteral("2001:db8::");
        ordered_json state{{"splitPrefix", q.splitNewPrefix.toStdString()}, {"splitNets", ordered_json::array()},
                           {"splitEnds", ordered_json::array()}};
        for (const QString &net : nets)
            state["splitNets"].push_back(net.toStdString());
        for (const QString &end : q.splitLastAddresses)
            state["splitEnds"].push_back(end.toStdString());
        // The state is wrapped the way an exercise page hands in its answer: the kind and the
        // given state side by side in one JSON text.
        const QString answer = raw({{"ok", false}, {"exerciseKind", "subnettingV6"}, {"givenState", state}});
        const InstructorTest exam = reportfx::exam({*split});
        // Answers and tasks are matched by position. With one answer and one task there is a
        // single row, and the one wrong net is enough to make it wrong.
        const InstructorReviewRow r =
            InstructorExamScorer::review({answer}, lookupAppLocalizations(QStringLiteral("de")), std::nullopt, exam.tasks).first();
        QVERIFY(!r.ok);
        // The first flag asks for grades and the second for the overview table, which is left out
        // here. The rows are looked up by student uid, so the key has to equal the uid of the
        // submission.
        const ReportPdf::Document doc = InstructorPdf::buildCorrectionDocument(
            ReportPdf::Fonts::notoSans(), {reportfx::submission(QStringLiteral("u1"), QStringLiteral("Lea"))}, true, false,
            {{QStringLiteral("u1"), {r}}}, exam);
        auto pdf = readBack(doc);
        QVERIFY(pdf->ok);
        const QString text = pdf->all().simplified();
        // An ellipsis anywhere would mean that some text had been shortened to fit.
        QVERIFY2(!text.contains(u'…'), qPrintable(text));
        const QString last = q.splitLastAddresses.last();
        // Guards the test itself: a short address would fit on any line and prove nothing about
        // wrapping.
        QVERIFY2(last.size() > 30, qPrintable(last));
        // In the answer and in the solution.
        QVERIFY2(text.count(last) >= 2, qPrintable(last + QStringLiteral(" in ") + text));
        QVERIFY(text.contains(q.splitBase));

        // A long task text above a diagram's landscape page prints whole as well.
        InstructorReviewRow drawn = diagramRow(QStringLiteral("d"), QStringLiteral("Klassendiagramm"));
        // Twelve numbered sentences add up to more than 800 characters. Finding the last one on
        // the page shows that nothing was dropped from the end.
        QStringList sentences;
        for (int i = 1; i <= 12; ++i)
            sentences << QStringLiteral("Satz %1: Jede Klasse der Aufgabe hat ihre Attribute und Beziehungen.").arg(i);
        drawn.prompt = sentences.join(u' ');
        QVERIFY(drawn.prompt.size() > 800);
        auto page = readBack(ReportPdf::Document{{}, {InstructorDiagramPdf::comparePage(true, QStringLiteral("Diagrammseite 1"), drawn, QStringLiteral("Lea"))}});
        QVERIFY(page->ok);
        QVERIFY2(page->all().contains(sentences.last()), qPrintable(page->all()));
    }

    // Qt Test calls this by its name before the first test function, wherever it stands in the
    // class. The folder comes from the environment, so the tests find the assets whatever the
    // working directory is.
    void initTestCase()
    {
        QuizAssets::setAssetDir(QDir(qEnvironmentVariable("VELTARO_SOURCE_DIR")).filePath(QStringLiteral("assets")));
    }
    void cleanupTestCase() { QuizAssets::setAssetDir(QString()); }

    // Diagram and task pages are numbered across the students and follow the portrait part in
    // the order they were referred to.
    void landscapePagesNumberedAcrossStudents()
    {
        const InstructorTest e = exam({task(QStringLiteral("d1"), QStringLiteral("Klassen")),
                                       task(QStringLiteral("d2"), QStringLiteral("Konten")),
                                       task(QStringLiteral("p"), QStringLiteral("Subnetz")), ganttTask(QStringLiteral("g"))});
        const InstructorSubmission first = submission(QStringLiteral("u1"), QStringLiteral("Anna"));
        const InstructorSubmission second = submission(QStringLiteral("u2"), QStringLiteral("Ben"), 5, 40);
        // A plain wrong row placed between Anna's two diagram rows. It stays in the portrait part
        // and must not use up a page number.
        InstructorReviewRow plain = row(QStringLiteral("p"), QStringLiteral("Subnetz"), false);
        plain.corrections = QStringLiteral("Maske prüfen");
        InstructorReviewRow gantt = row(QStringLiteral("g"), QStringLiteral("Gantt"), false);
        gantt.rawAnswer = raw({{"exerciseKind", "gantt"}, {"givenState", {{"picked", "2026-03-11"}}}});
        // Anna's two diagrams take numbers 1 and 2, and Ben's Gantt task continues with 3. The
        // word before the number changes from Diagrammseite to Aufgabenseite, but the count is
        // shared.
        const InstructorPdf::RowsBySubmission rows{
            {QStringLiteral("u1"), {diagramRow(QStringLiteral("d1"), QStringLiteral("Klassen")), plain,
                                    diagramRow(QStringLiteral("d2"), QStringLiteral("Konten"))}},
            {QStringLiteral("u2"), {gantt}}};
        const auto doc = InstructorPdf::buildCorrectionDocument({}, {first, second}, true, true, rows, e);
        auto pdf = readBack(doc);
        QVERIFY(pdf->ok);
        const int n = pdf->pages();
        // One portrait page at least, plus the three landscape pages.
        QVERIFY(n >= 4);
        QVERIFY(!isLandscape(pdf->pdf, 0));
        const QString portrait = pdf->text(0);
        for (const char *expected : {"Klassenarbeit Netze", "Code ABC234", "4 Aufgaben", "2 min", "Schüler", "Fehler",
                                     "Anna - Note 2 (gut), 85 %", "Hinweis:", "[x] Klassen (0/10 P) -> Diagrammseite 1",
                                     "Antwort: 42", "Maske prüfen", "-> Diagrammseite 2", "Ben - Note 5 (gut), 40 %",
                                     "-> Aufgabenseite 3"})
            QVERIFY2(portrait.contains(QString::fromUtf8(expected)), expected);
        const QStringList labels{QStringLiteral("Diagrammseite 1 · Anna"), QStringLiteral("Diagrammseite 2 · Anna"),
                                 QStringLiteral("Aufgabenseite 3 · Ben")};
        // The portrait part may run over several pages, so the landscape pages are counted from
        // the end: with n = 5 they are pages 2, 3 and 4, counted from zero.
        for (int i = 0; i < 3; ++i) {
            const int page = n - 3 + i;
            QVERIFY(isLandscape(pdf->pdf, page));
            const QString text = pdf->text(page);
            QVERIFY2(text.contains(labels.at(i)), qPrintable(text));
            QVERIFY(text.contains(QStringLiteral("Schülerantwort")));
            QVERIFY(text.contains(QStringLiteral("Musterlösung")));
        }
        // The class diagrams are drawn, the Gantt chart's result read from the answer.
        QVERIFY(pdf->text(n - 3).contains(QStringLiteral("Kunde")));
        QVERIFY(pdf->text(n - 3).contains(QStringLiteral("Konto")));
        // The picked date comes from the student's raw answer, while the project end and the
        // activity names come from the task's stored solution. The two dates are equal here, so it
        // is the label in front that tells the sides apart.
        QVERIFY(pdf->text(n - 1).contains(QStringLiteral("Gewählt: 2026-03-11")));
        QVERIFY(pdf->text(n - 1).contains(QStringLiteral("Projektende: 2026-03-11")));
        QVERIFY(pdf->text(n - 1).contains(QStringLiteral("konzept")));
    }

    // The scorer's own rows of generated tasks: a class diagram answered in its editor and a
    // Gantt answer each get their page.
    void rowsOfTheScorerGetTheirPages()
    {
        InstructorGeneratedOptions options;
        options.seed = 5;
        InstructorTaskRef diagram = InstructorGeneratedTasks::create(InstructorGeneratedKind::umlClass, options);
        InstructorTaskRef gantt = InstructorGeneratedTasks::create(InstructorGeneratedKind::gantt, options);
        diagram.points = 50;
        gantt.points = 50;
        // The stored solution doubles as the student's drawing. Both panels then show the same
        // classes, which is why the first class name is expected at least twice further down.
        const ordered_json doc = SyncedStoreBase::jsonFromCloud(veltaro::cloud::valueOf(diagram.snapshot(), QStringLiteral("expectedJson")));
        InstructorSubmission s = submission(QStringLiteral("u1"), QStringLiteral("Anna"));
        // The answers stand in the order of the exam's tasks, diagram first and Gantt second; the
        // scorer pairs them by position.
        s.answers = {raw({{"ok", true}, {"parts", ordered_json::array()}, {"givenDoc", doc}, {"diagramKind", "umlClass"}}),
                     raw({{"exerciseKind", "gantt"}, {"givenState", {{"picked", "2020-01-01"}}}})};
        const InstructorTest e = exam({diagram, gantt});
        const QList<InstructorReviewRow> rows = InstructorExamScorer::reviewFromSubmission(lookupAppLocalizations(QStringLiteral("de")), s, e);
        QCOMPARE(rows.size(), 2);
        auto pdf = readBack(InstructorPdf::buildCorrectionDocument({}, {s}, true, true, {{QStringLiteral("u1"), rows}}, e));
        QVERIFY(pdf->ok);
        // Two landscape pages close the document, the diagram on page n - 2 and the Gantt chart on
        // page n - 1, in row order.
        const int n = pdf->pages();
        QVERIFY(pdf->text(n - 2).contains(QStringLiteral("Diagrammseite 1 · Anna")));
        const QString first = json::getString(doc.at("classes").at(0), "name");
        QVERIFY2(pdf->text(n - 2).count(first) >= 2, qPrintable(pdf->text(n - 2)));
        // The page title also carries the mark of the row, here [x] for a wrong answer.
        QVERIFY(pdf->text(n - 1).contains(QStringLiteral("Aufgabenseite 2 · Anna · [x]")));
        QVERIFY(pdf->text(n - 1).contains(QStringLiteral("Gewählt: 2020-01-01")));
    }

    // Without grades the report names a result instead. Both submissions carry grade 2 and 85
    // percent from the fixture, yet the one with an error row reads "Fehler" and the one without
    // errors reads "bestanden", so the stored grade must not leak into the text.
    void singleTaskReportsPassOrFail()
    {
        InstructorTest e = exam({task(QStringLiteral("p"), QStringLiteral("Subnetz"))}, true);
        InstructorSubmission failed = submission(QStringLiteral("u1"), QStringLiteral("Anna"));
        failed.errors = {InstructorErrorRow{QStringLiteral("Subnetz"), QStringLiteral("1"), QStringLiteral("2")}};
        const InstructorSubmission passed = submission(QStringLiteral("u2"), QStringLiteral("Ben"));
        const InstructorPdf::RowsBySubmission rows{{QStringLiteral("u1"), {row(QStringLiteral("p"), QStringLiteral("Subnetz"), false)}}};
        auto pdf = readBack(InstructorPdf::buildCorrectionDocument({}, {failed, passed}, false, true, rows, e));
        QVERIFY(pdf->ok);
        const QString text = pdf->all();
        // A single task takes the singular, and the 90 seconds of the fixture show as two minutes.
        QVERIFY(text.contains(QStringLiteral("1 Aufgabe · 2 min · ohne Note")));
        QVERIFY(text.contains(QStringLiteral("Ergebnis")));
        QVERIFY(text.contains(QStringLiteral("Anna - Fehler")));
        QVERIFY(text.contains(QStringLiteral("Ben - bestanden")));
        QVERIFY(text.contains(QStringLiteral("[x] Subnetz")));
        // Task lines of a pass or fail report end after the title, without points in brackets.
        QVERIFY(!text.contains(QStringLiteral(" P)")));

        // A given subtitle replaces the generated one; no table without the flag.
        auto shared = readBack(InstructorPdf::buildCorrectionDocument({}, {}, true, false, {}, e, QStringLiteral("Code ABC234 · Korrektur")));
        // Even without submissions the document has its one page with the heading.
        QCOMPARE(shared->pages(), 1);
        QVERIFY(shared->text(0).contains(QStringLiteral("Code ABC234 · Korrektur")));
        QVERIFY(!shared->text(0).contains(QStringLiteral("Schüler")));
    }

    // Uses one row and changes it step by step, so each comparison depends on the state left by
    // the one before.
    void taskBlocksShowCorrectionsOfWrongTasksOnly()
    {
        InstructorReviewRow r = row(QStringLiteral("t"), QStringLiteral("Routing → Tabelle"), true);
        r.prompt = QStringLiteral("Ergänze die Tabelle.");
        r.corrections = QStringLiteral("Erwartet: 10.0.0.1");
        // The row is right, so its corrections are left out although they are filled in. The arrow
        // in the title is printed as "->", and the flag adds the points.
        QCOMPARE(texts(InstructorPdf::taskBlock(r, true)),
                 (QStringList{QStringLiteral("[ok]  Routing -> Tabelle  (10/10 P)"), QStringLiteral("Aufgabe: Ergänze die Tabelle."),
                              QStringLiteral("Antwort: 42"), QStringLiteral("Lösung: 42")}));
        // Turning the same row wrong brings the corrections in as the last text.
        r.ok = false;
        QCOMPARE(texts(InstructorPdf::taskBlock(r, false)).last(), QStringLiteral("Erwartet: 10.0.0.1"));
        // Corrections made of blanks count as none, and an empty prompt drops its whole line
        // instead of leaving a bare "Aufgabe:". With the flag off the points disappear as well.
        r.corrections = QStringLiteral("  ");
        r.prompt.clear();
        QCOMPARE(texts(InstructorPdf::taskBlock(r, false)),
                 (QStringList{QStringLiteral("[x]  Routing -> Tabelle"), QStringLiteral("Antwort: 42"), QStringLiteral("Lösung: 42")}));
    }

    void gradeSheets()
    {
        const InstructorTest e = exam({task(QStringLiteral("a"), QStringLiteral("A"))});
        // No submissions still give one page that says so, rather than a PDF without pages.
        auto none = readBack(InstructorPdf::buildGradeSheet({}, {}, true, e));
        QCOMPARE(none->pages(), 1);
        QVERIFY(none->text(0).contains(QStringLiteral("Keine Abgaben")));

        // Everything optional is missing: name, grade, percent and label. The sheet must then fall
        // back to "Schüler" for the name and to dashes for the values.
        InstructorSubmission noLabel = submission(QStringLiteral("u2"), QString(), std::nullopt, std::nullopt);
        noLabel.gradeLabel.reset();
        auto graded = readBack(InstructorPdf::buildGradeSheet({}, {submission(QStringLiteral("u1"), QStringLiteral("Anna")), noLabel}, true, e));
        // One page for each submission, in the order given, so the student without a name is on
        // page 1 counted from zero.
        QCOMPARE(graded->pages(), 2);
        for (const char *t : {"Klassenarbeit Netze", "Code ABC234", "Anna", "Note 2 (gut)", "85 %", "IHK-Note · Quorelle"})
            QVERIFY2(graded->text(0).contains(QString::fromUtf8(t)), t);
        QVERIFY(graded->text(1).contains(QStringLiteral("Schüler")));
        QVERIFY(graded->text(1).contains(QStringLiteral("Note — (—)")));
        QVERIFY(graded->text(1).contains(QStringLiteral("— %")));

        InstructorSubmission failed = submission(QStringLiteral("u1"), QStringLiteral("Anna"));
        // Two default rows are enough, as the sheet prints how many errors there are and not what
        // they say.
        failed.errors = {InstructorErrorRow{}, InstructorErrorRow{}};
        auto passFail = readBack(InstructorPdf::buildGradeSheet({}, {failed}, false, e));
        QVERIFY(passFail->text(0).contains(QStringLiteral("Nicht bestanden")));
        QVERIFY(passFail->text(0).contains(QStringLiteral("2 Fehler")));
    }

    void diagramRowsAndTheirDocuments()
    {
        InstructorReviewRow plain = row(QStringLiteral("t"), QStringLiteral("T"));
        QVERIFY(!InstructorDiagramPdf::isDiagramRow(plain));
        // Naming a diagram kind in the raw answer is sufficient, even when no document comes with
        // it.
        plain.rawAnswer = QStringLiteral(R"({"diagramKind":"umlClass","answer":"x"})");
        QVERIFY(InstructorDiagramPdf::isDiagramRow(plain));
        // The content has to be a JSON object: a string under the same key does not count, and
        // text that is not JSON gives false rather than an exception. An empty object does count
        // as a diagram.
        QVERIFY(!InstructorDiagramPdf::rawHasDiagram(QStringLiteral(R"({"givenDoc":"text"})")));
        QVERIFY(!InstructorDiagramPdf::rawHasDiagram(QStringLiteral("kein json")));
        QVERIFY(InstructorDiagramPdf::rawHasDiagram(QStringLiteral(R"({"expectedDoc":{}})")));
        // Rows from stored errors: only an envelope makes them diagram rows.
        QVERIFY(InstructorDiagramPdf::isDiagramRow(diagramRow(QStringLiteral("d"), QStringLiteral("D"))));

        // An empty expected envelope counts as none; the raw answer fills in what is missing.
        InstructorReviewRow r = row(QStringLiteral("d"), QStringLiteral("D"));
        // The envelope holds no document but still names a kind. That kind wins over the
        // "umlClass" of the raw answer, while the document itself is taken from the raw answer.
        r.expected = InstructorDiagramPayload::encode(ordered_json::object(), QStringLiteral("erDiagram"), QString());
        r.rawAnswer = raw({{"diagramKind", "umlClass"}, {"givenDoc", {{"title", "Klassendiagramm"}}}, {"expectedDoc", classDoc(QStringLiteral("Z"))}});
        InstructorDiagramPdf::Docs docs = InstructorDiagramPdf::docsForRow(r);
        QCOMPARE(docs.kind, QStringLiteral("erDiagram"));
        QVERIFY(docs.expected == classDoc(QStringLiteral("Z")));
        // The row's given text is "42" and no envelope, so the student's document comes from the
        // raw answer too.
        QCOMPARE(json::getString(*docs.given, "title"), QStringLiteral("Klassendiagramm"));

        // Without any model solution it is generated again from the scenario title.
        InstructorGeneratedOptions options;
        // Any fixed seed will do; what matters is that the scenario title of this task can be
        // found again by the rebuild.
        options.seed = 1;
        const InstructorTaskRef original = InstructorGeneratedTasks::create(InstructorGeneratedKind::umlClass, options);
        const QString title = veltaro::cloud::valueOf(original.snapshot(), QStringLiteral("scenarioTitle")).toString();
        // A dash is no envelope, and the raw answer below has no expected document either. The
        // kind then comes from the raw answer, and the title inside the student's document is the
        // last lead to the solution.
        r.expected = QStringLiteral("—");
        r.rawAnswer = raw({{"diagramKind", "umlClass"}, {"givenDoc", {{"title", title.toStdString()}, {"classes", ordered_json::array()}}}});
        docs = InstructorDiagramPdf::docsForRow(r);
        QVERIFY(docs.expected);
        // The rebuilt document must equal the stored solution in full, not just share its title.
        QVERIFY(*docs.expected == SyncedStoreBase::jsonFromCloud(veltaro::cloud::valueOf(original.snapshot(), QStringLiteral("expectedJson"))));
        // Neither title nor system name: nothing to rebuild from.
        r.rawAnswer = raw({{"diagramKind", "umlClass"}, {"givenDoc", {{"classes", ordered_json::array()}}}});
        QVERIFY(!InstructorDiagramPdf::docsForRow(r).expected);
        // A title alone is no guarantee: for the kind "raid" the title Kino leads to nothing, and
        // the result stays empty.
        QVERIFY(!InstructorDiagramPdf::rebuildExpectedFromGiven({{"title", "Kino"}}, QStringLiteral("raid")));
    }

    void diagramPanelsShowWhatTheyCannotDraw()
    {
        // A title of 150 letters does not fit the heading of the page. It has to be shortened,
        // which the three dots checked below show, and the points do not appear.
        InstructorReviewRow r = row(QStringLiteral("d"), QString(150, u't'));
        r.prompt = QStringLiteral("Zeichne das Modell.");
        // A valid envelope of a kind that has no drawing here. The student's panel then names the
        // kind, while the other side is still the plain "42" and reports that it has no diagram
        // data.
        r.given = InstructorDiagramPayload::encode(classDoc(QStringLiteral("A")), QStringLiteral("flowchart"), QString());
        auto unknown = readBack(ReportPdf::Document{{}, {InstructorDiagramPdf::comparePage(true, QStringLiteral("Diagrammseite 4"), r, QStringLiteral("Anna"))}});
        QVERIFY(unknown->ok);
        const QString text = unknown->text(0);
        QVERIFY(text.contains(QStringLiteral("(Diagrammtyp flowchart)")));
        QVERIFY(text.contains(QStringLiteral("(keine Diagrammdaten)")));
        QVERIFY(text.contains(QStringLiteral("Zeichne das Modell.")));
        QVERIFY(text.contains(QStringLiteral("...")));
        QVERIFY(!text.contains(QStringLiteral("P)")));

        // A document its reader rejects (a class without an id).
        r.given = InstructorDiagramPayload::encode({{"classes", {{{"name", "A"}}}}}, QStringLiteral("umlClass"), QString());
        // Rejected content must end in a message inside the panel; the page itself is still
        // produced, even with an empty label and student name.
        auto rejected = readBack(ReportPdf::Document{{}, {InstructorDiagramPdf::comparePage(false, QString(), r, QString())}});
        QVERIFY(rejected->text(0).contains(QStringLiteral("(Diagramm konnte nicht gelesen werden)")));
    }

    // A row gets a visual page when either the task or the raw answer names a suitable kind. The
    // task may be null, in which case the answer alone decides.
    void visualRows()
    {
        const InstructorReviewRow plain = row(QStringLiteral("x"), QStringLiteral("X"));
        InstructorTaskRef noKind = task(QStringLiteral("x"), QStringLiteral("Aufgabe"));
        QVERIFY(!InstructorExercisePdf::isVisualRow(plain, &noKind));
        QVERIFY(!InstructorExercisePdf::isVisualRow(plain, nullptr));
        const InstructorTaskRef gantt = ganttTask(QStringLiteral("g"));
        QVERIFY(InstructorExercisePdf::isVisualRow(plain, &gantt));
        InstructorReviewRow byAnswer = plain;
        byAnswer.rawAnswer = raw({{"exerciseKind", "gantt"}});
        // The task has no kind, but the answer says "gantt", and that is enough for the row to
        // count as visual.
        QVERIFY(InstructorExercisePdf::isVisualRow(byAnswer, &noKind));
        // The task's own kind decides what is drawn: none found, nothing to show.
        const QStringList side = texts(InstructorExercisePdf::buildSide(&noKind, std::nullopt, false));
        QCOMPARE(side, QStringList{QStringLiteral("(keine Visualisierung)")});
    }

    void ganttSides()
    {
        const InstructorTaskRef t = ganttTask(QStringLiteral("g"));
        // Block 2 of a side is the result line. One of the blocks before it is a drawing that
        // texts() skips, which is why the same line of the solution is entry 1 in the list further
        // down.
        const auto result = [&](const std::optional<ordered_json> &state) {
            const QList<ReportPdf::Block> side = InstructorExercisePdf::buildSide(&t, state, false);
            return side.at(2);
        };
        // The time of day is cut off before printing and comparing, so midnight of 2026-03-11
        // matches the expected end and the line turns green.
        const ReportPdf::Block right = result(ordered_json{{"picked", "2026-03-11T00:00:00"}});
        QCOMPARE(right.text, QStringLiteral("Gewählt: 2026-03-11"));
        QCOMPARE(right.style.color, QColor(0x2E, 0x7D, 0x32));
        // No state at all is treated as a wrong choice: a dash, in red.
        const ReportPdf::Block missing = result(std::nullopt);
        QCOMPARE(missing.text, QStringLiteral("Gewählt: —"));
        QCOMPARE(missing.style.color, QColor(0xC6, 0x28, 0x28));
        const QStringList solution = texts(InstructorExercisePdf::buildSide(&t, std::nullopt, true));
        // Start date and day count are read from the stored solution, 3 + 5 = 8 working days.
        QCOMPARE(solution.first(), QStringLiteral("Projektstart: 2026-03-02  ·  8 Arbeitstage"));
        QCOMPARE(solution.at(1), QStringLiteral("Projektende: 2026-03-11"));
    }

    void nutzwertSides()
    {
        const InstructorTaskRef t = nutzwertTask();
        const auto side = [&](const ordered_json &state) { return texts(InstructorExercisePdf::buildSide(&t, state, false)); };
        // Keys present are the student's (blank: "—"); absent ones were given and show the question's values.
        QStringList s = side({{"best", "1"}, {"scores", {{"s_0_1", " 9 "}}}, {"totals", {{"t_2", ""}}}});
        // "best" is an index, here as text: "1" picks the second alternative, B.
        QCOMPARE(s.at(1), QStringLiteral("Beste: B"));
        // The key s_0_1 means criterion 0 and alternative 1. Its " 9 " is trimmed and replaces the
        // 4, but the product beside it stays at the question's 400; it is not recalculated to 900.
        QCOMPARE(s.at(2), QStringLiteral("Preis|100%|3 / 300|9 / 400|5 / 500"));
        // The blank t_2 belongs to the student and prints as a dash, whereas totals 0 and 1 have
        // no key and show 300 and 400.
        QCOMPARE(s.at(3), QStringLiteral("Summe||300|400|—"));
        // There are just three alternatives, so 7 names none of them. The number is printed as it
        // is instead of being used as an index.
        QCOMPARE(side({{"best", 7}}).at(1), QStringLiteral("Beste: 7"));
        // The choice is the student's in any case: a missing "best" shows a dash and never the
        // question's own answer.
        QCOMPARE(side(ordered_json::object()).at(1), QStringLiteral("Beste: —"));
        // The solution side needs no state; bestIndex 2 gives C.
        QCOMPARE(texts(InstructorExercisePdf::buildSide(&t, std::nullopt, true)).at(1), QStringLiteral("Beste: C"));
    }

    void calculationSidesAndNetworkPlans()
    {
        InstructorTaskRef calc = task(QStringLiteral("h"), QStringLiteral("Kalkulation"), {{QStringLiteral("gk"), QStringLiteral("handelsKalkulation")}});
        // A missing solution and an empty answer get different wording, chosen by the last
        // argument.
        QCOMPARE(texts(InstructorExercisePdf::buildSide(&calc, std::nullopt, true)), QStringList{QStringLiteral("(keine Lösung gespeichert)")});
        QCOMPARE(texts(InstructorExercisePdf::buildSide(&calc, ordered_json::object(), false)), QStringList{QStringLiteral("(keine Antwort)")});
        // Fields without a special layout are listed as key and value. Numbers keep their
        // decimals, and lists print their elements without JSON quotes: [1, "a"] becomes "[1, a]".
        QCOMPARE(texts(InstructorExercisePdf::buildSide(&calc, ordered_json{{"preis", 12.5}, {"ok", true}, {"liste", {1, "a"}}}, false)),
                 (QStringList{QStringLiteral("preis: 12.5"), QStringLiteral("ok: true"), QStringLiteral("liste: [1, a]")}));
        // A shown solution is said in words, never as the page's flag.
        QCOMPARE(texts(InstructorExercisePdf::buildSide(&calc, ordered_json{{"amounts", {{"lieferrabatt", "1,00"}}}, {"revealed", true}}, false)),
                 (QStringList{QStringLiteral("Lieferrabatt: 1,00"), QStringLiteral("(Lösung angezeigt)")}));

        // A network plan that stored only its seed draws from it only while the seed gives the
        // stored task: here it stored no texts to tell, so the page says so in words.
        const InstructorTaskRef seedOnly = task(QStringLiteral("n"), QStringLiteral("Netzplan"),
                                            {{QStringLiteral("gk"), QStringLiteral("netzplan")}, {QStringLiteral("seed"), 4}});
        QVERIFY(!InstructorExercisePdf::netzplanPlan(seedOnly));
        QCOMPARE(texts(InstructorExercisePdf::buildSide(&seedOnly, ordered_json::object(), true)),
                 QStringList{QStringLiteral("Die gespeicherte Aufgabe lässt sich hier nicht zeichnen; oben steht, was gespeichert ist.")});

        // A network plan as an exam stores it draws on both sides; a broken answer still gives a page.
        InstructorGeneratedOptions options;
        // Here the full generated snapshot is used, not the bare seed as above, and so the plan
        // can be recovered and drawn.
        options.seed = 4;
        InstructorTaskRef plan = InstructorGeneratedTasks::create(InstructorGeneratedKind::netzplan, options);
        InstructorReviewRow r = row(QStringLiteral("n"), QStringLiteral("Netzplan"), false);
        // The student left the path empty and drew no arrows, which the checks on both sides
        // further down rely on.
        r.rawAnswer = raw({{"exerciseKind", "netzplan"}, {"givenState", {{"criticalPath", ""}, {"edges", ordered_json::array()}}}});
        auto pdf = readBack(ReportPdf::Document{{}, {InstructorExercisePdf::comparePage(true, QStringLiteral("Aufgabenseite 1"), r, QStringLiteral("Ben"), &plan)}});
        QVERIFY(pdf->ok);
        const QString text = pdf->text(0);
        QVERIFY(text.contains(QStringLiteral("Aufgabenseite 1 · Ben · [x] Netzplan (0/10 P)")));
        // The plan is recovered from the stored task. The reference below points into this
        // optional, so the optional has to live as long as the checks that use it.
        const std::optional<NetzplanPlan> storedPlan = InstructorExercisePdf::netzplanPlan(plan);
        QVERIFY(storedPlan);
        const NetzplanPlan &regenerated = *storedPlan;
        QVERIFY(text.contains(regenerated.activities().first().id));
        // "times" should be an object but is text. The side is still built without throwing and
        // contributes no text blocks, as a network plan is a painted drawing.
        QCOMPARE(texts(InstructorExercisePdf::buildSide(&plan, ordered_json{{"times", "kaputt"}}, false)).size(), 0);

        // The student's side draws what was given: an answer without arrows and path shows
        // neither the solution's arrows nor its critical path.
        const QString path = QStringLiteral("Kritischer Pfad: ") + regenerated.criticalPath().join(u'-');
        // Exactly one occurrence: the solution side prints the path, and the student's side must
        // show a dash in its place.
        QCOMPARE(text.count(path), 1);
        QVERIFY(text.contains(QStringLiteral("Kritischer Pfad: —")));
        // Paints the student's side into a white image so that two answers can be compared by
        // pixels. The block's amount is its height; ten extra rows and a width of 800 for a
        // drawing of 780 leave a margin. If there is no block or no paint function, the image
        // stays white.
        const auto drawn = [&plan](const ordered_json &state) {
            const ReportPdf::Block side = InstructorExercisePdf::buildSide(&plan, state, false).value(0);
            QImage image(800, int(side.amount) + 10, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            if (side.paint)
                side.paint(painter, QRectF(0, 0, 780, side.amount), ReportPdf::Fonts::notoSans());
            return image;
        };
        ordered_json solutionArrows = ordered_json::array();
        ordered_json everywhere = ordered_json::object();
        ordered_json two = ordered_json::object();
        int column = 0;
        // Collects one arrow for each predecessor of an activity and puts the activities side by
        // side in one row, 224 units apart: the first starts at 24, the second at 248, the third
        // at 472.
        for (const NetzplanActivity &a : regenerated.activities()) {
            for (const QString &from : a.predecessors)
                solutionArrows.push_back({{"from", from.toStdString()}, {"to", a.id.toStdString()}});
            everywhere[a.id.toStdString()] = {{"dx", 24 + column * 224}, {"dy", 24}};
            ++column;
        }
        // The first and the last: the board keeps its width, so both draw at one scale.
        const std::string first = regenerated.activities().first().id.toStdString();
        const std::string last = regenerated.activities().last().id.toStdString();
        // Keeping the outermost positions matters for the comparison of ink below. With a narrower
        // board the two boxes could be drawn larger and would no longer compare with the full row.
        two[first] = everywhere[first];
        two[last] = everywhere[last];
        // The starting point for the variants: all activities placed, no arrows, no path. Each
        // variant changes one field, so a difference in the image has one cause.
        const ordered_json bare{{"criticalPath", ""}, {"edges", ordered_json::array()}, {"positions", everywhere}};
        ordered_json withArrows = bare;
        withArrows["edges"] = solutionArrows;
        // Arrows given by the student must show up in the drawing; equal images would mean that
        // they were ignored.
        QVERIFY(drawn(bare) != drawn(withArrows));

        // Only the activities the student placed are drawn: two of them ink far less than all.
        const auto ink = [](const QImage &image) {
            // Counts the pixels that are no longer white, a rough measure of how much was drawn.
            // The image has no transparency, so comparing with opaque white is exact.
            qsizetype n = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    n += image.pixel(x, y) != qRgb(255, 255, 255);
            return n;
        };
        ordered_json placedTwo = bare;
        placedTwo["positions"] = two;
        // With three activities the bound below would ask for no more than less ink than the full
        // drawing. From four on it is a real limit.
        QVERIFY(regenerated.activities().size() >= 4);
        const qsizetype count = regenerated.activities().size();
        // Multiplied out to avoid division: two activities must need less than 3/count of the ink
        // of all. Two boxes alone are about 2/count, so the third share leaves room for parts that
        // do not grow with the boxes. With four activities the limit is three quarters.
        QVERIFY2(ink(drawn(placedTwo)) * count < ink(drawn(bare)) * 3, "unplaced activities are drawn");
        ordered_json nonePlaced = bare;
        // Without any positions no activity counts as placed, so even less is drawn than with two;
        // a fallback to an automatic layout would fail here.
        nonePlaced.erase("positions");
        QVERIFY(ink(drawn(nonePlaced)) < ink(drawn(placedTwo)));
    }

    // A class of two or three students, each with a diagram task behind a portrait part of
    // any length: every page holds something, and the landscape pages follow the portrait
    // part directly, one per diagram.
    void classReportsHaveNoEmptyPage_data()
    {
        // The column name has to match the variable in QFETCH, which looks the value up by that
        // name and type.
        QTest::addColumn<int>("students");
        QTest::newRow("2 students") << 2;
        QTest::newRow("3 students") << 3;
    }
    void classReportsHaveNoEmptyPage()
    {
        QFETCH(int, students);
        const InstructorTest e = exam({task(QStringLiteral("d"), QStringLiteral("Klassen")), task(QStringLiteral("p"), QStringLiteral("Subnetz"))});
        // Rows of the portrait part, so that it ends anywhere on its last page.
        for (int rowsEach = 1; rowsEach <= 24; ++rowsEach) {
            QList<InstructorSubmission> attempts;
            InstructorPdf::RowsBySubmission rows;
            for (int i = 0; i < students; ++i) {
                const QString uid = QStringLiteral("u%1").arg(i);
                attempts.append(submission(uid, QStringLiteral("Schüler %1").arg(i)));
                // One diagram row for each student, so the number of landscape pages equals the
                // number of students.
                QList<InstructorReviewRow> own{diagramRow(QStringLiteral("d"), QStringLiteral("Klassen"))};
                for (int r = 0; r < rowsEach; ++r) {
                    // Right and wrong rows alternate. Corrections are printed for the wrong ones
                    // alone, so the blocks differ in height and the page breaks fall in varied
                    // places.
                    InstructorReviewRow plain = row(QStringLiteral("p"), QStringLiteral("Subnetz %1").arg(r), r % 2 == 0);
                    plain.corrections = QStringLiteral("Korrektur: Netz 1: 10.0.0.0");
                    own.append(plain);
                }
                rows.insert(uid, own);
            }
            auto pdf = readBack(InstructorPdf::buildCorrectionDocument({}, attempts, true, true, rows, e));
            QVERIFY(pdf->ok);
            const int n = pdf->pages();
            for (int page = 0; page < n; ++page) {
                QVERIFY2(!pdf->text(page).isEmpty(), qPrintable(QStringLiteral("%1 rows each: page %2 of %3 is empty")
                                                                    .arg(rowsEach).arg(page + 1).arg(n)));
                // Checks both directions at once: with two students and five pages, pages 0 to 2
                // must be portrait and 3 and 4 landscape. A landscape page too early fails just
                // like a portrait page too late.
                QCOMPARE(isLandscape(pdf->pdf, page), page >= n - students);
            }
        }
    }

    // A diagram page compares both sides at one scale: a one-entity answer is not blown up
    // beside a solution that had to shrink to fit.
    void diagramSidesShareOneScale()
    {
        InstructorGeneratedOptions options;
        options.seed = 3;
        const InstructorTaskRef er = InstructorGeneratedTasks::create(InstructorGeneratedKind::erDiagram, options);
        const ordered_json solution = SyncedStoreBase::jsonFromCloud(veltaro::cloud::valueOf(er.snapshot(), QStringLiteral("expectedJson")));
        // The answer is the solution cut down to its first entity, without relations that would
        // refer to the removed ones.
        ordered_json one = solution;
        one["entities"] = ordered_json::array({solution.at("entities").at(0)});
        one["relations"] = ordered_json::array();
        const ReportDrawing given = InstructorDiagramPdf::buildForKind(one, QStringLiteral("erDiagram"));
        const ReportDrawing expected = InstructorDiagramPdf::buildForKind(solution, QStringLiteral("erDiagram"));
        // Makes sure the case is worth testing: drawn separately, the small diagram gets the
        // larger scale.
        QVERIFY(given.scale > expected.scale);
        const auto [left, right] = InstructorDiagramPdf::atOneScale(given, expected);
        // The smaller of the two scales applies to both sides. The solution already has it and
        // keeps its size, while the answer shrinks by the ratio: at scales 1.0 and 0.5, a width of
        // 200 would become 100.
        QCOMPARE(left.scale, expected.scale);
        QCOMPARE(right.size, expected.size);
        QVERIFY(qAbs(left.size.width() - given.size.width() * expected.scale / given.scale) < 0.01);

        InstructorReviewRow r = row(QStringLiteral("e"), QStringLiteral("ER"), false);
        r.given = InstructorDiagramPayload::encode(one, QStringLiteral("erDiagram"), QString());
        r.expected = InstructorDiagramPayload::encode(solution, QStringLiteral("erDiagram"), QString());
        auto pdf = readBack(ReportPdf::Document{{}, {InstructorDiagramPdf::comparePage(true, QStringLiteral("Diagrammseite 1"), r, QStringLiteral("Ben"))}});
        QVERIFY(pdf->ok);
        // The first entity is part of both diagrams, so its name has to be readable on the
        // finished page after the scaling.
        QVERIFY(pdf->text(0).contains(solution.at("entities").at(0).value("name", std::string()).c_str()));
    }
};

// The .moc include below is needed because the class with Q_OBJECT is declared in this .cpp and
// not in a header; without it the meta-object code would be missing at link time.
VELTARO_TEST_MAIN(TestInstructorReportPdf)
#include "tst_instructor_report_pdf.moc"
