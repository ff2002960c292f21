#pragma once

#include "network_models.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

// The builder's editing rules over a network document: placing, moving and removing devices,
// which port a cable drag ends on, interface numbers of cable ends and the cable under a tap.
// All geometry is in canvas units; a node is a 120 x 90 box whose top-left corner is its
// position.
namespace BuilderCanvas {

inline constexpr double kNodeWidth = 120;
inline constexpr double kNodeHeight = 90;
inline const QSizeF kCanvasSize{1400, 900};
// A routing device never grows beyond this many interfaces through cabling.
inline constexpr int kMaxRouteIfaces = 8;

struct PortRef {
    QString deviceId;
    NetPortSide side = NetPortSide::right;
    friend bool operator==(const PortRef &, const PortRef &) = default;
};

QString typeLabel(NetDeviceType type);
QPointF anchorOffset(NetPortSide side);
// A device without a position stands at the origin.
QPointF positionOf(const NetworkSaveDocument &doc, const QString &id);
QPointF portAnchor(const NetworkSaveDocument &doc, const QString &id, NetPortSide side);
// The anchor of the side, or the node centre without one.
QPointF cableEnd(const NetworkSaveDocument &doc, const QString &id, std::optional<NetPortSide> side);

// Raises idSeq and gives "<type>_<idSeq>".
QString nextId(NetworkSaveDocument &doc, NetDeviceType type);
// The type's label and one more than the devices of that type.
QString nextName(const NetDeviceMap &devices, NetDeviceType type);
// The top-left corner that centres the node on `centre`, kept inside the canvas.
QPointF clampTopLeft(QPointF topLeft, QSizeF canvas = kCanvasSize);
// Adds a new device centred on `centre`; returns its id.
QString addDevice(NetworkSaveDocument &doc, NetDeviceType type, QPointF centre, QSizeF canvas = kCanvasSize);
// Moves a device within the canvas; one that a loaded network placed outside it moves freely
// back in, but not further out.
void moveDevice(NetworkSaveDocument &doc, const QString &id, QPointF delta, QSizeF canvas = kCanvasSize);
// The area the canvas shows: the canvas itself, reaching out to every device of a loaded network
// that stands outside it, with room for its port handles.
QRectF canvasArea(const NetworkSaveDocument &doc, QSizeF canvas = kCanvasSize);
// Removes the device, its position and every cable at it.
void removeDevice(NetworkSaveDocument &doc, const QString &id);

double distanceToSegment(QPointF p, QPointF a, QPointF b);
NetPortSide nearestSide(const NetworkSaveDocument &doc, const QString &id, QPointF p);
// The port a cable drag released at p joins: the nearest anchor within 30 (the later one on
// ties), else the first node whose box grown by 10 holds p, at its nearest side.
std::optional<PortRef> hitLinkTarget(const NetworkSaveDocument &doc, QPointF p, const QString &sourceId);
// The cable within 22 of p (the later one on ties); cables with an unplaced end never count.
std::optional<int> hitLinkIndex(const NetworkSaveDocument &doc, QPointF p);

// The smallest interface number no cable uses at the device.
int nextFreeIface(const QList<NetLink> &links, const QString &id);
// How many interface numbers a cable may use at a routing device.
int ifaceLimit(const NetDevice &device);
void ensureRouteIfacesForDevice(NetworkSaveDocument &doc, const QString &id);
// Numbers the cable ends at routing devices that have none, in cable order, and grows the
// devices' interfaces to match.
void backfillLinkIfaces(NetworkSaveDocument &doc);

enum class CableChange { added, removed, refused };
struct CableOutcome {
    CableChange change = CableChange::refused;
    QString fromName;
    QString toName;
    // Set when refused: the device whose interfaces are all in use.
    QString fullDevice;
};
// Asks whether a cable drag from `from` to `to` changes anything: unplugging joined devices
// always works, a new cable needs a free interface at each routing end.
CableOutcome planCable(const NetworkSaveDocument &doc, const PortRef &from, const PortRef &to);
// Applies the plan of planCable (nothing when refused).
CableOutcome toggleCable(NetworkSaveDocument &doc, const PortRef &from, const PortRef &to);

// The interface colour of the first cable at that port of a routing device.
std::optional<quint32> portEthColor(const NetworkSaveDocument &doc, const QString &id, NetPortSide side);
bool portEthHighlighted(const NetworkSaveDocument &doc, const QString &id, NetPortSide side,
                        const QString &highlightDevice, std::optional<int> highlightIface);

// The two text lines and the service badge of a device node.
struct NodeLines {
    QString main;
    QString sub;
    QString badge;
};
NodeLines nodeLines(const NetDevice &device, bool showIps);

} // namespace BuilderCanvas
