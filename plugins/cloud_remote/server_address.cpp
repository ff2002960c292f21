/*
 * Turns an address text into a URL and a raw certificate hash, and a hash back into readable text.
 * The environment variable goes through the same parser, so a text from either source meets the
 * same checks and ends in a CloudError when it fails one.
 */
#include "plugins/cloud_remote/server_address.h"

#include "engine/services/cloud_value.h"

#include <QRegularExpression>

namespace veltaro::cloud::remote {

namespace {

[[noreturn]] void bad(const QString &message)
{
    throw CloudError(CloudError::Code::InvalidArgument, message);
}

} // namespace

ServerAddress ServerAddress::parse(const QString &text)
{
    QString t = text.trimmed();
    if (t.startsWith(QLatin1String("wss://"), Qt::CaseInsensitive))
        t = t.mid(6);
    const qsizetype hash = t.indexOf(QLatin1Char('#'));
    if (hash < 0)
        bad(QStringLiteral("The server address needs the certificate fingerprint after a \"#\" (host:port#fingerprint)"));
    QString hex = t.mid(hash + 1).remove(QLatin1Char(':')).trimmed();
    // Checked before fromHex, which skips characters that are not hex and would give a shorter
    // hash without an error.
    static const QRegularExpression hexOnly(QStringLiteral("^[0-9A-Fa-f]{64}$"));
    if (!hexOnly.match(hex).hasMatch())
        bad(QStringLiteral("The certificate fingerprint must be 64 hexadecimal digits (SHA-256)"));
    const QString hostPort = t.left(hash);
    QUrl url(QStringLiteral("wss://") + hostPort);
    // A text without a port gives port() -1, and "host:8765/" already has the path "/"; both are
    // refused.
    if (!url.isValid() || url.host().isEmpty() || url.port() <= 0 || !url.path().isEmpty() || url.hasQuery()
        || !url.userInfo().isEmpty())
        bad(QStringLiteral("The server address must be host:port, for example 192.168.1.20:8765"));
    return ServerAddress{url, QByteArray::fromHex(hex.toLatin1())};
}

std::optional<ServerAddress> ServerAddress::fromEnvironment()
{
    const QString env = qEnvironmentVariable("VELTARO_SERVER").trimmed();
    if (env.isEmpty())
        return std::nullopt;
    // A variable that is set but malformed throws here, so it is not taken for an unset one.
    return parse(env);
}

QString fingerprintText(const QByteArray &sha256)
{
    return QString::fromLatin1(sha256.toHex(':').toUpper());
}

} // namespace veltaro::cloud::remote
