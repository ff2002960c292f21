/*
 * Drives MiniDbStore with SQL strings and checks what comes back: result tables, refusals, size
 * bounds, import and export, and beside them the Sha1Hash digests and size texts. Most cases go
 * through outcome(), which folds a result or a refusal into one string, so a single comparison
 * covers both. The store is static state shared by the cases, so init() points it at a temporary
 * folder and empties it before each of them. Cases that must get past the text check in run() take
 * the connection from MiniDbStore::open() and send SQL to it directly.
 */
#include "support/test_main.h"

#include "services/mini_db_store.h"
#include "services/sha1_hash.h"
#include "utils/app_folders.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

#include <csignal>

#include <sys/resource.h>

namespace {

// Default-constructed messages are the English wording; the literal refusals expected below have
// to match this object's texts.
const MiniDbMessages en;

// The result as "columns/row/row", or the refusal's message prefixed with "!".
QString outcome(const QString &statement)
{
    try {
        const MiniQueryResult r = MiniDbStore::run(statement, en);
        // The message and the column line come first even for an empty table, so rows start at the
        // third part: "select 1" has the message "1 row(s)", the column "1" and the row "1", which
        // gives "1 row(s)/1/1".
        QStringList lines{r.message, r.columns.join(QLatin1Char('|'))};
        for (const QStringList &row : r.rows)
            lines << row.join(QLatin1Char('|'));
        return lines.join(QLatin1Char('/'));
    } catch (const MiniDbException &error) {
        // The "!" keeps a refusal apart from a result with the same text. An exception of an
        // unrelated type is not caught and reaches the test framework.
        return QLatin1Char('!') + error.message();
    }
}

QString refusal(const std::function<void()> &action)
{
    try {
        action();
    } catch (const MiniDbException &error) {
        return error.message();
    }
    // An action that does not throw yields an empty text, so comparing with a non-empty message
    // also proves that the refusal happened.
    return {};
}

// A small database file of its own, as another program would have written it.
QByteArray databaseFile(const QString &folder, const char *sql)
{
    const QString path = QDir(folder).filePath(QStringLiteral("other.db"));
    // Callers reuse the same folder. On a file left from an earlier call, CREATE TABLE would fail
    // because the table exists, and sqlite3_exec() stops at the first error, so the new rows would
    // be missing.
    QFile::remove(path);
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    // The connection is closed before the bytes are read, so nothing holds the file open while it
    // is copied.
    sqlite3_close(db);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

// Qt Test pairs each slot with the slot of the same name ending in _data and runs it once per row.
// The temporary directory belongs to the test object, so it lasts through all cases and is deleted
// with it.
class TestMiniDbStore : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;

private Q_SLOTS:
    void init()
    {
        // The folder is set before the resets, so that the store works below m_root from the first
        // access on. Its path is the same for every case; the emptying is done by reset().
        AppFolders::setDocumentsDir(m_root.filePath(QStringLiteral("documents")));
        MiniDbStore::resetForTests();
        MiniDbStore::reset();
    }
    // Runs once after the last case, while m_root still exists.
    void cleanupTestCase() { MiniDbStore::resetForTests(); }

    void runsOneStatement_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("expected");
        // Outer blanks and one closing semicolon are accepted. The column is called "1" because
        // SQLite names an unaliased expression after its text.
        QTest::newRow("lower-case query") << "  select 1;  " << "1 row(s)/1/1";
        QTest::newRow("two semicolons") << "select 1;;" << "!Only one statement at a time.";
        // The test for a second statement looks at the text and knows no literals, so a semicolon
        // inside quotes is refused as well.
        QTest::newRow("semicolon in a literal") << "SELECT 'a;b'" << "!Only one statement at a time.";
        QTest::newRow("blank") << " \n\t" << "!Please enter SQL.";
        QTest::newRow("with on its own line") << "WITH\n  c AS (SELECT 2 AS x)\nSELECT x FROM c" << "1 row(s)/x/2";
        // The word check does not know literals either: the word VACUUM counts even as a string
        // value.
        QTest::newRow("vacuum as a literal") << "SELECT 'vacuum'" << "!Command VACUUM is not allowed here.";
        // Forbidden words match only as whole words; the underscore belongs to the word, so
        // attach_date passes.
        QTest::newRow("attach_date is no word") << "SELECT 1 AS attach_date" << "1 row(s)/attach_date/1";
        QTest::newRow("attach") << "ATTACH '/tmp/x.db' AS x" << "!Command ATTACH is not allowed here.";
        QTest::newRow("vacuum into") << "VACUUM INTO '/tmp/copy.db'" << "!Command VACUUM is not allowed here.";
        // Each cell pins one display rule: NULL as a word, a whole REAL with its ".0", a blob as a
        // list of decimal bytes (X'0102FF' gives 1, 2, 255), and exponents as 1e+21 and 1.5e-7
        // without padding zeros.
        QTest::newRow("cells") << "SELECT NULL AS n, 2.0 AS r, X'' AS e, X'0102FF' AS b, 1e21 AS big, 1.5e-7 AS small"
                               << "1 row(s)/n|r|e|b|big|small/NULL|2.0|[]|[1, 2, 255]|1e+21|1.5e-7";
        // Every statement that returns rows shows them.
        QTest::newRow("pragma rows") << "PRAGMA foreign_keys" << "1 row(s)/foreign_keys/1";
        // SQLite itself supplies the names column1 and column2 for a bare VALUES.
        QTest::newRow("values rows") << "VALUES (1, 'a'), (2, 'b')" << "2 row(s)/column1|column2/1|a/2|b";
        // The plan's numbers and wording come from the linked SQLite library, so this row may need
        // adjusting when that library changes.
        QTest::newRow("explain rows") << "EXPLAIN QUERY PLAN SELECT 1" << "1 row(s)/id|parent|notused|detail/1|0|0|SCAN CONSTANT ROW";
        QTest::newRow("engine error") << "SELECT * FROM nowhere" << "!no such table: nowhere";
        QTest::newRow("no extension loading") << "SELECT load_extension('/tmp/x.so')"
                                              << "!load_extension() is not allowed here.";
        QTest::newRow("temp folder") << "PRAGMA temp_store_directory = '/tmp'"
                                     << "!PRAGMA temp_store_directory = /tmp is not allowed here.";
        QTest::newRow("writable schema") << "PRAGMA writable_schema = ON" << "!PRAGMA writable_schema = ON is not allowed here.";
        // A negative cache_size counts in KiB, so this value asks for about 95 GiB of page cache.
        QTest::newRow("huge cache") << "PRAGMA cache_size = -100000000"
                                    << "!PRAGMA cache_size = -100000000 is not allowed here.";
    }
    void runsOneStatement()
    {
        QFETCH(QString, statement);
        QFETCH(QString, expected);
        QCOMPARE(outcome(statement), expected);
    }

    void changeCountsAndReturning()
    {
        QCOMPARE(outcome("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT)"), "Executed (0 change(s))/status/OK – 0 row(s) affected");
        QCOMPARE(outcome("INSERT INTO t (name) VALUES ('a'), ('b'), ('c')"), "Executed (3 change(s))/status/OK – 3 row(s) affected");
        // The engine's count of the last change stays with statements that change no rows.
        QCOMPARE(outcome("CREATE TABLE u (x)"), "Executed (3 change(s))/status/OK – 3 row(s) affected");
        // RETURNING turns the INSERT into a statement with rows, so the table is shown in place of
        // the change count. The id is 4 because three rows came before.
        QCOMPARE(outcome("INSERT INTO t (name) VALUES ('d') RETURNING id, name"), "1 row(s)/id|name/4|d");
        // Table u has no rows, so the left join fills x with NULL.
        QCOMPARE(outcome("SELECT t.id, u.x FROM t LEFT JOIN u WHERE t.id = 1"), "1 row(s)/id|x/1|NULL");
        // Columns of the same name each show their own value.
        QCOMPARE(outcome("SELECT a.id, b.id FROM t a JOIN t b ON b.id = a.id + 1 WHERE a.id = 1"), "1 row(s)/id|id/1|2");
    }

    void attachIsRefusedStructurally()
    {
        // Past the text check (a caller that sends SQL directly) the connection still refuses.
        GuardedSqlite &db = MiniDbStore::open();
        const QString outside = m_root.filePath("outside.db");
        // The path is a bound value and not part of the SQL text, and the call goes to the
        // connection itself, so the refusal has to come from there.
        QVERIFY_THROWS_EXCEPTION(SqlRunException, db.run("ATTACH ? AS x", {}, {outside}));
        QVERIFY_THROWS_EXCEPTION(SqlRunException, db.run("VACUUM INTO ?", {}, {outside}));
        // Throwing alone is not enough: the refusal must come before SQLite has created the target
        // file.
        QVERIFY(!QFile::exists(outside));
    }

    void runawayQueryIsStopped()
    {
        // The recursion has no end condition, so count(*) would never return by itself; the case
        // ends only because the store interrupts the query.
        QCOMPARE(outcome("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT count(*) FROM c"),
                 "!" + en.interrupted);
        QVERIFY(outcome("SELECT 1").startsWith("1 row(s)"));  // the connection stays usable
    }

    void tablesAndColumns()
    {
        outcome("CREATE TABLE b (id INTEGER PRIMARY KEY, n varchar(20) NOT NULL, x)");
        // In SQL a doubled quote inside a quoted name stands for one quote, so this table is
        // called a"q. It is created after b but listed first, which shows that tableNames() sorts
        // by name.
        outcome("CREATE TABLE \"a\"\"q\" (v)");
        QCOMPARE(MiniDbStore::tableNames(), QStringList({"a\"q", "b"}));
        const auto columns = MiniDbStore::columnsOf("b");
        QCOMPARE(columns.size(), 3);
        QCOMPARE(columns[0].type, "INTEGER");
        QVERIFY(columns[0].primaryKey);
        QCOMPARE(columns[1].type, "varchar(20)");
        QVERIFY(columns[1].notNull && !columns[1].primaryKey);
        // A column declared without a type is reported as ANY.
        QCOMPARE(columns[2].type, "ANY");
        // The name is looked up as a plain value, quote and comment signs included. No table has
        // it, and an unknown table gives an empty list, not an exception.
        QCOMPARE(MiniDbStore::columnsOf("b') --").size(), 0);
        // The quote inside the name has to be doubled again when selectAll() builds its statement,
        // or the query would not parse.
        QCOMPARE(MiniDbStore::selectAll("a\"q").columns, QStringList{"v"});
        MiniDbStore::reset();
        QVERIFY(MiniDbStore::tableNames().isEmpty());
    }

    void createTableForm_data()
    {
        using D = MiniColumnDraft;
        QTest::addColumn<QString>("table");
        QTest::addColumn<QList<MiniColumnDraft>>("columns");
        QTest::addColumn<QString>("expected");  // the statement, or "!" and the refusal
        // The two flags are NOT NULL and then primary key: {false, true} makes id the key, {true,
        // false} makes name NOT NULL.
        const QList<D> start{{"id", MiniSqlType::integer, false, true}, {"name", MiniSqlType::text, true, false}};
        // Blanks around the table name are trimmed, and an INTEGER key gets AUTOINCREMENT.
        QTest::newRow("starting rows") << " kunden " << start
                                       << "CREATE TABLE kunden (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL);";
        // SQLite allows AUTOINCREMENT only on an INTEGER key, so a REAL key goes without it. The
        // NOT NULL flag is dropped for a key column, and the name is trimmed.
        QTest::newRow("real key, no autoincrement, no not null")
            << "m" << QList<D>{{" wert ", MiniSqlType::real, true, true}} << "CREATE TABLE m (wert REAL PRIMARY KEY);";
        QTest::newRow("table name with a digit first") << " 1t" << start << "!" + en.badTableName;
        QTest::newRow("no columns") << "t" << QList<D>{} << "!" + en.noColumns;
        // The blank in the middle makes the name invalid. The message quotes the input untrimmed,
        // with its closing blank.
        QTest::newRow("column name as typed")
            << "t" << QList<D>{{"first name ", MiniSqlType::text, false, false}} << "!Invalid column name: first name ";
        // The key count is judged after every name has passed.
        QTest::newRow("names before keys")
            << "t" << QList<D>{{"a", MiniSqlType::integer, false, true}, {"b", MiniSqlType::integer, false, true}, {"c-d", MiniSqlType::text, false, false}}
            << "!Invalid column name: c-d";
        QTest::newRow("two keys") << "t" << QList<D>{{"a", MiniSqlType::integer, false, true}, {"b", MiniSqlType::text, false, true}}
                                  << "!" + en.onePrimaryKey;
    }
    void createTableForm()
    {
        QFETCH(QString, table);
        QFETCH(QList<MiniColumnDraft>, columns);
        QFETCH(QString, expected);
        QString actual;
        try {
            actual = MiniDbStore::createTableSql(columns, en, table);
        } catch (const MiniDbException &error) {
            actual = "!" + error.message();
        }
        QCOMPARE(actual, expected);
    }

    void importChecksTheFile()
    {
        outcome("CREATE TABLE mine (x)");
        // Built from a C string, the array has 15 bytes and no closing zero. The SQLite file
        // header is 16 bytes with the zero included, so the test must fail here and pass once '\0'
        // is appended.
        QByteArray header("SQLite format 3");
        QVERIFY(!MiniDbStore::looksLikeSqlite(header));
        QVERIFY(MiniDbStore::looksLikeSqlite(header + '\0'));
        const QString bad = "Not a valid SQLite file (.db).";
        QCOMPARE(refusal([&] { MiniDbStore::importBytes("just text, long enough to pass a size test", bad); }), bad);
        // A correct header over a damaged body is refused too.
        QByteArray damaged = databaseFile(m_root.path(), "CREATE TABLE other (y); INSERT INTO other VALUES (1);");
        // Bytes 0 to 99 are the database header and stay intact; the 200 bytes after them, where
        // the schema's first page begins, become 0xFF. The length is unchanged, so only a look at
        // the content can tell.
        damaged.replace(100, 200, QByteArray(200, '\xff'));
        QCOMPARE(refusal([&] { MiniDbStore::importBytes(damaged, bad); }), bad);
        QCOMPARE(MiniDbStore::tableNames(), QStringList{"mine"});

        MiniDbStore::importBytes(databaseFile(m_root.path(), "CREATE TABLE other (y); INSERT INTO other VALUES (7);"), bad);
        // An import replaces the whole database and does not merge: the table mine is gone.
        QCOMPARE(MiniDbStore::tableNames(), QStringList{"other"});
        QCOMPARE(MiniDbStore::selectAll("other").rows, QList<QStringList>{{"7"}});
        // The import must leave no working file beside the database.
        const QStringList left = QDir(QFileInfo(MiniDbStore::dbPath()).absolutePath()).entryList(QDir::Files);
        QCOMPARE(left, QStringList{"veltaro_mini_db.sqlite"});
    }

    void failedImportKeepsTheDatabase()
    {
        outcome("CREATE TABLE mine (x)");
        outcome("INSERT INTO mine VALUES (42)");
        // The blob alone takes 60000 bytes, far more than the 16384 allowed below, so the write is
        // sure to hit the limit.
        const QByteArray incoming = databaseFile(m_root.path(), "CREATE TABLE other (y); INSERT INTO other VALUES (zeroblob(60000));");
        // A full disk: no file may grow past 16 KB while the import writes.
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error that
        // the import can report.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered. An unprivileged process could not raise the hard limit
        // again, and the later cases need full-size files.
        const rlimit small{16384, saved.rlim_max};
        setrlimit(RLIMIT_FSIZE, &small);
        bool failed = false;
        try {
            MiniDbStore::importBytes(incoming, "bad");
        } catch (const std::exception &) {
            failed = true;
        }
        // Both settings hold for the whole process and are put back before the first check,
        // because a failing QVERIFY returns from the function at once.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
        QVERIFY(failed);
        QCOMPARE(MiniDbStore::tableNames(), QStringList{"mine"});
        QCOMPARE(MiniDbStore::selectAll("mine").rows, QList<QStringList>{{"42"}});
        const QString folder = QFileInfo(MiniDbStore::dbPath()).absolutePath();
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"veltaro_mini_db.sqlite"});
    }

    void exportIsAConsistentCopy()
    {
        outcome("CREATE TABLE e (v)");
        outcome("INSERT INTO e VALUES ('x')");
        const QByteArray bytes = MiniDbStore::exportBytes();
        QVERIFY(MiniDbStore::looksLikeSqlite(bytes));
        const QString folder = QFileInfo(MiniDbStore::dbPath()).absolutePath();
        // Folders are listed too, so a temporary directory left by the export would show.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"veltaro_mini_db.sqlite"});
        // The copy loads back with its content, and ATTACH is still refused afterwards.
        MiniDbStore::reset();
        MiniDbStore::importBytes(bytes, "bad");
        QCOMPARE(MiniDbStore::selectAll("e").rows, QList<QStringList>{{"x"}});
        QVERIFY_THROWS_EXCEPTION(SqlRunException, MiniDbStore::open().run("ATTACH ? AS x", {}, {m_root.filePath("y.db")}));
    }

    // Statements that each stay in their own bounds cannot grow the file past its size: the
    // write that would is refused with the message and rolled back, and what was there stays.
    void fileStaysWithinItsSize()
    {
        outcome("CREATE TABLE keep (v)");
        outcome("INSERT INTO keep VALUES ('mine')");
        outcome("CREATE TABLE big (b)");
        // One fill writes 2000 blobs of 8000 bytes, 16 million bytes in all. Five would make 80
        // million, past the 64 MB bound, so the loop below meets the refusal well before its
        // twelfth round.
        const QString fill = QStringLiteral(
            "INSERT INTO big WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
            "SELECT zeroblob(8000) FROM n");
        QString last;
        for (int i = 0; i < 12 && !last.startsWith(QLatin1Char('!')); ++i)
            last = outcome(fill);
        QCOMPARE(last, QLatin1Char('!') + en.databaseFull);
        QVERIFY(QFileInfo(MiniDbStore::dbPath()).size() <= MiniDbStore::kMaxBytes);
        QCOMPARE(MiniDbStore::selectAll("keep").rows, QList<QStringList>{{"mine"}});
        // Room made by the learner is used again; the bound cannot be lifted from learner SQL.
        QVERIFY(outcome("DELETE FROM big").startsWith(QStringLiteral("Executed")));
        // The file is already near its bound, so this fill of 16 million bytes can only succeed in
        // the pages that DELETE has freed.
        QVERIFY(!outcome(fill).startsWith(QLatin1Char('!')));
        QVERIFY(outcome("PRAGMA max_page_count = 100000000").startsWith(QLatin1Char('!')));
        QCOMPARE(MiniDbMessages::forLanguage("de").databaseFull,
                 QStringLiteral("Die Übungsdatenbank ist voll: Sie darf höchstens 64 MB groß werden. "
                                "Lösche Zeilen oder Tabellen, die du nicht mehr brauchst."));
    }

    // TEMP tables live in a deleted file of their own until the app ends: they share the bound
    // with the file, get the same message, and give their room back when dropped.
    void tempTablesShareTheBound()
    {
        const QString rows = QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2500) SELECT zeroblob(8000) FROM n");
        outcome("CREATE TABLE big (b)");
        QVERIFY(!outcome("INSERT INTO big " + rows).startsWith(QLatin1Char('!')));
        QString last;
        int made = 0;
        // Stops at the first refusal. The names count up from t0, and that table is dropped
        // further down to make room.
        for (int i = 0; i < 30 && !last.startsWith(QLatin1Char('!')); ++i) {
            last = outcome(QStringLiteral("CREATE TEMP TABLE t%1 AS ").arg(i) + rows);
            made += last.startsWith(QLatin1Char('!')) ? 0 : 1;
        }
        QCOMPARE(last, QLatin1Char('!') + en.databaseFull);
        // 20 MB in the file and two TEMP tables of 20 MB fit; a third does not.
        QCOMPARE(made, 2);
        // Size of one schema as page count times page size, for example 5000 pages of 4096 bytes
        // make 20480000. File sizes would not do, since the TEMP file is not visible in a folder.
        const auto bytes = [](const char *schema) {
            GuardedSqlite &db = MiniDbStore::open();
            const auto number = [&](const char *pragma) {
                // value(0) gives an empty text when there is no row, which toLongLong() turns into
                // 0.
                return db.run(QStringLiteral("PRAGMA %1.%2").arg(QLatin1String(schema), QLatin1String(pragma)), {})
                    .table.rows.value(0).value(0).toLongLong();
            };
            return number("page_count") * number("page_size");
        };
        QVERIFY(bytes("main") + bytes("temp") <= MiniDbStore::kMaxBytes);
        // The file cannot grow into the room the TEMP tables hold, until one is dropped.
        QCOMPARE(outcome("INSERT INTO big " + rows), QLatin1Char('!') + en.databaseFull);
        QVERIFY(outcome("DROP TABLE t0").startsWith(QStringLiteral("Executed")));
        QVERIFY(!outcome("INSERT INTO big " + rows).startsWith(QLatin1Char('!')));
        QVERIFY(bytes("main") + bytes("temp") <= MiniDbStore::kMaxBytes);
        QVERIFY(outcome("PRAGMA temp.max_page_count = 100000000").startsWith(QLatin1Char('!')));
    }

    void tableNamedInStatement_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("name");
        QTest::newRow("create") << "create table kunden (id)" << "kunden";
        QTest::newRow("if not exists, quoted") << "CREATE TABLE IF NOT EXISTS \"orders\" (x)" << "orders";
        // Keywords may be separated by several blanks or a line break, and the name comes back
        // without its backticks.
        QTest::newRow("drop if exists") << "DROP  TABLE\nIF EXISTS `alt_1`" << "alt_1";
        // For a rename the old name counts, not the new one.
        QTest::newRow("alter") << "ALTER TABLE t1 RENAME TO t2" << "t1";
        // A table that is only read is not reported.
        QTest::newRow("none") << "SELECT * FROM t" << "";
    }
    void tableNamedInStatement()
    {
        QFETCH(QString, statement);
        QFETCH(QString, name);
        QCOMPARE(MiniDbStore::tableNamedIn(statement), name);
    }

    void sha1()
    {
        QCOMPARE(Sha1Hash::ofText(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
        QCOMPARE(Sha1Hash::ofText("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
        QVERIFY(Sha1Hash::ofText("abc\n") != Sha1Hash::ofText("abc"));
        // Text is hashed as UTF-8, where ä is the two bytes C3 A4.
        QCOMPARE(Sha1Hash::ofText(QStringLiteral("ä")), Sha1Hash::ofBytes("\xc3\xa4"));

        QFile empty(m_root.filePath("empty.bin"));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        // ofFile() is a coroutine; waitFor() runs the event loop until the digest is there.
        QCOMPARE(QCoro::waitFor(Sha1Hash::ofFile(empty.fileName())), "da39a3ee5e6b4b0d3255bfef95601890afd80709");

        // Several chunks: the streamed digest equals the one-shot digest.
        QByteArray big(3 * 1024 * 1024 + 17, '\0');
        // The pattern repeats every 251 bytes, a prime, so it does not line up with chunks of a
        // power of two, and a chunk that is skipped or read twice changes the digest.
        for (qsizetype i = 0; i < big.size(); ++i)
            big[i] = char(i * 31 % 251);
        QFile file(m_root.filePath("big.bin"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(big);
        // Closing flushes the buffered bytes, so the digest below sees the whole file.
        file.close();
        QCOMPARE(QCoro::waitFor(Sha1Hash::ofFile(file.fileName())), Sha1Hash::ofBytes(big));
    }

    void sizeTexts_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << "0 B";
        QTest::newRow("1023") << qint64(1023) << "1023 B";
        QTest::newRow("1024") << qint64(1024) << "1.0 KB";
        QTest::newRow("1536") << qint64(1536) << "1.5 KB";
        // The unit is chosen from the byte count before rounding: 1048575 is still below 1048576,
        // so it stays in KB, and 1023.999 rounds to 1024.0.
        QTest::newRow("just below a MB") << qint64(1048575) << "1024.0 KB";
        QTest::newRow("1 MB") << qint64(1048576) << "1.00 MB";
        QTest::newRow("2.5 MB") << qint64(2621440) << "2.50 MB";
    }
    void sizeTexts()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(Sha1Hash::sizeText(bytes), text);
    }
};

// The moc output is included at the end because the Q_OBJECT class is declared in this source file
// and not in a header.
VELTARO_TEST_MAIN(TestMiniDbStore)
#include "tst_mini_db_store.moc"
