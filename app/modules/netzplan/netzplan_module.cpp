/*
 * Registers three network-plan screens, each under a name that also gives its QML file.
 */
#include "module_registry.h"

VELTARO_MODULE("Veltaro.Netzplan")
{
    for (const char *screen : {"NetzplanExerciseScreen", "NetzplanGanttScreen", "NetzplanBuilderScreen"}) {
        const QString name = QString::fromLatin1(screen);
        module.addScreen(name, QStringLiteral("screens/") + name + QStringLiteral(".qml"));
    }
}
