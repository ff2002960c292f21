/*
 * Registers the AP1 and AP2 exam simulation screens under the QML module Veltaro.ExamSim.
 */
#include "module_registry.h"

VELTARO_MODULE("Veltaro.ExamSim")
{
    module.addScreen(QStringLiteral("Ap1ExamSimScreen"), QStringLiteral("screens/Ap1ExamSimScreen.qml"));
    module.addScreen(QStringLiteral("Ap2ExamSimScreen"), QStringLiteral("screens/Ap2ExamSimScreen.qml"));
}
