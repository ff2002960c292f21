/*
 * Keeps each diagram as a JSON file in a folder per kind, with the stem of the file name as its
 * id. Saving, loading and listing first await the one-time import from the old folder layout, then
 * resolve the kind's folder and work on the files in it. Ids are checked before they become part
 * of a path. Saving, listing and removing report trouble by throwing DiagramFileError with a text
 * in three languages, while loading answers with an empty optional. Apart from the folders
 * themselves, the import flags are the only state calls share.
 */
#include "modules/diagramme/services/diagram_store.h"

#include "utils/app_folders.h"
#include "utils/atomic_file.h"
#include "utils/json_util.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <array>
#include <limits>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

// Counted in UTF-16 units and including the number suffix: for " (2)" the stem keeps 80 - 4 = 76.
constexpr qsizetype kMaxStemLength = 80;

// One flag per kind, indexed by the enum's numeric value, so the kinds have to be numbered from 0
// without gaps.
std::array<bool, allDiagramKinds.size()> &migratedKinds()
{
    static std::array<bool, allDiagramKinds.size()> kinds{};
    return kinds;
}

QString kindTag(DiagramKind kind)
{
    return velArtifactKindTag(DiagramKindX::velArtifact(kind));
}

// Compared with file names that are lower-cased too, so files whose ending differs only in case
// still belong to the kind.
QString lowerSuffix(DiagramKind kind)
{
    return (QLatin1Char('.') + kindTag(kind)).toLower();
}

// Each language's text needs a %1, which the detail replaces.
LocalizedText withDetail(const LocalizedText &text, const QString &detail)
{
    return {text.de.arg(detail), text.en.arg(detail), text.es.arg(detail)};
}

LocalizedText withDetail(const LocalizedText &text, const LocalizedText &detail)
{
    return {text.de.arg(detail.de), text.en.arg(detail.en), text.es.arg(detail.es)};
}

[[noreturn]] void failSave(const QString &detail)
{
    throw DiagramFileError(withDetail({QStringLiteral("Diagramm konnte nicht gespeichert werden: %1"),
                                       QStringLiteral("The diagram could not be saved: %1"),
                                       QStringLiteral("No se pudo guardar el diagrama: %1")},
                                      detail));
}

[[noreturn]] void failList(const QString &detail)
{
    throw DiagramFileError(withDetail({QStringLiteral("Die gespeicherten Diagramme konnten nicht gelesen werden: %1"),
                                       QStringLiteral("The saved diagrams could not be read: %1"),
                                       QStringLiteral("No se pudieron leer los diagramas guardados: %1")},
                                      detail));
}

[[noreturn]] void failRemove(const QString &detail)
{
    throw DiagramFileError(withDetail({QStringLiteral("Diagramm konnte nicht gelöscht werden: %1"),
                                       QStringLiteral("The diagram could not be deleted: %1"),
                                       QStringLiteral("No se pudo eliminar el diagrama: %1")},
                                      detail));
}

// The kind's folder, created when missing; the folder helper's own prefix is not for users.
QCoro::Task<QString> kindDir(DiagramKind kind, void (*fail)(const QString &))
{
    QString dir;
    QString error;
    try {
        dir = co_await VelDataPaths::artifactDir(DiagramKindX::velArtifact(kind));
    } catch (const std::exception &e) {
        error = QString::fromStdString(e.what());
        error.remove(QStringLiteral("VelDataPaths: "));
    }
    // Reporting happens outside the catch block, so the error thrown to the user is not raised
    // while the first one is still being handled.
    if (dir.isEmpty())
        fail(error);
    co_return dir;
}

// Read under the editors' file cap.
std::optional<QByteArray> readFile(const QString &path, QString *error = nullptr, bool *tooLarge = nullptr)
{
    VelDataPaths::FileRead read = VelDataPaths::readFile(path);
    if (error)
        *error = read.tooLarge ? VelDataPaths::tooLargeText().en : read.error;
    if (tooLarge)
        *tooLarge = read.tooLarge;
    return std::move(read.data);
}

// The text form of a JSON value: text as it is, anything else as compact JSON.
QString textForm(const ordered_json &value)
{
    if (value.is_string())
        return json::toQString(value.get<std::string>());
    return QString::fromUtf8(json::dumpCompact(value));
}

// The value of "title" in text form, or the fallback when it is absent or null.
QString titleOf(const ordered_json &object, const QString &fallback)
{
    const auto it = object.find("title");
    if (it == object.end() || it->is_null())
        return fallback;
    return textForm(*it);
}

// The file names in the folder (no sub-folders), hidden ones included.
QStringList fileNames(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The file of the id: the exact name, else the one whose name differs only in case (a file
// brought over from a system whose file names ignore case). Empty when there is none.
QString existingFile(const QString &dir, const QString &id, DiagramKind kind)
{
    const QString name = VelDataPaths::fileName(id, DiagramKindX::velArtifact(kind));
    const QString exact = QDir(dir).filePath(name);
    // The exact name is tried first; this avoids reading the folder in the usual case and makes it
    // win over a name in other case.
    if (QFileInfo(exact).isFile())
        return exact;
    for (const QString &candidate : fileNames(dir)) {
        if (candidate.compare(name, Qt::CaseInsensitive) == 0)
            return QDir(dir).filePath(candidate);
    }
    return QString();
}

QString cutStem(QString stem, qsizetype max)
{
    if (stem.size() <= max)
        return stem;
    // A character outside the basic plane takes two units. If the last unit kept were the first
    // half of such a pair, the cut moves back by one, so 80 becomes 79 and no broken character
    // ends up in a file name. Trimming then drops a space left at the cut.
    qsizetype cut = max;
    if (cut > 0 && stem.at(cut - 1).isHighSurrogate())
        --cut;
    return stem.left(cut).trimmed();
}

// Reserves a file name that no file of the folder has (case ignored), starting with the
// stem and going on with "stem (2)", "stem (3)", ...: the empty file is created exclusively,
// so two saves at once cannot pick the same name either.
QString reserveFreeName(const QString &dir, const QString &stem, DiagramKind kind)
{
    const VelArtifact artifact = DiagramKindX::velArtifact(kind);
    // Names are compared in lower case because existingFile also finds files that way; two
    // documents apart only in case could otherwise be mistaken for each other.
    QSet<QString> taken;
    for (const QString &name : fileNames(dir))
        taken.insert(name.toLower());
    for (int n = 1; n < 100000; ++n) {
        const QString suffix = n == 1 ? QString() : QStringLiteral(" (%1)").arg(n);
        // The suffix is taken off the limit before cutting, so a long title keeps its number. With
        // "Plan" and "Plan (2)" present, the result is "Plan (3)".
        const QString id = cutStem(stem, kMaxStemLength - suffix.size()) + suffix;
        const QString name = VelDataPaths::fileName(id, artifact);
        if (taken.contains(name.toLower()))
            continue;
        QFile file(QDir(dir).filePath(name));
        // NewOnly makes opening fail if the file exists. On success the empty file stays behind as
        // the reservation until save writes the document over it.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return id;
        // If the file exists now, another save took the name after the folder was read, and the
        // next number is tried. If it does not, the folder cannot be written to, and further
        // numbers would fail as well.
        if (!file.exists())
            failSave(file.errorString());
    }
    failSave(QStringLiteral("kein freier Name für „%1“").arg(stem));
}

bool writeDocument(const QString &path, const ordered_json &object, QString *error)
{
    return writeFileAtomically(path, json::dumpDocument(object), error);
}

bool hasKindFile(const QString &dir, DiagramKind kind)
{
    const QString suffix = lowerSuffix(kind);
    const QStringList names = fileNames(dir);
    return std::any_of(names.begin(), names.end(),
                       [&suffix](const QString &name) { return name.toLower().endsWith(suffix); });
}

// Ids from an old index file name files of the old folder: nothing that could leave it.
bool isSafeLegacyId(const QString &id)
{
    return !id.isEmpty() && !id.contains(u'/') && !id.contains(u'\\') && !id.contains(QStringLiteral(".."))
        && !id.contains(QChar(0));
}

void logMigration(DiagramKind kind, const QString &error)
{
    qDebug().noquote() << QStringLiteral("diagram migrate ") + DiagramKindX::name(kind) + QStringLiteral(": ") + error;
}

// Carries a failed write out of importOne. It is not a std::exception, so it needs its own catch.
// While the index is worked through it ends the import; in the pass over the remaining files it
// costs only that one file.
struct MigrationStop {
    QString error;
};

// Writes one old document under its new id unless a file of that id exists already.
void importOne(const QString &dir, DiagramKind kind, ordered_json object, const QString &title, const QString &newId)
{
    if (newId.isEmpty() || !DiagramStore::isSafeId(newId))
        return;
    const QString target = QDir(dir).filePath(VelDataPaths::fileName(newId, DiagramKindX::velArtifact(kind)));
    // A document already in the new folder wins over the old one and is never overwritten by the
    // import.
    if (QFileInfo::exists(target))
        return;
    // Changes only the copy passed in by value; the old file keeps its content.
    object["title"] = title;
    object["_velId"] = newId;
    QString error;
    if (!writeDocument(target, object, &error))
        throw MigrationStop{target + QStringLiteral(": ") + error};
}

// Fills an empty kind folder once per run from the old layout
// "<documents>/norvia_diagrams/<stem>/" (an "_index.json" and one "<id>.json" per document).
// The old folder is only read. Never fails its caller.
QCoro::Task<void> migrateLegacyIfNeeded(DiagramKind kind)
{
    // The reference stays valid across the suspensions below because the array is static.
    bool &done = migratedKinds()[size_t(kind)];
    if (done)
        co_return;
    // Set before the first co_await, so a second call for the kind does not start another import
    // while this one is suspended. An import that stops early is not tried again in this run.
    done = true;

    const QString documents = AppFolders::documentsDir();
    if (documents.isEmpty())
        co_return;
    const QDir legacy(QDir(documents).filePath(QStringLiteral("norvia_diagrams/") + DiagramKindX::stem(kind)));
    if (!legacy.exists())
        co_return;

    QString dir;
    try {
        dir = co_await VelDataPaths::artifactDir(DiagramKindX::velArtifact(kind));
    } catch (const std::exception &e) {
        logMigration(kind, QString::fromStdString(e.what()));
        co_return;
    }
    // One file of the kind is enough to skip the import, so old documents that were deleted here
    // do not return while others remain.
    if (hasKindFile(dir, kind))
        co_return;

    try {
        // First pass: the index supplies the titles and the order. A missing, unreadable or
        // malformed index leaves the list empty, and all documents then fall to the second pass.
        QList<DiagramSaveMeta> index;
        const QString indexPath = legacy.filePath(QStringLiteral("_index.json"));
        if (QFileInfo::exists(indexPath)) {
            const std::optional<QByteArray> data = readFile(indexPath);
            const std::optional<ordered_json> parsed = data ? json::parse(*data) : std::nullopt;
            if (parsed && parsed->is_array()) {
                for (const ordered_json &element : *parsed) {
                    if (!element.is_object())
                        continue;
                    std::optional<DiagramSaveMeta> meta = DiagramSaveMeta::fromJson(element);
                    if (!meta)
                        break;  // an entry of the wrong shape ends the index; what came before stays
                    index.append(*meta);
                }
            }
        }

        QSet<QString> indexedIds;
        for (const DiagramSaveMeta &entry : index) {
            // Recorded before any of the checks, so a document skipped here for whatever reason is
            // not picked up again by the second pass.
            indexedIds.insert(entry.id);
            if (!isSafeLegacyId(entry.id))
                continue;
            const QString source = legacy.filePath(entry.id + QStringLiteral(".json"));
            if (!QFileInfo(source).isFile())
                continue;
            // The new id comes from the visible name, with the old id as the fallback.
            const QString newId = VelDataPaths::sanitizeStem(entry.name, entry.id);
            // Checked before the source is read, so a name already taken costs no reading or
            // parsing.
            if (QFileInfo::exists(QDir(dir).filePath(VelDataPaths::fileName(newId, DiagramKindX::velArtifact(kind)))))
                continue;
            QString error;
            const std::optional<QByteArray> data = readFile(source, &error);
            const std::optional<ordered_json> parsed = data ? json::parse(*data) : std::nullopt;
            if (!parsed) {
                // One damaged file must not keep the others out: the folder would count as
                // filled after this run and the rest would never come over.
                logMigration(kind, source + QStringLiteral(": ") + (data ? QStringLiteral("invalid JSON") : error));
                continue;
            }
            if (!parsed->is_object())
                continue;
            importOne(dir, kind, *parsed, entry.name, newId);
        }

        // Second pass: documents the index does not mention. Their title comes from the document
        // itself, or from the old file name: "abc.json" without a title is imported as "abc".
        for (const QFileInfo &file : legacy.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
            const QString name = file.fileName();
            // A leading underscore marks files that are not documents, among them the index
            // itself.
            if (!name.endsWith(QStringLiteral(".json")) || name.startsWith(u'_'))
                continue;
            // Drops the 5 characters of ".json".
            const QString oldId = name.left(name.size() - 5);
            if (indexedIds.contains(oldId))
                continue;
            // Caught per file, so one failure does not end the loop.
            try {
                const std::optional<QByteArray> data = readFile(file.filePath());
                const std::optional<ordered_json> parsed = data ? json::parse(*data) : std::nullopt;
                if (!parsed || !parsed->is_object())
                    continue;
                const QString title = titleOf(*parsed, oldId);
                importOne(dir, kind, *parsed, title, VelDataPaths::sanitizeStem(title, oldId));
            } catch (const MigrationStop &stop) {
                logMigration(kind, stop.error);
            } catch (const std::exception &e) {
                logMigration(kind, QString::fromStdString(e.what()));
            }
        }
    } catch (const MigrationStop &stop) {
        logMigration(kind, stop.error);
    } catch (const std::exception &e) {
        logMigration(kind, QString::fromStdString(e.what()));
    }
}

} // namespace

bool DiagramStore::isSafeId(const QString &id)
{
    return VelDataPaths::isSafeStem(id);
}

// Returns the id the document is stored under. With an id, the file of that id is written over or
// created; without one, a free name is derived from the title.
QCoro::Task<QString> DiagramStore::save(ordered_json document, std::optional<QString> id, DiagramKind kind,
                                        QString title)
{
    co_await migrateLegacyIfNeeded(kind);
    if (!document.is_object())
        failSave(QStringLiteral("kein Diagrammdokument"));
    // Checked before any path is built from it.
    if (id && !isSafeId(*id))
        failSave(QStringLiteral("ungültiger Name „%1“").arg(*id));

    QString savedTitle = title.trimmed();
    // A blank title falls back to the kind's German label, which also becomes the stem of the file
    // name when no id is given.
    if (savedTitle.isEmpty())
        savedTitle = DiagramKindX::localizedLabel(kind).de;

    const QString dir = co_await kindDir(kind, failSave);
    QString path;
    QString fileId;
    bool reserved = false;
    if (id) {
        fileId = *id;
        // May find a file whose name differs in case. Writing to that path updates the document
        // instead of putting a second one beside it.
        path = existingFile(dir, fileId, kind);
        if (path.isEmpty())
            path = QDir(dir).filePath(VelDataPaths::fileName(fileId, DiagramKindX::velArtifact(kind)));
    } else {
        QString stem = VelDataPaths::sanitizeStem(savedTitle, DiagramKindX::stem(kind));
        // A title of only dots cleans to "." or "..", which no id may be.
        if (!isSafeId(stem))
            stem = DiagramKindX::stem(kind);
        // Creates the empty placeholder, so from here on a failure has to remove it again.
        fileId = reserveFreeName(dir, stem, kind);
        path = QDir(dir).filePath(VelDataPaths::fileName(fileId, DiagramKindX::velArtifact(kind)));
        reserved = true;
    }

    // Keys the document has keep their place; new ones go last.
    ordered_json envelope = std::move(document);
    // These fields overwrite whatever the document brought along, so a document saved under a new
    // id does not keep its old one.
    envelope["title"] = savedTitle;
    envelope["_velId"] = fileId;
    envelope["_velKind"] = kindTag(kind);

    QString error;
    if (!writeDocument(path, envelope, &error)) {
        // Only a file reserved by this call is removed; left in place, it would show up in the
        // list as an empty document. With a given id the path may hold an earlier version, which
        // must stay.
        if (reserved)
            QFile::remove(path);
        failSave(error);
    }
    co_return fileId;
}

// An unsafe id, a missing folder or file, unreadable data and anything but a JSON object all give
// an empty optional. `why` may be null and is written only when the file is too large, so the
// caller has to start with an empty text to recognise that case.
QCoro::Task<std::optional<ordered_json>> DiagramStore::load(DiagramKind kind, QString id, LocalizedText *why)
{
    co_await migrateLegacyIfNeeded(kind);
    if (!isSafeId(id))
        co_return std::nullopt;
    QString dir;
    try {
        dir = co_await VelDataPaths::artifactDir(DiagramKindX::velArtifact(kind));
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
    const QString path = existingFile(dir, id, kind);
    if (path.isEmpty())
        co_return std::nullopt;
    bool tooLarge = false;
    const std::optional<QByteArray> data = readFile(path, nullptr, &tooLarge);
    if (tooLarge && why)
        *why = withDetail({QStringLiteral("Diagramm konnte nicht geladen werden: %1"),
                           QStringLiteral("The diagram could not be loaded: %1"),
                           QStringLiteral("No se pudo cargar el diagrama: %1")},
                          VelDataPaths::tooLargeText());
    if (!data)
        co_return std::nullopt;
    std::optional<ordered_json> parsed = json::parse(*data);
    if (!parsed || !parsed->is_object())
        co_return std::nullopt;
    co_return parsed;
}

QCoro::Task<QList<DiagramSaveMeta>> DiagramStore::list(DiagramKind kind)
{
    co_await migrateLegacyIfNeeded(kind);
    const QString dir = co_await kindDir(kind, failList);
    const QFileInfo folder(dir);
    // QDir returns an empty list for a folder it cannot read, which would look like having no
    // diagrams. The execute permission is needed as well, to reach the files inside.
    if (!folder.isReadable() || !folder.isExecutable())
        failList(QStringLiteral("%1: Permission denied").arg(dir));

    const QString suffix = lowerSuffix(kind);
    QList<DiagramSaveMeta> entries;
    for (const QFileInfo &file : QDir(dir).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        const QString name = file.fileName();
        if (!name.toLower().endsWith(suffix))
            continue;
        const QString id = name.left(name.size() - suffix.size());
        // A name that load and remove would refuse is left out, so every listed id can be passed
        // on to them.
        if (!isSafeId(id))
            continue;
        // Starts with the id as its name; a file that is damaged or too large is therefore still
        // listed and can be deleted.
        DiagramSaveMeta meta{id, id, file.lastModified()};
        const std::optional<QByteArray> data = readFile(file.filePath());
        const std::optional<ordered_json> parsed = data ? json::parse(*data) : std::nullopt;
        if (parsed && parsed->is_object())
            meta.name = titleOf(*parsed, id);
        entries.append(meta);
    }
    // Newest first. The sort is stable, so files with the same time keep the name order of the
    // folder listing.
    std::stable_sort(entries.begin(), entries.end(), [](const DiagramSaveMeta &a, const DiagramSaveMeta &b) {
        return a.updatedAt > b.updatedAt;
    });
    co_return entries;
}

QCoro::Task<void> DiagramStore::remove(DiagramKind kind, QString id)
{
    if (!isSafeId(id))
        failRemove(QStringLiteral("ungültiger Name „%1“").arg(id));
    const QString dir = co_await kindDir(kind, failRemove);
    const QString path = existingFile(dir, id, kind);
    // A document that is already gone counts as removed, so removing twice is no error.
    if (path.isEmpty())
        co_return;
    QFile file(path);
    if (!file.remove())
        failRemove(file.errorString());
}

// Highest number after a final underscore: "node_3", "edge_12" and "start" give 12. Without a
// match the result is 0.
int DiagramStore::maxIdSeq(const QStringList &ids)
{
    static const QRegularExpression pattern(QStringLiteral("_([0-9]+)$"));
    int best = 0;
    for (const QString &id : ids) {
        const QRegularExpressionMatch match = pattern.match(id);
        if (!match.hasMatch())
            continue;
        bool ok = false;
        const int n = match.captured(1).toInt(&ok);
        // Digits too large for an int make the conversion fail, and the id is passed over instead
        // of counting as 0 or a wrapped value.
        if (ok)
            best = std::max(best, n);
    }
    return best;
}

void DiagramStore::resetForTests()
{
    // Clears only the flags, not the folders; a kind whose folder still holds documents is not
    // imported again.
    migratedKinds().fill(false);
}
