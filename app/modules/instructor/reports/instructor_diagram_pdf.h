#pragma once

#include "modules/instructor/reports/report_pdf.h"
#include "modules/instructor/services/instructor_exam_scorer.h"

#include <QSizeF>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

// A drawing of known size that paints itself at the top-left corner of the area it is given.
struct ReportDrawing {
    QSizeF size;
    ReportPdf::Painter paint;
    // How far a diagram was scaled to fill its box; 0 for a drawing that keeps its size.
    double scale = 0;
};

// The landscape page of a diagram task in a correction report: the student's diagram beside
// the model solution. Builds page descriptions only; no input or output.
class InstructorDiagramPdf {
public:
    struct Docs {
        std::optional<nlohmann::ordered_json> expected;
        std::optional<nlohmann::ordered_json> given;
        std::optional<QString> kind;
    };

    // The given or expected text is a diagram answer envelope, or the raw answer holds a diagram.
    static bool isDiagramRow(const InstructorReviewRow &row);
    // A JSON object with an object under "givenDoc" or "expectedDoc", or anything under
    // "diagramKind".
    static bool rawHasDiagram(const QString &raw);
    // The two documents of a row and its kind; a missing model solution is rebuilt from the
    // given document's scenario title.
    static Docs docsForRow(const InstructorReviewRow &row);
    static std::optional<nlohmann::ordered_json> rebuildExpectedFromGiven(const nlohmann::ordered_json &given,
                                                                           const QString &kindName);

    // A4 landscape, 22 pt margins: header line, prompt, "Schülerantwort" and "Musterlösung".
    static ReportPdf::Section comparePage(bool showPoints, const QString &label, const InstructorReviewRow &row,
                                          const QString &studentName);
    // The drawing of one document by its kind; a grey note for an empty document, an unknown
    // kind or a document that cannot be read.
    static ReportDrawing buildForKind(const nlohmann::ordered_json &doc, const QString &kindName);
    // The two sides of a page at the smaller of their scales, so that they compare.
    static std::pair<ReportDrawing, ReportDrawing> atOneScale(const ReportDrawing &given, const ReportDrawing &expected);

    // Arrows, dashes and ballot boxes in plain characters, control characters as spaces,
    // white space collapsed and trimmed.
    static QString safe(const QString &text);
    // safe(), then cut to `max` characters followed by "...".
    static QString clip(const QString &text, qsizetype max);

    // "[ok]" or "[x]", a space, the title and with points " (p/max P)".
    static QString statusPiece(const InstructorReviewRow &row, bool showPoints);
    // The trimmed label and student name (each when not empty) and the status piece, joined
    // with " · "; the heading of every landscape page.
    static QString heading(const QString &label, const QString &studentName, const InstructorReviewRow &row,
                           bool showPoints);
};
