#include "plugins/cloud_core/cloud_core_plugin.h"

#include "engine/plugin_registry.h"
#include "plugins/cloud_core/local_functions.h"

void FirebaseCorePluginCApiRegisterWithRegistrar(veltaro::engine::PluginRegistrar *registrar)
{
    using namespace veltaro::cloud;
    registrar->publish<Functions>(std::make_shared<local::LocalFunctions>(local::LocalBackend::defaultInstance()));
}
