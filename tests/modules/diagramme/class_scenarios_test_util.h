#pragma once

// The class scenarios read from the source tree's assets, for the tests that need the real
// catalogue: the catalogue is read again after each switch of the asset folder.

#include "modules/diagramme/models/class_scenarios.h"
#include "services/quiz_assets.h"

#include <QDir>
#include <QString>

namespace diagramtest {

inline void useSourceAssets()
{
    QuizAssets::setAssetDir(QDir(qEnvironmentVariable("VELTARO_SOURCE_DIR")).filePath(QStringLiteral("assets")));
    ClassScenarios::resetForTests();
}

inline void dropSourceAssets()
{
    QuizAssets::setAssetDir(QString());
    ClassScenarios::resetForTests();
}

} // namespace diagramtest
