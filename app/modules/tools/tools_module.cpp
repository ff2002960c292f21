#include "module_registry.h"

VELTARO_MODULE("Veltaro.Tools")
{
    module.addScreen(QStringLiteral("MiniDbScreen"), QStringLiteral("screens/MiniDbScreen.qml"));
    module.addScreen(QStringLiteral("Sha1GeneratorScreen"), QStringLiteral("screens/Sha1GeneratorScreen.qml"));
}
