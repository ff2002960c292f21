#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace veltaro::cloud::remote {

// Where the classroom server is and which certificate it must show: "host:port#FINGERPRINT",
// optionally with a leading "wss://". The fingerprint is the SHA-256 of the certificate in
// hex, with or without colons.
struct ServerAddress {
    QUrl url;               // wss://host:port
    QByteArray fingerprint; // 32 raw bytes

    // Throws CloudError InvalidArgument with a message that says what is wrong.
    static ServerAddress parse(const QString &text);
    // VELTARO_SERVER; none when it is unset or empty.
    static std::optional<ServerAddress> fromEnvironment();
};

// The colon-separated upper-case hex form the server prints.
QString fingerprintText(const QByteArray &sha256);

} // namespace veltaro::cloud::remote
