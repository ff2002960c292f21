#pragma once

// The cloud document store: documents in collections, addressed by slash paths
// ("users/<uid>", "instructor_tests/<id>/submissions/<uid>").
//
//   DocumentStore &store = ...;                      // the app reaches it through CloudStore
//   DocSnapshot doc = co_await store.get("users/" + uid);
//   if (doc.exists) ... doc.value("nickname").toString() ...
//
//   Batch b;                                          // atomic, at most 500 writes
//   b.merge("users/" + uid, {{"xp", Map{{"total", 5}, {"updatedAt", Value::serverTimestamp()}}}});
//   b.update("users/" + uid, {{"friendNotes." + otherUid, Value::fieldDelete()}});  // dotted paths
//   b.remove("friend_requests/" + oldId);
//   co_await store.commit(std::move(b));
//
//   Value merged = co_await store.transaction([&](Transaction &tx) -> QCoro::Task<Value> {
//       DocSnapshot cur = co_await tx.get("users/" + uid);  // reads first, then writes
//       tx.merge("users/" + uid, {...});
//       co_return Value(...);            // throw to abort: the caller gets that very exception
//   });
//
//   auto sub = store.listen(Query::of("notifications").whereEqual("uid", uid),
//                           [](const QuerySnapshot &s) { ... }, [](const CloudError &e) { ... });
//   sub.reset();                                      // stops the live query
//
// Every call completes on the application thread. Failures are CloudError; a refusal of the
// access rules is CloudError::Code::PermissionDenied. A missing document is not an error.

#include "engine/services/cloud_value.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace veltaro::cloud {

// Where the client keeps its local state (database, cache, persisted sign-in).
struct CloudOptions {
    QString dataDir;
};

struct DocSnapshot {
    QString path;  // "instructor_tests/abc/submissions/uid1"
    QString id;    // the last segment
    bool exists = false;
    Map data;      // empty when missing

    const Value &value(const QString &key) const { return valueOf(data, key); }
};

struct QuerySnapshot {
    std::vector<DocSnapshot> docs;  // ascending document id
};

struct Filter {
    enum class Op { Equal, ArrayContains };
    FieldPath field;  // {"uid"}; nested fields as several segments
    Op op = Op::Equal;
    Value value;
};

struct Query {
    QString collection;         // "notifications" or "instructor_tests/<id>/submissions"
    std::vector<Filter> where;  // at most three equality conditions and one array-contains
    std::optional<int> limit;

    static Query of(const QString &collectionPath) { return Query{collectionPath, {}, {}}; }
    Query &whereEqual(const QString &field, Value v)
    {
        where.push_back({FieldPath{field}, Filter::Op::Equal, std::move(v)});
        return *this;
    }
    Query &whereArrayContains(const QString &field, Value v)
    {
        where.push_back({FieldPath{field}, Filter::Op::ArrayContains, std::move(v)});
        return *this;
    }
    Query &limitTo(int n)
    {
        limit = n;
        return *this;
    }
};

// Default reads may be answered from local state; Server asks the backend itself.
enum class Source { Default, Server };

struct FieldUpdate {
    FieldPath path;
    Value value;
};

struct Write {
    enum class Kind { Set, Merge, Update, Delete };
    Kind kind = Kind::Set;
    QString path;
    Map data;                          // Set and Merge: nested maps merge, lists replace
    std::vector<FieldUpdate> fields;   // Update: each path replaces (or deletes) one field
};

// A list of writes that commit together or not at all. Also the form of a single write.
class Batch {
public:
    // Creates or replaces the whole document.
    Batch &set(const QString &path, Map data) { return add({Write::Kind::Set, path, std::move(data), {}}); }
    // Creates the document when missing; nested maps merge, lists and other values replace,
    // FieldDelete removes a field at any depth.
    Batch &merge(const QString &path, Map data) { return add({Write::Kind::Merge, path, std::move(data), {}}); }
    // Fails with NotFound when the document is missing. Keys are field paths: "a.b" is b in a.
    Batch &update(const QString &path, const Map &dottedFields)
    {
        Write w{Write::Kind::Update, path, {}, {}};
        for (const auto &[key, value] : dottedFields)
            w.fields.push_back({key.split(QLatin1Char('.')), value});
        return add(std::move(w));
    }
    Batch &update(const QString &path, std::vector<FieldUpdate> fields)
    {
        return add({Write::Kind::Update, path, {}, std::move(fields)});
    }
    // Deleting a missing document is not an error.
    Batch &remove(const QString &path) { return add({Write::Kind::Delete, path, {}, {}}); }

    Batch &add(Write w)
    {
        m_writes.push_back(std::move(w));
        return *this;
    }
    const std::vector<Write> &writes() const { return m_writes; }
    bool isEmpty() const { return m_writes.empty(); }
    int size() const { return int(m_writes.size()); }

    static constexpr int kMaxWrites = 500;

private:
    std::vector<Write> m_writes;
};

// Handed to a transaction function. All reads come before the first write; the function
// may run again (at most five times in all) when a document it read changed meanwhile,
// so it must depend only on what it reads and on values captured before the transaction.
class Transaction {
public:
    virtual ~Transaction() = default;
    virtual QCoro::Task<DocSnapshot> get(const QString &path) = 0;
    virtual void stage(Write w) = 0;

    void set(const QString &path, Map data) { stage({Write::Kind::Set, path, std::move(data), {}}); }
    void merge(const QString &path, Map data) { stage({Write::Kind::Merge, path, std::move(data), {}}); }
    void update(const QString &path, const Map &dottedFields)
    {
        Batch b;
        b.update(path, dottedFields);
        stage(b.writes().front());
    }
    void remove(const QString &path) { stage({Write::Kind::Delete, path, {}, {}}); }
};

// A running live query or state listener; destroying it (or cancel()) stops the callbacks.
class Subscription {
public:
    virtual ~Subscription() = default;
    virtual void cancel() = 0;
};

// The subscription of a shared listener with an `active` flag: cancelling switches the
// listener off, and a listener already gone is no error.
template <typename Listener>
class ListenerSubscription final : public Subscription {
public:
    explicit ListenerSubscription(std::weak_ptr<Listener> l) : m_listener(std::move(l)) {}
    ~ListenerSubscription() override { cancel(); }
    void cancel() override
    {
        if (auto l = m_listener.lock())
            l->active = false;
    }

private:
    std::weak_ptr<Listener> m_listener;
};

class DocumentStore {
public:
    static constexpr const char *kServiceName = "CloudDocumentStore";
    virtual ~DocumentStore() = default;

    // Makes the store ready ("enable network"); never waits for a remote server. A store that
    // cannot be opened fails here with a clear message, and every later call fails the same way.
    virtual QCoro::Task<void> start(CloudOptions options) = 0;
    virtual bool isStarted() const = 0;

    // A new random 20-character document id; nothing is written.
    virtual QString newId() = 0;

    virtual QCoro::Task<DocSnapshot> get(QString path, Source source = Source::Default) = 0;
    virtual QCoro::Task<QuerySnapshot> query(Query q) = 0;
    virtual QCoro::Task<void> commit(Batch batch) = 0;
    virtual QCoro::Task<Value> transaction(std::function<QCoro::Task<Value>(Transaction &)> fn) = 0;

    // Delivers a first snapshot soon after the call, then one after each commit that changes
    // the result. An error (for example a refusal of the rules) ends the live query.
    virtual std::unique_ptr<Subscription> listen(Query q, std::function<void(const QuerySnapshot &)> onSnapshot,
                                                 std::function<void(const CloudError &)> onError = {}) = 0;
};

} // namespace veltaro::cloud
