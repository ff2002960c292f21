/*
 * Keeps one process-wide map from screen name to QML URL, which registrations fill and lookups
 * read.
 */
#include "screen_registry.h"

#include <map>

namespace {
std::map<QString, QUrl> &screens()
{
    // Built on first use, so static registrations in other source files can run before this file's
    // own statics.
    static std::map<QString, QUrl> map;
    return map;
}
} // namespace

void ScreenRegistry::registerScreen(const QString &name, const QString &qmlPath)
{
    screens()[name] = QUrl(QStringLiteral("qrc:/Veltaro/") + qmlPath);
}

void ScreenRegistry::registerScreenUrl(const QString &name, const QUrl &url)
{
    screens()[name] = url;
}

std::optional<QUrl> ScreenRegistry::urlOf(const QString &name)
{
    const auto it = screens().find(name);
    if (it == screens().end())
        return std::nullopt;
    return it->second;
}

QList<ScreenRegistry::Screen> ScreenRegistry::all()
{
    QList<Screen> list;
    // The map is sorted, so the list comes out in name order, not in order of registration.
    for (const auto &[name, url] : screens())
        list.append({name, url});
    return list;
}
