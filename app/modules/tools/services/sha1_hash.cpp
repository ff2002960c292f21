/*
 * Computes SHA-1 digests of text, byte arrays and files, and formats byte counts for display. Text
 * is hashed as its UTF-8 bytes.
 */
#include "services/sha1_hash.h"

#include <QCryptographicHash>
#include <QFile>

#include <qcoro/qcorotimer.h>

#include <chrono>
#include <stdexcept>

namespace Sha1Hash {

QString ofText(const QString &text)
{
    return ofBytes(text.toUtf8());
}

QString ofBytes(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

// The path is taken by value because the coroutine outlives the call's arguments once it suspends.
QCoro::Task<QString> ofFile(QString path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(file.errorString().toStdString());
    QCryptographicHash hash(QCryptographicHash::Sha1);
    constexpr qint64 chunk = 1 << 20;
    while (true) {
        const QByteArray data = file.read(chunk);
        // An empty read means the end of the file or an error; only error() tells which.
        if (data.isEmpty()) {
            if (file.error() != QFileDevice::NoError)
                throw std::runtime_error(file.errorString().toStdString());
            break;
        }
        hash.addData(data);
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    }
    co_return QString::fromLatin1(hash.result().toHex());
}

QString sizeText(qint64 bytes)
{
    if (bytes < 1024)
        return QStringLiteral("%1 B").arg(bytes);
    // 1536 bytes give 1536 / 1024 = "1.5 KB".
    if (bytes < 1048576)
        return QString::number(double(bytes) / 1024.0, 'f', 1) + QStringLiteral(" KB");
    return QString::number(double(bytes) / 1048576.0, 'f', 2) + QStringLiteral(" MB");
}

} // namespace Sha1Hash
