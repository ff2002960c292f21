/*
 * Keeps one process-wide asset folder and turns relative names into absolute paths or file URLs
 * inside it; both come back empty until setAssetDir has run.
 */
#include "platform/app_assets.h"

#include "platform/qml_singleton.h"

#include <QDir>

namespace {
QString &dirRef()
{
    static QString dir;
    return dir;
}
} // namespace

AppAssets *AppAssets::instance()
{
    return &AppSingleton<AppAssets>::instance();
}

AppAssets *AppAssets::create(QQmlEngine *, QJSEngine *)
{
    return exposeToQml(instance());
}

void AppAssets::setAssetDir(const QString &dir)
{
    dirRef() = QDir::cleanPath(dir);
}

QString AppAssets::assetDir()
{
    return dirRef();
}

QString AppAssets::path(const QString &relative)
{
    const QString root = assetDir();
    const QString full = QDir::cleanPath(root + QLatin1Char('/') + relative);
    // With root "/a", "x.png" gives "/a/x.png"; the slash in the prefix test keeps a sibling such
    // as "/ab" out.
    if (root.isEmpty() || relative.contains(QLatin1String("..")) || !full.startsWith(root + QLatin1Char('/')))
        return {};
    return full;
}

QUrl AppAssets::url(const QString &relative) const
{
    const QString p = path(relative);
    return p.isEmpty() ? QUrl() : QUrl::fromLocalFile(p);
}
