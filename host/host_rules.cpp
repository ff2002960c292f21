/*
 * Turns raw start-up values (window sizes, argument bytes, a folder, a theme setting) into the
 * forms the host uses, keeping no state between calls.
 */
#include "host/host_rules.h"

#include <QDir>
#include <QStringDecoder>

#include <cmath>
#include <cstring>

namespace veltaro::host {

QRect scaleWindowGeometry(QPoint origin, QSize size, int dpi)
{
    // At 120 dpi the scale is 1.25, so 1280 becomes 1600, and 10 becomes 12.5, cut to 12.
    const double scale = dpi / 96.0;
    auto scaled = [scale](int v) { return static_cast<int>(std::trunc(v * scale)); };
    return QRect(scaled(origin.x()), scaled(origin.y()), scaled(size.width()), scaled(size.height()));
}

QString argumentToUtf8(const char *raw)
{
    if (!raw)
        return {};
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(QByteArrayView(raw, qsizetype(std::strlen(raw))));
    return decoder.hasError() ? QString() : text;
}

QStringList collectEntrypointArguments(int argc, const char *const *argv)
{
    QStringList args;
    // An argument that is not valid UTF-8 still takes its place as an empty string, so later ones
    // keep their positions.
    for (int i = 1; i < argc; ++i)
        args.append(argumentToUtf8(argv[i]));
    return args;
}

QString webViewDataFolder(const QString &localAppDataFolder)
{
    if (localAppDataFolder.isEmpty())
        return {};
    return QDir(localAppDataFolder).filePath(QStringLiteral("Veltaro/Quorelle/WebView2"));
}

std::optional<bool> titleBarDarkMode(std::optional<quint32> appsUseLightTheme)
{
    if (!appsUseLightTheme)
        return std::nullopt;
    return *appsUseLightTheme == 0;
}

} // namespace veltaro::host
