/*
 * Deletes temporary files that interrupted saves left in the configuration folder, the documents
 * folder and the data folders below it. removeSaveLeftovers goes through these places in turn and
 * hands its list of removed paths to the two helpers, which append to it. Files go only if their
 * whole path lies directly in a visited folder and their name matches a pattern; a failed deletion
 * is passed over silently.
 */
#include "utils/save_leftovers.h"

#include "utils/app_folders.h"
#include "utils/atomic_file.h"
#include "utils/vel_data_paths.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <nlohmann/json.hpp>

namespace {

void removeIn(const QString &folder, const QString &pattern, QStringList *removed)
{
    const QDir dir(folder);
    // QDir takes an empty path for the current directory, so without this test an unknown folder
    // would mean a sweep of the working directory.
    if (folder.isEmpty() || !dir.exists())
        return;
    const QRegularExpression leftover(pattern);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        if (!leftover.match(name).hasMatch())
            continue;
        const QString path = dir.filePath(name);
        if (QFile::remove(path))
            removed->append(path);
    }
}

// The mini database's export copy is written into a folder of its own beside the database;
// only the engine's files of that copy are removed, then the folder if it is empty.
void removeExportFolders(const QString &folder, QStringList *removed)
{
    const QDir dir(folder);
    const QRegularExpression exportFolder(QStringLiteral("^mini_db_export_[A-Za-z0-9]{6}$"));
    const QRegularExpression exportFile(QStringLiteral("^mini_db_export_[0-9]+\\.db(?:-journal|-wal|-shm)?$"));
    for (const QString &name : dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot)) {
        if (!exportFolder.match(name).hasMatch())
            continue;
        const QDir inner(dir.filePath(name));
        for (const QString &file : inner.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
            if (exportFile.match(file).hasMatch() && QFile::remove(inner.filePath(file)))
                removed->append(inner.filePath(file));
        }
        // rmdir refuses a folder that still holds something, so a folder with a foreign file stays
        // and is not reported.
        if (dir.rmdir(name))
            removed->append(dir.filePath(name));
    }
}

} // namespace

QStringList removeSaveLeftovers()
{
    QStringList removed;
    removeIn(AppFolders::configDir(), atomicWriteLeftoverPattern(QStringLiteral("preferences\\.json|classroom_server\\.txt")), &removed);
    const QString documents = AppFolders::documentsDir();
    // Without a documents folder the paths below would be relative to the working directory.
    if (documents.isEmpty())
        return removed;
    // The mini database's import, written beside the database before it replaces it.
    removeIn(documents, QStringLiteral("^veltaro_mini_db-[A-Za-z0-9]{6}\\.import$"), &removed);
    removeExportFolders(documents, &removed);
    const QDir root(QDir(documents).filePath(QStringLiteral("Veltaro/Data")));
    for (const VelArtifact kind : allVelArtifacts)
        removeIn(root.filePath(velArtifactFolderName(kind)),
                 atomicWriteLeftoverPattern(QStringLiteral(".+\\.") + QRegularExpression::escape(velArtifactKindTag(kind))), &removed);
    return removed;
}
