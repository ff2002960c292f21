#pragma once

#include <QString>

#include <array>
#include <optional>

// The difficulty of diagram exercises, instructor tasks and exam simulations. Stored by value
// name; generators pick a value by its position (0 easy, 1 medium, 2 hard), so the order is fixed.
enum class InstructorDifficulty { easy, medium, hard };

inline constexpr std::array<InstructorDifficulty, 3> kInstructorDifficulties = {
    InstructorDifficulty::easy, InstructorDifficulty::medium, InstructorDifficulty::hard};

QString instructorDifficultyName(InstructorDifficulty difficulty);
// Exactly "easy", "medium" or "hard"; anything else gives nothing.
std::optional<InstructorDifficulty> instructorDifficultyFromName(const QString &name);
