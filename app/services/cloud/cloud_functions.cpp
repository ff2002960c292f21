#include "services/cloud/cloud_functions.h"
#include <nlohmann/json.hpp>

namespace {
std::shared_ptr<cloud::Functions> &current()
{
    static std::shared_ptr<cloud::Functions> functions;
    return functions;
}
} // namespace

CloudFunctions &CloudFunctions::instance()
{
    return AppSingleton<CloudFunctions>::instance();
}

void CloudFunctions::resetState()
{
    install(nullptr);
}

void CloudFunctions::install(std::shared_ptr<cloud::Functions> functions)
{
    current() = std::move(functions);
}

bool CloudFunctions::isInstalled()
{
    return current() != nullptr;
}

QCoro::Task<cloud::Functions::Reply> CloudFunctions::call(const QString &name, const QByteArray &jsonBody,
                                                          const QString &bearerToken)
{
    auto functions = current();
    if (!functions)
        throw cloud::CloudError(cloud::CloudError::Code::Unavailable, QStringLiteral("The cloud functions are not available"));
    co_return co_await functions->call(name, jsonBody, bearerToken);
}
