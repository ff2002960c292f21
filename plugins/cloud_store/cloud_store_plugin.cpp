/*
 * Publishes one DocumentStore to the registrar: the remote one when RemoteConnection::configured()
 * yields a connection, otherwise the SQLite one on LocalBackend's default instance. The early
 * return keeps the two from both being published.
 */
#include "plugins/cloud_store/cloud_store_plugin.h"

#include "engine/plugin_registry.h"
#include "plugins/cloud_remote/remote_services.h"
#include "plugins/cloud_store/sqlite_document_store.h"

void CloudFirestorePluginCApiRegisterWithRegistrar(veltaro::engine::PluginRegistrar *registrar)
{
    using namespace veltaro::cloud;
    // With a classroom server configured, every client service talks to it instead.
    if (auto server = remote::RemoteConnection::configured()) {
        registrar->publish<DocumentStore>(std::make_shared<remote::RemoteDocumentStore>(server));
        return;
    }
    registrar->publish<DocumentStore>(std::make_shared<local::SqliteDocumentStore>(local::LocalBackend::defaultInstance()));
}
