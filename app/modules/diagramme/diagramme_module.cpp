#include "module_registry.h"

// The board, its controls and the saved-diagram dialogs are QML types the diagram editors
// embed; the tools hub opens the free editors' hub.
VELTARO_MODULE("Veltaro.Diagramme")
{
    module.addScreen(QStringLiteral("DiagrammeHubScreen"), QStringLiteral("screens/DiagrammeHubScreen.qml"));
}
