#include "plugins/cloud_store/cloud_store_plugin.h"

#include "engine/plugin_registry.h"
#include "plugins/cloud_store/sqlite_document_store.h"

void CloudFirestorePluginCApiRegisterWithRegistrar(veltaro::engine::PluginRegistrar *registrar)
{
    using namespace veltaro::cloud;
    registrar->publish<DocumentStore>(std::make_shared<local::SqliteDocumentStore>(local::LocalBackend::defaultInstance()));
}
