/*
 * Buckets tests by trimmed class id, sorts each bucket, fixes the order of the buckets in a key
 * list and then builds one titled group per key. The averaging function runs on each finished
 * bucket and can also be called alone. Nothing is kept between calls.
 */
#include "modules/instructor/services/instructor_test_groups.h"

#include "modules/instructor/services/instructor_schedule.h"
#include "services/ihk_grade.h"

#include <QHash>

#include <algorithm>
#include <cmath>

QString instructorGroupAverageText(const QList<InstructorTest> &tests)
{
    double percentSum = 0, percentWeight = 0, gradeSum = 0, gradeWeight = 0;
    for (const InstructorTest &t : tests) {
        if (t.singleTask)
            continue;
        if (t.resultAvgPercent) {
            // A test without counted submissions still weighs 1. With 80 percent from 3
            // submissions and 50 percent from 1, the mean is (240 + 50) / 4 = 72.5.
            const double weight = t.resultSubmittedCount > 0 ? t.resultSubmittedCount : 1;
            percentSum += *t.resultAvgPercent * weight;
            percentWeight += weight;
        }
        if (t.resultAvgGrade) {
            const int n = std::max(1, t.resultSubmittedCount);
            gradeSum += double(*t.resultAvgGrade) * n;
            gradeWeight += n;
        }
    }
    // Each weight is at least 1, so this asks whether any test had a percent; the grades count
    // only when none did.
    if (percentWeight >= 1)
        return QString::number(IhkGrade::fromPercent(percentSum / percentWeight).grade());
    if (gradeWeight >= 1) {
        const double mean = gradeSum / gradeWeight;
        // Grade 2 from one submission and grade 3 from two give 8 / 3, shown as "2.7"; a whole
        // result is shown without decimals.
        const double rounded = std::round(mean * 10) / 10;
        return rounded == std::floor(rounded) ? QString::number(int(rounded)) : QString::number(rounded, 'f', 1);
    }
    return {};
}

QList<InstructorClassTestGroup> groupInstructorTestsByClass(const QList<InstructorTest> &tests,
                                                            const QList<QPair<QString, QString>> &classes,
                                                            const QString &noClassLabel)
{
    QHash<QString, QString> classNames;
    for (const auto &[id, name] : classes)
        classNames.insert(id, name);

    QStringList keys;
    QHash<QString, QList<InstructorTest>> byKey;
    for (const InstructorTest &t : tests) {
        const QString key = t.classId ? t.classId->trimmed() : QString();
        if (!byKey.contains(key))
            keys.append(key);
        byKey[key].append(t);
    }
    for (auto &group : byKey)
        std::stable_sort(group.begin(), group.end(), [](const InstructorTest &a, const InstructorTest &b) {
            return instructorTestStart(a) > instructorTestStart(b);
        });

    QStringList ordered;
    for (const auto &[id, name] : classes)
        if (byKey.contains(id) && !id.isEmpty() && !ordered.contains(id))
            ordered.append(id);
    for (const QString &key : keys)
        if (!key.isEmpty() && !classNames.contains(key))
            ordered.append(key);
    if (byKey.contains(QString()))
        ordered.append(QString());

    QList<InstructorClassTestGroup> groups;
    for (const QString &key : ordered) {
        InstructorClassTestGroup g;
        g.key = key;
        g.tests = byKey.value(key);
        // A known class with a blank name falls through to the name stored in its latest test.
        // first() needs a non-empty list, which holds because a key exists only once a test was
        // appended to it.
        if (key.isEmpty()) {
            g.title = noClassLabel;
        } else if (const QString name = classNames.value(key).trimmed(); !name.isEmpty()) {
            g.title = name;
        } else if (const QString stored = g.tests.first().className.value_or(QString()).trimmed(); !stored.isEmpty()) {
            g.title = stored;
        } else {
            g.title = noClassLabel;
        }
        g.averageText = instructorGroupAverageText(g.tests);
        groups.append(g);
    }
    return groups;
}
