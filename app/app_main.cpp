#include "app_startup.h"
#include "engine/app_host.h"
#include "platform/app_services.h"

#include <vector>

// The application library's entry point, called once by the engine. The start-up runs on
// as the event loop turns; the interface starts at its end.
extern "C" Q_DECL_EXPORT int veltaro_app_main(veltaro::engine::AppHost *host)
{
    AppServices::attach(host);
    // Kept alive until the process ends; one per engine start (tests start several).
    static std::vector<QCoro::Task<void>> startups;
    startups.push_back(AppStartup::run(host));
    return 0;
}
