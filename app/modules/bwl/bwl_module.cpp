/*
 * Registers nine screens with the module, each under its own name and the path screens/<name>.qml,
 * so a listed name must match its QML file's base name.
 */
#include "module_registry.h"

VELTARO_MODULE("Veltaro.Bwl")
{
    for (const char *screen : {"BwlHubScreen", "HandelsKalkulationScreen", "DeckungsbeitragScreen", "AbschreibungScreen",
                               "WisoHubScreen", "SozialversicherungScreen", "RechtsformScreen",
                               "GeschaeftsfaehigkeitScreen", "KuendigungsfristScreen"}) {
        const QString name = QString::fromLatin1(screen);
        module.addScreen(name, QStringLiteral("screens/") + name + QStringLiteral(".qml"));
    }
}
