/*
 * Registers the module's screens by pairing each screen name with the relative path of the QML
 * file that shows it. The body is a flat run of addScreen calls in which no call uses the result
 * of another. In every pair the name equals the file's base name, so renaming a QML file means
 * changing both strings.
 */
#include "module_registry.h"

// The macro opens the function body and supplies the `module` object the calls below use. A new
// screen needs its own addScreen line here. Both arguments are plain strings, so the C++ compiler
// can't notice a misspelled name or a path that leads to no file.
VELTARO_MODULE("Veltaro.Netzwerk")
{
    module.addScreen(QStringLiteral("QuizDrillExerciseScreen"), QStringLiteral("screens/QuizDrillExerciseScreen.qml"));
    // Opened as a sandbox from the tools hub, as a task from its own app bar.
    module.addScreen(QStringLiteral("NetworkBuilderScreen"), QStringLiteral("screens/NetworkBuilderScreen.qml"));
    module.addScreen(QStringLiteral("SubnettingScreen"), QStringLiteral("screens/SubnettingScreen.qml"));
    module.addScreen(QStringLiteral("Eui64ExerciseScreen"), QStringLiteral("screens/Eui64ExerciseScreen.qml"));
    module.addScreen(QStringLiteral("ArpExerciseScreen"), QStringLiteral("screens/ArpExerciseScreen.qml"));
    module.addScreen(QStringLiteral("DnsExerciseScreen"), QStringLiteral("screens/DnsExerciseScreen.qml"));
    module.addScreen(QStringLiteral("RoutingExerciseScreen"), QStringLiteral("screens/RoutingExerciseScreen.qml"));
    module.addScreen(QStringLiteral("FirewallExerciseScreen"), QStringLiteral("screens/FirewallExerciseScreen.qml"));
    module.addScreen(QStringLiteral("VlanExerciseScreen"), QStringLiteral("screens/VlanExerciseScreen.qml"));
    module.addScreen(QStringLiteral("TopologyBuilderScreen"), QStringLiteral("screens/TopologyBuilderScreen.qml"));
    module.addScreen(QStringLiteral("NetworkFaultExerciseScreen"), QStringLiteral("screens/NetworkFaultExerciseScreen.qml"));
    module.addScreen(QStringLiteral("ParityExerciseScreen"), QStringLiteral("screens/ParityExerciseScreen.qml"));
    module.addScreen(QStringLiteral("BackupExerciseScreen"), QStringLiteral("screens/BackupExerciseScreen.qml"));
    module.addScreen(QStringLiteral("ChmodExerciseScreen"), QStringLiteral("screens/ChmodExerciseScreen.qml"));
    module.addScreen(QStringLiteral("HandlungsschrittExerciseScreen"), QStringLiteral("screens/HandlungsschrittExerciseScreen.qml"));

    module.addScreen(QStringLiteral("NetzwerkHubScreen"), QStringLiteral("screens/NetzwerkHubScreen.qml"));
    module.addScreen(QStringLiteral("NetworkBuildPickerScreen"), QStringLiteral("screens/NetworkBuildPickerScreen.qml"));
}
