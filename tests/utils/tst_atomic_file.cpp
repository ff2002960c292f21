/*
 * Tests saving through writeFileAtomically and the clearing up by removeSaveLeftovers after saves
 * that were cut short. The first two tests write in a temporary folder of their own. The third
 * redirects the app's folders to a temporary root, plants leftovers next to files that merely
 * resemble them, and compares both the returned list and the disk with what should be gone.
 */
#include "support/test_main.h"
#include "utils/app_folders.h"
#include "utils/atomic_file.h"
#include "utils/save_leftovers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <nlohmann/json.hpp>

class TestAtomicFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writesWholeFileAndCreatesFolders()
    {
        QTemporaryDir dir;
        // Neither a nor b exists yet, so the first write has to create both; the second replaces a
        // file that is already there.
        const QString path = dir.filePath(QStringLiteral("a/b/file.json"));
        QVERIFY(writeFileAtomically(path, "first"));
        QVERIFY(writeFileAtomically(path, "second"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("second"));
        // A file written again keeps its permissions, and no temporary stays beside it.
        const QFileDevice::Permissions readable = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                                  QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        // Read access for group and others goes beyond what a temporary file normally gets, so it
        // would be lost if the new file simply took the old one's place. The user flags are
        // included because permissions() reports them as well, and the comparison is exact.
        QVERIFY(QFile::setPermissions(path, readable));
        QVERIFY(writeFileAtomically(path, "third"));
        QCOMPARE(QFileInfo(path).permissions(), readable);
        // Hidden files are listed too, since the temporaries of a save begin with a dot.
        QCOMPARE(QDir(dir.filePath("a/b")).entryList(QDir::Files | QDir::Hidden), QStringList{"file.json"});
    }

    void failureKeepsOldContentAndReportsIt()
    {
        QTemporaryDir dir;
        // A folder where the file should be: the write cannot succeed.
        const QString path = dir.filePath(QStringLiteral("taken"));
        QVERIFY(QDir().mkpath(path));
        QString error;
        QVERIFY(!writeFileAtomically(path, "x", &error));
        QVERIFY(!error.isEmpty());
        // The folder must survive the failed write and must not be cleared away to make room for
        // the file.
        QVERIFY(QFileInfo(path).isDir());
    }

    // What saves killed half-way left goes at the next start; every other file stays, the
    // documents themselves, the user's own copies beside them (named like a temporary of six
    // letters or not), look-alikes of other names and anything outside the app's folders.
    void startRemovesLeftoversOfKilledSaves()
    {
        QTemporaryDir root;
        AppFolders::redirectAll(root.path());
        // Runs on every way out, including the early return of a failed check, so later tests do
        // not keep the redirected folders.
        const auto restore = qScopeGuard([] { AppFolders::resetAll(); });
        const QDir config(AppFolders::configDir());
        const QDir data(QDir(AppFolders::documentsDir()).filePath(QStringLiteral("Veltaro/Data")));
        // A save's leftover is a dot, the document's full name, ".velsave-" and six characters, in
        // the folder of that document type. Spaces, umlauts and double dots in the name make no
        // difference, and "kopie1" counts because it has six characters. The last two entries come
        // from the database import and export and follow patterns of their own.
        const QStringList leftovers{config.filePath(".preferences.json.velsave-aB3xYz"),
                                    config.filePath(".classroom_server.txt.velsave-QwErTy"),
                                    data.filePath("ER/.Bank.velER.velsave-Ab12Cd"), data.filePath("ER/.Plan.velER.velsave-kopie1"),
                                    data.filePath("Netzplan/.v1..2.velNETZPLAN.velsave-xYzAbC"),
                                    data.filePath("Netzwerk/.Büro LAN.velNET.velsave-ZZZZZZ"),
                                    QDir(AppFolders::documentsDir()).filePath("veltaro_mini_db-a1B2c3.import"),
                                    QDir(AppFolders::documentsDir()).filePath("mini_db_export_Qx12Ab/mini_db_export_1765960000000.db")};
        // Most of these miss the pattern in one point: five characters instead of six, no leading
        // dot, something after the six characters, another type's ending under ER, an unknown
        // settings name, or a folder the app does not save that type in. The others are documents
        // and ordinary copies of them.
        const QStringList kept{config.filePath("preferences.json"), config.filePath(".notes.json.velsave-aB3xYz"),
                               config.filePath(".preferences.json.velsave-aB3xY"), config.filePath("preferences.json.aB3xYz"),
                               data.filePath("ER/Bank.velER"), data.filePath("ER/Plan.velER.kopie1"),
                               data.filePath("ER/Plan.velER.old"), data.filePath("ER/Bank.velER.Ab12Cd"),
                               data.filePath("Netzplan/Mein Plan.velNETZPLAN.backup"),
                               data.filePath("ER/.Bank.velNET.velsave-Ab12Cd"), data.filePath("ER/.Bank.velER.velsave-Ab12Cd.bak"),
                               data.filePath("ER/Bank.velER.velsave-Ab12Cd"),
                               data.filePath("Netzplan/Plan.velNETZPLAN"), data.filePath("Fremd/.Bank.velER.velsave-Ab12Cd"),
                               root.filePath(".preferences.json.velsave-aB3xYz"),
                               QDir(AppFolders::documentsDir()).filePath("veltaro_mini_db.sqlite"),
                               QDir(AppFolders::documentsDir()).filePath(".Bank.velER.velsave-Ab12Cd"),
                               QDir(AppFolders::documentsDir()).filePath("mini_db_export_Zz99Yy/Notizen.txt")};
        for (const QString &path : leftovers + kept) {
            QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("{}");
        }
        // A folder of that shape is no file of a save.
        QVERIFY(QDir().mkpath(data.filePath("ER/.Ordner.velER.velsave-Ab12Cd")));
        QStringList removed = removeSaveLeftovers();
        // The order in which files are removed is no part of the promise, so both lists are sorted
        // before they are compared.
        removed.sort();
        // The export copy's folder goes with its copy; one holding anything else stays.
        QStringList expected = leftovers + QStringList{QDir(AppFolders::documentsDir()).filePath("mini_db_export_Qx12Ab")};
        expected.sort();
        QCOMPARE(removed, expected);
        for (const QString &path : leftovers)
            QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
        // Existing is not enough: each kept path must still be a regular file.
        for (const QString &path : kept)
            QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));
        // Its name fits the pattern completely, so what spares it is being a folder.
        QVERIFY(QFileInfo(data.filePath("ER/.Ordner.velER.velsave-Ab12Cd")).isDir());
        QVERIFY(!QFileInfo::exists(QDir(AppFolders::documentsDir()).filePath("mini_db_export_Qx12Ab")));
    }
};

VELTARO_TEST_GUILESS_MAIN(TestAtomicFile)
#include "tst_atomic_file.moc"
