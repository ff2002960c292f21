#include "module_registry.h"

VELTARO_MODULE("Veltaro.Projektmanagement")
{
    module.addScreen(QStringLiteral("ProjektmanagementHubScreen"), QStringLiteral("screens/ProjektmanagementHubScreen.qml"));
}
