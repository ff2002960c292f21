#pragma once

#include "modules/instructor/models/instructor_models.h"
#include "modules/instructor/reports/report_pdf.h"
#include "modules/instructor/services/instructor_exam_scorer.h"
#include "modules/netzplan/models/netzplan_plan.h"
#include "modules/projektmanagement/models/gantt_exercise.h"
#include "modules/projektmanagement/models/nutzwertanalyse.h"

#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <optional>

// The landscape page of a practice task best judged by eye (network plan, Gantt chart, weighted
// scoring, the business calculations): the student's answer beside the model solution. Builds
// page descriptions only; no input or output.
class InstructorExercisePdf {
public:
    static const QStringList &visualKinds();
    // The snapshot's "gk", else the name of the kind the launcher finds, else empty.
    static QString kindText(const InstructorTaskRef *task);
    static bool isVisualTask(const InstructorTaskRef *task);
    // The task is visual, or the raw answer names a visual "exerciseKind".
    static bool isVisualRow(const InstructorReviewRow &row, const InstructorTaskRef *task);

    // A4 landscape, 18 pt margins: heading, prompt, "Schülerantwort" and "Musterlösung".
    static ReportPdf::Section comparePage(bool showPoints, const QString &label, const InstructorReviewRow &row,
                                          const QString &studentName, const InstructorTaskRef *task);

    // The object under "givenState" of the raw answer.
    static std::optional<nlohmann::ordered_json> givenState(const QString &rawAnswer);
    // One panel's content; "(Darstellung fehlgeschlagen)" when it cannot be built.
    static QList<ReportPdf::Block> buildSide(const InstructorTaskRef *task, const std::optional<nlohmann::ordered_json> &state,
                                             bool solution);

    // The question of the task: from its stored solution, else generated again from its seed
    // when that still gives the stored task; none when neither holds.
    static std::optional<GanttQuestion> ganttQuestion(const InstructorTaskRef &task);
    static std::optional<NutzwertQuestion> nutzwertQuestion(const InstructorTaskRef &task);
    static std::optional<NetzplanPlan> netzplanPlan(const InstructorTaskRef &task);

    // Where an activity's bar lies on the 240 pt scale of the chart: its end at least 5 % of
    // the scale, its width at least 8 pt.
    struct GanttBar {
        double x = 0;
        double width = 0;
    };
    static GanttBar ganttBar(int startIndex, int endIndex, int columns);

    // Arrows and dashes in plain characters, white space collapsed, cut to `max` and "...".
    static QString clip(const QString &text, qsizetype max);
};
