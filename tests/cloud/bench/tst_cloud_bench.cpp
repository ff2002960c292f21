// Medians of the embedded store's main operations on a collection of 10,000 documents.
// Run with: ctest -L bench --output-on-failure (CI leaves this label out).

#include "support/test_main.h"
#include "plugins/cloud_store/sqlite_document_store.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace veltaro::cloud;

namespace {

constexpr int kDocs = 10000;
constexpr int kGroups = 200;  // 50 documents per group
const QString kUid = QStringLiteral("inst");

double medianMs(std::vector<qint64> nanos)
{
    std::sort(nanos.begin(), nanos.end());
    return nanos[nanos.size() / 2] / 1e6;
}

QString docPath(int i)
{
    return QStringLiteral("instructor_classes/k%1").arg(i, 5, 10, QLatin1Char('0'));
}

void report(const char *what, double ms, double targetMs)
{
    qInfo("%-34s median %8.3f ms   (target < %.1f ms)%s", what, ms, targetMs, ms < targetMs ? "" : "   OVER TARGET");
}

} // namespace

class TestCloudBench : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_backend = std::make_shared<local::LocalBackend>();
        m_store = std::make_shared<local::SqliteDocumentStore>(m_backend);
        QCoro::waitFor(m_store->start(CloudOptions{m_dir.path()}));
        m_backend->setUid(kUid);
        for (int start = 0; start < kDocs; start += Batch::kMaxWrites) {
            std::vector<Write> writes;
            for (int i = start; i < start + Batch::kMaxWrites; ++i) {
                writes.push_back(Write{Write::Kind::Set, docPath(i),
                                       Map{{"instructorUid", kUid},
                                           {"group", QStringLiteral("g%1").arg(i % kGroups)},
                                           {"name", QStringLiteral("Class %1").arg(i)},
                                           {"memberUids", Array{"s1", "s2", "s3"}},
                                           {"memberLabels", Map{{"s1", "Anna"}, {"s2", "Ben"}}},
                                           {"createdAt", Timestamp::now()}},
                                       {}});
            }
            m_backend->engine().commit(writes, {}, nullptr);
        }
    }

    void getByPath()
    {
        std::vector<qint64> t;
        QElapsedTimer timer;
        for (int n = 0; n < 2000; ++n) {
            const QString path = docPath((n * 7919) % kDocs);
            timer.start();
            const DocSnapshot d = QCoro::waitFor(m_store->get(path));
            t.push_back(timer.nsecsElapsed());
            QVERIFY(d.exists);
        }
        report("get by path", medianMs(t), 0.2);
    }

    void queryOneCondition()
    {
        std::vector<qint64> t;
        QElapsedTimer timer;
        for (int n = 0; n < 200; ++n) {
            // Constrained to the owner, as the access rules ask of every class query.
            const Query q = Query::of("instructor_classes").whereEqual("instructorUid", kUid).whereEqual("group", QStringLiteral("g%1").arg(n % kGroups));
            timer.start();
            const QuerySnapshot s = QCoro::waitFor(m_store->query(q));
            t.push_back(timer.nsecsElapsed());
            QCOMPARE(int(s.docs.size()), kDocs / kGroups);
        }
        report("query, owner and one condition, 50 results", medianMs(t), 10);
    }

    void singleDocumentCommit()
    {
        std::vector<qint64> t;
        QElapsedTimer timer;
        for (int n = 0; n < 500; ++n) {
            Batch b;
            b.merge(docPath(n), {{"name", QStringLiteral("Renamed %1").arg(n)}, {"updatedAt", Value::serverTimestamp()}});
            timer.start();
            QCoro::waitFor(m_store->commit(b));
            t.push_back(timer.nsecsElapsed());
        }
        report("single-document commit", medianMs(t), 2);
    }

    void liveQueryNotification()
    {
        std::vector<qint64> t;
        QElapsedTimer timer;
        int snapshots = 0;
        auto sub = m_store->listen(Query::of("instructor_classes").whereEqual("instructorUid", kUid).whereEqual("group", QStringLiteral("g5")),
                                   [&](const QuerySnapshot &) {
                                       if (timer.isValid())
                                           t.push_back(timer.nsecsElapsed());
                                       ++snapshots;
                                   });
        QTRY_COMPARE(snapshots, 1);
        for (int n = 0; n < 200; ++n) {
            Batch b;
            b.merge(docPath(5 + kGroups * (n % 50)), {{"name", QStringLiteral("Live %1").arg(n)}});
            timer.start();
            QCoro::waitFor(m_store->commit(b));
            QTRY_COMPARE_WITH_TIMEOUT(snapshots, n + 2, 1000);
        }
        report("live-query notification", medianMs(t), 5);
    }

private:
    QTemporaryDir m_dir;
    std::shared_ptr<local::LocalBackend> m_backend;
    std::shared_ptr<local::SqliteDocumentStore> m_store;
};

VELTARO_TEST_GUILESS_MAIN(TestCloudBench)
#include "tst_cloud_bench.moc"
