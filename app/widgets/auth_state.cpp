/*
 * Seeds a user id from the current sign-in, then replaces it on events of the sign-in stream,
 * telling QML each time.
 */
#include "auth_state.h"

#include "services/cloud/cloud_auth.h"

#include <QPointer>

AuthStateModel::AuthStateModel(QObject *parent) : QObject(parent)
{
    if (const auto uid = CloudAuth::instance().uid())
        m_uid = *uid;
    // A callback that runs after the model is gone finds null here and does nothing.
    QPointer<AuthStateModel> self(this);
    m_subscription = CloudAuth::instance().onStateChanged([self](const std::optional<cloud::User> &user) {
        if (!self)
            return;
        self->m_known = true;
        self->m_uid = user ? user->uid : QString();
        Q_EMIT self->changed();
        Q_EMIT self->stateEvent();
    });
}

AuthStateModel::~AuthStateModel() = default;
