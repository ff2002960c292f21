#pragma once

// Callable cloud functions, answered the way an HTTPS endpoint answers: a status and a body.
//
//   Functions &fn = ...;                           // the app reaches it through CloudFunctions
//   Functions::Reply r = co_await fn.call("startInstructorAttempt",
//       R"({"data":{"testId":"abc","studentName":"Mia#1234"}})", idToken);
//   if (r.status >= 400) ... r.body ...            // {"error":{"status":"...","message":"..."}}
//
// Transport failures (backend not started) are CloudError; refusals of the function itself
// are replies with a status of 400 or above.

#include "engine/services/cloud_store.h"

namespace veltaro::cloud {

class Functions {
public:
    static constexpr const char *kServiceName = "CloudFunctions";
    virtual ~Functions() = default;

    struct Reply {
        int status = 0;
        QByteArray body;  // UTF-8 JSON
    };

    // name is the endpoint path without the slash; jsonBody the request body {"data": {...}};
    // bearerToken the caller's ID token.
    virtual QCoro::Task<Reply> call(QString name, QByteArray jsonBody, QString bearerToken) = 0;
};

} // namespace veltaro::cloud
