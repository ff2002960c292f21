/*
 * Checks that GuardedSqlite refuses, allows and cuts short the right statements. Each test opens a
 * fresh connection, sends SQL through run(), and gets the result back from outcome() as one short
 * string, so an answer and a refusal can be compared alike. Set-up that learners could not or need
 * not run goes through execTrusted() instead. The data tests pair a table of rows with a body that
 * runs once per row. The last test adds a second thread, where refused statements pile up while an
 * ordinary SQLite database commits beside them.
 */
#include "support/test_main.h"

#include "expanding_sql.h"
#include "services/sql_guard.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>

#include <sqlite3.h>

namespace {

// The texts are short markers rather than the app's wording, except for the refusal and memory
// texts, which come from GuardedSqlite itself. A time-out therefore reaches a test as
// "!interrupted", which storeCommitsBesideHungryStatement() looks for by that name.
SqlGuardTexts englishTexts()
{
    return {QStringLiteral("interrupted"), QStringLiteral("too many rows"), QStringLiteral("one statement"),
            [](const QString &what) { return GuardedSqlite::refusedText(QStringLiteral("en"), what); },
            GuardedSqlite::tooMuchMemoryText(QStringLiteral("en"))};
}

// The statement's first cell, "(done)" for a statement without a table, or "!" and the refusal.
QString outcome(GuardedSqlite &db, const QString &statement)
{
    // Both reading the result and catching the refusal happen here, so a QCOMPARE on the returned
    // string fails with the refusal's message in its output instead of ending the test with an
    // exception.
    try {
        const SqlStatementOutcome result = db.run(statement, englishTexts());
        if (!result.hasTable)
            return QStringLiteral("(done)");
        // Only the first cell of the first row is kept; a test that cares about more has to fold
        // it into one value, with || or group_concat. The empty check comes first because first()
        // must not be called on an empty list.
        return result.table.rows.isEmpty() ? QStringLiteral("(no rows)") : result.table.rows.first().value(0);
    } catch (const SqlRunException &error) {
        return QLatin1Char('!') + error.message();
    }
}

} // namespace

class TestSqlGuard : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;

    // Opens a new, empty database, in memory or on disk. ATTACH is denied in both kinds.
    std::unique_ptr<GuardedSqlite> open(bool file)
    {
        SqlGuardOptions options;
        options.denyAttach = true;
        if (!file)
            return GuardedSqlite::openMemory(options);
        const QString path = m_folder.filePath(QStringLiteral("guard.db"));
        // The folder lives as long as the test object and the file name is fixed, so the file of
        // the previous row must go first. Otherwise the next CREATE TABLE t or CREATE VIRTUAL
        // TABLE f would find its table already there.
        QFile::remove(path);
        return GuardedSqlite::openFile(path, options);
    }

private Q_SLOTS:
    // Each refusal is listed for an in-memory and for a file database, with the kind in front of
    // the row name to keep the names apart.
    void refusesWhatNoExerciseNeeds_data()
    {
        QTest::addColumn<bool>("file");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("refusal");
        for (const bool file : {false, true}) {
            const QByteArray kind = file ? "file: " : "memory: ";
            QTest::newRow(QByteArray(kind + "tokenizer replaced").constData()) << file << "SELECT fts3_tokenizer('simple', x'4141414141414141')"
                                                   << "fts3_tokenizer() is not allowed here.";
            QTest::newRow(QByteArray(kind + "tokenizer address").constData()) << file << "SELECT hex(fts3_tokenizer('simple'))"
                                                    << "fts3_tokenizer() is not allowed here.";
            QTest::newRow(QByteArray(kind + "extension").constData()) << file << "SELECT load_extension('/tmp/x.so')"
                                            << "load_extension() is not allowed here.";
            QTest::newRow(QByteArray(kind + "build options").constData()) << file << "SELECT sqlite_compileoption_get(0)"
                                                << "sqlite_compileoption_get() is not allowed here.";
            QTest::newRow(QByteArray(kind + "temp folder").constData()) << file << "PRAGMA temp_store_directory = '/tmp'"
                                              << "PRAGMA temp_store_directory = /tmp is not allowed here.";
            QTest::newRow(QByteArray(kind + "writable schema").constData()) << file << "PRAGMA writable_schema = ON"
                                                  << "PRAGMA writable_schema = ON is not allowed here.";
            QTest::newRow(QByteArray(kind + "huge cache").constData()) << file << "PRAGMA cache_size = 100000000"
                                             << "PRAGMA cache_size = 100000000 is not allowed here.";
            QTest::newRow(QByteArray(kind + "pragma as a table").constData()) << file << "SELECT * FROM pragma_compile_options"
                                                    << "PRAGMA compile_options is not allowed here.";
            QTest::newRow(QByteArray(kind + "journal off").constData()) << file << "PRAGMA journal_mode = OFF"
                                              << "PRAGMA journal_mode = OFF is not allowed here.";
        }
    }
    void refusesWhatNoExerciseNeeds()
    {
        QFETCH(bool, file);
        QFETCH(QString, statement);
        QFETCH(QString, refusal);
        auto db = open(file);
        QCOMPARE(outcome(*db, statement), QLatin1Char('!') + refusal);
        // The connection is unharmed: a full-text table still tokenizes with the built-in tokenizer.
        QCOMPARE(outcome(*db, "CREATE VIRTUAL TABLE f USING fts3(body)"), "(done)");
        // The text has to be split into "hallo" and "welt" for the MATCH below to find its one
        // row, so a count of 1 shows that the tokenizer works.
        QCOMPARE(outcome(*db, "INSERT INTO f (body) VALUES ('hallo welt')"), "(done)");
        QCOMPARE(outcome(*db, "SELECT count(*) FROM f WHERE f MATCH 'welt'"), "1");
        // Starts at -1, a value SQLite does not report here, so the comparison with 0 also fails
        // if the call below writes nothing.
        int tokenizerSwitch = -1;
        // A negative argument asks for the current setting without changing it. The answer 0 means
        // the two-argument form of fts3_tokenizer() is switched off on this connection.
        sqlite3_db_config(db->handle(), SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, -1, &tokenizerSwitch);
        QCOMPARE(tokenizerSwitch, 0);
    }

    void allowsWhatTheExercisesUse_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("expected");
        // Each column gives name:type:notnull:pk, so id reads id:INTEGER:0:1 and name reads
        // name:TEXT:1:0. The quotes around notnull are needed because NOTNULL is an SQL keyword.
        QTest::newRow("columns as a table") << "SELECT group_concat(name || ':' || type || ':' || \"notnull\" || ':' || pk) "
                                               "FROM pragma_table_info('t')"
                                            << "id:INTEGER:0:1,name:TEXT:1:0";
        QTest::newRow("columns pragma") << "PRAGMA Table_Info(t)" << "0";
        QTest::newRow("index list") << "PRAGMA index_list(t)" << "(no rows)";
        QTest::newRow("foreign keys read") << "PRAGMA foreign_keys" << "0";
        QTest::newRow("foreign keys set") << "PRAGMA foreign_keys = ON" << "(done)";
        QTest::newRow("user version set") << "PRAGMA user_version = 3" << "(done)";
        // A negative cache size counts KiB instead of pages. Reading it is allowed, while
        // refusesWhatNoExerciseNeeds() shows a huge value being refused.
        QTest::newRow("cache size read") << "PRAGMA cache_size" << "-2000";
        QTest::newRow("quick check") << "PRAGMA quick_check" << "ok";
        // With the single row id 1 the parts are 1, 1.0, 1, 1, 1 and 1.0, joined without a
        // separator. avg() and total() return reals, which is where the two ".0" come from.
        QTest::newRow("aggregates") << "SELECT count(*) || avg(id) || sum(id) || min(id) || max(id) || total(id) FROM t"
                                    << "11.01111.0";
        // The parts are AN, x, 4, c, i and ac, for the name 'anna'.
        QTest::newRow("text functions") << "SELECT upper(substr(name, 1, 2)) || lower('X') || length(name) || "
                                           "coalesce(NULL, 'c') || ifnull(NULL, 'i') || replace('ab', 'b', 'c') FROM t"
                                        << "ANx4ciac";
        QTest::newRow("operators") << "SELECT count(*) FROM t WHERE name LIKE 'a%' AND name GLOB 'a*' AND id IN (1, 2)"
                                   << "1";
        // Values that depend on the clock are reduced to their type, text and real, so the
        // expected string stays the same on any day.
        QTest::newRow("dates") << "SELECT date('2024-03-01', '+1 day') || strftime('%Y', '2024-01-01') "
                                  "|| typeof(CURRENT_DATE) || typeof(julianday('now'))"
                               << "2024-03-022024textreal";
        // The parts are 2.6, 3, 4.0, y and 007; sqrt() returns a real, so 16 gives 4.0.
        QTest::newRow("numbers") << "SELECT round(2.567, 1) || abs(-3) || sqrt(16) || iif(1, 'y', 'n') || printf('%03d', 7)"
                                 << "2.634.0y007";
        QTest::newRow("window") << "SELECT row_number() OVER (ORDER BY id) + rank() OVER (ORDER BY id) FROM t" << "2";
        QTest::newRow("recursive") << "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c LIMIT 3) "
                                      "SELECT group_concat(x) FROM c"
                                   << "1,2,3";
        // These rows change or replace the schema of t, which does not disturb the others because
        // the test builds t anew for each row.
        QTest::newRow("rename table") << "ALTER TABLE t RENAME TO t2" << "(done)";
        QTest::newRow("add column") << "ALTER TABLE t ADD COLUMN note TEXT DEFAULT 'x'" << "(done)";
        QTest::newRow("rename column") << "ALTER TABLE t RENAME COLUMN name TO title" << "(done)";
        QTest::newRow("drop column") << "ALTER TABLE t DROP COLUMN name" << "(done)";
        QTest::newRow("autoincrement") << "CREATE TABLE s (id INTEGER PRIMARY KEY AUTOINCREMENT, x)" << "(done)";
        QTest::newRow("view") << "CREATE VIEW v AS SELECT upper(name) FROM t" << "(done)";
    }
    void allowsWhatTheExercisesUse()
    {
        QFETCH(QString, statement);
        QFETCH(QString, expected);
        auto db = open(true);
        // The table is made through the trusted path, so a failure in the comparison below
        // concerns the row's statement and not its set-up.
        db->execTrusted("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT NOT NULL); INSERT INTO t VALUES (1, 'anna');");
        QCOMPARE(outcome(*db, statement), expected);
    }

    void trustedSqlIsNotAskedAbout()
    {
        auto db = open(true);
        db->execTrusted("PRAGMA synchronous = FULL; PRAGMA trusted_schema = OFF;");
        QCOMPARE(outcome(*db, "PRAGMA synchronous"), "!PRAGMA synchronous is not allowed here.");
    }

    // Statements the engine expands while it prepares them, where the progress handler never
    // runs, and one that fills an in-memory database while it steps.
    void expansionStopsWithinBudgetAndMemory_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<qint64>("bound");
        const SqlGuardOptions defaults;
        // No set-up is needed here: the statement brings along what it expands. The bound is the
        // one for preparing, as in the next row.
        QTest::newRow("inlined doubling") << QString() << doublingStatement() << defaults.prepareMemoryBytes;
        QStringList views{QStringLiteral("CREATE TABLE t (a); INSERT INTO t VALUES (1), (2);"),
                          QStringLiteral("CREATE VIEW v0 AS SELECT a FROM t;")};
        // Each view reads the one before it twice, so the work doubles per step: v1 holds v0 2
        // times, v2 holds it 4 times, and v23 holds it 2^23 = 8,388,608 times. Creating the views
        // is cheap; only the SELECT has to expand them.
        for (int i = 1; i <= 23; ++i)
            views << QStringLiteral("CREATE VIEW v%1 AS SELECT a FROM v%2 UNION ALL SELECT a FROM v%2;").arg(i).arg(i - 1);
        QTest::newRow("view chain") << views.join(QLatin1Char('\n')) << "SELECT count(*) FROM v23"
                                    << defaults.prepareMemoryBytes;
        // Run to its end, this would store 50,000 blobs of 10,000 bytes, about 500 MB. It grows
        // while stepping, so it is held against memoryBytes and not against the bound for
        // preparing.
        QTest::newRow("filling memory") << "CREATE TABLE big (b);"
                                        << "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c LIMIT 50000) "
                                           "INSERT INTO big SELECT randomblob(10000) FROM c"
                                        << defaults.memoryBytes;
    }
    void expansionStopsWithinBudgetAndMemory()
    {
        QFETCH(QString, setup);
        QFETCH(QString, statement);
        QFETCH(qint64, bound);
        auto db = open(false);
        if (!setup.isEmpty())
            db->execTrusted(setup);
        // Taken after the set-up, so the memory of the tables and views does not count against the
        // statement.
        const qint64 before = sqlite3_memory_used();
        // Resets the high-water mark to the present use; without it the peak of an earlier test
        // would be read below. SQLite counts for the whole process, so nothing else may use it
        // heavily during this test.
        sqlite3_memory_highwater(1);
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(outcome(*db, statement), QLatin1Char('!') + GuardedSqlite::tooMuchMemoryText("en"));
        // The refusal has to arrive before the time budget is spent, which shows that memory and
        // not time ended the statement.
        QVERIFY2(timer.elapsed() < SqlGuardOptions().budgetMs, qPrintable(QString::number(timer.elapsed())));
        // A few megabytes of slack: the progress handler looks every thousand steps.
        QVERIFY(sqlite3_memory_highwater(0) - before < bound + 8 * 1024 * 1024);
        // A refused statement must leave the connection usable for the next one.
        QCOMPARE(outcome(*db, "SELECT 40 + 2"), "42");
    }

    // The app's own database keeps committing on this thread while learner statements run into
    // their memory bound on another: the bound holds for the statement alone, never the process.
    void storeCommitsBesideHungryStatement()
    {
        QVERIFY(GuardedSqlite::memoryIsCharged());
        sqlite3 *store = nullptr;
        QCOMPARE(sqlite3_open(m_folder.filePath(QStringLiteral("store.db")).toUtf8().constData(), &store), SQLITE_OK);
        // A failing QCOMPARE returns from the function at once, so closing is tied to the scope.
        const auto closeStore = qScopeGuard([store] { sqlite3_close(store); });
        QCOMPARE(sqlite3_exec(store, "PRAGMA journal_mode = WAL; PRAGMA synchronous = OFF;"
                                     "CREATE TABLE notes (id INTEGER PRIMARY KEY, body BLOB);",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);

        const QString refusal = QLatin1Char('!') + GuardedSqlite::tooMuchMemoryText("en");
        // Both threads use these two counters while running, hence atomics. The plain QString
        // unexpected is written by the learner thread and read here only after wait().
        std::atomic_bool stop{false};
        std::atomic_int refused{0};
        QString unexpected;
        // One statement that is hungry while it is prepared, one while it steps.
        const QStringList hungry{doublingStatement(),
                                 QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c LIMIT 50000) "
                                                "INSERT INTO big SELECT randomblob(10000) FROM c")};
        // The lambda holds references to this function's locals, so the thread must have ended
        // before they go out of scope; wait() below sees to that.
        std::unique_ptr<QThread> learner(QThread::create([&] {
            auto db = GuardedSqlite::openMemory(SqlGuardOptions{});
            db->execTrusted(QStringLiteral("CREATE TABLE big (b)"));
            while (!stop) {
                // The count picks the statement, so the two alternate: 0 takes the doubling one, 1
                // the filling one, 2 the doubling one again.
                const QString result = outcome(*db, hungry.at(refused % 2));
                // On a busy machine its time budget may stop it first; stopped it is either way.
                if (result != refusal && result != QLatin1String("!interrupted")) {
                    unexpected = result;
                    // Ending the thread early also ends the commit loop, which watches
                    // isFinished(), so a wrong result is reported without waiting out the clock.
                    return;
                }
                ++refused;
            }
        }));
        learner->start();

        int commits = 0;
        QStringList failures;
        QElapsedTimer timer;
        timer.start();
        // Commits for at least 1.5 seconds, then goes on only while fewer than 5 statements have
        // been stopped, and gives up after 20 seconds. With 3 stopped at 1.5 seconds it continues;
        // with 5 it ends there.
        while (!learner->isFinished() && (timer.elapsed() < 1500 || (refused < 5 && timer.elapsed() < 20000))) {
            char *error = nullptr;
            // The key is always 1 to 4, so REPLACE keeps at most four blobs of 4 MB and the file
            // stays small, while each commit still needs a large allocation of its own.
            if (sqlite3_exec(store, "BEGIN; INSERT OR REPLACE INTO notes VALUES (1 + abs(random()) % 4, randomblob(4000000)); COMMIT;",
                             nullptr, nullptr, &error)
                != SQLITE_OK) {
                failures << QString::fromUtf8(error);
                // A failure can leave the transaction open, and the next BEGIN would then fail as
                // well and be counted as a second error.
                sqlite3_exec(store, "ROLLBACK", nullptr, nullptr, nullptr);
            }
            sqlite3_free(error);
            ++commits;
        }
        // The flag has to be set before wait(), as the learner loop ends on nothing else when its
        // results are as expected.
        stop = true;
        learner->wait();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
        // Without enough stopped statements, commits that all succeed would prove nothing about
        // the two running side by side.
        QVERIFY(refused >= 5);
        QVERIFY2(failures.isEmpty(), qPrintable(QStringLiteral("%1 of %2 commits failed: %3")
                                                    .arg(failures.size()).arg(commits).arg(failures.value(0))));
    }
};

VELTARO_TEST_GUILESS_MAIN(TestSqlGuard)
#include "tst_sql_guard.moc"
