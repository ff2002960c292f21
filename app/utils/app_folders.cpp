/*
 * Resolves the four folders afresh on each call, so a changed override takes effect at once for
 * later callers. The overrides live in one process-wide record without a lock. Paths are only
 * computed here, and no folder is created.
 */
#include "utils/app_folders.h"

#include <QDir>
#include <QStandardPaths>

namespace {

struct Overrides {
    // redirectAll() fills these by position, and since they share one type, a changed order would
    // swap folders without a compile error.
    QString config, documents, appData, downloads;
};

Overrides &overrides()
{
    static Overrides o;
    return o;
}

QString pick(const QString &override, const char *env, QStandardPaths::StandardLocation location)
{
    if (!override.isEmpty())
        return override;
    // A variable set to an empty text counts as not set.
    const QString fromEnv = qEnvironmentVariable(env);
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QStandardPaths::writableLocation(location);
}

} // namespace

QString AppFolders::configDir()
{
    return pick(overrides().config, "VELTARO_CONFIG_DIR", QStandardPaths::AppConfigLocation);
}

QString AppFolders::documentsDir()
{
    return pick(overrides().documents, "VELTARO_DOCUMENTS_DIR", QStandardPaths::DocumentsLocation);
}

QString AppFolders::appDataDir()
{
    return pick(overrides().appData, "VELTARO_APP_DATA_DIR", QStandardPaths::AppDataLocation);
}

QString AppFolders::downloadsDir()
{
    // Same order as pick(), written out because the last fallback is built from the home folder
    // and not from a QStandardPaths location.
    if (!overrides().downloads.isEmpty())
        return overrides().downloads;
    const QString fromEnv = qEnvironmentVariable("VELTARO_DOWNLOADS_DIR");
    if (!fromEnv.isEmpty())
        return fromEnv;
    // The Downloads folder under the user profile, which here is the home folder.
    return QDir(QDir::homePath()).filePath(QStringLiteral("Downloads"));
}

void AppFolders::setConfigDir(const QString &path) { overrides().config = path; }
void AppFolders::setDocumentsDir(const QString &path) { overrides().documents = path; }
void AppFolders::setAppDataDir(const QString &path) { overrides().appData = path; }
void AppFolders::setDownloadsDir(const QString &path) { overrides().downloads = path; }

void AppFolders::redirectAll(const QString &root)
{
    const QDir dir(root);
    // Sets all four overrides, so the environment variables have no effect until resetAll() or an
    // empty path brings them back.
    overrides() = {dir.filePath(QStringLiteral("config")), dir.filePath(QStringLiteral("documents")),
                   dir.filePath(QStringLiteral("appdata")), dir.filePath(QStringLiteral("downloads"))};
}

void AppFolders::resetAll()
{
    overrides() = {};
}
