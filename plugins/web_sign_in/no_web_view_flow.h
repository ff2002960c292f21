#pragma once

#include "engine/services/web_sign_in.h"

namespace veltaro::cloud::local {

// This installation has no web view and the hosted providers cannot be reached: the flow
// ends as a closed window would, and the local profiles of the sign-in service take over.
class NoWebViewFlow final : public WebSignInFlow {
public:
    QCoro::Task<std::optional<Tokens>> run(QString authorizeUrl, QString redirectPrefix) override
    {
        co_return std::nullopt;
    }
};

} // namespace veltaro::cloud::local
