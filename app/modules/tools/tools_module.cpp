#include "module_registry.h"

VELTARO_MODULE("Veltaro.Tools")
{
}
