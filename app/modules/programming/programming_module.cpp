#include "module_registry.h"

VELTARO_MODULE("Veltaro.Programming")
{
    module.addScreen(QStringLiteral("ProgrammingTrackScreen"), QStringLiteral("screens/ProgrammingTrackScreen.qml"));
    module.addScreen(QStringLiteral("ProgrammingDifficultyScreen"),
                     QStringLiteral("screens/ProgrammingDifficultyScreen.qml"));
    module.addScreen(QStringLiteral("ProgrammingTaskListScreen"), QStringLiteral("screens/ProgrammingTaskListScreen.qml"));
    module.addScreen(QStringLiteral("ProgrammingTaskScreen"), QStringLiteral("screens/ProgrammingTaskScreen.qml"));
    module.addScreen(QStringLiteral("ProgrammingCheatsheetScreen"),
                     QStringLiteral("screens/ProgrammingCheatsheetScreen.qml"));
}
