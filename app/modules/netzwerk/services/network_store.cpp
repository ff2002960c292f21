/*
 * Stores each network as a JSON file in one folder, where the file name without its extension is
 * the network's id. Saving, listing and loading resolve the folder asynchronously, give the
 * one-time takeover of the older folder its chance, and then work on the files; removing skips the
 * takeover. Ids are checked twice: as a stem before a path is built, and as a finished path that
 * must lie directly in the folder. Failures to find the folder are caught and come back as an
 * error result, an empty list or an empty optional, not as an exception. The only state shared
 * between calls is the takeover flag.
 */
#include "network_store.h"

#include "utils/app_folders.h"
#include "utils/atomic_file.h"
#include "utils/debug_log.h"
#include "utils/json_util.h"
#include "utils/vel_data_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

// Atomic so that of several simultaneous callers exactly one performs the takeover.
std::atomic_bool g_migrated{false};

const QString kExtLower = QStringLiteral(".velnet");

bool isNetworkFileName(const QString &fileName)
{
    // The length test rejects a file named just ".velnet", whose id would be empty. "Lab.VELNET"
    // passes, since the name is lowered before the comparison.
    return fileName.toLower().endsWith(kExtLower) && fileName.size() > kExtLower.size();
}

// The path stays directly in the folder, whatever the name holds.
bool insideFolder(const QString &folder, const QString &path)
{
    // Both sides are made absolute and cleaned first, so ".." is resolved before comparing. For a
    // folder /n, the path /n/../x.velnet cleans to /x.velnet, whose parent is / and not /n, so it
    // is refused. A file in a subfolder is refused too, because the parent must be equal, not
    // merely a prefix.
    const QString base = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QString full = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    return QFileInfo(full).absolutePath() == base;
}

// The existing file of the id in any case of the extension, else the canonical new name.
QString velFile(const QString &folder, const QString &id)
{
    const QString exact = QDir(folder).filePath(VelDataPaths::fileName(id, VelArtifact::network));
    if (QFileInfo(exact).isFile())
        return exact;
    // Reached only if the canonical name is missing. Hidden files are included because an id may
    // begin with a dot, and sorting by name makes the choice repeatable if several spellings of
    // the extension exist.
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo &info : entries) {
        const QString name = info.fileName();
        // Only the extension may differ in case; the id itself must match exactly.
        if (isNetworkFileName(name) && name.chopped(kExtLower.size()) == id)
            return info.filePath();
    }
    return exact;
}

// The JSON object of a file, read under the editors' file cap.
std::optional<ordered_json> readObject(const QString &path, bool *tooLarge = nullptr)
{
    const VelDataPaths::FileRead read = VelDataPaths::readFile(path);
    // Set before the early return, so the caller can tell an oversized file from one that is
    // unreadable or not JSON; all of these return an empty optional.
    if (tooLarge)
        *tooLarge = read.tooLarge;
    if (!read.data)
        return std::nullopt;
    auto value = json::parse(*read.data);
    if (!value || !value->is_object())
        return std::nullopt;
    return value;
}

bool writeObject(const QString &path, const ordered_json &doc, QString *error)
{
    return writeFileAtomically(path, json::dumpDocument(doc), error);
}

LocalizedText saveFailed()
{
    return {QStringLiteral("Netzwerk konnte nicht gespeichert werden."), QStringLiteral("Network could not be saved."),
            QStringLiteral("No se pudo guardar la red.")};
}

LocalizedText deleteFailed()
{
    return {QStringLiteral("Netzwerk konnte nicht gelöscht werden."), QStringLiteral("Network could not be deleted."),
            QStringLiteral("No se pudo borrar la red.")};
}

QString cleanStem(const QString &name, const QString &fallback)
{
    const QString stem = VelDataPaths::sanitizeStem(name, fallback);
    // The sanitised stem is checked once more, because the fallback may come from an old file
    // name. If it still fails, a fixed name takes its place.
    return NetworkStore::isSafeId(stem) ? stem : QStringLiteral("Mein_Netzwerk");
}

// A stem no network file has yet: the stem itself, else "stem_2", "stem_3", ...
QString freeStem(const QString &folder, const QString &stem)
{
    QString candidate = stem;
    // Asks velFile() rather than testing one path, so "Lab.VELNET" also blocks "Lab". With Lab and
    // Lab_2 present, the loop tries Lab, Lab_2 and then returns Lab_3.
    for (int n = 2; QFileInfo(velFile(folder, candidate)).exists(); ++n)
        candidate = stem + QLatin1Char('_') + QString::number(n);
    return candidate;
}

bool folderHasNetworkFile(const QString &folder)
{
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden);
    return std::any_of(entries.begin(), entries.end(),
                       [](const QFileInfo &info) { return isNetworkFileName(info.fileName()); });
}

// Writes one legacy document under its new id; false only when writing failed.
bool migrateOne(const QString &networkDir, ordered_json doc, const QString &title, const QString &newId)
{
    // doc is a by-value copy, so title and id are set without altering the caller's document. They
    // overwrite older values, keeping the stored id equal to the new file name.
    doc["title"] = json::toStdString(title);
    doc["_velId"] = json::toStdString(newId);
    QString error;
    if (!writeObject(velFile(networkDir, newId), doc, &error)) {
        logWarning(QStringLiteral("Netzwerk-Übernahme: ") + error);
        return false;
    }
    return true;
}

} // namespace

ordered_json NetworkSaveMeta::toJson() const
{
    ordered_json j = ordered_json::object();
    j["id"] = json::toStdString(id);
    j["name"] = json::toStdString(name);
    j["updatedAt"] = json::toStdString(updatedAt.toString(Qt::ISODateWithMs));
    return j;
}

std::optional<NetworkSaveMeta> NetworkSaveMeta::fromJson(const ordered_json &j)
{
    // The id is the one required field. A missing name stays empty, and a missing or unreadable
    // date becomes the epoch, so updatedAt is valid in every returned value.
    if (!j.is_object() || !j.contains("id") || !j["id"].is_string())
        return std::nullopt;
    NetworkSaveMeta meta;
    meta.id = json::toQString(j["id"]);
    if (j.contains("name") && j["name"].is_string())
        meta.name = json::toQString(j["name"]);
    if (j.contains("updatedAt") && j["updatedAt"].is_string())
        meta.updatedAt = QDateTime::fromString(json::toQString(j["updatedAt"]), Qt::ISODateWithMs);
    if (!meta.updatedAt.isValid())
        meta.updatedAt = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
    return meta;
}

bool NetworkStore::isSafeId(const QString &id)
{
    return VelDataPaths::isSafeStem(id);
}

void NetworkStore::resetMigrationForTests()
{
    g_migrated = false;
}

QCoro::Task<QString> NetworkStore::dir()
{
    co_return co_await VelDataPaths::artifactDir(VelArtifact::network);
}

void NetworkStore::migrateLegacyIfNeeded(const QString &networkDir)
{
    // The flag is raised before any work, so the takeover is attempted at most once per process,
    // even if it ends early.
    if (g_migrated.exchange(true))
        return;
    const QDir legacy(QDir(AppFolders::documentsDir()).filePath(legacyFolderName()));
    // One network file in the new folder is enough to skip the takeover. Later starts thus don't
    // bring back networks that were deleted while others remain.
    if (!legacy.exists() || folderHasNetworkFile(networkDir))
        return;

    QList<NetworkSaveMeta> index;
    // A missing, oversized or unparsable index leaves the list empty, and the second loop then
    // handles the files by themselves.
    if (const auto raw = [&]() -> std::optional<ordered_json> {
            const VelDataPaths::FileRead read = VelDataPaths::readFile(legacy.filePath(QStringLiteral("_index.json")));
            return read.data ? json::parse(*read.data) : std::nullopt;
        }();
        raw && raw->is_array()) {
        for (const ordered_json &item : *raw) {
            if (!item.is_object())
                continue;
            const auto meta = NetworkSaveMeta::fromJson(item);
            // An object without a usable id ends the reading of the index, while a non-object is
            // merely skipped. Files whose entries come after that point are treated as unindexed
            // below and take their title from the document instead.
            if (!meta)
                break;
            index.append(*meta);
        }
    }

    for (const NetworkSaveMeta &entry : index) {
        // An id that could leave the folder is never followed.
        if (!isSafeId(entry.id))
            continue;
        const QString legacyPath = legacy.filePath(entry.id + QStringLiteral(".json"));
        if (!insideFolder(legacy.path(), legacyPath) || !QFileInfo(legacyPath).isFile())
            continue;
        // The new id comes from the display name, with the old id as fallback for the sanitiser.
        const QString newId = cleanStem(entry.name, entry.id);
        // A taken name is skipped, not numbered, so an existing network is never overwritten. The
        // legacy files are only read, so the skipped one stays where it was.
        if (QFileInfo(velFile(networkDir, newId)).exists())
            continue;
        const VelDataPaths::FileRead read = VelDataPaths::readFile(legacyPath);
        if (read.tooLarge)
            continue;
        // Oversized files and non-objects are passed over, but an unreadable or unparsable file,
        // or a failed write, ends the whole takeover including the loop below.
        if (!read.data)
            return;
        const auto value = json::parse(*read.data);
        if (!value)
            return;
        if (!value->is_object())
            continue;
        if (!migrateOne(networkDir, *value, entry.name, newId))
            return;
    }

    const QFileInfoList files = legacy.entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo &info : files) {
        const QString fileName = info.fileName();
        // Names with a leading underscore, such as _index.json, are not networks.
        if (!fileName.endsWith(QStringLiteral(".json")) || fileName.startsWith(u'_'))
            continue;
        // Five is the length of ".json", so "plan.json" gives "plan".
        const QString oldId = fileName.chopped(5);
        // Indexed files were already decided above, including those skipped there, so they are not
        // tried again under another title.
        if (std::any_of(index.begin(), index.end(), [&](const NetworkSaveMeta &m) { return m.id == oldId; }))
            continue;
        const auto doc = readObject(info.filePath());
        if (!doc)
            continue;
        QString title = oldId;
        // A title that is not a string is kept as its JSON text: the number 12 becomes "12". Null
        // counts as absent and leaves the old id.
        if (doc->contains("title") && !(*doc)["title"].is_null())
            title = (*doc)["title"].is_string() ? json::toQString((*doc)["title"])
                                                : QString::fromStdString((*doc)["title"].dump());
        const QString newId = cleanStem(title, oldId);
        if (QFileInfo(velFile(networkDir, newId)).exists())
            continue;
        // The result is ignored on purpose of the loop's shape: a failed write is logged by
        // migrateOne() and the next file still gets its turn.
        migrateOne(networkDir, *doc, title, newId);
    }
}

// The parameters are taken by value so the coroutine owns them while it is suspended. Without an
// id a new file is created under a free name; with one, that network is overwritten.
QCoro::Task<NetworkStoreResult> NetworkStore::save(ordered_json doc, QString title, std::optional<QString> id)
{
    NetworkStoreResult result;
    QString folder;
    try {
        folder = co_await dir();
    } catch (const std::exception &e) {
        logError(QStringLiteral("Netzwerk speichern: ") + QString::fromUtf8(e.what()));
        result.error = saveFailed();
        co_return result;
    }
    migrateLegacyIfNeeded(folder);

    title = title.trimmed();
    if (title.isEmpty())
        title = QStringLiteral("Mein Netzwerk");
    QString fileId;
    if (id) {
        // A given id is refused if unsafe, not sanitised, since a changed id would write to a
        // different network than the caller meant.
        if (!isSafeId(*id)) {
            logError(QStringLiteral("Netzwerk speichern: ungültige Kennung"));
            result.error = saveFailed();
            co_return result;
        }
        fileId = *id;
    } else {
        fileId = freeStem(folder, cleanStem(title, QStringLiteral("Mein_Netzwerk")));
    }
    // For an existing network this yields its actual file, so a differently cased extension is
    // reused and no second file appears beside it.
    const QString path = velFile(folder, fileId);
    if (!insideFolder(folder, path)) {
        result.error = saveFailed();
        co_return result;
    }
    // Anything but an object is replaced by an empty one, because the string keys below need an
    // object.
    if (!doc.is_object())
        doc = ordered_json::object();
    // Set last, so these values win over any the incoming document carried. The title is the
    // trimmed one, while the id may differ from it through sanitising or numbering.
    doc["title"] = json::toStdString(title);
    doc["_velId"] = json::toStdString(fileId);
    doc["_velKind"] = "velNET";
    QString error;
    if (!writeObject(path, doc, &error)) {
        logError(QStringLiteral("Netzwerk speichern: ") + error);
        result.error = saveFailed();
        co_return result;
    }
    result.ok = true;
    result.id = fileId;
    co_return result;
}

QCoro::Task<QList<NetworkSaveMeta>> NetworkStore::list()
{
    QString folder;
    try {
        folder = co_await dir();
    } catch (const std::exception &e) {
        logError(QStringLiteral("Netzwerke auflisten: ") + QString::fromUtf8(e.what()));
        co_return {};
    }
    migrateLegacyIfNeeded(folder);
    QList<NetworkSaveMeta> out;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo &info : entries) {
        if (!isNetworkFileName(info.fileName()))
            continue;
        NetworkSaveMeta meta;
        meta.id = info.fileName().chopped(kExtLower.size());
        meta.name = meta.id;
        // A file that can't be read or parsed is still listed, under its id as the name.
        if (const auto doc = readObject(info.filePath()); doc && doc->contains("title") && !(*doc)["title"].is_null())
            meta.name = (*doc)["title"].is_string() ? json::toQString((*doc)["title"])
                                                    : QString::fromStdString((*doc)["title"].dump());
        // The date comes from the file system and not from the document, so copying or touching a
        // file can change its place in the list.
        meta.updatedAt = info.lastModified();
        out.append(meta);
    }
    // Newest first; the stable sort keeps files with equal times in the name order of the
    // directory listing.
    std::stable_sort(out.begin(), out.end(),
                     [](const NetworkSaveMeta &a, const NetworkSaveMeta &b) { return a.updatedAt > b.updatedAt; });
    co_return out;
}

// An empty result covers every failure. The text behind why is written only for an oversized file,
// so it must be prepared by the caller, and the pointer must stay valid until the task has
// finished.
QCoro::Task<std::optional<ordered_json>> NetworkStore::load(QString id, LocalizedText *why)
{
    if (!isSafeId(id))
        co_return std::nullopt;
    QString folder;
    try {
        folder = co_await dir();
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
    migrateLegacyIfNeeded(folder);
    const QString path = velFile(folder, id);
    if (!insideFolder(folder, path) || !QFileInfo(path).isFile())
        co_return std::nullopt;
    bool tooLarge = false;
    std::optional<ordered_json> doc = readObject(path, &tooLarge);
    if (tooLarge && why) {
        const LocalizedText size = VelDataPaths::tooLargeText();
        *why = {QStringLiteral("Netzwerk konnte nicht geladen werden: ") + size.de,
                QStringLiteral("Network could not be loaded: ") + size.en,
                QStringLiteral("No se pudo cargar la red: ") + size.es};
    }
    co_return doc;
}

QCoro::Task<NetworkStoreResult> NetworkStore::remove(QString id)
{
    NetworkStoreResult result;
    // The id is filled in before any check, so failed results also say which network was meant.
    result.id = id;
    if (!isSafeId(id)) {
        result.error = deleteFailed();
        co_return result;
    }
    QString folder;
    try {
        folder = co_await dir();
    } catch (const std::exception &e) {
        logError(QStringLiteral("Netzwerk löschen: ") + QString::fromUtf8(e.what()));
        result.error = deleteFailed();
        co_return result;
    }
    const QString path = velFile(folder, id);
    if (!insideFolder(folder, path)) {
        result.error = deleteFailed();
        co_return result;
    }
    QFile file(path);
    // A file that is already gone counts as success, so removing the same id twice gives ok both
    // times.
    if (file.exists() && !file.remove()) {
        logError(QStringLiteral("Netzwerk löschen: ") + file.errorString());
        result.error = deleteFailed();
        co_return result;
    }
    result.ok = true;
    co_return result;
}
