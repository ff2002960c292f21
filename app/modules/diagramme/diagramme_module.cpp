#include "module_registry.h"

// The board, its controls and the saved-diagram dialogs are QML types the diagram editors
// embed; the module adds no screen of its own yet.
VELTARO_MODULE("Veltaro.Diagramme")
{
}
