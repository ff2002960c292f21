/*
 * Registers the tool screens with the Veltaro.Tools module, each under its own name.
 */
#include "module_registry.h"

VELTARO_MODULE("Veltaro.Tools")
{
    for (const char *screen : {"ToolsHubScreen", "CalculatorsHubScreen", "PassCalculatorScreen", "ItAbbreviationsScreen",
                               "CalculatorScreen", "NumberSystemCalculatorScreen", "UriPuiConverterScreen",
                               "SubnetterScreen", "DownloadTimeCalculatorScreen", "ImageSizeCalculatorScreen",
                               "RaidCalculatorScreen", "MiniDbScreen", "Sha1GeneratorScreen", "ImageSizeExerciseScreen",
                               "DownloadExerciseScreen", "NumberSystemExerciseScreen", "RaidExerciseScreen"}) {
        const QString name = QString::fromLatin1(screen);
        // The name doubles as the file name: MiniDbScreen loads screens/MiniDbScreen.qml, so
        // renaming a QML file means changing its entry above.
        module.addScreen(name, QStringLiteral("screens/") + name + QStringLiteral(".qml"));
    }
}
