/*
 * Adds the three screens of the logic module, deriving each QML path from the screen's name.
 */
#include "module_registry.h"

VELTARO_MODULE("Veltaro.Logic")
{
    for (const char *screen : {"LogicHubScreen", "LogicCircuitScreen", "VennExerciseScreen"}) {
        const QString name = QString::fromLatin1(screen);
        module.addScreen(name, QStringLiteral("screens/") + name + QStringLiteral(".qml"));
    }
}
