/*
 * Repaints the item when its look or painting state changes, and tracks whether its window renders
 * through the software backend. The separate text function lays out a single line and returns its
 * glyph runs with the point to draw them at.
 */
#include "modules/diagramme/screens/diagram_software_face.h"

#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTextLayout>

DiagramSoftwareFace::DiagramSoftwareFace(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    connect(this, &DiagramSoftwareFace::lookChanged, this, &QQuickItem::update);
}

void DiagramSoftwareFace::setPainting(bool painting)
{
    if (m_painting == painting)
        return;
    m_painting = painting;
    update();
    Q_EMIT activeChanged();
}

void DiagramSoftwareFace::itemChange(ItemChange change, const ItemChangeData &value)
{
    // Leaving a scene brings a null window; the last known backend is then kept.
    if (change == ItemSceneChange && value.window) {
        const bool software = value.window->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
        if (software != m_software) {
            m_software = software;
            Q_EMIT activeChanged();
        }
    }
    QQuickItem::itemChange(change, value);
}

std::optional<DiagramFaceTextLine> diagramFaceTextLine(const QString &text, const QFont &font, const QRectF &box,
                                                       Qt::Alignment across, bool centredDown)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setUseDesignMetrics(true);
    option.setWrapMode(QTextOption::NoWrap);
    option.setAlignment(across);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        // Alignment needs a width to work within; NoWrap keeps longer text on this line.
        line.setLineWidth(box.width());
        line.setPosition(QPointF(0, 0));
    }
    layout.endLayout();
    if (!line.isValid())
        return std::nullopt;
    const qreal down = centredDown ? (box.height() - line.height()) / 2 : 0;
    return DiagramFaceTextLine{box.topLeft() + QPointF(0, down), layout.glyphRuns()};
}
