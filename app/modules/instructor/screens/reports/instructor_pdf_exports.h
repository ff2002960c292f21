#pragma once

#include "modules/instructor/models/instructor_models.h"
#include "modules/instructor/models/instructor_submission.h"
#include "modules/instructor/services/instructor_exam_scorer.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>

// The export and share flows of the correction reports, started from an exam's results page
// (`page`): choice sheets, class labels as names, the submitted attempts in code-unit order,
// diagram repair, review rows and fonts; then the PDF is written into the private report
// folder (replacing an earlier one of the same name) and opened. Nothing is written when the
// page is gone before the export starts; a snack bar only while it is shown.
class InstructorPdfExports {
public:
    using Submissions = QList<InstructorSubmission>;

    // What the flows use of the stores and the screen; tests replace them.
    struct Services {
        std::function<QCoro::Task<InstructorTest>(Submissions, InstructorTest)> repairDiagrams;
        std::function<QList<InstructorReviewRow>(const InstructorSubmission &, const InstructorTest &)> reviewRows;
        // The member labels of the instructor's class with that id; none when there is no
        // such class. May throw.
        std::function<QCoro::Task<std::optional<QHash<QString, QString>>>(QString classId)> classLabels;
        // A bottom sheet of {key, icon, title, subtitle} entries (and an optional heading); the
        // chosen key, or none when it is closed without a choice.
        std::function<QCoro::Task<std::optional<QString>>(QPointer<QQuickItem>, QString title, QString subtitle,
                                                           QVariantList entries)>
            pickChoice;
        std::function<void(QPointer<QQuickItem>, QString)> snackBar;
        std::function<QString()> folder;
    };
    static Services &services();
    static void resetServices();

    static QCoro::Task<void> exportClassChoose(QPointer<QQuickItem> page, Submissions submissions, InstructorTest exam);
    static QCoro::Task<void> exportStudentChoose(QPointer<QQuickItem> page, InstructorSubmission submission,
                                                 InstructorTest exam);
    static QCoro::Task<void> exportClass(QPointer<QQuickItem> page, Submissions submissions, InstructorTest exam);
    static QCoro::Task<void> exportStudent(QPointer<QQuickItem> page, InstructorSubmission submission, InstructorTest exam);
    static QCoro::Task<void> exportClassGradesOnly(QPointer<QQuickItem> page, Submissions submissions,
                                                   InstructorTest exam);
    // True when the file was written; a failure has then been shown already.
    static QCoro::Task<bool> shareStudent(QPointer<QQuickItem> page, InstructorSubmission submission, InstructorTest exam);
    static QCoro::Task<bool> shareClass(QPointer<QQuickItem> page, Submissions submissions, InstructorTest exam);

    // The attempts with the class member labels as display names (unchanged without a class,
    // when it is not found or cannot be loaded).
    static QCoro::Task<Submissions> withClassNames(Submissions submissions, InstructorTest exam);
    // The submitted attempts by display name in plain code-unit order.
    static Submissions submittedSorted(const Submissions &submissions);

    // "Keine Abgabe zum Senden." in the active language.
    static QString noSubmissionText();

private:
    // The correction report or grade sheet, under the class's file name or, for one student,
    // under the student's own.
    static QCoro::Task<void> exportCorrections(QPointer<QQuickItem> page, Submissions submissions, InstructorTest exam,
                                               bool oneStudent);
    static QCoro::Task<void> exportGrades(QPointer<QQuickItem> page, Submissions submissions, InstructorTest exam,
                                          bool oneStudent);
};
