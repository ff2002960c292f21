/*
 * Publishes, as the web sign-in service, a flow that ends at once without yielding any tokens.
 */
#include "plugins/web_sign_in/web_sign_in_plugin.h"

#include "engine/plugin_registry.h"
#include "plugins/web_sign_in/no_web_view_flow.h"

void WebSignInPluginRegisterWithRegistrar(veltaro::engine::PluginRegistrar *registrar)
{
    registrar->publish<veltaro::cloud::WebSignInFlow>(std::make_shared<veltaro::cloud::local::NoWebViewFlow>());
}
