#pragma once

#include "modules/instructor/models/instructor_models.h"
#include "modules/instructor/models/instructor_submission.h"
#include "modules/instructor/reports/report_pdf.h"
#include "modules/instructor/services/instructor_exam_scorer.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// The correction documents of an exam, built from what the caller gathered: the correction
// report (header, student table, one block per task, then one landscape page per diagram or
// visual task) and the grade sheet (one page per student). No input or output.
class InstructorPdf {
public:
    // The bound of a task block's prompt, answers and correction: what the learner read and
    // wrote prints whole, wrapped over as many lines as it takes; only a runaway text stops.
    static constexpr qsizetype kWholeText = 4000;
    // The task text above a landscape page's two sides: every generated one prints whole (the
    // longest is under 1000 characters) and leaves the sides their room.
    static constexpr qsizetype kPagePromptText = 1200;
    // Review rows by submission identifier.
    using RowsBySubmission = QHash<QString, QList<InstructorReviewRow>>;

    static ReportPdf::Document buildCorrectionDocument(const ReportPdf::Fonts &fonts,
                                                       const QList<InstructorSubmission> &submissions, bool showGrades,
                                                       bool table, const RowsBySubmission &rows,
                                                       const InstructorTest &exam,
                                                       const std::optional<QString> &subtitle = std::nullopt);
    static ReportPdf::Document buildGradeSheet(const ReportPdf::Fonts &fonts,
                                               const QList<InstructorSubmission> &submissions, bool showGrades,
                                               const InstructorTest &exam);

    // "Code <join code>  ·  <n> Aufgabe(n)  ·  <min> min", with "  ·  ohne Note" without grades.
    static QString subtitleOf(const InstructorTest &exam, bool showGrades);
    static QList<ReportPdf::Block> taskBlock(const InstructorReviewRow &row, bool showGrades,
                                             const InstructorTaskRef *task = nullptr);
    // A given (or expected) answer in printable form: a diagram's summary or its parts, a
    // program's source, else the text as the review screens print it (option texts for a
    // choice, values for a stored state), cleaned. Never fails.
    static QString pdfAnswer(const QString &text, const InstructorTaskRef *task = nullptr, bool given = true);
    // Arrows, dashes and ballot marks in plain characters, control characters and runs of
    // white space as one space, trimmed; cut to `max` UTF-16 code units followed by "…";
    // "—" when nothing is left.
    static QString pdfText(const QString &text, qsizetype max = 120);
    // Whole percent, half away from zero; "—" for none.
    static QString percentText(const std::optional<double> &percent);

    // File names of the exports. The join code keeps its letters and digits only.
    static QString classFileName(const InstructorTest &exam);
    static QString gradesFileName(const InstructorTest &exam);
    static QString classShareFileName(const InstructorTest &exam);
    // "korrektur-<code>-<name>.pdf": the name cleaned to 40 characters, then only ASCII letters
    // and digits, "_", "-", German umlauts, ß and spaces, trimmed, spaces as "_".
    static QString studentShareFileName(const InstructorTest &exam, const QString &displayName);
    // One student's report and cover sheet, named apart from the class's files and from each
    // other student's so that no export replaces another: "auswertung-<code>-<name>-<id>.pdf",
    // "deckblatt-<code>-<name>-<id>.pdf", the name as in the share's file name, the id the
    // first 8 ASCII letters and digits of the student's identifier.
    static QString studentFileName(const InstructorTest &exam, const InstructorSubmission &student);
    static QString studentCoverFileName(const InstructorTest &exam, const InstructorSubmission &student);
    // The join code restricted to A-Z and 0-9 (upper-cased), so it can never leave the folder.
    static QString safeJoinCode(const QString &joinCode);
    // Where the reports are written: a folder below the app data that only the user can enter
    // (0700), made on first use and narrowed when it is wider; empty when it cannot be made.
    static QString reportFolder();
};
