#pragma once

#include "engine/services/cloud_store.h"
#include "plugins/cloud_store/local_backend.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace veltaro::cloud::local {

// The embedded document store: one SQLite file, the access rules applied for the client's
// signed-in user, live queries re-run after every commit of any client on the file.
class SqliteDocumentStore final : public QObject, public DocumentStore {
    Q_OBJECT
public:
    explicit SqliteDocumentStore(std::shared_ptr<LocalBackend> backend);
    ~SqliteDocumentStore() override;

    QCoro::Task<void> start(CloudOptions options) override;
    bool isStarted() const override;
    QString newId() override;
    QCoro::Task<DocSnapshot> get(QString path, Source source = Source::Default) override;
    QCoro::Task<QuerySnapshot> query(Query q) override;
    QCoro::Task<void> commit(Batch batch) override;
    QCoro::Task<Value> transaction(std::function<QCoro::Task<Value>(Transaction &)> fn) override;
    std::unique_ptr<Subscription> listen(Query q, std::function<void(const QuerySnapshot &)> onSnapshot,
                                         std::function<void(const CloudError &)> onError = {}) override;

    static constexpr int kMaxTransactionAttempts = 5;
    // Notifications one sender may add in a minute; the exam kinds reach a whole class at once.
    static constexpr int kNotificationsPerMinute = 30;
    static constexpr int kExamNotificationsPerMinute = 200;
    // How often live queries look for commits of other processes on the file.
    static constexpr int kForeignPollMs = 500;

    // A read with the version the document has (0: missing), checked against the rules.
    QCoro::Task<DocSnapshot> readChecked(ResourcePath path, qint64 *version);
    // A commit that first checks the versions read (path -> version); true: one changed, and
    // nothing was written. `sessionCheck` runs inside the commit's transaction; where it throws
    // SessionEnded, *refused is set and the commit runs as nobody's.
    QCoro::Task<bool> commitChecked(std::vector<Write> writes, std::map<QString, qint64> expected,
                                    std::function<void(DocumentEngine &)> sessionCheck = {}, bool *refused = nullptr);

    // With workers: live queries are evaluated only while `open` says so, at most `maxRunning`
    // at once, each in turn; one held back stays changed, and its next evaluation gives its
    // latest result. Call gateOpened when `open` may say yes again.
    void setEvaluationGate(std::function<bool()> open, int maxRunning);
    void gateOpened()
    {
        if (m_heldBack)
            scheduleEvaluation();
    }

    struct LiveQuery;

private:
    void markDirty(const QSet<QString> *collections, const std::vector<ChangedDoc> *changes = nullptr);
    void scheduleEvaluation();
    void evaluateLiveQueries();
    void evaluateOnWorker(const std::shared_ptr<LiveQuery> &live);
    // Hands a fresh result to the live query unless it is the one it delivered last.
    void deliver(LiveQuery &live, const QuerySnapshot &snap, const std::vector<qint64> &versions);
    void evaluationFailed(LiveQuery &live, const CloudError &e);
    void dropInactive();
    void pollForeignCommits();

    std::shared_ptr<LocalBackend> m_backend;
    std::vector<std::shared_ptr<LiveQuery>> m_live;
    bool m_evaluationScheduled = false;
    bool m_retryEvaluation = false;
    QTimer m_foreignPoll;
    qint64 m_dataVersion = -1;
    // Counts the changes of the signed-in user: a result read for an earlier one is not handed out.
    quint64 m_identity = 0;
    std::function<bool()> m_gate;
    int m_maxRunning = 0;
    int m_running = 0;       // evaluations on the workers
    bool m_heldBack = false;  // changed live queries wait for the gate
    size_t m_nextTurn = 0;   // where the next evaluation round starts
};

} // namespace veltaro::cloud::local
