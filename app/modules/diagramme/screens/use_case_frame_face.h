#pragma once

#include <QColor>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The system frame's fill and border under the software renderer, as one node that paints
// each rectangle a frame repaints on its own. The frame lies under the whole drawing, so every
// drag step repaints some of it; Qt's rectangle node fills through the whole repainted region
// as one clip, which costs the raster engine a span list of that region for each fill. It
// paints as that node paints a square rectangle (the border inside, filled unsmoothed);
// under the GPU renderers (or with `painting` off) it paints nothing and a Rectangle shows.
class UseCaseFrameFace : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // Whether it paints: under the software renderer, while `painting`.
    Q_PROPERTY(bool active READ active NOTIFY activeChanged)
    Q_PROPERTY(bool painting READ painting WRITE setPainting NOTIFY activeChanged)
    Q_PROPERTY(QColor color MEMBER m_color NOTIFY lookChanged)
    Q_PROPERTY(QColor borderColor MEMBER m_borderColor NOTIFY lookChanged)
    Q_PROPERTY(qreal borderWidth MEMBER m_borderWidth NOTIFY lookChanged)

public:
    explicit UseCaseFrameFace(QQuickItem *parent = nullptr);

    bool active() const { return m_painting && m_software; }
    bool painting() const { return m_painting; }
    void setPainting(bool painting);

Q_SIGNALS:
    void activeChanged();
    void lookChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    bool m_painting = true;
    bool m_software = false;
    QColor m_color = Qt::white;
    QColor m_borderColor = Qt::black;
    qreal m_borderWidth = 0;
};
