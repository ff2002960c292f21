/*
 * Turns the state of a network builder into a flat list of line drawings and hands it to the
 * layer. Each change signal of the builder leads to refresh(), which builds the whole list again
 * through networkCanvasLines() and keeps nothing from the previous pass. Cables come first, then
 * the cable being dragged, then signal dots, then the ping packet, so moving things lie over the
 * cables. Whatever refers to a device without a position in the document is left out. The helpers
 * at the top supply badges, dots, colours and points along a line.
 */
#include "network_canvas.h"

#include "models/builder_canvas.h"
#include "network_builder_screen.h"

#include <algorithm>
#include <cmath>

namespace {

const QColor kSignalBlue(0x00, 0x91, 0xFC);
const QColor kLostRed(0xC6, 0x28, 0x28);

// True only when the link stores an interface and its device exists and can route, so an interface
// stored for another kind of device gives neither a badge nor a highlight. Callers rely on it
// before they dereference the interface.
bool hasPortNumber(const NetworkSaveDocument &doc, const QString &id, const std::optional<int> &iface)
{
    const NetDevice *d = doc.devices.find(id);
    return iface && d && d->canRoute();
}

// "eth<n>" on the cable, 22 units from the port towards the other end.
void addEthLabel(LineDrawing &line, QPointF port, QPointF other, int iface)
{
    const QPointF d = other - port;
    const double len = std::hypot(d.x(), d.y());
    // Very short cables get no badge; the check also keeps the division by len below away from
    // zero.
    if (len < 8)
        return;
    // With the port at (0, 0) and the other end at (100, 0), the factor is 0.22 and the badge sits
    // at (22, 0).
    const QPointF at = port + d * (22.0 / len);
    const QString text = QStringLiteral("eth") + QString::number(iface);
    line.shapes << LineShape::label(lineLabelRect(at, text, 9, QFont::ExtraBold), 4, QColor::fromRgba(netIfaceColor(iface)),
                                    text, Qt::white, 9, QFont::ExtraBold);
}

QColor packetColor(SimPacketKind kind)
{
    // There is no default branch, so a compiler can warn when a new kind is not handled. A drop
    // leaves the switch and takes the red below.
    switch (kind) {
    case SimPacketKind::arpRequest:
        return QColor(0xFF, 0x98, 0x00);
    case SimPacketKind::arpReply:
        return QColor(0xFF, 0xB7, 0x4D);
    case SimPacketKind::icmpRequest:
        return kSignalBlue;
    case SimPacketKind::icmpReply:
        return QColor(0x2E, 0x7D, 0x32);
    case SimPacketKind::drop:
        break;
    }
    return kLostRed;
}

// A moving dot with its label in a badge 16 units above it.
void addDot(LineDrawing &line, const QColor &color, const QString &label, QPointF at)
{
    // The halo is a translucent copy of the dot's colour and goes in first, so the solid dot and
    // the badge are drawn over it.
    QColor halo = color;
    halo.setAlphaF(0.35);
    line.shapes << LineShape::ellipse(at, 10, halo) << LineShape::ellipse(at, 6.5, color)
                << LineShape::label(lineLabelRect(at - QPointF(0, 16), label, 9, QFont::Bold), 4, color, label, Qt::white,
                                    9, QFont::Bold);
}

QPointF lerp(QPointF a, QPointF b, double t)
{
    // Progress outside 0 to 1 is held at the nearer end, so a dot cannot leave its line: 1.2 gives
    // b, and 0.25 between (0, 0) and (200, 100) gives (50, 25).
    t = std::clamp(t, 0.0, 1.0);
    return a + (b - a) * t;
}

// Passes no port side, so ping packets do not follow the sides of a cable as the signal dots do.
QPointF centreOf(const NetworkSaveDocument &doc, const QString &id)
{
    return BuilderCanvas::cableEnd(doc, id, std::nullopt);
}

} // namespace

NetworkCanvasItem::NetworkCanvasItem(QQuickItem *parent) : LineLayerItem(parent) {}

void NetworkCanvasItem::setBuilder(NetworkBuilderScreenModel *builder)
{
    if (builder == m_builder)
        return;
    // The old connections go first, or the previous builder would keep triggering refresh(). On
    // the first call both handles are empty and disconnecting them does nothing.
    disconnect(m_connection);
    disconnect(m_moveConnection);
    m_builder = builder;
    if (builder) {
        m_connection = connect(builder, &NetworkBuilderScreenModel::changed, this, &NetworkCanvasItem::refresh);
        m_moveConnection = connect(builder, &NetworkBuilderScreenModel::canvasChanged, this, &NetworkCanvasItem::refresh);
    }
    Q_EMIT builderChanged();
    refresh();
}

void NetworkCanvasItem::refresh()
{
    // The QPointer becomes null when the builder is destroyed, so a refresh after that clears the
    // layer instead of reading a dead object.
    setLines(m_builder ? networkCanvasLines(*m_builder) : QList<LineDrawing>());
}

QList<LineDrawing> networkCanvasLines(const NetworkBuilderScreenModel &builder)
{
    QList<LineDrawing> out;
    const NetworkSaveDocument &doc = builder.document();
    const QString hlDevice = builder.highlightDeviceId();
    const std::optional<int> hlIface = builder.highlightIface();
    // Both parts are needed: a device without an interface, or the reverse, leaves every cable in
    // its normal look.
    const bool highlightActive = !hlDevice.isEmpty() && hlIface.has_value();

    for (const NetLink &link : doc.links) {
        if (!doc.position(link.aId) || !doc.position(link.bId))
            continue;
        LineDrawing line{link.aId + QLatin1Char('|') + link.bId, {}};
        const QPointF a = BuilderCanvas::cableEnd(doc, link.aId, link.aSide);
        const QPointF b = BuilderCanvas::cableEnd(doc, link.bId, link.bSide);
        const bool aNum = hasPortNumber(doc, link.aId, link.aIface);
        const bool bNum = hasPortNumber(doc, link.bId, link.bIface);
        // Holds the interface only if this cable ends at the highlighted device on the highlighted
        // port. With interface 1 of a router highlighted, the cable on its interface 0 stays empty
        // here and is faded below.
        std::optional<int> hlPort;
        if (highlightActive) {
            if (link.aId == hlDevice && aNum && link.aIface == hlIface)
                hlPort = link.aIface;
            else if (link.bId == hlDevice && bNum && link.bIface == hlIface)
                hlPort = link.bIface;
        }
        if (hlPort) {
            QColor glow = QColor::fromRgba(netIfaceColor(*hlPort));
            glow.setAlphaF(0.28);
            // The wide translucent stroke lies under the narrower solid one, which makes the glow
            // around the cable.
            line.shapes << LineShape::stroke({a, b}, glow, 12, Qt::RoundCap)
                        << LineShape::stroke({a, b}, QColor::fromRgba(netIfaceColor(*hlPort)), 5.5, Qt::RoundCap);
        } else {
            QColor c = kSignalBlue;
            if (highlightActive)
                c.setAlphaF(0.28);
            line.shapes << LineShape::stroke({a, b}, c, 2.5, Qt::RoundCap);
        }
        // Badges are added after the strokes so that the cable does not cover them. Each call
        // names its own port first, because the badge is placed near that end.
        if (aNum)
            addEthLabel(line, a, b, *link.aIface);
        if (bNum)
            addEthLabel(line, b, a, *link.bIface);
        out << line;
    }

    const QString from = builder.linkFromId();
    const auto end = builder.linkDragEnd();
    if (!from.isEmpty() && end && doc.position(from)) {
        const auto side = std::optional<NetPortSide>(NetPortSide(builder.linkFromSide()));
        QColor c = kSignalBlue;
        c.setAlphaF(0.7);
        out << LineDrawing{QStringLiteral("#drag"),
                           {LineShape::stroke({BuilderCanvas::cableEnd(doc, from, side), *end}, c, 2, Qt::RoundCap),
                            LineShape::ellipse(*end, 4, kSignalBlue)}};
    }

    // The signals of the network run, on the sides of the first cable joining their ends.
    for (const NetworkSignalPaint &signal : builder.run().currentSignalPaints()) {
        if (!doc.position(signal.fromId) || !doc.position(signal.toId))
            continue;
        // Both sides stay empty when no cable joins the two devices; the dot then runs between the
        // ends that cableEnd() gives without a side.
        std::optional<NetPortSide> fromSide;
        std::optional<NetPortSide> toSide;
        for (const NetLink &link : doc.links) {
            if (link.aId == signal.fromId && link.bId == signal.toId) {
                fromSide = link.aSide;
                toSide = link.bSide;
                break;
            }
            // The signal runs against the direction in which the link is stored, so the sides are
            // swapped to keep each with its own device.
            if (link.bId == signal.fromId && link.aId == signal.toId) {
                fromSide = link.bSide;
                toSide = link.aSide;
                break;
            }
        }
        const QPointF a = BuilderCanvas::cableEnd(doc, signal.fromId, fromSide);
        const QPointF b = BuilderCanvas::cableEnd(doc, signal.toId, toSide);
        LineDrawing dot{QStringLiteral("#signal"), {}};
        addDot(dot, kSignalBlue, signal.label, lerp(a, b, signal.progress));
        out << dot;
    }

    // The ping packet; a loss pulses at the device where it happens.
    if (const auto packet = builder.pingPlayback().currentPacket()) {
        // Both devices need a position, even for a drop, which is drawn at the sending one alone.
        if (doc.position(packet->fromId) && doc.position(packet->toId)) {
            LineDrawing dot{QStringLiteral("#packet"), {}};
            if (packet->kind == SimPacketKind::drop) {
                const QPointF at = centreOf(doc, packet->fromId);
                const double t = std::clamp(packet->progress, 0.0, 1.0);
                // The pulse grows and shrinks once: progress 0 gives 18 * 0.65 = 11.7, 0.5 gives
                // the full 18, and 1 gives 11.7 again.
                const double radius = 18 * (0.65 + 0.35 * (1 - 2 * std::abs(t - 0.5)));
                QColor halo = kLostRed;
                halo.setAlphaF(0.25);
                dot.shapes << LineShape::ellipse(at, radius, halo);
                addDot(dot, kLostRed, SimPacketKindX::shortLabel(packet->kind), at);
                // The white cross must follow addDot() to lie on the dot; its tips are about 5.7
                // units from the centre, within the dot's radius of 6.5.
                dot.shapes << LineShape::stroke({at + QPointF(-4, -4), at + QPointF(4, 4)}, Qt::white, 2.2, Qt::RoundCap)
                           << LineShape::stroke({at + QPointF(4, -4), at + QPointF(-4, 4)}, Qt::white, 2.2, Qt::RoundCap);
            } else {
                const QPointF at = lerp(centreOf(doc, packet->fromId), centreOf(doc, packet->toId), packet->progress);
                addDot(dot, packetColor(packet->kind), SimPacketKindX::shortLabel(packet->kind), at);
            }
            out << dot;
        }
    }
    return out;
}
