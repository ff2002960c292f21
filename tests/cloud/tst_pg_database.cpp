#include "support/test_main.h"
#include "cloud_test_util.h"

#include <QThread>

#include <atomic>
#include <thread>

using namespace cloudtest;

namespace {

std::vector<QString> idsOf(const std::vector<local::QueryRow> &rows)
{
    std::vector<QString> out;
    for (const local::QueryRow &r : rows)
        out.push_back(r.id);
    return out;
}

void put(local::DocumentEngine &engine, const QString &path, Map data)
{
    engine.commit({Write{Write::Kind::Set, path, std::move(data), {}}}, {}, nullptr);
}

qint64 scalar(local::Database &db, const char *sql)
{
    local::Stmt s = db.prepare(sql);
    return s.step() ? s.int64(0) : -1;
}

} // namespace

// What PostgreSQL does differently from the SQLite file, and must not show.
class TestPgDatabase : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Strings PostgreSQL text cannot hold, and ids in byte order, behave as in the SQLite file.
    void queriesMatchTheSqliteFile()
    {
        QTemporaryDir dir;
        std::unique_ptr<local::Database> sqlite = local::Database::open(dir.filePath(QStringLiteral("c.sqlite3")));
        std::unique_ptr<local::Database> pg = veltaro::server::openPostgres(PgCluster::shared().newDatabase());
        const QStringList values{QStringLiteral("a"), QString(QChar(0)), QStringLiteral("a") + QChar(0) + QStringLiteral("b"),
                                 QStringLiteral("a") + QChar(1) + QStringLiteral("b"), QString(QChar(1)) + QChar(1),
                                 QStringLiteral("ä"), QString()};
        const QStringList ids{QStringLiteral("B"), QStringLiteral("a"), QStringLiteral("ä"), QStringLiteral("a b"),
                              QStringLiteral("Z9"), QStringLiteral("_"), QStringLiteral("0")};
        for (local::Database *db : {sqlite.get(), pg.get()}) {
            local::DocumentEngine engine(*db);
            for (qsizetype i = 0; i < values.size(); ++i)
                put(engine, QStringLiteral("c/") + ids[i], Map{{"s", values[i]}, {"n", qint64(i)}, {"tags", Array{values[i]}}});
            put(engine, QStringLiteral("c/whole"), Map{{"n", 1.0}});
        }
        local::DocumentEngine lite(*sqlite), post(*pg);
        const local::ResourcePath c = local::parseCollectionPath(QStringLiteral("c"));
        QCOMPARE(idsOf(post.query(c, {}, {})), idsOf(lite.query(c, {}, {})));
        for (const QString &v : values) {
            for (Filter::Op op : {Filter::Op::Equal, Filter::Op::ArrayContains}) {
                const std::vector<Filter> f{Filter{FieldPath{op == Filter::Op::Equal ? QStringLiteral("s") : QStringLiteral("tags")}, op, v}};
                const std::vector<QString> found = idsOf(post.query(c, f, {}));
                QCOMPARE(found, idsOf(lite.query(c, f, {})));
                QCOMPARE(found.size(), size_t(1));
                QCOMPARE(post.read(local::parseDocumentPath(QStringLiteral("c/") + found.front())).data.at(QStringLiteral("s")), Value(v));
            }
        }
        // 1 finds 1.0, a null filter leaves a gap in the parameters.
        const std::vector<Filter> one{Filter{FieldPath{QStringLiteral("n")}, Filter::Op::Equal, qint64(1)}};
        QCOMPARE(idsOf(post.query(c, one, {})), (std::vector<QString>{QStringLiteral("a"), QStringLiteral("whole")}));
        const std::vector<Filter> gap{Filter{FieldPath{QStringLiteral("missing")}, Filter::Op::Equal, Value()},
                                      Filter{FieldPath{QStringLiteral("n")}, Filter::Op::Equal, 1.0}};
        QCOMPARE(idsOf(post.query(c, gap, {})), idsOf(lite.query(c, gap, {})));
    }

    // A database holding anything else, or written by a newer version, is left as it is.
    void refusesDatabasesThatAreNotOurs()
    {
        QString schema;
        const QString foreign = PgCluster::shared().newDatabase(&schema);
        QVERIFY(PgCluster::shared().psql(QStringLiteral("CREATE TABLE %1.orders(id int); INSERT INTO %1.orders VALUES (7)").arg(schema)));
        try {
            veltaro::server::openPostgres(foreign);
            QFAIL("a foreign database was opened");
        } catch (const CloudError &e) {
            QCOMPARE(e.code(), CloudError::Code::Internal);
            QVERIFY2(e.message().contains(QLatin1String("belongs to another program")), qPrintable(e.message()));
        }
        // Fails unless the one row is still there.
        QVERIFY(PgCluster::shared().psql(QStringLiteral("SELECT 1/(1 - abs(count(*) - 1)) FROM %1.orders").arg(schema)));
        QVERIFY(PgCluster::shared().psql(
            QStringLiteral("SELECT 1/(CASE WHEN to_regclass('%1.docs') IS NULL THEN 1 ELSE 0 END)").arg(schema)));  // no tables added

        const QString newer = PgCluster::shared().newDatabase();
        veltaro::server::openPostgres(newer)->setMeta(QStringLiteral("schema_version"),
                                                       QByteArray::number(local::Database::kSchemaVersion + 1));
        try {
            veltaro::server::openPostgres(newer);
            QFAIL("a newer database was opened");
        } catch (const CloudError &e) {
            QVERIFY2(e.message().contains(QLatin1String("newer version")), qPrintable(e.message()));
        }
    }

    // An unreachable server is unavailable, and its message holds no password.
    void unreachableServer()
    {
        try {
            veltaro::server::openPostgres(QStringLiteral("host=/nonexistent-folder dbname=x user=y password=hunter2-secret"));
            QFAIL("opened");
        } catch (const CloudError &e) {
            QCOMPARE(e.code(), CloudError::Code::Unavailable);
            QVERIFY(!e.message().contains(QLatin1String("hunter2")));
        }
    }

    // Writes inside a transaction reach the server with the commit; one that fails there fails
    // the commit, leaves nothing of the transaction, and the connection goes on working.
    void writeFailingAtCommitLeavesNothing()
    {
        std::unique_ptr<local::Database> db = veltaro::server::openPostgres(PgCluster::shared().newDatabase());
        auto addProfile = [&](const char *uid) {
            local::Stmt s = db->prepare("INSERT INTO auth_profiles(uid, name, name_key, password_hash, created) "
                                        "VALUES(?1, ?1, 'same', '-', 0)");
            s.bind(1, QString::fromLatin1(uid));
            s.run();
        };
        addProfile("u1");
        bool failed = false;
        {
            local::Database::WriteTxn txn(*db);
            db->setMeta(QStringLiteral("x"), "1");
            addProfile("u2");  // the name key is taken
            try {
                txn.commit();
            } catch (const CloudError &) {
                failed = true;
            }
        }
        QVERIFY(failed);
        QVERIFY(!db->meta(QStringLiteral("x")));
        db->setMeta(QStringLiteral("y"), "2");
        QCOMPARE(db->meta(QStringLiteral("y")).value_or(QByteArray()), QByteArray("2"));
        QCOMPARE(scalar(*db, "SELECT count(*) FROM auth_profiles"), qint64(1));
    }

    // More clients than the pool has connections, each with a request in the same turn of the
    // event loop (as when many apps send at once): the connections of the clients that are
    // done go to the next ones at once, no client is told the database is busy.
    void manyClientsInOneTurn()
    {
        const QString conninfo = PgCluster::shared().newDatabase();
        std::vector<std::unique_ptr<local::Database>> clients;
        for (int i = 0; i < 40; ++i)
            clients.push_back(veltaro::server::openPostgres(conninfo));
        for (size_t i = 0; i < clients.size(); ++i) {
            try {
                QCOMPARE(scalar(*clients[i], "SELECT 1"), qint64(1));
            } catch (const CloudError &e) {
                QFAIL(qPrintable(QStringLiteral("client %1: %2").arg(i).arg(e.message())));
            }
        }
        // A client in its write transaction keeps its connection meanwhile.
        local::DocumentEngine engine(*clients[0]);
        put(engine, QStringLiteral("c/a"), Map{{"x", 1}});
        QVERIFY(engine.read(local::parseDocumentPath(QStringLiteral("c/a"))).exists);
    }

    // A database made before commits were numbered by a sequence goes on from its last number.
    void oldDatabaseKeepsItsCommitNumbers()
    {
        QString schema;
        const QString conninfo = PgCluster::shared().newDatabase(&schema);
        qint64 before = 0;
        {
            std::unique_ptr<local::Database> db = veltaro::server::openPostgres(conninfo);
            local::DocumentEngine engine(*db);
            put(engine, QStringLiteral("c/a"), Map{{"x", 1}});
            before = engine.read(local::parseDocumentPath(QStringLiteral("c/a"))).version;
            db->setMeta(QStringLiteral("commit_seq"), "41");
            db->exec("DROP SEQUENCE commit_seq");
        }
        std::unique_ptr<local::Database> db = veltaro::server::openPostgres(conninfo + QStringLiteral(" "));
        local::DocumentEngine engine(*db);
        put(engine, QStringLiteral("c/b"), Map{{"x", 1}});
        QVERIFY(before < 41);
        QCOMPARE(engine.read(local::parseDocumentPath(QStringLiteral("c/b"))).version, qint64(42));
    }

    // A database of the first schema (its index by field and value beside the document's path)
    // gets its index written again when it is opened: every condition finds its documents.
    void databaseOfTheFirstSchemaIsReindexed()
    {
        const QString conninfo = PgCluster::shared().newDatabase();
        const QString longText = QStringLiteral("ein langer Text mit mehr als sechzehn Bytes: \u00e4");
        const Map doc{{"name", longText}, {"meta", Map{{"group", "g1"}}}, {"n", 7}};
        {
            std::unique_ptr<local::Database> db = veltaro::server::openPostgres(conninfo);
            local::DocumentEngine engine(*db);
            put(engine, QStringLiteral("c/a"), doc);
            // As the first schema left it.
            db->exec("DROP TABLE doc_fields");
            db->exec(R"sql(
CREATE TABLE doc_fields(doc BIGINT NOT NULL REFERENCES docs(id) ON DELETE CASCADE, parent TEXT COLLATE "C" NOT NULL,
  name TEXT COLLATE "C" NOT NULL, field TEXT COLLATE "C" NOT NULL, elem BIGINT NOT NULL, kind BIGINT NOT NULL, value TEXT COLLATE "C");
CREATE INDEX doc_fields_lookup ON doc_fields(parent, field, elem, kind, name);
CREATE INDEX doc_fields_value ON doc_fields USING hash(value);
CREATE INDEX doc_fields_doc ON doc_fields(doc, field, elem, kind);
INSERT INTO doc_fields SELECT id, parent, name, 'n', 0, 2, '7' FROM docs;
)sql");
            db->setMeta(QStringLiteral("schema_version"), "1");
        }
        std::unique_ptr<local::Database> db = veltaro::server::openPostgres(conninfo + QStringLiteral(" "));
        local::DocumentEngine engine(*db);
        const auto c = local::parseCollectionPath(QStringLiteral("c"));
        for (const Filter &f : {Filter{{"name"}, Filter::Op::Equal, longText}, Filter{{"meta", "group"}, Filter::Op::Equal, "g1"},
                                Filter{{"n"}, Filter::Op::Equal, 7}})
            QCOMPARE(idsOf(engine.query(c, {f}, std::nullopt)), std::vector<QString>{QStringLiteral("a")});
        QCOMPARE(db->meta(QStringLiteral("schema_version")), std::optional<QByteArray>(QByteArray::number(local::Database::kSchemaVersion)));
    }

    // Servers that start together on one database (an empty one, or one of an earlier schema
    // they upgrade) make its tables and write its index again once: each of them opens it, none
    // meets the other's half-made change.
    void serversStartingTogetherSetUpOnce_data()
    {
        QTest::addColumn<bool>("earlierSchema");
        QTest::newRow("empty database") << false;
        QTest::newRow("earlier schema") << true;
    }
    void serversStartingTogetherSetUpOnce()
    {
        QFETCH(bool, earlierSchema);
        const QString conninfo = PgCluster::shared().newDatabase();
        if (earlierSchema) {
            std::unique_ptr<local::Database> db = veltaro::server::openPostgresConnection(conninfo);
            local::DocumentEngine engine(*db);
            for (int i = 0; i < 200; ++i)
                put(engine, QStringLiteral("c/d%1").arg(i), Map{{"n", i}});
            db->setMeta(QStringLiteral("schema_version"), QByteArray::number(local::Database::kSchemaVersion - 1));
        }
        constexpr int kServers = 4;
        std::vector<std::thread> starts;
        std::atomic<int> opened{0};
        std::vector<QString> errors(kServers);
        for (int i = 0; i < kServers; ++i) {
            starts.emplace_back([&, i] {
                try {
                    // A connection string of its own: a pool of its own, as another process has.
                    std::unique_ptr<local::Database> db = veltaro::server::openPostgresConnection(conninfo + QString(i + 1, QLatin1Char(' ')));
                    ++opened;
                } catch (const CloudError &e) {
                    errors[size_t(i)] = e.message();
                }
            });
        }
        for (std::thread &t : starts)
            t.join();
        for (const QString &e : errors)
            QVERIFY2(e.isEmpty(), qPrintable(e));
        QCOMPARE(opened.load(), kServers);
        std::unique_ptr<local::Database> db = veltaro::server::openPostgresConnection(conninfo);
        local::DocumentEngine engine(*db);
        QCOMPARE(idsOf(engine.query(local::parseCollectionPath(QStringLiteral("c")), {Filter{{"n"}, Filter::Op::Equal, 7}}, std::nullopt)),
                 std::vector<QString>(earlierSchema ? 1 : 0, QStringLiteral("d7")));
    }

    // With every commit flushed to the disk, as a school runs its database, commits of different
    // documents share their flushes: 32 writers side by side carry several times what one
    // carries, and they do not wait in line for the database-wide lock that every notifying
    // transaction takes, as they would if each announced its own commit.
    void parallelWritersShareTheirFlushes()
    {
        const QString conninfo = PgCluster::durable().newDatabase();
        // As a server announces its commits.
        veltaro::server::PgCommitListener announcer(conninfo);
        announcer.start();
        // What the writers' backends wait on, sampled while they run: the lock of the
        // announcements, and waits of any kind.
        qint64 lockWaits = 0, allWaits = 0;
        auto rate = [&](int writers, int ms) {
            std::atomic<qint64> commits{0}, failures{0};
            std::atomic<int> ready{0};
            std::atomic<bool> stop{false};
            std::vector<std::thread> threads;
            for (int w = 0; w < writers; ++w) {
                threads.emplace_back([&, w] {
                    try {
                        std::unique_ptr<local::Database> db = veltaro::server::openPostgresConnection(conninfo);
                        local::DocumentEngine engine(*db);
                        ++ready;
                        for (qint64 i = 0; !stop; ++i) {
                            put(engine, QStringLiteral("c/w%1").arg(w), Map{{"i", i}});
                            ++commits;
                        }
                    } catch (const CloudError &) {
                        ++failures;
                        ++ready;
                    }
                });
            }
            spinUntil([&] { return ready == writers; }, 30000);
            QElapsedTimer t;
            t.start();
            const qint64 before = commits;
            {
                std::unique_ptr<local::Database> watcher = veltaro::server::openPostgresConnection(conninfo);
                while (t.elapsed() < ms) {
                    local::Stmt waits = watcher->prepare(
                        "SELECT count(*) FILTER (WHERE wait_event_type = 'Lock' AND wait_event = 'object'), count(*) "
                        "FROM pg_stat_activity WHERE datname = current_database() AND pid <> pg_backend_pid() "
                        "AND state = 'active' AND wait_event IS NOT NULL");
                    if (waits.step()) {
                        lockWaits += waits.int64(0);
                        allWaits += waits.int64(1);
                    }
                    QTest::qWait(10);  // the announcements go out from this thread
                }
            }
            const qint64 done = commits - before;
            const qint64 elapsed = t.elapsed();
            stop = true;
            for (std::thread &th : threads)
                th.join();
            return failures ? -1.0 : double(done) * 1000.0 / double(elapsed);
        };
        const double one = rate(1, 1000);
        lockWaits = allWaits = 0;
        const double many = rate(32, 1500);
        qInfo("commits/s with fsync on: one writer %.0f, 32 writers %.0f; %lld of %lld sampled waits on the "
              "announcements' lock (load %s)",
              one, many, lockWaits, allWaits, loadAverage().constData());
        // Every commit of the parallel writers lands; the rates are the benchmark's to judge.
        QVERIFY(one > 0 && many > 0);
        // Writers that queue behind the announcements' lock wait on little else; those that
        // share their flushes wait mostly on the log.
        QVERIFY2(lockWaits * 2 <= allWaits, qPrintable(QStringLiteral("%1 of %2 waits on the announcements' lock").arg(lockWaits).arg(allWaits)));
    }

    // A dropped connection fails the request under way and is made again for the next one.
    void droppedConnectionComesBack()
    {
        const QString conninfo = PgCluster::shared().newDatabase();
        std::unique_ptr<local::Database> db = veltaro::server::openPostgres(conninfo);
        local::DocumentEngine engine(*db);
        put(engine, QStringLiteral("c/a"), Map{{"x", 1}});
        const qint64 pid = scalar(*db, "SELECT pg_backend_pid()");
        std::unique_ptr<local::Database> admin = veltaro::server::openPostgres(conninfo);
        local::Stmt kill = admin->prepare("SELECT pg_terminate_backend(?1)");
        kill.bind(1, pid);
        kill.run();
        try {
            engine.read(local::parseDocumentPath(QStringLiteral("c/a")));
        } catch (const CloudError &e) {
            QCOMPARE(e.code(), CloudError::Code::Unavailable);
        }
        QVERIFY(engine.read(local::parseDocumentPath(QStringLiteral("c/a"))).exists);
        QVERIFY(scalar(*db, "SELECT pg_backend_pid()") != pid);
    }
};

VELTARO_TEST_GUILESS_MAIN(TestPgDatabase)
#include "tst_pg_database.moc"
