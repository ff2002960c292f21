/*
 * Tests the SQLite file behind the local cloud store: who may read it, how large it grows, which
 * files are refused, and what remains when processes share it or die. Much of this goes around the
 * store on purpose: files are prepared with plain SQLite calls or raw bytes and then opened
 * through LocalBackend, a Client or a real server. A helper program, CLOUD_BATCH_WRITER, acts as
 * the second process; it commits numbered rounds of documents until it is killed, or only reads.
 * Write-ahead logging is the thread through these tests, because recent commits can sit in the
 * -wal file rather than in the database itself.
 */
#include "support/test_main.h"
#include "server_test_util.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "plugins/cloud_store/value_codec.h"

#include <sqlite3.h>

using namespace cloudtest;

namespace {

QString dbFile(const QTemporaryDir &dir)
{
    // Asks the backend for the file name, so the tests prepare and inspect exactly the file that
    // opening the folder will use.
    return dir.filePath(local::LocalBackend::databaseFileName());
}

QByteArray digest(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // QVERIFY returns from this helper only. The failure is recorded, but the calling test goes
    // on.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

void sqlite(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    // Runs several statements separated by semicolons in one call, so a whole schema can be passed
    // as a single text.
    QCOMPARE(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// A database of this program with some documents, closed again.
void makeOwnDatabase(const QTemporaryDir &dir)
{
    // The client goes out of scope at the end, so the database is closed before a test changes its
    // bytes. The 200 names of 300 letters each also make the file large enough for the damage
    // test, which needs more than three pages of 4096 bytes.
    Client c(dir.path());
    for (int i = 0; i < 200; ++i)
        c.seed(QStringLiteral("instructor_classes/c%1").arg(i), {{"name", QString(300, QLatin1Char('a' + i % 26))}});
}

} // namespace

class TestDatabaseFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The database and its -wal and -shm files hold the password hashes: no one else may read
    // them, from the first write on and also when an older start left them readable.
    void filesArePrivateFromTheFirstWrite()
    {
        // The rights of group and others. Masking a file's permissions with them must leave
        // nothing, while the owner's rights do not matter here.
        const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                          | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        QTemporaryDir root;
        // The folder does not exist yet, so the client has to create it, and its permissions are
        // checked together with those of the files.
        const QString dir = root.filePath(QStringLiteral("share/Veltaro"));
        const QString file = QDir(dir).filePath(local::LocalBackend::databaseFileName());
        auto checkPrivate = [&] {
            QCOMPARE(QFileInfo(dir).permissions() & others, QFileDevice::Permissions());
            // SQLite removes the -wal and -shm files when the last connection closes, so this
            // check can work only while a client is open. Both calls are made with one alive.
            for (const QString &f : QStringList{file, file + "-wal", file + "-shm"}) {
                QVERIFY2(QFileInfo::exists(f), qPrintable(f));
                QCOMPARE(QFileInfo(f).permissions() & others, QFileDevice::Permissions());
            }
        };
        {
            Client c(dir);
            c.seed(QStringLiteral("instructor_classes/k"), {{"name", "A"}});
            checkPrivate();
        }
        // The first client is closed by now. This opens the file to group and others again, and
        // the next start has to take those rights back.
        QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                | QFileDevice::ReadOther));
        Client again(dir);
        again.seed(QStringLiteral("instructor_classes/k"), {{"name", "B"}});
        checkPrivate();
    }


    // The file after a load of documents shaped like the app's (texts short and long, numbers,
    // lists, a map) stays within a small multiple of their data: the index holds one number and
    // the document's name for each value, whatever its length.
    void theFileStaysWithinAMultipleOfItsData_data()
    {
        // The flag picks one of two document shapes, and bound is the largest allowed ratio of
        // file size to encoded data.
        QTest::addColumn<bool>("small");
        QTest::addColumn<double>("bound");
        QTest::newRow("notes of about 1 KB") << false << 2.0;
        // Their paths (kept with the document and its unique index) take as much as their data.
        QTest::newRow("documents of about 130 B") << true << 5.5;
    }
    void theFileStaysWithinAMultipleOfItsData()
    {
        QFETCH(bool, small);
        QFETCH(double, bound);
        QTemporaryDir dir;
        qint64 data = 0;
        {
            auto backend = std::make_shared<local::LocalBackend>();
            // The writes go straight to the engine in 20 commits of 100 documents, 2000 in all,
            // without a store in between.
            backend->open(dir.path());
            for (int batch = 0; batch < 20; ++batch) {
                std::vector<Write> writes;
                for (int i = batch * 100; i < batch * 100 + 100; ++i) {
                    // The number is padded to three digits and repeats after 300 students, so the
                    // names all have the same length.
                    const QString uid = QStringLiteral("student%1uid0123456789ab").arg(i % 300, 3, 10, QLatin1Char('0'));
                    const Map doc = small ? Map{{"studentName", QStringLiteral("Schüler %1").arg(i)},
                                                {"percent", 0.5 + i},
                                                {"grade", qint64(i % 6)},
                                                {"taskPoints", Map{{"t1", qint64(i % 7)}, {"t2", qint64(i % 5)}}},
                                                {"answers", Array{QStringLiteral("SELECT * FROM t%1").arg(i), QStringLiteral("ja")}}}
                                          : Map{{"uid", uid},
                                                {"senderId", QStringLiteral("teacheruid0123456789abcd")},
                                                {"type", "instructor_test"},
                                                {"title", QStringLiteral("Neue Prüfung %1: Netzwerktechnik").arg(i)},
                                                {"body", QString(600, QLatin1Char('a' + i % 26))},
                                                {"testId", QStringLiteral("test%1").arg(i / 30)},
                                                {"percent", 0.5 + i},
                                                {"answers", Array{QStringLiteral("antwort eins %1").arg(i), QStringLiteral("zwei"), qint64(i)}}};
                    // Counts only the encoded document, not its path, so the space that paths and
                    // index take shows up in the ratio.
                    data += local::encodeDocument(doc).size();
                    // Small documents stay distinct although student ids repeat: 30 documents in a
                    // row share a test and have different students. For example, i = 45 goes to
                    // test t1 and student 045, and i = 345 to the same student in t11.
                    const QString path = small ? QStringLiteral("instructor_tests/t%1/submissions/%2").arg(i / 30).arg(uid)
                                               : QStringLiteral("notifications/n%1").arg(i, 5, 10, QLatin1Char('0'));
                    writes.push_back({Write::Kind::Set, path, doc, {}});
                }
                backend->engine().commit(writes, {}, nullptr);
            }
        }
        // Measured after the backend has gone out of scope. The log is added because pages may
        // still be there; QFileInfo gives size 0 if it no longer exists.
        const qint64 file = QFileInfo(dbFile(dir)).size() + QFileInfo(dbFile(dir) + "-wal").size();
        const double ratio = double(file) / double(data);
        qInfo("%lld bytes of documents in a file of %lld bytes: %.2f times (bound %.1f)", data, file, ratio, bound);
        QVERIFY2(ratio <= bound, qPrintable(QString::number(ratio)));
    }

    // A file of the first schema (its index by field and value) opens as it is today: its documents
    // are found by every condition, nothing of them lost, and the file says its new version.
    void aFileOfTheFirstSchemaIsUpgraded()
    {
        QTemporaryDir dir;
        const QString path = dbFile(dir);
        // Longer than sixteen bytes and with umlauts, so byte length and character count differ,
        // and an index entry cannot simply hold a short value.
        const QString longText = QStringLiteral("ein langer Text, der mehr als sechzehn Bytes hat: äöü");
        const Map doc{{"instructorUid", "inst"}, {"name", longText}, {"tags", Array{longText, "kurz"}}, {"n", 7}};
        {
            // Builds the old layout by hand, with its value column in the index. The application
            // id and version 1 make the file look like one of this program's own, so that opening
            // it leads to the upgrade and not to a refusal.
            sqlite(path, R"sql(
CREATE TABLE docs(id INTEGER PRIMARY KEY, parent TEXT NOT NULL, name TEXT NOT NULL, data BLOB NOT NULL,
  version INTEGER NOT NULL, create_time INTEGER NOT NULL, update_time INTEGER NOT NULL, UNIQUE(parent, name));
CREATE TABLE doc_fields(doc INTEGER NOT NULL REFERENCES docs(id) ON DELETE CASCADE, parent TEXT NOT NULL,
  name TEXT NOT NULL, field TEXT NOT NULL, elem INTEGER NOT NULL, kind INTEGER NOT NULL, value);
CREATE INDEX doc_fields_lookup ON doc_fields(parent, field, elem, kind, value, name);
CREATE INDEX doc_fields_doc ON doc_fields(doc, field, elem, kind, value);
CREATE TABLE meta(key TEXT PRIMARY KEY, value BLOB NOT NULL);
CREATE TABLE auth_profiles(uid TEXT PRIMARY KEY, name TEXT NOT NULL, name_key TEXT NOT NULL UNIQUE,
  password_hash TEXT NOT NULL, created INTEGER NOT NULL);
CREATE TABLE auth_sessions(token_hash BLOB PRIMARY KEY, uid TEXT NOT NULL REFERENCES auth_profiles(uid) ON DELETE CASCADE,
  created INTEGER NOT NULL);
PRAGMA application_id=1447382083;
PRAGMA user_version=1;
PRAGMA journal_mode=WAL;
)sql");
            sqlite3 *db = nullptr;
            QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
            // Encoded with the present encoder, so this test covers the change of the index tables
            // and not a change in how documents are stored.
            const QByteArray blob = local::encodeDocument(doc);
            sqlite3_stmt *ins = nullptr;
            QCOMPARE(sqlite3_prepare_v2(db, "INSERT INTO docs VALUES(1, 'instructor_classes', 'c1', ?1, 1, 0, 0)", -1, &ins, nullptr),
                     SQLITE_OK);
            // SQLITE_TRANSIENT makes SQLite take its own copy of the bytes.
            sqlite3_bind_blob(ins, 1, blob.constData(), int(blob.size()), SQLITE_TRANSIENT);
            QCOMPARE(sqlite3_step(ins), SQLITE_DONE);
            sqlite3_finalize(ins);
            // The index rows the old layout would hold for this document, one for each value. The
            // list "tags" has a row for each entry with elem 1, and the plain fields have elem 0.
            const QByteArray rows = "INSERT INTO doc_fields VALUES(1, 'instructor_classes', 'c1', 'instructorUid', 0, 3, 'inst'),"
                                    "(1, 'instructor_classes', 'c1', 'name', 0, 3, '" + longText.toUtf8() + "'),"
                                    "(1, 'instructor_classes', 'c1', 'tags', 1, 3, '" + longText.toUtf8() + "'),"
                                    "(1, 'instructor_classes', 'c1', 'tags', 1, 3, 'kurz'),"
                                    "(1, 'instructor_classes', 'c1', 'n', 0, 2, 7)";
            QCOMPARE(sqlite3_exec(db, rows.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
            // Closed before the backend opens the folder, so the upgrade meets no other
            // connection.
            sqlite3_close(db);
        }
        auto backend = std::make_shared<local::LocalBackend>();
        backend->open(dir.path());
        const auto collection = local::parseCollectionPath(QStringLiteral("instructor_classes"));
        // Covers equality on short and long text, list membership, a pair of conditions and a
        // number, because each of them has to be found through the rebuilt index.
        const std::vector<std::vector<Filter>> conditions{
            {{{"name"}, Filter::Op::Equal, longText}},
            {{{"tags"}, Filter::Op::ArrayContains, longText}},
            {{{"tags"}, Filter::Op::ArrayContains, "kurz"}},
            {{{"instructorUid"}, Filter::Op::Equal, "inst"}, {{"name"}, Filter::Op::Equal, longText}},
            {{{"n"}, Filter::Op::Equal, 7}}};
        for (const auto &where : conditions) {
            // Each of the five conditions is asked without a limit and with one, and must give the
            // one document both times, equal to the original in all its fields.
            for (const std::optional<int> limit : {std::optional<int>(), std::optional<int>(5)}) {
                const auto rows = backend->engine().query(collection, where, limit);
                QCOMPARE(rows.size(), size_t(1));
                QVERIFY(rows.front().data == doc);
            }
        }
        // Differs from the stored text only in its last character. An index that compared just the
        // beginning of long values would wrongly report a match here.
        const std::vector<Filter> other{{{"name"}, Filter::Op::Equal, Value(longText + "!")}};
        QVERIFY(backend->engine().query(collection, other, std::nullopt).empty());
        local::Stmt version = backend->database().prepare("PRAGMA user_version");
        QVERIFY(version.step());
        // The file must carry the new version afterwards; with the old number left in it, the next
        // start would take it for a first-schema file again.
        QCOMPARE(version.int64(0), qint64(local::Database::kSchemaVersion));
    }

    void refusedFilesStayUntouched_data()
    {
        // kind selects how the file is prepared, and message is the part of the error that tells
        // the user why it was refused.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("random bytes") << "random" << "is not a database";
        QTest::newRow("text file") << "text" << "is not a database";
        QTest::newRow("database of another program") << "foreign" << "belongs to another program";
        QTest::newRow("damaged database") << "damaged" << "is damaged";
        QTest::newRow("newer schema") << "newer" << "newer version";
    }
    void refusedFilesStayUntouched()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dbFile(dir);
        if (kind == "random") {
            QByteArray bytes(8192, Qt::Uninitialized);
            for (char &b : bytes)
                b = char(QRandomGenerator::global()->bounded(256));
            writeFile(path, bytes);
        } else if (kind == "text") {
            writeFile(path, "my notes, not a database\n");
        } else if (kind == "foreign") {
            // A sound SQLite file, but without this program's tables and mark, so it must be
            // refused as foreign and not filled with new tables.
            sqlite(path, "CREATE TABLE expenses(item TEXT, euros REAL); INSERT INTO expenses VALUES('tea', 2.5);");
        } else if (kind == "damaged") {
            makeOwnDatabase(dir);
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            const qint64 size = f.size();
            // At least this much is needed so that more than one page is overwritten when the
            // first and the last 4096 bytes are left alone.
            QVERIFY(size > 3 * 4096);
            // The first page stays, so the file still has its SQLite header and counts as damaged
            // rather than as no database. In a file of 40960 bytes, the write covers bytes 4096 to
            // 36863, and the length does not change.
            f.seek(4096);
            f.write(QByteArray(int(size - 2 * 4096), char(0x5a)));
        } else if (kind == "newer") {
            makeOwnDatabase(dir);
            // Far above the schema number this program knows, as if a later release had written
            // the file.
            sqlite(path, "PRAGMA user_version=99");
        }
        // Taken after the file is prepared and before the store sees it, so any byte changed by a
        // refused start shows in the last comparison.
        const QByteArray before = digest(path);

        auto backend = std::make_shared<local::LocalBackend>();
        local::SqliteDocumentStore store(backend);
        const auto started = run(store.start(CloudOptions{dir.path()}));
        QVERIFY(!started.ok());
        QCOMPARE(started.code(), CloudError::Code::Internal);
        QVERIFY2(started.error->message().contains(message), qPrintable(started.error->message()));
        // The message has to name the file in the platform's own notation, so that the user can
        // find it.
        QVERIFY(started.error->message().contains(QDir::toNativeSeparators(path)));
        // Every later call gives the same clear error, and nothing is written.
        QCOMPARE(run(store.get("users/x")).code(), CloudError::Code::Internal);
        QCOMPARE(run(store.start(CloudOptions{dir.path()})).code(), CloudError::Code::Internal);
        QCOMPARE(digest(path), before);
    }

    void emptyFileIsANewStore()
    {
        QTemporaryDir dir;
        // A file of zero bytes holds nothing to lose, and SQLite itself treats it as a new
        // database, so it is not refused like a text file.
        writeFile(dbFile(dir), QByteArray());
        Client c(dir.path(), QStringLiteral("u"));
        QVERIFY(run(c.store->commit(Batch().set("users/u", {{"n", 1}}))).ok());
        // The file was created by writeFile() with ordinary permissions, so opening an existing
        // empty file has to narrow them as well.
        QCOMPARE(QFile(dbFile(dir)).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
    }

    void liveQuerySeesAnotherProcess()
    {
        QTemporaryDir dir;
        // The watcher's user has the same id as the instructorUid the query asks for, so the
        // listener receives the classes the other process writes.
        Client watcher(dir.path(), QStringLiteral("writer"));
        qint64 seenRound = 0;
        auto sub = watcher.store->listen(Query::of("instructor_classes").whereEqual("instructorUid", "writer").limitTo(1),
                                         [&](const QuerySnapshot &s) {
                                             // The first result can arrive before the writer has
                                             // stored anything. An empty one leaves seenRound at
                                             // 0, and the wait goes on.
                                             if (!s.docs.empty())
                                                 seenRound = s.docs.front().value("round").toInt();
                                         });
        QProcess writer;
        writer.start(QStringLiteral(CLOUD_BATCH_WRITER), {dir.path()});
        QVERIFY(writer.waitForStarted());
        // Nothing is written in this process, so a round of 1 or more can only have come from the
        // other one. The writer does not end by itself and is killed.
        QVERIFY(spinUntil([&] { return seenRound >= 1; }, 10000));
        writer.kill();
        writer.waitForFinished();
    }

    // Opening the file again in this process keeps the locks of the connections already open,
    // so another process that reads the file and closes it (a database shell, say) does not
    // delete the write-ahead log under them, and nothing any of them wrote is lost.
    void opensInOneProcessKeepTheirLocks()
    {
        QTemporaryDir dir;
        const QString wal = dbFile(dir) + QStringLiteral("-wal");
        // Three clients with a connection each, kept open together. On POSIX systems, closing any
        // handle of a file drops the locks the process holds on it, so a later open could take
        // away those of an earlier one.
        std::vector<std::unique_ptr<Client>> clients;
        for (int i = 0; i < 3; ++i) {
            clients.push_back(std::make_unique<Client>(dir.path()));
            clients.back()->seed(QStringLiteral("instructor_classes/open%1").arg(i), {{"n", i}});
        }
        QVERIFY(QFileInfo::exists(wal));
        QProcess reader;
        reader.start(QStringLiteral(CLOUD_BATCH_WRITER), {dir.path(), QStringLiteral("read")});
        QVERIFY(reader.waitForFinished(20000));
        // The reader counts the three documents just seeded, which proves that it really opened
        // the database before it closed it.
        QCOMPARE(reader.readAllStandardOutput().trimmed(), QByteArray("3"));
        // A process that believes it has the last connection deletes the log on closing. The log's
        // survival shows that the reader still met the locks of this process.
        QVERIFY2(QFileInfo::exists(wal), "the log was deleted under open connections");

        // A writer in another process, then every client reads all and writes once more.
        QProcess writer;
        writer.start(QStringLiteral(CLOUD_BATCH_WRITER), {dir.path()});
        QVERIFY(writer.waitForStarted());
        // The first line of output means that a round is committed, so the documents named c000
        // and following exist from here on.
        QVERIFY(spinUntil([&] { return writer.canReadLine(); }, 20000));
        writer.kill();
        QVERIFY(writer.waitForFinished());
        // Each client must see what the other two wrote and what the killed process committed, and
        // must still be able to write itself.
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j)
                QVERIFY(clients[i]->raw(QStringLiteral("instructor_classes/open%1").arg(j)));
            QVERIFY(clients[i]->raw(QStringLiteral("instructor_classes/c000")));
            clients[i]->seed(QStringLiteral("instructor_classes/later%1").arg(i), {{"n", i}});
        }
        // Closes every connection, so the fresh client reads from disk what was written and not
        // from something an open client remembers.
        clients.clear();
        Client again(dir.path());
        for (int i = 0; i < 3; ++i) {
            QVERIFY(again.raw(QStringLiteral("instructor_classes/open%1").arg(i)));
            QVERIFY(again.raw(QStringLiteral("instructor_classes/later%1").arg(i)));
        }
        QVERIFY(again.raw(QStringLiteral("instructor_classes/c000")));
    }

    // A data folder with the SQLite file serves one server process: a second one started on it
    // names the holder and exits, and the first keeps serving with every acknowledged write.
    void secondServerOnAFolderStops()
    {
        QTemporaryDir data;
        ServerProcess first;
        QVERIFY(first.start(data.path()));
        RemoteApp app(first.address());
        const QString uid = app.signIn(QStringLiteral("Kai"));
        QVERIFY(!uid.isEmpty());
        auto note = [&](const char *id) {
            // The signed-in user is both receiver and sender, so one account is enough to write
            // the note and to query it again.
            return run(app.store->commit(
                       Batch().set(QStringLiteral("notifications/") + id, {{"uid", uid}, {"senderId", uid}, {"type", "friend_request"}})))
                .ok();
        };
        QVERIFY(note("before"));

        QProcess second;
        // Port 0 lets the system choose a free port, so the second server cannot fail because the
        // first one's port is taken. The shared folder is what has to stop it.
        second.start(QStringLiteral(VELTARO_SERVER_BIN), {QStringLiteral("--data"), data.path(), QStringLiteral("--port"),
                                                          QStringLiteral("0"), QStringLiteral("--listen"), QStringLiteral("127.0.0.1")});
        QVERIFY2(second.waitForFinished(20000), "the second server kept running");
        QCOMPARE(second.exitCode(), 1);
        const QString error = QString::fromUtf8(second.readAllStandardError());
        // The process number must be that of the first server, so the user learns which one holds
        // the folder.
        QVERIFY2(error.contains(QStringLiteral("in use by another server (process %1 on ").arg(first.process.processId())),
                 qPrintable(error));
        QVERIFY2(error.contains(QLatin1String("PostgreSQL")), qPrintable(error));

        QVERIFY(note("after"));
        // Finds the note from before the second start and the one after it, so the failed start
        // neither lost data nor disturbed the running server.
        const auto all = run(app.store->query(Query::of("notifications").whereEqual("uid", uid)));
        QVERIFY(all.ok());
        QCOMPARE(all.value->docs.size(), size_t(2));
    }

    void killedWriterLeavesTheLastCommit()
    {
        QTemporaryDir dir;
        makeOwnDatabase(dir);
        // The trials share one database, so the later ones start from a file that a killed process
        // left behind.
        for (int trial = 0; trial < 3; ++trial) {
            QProcess writer;
            writer.start(QStringLiteral(CLOUD_BATCH_WRITER), {dir.path()});
            QVERIFY(writer.waitForStarted());
            qint64 lastRound = 0;
            // Let it commit a few batches, then kill it at some point inside the next one.
            QVERIFY(spinUntil([&] {
                // The writer prints the number of each round it has committed. Reading all waiting
                // lines keeps the newest one.
                while (writer.canReadLine())
                    lastRound = writer.readLine().trimmed().toLongLong();
                return lastRound >= 2;
            }, 20000));
            // Between 1 and 39 ms, because the upper limit is excluded, so the kill falls at a
            // different point of a commit each time.
            QTest::qWait(QRandomGenerator::global()->bounded(1, 40));
            writer.kill();
            QVERIFY(writer.waitForFinished());
            // Lines printed just before the kill may still be waiting in the pipe. Without reading
            // them, lastRound would be too low and the last check too weak.
            while (writer.canReadLine())
                lastRound = writer.readLine().trimmed().toLongLong();

            Client reader(dir.path(), QStringLiteral("nobody"));
            QSet<qint64> rounds;
            int count = 0;
            // One batch writes this many documents and gives them all the same round. A batch
            // applied in part would leave two rounds in the set.
            for (int i = 0; i < Batch::kMaxWrites; ++i) {
                const auto d = reader.raw(QStringLiteral("instructor_classes/c%1").arg(i, 3, 10, QLatin1Char('0')));
                QVERIFY(d);
                rounds.insert(valueOf(*d, "round").toInt());
                ++count;
            }
            QCOMPARE(count, Batch::kMaxWrites);
            QCOMPARE(rounds.size(), 1);  // one whole batch, never a part of one
            // The file may be ahead of the output: a writer killed after committing round 6 but
            // before printing it leaves 6 in the file and 5 as the last line. A lower number would
            // mean that a reported commit was lost.
            QVERIFY(*rounds.begin() >= lastRound);
        }
    }
};

VELTARO_TEST_GUILESS_MAIN(TestDatabaseFile)
#include "tst_database_file.moc"
