/*
 * Holds the table of plug-ins and runs it against an engine's registry: for each entry the
 * registry gives a registrar for the name, and the entry's function receives it.
 */
#include "host/plugin_registration.h"

#include "engine/plugin_registry.h"
#include "plugins/cloud_auth/cloud_auth_plugin.h"
#include "plugins/cloud_core/cloud_core_plugin.h"
#include "plugins/cloud_store/cloud_store_plugin.h"
#include "plugins/printing/printing_plugin.h"
#include "plugins/sqlite_library/sqlite_library_plugin.h"
#include "plugins/url_launcher/url_launcher_plugin.h"
#include "plugins/video_player/video_player_plugin.h"
#include "plugins/web_sign_in/web_sign_in_plugin.h"

namespace veltaro::host {

const std::array<NativePlugin, 8> &nativePlugins()
{
    // One static array serves every call, so the returned reference stays valid. Its size is part
    // of the type: a ninth row needs a new count here, in the return type and in the header. With
    // a row fewer, the last entry would be null and registerNativePlugins() would call a null
    // function.
    static const std::array<NativePlugin, 8> plugins{{
        {"CloudFirestorePluginCApi", &CloudFirestorePluginCApiRegisterWithRegistrar},
        {"WebSignInPlugin", &WebSignInPluginRegisterWithRegistrar},
        {"FirebaseAuthPluginCApi", &FirebaseAuthPluginCApiRegisterWithRegistrar},
        {"FirebaseCorePluginCApi", &FirebaseCorePluginCApiRegisterWithRegistrar},
        {"PrintingPlugin", &PrintingPluginRegisterWithRegistrar},
        {"SqliteLibraryPlugin", &SqliteLibraryPluginRegisterWithRegistrar},
        {"UrlLauncherPlugin", &UrlLauncherPluginRegisterWithRegistrar},
        {"VideoPlayerPlugin", &VideoPlayerPluginRegisterWithRegistrar},
    }};
    return plugins;
}

void registerNativePlugins(engine::PluginRegistry &registry)
{
    for (const NativePlugin &p : nativePlugins())
        p.registerWithRegistrar(registry.registrarForPlugin(QString::fromLatin1(p.registrarName)));
}

} // namespace veltaro::host
