#pragma once

#include <QByteArray>
#include <QString>

// Writes a whole file through QSaveFile: readers see the old content or the new, never half.
// Missing parent folders are created. Returns false with a message on failure.
bool writeFileAtomically(const QString &path, const QByteArray &data, QString *error = nullptr);
