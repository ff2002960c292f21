/*
 * Registers the BoardHostScreen page and its QML file under Veltaro.BoardHost.
 */
#include "module_registry.h"

VELTARO_MODULE("Veltaro.BoardHost")
{
    module.addScreen(QStringLiteral("BoardHostScreen"), QStringLiteral("BoardHostScreen.qml"));
}
