#include "plugins/cloud_core/cloud_core_plugin.h"

#include "engine/plugin_registry.h"
#include "plugins/cloud_remote/remote_services.h"
#include "plugins/cloud_core/local_functions.h"
#include "services/quiz_assets.h"

#include <QCoreApplication>
#include <QDir>

void FirebaseCorePluginCApiRegisterWithRegistrar(veltaro::engine::PluginRegistrar *registrar)
{
    using namespace veltaro::cloud;
    // With a classroom server configured, every client service talks to it instead.
    if (auto server = remote::RemoteConnection::configured()) {
        registrar->publish<Functions>(std::make_shared<remote::RemoteFunctions>(server));
        return;
    }
    // The attempt function scores with its own copy of the exam scorer, which regenerates
    // diagram tasks from the app's assets in the host's data folder.
    if (QuizAssets::assetDir().isEmpty())
        QuizAssets::setAssetDir(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/assets")));
    registrar->publish<Functions>(std::make_shared<local::LocalFunctions>(local::LocalBackend::defaultInstance()));
}
