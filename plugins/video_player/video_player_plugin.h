#pragma once

namespace veltaro::engine {
class PluginRegistrar;
}

// Video player plug-in; no part of the application uses it.
void VideoPlayerPluginRegisterWithRegistrar(veltaro::engine::PluginRegistrar *registrar);
