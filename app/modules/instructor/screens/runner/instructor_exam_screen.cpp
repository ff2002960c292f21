/*
 * Runs one exam attempt from opening the page to handing it in, around a list that holds one
 * answer per page index. Once the page is complete, boot loads or starts the attempt through the
 * store, merges stored answers and starts the clock, the draft saves and the remote watches. Page
 * changes, drafts and hand-ins first capture the inputs into that list. The clock, the watches and
 * the student's own buttons lead to finish, which lets one hand-in through at a time. Coroutines
 * that take a QPointer check it after their waits, since the page can be gone by then.
 */
#include "modules/instructor/screens/runner/instructor_exam_screen.h"

#include "app_navigator.h"
#include "modules/instructor/services/instructor_points.h"
#include "modules/instructor/services/instructor_schedule.h"
#include "modules/instructor/services/instructor_task_kinds.h"
#include "modules/instructor/tasks/instructor_generated_tasks.h"
#include "modules/programming/data/programming_catalog.h"
#include "modules/programming/models/desk_check.h"
#include "modules/sql/data/sql_catalog.h"
#include "providers/app_l10n.h"
#include "modules/instructor/screens/instructor_exam_pages.h"
#include "modules/instructor/screens/runner/exam_runner_scoring.h"
#include "services/achievements/achievement_toast.h"
#include "services/achievements/achievement_tracker.h"
#include "exam/instructor_exam.h"
#include "services/toast_presenter.h"
#include "utils/async_util.h"
#include "utils/run_detached.h"
#include "widgets/text_controller.h"

#include <QCoro/QCoroSignal>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QVariantMap>

// GCC 12 flags coroutine frames that hold file-local types; a frame never leaves this file.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsubobject-linkage"

using ExamRunnerRules::PageKind;

namespace {

// finish shows this text to the student and also passes it to submitRefusalText, so a changed
// wording here can change which failures count as final.
QString failureText(const std::exception &e)
{
    if (const auto *cloud = dynamic_cast<const veltaro::cloud::CloudError *>(&e))
        return cloud->message();
    return QString::fromUtf8(e.what());
}

// Shared by a hand-in after the time is up and by an attempt that finish finds already handed in.
const LocalizedText kAutoSubmitted{QStringLiteral("Dein aktueller Stand wurde automatisch abgegeben."),
                                   QStringLiteral("Your current answers were submitted automatically."),
                                   QStringLiteral("Tu progreso actual se ha entregado automáticamente.")};

// Flattens a task snapshot for the catalogues and the exercise screens. Strings, numbers and
// booleans are kept; other values, such as nested ones or null, are dropped, so a key missing here
// may still be in the snapshot.
QVariantMap toVariantMap(const veltaro::cloud::Map &map)
{
    QVariantMap out;
    for (const auto &[key, value] : map) {
        // Whole numbers stay int and others become double: 3 arrives as int 3, 2.5 as double 2.5.
        if (value.isString())
            out.insert(key, value.toString());
        else if (value.isNumber())
            out.insert(key, value.isInt() ? QVariant(value.toInt()) : QVariant(value.toDouble()));
        else if (value.isBool())
            out.insert(key, value.toBool());
    }
    return out;
}

} // namespace

namespace ExamRunner {

bool open(const InstructorTest &test, const QString &studentName, bool replace)
{
    const QVariantMap properties{{QStringLiteral("test"), QVariant::fromValue(test)},
                                 {QStringLiteral("studentName"), studentName}};
    AppNavigator *nav = AppNavigator::instance();
    const QString screen = QString::fromLatin1(kScreen);
    // Checked before the pop: otherwise an unregistered screen would cost the user the current
    // page with nothing put in its place.
    if (replace && !nav->isRegistered(screen))
        return false;
    if (replace)
        nav->pop();
    return nav->push(screen, properties);
}

// Compares the page with the stack's currentItem. A null page or a missing stack gives false, so a
// caller that asks first leaves the page of somebody else alone.
bool isOnTop(const QQuickItem *page)
{
    QQuickItem *nav = AppNavigator::instance()->currentState();
    return nav && page && nav->property("currentItem").value<QQuickItem *>() == page;
}

// With replace, whatever page is on top gets popped. The caller has to make sure that this is its
// own page, as boot does with isTopPage.
bool openWaitingRoom(const InstructorTest &test, bool replace)
{
    const QVariantMap properties{{QStringLiteral("test"), QVariant::fromValue(test)}};
    AppNavigator *nav = AppNavigator::instance();
    const QString screen = QString::fromLatin1(kWaitingRoom);
    if (replace && !nav->isRegistered(screen))
        return false;
    if (replace)
        nav->pop();
    return nav->push(screen, properties);
}

// testId comes by value because the coroutine can outlive the caller's string. A failed load and
// an unknown id both give false; the log tells them apart.
QCoro::Task<bool> openById(QString testId)
{
    std::optional<InstructorTest> test;
    try {
        QCoro::Task<std::optional<InstructorTest>> load = InstructorTestStore::loadTest(testId);
        test = co_await std::move(load);
    } catch (const std::exception &e) {
        qDebug().noquote() << "exam open failed: " << e.what();
        co_return false;
    }
    if (!test)
        co_return false;
    const QString name = co_await InstructorTestStore::currentNickname();
    co_return open(*test, name);
}

} // namespace ExamRunner

// The fixed set of default intervals; timing() holds a separate set that can be changed.
const InstructorExamScreenModel::Timing InstructorExamScreenModel::kDefaultTiming{};

// One mutable set for all models of the process. A changed interval counts from the next timer
// start or wait that reads it; a timer already running keeps its old one.
InstructorExamScreenModel::Timing &InstructorExamScreenModel::timing()
{
    static Timing t;
    return t;
}

// Only wires up the signals: neither timer runs before boot has a start time to count from.
InstructorExamScreenModel::InstructorExamScreenModel(QObject *parent) : QObject(parent), m_answerField(new TextController(this))
{
    // The default coarse timer may be off by up to five percent, enough for a seconds display to
    // skip or linger now and then.
    m_ticker.setTimerType(Qt::PreciseTimer);
    connect(&m_ticker, &QTimer::timeout, this, &InstructorExamScreenModel::onTick);
    // Capturing comes first, so that text still in the field or in an exercise is part of the
    // draft. blocked() is asked before that, so that a blocked attempt's answers stay as they are.
    connect(&m_draftTicker, &QTimer::timeout, this, [this] {
        if (blocked())
            return;
        captureAll();
        persistDraft();
    });
    // The cast gives null under a plain QCoreApplication; the model then does not follow the app
    // going to the background.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) { lifecycleChanged(s); });
}

InstructorExamScreenModel::~InstructorExamScreenModel()
{
    // The screens go before the controllers their collectors are registered with.
    m_embedded.clear();
}

// Accepted only until componentComplete: from then on m_answers is sized to the tasks, and another
// exam would pair answers with the wrong tasks.
void InstructorExamScreenModel::setTestValue(const QVariant &value)
{
    if (m_booted || !value.canConvert<InstructorTest>())
        return;
    m_test = value.value<InstructorTest>();
    // m_tasks is the working list behind pages, answers and score; m_test.tasks keeps the tasks as
    // they were delivered.
    m_tasks = InstructorPoints::ensure(m_test.tasks);
    m_actionSteps = ExamRunnerRules::isActionStepExam(m_test, m_tasks);
    Q_EMIT setupChanged();
}

void InstructorExamScreenModel::setWorkspace(QQuickItem *item)
{
    if (m_workspace == item)
        return;
    // Cuts the old item's signals first, or its resizing would go on triggering layouts for a
    // workspace it no longer is.
    if (m_workspace)
        disconnect(m_workspace, nullptr, this, nullptr);
    m_workspace = item;
    if (item) {
        connect(item, &QQuickItem::widthChanged, this, &InstructorExamScreenModel::layoutEmbedded);
        connect(item, &QQuickItem::heightChanged, this, &InstructorExamScreenModel::layoutEmbedded);
    }
    // Also moves exercises that already exist over to the new workspace, because layoutEmbedded
    // corrects their parent.
    layoutEmbedded();
    Q_EMIT setupChanged();
}

void InstructorExamScreenModel::setEmbeddedTop(qreal top)
{
    // qFuzzyCompare judges the difference relative to the values, so close to 0 hardly anything
    // counts as equal. The + 1 moves both away from 0: a top of 0 against 48 is compared as 1
    // against 49.
    if (qFuzzyCompare(m_embeddedTop + 1, top + 1))
        return;
    m_embeddedTop = top;
    layoutEmbedded();
    Q_EMIT setupChanged();
}

// Runs once. It sets m_booted, which closes setTestValue, gives each task an empty answer, so that
// m_answers[i] belongs to m_tasks[i], and then queues boot.
void InstructorExamScreenModel::componentComplete()
{
    if (m_booted)
        return;
    m_booted = true;
    m_answers = QStringList(m_tasks.size(), QString());
    m_secondsLeft = m_test.timeLimitSec;
    m_store = ExamAttemptStores::forTest(m_test);
    Q_EMIT changed();
    Q_EMIT clockChanged();
    // An exam without tasks shows its message only: nothing is started that would run out.
    m_tasksAfterStart = m_tasks.isEmpty() && !m_test.solo && m_test.taskCount() > 0;
    // An empty list with a task count above 0 marks a non-solo exam whose tasks boot loads after
    // the start. A solo exam without tasks, or a count of 0, ends here.
    if (m_tasks.isEmpty() && !m_tasksAfterStart)
        return;
    // Started after the page is on the stack, so that it can be replaced or closed.
    QMetaObject::invokeMethod(
        this, [self = QPointer<InstructorExamScreenModel>(this)] { runDetached(boot(self), QStringLiteral("InstructorExam._boot")); },
        Qt::QueuedConnection);
}

QString InstructorExamScreenModel::lang() const
{
    return AppL10n::instance()->language();
}

// --- start ---------------------------------------------------------------------------------

QCoro::Task<void> InstructorExamScreenModel::boot(QPointer<InstructorExamScreenModel> self)
{
    // The order matters: load the stored attempt, leave if it is handed in or may not begin yet,
    // start it, fetch tasks that come with the start, load the attempt again for its start time
    // and draft, and only then run the clock.
    if (!self)
        co_return;
    // Copies instead of references into the model: the calls below still need the store and the
    // exam while they wait, even if the page is destroyed meanwhile.
    std::shared_ptr<ExamAttemptStore> store = self->m_store;
    const InstructorTest test = self->m_test;
    const QString testId = test.testId;
    const QString name = self->m_studentName;

    std::optional<InstructorSubmission> first;
    std::optional<QString> loadError;
    try {
        QCoro::Task<std::optional<InstructorSubmission>> load = store->loadMySubmission(testId);
        first = co_await std::move(load);
    } catch (const std::exception &e) {
        // An unreadable attempt is started (or refused) by the server like a missing one.
        loadError = failureText(e);
    }
    if (!self)
        co_return;
    if (loadError)
        qDebug().noquote() << "exam submission load failed: " << *loadError;

    if (first && first->isSubmitted()) {
        // Set before any page change or dialog, so that phase() already says "redirected" while
        // the dialog is still waiting for its answer.
        self->m_redirected = true;
        Q_EMIT self->changed();
        if (test.solo) {
            self->replaceWith(QStringLiteral("InstructorStudentCorrectionScreen"),
                              {{QStringLiteral("testId"), testId}, {QStringLiteral("solo"), true}});
            co_return;
        }
        // Said in place of the attempt: no clock and no empty task page behind it.
        self->m_handedIn = true;
        self->m_handedInText = ExamRunnerRules::handedInText(test, *first, self->lang());
        Q_EMIT self->changed();
        Dialog submitted;
        submitted.title = self->text({QStringLiteral("Test bereits abgegeben"), QStringLiteral("Test already submitted"),
                                      QStringLiteral("Examen ya entregado")});
        submitted.message = self->m_handedInText;
        submitted.yes = QStringLiteral("OK");
        QCoro::Task<bool> shown = self->ask(submitted);
        co_await std::move(shown);
        if (self)
            self->closePage();
        co_return;
    }

    // Only an attempt that does not exist yet is sent to the waiting room here. With a stored one
    // the student is coming back, and startAttempt decides.
    if (!test.solo && !first && !instructorTestMayBegin(test)) {
        self->m_redirected = true;
        // If another page lies on top, replacing would pop that one, so the model then just stays
        // marked as redirected.
        if (self->isTopPage())
            ExamRunner::openWaitingRoom(test, true);
        co_return;
    }

    std::optional<QString> startError;
    std::exception_ptr startException;
    try {
        QCoro::Task<void> start = store->startAttempt(test, name);
        co_await std::move(start);
    } catch (const std::exception &) {
        // Kept and rethrown further down, so that the check of self comes first after success and
        // failure alike.
        startException = std::current_exception();
    }
    if (!self)
        co_return;
    if (startException) {
        try {
            std::rethrow_exception(startException);
        } catch (const std::exception &e) {
            // The start can still be refused as too early after instructorTestMayBegin has said
            // yes; both ways lead to the waiting room. A solo exam is not sent there and shows the
            // failure instead.
            if (ExamRunnerRules::classifyStartFailure(e) == ExamRunnerRules::StartFailure::NotStartedYet && !test.solo) {
                self->m_redirected = true;
                if (self->isTopPage())
                    ExamRunner::openWaitingRoom(test, true);
                co_return;
            }
            qDebug().noquote() << "exam start failed: " << failureText(e);
            self->showStartFailure(e);
        }
        co_return;
    }

    if (self->m_tasksAfterStart) {
        QCoro::Task<QList<InstructorTaskRef>> loadTasks = store->loadStartedTasks(testId);
        QList<InstructorTaskRef> tasks = co_await std::move(loadTasks);
        if (!self)
            co_return;
        self->m_tasksAfterStart = false;
        self->m_test.tasks = std::move(tasks);
        self->m_tasks = InstructorPoints::ensure(self->m_test.tasks);
        self->m_actionSteps = ExamRunnerRules::isActionStepExam(self->m_test, self->m_tasks);
        // componentComplete sized the list for zero tasks. It has to grow before
        // applySubmissionDraft, because mergeStoredAnswers drops stored answers beyond the local
        // length, which would be all of them.
        self->m_answers = QStringList(self->m_tasks.size(), QString());
        Q_EMIT self->setupChanged();
        Q_EMIT self->changed();
        // Still no tasks: m_running stays false, so no clock runs out and goBack simply closes the
        // page.
        if (self->m_tasks.isEmpty())
            co_return;
    }

    std::optional<InstructorSubmission> reloaded;
    try {
        QCoro::Task<std::optional<InstructorSubmission>> load = store->loadMySubmission(testId);
        reloaded = co_await std::move(load);
    } catch (const std::exception &e) {
        qDebug().noquote() << "exam submission reload failed: " << e.what();
    }
    if (!self)
        co_return;
    // The second load can carry the start time that came with startAttempt. If it brought nothing,
    // the first copy serves, and without a start time in either, the device's present time is
    // taken as the start.
    self->applySubmissionDraft(reloaded ? reloaded : first);
    if (!self->m_startedAt)
        self->m_startedAt = QDateTime::currentDateTime();
    self->syncClockFromStartedAt();
    if (self->m_secondsLeft > 0) {
        self->m_running = true;
        self->startTicker();
        self->startDraftTicker();
        self->startRemoteWatches();
        // Built after the merge, so that the first exercise gets its stored answer to resume from.
        self->rememberEmbedded(0);
        self->loadCurrentIntoField();
        Q_EMIT self->changed();
    } else {
        self->lockAndFinish();
    }
}

// The exception is only valid during this call, so the texts are made here and the detached
// coroutine receives a finished Dialog.
void InstructorExamScreenModel::showStartFailure(const std::exception &error)
{
    m_redirected = true;
    Q_EMIT changed();
    const ExamRunnerRules::StartFailure why = ExamRunnerRules::classifyStartFailure(error);
    const QString message = text(ExamRunnerRules::startFailureText(why));
    // A refused exam keeps its one text as title and message; the other reasons get a title.
    const QString title = why == ExamRunnerRules::StartFailure::Refused
                              ? message
                              : text({QStringLiteral("Start fehlgeschlagen"), QStringLiteral("Start failed"),
                                      QStringLiteral("No se pudo empezar")});
    Dialog failed{title, message, QStringLiteral("OK"), QString(), true};
    // self and the dialog are passed as parameters, not captured: parameters are copied into the
    // coroutine's frame, whereas captures would die with the temporary lambda while the dialog is
    // still open.
    runDetached(
        [](QPointer<InstructorExamScreenModel> self, Dialog dialog) -> QCoro::Task<void> {
            if (!self)
                co_return;
            // The answer is not read: OK and dismissing both close the page.
            QCoro::Task<bool> shown = self->ask(dialog);
            co_await std::move(shown);
            if (self)
                self->closePage();
        }(QPointer<InstructorExamScreenModel>(this), failed),
        QStringLiteral("InstructorExam start failure"));
}

// Takes over the start time and the answers. Without a stored start time, m_secondsLeft stays at
// the full limit set by componentComplete.
void InstructorExamScreenModel::applySubmissionDraft(const std::optional<InstructorSubmission> &submission)
{
    if (!submission)
        return;
    if (submission->startedAt)
        m_startedAt = submission->startedAt;
    m_answers = ExamRunnerRules::mergeStoredAnswers(m_answers, submission->answers);
    if (m_startedAt)
        m_secondsLeft = instructorAttemptSecondsLeft(m_startedAt, m_test.timeLimitSec);
}

// --- clock, drafts, watches -----------------------------------------------------------------

void InstructorExamScreenModel::syncClockFromStartedAt()
{
    // The remaining time is worked out from the start time on each call, not counted down, so
    // ticks that were late or missed while the app slept are made up at the next call.
    if (!m_startedAt)
        return;
    const int left = instructorAttemptSecondsLeft(m_startedAt, m_test.timeLimitSec);
    if (left == m_secondsLeft)
        return;
    m_secondsLeft = left;
    Q_EMIT clockChanged();
}

void InstructorExamScreenModel::startTicker()
{
    m_ticker.stop();
    m_ticker.start(timing().tickMs);
}

void InstructorExamScreenModel::onTick()
{
    if (blocked())
        return;
    syncClockFromStartedAt();
    // syncClockFromStartedAt signals only a changed number; this signal goes out on each tick that
    // leaves time over.
    if (m_secondsLeft > 0)
        Q_EMIT clockChanged();
    else
        lockAndFinish();
}

void InstructorExamScreenModel::startDraftTicker()
{
    // A solo attempt has neither drafts nor remote watches; persistDraft, finish and
    // startRemoteWatches make the same exception.
    if (m_test.solo)
        return;
    m_draftTicker.stop();
    m_draftTicker.start(timing().draftMs);
}

// Saves what is in m_answers, so the caller captures first. It does not wait for the save: several
// can be under way at once, and saveDraftNow sorts out their answers by serial number.
void InstructorExamScreenModel::persistDraft()
{
    if (m_test.solo || blocked())
        return;
    runDetached(saveDraftNow(QPointer<InstructorExamScreenModel>(this)), QStringLiteral("saveDraftAnswers"));
}

QCoro::Task<void> InstructorExamScreenModel::saveDraftNow(QPointer<InstructorExamScreenModel> self)
{
    // Runs within the caller up to the first wait, so self is still set here. The serial is taken
    // before the save starts and thus gives the order of the starts, not of the replies.
    const int serial = ++self->m_draftSerial;
    std::shared_ptr<ExamAttemptStore> store = self->m_store;
    QCoro::Task<bool> save = store->saveDraftAnswers(self->m_test, self->m_studentName, self->m_answers);
    const bool saved = co_await std::move(save);
    // A save that started before the one that last decided says nothing new; a slow one that
    // is overtaken by later starts still counts once it answers.
    if (!self || serial < self->m_draftDecided)
        co_return;
    // Example with saves 4 and 5 under way: if 5 answers first, this becomes 5 and the late reply
    // of 4 is ignored, as 4 < 5. If 4 answers first, both count, one after the other.
    self->m_draftDecided = serial;
    // Nothing has changed, be it failing or saving, so the banner and the timer's interval are
    // left alone.
    if (self->m_draftsFailing == !saved)
        co_return;
    // The flag changes in any case, the interval only while the draft timer still runs: a hand-in
    // may have stopped it during the save, and it must not wake up again.
    self->m_draftsFailing = !saved;
    // While the server is away the drafts try again every few seconds, so the banner goes
    // soon after the server is back.
    if (self->m_draftTicker.isActive())
        self->m_draftTicker.start(saved ? timing().draftMs : timing().offlineDraftMs);
    Q_EMIT self->connectionChanged();
}

QString InstructorExamScreenModel::connectionText() const
{
    if (!m_draftsFailing || m_test.solo)
        return {};
    return text({QStringLiteral("Keine Verbindung zum Server – deine Antworten werden gerade nicht gespeichert. "
                                "Neuer Versuch läuft …"),
                 QStringLiteral("No connection to the server – your answers are not being saved right now. Retrying …"),
                 QStringLiteral("Sin conexión con el servidor – tus respuestas no se están guardando. Reintentando …")});
}

// Coming to the front brings the clock up to date; going to the background saves a draft, because
// a mobile system may end a suspended app without further notice.
void InstructorExamScreenModel::lifecycleChanged(int state)
{
    if (state == Qt::ApplicationActive) {
        if (!m_startedAt)
            return;
        syncClockFromStartedAt();
        // An attempt whose time ran out in the background is handed in right away instead of at
        // the next tick.
        if (m_secondsLeft < 1 && !blocked())
            lockAndFinish();
        return;
    }
    if (state != Qt::ApplicationInactive && state != Qt::ApplicationSuspended)
        return;
    // Before the start has taken the stored draft over, nothing may overwrite it.
    if (!m_startedAt)
        return;
    captureAll();
    persistDraft();
}

// The attempt ends from outside when it was handed in elsewhere, when a hand-in is requested or
// when the exam is no longer open. In the first case finish finds the submission and only tells
// the student.
void InstructorExamScreenModel::startRemoteWatches()
{
    if (m_test.solo)
        return;
    QPointer<InstructorExamScreenModel> self(this);
    // The old watch ends before its successor starts, so that two of them do not report side by
    // side.
    m_subWatch.reset();
    // The callback holds a QPointer, since a report may still arrive when the model is gone.
    m_subWatch = m_store->watchMySubmission(m_test.testId, [self](const std::optional<InstructorSubmission> &sub) {
        if (!self || self->blocked() || !sub)
            return;
        if (sub->isSubmitted() || sub->forceSubmitRequested)
            self->lockAndFinish();
    });
    m_testWatch.reset();
    m_testWatch = m_store->watchTest(m_test.testId, [self](const InstructorTest &exam) {
        if (!self || self->blocked())
            return;
        if (!exam.isOpen())
            self->lockAndFinish();
    });
}

// Only the two timers stop. The remote watches stay, but their callbacks return while blocked()
// holds.
void InstructorExamScreenModel::stopTimers()
{
    m_ticker.stop();
    m_draftTicker.stop();
}

// The common end for the clock, the return to the app, the watches and an attempt resumed too
// late. It passes timedOut as true for each of them, so a closed exam gets the "time is up" texts
// too.
void InstructorExamScreenModel::lockAndFinish()
{
    // A hand-in is already writing, so no second one starts. Setting the lock still has an effect:
    // the loop in finish reads m_locked on each round, which raises its limit from 1 try to 3.
    if (m_submitting) {
        m_locked = true;
        return;
    }
    // Ticks and watch reports can come in close together; the first one locks and the others end
    // here.
    if (m_locked)
        return;
    m_locked = true;
    stopTimers();
    Q_EMIT changed();
    Q_EMIT clockChanged();
    runDetached(finish(QPointer<InstructorExamScreenModel>(this), true, false), QStringLiteral("InstructorExam._finish"));
}

// --- navigation and dialogs ------------------------------------------------------------------

bool InstructorExamScreenModel::isTopPage() const
{
    return ExamRunner::isOnTop(m_page);
}

// m_done is set even when another page lies on top. Popping would then remove that other page, so
// this one stays on the stack, marked as done.
void InstructorExamScreenModel::closePage()
{
    m_done = true;
    Q_EMIT changed();
    if (isTopPage())
        AppNavigator::instance()->pop();
}

void InstructorExamScreenModel::replaceWith(const QString &screen, const QVariantMap &properties)
{
    m_done = true;
    if (!isTopPage())
        return;
    // From here on no member is read any more, just the navigator and the arguments, because the
    // page can go with the pop.
    AppNavigator *nav = AppNavigator::instance();
    // Without the correction page in this build, the runner just closes.
    if (!nav->isRegistered(screen)) {
        nav->pop();
        return;
    }
    nav->pop();
    nav->push(screen, properties);
}

// Dialog is filled by position: title, message, yes, no, dismissable. A changed field order in the
// struct would swap texts without a compile error.
InstructorExamScreenModel::Dialog InstructorExamScreenModel::confirmation(const LocalizedText &title, const LocalizedText &message,
                                                      const LocalizedText &yes) const
{
    return Dialog{text(title), text(message), text(yes),
                  text({QStringLiteral("Abbrechen"), QStringLiteral("Cancel"), QStringLiteral("Cancelar")}), true};
}

// Shows one dialog and waits for dialogAnswered, which answerDialog sends. The caller must check
// its own pointer afterwards, as the page may have closed by then.
QCoro::Task<bool> InstructorExamScreenModel::ask(Dialog dialog)
{
    // A dialog that a new one pushes aside (time up over the confirmation) counts as no, so
    // that only the new one's answer leads on.
    if (m_dialog) {
        m_dialog.reset();
        Q_EMIT dialogAnswered(false);
    }
    m_dialog = std::move(dialog);
    Q_EMIT dialogChanged();
    // Waiting starts only now, after the false for a pushed-aside dialog has gone out, so that
    // answer cannot be mistaken for one to the new dialog.
    const bool yes = co_await qCoro(this, &InstructorExamScreenModel::dialogAnswered);
    co_return yes;
}

void InstructorExamScreenModel::answerDialog(bool yes)
{
    // A second click on a dialog that is already answered ends here; it must not answer whatever
    // is asked next.
    if (!m_dialog)
        return;
    // Cleared before the answer goes out: the waiting coroutine may run on within that signal and
    // open its next dialog, as runNext does, and a later reset would wipe that one.
    m_dialog.reset();
    Q_EMIT dialogChanged();
    Q_EMIT dialogAnswered(yes);
}

// --- pages ----------------------------------------------------------------------------------

const InstructorTaskRef *InstructorExamScreenModel::currentTask() const
{
    // Null while there are no tasks. The pointer leads into m_tasks, so it must not be kept across
    // a wait in which boot may replace the list.
    if (m_pageIndex < 0 || m_pageIndex >= m_tasks.size())
        return nullptr;
    return &m_tasks[m_pageIndex];
}

// plannedKind says what a page should be; this corrects it by what happened. A screen that could
// not be built gets a fallback, one not tried yet still counts as embedded.
ExamRunnerRules::PageKind InstructorExamScreenModel::kindAt(int index) const
{
    if (index < 0 || index >= m_tasks.size())
        return PageKind::FreeText;
    const InstructorTaskRef &task = m_tasks[index];
    const PageKind planned = ExamRunnerRules::plannedKind(task);
    if (planned != PageKind::Embedded)
        return planned;
    if (m_embedded.count(index) || !m_embedFailed.contains(index))
        return PageKind::Embedded;
    // Asked before the kinds, because diagram content is a mark besides the kind and would
    // otherwise end in another fallback.
    if (task.content().diagram)
        return PageKind::DiagramFallback;
    if (task.kind == InstructorTaskKind::programming)
        return PageKind::ProgrammingFallback;
    if (task.kind == InstructorTaskKind::deskCheck)
        return PageKind::DeskCheckFallback;
    return PageKind::GeneratedFallback;
}

InstructorExamController *InstructorExamScreenModel::ctrlFor(int index)
{
    // The map inserts an empty entry on first use, which is filled here. The controller then stays
    // with its page even if the exercise screen cannot be built.
    std::unique_ptr<InstructorExamController> &ctrl = m_pageCtrls[index];
    if (!ctrl)
        ctrl = std::make_unique<InstructorExamController>();
    return ctrl.get();
}

// Creates nothing, unlike ctrlFor: null means that embeddedAt has not come as far as building this
// page.
InstructorExamController *InstructorExamScreenModel::controllerAt(int index) const
{
    const auto it = m_pageCtrls.find(index);
    return it == m_pageCtrls.end() ? nullptr : it->second.get();
}

QQuickItem *InstructorExamScreenModel::embeddedItem(int index) const
{
    const auto it = m_embedded.find(index);
    return it == m_embedded.end() ? nullptr : it->second.item.data();
}

// Builds the exercise at the first visit and keeps it, so that coming back to a page finds the
// student's work as it was left. Null means that the page has no exercise screen, or none yet.
InstructorExamScreenModel::Embedded *InstructorExamScreenModel::embeddedAt(int index)
{
    if (const auto it = m_embedded.find(index); it != m_embedded.end())
        return &it->second;
    // A screen that failed once is not tried again. A missing page or engine is not recorded as a
    // failure, so a later call can still succeed.
    if (index < 0 || index >= m_tasks.size() || m_embedFailed.contains(index) || !m_page)
        return nullptr;
    const InstructorTaskRef &task = m_tasks[index];
    if (ExamRunnerRules::plannedKind(task) != PageKind::Embedded)
        return nullptr;
    QQmlEngine *engine = qmlEngine(m_page);
    if (!engine)
        return nullptr;

    InstructorExamController *controller = ctrlFor(index);
    // Handed over before the screen is created, so that the screen can resume from it while it
    // sets itself up.
    const QString stored = m_answers.value(index);
    controller->setResumeAnswer(stored);
    // Index 2 with the id "abc" gives "exam_keep_2-abc". The index keeps two pages apart that hold
    // the same task.
    const QString key = QStringLiteral("exam_keep_") + QString::number(index) + u'-' + task.id;
    std::optional<InstructorExamPages::Page> page;
    // A diagram task takes the generated way whatever its kind is, so this is settled before desk
    // check and programming are looked at.
    const bool byKind = task.content().diagram || task.kind == InstructorTaskKind::generated;
    const QVariantMap snapshot = toVariantMap(task.snapshot());
    if (byKind) {
        page = InstructorExamPages::generatedPage(*engine, task, controller);
    } else if (task.kind == InstructorTaskKind::deskCheck) {
        // Without a catalogue entry no screen is built; page stays empty and the task ends among
        // the failed ones below.
        if (DeskCheckCatalog::byTaskId(task.id, snapshot))
            page = InstructorExamPages::embed(*engine,
                                              {QStringLiteral("DeskCheckTaskScreen"),
                                               {{QStringLiteral("taskId"), task.id}, {QStringLiteral("embedded"), true}}},
                                              controller, 0, false, key);
    } else if (task.kind == InstructorTaskKind::programming) {
        if (ProgrammingCatalog::byTaskId(task.id, snapshot))
            page = InstructorExamPages::embed(*engine,
                                              {QStringLiteral("ProgrammingTaskScreen"),
                                               {{QStringLiteral("taskId"), task.id},
                                                {QStringLiteral("embedded"), true},
                                                {QStringLiteral("csharpOnly"), m_actionSteps}}},
                                              controller, 0, false, key);
    }
    if (!page || !page->item) {
        // Remembered so that kindAt switches this page to its fallback.
        m_embedFailed.insert(index);
        return nullptr;
    }
    Embedded &e = m_embedded[index];
    e.scope = std::move(page->scope);
    e.item = page->item;
    // While this holds, captureEmbedded leaves the stored answer alone until the screen's own
    // answer shows that the student has worked on it.
    e.keepsStored = !stored.trimmed().isEmpty();
    e.item->setObjectName(key);
    e.item->setParentItem(m_workspace);
    // Stays hidden until showCurrentEmbedded picks the page that is current; exercises share one
    // workspace and would cover each other.
    e.item->setVisible(false);
    // The screen's first answer is its untouched state: while it stays so, a stored answer wins.
    connect(controller, &InstructorExamController::collectorChanged, this, [this, index] { takeBaselineLater(index); });
    // A collector registered while the screen was being built came before the connection above, so
    // its signal went unheard.
    if (controller->hasCollector())
        takeBaselineLater(index);
    layoutEmbedded();
    return &e;
}

void InstructorExamScreenModel::takeBaselineLater(int index)
{
    // Waits for the next turn of the event loop, so that the screen can finish setting itself up
    // before its answer is taken as the untouched state.
    QTimer::singleShot(0, this, [this, index] {
        const auto it = m_embedded.find(index);
        InstructorExamController *c = controllerAt(index);
        // Signal and direct call can both queue this, and the first baseline stays. A later one
        // could already contain the student's work and would make it look untouched.
        if (it == m_embedded.end() || it->second.baseline || !c || !c->hasCollector())
            return;
        const QString first = c->take();
        // An empty first answer is no baseline; captureEmbedded then judges by
        // exerciseAnswerEmpty.
        if (!first.trimmed().isEmpty())
            it->second.baseline = first;
    });
}

// The result of embeddedAt is not needed: on a page without an exercise, the one shown before
// still has to be hidden.
void InstructorExamScreenModel::rememberEmbedded(int index)
{
    embeddedAt(index);
    showCurrentEmbedded();
}

void InstructorExamScreenModel::showCurrentEmbedded()
{
    for (auto &[index, e] : m_embedded) {
        if (e.item)
            e.item->setVisible(index == m_pageIndex);
    }
}

void InstructorExamScreenModel::layoutEmbedded()
{
    if (!m_workspace)
        return;
    for (auto &[index, e] : m_embedded) {
        if (!e.item)
            continue;
        // An exercise built before the workspace was known gets its parent here.
        if (e.item->parentItem() != m_workspace)
            e.item->setParentItem(m_workspace);
        e.item->setPosition({0, m_embeddedTop});
        // With a workspace 400 high and a top of 48 the exercise gets 352. A workspace that has no
        // height yet would give -48, which becomes 0.
        e.item->setSize({m_workspace->width(), std::max<qreal>(0, m_workspace->height() - m_embeddedTop)});
    }
}

void InstructorExamScreenModel::captureEmbedded(int index)
{
    InstructorExamController *c = controllerAt(index);
    // Without a collector there is nothing to ask, and the answer in m_answers stays.
    if (!c || !c->hasCollector() || index >= m_answers.size())
        return;
    const QString taken = c->take();
    // An empty reply does not count as a cleared answer: a screen that is not ready yet would
    // otherwise wipe stored work.
    if (taken.trimmed().isEmpty())
        return;
    // Example with stored answer A and baseline B: taking B keeps A. Taking C replaces A and ends
    // the protection, so even a later return to B is stored, because by then it is the student's
    // own doing.
    const auto it = m_embedded.find(index);
    if (it != m_embedded.end() && it->second.keepsStored) {
        // A screen nobody touched since it was built must not replace the saved work.
        const bool untouched = it->second.baseline ? taken == *it->second.baseline
                                                   : ExamRunnerRules::exerciseAnswerEmpty(taken);
        if (untouched)
            return;
        it->second.keepsStored = false;
    }
    m_answers[index] = taken;
}

// Writes the visible page's input into m_answers. Field and selection are shared by the pages, so
// this has to run before m_pageIndex moves on, or the text would land under the wrong task.
void InstructorExamScreenModel::capture()
{
    const InstructorTaskRef *task = currentTask();
    if (!task || m_pageIndex >= m_answers.size())
        return;
    if (ExamRunnerRules::answeredByScreen(*task)) {
        captureEmbedded(m_pageIndex);
        return;
    }
    if (ExamRunnerRules::isChoice(*task)) {
        // Stored as the option's number, "2" for the third option, which chosenOption reads back.
        // No choice is stored as an empty answer.
        m_answers[m_pageIndex] = m_selectedOption ? QString::number(*m_selectedOption) : QString();
        return;
    }
    m_answers[m_pageIndex] = m_answerField->text();
}

void InstructorExamScreenModel::captureAll()
{
    // Each exercise built so far is asked, not just the visible one, since hidden ones keep their
    // state in the screen.
    for (const auto &[index, e] : m_embedded) {
        if (index < m_tasks.size() && ExamRunnerRules::answeredByScreen(m_tasks[index]))
            captureEmbedded(index);
    }
    // Covers a visible choice or text page, which has no entry among the exercises.
    capture();
}

// The counterpart of capture: fills the shared field and selection from the stored answer of the
// page that is now current.
void InstructorExamScreenModel::loadCurrentIntoField()
{
    const QString stored = m_answers.value(m_pageIndex);
    m_selectedOption = ExamRunnerRules::chosenOption(stored);
    const InstructorTaskRef *task = currentTask();
    // The stored option number would otherwise stand in the text field as if it had been typed.
    if (task && ExamRunnerRules::isChoice(*task))
        m_answerField->clear();
    else
        m_answerField->setText(ExamRunnerRules::pretty(stored));
}

// Expects the page being left to be captured already, because field and selection are overwritten
// here. The index changes first, as the two calls after it go by m_pageIndex.
void InstructorExamScreenModel::moveTo(int index)
{
    m_pageIndex = index;
    rememberEmbedded(index);
    loadCurrentIntoField();
    Q_EMIT changed();
    Q_EMIT chipScrollRequested(index);
}

// Jumps to any page without the question about an empty task that next asks; the page being left
// is captured all the same.
void InstructorExamScreenModel::goToPage(int index)
{
    if (!inputEnabled() || index < 0 || index >= m_tasks.size() || index == m_pageIndex)
        return;
    capture();
    moveTo(index);
}

void InstructorExamScreenModel::chooseOption(int index)
{
    if (!inputEnabled())
        return;
    // Changes just the selection; m_answers follows with the next capture.
    m_selectedOption = index;
    Q_EMIT changed();
}

// Goes by m_answers first, so runNext captures before it asks.
bool InstructorExamScreenModel::currentEmpty() const
{
    const InstructorTaskRef *task = currentTask();
    if (!task)
        return true;
    if (ExamRunnerRules::isChoice(*task))
        return !m_selectedOption;
    const QString stored = m_answers.value(m_pageIndex).trimmed();
    InstructorExamController *c = controllerAt(m_pageIndex);
    // A desk check counts as answered by a screen only if one has registered its collector;
    // otherwise its fallback takes typed lines.
    const bool screenAnswers = task->kind == InstructorTaskKind::generated || task->kind == InstructorTaskKind::programming
                               || task->content().diagram
                               || (task->kind == InstructorTaskKind::deskCheck && c && c->hasCollector());
    if (screenAnswers) {
        // The captured answer wins; the screen is asked directly only if nothing is stored. Some
        // exercises answer with a filled structure although nothing was entered, hence
        // exerciseAnswerEmpty instead of a plain empty check.
        const QString text = !stored.isEmpty() ? stored : (c ? c->take().trimmed() : QString());
        return ExamRunnerRules::exerciseAnswerEmpty(text);
    }
    return stored.isEmpty() && m_answerField->text().trimmed().isEmpty();
}

// Decides the filled mark of a chip. For the current page the live input counts, because m_answers
// lags behind until the next capture; the other pages go by their stored answer.
bool InstructorExamScreenModel::pageFilled(int index) const
{
    // Checking against m_answers covers m_tasks too, as both have the same length once the answers
    // have been laid out.
    if (index < 0 || index >= m_answers.size())
        return false;
    if (index == m_pageIndex) {
        const InstructorTaskRef &task = m_tasks[index];
        if (ExamRunnerRules::isChoice(task))
            return m_selectedOption.has_value();
        if (task.kind == InstructorTaskKind::generated || task.kind == InstructorTaskKind::programming
            || task.kind == InstructorTaskKind::deskCheck || task.content().diagram) {
            if (InstructorExamController *c = controllerAt(index)) {
                const QString taken = c->take().trimmed();
                // An empty reply decides nothing: the field and then the stored answer are still
                // looked at.
                if (!taken.isEmpty())
                    return !ExamRunnerRules::rawLooksEmpty(taken);
            }
        }
        if (!m_answerField->text().trimmed().isEmpty())
            return true;
    }
    const QString stored = m_answers[index].trimmed();
    // A stored dash counts as no answer, like a blank.
    return !stored.isEmpty() && !ExamRunnerRules::rawLooksEmpty(stored);
}

void InstructorExamScreenModel::next()
{
    // An open dialog blocks a second press, which would push that dialog aside and start another
    // runNext beside the first.
    if (!inputEnabled() || m_tasks.isEmpty() || m_dialog)
        return;
    runDetached(runNext(QPointer<InstructorExamScreenModel>(this)), QStringLiteral("InstructorExam._next"));
}

// Asks up to two questions: whether to go on from an empty task and, on the last page, whether to
// hand in. A no to either leaves the student on the page.
QCoro::Task<void> InstructorExamScreenModel::runNext(QPointer<InstructorExamScreenModel> self)
{
    self->capture();
    // Fixed before the questions, so that their wording and the step that follows refer to the
    // same page.
    const bool last = self->m_pageIndex == self->m_tasks.size() - 1;
    if (self->currentEmpty()) {
        const Dialog empty = self->confirmation(
            {QStringLiteral("Aufgabe ist leer"), QStringLiteral("Task is empty"), QStringLiteral("Task is empty")},
            last ? LocalizedText{QStringLiteral("Du hast diese Aufgabe noch nicht bearbeitet. Trotzdem abgeben?"),
                                 QStringLiteral("You have not answered this task yet. Submit anyway?"),
                                 QStringLiteral("You have not answered this task yet. Submit anyway?")}
                 : LocalizedText{QStringLiteral("Du hast diese Aufgabe noch nicht bearbeitet. Trotzdem weiter?"),
                                 QStringLiteral("You have not answered this task yet. Continue anyway?"),
                                 QStringLiteral("You have not answered this task yet. Continue anyway?")},
            last ? LocalizedText{QStringLiteral("Trotzdem abgeben"), QStringLiteral("Submit anyway"), QStringLiteral("Submit anyway")}
                 : LocalizedText{QStringLiteral("Trotzdem weiter"), QStringLiteral("Continue anyway"),
                                 QStringLiteral("Continue anyway")});
        QCoro::Task<bool> asked = self->ask(empty);
        const bool go = co_await std::move(asked);
        // The time can run out while the question is open. The automatic hand-in is then under
        // way, and neither a page change nor another question may follow.
        if (!self || !go || self->blocked())
            co_return;
    }
    if (last) {
        const Dialog confirm = self->confirmation(
            {QStringLiteral("Wirklich abgeben?"), QStringLiteral("Really submit?"), QStringLiteral("¿Entregar de verdad?")},
            {QStringLiteral("Danach kannst du deine Antworten nicht mehr ändern."),
             QStringLiteral("You will not be able to change your answers afterwards."),
             QStringLiteral("Después ya no podrás cambiar tus respuestas.")},
            {QStringLiteral("Ja, abgeben"), QStringLiteral("Yes, submit"), QStringLiteral("Sí, entregar")});
        QCoro::Task<bool> asked = self->ask(confirm);
        const bool submit = co_await std::move(asked);
        if (!self || !submit)
            co_return;
        // A hand-in that began meanwhile is not doubled, since finish returns while one is
        // running. The answers were captured at the top, hence the last argument.
        QCoro::Task<void> handIn = finish(self, false, true);
        co_await std::move(handIn);
        co_return;
    }
    if (self->blocked())
        co_return;
    self->moveTo(self->m_pageIndex + 1);
}

// On later pages back means the previous page; on the first page of a running exam it means
// leaving, which is asked about first.
void InstructorExamScreenModel::goBack()
{
    if (blocked() || m_dialog)
        return;
    // Nothing to hand in yet (or any more): back just closes the page.
    if (m_tasks.isEmpty() || !m_running) {
        closePage();
        return;
    }
    if (m_pageIndex == 0) {
        runDetached(confirmLeave(QPointer<InstructorExamScreenModel>(this)), QStringLiteral("InstructorExam._confirmLeave"));
        return;
    }
    // Captured without the question about an empty task, which belongs to moving forward.
    capture();
    moveTo(m_pageIndex - 1);
}

QCoro::Task<void> InstructorExamScreenModel::confirmLeave(QPointer<InstructorExamScreenModel> self)
{
    // "Verlassen" hands the attempt in: the dialog says so instead of promising a loss.
    const Dialog leave = self->confirmation(
        {QStringLiteral("Prüfung verlassen?"), QStringLiteral("Leave exam?"), QStringLiteral("Leave exam?")},
        {QStringLiteral("Wenn du jetzt verlässt, wird die Prüfung mit deinen bisherigen Antworten abgegeben. "
                        "Danach kannst du nichts mehr ändern."),
         QStringLiteral("If you leave now, the exam is submitted with your answers so far. You cannot change them afterwards."),
         QStringLiteral("If you leave now, the exam is submitted with your answers so far. You cannot change them afterwards.")},
        {QStringLiteral("Verlassen"), QStringLiteral("Leave"), QStringLiteral("Leave")});
    QCoro::Task<bool> asked = self->ask(leave);
    const bool yes = co_await std::move(asked);
    if (!self || !yes)
        co_return;
    // Nothing was captured before the question, so finish is told to do it.
    QCoro::Task<void> submit = finish(self, false, false);
    co_await std::move(submit);
}

// --- submission -----------------------------------------------------------------------------

QCoro::Task<void> InstructorExamScreenModel::finish(QPointer<InstructorExamScreenModel> self, bool timedOut, bool alreadyCaptured)
{
    // The steps are: capture, last draft, check for an earlier submission, score, write, closing
    // dialog. m_finishing covers the whole run, m_submitting the part from the check on. After a
    // failure that may pass, the function calls itself again.
    if (!self || self->m_submitting || self->m_finishing)
        co_return;
    // Two hand-ins never overlap, also not in the wait for the draft before `_submitting`.
    struct Finishing {
        QPointer<InstructorExamScreenModel> model;
        // Runs on every way out, also by exception, so the flag cannot stay set and block later
        // hand-ins. The QPointer is needed because this frame can outlive the page.
        ~Finishing()
        {
            if (model)
                model->m_finishing = false;
        }
    } finishing{self};
    self->m_finishing = true;
    self->stopTimers();
    if (timedOut || self->m_locked)
        self->m_locked = true;
    // runNext and the repeat after a failure have captured before and skip this.
    if (!alreadyCaptured)
        self->captureAll();
    std::shared_ptr<ExamAttemptStore> store = self->m_store;
    const InstructorTest test = self->m_test;
    const QString name = self->m_studentName;
    // The draft goes out ahead of the hand-in, so that the newest answers can reach the server
    // even if the hand-in fails. Its result is not looked at, as the write below carries the same
    // answers.
    if (!test.solo) {
        QCoro::Task<bool> save = store->saveDraftAnswers(test, name, self->m_answers);
        co_await std::move(save);
    }
    if (!self)
        co_return;
    // Set only after the draft. If the clock runs out during that wait, lockAndFinish still locks
    // the page, and its own finish is turned away by m_finishing.
    self->m_submitting = true;
    Q_EMIT self->changed();
    Q_EMIT self->clockChanged();

    const LocalizedText timeUp{QStringLiteral("Zeit abgelaufen"), QStringLiteral("Time is up"), QStringLiteral("Tiempo agotado")};
    Dialog closing;
    closing.title = self->text(timedOut ? timeUp
                                        : LocalizedText{QStringLiteral("Test abgegeben"), QStringLiteral("Test submitted"),
                                                        QStringLiteral("Examen entregado")});
    if (timedOut)
        closing.message = self->text(kAutoSubmitted);
    closing.yes = QStringLiteral("OK");
    // Cannot be dismissed: the student has to confirm the message before the page closes.
    closing.dismissable = false;

    if (!test.solo) {
        std::optional<InstructorSubmission> current;
        try {
            QCoro::Task<std::optional<InstructorSubmission>> load = store->loadMySubmission(test.testId);
            current = co_await std::move(load);
        } catch (const std::exception &e) {
            // A failed check does not stop the hand-in; the write is tried as if nothing had been
            // handed in.
            qDebug().noquote() << "exam submitted check failed: " << e.what();
        }
        if (!self)
            co_return;
        // Already handed in, from elsewhere or by an earlier write whose reply was lost: nothing
        // is written again, the student is told and the page closes.
        if (current && current->isSubmitted()) {
            self->m_handedIn = true;
            Q_EMIT self->changed();
            Dialog handedIn = closing;
            handedIn.title = self->text(timeUp);
            handedIn.message = self->text(kAutoSubmitted);
            QCoro::Task<bool> shown = self->ask(handedIn);
            co_await std::move(shown);
            if (self)
                self->closePage();
            co_return;
        }
    }

    // Carried out of the handlers as text, because the dialogs below need co_await, which C++ does
    // not allow inside a catch block.
    std::optional<QString> failure;
    try {
        // Scored once, so that each try writes the same result. An exception from the scorer is
        // treated as a failed hand-in.
        const ExamAttemptResult result =
            ExamRunnerScoring::score(self->m_answers, self->m_tasks, self->lang(), test.singleTask);
        std::exception_ptr last;
        bool written = false;
        for (int i = 0; i < ExamRunnerRules::submissionTries(timedOut, self->m_locked); ++i) {
            last = nullptr;
            try {
                QCoro::Task<void> write = store->submitAttempt(test, name, result);
                // A solo write has no time limit; the others are given up after submitLimitMs.
                if (test.solo) {
                    co_await std::move(write);
                } else {
                    try {
                        // A write given up here may still arrive. The next finish then sees it
                        // through loadMySubmission and does not hand in twice.
                        QCoro::Task<void> limited = withTimeout(std::move(write), timing().submitLimitMs);
                        co_await std::move(limited);
                    } catch (const TimeoutError &) {
                        // This text reaches the student through failureText.
                        throw std::runtime_error("Abgabe dauert zu lange (Timeout).");
                    }
                }
                written = true;
            } catch (...) {
                last = std::current_exception();
            }
            if (written)
                break;
            if (!self)
                co_return;
            // Waits one retry step after the first try, two after the second and none after the
            // third. With a single try one step still passes before the failure is shown, time in
            // which m_locked may be set and allow more.
            if (i < 2)
                co_await sleepMs((i + 1) * timing().retryStepMs);
            if (!self)
                co_return;
        }
        // last is set here, because submissionTries gives at least 1 and a round that does not
        // write stores its exception.
        if (!written)
            std::rethrow_exception(last);
        if (!self)
            co_return;
        self->m_handedIn = true;
        Q_EMIT self->changed();
        // Only an exam with a situation text is reported as an exam simulation, with its
        // percentage, and can unlock achievements.
        if (test.situationDe && !test.situationDe->trimmed().isEmpty()) {
            QCoro::Task<QList<AchievementDef>> report = AchievementTracker::onExamSimulation(result.percent);
            const QList<AchievementDef> unlocked = co_await std::move(report);
            if (self && !unlocked.isEmpty())
                AchievementToast::showMany(unlocked);
        }
        if (!self)
            co_return;
        // A solo attempt goes straight to its correction instead of the closing dialog.
        if (test.solo) {
            self->replaceWith(QStringLiteral("InstructorStudentCorrectionScreen"),
                              {{QStringLiteral("testId"), test.testId}, {QStringLiteral("solo"), true}});
            co_return;
        }
        QCoro::Task<bool> shown = self->ask(closing);
        co_await std::move(shown);
        if (self)
            self->closePage();
        co_return;
    } catch (const std::exception &e) {
        failure = failureText(e);
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    qDebug().noquote() << "InstructorExam._finish failed: " << *failure;
    if (!self)
        co_return;
    // Refused for good: trying again would only be refused again.
    if (const std::optional<LocalizedText> refusal = ExamRunnerRules::submitRefusalText(*failure)) {
        // phase() thereby goes from submitting to locked while the dialog is open.
        self->m_submitting = false;
        self->m_locked = true;
        Q_EMIT self->changed();
        Dialog refused;
        refused.title = self->text({QStringLiteral("Abgabe nicht möglich"), QStringLiteral("Cannot submit"),
                                    QStringLiteral("No se puede entregar")});
        refused.message = self->text(*refusal);
        refused.yes = QStringLiteral("OK");
        refused.dismissable = false;
        QCoro::Task<bool> shown = self->ask(refused);
        co_await std::move(shown);
        if (self)
            self->closePage();
        co_return;
    }
    // Given back for the repeat, which would otherwise return at its first check.
    self->m_submitting = false;
    if (timedOut)
        self->m_locked = true;
    Q_EMIT self->changed();
    const QString message = self->text({QStringLiteral("Abgeben fehlgeschlagen: "), QStringLiteral("Submit failed: "),
                                        QStringLiteral("Submit failed: ")})
                            + *failure;
    ToastRequest toast;
    toast.text = message;
    toast.displayMs = timing().failureSnackMs;
    ToastPresenter::show(toast);
    Dialog failed;
    failed.title = self->text(timedOut ? timeUp : LocalizedText{QStringLiteral("Abgeben"), QStringLiteral("Submit"),
                                                                QStringLiteral("Entregar")});
    failed.message = message;
    failed.yes = self->text({QStringLiteral("Abgeben"), QStringLiteral("Submit"), QStringLiteral("Entregar")});
    // Not dismissable, and the answer is not read: the way on from here is another try.
    failed.dismissable = false;
    // Cleared by hand, since the guard above does it only when this frame ends. The repeated
    // finish runs inside this frame and would be turned away.
    self->m_finishing = false;
    QCoro::Task<bool> shown = self->ask(failed);
    co_await std::move(shown);
    if (!self)
        co_return;
    // timedOut is passed on, so that texts and number of tries stay the same, and the captured
    // answers are handed in as they are. Each further failure nests one more call in the same way.
    QCoro::Task<void> again = finish(self, timedOut, true);
    co_await std::move(again);
}

// --- texts ----------------------------------------------------------------------------------

QString InstructorExamScreenModel::noTasksText() const
{
    return text({QStringLiteral("Keine Aufgaben geladen. Bitte den Test neu anlegen (Aufgaben fehlen auf dem Server)."),
                 QStringLiteral("No tasks loaded. Please recreate the test (tasks missing on the server)."),
                 QStringLiteral("No se cargaron tareas. Vuelve a crear el examen (faltan tareas en el servidor).")});
}

// The order is the precedence, as several flags can hold at once: during an automatic hand-in
// m_locked and m_submitting are both set, and "submitting" wins.
QString InstructorExamScreenModel::phase() const
{
    if (m_done)
        return QStringLiteral("done");
    if (m_redirected)
        return QStringLiteral("redirected");
    if (m_submitting)
        return QStringLiteral("submitting");
    if (m_locked)
        return QStringLiteral("locked");
    // The start time keeps this at "running" even when the ticker has been stopped.
    return m_ticker.isActive() || m_startedAt ? QStringLiteral("running") : QStringLiteral("starting");
}

// Points are shown as a share of the exam: a task with 25 points reads "25 %". An exam with a
// single task shows none.
QString InstructorExamScreenModel::pointsText() const
{
    const InstructorTaskRef *task = currentTask();
    if (!task || m_test.singleTask)
        return {};
    return QString::number(task->points) + QStringLiteral(" %");
}

QString InstructorExamScreenModel::positionText() const
{
    return QString::number(m_pageIndex + 1) + u'/' + QString::number(m_tasks.size());
}

QString InstructorExamScreenModel::forwardText() const
{
    // The comparison also holds for an empty list, where page 0 is compared with -1.
    if (m_pageIndex >= m_tasks.size() - 1)
        return text({QStringLiteral("Abgeben"), QStringLiteral("Submit"), QStringLiteral("Entregar")});
    return text({QStringLiteral("Weiter"), QStringLiteral("Next"), QStringLiteral("Siguiente")});
}

// Put together on each read. The filled mark of the current page can ask its exercise for the
// answer, so frequent reads have a cost.
QVariantList InstructorExamScreenModel::chips() const
{
    QVariantList out;
    const QString tip = text({QStringLiteral("Aufgabe "), QStringLiteral("Task "), QStringLiteral("Tarea ")});
    for (int i = 0; i < m_tasks.size(); ++i) {
        // index counts from 0 and goes back into goToPage; the visible number counts from 1, so
        // index 0 is labelled "1" unless the exam has action steps.
        out << QVariantMap{{QStringLiteral("index"), i},
                           {QStringLiteral("label"), m_actionSteps ? ExamRunnerRules::actionStepChipLabel(m_tasks[i], i)
                                                                   : QString::number(i + 1)},
                           {QStringLiteral("tooltip"), QString(tip + QString::number(i + 1))},
                           {QStringLiteral("current"), i == m_pageIndex},
                           {QStringLiteral("filled"), pageFilled(i)}};
    }
    return out;
}

QString InstructorExamScreenModel::situationText() const
{
    if (!m_actionSteps || !m_test.situationDe)
        return {};
    return m_test.situationDe->trimmed();
}

QString InstructorExamScreenModel::pageKind() const
{
    // The page layout is chosen by these names, so a renamed one has to change there too. Without
    // a default branch, compilers can warn about a kind that was added but not named here.
    switch (kindAt(m_pageIndex)) {
    case PageKind::Embedded: return QStringLiteral("embedded");
    case PageKind::Choice: return QStringLiteral("choice");
    case PageKind::FreeText: return QStringLiteral("freeText");
    case PageKind::Sql: return QStringLiteral("sql");
    case PageKind::Command: return QStringLiteral("command");
    case PageKind::GeneratedFallback: return QStringLiteral("generatedFallback");
    case PageKind::ProgrammingFallback: return QStringLiteral("programmingFallback");
    case PageKind::DeskCheckFallback: return QStringLiteral("deskCheckFallback");
    case PageKind::DiagramFallback: return QStringLiteral("diagramFallback");
    }
    return {};
}

QString InstructorExamScreenModel::introText() const
{
    const InstructorTaskRef *task = currentTask();
    if (!task || !m_actionSteps)
        return {};
    return task->content().hsIntro.trimmed();
}

QString InstructorExamScreenModel::taskTitle() const
{
    const InstructorTaskRef *task = currentTask();
    return task ? task->title : QString();
}

QString InstructorExamScreenModel::taskGroup() const
{
    const InstructorTaskRef *task = currentTask();
    return task ? task->group : QString();
}

QString InstructorExamScreenModel::question() const
{
    const InstructorTaskRef *task = currentTask();
    if (!task)
        return {};
    switch (kindAt(m_pageIndex)) {
    case PageKind::Choice:
    case PageKind::FreeText: return ExamRunnerRules::questionOf(*task);
    case PageKind::Sql:
        // An id that the catalogue does not know gives an empty question.
        for (const SqlTask &t : SqlCatalog::all()) {
            if (t.id == task->id)
                return t.prompt;
        }
        return {};
    case PageKind::Command: {
        const QString prompt = task->content().prompt;
        // A blank prompt is replaced by the title, so that the page still says which task it is.
        return prompt.trimmed().isEmpty() ? task->title : prompt;
    }
    case PageKind::ProgrammingFallback: {
        // The catalogue's description comes first; the one stored with the task stands in when the
        // catalogue has no entry.
        if (const auto found = ProgrammingCatalog::byTaskId(task->id, toVariantMap(task->snapshot())))
            return found->description;
        return task->content().description.value_or(QString());
    }
    default: return {};
    }
}

QString InstructorExamScreenModel::promptCard() const
{
    const InstructorTaskRef *task = currentTask();
    const PageKind kind = kindAt(m_pageIndex);
    // For these two fallbacks question() returns nothing, so the prompt does not appear twice.
    if (!task || (kind != PageKind::GeneratedFallback && kind != PageKind::DiagramFallback))
        return {};
    return task->content().prompt.trimmed();
}

QString InstructorExamScreenModel::errorText() const
{
    switch (kindAt(m_pageIndex)) {
    case PageKind::Choice:
        // A choice page without options cannot be answered, so it says why instead of showing an
        // empty list.
        return options().isEmpty() ? QStringLiteral("Keine Antwortoptionen geladen.") : QString();
    case PageKind::ProgrammingFallback:
        return QStringLiteral("Programmier-Editor konnte nicht geladen werden. Bitte Simulation neu starten.");
    case PageKind::DiagramFallback:
        return QStringLiteral("Diagramm-Editor konnte nicht geladen werden. Bitte App aktualisieren und Test neu anlegen.");
    default: return {};
    }
}

QVariantList InstructorExamScreenModel::options() const
{
    QVariantList out;
    const InstructorTaskRef *task = currentTask();
    if (!task || !ExamRunnerRules::isChoice(*task))
        return out;
    const QStringList options = ExamRunnerRules::choiceOptions(*task);
    // The index is the number that capture stores as the answer, so a display in another order
    // must still pass it along unchanged.
    for (int i = 0; i < options.size(); ++i)
        out << QVariantMap{{QStringLiteral("index"), i}, {QStringLiteral("text"), options[i]}};
    return out;
}

// The programming and diagram fallbacks have no field: errorText explains there that the editor is
// missing.
bool InstructorExamScreenModel::fieldShown() const
{
    switch (kindAt(m_pageIndex)) {
    case PageKind::FreeText:
    case PageKind::Sql:
    case PageKind::Command:
    case PageKind::GeneratedFallback:
    case PageKind::DeskCheckFallback: return true;
    default: return false;
    }
}

QString InstructorExamScreenModel::fieldHint() const
{
    switch (kindAt(m_pageIndex)) {
    case PageKind::Sql: return QStringLiteral("SELECT …");
    case PageKind::Command: return text({QStringLiteral("Befehle"), QStringLiteral("Commands"), QStringLiteral("Comandos")});
    case PageKind::DeskCheckFallback:
        return text({QStringLiteral("Eine Antwort pro Zeile"), QStringLiteral("One answer per line"),
                     QStringLiteral("Una respuesta por línea")});
    default: return text({QStringLiteral("Antwort"), QStringLiteral("Answer"), QStringLiteral("Respuesta")});
    }
}

// Has to stay at or below fieldMaxLines for each kind: SQL 6 to 12 lines, desk check 4 to 12,
// generated fallback 2 to 6, the others 3 to 8.
int InstructorExamScreenModel::fieldMinLines() const
{
    switch (kindAt(m_pageIndex)) {
    case PageKind::Sql: return 6;
    case PageKind::GeneratedFallback: return 2;
    case PageKind::DeskCheckFallback: return 4;
    default: return 3;
    }
}

int InstructorExamScreenModel::fieldMaxLines() const
{
    switch (kindAt(m_pageIndex)) {
    case PageKind::Sql:
    case PageKind::DeskCheckFallback: return 12;
    case PageKind::GeneratedFallback: return 6;
    default: return 8;
    }
}

bool InstructorExamScreenModel::fieldMonospace() const
{
    const PageKind kind = kindAt(m_pageIndex);
    return kind == PageKind::Sql || kind == PageKind::Command;
}

#pragma GCC diagnostic pop
