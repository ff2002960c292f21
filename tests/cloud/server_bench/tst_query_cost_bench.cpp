// Queries through the classroom server's protocol over one owner's 10,000 and 100,000 documents
// (a second owner's tenth as many beside them in the collection), each shape returning as many
// documents at either size: the median of each at both sizes and their ratio, against the
// target 1.5 (a cost that follows the result, not the owner's documents). A shape the server
// refuses (it would read more documents than it may without returning them) prints the time
// the refusal took. On the SQLite file; the same on PostgreSQL (the @postgres test). A figure
// over its target says ABOVE TARGET and never fails the run; a wrong result does.
// Run with: ctest -L bench -R query_cost --output-on-failure (CI leaves this label out).

#include "support/test_main.h"
#include "cloud/server_test_util.h"

#include <QElapsedTimer>

#include <algorithm>
#include <array>

using namespace cloudtest;

namespace {

constexpr double kTargetRatio = 1.5;
constexpr int kRuns = 9;
const QString kUid = QStringLiteral("inst");
const QString kCollection = QStringLiteral("instructor_classes");

struct Shape {
    const char *name;
    Query query;
    int results;
};

std::vector<Shape> shapes()
{
    auto owner = [] { return Query::of(kCollection).whereEqual("instructorUid", kUid); };
    return {
        {"owner only, limit 50", owner().limitTo(50), 50},
        {"owner and a group of 50", owner().whereEqual("group", "g17"), 50},
        {"owner and two conditions of a third each, sharing 10", owner().whereEqual("x", true).whereEqual("y", true), 10},
        {"owner and a nested field (a group of 50)", [&] {
             Query q = owner();
             q.where.push_back({FieldPath{"meta", "group"}, Filter::Op::Equal, Value("g17")});
             return q;
         }(), 50},
        {"owner and 1,000 last in name order, limit 10", owner().whereEqual("band", "late").limitTo(10), 10},
        {"the same, the conditions swapped",
         Query::of(kCollection).whereEqual("band", "late").whereEqual("instructorUid", kUid).limitTo(10), 10},
    };
}

// The owner's documents, and a tenth as many of another owner.
void seed(Client &c, int docs)
{
    auto fill = [&c](const QString &uid, const QString &prefix, int count) {
        std::vector<Write> writes;
        for (int i = 0; i < count; ++i) {
            const bool shared = i % (count / 10) == 5;  // 10 documents hold both x and y
            writes.push_back({Write::Kind::Set, QStringLiteral("%1/%2%3").arg(kCollection, prefix).arg(i, 6, 10, QLatin1Char('0')),
                              Map{{"instructorUid", uid},
                                  {"name", QStringLiteral("Klasse %1").arg(i)},
                                  {"group", QStringLiteral("g%1").arg(i / 50)},
                                  {"band", i >= count - 1000 ? "late" : "early"},
                                  {"x", shared || i % 3 == 0},
                                  {"y", shared || i % 3 == 1},
                                  {"meta", Map{{"group", QStringLiteral("g%1").arg(i / 50)}}},
                                  {"memberUids", Array{"s1", "s2"}}},
                              {}});
            if (writes.size() == 500 || i == count - 1) {
                c.backend->engine().commit(writes, {}, nullptr);
                writes.clear();
            }
        }
    };
    QElapsedTimer t;
    t.start();
    fill(kUid, QStringLiteral("k"), docs);
    fill(QStringLiteral("other"), QStringLiteral("o"), docs / 10);
    qInfo("%d + %d documents stored in %.1f s", docs, docs / 10, t.elapsed() / 1e3);
}

} // namespace

class TestQueryCostBench : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void queryCostFollowsTheResult()
    {
        const std::vector<Shape> all = shapes();
        constexpr std::array<int, 2> kSizes{10000, 100000};
        std::vector<std::array<double, 2>> medians(all.size());
        std::vector<std::array<bool, 2>> refused(all.size(), {false, false});
        for (size_t s = 0; s < kSizes.size(); ++s) {
            QTemporaryDir dir;
            Client c(dir.path(), kUid);
            seed(c, kSizes[s]);
            // As a school's database has it some time after such a load: its automatic vacuum
            // and statistics run by now, not beside the queries measured.
            if (backendUnderTest() == BackendKind::Postgres)
                c.backend->database().exec("VACUUM ANALYZE");
            for (size_t i = 0; i < all.size(); ++i) {
                std::vector<qint64> nanos;
                for (int r = 0; r <= kRuns; ++r) {
                    QElapsedTimer t;
                    t.start();
                    const auto got = run(c.store->query(all[i].query));
                    const qint64 took = t.nsecsElapsed();
                    refused[i][s] = got.error && got.error->code() == CloudError::Code::InvalidArgument
                                 && got.error->message().contains(QStringLiteral("that it does not return"));
                    QVERIFY2(got.ok() || refused[i][s],
                             qPrintable(QStringLiteral("%1: %2").arg(all[i].name, got.error ? got.error->message() : got.otherError)));
                    QVERIFY2(refused[i][s] || int(got.value->docs.size()) == all[i].results,
                             qPrintable(QStringLiteral("%1: %2 documents").arg(all[i].name).arg(got.value->docs.size())));
                    if (r > 0)  // the first prepares the statements
                        nanos.push_back(took);
                }
                std::sort(nanos.begin(), nanos.end());
                medians[i][s] = nanos[nanos.size() / 2] / 1e6;
            }
        }
        const char *backend = backendUnderTest() == BackendKind::Postgres ? "PostgreSQL" : "SQLite file";
        for (size_t i = 0; i < all.size(); ++i) {
            const double ratio = medians[i][1] / std::max(medians[i][0], 1e-3);
            auto figure = [&](size_t s) {
                return QStringLiteral("%1 ms%2").arg(medians[i][s], 8, 'f', 2).arg(refused[i][s] ? QStringLiteral(" to refuse") : QString());
            };
            qInfo("%s, %-52s %s at 10,000, %s at 100,000: ratio %5.2f (target < %.1f)%s", backend, all[i].name, qPrintable(figure(0)),
                  qPrintable(figure(1)), ratio, kTargetRatio, ratio < kTargetRatio ? "" : "   ABOVE TARGET");
        }
    }
};

VELTARO_TEST_GUILESS_MAIN(TestQueryCostBench)
#include "tst_query_cost_bench.moc"
