#include "network_canvas.h"

#include "models/builder_canvas.h"
#include "network_builder_screen.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

const QColor kSignalBlue(0x00, 0x91, 0xFC);

bool hasPortNumber(const NetworkSaveDocument &doc, const QString &id, const std::optional<int> &iface)
{
    const NetDevice *d = doc.devices.find(id);
    return iface && d && d->canRoute();
}

// "eth<n>" on the cable, 22 units from the port towards the other end.
void drawEthLabel(QPainter *p, QPointF port, QPointF other, int iface)
{
    const QPointF d = other - port;
    const double len = std::hypot(d.x(), d.y());
    if (len < 8)
        return;
    const QPointF at = port + d * (22.0 / len);
    QFont font = p->font();
    font.setPixelSize(9);
    font.setWeight(QFont::ExtraBold);
    p->setFont(font);
    const QString text = QStringLiteral("eth") + QString::number(iface);
    const QFontMetricsF fm(font);
    const QSizeF box(fm.horizontalAdvance(text) + 8, fm.height() + 4);
    const QRectF rect(at.x() - box.width() / 2, at.y() - box.height() / 2, box.width(), box.height());
    p->setPen(Qt::NoPen);
    p->setBrush(QColor::fromRgba(netIfaceColor(iface)));
    p->drawRoundedRect(rect, 4, 4);
    p->setPen(Qt::white);
    p->drawText(rect, Qt::AlignCenter, text);
}

const QColor kLostRed(0xC6, 0x28, 0x28);

QColor packetColor(SimPacketKind kind)
{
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
void drawDot(QPainter *p, const QColor &color, const QString &label, QPointF at)
{
    QColor halo = color;
    halo.setAlphaF(0.35);
    p->setPen(Qt::NoPen);
    p->setBrush(halo);
    p->drawEllipse(at, 10, 10);
    p->setBrush(color);
    p->drawEllipse(at, 6.5, 6.5);
    QFont font = p->font();
    font.setPixelSize(9);
    font.setWeight(QFont::Bold);
    p->setFont(font);
    const QFontMetricsF fm(font);
    const QSizeF box(fm.horizontalAdvance(label) + 8, fm.height() + 4);
    const QRectF rect(at.x() - box.width() / 2, at.y() - 16 - box.height() / 2, box.width(), box.height());
    p->drawRoundedRect(rect, 4, 4);
    p->setPen(Qt::white);
    p->drawText(rect, Qt::AlignCenter, label);
}

QPointF lerp(QPointF a, QPointF b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return a + (b - a) * t;
}

QPointF centreOf(const NetworkSaveDocument &doc, const QString &id)
{
    return BuilderCanvas::cableEnd(doc, id, std::nullopt);
}

} // namespace

NetworkCanvasItem::NetworkCanvasItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void NetworkCanvasItem::setBuilder(NetworkBuilderScreenModel *builder)
{
    if (builder == m_builder)
        return;
    disconnect(m_connection);
    disconnect(m_moveConnection);
    m_builder = builder;
    if (builder) {
        m_connection = connect(builder, &NetworkBuilderScreenModel::changed, this, [this] { update(); });
        m_moveConnection = connect(builder, &NetworkBuilderScreenModel::canvasChanged, this, [this] { update(); });
    }
    Q_EMIT builderChanged();
    update();
}

void NetworkCanvasItem::paint(QPainter *p)
{
    if (!m_builder)
        return;
    const NetworkSaveDocument &doc = m_builder->document();
    const QString hlDevice = m_builder->highlightDeviceId();
    const std::optional<int> hlIface = m_builder->highlightIface();
    const bool highlightActive = !hlDevice.isEmpty() && hlIface.has_value();
    p->setRenderHint(QPainter::Antialiasing);

    for (const NetLink &link : doc.links) {
        if (!doc.position(link.aId) || !doc.position(link.bId))
            continue;
        const QPointF a = BuilderCanvas::cableEnd(doc, link.aId, link.aSide);
        const QPointF b = BuilderCanvas::cableEnd(doc, link.bId, link.bSide);
        const bool aNum = hasPortNumber(doc, link.aId, link.aIface);
        const bool bNum = hasPortNumber(doc, link.bId, link.bIface);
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
            p->setPen(QPen(glow, 12, Qt::SolidLine, Qt::RoundCap));
            p->drawLine(a, b);
            p->setPen(QPen(QColor::fromRgba(netIfaceColor(*hlPort)), 5.5, Qt::SolidLine, Qt::RoundCap));
        } else {
            QColor c = kSignalBlue;
            if (highlightActive)
                c.setAlphaF(0.28);
            p->setPen(QPen(c, 2.5, Qt::SolidLine, Qt::RoundCap));
        }
        p->drawLine(a, b);
        if (aNum)
            drawEthLabel(p, a, b, *link.aIface);
        if (bNum)
            drawEthLabel(p, b, a, *link.bIface);
    }

    const QString from = m_builder->linkFromId();
    const auto end = m_builder->linkDragEnd();
    if (!from.isEmpty() && end && doc.position(from)) {
        const auto side = std::optional<NetPortSide>(NetPortSide(m_builder->linkFromSide()));
        QColor c = kSignalBlue;
        c.setAlphaF(0.7);
        p->setPen(QPen(c, 2, Qt::SolidLine, Qt::RoundCap));
        p->drawLine(BuilderCanvas::cableEnd(doc, from, side), *end);
        p->setPen(Qt::NoPen);
        p->setBrush(kSignalBlue);
        p->drawEllipse(*end, 4, 4);
    }

    // The signals of the network run, on the sides of the first cable joining their ends.
    for (const NetworkSignalPaint &signal : m_builder->run().currentSignalPaints()) {
        if (!doc.position(signal.fromId) || !doc.position(signal.toId))
            continue;
        std::optional<NetPortSide> fromSide;
        std::optional<NetPortSide> toSide;
        for (const NetLink &link : doc.links) {
            if (link.aId == signal.fromId && link.bId == signal.toId) {
                fromSide = link.aSide;
                toSide = link.bSide;
                break;
            }
            if (link.bId == signal.fromId && link.aId == signal.toId) {
                fromSide = link.bSide;
                toSide = link.aSide;
                break;
            }
        }
        const QPointF a = BuilderCanvas::cableEnd(doc, signal.fromId, fromSide);
        const QPointF b = BuilderCanvas::cableEnd(doc, signal.toId, toSide);
        drawDot(p, kSignalBlue, signal.label, lerp(a, b, signal.progress));
    }

    // The ping packet; a loss pulses at the device where it happens.
    if (const auto packet = m_builder->pingPlayback().currentPacket()) {
        if (doc.position(packet->fromId) && doc.position(packet->toId)) {
            if (packet->kind == SimPacketKind::drop) {
                const QPointF at = centreOf(doc, packet->fromId);
                const double t = std::clamp(packet->progress, 0.0, 1.0);
                const double radius = 18 * (0.65 + 0.35 * (1 - 2 * std::abs(t - 0.5)));
                QColor halo = kLostRed;
                halo.setAlphaF(0.25);
                p->setPen(Qt::NoPen);
                p->setBrush(halo);
                p->drawEllipse(at, radius, radius);
                drawDot(p, kLostRed, SimPacketKindX::shortLabel(packet->kind), at);
                p->setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
                p->drawLine(at + QPointF(-4, -4), at + QPointF(4, 4));
                p->drawLine(at + QPointF(4, -4), at + QPointF(-4, 4));
            } else {
                const QPointF at = lerp(centreOf(doc, packet->fromId), centreOf(doc, packet->toId), packet->progress);
                drawDot(p, packetColor(packet->kind), SimPacketKindX::shortLabel(packet->kind), at);
            }
        }
    }
}
