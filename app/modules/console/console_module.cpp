#include "module_registry.h"

// The screens of the three console courses live in their own modules; this one holds the
// pages and view models they share.
VELTARO_MODULE("Veltaro.Console")
{
}
