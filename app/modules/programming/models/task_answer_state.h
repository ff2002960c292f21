#pragma once

// The state logic of the programming and desk-check task screens: what they show, how they
// restore and re-judge a stored exam answer in review, reveal the model solution and collect
// the exam answer. The screens hold one of these and draw it.

#include "models/desk_check.h"
#include "services/programming_checker.h"

#include <nlohmann/json.hpp>

struct TaskScreenContext {
    bool embedded = false;
    bool inExamScope = false;
    bool scopeInReview = false;
    std::optional<nlohmann::ordered_json> reviewState;
    bool revealSolution = false;
};

class ProgrammingTaskState {
public:
    ProgrammingTaskState(ProgrammingTask task, TaskScreenContext context, bool csharpOnly = false);

    const ProgrammingTask &task() const { return m_task; }
    CodeLanguage language() const { return m_language; }
    const QString &source() const { return m_source; }
    const std::optional<QList<UnitTestResult>> &results() const { return m_results; }
    std::optional<bool> orderCorrect() const { return m_orderCorrect; }
    const std::optional<QString> &statusText() const { return m_statusText; }
    bool i18nReady() const { return m_i18nReady; }
    bool csharpOnly() const { return m_csharpOnly; }

    bool locked() const;
    bool inExam() const;

    QString starterFor(CodeLanguage language) const;
    // The starter, or the model solution while the review reveals it.
    QString codeFor(CodeLanguage language) const;

    // Puts the localised task in place (the overlays must be loaded), then applies a review.
    void localize(const QString &languageCode);
    void applyReviewIfNeeded();
    void applyState(const nlohmann::ordered_json &state);

    // The screen's actions.
    void setSource(const QString &source) { m_source = source; }
    void changeLanguage(CodeLanguage language);
    void resetCode();
    // Shuffling the blocks drops the verdict on the old order.
    void clearOrderVerdict() { m_orderCorrect.reset(); }
    // The verdict of a practice check; nothing inside an exam or while locked.
    std::optional<bool> runChecks(const QStringList &blockOrder = {});

    // The exam answer text; `editorSource` is the editor's text when it is shown, `orderedIds`
    // the block panel's order when that is shown.
    QString collectExam(const std::optional<QString> &editorSource, const std::optional<QStringList> &orderedIds);

private:
    ProgrammingTask m_task;
    TaskScreenContext m_context;
    bool m_csharpOnly;
    CodeLanguage m_language = CodeLanguage::csharp;
    QString m_source;
    std::optional<QList<UnitTestResult>> m_results;
    std::optional<bool> m_orderCorrect;
    std::optional<QString> m_statusText;
    bool m_i18nReady = false;
};

class DeskCheckTaskState {
public:
    DeskCheckTaskState(DeskCheckTask task, TaskScreenContext context);

    const DeskCheckTask &task() const { return m_task; }
    const std::optional<DeskCheckCheckResult> &result() const { return m_result; }
    bool locked() const;

    // Inputs: the typed text of a text item, the chosen choice of a choice item ("" for none),
    // the text of a learner cell. Given cells are never written.
    const QString &text(qsizetype item) const { return m_texts.at(item); }
    const QString &choice(qsizetype item) const { return m_choices.at(item); }
    QString cell(qsizetype row, qsizetype column) const { return m_cells.value(row).value(column); }
    void setText(qsizetype item, const QString &text);
    void choose(qsizetype item, const QString &choice);
    void setCell(qsizetype row, qsizetype column, const QString &text);

    QStringList answers() const;
    QList<QStringList> tableAnswers() const;
    DeskCheckCheckResult check();
    // An edit drops the marks of the last check.
    void clearResult() { m_result.reset(); }

    void applyState(const nlohmann::ordered_json &state);
    void fillSolution();
    void applyReviewIfNeeded();
    QString collectExam() const;

private:
    DeskCheckTask m_task;
    TaskScreenContext m_context;
    QStringList m_texts;
    QStringList m_choices;
    QList<QStringList> m_cells;
    std::optional<DeskCheckCheckResult> m_result;
};
