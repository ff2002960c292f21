#pragma once

#include <QCoro/QCoroTask>
#include <QString>

namespace veltaro::engine {
class AppHost;
}

// The start-up sequence: cloud connection with its time-outs, the question catalogue, then
// the root frame (or the start-up error page).
class AppStartup {
public:
    static constexpr int kStoreTimeoutMs = 5000;
    static constexpr int kNotificationTimeoutMs = 8000;
    static constexpr int kAuthTimeoutMs = 12000;

    static QCoro::Task<void> run(veltaro::engine::AppHost *host);

    // Runs the cloud steps; true when all of them succeeded.
    static QCoro::Task<bool> connectCloud();

    // The two German lines of the error page.
    static QString cloudErrorText();
    static QString catalogueErrorText();
};
