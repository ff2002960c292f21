#pragma once

#include <QString>

#include <optional>

// One task of one submission as the instructor reviews it.
struct InstructorReviewRow {
    QString taskId;
    QString title;
    QString prompt;
    QString given;
    QString expected;
    std::optional<QString> corrections;
    QString rawAnswer;
    bool ok = false;
    qint64 points = 0;
    qint64 maxPoints = 0;
};
