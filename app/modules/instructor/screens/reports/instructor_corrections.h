#pragma once

#include "modules/instructor/models/instructor_models.h"
#include "modules/instructor/models/instructor_submission.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <functional>
#include <optional>

// The results page's hand-back of graded attempts: corrections sent as a shared PDF, as an
// in-app notification, or both, to one student or to every submitted attempt; and the two PDF
// exports of the page ("PDF der Klasse", "PDF Schüler").
//
// The results page calls these with its own state:
//   InstructorCorrections::Page page{item, [this] { return m_exam; }, [this](InstructorTest t) { setExam(t); },
//                                    [this](QList<InstructorSubmission> s) { return ensureDiagramsRepaired(s); }};
//   runDetached(InstructorCorrections::sendStudentCorrection(page, attempt), ...);
class InstructorCorrections {
public:
    // What the operations need of the results page.
    struct Page {
        QPointer<QQuickItem> item;
        std::function<InstructorTest()> currentExam;
        // Called when a repair changed the exam's task list.
        std::function<void(InstructorTest)> setCurrentExam;
        // The page's diagram repair; without one the store's repair runs.
        std::function<QCoro::Task<InstructorTest>(QList<InstructorSubmission>)> ensureDiagramsRepaired;
    };

    // The stores; tests replace them.
    struct Services {
        // The first list of the exam's submissions watch.
        std::function<QCoro::Task<QList<InstructorSubmission>>(InstructorTest)> readSubmissionsOnce;
        std::function<QCoro::Task<QString>()> instructorName;
        std::function<QCoro::Task<void>(QString, InstructorSubmission, InstructorTest)> sendToStudent;
        std::function<QCoro::Task<void>(QString, QList<InstructorSubmission>, InstructorTest)> sendToAllSubmitted;
        // The store's diagram repair, for pages that bring none.
        std::function<QCoro::Task<InstructorTest>(QList<InstructorSubmission>, InstructorTest)> repairDiagrams;
    };
    static Services &services();
    static void resetServices();

    // "pdf", "app" or "both"; none when the sheet is dismissed.
    static QCoro::Task<std::optional<QString>> pickSendMode(QPointer<QQuickItem> page);
    static QCoro::Task<void> sendStudentCorrection(Page page, InstructorSubmission attempt);
    static QCoro::Task<void> sendClassCorrections(Page page);
    static QCoro::Task<void> exportClassPdf(Page page);
    // The exam as it was when the page's list was built; no diagram repair runs before it.
    static QCoro::Task<void> exportStudentPdf(QPointer<QQuickItem> item, InstructorSubmission attempt,
                                              InstructorTest exam);
};
