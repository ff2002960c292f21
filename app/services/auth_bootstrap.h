#pragma once

#include "services/cloud/cloud_auth.h"

#include <QCoro/QCoroTask>

#include <optional>

// Waits at start-up for the sign-in restored from the last session.
class AuthBootstrap {
public:
    // The signed-in user, or none; never throws.
    static QCoro::Task<std::optional<cloud::User>> waitForInitialAuthState();
};
