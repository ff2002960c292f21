#include "services/cloud/cloud_services.h"

#include "engine/plugin_registry.h"
#include "services/cloud/cloud_auth.h"
#include "services/cloud/cloud_functions.h"
#include "services/cloud/cloud_store.h"

#include <exception>

namespace {
// The registry owns the services; the clients only borrow them.
template <class T>
std::shared_ptr<T> borrowed(T *service)
{
    return service ? std::shared_ptr<T>(service, [](T *) {}) : nullptr;
}
} // namespace

namespace CloudServices {

void installFromRegistry(const veltaro::engine::PluginRegistry &registry)
{
    CloudStore::install(borrowed(registry.service<cloud::DocumentStore>()));
    CloudAuth::install(borrowed(registry.service<cloud::AuthService>()), borrowed(registry.service<cloud::WebSignInFlow>()));
    CloudFunctions::install(borrowed(registry.service<cloud::Functions>()));
}

QCoro::Task<void> start()
{
    std::exception_ptr failure;
    try {
        co_await CloudStore::instance().start();
    } catch (...) {
        failure = std::current_exception();
    }
    // Started even when the store failed, so sign-in listeners hear "signed out" at once.
    if (CloudAuth::isInstalled()) {
        try {
            co_await CloudAuth::instance().start();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

void reset()
{
    CloudStore::install(nullptr);
    CloudAuth::install(nullptr);
    CloudFunctions::install(nullptr);
}

} // namespace CloudServices
