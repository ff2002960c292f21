#pragma once

#include <QByteArray>
#include <QString>

// Writes a whole file through a temporary beside it that replaces it once complete: readers see
// the old content or the new, never half. Missing parent folders are created. Returns false
// with a message on failure.
bool writeFileAtomically(const QString &path, const QByteArray &data, QString *error = nullptr);
// The temporary is ".<file name>.velsave-" and six random letters or digits. The pattern of
// exactly those names for final names matching `finalNamePattern` (a regular expression): what
// a killed save left, never a user's own "Plan.velER.kopie1" beside the file.
QString atomicWriteLeftoverPattern(const QString &finalNamePattern);

// Writes a new file into `folder` without touching any file there: `fileName` when that is free,
// else "<stem> (2).<ext>", "<stem> (3).<ext>" and so on. The content is complete before the name
// appears. Returns the path written, or an empty string with a message on failure.
QString writeNewFileAtomically(const QString &folder, const QString &fileName, const QByteArray &data,
                               QString *error = nullptr);
