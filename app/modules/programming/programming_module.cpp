/*
 * Registers the module's screens, pairing each screen name with the relative path of its QML file.
 * The names act as navigation keys: the desk-check list pushes "DeskCheckTaskScreen" by name, so
 * renaming an entry means changing the code that opens it too.
 */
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
    module.addScreen(QStringLiteral("HttpRestExerciseScreen"), QStringLiteral("screens/HttpRestExerciseScreen.qml"));
    // The desk-check screens belong to this same module and are registered alongside the
    // programming ones.
    module.addScreen(QStringLiteral("DeskCheckDifficultyScreen"), QStringLiteral("screens/DeskCheckDifficultyScreen.qml"));
    module.addScreen(QStringLiteral("DeskCheckListScreen"), QStringLiteral("screens/DeskCheckListScreen.qml"));
    module.addScreen(QStringLiteral("DeskCheckTaskScreen"), QStringLiteral("screens/DeskCheckTaskScreen.qml"));
}
