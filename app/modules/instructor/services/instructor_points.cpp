/*
 * Splits an exam's 100 points among its tasks in whole numbers. ensure returns a valid list
 * unchanged and sends any other through distribute, which ignores the old points and writes the
 * new ones into copies of the tasks. Weights 3, 2, 1 first give 50, 33, 16; the missing point goes
 * to the heaviest task, so the result is 51, 33, 16.
 */
#include "modules/instructor/services/instructor_points.h"

#include <algorithm>
#include <numeric>
#include <vector>

QList<InstructorTaskRef> InstructorPoints::ensure(const QList<InstructorTaskRef> &tasks)
{
    if (tasks.isEmpty())
        return tasks;
    qint64 sum = 0;
    bool allPositive = true;
    for (const InstructorTaskRef &task : tasks) {
        sum += task.points;
        allPositive = allPositive && task.points > 0;
    }
    // Both tests count: 120 and -20 add up to 100, yet are split afresh.
    return sum == 100 && allPositive ? tasks : distribute(tasks);
}

QList<InstructorTaskRef> InstructorPoints::distribute(const QList<InstructorTaskRef> &tasks)
{
    const qsizetype n = tasks.size();
    if (n == 0)
        return {};
    std::vector<qint64> points(size_t(n), 0);
    if (n == 1) {
        points[0] = 100;
    } else {
        std::vector<int> weights;
        for (const InstructorTaskRef &task : tasks)
            weights.push_back(instructorPointWeightValue(task.pointWeight));
        const qint64 weightSum = std::accumulate(weights.begin(), weights.end(), qint64(0));
        qint64 remainder = 100;
        for (size_t i = 0; i < points.size(); ++i) {
            // Whole numbers throughout: the floor of 100 * w / W without rounding error.
            points[i] = 100 * weights[i] / weightSum;
            remainder -= points[i];
        }
        // A share is 0 when the weights add up to more than 100 times the task's own, such as
        // weight 1 of 101.
        for (size_t i = 0; i < points.size() && remainder > 0; ++i) {
            if (points[i] == 0) {
                points[i] = 1;
                --remainder;
            }
        }
        std::vector<size_t> order(points.size());
        std::iota(order.begin(), order.end(), size_t(0));
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return weights[a] > weights[b]; });
        // Each floor drops less than one point, so fewer points than tasks are left and one round
        // is enough.
        for (size_t k = 0; remainder > 0; k = (k + 1) % order.size()) {
            ++points[order[k]];
            --remainder;
        }
    }
    QList<InstructorTaskRef> out;
    out.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        InstructorTaskRef::Changes changes;
        changes.points = points[size_t(i)];
        out.append(tasks.at(i).copyWith(changes));
    }
    return out;
}
