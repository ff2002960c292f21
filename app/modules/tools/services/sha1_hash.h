#pragma once

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

// SHA-1 digests as 40 lower-case hexadecimal digits.
namespace Sha1Hash {
QString ofText(const QString &text);
QString ofBytes(const QByteArray &bytes);
// Streams the file in chunks through one running digest, yielding to the event loop between
// chunks; throws std::runtime_error when the file cannot be read.
QCoro::Task<QString> ofFile(QString path);
// "512 B", "1.5 KB", "1.00 MB".
QString sizeText(qint64 bytes);
} // namespace Sha1Hash
