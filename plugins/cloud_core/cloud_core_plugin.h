#pragma once

namespace veltaro::engine {
class PluginRegistrar;
}

// Cloud client core plug-in (app initialisation).
void FirebaseCorePluginCApiRegisterWithRegistrar(veltaro::engine::PluginRegistrar *registrar);
