#pragma once

namespace veltaro::engine {
class PluginRegistrar;
}

// URL launcher plug-in: opens web pages in the system browser.
void UrlLauncherPluginRegisterWithRegistrar(veltaro::engine::PluginRegistrar *registrar);
