#pragma once

#include "models/question.h"
#include "modules/instructor/models/instructor_models.h"
#include "modules/instructor/services/instructor_generated.h"
#include "modules/instructor/tasks/instructor_task_factory.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// The decisions of the exam creation pages (creation, task list, picker, preview), free of QML.

enum class InstructorCreateMode { classTest, singleTask, newTemplate, editTemplate, knowledgeCheck };

namespace InstructorCreation {

// Template before knowledge check before single task, else class test.
InstructorCreateMode modeOf(bool asTemplate, bool hasTemplate, bool singleTask, bool knowledgeCheck);
bool isTemplate(InstructorCreateMode mode);
// 15 single task, 30 knowledge check, else 45; an edited template its own limit in minutes,
// rounded half up and kept to 1..240.
int initialMinutes(InstructorCreateMode mode, std::optional<int> templateTimeLimitSec = std::nullopt);
// The task limit of the picker and of saving; none outside knowledge checks.
std::optional<int> maxTasks(InstructorCreateMode mode);
constexpr int kKnowledgeCheckMaxTasks = 28;

// Task list operations. Outside single-task mode each ends with the points spread to 100, except
// a difficulty change, which keeps every task's points. A position outside the list changes nothing.
QList<InstructorTaskRef> takePickerResult(const QList<InstructorTaskRef> &result, bool singleTask);
QList<InstructorTaskRef> setPointWeight(QList<InstructorTaskRef> tasks, int index, InstructorPointWeight weight,
                                        bool singleTask);
QList<InstructorTaskRef> setDifficulty(QList<InstructorTaskRef> tasks, int index, InstructorDifficulty difficulty);
QList<InstructorTaskRef> regenerate(QList<InstructorTaskRef> tasks, int index, bool singleTask);
QList<InstructorTaskRef> removeTask(QList<InstructorTaskRef> tasks, int index, bool singleTask);
// The generated kind named exactly by the snapshot's "gk".
std::optional<InstructorGeneratedKind> generatedKindOf(const InstructorTaskRef &task);
// The first present of the snapshot's "prompt", "story", "code", "description", as text.
QString sheetPrompt(const InstructorTaskRef &task);

// Task lists as they cross between pages: maps of plain values, exactly as stored.
QVariant toVariant(const veltaro::cloud::Value &value);
veltaro::cloud::Value fromVariant(const QVariant &value);
QVariantList tasksToVariant(const QList<InstructorTaskRef> &tasks);
QList<InstructorTaskRef> tasksFromVariant(const QVariant &list);

// Shows the text in the snack bar of the page on top.
void showSnackBar(const QString &text);

// The failure text after the save prefix: a store refusal as "Bad state: " and its short text.
QString failureText(const std::exception &error);

} // namespace InstructorCreation

// The picker's exam-part switches and search text.
struct InstructorPickerFilter {
    bool teil1 = false;
    bool teil2Fisi = false;
    bool teil2Ae = false;
    bool teil2Fidp = false;
    QString query;

    bool trackFilterOn() const { return teil1 || teil2Fisi || teil2Ae || teil2Fidp; }
    bool searchActive() const { return !query.trimmed().isEmpty(); }
    // The lower-cased query, blanks kept, as a substring of the lower-cased text.
    bool textHit(const QString &text) const;
    bool hit(const InstructorTaskRef &task) const;
    bool questionAllowed(const Question &question) const;
    bool questionHit(const Question &question) const;
    bool metaAllowed(const InstructorGeneratedMeta &meta) const;
    bool metaHit(const InstructorGeneratedMeta &meta) const;
    bool progItemAllowed(const InstructorTaskRef &task) const;
    bool courseGroupAllowed(const QString &groupTitle) const;

    // The catalogue sections narrowed by the switches (not by the search), empty groups and
    // sections dropped.
    QList<InstructorPickerSection> narrow(const QList<InstructorPickerSection> &sections,
                                          const QString &programmingTitle, const QString &courseTitle) const;
};

namespace InstructorPickerOrder {
// "Für Alle" when absent or blank, "Alle" for alle in any case, else the trimmed text.
QString berufOf(const Question &question);
// The fixed exam parts that occur first, then the others by code units.
QStringList sortedBerufe(const QStringList &keys);
// The nine fixed groups that occur first, then the others by code units.
QStringList sortedGeneratorGroups(const QStringList &groups);
QString generatorGroupColor(const QString &group);
QString generatorGroupIcon(const QString &group);
} // namespace InstructorPickerOrder

namespace InstructorPreview {
// The prompt of the static body.
QString promptOf(const InstructorTaskRef &task);
// The model solution text; "—" when there is none.
QString expectedText(const InstructorTaskRef &task);
// Answer options [{text, correct}] of quiz and multiple-choice custom tasks; else empty.
QVariantList options(const InstructorTaskRef &task);
} // namespace InstructorPreview
