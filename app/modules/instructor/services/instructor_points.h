#pragma once

#include "modules/instructor/models/instructor_models.h"

#include <QList>

// Every exam is worth 100 points, spread over its tasks by point weight (1, 2, 3).
class InstructorPoints {
public:
    // The list itself when it is empty, or when its points add up to exactly 100 and every task
    // has some; otherwise `distribute` of it. A valid split made by hand is left alone.
    static QList<InstructorTaskRef> ensure(const QList<InstructorTaskRef> &tasks);
    // The tasks in the same order with fresh points adding up to 100: each takes the whole part
    // of its weight's share, tasks left at 0 are raised to 1 from the first while points remain,
    // and the rest goes round the tasks by weight, highest first (ties in list order).
    static QList<InstructorTaskRef> distribute(const QList<InstructorTaskRef> &tasks);
};
