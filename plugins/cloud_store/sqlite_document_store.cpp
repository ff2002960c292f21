#include "plugins/cloud_store/sqlite_document_store.h"

#include "plugins/cloud_store/document_ops.h"

#include <QDateTime>
#include <QRandomGenerator>

#include <QCoro/QCoroTimer>

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <mutex>

namespace veltaro::cloud::local {

namespace {

[[noreturn]] void denied(RuleOp op, const ResourcePath &path)
{
    throw CloudError(CloudError::Code::PermissionDenied,
                     QStringLiteral("Missing or insufficient permissions: %1 of %2").arg(ruleOpName(op), path.text().left(200)));
}

void checkBatchShape(const std::vector<Write> &writes)
{
    if (writes.size() > size_t(Batch::kMaxWrites))
        throw CloudError(CloudError::Code::InvalidArgument,
                         QStringLiteral("A batch holds at most %1 writes, not %2").arg(Batch::kMaxWrites).arg(writes.size()));
    for (const Write &w : writes) {
        parseDocumentPath(w.path);
        validateWrite(w);
    }
}

ResourcePath checkedQuery(const Query &q)
{
    const ResourcePath collection = parseCollectionPath(q.collection);
    int equal = 0, contains = 0;
    for (const Filter &f : q.where) {
        validateFilter(f);
        (f.op == Filter::Op::Equal ? equal : contains)++;
    }
    if (equal > 3 || contains > 1)
        throw CloudError(CloudError::Code::InvalidArgument,
                         QStringLiteral("A query takes at most three equality conditions and one array-contains"));
    if (q.limit && *q.limit <= 0)
        throw CloudError(CloudError::Code::InvalidArgument, QStringLiteral("A query limit must be positive"));
    return collection;
}

class LocalTransaction final : public Transaction {
public:
    explicit LocalTransaction(SqliteDocumentStore &store) : m_store(store) {}

    QCoro::Task<DocSnapshot> get(const QString &path) override
    {
        if (!m_writes.empty())
            throw CloudError(CloudError::Code::InvalidArgument,
                             QStringLiteral("A transaction must read all documents before it writes"));
        const ResourcePath p = parseDocumentPath(path);
        qint64 version = 0;
        DocSnapshot snap = co_await m_store.readChecked(p, &version);
        m_reads.emplace(p.text(), version);  // the first read counts
        co_return snap;
    }

    void stage(Write w) override { m_writes.push_back(std::move(w)); }

    const std::vector<Write> &writes() const { return m_writes; }
    const std::map<QString, qint64> &reads() const { return m_reads; }

private:
    SqliteDocumentStore &m_store;
    std::map<QString, qint64> m_reads;
    std::vector<Write> m_writes;
};

} // namespace

struct SqliteDocumentStore::LiveQuery {
    Query query;
    std::function<void(const QuerySnapshot &)> onSnapshot;
    std::function<void(const CloudError &)> onError;
    bool active = true;
    bool dirty = true;
    bool delivered = false;
    bool running = false;  // an evaluation is on a worker
    std::vector<std::pair<QString, qint64>> signature;  // ids and versions of the last result
};

namespace {

class LiveSubscription final : public Subscription {
public:
    explicit LiveSubscription(std::weak_ptr<SqliteDocumentStore::LiveQuery> live) : m_live(std::move(live)) {}
    ~LiveSubscription() override { cancel(); }
    void cancel() override
    {
        if (auto l = m_live.lock())
            l->active = false;
    }

private:
    std::weak_ptr<SqliteDocumentStore::LiveQuery> m_live;
};

} // namespace

SqliteDocumentStore::SqliteDocumentStore(std::shared_ptr<LocalBackend> backend) : m_backend(std::move(backend))
{
    connect(m_backend.get(), &LocalBackend::documentsChanged, this,
            [this](const QSet<QString> &collections, const std::vector<ChangedDoc> &changes) { markDirty(&collections, &changes); });
    connect(m_backend.get(), &LocalBackend::identityChanged, this, [this] {
        ++m_identity;
        markDirty(nullptr);
    });
    m_foreignPoll.setInterval(kForeignPollMs);
    connect(&m_foreignPoll, &QTimer::timeout, this, &SqliteDocumentStore::pollForeignCommits);
}

SqliteDocumentStore::~SqliteDocumentStore()
{
    for (auto &l : m_live)
        l->active = false;
}

QCoro::Task<void> SqliteDocumentStore::start(CloudOptions options)
{
    m_backend->open(options.dataDir);
    co_return;
}

bool SqliteDocumentStore::isStarted() const
{
    return m_backend->isOpen();
}

QString SqliteDocumentStore::newId()
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString id(20, Qt::Uninitialized);
    for (QChar &c : id)
        c = QLatin1Char(alphabet[QRandomGenerator::system()->bounded(62)]);
    return id;
}

namespace {

// The rules' view for the caller; other documents are looked up through the same engine.
RuleContext ruleContext(DocumentEngine &engine, const std::optional<QString> &uid)
{
    RuleContext ctx;
    ctx.uid = uid;
    ctx.lookup = [&engine](const ResourcePath &p) -> std::optional<Map> {
        StoredDoc d = engine.read(p);
        if (!d.exists)
            return std::nullopt;
        return std::move(d.data);
    };
    return ctx;
}

DocSnapshot readAllowed(DocumentEngine &engine, const std::optional<QString> &uid, const ResourcePath &path, qint64 *version)
{
    StoredDoc stored = engine.read(path);
    if (!rulesAllow(RuleOp::Get, path, stored.exists ? &stored.data : nullptr, nullptr, ruleContext(engine, uid)))
        denied(RuleOp::Get, path);
    if (version)
        *version = stored.version;
    Map data = stored.exists ? redactForReader(path, std::move(stored.data), ruleContext(engine, uid)) : Map{};
    return DocSnapshot{path.text(), path.id(), stored.exists, std::move(data)};
}

QuerySnapshot queryAllowedRows(DocumentEngine &engine, const std::optional<QString> &uid, const Query &q,
                               std::vector<qint64> *versions)
{
    const ResourcePath collection = checkedQuery(q);
    const RuleContext ctx = ruleContext(engine, uid);
    // Decided on the query alone, so a refusal tells nothing about what it would have matched.
    if (!queryAllowed(collection, q.where, ctx))
        denied(RuleOp::List, collection);
    // A filter on what the reader is not shown (an option's flag inside a whole option, say)
    // would tell it by the rows it returns: such a reader's filters see its own view. Its rows
    // are the tasks of one exam, few enough to be filtered here.
    const bool onView = filtersSeeRedactedRows(collection, ctx);
    std::vector<QueryRow> rows = onView ? engine.query(collection, {}, std::nullopt) : engine.query(collection, q.where, q.limit);
    QuerySnapshot out;
    out.docs.reserve(rows.size());
    for (QueryRow &row : rows) {
        ResourcePath path{collection.segments + QStringList{row.id}};
        // Should data and query rules ever disagree, the row check still refuses the query whole.
        if (!rulesAllow(RuleOp::List, path, &row.data, nullptr, ctx))
            denied(RuleOp::List, collection);
        Map data = redactForReader(path, std::move(row.data), ctx);
        if (onView) {
            if (!std::all_of(q.where.begin(), q.where.end(), [&data](const Filter &f) { return matchesFilter(data, f); }))
                continue;
            if (q.limit && out.docs.size() >= size_t(*q.limit))
                break;
        }
        if (versions)
            versions->push_back(row.version);
        out.docs.push_back(DocSnapshot{path.text(), row.id, true, std::move(data)});
    }
    return out;
}

// Every sender's notifications (and push requests) to others within a sliding minute, counted
// per process: a client cannot flood other users' inboxes. The exam kinds are sent to a whole
// class at once and get the larger share.
class SenderLimits {
public:
    static SenderLimits &instance()
    {
        static SenderLimits limits;
        return limits;
    }

    void take(const ResourcePath &path, const Map &doc, const QString &uid)
    {
        const QString &collection = path.segments.first();
        if (path.segments.size() != 2
            || (collection != QLatin1String("notifications") && collection != QLatin1String("notification_requests")))
            return;
        // One's own inbox is nobody else's to flood.
        const QString recipient = valueOf(doc, collection == QLatin1String("notifications") ? QStringLiteral("uid")
                                                                                             : QStringLiteral("targetUid"))
                                      .toString();
        if (recipient == uid)
            return;
        // The rules let the exam kinds go only from an exam's owner to its own students.
        const bool exam = valueOf(doc, QStringLiteral("type")).toString().startsWith(QLatin1String("instructor_"));
        const int limit = exam ? SqliteDocumentStore::kExamNotificationsPerMinute : SqliteDocumentStore::kNotificationsPerMinute;
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        std::lock_guard<std::mutex> lock(m_mutex);
        std::deque<qint64> &sent = m_sent[collection + (exam ? QLatin1String("/exam/") : QLatin1String("/")) + uid];
        while (!sent.empty() && sent.front() <= now - 60'000)
            sent.pop_front();
        if (sent.size() >= size_t(limit))
            throw CloudError(CloudError::Code::ResourceExhausted,
                             QStringLiteral("Too many notifications: at most %1 a minute; try again later").arg(limit));
        sent.push_back(now);
        if (m_sent.size() > 10'000)
            prune(now);
    }

private:
    void prune(qint64 now)
    {
        for (auto it = m_sent.begin(); it != m_sent.end();) {
            if (it->second.empty() || it->second.back() <= now - 60'000)
                it = m_sent.erase(it);
            else
                ++it;
        }
    }

    std::mutex m_mutex;
    std::map<QString, std::deque<qint64>> m_sent;
};

CloudError asCloudError(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const CloudError &e) {
        return e;
    } catch (const std::exception &e) {
        return CloudError(CloudError::Code::Internal, QString::fromUtf8(e.what()));
    } catch (...) {
        return CloudError(CloudError::Code::Internal, QStringLiteral("Unknown failure of the cloud database"));
    }
}

} // namespace

QCoro::Task<DocSnapshot> SqliteDocumentStore::readChecked(ResourcePath path, qint64 *version)
{
    DocSnapshot out;
    qint64 v = 0;
    DatabaseJob read = m_backend->onDatabase(this, [&out, &v, path, uid = m_backend->uid()](DocumentEngine &engine) {
        out = readAllowed(engine, uid, path, &v);
    }, DatabaseWork::Read);
    co_await read;
    if (version)
        *version = v;
    co_return out;
}

QCoro::Task<bool> SqliteDocumentStore::commitChecked(std::vector<Write> writes, std::map<QString, qint64> expected,
                                                    std::function<void(DocumentEngine &)> sessionCheck, bool *refused)
{
    checkBatchShape(writes);
    DocumentEngine::Outcome outcome;
    bool stopped = false;
    DatabaseJob commit = m_backend->onDatabase(this, [&outcome, &writes, &expected, &sessionCheck, &stopped,
                                                      signedIn = m_backend->uid()](DocumentEngine &engine) {
        auto run = [&](const std::optional<QString> &uid, const std::function<void()> &first) {
            const RuleContext ctx = ruleContext(engine, uid);
            outcome = engine.commit(
                writes, expected,
                [&ctx, &uid](RuleOp op, const ResourcePath &path, const Map *before, const Map *after) {
                    if (!rulesAllow(op, path, before, after, ctx))
                        denied(op, path);
                    if (op == RuleOp::Create && uid)
                        SenderLimits::instance().take(path, *after, *uid);
                },
                first);
        };
        if (!sessionCheck) {
            run(signedIn, {});
            return;
        }
        try {
            run(signedIn, [&] { sessionCheck(engine); });
        } catch (const SessionEnded &) {
            stopped = true;
            run(std::nullopt, {});
        }
    });
    try {
        co_await commit;
    } catch (...) {
        if (refused)
            *refused = stopped;
        throw;
    }
    if (refused)
        *refused = stopped;
    if (!outcome.conflict)
        m_backend->announceCommit(outcome.collections, outcome.changes);
    co_return outcome.conflict;
}

QCoro::Task<DocSnapshot> SqliteDocumentStore::get(QString path, Source)
{
    const ResourcePath p = parseDocumentPath(path);
    DocSnapshot out = co_await readChecked(p, nullptr);
    co_return out;
}

QCoro::Task<QuerySnapshot> SqliteDocumentStore::query(Query q)
{
    QuerySnapshot out;
    DatabaseJob run = m_backend->onDatabase(
        this, [&out, &q, uid = m_backend->uid()](DocumentEngine &engine) { out = queryAllowedRows(engine, uid, q, nullptr); },
        DatabaseWork::Read);
    co_await run;
    co_return out;
}

QCoro::Task<void> SqliteDocumentStore::commit(Batch batch)
{
    if (batch.isEmpty())
        co_return;
    co_await commitChecked(batch.writes(), {});
}

QCoro::Task<Value> SqliteDocumentStore::transaction(std::function<QCoro::Task<Value>(Transaction &)> fn)
{
    QPointer<SqliteDocumentStore> self(this);
    for (int attempt = 1; attempt <= kMaxTransactionAttempts; ++attempt) {
        LocalTransaction tx(*this);
        // An exception of the function ends the transaction and reaches the caller unchanged.
        Value result = co_await fn(tx);
        if (!self)
            throw CloudError(CloudError::Code::Unavailable, QStringLiteral("The cloud store was closed"));
        const bool conflict = co_await commitChecked(tx.writes(), tx.reads());
        if (!self)
            throw CloudError(CloudError::Code::Unavailable, QStringLiteral("The cloud store was closed"));
        if (!conflict)
            co_return result;
        // Let the competing client finish before the next try.
        co_await QCoro::sleepFor(std::chrono::milliseconds(QRandomGenerator::global()->bounded(2, 10 * attempt)));
        if (!self)
            throw CloudError(CloudError::Code::Unavailable, QStringLiteral("The cloud store was closed"));
    }
    throw CloudError(CloudError::Code::Aborted,
                     QStringLiteral("The transaction failed after %1 attempts: the documents it read kept changing")
                         .arg(kMaxTransactionAttempts));
}

std::unique_ptr<Subscription> SqliteDocumentStore::listen(Query q, std::function<void(const QuerySnapshot &)> onSnapshot,
                                                          std::function<void(const CloudError &)> onError)
{
    auto live = std::make_shared<LiveQuery>();
    live->query = std::move(q);
    live->onSnapshot = std::move(onSnapshot);
    live->onError = std::move(onError);
    m_live.push_back(live);
    if (!m_foreignPoll.isActive()) {
        // Take the file's version before the first evaluation: a commit of another process
        // between that evaluation and the first poll would otherwise become the baseline and
        // stay unseen until the next one.
        pollForeignCommits();
        m_foreignPoll.start();
    }
    scheduleEvaluation();
    return std::make_unique<LiveSubscription>(live);
}

namespace {

// Whether the change can alter the result of the query: the document matches it before or after.
bool touches(const Query &q, const std::vector<ChangedDoc> &changes)
{
    auto matches = [&q](const std::optional<Map> &doc) {
        if (!doc)
            return false;
        for (const Filter &f : q.where) {
            if (!matchesFilter(*doc, f))
                return false;
        }
        return true;
    };
    for (const ChangedDoc &c : changes) {
        if (c.collection == q.collection && (matches(c.before) || matches(c.after)))
            return true;
    }
    return false;
}

} // namespace

void SqliteDocumentStore::markDirty(const QSet<QString> *collections, const std::vector<ChangedDoc> *changes)
{
    dropInactive();
    bool any = false;
    for (auto &l : m_live) {
        if (l->active && (!collections || collections->contains(l->query.collection))
            && (!changes || changes->empty() || touches(l->query, *changes))) {
            l->dirty = true;
            any = true;
        }
    }
    if (any)
        scheduleEvaluation();
}

void SqliteDocumentStore::scheduleEvaluation()
{
    if (m_evaluationScheduled)
        return;
    m_evaluationScheduled = true;
    QMetaObject::invokeMethod(this, &SqliteDocumentStore::evaluateLiveQueries, Qt::QueuedConnection);
}

void SqliteDocumentStore::evaluateLiveQueries()
{
    m_evaluationScheduled = false;
    QPointer<SqliteDocumentStore> self(this);
    // Callbacks may add or cancel live queries, so work on a copy.
    const std::vector<std::shared_ptr<LiveQuery>> live = m_live;
    const bool onWorkers = m_backend->workers() != nullptr;
    m_heldBack = false;
    // Each round starts after the last live query the one before sent off, so that held back,
    // every one gets its turn.
    const size_t first = live.empty() ? 0 : m_nextTurn % live.size();
    for (size_t i = 0; i < live.size(); ++i) {
        const size_t at = (first + i) % live.size();
        const auto &l = live[at];
        if (!self)
            return;
        if (!l->active || !l->dirty || l->running)
            continue;
        if (onWorkers && m_gate && (m_running >= m_maxRunning || !m_gate())) {
            m_heldBack = true;
            break;
        }
        l->dirty = false;
        if (onWorkers) {
            m_nextTurn = at + 1;
            evaluateOnWorker(l);
            continue;
        }
        try {
            std::vector<qint64> versions;
            const QuerySnapshot snap = queryAllowedRows(m_backend->engine(), m_backend->uid(), l->query, &versions);
            deliver(*l, snap, versions);
        } catch (const CloudError &e) {
            evaluationFailed(*l, e);
        }
    }
    if (self)
        dropInactive();
}

// One evaluation of a live query at a time, each begun after the last one ended, so its
// results never go back in time; a change meanwhile runs it again afterwards.
void SqliteDocumentStore::evaluateOnWorker(const std::shared_ptr<LiveQuery> &live)
{
    struct Result {
        QuerySnapshot snap;
        std::vector<qint64> versions;
    };
    auto result = std::make_shared<Result>();
    live->running = true;
    ++m_running;
    const quint64 identity = m_identity;
    m_backend->workers()->post(
        DatabaseWork::Read,
        [result, query = live->query, uid = m_backend->uid()](DocumentEngine &engine) {
            result->snap = queryAllowedRows(engine, uid, query, &result->versions);
        },
        this,
        [this, live, result, identity](std::exception_ptr error) {
            live->running = false;
            --m_running;
            if (m_heldBack)
                scheduleEvaluation();
            if (!live->active) {
                dropInactive();
                return;
            }
            QPointer<SqliteDocumentStore> self(this);
            bool again = false;
            if (identity != m_identity) {
                live->dirty = again = true;  // read for the user before
            } else if (error) {
                // A database that is away is tried again at the next poll, not at once.
                evaluationFailed(*live, asCloudError(error));
            } else {
                again = live->dirty;  // changed while it ran
                deliver(*live, result->snap, result->versions);
            }
            if (!self)
                return;
            if (again && live->active)
                scheduleEvaluation();
            dropInactive();
        });
}

void SqliteDocumentStore::setEvaluationGate(std::function<bool()> open, int maxRunning)
{
    m_gate = std::move(open);
    m_maxRunning = std::max(1, maxRunning);
}

void SqliteDocumentStore::deliver(LiveQuery &live, const QuerySnapshot &snap, const std::vector<qint64> &versions)
{
    // Ids and versions tell a changed result apart without comparing the data.
    std::vector<std::pair<QString, qint64>> signature;
    signature.reserve(snap.docs.size());
    for (size_t i = 0; i < snap.docs.size(); ++i)
        signature.emplace_back(snap.docs[i].id, versions[i]);
    if (live.delivered && signature == live.signature)
        return;
    live.signature = std::move(signature);
    live.delivered = true;
    if (live.onSnapshot)
        live.onSnapshot(snap);
}

void SqliteDocumentStore::evaluationFailed(LiveQuery &live, const CloudError &e)
{
    if (e.code() == CloudError::Code::Unavailable) {
        // A busy database, or a database server that is away: tried again at the next poll,
        // so the live query outlasts the outage.
        live.dirty = true;
        m_retryEvaluation = true;
        return;
    }
    live.active = false;
    if (live.onError)
        live.onError(e);
}

void SqliteDocumentStore::dropInactive()
{
    std::erase_if(m_live, [](const std::shared_ptr<LiveQuery> &l) { return !l->active; });
    if (m_live.empty())
        m_foreignPoll.stop();
}

void SqliteDocumentStore::pollForeignCommits()
{
    if (!m_backend->isOpen())
        return;
    if (std::exchange(m_retryEvaluation, false))
        scheduleEvaluation();
    try {
        const qint64 v = m_backend->database().dataVersion();
        if (m_dataVersion >= 0 && v != m_dataVersion)
            markDirty(nullptr);
        m_dataVersion = v;
    } catch (const CloudError &) {
        // The next poll tries again; the live queries report their own errors.
    }
}

} // namespace veltaro::cloud::local
