#pragma once

#include "modules/diagramme/screens/diagram_software_face.h"

#include <QColor>

// The system frame's fill and border under the software renderer, as one node that paints
// each rectangle a frame repaints on its own. The frame lies under the whole drawing, so every
// drag step repaints some of it; Qt's rectangle node fills through the whole repainted region
// as one clip, which costs the raster engine a span list of that region for each fill. It
// paints as that node paints a square rectangle (the border inside, filled unsmoothed).
class UseCaseFrameFace : public DiagramSoftwareFace {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color MEMBER m_color NOTIFY lookChanged)
    Q_PROPERTY(QColor borderColor MEMBER m_borderColor NOTIFY lookChanged)
    Q_PROPERTY(qreal borderWidth MEMBER m_borderWidth NOTIFY lookChanged)

public:
    using DiagramSoftwareFace::DiagramSoftwareFace;

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    QColor m_color = Qt::white;
    QColor m_borderColor = Qt::black;
    qreal m_borderWidth = 0;
};
