#pragma once

namespace veltaro::engine {
class PluginRegistrar;
}

// SQLite plug-in: names the native SQLite library the application loads.
void SqliteLibraryPluginRegisterWithRegistrar(veltaro::engine::PluginRegistrar *registrar);
