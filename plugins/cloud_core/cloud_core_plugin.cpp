#include "plugins/cloud_core/cloud_core_plugin.h"

#include "engine/plugin_registry.h"
#include "plugins/cloud_remote/remote_services.h"
#include "plugins/cloud_core/local_functions.h"

void FirebaseCorePluginCApiRegisterWithRegistrar(veltaro::engine::PluginRegistrar *registrar)
{
    using namespace veltaro::cloud;
    // With a classroom server configured, every client service talks to it instead.
    if (auto server = remote::RemoteConnection::configured()) {
        registrar->publish<Functions>(std::make_shared<remote::RemoteFunctions>(server));
        return;
    }
    registrar->publish<Functions>(std::make_shared<local::LocalFunctions>(local::LocalBackend::defaultInstance()));
}
