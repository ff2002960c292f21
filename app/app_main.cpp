#include "app_startup.h"
#include "engine/app_host.h"
#include "platform/app_services.h"
#include "utils/run_detached.h"
#include "widgets/keyboard_activation.h"
#include "widgets/text_input_guard.h"

// The application library's entry point, called once by the engine. The start-up runs on
// as the event loop turns; the interface starts at its end.
extern "C" Q_DECL_EXPORT int veltaro_app_main(veltaro::engine::AppHost *host)
{
    AppServices::attach(host);
    KeyboardActivation::install();
    TextInputGuard::install();
    runDetached(AppStartup::run(host), QStringLiteral("AppStartup"));
    return 0;
}
