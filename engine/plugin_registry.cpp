/*
 * Keeps one registrar per plug-in name and maps each service name to its service and publisher.
 */
#include "engine/plugin_registry.h"

namespace veltaro::engine {

PluginRegistrar::PluginRegistrar(PluginRegistry &registry, QString pluginName)
    : m_registry(registry), m_pluginName(std::move(pluginName))
{
}

void PluginRegistrar::publishRaw(const QString &serviceName, std::shared_ptr<void> service)
{
    // Replacing an entry drops the registry's reference to the earlier service; raw pointers
    // already handed out do not keep it alive.
    m_registry.m_services[serviceName] = {m_pluginName, std::move(service)};
}

PluginRegistry::PluginRegistry() = default;
PluginRegistry::~PluginRegistry() = default;

PluginRegistrar *PluginRegistry::registrarForPlugin(const QString &pluginName)
{
    auto it = m_registrars.find(pluginName);
    if (it == m_registrars.end()) {
        it = m_registrars.emplace(pluginName, std::make_unique<PluginRegistrar>(*this, pluginName)).first;
        // Appended only on creation, so repeated requests list a plug-in once.
        m_order.append(pluginName);
    }
    return it->second.get();
}

QString PluginRegistry::publisherOf(const QString &serviceName) const
{
    const auto it = m_services.find(serviceName);
    return it == m_services.end() ? QString() : it->second.plugin;
}

// Null for an unknown name; ownership stays with the registry.
void *PluginRegistry::serviceRaw(const QString &serviceName) const
{
    const auto it = m_services.find(serviceName);
    return it == m_services.end() ? nullptr : it->second.service.get();
}

} // namespace veltaro::engine
