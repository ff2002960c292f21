/*
 * Stores each plan as one JSON file whose stem is the plan's id. Every operation awaits the folder
 * first; list, save and load then run the copy of old plans before they look at any file. An id
 * must pass isSafeId before it becomes part of a path. Failures in list, save and remove surface
 * as NetzplanFileError, while load catches that error and returns a localized text in its result.
 */
#include "netzplan_file_store.h"

#include "utils/app_folders.h"
#include "utils/atomic_file.h"
#include "utils/json_util.h"
#include "utils/vel_data_paths.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

// One flag for the whole process, handed out by reference so that the migration can set it and
// resetForTests can clear it.
bool &migrated()
{
    static bool done = false;
    return done;
}

// planFiles matches this ending and list cuts it off, so it has to agree with the names
// VelDataPaths::fileName builds.
QString suffix()
{
    return u'.' + velArtifactKindTag(VelArtifact::netzplan);
}

// Each of the three texts needs its own %1; the same detail goes into all of them.
LocalizedText withDetail(const LocalizedText &text, const QString &detail)
{
    return {text.de.arg(detail), text.en.arg(detail), text.es.arg(detail)};
}

// Pairs the languages, so the German text gets the German detail.
LocalizedText withDetail(const LocalizedText &text, const LocalizedText &detail)
{
    return {text.de.arg(detail.de), text.en.arg(detail.en), text.es.arg(detail.es)};
}

[[noreturn]] void fail(const LocalizedText &text, const QString &detail)
{
    throw NetzplanFileError(withDetail(text, detail));
}

const LocalizedText kSaveFailed{QStringLiteral("Netzplan konnte nicht gespeichert werden: %1"),
                                QStringLiteral("The network plan could not be saved: %1"),
                                QStringLiteral("No se pudo guardar el diagrama: %1")};

// An exception and an empty path end the same way, in a NetzplanFileError. The technical prefix is
// cut from the message because it is shown inside a sentence.
QCoro::Task<QString> folder()
{
    QString dir;
    QString error;
    try {
        dir = co_await VelDataPaths::artifactDir(VelArtifact::netzplan);
    } catch (const std::exception &e) {
        error = QString::fromStdString(e.what()).remove(QStringLiteral("VelDataPaths: "));
    }
    if (dir.isEmpty())
        fail(kSaveFailed, error);
    co_return dir;
}

// Hidden files count too, so a plan whose name starts with a dot is still listed and its stem
// still counts as taken. The order by name is what list falls back on for equal times.
QStringList planFiles(const QString &dir)
{
    QStringList out;
    for (const QString &name : QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name))
        if (name.endsWith(suffix(), Qt::CaseInsensitive))
            out.append(name);
    return out;
}

std::optional<QByteArray> readCapped(const QString &path, bool *tooLarge = nullptr)
{
    VelDataPaths::FileRead read = VelDataPaths::readFile(path);
    if (tooLarge)
        *tooLarge = read.tooLarge;
    return std::move(read.data);
}

// The name counts only if meta also holds a text id. {"meta":{"id":"a"}} gives "Netzplan", while
// {"meta":{"name":"X"}} gives nothing, and list then shows the file's stem.
std::optional<QString> metaName(const ordered_json &file)
{
    if (!file.is_object())
        return std::nullopt;
    const auto meta = file.find("meta");
    if (meta == file.end() || !meta->is_object())
        return std::nullopt;
    const auto id = meta->find("id");
    if (id == meta->end() || !id->is_string())
        return std::nullopt;
    const auto name = meta->find("name");
    return name != meta->end() && name->is_string() ? json::toQString(name->get<std::string>()) : QStringLiteral("Netzplan");
}

// Copies the plans of the old folder once per run, into an empty new folder only.
void migrateLegacyIfNeeded(const QString &dir)
{
    if (migrated())
        return;
    // Set before any work, so a copy that finds nothing or stops early is not tried again in this
    // run.
    migrated() = true;
    const QString documents = AppFolders::documentsDir();
    if (documents.isEmpty())
        return;
    const QDir legacy(QDir(documents).filePath(QStringLiteral("netzplaene")));
    if (!legacy.exists() || !planFiles(dir).isEmpty())
        return;
    const std::optional<QByteArray> indexData = readCapped(legacy.filePath(QStringLiteral("index.json")));
    const std::optional<ordered_json> index = indexData ? json::parse(*indexData) : std::nullopt;
    if (!index || !index->is_array())
        return;
    for (const ordered_json &entry : *index) {
        if (!entry.is_object())
            continue;
        const auto id = entry.find("id");
        // An entry without a text id ends the reading of the index.
        if (id == entry.end() || !id->is_string())
            break;
        const QString oldId = json::toQString(id->get<std::string>());
        // The old id becomes part of the source path below, so it is tested before the path is
        // built.
        if (!NetzplanFileStore::isSafeId(oldId))
            continue;
        const QString source = legacy.filePath(oldId + QStringLiteral(".json"));
        if (!QFileInfo(source).isFile())
            continue;
        const auto nameIt = entry.find("name");
        // A missing name reads as "Netzplan", as in the saved files' metadata.
        const QString name = nameIt != entry.end() && nameIt->is_string() ? json::toQString(nameIt->get<std::string>())
                                                                          : QStringLiteral("Netzplan");
        // The new stem, and with it the new id, comes from the plan's name. The bytes are copied
        // unchanged, so meta inside the file keeps the old id; list takes the id from the file
        // name and is not affected.
        const QString stem = VelDataPaths::sanitizeStem(name, oldId);
        if (!NetzplanFileStore::isSafeId(stem))
            continue;
        const QString target = QDir(dir).filePath(VelDataPaths::fileName(stem, VelArtifact::netzplan));
        // Nothing is overwritten: of two entries that lead to the same file name, the first is
        // copied.
        if (QFileInfo::exists(target))
            continue;
        const std::optional<QByteArray> data = readCapped(source);
        QString error;
        // The first file that cannot be read or written ends the copy. Plans copied before it
        // stay, and the caller goes on without an error.
        if (!data || !writeFileAtomically(target, *data, &error)) {
            qDebug().noquote() << QStringLiteral("netzplan migrate: ") + source + QStringLiteral(": ")
                                      + (data ? error : QStringLiteral("unreadable"));
            return;
        }
    }
}

// A stem no plan file of the folder has (case ignored): "stem", "stem (2)", ...
QString freeStem(const QString &dir, const QString &stem)
{
    QSet<QString> taken;
    for (const QString &name : planFiles(dir))
        taken.insert(name.toLower());
    // With "Plan" and "plan (2)" in the folder, the stem "Plan" finds n = 1 and n = 2 taken and
    // returns "Plan (3)". The loop ends because the taken names are finite.
    for (int n = 1;; ++n) {
        const QString id = n == 1 ? stem : stem + QStringLiteral(" (%1)").arg(n);
        if (!taken.contains(VelDataPaths::fileName(id, VelArtifact::netzplan).toLower()))
            return id;
    }
}

} // namespace

bool NetzplanFileStore::isSafeId(const QString &id)
{
    return VelDataPaths::isSafeStem(id);
}

// The next list, save or load then tries the copy again within the same process.
void NetzplanFileStore::resetForTests()
{
    migrated() = false;
}

QCoro::Task<QList<NetzplanSaveMeta>> NetzplanFileStore::list()
{
    const QString dir = co_await folder();
    // Has to come before planFiles, or plans copied just now would be absent from the first list.
    migrateLegacyIfNeeded(dir);
    QList<NetzplanSaveMeta> out;
    for (const QString &name : planFiles(dir)) {
        const QString path = QDir(dir).filePath(name);
        const QString id = name.left(name.size() - suffix().size());
        const std::optional<QByteArray> data = readCapped(path);
        const std::optional<ordered_json> parsed = data ? json::parse(*data) : std::nullopt;
        const std::optional<QString> stored = parsed ? metaName(*parsed) : std::nullopt;
        // A file that is too large or no valid JSON still gets an entry under its stem, so it
        // stays visible and can be removed.
        out.append({id, stored.value_or(id), QFileInfo(path).lastModified()});
    }
    // Newest first, by the file's modification time, not by the updatedAt inside it.
    std::stable_sort(out.begin(), out.end(),
                     [](const NetzplanSaveMeta &a, const NetzplanSaveMeta &b) { return a.updatedAt > b.updatedAt; });
    co_return out;
}

// The arguments are taken by value because the coroutine may suspend at the folder, and references
// could outlive the caller's objects. The returned stem is the id to pass next time; saving
// without it creates another file.
QCoro::Task<QString> NetzplanFileStore::save(NetzplanBuilderDraft draft, std::optional<QString> id, QString name)
{
    const QString dir = co_await folder();
    migrateLegacyIfNeeded(dir);
    const QString stored = name.trimmed().isEmpty() ? QStringLiteral("Netzplan") : name.trimmed();
    QString stem;
    // A usable id overwrites its own file, even under a changed name. Otherwise a new stem is made
    // from the name: "Abi" becomes "Abi (2)" if "Abi" is taken.
    if (id && isSafeId(*id)) {
        stem = *id;
    } else {
        QString clean = VelDataPaths::sanitizeStem(stored, QStringLiteral("Netzplan"));
        // A name of only dots cleans to "." or "..", which no id may be.
        if (!isSafeId(clean))
            clean = QStringLiteral("Netzplan");
        stem = freeStem(dir, clean);
    }
    // freeStem may have lengthened the stem after its last test, so it is tested again before it
    // enters a path.
    if (!isSafeId(stem))
        fail(kSaveFailed, stem);
    // meta keeps the trimmed name as typed, while the stem may differ from it after cleaning. The
    // id must stay a text, or metaName ignores the name.
    const ordered_json file{
        {"meta",
         ordered_json{{"id", json::toStdString(stem)},
                      {"name", json::toStdString(stored)},
                      {"updatedAt", json::toStdString(QDateTime::currentDateTime().toString(Qt::ISODateWithMs))}}},
        {"draft", draft.toJson()},
        {"_velKind", json::toStdString(velArtifactKindTag(VelArtifact::netzplan))}};
    QString error;
    if (!writeFileAtomically(QDir(dir).filePath(VelDataPaths::fileName(stem, VelArtifact::netzplan)), json::dumpDocument(file),
                             &error))
        fail(kSaveFailed, error);
    co_return stem;
}

QCoro::Task<NetzplanFileStore::LoadResult> NetzplanFileStore::load(QString id)
{
    const LocalizedText unreadable{QStringLiteral("Netzplan konnte nicht geladen werden."),
                                   QStringLiteral("Network plan could not be loaded."),
                                   QStringLiteral("No se pudo cargar el diagrama.")};
    QString dir;
    try {
        // The folder's error speaks of saving, so it is replaced here by the text for loading.
        dir = co_await folder();
    } catch (const NetzplanFileError &) {
        co_return LoadResult{std::nullopt, unreadable};
    }
    migrateLegacyIfNeeded(dir);
    if (!isSafeId(id))
        co_return LoadResult{std::nullopt, unreadable};
    const QString path = QDir(dir).filePath(VelDataPaths::fileName(id, VelArtifact::netzplan));
    bool tooLarge = false;
    const std::optional<QByteArray> data = QFileInfo(path).isFile() ? readCapped(path, &tooLarge) : std::nullopt;
    // Tested before the parse, since absent data alone would only give the general text without
    // the reason.
    if (tooLarge)
        co_return LoadResult{std::nullopt, withDetail({QStringLiteral("Netzplan konnte nicht geladen werden: %1"),
                                                       QStringLiteral("Network plan could not be loaded: %1"),
                                                       QStringLiteral("No se pudo cargar el diagrama: %1")},
                                                      VelDataPaths::tooLargeText())};
    const std::optional<ordered_json> parsed = data ? json::parse(*data) : std::nullopt;
    if (!parsed || !parsed->is_object())
        co_return LoadResult{std::nullopt, unreadable};
    // Only the draft is required: a file with damaged or absent meta still opens.
    const auto draft = parsed->find("draft");
    if (draft == parsed->end() || !draft->is_object())
        co_return LoadResult{std::nullopt, unreadable};
    co_return LoadResult{NetzplanBuilderDraft::fromJson(*draft), {}};
}

// An unsafe id or a file already gone ends quietly; an error is thrown when the folder is
// unavailable or an existing file resists deletion.
QCoro::Task<void> NetzplanFileStore::remove(QString id)
{
    const QString dir = co_await folder();
    if (!isSafeId(id))
        co_return;
    QFile file(QDir(dir).filePath(VelDataPaths::fileName(id, VelArtifact::netzplan)));
    if (file.exists() && !file.remove())
        fail({QStringLiteral("Netzplan konnte nicht gelöscht werden: %1"), QStringLiteral("The network plan could not be deleted: %1"),
              QStringLiteral("No se pudo eliminar el diagrama: %1")},
             file.errorString());
}
