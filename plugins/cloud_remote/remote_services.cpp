#include "plugins/cloud_remote/remote_services.h"

#include "plugins/cloud_remote/private_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>

#include <QCoro/QCoroTimer>

#include <chrono>
#include <nlohmann/json.hpp>

namespace veltaro::cloud::remote {

using wire::Json;

namespace {

constexpr auto kB64 = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

QuerySnapshot decodeSnapshot(const Json &docs)
{
    QuerySnapshot out;
    if (!docs.is_array())
        throw CloudError(CloudError::Code::Internal, QStringLiteral("The server gave a malformed answer"));
    out.docs.reserve(docs.size());
    for (const Json &d : docs)
        out.docs.push_back(wire::decodeDoc(d));
    return out;
}

Json encodeWrites(const std::vector<Write> &writes)
{
    Json out = Json::array();
    for (const Write &w : writes)
        out.push_back(wire::encodeWrite(w));
    return out;
}

class RemoteTransaction final : public Transaction {
public:
    explicit RemoteTransaction(RemoteDocumentStore &store) : m_store(store) {}

    QCoro::Task<DocSnapshot> get(const QString &path) override
    {
        if (!m_writes.empty())
            throw CloudError(CloudError::Code::InvalidArgument,
                             QStringLiteral("A transaction must read all documents before it writes"));
        qint64 version = 0;
        DocSnapshot snap = co_await m_store.versionedGet(path, &version);
        m_reads.emplace(snap.path, version);  // the first read counts
        co_return snap;
    }
    void stage(Write w) override { m_writes.push_back(std::move(w)); }

    std::vector<Write> m_writes;
    std::map<QString, qint64> m_reads;

private:
    RemoteDocumentStore &m_store;
};

} // namespace

// ---- document store ------------------------------------------------------------------

struct RemoteDocumentStore::LiveQuery {
    qint64 sub = 0;
    Query query;
    std::function<void(const QuerySnapshot &)> onSnapshot;
    std::function<void(const CloudError &)> onError;
    bool active = true;
    std::optional<std::string> last;  // the last delivered result, to skip repeats after a reconnect
};

namespace {

class RemoteSubscription final : public Subscription {
public:
    RemoteSubscription(std::weak_ptr<RemoteDocumentStore::LiveQuery> live, std::weak_ptr<RemoteConnection> connection)
        : m_live(std::move(live)), m_connection(std::move(connection))
    {
    }
    ~RemoteSubscription() override { cancel(); }
    void cancel() override
    {
        auto l = m_live.lock();
        if (!l || !l->active)
            return;
        l->active = false;
        if (auto c = m_connection.lock()) {
            c->removePushHandler(l->sub);
            c->send(QStringLiteral("unlisten"), Json{{"sub", l->sub}});
        }
    }

private:
    std::weak_ptr<RemoteDocumentStore::LiveQuery> m_live;
    std::weak_ptr<RemoteConnection> m_connection;
};

} // namespace

RemoteDocumentStore::RemoteDocumentStore(std::shared_ptr<RemoteConnection> connection) : m_connection(std::move(connection))
{
    connect(m_connection.get(), &RemoteConnection::linkUp, this, [this] {
        std::erase_if(m_live, [](const auto &l) { return !l->active; });
        for (const auto &l : m_live)
            subscribe(l);
    });
}

RemoteDocumentStore::~RemoteDocumentStore()
{
    for (const auto &l : m_live) {
        if (l->active) {
            l->active = false;
            m_connection->removePushHandler(l->sub);
            m_connection->send(QStringLiteral("unlisten"), Json{{"sub", l->sub}});
        }
    }
}

QCoro::Task<void> RemoteDocumentStore::start(CloudOptions)
{
    // Never waits for the server: an unreachable one must not hold up the start.
    m_connection->start();
    m_started = true;
    co_return;
}

QString RemoteDocumentStore::newId()
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString id(20, Qt::Uninitialized);
    for (QChar &c : id)
        c = QLatin1Char(alphabet[QRandomGenerator::system()->bounded(62)]);
    return id;
}

namespace {

// Answers are read outside the coroutines: g++ 12 cannot keep string-literal keys in a frame.
DocSnapshot readDocAnswer(const Json &ok, qint64 *version)
{
    if (!ok.is_object() || !ok.contains("doc"))
        throw CloudError(CloudError::Code::Internal, QStringLiteral("The server gave a malformed answer"));
    if (version)
        *version = wire::intField(ok, "v", 0);
    return wire::decodeDoc(ok.at("doc"));
}

QuerySnapshot readDocsAnswer(const Json &ok)
{
    return decodeSnapshot(ok.is_object() ? ok.value("docs", Json()) : Json());
}

bool readConflict(const Json &ok)
{
    return ok.is_object() && wire::boolField(ok, "conflict", false);
}

Json getArgs(const QString &path)
{
    return Json{{"path", wire::toStd(path)}};
}

Json queryArgs(const Query &q)
{
    return Json{{"query", wire::encodeQuery(q)}};
}

Json commitArgs(const std::vector<Write> &writes, const std::map<QString, qint64> &expected)
{
    Json args{{"writes", encodeWrites(writes)}};
    Json exp = Json::array();
    for (const auto &[path, v] : expected)
        exp.push_back(Json{{"path", wire::toStd(path)}, {"v", v}});
    args["expected"] = std::move(exp);
    return args;
}

Json credentialArgs(const QString &name, const QString &password)
{
    return Json{{"name", wire::toStd(name)}, {"password", wire::toStd(password)}};
}

Json callArgs(const QString &name, const QByteArray &body, const QString &token)
{
    return Json{{"name", wire::toStd(name)}, {"body", body.toStdString()}, {"token", wire::toStd(token)}};
}

std::pair<QString, qint64> readToken(const Json &ok)
{
    return {wire::stringField(ok, "token"), wire::intField(ok, "expiresIn", 0)};
}

Functions::Reply readReply(const Json &ok)
{
    return Functions::Reply{int(wire::intField(ok, "status")), ok.contains("body") ? wire::stringField(ok, "body").toUtf8() : QByteArray()};
}

} // namespace

QCoro::Task<DocSnapshot> RemoteDocumentStore::versionedGet(QString path, qint64 *version)
{
    Json args = getArgs(path);
    const Json ok = co_await m_connection->request(QStringLiteral("get"), std::move(args));
    co_return readDocAnswer(ok, version);
}

QCoro::Task<DocSnapshot> RemoteDocumentStore::get(QString path, Source)
{
    co_return co_await versionedGet(std::move(path), nullptr);
}

QCoro::Task<QuerySnapshot> RemoteDocumentStore::query(Query q)
{
    Json args = queryArgs(q);
    const Json ok = co_await m_connection->request(QStringLiteral("query"), std::move(args));
    co_return readDocsAnswer(ok);
}

QCoro::Task<bool> RemoteDocumentStore::commitExpecting(std::vector<Write> writes, std::map<QString, qint64> expected)
{
    Json args = commitArgs(writes, expected);
    const Json ok = co_await m_connection->request(QStringLiteral("commit"), std::move(args));
    co_return readConflict(ok);
}

QCoro::Task<void> RemoteDocumentStore::commit(Batch batch)
{
    if (batch.isEmpty())
        co_return;
    co_await commitExpecting(batch.writes(), {});
}

QCoro::Task<Value> RemoteDocumentStore::transaction(std::function<QCoro::Task<Value>(Transaction &)> fn)
{
    QPointer<RemoteDocumentStore> self(this);
    for (int attempt = 1; attempt <= kMaxTransactionAttempts; ++attempt) {
        RemoteTransaction tx(*this);
        Value result = co_await fn(tx);
        if (!self)
            throw CloudError(CloudError::Code::Unavailable, QStringLiteral("The cloud store was closed"));
        if (tx.m_writes.empty() && tx.m_reads.empty())
            co_return result;
        const bool conflict = co_await commitExpecting(std::move(tx.m_writes), std::move(tx.m_reads));
        if (!conflict)
            co_return result;
        co_await QCoro::sleepFor(std::chrono::milliseconds(QRandomGenerator::global()->bounded(2, 10 * attempt)));
        if (!self)
            throw CloudError(CloudError::Code::Unavailable, QStringLiteral("The cloud store was closed"));
    }
    throw CloudError(CloudError::Code::Aborted,
                     QStringLiteral("The transaction failed after %1 attempts: the documents it read kept changing")
                         .arg(kMaxTransactionAttempts));
}

void RemoteDocumentStore::subscribe(const std::shared_ptr<LiveQuery> &live)
{
    std::weak_ptr<LiveQuery> weak = live;
    QPointer<RemoteDocumentStore> self(this);
    m_connection->setPushHandler(live->sub, [weak, self](const Json &push) {
        auto l = weak.lock();
        if (!l || !l->active || !self)
            return;
        if (auto e = push.find("error"); e != push.end()) {
            l->active = false;
            self->m_connection->removePushHandler(l->sub);
            if (l->onError)
                l->onError(wire::decodeError(*e));
            return;
        }
        try {
            const Json &docs = push.at("docs");
            std::string text = docs.dump();
            if (l->last == text)
                return;
            QuerySnapshot snap = decodeSnapshot(docs);
            l->last = std::move(text);
            if (l->onSnapshot)
                l->onSnapshot(snap);
        } catch (const std::exception &) {
            qWarning("The classroom server sent a malformed live-query result");
        }
    });
    m_connection->send(QStringLiteral("listen"), Json{{"sub", live->sub}, {"query", wire::encodeQuery(live->query)}});
}

std::unique_ptr<Subscription> RemoteDocumentStore::listen(Query q, std::function<void(const QuerySnapshot &)> onSnapshot,
                                                          std::function<void(const CloudError &)> onError)
{
    auto live = std::make_shared<LiveQuery>();
    live->sub = m_connection->newSubscriptionId();
    live->query = std::move(q);
    live->onSnapshot = std::move(onSnapshot);
    live->onError = std::move(onError);
    std::erase_if(m_live, [](const auto &l) { return !l->active; });
    m_live.push_back(live);
    try {
        wire::encodeQuery(live->query);
    } catch (const CloudError &e) {
        live->active = false;
        QTimer::singleShot(0, this, [live, e] {
            if (live->onError)
                live->onError(e);
        });
        return std::make_unique<RemoteSubscription>(live, m_connection);
    }
    // Offline, the first snapshot comes once the link is up.
    subscribe(live);
    return std::make_unique<RemoteSubscription>(live, m_connection);
}

// ---- sign-in -------------------------------------------------------------------------

struct RemoteAuth::Listener {
    std::function<void(const std::optional<User> &)> fn;
    bool active = true;
};

namespace {

// The saved session: uid, profile name, secret, one per line (names base64, secret base64).
struct SavedSession {
    QString uid, name;
    QByteArray secret;
};

std::optional<SavedSession> parseSession(const std::optional<QByteArray> &content)
{
    if (!content)
        return std::nullopt;
    const QList<QByteArray> lines = content->split('\n');
    if (lines.size() < 3)
        return std::nullopt;
    SavedSession s{QString::fromLatin1(lines.at(0)), QString::fromUtf8(QByteArray::fromBase64(lines.at(1), kB64)),
                   QByteArray::fromBase64(lines.at(2), kB64)};
    if (s.uid.isEmpty() || s.secret.size() != 32)
        return std::nullopt;
    return s;
}

} // namespace

RemoteAuth::RemoteAuth(std::shared_ptr<RemoteConnection> connection) : m_connection(std::move(connection))
{
    QPointer<RemoteAuth> self(this);
    // Another app of the profile took this one's place: signed out here, and told why, so it
    // does not take a place back on its own (the user signs in again to).
    connect(m_connection.get(), &RemoteConnection::displaced, this, [this] {
        if (!m_user)
            return;
        forgetSession();
        ServerLinkStatus::instance().setSignedOutBecause(QLatin1String(kRefusalProfileShare));
    });
    m_connection->setGreeting(
        [self]() -> std::optional<Json> {
            if (!self || !self->m_user || self->m_secret.isEmpty())
                return std::nullopt;
            return Json{{"op", "resume"},
                        {"uid", wire::toStd(self->m_user->uid)},
                        {"session", self->m_secret.toBase64(kB64).toStdString()}};
        },
        [self](const Json *, const CloudError *error) {
            if (!self || !error)
                return true;
            // A session the server no longer knows (signed out elsewhere, expired) ends here too.
            if (error->code() == CloudError::Code::PermissionDenied) {
                self->forgetSession();
                return true;
            }
            // Anything else (its database busy or away) leaves the session standing, and a link
            // on which nobody is signed in would refuse every write of a user who still is.
            return false;
        });
}

void RemoteAuth::forgetSession()
{
    m_secret.fill('\0');
    m_secret.clear();
    if (!m_dataDir.isEmpty())
        QFile::remove(sessionPath());
    setUser(std::nullopt);
}

RemoteAuth::~RemoteAuth()
{
    for (auto &l : m_listeners)
        l->active = false;
    m_secret.fill('\0');
}

QString RemoteAuth::sessionFileName()
{
    return QStringLiteral("server_session");
}

QString RemoteAuth::sessionPath() const
{
    return QDir(m_dataDir).filePath(sessionFileName());
}

void RemoteAuth::post(const std::shared_ptr<Listener> &listener, const std::optional<User> &state)
{
    QTimer::singleShot(0, this, [weak = std::weak_ptr<Listener>(listener), state] {
        if (auto l = weak.lock(); l && l->active && l->fn)
            l->fn(state);
    });
}

void RemoteAuth::setUser(const std::optional<User> &user)
{
    const bool changed = !(user == m_user);
    m_user = user;
    m_cachedToken.clear();
    m_cachedTokenExpiry = 0;
    if (!changed)
        return;
    std::erase_if(m_listeners, [](const auto &l) { return !l->active; });
    for (const auto &l : m_listeners)
        post(l, m_user);
}

std::unique_ptr<Subscription> RemoteAuth::onStateChanged(std::function<void(const std::optional<User> &)> listener)
{
    auto l = std::make_shared<Listener>();
    l->fn = std::move(listener);
    m_listeners.push_back(l);
    if (m_started)
        post(l, m_user);
    return std::make_unique<ListenerSubscription<RemoteAuth::Listener>>(l);
}

QCoro::Task<void> RemoteAuth::start(CloudOptions options)
{
    if (!m_started) {
        m_dataDir = options.dataDir;
        if (!m_dataDir.isEmpty()) {
            QDir().mkpath(m_dataDir);
            if (auto saved = parseSession(readPrivateFile(sessionPath()))) {
                // Taken as signed in at once; the server confirms it on connecting.
                m_user = User{saved->uid, saved->name};
                m_secret = saved->secret;
            }
        }
        m_started = true;
        for (const auto &l : m_listeners)
            post(l, m_user);
    }
    m_connection->start();
    co_return;
}

User RemoteAuth::adoptSession(const Json &ok)
{
    const User user{wire::stringField(ok, "uid"), wire::stringField(ok, "name")};
    QByteArray secret = QByteArray::fromBase64(wire::stringField(ok, "session").toLatin1(), kB64);
    if (secret.size() != 32)
        throw CloudError(CloudError::Code::Internal, QStringLiteral("The server gave a malformed answer"));
    m_secret.fill('\0');
    m_secret = secret;
    if (!m_dataDir.isEmpty()) {
        QByteArray content = user.uid.toLatin1() + '\n' + user.displayName.toUtf8().toBase64(kB64) + '\n'
                           + secret.toBase64(kB64) + '\n';
        if (!writePrivateFile(sessionPath(), content))
            qWarning("The sign-in session could not be saved in %s", qPrintable(QDir::toNativeSeparators(m_dataDir)));
        content.fill('\0');
    }
    secret.fill('\0');
    ServerLinkStatus::instance().setSignedOutBecause({});
    setUser(user);
    return user;
}

QCoro::Task<User> RemoteAuth::signIn(Credential credential)
{
    if (credential.kind != Credential::Kind::Local)
        throw CloudError(CloudError::Code::Unavailable,
                         QStringLiteral("Google and Apple sign-in cannot be reached from this installation; use a profile"));
    Json args = credentialArgs(credential.login, credential.secret);
    credential.secret.fill(QLatin1Char(' '));
    QPointer<RemoteAuth> self(this);
    const Json ok = co_await m_connection->request(QStringLiteral("signIn"), std::move(args));
    if (!self)
        throw CloudError(CloudError::Code::Unavailable, QStringLiteral("The sign-in service was closed"));
    co_return adoptSession(ok);
}

QCoro::Task<User> RemoteAuth::createLocalProfile(QString profileName, QString password)
{
    Json args = credentialArgs(profileName, password);
    password.fill(QLatin1Char(' '));
    QPointer<RemoteAuth> self(this);
    const Json ok = co_await m_connection->request(QStringLiteral("createProfile"), std::move(args));
    if (!self)
        throw CloudError(CloudError::Code::Unavailable, QStringLiteral("The sign-in service was closed"));
    co_return adoptSession(ok);
}

QCoro::Task<QString> RemoteAuth::idToken(bool forceRefresh)
{
    if (!m_user)
        co_return QString();
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    if (!forceRefresh && !m_cachedToken.isEmpty() && m_cachedTokenExpiry - now > 300)
        co_return m_cachedToken;
    QPointer<RemoteAuth> self(this);
    Json args = Json::object();
    const Json ok = co_await m_connection->request(QStringLiteral("idToken"), std::move(args));
    if (!self)
        co_return QString();
    const auto [token, expiresIn] = readToken(ok);
    m_cachedToken = token;
    m_cachedTokenExpiry = now + expiresIn;
    co_return m_cachedToken;
}

QCoro::Task<void> RemoteAuth::signOut()
{
    QPointer<RemoteAuth> self(this);
    try {
        Json args = Json::object();
        co_await m_connection->request(QStringLiteral("signOut"), std::move(args));
    } catch (const CloudError &) {
        // Offline: the session is forgotten here; it expires on the server.
    }
    if (!self)
        co_return;
    forgetSession();
}

// ---- callable functions --------------------------------------------------------------

QCoro::Task<Functions::Reply> RemoteFunctions::call(QString name, QByteArray jsonBody, QString bearerToken)
{
    Json args = callArgs(name, jsonBody, bearerToken);
    const Json ok = co_await m_connection->request(QStringLiteral("call"), std::move(args));
    co_return readReply(ok);
}

} // namespace veltaro::cloud::remote
