#pragma once

namespace veltaro::engine {
class PluginRegistrar;
}

// Cloud document store plug-in.
void CloudFirestorePluginCApiRegisterWithRegistrar(veltaro::engine::PluginRegistrar *registrar);
