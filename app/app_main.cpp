#include "engine/app_host.h"
#include "platform/app_services.h"

// The application library's entry point, called once by the engine.
extern "C" Q_DECL_EXPORT int veltaro_app_main(veltaro::engine::AppHost *host)
{
    AppServices::attach(host);
    host->runApp(AppServices::rootFrameUrl());
    return 0;
}
