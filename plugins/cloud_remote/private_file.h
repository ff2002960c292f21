#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace veltaro::cloud {

// A small secret file readable by the user only, replaced atomically.
bool writePrivateFile(const QString &path, const QByteArray &content);
// None when missing; empty for a file that is not a small regular file of this user.
std::optional<QByteArray> readPrivateFile(const QString &path);

} // namespace veltaro::cloud
