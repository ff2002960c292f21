/*
 * Runs the document store against a fresh local database for each test and checks what its writes,
 * reads, queries, transactions and live queries leave behind. Most tests seed documents through
 * the test client, act through `store`, then compare the outcome with the raw document or with the
 * ids a query returns. Tests with a `_data` partner run once for each of its rows. Tests of
 * conflicts and live queries open a second client on the same directory, so that two clients share
 * one database. The tests that measure query cost go below the store, to the engine and the
 * database's step counter.
 */
#include "support/test_main.h"
#include "cloud_test_util.h"
#include "plugins/cloud_store/document_ops.h"

#include <QCoro/QCoroTimer>
#include <QTemporaryDir>

#include <cmath>
#include <limits>

using namespace cloudtest;

namespace {

// The client signs in under this id, and `kDoc` is that user's own document. The two must stay in
// step: one test compares the id of `kDoc` with `kUid`, and a write to another user's document is
// expected to be refused.
const QString kUid = QStringLiteral("userA");
const QString kDoc = QStringLiteral("users/userA");

// Markers that stand for an action in a write. They are not plain data: the tests expect a server
// time inside an array, a delete inside a set and a marker as a query value to be refused.
Value ts() { return Value::serverTimestamp(); }
Value del() { return Value::fieldDelete(); }

// One row of writeSemantics. An empty `before` means the document does not exist yet. When `error`
// is set, `expected` is not looked at, because the test then compares the document with `before`.
struct WriteCase {
    std::optional<Map> before;  // of the document the write names
    Write write;
    std::optional<Map> expected;            // none: the document is gone
    std::optional<CloudError::Code> error;  // the write fails and leaves `before`
};

Write merge(Map m) { return Write{Write::Kind::Merge, kDoc, std::move(m), {}}; }
Write set(Map m) { return Write{Write::Kind::Set, kDoc, std::move(m), {}}; }
// Built by `Batch::update`, so that a dotted key such as "friendNotes.u2" reaches the test in the
// form a real batch gives it. The batch holds exactly one write, so `front()` is that write, and
// it is returned by value because the batch ends with this function.
Write update(Map dotted)
{
    Batch b;
    b.update(kDoc, dotted);
    return b.writes().front();
}

} // namespace

// Lets QtTest carry these types in data columns and hand them back through QFETCH. The macro has
// to stand at global scope, which is why it comes after the anonymous namespace closes.
Q_DECLARE_METATYPE(WriteCase)
Q_DECLARE_METATYPE(veltaro::cloud::Query)
Q_DECLARE_METATYPE(veltaro::cloud::Map)

class TestDocumentStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this before every test function and, for data-driven tests, before every row.
    // No row can therefore see documents another row has written.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_client = std::make_unique<Client>(m_dir->path(), kUid);
    }
    void cleanup()
    {
        // The client goes first, because its database lies in the directory that the second reset
        // deletes from disk.
        m_client.reset();
        m_dir.reset();
    }

    void writeSemantics_data()
    {
        QTest::addColumn<WriteCase>("c");
        // Shared starting document: a map with two entries beside a list. A result shows at once
        // whether a write merged the map, replaced it or touched the neighbouring field.
        const Map nested{{"a", Map{{"x", 1}, {"y", 2}}}, {"tags", Array{"p", "q"}}};
        QTest::newRow("merge: nested maps merge, other fields stay")
            << WriteCase{nested, merge({{"a", Map{{"y", 3}, {"z", 4}}}}),
                         Map{{"a", Map{{"x", 1}, {"y", 3}, {"z", 4}}}, {"tags", Array{"p", "q"}}}, {}};
        // Lists are not merged by element: ["p", "q"] merged with ["r"] gives ["r"], while the map
        // beside it stays as it was.
        QTest::newRow("merge: lists replace whole")
            << WriteCase{nested, merge({{"tags", Array{"r"}}}), Map{{"a", Map{{"x", 1}, {"y", 2}}}, {"tags", Array{"r"}}}, {}};
        // The delete marker works at its own depth: `selectedId` goes and `n` changes from 1 to 2,
        // so `examPrep` itself stays with its one remaining entry.
        QTest::newRow("merge: field delete nested in a map")
            << WriteCase{Map{{"examPrep", Map{{"selectedId", "e1"}, {"n", 1}}}},
                         merge({{"examPrep", Map{{"selectedId", del()}, {"n", 2}}}}), Map{{"examPrep", Map{{"n", 2}}}}, {}};
        QTest::newRow("merge: top-level field delete")
            << WriteCase{Map{{"nickname", "Mia#1234"}, {"k", true}}, merge({{"nickname", del()}}), Map{{"k", true}}, {}};
        QTest::newRow("merge: creates a missing document")
            << WriteCase{std::nullopt, merge({{"n", 1}}), Map{{"n", 1}}, {}};
        // There is no map to merge into, as 5 is a plain value, so the new map takes its place.
        // The delete of `c` then has nothing to remove, and the marker must not end up in the
        // stored document.
        QTest::newRow("merge: map over a plain value, its deletes dropped")
            << WriteCase{Map{{"a", 5}}, merge({{"a", Map{{"b", 1}, {"c", del()}}}}), Map{{"a", Map{{"b", 1}}}}, {}};
        // Merging entry by entry would leave `a` untouched, as an empty map has no entries to
        // apply. The rule is that an empty map replaces the old one, so `a` ends up as {} and
        // `tags` stays.
        QTest::newRow("merge: an empty map replaces")
            << WriteCase{nested, merge({{"a", Map{}}}), Map{{"a", Map{}}, {"tags", Array{"p", "q"}}}, {}};
        QTest::newRow("set: replaces the whole document")
            << WriteCase{nested, set({{"c", 3}}), Map{{"c", 3}}, {}};
        QTest::newRow("update: dotted path deletes one map entry")
            << WriteCase{Map{{"friendNotes", Map{{"u2", "Tom"}, {"u3", "Ann"}}}}, update({{"friendNotes.u2", del()}}),
                         Map{{"friendNotes", Map{{"u3", "Ann"}}}}, {}};
        QTest::newRow("update: dotted path sets inside a map")
            << WriteCase{Map{{"friendNotes", Map{{"u3", "Ann"}}}}, update({{"friendNotes.u2", "Tom"}}),
                         Map{{"friendNotes", Map{{"u2", "Tom"}, {"u3", "Ann"}}}}, {}};
        // This is where update and merge part: merging {"z": 9} into `a` would keep `x` and `y`,
        // whereas update puts the new map in place of the old one. Fields it does not name, such
        // as `tags`, stay.
        QTest::newRow("update: a map value replaces, no deep merge")
            << WriteCase{nested, update({{"a", Map{{"z", 9}}}}), Map{{"a", Map{{"z", 9}}}, {"tags", Array{"p", "q"}}}, {}};
        // Unlike merge and set, update does not create the document it names.
        QTest::newRow("update: missing document is not found")
            << WriteCase{std::nullopt, update({{"n", 1}}), std::nullopt, CloudError::Code::NotFound};
        const QString note = QStringLiteral("notifications/n1");  // users/{uid} is never deleted
        QTest::newRow("delete: removes")
            << WriteCase{Map{{"uid", kUid}}, Write{Write::Kind::Delete, note, {}, {}}, std::nullopt, {}};
        QTest::newRow("delete: a missing document is no error")
            << WriteCase{std::nullopt, Write{Write::Kind::Delete, note, {}, {}}, std::nullopt, {}};
        // A set has no old field to delete, so the marker is an error here and `nested` must
        // survive whole. The expected value of this row is unused.
        QTest::newRow("set: field delete is refused")
            << WriteCase{nested, set({{"a", del()}}), std::nullopt, CloudError::Code::InvalidArgument};
    }
    void writeSemantics()
    {
        QFETCH(WriteCase, c);
        const QString path = c.write.path;
        // Without a `before` nothing is seeded, so the write meets a document that does not exist.
        if (c.before)
            m_client->seed(path, *c.before);
        Batch b;
        b.add(c.write);
        const auto r = run(m_client->store->commit(b));
        if (c.error) {
            QVERIFY(!r.ok());
            QCOMPARE(r.code(), *c.error);
            // Both sides are optional, so this covers the two cases in one: an existing document
            // is unchanged, and a missing one has not been created by the failed write.
            QCOMPARE(m_client->raw(path), c.before);
            return;
        }
        QVERIFY2(r.ok(), qPrintable(r.error ? r.error->message() : r.otherError));
        const auto snap = run(m_client->store->get(path));
        QVERIFY(snap.ok());
        QCOMPARE(snap.value->exists, c.expected.has_value());
        // Compared as text, so that a failing row prints both documents.
        if (c.expected)
            QCOMPARE(Value(snap.value->data).debugText(), Value(*c.expected).debugText());
    }

    void valuesKeepTheirTypes()
    {
        // The last three digits, 456, are below a millisecond. They would be lost if the time
        // passed through a millisecond type on its way to the database or back.
        const Timestamp client{1700000000123456};
        QVERIFY(run(m_client->store->commit(Batch().set(kDoc, {{"i", 7}, {"d", 7.0}, {"points", 7.9},
                                                                {"at", client}, {"srv", Map{{"t", ts()}}}})))
                    .ok());
        // Taken after the commit has finished, so the server time in the document cannot be later
        // than this. The test below also allows it to be at most five seconds earlier.
        const Timestamp after = Timestamp::now();
        const DocSnapshot d = *run(m_client->store->get(kDoc)).value;
        // 7 and 7.0 are equal as numbers but must come back as the kinds they were written as,
        // integer and double.
        QVERIFY(d.value("i").isInt());
        QVERIFY(d.value("d").isDouble());
        QCOMPARE(d.value("points").toDouble(), 7.9);
        QCOMPARE(d.value("at").toTimestamp().micros, client.micros);  // microseconds survive
        const Value &srv = d.value("srv")["t"];
        QVERIFY(srv.isTimestamp());
        QVERIFY(!srv.isNumber());
        QVERIFY(srv.toTimestamp() <= after);
        QVERIFY(after.micros - srv.toTimestamp().micros < 5'000'000);
        // Server times grow with every commit, also within one microsecond.
        QVERIFY(run(m_client->store->commit(Batch().merge(kDoc, {{"srv2", ts()}}))).ok());
        const DocSnapshot d2 = *run(m_client->store->get(kDoc)).value;
        QVERIFY(d2.value("srv2").toTimestamp() > srv.toTimestamp());
    }

    void badInputWritesNothing_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<Map>("data");
        // Valid data for the rows that test a path, so that the path is the only reason for a
        // refusal. The rows with `kDoc` turn this round: the path is good and the data is at
        // fault.
        const Map ok{{"n", 1}};
        QTest::newRow("empty path") << QString() << ok;
        QTest::newRow("empty segment") << QStringLiteral("users//userA") << ok;
        QTest::newRow("leading slash") << QStringLiteral("/users/userA") << ok;
        QTest::newRow("trailing slash") << QStringLiteral("users/userA/") << ok;
        QTest::newRow("dot dot") << QStringLiteral("users/..") << ok;
        QTest::newRow("dot") << QStringLiteral("users/.") << ok;
        QTest::newRow("collection instead of document") << QStringLiteral("users") << ok;
        QTest::newRow("sub-collection instead of document") << QStringLiteral("users/userA/notes") << ok;
        QTest::newRow("reserved id") << QStringLiteral("users/__x__") << ok;
        QTest::newRow("control character") << QStringLiteral("users/a\nb") << ok;
        QTest::newRow("array in array") << kDoc << Map{{"answerOrder", Array{Array{2, 0, 1}}}};
        QTest::newRow("NaN") << kDoc << Map{{"percent", std::nan("")}};
        QTest::newRow("infinity deep") << kDoc << Map{{"a", Map{{"b", Array{std::numeric_limits<double>::infinity()}}}}};
        QTest::newRow("server time in array") << kDoc << Map{{"a", Array{ts()}}};
        QTest::newRow("empty key") << kDoc << Map{{"", 1}};
        // Half of a surrogate pair is not a valid character and has no UTF-8 form.
        QTest::newRow("lone surrogate") << kDoc << Map{{"s", QString(QChar(0xD800))}};
        // Each string has 614400 characters, so the document holds 1228800 in its two fields.
        QTest::newRow("oversized") << kDoc << Map{{"big", QString(600 * 1024, QLatin1Char('x'))}, {"big2", QString(600 * 1024, QLatin1Char('y'))}};
        // Starts as one map and is wrapped 25 times, which gives 26 maps inside one another around
        // the value 1.
        Map deep{{"x", 1}};
        for (int i = 0; i < 25; ++i)
            deep = Map{{"x", deep}};
        QTest::newRow("nested too deep") << kDoc << deep;
    }
    void badInputWritesNothing()
    {
        QFETCH(QString, path);
        QFETCH(Map, data);
        m_client->seed(kDoc, {{"keep", true}});
        // The bad write comes second, so a partial batch would show in the first document.
        const auto r = run(m_client->store->commit(Batch().merge(kDoc, {{"touched", true}}).merge(path, data)));
        QVERIFY(!r.ok());
        QCOMPARE(r.code(), CloudError::Code::InvalidArgument);
        QVERIFY(!r.error->message().isEmpty());
        // The seeded document must still be exactly {"keep": true}: had the first write of the
        // batch gone through, `touched` would stand beside it.
        QCOMPARE(Value(*m_client->raw(kDoc)).debugText(), Value(Map{{"keep", true}}).debugText());
    }

    void readsRejectBadPaths()
    {
        // A path's number of segments tells what it names: "users" is a collection and cannot be
        // read as a document, and "users/userA" is a document and cannot be queried as a
        // collection.
        QCOMPARE(run(m_client->store->get(QStringLiteral("users"))).code(), CloudError::Code::InvalidArgument);
        QCOMPARE(run(m_client->store->query(Query::of(kDoc))).code(), CloudError::Code::InvalidArgument);
        // Nothing was seeded, so the document does not exist. That is a successful read with
        // `exists` false, not an error, and the snapshot still carries the id from the path.
        const auto missing = run(m_client->store->get(QStringLiteral("users/userA"), Source::Server));
        QVERIFY(missing.ok());
        QVERIFY(!missing.value->exists);
        QCOMPARE(missing.value->id, kUid);
    }

    void idsAreRandomAndWriteNothing()
    {
        QSet<QString> ids;
        for (int i = 0; i < 200; ++i) {
            const QString id = m_client->store->newId();
            QCOMPARE(id.size(), 20);
            for (QChar c : id)
                QVERIFY(c.isLetterOrNumber() && c.unicode() < 128);
            ids.insert(id);
        }
        // A set drops duplicates, so a size of 200 means that no two ids were the same.
        QCOMPARE(ids.size(), 200);
        // Listing users is refused to clients, so look at the file directly.
        QVERIFY(m_client->backend->engine().query(local::parseCollectionPath(QStringLiteral("users")), {}, {}).empty());
    }

    void queries_data()
    {
        QTest::addColumn<Query>("q");
        QTest::addColumn<QStringList>("ids");
        // A collection its owner may list whole: the tasks of the caller's own exam.
        const QString c = QStringLiteral("instructor_tests/t1/tasks");
        // The rows rely on the four documents that queries() seeds, a1, b2, c3 and d4. Results are
        // expected in id order, whatever order they were written in.
        QTest::newRow("whole collection in id order") << Query::of(c) << QStringList{"a1", "b2", "c3", "d4"};
        QTest::newRow("one condition") << Query::of(c).whereEqual("kind", "x") << QStringList{"a1", "c3"};
        QTest::newRow("three conditions")
            << Query::of(c).whereEqual("kind", "x").whereEqual("n", 1).whereEqual("flag", true) << QStringList{"a1"};
        // b2 holds the integer 2 and c3 the double 2.0. Both equal the 2.0 asked for, because
        // queries compare numbers by value, although the store keeps the two kinds apart.
        QTest::newRow("integer finds double") << Query::of(c).whereEqual("n", 2.0) << QStringList{"b2", "c3"};
        // b2 has "s2" twice in its list and must still come back once.
        QTest::newRow("array-contains") << Query::of(c).whereArrayContains("memberUids", "s2") << QStringList{"b2", "d4"};
        QTest::newRow("array-contains and equality")
            << Query::of(c).whereArrayContains("memberUids", "s2").whereEqual("kind", "y") << QStringList{"b2", "d4"};
        QTest::newRow("limit") << Query::of(c).whereEqual("instructorUid", kUid).limitTo(3) << QStringList{"a1", "b2", "c3"};
        // b2 and c3 match, and a1 comes before them in id order without matching. A limit applied
        // before the condition would stop at a1 and return nothing, so the limit has to count
        // matching documents.
        QTest::newRow("limit after a condition checked in code")
            << Query::of(c).whereEqual("meta", Map{{"k", 1}}).limitTo(1) << QStringList{"b2"};
        // Only d4 holds `className`, with a null in it. The other three lack the field, and a
        // field that is not there does not equal null.
        QTest::newRow("null value") << Query::of(c).whereEqual("className", nullptr) << QStringList{"d4"};
        QTest::newRow("missing field matches nothing") << Query::of(c).whereEqual("nothere", 1) << QStringList{};
        // `kind` holds strings, so the number 1 finds none of them. Only integers and doubles are
        // compared across types.
        QTest::newRow("type matters") << Query::of(c).whereEqual("kind", 1) << QStringList{};
    }
    void queries()
    {
        QFETCH(Query, q);
        QFETCH(QStringList, ids);
        const QString c = QStringLiteral("instructor_tests/t1/tasks/");
        // The parent document names the caller as the instructor, which makes the listing of its
        // tasks the caller's own.
        m_client->seed(QStringLiteral("instructor_tests/t1"), {{"instructorUid", kUid}});
        // Written in an order that is not the id order.
        m_client->seed(c + "d4", {{"instructorUid", kUid}, {"kind", "y"}, {"n", 3}, {"memberUids", Array{"s2"}},
                                  {"className", nullptr}});
        m_client->seed(c + "b2", {{"instructorUid", kUid}, {"kind", "y"}, {"n", 2}, {"memberUids", Array{"s1", "s2", "s2"}},
                                  {"meta", Map{{"k", 1}}}});
        m_client->seed(c + "a1", {{"instructorUid", kUid}, {"kind", "x"}, {"n", 1}, {"flag", true}, {"memberUids", Array{}}});
        m_client->seed(c + "c3", {{"instructorUid", kUid}, {"kind", "x"}, {"n", 2.0}, {"flag", false},
                                  {"meta", Map{{"k", 1}}}});
        // Lies in a collection below a1. A query of `tasks` must return only the documents
        // directly in it, so "z" must not turn up in a result.
        m_client->seed(QStringLiteral("instructor_tests/t1/tasks/a1/sub/z"), {{"instructorUid", kUid}});
        const auto r = run(m_client->store->query(q));
        QVERIFY2(r.ok(), qPrintable(r.error ? r.error->message() : r.otherError));
        QStringList got;
        for (const DocSnapshot &d : r.value->docs)
            got << d.id;
        QCOMPARE(got, ids);
    }

    // The index and the filter test (a live query's change test) give the same answer for every
    // number: beyond 2^53 an integer is not the double nearest to it, and 1 is 1.0.
    void indexAndFilterAgreeOnNumbers()
    {
        const QString c = QStringLiteral("instructor_tests/t1/tasks");
        m_client->seed(QStringLiteral("instructor_tests/t1"), {{"instructorUid", kUid}});
        // From 2^53 = 9007199254740992 on, a double can no longer hold every integer: 2^53 + 1
        // rounds to 2^53.
        constexpr qint64 k53 = qint64(1) << 53;
        const qint64 maxInt = std::numeric_limits<qint64>::max(), minInt = std::numeric_limits<qint64>::min();
        // Pairs that a careless conversion would confuse. 2^63 as a double is one more than the
        // largest qint64 and must not equal it, while -2^63 is exactly the smallest qint64 and
        // must. 1 and 1.0, and 1e17 in both kinds, are equal pairs.
        const std::vector<Value> numbers{Value(k53), Value(k53 + 1), Value(-k53 - 1), Value(double(k53)),
                                         Value(maxInt), Value(minInt), Value(9223372036854775808.0), Value(-9223372036854775808.0),
                                         Value(qint64(1)), Value(1.0), Value(1.5), Value(1e17), Value(qint64(100000000000000000))};
        std::vector<Map> docs;
        for (size_t i = 0; i < numbers.size(); ++i) {
            docs.push_back(Map{{"instructorUid", kUid}, {"n", numbers[i]}, {"list", Array{numbers[i]}}});
            // The number is padded to two digits so that id order is also the order of `numbers`:
            // d02 comes before d10. The expected list below is built in that order.
            m_client->seed(c + QStringLiteral("/d%1").arg(i, 2, 10, QLatin1Char('0')), docs.back());
        }
        for (const Value &probe : numbers) {
            // Each number is looked for twice, as a field's value and as a list element. Asking
            // for 2^53 as a double, for example, must find d00 and d03 but not d01, which holds
            // 2^53 + 1.
            for (const Query &q : {Query::of(c).whereEqual("n", probe), Query::of(c).whereArrayContains("list", probe)}) {
                QStringList expected;
                for (size_t i = 0; i < docs.size(); ++i) {
                    // The query has a single condition, so testing the first one on each document
                    // tells the whole expected result.
                    if (local::matchesFilter(docs[i], q.where.front()))
                        expected << QStringLiteral("d%1").arg(i, 2, 10, QLatin1Char('0'));
                }
                const auto r = run(m_client->store->query(q));
                QVERIFY(r.ok());
                QStringList got;
                for (const DocSnapshot &d : r.value->docs)
                    got << d.id;
                QVERIFY2(got == expected, qPrintable(QStringLiteral("%1 %2: %3, the filter test %4")
                                                         .arg(q.where.front().field.first(), probe.debugText(), got.join(u' '),
                                                              expected.join(u' '))));
            }
        }
        // Exact, both ways round.
        QVERIFY(!local::queryEquals(Value(k53 + 1), Value(double(k53))));
        QVERIFY(local::queryEquals(Value(double(k53)), Value(k53)));
    }

    // A class query carries its owner's condition, which matches every document the owner has:
    // the condition that matches fewest must drive it, so the steps it takes stay the same
    // when the owner's other documents grow sixfold.
    void rarestConditionDrivesTheQuery_data()
    {
        QTest::addColumn<Query>("q");
        const QString c = QStringLiteral("instructor_classes");
        QTest::newRow("owner first") << Query::of(c).whereEqual("instructorUid", kUid).whereEqual("group", "rare");
        QTest::newRow("owner last") << Query::of(c).whereEqual("group", "rare").whereEqual("instructorUid", kUid);
        QTest::newRow("array-contains") << Query::of(c).whereEqual("instructorUid", kUid).whereArrayContains("memberUids", "rare");
        QTest::newRow("three conditions, limited")
            << Query::of(c).whereEqual("instructorUid", kUid).whereEqual("open", true).whereEqual("group", "rare").limitTo(10);
    }
    void rarestConditionDrivesTheQuery()
    {
        QFETCH(Query, q);
        // Commits to the engine directly, in one go and past the store. The five-digit numbers
        // keep name order equal to number order. Every document has the same owner and `open`
        // value, so only `group` and the list tell the rare ones apart.
        auto add = [this](int from, int count, const QString &group) {
            std::vector<Write> writes;
            for (int i = from; i < from + count; ++i) {
                writes.push_back(Write{Write::Kind::Set, QStringLiteral("instructor_classes/k%1").arg(i, 5, 10, QLatin1Char('0')),
                                       Map{{"instructorUid", kUid}, {"group", group}, {"open", true},
                                           {"memberUids", Array{"s1", group}}},
                                       {}});
            }
            m_client->backend->engine().commit(writes, {}, nullptr);
        };
        QStringList ids;
        auto steps = [&] { return stepsOf(q, ids); };
        const QStringList rare{"k00007", "k00008", "k00009"};
        // 7 common, 3 rare and 490 common documents make 500, with the rare ones at 7, 8 and 9.
        // The later 2500 bring the owner to 3000 documents, while the number of rare ones stays at
        // three.
        add(0, 7, QStringLiteral("common"));
        add(7, 3, QStringLiteral("rare"));
        add(10, 490, QStringLiteral("common"));
        // The first run may include one-time work, so it is not measured. The second run is the
        // one to compare with.
        steps();  // prepares the statements
        const qint64 small = steps();
        QCOMPARE(ids, rare);
        add(500, 2500, QStringLiteral("common"));
        const qint64 large = steps();
        QCOMPARE(ids, rare);
        if (small == 0)
            return;  // a database server does not count them
        // Allows a tenth more: 200 steps before may become 220. Walking through all the owner's
        // documents would cost about six times as much.
        QVERIFY2(large <= small + small / 10, qPrintable(QStringLiteral("%1 steps, then %2").arg(small).arg(large)));
    }

    // A limited class query whose second condition matches more than the first count round
    // tells apart, its documents last in name order: the owner's condition must not drive it
    // to the end of the owner's documents, so its steps stay the same when those grow.
    void limitedQueryFindsTheRarerConditionPastTheFirstCount()
    {
        local::Database &db = m_client->backend->database();
        // Opening the database has already run statements, so a count of zero here means that
        // steps are not counted and there is nothing to compare.
        if (db.stepsTaken() == 0)
            QSKIP("a database server does not count the steps of its statements");
        auto add = [this](const QString &prefix, int from, int count, const QString &group) {
            std::vector<Write> writes;
            for (int i = from; i < from + count; ++i)
                writes.push_back(Write{Write::Kind::Set, QStringLiteral("instructor_classes/%1%2").arg(prefix).arg(i, 5, 10, QLatin1Char('0')),
                                       Map{{"instructorUid", kUid}, {"group", group}}, {}});
            m_client->backend->engine().commit(writes, {}, nullptr);
        };
        const Query q = Query::of(QStringLiteral("instructor_classes")).whereEqual("instructorUid", kUid).whereEqual("group", "mid").limitTo(10);
        QStringList ids;
        auto steps = [&] { return stepsOf(q, ids); };
        // Names with "k" sort before names with "z". Going through the owner's documents in name
        // order would pass 4500 common ones before the first match, and 13500 after the second
        // load. Going by `group` starts directly at z00000.
        add(QStringLiteral("k"), 0, 4500, QStringLiteral("common"));
        add(QStringLiteral("z"), 0, 300, QStringLiteral("mid"));
        steps();  // prepares the statements
        const qint64 small = steps();
        QCOMPARE(ids.size(), 10);
        QCOMPARE(ids.front(), QStringLiteral("z00000"));
        add(QStringLiteral("k"), 4500, 9000, QStringLiteral("common"));
        const qint64 large = steps();
        QCOMPARE(ids.size(), 10);
        QVERIFY2(large <= small + small / 10, qPrintable(QStringLiteral("%1 steps, then %2").arg(small).arg(large)));
    }

    // Where the owner's condition drives the first page and a count then finds the rarer one, the
    // rarer one goes on after the last name the page read: every document once, in name order.
    void aRarerConditionFoundBetweenPagesGoesOnWhereThePageEnded()
    {
        std::vector<Write> writes;
        QStringList mid;
        for (int i = 0; i < 3000; ++i) {
            const QString id = QStringLiteral("k%1").arg(i, 5, 10, QLatin1Char('0'));
            // One document in ten, k00003, k00013 and so on, which makes 300 matches spread
            // evenly. A page of the owner's documents therefore ends with some matches found and
            // others still to come.
            if (i % 10 == 3)
                mid << id;
            writes.push_back(Write{Write::Kind::Set, QStringLiteral("instructor_classes/") + id,
                                   Map{{"instructorUid", kUid}, {"group", i % 10 == 3 ? "mid" : "common"}}, {}});
        }
        m_client->backend->engine().commit(writes, {}, nullptr);
        const Query q = Query::of(QStringLiteral("instructor_classes")).whereEqual("instructorUid", kUid).whereEqual("group", "mid");
        // Once with a limit of 250, which ends the query before the last match, and once without a
        // limit, which must return all 300. `limitTo` changes the query it is called on, so each
        // round works on a copy.
        for (const std::optional<int> limit : {std::optional<int>(250), std::optional<int>()}) {
            Query limited = q;
            if (limit)
                limited.limitTo(*limit);
            const auto r = run(m_client->store->query(limited));
            QVERIFY(r.ok());
            QStringList ids;
            for (const DocSnapshot &d : r.value->docs)
                ids << d.id;
            // Comparing the whole list catches a document returned twice where the drive changes
            // as well as one left out.
            QCOMPARE(ids, limit ? mid.mid(0, *limit) : mid);
        }
    }

    // A query reads at most so many documents it does not return, then is refused with a message
    // that says why: here the owner's documents, none of which holds the list the query asks for
    // (a list is compared on the documents, not through the index).
    void queryPassingOverTooManyDocumentsIsRefused()
    {
        // The bound comes from the engine, but the message checked below has 10000 written out. If
        // the constant changes, that text and the five-digit document names have to be looked at
        // too.
        constexpr qint64 kMost = local::DocumentEngine::kMostPassedOver;
        const QString c = QStringLiteral("instructor_classes");
        auto add = [this, &c](qint64 from, qint64 count) {
            std::vector<Write> writes;
            for (qint64 i = from; i < from + count; ++i) {
                writes.push_back(Write{Write::Kind::Set, QStringLiteral("%1/k%2").arg(c).arg(i, 5, 10, QLatin1Char('0')),
                                       Map{{"instructorUid", kUid}, {"memberUids", Array{"s1"}}}, {}});
                // Commits in portions of 1000 writes. The second condition sends the last, shorter
                // portion, and it is also what commits the single document of `add(kMost, 1)`.
                if (writes.size() == 1000 || i + 1 == from + count) {
                    m_client->backend->engine().commit(writes, {}, nullptr);
                    writes.clear();
                }
            }
        };
        const Query unlimited = Query::of(c).whereEqual("instructorUid", kUid).whereEqual("memberUids", Array{"s2"});
        Query limited = unlimited;
        limited.limitTo(5);
        // Exactly as many documents as may be passed over: the query is still answered, with an
        // empty result. One more document tips it into a refusal, with or without a limit, because
        // a limit of 5 is not reached when nothing matches.
        add(0, kMost);
        for (const Query &q : {unlimited, limited}) {
            const auto served = run(m_client->store->query(q));
            QVERIFY2(served.ok(), qPrintable(served.error ? served.error->message() : served.otherError));
            QVERIFY(served.value->docs.empty());
        }
        add(kMost, 1);
        for (const Query &q : {unlimited, limited}) {
            const auto refused = run(m_client->store->query(q));
            QCOMPARE(refused.code(), CloudError::Code::InvalidArgument);
            QVERIFY2(refused.error->message().contains(QStringLiteral("more than 10000 documents that it does not return")),
                     qPrintable(refused.error->message()));
        }
        // What it asks for is found where it is there.
        m_client->seed(c + "/k00005", {{"instructorUid", kUid}, {"memberUids", Array{"s2"}}});
        // Of the 10001 documents one now matches, so at most 10000 are passed over and the query
        // is within the bound again.
        const auto found = run(m_client->store->query(limited));
        QVERIFY(found.ok());
        QCOMPARE(found.value->docs.size(), size_t(1));
    }

    void invalidQueries_data()
    {
        QTest::addColumn<Query>("q");
        const QString c = QStringLiteral("instructor_classes");
        // One more than the three equalities that the queries() rows use successfully.
        QTest::newRow("four equalities")
            << Query::of(c).whereEqual("a", 1).whereEqual("b", 1).whereEqual("c", 1).whereEqual("d", 1);
        QTest::newRow("two array-contains") << Query::of(c).whereArrayContains("a", 1).whereArrayContains("b", 1);
        QTest::newRow("limit zero") << Query::of(c).limitTo(0);
        QTest::newRow("NaN value") << Query::of(c).whereEqual("a", std::nan(""));
        QTest::newRow("marker value") << Query::of(c).whereEqual("a", Value::serverTimestamp());
        QTest::newRow("document path") << Query::of(c + "/x");
    }
    void invalidQueries()
    {
        QFETCH(Query, q);
        QCOMPARE(run(m_client->store->query(q)).code(), CloudError::Code::InvalidArgument);
    }

    void batchLimit()
    {
        Batch ok, tooMany;
        for (int i = 0; i < Batch::kMaxWrites; ++i)
            ok.set(QStringLiteral("instructor_classes/c%1").arg(i), {{"instructorUid", kUid}});
        // Copied once it is full, so the larger batch holds the same writes plus one.
        tooMany = ok;
        tooMany.set(QStringLiteral("instructor_classes/extra"), {{"instructorUid", kUid}});
        // The batch that is too large goes first. Had it written anything, "extra" would be
        // counted by the query at the end and the result would exceed `kMaxWrites`.
        QCOMPARE(run(m_client->store->commit(tooMany)).code(), CloudError::Code::InvalidArgument);
        QVERIFY(run(m_client->store->commit(ok)).ok());
        QCOMPARE(int(run(m_client->store->query(Query::of("instructor_classes").whereEqual("instructorUid", kUid))).value->docs.size()), Batch::kMaxWrites);
    }

    void batchWithARefusedWriteLeavesNothing()
    {
        m_client->seed(kDoc, {{"n", 1}});
        // The first two writes are allowed by themselves, and the third goes to another user's
        // document. It stands last so that the two before it would be visible if the batch were
        // not applied as a whole.
        const auto r = run(m_client->store->commit(Batch()
                                                       .merge(kDoc, {{"n", 2}})
                                                       .set(QStringLiteral("instructor_classes/mine"), {{"instructorUid", kUid}})
                                                       .set(QStringLiteral("users/someoneElse"), {{"n", 3}})));
        QCOMPARE(r.code(), CloudError::Code::PermissionDenied);
        QCOMPARE(m_client->raw(kDoc)->at("n"), Value(1));
        QVERIFY(!m_client->raw(QStringLiteral("instructor_classes/mine")));
        QVERIFY(!m_client->raw(QStringLiteral("users/someoneElse")));
    }

    void laterWritesOfABatchSeeEarlierOnes()
    {
        const QString c = QStringLiteral("instructor_classes/k");
        // The document does not exist before the batch, so the update would fail with not found if
        // it did not see the set. The merge then removes the `a` that the set wrote, which leaves
        // the owner and `b`.
        QVERIFY(run(m_client->store->commit(Batch()
                                                .set(c, {{"instructorUid", kUid}, {"a", 1}})
                                                .update(c, Map{{"b", 2}})
                                                .merge(c, {{"a", del()}})))
                    .ok());
        QCOMPARE(Value(*m_client->raw(c)).debugText(), Value(Map{{"instructorUid", kUid}, {"b", 2}}).debugText());
    }

    // Documents that exist are rewritten in the rows their reads found: two in one batch, one
    // of them deleted and set again, keep their own data and index rows.
    void existingDocumentsKeepTheirRows()
    {
        const QString a = QStringLiteral("instructor_classes/a"), b = QStringLiteral("instructor_classes/b");
        m_client->seed(a, {{"instructorUid", kUid}, {"n", 1}});
        m_client->seed(b, {{"instructorUid", kUid}, {"n", 2}});
        // The writes to the two documents are interleaved on purpose: b is set, a is removed and
        // set again, then b is merged. A mix-up of rows would put one document's data under the
        // other's name.
        QVERIFY(run(m_client->store->commit(Batch()
                                                .set(b, {{"instructorUid", kUid}, {"n", 20}})
                                                .remove(a)
                                                .set(a, {{"instructorUid", kUid}, {"n", 10}})
                                                .merge(b, {{"tag", "x"}})))
                    .ok());
        QCOMPARE(Value(*m_client->raw(a)).debugText(), Value(Map{{"instructorUid", kUid}, {"n", 10}}).debugText());
        QCOMPARE(Value(*m_client->raw(b)).debugText(), Value(Map{{"instructorUid", kUid}, {"n", 20}, {"tag", "x"}}).debugText());
        // Asks by the value of `n`, so it also checks the index: the old values 1 and 2 must find
        // nothing, and 10 and 20 must each find their own document.
        auto found = [this](const Value &n) {
            const auto r = run(m_client->store->query(Query::of("instructor_classes").whereEqual("instructorUid", kUid).whereEqual("n", n)));
            QStringList ids;
            for (const DocSnapshot &d : r.value->docs)
                ids << d.id;
            return ids;
        };
        QCOMPARE(found(1), QStringList{});
        QCOMPARE(found(2), QStringList{});
        QCOMPARE(found(10), QStringList{"a"});
        QCOMPARE(found(20), QStringList{"b"});
    }

    void transactionAbortPassesTheMessage()
    {
        m_client->seed(kDoc, {{"n", 1}});
        int runs = 0;
        const auto r = run(m_client->store->transaction([&](Transaction &tx) -> QCoro::Task<Value> {
            ++runs;
            co_await tx.get(kDoc);
            tx.merge(kDoc, {{"n", 2}});
            // Something other than a CloudError ends the transaction at once. Its text arrives in
            // `otherError`, the body is not run again, and the merge queued before it is not
            // written.
            throw std::runtime_error("taken");
        }));
        QCOMPARE(r.otherError, QStringLiteral("taken"));
        QCOMPARE(runs, 1);
        QCOMPARE(m_client->raw(kDoc)->at("n"), Value(1));
    }

    void transactionReadsComeFirst()
    {
        const auto r = run(m_client->store->transaction([&](Transaction &tx) -> QCoro::Task<Value> {
            // A read after a write in the same transaction is refused, and the queued write goes
            // with it, so the document is not created.
            tx.merge(kDoc, {{"n", 2}});
            co_await tx.get(kDoc);
            co_return Value();
        }));
        QCOMPARE(r.code(), CloudError::Code::InvalidArgument);
        QVERIFY(!m_client->raw(kDoc));
    }

    void transactionGivesUpAfterFiveConflicts()
    {
        // Another client changes the document every time this one has read it.
        Client other(m_dir->path(), kUid);
        int runs = 0;
        const auto r = run(m_client->store->transaction([&](Transaction &tx) -> QCoro::Task<Value> {
            ++runs;
            co_await tx.get(kDoc);
            // (built outside the await: g++ 12 rejects braced lists inside co_await)
            Batch change;
            // Writes the number of the run, so the document really changes each time. As this
            // happens after `tx.get` and before the transaction commits, what the transaction read
            // is out of date on every run.
            change.merge(kDoc, Map{{QStringLiteral("other"), Value(runs)}});
            co_await other.store->commit(change);
            tx.merge(kDoc, {{"mine", true}});
            co_return Value();
        }));
        QCOMPARE(r.code(), CloudError::Code::Aborted);
        // Counts the first run too: five runs in all, then the conflict is reported as Aborted.
        QCOMPARE(runs, 5);
        QVERIFY(!m_client->raw(kDoc)->count("mine"));
    }

    void racingTransactionsLoseNoUpdate()
    {
        // Two clients on one file add to the same list with read-merge-write transactions that
        // interleave at their waits.
        Client other(m_dir->path(), kUid);
        m_client->seed(kDoc, {{"ids", Array{}}});
        // Takes its arguments by value and captures nothing, because a coroutine keeps copies of
        // its parameters while it waits but not the captures of its lambda.
        auto addId = [](Client *c, QString id, int pauseMs) -> QCoro::Task<void> {
            // Named: g++ 12 destroys a converted temporary inside co_await twice.
            std::function<QCoro::Task<Value>(Transaction &)> body = [c, id, pauseMs](Transaction &tx) -> QCoro::Task<Value> {
                const DocSnapshot d = co_await tx.get(kDoc);
                // The pause between read and write opens the gap for the other client. With 30 ms
                // against 5 ms, b can commit while a still waits. The list a has read is then out
                // of date, and its body has to run again to keep b's id.
                co_await QCoro::sleepFor(std::chrono::milliseconds(pauseMs));
                Array ids = d.value("ids").toArray();
                ids.push_back(Value(id));
                tx.merge(kDoc, {{"ids", ids}});
                co_return Value();
            };
            co_await c->store->transaction(std::move(body));
        };
        auto both = [&]() -> QCoro::Task<bool> {
            // Both transactions are created before either is awaited, so that they overlap.
            // Awaiting the first one before creating the second would run them one after the
            // other.
            auto a = capture(addId(m_client.get(), QStringLiteral("a"), 30));
            auto b = capture(addId(&other, QStringLiteral("b"), 5));
            const auto ra = co_await std::move(a);
            const auto rb = co_await std::move(b);
            co_return ra.ok() && rb.ok();
        };
        QVERIFY(QCoro::waitFor(both()));
        QStringList ids = m_client->raw(kDoc)->at("ids").toStringList();
        // Which transaction commits first is not fixed, so the order in the list is not part of
        // the check.
        ids.sort();
        QCOMPARE(ids, (QStringList{"a", "b"}));
    }

    void liveQuery()
    {
        Client other(m_dir->path(), kUid);
        const Query q = Query::of("instructor_classes").whereEqual("instructorUid", kUid);
        std::vector<QStringList> seen;
        // The returned handle keeps the listener alive, and resetting it further down ends it. The
        // name is part of each entry, so a changed document differs from an unchanged one with the
        // same id.
        auto sub = m_client->store->listen(q, [&](const QuerySnapshot &s) {
            QStringList ids;
            for (const DocSnapshot &d : s.docs)
                ids << d.id + QLatin1Char('=') + d.value("name").toString();
            seen.push_back(ids);
        });
        QVERIFY(spinUntil([&] { return seen.size() == 1; }));
        QCOMPARE(seen[0], QStringList{});  // the first snapshot comes also when empty

        // Another client's commit reaches this client's live query.
        QVERIFY(run(other.store->commit(Batch().set("instructor_classes/k1", {{"instructorUid", kUid}, {"name", "A"}}))).ok());
        QVERIFY(spinUntil([&] { return seen.size() == 2; }));
        QCOMPARE(seen[1], QStringList{"k1=A"});

        // A commit that leaves the result alone brings no snapshot; a change of a result document does.
        QVERIFY(run(other.store->commit(Batch().set(kDoc, {{"n", 1}}))).ok());
        // Adds one document and changes another in a single batch, which must arrive as one
        // snapshot with both changes. The third snapshot being this one also shows that the commit
        // to `kDoc` before it brought none.
        QVERIFY(run(m_client->store->commit(Batch().set("instructor_classes/k2", {{"instructorUid", kUid}, {"name", "B"}})
                                                .update("instructor_classes/k1", Map{{"name", "A2"}})))
                    .ok());
        QVERIFY(spinUntil([&] { return seen.size() == 3; }));
        // Gives a surplus snapshot time to arrive, so that the count after it means something.
        QTest::qWait(50);
        QCOMPARE(int(seen.size()), 3);
        QCOMPARE(seen[2], (QStringList{"k1=A2", "k2=B"}));

        sub.reset();
        // Would change the result if the listener were still there. After the reset the count has
        // to stay at three.
        QVERIFY(run(other.store->commit(Batch().remove("instructor_classes/k1"))).ok());
        QTest::qWait(50);
        QCOMPARE(int(seen.size()), 3);
    }

    // A live query re-runs for documents that enter or leave its result through a change of
    // the filtered field, and for a deletion; commits to other documents leave it alone.
    void liveQueryFollowsDocumentsInAndOut()
    {
        Client other(m_dir->path(), kUid);
        std::vector<QStringList> seen;
        auto sub = m_client->store->listen(Query::of("instructor_classes").whereEqual("instructorUid", kUid).whereEqual("kind", "a"),
                                           [&](const QuerySnapshot &s) {
                                               QStringList ids;
                                               for (const DocSnapshot &d : s.docs)
                                                   ids << d.id;
                                               seen.push_back(ids);
                                           });
        QVERIFY(spinUntil([&] { return seen.size() == 1; }));
        const QString k1 = QStringLiteral("instructor_classes/k1"), k2 = QStringLiteral("instructor_classes/k2");
        QVERIFY(run(other.store->commit(Batch().set(k1, {{"instructorUid", kUid}, {"kind", "a"}}))).ok());
        QVERIFY(spinUntil([&] { return seen.size() == 2; }));
        QCOMPARE(seen.back(), QStringList{"k1"});
        // k2 does not match the query, so this commit brings no snapshot. The next one, when k1
        // leaves, must be the third.
        QVERIFY(run(other.store->commit(Batch().set(k2, {{"instructorUid", kUid}, {"kind", "b"}}))).ok());
        QVERIFY(run(other.store->commit(Batch().update(k1, Map{{"kind", "b"}}))).ok());  // leaves
        QVERIFY(spinUntil([&] { return seen.size() == 3; }));
        QCOMPARE(seen.back(), QStringList{});
        // k2 was not in the result before, so the listener has to judge a change by the new
        // content too and not only by the documents it has already returned.
        QVERIFY(run(other.store->commit(Batch().update(k2, Map{{"kind", "a"}}))).ok());  // enters
        QVERIFY(spinUntil([&] { return seen.size() == 4; }));
        QCOMPARE(seen.back(), QStringList{"k2"});
        QVERIFY(run(other.store->commit(Batch().remove(k2))).ok());
        QVERIFY(spinUntil([&] { return seen.size() == 5; }));
        QCOMPARE(seen.back(), QStringList{});
    }

    void liveQueryReportsARefusal()
    {
        // Seeded by the second client for userB, with the listening user only as the sender. The
        // query asks for the whole collection without a condition and must end in the error
        // callback, without a snapshot first.
        Client other(m_dir->path(), QStringLiteral("userB"));
        other.seed("notifications/n1", {{"uid", "userB"}, {"senderId", kUid}});
        int snapshots = 0;
        std::optional<CloudError> error;
        auto sub = m_client->store->listen(
            Query::of("notifications"), [&](const QuerySnapshot &) { ++snapshots; },
            [&](const CloudError &e) { error = e; });
        QVERIFY(spinUntil([&] { return error.has_value(); }));
        QCOMPARE(error->code(), CloudError::Code::PermissionDenied);
        QCOMPARE(snapshots, 0);
    }

    void damagedDocumentIsSkippedInQueries()
    {
        const QString c = QStringLiteral("instructor_tests/t1/tasks");
        m_client->seed(QStringLiteral("instructor_tests/t1"), {{"instructorUid", kUid}});
        for (const char *id : {"a", "b", "c"})
            m_client->seed(c + "/" + id, {{"index", 1}});
        // Goes straight to the table, so only the stored data is damaged and the index rows of "b"
        // stay. The statement picks rows by name alone and would hit a document called "b" in
        // another collection as well, so this test must not have one.
        local::Stmt damage = m_client->backend->database().prepare("UPDATE docs SET data = ?1 WHERE name = ?2");
        damage.bind(1, QByteArray("\xff")).bind(2, QStringLiteral("b"));
        damage.run();
        auto ids = [](const QuerySnapshot &snap) {
            QStringList out;
            for (const DocSnapshot &d : snap.docs)
                out << d.id;
            return out;
        };
        const auto all = run(m_client->store->query(Query::of(c)));
        QVERIFY2(all.ok(), qPrintable(all.error ? all.error->message() : all.otherError));
        QCOMPARE(ids(*all.value), (QStringList{"a", "c"}));
        // The damaged one does not count against a limit.
        const auto two = run(m_client->store->query(Query::of(c).whereEqual("index", 1).limitTo(2)));
        QVERIFY(two.ok());
        QCOMPARE(ids(*two.value), (QStringList{"a", "c"}));
        // Reading it by id still says what is wrong.
        QCOMPARE(run(m_client->store->get(c + "/b")).code(), CloudError::Code::Internal);

        QStringList live;
        std::optional<CloudError> error;
        auto sub = m_client->store->listen(Query::of(c), [&](const QuerySnapshot &snap) { live = ids(snap); },
                                           [&](const CloudError &e) { error = e; });
        // Waits for either outcome, so an error ends the wait at once and is reported by the check
        // below.
        QVERIFY(spinUntil([&] { return !live.isEmpty() || error; }));
        QVERIFY(!error);
        QCOMPARE(live, (QStringList{"a", "c"}));
    }

    void notStartedFails()
    {
        // The backend is created but not started. The store must answer with Unavailable instead
        // of reading from a database that is not open.
        auto backend = std::make_shared<local::LocalBackend>();
        local::SqliteDocumentStore store(backend);
        QVERIFY(!store.isStarted());
        QCOMPARE(run(store.get(kDoc)).code(), CloudError::Code::Unavailable);
    }

private:
    // The steps the query takes on the database (0 where they cannot be told); its ids into `ids`.
    qint64 stepsOf(const Query &q, QStringList &ids)
    {
        local::Database &db = m_client->backend->database();
        // The counter runs on over the life of the database, so the cost of one query is the
        // difference between two readings. The result is used without a check, so `q` must be a
        // query that succeeds.
        const qint64 before = db.stepsTaken();
        const auto r = run(m_client->store->query(q));
        ids.clear();
        for (const DocSnapshot &d : r.value->docs)
            ids << d.id;
        return db.stepsTaken() - before;
    }

    // Declared before the client so that it is destroyed after it, should the object go without
    // cleanup().
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Client> m_client;
};

// The moc file is included below because the class with Q_OBJECT is defined in this source file
// and not in a header.
VELTARO_TEST_GUILESS_MAIN(TestDocumentStore)
#include "tst_document_store.moc"
