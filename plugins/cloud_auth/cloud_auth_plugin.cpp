#include "plugins/cloud_auth/cloud_auth_plugin.h"

#include "engine/plugin_registry.h"
#include "plugins/cloud_auth/local_auth.h"

void FirebaseAuthPluginCApiRegisterWithRegistrar(veltaro::engine::PluginRegistrar *registrar)
{
    using namespace veltaro::cloud;
    registrar->publish<AuthService>(std::make_shared<local::LocalAuth>(local::LocalBackend::defaultInstance()));
}
