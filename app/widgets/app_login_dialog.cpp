/*
 * finishSignIn starts one detached coroutine that runs the steps after a sign-in strictly one
 * after another. The nickname, the notification token and the four stores are required: the first
 * failure among them ends the run with a message and lets the user try again. The opener's own
 * state comes afterwards and is optional, so failures there are only logged. The model and both
 * items are held through QPointers, since any of them may disappear while a step is waiting.
 */
#include "app_login_dialog.h"

#include "engine/services/cloud_server.h"
#include "engine/services/cloud_value.h"

#include "widgets/account_dialogs.h"
#include "services/accounts/auth_service.h"
#include "services/accounts/notification_service.h"
#include "services/achievements/achievement_store.h"
#include "services/beruf_filter_store.h"
#include "services/exam_prep_selection.h"
#include "services/exercise_score_store.h"
#include "services/player_xp_store.h"
#include "services/social/friend_list.h"
#include "services/task_progress_store.h"
#include "utils/debug_log.h"
#include "utils/run_detached.h"

#include <QCoro/QCoroTask>

namespace {

template <class Store>
QCoro::Task<void> loadAndSync(Store &store)
{
    // Syncing starts only once loading has completed; an exception from either call ends the pair
    // and reaches the caller.
    co_await store.ensureLoaded();
    co_await store.syncWithCloud();
}

// Each step of the opener's state on its own: a failure skips only that step.
template <class Step>
QCoro::Task<void> guarded(Step step)
{
    // The step was taken by value, so the callable lives in this coroutine's frame until the
    // awaited task is done.
    try {
        co_await step();
    } catch (const std::exception &e) {
        logComponent(QStringLiteral("Login"), QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> finishTask(QPointer<AppLoginDialogModel> self, QPointer<QQuickItem> dialogItem,
                             QPointer<QQuickItem> opener)
{
    QString nickname;
    try {
        nickname = co_await ensureNicknameForCurrentUser(dialogItem);
        co_await NotificationService::instance().syncTokenForCurrentUser();
        co_await loadAndSync(PlayerXpStore::instance());
        co_await loadAndSync(AchievementStore::instance());
        co_await loadAndSync(ExerciseScoreStore::instance());
        co_await loadAndSync(TaskProgressStore::instance());
    } catch (...) {
        // Has to be read inside the handler, where the current exception is still set. Steps that
        // already succeeded are not undone: if the achievements fail, the XP store stays synced
        // and the two later stores are not touched.
        const QString message = AuthService::friendlyLocalError(std::current_exception());
        if (self) {
            self->showError(message);
            self->setFinishing(false);
        }
        co_return;
    }
    // Checked only now, after the waits, because the opener may have been closed meanwhile. A
    // hidden opener skips these steps, but the sign-in still counts as finished.
    if (isShown(opener)) {
        std::function<QCoro::Task<void>()> examPrep = [] { return ExamPrepSelection::instance().syncWithCloud(); };
        co_await guarded(std::move(examPrep));
        std::function<QCoro::Task<void>()> beruf = [] { return BerufFilterStore::instance().syncWithCloud(); };
        co_await guarded(std::move(beruf));
        FriendList::instance()->setNickname(nickname);
    }
    // Success leaves finishing set; only the failure path above clears it.
    if (self)
        Q_EMIT self->finished();
}

} // namespace

AppLoginDialogModel::AppLoginDialogModel(QObject *parent) : QObject(parent) {}

// The answer is worked out on the first call and kept for the whole run, which is what lets the
// property be CONSTANT.
bool AppLoginDialogModel::profileOnServer()
{
    // The server this run uses; a saved change applies from the next start.
    static const bool onServer = [] {
        try {
            return veltaro::cloud::ServerAddress::configured(veltaro::cloud::ServerAddress::defaultConfigDir()).has_value();
        } catch (const veltaro::cloud::CloudError &) {
            return false;  // a malformed entry is not used
        }
    }();
    return onServer;
}

void AppLoginDialogModel::setOpener(QQuickItem *item)
{
    if (m_opener != item) {
        m_opener = item;
        Q_EMIT changed();
    }
}

void AppLoginDialogModel::setDialogItem(QQuickItem *item)
{
    if (m_dialogItem != item) {
        m_dialogItem = item;
        Q_EMIT changed();
    }
}

void AppLoginDialogModel::setFinishing(bool finishing)
{
    if (m_finishing != finishing) {
        m_finishing = finishing;
        Q_EMIT changed();
    }
}

void AppLoginDialogModel::finishSignIn()
{
    if (m_finishing)
        return;
    // Set before the coroutine is created, because it runs at once up to its first suspension. A
    // failure that early clears the flag again; setting it afterwards would leave it stuck and
    // block further attempts.
    setFinishing(true);
    runDetached(finishTask(this, m_dialogItem, m_opener), QStringLiteral("AppLoginDialog"));
}

void AppLoginDialogModel::showError(const QString &message)
{
    // Only on the page that opened the dialog, and only while it is shown.
    if (isShown(m_opener))
        showAccountToast(m_opener, message, true);
}
