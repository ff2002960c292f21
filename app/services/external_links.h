#pragma once

#include <QUrl>

// The operator's web addresses, fixed when the application is built. An empty address means
// the operator has none: the entry that would open it is hidden.
namespace ExternalLinks {
QUrl communityInvite();
QUrl privacyPolicy();
QUrl imprint();
// True for an address the application may hand to the system browser: https with a host.
bool isOpenable(const QUrl &url);
} // namespace ExternalLinks
