/*
 * Turns "host:port#fingerprint" text into a server address and back, and picks which address
 * applies. parse() splits the text and hands each half to its own checker; the environment and
 * settings readers both go through it and prefix its errors with their source. configured()
 * chooses between those two. Separately, a process-wide status object keeps what the link found
 * and signals when that changes.
 */
#include "engine/services/cloud_server.h"

#include "engine/services/cloud_value.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

namespace veltaro::cloud {

namespace {

// Being noreturn, it lets callers dereference an optional right after the check that calls it.
[[noreturn]] void bad(const QString &message)
{
    throw CloudError(CloudError::Code::InvalidArgument, message);
}

} // namespace

std::optional<QUrl> ServerAddress::parseHostPort(const QString &text)
{
    QString t = text.trimmed();
    if (t.startsWith(QLatin1String("wss://"), Qt::CaseInsensitive))
        t = t.mid(6);
    // A "#" is refused here because parse() has already cut the fingerprint off, so one left over
    // means malformed text.
    if (t.isEmpty() || t.contains(QLatin1Char('#')))
        return std::nullopt;
    QUrl url(QStringLiteral("wss://") + t);
    // port() is -1 when the text has none, so the test refuses both a missing port and port 0.
    // Even a lone trailing slash counts as a path: "host:8765/" is refused.
    if (!url.isValid() || url.host().isEmpty() || url.port() <= 0 || !url.path().isEmpty() || url.hasQuery()
        || url.hasFragment() || !url.userInfo().isEmpty())
        return std::nullopt;
    return url;
}

std::optional<QByteArray> ServerAddress::parseFingerprint(const QString &text)
{
    // Colons go first, so the pattern sees bare digits: 64 of them decode to 32 bytes.
    const QString hex = QString(text).remove(QLatin1Char(':')).trimmed();
    static const QRegularExpression hexOnly(QStringLiteral("^[0-9A-Fa-f]{64}$"));
    if (!hexOnly.match(hex).hasMatch())
        return std::nullopt;
    return QByteArray::fromHex(hex.toLatin1());
}

ServerAddress ServerAddress::parse(const QString &text)
{
    const QString t = text.trimmed();
    // The first "#" splits the text; a second one lands in the fingerprint half and fails the hex
    // check there.
    const qsizetype hash = t.indexOf(QLatin1Char('#'));
    if (hash < 0)
        bad(QStringLiteral("The server address needs the certificate fingerprint after a \"#\" (host:port#fingerprint)"));
    const std::optional<QByteArray> fingerprint = parseFingerprint(t.mid(hash + 1));
    if (!fingerprint)
        bad(QStringLiteral("The certificate fingerprint must be 64 hexadecimal digits (SHA-256)"));
    const std::optional<QUrl> url = parseHostPort(t.left(hash));
    if (!url)
        bad(QStringLiteral("The server address must be host:port, for example 192.168.1.20:8765"));
    return ServerAddress{*url, *fingerprint};
}

QString ServerAddress::text() const
{
    return QStringLiteral("%1:%2#%3").arg(url.host()).arg(url.port()).arg(fingerprintText(fingerprint));
}

std::optional<ServerAddress> ServerAddress::fromEnvironment()
{
    const QString env = qEnvironmentVariable("VELTARO_SERVER").trimmed();
    if (env.isEmpty())
        return std::nullopt;
    try {
        return parse(env);
    } catch (const CloudError &e) {
        // Thrown again with the variable's name in front, so the user learns which source holds
        // the bad address.
        bad(QStringLiteral("VELTARO_SERVER: ") + e.message());
    }
}

QString ServerAddress::settingsFile(const QString &configDir)
{
    return QDir(configDir).filePath(QStringLiteral("classroom_server.txt"));
}

std::optional<ServerAddress> ServerAddress::fromSettings(const QString &configDir)
{
    QFile f(settingsFile(configDir));
    if (!f.exists())
        return std::nullopt;
    if (!f.open(QIODevice::ReadOnly))
        bad(QStringLiteral("%1 cannot be read: %2").arg(QDir::toNativeSeparators(f.fileName()), f.errorString()));
    // The whole text read is parsed, not just its first line: a second line of text would end up
    // in the fingerprint and be refused.
    const QString line = QString::fromUtf8(f.read(4096)).trimmed();
    if (line.isEmpty())
        return std::nullopt;
    try {
        return parse(line);
    } catch (const CloudError &e) {
        bad(QDir::toNativeSeparators(f.fileName()) + QStringLiteral(": ") + e.message());
    }
}

bool ServerAddress::saveSettings(const QString &configDir, const std::optional<ServerAddress> &address)
{
    const QString path = settingsFile(configDir);
    // Removing an address that was never saved counts as success.
    if (!address)
        return !QFile::exists(path) || QFile::remove(path);
    if (!QDir().mkpath(configDir))
        return false;
    // QSaveFile writes to a temporary file and replaces the old one only in commit(), so a failed
    // save leaves the previous address intact. commit() also reports an earlier write error.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(address->text().toUtf8() + '\n');
    return f.commit();
}

std::optional<ServerAddress> ServerAddress::configured(const QString &configDir)
{
    // A variable of spaces only counts as unset, so the saved address is used.
    if (!qEnvironmentVariable("VELTARO_SERVER").trimmed().isEmpty())
        return fromEnvironment();
    return fromSettings(configDir);
}

QString ServerAddress::defaultConfigDir()
{
    const QString env = qEnvironmentVariable("VELTARO_CONFIG_DIR");
    return env.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) : env;
}

ServerLinkStatus &ServerLinkStatus::instance()
{
    // Allocated once and never deleted, so it stays usable while other static objects are
    // destroyed at exit.
    static auto *status = new ServerLinkStatus;
    return *status;
}

void ServerLinkStatus::setCertificateMismatch(const QString &serverUrl)
{
    // An unchanged value emits nothing, so repeated reports do not make listeners refresh. The
    // field is set before the signal, which carries no value, so slots read the new state.
    if (serverUrl == m_certificateMismatch)
        return;
    m_certificateMismatch = serverUrl;
    Q_EMIT changed();
}

void ServerLinkStatus::setSignedOutBecause(const QString &reason)
{
    if (reason == m_signedOutBecause)
        return;
    m_signedOutBecause = reason;
    Q_EMIT changed();
}

QString fingerprintText(const QByteArray &sha256)
{
    // Bytes 0A FF give "0A:FF"; parseFingerprint() accepts this form.
    return QString::fromLatin1(sha256.toHex(':').toUpper());
}

} // namespace veltaro::cloud
