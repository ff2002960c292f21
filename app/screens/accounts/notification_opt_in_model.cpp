/*
 * Stores the yes or no answer to the notification question and then moves on to the quiz home.
 * Both buttons share one path: answer() sets the busy flag and starts storeAnswer() detached,
 * which awaits the write and reports through a callback that clears the flag. After an error a
 * toast appears and the screen stays, so the user can answer again.
 */
#include "notification_opt_in_model.h"

#include "app_navigator.h"
#include "screen_registry.h"
#include "widgets/account_dialogs.h"
#include "services/accounts/notification_service.h"
#include "services/external_links.h"
#include "utils/run_detached.h"

#include <QCoro/QCoroTask>
#include <QPointer>

VELTARO_REGISTER_SCREEN(NotificationOptInScreen, "screens/accounts/NotificationOptInScreen.qml");

namespace {
QCoro::Task<void> storeAnswer(bool optIn, std::function<void(QString)> done)
{
    QString error;
    try {
        co_await NotificationService::setOptIn(optIn);
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
        if (error.isEmpty())
            error = QStringLiteral("?");
    }
    done(error);
}
} // namespace

NotificationOptInModel::NotificationOptInModel(QObject *parent) : QObject(parent) {}

QString NotificationOptInModel::privacyAddress() const
{
    return ExternalLinks::privacyPolicy().toString();
}

void NotificationOptInModel::enable()
{
    answer(true);
}

void NotificationOptInModel::later()
{
    answer(false);
}

void NotificationOptInModel::answer(bool optIn)
{
    // An answer given while another is still being written is dropped, so two writes from this
    // screen never overlap.
    if (m_busy)
        return;
    m_busy = true;
    Q_EMIT changed();
    QPointer<NotificationOptInModel> self(this);
    std::function<void(QString)> done = [self, optIn](QString error) {
        // The screen may have closed during the write; the answer is handled by then, and neither
        // a toast nor navigation should follow.
        if (!self)
            return;
        self->m_busy = false;
        Q_EMIT self->changed();
        if (!error.isEmpty()) {
            const QString lead = optIn ? chooseAccountText({QStringLiteral("Fehler beim Aktivieren: "),
                                                            QStringLiteral("Error enabling: "),
                                                            QStringLiteral("Error al activar: ")})
                                       : chooseAccountText({QStringLiteral("Fehler beim Deaktivieren: "),
                                                            QStringLiteral("Error disabling: "),
                                                            QStringLiteral("Error al desactivar: ")});
            showAccountToast({}, lead + QStringLiteral("Exception: ") + error, true);
            return;
        }
        if (!AppNavigator::instance()->replace(QStringLiteral("HomeScreen")))
            Q_EMIT self->answered();
    };
    runDetached(storeAnswer(optIn, std::move(done)), QStringLiteral("NotificationOptIn"));
}
