#pragma once

#include "modules/instructor/models/instructor_models.h"
#include "modules/netzwerk/models/handlungsschritt_models.h"
#include "modules/netzwerk/models/vlan_models.h"

#include <QList>
#include <QString>

#include <optional>

// How a generated task's stored answer or solution text reads for a learner: the parts the
// task asked for under their German labels, values as the task shows them (option texts, part
// names, "Erlauben"), never the stored keys. The stored texts themselves stay as they are.
namespace InstructorAnswerWords {

struct Part {
    // Empty for a task that asks one thing.
    QString label;
    QString value;
};
using Parts = QList<Part>;

// The text read as parts; none when the kind's stored text already reads as words.
std::optional<Parts> read(const InstructorTaskRef &task, const QString &text, bool given);
// "Label: value; Label: value".
QString joined(const Parts &parts);
// The expected parts the given text misses or holds otherwise (empty when it holds them all);
// none when the two cannot be held against each other part by part (the whole solution is the
// correction then).
std::optional<Parts> wrongParts(const InstructorTaskRef &task, const QString &given, const QString &expected);

// A VLAN table as its page shows it, cell by cell ("Switch 1, Port 3, VLAN 20: U"), after the
// placing, the uplinks and the trunk (each "ja" unless `checked` finds it wrong); with a check,
// only the cells that hold a tag.
QString vlanTable(const VlanQuestion &question, const VlanConfig &config, const std::optional<VlanCheckResult> &checked);

// The question frozen into an action-step task; none for any other task.
std::optional<HandlungsschrittQuestion> actionStepQuestion(const InstructorTaskRef &task);
// An action step's answers from its page's summary ("a:{number: 270,8}; b:{}; d:{choiceId: b}");
// none when the text holds no part.
std::optional<HsAnswers> actionStepAnswers(const QString &summary);

} // namespace InstructorAnswerWords
