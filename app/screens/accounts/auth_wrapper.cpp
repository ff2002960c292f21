/*
 * Turns each reported sign-in state into the view to show: signed out gives Home, signed in gives
 * Home or OptIn, depending on whether a notification answer is stored.
 */
#include "auth_wrapper.h"

#include "screen_registry.h"
#include "services/accounts/notification_service.h"
#include "services/cloud/cloud_auth.h"
#include "utils/debug_log.h"

#include <QPointer>

VELTARO_REGISTER_SCREEN(AuthWrapper, "screens/accounts/AuthWrapper.qml");

AuthWrapperModel::AuthWrapperModel(QObject *parent) : QObject(parent)
{
    // The callback holds a guarded pointer, so a report that arrives after the model is destroyed
    // does nothing.
    QPointer<AuthWrapperModel> self(this);
    m_subscription = CloudAuth::instance().onStateChanged([self](const std::optional<cloud::User> &user) {
        if (self)
            self->decide(user.has_value());
    });
}

AuthWrapperModel::~AuthWrapperModel() = default;

QUrl AuthWrapperModel::homeScreenUrl() const
{
    return ScreenRegistry::urlOf(QStringLiteral("HomeScreen")).value_or(QUrl());
}

std::optional<bool> AuthWrapperModel::_checkNotificationOptIn()
{
    try {
        return NotificationService::storedChoice();
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("Fehler beim Prüfen des Opt-in Status: ") + QString::fromUtf8(e.what());
        return std::nullopt;
    }
}

void AuthWrapperModel::decide(bool signedIn)
{
    m_signedIn = signedIn;
    View next = Home;
    if (signedIn) {
        // Started without waiting; it has no effect here.
        NotificationService::instance().syncTokenForCurrentUser();
        // Asks whether an answer exists, not which one: a stored false still leads to Home, while
        // a failed read leads to OptIn.
        if (!_checkNotificationOptIn())
            next = OptIn;
    }
    if (next != m_view) {
        m_view = next;
        Q_EMIT changed();
    }
}

void AuthWrapperModel::recheck()
{
    // Before the first report m_signedIn is just its default, and deciding from it would leave
    // Waiting too early.
    if (m_view != Waiting)
        decide(m_signedIn);
}
