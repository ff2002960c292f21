/*
 * Picks the AuthService at registration time, so a server connection configured later does not
 * change what this call published.
 */
#include "plugins/cloud_auth/cloud_auth_plugin.h"

#include "engine/plugin_registry.h"
#include "plugins/cloud_remote/remote_services.h"
#include "plugins/cloud_auth/local_auth.h"

void FirebaseAuthPluginCApiRegisterWithRegistrar(veltaro::engine::PluginRegistrar *registrar)
{
    using namespace veltaro::cloud;
    // With a classroom server configured, every client service talks to it instead.
    if (auto server = remote::RemoteConnection::configured()) {
        registrar->publish<AuthService>(std::make_shared<remote::RemoteAuth>(server));
        return;
    }
    // Reached only when configured() gave no connection, so each call publishes exactly one
    // AuthService.
    registrar->publish<AuthService>(std::make_shared<local::LocalAuth>(local::LocalBackend::defaultInstance()));
}
