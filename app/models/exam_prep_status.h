#pragma once

// The status of one exam-preparation topic; the achievements react to weak and strong.
enum class ExamPrepStatus { newTasks, practice, weak, strong };
