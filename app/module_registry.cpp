/*
 * Gathers what modules register into two process-wide lists, one of tiles and one of URIs.
 * Constructing a ModuleRegistration records its URI, then runs the setup function, which hands
 * screens to ScreenRegistry and tiles to the tile list. Readers get their own list, so changing it
 * leaves the registry as it was.
 */
#include "module_registry.h"

#include "screen_registry.h"
#include "utils/startup_trace.h"

#include <QUrl>

#include <algorithm>

namespace {
QList<HubTileRegistration> &tiles()
{
    // Built on the first call, so static registrations in other source files can run in any order.
    static QList<HubTileRegistration> list;
    return list;
}

QStringList &modules()
{
    static QStringList list;
    return list;
}
} // namespace

void HubTileRegistry::add(HubTileRegistration tile)
{
    tiles().append(std::move(tile));
}

QList<HubTileRegistration> HubTileRegistry::tilesOf(const QString &hub)
{
    QList<HubTileRegistration> found;
    for (const HubTileRegistration &tile : tiles()) {
        if (tile.hub == hub)
            found.append(tile);
    }
    // Tiles equal in section, order and screen stay in registration order.
    std::stable_sort(found.begin(), found.end(), [](const HubTileRegistration &a, const HubTileRegistration &b) {
        if (a.section != b.section)
            return a.section < b.section;
        if (a.order != b.order)
            return a.order < b.order;
        return a.screen < b.screen;
    });
    return found;
}

ModuleRegistration::ModuleRegistration(const char *uri, Setup setup) : m_uri(QString::fromLatin1(uri))
{
    modules().append(m_uri);
    StartupTrace trace;
    setup(*this);
    trace.report(qPrintable(QStringLiteral("module ") + m_uri), true);
}

void ModuleRegistration::addScreen(const QString &name, const QString &qmlPath) const
{
    // Works on a copy, so m_uri keeps its dots: "Veltaro.Netzwerk" and "screens/A.qml" give
    // "qrc:/Veltaro/Netzwerk/screens/A.qml".
    const QString folder = QString(m_uri).replace(u'.', u'/');
    ScreenRegistry::registerScreenUrl(name, QUrl(QStringLiteral("qrc:/") + folder + u'/' + qmlPath));
}

void ModuleRegistration::addHubTile(HubTileRegistration tile) const
{
    HubTileRegistry::add(std::move(tile));
}

QStringList ModuleRegistration::all()
{
    return modules();
}
