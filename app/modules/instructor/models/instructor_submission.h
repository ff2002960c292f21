#pragma once

#include "modules/instructor/models/instructor_models.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>

// One student's attempt at an exam, read from its document under the exam.
struct InstructorSubmission {
    QString studentUid;
    QString studentName;
    std::optional<QString> instructorDisplayName;
    std::optional<QDateTime> startedAt;
    std::optional<QDateTime> submittedAt;
    QStringList answers;
    std::optional<double> percent;
    std::optional<int> grade;
    std::optional<QString> gradeLabel;
    QList<InstructorErrorRow> errors;
    std::map<QString, qint64> taskPoints;
    bool forceSubmitRequested = false;

    bool isSubmitted() const { return submittedAt.has_value(); }
    // The instructor's name for the student, else the student's own, else "Schüler".
    QString displayName() const;
    // The class label of the student when it is not blank, else displayName().
    QString displayNameForClass(const QHash<QString, QString> &labels) const;
    InstructorSubmission withClassDisplayName(const QHash<QString, QString> &labels) const;

    // Throws InstructorReadError on a field of the wrong kind.
    static InstructorSubmission fromDoc(const veltaro::cloud::DocSnapshot &doc);
};
