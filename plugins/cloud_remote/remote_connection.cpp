/*
 * Keeps one WebSocket link to the classroom server and lets coroutines send requests over it. A
 * link comes up in steps: open() connects and checks the pinned certificate, onConnected() sends
 * the greeting if there is one, and becomeReady() lets requests through. A request waits under its
 * id until onMessage() finds the answer, the timer finds it too late, or the link is lost. Losses
 * end in onDisconnected(), which fails whatever waits and plans the next try. The coroutines
 * resume through Qt signals, so lists are emptied before their waiters are told.
 */
#include "plugins/cloud_remote/remote_connection.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QPointer>
#include <QRandomGenerator>
#include <QSslConfiguration>
#include <QSslError>
#include <QWebSocket>

#include <QCoro/QCoroSignal>
#include <nlohmann/json.hpp>

namespace veltaro::cloud::remote {

namespace {

CloudError unreachable()
{
    return CloudError(CloudError::Code::Unavailable, QStringLiteral("The classroom server cannot be reached"));
}

QByteArray digestOf(const QSslCertificate &cert)
{
    return cert.isNull() ? QByteArray() : cert.digest(QCryptographicHash::Sha256);
}

} // namespace

// One waiting coroutine, either for an answer or for the link. The result has to be set before
// finish(), as the resumed coroutine reads it. A request ends with `ok` or `error`; for a link
// waiter no error means the link is up.
struct RemoteConnection::Pending : QObject {
    Q_OBJECT
public:
    qint64 deadline = 0;
    std::optional<wire::Json> ok;
    std::optional<CloudError> error;
    void finish() { Q_EMIT finished(); }
Q_SIGNALS:
    void finished();
};

RemoteConnection::RemoteConnection(ServerAddress address) : m_address(std::move(address))
{
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &RemoteConnection::open);
    // Deadlines are looked at four times a second, so a timeout can come about 250 ms late.
    m_timeouts.setInterval(250);
    connect(&m_timeouts, &QTimer::timeout, this, [this] {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        for (auto it = m_pending.begin(); it != m_pending.end();) {
            if (it.value()->deadline <= now) {
                auto p = it.value();
                it = m_pending.erase(it);
                p->error = CloudError(CloudError::Code::DeadlineExceeded, QStringLiteral("The classroom server did not answer in time"));
                p->finish();
            } else {
                ++it;
            }
        }
        // Expired waiters are gathered first and told afterwards: a resumed coroutine may ask
        // again and add to m_linkWaiters, which must not happen while erase_if walks through it.
        std::vector<std::shared_ptr<Pending>> expired;
        std::erase_if(m_linkWaiters, [&](const std::shared_ptr<Pending> &w) {
            if (w->deadline > now)
                return false;
            expired.push_back(w);
            return true;
        });
        for (const auto &w : expired) {
            w->error = offline();
            w->finish();
        }
        // m_connecting stays set until the greeting is answered. The greeting is not in m_pending,
        // so this deadline is the one that ends the wait for a server that never answers it.
        if (m_connecting && m_connectDeadline <= now) {
            // A server that takes the TCP connection but never completes the handshakes.
            qWarning("The classroom server at %s did not complete the connection in time", qPrintable(m_address.url.toString()));
            dropLink();
        } else if (m_socket && m_socket->state() == QAbstractSocket::ConnectedState) {
            // A ping goes out only after a silence, and m_pingSent is 0 while none is outstanding.
            // Whatever arrives next resets it through heard(), so the link is dropped only if
            // nothing at all came since the ping.
            if (m_pingSent == 0 && now - m_lastHeard >= kPingAfterMs) {
                m_pingSent = now;
                m_socket->ping();
            } else if (m_pingSent != 0 && now - m_pingSent >= kPongTimeoutMs) {
                qWarning("The classroom server at %s stopped answering; connecting again", qPrintable(m_address.url.toString()));
                dropLink();
            }
        }
        if (m_pending.isEmpty() && m_linkWaiters.empty() && !m_connecting && !m_ready)
            m_timeouts.stop();
    });
}

void RemoteConnection::heard()
{
    m_lastHeard = QDateTime::currentMSecsSinceEpoch();
    m_pingSent = 0;
}

// The signals are cut before abort(), so the clean-up runs exactly once, through the direct call,
// and does not depend on the socket reporting the end. Needs an existing socket.
void RemoteConnection::dropLink()
{
    m_socket->disconnect(this);
    m_socket->abort();
    onDisconnected();
}

void RemoteConnection::startTimeouts()
{
    if (!m_timeouts.isActive())
        m_timeouts.start();
}

// The socket is silenced first, so none of its signals reaches an object being destroyed. Waiting
// coroutines get an error instead of hanging for good.
RemoteConnection::~RemoteConnection()
{
    m_ready = false;
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
    }
    failAll(CloudError(CloudError::Code::Unavailable, QStringLiteral("The cloud client was closed")));
    settleLinkWaiters(CloudError(CloudError::Code::Unavailable, QStringLiteral("The cloud client was closed")));
}

// Worked out once, at the first call, and shared from then on. An unreadable configuration is
// logged and gives null just like a missing one, and that result is kept too.
std::shared_ptr<RemoteConnection> RemoteConnection::configured()
{
    static std::shared_ptr<RemoteConnection> instance = []() -> std::shared_ptr<RemoteConnection> {
        try {
            if (auto address = ServerAddress::configured(ServerAddress::defaultConfigDir()))
                return std::make_shared<RemoteConnection>(*address);
        } catch (const CloudError &e) {
            qWarning("The classroom server is not used: %s", qPrintable(e.message()));
        }
        return nullptr;
    }();
    return instance;
}

// The most telling reason wins: a wrong certificate, then the refusal the server gave, then the
// plain statement that it cannot be reached.
CloudError RemoteConnection::offline() const
{
    if (m_certificateMismatch)
        return CloudError(CloudError::Code::Unavailable,
                          QStringLiteral("%1 (%2)").arg(QLatin1String(kCertificateMismatch), m_address.url.toString()));
    if (m_refusal)
        return *m_refusal;
    return unreachable();
}

void RemoteConnection::start()
{
    if (m_started)
        return;
    m_started = true;
    open();
}

void RemoteConnection::open()
{
    // Without the disconnect(), aborting the old socket could run onDisconnected() in the middle
    // of the new try. Its deletion is left to the event loop.
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket.release()->deleteLater();
    }
    m_socket = std::make_unique<QWebSocket>();
    m_socket->setMaxAllowedIncomingMessageSize(quint64(wire::kMaxMessageBytes) * 2);
    QWebSocket *s = m_socket.get();
    // The certificate is self-signed: trust comes from the pinned fingerprint alone. With no
    // certificate authority configured every certificate raises errors, and they name the
    // certificate the server showed; they are ignored exactly when it is the pinned one.
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setCaCertificates({});
    ssl.setEllipticCurves(wire::keyExchangeGroups());
    s->setSslConfiguration(ssl);
    // Each connection has to show the pinned certificate anew; a match on an earlier link does not
    // count.
    m_pinVerified = false;
    connect(s, &QWebSocket::sslErrors, this, [this, s](const QList<QSslError> &errors) {
        // Errors that name no certificate are passed over, a single foreign certificate ends the
        // check, and at least one has to match. Returning without ignoreSslErrors() lets the
        // handshake fail.
        bool pinned = false;
        for (const QSslError &e : errors) {
            const QByteArray seen = digestOf(e.certificate());
            if (seen.isEmpty())
                continue;
            if (seen != m_address.fingerprint) {
                if (!m_certificateMismatch)
                    qWarning("The classroom server at %s shows the certificate %s, not the pinned %s",
                             qPrintable(m_address.url.toString()), qPrintable(fingerprintText(seen)),
                             qPrintable(fingerprintText(m_address.fingerprint)));
                m_certificateMismatch = true;
                ServerLinkStatus::instance().setCertificateMismatch(m_address.url.toString());
                return;
            }
            pinned = true;
        }
        if (!pinned)
            return;
        m_pinVerified = true;
        m_certificateMismatch = false;
        ServerLinkStatus::instance().setCertificateMismatch({});
        s->ignoreSslErrors(errors);
    });
    connect(s, &QWebSocket::connected, this, &RemoteConnection::onConnected);
    connect(s, &QWebSocket::disconnected, this, &RemoteConnection::onDisconnected);
    connect(s, &QWebSocket::textMessageReceived, this, &RemoteConnection::onMessage);
    // Any frame shows the server alive, the parts of a long answer too.
    connect(s, &QWebSocket::textFrameReceived, this, &RemoteConnection::heard);
    connect(s, &QWebSocket::binaryFrameReceived, this, &RemoteConnection::heard);
    connect(s, &QWebSocket::pong, this, &RemoteConnection::heard);
    m_connecting = true;
    m_connectDeadline = QDateTime::currentMSecsSinceEpoch() + kConnectTimeoutMs;
    startTimeouts();
    s->open(m_address.url);
}

void RemoteConnection::onConnected()
{
    // Nothing, not even the greeting, is sent on a link whose certificate was not matched. This
    // also covers a link on which the handler for certificate errors never ran.
    if (!m_pinVerified) {
        if (!m_certificateMismatch)
            qWarning("The classroom server at %s showed no certificate to check", qPrintable(m_address.url.toString()));
        m_socket->abort();
        return;
    }
    heard();
    m_greetingId = -1;
    if (m_greeting) {
        if (std::optional<wire::Json> g = m_greeting()) {
            const QString op = wire::toQString((*g)["op"]);
            g->erase("op");
            // Requests wait for its answer: they act for the user it names.
            m_greetingId = post(op, std::move(*g));
            return;
        }
    }
    becomeReady();
}

// The state is set before the waiters are told, because a resumed request sends its message
// straight away.
void RemoteConnection::becomeReady()
{
    m_refusal.reset();
    m_ready = true;
    m_connecting = false;
    // The next loss of the link is retried from the shortest pause again.
    m_retryMs = kFirstRetryMs;
    startTimeouts();
    settleLinkWaiters(std::nullopt);
    Q_EMIT linkUp();
}

// Without an error the waiters learn that the link is up. The list is moved out first, since a
// resumed coroutine may queue itself again.
void RemoteConnection::settleLinkWaiters(const std::optional<CloudError> &e)
{
    const auto waiters = std::exchange(m_linkWaiters, {});
    for (const auto &w : waiters) {
        w->error = e;
        w->finish();
    }
}

void RemoteConnection::onDisconnected()
{
    // A server that is full, or a session ended elsewhere, says why.
    const bool signInLate = m_socket && m_socket->closeCode() == wire::kCloseSignInLate;
    if (m_socket && !m_socket->closeReason().isEmpty() && !signInLate)
        qInfo("The classroom server closed the link: %s", qPrintable(m_socket->closeReason()));
    // A refusal is what requests fail with until a link is up again: the server cannot be
    // reached for now, and says why.
    const QString refusal = m_socket ? wire::refusalOfClose(m_socket->closeCode()) : QString();
    if (!refusal.isEmpty())
        m_refusal = CloudError(CloudError::Code::Unavailable, m_socket->closeReason(), refusal);
    else if (m_socket && (m_socket->error() == QAbstractSocket::ConnectionRefusedError
                          || m_socket->error() == QAbstractSocket::HostNotFoundError))
        m_refusal.reset();  // no server there any more: that is what the app says now
    const bool was = m_ready;
    m_ready = false;
    // Cleared before anyone is told, so a coroutine that asks again at once gets the error instead
    // of waiting for a link nobody is making.
    m_connecting = false;
    failAll(offline());
    settleLinkWaiters(offline());
    // Only a link that had been announced with linkUp() is reported as lost; a failed try stays
    // silent.
    if (was)
        Q_EMIT linkDown();
    if (refusal == QLatin1String(kRefusalProfileShare))
        Q_EMIT displaced(*m_refusal);
    // Nobody signed in within the server's deadline: the link is made again at once, so a
    // sign-in started now finds it (almost) ready.
    if (signInLate && m_started && !m_retry.isActive()) {
        m_retry.start(0);
        return;
    }
    scheduleRetry();
}

void RemoteConnection::scheduleRetry()
{
    if (!m_started || m_retry.isActive())
        return;
    // Spread out, so the apps of a class do not all come back in the same instant.
    m_retry.start(m_retryMs * 3 / 4 + int(QRandomGenerator::global()->bounded(m_retryMs / 2 + 1)));
    m_retryMs = std::min(m_retryMs * 2, kMaxRetryMs);
}

// Requests under way are failed, not sent again: a lost link does not tell whether the server had
// already carried them out.
void RemoteConnection::failAll(const CloudError &e)
{
    const auto pending = std::exchange(m_pending, {});
    for (const auto &p : pending) {
        p->error = e;
        p->finish();
    }
}

// Does not look at m_ready, because the greeting has to go out before the link counts as ready.
// Bytes that are not valid UTF-8 are replaced when the message is written out, where dump() would
// throw by default.
qint64 RemoteConnection::post(const QString &op, wire::Json args)
{
    const qint64 id = ++m_lastId;
    args["id"] = id;
    args["op"] = wire::toStd(op);
    m_socket->sendTextMessage(QString::fromStdString(args.dump(-1, ' ', false, wire::Json::error_handler_t::replace)));
    return id;
}

// Without a ready link the message is dropped silently, and an answer to it is ignored, since its
// id is not in m_pending.
void RemoteConnection::send(const QString &op, wire::Json args)
{
    if (m_ready)
        post(op, std::move(args));
}

// Can wait twice, each time with its own deadline: first for a link that is being made, then for
// the answer. When no link is being made it fails at once instead of waiting for the next retry.
QCoro::Task<wire::Json> RemoteConnection::request(QString op, wire::Json args)
{
    if (!m_ready) {
        // The first connect after the start, or a reconnect, may be moments away from done.
        if (!m_connecting)
            throw offline();
        auto waiter = std::make_shared<Pending>();
        waiter->deadline = QDateTime::currentMSecsSinceEpoch() + kLinkWaitMs;
        m_linkWaiters.push_back(waiter);
        startTimeouts();
        auto up = qCoro(waiter.get(), &Pending::finished);
        co_await std::move(up);
        if (waiter->error)
            throw *waiter->error;
    }
    auto pending = std::make_shared<Pending>();
    pending->deadline = QDateTime::currentMSecsSinceEpoch() + kRequestTimeoutMs;
    // Registering after sending is early enough: the answer arrives through the event loop, which
    // does not run between the two.
    m_pending.insert(post(op, std::move(args)), pending);
    startTimeouts();
    auto done = qCoro(pending.get(), &Pending::finished);
    co_await std::move(done);
    if (pending->error)
        throw *pending->error;
    co_return std::move(*pending->ok);
}

// `make` may return nothing, and then the link is ready without a greeting. `onAnswer` gets either
// the result or the error, the other being null; returning false drops the link and a retry
// follows.
void RemoteConnection::setGreeting(std::function<std::optional<wire::Json>()> make,
                                   std::function<bool(const wire::Json *, const CloudError *)> onAnswer)
{
    m_greeting = std::move(make);
    m_greetingAnswer = std::move(onAnswer);
}

void RemoteConnection::setPushHandler(qint64 sub, std::function<void(const wire::Json &)> handler)
{
    m_push.insert(sub, std::move(handler));
}

void RemoteConnection::removePushHandler(qint64 sub)
{
    m_push.remove(sub);
}

void RemoteConnection::onMessage(const QString &text)
{
    wire::Json msg;
    try {
        msg = wire::parseMessage(text.toUtf8());
    } catch (const CloudError &) {
        qWarning("The classroom server sent a malformed message");
        return;
    }
    if (auto it = msg.find("push"); it != msg.end() && it->is_number_integer()) {
        // The handler is copied out of the map, so it can remove itself while it runs.
        const auto handler = m_push.value(it->get<qint64>());
        if (handler)
            handler(msg);
        return;
    }
    const auto idIt = msg.find("id");
    if (idIt == msg.end() || !idIt->is_number_integer())
        return;
    const qint64 id = idIt->get<qint64>();
    const wire::Json *ok = nullptr;
    std::optional<CloudError> error;
    // `ok` points into `msg`, so the result is copied out below. An answer with neither field
    // counts as an error, so that its request does not wait for the timeout.
    if (auto e = msg.find("error"); e != msg.end())
        error = wire::decodeError(*e);
    else if (auto o = msg.find("ok"); o != msg.end())
        ok = &*o;
    else
        error = CloudError(CloudError::Code::Internal, QStringLiteral("The server gave a malformed answer"));
    if (id == m_greetingId) {
        m_greetingId = -1;
        if (m_greetingAnswer && !m_greetingAnswer(ok, error ? &*error : nullptr)) {
            qInfo("The classroom server could not take the saved sign-in (%s); connecting again",
                  error ? qPrintable(error->message()) : "no reason given");
            dropLink();
            return;
        }
        becomeReady();
        return;
    }
    // An id that is no longer waiting, such as that of an answer arriving after its timeout, is
    // ignored.
    auto p = m_pending.take(id);
    if (!p)
        return;
    if (error)
        p->error = std::move(error);
    else
        p->ok = *ok;
    p->finish();
}

} // namespace veltaro::cloud::remote

#include "remote_connection.moc"
