/*
 * Both writers put the content into a hidden temporary in the destination folder, push it to the
 * disk and only then give it the final name. Keeping the temporary in that folder keeps the rename
 * within one directory. On a failure before the rename, QTemporaryFile deletes the temporary when
 * it goes out of scope.
 */
#include "utils/atomic_file.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace {

const QString kTemporaryMark = QStringLiteral(".velsave-");

} // namespace

QString atomicWriteLeftoverPattern(const QString &finalNamePattern)
{
    // The non-capturing group keeps alternatives inside the anchors: with "a|b" both names still
    // need the leading dot and the mark. For "Plan\.vel" the result matches
    // ".Plan.vel.velsave-a1B2c3".
    return QStringLiteral("^\\.(?:%1)%2[A-Za-z0-9]{6}$").arg(finalNamePattern, QRegularExpression::escape(kTemporaryMark));
}

bool writeFileAtomically(const QString &path, const QByteArray &data, QString *error)
{
    auto fail = [error](const QString &message) {
        if (error)
            *error = message;
        return false;
    };
    const QFileInfo target(path);
    const QString dir = target.absolutePath();
    if (!QDir().mkpath(dir))
        return fail(QStringLiteral("cannot create folder %1").arg(dir));
    // A temporary of our own exact name, so that the clean-up after a killed save can tell it
    // from the user's own copies beside the file.
    QTemporaryFile file(QDir(dir).filePath(u'.' + target.fileName() + kTemporaryMark + QStringLiteral("XXXXXX")));
    if (!file.open())
        return fail(file.errorString());
    // flush() only hands Qt's buffer to the system, and fsync() waits until the data is on the
    // disk. Renaming before that could leave the final name with incomplete content after a power
    // loss.
    if (file.write(data) != data.size() || !file.flush() || ::fsync(file.handle()) != 0)
        return fail(file.errorString());
    // A file written again keeps its permissions; a new one stays the owner's.
    if (target.exists() && !file.setPermissions(target.permissions()))
        return fail(file.errorString());
    file.close();
    // The POSIX rename replaces an existing target in one step, whereas QFile::rename would refuse
    // it.
    if (::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        return fail(QStringLiteral("cannot write %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    file.setAutoRemove(false);
    return true;
}

QString writeNewFileAtomically(const QString &folder, const QString &fileName, const QByteArray &data, QString *error)
{
    auto fail = [error](const QString &message) {
        if (error)
            *error = message;
        return QString();
    };
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("cannot create folder %1").arg(folder));
    const QDir dir(folder);
    QTemporaryFile file(dir.filePath(QStringLiteral(".%1-XXXXXX").arg(fileName)));
    if (!file.open())
        return fail(file.errorString());
    if (file.write(data) != data.size() || !file.flush() || ::fsync(file.handle()) != 0)
        return fail(file.errorString());
    file.close();

    const QFileInfo name(fileName);
    // Only the last suffix is split off: "notes.tar.gz" becomes "notes.tar (2).gz", and "README"
    // becomes "README (2)".
    const QString suffix = name.suffix().isEmpty() ? QString() : u'.' + name.suffix();
    const QString stem = suffix.isEmpty() ? fileName : fileName.chopped(suffix.size());
    constexpr int kMostNumbers = 10000;
    for (int n = 1; n <= kMostNumbers; ++n) {
        const QString target = dir.filePath(n == 1 ? fileName : QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(suffix));
        if (QFileInfo::exists(target))
            continue;
        // QFile::rename never replaces an existing file, so a name taken meanwhile is skipped too.
        if (QFile::rename(file.fileName(), target)) {
            file.setAutoRemove(false);
            return target;
        }
        // The rename failed although the name is still free, so the cause is not a collision and
        // further numbers would not help. If the name exists by now, the loop goes on to the next
        // one.
        if (!QFileInfo::exists(target))
            return fail(QStringLiteral("cannot write %1").arg(target));
    }
    return fail(QStringLiteral("no free file name for %1 in %2").arg(fileName, folder));
}
