#pragma once

#include "engine/engine_export.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <optional>

namespace veltaro::cloud {

// Where the classroom server is and which certificate it must show: "host:port#FINGERPRINT",
// optionally with a leading "wss://". The fingerprint is the SHA-256 of the certificate in
// hex, with or without colons.
struct VELTARO_ENGINE_EXPORT ServerAddress {
    QUrl url;               // wss://host:port
    QByteArray fingerprint; // 32 raw bytes

    // Throws CloudError InvalidArgument with a message that says what is wrong.
    static ServerAddress parse(const QString &text);
    // The two halves alone; none when malformed.
    static std::optional<QUrl> parseHostPort(const QString &text);
    static std::optional<QByteArray> parseFingerprint(const QString &text);
    // The text form parse() reads back: host:port#FINGERPRINT.
    QString text() const;

    // VELTARO_SERVER; none when it is unset or empty.
    static std::optional<ServerAddress> fromEnvironment();

    // The address saved in the settings, one line in this file of the config folder.
    static QString settingsFile(const QString &configDir);
    // None when nothing is saved; throws CloudError for a damaged file.
    static std::optional<ServerAddress> fromSettings(const QString &configDir);
    // Saves the address, or removes the saved one; false when the file cannot be written.
    static bool saveSettings(const QString &configDir, const std::optional<ServerAddress> &address);
    // The server the app uses: VELTARO_SERVER when it is set (even when malformed: then this
    // throws), else the one saved in the settings; none for the embedded store.
    static std::optional<ServerAddress> configured(const QString &configDir);
    // The config folder as the host and the application pick it (VELTARO_CONFIG_DIR, else the platform's).
    static QString defaultConfigDir();
};

// The start of the Unavailable error's message while the server shows a certificate other than
// the pinned one.
inline constexpr char kCertificateMismatch[] = "The classroom server shows a certificate other than the pinned one";

// Why the classroom server refused a link or a sign-in (CloudError::reason), each shown in its
// own words: the profile's newest app took this app's place; the server is full; this machine
// holds the most of its places; too many links of all machines have not signed in; this
// machine made as many profiles as it may this hour; many sign-ins are being checked at once.
inline constexpr char kRefusalProfileShare[] = "profile-share";
inline constexpr char kRefusalServerFull[] = "server-full";
inline constexpr char kRefusalMachineShare[] = "machine-share";
inline constexpr char kRefusalNotSignedIn[] = "not-signed-in";
inline constexpr char kRefusalSignUps[] = "sign-ups";
inline constexpr char kRefusalBusy[] = "busy";

// What the link to the classroom server found that the user must see: the connection sets
// it, the sign-in and settings screens show it. One per process, used on the main thread.
class VELTARO_ENGINE_EXPORT ServerLinkStatus : public QObject {
    Q_OBJECT
public:
    static ServerLinkStatus &instance();
    // The address of the server whose certificate is not the pinned one; empty while none.
    QString certificateMismatch() const { return m_certificateMismatch; }
    // An empty address: the pinned certificate was shown.
    void setCertificateMismatch(const QString &serverUrl);
    // Why the server signed this app out (kRefusalProfileShare); empty once someone signs in.
    QString signedOutBecause() const { return m_signedOutBecause; }
    void setSignedOutBecause(const QString &reason);

Q_SIGNALS:
    void changed();

private:
    QString m_certificateMismatch;
    QString m_signedOutBecause;
};

// The colon-separated upper-case hex form the server prints.
VELTARO_ENGINE_EXPORT QString fingerprintText(const QByteArray &sha256);

namespace remote {
using veltaro::cloud::fingerprintText;
using veltaro::cloud::ServerAddress;
using veltaro::cloud::ServerLinkStatus;
} // namespace remote

} // namespace veltaro::cloud
