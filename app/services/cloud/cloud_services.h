#pragma once

// Wires the cloud clients to the services the plug-ins published, and starts them.
//
//   CloudServices::installFromRegistry(*AppServices::plugins());   // once at start-up
//   co_await CloudServices::start();   // opens the store and restores the sign-in

#include <QCoro/QCoroTask>

namespace veltaro::engine {
class PluginRegistry;
}

namespace CloudServices {

// Installs the store, the sign-in, the web-view flow and the functions found in the registry;
// a service that is missing leaves its client uninstalled.
void installFromRegistry(const veltaro::engine::PluginRegistry &registry);

// Starts the store and the sign-in with the app data folder. Fails with the store's error
// (for example a damaged database file).
QCoro::Task<void> start();

// Uninstalls every client (tests).
void reset();

} // namespace CloudServices
