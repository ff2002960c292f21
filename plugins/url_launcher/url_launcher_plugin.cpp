/*
 * Publishes a service that opens links through the desktop, limited to a short list of URL
 * schemes.
 */
#include "plugins/url_launcher/url_launcher_plugin.h"

#include "engine/plugin_registry.h"
#include "engine/services/url_launcher.h"

#include <QDesktopServices>

namespace {

class DesktopUrlLauncher final : public veltaro::engine::UrlLauncher {
public:
    bool canLaunch(const QUrl &url) const override
    {
        // Web pages and mail only: a data-supplied URL must not start local programs.
        const QString scheme = url.scheme().toLower();
        // An allow list: file links and URLs without a scheme fail here.
        return url.isValid() && (scheme == u"https" || scheme == u"http" || scheme == u"mailto");
    }

    bool launch(const QUrl &url) override
    {
        // Checks again itself, so a caller that skips canLaunch gets the same limit.
        return canLaunch(url) && QDesktopServices::openUrl(url);
    }
};

} // namespace

void UrlLauncherPluginRegisterWithRegistrar(veltaro::engine::PluginRegistrar *registrar)
{
    registrar->publish<veltaro::engine::UrlLauncher>(std::make_shared<DesktopUrlLauncher>());
}
