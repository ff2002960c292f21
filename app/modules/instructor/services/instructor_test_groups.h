#pragma once

#include "modules/instructor/models/instructor_models.h"

#include <QList>
#include <QPair>
#include <QString>

// The instructor's own tests grouped by class, with the average grade of each group.
struct InstructorClassTestGroup {
    QString key;  // the trimmed class id; empty for tests without a class
    QString title;
    QString averageText;  // empty when nothing can be averaged
    QList<InstructorTest> tests;  // latest start first
};

// Groups of known classes first (in the order of `classes`, id and name), then classes that are
// gone (in order of first occurrence), then the tests without a class under `noClassLabel`.
QList<InstructorClassTestGroup> groupInstructorTestsByClass(const QList<InstructorTest> &tests,
                                                            const QList<QPair<QString, QString>> &classes,
                                                            const QString &noClassLabel);

// The average over the tests that are not single tasks: the chamber grade of the mean percent
// weighted by submissions, else the mean grade ("2", "2.5"), else empty.
QString instructorGroupAverageText(const QList<InstructorTest> &tests);
