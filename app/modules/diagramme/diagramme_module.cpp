#include "module_registry.h"

// The board and its controls are embedded by the diagram editors; the module adds no screen
// of its own yet.
VELTARO_MODULE("Veltaro.Diagramme")
{
}
