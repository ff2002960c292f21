#pragma once

#include "modules/exam_sim/services/exam_sim_tasks.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The start page of an AP1 or AP2 exam simulation: the conditions of the written exam and one
// start button. A start signs in if needed, generates the exam, stores it as the learner's own
// knowledge check and puts the exam runner in place of this page. German only.
class ExamSimScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // "ap1" or "ap2"; for AP2 the track "fisi" or "ae".
    Q_PROPERTY(QString exam READ exam WRITE setExam NOTIFY setupChanged)
    Q_PROPERTY(QString track READ track WRITE setTrack NOTIFY setupChanged)
    Q_PROPERTY(bool preparing READ preparing NOTIFY preparingChanged)

    Q_PROPERTY(QString appBarTitle READ appBarTitle NOTIFY setupChanged)
    Q_PROPERTY(QString heading READ heading NOTIFY setupChanged)
    Q_PROPERTY(QString lead READ lead NOTIFY setupChanged)
    // {label, value}
    Q_PROPERTY(QVariantList facts READ facts NOTIFY setupChanged)
    Q_PROPERTY(QString listHeading READ listHeading NOTIFY setupChanged)
    // "1. Text" lines
    Q_PROPERTY(QStringList listItems READ listItems NOTIFY setupChanged)
    Q_PROPERTY(QString closing READ closing NOTIFY setupChanged)

public:
    explicit ExamSimScreenModel(QObject *parent = nullptr);

    QString exam() const { return m_exam == ExamSim::Exam::ap1 ? QStringLiteral("ap1") : QStringLiteral("ap2"); }
    void setExam(const QString &exam);
    QString track() const { return ap2SimTrackName(m_track); }
    void setTrack(const QString &track);
    bool preparing() const { return m_preparing; }

    QString appBarTitle() const;
    QString heading() const;
    QString lead() const;
    QVariantList facts() const;
    QString listHeading() const;
    QStringList listItems() const;
    QString closing() const;

    Q_INVOKABLE void start();
    Q_INVOKABLE void loginDialogClosed();

    // The generated simulation's tasks, title and situation, retried while a plan comes out
    // too thin; throws ExamSim::StartError when none may start.
    struct Generated {
        QList<InstructorTaskRef> tasks;
        QString title;
        QString situationDe;
        int timeLimitSec = 5400;
    };
    static Generated generate(ExamSim::Exam exam, Ap2SimTrack track);

Q_SIGNALS:
    void setupChanged();
    void preparingChanged();
    void loginRequested();

private:
    void setPreparing(bool preparing);
    QCoro::Task<void> prepareAndStart();

    ExamSim::Exam m_exam = ExamSim::Exam::ap1;
    Ap2SimTrack m_track = Ap2SimTrack::fisi;
    bool m_preparing = false;
    bool m_waitingForLogin = false;
};
