#pragma once

#include "engine/services/cloud_server.h"
#include "plugins/cloud_remote/wire_codec.h"

#include <QHash>
#include <QObject>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class QWebSocket;

namespace veltaro::cloud::remote {

// One client's link to the classroom server: one TLS WebSocket, pinned to the server's
// certificate, that carries requests, their answers and live-query pushes. It reconnects on
// its own with a short growing pause; while it is down every request fails with Unavailable.
// A link that goes silent is pinged, and dropped when the ping gets no answer: a server whose
// machine restarted never closes the old link.
class RemoteConnection : public QObject {
    Q_OBJECT
public:
    explicit RemoteConnection(ServerAddress address);
    ~RemoteConnection() override;

    // The connection of the running application, when VELTARO_SERVER or the settings name a
    // server (the variable wins); the three cloud services share it. A malformed address is
    // reported once and ignored.
    static std::shared_ptr<RemoteConnection> configured();

    const ServerAddress &address() const { return m_address; }

    // Starts connecting (again); returns at once.
    void start();
    bool isConnected() const { return m_ready; }

    // Sends a request and waits for its answer ("ok" part). A link on its way up is waited for
    // (at most kLinkWaitMs). Throws the server's CloudError, or Unavailable when the link is
    // down or drops before the answer.
    QCoro::Task<wire::Json> request(QString op, wire::Json args);
    // Sends without waiting; nothing happens while the link is down.
    void send(const QString &op, wire::Json args);

    // Sent first on every new link (the saved sign-in); its answer goes to the callback, which
    // says whether the link may serve requests: where it may not (the server could not take
    // the sign-in just now), the link is made again after the usual pause.
    void setGreeting(std::function<std::optional<wire::Json>()> make, std::function<bool(const wire::Json *ok, const CloudError *)> onAnswer);

    // Pushes of a live query.
    qint64 newSubscriptionId() { return ++m_lastSub; }
    void setPushHandler(qint64 sub, std::function<void(const wire::Json &push)> handler);
    void removePushHandler(qint64 sub);

    static constexpr int kRequestTimeoutMs = 30000;
    static constexpr int kLinkWaitMs = 4000;
    // A connect (TCP, TLS, WebSocket and greeting) that takes longer is given up and retried.
    static constexpr int kConnectTimeoutMs = 10000;
    static constexpr int kFirstRetryMs = 250;
    // A classroom server is on the local network: an app finds it again within seconds of its
    // return (a refused connect costs the server nothing).
    static constexpr int kMaxRetryMs = 2000;
    static constexpr int kPingAfterMs = 2000;
    static constexpr int kPongTimeoutMs = 3000;

Q_SIGNALS:
    // The link is up (after the greeting was answered): re-subscribe.
    void linkUp();
    void linkDown();
    // The profile's newest app took this link's place: whoever is signed in here is signed out.
    void displaced(const veltaro::cloud::CloudError &why);

private:
    struct Pending;
    void open();
    void onConnected();
    void onDisconnected();
    void onMessage(const QString &text);
    void failAll(const CloudError &e);
    // Why requests fail while the link is down.
    CloudError offline() const;
    void settleLinkWaiters(const std::optional<CloudError> &e);
    void becomeReady();
    void heard();
    // Gives up the current link or attempt and connects again.
    void dropLink();
    void startTimeouts();
    void scheduleRetry();
    qint64 post(const QString &op, wire::Json args);

    ServerAddress m_address;
    std::unique_ptr<QWebSocket> m_socket;
    bool m_started = false;
    bool m_ready = false;
    bool m_connecting = false;  // an attempt is under way
    qint64 m_connectDeadline = 0;
    bool m_pinVerified = false;
    bool m_certificateMismatch = false;  // the last attempt met another certificate
    std::optional<CloudError> m_refusal;  // why the server closed the last link, until one is up
    int m_retryMs = kFirstRetryMs;
    qint64 m_lastHeard = 0;
    qint64 m_pingSent = 0;  // 0: no ping is waiting for its answer
    QTimer m_retry;
    QTimer m_timeouts;
    qint64 m_lastId = 0;
    qint64 m_lastSub = 0;
    QHash<qint64, std::shared_ptr<Pending>> m_pending;
    std::vector<std::shared_ptr<Pending>> m_linkWaiters;
    QHash<qint64, std::function<void(const wire::Json &)>> m_push;
    std::function<std::optional<wire::Json>()> m_greeting;
    std::function<bool(const wire::Json *, const CloudError *)> m_greetingAnswer;
    qint64 m_greetingId = -1;
};

} // namespace veltaro::cloud::remote
