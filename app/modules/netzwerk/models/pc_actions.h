#pragma once

#include "network_models.h"
#include "packet_sim.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

// What a PC's action sheet offers and how a ping's packets are played on the canvas.

struct PcActionEntry {
    QString key; // "desktop", "settings", "ping", "cancel"
    QString icon;
    QString title;
    QString subtitle;
    bool enabled = true;
};

namespace PcActions {

// All PCs but this one, in device order.
QStringList otherPcs(const NetDeviceMap &devices, const QString &pcId);

// The sheet's entries from top to bottom; busy: a ping plays or the run has flows in motion.
QList<PcActionEntry> sheet(const NetDevice &pc, const NetDeviceMap &devices, bool running, bool busy,
                           const QString &language);

} // namespace PcActions

struct PacketPaint {
    QString fromId;
    QString toId;
    double progress = 0;
    SimPacketKind kind = SimPacketKind::drop;
};

// The packet sequence being shown. Each event crosses its hop in 14 steps of 30 ms; the last
// stays at full progress. Replacing or clearing the sequence ends a playback at its next step.
class PingPlayback : public QObject {
    Q_OBJECT

public:
    static constexpr int kStepsPerEvent = 14;
    static constexpr int kStepMs = 30;

    using QObject::QObject;

    const std::optional<PingSimulation> &sim() const { return m_sim; }
    int step() const { return m_step; }
    double progress() const { return m_progress; }
    bool playing() const { return m_playing; }
    std::optional<PacketPaint> currentPacket() const;

    // Shows the sequence and plays it when it has events.
    void show(PingSimulation sim);
    void clear();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> play(int serial);

    std::optional<PingSimulation> m_sim;
    int m_step = -1;
    double m_progress = 0;
    bool m_playing = false;
    int m_serial = 0;
};
