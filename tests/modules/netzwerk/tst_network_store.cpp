/*
 * Runs NetworkStore against a temporary set of app folders and checks what ends up on disk. Files
 * are mostly prepared with writeText and read back with readJson rather than through the store, so
 * a mistake shared by its save and load would still show. The store's calls are coroutines; wait
 * turns them into plain blocking calls, which lets a test save, list, load and delete in a fixed
 * order. Before each test function init supplies fresh folders and resets the takeover of old
 * networks, because listing can trigger that takeover and add files of its own.
 */
#include "support/test_main.h"
#include "modules/netzwerk/services/network_store.h"
#include "support/test_support.h"
#include "utils/app_folders.h"
#include "utils/json_util.h"
#include "utils/vel_data_paths.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

// Blocks until the coroutine has finished, running an event loop meanwhile, so timers and queued
// signals can fire inside the call. The task has to be moved on, since a QCoro task cannot be
// copied.
template <class T>
T wait(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}

// The path is asked for on each call rather than kept in a static, as init gives every test other
// folders.
QString networkDir()
{
    return QCoro::waitFor(VelDataPaths::artifactDir(VelArtifact::network));
}

// Replaces the file's content and creates missing parent folders first, since QFile creates only
// the file itself. A failing QVERIFY leaves just this helper, not the calling test, which then
// carries on without the file. The text is flushed when f goes out of scope, so the file is
// complete on return.
void writeText(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// Gives a null value both for a file that cannot be opened and for text that does not parse.
// keysOf turns null into an empty list, so a missing file fails a key comparison there.
ordered_json readJson(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return nullptr;
    return json::parse(f.readAll()).value_or(nullptr);
}

// The keys come in the order they stand in the file, because ordered_json keeps insertion order;
// comparing the list therefore checks the order too. It expects an object or null: key() throws on
// array elements.
QStringList keysOf(const ordered_json &j)
{
    QStringList keys;
    for (auto it = j.begin(); it != j.end(); ++it)
        keys << QString::fromStdString(it.key());
    return keys;
}

// Carries no _velId or _velKind, so finding them in a file proves that save added them. The title
// "x" differs from the names the tests save under, which shows that the name wins over the
// document's own title.
ordered_json sampleDoc()
{
    return ordered_json::parse(R"({"title":"x","scenario":{},"idSeq":0,"devices":[],"positions":{},"links":[]})");
}

} // namespace

class TestNetworkStore : public QObject {
    Q_OBJECT

private:
    // Holds the folders for one test function or one data row; init fills it and cleanup empties
    // it.
    std::unique_ptr<TempAppFolders> m_folders;

private Q_SLOTS:
    // Qt Test calls this before every test function and every data row. The store is used through
    // static calls, so what it remembers about the takeover has to be reset along with the
    // folders, or a later test would start from the state of an earlier one.
    void init()
    {
        m_folders = std::make_unique<TempAppFolders>();
        NetworkStore::resetMigrationForTests();
    }
    void cleanup() { m_folders.reset(); }

    void saveWritesTheFileWithItsBookkeeping()
    {
        // Without an id the store derives one from the trimmed name: "  Mein LAN  " gives the id
        // "Mein LAN", the file "Mein LAN.velNET" and the same title.
        const auto result = wait(NetworkStore::save(sampleDoc(), QStringLiteral("  Mein LAN  "), std::nullopt));
        QVERIFY(result.ok);
        QCOMPARE(result.id, QStringLiteral("Mein LAN"));
        const ordered_json j = readJson(networkDir() + QStringLiteral("/Mein LAN.velNET"));
        // The document's own keys keep their order and the two bookkeeping keys follow at the end.
        QCOMPARE(keysOf(j), (QStringList{"title", "scenario", "idSeq", "devices", "positions", "links", "_velId", "_velKind"}));
        QCOMPARE(json::toQString(j["title"]), QStringLiteral("Mein LAN"));
        QCOMPARE(json::toQString(j["_velKind"]), QStringLiteral("velNET"));

        // A plain save keeps its id even under a new title.
        const auto again = wait(NetworkStore::save(sampleDoc(), QStringLiteral("Renamed"), result.id));
        QCOMPARE(again.id, QStringLiteral("Mein LAN"));
        QCOMPARE(json::toQString(readJson(networkDir() + QStringLiteral("/Mein LAN.velNET"))["title"]), QStringLiteral("Renamed"));

        // A name of blanks only falls back to the title "Mein Netzwerk". The given id still
        // decides the file name, so the fallback does not touch it.
        const auto blank = wait(NetworkStore::save(sampleDoc(), QStringLiteral("   "), QStringLiteral("given")));
        QCOMPARE(blank.id, QStringLiteral("given"));
        QCOMPARE(json::toQString(readJson(networkDir() + QStringLiteral("/given.velNET"))["title"]), QStringLiteral("Mein Netzwerk"));
    }

    void aNewNameNeverReplacesAnotherNetwork()
    {
        // All three saves pass no id, which asks for a new file. A taken name gets a counter that
        // starts at 2, so the same name gives Buero, Buero_2 and Buero_3, and the list of three
        // shows that none was overwritten.
        const auto first = wait(NetworkStore::save(sampleDoc(), QStringLiteral("Buero"), std::nullopt));
        const auto second = wait(NetworkStore::save(sampleDoc(), QStringLiteral("Buero"), std::nullopt));
        const auto third = wait(NetworkStore::save(sampleDoc(), QStringLiteral("Buero"), std::nullopt));
        QCOMPARE(first.id, QStringLiteral("Buero"));
        QCOMPARE(second.id, QStringLiteral("Buero_2"));
        QCOMPARE(third.id, QStringLiteral("Buero_3"));
        QCOMPARE(wait(NetworkStore::list()).size(), 3);
    }

    void listingAndLoadingKeepTheRealFile()
    {
        const QString dir = networkDir();
        // The suffix in capitals and the title with an umlaut separate three things: the suffix is
        // matched whatever its case, the id "Buero" comes from the file name, and the shown name
        // "Büro" comes from the title.
        writeText(dir + QStringLiteral("/Buero.VELNET"), R"({"title":"Büro"})");
        writeText(dir + QStringLiteral("/broken.velNET"), "{not json");
        writeText(dir + QStringLiteral("/array.velNET"), "[1,2]");
        writeText(dir + QStringLiteral("/other.json"), R"({"title":"no"})");
        QDir(dir).mkdir(QStringLiteral("sub.velNET"));
        // The files are written so quickly that their times may be equal, so one is moved 60
        // seconds ahead to make the order certain. ReadWrite matters here: WriteOnly would empty
        // the file.
        QFile newest(dir + QStringLiteral("/Buero.VELNET"));
        QVERIFY(newest.open(QIODevice::ReadWrite));
        QVERIFY(newest.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
        newest.close();

        const QList<NetworkSaveMeta> metas = wait(NetworkStore::list());
        QStringList ids;
        for (const auto &m : metas)
            ids << m.id;
        // Buero, broken and array count, as content does not decide whether a file is listed;
        // other.json has the wrong suffix and sub.velNET is a folder.
        QCOMPARE(ids.size(), 3);
        QCOMPARE(metas.first().id, QStringLiteral("Buero")); // newest first
        QCOMPARE(metas.first().name, QStringLiteral("Büro"));
        QVERIFY(ids.contains(QStringLiteral("broken")));
        QVERIFY(!ids.contains(QStringLiteral("sub")));

        const auto loaded = wait(NetworkStore::load(QStringLiteral("Buero")));
        QVERIFY(loaded);
        QCOMPARE(json::toQString((*loaded)["title"]), QStringLiteral("Büro"));
        QVERIFY(!wait(NetworkStore::load(QStringLiteral("broken"))));
        // "[1,2]" is valid JSON, but a network has to be an object.
        QVERIFY(!wait(NetworkStore::load(QStringLiteral("array"))));
        QVERIFY(!wait(NetworkStore::load(QStringLiteral("missing"))));

        // Saving under that id writes the same file, and deleting removes it.
        QVERIFY(wait(NetworkStore::save(sampleDoc(), QStringLiteral("Büro"), QStringLiteral("Buero"))).ok);
        // Exactly one match means that the save found the file with the suffix in capitals and did
        // not put a Buero.velNET beside it.
        QCOMPARE(QDir(dir).entryList({QStringLiteral("Buero.*")}, QDir::Files), QStringList{QStringLiteral("Buero.VELNET")});
        QVERIFY(wait(NetworkStore::remove(QStringLiteral("Buero"))).ok);
        QVERIFY(!QFileInfo::exists(dir + QStringLiteral("/Buero.VELNET")));
    }

    void unsafeIdsNeverLeaveTheFolder_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("parent") << QStringLiteral("../outside");
        QTest::newRow("slash") << QStringLiteral("a/b");
        QTest::newRow("backslash") << QStringLiteral("a\\b");
        // Three characters with the NUL in the middle; handed on as a C string, the path would end
        // after the "a".
        QTest::newRow("nul") << QStringLiteral("a") + QChar(0) + QStringLiteral("b");
        QTest::newRow("dots") << QStringLiteral("..");
    }
    void unsafeIdsNeverLeaveTheFolder()
    {
        QFETCH(QString, id);
        const QString dir = networkDir();
        // This file is what "../outside" would reach. If it did not exist, load and remove would
        // fail simply for want of a file, and the refusals would prove nothing.
        writeText(QFileInfo(dir).absolutePath() + QStringLiteral("/outside.velNET"), R"({"title":"secret"})");
        QVERIFY(!wait(NetworkStore::load(id)));
        QVERIFY(!wait(NetworkStore::remove(id)).ok);
        QVERIFY(!wait(NetworkStore::save(sampleDoc(), QStringLiteral("x"), id)).ok);
        QVERIFY(QFileInfo::exists(QFileInfo(dir).absolutePath() + QStringLiteral("/outside.velNET")));
    }

    // Dots inside a name are part of it; a file above the editors' cap is listed, never read.
    void dottedNamesSaveAndBigFilesAreRefused()
    {
        const auto saved = wait(NetworkStore::save(sampleDoc(), QStringLiteral("v1..2"), std::nullopt));
        QVERIFY(saved.ok);
        QCOMPARE(saved.id, QStringLiteral("v1..2"));
        QVERIFY(QFileInfo::exists(networkDir() + QStringLiteral("/v1..2.velNET")));
        // "v1..2" holds the same two dots as the refused id "..", so refusing every id that
        // contains them would break this round trip.
        QVERIFY(wait(NetworkStore::load(QStringLiteral("v1..2"))));
        QVERIFY(wait(NetworkStore::save(sampleDoc(), QStringLiteral("v1..2"), QStringLiteral("v1..2"))).ok);

        // A plain literal: moc of Qt 6.4 loses its place in raw strings with quotes inside.
        QByteArray big = "{\"title\":\"Groß\",\"pad\":\"";
        // Ends exactly one byte over the cap: the head is 24 bytes, as ß takes two in UTF-8, then
        // come cap - 25 fillers and the two closing bytes, 24 + cap - 25 + 2 = cap + 1.
        big += QByteArray(VelDataPaths::kMaxFileBytes - big.size() - 1, 'x') + "\"}";
        writeText(networkDir() + QStringLiteral("/Gross.velNET"), big);
        LocalizedText why;
        QVERIFY(!wait(NetworkStore::load(QStringLiteral("Gross"), &why)));
        QCOMPARE(why.de, QStringLiteral("Netzwerk konnte nicht geladen werden: Die Datei ist größer als 4 MB."));
        QCOMPARE(why.en, QStringLiteral("Network could not be loaded: the file is larger than 4 MB."));
        QStringList names;
        for (const NetworkSaveMeta &meta : wait(NetworkStore::list()))
            names << meta.name;
        // The listed name is the file's "Gross" and not the title "Groß", which shows that the
        // content was not read.
        QVERIFY2(names.contains(QStringLiteral("Gross")), qPrintable(names.join(u',')));
        // At the cap it still opens.
        big.remove(big.size() - 3, 1);
        // Position size - 3 is the last filler, just before the closing quote and brace, so
        // removing it leaves valid JSON of exactly the cap.
        writeText(networkDir() + QStringLiteral("/Gross.velNET"), big);
        QCOMPARE(big.size(), VelDataPaths::kMaxFileBytes);
        // Emptied because the refusal above filled it; the check after the load then means
        // something.
        why = {};
        QVERIFY(wait(NetworkStore::load(QStringLiteral("Gross"), &why)));
        QVERIFY(why.isEmpty());
    }

    void aFailedSaveSaysSo()
    {
        // A folder where the file should go makes the write fail.
        QDir(networkDir()).mkdir(QStringLiteral("Blocked.velNET"));
        // The id is given outright, so the store is not asked to find a free name and has to write
        // where the folder stands.
        const auto result = wait(NetworkStore::save(sampleDoc(), QStringLiteral("Blocked"), QStringLiteral("Blocked")));
        QVERIFY(!result.ok);
        QCOMPARE(result.error.de, QStringLiteral("Netzwerk konnte nicht gespeichert werden."));
        QVERIFY(!result.error.en.isEmpty() && !result.error.es.isEmpty());
    }

    void legacyNetworksAreTakenOverOnce()
    {
        // Four cases of old data: n1 is in the index and has a file, "../escape" points out of the
        // folder, "gone" has no file, and loose and untitled are files the index does not mention.
        const QString legacy = AppFolders::documentsDir() + QStringLiteral("/norvia_networks");
        writeText(legacy + QStringLiteral("/_index.json"),
                  R"([{"id":"n1","name":"Schule","updatedAt":"2024-01-01T10:00:00Z"},
                      {"id":"../escape","name":"Evil"},
                      {"id":"gone","name":"Gone"}])");
        writeText(legacy + QStringLiteral("/n1.json"), R"({"title":"old","idSeq":3})");
        writeText(legacy + QStringLiteral("/loose.json"), R"({"title":"Zuhause"})");
        writeText(legacy + QStringLiteral("/untitled.json"), R"({"idSeq":1})");
        // "../escape" leads exactly here, so the entry must be skipped for its id and not because
        // its file is missing.
        writeText(AppFolders::documentsDir() + QStringLiteral("/escape.json"), R"({"title":"outside"})");

        // Listing is what sets off the takeover.
        const QList<NetworkSaveMeta> metas = wait(NetworkStore::list());
        QStringList ids;
        for (const auto &m : metas)
            ids << m.id;
        ids.sort();
        // The index name beats the file's title ("Schule", not "old"), a file outside the index
        // goes by its title, and one without a title by its file name. The ids are sorted first,
        // as the list itself is ordered by time.
        QCOMPARE(ids, (QStringList{"Schule", "Zuhause", "untitled"}));
        const ordered_json school = readJson(networkDir() + QStringLiteral("/Schule.velNET"));
        QCOMPARE(json::toQString(school["title"]), QStringLiteral("Schule"));
        QCOMPARE(json::toQString(school["_velId"]), QStringLiteral("Schule"));
        // A file taken over gets _velId but not the _velKind that save writes.
        QVERIFY(!school.contains("_velKind"));
        // The old files are copied, not moved.
        QVERIFY(QFileInfo::exists(legacy + QStringLiteral("/n1.json")));

        // A later run with a filled network folder takes nothing over.
        QFile::remove(networkDir() + QStringLiteral("/Schule.velNET"));
        // Lets the store look for old networks again. n1.json is still there, so a count of two,
        // without Schule, shows that a folder already holding networks stops the takeover.
        NetworkStore::resetMigrationForTests();
        QCOMPARE(wait(NetworkStore::list()).size(), 2);
    }
};

// The Q_OBJECT class stands in a .cpp file, so moc's output is included at the very end, where the
// class is already defined.
VELTARO_TEST_MAIN(TestNetworkStore)
#include "tst_network_store.moc"
