/*
 * Counts down to an exam's start and then hands over to the runner. Setting the test, completing
 * the component and each timer tick recompute the seconds left and emit the one change signal that
 * all bindings share. begin() raises a guard flag and runs runBegin() detached, which reloads the
 * exam and either puts the runner in this page's place or stores the reloaded exam and goes on
 * waiting. Each way out that leaves the page waiting lowers the flag again.
 */
#include "modules/instructor/screens/runner/instructor_waiting_room_screen.h"

#include "modules/instructor/services/instructor_schedule.h"
#include "modules/instructor/services/instructor_test_store.h"
#include "providers/app_l10n.h"
#include "modules/instructor/screens/runner/instructor_exam_screen.h"
#include "utils/run_detached.h"

#include "app_navigator.h"

InstructorWaitingRoomScreenModel::InstructorWaitingRoomScreenModel(QObject *parent) : QObject(parent)
{
    m_ticker.setInterval(1000);
    connect(&m_ticker, &QTimer::timeout, this, &InstructorWaitingRoomScreenModel::refresh);
}

QVariant InstructorWaitingRoomScreenModel::testValue() const
{
    return QVariant::fromValue(m_test);
}

void InstructorWaitingRoomScreenModel::setTestValue(const QVariant &value)
{
    // A value that holds no exam leaves the previous one in place and emits nothing.
    if (!value.canConvert<InstructorTest>())
        return;
    m_test = value.value<InstructorTest>();
    m_secondsLeft = instructorSecondsUntilStart(m_test);
    Q_EMIT changed();
}

void InstructorWaitingRoomScreenModel::componentComplete()
{
    // The seconds are computed afresh, since time may have passed since the setter ran; the ticker
    // starts only here, after QML has assigned the properties.
    m_secondsLeft = instructorSecondsUntilStart(m_test);
    m_ticker.start();
    Q_EMIT changed();
}

void InstructorWaitingRoomScreenModel::refresh()
{
    m_secondsLeft = instructorSecondsUntilStart(m_test);
    Q_EMIT changed();
}

QString InstructorWaitingRoomScreenModel::scheduleText() const
{
    return formatInstructorSchedule(AppL10n::instance()->language(), instructorTestStart(m_test));
}

QString InstructorWaitingRoomScreenModel::codeText() const
{
    // Only Spanish has its own prefix; German and English share the other.
    const QString prefix = AppL10n::instance()->language() == u"es" ? QStringLiteral("Código ") : QStringLiteral("Code ");
    return prefix + m_test.joinCode;
}

bool InstructorWaitingRoomScreenModel::mayBegin() const
{
    return instructorTestMayBegin(m_test);
}

QString InstructorWaitingRoomScreenModel::countdown() const
{
    return ExamRunnerRules::countdownText(m_secondsLeft);
}

void InstructorWaitingRoomScreenModel::begin()
{
    // Checked again here because QML can call this whatever the button shows; the flag stops a
    // second press from starting a second reload.
    if (m_starting || !mayBegin())
        return;
    m_starting = true;
    Q_EMIT changed();
    runDetached(runBegin(QPointer<InstructorWaitingRoomScreenModel>(this)), QStringLiteral("InstructorWaitingRoom._begin"));
}

QCoro::Task<void> InstructorWaitingRoomScreenModel::runBegin(QPointer<InstructorWaitingRoomScreenModel> self)
{
    // Runs before the first suspension, so the model still exists; the copy in the coroutine frame
    // outlives it.
    const QString testId = self->m_test.testId;
    try {
        QCoro::Task<std::optional<InstructorTest>> load = InstructorTestStore::loadTest(testId);
        const std::optional<InstructorTest> loaded = co_await std::move(load);
        if (!self)
            co_return;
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
                ExamRunner::open(test, name, true);
                co_return;
            }
            // Another page lies on top, and a replacement would take that one away, so this page
            // stays and can be pressed again.
            self->m_starting = false;
            Q_EMIT self->changed();
            co_return;
        }
        // The reloaded exam may not begin yet, so the countdown goes on from its start time.
        self->m_test = test;
        self->m_secondsLeft = instructorSecondsUntilStart(test);
        self->m_starting = false;
        Q_EMIT self->changed();
    } catch (const std::exception &e) {
        qDebug().noquote() << "waiting room begin failed: " << e.what();
        if (!self)
            co_return;
        self->m_starting = false;
        Q_EMIT self->changed();
    }
}
