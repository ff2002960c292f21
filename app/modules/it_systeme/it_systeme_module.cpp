/*
 * Registers two screens by name, each with its QML path, such as screens/PcBuilderScreen.qml.
 */
#include "module_registry.h"

VELTARO_MODULE("Veltaro.ItSysteme")
{
    for (const char *screen : {"ItSystemeHubScreen", "PcBuilderScreen"}) {
        const QString name = QString::fromLatin1(screen);
        module.addScreen(name, QStringLiteral("screens/") + name + QStringLiteral(".qml"));
    }
}
