#pragma once

#include "utils/app_singleton.h"

// The application's handle on the callable cloud functions. Installed like CloudStore.
//
//   cloud::Functions::Reply r = co_await CloudFunctions::instance().call(
//       "startInstructorAttempt", body, token);   // r.status >= 400: refused, r.body says why

#include "engine/services/cloud_functions.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace cloud = veltaro::cloud;

class CloudFunctions {
public:
    static CloudFunctions &instance();
    friend class AppSingleton<CloudFunctions>;
    // Back to a fresh start in place (tests; resetAllForTests() calls it).
    void resetState();
    static void install(std::shared_ptr<cloud::Functions> functions);
    static bool isInstalled();

    QCoro::Task<cloud::Functions::Reply> call(const QString &name, const QByteArray &jsonBody, const QString &bearerToken);

private:
    CloudFunctions() = default;
};
