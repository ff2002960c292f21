#pragma once

// The status of one exam-preparation topic; the achievements react to weak and strong.
enum class ExamPrepStatus { strong, practice, weak, newTasks };
