/*
 * Derives the application's paths from its project folder without checking that they exist.
 */
#include "engine/project.h"

#include <QDir>

namespace veltaro::engine {

EngineProject EngineProject::fromProjectDir(const QString &projectDir, const QStringList &arguments)
{
    EngineProject p;
    // Tidies separators and dots but leaves a relative path relative.
    p.projectDir = QDir::cleanPath(projectDir);
    p.entrypointArguments = arguments;
    return p;
}

QString EngineProject::assetDir() const
{
    return QDir(projectDir).filePath(QStringLiteral("assets"));
}

QString EngineProject::applicationLibrary() const
{
    // An explicit path wins and is returned unchanged.
    if (!libraryPath.isEmpty())
        return libraryPath;
    return QDir(projectDir).filePath(QStringLiteral("libapp.so"));
}

} // namespace veltaro::engine
