#pragma once

#include "engine/services/cloud_value.h"

#include <QString>

// Document paths and sign-in checks shared by the parts of the exam store.
namespace instructor_store {

inline QString examPath(const QString &testId) { return QStringLiteral("instructor_tests/") + testId; }
inline QString submissionsPath(const QString &testId) { return examPath(testId) + QStringLiteral("/submissions"); }
inline QString submissionPath(const QString &testId, const QString &uid)
{
    return submissionsPath(testId) + QLatin1Char('/') + uid;
}
inline QString joinCodePath(const QString &code) { return QStringLiteral("instructor_join_codes/") + code; }

// The signed-in uid; throws "login required" when nobody is signed in.
QString signedInUid();
// The signed-in uid when it owns the exam; throws "login required" or "not owner".
QString ownerUid(const QString &instructorUid);
veltaro::cloud::CloudError notOwner();

} // namespace instructor_store
