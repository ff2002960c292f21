#include "module_registry.h"

VELTARO_MODULE("Veltaro.Netzwerk")
{
    module.addScreen(QStringLiteral("QuizDrillExerciseScreen"), QStringLiteral("screens/QuizDrillExerciseScreen.qml"));
    // Opened as a sandbox from the tools hub, as a task from its own app bar.
    module.addScreen(QStringLiteral("NetworkBuilderScreen"), QStringLiteral("screens/NetworkBuilderScreen.qml"));
}
