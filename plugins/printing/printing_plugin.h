#pragma once

namespace veltaro::engine {
class PluginRegistrar;
}

// Printing plug-in: hands finished PDF documents to the system viewer.
void PrintingPluginRegisterWithRegistrar(veltaro::engine::PluginRegistrar *registrar);
