#pragma once

// The desktop web-view sign-in flow: shows an authorisation page and yields the tokens of
// the first redirect that starts with the redirect prefix, or nothing when the window closes.
//
//   auto tokens = co_await flow.run(authorizeUrl, redirectPrefix);
//   if (!tokens) ... cancelled ...
//
// This installation has no web view: its flow yields nothing, and sign-in goes through the
// local profiles of AuthService instead.

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace veltaro::cloud {

class WebSignInFlow {
public:
    static constexpr const char *kServiceName = "WebSignInFlow";
    virtual ~WebSignInFlow() = default;

    struct Tokens {
        std::optional<QString> accessToken, idToken;
    };
    virtual QCoro::Task<std::optional<Tokens>> run(QString authorizeUrl, QString redirectPrefix) = 0;
};

} // namespace veltaro::cloud
