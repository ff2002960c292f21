#include "plugins/web_sign_in/web_sign_in_plugin.h"

#include "engine/plugin_registry.h"

// The registrar records the plug-in in its place of the registration order; its services
// are published here once they exist.
void WebSignInPluginRegisterWithRegistrar(veltaro::engine::PluginRegistrar *registrar)
{
    Q_UNUSED(registrar);
}
