#pragma once

#include "utils/app_singleton.h"

// The user's answer to the push-notification question, kept in the preference
// "notification_opt_in" and mirrored into users/<uid>.notificationOptIn. No push service is
// connected: the token steps complete at once and do nothing.

#include <QCoro/QCoroTask>

#include <optional>

class NotificationService {
public:
    static constexpr const char *kOptInKey = "notification_opt_in";

    static NotificationService &instance();
    friend class AppSingleton<NotificationService>;

    QCoro::Task<void> initialize();
    QCoro::Task<void> syncTokenForCurrentUser();

    static QCoro::Task<void> clearToken();
    // False when stored false and when the user was not asked yet.
    static bool isOptedIn();
    // The stored answer; nothing when the user was not asked yet.
    static std::optional<bool> storedChoice();
    // Stores the answer locally (a failure is thrown), then in the user document when someone
    // is signed in (a failure there is ignored); a "no" removes the push token.
    static QCoro::Task<void> setOptIn(bool optIn);

    // How often the token removal ran (tests).
    static int clearedTokenCount();

private:
    NotificationService() = default;
    static QCoro::Task<void> _clearToken();
};
