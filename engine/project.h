#pragma once

#include "engine/engine_export.h"

#include <QString>
#include <QStringList>

namespace veltaro::engine {

// Where the engine finds the application: everything lives in one project folder
// ("data" beside the executable), with paths relative to it.
struct VELTARO_ENGINE_EXPORT EngineProject {
    QString projectDir;                // absolute path of the "data" folder
    QStringList entrypointArguments;   // command-line arguments after the program name
    QString entrypointName;            // empty: the application's default entry point
    QString libraryPath;               // empty: <data>/libapp.so

    static EngineProject fromProjectDir(const QString &projectDir, const QStringList &arguments);

    QString assetDir() const;            // <data>/assets
    QString applicationLibrary() const;  // libraryPath, else <data>/libapp.so
};

// Name of the entry point the application library exports.
inline constexpr const char *kDefaultEntrypoint = "veltaro_app_main";
// Where the application's QML modules are found: its resources, below their root.
inline constexpr const char *kApplicationImportPath = "qrc:/";

} // namespace veltaro::engine
