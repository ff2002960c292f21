#pragma once

#include <QUrl>

namespace veltaro::engine {

// Opens a web page in the system browser.
class UrlLauncher {
public:
    static constexpr const char *kServiceName = "UrlLauncher";
    virtual ~UrlLauncher() = default;
    virtual bool canLaunch(const QUrl &url) const = 0;
    virtual bool launch(const QUrl &url) = 0;
};

} // namespace veltaro::engine
