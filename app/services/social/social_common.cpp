/*
 * Wraps failures meant for the user and reads document fields and the user id so that missing or
 * wrongly typed data becomes a fallback or none.
 */
#include "services/social/social_common.h"

#include "services/cloud/cloud_auth.h"

namespace social {

SocialError::SocialError(const QString &message)
    : std::runtime_error(QString(QStringLiteral("Exception: ") + message).toStdString()), m_message(message)
{
}

QString errorText(const std::exception &e)
{
    // A CloudError gives its bare message; a SocialError falls through to what() and keeps its
    // "Exception: " prefix.
    if (const auto *c = dynamic_cast<const cloud::CloudError *>(&e))
        return c->message();
    return QString::fromUtf8(e.what());
}

QString text(const cloud::Map &m, const char *key, const QString &fallback)
{
    const cloud::Value &v = cloud::valueOf(m, QLatin1String(key));
    return v.isString() ? v.toString() : fallback;
}

std::optional<QString> optionalText(const cloud::Map &m, const char *key)
{
    const cloud::Value &v = cloud::valueOf(m, QLatin1String(key));
    if (!v.isString())
        return std::nullopt;
    return v.toString();
}

std::optional<QString> currentUid()
{
    std::optional<QString> uid = CloudAuth::instance().uid();
    // An empty id counts as signed out, so callers need only one test.
    if (uid && uid->isEmpty())
        return std::nullopt;
    return uid;
}

} // namespace social
