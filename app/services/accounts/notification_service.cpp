/*
 * Keeps the user's yes or no to push notifications. The local preference is written first and is
 * the one read back; the cloud copy follows only for a signed-in user. A "no" ends in the private
 * token step, which merely raises a counter shared by the whole process.
 */
#include "services/accounts/notification_service.h"

#include "services/cloud/cloud_auth.h"
#include "services/cloud/cloud_store.h"
#include "services/preferences.h"
#include "utils/debug_log.h"

#include <stdexcept>

namespace {
// Returning a reference lets _clearToken raise the same counter that clearedTokenCount reads.
int &clearedTokens()
{
    static int count = 0;
    return count;
}
} // namespace

NotificationService &NotificationService::instance()
{
    return AppSingleton<NotificationService>::instance();
}

QCoro::Task<void> NotificationService::initialize()
{
    co_return;
}

QCoro::Task<void> NotificationService::syncTokenForCurrentUser()
{
    co_return;
}

QCoro::Task<void> NotificationService::clearToken()
{
    co_return;
}

QCoro::Task<void> NotificationService::_clearToken()
{
    ++clearedTokens();
    co_return;
}

int NotificationService::clearedTokenCount()
{
    return clearedTokens();
}

bool NotificationService::isOptedIn()
{
    return storedChoice().value_or(false);
}

std::optional<bool> NotificationService::storedChoice()
{
    return Preferences::instance().getBool(QLatin1String(kOptInKey));
}

QCoro::Task<void> NotificationService::setOptIn(bool optIn)
{
    // Comes first, so a failed local write throws before the cloud copy or the token counter is
    // touched.
    if (!Preferences::instance().setBool(QLatin1String(kOptInKey), optIn))
        throw std::runtime_error("Die Einstellung konnte nicht gespeichert werden");
    if (const auto uid = CloudAuth::instance().uid()) {
        try {
            const veltaro::cloud::Map field{{QStringLiteral("notificationOptIn"), optIn}};
            co_await CloudStore::instance().merge(QStringLiteral("users/") + *uid, field);
        } catch (const std::exception &e) {
            // The local answer counts.
            logComponent(QStringLiteral("NotificationService"), QString::fromUtf8(e.what()));
        }
    }
    // Also reached after a failed cloud write, since the catch above swallows it.
    if (!optIn)
        co_await _clearToken();
}
