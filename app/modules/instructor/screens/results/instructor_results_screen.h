#pragma once

#include "modules/instructor/models/instructor_models.h"
#include "modules/instructor/models/instructor_submission.h"
#include "modules/instructor/services/instructor_class_store.h"
#include "modules/instructor/services/instructor_test_store.h"
#include "modules/instructor/screens/reports/instructor_corrections.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QSet>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class InstructorResultDetailModel;

// The instructor's page for one exam: its code, class, start time and state, the live list of
// attempts, the exam controls, and the upkeep that runs while it is open (finalising attempts
// whose time ran out, keeping the result summary current, repairing missing diagram solutions).
class InstructorResultsScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString testId READ testId WRITE setTestId NOTIFY testIdChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString codeLine READ codeLine NOTIFY changed)
    Q_PROPERTY(QString joinCode READ joinCode NOTIFY changed)
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY changed)
    Q_PROPERTY(bool singleTask READ singleTask NOTIFY changed)
    Q_PROPERTY(QString scheduleText READ scheduleText NOTIFY changed)
    Q_PROPERTY(QDateTime scheduleStart READ scheduleStart NOTIFY changed)
    // {value, text}: "" for "Keine Klasse", then one per class.
    Q_PROPERTY(QVariantList classOptions READ classOptions NOTIFY changed)
    Q_PROPERTY(QString classValue READ classValue NOTIFY changed)
    // One map per attempt in list order: uid, title, subtitle, running, submitted.
    Q_PROPERTY(QVariantList attempts READ attempts NOTIFY attemptsChanged)
    // The text of the progress dialog over the page; empty while none is shown.
    Q_PROPERTY(QString busyText READ busyText NOTIFY busyChanged)
    Q_PROPERTY(InstructorResultDetailModel *detail READ detail CONSTANT)
    // The page, for the correction sheets and their snack bars.
    Q_PROPERTY(QQuickItem *pageItem MEMBER m_pageItem)

public:
    explicit InstructorResultsScreenModel(QObject *parent = nullptr);
    ~InstructorResultsScreenModel() override;

    QString testId() const { return m_testId; }
    void setTestId(const QString &id);
    // Opens the page on an exam already in hand (the creation screens pass theirs).
    void setTest(const InstructorTest &test);
    bool loaded() const { return m_loaded; }
    const InstructorTest &test() const { return m_test; }
    QString title() const { return m_test.title; }
    QString codeLine() const;
    QString joinCode() const { return m_test.joinCode; }
    bool isOpen() const { return m_test.isOpen(); }
    bool singleTask() const { return m_test.singleTask; }
    QString scheduleText() const;
    QDateTime scheduleStart() const;
    QVariantList classOptions() const;
    QString classValue() const;
    QVariantList attempts() const { return m_rows; }
    QString busyText() const { return m_busyText; }
    InstructorResultDetailModel *detail() const { return m_detail.get(); }

    // The attempts as last delivered, in the list's order.
    const QList<InstructorSubmission> &sortedAttempts() const { return m_sorted; }
    std::optional<InstructorSubmission> attemptOf(const QString &uid) const;
    const QHash<QString, QString> &classLabels() const { return m_labels; }

    // The shown name: class label, else the instructor's name for the student, else their own.
    Q_INVOKABLE QString nameOf(const QString &uid) const;
    // The class drop-down's choice: "" removes the class, else the class is invited.
    Q_INVOKABLE void chooseClass(const QString &classId);
    Q_INVOKABLE void changeSchedule(const QDateTime &start);
    // The start-time picker: {first, last, initial} dates and the current hour and minute.
    Q_INVOKABLE QVariantMap scheduleRange() const;
    Q_INVOKABLE void changeScheduleTo(const QDate &day, int hour, int minute);
    // After the confirmation: force-submit all running attempts and close the exam.
    Q_INVOKABLE void endExam();
    Q_INVOKABLE void reopenExam();
    Q_INVOKABLE void forceSubmit(const QString &uid);
    Q_INVOKABLE void forceSubmitAll();
    Q_INVOKABLE void openExamWithSolutions();
    Q_INVOKABLE void deleteExam();
    // The class-name dialog: {studentName, start, canReset, hasClass}.
    Q_INVOKABLE QVariantMap renameInfo(const QString &uid) const;
    Q_INVOKABLE void saveClassName(const QString &uid, const QString &name);
    // Opens the detail sheet of a submitted attempt; false for one that is not there.
    Q_INVOKABLE bool openDetail(const QString &uid);
    // The points dialog: {taskId, title, max, start} per task of the exam.
    Q_INVOKABLE QVariantList pointsDialogRows(const QString &uid) const;
    // Field texts by task id; a text that is no whole number counts as 0.
    Q_INVOKABLE void savePoints(const QString &uid, const QVariantMap &texts);
    // Corrections and exports.
    Q_INVOKABLE void sendStudentCorrection(const QString &uid);
    Q_INVOKABLE void sendClassCorrections();
    Q_INVOKABLE void exportClassPdf();
    Q_INVOKABLE void exportStudentPdf(const QString &uid);

    // The page's clock (tests move it).
    void setClockForTests(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    // The background checks after a list was shown; the ticker and every delivery run them.
    void runBackgroundChecks();

Q_SIGNALS:
    void testIdChanged();
    void changed();
    void attemptsChanged();
    void busyChanged();
    // The exam was deleted: the page closes.
    void closeRequested();
    void detailOpened();
    // The preview was asked for an exam with tasks.
    void previewRequested(const QString &testId);

private:
    friend class InstructorResultDetailModel;
    QString language() const;
    QDateTime now() const { return m_clock ? m_clock() : QDateTime::currentDateTime(); }
    void start();
    void applyDeliveredTest(const InstructorTest &delivered);
    void replaceTest(const InstructorTest &test);
    void bindClassLabels(const std::optional<QString> &classId);
    void onAttempts(const QList<InstructorSubmission> &attempts);
    void rebuildRows();
    void setBusy(const QString &text);
    void maybeRepairDiagrams();
    void maybeRefreshSummary();
    void maybeFinalizeTimedOut();
    QCoro::Task<InstructorTest> ensureDiagramsRepaired(QList<InstructorSubmission> attempts);
    InstructorCorrections::Page correctionsPage();
    QCoro::Task<QList<InstructorSubmission>> readAttemptsOnce();
    QCoro::Task<void> loadFullTest();
    QCoro::Task<void> runRepair(QList<InstructorSubmission> attempts);
    QCoro::Task<void> runForceSubmit(InstructorSubmission attempt);
    QCoro::Task<void> runForceSubmitAll();
    QCoro::Task<void> runEndExam();
    QCoro::Task<void> runOpenWithSolutions();
    static QCoro::Task<void> finalizeOverdue(QPointer<InstructorResultsScreenModel> page, QString language,
                                             QString studentName, QString uid, InstructorTest test);

    QPointer<QQuickItem> m_pageItem;
    QString m_testId;
    bool m_loaded = false;
    InstructorTest m_test;
    QHash<QString, QString> m_labels;
    std::optional<QString> m_boundClass;
    QList<InstructorClass> m_classes;
    QList<InstructorSubmission> m_sorted;
    bool m_haveAttempts = false;
    QVariantList m_rows;
    QString m_busyText;
    std::unique_ptr<InstructorResultDetailModel> m_detail;

    InstructorTestStore::TestWatch m_testWatch;
    InstructorTestStore::SubmissionsWatch m_attemptWatch;
    std::unique_ptr<veltaro::cloud::Subscription> m_labelWatch;
    std::unique_ptr<veltaro::cloud::Subscription> m_classWatch;
    QTimer m_ticker;
    std::function<QDateTime()> m_clock;

    // Background upkeep.
    qint64 m_summaryFingerprint = -1;
    bool m_repairStarted = false;
    std::optional<QDateTime> m_lastOverdueCheck;
    QSet<QString> m_finalising;
};
