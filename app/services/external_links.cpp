/*
 * Parses the three build-time addresses and hands out an empty QUrl for one that is not openable.
 */
#include "services/external_links.h"

#ifndef VELTARO_COMMUNITY_URL
#define VELTARO_COMMUNITY_URL ""
#endif
#ifndef VELTARO_PRIVACY_URL
#define VELTARO_PRIVACY_URL ""
#endif
#ifndef VELTARO_IMPRINT_URL
#define VELTARO_IMPRINT_URL ""
#endif

namespace {
QUrl configured(const char *text)
{
    // StrictMode makes a malformed text an invalid URL instead of repairing it, so that it fails
    // the check below.
    const QUrl url(QString::fromUtf8(text), QUrl::StrictMode);
    return ExternalLinks::isOpenable(url) ? url : QUrl();
}
} // namespace

namespace ExternalLinks {

QUrl communityInvite() { return configured(VELTARO_COMMUNITY_URL); }
QUrl privacyPolicy() { return configured(VELTARO_PRIVACY_URL); }
QUrl imprint() { return configured(VELTARO_IMPRINT_URL); }

bool isOpenable(const QUrl &url)
{
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

} // namespace ExternalLinks
