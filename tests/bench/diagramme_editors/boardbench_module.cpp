/*
 * Registers the QML screen that the benchmarks push as BoardBenchScreen.
 */
#include "module_registry.h"

VELTARO_MODULE("Veltaro.BoardBench")
{
    module.addScreen(QStringLiteral("BoardBenchScreen"), QStringLiteral("BoardBenchScreen.qml"));
}
