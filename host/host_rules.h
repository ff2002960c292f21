#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace veltaro::host {

inline constexpr const char *kWindowTitle = "Veltaro";
inline constexpr QPoint kWindowOrigin{10, 10};
inline constexpr QSize kWindowSize{1280, 720};

// Window rectangle in physical pixels for a monitor of the given DPI (96 is 100 %):
// each coordinate is scaled by dpi / 96 and truncated towards zero.
QRect scaleWindowGeometry(QPoint origin, QSize size, int dpi);

// Strict UTF-8 decoding of one argument: null or invalid input gives an empty string.
QString argumentToUtf8(const char *raw);

// The command-line arguments after the program name, each decoded with argumentToUtf8.
QStringList collectEntrypointArguments(int argc, const char *const *argv);

// The sign-in web view's data folder under the local application-data folder,
// or empty when that folder is not known.
QString webViewDataFolder(const QString &localAppDataFolder);

// Title-bar rule: the system's "apps use light theme" value 0 asks for a dark title bar,
// any other value for a light one; no value leaves the title bar as it is.
std::optional<bool> titleBarDarkMode(std::optional<quint32> appsUseLightTheme);

} // namespace veltaro::host
