#include "module_registry.h"

// The diagram module's QML types (the saved-diagram dialogs among them) come with the module;
// its screens register here.
VELTARO_MODULE("Veltaro.Diagramme")
{
}
