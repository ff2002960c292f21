#pragma once

#include "engine/engine_export.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>

namespace veltaro::engine {

class PluginRegistry;

// Handed to one plug-in's registration function; the plug-in publishes its services through it.
class VELTARO_ENGINE_EXPORT PluginRegistrar {
public:
    PluginRegistrar(PluginRegistry &registry, QString pluginName);

    const QString &pluginName() const { return m_pluginName; }

    // Publishes a service under its interface name (T::kServiceName); a later publish replaces it.
    template <class T>
    void publish(std::shared_ptr<T> service)
    {
        publishRaw(QString::fromLatin1(T::kServiceName), std::static_pointer_cast<void>(std::move(service)));
    }

private:
    void publishRaw(const QString &serviceName, std::shared_ptr<void> service);

    PluginRegistry &m_registry;
    QString m_pluginName;
};

// Holds the registered plug-ins in registration order and the services they publish.
class VELTARO_ENGINE_EXPORT PluginRegistry {
public:
    PluginRegistry();
    ~PluginRegistry();
    PluginRegistry(const PluginRegistry &) = delete;
    PluginRegistry &operator=(const PluginRegistry &) = delete;

    // Returns the registrar of a plug-in, creating it at the first request.
    PluginRegistrar *registrarForPlugin(const QString &pluginName);

    QStringList registeredPlugins() const { return m_order; }

    template <class T>
    T *service() const
    {
        return static_cast<T *>(serviceRaw(QString::fromLatin1(T::kServiceName)));
    }

    // The plug-in that published a service, or empty.
    QString publisherOf(const QString &serviceName) const;

private:
    friend class PluginRegistrar;
    void *serviceRaw(const QString &serviceName) const;

    struct Entry {
        QString plugin;
        std::shared_ptr<void> service;
    };
    std::map<QString, std::unique_ptr<PluginRegistrar>> m_registrars;
    std::map<QString, Entry> m_services;
    QStringList m_order;
};

} // namespace veltaro::engine
