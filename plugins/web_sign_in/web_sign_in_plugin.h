#pragma once

namespace veltaro::engine {
class PluginRegistrar;
}

// Web-view sign-in plug-in for Google and Apple credentials.
void WebSignInPluginRegisterWithRegistrar(veltaro::engine::PluginRegistrar *registrar);
