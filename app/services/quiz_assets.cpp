/*
 * Holds one process-wide asset folder and reads whole files from below it; setAssetDir has to run
 * before the first read.
 */
#include "services/quiz_assets.h"

#include <QDir>
#include <QFile>

namespace {
QString &dirRef()
{
    static QString dir;
    return dir;
}
} // namespace

void QuizAssets::setAssetDir(const QString &dir)
{
    // cleanPath also drops a trailing slash, so read() can append exactly one.
    dirRef() = dir.isEmpty() ? QString() : QDir::cleanPath(dir);
}

QString QuizAssets::assetDir()
{
    return dirRef();
}

QByteArray QuizAssets::read(const QString &name)
{
    const QString root = assetDir();
    if (root.isEmpty())
        throw QuizAssetError("no asset folder set");
    const QString full = QDir::cleanPath(root + QLatin1Char('/') + name);
    // The slash in the prefix keeps a sibling such as "assets2" from matching "assets".
    if (name.isEmpty() || name.contains(QLatin1String("..")) || !full.startsWith(root + QLatin1Char('/')))
        throw QuizAssetError("asset name leaves the asset folder: " + name.toStdString());
    QFile file(full);
    if (!file.open(QIODevice::ReadOnly))
        throw QuizAssetError("cannot read asset " + name.toStdString() + " (" + file.errorString().toStdString() + ")");
    return file.readAll();
}
