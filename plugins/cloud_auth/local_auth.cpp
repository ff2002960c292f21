#include "plugins/cloud_auth/local_auth.h"

#include "engine/services/cloud_server.h"
#include "engine/services/password_hash_cost.h"
#include "plugins/cloud_remote/private_file.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QFile>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTimer>
#include <QPromise>
#include <QThread>
#include <QThreadPool>

#include <sodium.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace veltaro::cloud::local {

namespace {

constexpr char kTokenPrefix[] = "vlt1";

[[noreturn]] void fail(CloudError::Code code, const QString &message)
{
    throw CloudError(code, message);
}

QByteArray randomBytes(int n)
{
    QByteArray b(n, Qt::Uninitialized);
    randombytes_buf(b.data(), size_t(n));
    return b;
}

QByteArray sha256(const QByteArray &data)
{
    QByteArray out(crypto_hash_sha256_BYTES, Qt::Uninitialized);
    crypto_hash_sha256(reinterpret_cast<unsigned char *>(out.data()),
                       reinterpret_cast<const unsigned char *>(data.constData()), quint64(data.size()));
    return out;
}

QString newUid()
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString id(28, Qt::Uninitialized);
    for (QChar &c : id)
        c = QLatin1Char(alphabet[QRandomGenerator::system()->bounded(62)]);
    return id;
}

QString nameKey(const QString &name)
{
    return name.trimmed().toCaseFolded();
}

void wipe(QByteArray &secret)
{
    if (!secret.isEmpty())
        sodium_memzero(secret.data(), size_t(secret.size()));
    secret.clear();
}

// Argon2id is slow on purpose and takes 64 MiB a time. The hashes and checks of the whole
// process run on at most kPasswordThreads threads of their own (one per core it may use), so
// a class signing in at once takes no more memory than that many hashes and does not wait
// without end: one that waited kPasswordQueueWaitMs for its turn is turned away. The threads
// run at a lower priority, so the commits and reads on the same cores go first.
constexpr int kPasswordThreads = 4;
constexpr int kPasswordQueueWaitMs = 10000;

QThreadPool &passwordThreads()
{
    static QThreadPool *pool = [] {
        auto *p = new QThreadPool;
        p->setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 1, kPasswordThreads));
        p->setExpiryTimeout(30000);
        return p;
    }();
    return *pool;
}

QCoro::Task<void> onPasswordThread(std::function<void()> work)
{
    auto promise = std::make_shared<QPromise<void>>();
    auto late = std::make_shared<bool>(false);
    QFuture<void> done = promise->future();
    // The caller resumes from its own event loop, never before it has waited: whoever drops
    // the caller meanwhile (an app closed during the check) finds it still waiting.
    std::shared_ptr<QObject> home(new QObject, [](QObject *o) { o->deleteLater(); });
    QElapsedTimer queued;
    queued.start();
    promise->start();
    passwordThreads().start([work = std::move(work), promise, late, queued, home] {
#ifdef Q_OS_LINUX
        // Behind the requests of signed-in users on the same cores (for this thread only).
        thread_local const bool lowered = ::setpriority(PRIO_PROCESS, id_t(::syscall(SYS_gettid)), 5) == 0;
        Q_UNUSED(lowered);
#endif
        if (queued.elapsed() > kPasswordQueueWaitMs)
            *late = true;
        else
            work();
        QMetaObject::invokeMethod(home.get(), [promise] { promise->finish(); }, Qt::QueuedConnection);
    });
    co_await done;
    if (*late)
        throw CloudError(CloudError::Code::ResourceExhausted, QStringLiteral("Many sign-ins are under way; try again in a moment"),
                         QLatin1String(kRefusalBusy));
}

QCoro::Task<QByteArray> hashPassword(QByteArray password)
{
    auto result = std::make_shared<QByteArray>();
    const bool interactive = passwordHashCost() == PasswordHashCost::Interactive;
    const quint64 ops = interactive ? crypto_pwhash_OPSLIMIT_INTERACTIVE : crypto_pwhash_OPSLIMIT_MIN;
    const size_t memory = interactive ? crypto_pwhash_MEMLIMIT_INTERACTIVE : crypto_pwhash_MEMLIMIT_MIN;
    // Named, not a temporary: g++ 12 destroys temporaries of a co_await expression twice.
    std::function<void()> work = [password, result, ops, memory]() mutable {
        char out[crypto_pwhash_STRBYTES];
        if (crypto_pwhash_str_alg(out, password.constData(), quint64(password.size()), ops, memory,
                                  crypto_pwhash_ALG_ARGON2ID13)
            == 0)
            *result = QByteArray(out);
        wipe(password);
    };
    co_await onPasswordThread(std::move(work));
    wipe(password);
    if (result->isEmpty())
        fail(CloudError::Code::Internal, QStringLiteral("The password could not be protected (not enough memory)"));
    co_return *result;
}

QByteArray unknownProfileHash();

// An empty hash: the profile is unknown, checked against a hash nobody knows all the same.
QCoro::Task<bool> verifyPassword(QByteArray hash, QByteArray password)
{
    auto ok = std::make_shared<bool>(false);
    // Named, not a temporary: g++ 12 destroys temporaries of a co_await expression twice.
    std::function<void()> work = [hash, password, ok]() mutable {
        if (hash.isEmpty())
            hash = unknownProfileHash();
        *ok = crypto_pwhash_str_verify(hash.constData(), password.constData(), quint64(password.size())) == 0;
        wipe(password);
    };
    co_await onPasswordThread(std::move(work));
    co_return *ok;
}

// The key that signs ID tokens; empty while none was made.
QByteArray storedTokenKey(Database &db)
{
    if (auto k = db.meta(QStringLiteral("id_token_key")); k && k->size() == crypto_auth_hmacsha256_KEYBYTES)
        return *k;
    return {};
}

// The key that signs ID tokens, made once per database.
QByteArray tokenKey(Database &db)
{
    if (QByteArray k = storedTokenKey(db); !k.isEmpty())
        return k;
    Database::WriteTxn txn(db);
    std::optional<QByteArray> k = db.meta(QStringLiteral("id_token_key"));
    if (!k || k->size() != crypto_auth_hmacsha256_KEYBYTES) {
        k = randomBytes(crypto_auth_hmacsha256_KEYBYTES);
        db.setMeta(QStringLiteral("id_token_key"), *k);
    }
    txn.commit();
    return *k;
}

QByteArray mac(const QByteArray &key, const QByteArray &message)
{
    QByteArray out(crypto_auth_hmacsha256_BYTES, Qt::Uninitialized);
    crypto_auth_hmacsha256(reinterpret_cast<unsigned char *>(out.data()),
                           reinterpret_cast<const unsigned char *>(message.constData()), quint64(message.size()),
                           reinterpret_cast<const unsigned char *>(key.constData()));
    return out;
}

constexpr auto kB64 = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

// Sign-in failures by profile name, known or not, so the answers tell nothing about which
// names exist. Kept in the database: every client and every restart sees the same count.
// The first kFreeFailures cost nothing; after that each failure doubles the wait.
constexpr int kFreeFailures = 3;
constexpr qint64 kFirstDelayMs = 5000;
constexpr qint64 kMaxDelayMs = 10 * 60 * 1000;

// An Argon2id hash of random bytes no one knows, with the parameters of new profiles: an
// unknown name is checked against it so it costs the same time as a wrong password.
QByteArray unknownProfileHash()
{
    static const QByteArray interactive(
        "$argon2id$v=19$m=65536,t=2,p=1$l+ZjPEyMLl3ES9l+jfxw4Q$hHSAaSG5Lh7IKus4fIswoOfqAyYxLe7yE4cadhyy7sk");
    if (passwordHashCost() == PasswordHashCost::Interactive)
        return interactive;
    static const QByteArray minimal = [] {
        const QByteArray secret = randomBytes(32);
        char out[crypto_pwhash_STRBYTES] = {};
        if (crypto_pwhash_str_alg(out, secret.constData(), quint64(secret.size()), crypto_pwhash_OPSLIMIT_MIN,
                                  crypto_pwhash_MEMLIMIT_MIN, crypto_pwhash_ALG_ARGON2ID13)
            != 0)
            return QByteArray(interactive);
        return QByteArray(out);
    }();
    return minimal;
}

QString failureKey(const QString &nameKey)
{
    return QStringLiteral("signin_failures:") + nameKey;
}

qint64 delayAfter(int failures)
{
    if (failures < kFreeFailures)
        return 0;
    const int doublings = std::min(failures - kFreeFailures, 16);
    return std::min(kFirstDelayMs << doublings, kMaxDelayMs);
}

std::pair<int, qint64> readFailures(Database &db, const QString &nameKey)
{
    if (const std::optional<QByteArray> v = db.meta(failureKey(nameKey))) {
        const QList<QByteArray> parts = v->split(' ');
        if (parts.size() == 2)
            return {std::max(0, parts.at(0).toInt()), parts.at(1).toLongLong()};
    }
    return {0, 0};
}

void recordFailure(Database &db, const QString &nameKey, int failures)
{
    db.setMeta(failureKey(nameKey),
               QByteArray::number(failures) + ' ' + QByteArray::number(QDateTime::currentMSecsSinceEpoch()));
}

[[noreturn]] void failWaiting(qint64 waitMs)
{
    fail(CloudError::Code::ResourceExhausted,
         QStringLiteral("Too many failed sign-ins with this profile name; try again in %1 s").arg((waitMs + 999) / 1000));
}

// Attempts of this process whose password is being checked, by database and throttle key.
QHash<QString, int> &attemptsInFlight()
{
    static auto *attempts = new QHash<QString, int>;
    return *attempts;
}

QString flightKey(Database &db, const QString &key)
{
    return db.clientKey() + QLatin1Char('\n') + key;
}

// Checks of this process that have ended, so a count read while one ended is read again.
quint64 &checksEnded()
{
    static quint64 ended = 0;
    return ended;
}

struct InFlight {
    explicit InFlight(QString k) : key(std::move(k)) { ++attemptsInFlight()[key]; }
    ~InFlight()
    {
        ++checksEnded();
        if (--attemptsInFlight()[key] <= 0)
            attemptsInFlight().remove(key);
    }
    InFlight(const InFlight &) = delete;
    InFlight &operator=(const InFlight &) = delete;
    QString key;
};

constexpr int kInFlightWaitMs = 15000;

// Whether a password may be checked now. Checks still running count as failures that may yet
// come, so attempts side by side cannot share one free try; once the name waits, one check at
// a time after the wait. False: wait for the running checks (one of them may clear the count).
// Throws while the name has to wait.
bool mayCheckNow(std::pair<int, qint64> recorded, int running)
{
    const auto [failures, last] = recorded;
    if (failures + running < kFreeFailures)
        return true;
    if (running > 0)
        return false;
    const qint64 delay = delayAfter(failures);
    // A clock set back does not make the wait longer than it was.
    const qint64 wait = std::min(delay, last + delay - QDateTime::currentMSecsSinceEpoch());
    if (wait > 0)
        failWaiting(wait);
    return true;
}

// Waits for the turn of an attempt to have its password checked. Nothing is recorded before
// the check: an attempt that never gets its answer (the app killed, the machine asleep) costs
// nothing. The caller marks its check InFlight before it next suspends. The count is read on
// the backend's database workers, when it has them.
QCoro::Task<void> awaitCheckTurn(std::shared_ptr<LocalBackend> backend, QObject *context, QString key, QString flight)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const quint64 endedBefore = checksEnded();
        std::pair<int, qint64> recorded;
        DatabaseJob look = backend->onDatabase(
            context, [&recorded, &key](DocumentEngine &engine) { recorded = readFailures(engine.database(), key); },
            DatabaseWork::Read);
        co_await look;
        // A check that ended meanwhile may have recorded a failure the read did not see.
        if (checksEnded() != endedBefore)
            continue;
        if (mayCheckNow(recorded, attemptsInFlight().value(flight)))
            co_return;
        if (waited.elapsed() > kInFlightWaitMs)
            failWaiting(kFirstDelayMs);
        co_await QCoro::sleepFor(std::chrono::milliseconds(20));
    }
}

// A wrong password: one more failure, and the wait counts from now.
void recordFailedCheck(Database &db, const QString &nameKey)
{
    Database::WriteTxn txn(db);
    recordFailure(db, nameKey, readFailures(db, nameKey).first + 1);
    txn.commit();
}

void clearSignInFailures(Database &db, const QString &nameKey)
{
    Stmt del = db.prepare("DELETE FROM meta WHERE key = ?1");
    del.bind(1, failureKey(nameKey));
    del.run();
}
// Every app on the folder shares one session file. This watches it: its digest as this app
// last saw it (never the secret itself), and a poll that lets the sign-in follow a change.
class SessionFileFollower : public QObject {
public:
    static constexpr int kPollMs = 300;

    SessionFileFollower(QObject *owner, std::function<void(SessionFileFollower &)> poll) : QObject(owner)
    {
        setObjectName(name());
        m_timer.setInterval(kPollMs);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this, poll = std::move(poll)] { poll(*this); });
        m_timer.start();
    }

    static QString name() { return QStringLiteral("sessionFileFollower"); }
    static SessionFileFollower *of(QObject *owner)
    {
        return static_cast<SessionFileFollower *>(owner->findChild<QObject *>(name(), Qt::FindDirectChildrenOnly));
    }

    static std::optional<QByteArray> digestOf(const std::optional<QByteArray> &content)
    {
        return content ? std::optional<QByteArray>(sha256(*content)) : std::nullopt;
    }

    // What this app itself wrote or read: only the other apps' changes are followed.
    static void note(QObject *owner, const std::optional<QByteArray> &content)
    {
        if (SessionFileFollower *f = of(owner)) {
            f->digest = digestOf(content);
            f->unknownPolls = 0;
        }
    }

    std::optional<QByteArray> digest;
    int unknownPolls = 0;

private:
    QTimer m_timer;
};

} // namespace

struct LocalAuth::Listener {
    std::function<void(const std::optional<User> &)> fn;
    bool active = true;
};

LocalAuth::LocalAuth(std::shared_ptr<LocalBackend> backend, SessionKeeping keeping)
    : m_backend(std::move(backend)), m_keeping(keeping)
{
    if (sodium_init() < 0)
        qFatal("libsodium could not be initialised");
}

LocalAuth::~LocalAuth()
{
    wipe(m_sessionSecret);
    for (auto &l : m_listeners)
        l->active = false;
}

QString LocalAuth::sessionFileName()
{
    return QStringLiteral("cloud_session");
}

QString LocalAuth::sessionPath() const
{
    return QDir(m_backend->dataDir()).filePath(sessionFileName());
}

void LocalAuth::post(const std::shared_ptr<Listener> &listener, const std::optional<User> &state)
{
    // Queued, so a listener never runs inside the call that changed the state.
    QTimer::singleShot(0, this, [weak = std::weak_ptr<Listener>(listener), state] {
        if (auto l = weak.lock(); l && l->active && l->fn)
            l->fn(state);
    });
}

void LocalAuth::setUser(const std::optional<User> &user)
{
    const bool changed = !(user == m_user);
    m_user = user;
    m_cachedToken.clear();
    m_cachedTokenExpiry = 0;
    m_backend->setUid(user ? std::optional<QString>(user->uid) : std::nullopt);
    if (!changed && user)
        return;
    std::erase_if(m_listeners, [](const std::shared_ptr<Listener> &l) { return !l->active; });
    for (const auto &l : m_listeners)
        post(l, m_user);
}

std::unique_ptr<Subscription> LocalAuth::onStateChanged(std::function<void(const std::optional<User> &)> listener)
{
    auto l = std::make_shared<Listener>();
    l->fn = std::move(listener);
    m_listeners.push_back(l);
    if (m_started)
        post(l, m_user);
    return std::make_unique<ListenerSubscription<LocalAuth::Listener>>(l);
}

QCoro::Task<void> LocalAuth::start(CloudOptions options)
{
    const bool first = !m_started;
    if (m_keeping == SessionKeeping::Caller) {
        m_backend->open(options.dataDir);
        if (first) {
            m_started = true;
            for (const auto &l : m_listeners)
                post(l, m_user);
        }
        co_return;
    }
    try {
        m_backend->open(options.dataDir);
        restoreSession();
    } catch (...) {
        // Listeners waiting for the first state hear "signed out" rather than nothing.
        if (first) {
            m_started = true;
            for (const auto &l : m_listeners)
                post(l, std::nullopt);
        }
        throw;
    }
    if (first) {
        m_started = true;
        for (const auto &l : m_listeners)
            post(l, m_user);
    }
    if (!SessionFileFollower::of(this)) {
        // A sign-in or sign-out made by another app on the folder: this one follows it, so
        // each window acts as the user it shows.
        auto *follower = new SessionFileFollower(this, [this](SessionFileFollower &f) {
            if (!m_backend->isOpen() || m_backend->dataDir().isEmpty())
                return;
            std::optional<QByteArray> content = readPrivateFile(sessionPath());
            const std::optional<QByteArray> digest = SessionFileFollower::digestOf(content);
            if (digest == f.digest) {
                if (content)
                    wipe(*content);
                return;
            }
            if (!content) {
                SessionFileFollower::note(this, std::nullopt);
                m_sessionTokenHash.clear();
                if (m_user)
                    setUser(std::nullopt);
                return;
            }
            const QList<QByteArray> lines = content->split('\n');
            const QString uid = lines.size() >= 2 ? QString::fromLatin1(lines.at(0)) : QString();
            QByteArray token = lines.size() >= 2 ? QByteArray::fromBase64(lines.at(1), kB64) : QByteArray();
            wipe(*content);
            std::optional<User> user;
            QByteArray hash;
            try {
                if (!uid.isEmpty() && token.size() == 32) {
                    hash = sha256(token);
                    Stmt st = m_backend->database().prepare("SELECT p.uid, p.name FROM auth_sessions s JOIN auth_profiles p "
                                                            "ON p.uid = s.uid WHERE s.token_hash = ?1");
                    st.bind(1, hash);
                    if (st.step() && st.text(0) == uid)
                        user = User{st.text(0), st.text(1)};
                }
            } catch (const CloudError &) {
                // A busy database: the next poll tries again.
            }
            wipe(token);
            if (!user) {
                // The other app may be between storing its session and replacing the file; a
                // file that stays unknown means its session has ended.
                if (++f.unknownPolls < 3)
                    return;
                f.digest = digest;
                f.unknownPolls = 0;
                m_sessionTokenHash.clear();
                if (m_user)
                    setUser(std::nullopt);
                return;
            }
            f.digest = digest;
            f.unknownPolls = 0;
            m_sessionTokenHash = hash;
            setUser(user);
        });
        follower->digest = SessionFileFollower::digestOf(readPrivateFile(sessionPath()));
    }
    co_return;
}

void LocalAuth::restoreSession()
{
    m_user.reset();
    m_sessionTokenHash.clear();
    m_backend->setUid(std::nullopt);
    const std::optional<QByteArray> content = readPrivateFile(sessionPath());
    SessionFileFollower::note(this, content);
    if (!content)
        return;
    const QList<QByteArray> lines = content->split('\n');
    const QString uid = lines.size() >= 2 ? QString::fromLatin1(lines.at(0)) : QString();
    const QByteArray token = lines.size() >= 2 ? QByteArray::fromBase64(lines.at(1), kB64) : QByteArray();
    Database &db = m_backend->database();
    if (!uid.isEmpty() && token.size() == 32) {
        const QByteArray hash = sha256(token);
        Stmt s = db.prepare("SELECT p.uid, p.name FROM auth_sessions s JOIN auth_profiles p ON p.uid = s.uid "
                            "WHERE s.token_hash = ?1");
        s.bind(1, hash);
        if (s.step() && s.text(0) == uid) {
            m_user = User{s.text(0), s.text(1)};
            m_sessionTokenHash = hash;
            m_backend->setUid(uid);
            return;
        }
    }
    // A session that no longer exists (signed out elsewhere, profile gone) is dropped.
    QFile::remove(sessionPath());
    SessionFileFollower::note(this, std::nullopt);
}

namespace {

// A new session of the user in place of the one the client had (`replaced`, may be empty).
void storeSession(Database &db, const QByteArray &replaced, const QByteArray &hash, const QString &uid)
{
    Database::WriteTxn txn(db);
    if (!replaced.isEmpty()) {
        Stmt del = db.prepare("DELETE FROM auth_sessions WHERE token_hash = ?1");
        del.bind(1, replaced);
        del.run();
    }
    Stmt ins = db.prepare("INSERT INTO auth_sessions(token_hash, uid, created) VALUES(?1, ?2, ?3)");
    ins.bind(1, hash).bind(2, uid).bind(3, QDateTime::currentSecsSinceEpoch());
    ins.run();
    txn.commit();
}

bool nameTaken(Database &db, const QString &nameKey)
{
    Stmt s = db.prepare("SELECT 1 FROM auth_profiles WHERE name_key = ?1");
    s.bind(1, nameKey);
    return s.step();
}

} // namespace

User LocalAuth::keepSession(const User &user, QByteArray token, const QByteArray &hash)
{
    if (m_keeping == SessionKeeping::Caller) {
        wipe(m_sessionSecret);
        m_sessionSecret = token;
        wipe(token);
        m_sessionTokenHash = hash;
        setUser(user);
        return user;
    }
    QByteArray content = user.uid.toLatin1() + '\n' + token.toBase64(kB64) + '\n';
    const bool saved = writePrivateFile(sessionPath(), content);
    // Unsaved, whatever the file still holds is not followed either.
    SessionFileFollower::note(this, saved ? std::optional<QByteArray>(content) : readPrivateFile(sessionPath()));
    wipe(content);
    wipe(token);
    m_sessionTokenHash = hash;
    setUser(user);
    // The sign-in holds for this run all the same; only the next start will not restore it.
    if (!saved)
        qWarning("The sign-in session could not be saved in %s", qPrintable(QDir::toNativeSeparators(m_backend->dataDir())));
    return user;
}

QCoro::Task<User> LocalAuth::signIn(Credential credential)
{
    if (credential.kind != Credential::Kind::Local)
        fail(CloudError::Code::Unavailable,
             QStringLiteral("Google and Apple sign-in cannot be reached from this installation; use a local profile"));
    const QString name = nameKey(credential.login);
    if (name.isEmpty())
        fail(CloudError::Code::InvalidArgument, QStringLiteral("Enter a profile name"));
    const QString key = throttleKey(name);
    const QString flightName = flightKey(m_backend->database(), key);
    QPointer<LocalAuth> self(this);
    co_await awaitCheckTurn(m_backend, this, key, flightName);
    if (!self)
        fail(CloudError::Code::Unavailable, QStringLiteral("The sign-in service was closed"));
    const InFlight flight(flightName);
    std::optional<User> user;
    QByteArray hash;
    DatabaseJob find = m_backend->onDatabase(
        this,
        [&name, &user, &hash](DocumentEngine &engine) {
            Stmt s = engine.database().prepare("SELECT uid, name, password_hash FROM auth_profiles WHERE name_key = ?1");
            s.bind(1, name);
            if (s.step()) {
                user = User{s.text(0), s.text(1)};
                hash = s.blob(2);
            }
        },
        DatabaseWork::Read);
    co_await find;
    QByteArray password = credential.secret.toUtf8();
    credential.secret.fill(QLatin1Char(' '));
    const bool ok = co_await verifyPassword(hash, std::move(password)) && user;
    if (!self)
        fail(CloudError::Code::Unavailable, QStringLiteral("The sign-in service was closed"));
    QByteArray token = randomBytes(32);
    const QByteArray tokenHash = sha256(token);
    const QByteArray replaced = m_sessionTokenHash;
    DatabaseJob record = m_backend->onDatabase(this, [&](DocumentEngine &engine) {
        Database &db = engine.database();
        if (!ok) {
            recordFailedCheck(db, key);
            return;
        }
        clearSignInFailures(db, key);
        storeSession(db, replaced, tokenHash, user->uid);
    });
    co_await record;
    if (!ok)
        fail(CloudError::Code::PermissionDenied, QStringLiteral("The profile name or the password is wrong"));
    co_return keepSession(*user, std::move(token), tokenHash);
}

QCoro::Task<User> LocalAuth::createLocalProfile(QString profileName, QString password)
{
    const QString name = profileName.trimmed();
    if (name.isEmpty() || name.size() > kMaxProfileNameLength)
        fail(CloudError::Code::InvalidArgument,
             QStringLiteral("A profile name has 1 to %1 characters").arg(kMaxProfileNameLength));
    for (QChar c : name) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            fail(CloudError::Code::InvalidArgument, QStringLiteral("A profile name cannot hold control characters"));
    }
    if (password.size() < kMinPasswordLength)
        fail(CloudError::Code::InvalidArgument,
             QStringLiteral("A password has at least %1 characters").arg(kMinPasswordLength));
    QByteArray secret = password.toUtf8();
    password.fill(QLatin1Char(' '));
    if (secret.size() > 4096) {
        wipe(secret);
        fail(CloudError::Code::InvalidArgument, QStringLiteral("The password is too long"));
    }
    const QString key = nameKey(name);
    bool taken = false;
    DatabaseJob look = m_backend->onDatabase(
        this, [&key, &taken](DocumentEngine &engine) { taken = nameTaken(engine.database(), key); }, DatabaseWork::Read);
    co_await look;
    if (taken) {
        wipe(secret);
        fail(CloudError::Code::AlreadyExists, QStringLiteral("A local profile with this name already exists"));
    }
    QPointer<LocalAuth> self(this);
    const QByteArray hash = co_await hashPassword(std::move(secret));
    if (!self)
        fail(CloudError::Code::Unavailable, QStringLiteral("The sign-in service was closed"));
    const User user{newUid(), name};
    const QString throttle = throttleKey(key);
    QByteArray token = randomBytes(32);
    const QByteArray tokenHash = sha256(token);
    const QByteArray replaced = m_sessionTokenHash;
    DatabaseJob store = m_backend->onDatabase(this, [&](DocumentEngine &engine) {
        Database &db = engine.database();
        {
            Database::WriteTxn txn(db);
            // Another client may have taken the name while the hash was computed.
            if (nameTaken(db, key))
                fail(CloudError::Code::AlreadyExists, QStringLiteral("A local profile with this name already exists"));
            Stmt ins = db.prepare(
                "INSERT INTO auth_profiles(uid, name, name_key, password_hash, created) VALUES(?1, ?2, ?3, ?4, ?5)");
            ins.bind(1, user.uid).bind(2, name).bind(3, key).bind(4, hash).bind(5, QDateTime::currentSecsSinceEpoch());
            ins.run();
            txn.commit();
        }
        // Guesses made before the name existed are no failures of this profile.
        clearSignInFailures(db, throttle);
        storeSession(db, replaced, tokenHash, user.uid);
    });
    co_await store;
    co_return keepSession(user, std::move(token), tokenHash);
}

QCoro::Task<QString> LocalAuth::idToken(bool forceRefresh)
{
    if (!m_user)
        co_return QString();
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // A cached token is handed out while it has at least five minutes left.
    if (!forceRefresh && !m_cachedToken.isEmpty() && m_cachedTokenExpiry - now > 300)
        co_return m_cachedToken;
    const qint64 expiry = now + kTokenLifetimeSecs;
    // Bound to the session, so a sign-out ends its tokens at once.
    const QByteArray payload = m_user->uid.toLatin1() + '|' + QByteArray::number(now) + '|' + QByteArray::number(expiry)
                             + '|' + m_sessionTokenHash.toBase64(kB64);
    const QByteArray body = QByteArray(kTokenPrefix) + '.' + payload.toBase64(kB64);
    QByteArray key;
    DatabaseJob look = m_backend->onDatabase(
        this, [&key](DocumentEngine &engine) { key = storedTokenKey(engine.database()); }, DatabaseWork::Read);
    co_await look;
    if (key.isEmpty()) {
        DatabaseJob make = m_backend->onDatabase(this, [&key](DocumentEngine &engine) { key = tokenKey(engine.database()); });
        co_await make;
    }
    m_cachedToken = QString::fromLatin1(body + '.' + mac(key, body).toBase64(kB64));
    m_cachedTokenExpiry = expiry;
    co_return m_cachedToken;
}

std::optional<QString> LocalAuth::verifyIdToken(Database &db, const QString &token)
{
    const QList<QByteArray> parts = token.toLatin1().split('.');
    if (parts.size() != 3 || parts.at(0) != kTokenPrefix)
        return std::nullopt;
    const QByteArray body = parts.at(0) + '.' + parts.at(1);
    const QByteArray given = QByteArray::fromBase64(parts.at(2), kB64);
    if (given.size() != crypto_auth_hmacsha256_BYTES)
        return std::nullopt;
    // Read only: no token was signed before the key was made.
    const QByteArray key = storedTokenKey(db);
    if (key.isEmpty())
        return std::nullopt;
    if (crypto_auth_hmacsha256_verify(reinterpret_cast<const unsigned char *>(given.constData()),
                                      reinterpret_cast<const unsigned char *>(body.constData()), quint64(body.size()),
                                      reinterpret_cast<const unsigned char *>(key.constData()))
        != 0)
        return std::nullopt;
    const QList<QByteArray> fields = QByteArray::fromBase64(parts.at(1), kB64).split('|');
    if (fields.size() != 4 || fields.at(2).toLongLong() <= QDateTime::currentSecsSinceEpoch())
        return std::nullopt;
    const QString uid = QString::fromLatin1(fields.at(0));
    Stmt s = db.prepare("SELECT 1 FROM auth_sessions s JOIN auth_profiles p ON p.uid = s.uid "
                        "WHERE s.token_hash = ?1 AND s.uid = ?2");
    s.bind(1, QByteArray::fromBase64(fields.at(3), kB64)).bind(2, uid);
    if (!s.step())
        return std::nullopt;
    return uid;
}

QString LocalAuth::throttleKey(const QString &nameKey) const
{
    return m_clientAddress.isEmpty() ? nameKey : nameKey + QLatin1Char('@') + m_clientAddress;
}

QCoro::Task<bool> LocalAuth::resumeSession(QString uid, QByteArray secret)
{
    if (uid.isEmpty() || secret.size() != 32)
        co_return false;
    const QByteArray hash = sha256(secret);
    std::optional<User> user;
    qint64 created = 0;
    DatabaseJob look = m_backend->onDatabase(
        this,
        [&hash, &user, &created](DocumentEngine &engine) {
            Stmt s = engine.database().prepare("SELECT p.uid, p.name, s.created FROM auth_sessions s JOIN auth_profiles p "
                                               "ON p.uid = s.uid WHERE s.token_hash = ?1");
            s.bind(1, hash);
            if (s.step()) {
                user = User{s.text(0), s.text(1)};
                created = s.int64(2);
            }
        },
        DatabaseWork::Read);
    co_await look;
    if (!user || user->uid != uid)
        co_return false;
    if (created + kSessionLifetimeSecs <= QDateTime::currentSecsSinceEpoch()) {
        DatabaseJob drop = m_backend->onDatabase(this, [&hash](DocumentEngine &engine) {
            Stmt del = engine.database().prepare("DELETE FROM auth_sessions WHERE token_hash = ?1");
            del.bind(1, hash);
            del.run();
        });
        co_await drop;
        co_return false;
    }
    wipe(m_sessionSecret);
    m_sessionSecret = secret;
    m_sessionTokenHash = hash;
    setUser(*user);
    co_return true;
}

namespace {

bool sessionOpen(Database &db, const QByteArray &tokenHash)
{
    if (tokenHash.isEmpty())
        return false;
    Stmt s = db.prepare("SELECT created FROM auth_sessions WHERE token_hash = ?1");
    s.bind(1, tokenHash);
    return s.step() && s.int64(0) + LocalAuth::kSessionLifetimeSecs > QDateTime::currentSecsSinceEpoch();
}

} // namespace

bool LocalAuth::checkSession()
{
    if (!m_user)
        return true;
    if (sessionOpen(m_backend->database(), m_sessionTokenHash))
        return true;
    endSessionHere();
    return false;
}

QCoro::Task<bool> LocalAuth::checkSessionOnWorkers()
{
    if (!m_backend->workers() || !m_user)
        co_return checkSession();
    const QByteArray hash = m_sessionTokenHash;
    bool open = false;
    DatabaseJob look = m_backend->onDatabase(
        this, [&hash, &open](DocumentEngine &engine) { open = sessionOpen(engine.database(), hash); }, DatabaseWork::Check);
    co_await look;
    co_return takeSessionCheck(hash, open);
}

std::function<void(DocumentEngine &)> LocalAuth::sessionCheckForJob() const
{
    if (!m_backend->workers() || !m_user)
        return {};
    return [hash = m_sessionTokenHash](DocumentEngine &engine) {
        // The lifetime as in sessionOpen, in the statement: it must give a row while the session is open.
        Stmt s = engine.database().prepare("SELECT 1 FROM auth_sessions WHERE token_hash = ?1 AND created > ?2");
        s.bind(1, hash);
        s.bind(2, QDateTime::currentSecsSinceEpoch() - LocalAuth::kSessionLifetimeSecs);
        s.require([] { throw SessionEnded{}; });
    };
}

bool LocalAuth::takeSessionCheck(const QByteArray &hash, bool open)
{
    if (hash != m_sessionTokenHash)
        return bool(m_user);  // signed in or out meanwhile: that stands
    if (!open)
        endSessionHere();
    return open;
}

void LocalAuth::endSessionHere()
{
    m_sessionTokenHash.clear();
    wipe(m_sessionSecret);
    setUser(std::nullopt);
}

QCoro::Task<void> LocalAuth::signOut()
{
    if (!m_sessionTokenHash.isEmpty() && m_backend->isOpen()) {
        const QByteArray hash = m_sessionTokenHash;
        DatabaseJob drop = m_backend->onDatabase(this, [&hash](DocumentEngine &engine) {
            Stmt del = engine.database().prepare("DELETE FROM auth_sessions WHERE token_hash = ?1");
            del.bind(1, hash);
            del.run();
        });
        co_await drop;
    }
    m_sessionTokenHash.clear();
    wipe(m_sessionSecret);
    if (m_keeping == SessionKeeping::Caller) {
        if (m_user)
            setUser(std::nullopt);
        co_return;
    }
    if (!m_backend->dataDir().isEmpty())
        QFile::remove(sessionPath());
    SessionFileFollower::note(this, std::nullopt);
    if (m_user)
        setUser(std::nullopt);
    co_return;
}

} // namespace veltaro::cloud::local
