/*
 * Turns submissions into PDF reports: corrections or grade sheets, for one student or a class, to
 * export or to share. Depending on the report, the data passes through class names, the submitted
 * filter with its sort, the diagram repair and the review rows, and ends in a build closure.
 * writeReport() renders that closure, writes the file and shows the outcome. The choose methods
 * put a sheet in front of the exports, while the share methods return whether a file was written,
 * which decides whether a correction is also announced in the app. Stores, sheet, snack bar and
 * folder are reached through the replaceable services().
 */
#include "modules/instructor/screens/reports/instructor_pdf_exports.h"

#include "modules/diagramme/services/diagram_pdf_exporter.h"
#include "modules/instructor/reports/instructor_pdf.h"
#include "modules/instructor/services/instructor_class_store.h"
#include "modules/instructor/services/instructor_test_store.h"
#include "modules/instructor/reports/report_pdf.h"
#include "providers/app_l10n.h"
#include "widgets/account_dialogs.h"

#include <QUrl>
#include <QVariantMap>

#include <algorithm>

namespace {

using Submissions = InstructorPdfExports::Submissions;

// One row of a choice sheet. The key is compared in code after the choice and stays untranslated;
// title and subtitle are resolved to the current language when the row is built.
QVariantMap entry(const QString &key, const QString &icon, const LocalizedText &title, const LocalizedText &subtitle)
{
    return {{QStringLiteral("key"), key},
            {QStringLiteral("icon"), icon},
            {QStringLiteral("title"), chooseAccountText(title)},
            {QStringLiteral("subtitle"), chooseAccountText(subtitle)}};
}

QCoro::Task<std::optional<QString>> openChoiceSheet(QPointer<QQuickItem> page, QString title, QString subtitle,
                                                    QVariantList entries)
{
    QVariantMap properties{{QStringLiteral("title"), title},
                           {QStringLiteral("subtitle"), subtitle},
                           {QStringLiteral("entries"), entries}};
    // Started in its own statement: g++ 12 may destroy temporaries of a co_await expression twice.
    QCoro::Task<QVariant> sheet = openQmlDialog(
        page, QUrl(QStringLiteral("qrc:/Veltaro/Instructor/screens/reports/ReportChoiceSheet.qml")), std::move(properties));
    const QVariant result = co_await std::move(sheet);
    // An invalid QVariant converts to an empty string, so a result without a value and an empty
    // key both become nullopt. No entry may therefore use an empty key.
    const QString key = result.toString();
    co_return key.isEmpty() ? std::nullopt : std::optional<QString>(key);
}

InstructorPdfExports::Services defaultServices()
{
    InstructorPdfExports::Services s;
    s.repairDiagrams = [](Submissions submissions, InstructorTest exam) {
        return InstructorTestStore::repairDiagramSnapshotsFromSubmissions(std::move(submissions), std::move(exam));
    };
    s.reviewRows = [](const InstructorSubmission &submission, const InstructorTest &exam) {
        // The language is looked up at each call, so the rows follow a language change made after
        // this table was built.
        return InstructorExamScorer::reviewFromSubmission(AppL10n::instance()->current(), submission, exam);
    };
    // Loads the instructor's classes and picks one by id. nullopt means that the class is not
    // among them, while a class without labels gives an empty hash. withClassNames() returns its
    // input for the first and still goes through the submissions for the second.
    s.classLabels = [](QString classId) -> QCoro::Task<std::optional<QHash<QString, QString>>> {
        QCoro::Task<QList<InstructorClass>> loading = InstructorClassStore::listMine();
        const QList<InstructorClass> classes = co_await std::move(loading);
        for (const InstructorClass &c : classes)
            if (c.id == classId) {
                QHash<QString, QString> labels = c.memberLabels;
                co_return labels;
            }
        co_return std::nullopt;
    };
    s.pickChoice = openChoiceSheet;
    s.snackBar = [](QPointer<QQuickItem> page, QString text) { showAccountToast(page, text); };
    s.folder = [] { return InstructorPdf::reportFolder(); };
    return s;
}

// Decides for all reports here whether grades are shown: a single-task exam has none, and
// shareStudent() then leaves the grade out of the subtitle too.
bool showGradesOf(const InstructorTest &exam)
{
    return !exam.singleTask;
}

// Computes the review rows, keyed by student uid, before the document is built, so the build
// closure only reads finished data. Callers pass the repaired exam, the same one the document is
// built from; with the earlier one, rows and tasks could differ.
InstructorPdf::RowsBySubmission rowsOf(const Submissions &submissions, const InstructorTest &exam)
{
    InstructorPdf::RowsBySubmission rows;
    for (const InstructorSubmission &s : submissions)
        rows.insert(s.studentUid, InstructorPdfExports::services().reviewRows(s, exam));
    return rows;
}

// Writes the built document under the name and opens it; the outcome as a snack bar while the
// page is shown. Nothing happens when the page is already gone. True when the file was written.
QCoro::Task<bool> writeReport(QPointer<QQuickItem> page, QString fileName, std::function<ReportPdf::Document()> build)
{
    if (!isShown(page))
        co_return false;
    // The builder owns the closure, so the document is built and rendered when the exporter runs
    // it, not here. Its body has no co_await and runs through in one go once started.
    DiagramPdfExporter::DocumentBuilder builder = [build = std::move(build)]() -> QCoro::Task<QByteArray> {
        co_return ReportPdf::render(build());
    };
    const QString folder = InstructorPdfExports::services().folder();
    QCoro::Task<DiagramPdfOutcome> written =
        DiagramPdfExporter::exportDocumentReplacing(std::move(builder), folder, std::move(fileName));
    const DiagramPdfOutcome outcome = co_await std::move(written);
    // Checked a second time because the page may have closed during the write. The result still
    // goes back to the caller.
    if (isShown(page))
        InstructorPdfExports::services().snackBar(page, chooseAccountText(outcome.message));
    // Every status other than failed counts as written. The correction sender depends on this:
    // true lets it go on to the in-app notification, false ends the send.
    co_return outcome.status != DiagramPdfOutcome::Status::failed;
}

} // namespace

// The corrections code takes its choice sheet and snack bar from this table as well, so a replaced
// entry takes effect there too.
InstructorPdfExports::Services &InstructorPdfExports::services()
{
    static Services s = defaultServices();
    return s;
}

void InstructorPdfExports::resetServices()
{
    services() = defaultServices();
}

QString InstructorPdfExports::noSubmissionText()
{
    return chooseAccountText({QStringLiteral("Keine Abgabe zum Senden."), QStringLiteral("No submission to send."),
                              QStringLiteral("No hay entrega para enviar.")});
}

// Returns a new list and leaves the input as it is. Zoe, anna and Ömer come out in just that
// order, because Z is 0x5A, a is 0x61 and Ö is 0xD6. The sort is stable, so students with equal
// names keep their incoming order.
Submissions InstructorPdfExports::submittedSorted(const Submissions &submissions)
{
    Submissions kept;
    for (const InstructorSubmission &s : submissions)
        if (s.isSubmitted())
            kept.append(s);
    // QString's operator< compares UTF-16 code units: upper case before lower case, no locale.
    std::stable_sort(kept.begin(), kept.end(), [](const InstructorSubmission &a, const InstructorSubmission &b) {
        return a.displayName() < b.displayName();
    });
    return kept;
}

// Returns the submissions unchanged when the exam has no class id, the labels cannot be loaded or
// the class is not found. Number and order stay the same on every path, so the first item returned
// belongs to the first one passed in.
QCoro::Task<Submissions> InstructorPdfExports::withClassNames(Submissions submissions, InstructorTest exam)
{
    // A missing id and one made only of blanks both end up empty here and skip the lookup.
    const QString classId = exam.classId.value_or(QString()).trimmed();
    if (classId.isEmpty())
        co_return submissions;
    std::optional<QHash<QString, QString>> labels;
    try {
        QCoro::Task<std::optional<QHash<QString, QString>>> loading = services().classLabels(classId);
        labels = co_await std::move(loading);
    } catch (...) {
        // A failed load costs only the class names; the report is still made with the names the
        // submissions carry.
        co_return submissions;
    }
    if (!labels)
        co_return submissions;
    Submissions out;
    for (const InstructorSubmission &s : submissions)
        out.append(s.withClassDisplayName(*labels));
    co_return out;
}

QCoro::Task<void> InstructorPdfExports::exportClassChoose(QPointer<QQuickItem> page, Submissions submissions,
                                                          InstructorTest exam)
{
    const QVariantList entries{
        entry(QStringLiteral("full"), QStringLiteral("description"),
              {QStringLiteral("Vollständige Auswertung"), QStringLiteral("Full report"), QStringLiteral("Informe completo")},
              {QStringLiteral("Alle Schüler mit Aufgaben, Antworten und Lösungen"),
               QStringLiteral("All students with tasks, answers and solutions"),
               QStringLiteral("Todo el alumnado con tareas, respuestas y soluciones")}),
        entry(QStringLiteral("grades"), QStringLiteral("star"),
              {QStringLiteral("Nur Noten (eine Seite pro Schüler)"), QStringLiteral("Grades only (one page per student)"),
               QStringLiteral("Solo notas (una página por alumno)")},
              {QStringLiteral("Pro Seite Name und Note – zum Austeilen"),
               QStringLiteral("Name and grade per page – for handing out"),
               QStringLiteral("Nombre y nota por página – para repartir")}),
    };
    QCoro::Task<std::optional<QString>> sheet = services().pickChoice(page, QString(), QString(), entries);
    const std::optional<QString> choice = co_await std::move(sheet);
    if (!choice || !isShown(page))
        co_return;
    // Any key other than "grades" leads to the full report, so a further entry needs its own
    // branch here. Only one arm of the conditional is evaluated, which is why both can move the
    // same arguments.
    QCoro::Task<void> run = *choice == u"grades" ? exportClassGradesOnly(page, std::move(submissions), std::move(exam))
                                                 : exportClass(page, std::move(submissions), std::move(exam));
    co_await std::move(run);
}

QCoro::Task<void> InstructorPdfExports::exportStudentChoose(QPointer<QQuickItem> page, InstructorSubmission submission,
                                                            InstructorTest exam)
{
    const QVariantList entries{
        entry(QStringLiteral("full"), QStringLiteral("description"),
              {QStringLiteral("Komplett"), QStringLiteral("Complete"), QStringLiteral("Completo")},
              {QStringLiteral("Aufgaben, Antworten und Lösungen"), QStringLiteral("Tasks, answers and solutions"),
               QStringLiteral("Tareas, respuestas y soluciones")}),
        entry(QStringLiteral("cover"), QStringLiteral("badge"),
              {QStringLiteral("Deckblatt"), QStringLiteral("Cover sheet"), QStringLiteral("Portada")},
              {QStringLiteral("Nur Name und Note – zum Austeilen"), QStringLiteral("Name and grade only – for handing out"),
               QStringLiteral("Solo nombre y nota – para repartir")}),
    };
    QCoro::Task<std::optional<QString>> sheet = services().pickChoice(page, QString(), QString(), entries);
    const std::optional<QString> choice = co_await std::move(sheet);
    if (!choice || !isShown(page))
        co_return;
    // A copy, because the other arm moves the submission itself. The cover sheet is the class's
    // grade sheet built for a list of one, with the flag that gives it the student's file name.
    Submissions one{submission};
    QCoro::Task<void> run = *choice == u"cover" ? exportGrades(page, std::move(one), std::move(exam), true)
                                                : exportStudent(page, std::move(submission), std::move(exam));
    co_await std::move(run);
}

QCoro::Task<void> InstructorPdfExports::exportClass(QPointer<QQuickItem> page, Submissions submissions,
                                                    InstructorTest exam)
{
    QCoro::Task<void> run = exportCorrections(page, std::move(submissions), std::move(exam), false);
    co_await std::move(run);
}

// Common path of the class and the single-student export. The order matters: names come first
// because submittedSorted() sorts by display name, and the rows come after the repair because they
// are worked out from the repaired tasks.
QCoro::Task<void> InstructorPdfExports::exportCorrections(QPointer<QQuickItem> page, Submissions submissions,
                                                          InstructorTest exam, bool oneStudent)
{
    QCoro::Task<Submissions> naming = withClassNames(std::move(submissions), exam);
    const Submissions named = co_await std::move(naming);
    // The unfiltered list stays in use for the file name: a single student whose attempt is not
    // submitted is missing from kept, but named.first() still supplies the name.
    const Submissions kept = submittedSorted(named);
    QCoro::Task<InstructorTest> repair = services().repairDiagrams(kept, exam);
    const InstructorTest repaired = co_await std::move(repair);
    const bool grades = showGradesOf(repaired);
    const InstructorPdf::RowsBySubmission rows = rowsOf(kept, repaired);
    const ReportPdf::Fonts fonts = ReportPdf::Fonts::notoSans();
    // Captures copies, so the builder does not depend on this coroutine's variables when it runs.
    // Exports pass true as the fourth argument and no subtitle; the share methods pass false and a
    // subtitle.
    std::function<ReportPdf::Document()> build = [=] {
        return InstructorPdf::buildCorrectionDocument(fonts, kept, grades, true, rows, repaired);
    };
    // One student's report is named by the student: it must not replace the class's.
    const QString fileName = oneStudent && !named.isEmpty()
                                 ? InstructorPdf::studentFileName(repaired, named.first())
                                 : InstructorPdf::classFileName(repaired);
    // The returned flag is not used, since writeReport() has shown the outcome itself.
    QCoro::Task<bool> write = writeReport(page, fileName, std::move(build));
    co_await std::move(write);
}

// Takes the class path with a list of one; the flag changes only the file name.
QCoro::Task<void> InstructorPdfExports::exportStudent(QPointer<QQuickItem> page, InstructorSubmission submission,
                                                      InstructorTest exam)
{
    Submissions one{std::move(submission)};
    QCoro::Task<void> run = exportCorrections(page, std::move(one), std::move(exam), true);
    co_await std::move(run);
}

QCoro::Task<void> InstructorPdfExports::exportClassGradesOnly(QPointer<QQuickItem> page, Submissions submissions,
                                                              InstructorTest exam)
{
    QCoro::Task<void> run = exportGrades(page, std::move(submissions), std::move(exam), false);
    co_await std::move(run);
}

// Names, filters and sorts like exportCorrections(), but runs no diagram repair and computes no
// review rows: the grade sheet is built from the submissions and the exam as passed in. The flag
// changes only the file name.
QCoro::Task<void> InstructorPdfExports::exportGrades(QPointer<QQuickItem> page, Submissions submissions,
                                                     InstructorTest exam, bool oneStudent)
{
    QCoro::Task<Submissions> naming = withClassNames(std::move(submissions), exam);
    const Submissions named = co_await std::move(naming);
    const Submissions kept = submittedSorted(named);
    const bool grades = showGradesOf(exam);
    const ReportPdf::Fonts fonts = ReportPdf::Fonts::notoSans();
    std::function<ReportPdf::Document()> build = [=] { return InstructorPdf::buildGradeSheet(fonts, kept, grades, exam); };
    // A student's cover sheet must not replace the class's grade sheet.
    const QString fileName = oneStudent && !named.isEmpty()
                                 ? InstructorPdf::studentCoverFileName(exam, named.first())
                                 : InstructorPdf::gradesFileName(exam);
    QCoro::Task<bool> write = writeReport(page, fileName, std::move(build));
    co_await std::move(write);
}

// The class name is applied before anything else, so subtitle and file name both use the
// submission that carries it.
QCoro::Task<bool> InstructorPdfExports::shareStudent(QPointer<QQuickItem> page, InstructorSubmission submission,
                                                     InstructorTest exam)
{
    QCoro::Task<Submissions> naming = withClassNames(Submissions{submission}, exam);
    const Submissions named = co_await std::move(naming);
    if (!named.isEmpty())
        submission = named.first();
    // sendStudentCorrection() has made this check already; here it covers direct calls too. No
    // repair runs and no file is written for an unsubmitted attempt.
    if (!submission.isSubmitted()) {
        if (isShown(page))
            services().snackBar(page, noSubmissionText());
        co_return false;
    }
    const bool grades = showGradesOf(exam);
    QCoro::Task<InstructorTest> repair = services().repairDiagrams(Submissions{submission}, exam);
    const InstructorTest repaired = co_await std::move(repair);
    const InstructorPdf::RowsBySubmission rows = rowsOf(Submissions{submission}, repaired);
    const ReportPdf::Fonts fonts = ReportPdf::Fonts::notoSans();
    // A grade of 2 with the label "gut" adds " · Note 2 (gut), " and then the percentage. Without
    // a grade a dash takes its place, and without a label the brackets stay empty: " · Note — (),
    // ". The wording is German in every app language.
    QString subtitle = QStringLiteral("Korrektur · ") + InstructorPdf::pdfText(submission.displayName());
    if (grades)
        subtitle += QStringLiteral(" · Note ") +
                    (submission.grade ? QString::number(*submission.grade) : QStringLiteral("—")) + QStringLiteral(" (") +
                    submission.gradeLabel.value_or(QString()) + QStringLiteral("), ") +
                    InstructorPdf::percentText(submission.percent) + QStringLiteral(" %");
    std::function<ReportPdf::Document()> build = [=] {
        return InstructorPdf::buildCorrectionDocument(fonts, {submission}, grades, false, rows, repaired, subtitle);
    };
    QCoro::Task<bool> write =
        writeReport(page, InstructorPdf::studentShareFileName(repaired, submission.displayName()), std::move(build));
    const bool written = co_await std::move(write);
    co_return written;
}

// Does not call withClassNames(), unlike the other reports, so names and sort order come from the
// submissions as they are passed in.
QCoro::Task<bool> InstructorPdfExports::shareClass(QPointer<QQuickItem> page, Submissions submissions,
                                                   InstructorTest exam)
{
    const Submissions kept = submittedSorted(submissions);
    // An empty list, or one without a submitted attempt, stops here with the message. The false
    // also keeps the sender from notifying anyone.
    if (kept.isEmpty()) {
        if (isShown(page))
            services().snackBar(page, noSubmissionText());
        co_return false;
    }
    const bool grades = showGradesOf(exam);
    // Repair, rows and document all work on the filtered list, so unsubmitted attempts play no
    // part in the shared report.
    QCoro::Task<InstructorTest> repair = services().repairDiagrams(kept, exam);
    const InstructorTest repaired = co_await std::move(repair);
    const InstructorPdf::RowsBySubmission rows = rowsOf(kept, repaired);
    const ReportPdf::Fonts fonts = ReportPdf::Fonts::notoSans();
    // A join code of AB12 gives "Code AB12 · Korrektur".
    const QString subtitle = QStringLiteral("Code ") + exam.joinCode + QStringLiteral(" · Korrektur");
    std::function<ReportPdf::Document()> build = [=] {
        return InstructorPdf::buildCorrectionDocument(fonts, kept, grades, false, rows, repaired, subtitle);
    };
    // The name comes from classShareFileName(), not from the classFileName() that the class export
    // uses.
    QCoro::Task<bool> write = writeReport(page, InstructorPdf::classShareFileName(repaired), std::move(build));
    const bool written = co_await std::move(write);
    co_return written;
}
