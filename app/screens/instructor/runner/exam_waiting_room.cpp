/*
 * Shows the countdown to an exam and hands over to the runner when the exam may begin. The model
 * takes the test from testValue, and once the component is complete a one-second ticker refreshes
 * the remaining time. begin starts runBegin detached; it loads the test again, repeats the start
 * check on that copy and either opens the runner or returns to waiting. m_starting spans that
 * whole run, so a second tap does nothing.
 */
#include "screens/instructor/runner/exam_waiting_room.h"

#include "modules/instructor/services/instructor_schedule.h"
#include "modules/instructor/services/instructor_test_store.h"
#include "providers/app_l10n.h"
#include "screen_registry.h"
#include "screens/instructor/runner/exam_runner_screen.h"
#include "utils/run_detached.h"

#include "app_navigator.h"

VELTARO_REGISTER_SCREEN(ExamWaitingRoom, "screens/instructor/runner/ExamWaitingRoom.qml");

ExamWaitingRoomModel::ExamWaitingRoomModel(QObject *parent) : QObject(parent)
{
    m_ticker.setInterval(1000);
    connect(&m_ticker, &QTimer::timeout, this, &ExamWaitingRoomModel::refresh);
}

QVariant ExamWaitingRoomModel::testValue() const
{
    return QVariant::fromValue(m_test);
}

void ExamWaitingRoomModel::setTestValue(const QVariant &value)
{
    // A value of another type is ignored: the test already held stays and no signal goes out.
    if (!value.canConvert<InstructorTest>())
        return;
    m_test = value.value<InstructorTest>();
    m_secondsLeft = instructorSecondsUntilStart(m_test);
    Q_EMIT changed();
}

void ExamWaitingRoomModel::componentComplete()
{
    m_secondsLeft = instructorSecondsUntilStart(m_test);
    m_ticker.start();
    Q_EMIT changed();
}

void ExamWaitingRoomModel::refresh()
{
    // Worked out from the schedule on each tick instead of subtracting one, so late or skipped
    // ticks do not add up to an error.
    m_secondsLeft = instructorSecondsUntilStart(m_test);
    Q_EMIT changed();
}

QString ExamWaitingRoomModel::scheduleText() const
{
    return formatInstructorSchedule(AppL10n::instance()->language(), instructorTestStart(m_test));
}

QString ExamWaitingRoomModel::codeText() const
{
    const QString prefix = AppL10n::instance()->language() == u"es" ? QStringLiteral("Código ") : QStringLiteral("Code ");
    return prefix + m_test.joinCode;
}

bool ExamWaitingRoomModel::mayBegin() const
{
    return instructorTestMayBegin(m_test);
}

QString ExamWaitingRoomModel::countdown() const
{
    return ExamRunnerRules::countdownText(m_secondsLeft);
}

void ExamWaitingRoomModel::begin()
{
    // This check uses the test the page holds; runBegin decides again on the reloaded one.
    if (m_starting || !mayBegin())
        return;
    m_starting = true;
    Q_EMIT changed();
    runDetached(runBegin(QPointer<ExamWaitingRoomModel>(this)), QStringLiteral("InstructorWaitingRoom._begin"));
}

// Takes a QPointer by value because the page can close while a load is pending. After each
// co_await self has to be tested again before it is used.
QCoro::Task<void> ExamWaitingRoomModel::runBegin(QPointer<ExamWaitingRoomModel> self)
{
    const QString testId = self->m_test.testId;
    try {
        QCoro::Task<std::optional<InstructorTest>> load = InstructorTestStore::loadTest(testId);
        const std::optional<InstructorTest> loaded = co_await std::move(load);
        if (!self)
            co_return;
        // When the load finds no test, the copy the page holds is used instead.
        InstructorTest test = loaded ? *loaded : self->m_test;
        // The code the student joined with: students cannot read it back from the exam.
        if (test.joinCode.isEmpty())
            test.joinCode = self->m_test.joinCode;
        if (instructorTestMayBegin(test)) {
            QCoro::Task<QString> nickname = InstructorTestStore::currentNickname();
            const QString name = co_await std::move(nickname);
            if (!self)
                co_return;
            // The runner takes this page's place; the page and this model go with it.
            if (ExamRunner::isOnTop(self->m_page)) {
                // m_starting stays true on this path, so no second start can slip in before the
                // page goes.
                ExamRunner::open(test, name, true);
                co_return;
            }
            // Another page lies on top, so the runner is not opened over it; begin is allowed
            // again.
            self->m_starting = false;
            Q_EMIT self->changed();
            co_return;
        }
        // The reloaded test may not begin yet, for example because its start was moved. Taking it
        // over makes the countdown follow the new time.
        self->m_test = test;
        self->m_secondsLeft = instructorSecondsUntilStart(test);
        self->m_starting = false;
        Q_EMIT self->changed();
    } catch (const std::exception &e) {
        qDebug().noquote() << "waiting room begin failed: " << e.what();
        if (!self)
            co_return;
        // Without this reset a failed load would leave begin blocked for as long as the page
        // lives.
        self->m_starting = false;
        Q_EMIT self->changed();
    }
}
