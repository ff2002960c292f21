// Medians of the embedded store's main operations over one owner's 10,000 and 100,000 documents,
// with a second owner's tenth as many beside them in the same collection; a class query returns
// 50 documents at either size, so its cost must not follow the owner's whole collection (the
// ratio of the two sizes is printed against its target). A figure over its target says so and
// never fails the run. Run with: ctest -L bench --output-on-failure (CI leaves this label out).

#include "support/test_main.h"
#include "plugins/cloud_store/sqlite_document_store.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace veltaro::cloud;

namespace {

constexpr int kPerGroup = 50;  // documents of one owner in one group: a class query's result
constexpr double kTargetSizeRatio = 1.5;
const QString kUid = QStringLiteral("inst");
const QString kOtherUid = QStringLiteral("other");

double medianMs(std::vector<qint64> nanos)
{
    std::sort(nanos.begin(), nanos.end());
    return nanos[nanos.size() / 2] / 1e6;
}

QString docPath(int i)
{
    return QStringLiteral("instructor_classes/k%1").arg(i, 6, 10, QLatin1Char('0'));
}

QString group(int g)
{
    return QStringLiteral("g%1").arg(g);
}

void report(const QByteArray &what, double ms, double targetMs)
{
    qInfo("%-56s median %8.3f ms   (target < %.1f ms)%s", what.constData(), ms, targetMs,
          ms < targetMs ? "" : "   OVER TARGET");
}

struct Figures {
    double query = 0, live = 0, commit = 0;
};

// One store in its own folder: `docs` documents of the owner in groups of 50, and a tenth as
// many of a second owner in the same groups.
class SizedStore {
public:
    explicit SizedStore(int docs) : m_docs(docs), m_groups(docs / kPerGroup)
    {
        m_backend = std::make_shared<local::LocalBackend>();
        m_store = std::make_shared<local::SqliteDocumentStore>(m_backend);
        QCoro::waitFor(m_store->start(CloudOptions{m_dir.path()}));
        m_backend->setUid(kUid);
        QElapsedTimer timer;
        timer.start();
        fill(kUid, QStringLiteral("k"), docs);
        fill(kOtherUid, QStringLiteral("o"), docs / 10);
        qInfo("%d + %d documents stored in %.1f s", docs, docs / 10, timer.elapsed() / 1e3);
    }

    int docs() const { return m_docs; }
    int groups() const { return m_groups; }
    local::SqliteDocumentStore &store() { return *m_store; }

private:
    void fill(const QString &uid, const QString &prefix, int count)
    {
        for (int start = 0; start < count; start += Batch::kMaxWrites) {
            std::vector<Write> writes;
            for (int i = start; i < std::min(count, start + Batch::kMaxWrites); ++i) {
                writes.push_back(Write{Write::Kind::Set,
                                       QStringLiteral("instructor_classes/%1%2").arg(prefix).arg(i, 6, 10, QLatin1Char('0')),
                                       Map{{"instructorUid", uid},
                                           {"group", group(i % m_groups)},
                                           {"name", QStringLiteral("Class %1").arg(i)},
                                           {"memberUids", Array{"s1", "s2", "s3"}},
                                           {"memberLabels", Map{{"s1", "Anna"}, {"s2", "Ben"}}},
                                           {"createdAt", Timestamp::now()}},
                                       {}});
            }
            m_backend->engine().commit(writes, {}, nullptr);
        }
    }

    QTemporaryDir m_dir;
    int m_docs, m_groups;
    std::shared_ptr<local::LocalBackend> m_backend;
    std::shared_ptr<local::SqliteDocumentStore> m_store;
};

// Constrained to the owner, as the access rules ask of every class query.
Query classQuery(int g)
{
    return Query::of("instructor_classes").whereEqual("instructorUid", kUid).whereEqual("group", group(g));
}

} // namespace

class TestCloudBench : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tenThousand() { measure(10'000, m_small); }

    void hundredThousand()
    {
        Figures large;
        measure(100'000, large);
        if (QTest::currentTestFailed())
            return;
        if (m_small.query <= 0)
            QSKIP("the ratio needs the smaller size measured first");
        const double queryRatio = large.query / m_small.query, liveRatio = large.live / m_small.live,
                     commitRatio = large.commit / m_small.commit;
        for (const auto &[what, ratio] : {std::pair{"query", queryRatio}, {"live-query notification", liveRatio},
                                          {"single-document commit", commitRatio}}) {
            qInfo("%-24s 100,000 / 10,000 documents: %5.2f   (target <= %.1f)%s", what, ratio, kTargetSizeRatio,
                  ratio <= kTargetSizeRatio ? "" : "   OVER TARGET");
        }
    }

private:
    static void measure(int docs, Figures &f)
    {
        SizedStore s(docs);
        const QByteArray size = " (" + QByteArray::number(docs) + ')';

        std::vector<qint64> t;
        QElapsedTimer timer;
        for (int n = 0; n < 2000; ++n) {
            const QString path = docPath((n * 7919) % docs);
            timer.start();
            const DocSnapshot d = QCoro::waitFor(s.store().get(path));
            t.push_back(timer.nsecsElapsed());
            QVERIFY2(d.exists, qPrintable(path));
        }
        report("get by path" + size, medianMs(t), 0.2);

        t.clear();
        for (int n = 0; n < 200; ++n) {
            const Query q = classQuery((n * 37) % s.groups());
            timer.start();
            const QuerySnapshot snap = QCoro::waitFor(s.store().query(q));
            t.push_back(timer.nsecsElapsed());
            QCOMPARE(int(snap.docs.size()), kPerGroup);
        }
        f.query = medianMs(t);
        report("query, owner and one condition, 50 results" + size, f.query, 10);

        t.clear();
        for (int n = 0; n < 500; ++n) {
            Batch b;
            b.merge(docPath(n), {{"name", QStringLiteral("Renamed %1").arg(n)}, {"updatedAt", Value::serverTimestamp()}});
            timer.start();
            QCoro::waitFor(s.store().commit(b));
            t.push_back(timer.nsecsElapsed());
        }
        f.commit = medianMs(t);
        report("single-document commit" + size, f.commit, 2);

        t.clear();
        timer.invalidate();
        int snapshots = 0;
        auto sub = s.store().listen(classQuery(5), [&](const QuerySnapshot &) {
            if (timer.isValid())
                t.push_back(timer.nsecsElapsed());
            ++snapshots;
        });
        QTRY_COMPARE(snapshots, 1);
        for (int n = 0; n < 200; ++n) {
            Batch b;
            b.merge(docPath(5 + s.groups() * (n % kPerGroup)), {{"name", QStringLiteral("Live %1").arg(n)}});
            timer.start();
            QCoro::waitFor(s.store().commit(b));
            QTRY_COMPARE_WITH_TIMEOUT(snapshots, n + 2, 1000);
        }
        f.live = medianMs(t);
        report("live-query notification" + size, f.live, 5);
    }

    Figures m_small;
};

VELTARO_TEST_GUILESS_MAIN(TestCloudBench)
#include "tst_cloud_bench.moc"
