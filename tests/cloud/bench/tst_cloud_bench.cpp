// Medians of the embedded store's main operations over one owner's 10,000 and 100,000 documents,
// with a second owner's tenth as many beside them in the same collection; a class query returns
// 50 documents at either size, so no cost may follow the owner's whole collection: the ratio of
// the two sizes is printed against its target. The sizes are measured in turns, so a machine
// whose load changes meanwhile shifts both alike. A figure over its target says so and never
// fails the run. Run with: ctest -L bench --output-on-failure (CI leaves this label out).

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

QString classPath(const QString &prefix, int i)
{
    return QStringLiteral("instructor_classes/%1%2").arg(prefix).arg(i, 6, 10, QLatin1Char('0'));
}

// The measured owner's documents.
QString docPath(int i)
{
    return classPath(QStringLiteral("k"), i);
}

QString group(int g)
{
    return QStringLiteral("g%1").arg(g);
}

void report(const QByteArray &what, double ms, double targetMs)
{
    qInfo("%-62s median %8.3f ms   (target < %.1f ms)%s", what.constData(), ms, targetMs,
          ms < targetMs ? "" : "   OVER TARGET");
}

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

    std::vector<qint64> times;  // of the operation measured now, in nanoseconds
    QElapsedTimer timer;        // of a live query's change under way
    int snapshots = 0;          // the live query's

private:
    void fill(const QString &uid, const QString &prefix, int count)
    {
        for (int start = 0; start < count; start += Batch::kMaxWrites) {
            std::vector<Write> writes;
            for (int i = start; i < std::min(count, start + Batch::kMaxWrites); ++i) {
                writes.push_back(Write{Write::Kind::Set, classPath(prefix, i),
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
    void initTestCase()
    {
        m_sizes.push_back(std::make_unique<SizedStore>(10'000));
        m_sizes.push_back(std::make_unique<SizedStore>(100'000));
    }
    void cleanupTestCase() { m_sizes.clear(); }

    void getByPath()
    {
        inTurns("get by path", 0.2, 2000, [](SizedStore &s, int n, QElapsedTimer &timer) {
            const QString path = docPath((n * 7919) % s.docs());
            timer.start();
            const DocSnapshot d = QCoro::waitFor(s.store().get(path));
            const qint64 ns = timer.nsecsElapsed();
            QVERIFY2(d.exists, qPrintable(path));
            s.times.push_back(ns);
        });
    }

    void query()
    {
        inTurns("query, owner and one condition, 50 results", 10, 200, [](SizedStore &s, int n, QElapsedTimer &timer) {
            const Query q = classQuery((n * 37) % s.groups());
            timer.start();
            const QuerySnapshot snap = QCoro::waitFor(s.store().query(q));
            s.times.push_back(timer.nsecsElapsed());
            QCOMPARE(int(snap.docs.size()), kPerGroup);
        });
    }

    void singleDocumentCommit()
    {
        inTurns("single-document commit", 2, 500, [](SizedStore &s, int n, QElapsedTimer &timer) {
            Batch b;
            b.merge(docPath(n), {{"name", QStringLiteral("Renamed %1").arg(n)}, {"updatedAt", Value::serverTimestamp()}});
            timer.start();
            QCoro::waitFor(s.store().commit(b));
            s.times.push_back(timer.nsecsElapsed());
        });
    }

    // From the commit of a change to one of its documents to the live query's new snapshot.
    void liveQueryNotification()
    {
        std::vector<std::unique_ptr<Subscription>> subs;
        for (auto &size : m_sizes) {
            SizedStore *s = size.get();
            s->snapshots = 0;
            subs.push_back(s->store().listen(classQuery(5), [s](const QuerySnapshot &) {
                if (s->timer.isValid())
                    s->times.push_back(s->timer.nsecsElapsed());
                ++s->snapshots;
            }));
            QTRY_COMPARE(s->snapshots, 1);
        }
        inTurns("live-query notification", 5, 200, [](SizedStore &s, int n, QElapsedTimer &) {
            Batch b;
            b.merge(docPath(5 + s.groups() * (n % kPerGroup)), {{"name", QStringLiteral("Live %1").arg(n)}});
            const int before = s.snapshots;
            s.timer.start();
            QCoro::waitFor(s.store().commit(b));
            QTRY_COMPARE_WITH_TIMEOUT(s.snapshots, before + 1, 1000);
            s.timer.invalidate();
        });
    }

private:
    // Runs `count` steps on each size, 20 at a time in turns, and prints both medians and their
    // ratio. A step times itself into the size's `times`.
    template <class Step>
    void inTurns(const char *what, double targetMs, int count, Step step)
    {
        constexpr int kTurn = 20;
        for (auto &s : m_sizes)
            s->times.clear();
        for (int from = 0; from < count; from += kTurn) {
            for (auto &s : m_sizes) {
                QElapsedTimer timer;
                for (int n = from; n < std::min(count, from + kTurn); ++n) {
                    step(*s, n, timer);
                    if (QTest::currentTestFailed())
                        return;
                }
            }
        }
        std::vector<double> medians;
        for (auto &s : m_sizes) {
            medians.push_back(medianMs(s->times));
            report(QByteArray(what) + " (" + QByteArray::number(s->docs()) + ')', medians.back(), targetMs);
        }
        const double ratio = medians.back() / medians.front();
        qInfo("%-62s ratio  %8.2f      (target <= %.1f)%s", QByteArray(QByteArray(what) + " (100000 / 10000)").constData(), ratio,
              kTargetSizeRatio, ratio <= kTargetSizeRatio ? "" : "   OVER TARGET");
    }

    std::vector<std::unique_ptr<SizedStore>> m_sizes;
};

VELTARO_TEST_GUILESS_MAIN(TestCloudBench)
#include "tst_cloud_bench.moc"
