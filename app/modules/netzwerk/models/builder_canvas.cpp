/*
 * Works out the builder's edits and hit tests directly on a network document, which holds all the
 * state; the functions keep none of their own. A pointer position is first resolved to a port or a
 * cable, then planCable decides what a drag means and toggleCable carries it out. Interface
 * numbers are not tracked separately but read from the cables each time, so a removed cable frees
 * its number at once. The remaining functions derive what a node shows from the same document.
 */
#include "builder_canvas.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace BuilderCanvas {

namespace {

// The order settles ties: nearestSide keeps the earlier side at equal distance, hitLinkTarget the
// later one.
constexpr NetPortSide kSides[] = {NetPortSide::top, NetPortSide::right, NetPortSide::bottom, NetPortSide::left};

double dist(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// The interface number a cable uses at the device: its A side first, as the builder reads it.
std::optional<int> ifaceAt(const NetLink &link, const QString &id)
{
    // An empty result covers both a cable that does not touch the device and an end that has no
    // number yet.
    if (link.aId == id)
        return link.aIface;
    if (link.bId == id)
        return link.bIface;
    return std::nullopt;
}

QSet<int> usedIfaces(const QList<NetLink> &links, const QString &id)
{
    QSet<int> used;
    for (const NetLink &link : links) {
        if (const auto n = ifaceAt(link, id))
            used.insert(*n);
    }
    return used;
}

// Fills gaps before growing: {0, 1, 3} gives 2, and an empty set gives 0.
int smallestFree(const QSet<int> &used)
{
    int n = 0;
    while (used.contains(n))
        ++n;
    return n;
}

// Falls back to the id, so an outcome still has a text for a device that is not in the document.
QString nameOf(const NetworkSaveDocument &doc, const QString &id)
{
    const NetDevice *d = doc.devices.find(id);
    return d ? d->name : id;
}

bool hasAddressAndMask(const NetIface &f)
{
    return f.ip.has_value() && f.mask.has_value();
}

} // namespace

QString typeLabel(NetDeviceType type)
{
    switch (type) {
    case NetDeviceType::pc:
        return QStringLiteral("PC");
    case NetDeviceType::switchDevice:
        return QStringLiteral("Switch");
    case NetDeviceType::hub:
        return QStringLiteral("Hub");
    case NetDeviceType::router:
        return QStringLiteral("Router");
    }
    return QStringLiteral("PC");
}

// Offsets count from the node's top-left corner, so the right anchor is (120, 45).
QPointF anchorOffset(NetPortSide side)
{
    switch (side) {
    case NetPortSide::top:
        return {kNodeWidth / 2, 0};
    case NetPortSide::right:
        return {kNodeWidth, kNodeHeight / 2};
    case NetPortSide::bottom:
        return {kNodeWidth / 2, kNodeHeight};
    case NetPortSide::left:
        return {0, kNodeHeight / 2};
    }
    return {};
}

QPointF positionOf(const NetworkSaveDocument &doc, const QString &id)
{
    return doc.position(id).value_or(QPointF(0, 0));
}

QPointF portAnchor(const NetworkSaveDocument &doc, const QString &id, NetPortSide side)
{
    return positionOf(doc, id) + anchorOffset(side);
}

QPointF cableEnd(const NetworkSaveDocument &doc, const QString &id, std::optional<NetPortSide> side)
{
    if (side)
        return portAnchor(doc, id, *side);
    return positionOf(doc, id) + QPointF(kNodeWidth / 2, kNodeHeight / 2);
}

// The counter lives in the document and is only raised here, so adding a device after removing
// another does not give out the old number again.
QString nextId(NetworkSaveDocument &doc, NetDeviceType type)
{
    doc.idSeq += 1;
    return enumName(type) + QLatin1Char('_') + QString::number(doc.idSeq);
}

QString nextName(const NetDeviceMap &devices, NetDeviceType type)
{
    const auto count = std::count_if(devices.begin(), devices.end(), [type](const NetDevice &d) { return d.type == type; });
    return typeLabel(type) + QString::number(count + 1);
}

QPointF clampTopLeft(QPointF topLeft, QSizeF canvas)
{
    // The inner max keeps the upper bound from falling below 0 on a canvas smaller than a node,
    // since std::clamp needs ordered bounds. On the 1400 x 900 canvas x stays within 0 to 1280 and
    // y within 0 to 810.
    return {std::clamp(topLeft.x(), 0.0, std::max(0.0, canvas.width() - kNodeWidth)),
            std::clamp(topLeft.y(), 0.0, std::max(0.0, canvas.height() - kNodeHeight))};
}

QString addDevice(NetworkSaveDocument &doc, NetDeviceType type, QPointF centre, QSizeF canvas)
{
    const QString id = nextId(doc, type);
    // The name is taken before the insert, because it counts the existing devices: with two PCs
    // present the new one becomes "PC3", and inserting first would give "PC4".
    const QString name = nextName(doc.devices, type);
    doc.devices.insert(NetDevice(id, name, type));
    doc.setPosition(id, clampTopLeft(centre - QPointF(kNodeWidth / 2, kNodeHeight / 2), canvas));
    return id;
}

void moveDevice(NetworkSaveDocument &doc, const QString &id, QPointF delta, QSizeF canvas)
{
    const QPointF at = positionOf(doc, id);
    const QPointF to = at + delta;
    // The allowed range is stretched to include the present position. At x = 1500 with a high
    // bound of 1280 the device may go anywhere from 0 to 1500; once it has moved to 1400, that is
    // the new limit. Clamping to the canvas alone would make it jump to the edge on the first
    // small drag.
    const auto axis = [](double v, double now, double high) { return std::clamp(v, std::min(0.0, now), std::max(high, now)); };
    doc.setPosition(id, {axis(to.x(), at.x(), std::max(0.0, canvas.width() - kNodeWidth)),
                         axis(to.y(), at.y(), std::max(0.0, canvas.height() - kNodeHeight))});
}

QRectF canvasArea(const NetworkSaveDocument &doc, QSizeF canvas)
{
    // The port handles stick out 18 beyond a node.
    constexpr double kRoom = 24;
    const QRectF whole(QPointF(), canvas);
    QRectF area = whole;
    for (const auto &[id, at] : doc.positions) {
        const QRectF node(at, QSizeF(kNodeWidth, kNodeHeight));
        // A node inside the canvas adds nothing, even when it touches the edge. One at x = 1300
        // ends at 1420, so the area then reaches 1444 with the extra room.
        if (!whole.contains(node))
            area |= node.adjusted(-kRoom, -kRoom, kRoom, kRoom);
    }
    return area;
}

// The id is read again after the device is gone, so pass a string of its own rather than a
// reference to the device's id field. Positions and cables refer to devices by id and have to be
// cleared along with it.
void removeDevice(NetworkSaveDocument &doc, const QString &id)
{
    doc.devices.remove(id);
    std::erase_if(doc.positions, [&id](const auto &entry) { return entry.first == id; });
    doc.links.removeIf([&id](const NetLink &l) { return l.aId == id || l.bId == id; });
}

double distanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF v = b - a;
    const double len = v.x() * v.x() + v.y() * v.y();
    // len is the squared length. For ends that practically coincide the division below would be by
    // zero or nearly so, and the distance to one end is the answer.
    if (len < 1e-6)
        return dist(p, a);
    const QPointF w = p - a;
    // t is how far along the segment the foot of the perpendicular lies, held to 0 to 1 so that
    // points beyond an end measure to that end. From (0, 0) to (10, 0), the point (5, 3) gives t =
    // 0.5 and distance 3, while (13, 4) gives 1.3, held to 1, and distance 5.
    const double t = std::clamp((w.x() * v.x() + w.y() * v.y()) / len, 0.0, 1.0);
    return dist(p, a + t * v);
}

NetPortSide nearestSide(const NetworkSaveDocument &doc, const QString &id, QPointF p)
{
    NetPortSide best = NetPortSide::right;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const NetPortSide side : kSides) {
        const double d = dist(p, portAnchor(doc, id, side));
        // The strict comparison keeps the first of equal sides: at the node's centre top and
        // bottom are both 45 away, and top wins.
        if (d < bestDistance) {
            bestDistance = d;
            best = side;
        }
    }
    return best;
}

std::optional<PortRef> hitLinkTarget(const NetworkSaveDocument &doc, QPointF p, const QString &sourceId)
{
    std::optional<PortRef> candidate;
    // Starts as the reach and shrinks with each hit, so one comparison checks both the limit and
    // the nearest so far. An anchor exactly 30 away still counts.
    double best = 30;
    for (const auto &[id, pos] : doc.positions) {
        if (id == sourceId)
            continue;
        for (const NetPortSide side : kSides) {
            const double d = dist(p, pos + anchorOffset(side));
            if (d <= best) {
                best = d;
                candidate = PortRef{id, side};
            }
        }
    }
    if (candidate)
        return candidate;
    // Reached only when no anchor is close enough, so a drop in the middle of a node still
    // connects. The left and top bounds belong to the box, the right and bottom ones do not: a
    // node at x = 100 takes x from 90 up to, but not including, 230.
    for (const auto &[id, pos] : doc.positions) {
        if (id == sourceId)
            continue;
        if (pos.x() - 10 <= p.x() && p.x() < pos.x() + kNodeWidth + 10 && pos.y() - 10 <= p.y()
            && p.y() < pos.y() + kNodeHeight + 10)
            return PortRef{id, nearestSide(doc, id, p)};
    }
    return std::nullopt;
}

std::optional<int> hitLinkIndex(const NetworkSaveDocument &doc, QPointF p)
{
    std::optional<int> result;
    double best = 22;
    for (int i = 0; i < doc.links.size(); ++i) {
        const NetLink &link = doc.links[i];
        // cableEnd would put an unplaced device at the origin, and the cable could then be hit
        // along a line to that corner.
        if (!doc.position(link.aId) || !doc.position(link.bId))
            continue;
        const double d = distanceToSegment(p, cableEnd(doc, link.aId, link.aSide), cableEnd(doc, link.bId, link.bSide));
        if (d <= best) {
            best = d;
            result = i;
        }
    }
    return result;
}

int nextFreeIface(const QList<NetLink> &links, const QString &id)
{
    return smallestFree(usedIfaces(links, id));
}

int ifaceLimit(const NetDevice &device)
{
    // A device that already has more interfaces than the cabling limit may use them all: 10
    // interfaces allow 10 numbers, 4 still allow 8.
    return std::max<int>(kMaxRouteIfaces, int(device.ifaces.size()));
}

void ensureRouteIfacesForDevice(NetworkSaveDocument &doc, const QString &id)
{
    NetDevice *device = doc.devices.find(id);
    // Unknown ids and devices that do not route are left alone, so callers need not check first.
    if (!device || !device->canRoute())
        return;
    const auto cables = std::count_if(doc.links.begin(), doc.links.end(),
                                      [&id](const NetLink &l) { return l.aId == id || l.bId == id; });
    device->ensureRouteIfaces(int(cables));
}

void backfillLinkIfaces(NetworkSaveDocument &doc)
{
    for (NetDevice &device : doc.devices) {
        if (!device.canRoute())
            continue;
        const QString &id = device.id;
        // Collects the numbers already given at this device before handing out new ones, and grows
        // with each one, so no two ends get the same. Cables numbered none, 0, none become 1, 0,
        // 2.
        QSet<int> used = usedIfaces(doc.links, id);
        for (NetLink &link : doc.links) {
            if (link.aId == id && !link.aIface) {
                link.aIface = smallestFree(used);
                // The a side is excluded here so that a cable with both ends at one device is
                // numbered on its a side only, the side ifaceAt reads.
                used.insert(*link.aIface);
            } else if (link.aId != id && link.bId == id && !link.bIface) {
                link.bIface = smallestFree(used);
                used.insert(*link.bIface);
            }
        }
        // Numbers start at 0, so the count needed is the largest plus one. Without cables -1 gives
        // 0, raised to 2; a largest number of 9 asks for 8.
        const int largest = used.isEmpty() ? -1 : *std::max_element(used.begin(), used.end());
        device.ensureRouteIfaces(std::clamp(largest + 1, 2, kMaxRouteIfaces));
    }
}

CableOutcome planCable(const NetworkSaveDocument &doc, const PortRef &from, const PortRef &to)
{
    CableOutcome out;
    out.fromName = nameOf(doc, from.deviceId);
    out.toName = nameOf(doc, to.deviceId);
    const bool joined = std::any_of(doc.links.begin(), doc.links.end(),
                                    [&](const NetLink &l) { return l.connects(from.deviceId, to.deviceId); });
    // Checked before the interface limit, so two joined devices can be unplugged even when one of
    // them is full.
    if (joined) {
        out.change = CableChange::removed;
        return out;
    }
    for (const QString &id : {from.deviceId, to.deviceId}) {
        const NetDevice *d = doc.devices.find(id);
        // With numbers 0 to 7 in use the next free one is 8, which reaches a limit of 8 and
        // refuses the cable; a gap at 3 would let it through. If both ends are full, the one the
        // drag started from is named.
        if (d && d->canRoute() && nextFreeIface(doc.links, id) >= ifaceLimit(*d)) {
            out.change = CableChange::refused;
            out.fullDevice = d->name;
            return out;
        }
    }
    out.change = CableChange::added;
    return out;
}

CableOutcome toggleCable(NetworkSaveDocument &doc, const PortRef &from, const PortRef &to)
{
    const CableOutcome out = planCable(doc, from, to);
    if (out.change == CableChange::removed) {
        // The plan was made on this same document with the same test, so the search finds a cable
        // and the iterator can be erased without an end check.
        const auto it = std::find_if(doc.links.begin(), doc.links.end(),
                                     [&](const NetLink &l) { return l.connects(from.deviceId, to.deviceId); });
        doc.links.erase(it);
    } else if (out.change == CableChange::added) {
        auto ifaceFor = [&doc](const QString &id) -> std::optional<int> {
            const NetDevice *d = doc.devices.find(id);
            if (d && d->canRoute())
                return nextFreeIface(doc.links, id);
            return std::nullopt;
        };
        // Both numbers are taken before the cable is appended and the interfaces are grown after
        // it, so that the cable count in ensureRouteIfacesForDevice includes the new one.
        const std::optional<int> aIface = ifaceFor(from.deviceId);
        const std::optional<int> bIface = ifaceFor(to.deviceId);
        doc.links.append(NetLink{from.deviceId, to.deviceId, aIface, bIface, from.side, to.side});
        ensureRouteIfacesForDevice(doc, from.deviceId);
        ensureRouteIfacesForDevice(doc, to.deviceId);
    }
    return out;
}

std::optional<quint32> portEthColor(const NetworkSaveDocument &doc, const QString &id, NetPortSide side)
{
    const NetDevice *d = doc.devices.find(id);
    if (!d || !d->canRoute())
        return std::nullopt;
    for (const NetLink &l : doc.links) {
        // An end without a number has no colour and is passed over, so a later cable at the same
        // port can still supply one.
        if (l.aId == id && l.aSide == side && l.aIface)
            return netIfaceColor(*l.aIface);
        if (l.bId == id && l.bSide == side && l.bIface)
            return netIfaceColor(*l.bIface);
    }
    return std::nullopt;
}

bool portEthHighlighted(const NetworkSaveDocument &doc, const QString &id, NetPortSide side,
                        const QString &highlightDevice, std::optional<int> highlightIface)
{
    // Without this exit an empty highlightIface would equal the empty number of an unnumbered end
    // and light up its port.
    if (highlightDevice != id || !highlightIface)
        return false;
    return std::any_of(doc.links.begin(), doc.links.end(), [&](const NetLink &l) {
        return (l.aId == id && l.aSide == side && l.aIface == highlightIface)
               || (l.bId == id && l.bSide == side && l.bIface == highlightIface);
    });
}

// With showIps the address takes the main line and the name moves below it; otherwise the name
// leads and the address details follow.
NodeLines nodeLines(const NetDevice &d, bool showIps)
{
    const QString noIp = QStringLiteral("keine IP");
    const NetIface *first = d.ifaces.isEmpty() ? nullptr : &d.ifaces.first();
    NodeLines out;
    QStringList badge;
    if (d.dhcp.enabled)
        badge << QStringLiteral("DHCP");
    if (d.dns && d.dns->installed)
        badge << QStringLiteral("DNS");
    // Services are joined in this fixed order, for example "DHCP+DNS". An enabled firewall shows
    // only on a device that can route.
    if (d.canRoute() && d.firewall.enabled)
        badge << QStringLiteral("FW");
    out.badge = badge.join(QLatin1Char('+'));

    switch (d.type) {
    case NetDeviceType::switchDevice:
    case NetDeviceType::hub:
        // Without an address on the first interface a switch or hub keeps its name on the main
        // line, even when addresses are asked for.
        if (showIps && first && first->ip) {
            out.main = first->ip->dotted();
            out.sub = d.name;
        } else {
            out.main = d.name;
            out.sub = d.isL3Switch() ? QStringLiteral("L3") : QStringLiteral("L2");
            if (d.type == NetDeviceType::switchDevice && d.dhcp.enabled)
                out.sub += QStringLiteral(" · DHCP");
        }
        break;
    case NetDeviceType::pc: {
        // Tells a PC that is set to DHCP but has no address to show from one that has simply not
        // been configured.
        const QString fallback = first && first->mode == IpAssignmentMode::dhcp ? QStringLiteral("DHCP…") : noIp;
        if (showIps) {
            out.main = first && first->ip ? first->ip->dotted() : fallback;
            out.sub = d.name;
        } else {
            out.main = d.name;
            // The summary is used only when address and mask are both set; with an address alone
            // the fallback text appears, although showIps would display that address.
            out.sub = first && hasAddressAndMask(*first) ? first->summary() : fallback;
        }
        break;
    }
    case NetDeviceType::router: {
        if (showIps) {
            // Every interface with an address is listed here, whether or not it has a mask.
            QStringList ips;
            for (const NetIface &f : d.ifaces) {
                if (f.ip)
                    ips << f.ip->dotted();
            }
            out.main = ips.isEmpty() ? noIp : ips.join(QStringLiteral(" · "));
            out.sub = d.name;
        } else {
            out.main = d.name;
            // A complete first interface stands for the whole router; only when it is incomplete
            // are the summaries of all complete interfaces joined.
            if (first && hasAddressAndMask(*first)) {
                out.sub = first->summary();
            } else {
                QStringList all;
                for (const NetIface &f : d.ifaces) {
                    if (hasAddressAndMask(f))
                        all << f.summary();
                }
                out.sub = all.isEmpty() ? noIp : all.join(QStringLiteral(" · "));
            }
        }
        break;
    }
    }
    return out;
}

} // namespace BuilderCanvas
