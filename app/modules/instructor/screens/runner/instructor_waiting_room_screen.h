/*
 * Declares the model behind the waiting page: QML hands in the exam and the page item, a timer
 * keeps the remaining seconds current, and begin() leads into a coroutine that reloads the exam
 * before the runner opens. All properties share one notify signal, so each tick makes QML read the
 * button state again together with the countdown.
 */
#pragma once

#include "modules/instructor/models/instructor_models.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The page before an exam's start time: a countdown, then the button that opens the runner.
// Pressing it reloads the exam, so a start the instructor moved is waited for again.
class InstructorWaitingRoomScreenModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QVariant test READ testValue WRITE setTestValue NOTIFY changed)
    Q_PROPERTY(QQuickItem *page MEMBER m_page NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString scheduleText READ scheduleText NOTIFY changed)
    Q_PROPERTY(QString codeText READ codeText NOTIFY changed)
    Q_PROPERTY(bool mayBegin READ mayBegin NOTIFY changed)
    Q_PROPERTY(int secondsLeft READ secondsLeft NOTIFY changed)
    Q_PROPERTY(QString countdown READ countdown NOTIFY changed)
    Q_PROPERTY(bool starting READ starting NOTIFY changed)
    Q_PROPERTY(bool canBegin READ canBegin NOTIFY changed)

public:
    explicit InstructorWaitingRoomScreenModel(QObject *parent = nullptr);

    QVariant testValue() const;
    void setTestValue(const QVariant &value);
    const InstructorTest &test() const { return m_test; }
    QString title() const { return m_test.title; }
    QString scheduleText() const;
    QString codeText() const;
    bool mayBegin() const;
    int secondsLeft() const { return m_secondsLeft; }
    QString countdown() const;
    bool starting() const { return m_starting; }
    // Turns false as soon as a press is accepted, even though the start time has been reached.
    bool canBegin() const { return mayBegin() && !m_starting; }

    Q_INVOKABLE void begin();

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void changed();

private:
    // Static with a guarded pointer, because the model can be destroyed while a load is awaited;
    // self must be tested after each co_await.
    static QCoro::Task<void> runBegin(QPointer<InstructorWaitingRoomScreenModel> self);
    void refresh();

    InstructorTest m_test;
    // Becomes null by itself when the item is destroyed.
    QPointer<QQuickItem> m_page;
    int m_secondsLeft = 0;
    bool m_starting = false;
    QTimer m_ticker;
};
