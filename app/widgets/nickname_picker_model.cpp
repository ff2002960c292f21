/*
 * Turns a typed base into a free nickname without blocking the interface. submit checks the text,
 * marks the model busy and starts a detached coroutine, whose callback clears busy and ends in
 * either a failure text or picked. A listener on the sign-in state, held as long as the model
 * lives, emits signedOut when the user is gone.
 */
#include "nickname_picker_model.h"

#include "widgets/account_dialogs.h"
#include "services/accounts/nickname_service.h"
#include "services/cloud/cloud_auth.h"
#include "utils/debug_log.h"
#include "utils/run_detached.h"

#include <QCoro/QCoroTask>
#include <QPointer>

namespace {
QCoro::Task<void> findFree(QPointer<NicknamePickerModel> self, QString base,
                           std::function<void(std::optional<QString>)> done)
{
    std::optional<QString> nickname;
    try {
        // An exception leaves nickname empty, so done treats an error and a missing result alike.
        nickname = co_await nickname_detail::_uniqueForBase(base);
    } catch (const std::exception &e) {
        logComponent(QStringLiteral("NicknamePicker"), QString::fromUtf8(e.what()));
    }
    // The model can be destroyed during the wait, and done uses its own pointer unchecked, so this
    // test must stay before the call.
    if (self)
        done(nickname);
}
} // namespace

NicknamePickerModel::NicknamePickerModel(QObject *parent) : QObject(parent)
{
    QPointer<NicknamePickerModel> self(this);
    m_subscription = CloudAuth::instance().onStateChanged([self](const std::optional<cloud::User> &user) {
        if (self && !user)
            Q_EMIT self->signedOut();
    });
}

NicknamePickerModel::~NicknamePickerModel() = default;

bool NicknamePickerModel::hasUser() const
{
    return CloudAuth::instance().currentUser().has_value();
}

void NicknamePickerModel::edited()
{
    if (m_baseError) {
        m_baseError = false;
        Q_EMIT changed();
    }
}

void NicknamePickerModel::submit(const QString &text)
{
    if (m_busy)
        return;
    const auto base = sanitizeNicknameBase(text);
    if (!base) {
        m_baseError = true;
        Q_EMIT changed();
        return;
    }
    m_baseError = false;
    m_busy = true;
    m_failure.clear();
    Q_EMIT changed();
    QPointer<NicknamePickerModel> self(this);
    std::function<void(std::optional<QString>)> done = [self](std::optional<QString> nickname) {
        self->m_busy = false;
        if (!nickname)
            self->m_failure = chooseAccountText(
                {QStringLiteral("Spielername konnte nicht geprüft werden. Bitte erneut versuchen."),
                 QStringLiteral("Could not check the player name. Please try again."),
                 QStringLiteral("No se pudo comprobar el nombre de jugador. Inténtalo de nuevo.")});
        // busy is already false when picked arrives, so a handler may submit again.
        Q_EMIT self->changed();
        if (nickname)
            Q_EMIT self->picked(*nickname);
    };
    runDetached(findFree(self, *base, std::move(done)), QStringLiteral("NicknamePicker"));
}
