#pragma once

#include <QString>

#include <optional>

class QWindow;

namespace veltaro::host::platform {

// The process-start steps that belong to the operating system, kept behind one layer.
// On this platform a program started from a terminal already writes to it, and no
// apartment needs initialising, so those steps have nothing to do.
void attachParentConsole();

class ComApartment {
public:
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment &) = delete;
    ComApartment &operator=(const ComApartment &) = delete;
};

// The current user's local application-data folder, created if needed; empty when unknown.
QString localAppDataFolder();

// The system's "apps use light theme" setting, when the platform exposes one.
std::optional<quint32> appsUseLightTheme();

// Asks the window system for a dark or light title bar; here the window manager draws
// the decoration in its own theme, so there is nothing to set.
void applyTitleBarDarkMode(QWindow *window, bool dark);

} // namespace veltaro::host::platform
