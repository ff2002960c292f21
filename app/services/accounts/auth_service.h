#pragma once

// Signing a user in to the cloud project. Google and Apple go through the desktop web-view
// flow and an identity credential; this installation has no web view, so their flow ends as
// cancelled, and users sign in with the local profiles of CloudAuth instead. The error texts
// are German in every interface language; raw error texts go to the debug log only.
//
//   try { co_await AuthService::signInWithLocalProfile(name, password); }
//   catch (...) { show(AuthService::friendlyLocalError(std::current_exception())); }

#include "l10n/localized_text.h"
#include "services/cloud/cloud_auth.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include <exception>

// Values of the deployment: the providers' authorisation hosts, the client identifiers and
// the cloud project's sign-in domain. Empty unless the build sets them.
struct AuthProviderConfig {
    QString googleAuthHost;
    QString googleClientId;
    QString appleAuthHost;
    QString appleServiceId;
    QString authDomain;

    // The sign-in handler both providers redirect to.
    QString handlerUrl() const { return QStringLiteral("https://") + authDomain + QStringLiteral("/__/auth/handler"); }
};

class AuthService {
public:
    static QCoro::Task<cloud::User> signInWithGoogle();
    static QCoro::Task<cloud::User> signInWithApple();
    // The local profiles of this installation, which take the providers' place.
    static QCoro::Task<cloud::User> signInWithLocalProfile(QString profileName, QString password);
    static QCoro::Task<cloud::User> createLocalProfile(QString profileName, QString password);

    // A German message for any failure of the sign-ins above; never throws.
    static QString friendlyGoogleError(const std::exception_ptr &error);
    static QString friendlyGoogleError(const QString &errorText);
    static QString friendlyAppleError(const std::exception_ptr &error);
    static QString friendlyAppleError(const QString &errorText);
    static QString friendlyLocalError(const std::exception_ptr &error);
    // While the classroom server shows a certificate other than the pinned one: what the user
    // is told where they sign in and in the settings; empty otherwise.
    static LocalizedText certificateMismatchNotice();
    // While this app is signed out because another app of its profile took its place on the
    // classroom server: what the user is told where they sign in; empty otherwise.
    static LocalizedText signedOutNotice();

    // Completes at once; there is no provider session to end on the desktop.
    static QCoro::Task<void> signOutGoogle();

    // The text form of a thrown value, as the message tables test it.
    static QString errorText(const std::exception_ptr &error);

    // The request pieces, for tests.
    static QString googleRequestNonce();      // 32 of "0-9A-Z (no W) a-z"
    static QString _randomNonce();            // 32 of the same plus "-", ".", "_"
    static QString _sha256Of(const QString &input);  // 64 lower-case hex digits
    static QUrl googleAuthorizationUrl(const QString &nonce);
    static QUrl appleAuthorizationUrl(const QString &nonceDigest);

    static AuthProviderConfig config();
    static void setConfigForTests(const AuthProviderConfig &config);

private:
    static QCoro::Task<cloud::User> _signInWithGoogleDesktop();
    static QCoro::Task<cloud::User> _signInWithAppleDesktop();
};
