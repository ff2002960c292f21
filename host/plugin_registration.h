#pragma once

#include <array>

namespace veltaro::engine {
class PluginRegistrar;
class PluginRegistry;
} // namespace veltaro::engine

namespace veltaro::host {

struct NativePlugin {
    const char *registrarName;
    void (*registerWithRegistrar)(engine::PluginRegistrar *);
};

// The native plug-ins in their fixed registration order.
const std::array<NativePlugin, 8> &nativePlugins();

void registerNativePlugins(engine::PluginRegistry &registry);

} // namespace veltaro::host
