#include "host/platform/system_layer.h"

#include <QDir>
#include <QStandardPaths>

namespace veltaro::host::platform {

void attachParentConsole() {}

ComApartment::ComApartment() = default;
ComApartment::~ComApartment() = default;

QString localAppDataFolder()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dir.isEmpty() || !QDir().mkpath(dir))
        return {};
    return dir;
}

std::optional<quint32> appsUseLightTheme()
{
    // No portable system setting for the application colour scheme in Qt 6.4.
    return std::nullopt;
}

void applyTitleBarDarkMode(QWindow *window, bool dark)
{
    Q_UNUSED(window);
    Q_UNUSED(dark);
}

} // namespace veltaro::host::platform
