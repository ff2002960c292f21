#include "network_canvas.h"

#include "models/builder_canvas.h"
#include "network_builder_screen.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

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
}
