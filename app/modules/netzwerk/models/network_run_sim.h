#pragma once

#include "network_models.h"
#include "modules/netzwerk/services/net_ui_messages.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// The switched-on network of the builder: DHCP discover waves spreading through switches and
// hubs, the leases, the offers travelling back, then idle until stopped.

enum class NetworkRunSpeed { slow, medium, fast, instant };

namespace NetworkRunSpeedX {
// The time of one cable hop; none for instant.
std::optional<int> hopDurationMs(NetworkRunSpeed speed);

struct FrameTiming {
    int frames = 0;
    int delayMs = 0;
};
// Frames per hop and the wait between them for a hop of ms milliseconds.
FrameTiming frameTiming(int ms);
} // namespace NetworkRunSpeedX

struct NetworkRunHop {
    QString fromId;
    QString toId;
    QString activity;
    QString label; // "DHCP" or "Offer"

    friend bool operator==(const NetworkRunHop &, const NetworkRunHop &) = default;
};

struct NetworkRunFlow {
    QString activity;
    QList<NetworkRunHop> hops; // in travel order
};

struct NetworkFlowAnim {
    NetworkRunFlow flow;
    int hopIndex = 0;
    double progress = 0;
    bool done = false;

    bool inFlight() const { return !done && hopIndex >= 0 && hopIndex < flow.hops.size(); }
};

struct NetworkSignalPaint {
    QString fromId;
    QString toId;
    double progress = 0;
    QString label;
};

namespace NetworkActivityBuilder {

// Wave 1 holds the cables at the client, wave 2 those one switch further and so on; PCs and
// routers take the broadcast but do not pass it on, and every device is reached once.
QList<QList<NetworkRunHop>> dhcpDiscoverWaves(const QString &activity, const QString &clientId,
                                              const NetDeviceMap &devices, const QList<NetLink> &links);

// One "Offer" hop per cable step of the layer-2 path; empty without a path.
QList<NetworkRunHop> unicastPathHops(const QString &activity, const NetDeviceMap &devices, const QString &startId,
                                     const QList<NetLink> &links, const QString &endId);

// The PCs that ask for an address when the network starts, in device order: every PC with an
// interface, except a DHCP server with an addressed first interface, whose first interface is
// in DHCP mode or lacks its address or mask.
QStringList dhcpClients(const NetDeviceMap &devices);

} // namespace NetworkActivityBuilder

// The run's state machine. Every start and every stop raises the generation; each step of a
// run checks it (and that the runner still exists) after every wait, so a stopped or restarted
// run ends at its next check and never writes into the state of the next one.
class NetworkRunner : public QObject {
    Q_OBJECT

public:
    struct Host {
        // The network being run; leases are written into it.
        std::function<NetworkSaveDocument &()> document;
        std::function<NetUiMessages()> messages;
        std::function<void(const QString &)> console;
    };

    explicit NetworkRunner(Host host, QObject *parent = nullptr);

    bool running() const { return m_running; }
    int generation() const { return m_generation; }
    NetworkRunSpeed speed() const { return m_speed; }
    // Ignored while the run is on.
    void setSpeed(NetworkRunSpeed speed);

    const QList<NetworkFlowAnim> &flows() const { return m_flows; }
    // On and some flow still moving.
    bool flowsBusy() const;
    // Null while off; otherwise the activities in flight, or the idle text.
    std::optional<QString> activeActivitiesLine(const NetUiMessages &msg) const;
    QList<NetworkSignalPaint> currentSignalPaints() const;

    // Writes the refusal without devices or cables and returns false; otherwise switches the
    // run on and plays it on through the event loop.
    bool start();
    // Off at once; a pending step ends at its next check. Returns whether the run was on.
    bool stop();
    // Tests: the run's flag without playing a run.
    void setRunningForTests(bool on)
    {
        m_running = on;
        ++m_generation;
        Q_EMIT changed();
    }

Q_SIGNALS:
    // Redraw: flows moved, the run switched, leases were written.
    void changed();
    // The leases of a start were written into the network.
    void leasesWritten();

private:
    bool current(int generation) const { return m_generation == generation; }
    QCoro::Task<void> play(int generation);
    QCoro::Task<bool> playHopWave(QList<NetworkRunHop> hops, int generation, std::optional<int> hopMs, QString text);
    QCoro::Task<bool> animateFlows(int generation, int hopMs);
    QCoro::Task<bool> playFlows(int generation, std::optional<int> hopMs);

    Host m_host;
    NetworkRunSpeed m_speed = NetworkRunSpeed::medium;
    bool m_running = false;
    int m_generation = 0;
    QList<NetworkFlowAnim> m_flows;
};
