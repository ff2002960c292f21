/*
 * Checks the Preferences singleton on real files: typed values, damaged and unreadable files,
 * failed writes and batches. A set changes the value in memory, and its result tells whether that
 * could be saved; a reload forgets the memory and goes back to the file. So a check after a reload
 * proves what is on disk, and one before it may see memory only. The singleton outlives the tests,
 * so init and cleanup exchange the folders under it and reload each time.
 */
#include "support/test_main.h"
#include "services/preferences.h"
#include "support/test_support.h"
#include "utils/app_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <unistd.h>
#include <nlohmann/json.hpp>

class TestPreferences : public QObject {
    Q_OBJECT

    std::unique_ptr<TempAppFolders> m_folders;
    Preferences &prefs() { return Preferences::instance(); }

    // Writes past Preferences, which does not notice. The file is read at the first access after a
    // reload, so a test can call this straight after init, but needs a reload of its own once
    // values have been read or set.
    void writeRaw(const QByteArray &content)
    {
        QDir().mkpath(AppFolders::configDir());
        QFile f(prefs().filePath());
        // On failure this leaves only the helper; the test is marked as failed but runs on.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

private Q_SLOTS:
    void init()
    {
        m_folders = std::make_unique<TempAppFolders>();
        prefs().reload();
    }
    void cleanup()
    {
        m_folders.reset();
        prefs().reload();
    }

    void typesAreKeptApartAndSurviveReload()
    {
        QVERIFY(prefs().setBool(QStringLiteral("b"), true));
        QVERIFY(prefs().setInt(QStringLiteral("i"), 7));
        // A whole number on purpose: written to the file as 166 it would come back as an integer,
        // and the second pass would fail.
        QVERIFY(prefs().setDouble(QStringLiteral("d"), 166.0));
        QVERIFY(prefs().setString(QStringLiteral("s"), QStringLiteral("Prüfung")));
        QVERIFY(prefs().setStringList(QStringLiteral("l"), {QStringLiteral("a"), QStringLiteral("b")}));
        // Answered at once after a set, and again from the file.
        for (int pass = 0; pass < 2; ++pass) {
            QCOMPARE(prefs().getBool(QStringLiteral("b")), std::optional<bool>(true));
            QCOMPARE(prefs().getInt(QStringLiteral("i")), std::optional<qint64>(7));
            QCOMPARE(prefs().getDouble(QStringLiteral("d")), std::optional<double>(166.0));
            QCOMPARE(prefs().getInt(QStringLiteral("d")), std::optional<qint64>());  // a double is no integer
            QCOMPARE(prefs().getBool(QStringLiteral("i")), std::optional<bool>());
            QCOMPARE(prefs().getString(QStringLiteral("s")), std::optional<QString>(QStringLiteral("Prüfung")));
            QCOMPARE(prefs().getStringList(QStringLiteral("l")), std::optional<QStringList>({"a", "b"}));
            QCOMPARE(prefs().keys(), (QStringList{"b", "d", "i", "l", "s"}));  // sorted
            // The first pass reads what the sets left in memory, and this reload makes the second
            // one read the file.
            prefs().reload();
        }
        QVERIFY(prefs().remove(QStringLiteral("i")));
        prefs().reload();
        QVERIFY(!prefs().contains(QStringLiteral("i")));
    }

    void integerIsReadableAsDouble()
    {
        // The strict split of types has this one exception: the integer 3 can be read as 3.0,
        // while 166.0 cannot be read as an integer.
        writeRaw(R"({"n": 3, "x": "text"})");
        QCOMPARE(prefs().getDouble(QStringLiteral("n")), std::optional<double>(3.0));
        QCOMPARE(prefs().getDouble(QStringLiteral("x")), std::optional<double>());
    }

    void unreadableFileLoadsAsNothingAndIsKept()
    {
        writeRaw("{not json");
        QVERIFY(prefs().keys().isEmpty());
        // This set stores a new file under the same name, so the damaged text has to lie beside it
        // by then, byte for byte.
        QVERIFY(prefs().setBool(QStringLiteral("dark_mode_enabled"), true));
        QFile backup(prefs().filePath() + QStringLiteral(".unreadable"));
        QVERIFY(backup.open(QIODevice::ReadOnly));
        QCOMPARE(backup.readAll(), QByteArray("{not json"));
    }

    void everyDamagedFileKeepsItsOwnBackup()
    {
        writeRaw("{first");
        QVERIFY(prefs().keys().isEmpty());
        QVERIFY(prefs().setBool(QStringLiteral("a"), true));
        writeRaw("{second");
        // Needed because the values from before are still in memory; without it the second damaged
        // file would go unnoticed.
        prefs().reload();
        QVERIFY(prefs().keys().isEmpty());
        auto content = [](const QString &path) {
            QFile f(path);
            // The marker tells a missing backup from an empty one.
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
        };
        QCOMPARE(content(prefs().filePath() + QStringLiteral(".unreadable")), QByteArray("{first"));
        // The first backup keeps its name and content, and the second damaged file gets the next
        // free name with ".1".
        QCOMPARE(content(prefs().filePath() + QStringLiteral(".unreadable.1")), QByteArray("{second"));
    }

    // A file that exists but cannot be read may still hold every setting: it is kept as it is,
    // the app runs on defaults in memory, and a warning says why nothing is saved.
    void fileThatCannotBeReadIsNeverReplaced_data()
    {
        QTest::addColumn<bool>("permissions");
        QTest::newRow("no read permission") << true;
        QTest::newRow("read error") << false;  // a file whose reads fail, reached through a link
    }
    void fileThatCannotBeReadIsNeverReplaced()
    {
        QFETCH(bool, permissions);
        if (permissions) {
            // Permission bits do not stop the superuser, so the read would succeed and the case
            // would prove nothing.
            if (::getuid() == 0)
                QSKIP("the superuser reads every file");
            writeRaw(R"({"dark_mode_enabled": true})");
            QVERIFY(QFile::setPermissions(prefs().filePath(), QFileDevice::WriteOwner));
        } else {
            QDir().mkpath(AppFolders::configDir());
            // This Linux file can be written but not read, so the case needs no permission change
            // and also works for the superuser.
            QVERIFY(QFile::link(QStringLiteral("/proc/self/clear_refs"), prefs().filePath()));
        }
        const QFileInfo before(prefs().filePath());
        // Must stand before the first access, which causes the message. The test also fails if the
        // message never comes.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^WARNUNG: Einstellungen nicht lesbar")));
        QVERIFY(prefs().keys().isEmpty());
        // False because nothing may be saved over the unread file, yet the next line still finds
        // the value in memory.
        QVERIFY(!prefs().setBool(QStringLiteral("sound"), true));
        QCOMPARE(prefs().getBool(QStringLiteral("sound")), std::optional<bool>(true));
        const QFileInfo after(prefs().filePath());
        // Saving by replacing the file would have turned the link into a plain file.
        QCOMPARE(after.isSymLink(), before.isSymLink());
        if (permissions) {
            // Once the file is readable again its old setting is there, so the set of "sound" did
            // not touch it.
            QVERIFY(QFile::setPermissions(prefs().filePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
            prefs().reload();
            QCOMPARE(prefs().getBool(QStringLiteral("dark_mode_enabled")), std::optional<bool>(true));
        }
        // Backups are for damaged content; a file that could not be read is left in its place
        // instead.
        QVERIFY(!QFileInfo::exists(prefs().filePath() + QStringLiteral(".unreadable")));
    }

    void integersOutOfRangeAreRefused()
    {
        // "over" is 2^64 - 1, which fits an unsigned number but not qint64; a plain cast would
        // turn it into -1. The other two are the exact limits of qint64 and must still be
        // accepted.
        writeRaw(R"({"over": 18446744073709551615, "max": 9223372036854775807, "min": -9223372036854775808})");
        QCOMPARE(prefs().getInt(QStringLiteral("over")), std::optional<qint64>());
        QCOMPARE(prefs().getInt(QStringLiteral("max")), std::optional<qint64>(std::numeric_limits<qint64>::max()));
        QCOMPARE(prefs().getInt(QStringLiteral("min")), std::optional<qint64>(std::numeric_limits<qint64>::min()));
    }

    void failedWriteKeepsValueInMemoryAndSaysSo()
    {
        // A file where the config folder should be.
        QFile blocker(m_folders->root() + QStringLiteral("/config"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QSignalSpy changed(&prefs(), &Preferences::changed);
        QVERIFY(!prefs().setBool(QStringLiteral("k"), true));
        QCOMPARE(prefs().getBool(QStringLiteral("k")), std::optional<bool>(true));
        // Listeners are told although the write failed, because the value in memory did change.
        QCOMPARE(changed.count(), 1);
    }

    void batchWritesOnceAtTheEnd()
    {
        {
            // Batches nest, and only the end of the outermost one writes. Inside, a set returns
            // true although nothing has been saved yet.
            const Preferences::Batch outer;
            QVERIFY(prefs().setInt(QStringLiteral("a"), 1));
            {
                const Preferences::Batch inner;
                QVERIFY(prefs().setInt(QStringLiteral("b"), 2));
            }
            // Still inside the outer batch: nothing on disk, but reads see the values.
            QVERIFY(!QFile::exists(prefs().filePath()));
            QCOMPARE(prefs().getInt(QStringLiteral("b")), std::optional<qint64>(2));
        }
        prefs().reload();
        QCOMPARE(prefs().getInt(QStringLiteral("a")), std::optional<qint64>(1));
        QCOMPARE(prefs().getInt(QStringLiteral("b")), std::optional<qint64>(2));
    }

    // A batch's write runs in the background: a set right after it is written on the spot and
    // is never overwritten by the older text still on its way; a reload waits for the last one.
    void backgroundBatchWritesKeepTheirOrder()
    {
        const QString n = QStringLiteral("n"), m = QStringLiteral("m");
        // Repeated to give the two writes many chances to overtake each other. In the last round
        // the batch holds n = 38 and m = 19, and the set then makes n 39; if the batch's text
        // landed last, n would be 38 again.
        for (int i = 0; i < 20; ++i) {
            {
                const Preferences::Batch batch;
                prefs().setInt(n, 2 * i);
                prefs().setInt(m, i);
            }
            QVERIFY(prefs().setInt(n, 2 * i + 1));
        }
        prefs().reload();
        QCOMPARE(prefs().getInt(n), std::optional<qint64>(39));
        QCOMPARE(prefs().getInt(m), std::optional<qint64>(19));
        {
            // No set follows this batch, so only the wait inside reload can make 40 visible;
            // reading too early would give 39.
            const Preferences::Batch batch;
            prefs().setInt(n, 40);
        }
        prefs().reload();
        QCOMPARE(prefs().getInt(n), std::optional<qint64>(40));
    }

    void nonFiniteDoubleIsRefused()
    {
        // JSON has no infinity. Unlike a failed write, a refused value is not kept in memory
        // either.
        QVERIFY(!prefs().setDouble(QStringLiteral("d"), std::numeric_limits<double>::infinity()));
        QVERIFY(!prefs().contains(QStringLiteral("d")));
    }
};

VELTARO_TEST_GUILESS_MAIN(TestPreferences)
#include "tst_preferences.moc"
