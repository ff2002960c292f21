/*
 * Registers three screen names with their QML files; HomeScreenModel pushes the quiz page under
 * the name QuizScreen.
 */
#include "module_registry.h"

VELTARO_MODULE("Veltaro.Quiz")
{
    module.addScreen(QStringLiteral("HomeScreen"), QStringLiteral("screens/home/HomeScreen.qml"));
    module.addScreen(QStringLiteral("InfoScreen"), QStringLiteral("screens/home/InfoScreen.qml"));
    module.addScreen(QStringLiteral("QuizScreen"), QStringLiteral("screens/QuizScreen.qml"));
}
