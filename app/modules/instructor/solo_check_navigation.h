#pragma once

#include "modules/instructor/models/instructor_models.h"

#include <QString>

#include <functional>

// Where a knowledge check leads: the exam runner for an attempt, the correction page for a
// submitted one. Shared by the knowledge-check hub, the correction page and the simulations.
namespace SoloCheckNavigation {

inline constexpr const char *kCorrectionScreen = "InstructorStudentCorrectionScreen";

// The owner's name when it is not blank (as stored, untrimmed), else "Ich".
QString studentNameFor(const InstructorTest &check);

// Opens the runner for the check (with `replace`, in place of the page on top); false when
// there is no navigator.
bool openRunner(const InstructorTest &check, const QString &studentName, bool replace = false);
bool openCorrection(const QString &courseId, bool replace = false);

using RunnerOpener = std::function<bool(const InstructorTest &, const QString &, bool)>;
// Tests watch what would open; an empty function restores the real runner.
void setRunnerOpenerForTests(RunnerOpener opener);

} // namespace SoloCheckNavigation
