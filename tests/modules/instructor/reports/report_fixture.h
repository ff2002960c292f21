/*
 * Builds the small exams, tasks, submissions and review rows that the report tests feed in, and
 * turns a rendered report back into text. The builders fill in fixed values, so a test states just
 * what it varies and can search the pages for known strings such as "42" or "ABC234". For the way
 * back, a document is rendered to bytes, written to a temporary file and loaded with Qt PDF; the
 * result owns both the folder and the loaded file.
 */
#pragma once

#include "modules/instructor/models/instructor_models.h"
#include "modules/instructor/models/instructor_submission.h"
#include "modules/instructor/services/instructor_diagram_payload.h"
#include "modules/instructor/reports/report_pdf.h"
#include "modules/instructor/services/instructor_exam_scorer.h"

#include <QFile>
#include <QPdfDocument>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <memory>

// Small exams, attempts and rows for the report tests, and the read-back of a rendered report.
namespace reportfx {

inline InstructorTaskRef task(const QString &id, const QString &title, veltaro::cloud::Map snapshot = {})
{
    InstructorTaskRef t;
    t.id = id;
    t.title = title;
    t.points = 10;
    t.setSnapshot(std::move(snapshot));
    return t;
}

inline InstructorTest exam(QList<InstructorTaskRef> tasks, bool singleTask = false)
{
    InstructorTest e;
    e.testId = QStringLiteral("t1");
    e.title = QStringLiteral("Klassenarbeit Netze");
    e.joinCode = QStringLiteral("ABC234");
    // One and a half minutes on purpose: the report tests expect this limit to be printed as "2
    // min".
    e.timeLimitSec = 90;
    e.singleTask = singleTask;
    e.tasks = std::move(tasks);
    return e;
}

inline InstructorSubmission submission(const QString &uid, const QString &name, std::optional<int> grade = 2,
                                       std::optional<double> percent = 85)
{
    InstructorSubmission s;
    s.studentUid = uid;
    s.studentName = name;
    s.submittedAt = QDateTime(QDate(2026, 3, 5), QTime(9, 0));
    s.grade = grade;
    s.gradeLabel = QStringLiteral("gut");
    s.percent = percent;
    return s;
}

inline InstructorReviewRow row(const QString &taskId, const QString &title, bool ok = true)
{
    // The answer and the solution are both "42" even for a wrong row; the flag alone decides
    // between 10 and 0 points.
    InstructorReviewRow r;
    r.taskId = taskId;
    r.title = title;
    r.given = QStringLiteral("42");
    r.expected = QStringLiteral("42");
    r.ok = ok;
    r.points = ok ? 10 : 0;
    r.maxPoints = 10;
    return r;
}

// A one-class diagram of the given name.
inline nlohmann::ordered_json classDoc(const QString &name)
{
    return nlohmann::ordered_json{{"title", name.toStdString()},
                                  {"classes", {{{"id", "c1"}, {"name", name.toStdString()}}}}};
}

// A wrong row whose two sides are diagram envelopes, Kunde as the answer and Konto as the
// solution, so a test can tell the drawn sides apart by class name.
inline InstructorReviewRow diagramRow(const QString &taskId, const QString &title)
{
    InstructorReviewRow r = row(taskId, title, false);
    r.given = InstructorDiagramPayload::encode(classDoc(QStringLiteral("Kunde")), QStringLiteral("umlClass"), QString());
    r.expected = InstructorDiagramPayload::encode(classDoc(QStringLiteral("Konto")), QStringLiteral("umlClass"), QString());
    return r;
}

// The folder is declared before the PDF because members are destroyed in reverse order: the
// document lets go of its file before the folder is removed.
struct ReadBack {
    QTemporaryDir dir;
    QPdfDocument pdf;
    bool ok = false;

    int pages() const { return pdf.pageCount(); }
    // White space comes back from the PDF as single blanks: compare with single blanks.
    QString text(int page) { return pdf.getAllText(page).text().simplified(); }
    QString all()
    {
        QStringList t;
        for (int i = 0; i < pdf.pageCount(); ++i)
            t.append(text(i));
        return t.join(u' ');
    }
};

inline std::unique_ptr<ReadBack> readBack(const QByteArray &bytes)
{
    auto r = std::make_unique<ReadBack>();
    QFile file(r->dir.filePath(QStringLiteral("out.pdf")));
    if (!file.open(QIODevice::WriteOnly))
        return r;
    file.write(bytes);
    // Closing flushes the buffered bytes, so that the load by file name below sees the complete
    // PDF.
    file.close();
    r->ok = r->pdf.load(file.fileName()) == QPdfDocument::Error::None;
    return r;
}

inline std::unique_ptr<ReadBack> readBack(const ReportPdf::Document &doc)
{
    return readBack(ReportPdf::render(doc));
}

} // namespace reportfx
