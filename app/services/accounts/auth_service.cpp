/*
 * Runs the sign-ins with Google, Apple and a local profile, and turns their failures into texts
 * for the user. The two web sign-ins build an authorization URL, let CloudAuth run it up to the
 * redirect, and make a credential from the returned tokens. All sign-ins end in CloudAuth, which
 * holds the session; apart from a configuration override nothing is kept here. Failures leave the
 * sign-in methods as exceptions, and the friendly functions later match them by text or error
 * code. The wording of the thrown messages is therefore part of the contract between the two
 * halves.
 */
#include "services/accounts/auth_service.h"

#include "engine/services/cloud_server.h"
#include "utils/debug_log.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#ifndef VELTARO_GOOGLE_AUTH_HOST
// The build may define any of these five macros itself, and its definition then wins. config()
// gathers them into the provider settings.
#define VELTARO_GOOGLE_AUTH_HOST ""
#endif
#ifndef VELTARO_GOOGLE_CLIENT_ID
#define VELTARO_GOOGLE_CLIENT_ID ""
#endif
#ifndef VELTARO_APPLE_AUTH_HOST
#define VELTARO_APPLE_AUTH_HOST ""
#endif
#ifndef VELTARO_APPLE_SERVICE_ID
#define VELTARO_APPLE_SERVICE_ID ""
#endif
#ifndef VELTARO_AUTH_DOMAIN
#define VELTARO_AUTH_DOMAIN ""
#endif

using veltaro::cloud::CloudError;

namespace {

// Empty until setConfigForTests fills it. Being a local static, it is created at the first call
// and does not depend on the start-up order of other globals.
std::optional<AuthProviderConfig> &configOverride()
{
    static std::optional<AuthProviderConfig> config;
    return config;
}

// "0"-"9", "A"-"Z" without "W", "a"-"z": 61 characters.
QString nonceAlphabet()
{
    QString chars;
    for (char c = '0'; c <= '9'; ++c)
        chars += QLatin1Char(c);
    for (char c = 'A'; c <= 'Z'; ++c) {
        if (c != 'W')
            chars += QLatin1Char(c);
    }
    for (char c = 'a'; c <= 'z'; ++c)
        chars += QLatin1Char(c);
    return chars;
}

// Draws from the operating system's generator rather than a seeded one, because the result serves
// as a nonce. bounded() stays below the alphabet's size, so at() is in range as long as the
// alphabet is not empty.
QString secureRandomText(const QString &alphabet, int length)
{
    QString out;
    out.reserve(length);
    for (int i = 0; i < length; ++i)
        out += alphabet.at(QRandomGenerator::system()->bounded(int(alphabet.size())));
    return out;
}

// Form encoding: a space is "+", everything but unreserved characters is percent-encoded.
QString formEncode(const std::vector<std::pair<QString, QString>> &params)
{
    QStringList parts;
    for (const auto &[key, value] : params) {
        // Encoding comes first and the replacement second: a real "+" in a value has become "%2B"
        // by then and cannot be confused with a space. "email profile openid" turns into
        // "email+profile+openid". Keys are inserted as they are, so they must be plain names.
        QString v = QString::fromLatin1(QUrl::toPercentEncoding(value));
        v.replace(QLatin1String("%20"), QLatin1String("+"));
        parts << key + QLatin1Char('=') + v;
    }
    return parts.join(QLatin1Char('&'));
}

QUrl requestUrl(const QString &host, const QString &path, const std::vector<std::pair<QString, QString>> &params)
{
    // The query is already encoded, and strict mode makes a malformed address an invalid URL
    // instead of quietly repairing it. The host is expected without scheme or trailing slash,
    // since both are added around it.
    return QUrl(QStringLiteral("https://") + host + path + QLatin1Char('?') + formEncode(params), QUrl::StrictMode);
}

// An absent token and an empty one mean the same to the callers.
bool missing(const std::optional<QString> &token)
{
    return !token || token->isEmpty();
}

// With ignoreCase only the searched text is lowered, so such a needle has to be written in lower
// case.
struct Rule {
    const char *needle;
    bool ignoreCase;
    QString message;
};

// The first matching rule wins, so the order of the list is its priority. When none matches, the
// text itself is shown behind the lead.
QString firstMatch(const QString &text, const std::vector<Rule> &rules, const QString &fallbackLead)
{
    for (const Rule &r : rules) {
        const QString needle = QString::fromUtf8(r.needle);
        if (r.ignoreCase ? text.toLower().contains(needle) : text.contains(needle))
            return r.message;
    }
    return fallbackLead + text;
}

} // namespace

AuthProviderConfig AuthService::config()
{
    // The override replaces the whole configuration; single values are not merged with those of
    // the build.
    if (configOverride())
        return *configOverride();
    return AuthProviderConfig{QStringLiteral(VELTARO_GOOGLE_AUTH_HOST), QStringLiteral(VELTARO_GOOGLE_CLIENT_ID),
                              QStringLiteral(VELTARO_APPLE_AUTH_HOST), QStringLiteral(VELTARO_APPLE_SERVICE_ID),
                              QStringLiteral(VELTARO_AUTH_DOMAIN)};
}

void AuthService::setConfigForTests(const AuthProviderConfig &config)
{
    // Stays in force for the rest of the process, as there is no call that removes it.
    configOverride() = config;
}

QString AuthService::googleRequestNonce()
{
    return secureRandomText(nonceAlphabet(), 32);
}

QString AuthService::_randomNonce()
{
    // Three more characters bring the alphabet to 64, against the 61 used for the Google nonce.
    return secureRandomText(nonceAlphabet() + QStringLiteral("-._"), 32);
}

QString AuthService::_sha256Of(const QString &input)
{
    // Gives 64 lower-case hex digits, computed over the UTF-8 bytes of the text.
    return QString::fromLatin1(QCryptographicHash::hash(input.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// Asks for both an access token and an id token, and sends the nonce as it was given, unlike the
// Apple request, which expects a digest.
QUrl AuthService::googleAuthorizationUrl(const QString &nonce)
{
    const AuthProviderConfig c = config();
    return requestUrl(c.googleAuthHost, QStringLiteral("/o/oauth2/v2/auth"),
                      {{QStringLiteral("client_id"), c.googleClientId},
                       {QStringLiteral("scope"), QStringLiteral("email profile openid")},
                       {QStringLiteral("immediate"), QStringLiteral("false")},
                       {QStringLiteral("response_type"), QStringLiteral("token id_token")},
                       {QStringLiteral("redirect_uri"), c.handlerUrl()},
                       {QStringLiteral("nonce"), nonce}});
}

// The parameter must be the SHA-256 digest, not the raw nonce. "id_token" has to stay in the
// response type, since the Apple sign-in gives up without that token.
QUrl AuthService::appleAuthorizationUrl(const QString &nonceDigest)
{
    const AuthProviderConfig c = config();
    return requestUrl(c.appleAuthHost, QStringLiteral("/auth/authorize"),
                      {{QStringLiteral("client_id"), c.appleServiceId},
                       {QStringLiteral("redirect_uri"), c.handlerUrl()},
                       {QStringLiteral("response_type"), QStringLiteral("code id_token")},
                       {QStringLiteral("response_mode"), QStringLiteral("fragment")},
                       {QStringLiteral("nonce"), nonceDigest}});
}

QCoro::Task<cloud::User> AuthService::signInWithGoogle()
{
    co_return co_await _signInWithGoogleDesktop();
}

QCoro::Task<cloud::User> AuthService::signInWithApple()
{
    co_return co_await _signInWithAppleDesktop();
}

QCoro::Task<cloud::User> AuthService::_signInWithGoogleDesktop()
{
    try {
        const QUrl url = googleAuthorizationUrl(googleRequestNonce());
        const QString redirect = config().handlerUrl();
        const auto tokens = co_await CloudAuth::instance().runWebSignIn(url.toString(QUrl::FullyEncoded), redirect);
        // Either token is enough here. No result at all, or one with both tokens empty, is treated
        // as a cancelled sign-in.
        if (!tokens || (missing(tokens->accessToken) && missing(tokens->idToken)))
            throw std::runtime_error("Anmeldung abgebrochen");
        // The token that did not come is passed on as an empty string.
        const cloud::Credential credential =
            cloud::Credential::google(tokens->idToken.value_or(QString()), tokens->accessToken.value_or(QString()));
        const cloud::User user = co_await CloudAuth::instance().signIn(credential);
        if (CloudAuth::instance().currentUser())
            co_await CloudAuth::instance().idToken(true);
        co_return user;
    } catch (const std::exception &e) {
        const QString text = QString::fromUtf8(e.what());
        // A cancellation passes through unchanged, including the one thrown above. The check
        // relies on the word "abgebrochen", so that message and this test must change together.
        if (text.contains(QLatin1String("abgebrochen")))
            throw;
        // Other failures get an installation hint in front, with the original text kept at the
        // end, where the rules of friendlyGoogleError can still find it.
        throw std::runtime_error(
            QStringLiteral("Google-Login fehlgeschlagen. Falls die App unter „Program Files“ (für alle Benutzer) "
                           "installiert ist: bitte neueste Version installieren oder nur für den aktuellen Benutzer. "
                           "Details: ")
                .append(text)
                .toStdString());
    }
}

QCoro::Task<cloud::User> AuthService::_signInWithAppleDesktop()
{
    // The raw nonce must live until the credential is built. The provider sees only its digest,
    // which comes back inside the id token; the credential carries the raw text, so its receiver
    // can hash it and compare the two.
    const QString rawNonce = _randomNonce();
    const QUrl url = appleAuthorizationUrl(_sha256Of(rawNonce));
    const QString redirect = config().handlerUrl();
    const auto tokens = co_await CloudAuth::instance().runWebSignIn(url.toString(QUrl::FullyEncoded), redirect);
    // An access token alone does not identify the user.
    if (!tokens || missing(tokens->idToken))
        throw std::runtime_error("Anmeldung abgebrochen");
    // Dereferencing is fine at this point because missing() has already ruled out an absent token.
    // Errors from here on leave the method unwrapped, unlike those of the Google sign-in.
    const cloud::Credential credential = cloud::Credential::apple(*tokens->idToken, rawNonce);
    const cloud::User user = co_await CloudAuth::instance().signIn(credential);
    if (CloudAuth::instance().currentUser())
        co_await CloudAuth::instance().idToken(true);
    co_return user;
}

// The parameters are taken by value so that they live in the coroutine's frame while it is
// suspended, even if the caller's strings are gone.
QCoro::Task<cloud::User> AuthService::signInWithLocalProfile(QString profileName, QString password)
{
    // Only the name is trimmed. Spaces around a password belong to it.
    const cloud::Credential credential = cloud::Credential::local(profileName.trimmed(), password);
    co_return co_await CloudAuth::instance().signIn(credential);
}

QCoro::Task<cloud::User> AuthService::createLocalProfile(QString profileName, QString password)
{
    // Trimmed exactly as at sign-in; otherwise a profile created with a trailing space in its name
    // could not be found again under it.
    const QString name = profileName.trimmed();
    co_return co_await CloudAuth::instance().createLocalProfile(name, password);
}

QCoro::Task<void> AuthService::signOutGoogle()
{
    co_return;
}

QString AuthService::errorText(const std::exception_ptr &error)
{
    // rethrow_exception must not be given a null pointer, so no error yields an empty text.
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (const QString &s) {
        // A thrown QString is no std::exception and needs its own branch to keep its text.
        return s;
    } catch (...) {
        return QStringLiteral("Unbekannter Fehler");
    }
}

QString AuthService::friendlyGoogleError(const std::exception_ptr &error)
{
    return friendlyGoogleError(errorText(error));
}

QString AuthService::friendlyGoogleError(const QString &text)
{
    // The raw text is logged first, because a matching rule replaces it completely and the details
    // would be lost.
    logComponent(QStringLiteral("AuthService"), QStringLiteral("Google-Login: ") + text);
    const QString fingerprint = QStringLiteral(
        "Google Login fehlgeschlagen (Fehler 10): SHA-1 Fingerprint stimmt nicht mit Firebase überein. "
        "Play-App-Signatur-SHA-1 in Firebase hinterlegen.");
    const QString network = QStringLiteral("Google Login: Keine Netzwerkverbindung.");
    const QString cancelled = QStringLiteral("Anmeldung abgebrochen.");
    const QString browser = QStringLiteral("Google Login auf diesem Gerät über den Browser. Bitte erneut versuchen.");
    const QString rights = QStringLiteral(
        "Google Login: Schreibrechte fehlen (oft bei Installation „für alle Benutzer“). Neueste Version installieren "
        "oder nur für den aktuellen Benutzer.");
    // Built once, at the first call. "ApiException: 7" anywhere in the text gives the network
    // message, and "Keychain" in any case gives the macOS hint. The text wrapped by the Google
    // sign-in itself contains "Program Files", so a more specific rule has to stand before that
    // one to take effect.
    static const std::vector<Rule> rules{
        {"ApiException: 10", false, fingerprint},
        {"DEVELOPER_ERROR", false, fingerprint},
        {"ApiException: 7", false, network},
        {"NETWORK_ERROR", false, network},
        {"ApiException: 12500", false, QStringLiteral("Google Login fehlgeschlagen. Google Play Dienste aktualisieren.")},
        {"abgebrochen", false, cancelled},
        {"canceled", false, cancelled},
        {"MissingPluginException", false, browser},
        {"No implementation found", false, browser},
        {"keychain", true,
         QStringLiteral("Google Login: Keychain-Fehler (macOS). In „Schlüsselbundverwaltung“ nach „auth“ / „OAuth“ / "
                        "„GIDSignIn“ / „Veltaro“ suchen und löschen, dann App neu starten.")},
        {"Program Files", false, rights},
        {"WebView2", false, rights},
        {"E_ACCESSDENIED", false, rights},
        {"Access is denied", false, rights},
    };
    return firstMatch(text, rules, QStringLiteral("Google Login fehlgeschlagen: "));
}

QString AuthService::friendlyAppleError(const std::exception_ptr &error)
{
    return friendlyAppleError(errorText(error));
}

QString AuthService::friendlyAppleError(const QString &text)
{
    logComponent(QStringLiteral("AuthService"), QStringLiteral("Apple-Login: ") + text);
    const QString cancelled = QStringLiteral("Apple-Anmeldung abgebrochen.");
    const QString client = QStringLiteral("Apple-Login: Services ID in Apple Developer und Firebase prüfen.");
    // Works by the same first-match order. The "Anmeldung abgebrochen" thrown by the Apple sign-in
    // arrives here and becomes the Apple wording of a cancellation.
    static const std::vector<Rule> rules{
        {"1000", false, QStringLiteral("Apple Sign-In Fehler 1000: Bitte Apple-ID prüfen oder Google nutzen.")},
        {"abgebrochen", false, cancelled},
        {"canceled", false, cancelled},
        {"invalid_client", false, client},
        {"invalid_request", false, client},
    };
    return firstMatch(text, rules, QStringLiteral("Apple Login fehlgeschlagen: "));
}

namespace {

// Shared by the notice below and by friendlyLocalError, so both describe a mismatch in the same
// words.
LocalizedText certificateMismatchText()
{
    return {QStringLiteral("Zertifikat des Klassenservers stimmt nicht mit dem Fingerabdruck in den Einstellungen überein. "
                           "Bitte Adresse und Fingerabdruck des Servers prüfen."),
            QStringLiteral("The class server's certificate does not match the fingerprint in the settings. "
                           "Please check the server's address and fingerprint."),
            QStringLiteral("El certificado del servidor de la clase no coincide con la huella de los ajustes. "
                           "Comprueba la dirección y la huella del servidor.")};
}

} // namespace

LocalizedText AuthService::certificateMismatchNotice()
{
    // An empty text means there is nothing to report; the status object is asked afresh at each
    // call.
    if (veltaro::cloud::ServerLinkStatus::instance().certificateMismatch().isEmpty())
        return {};
    return certificateMismatchText();
}

LocalizedText AuthService::signedOutNotice()
{
    // Speaks up for this one reason only. Being signed out for another reason, or not at all,
    // gives an empty text.
    if (veltaro::cloud::ServerLinkStatus::instance().signedOutBecause() != QLatin1String(veltaro::cloud::kRefusalProfileShare))
        return {};
    return {QStringLiteral("Diese App wurde abgemeldet: Dein Profil wurde in einer weiteren App angemeldet, und diese war am "
                           "längsten still. Schließe eine der anderen Apps und melde dich hier wieder an."),
            QStringLiteral("This app was signed out: your profile was signed in on another app, and this one had been silent "
                           "longest. Close one of the other apps and sign in here again."),
            QStringLiteral("Se cerró la sesión de esta aplicación: tu perfil inició sesión en otra aplicación y esta llevaba más "
                           "tiempo inactiva. Cierra una de las otras aplicaciones y vuelve a iniciar sesión aquí.")};
}

namespace {

// What a refusal of the classroom server asks of the student, in its own words.
QString refusalMessage(const QString &reason)
{
    using namespace veltaro::cloud;
    // The keys are the reason codes that a CloudError carries. A reason not listed here yields an
    // empty string, which tells friendlyLocalError to go on with the error code.
    static const std::vector<std::pair<const char *, const char *>> messages{
        {kRefusalProfileShare, "Login fehlgeschlagen: Dein Profil ist schon in zu vielen Apps angemeldet. Bitte eine davon "
                               "schließen und erneut anmelden."},
        {kRefusalServerFull, "Login fehlgeschlagen: Der Klassenserver ist voll. Bitte kurz warten und erneut versuchen."},
        {kRefusalMachineShare, "Login fehlgeschlagen: Von der Adresse dieses Rechners (auch über den Router der Schule) kommen "
                               "schon die meisten Verbindungen zum Klassenserver. Bitte andere Apps schließen oder kurz warten."},
        {kRefusalNotSignedIn, "Login fehlgeschlagen: Zu viele Verbindungen zum Klassenserver sind noch nicht angemeldet. Bitte "
                              "kurz warten und erneut versuchen."},
        {kRefusalSignUps, "Profil nicht angelegt: Von der Adresse dieses Rechners (auch über den Router der Schule) wurden "
                          "in der letzten Stunde schon so viele Profile "
                          "angelegt, wie der Klassenserver erlaubt. Bitte mit einem vorhandenen Profil anmelden oder später "
                          "erneut versuchen."},
        {kRefusalBusy, "Login fehlgeschlagen: Der Klassenserver prüft gerade viele Anmeldungen. Bitte kurz warten und "
                       "erneut versuchen."},
    };
    for (const auto &[key, message] : messages) {
        if (reason == QLatin1String(key))
            return QString::fromUtf8(message);
    }
    return {};
}

} // namespace

QString AuthService::friendlyLocalError(const std::exception_ptr &error)
{
    // Taken before the rethrow below, since the log line and the final check for a cancellation
    // need the text whatever type was thrown.
    const QString text = errorText(error);
    logComponent(QStringLiteral("AuthService"), QStringLiteral("Lokaler Login: ") + text);
    try {
        // Rethrowing recovers the real type, as the error code cannot be read from the text. With
        // a null pointer nothing is thrown, and the general message at the end is returned.
        if (error)
            std::rethrow_exception(error);
    } catch (const CloudError &e) {
        // A refusal of the classroom server, whether of the link (unavailable) or of the sign-in.
        if (const QString refusal = refusalMessage(e.reason()); !refusal.isEmpty())
            return refusal;
        // Reached only when the reason had no message of its own, so a known refusal outranks the
        // broader code.
        switch (e.code()) {
        case CloudError::Code::NotFound:
            return QStringLiteral("Login fehlgeschlagen: Kein Profil mit diesem Namen gefunden.");
        case CloudError::Code::PermissionDenied:
            // One text for an unknown name and a wrong password: profile names stay private.
            return QStringLiteral("Login fehlgeschlagen: Profilname oder Passwort ist falsch.");
        case CloudError::Code::ResourceExhausted:
            return QStringLiteral("Login fehlgeschlagen: Zu viele Fehlversuche. Bitte kurz warten und erneut versuchen.");
        case CloudError::Code::AlreadyExists:
            return QStringLiteral("Profil nicht angelegt: Diesen Profilnamen gibt es schon.");
        case CloudError::Code::InvalidArgument:
            return QStringLiteral("Login fehlgeschlagen: Profilname (bis 64 Zeichen) und Passwort (mindestens 6 "
                                  "Zeichen) prüfen.");
        case CloudError::Code::Unavailable:
            // Only the start of the message is compared, so details may follow the marker. The
            // German text is picked because this function's other messages are German too.
            if (e.message().startsWith(QLatin1String(veltaro::cloud::kCertificateMismatch)))
                return certificateMismatchText().de;
            return QStringLiteral("Login: Anmeldedienst nicht erreichbar. Bitte App neu starten.");
        // Codes without their own text leave the switch and end at the checks after the try block,
        // together with exceptions of other types.
        default:
            break;
        }
    } catch (...) {
    }
    if (text.contains(QLatin1String("abgebrochen")))
        return QStringLiteral("Anmeldung abgebrochen.");
    // Unlike the Google and Apple functions, the fallback does not show the raw text; that goes
    // only to the log.
    return QStringLiteral("Login fehlgeschlagen. Bitte erneut versuchen.");
}
