#include "module_registry.h"

VELTARO_MODULE("Veltaro.Netzwerk")
{
    module.addScreen(QStringLiteral("QuizDrillExerciseScreen"), QStringLiteral("screens/QuizDrillExerciseScreen.qml"));
}
