/*
 * Registers three screens and builds each QML path from the screen's name, so both must match
 * exactly.
 */
#include "module_registry.h"

VELTARO_MODULE("Veltaro.Projektmanagement")
{
    for (const char *screen : {"ProjektmanagementHubScreen", "GanttExerciseScreen", "NutzwertanalyseScreen"}) {
        const QString name = QString::fromLatin1(screen);
        module.addScreen(name, QStringLiteral("screens/") + name + QStringLiteral(".qml"));
    }
}
