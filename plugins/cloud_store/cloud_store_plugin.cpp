#include "plugins/cloud_store/cloud_store_plugin.h"

#include "engine/plugin_registry.h"

// The registrar records the plug-in in its place of the registration order; its services
// are published here once they exist.
void CloudFirestorePluginCApiRegisterWithRegistrar(veltaro::engine::PluginRegistrar *registrar)
{
    Q_UNUSED(registrar);
}
