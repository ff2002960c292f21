#pragma once

#include "network_simulator.h"

#include <QList>
#include <QString>

enum class SimPacketKind { arpRequest, arpReply, icmpRequest, icmpReply, drop };

namespace SimPacketKindX {
// "ARP?", "ARP!", "Ping", "Pong", "Lost".
QString shortLabel(SimPacketKind kind);
} // namespace SimPacketKindX

struct SimPacketEvent {
    int atMs = 0;
    SimPacketKind kind = SimPacketKind::drop;
    QString fromId; // a drop names the device where the packet is lost at both ends
    QString toId;
    QString text;
};

struct PingSimulation {
    PingResult result;
    QList<SimPacketEvent> events; // in time order; a drop is always the last
};

// The timed packets of one ping (ARP, echo request and reply hop by hop, the loss), agreeing
// with the simulator's verdict. The event texts are German in every language.
namespace PacketSimBuilder {

inline constexpr int kArpStepMs = 380;
inline constexpr int kEchoStepMs = 420;

PingSimulation simulate(const NetDeviceMap &devices, const QString &sourceId, const QList<NetLink> &links,
                        const NetUiMessages &msg, const QString &destinationId);

} // namespace PacketSimBuilder
