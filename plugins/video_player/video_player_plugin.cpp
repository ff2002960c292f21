#include "plugins/video_player/video_player_plugin.h"

#include "engine/plugin_registry.h"

// The registrar records the plug-in in its place of the registration order; its services
// are published here once they exist.
void VideoPlayerPluginRegisterWithRegistrar(veltaro::engine::PluginRegistrar *registrar)
{
    Q_UNUSED(registrar);
}
