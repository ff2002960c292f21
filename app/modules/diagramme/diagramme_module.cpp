#include "module_registry.h"

// The board, its controls and the saved-diagram dialogs are QML types the diagram editors
// embed; the tools hub opens the free editors' hub, which opens the editors.
VELTARO_MODULE("Veltaro.Diagramme")
{
    module.addScreen(QStringLiteral("DiagrammeHubScreen"), QStringLiteral("screens/DiagrammeHubScreen.qml"));
    module.addScreen(QStringLiteral("ClassDiagramScreen"), QStringLiteral("screens/ClassDiagramScreen.qml"));
    module.addScreen(QStringLiteral("ErDiagramScreen"), QStringLiteral("screens/ErDiagramScreen.qml"));
    module.addScreen(QStringLiteral("DiagramExercisesHubScreen"), QStringLiteral("screens/DiagramExercisesHubScreen.qml"));
    module.addScreen(QStringLiteral("DiagramDifficultyScreen"), QStringLiteral("screens/DiagramDifficultyScreen.qml"));
    // Relational model editor
    module.addScreen(QStringLiteral("RelModelScreen"), QStringLiteral("screens/RelModelScreen.qml"));
    module.addScreen(QStringLiteral("ActivityDiagramScreen"), QStringLiteral("screens/ActivityDiagramScreen.qml"));
    module.addScreen(QStringLiteral("EpkDiagramScreen"), QStringLiteral("screens/EpkDiagramScreen.qml"));
    module.addScreen(QStringLiteral("BpmnDiagramScreen"), QStringLiteral("screens/BpmnDiagramScreen.qml"));
    module.addScreen(QStringLiteral("StateDiagramScreen"), QStringLiteral("screens/StateDiagramScreen.qml"));
    module.addScreen(QStringLiteral("SequenceDiagramScreen"), QStringLiteral("screens/SequenceDiagramScreen.qml"));
    module.addScreen(QStringLiteral("UseCaseDiagramScreen"), QStringLiteral("screens/UseCaseDiagramScreen.qml"));
    // Flowchart and structogram editors
    module.addScreen(QStringLiteral("PapDiagramScreen"), QStringLiteral("screens/PapDiagramScreen.qml"));
    module.addScreen(QStringLiteral("StruktogrammScreen"), QStringLiteral("screens/StruktogrammScreen.qml"));
}
