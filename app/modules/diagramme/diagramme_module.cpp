#include "module_registry.h"

// The board, its controls and the saved-diagram dialogs are QML types the diagram editors
// embed. The class-diagram editor is reachable as a screen; it has no hub tile yet.
VELTARO_MODULE("Veltaro.Diagramme")
{
    module.addScreen(QStringLiteral("ClassDiagramScreen"), QStringLiteral("screens/ClassDiagramScreen.qml"));
}
