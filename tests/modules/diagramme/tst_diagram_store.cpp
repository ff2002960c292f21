/*
 * Drives DiagramStore against real files: tests call the store and then look at the folder, or lay
 * out files by hand and then call the store. Its functions return coroutine tasks, which save()
 * and list() wait for, while failureOf() turns a thrown DiagramFileError into its message. init()
 * gives every test new temporary folders and resets the store. The reset matters because the store
 * remembers, for the length of a run, that a kind's old diagrams have been dealt with.
 */
#include "support/test_main.h"
#include "modules/diagramme/services/diagram_store.h"
#include "support/test_support.h"
#include "utils/app_folders.h"
#include "utils/json_util.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <unistd.h>

#include <memory>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

// Makes DiagramKind usable as a test data column and in QFETCH. The macro specialises a Qt
// template and so has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(DiagramKind)

namespace {

// Creates missing parent folders and replaces existing content. The file is closed when the helper
// returns, so the data is on its way to disk before the store reads it.
void writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // In a helper, QVERIFY2 marks the test as failed but returns only from the helper; the calling
    // slot carries on.
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(data);
}

// Gives an empty array when the file cannot be opened, so a missing file and an empty one look the
// same to the caller.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Text that does not parse becomes a null value instead of an exception, and the comparison in the
// test then fails with a readable difference.
ordered_json readJson(const QString &path)
{
    return json::parse(readFile(path)).value_or(ordered_json());
}

// ordered_json keeps the keys in the order of the file, which is what the callers check. The plain
// nlohmann::json type would sort them by name.
QStringList keysOf(const ordered_json &object)
{
    QStringList keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.append(QString::fromStdString(it.key()));
    return keys;
}

void touch(const QString &path, const QDateTime &when)
{
    QFile file(path);
    // ReadWrite leaves the content in place, whereas WriteOnly alone would empty the file. The
    // time has to be set after the content is written, since writing sets it anew.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(when, QFileDevice::FileModificationTime));
}

// The user-facing message of the store's failure, or nothing when the task succeeds.
template <class T>
std::optional<LocalizedText> failureOf(QCoro::Task<T> task)
{
    // The task goes in as a parameter because a coroutine keeps its parameters in its own frame; a
    // capture would belong to the lambda object instead. Only DiagramFileError becomes a message.
    // Another exception type passes through and fails the test.
    auto wrapped = [](QCoro::Task<T> t) -> QCoro::Task<std::optional<LocalizedText>> {
        try {
            co_await std::move(t);
        } catch (const DiagramFileError &e) {
            co_return e.message();
        }
        co_return std::nullopt;
    };
    return QCoro::waitFor(wrapped(std::move(task)));
}

// Without an id this is a first save, and the store picks the file name; with an id it overwrites
// that diagram. The returned id is the file name without its tag. A failure arrives as an
// exception.
QString save(const ordered_json &doc, std::optional<QString> id, DiagramKind kind, const QString &title)
{
    return QCoro::waitFor(DiagramStore::save(doc, std::move(id), kind, title));
}

QList<DiagramSaveMeta> list(DiagramKind kind)
{
    return QCoro::waitFor(DiagramStore::list(kind));
}

QStringList idsOf(const QList<DiagramSaveMeta> &entries)
{
    QStringList ids;
    for (const DiagramSaveMeta &e : entries)
        ids.append(e.id);
    return ids;
}

// The title "alt" differs from the titles the tests pass to save(), so a saved file shows which of
// the two was written.
const ordered_json kClassDoc = ordered_json::parse(R"({"title": "alt", "classes": [{"id": "c_1"}], "relations": []})");

} // namespace

// Saving, listing, opening and deleting saved diagrams, the import from the old folder
// layout, and the small value types beside the store.
class TestDiagramStore : public QObject {
    Q_OBJECT

    std::unique_ptr<TempAppFolders> m_folders;

    // Asked for at each call rather than stored, because init() replaces the temporary folders
    // before every test.
    QString documents() const { return AppFolders::documentsDir(); }
    QString kindDir(const QString &folder) const { return documents() + QStringLiteral("/Veltaro/Data/") + folder; }
    QString classFile(const QString &id) const { return kindDir(QStringLiteral("Klassendiagramm")) + u'/' + id + QStringLiteral(".velCLASS"); }
    QString legacyDir() const { return documents() + QStringLiteral("/norvia_diagrams/class"); }

private Q_SLOTS:
    // Runs before each test function and each data row. The store is reset after the new folders
    // are in place, so nothing it remembers refers to the folders of the test before.
    void init()
    {
        m_folders = std::make_unique<TempAppFolders>();
        DiagramStore::resetForTests();
    }
    void cleanup() { m_folders.reset(); }

    void saveCleansTheTitleIntoTheFileName_data()
    {
        QTest::addColumn<DiagramKind>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("savedTitle");
        // The title is trimmed in both places, but ":" and "?" turn into "_" only in the file
        // name; the title inside the file keeps them.
        QTest::newRow("forbidden characters") << DiagramKind::classDiagram << QStringLiteral("  Bank: Konten?  ")
                                              << QStringLiteral("Klassendiagramm/Bank_ Konten_.velCLASS")
                                              << QStringLiteral("Bank: Konten?");
        // A title of blanks is replaced by the German name of the kind, in the file name and in
        // the saved title.
        QTest::newRow("blank title in German") << DiagramKind::classDiagram << QStringLiteral("   ")
                                               << QStringLiteral("Klassendiagramm/Klassendiagramm.velCLASS")
                                               << QStringLiteral("Klassendiagramm");
        // The folder is spelled with "ae" while the file name and title keep the "ä", so the
        // folder cannot be derived from the label.
        QTest::newRow("umlaut label, folder without") << DiagramKind::activity << QString()
                                                      << QStringLiteral("Aktivitaetsdiagramm/Aktivitätsdiagramm.velACT")
                                                      << QStringLiteral("Aktivitätsdiagramm");
        // A tag typed by the user is cut off whatever its case, so the file is not called
        // Shop.VELUSE.velUSE. The saved title stays as typed.
        QTest::newRow("kind tag cut from the name") << DiagramKind::useCase << QStringLiteral("Shop.VELUSE")
                                                    << QStringLiteral("UseCase/Shop.velUSE")
                                                    << QStringLiteral("Shop.VELUSE");
        // Each slash becomes "_", which turns "../../etc" into the single name ".._.._etc" inside
        // the ER folder. The dots may stay, as without slashes they lead nowhere.
        QTest::newRow("slash stays in the folder") << DiagramKind::er << QStringLiteral("../../etc")
                                                   << QStringLiteral("ER/.._.._etc.velER")
                                                   << QStringLiteral("../../etc");
    }
    void saveCleansTheTitleIntoTheFileName()
    {
        QFETCH(DiagramKind, kind);
        QFETCH(QString, title);
        QFETCH(QString, path);
        QFETCH(QString, savedTitle);
        const QString id = save(ordered_json::object(), std::nullopt, kind, title);
        const QString file = kindDir(path);
        // completeBaseName() cuts at the last dot, so ".._.._etc.velER" gives ".._.._etc".
        // baseName() would stop at the first dot and return nothing.
        QCOMPARE(id, QFileInfo(file).completeBaseName());
        const ordered_json saved = readJson(file);
        QCOMPARE(json::getString(saved, "title"), savedTitle);
        QCOMPARE(json::getString(saved, "_velId"), id);
    }

    // Keys the document has keep their place, the two bookkeeping keys come last, two-space
    // indentation; a later save with the id replaces the file and keeps its name.
    void envelopeAndResave()
    {
        const QString id = save(kClassDoc, std::nullopt, DiagramKind::classDiagram, QStringLiteral("Bank"));
        QCOMPARE(id, QStringLiteral("Bank"));
        const QByteArray text = readFile(classFile(id));
        // Compares the raw text because parsing would lose the indentation. It also shows the
        // title "alt" replaced in place, ahead of the classes.
        QVERIFY2(text.startsWith("{\n  \"title\": \"Bank\",\n  \"classes\": [\n    {"), text.constData());
        QCOMPARE(keysOf(readJson(classFile(id))),
                 (QStringList{"title", "classes", "relations", "_velId", "_velKind"}));
        QCOMPARE(json::getString(readJson(classFile(id)), "_velKind"), QStringLiteral("velCLASS"));

        ordered_json changed = kClassDoc;
        changed["classes"] = ordered_json::array();
        // With the id given, the new title changes only the field in the file. The file is still
        // Bank.velCLASS, and the folder listing below would reveal a second one.
        QCOMPARE(save(changed, id, DiagramKind::classDiagram, QStringLiteral("Sparkasse")), id);
        QCOMPARE(QDir(kindDir(QStringLiteral("Klassendiagramm"))).entryList(QDir::Files), QStringList{"Bank.velCLASS"});
        const ordered_json resaved = readJson(classFile(id));
        QCOMPARE(json::getString(resaved, "title"), QStringLiteral("Sparkasse"));
        QVERIFY(resaved["classes"].empty());

        // A document without "title" gets it after its own keys.
        const QString plain = save(ordered_json::parse(R"({"nodes": []})"), std::nullopt, DiagramKind::er, QStringLiteral("Shop"));
        QCOMPARE(keysOf(readJson(kindDir(QStringLiteral("ER/")) + plain + QStringLiteral(".velER"))),
                 (QStringList{"nodes", "title", "_velId", "_velKind"}));
    }

    // A first save never replaces another diagram: a taken name, in any case, gets a number.
    void firstSaveChoosesAFreeName()
    {
        QCOMPARE(save(kClassDoc, std::nullopt, DiagramKind::classDiagram, QStringLiteral("Bank")), QStringLiteral("Bank"));
        const QByteArray first = readFile(classFile(QStringLiteral("Bank")));
        QCOMPARE(save(ordered_json::object(), std::nullopt, DiagramKind::classDiagram, QStringLiteral("Bank")),
                 QStringLiteral("Bank (2)"));
        // "bank" collides with "Bank", and "bank (2)" with "Bank (2)", so the first free number is
        // 3. The name keeps the case in which it was typed.
        QCOMPARE(save(ordered_json::object(), std::nullopt, DiagramKind::classDiagram, QStringLiteral("bank")),
                 QStringLiteral("bank (3)"));
        // Compares bytes, so even a rewrite of the first diagram with an equal meaning but another
        // layout would show.
        QCOMPARE(readFile(classFile(QStringLiteral("Bank"))), first);
        // The number belongs to the file name only; the saved title stays "Bank".
        QCOMPARE(json::getString(readJson(classFile(QStringLiteral("Bank (2)"))), "title"), QStringLiteral("Bank"));

        // A name at the length limit is shortened to make room for the number.
        const QString longTitle(80, u'x');
        QCOMPARE(save(ordered_json::object(), std::nullopt, DiagramKind::classDiagram, longTitle), longTitle);
        const QString second = save(ordered_json::object(), std::nullopt, DiagramKind::classDiagram, longTitle);
        QCOMPARE(second, QString(76, u'x') + QStringLiteral(" (2)"));
    }

    // Newest first by modification time; the tag's case is ignored; unreadable files and
    // files of another shape are listed under their id; other kinds and folders are not.
    void listReadsTheFolder()
    {
        const QString dir = kindDir(QStringLiteral("Klassendiagramm"));
        const QDateTime base(QDate(2025, 7, 3), QTime(9, 5));
        writeFile(dir + QStringLiteral("/Alt.velCLASS"), R"({"title": "Alte Bank"})");
        writeFile(dir + QStringLiteral("/Neu.VELCLASS"), R"({"title": "Neue Bank"})");
        // A title that is a number is shown as its text, "42", whereas the null title in the next
        // file falls back to the id.
        writeFile(dir + QStringLiteral("/Zahl.velclass"), R"({"title": 42})");
        writeFile(dir + QStringLiteral("/Ohne.velCLASS"), R"({"title": null, "classes": []})");
        writeFile(dir + QStringLiteral("/Liste.velCLASS"), "[1, 2]");
        writeFile(dir + QStringLiteral("/Kaputt.velCLASS"), "{\"title\": ");
        writeFile(dir + QStringLiteral("/Shop.velER"), "{}");
        writeFile(dir + QStringLiteral("/notiz.txt"), "{}");
        // A folder whose name carries the right tag must not appear as a diagram.
        QDir().mkpath(dir + QStringLiteral("/Ordner.velCLASS"));
        // Matches neither the order in which the files were written nor the alphabet, so only
        // sorting by modification time can produce it.
        const QStringList order{"Neu", "Zahl", "Liste", "Kaputt", "Ohne", "Alt"};
        for (int i = 0; i < order.size(); ++i) {
            // Looks up the real file name, since the case of the tag differs between the files.
            const QString name = QDir(dir).entryList({order[i] + QStringLiteral(".*")}, QDir::Files).value(0);
            // Each file is made one minute older than the one before: Neu gets 09:05, Zahl 09:04,
            // and so on down to Alt with 09:00.
            touch(dir + u'/' + name, base.addSecs(-60 * i));
        }

        const QList<DiagramSaveMeta> entries = list(DiagramKind::classDiagram);
        QCOMPARE(idsOf(entries), order);
        QStringList names;
        for (const DiagramSaveMeta &e : entries)
            names.append(e.name);
        QCOMPARE(names, (QStringList{"Neue Bank", "42", "Liste", "Kaputt", "Ohne", "Alte Bank"}));
        QCOMPARE(entries.first().updatedAt, base);

        // load() reports these cases by an empty optional rather than an exception, so no
        // failureOf() is needed.
        auto load = [](const QString &id) { return QCoro::waitFor(DiagramStore::load(DiagramKind::classDiagram, id)); };
        // Valid JSON is not enough: an array is listed but does not open.
        QVERIFY(!load(QStringLiteral("Liste")));
        QVERIFY(!load(QStringLiteral("Kaputt")));
        QVERIFY(!load(QStringLiteral("Fehlt")));
        // The path would lead back to the existing Alt.velCLASS in the same folder. It is refused
        // for the form of the id, not because a file is missing.
        QVERIFY(!load(QStringLiteral("../Klassendiagramm/Alt")));
        const std::optional<ordered_json> opened = load(QStringLiteral("Neu"));
        QVERIFY(opened);
        QCOMPARE(json::getString(*opened, "title"), QStringLiteral("Neue Bank"));

        // No folder exists for this kind, which counts as no diagrams and not as a failure.
        // failuresReachTheCaller shows the contrast, where a file stands in the folder's place.
        QVERIFY(list(DiagramKind::sequence).isEmpty());
    }

    // Dots inside a name are part of it; a file above the editors' cap is listed under its id
    // and refused unread with a reason, one at the cap opens.
    void dottedNamesSaveAndBigFilesAreRefused()
    {
        QCOMPARE(save(kClassDoc, std::nullopt, DiagramKind::classDiagram, QStringLiteral("v1..2")), QStringLiteral("v1..2"));
        QVERIFY(QFileInfo(classFile(QStringLiteral("v1..2"))).isFile());
        // An id with two dots in a row has to be accepted on a second save too; a check that
        // rejects every ".." would lock the user out of a diagram already saved.
        QCOMPARE(save(kClassDoc, QStringLiteral("v1..2"), DiagramKind::classDiagram, QStringLiteral("v1..2")), QStringLiteral("v1..2"));
        QVERIFY(QCoro::waitFor(DiagramStore::load(DiagramKind::classDiagram, QStringLiteral("v1..2"))));
        // A title of dots alone gets the kind's name, so it is listed and opens again.
        const QString dots = save(kClassDoc, std::nullopt, DiagramKind::classDiagram, QStringLiteral(".."));
        QVERIFY2(DiagramStore::isSafeId(dots), qPrintable(dots));
        QVERIFY(!failureOf(DiagramStore::remove(DiagramKind::classDiagram, dots)));

        // A plain literal: moc of Qt 6.4 loses its place in raw strings with quotes inside.
        QByteArray big = "{\"title\": \"Groß\", \"pad\": \"";
        // The filling brings the text to the limit minus one, and the two closing characters make
        // it one byte too large. size() counts bytes, so the "ß" in the title counts as two.
        big += QByteArray(VelDataPaths::kMaxFileBytes - big.size() - 1, 'x') + "\"}";
        writeFile(classFile(QStringLiteral("Gross")), big);
        LocalizedText why;
        QVERIFY(!QCoro::waitFor(DiagramStore::load(DiagramKind::classDiagram, QStringLiteral("Gross"), &why)));
        QCOMPARE(why.de, QStringLiteral("Diagramm konnte nicht geladen werden: Die Datei ist größer als 4 MB."));
        QCOMPARE(why.en, QStringLiteral("The diagram could not be loaded: the file is larger than 4 MB."));
        // Sorted before the comparison because the two files may be written so close together that
        // the order by time is not certain. The diagram saved as ".." is gone again by now.
        QStringList ids = idsOf(list(DiagramKind::classDiagram));
        ids.sort();
        QCOMPARE(ids, (QStringList{"Gross", "v1..2"}));
        // Takes out the last x, which stands just before the closing quote and brace. The JSON
        // stays valid and the size is now exactly the limit.
        big.remove(big.size() - 3, 1);
        writeFile(classFile(QStringLiteral("Gross")), big);
        QCOMPARE(big.size(), VelDataPaths::kMaxFileBytes);
        // Emptied first, so that an empty text after the next load shows that success reports no
        // reason.
        why = {};
        const std::optional<ordered_json> atCap = QCoro::waitFor(DiagramStore::load(DiagramKind::classDiagram, QStringLiteral("Gross"), &why));
        QVERIFY(atCap && why.isEmpty());
        QCOMPARE(json::getString(*atCap, "title"), QStringLiteral("Groß"));
    }

    void deleteRemovesOnlyThatFile()
    {
        save(kClassDoc, std::nullopt, DiagramKind::classDiagram, QStringLiteral("Bank"));
        save(kClassDoc, std::nullopt, DiagramKind::classDiagram, QStringLiteral("Zoo"));
        // Lies one level above the kind's folder, exactly where the id "../geheim" would lead if
        // it were simply joined to the path.
        writeFile(documents() + QStringLiteral("/Veltaro/Data/geheim.velCLASS"), "{}");
        QVERIFY(!failureOf(DiagramStore::remove(DiagramKind::classDiagram, QStringLiteral("Bank"))));
        // Deleting a diagram that does not exist counts as done; only an id that is not allowed
        // gives a failure.
        QVERIFY(!failureOf(DiagramStore::remove(DiagramKind::classDiagram, QStringLiteral("Fehlt"))));
        QVERIFY(failureOf(DiagramStore::remove(DiagramKind::classDiagram, QStringLiteral("../geheim"))));
        QCOMPARE(idsOf(list(DiagramKind::classDiagram)), QStringList{"Zoo"});
        QVERIFY(QFile::exists(documents() + QStringLiteral("/Veltaro/Data/geheim.velCLASS")));
    }

    // Failures reach the caller as messages for the user, and nothing stored changes.
    void failuresReachTheCaller()
    {
        // The kind's folder is a file: nothing can be saved, listed or deleted there.
        writeFile(kindDir(QStringLiteral("Sequenzdiagramm")), "kein Ordner");
        const auto saveFailure = failureOf(DiagramStore::save(kClassDoc, std::nullopt, DiagramKind::sequence, QStringLiteral("A")));
        QVERIFY(saveFailure);
        QVERIFY2(saveFailure->de.startsWith(QStringLiteral("Diagramm konnte nicht gespeichert werden: ")), qPrintable(saveFailure->de));
        QVERIFY(saveFailure->en.startsWith(QStringLiteral("The diagram could not be saved: ")));
        const auto listFailure = failureOf(DiagramStore::list(DiagramKind::sequence));
        QVERIFY(listFailure);
        QVERIFY(listFailure->de.startsWith(QStringLiteral("Die gespeicherten Diagramme konnten nicht gelesen werden")));
        QVERIFY(failureOf(DiagramStore::remove(DiagramKind::sequence, QStringLiteral("A"))));
        // With the same obstacle, loading gives an empty optional while saving, listing and
        // deleting throw.
        QVERIFY(!QCoro::waitFor(DiagramStore::load(DiagramKind::sequence, QStringLiteral("A"))));
        QCOMPARE(readFile(kindDir(QStringLiteral("Sequenzdiagramm"))), QByteArray("kein Ordner"));

        // The file's place is taken by a folder: the save fails and leaves no file behind.
        QDir().mkpath(classFile(QStringLiteral("Bank")));
        QVERIFY(failureOf(DiagramStore::save(kClassDoc, QStringLiteral("Bank"), DiagramKind::classDiagram, QStringLiteral("Bank"))));
        // An id containing a path is refused on saving as well, not only on loading and deleting.
        QVERIFY(failureOf(DiagramStore::save(kClassDoc, QStringLiteral("../Bank"), DiagramKind::classDiagram, QStringLiteral("Bank"))));
        // The title and the bookkeeping keys need an object to go into, so an array is refused as
        // a document.
        QVERIFY(failureOf(DiagramStore::save(ordered_json::array(), std::nullopt, DiagramKind::classDiagram, QStringLiteral("Bank"))));
        QVERIFY(QFileInfo(classFile(QStringLiteral("Bank"))).isDir());
        QCOMPARE(QDir(kindDir(QStringLiteral("Klassendiagramm"))).entryList(QDir::Files), QStringList());

        // Root may write despite missing permissions, so the checks below would fail for it. QSKIP
        // leaves the slot here, after the checks above have run.
        if (geteuid() == 0)
            QSKIP("file permissions do not bind root");
        save(kClassDoc, std::nullopt, DiagramKind::classDiagram, QStringLiteral("Zoo"));
        const QString dir = kindDir(QStringLiteral("Klassendiagramm"));
        // Without write permission on the folder no entry can be created or removed, but read and
        // execute still allow listing, which is why Zoo is found below.
        QVERIFY(QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner));
        QVERIFY(failureOf(DiagramStore::save(kClassDoc, std::nullopt, DiagramKind::classDiagram, QStringLiteral("Neu"))));
        QVERIFY(failureOf(DiagramStore::remove(DiagramKind::classDiagram, QStringLiteral("Zoo"))));
        QCOMPARE(idsOf(list(DiagramKind::classDiagram)), QStringList{"Zoo"});
        // Write permission is given back so that the folder's content can be deleted when
        // cleanup() drops the temporary folders.
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The old layout comes over once into an empty folder: index entries by their cleaned
    // name, then the files the index does not name; nothing outside the old folder is read,
    // a damaged file keeps only itself out, and the old files stay.
    void legacyImport()
    {
        const QString legacy = legacyDir();
        // Of these entries only a, b and e come over. c has no name either and meets the "Ohne
        // Titel" already taken by b, the plain string is no entry, the id with a path is refused,
        // weg has no file, and d does not parse. That e follows d shows the import going on after
        // a damaged file.
        writeFile(legacy + QStringLiteral("/_index.json"), R"([
            {"id": "a", "name": "Bank: Konten", "updatedAt": "2024-01-02T03:04:05.000"},
            {"id": "b"},
            {"id": "c"},
            "kein Eintrag",
            {"id": "../../geheim", "name": "Geheim"},
            {"id": "weg", "name": "Weg"},
            {"id": "d", "name": "Kaputt"},
            {"id": "e", "name": "Danach"}
        ])");
        writeFile(legacy + QStringLiteral("/a.json"), R"({"title": "alt", "classes": [{"id": "c_1"}]})");
        writeFile(legacy + QStringLiteral("/b.json"), R"({"classes": []})");
        // The content differs from that of b, so the check on "Ohne Titel" can tell which of the
        // two came over.
        writeFile(legacy + QStringLiteral("/c.json"), R"({"classes": [1]})");
        writeFile(legacy + QStringLiteral("/d.json"), "{");
        writeFile(legacy + QStringLiteral("/e.json"), "{}");
        // Not named in the index, so its own title supplies the name: "Extra?" becomes the file
        // Extra_.
        writeFile(legacy + QStringLiteral("/extra.json"), R"({"title": "Extra?"})");
        // The array, the name with a leading underscore and the suffix in capitals are all left
        // out, as the list of ids below shows.
        writeFile(legacy + QStringLiteral("/liste.json"), "[1]");
        writeFile(legacy + QStringLiteral("/_notiz.json"), "{}");
        writeFile(legacy + QStringLiteral("/gross.JSON"), "{}");
        // This is where "../../geheim" leads from the old folder. The file really exists, so its
        // absence from the result comes from the refused id.
        writeFile(documents() + QStringLiteral("/geheim.json"), R"({"title": "Geheim"})");

        // The import is not called by itself: the first list() of a run sets it off.
        QStringList ids = idsOf(list(DiagramKind::classDiagram));
        ids.sort();
        QCOMPARE(ids, (QStringList{"Bank_ Konten", "Danach", "Extra_", "Ohne Titel"}));

        const ordered_json bank = readJson(classFile(QStringLiteral("Bank_ Konten")));
        // An imported file gets "_velId" but, unlike a saved one, no "_velKind". Its title is
        // overwritten in place with the name from the index.
        QCOMPARE(keysOf(bank), (QStringList{"title", "classes", "_velId"}));
        QCOMPARE(json::getString(bank, "title"), QStringLiteral("Bank: Konten"));
        QCOMPARE(json::getString(bank, "_velId"), QStringLiteral("Bank_ Konten"));
        // The first entry without a name won; the second was skipped.
        QVERIFY(readJson(classFile(QStringLiteral("Ohne Titel")))["classes"].empty());
        QCOMPARE(json::getString(readJson(classFile(QStringLiteral("Extra_"))), "title"), QStringLiteral("Extra?"));
        // Ten files were written into the old folder, the index included, and all ten are still
        // there.
        QCOMPARE(QDir(legacy).entryList(QDir::Files).size(), 10);
    }

    void legacyImportOnlyOnceAndOnlyIntoAnEmptyFolder()
    {
        writeFile(legacyDir() + QStringLiteral("/x.json"), R"({"title": "Alt"})");
        writeFile(classFile(QStringLiteral("Eigen")), R"({"title": "Eigen"})");
        // One diagram of the user's own is enough to hold back the import.
        QCOMPARE(idsOf(list(DiagramKind::classDiagram)), QStringList{"Eigen"});

        // Emptied in the same run: not imported again until the next run.
        QFile::remove(classFile(QStringLiteral("Eigen")));
        QVERIFY(list(DiagramKind::classDiagram).isEmpty());
        // Stands for a new start of the program. The folder is empty by now, so the import runs
        // and names the diagram after the title in x.json, not after its file name.
        DiagramStore::resetForTests();
        QCOMPARE(idsOf(QCoro::waitFor(DiagramStore::list(DiagramKind::classDiagram))), QStringList{"Alt"});

        // The first save of a run imports too, and the saved file does not replace an imported one.
        DiagramStore::resetForTests();
        // The imported file is removed so that the folder is empty again. The save below then
        // imports "Alt" first and has to take "Alt (2)" for the new diagram.
        QFile::remove(classFile(QStringLiteral("Alt")));
        QCOMPARE(save(kClassDoc, std::nullopt, DiagramKind::classDiagram, QStringLiteral("Alt")), QStringLiteral("Alt (2)"));
    }

    void saveMetaJson_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QDateTime>("updatedAt");
        // Both times are local, and the texts in the rows carry no time zone either, so the test
        // does not depend on where it runs.
        const QDateTime epoch(QDate(1970, 1, 1), QTime(0, 0));
        const QDateTime stamp(QDate(2025, 7, 3), QTime(9, 5, 0, 120));
        QTest::newRow("complete") << QByteArray(R"({"id": "x", "name": "Bank", "updatedAt": "2025-07-03T09:05:00.120"})")
                                  << true << QStringLiteral("Bank") << stamp;
        // A missing name becomes "Ohne Titel" and a missing time the start of 1970; only the id is
        // indispensable. A null name and a time that cannot be read are treated alike.
        QTest::newRow("no name, no time") << QByteArray(R"({"id": "x"})") << true << QStringLiteral("Ohne Titel") << epoch;
        QTest::newRow("null name, bad time") << QByteArray(R"({"id": "x", "name": null, "updatedAt": "gestern"})")
                                             << true << QStringLiteral("Ohne Titel") << epoch;
        // A number is not converted to text here, so the whole entry is dropped. The last two
        // columns are filler, as the test returns before comparing them.
        QTest::newRow("id not text") << QByteArray(R"({"id": 5, "name": "Bank"})") << false << QString() << QDateTime();
    }
    void saveMetaJson()
    {
        QFETCH(QByteArray, input);
        QFETCH(bool, valid);
        QFETCH(QString, name);
        QFETCH(QDateTime, updatedAt);
        const std::optional<DiagramSaveMeta> meta = DiagramSaveMeta::fromJson(*json::parse(input));
        QCOMPARE(meta.has_value(), valid);
        if (!meta)
            return;
        QCOMPARE(meta->name, name);
        QCOMPARE(meta->updatedAt, updatedAt);
        // Writing and reading back must give an equal value, including the milliseconds of the
        // first row and the substituted name and time of the others.
        QCOMPARE(DiagramSaveMeta::fromJson(meta->toJson()), meta);
    }

    void maxIdSeq_data()
    {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<int>("expected");
        // The prefix does not matter and leading zeros are dropped: the numbers are 1, 12, 3 and
        // 7, and "x" has none, so the result is 12.
        QTest::newRow("largest, leading zero") << QStringList{"c_1", "c_12", "r_3", "x", "c_07"} << 12;
        QTest::newRow("none") << QStringList{} << 0;
        QTest::newRow("no digits") << QStringList{"a", "b_"} << 0;
        // A number counts only after an underscore and at the very end. "c_5x" ends in a letter
        // and "c5" has no underscore.
        QTest::newRow("digits not at the end") << QStringList{"c_5x", "c5"} << 0;
        // 99999999999 does not fit into a 32-bit int. It is left out rather than cut down to the
        // largest int, which leaves 4.
        QTest::newRow("too large is ignored") << QStringList{"c_99999999999", "c_4"} << 4;
    }
    void maxIdSeq()
    {
        QFETCH(QStringList, ids);
        QFETCH(int, expected);
        QCOMPARE(DiagramStore::maxIdSeq(ids), expected);
    }

    void recentTitlesKeepTheLastSix()
    {
        DiagramRecentTitles recent;
        // Seven titles go in and six are kept, so the oldest, "A", falls out at the front.
        for (const char *t : {"A", "B", "C", "D", "E", "F", "G"})
            recent.remember(QString::fromLatin1(t));
        // A blank title is ignored; it neither appears in the list nor pushes out "B".
        recent.remember(QStringLiteral("   "));
        QCOMPARE(recent.titles, (QStringList{"B", "C", "D", "E", "F", "G"}));
        // After trimming, "B" is already in the list. It moves to the end as the most recent one
        // instead of being entered twice, so nothing else falls out.
        recent.remember(QStringLiteral(" B "));
        QCOMPARE(recent.titles, (QStringList{"C", "D", "E", "F", "G", "B"}));
        QCOMPARE(recent.asSet(), (QSet<QString>{"B", "C", "D", "E", "F", "G"}));
    }
};

VELTARO_TEST_MAIN(TestDiagramStore)
#include "tst_diagram_store.moc"
