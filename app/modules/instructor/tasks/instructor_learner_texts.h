#pragma once

#include "modules/instructor/models/instructor_models.h"

#include <QString>

#include <optional>

// What a learner read on a generated task's exercise page, for the kinds whose stored short
// prompt asks otherwise (the table to fill of a routing or VLAN task, a message by its label,
// the story's own set names, the date pickers). Review surfaces show it as the task text.
namespace InstructorLearnerTexts {

// None for another kind, or for a task its seed no longer gives.
std::optional<QString> prompt(const InstructorTaskRef &task);

} // namespace InstructorLearnerTexts
