#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

// One device pixel in the units of a diagram board, for the borders of what stands on it.
// Zoomed out, a rectangle's border thinner than a device pixel loses whole edges under the
// software renderer (it fills whole pixels and rounds each edge on its own), so box borders
// take at least `DiagramPixel.size`. A board sets its view's scale on its canvas
// (`DiagramPixel.scale`); an item below it reads `DiagramPixel.size`, which follows the nearest
// such scale above it (1 off a board) and the window's pixel ratio.
class DiagramPixel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("DiagramPixel is an attached property")
    QML_ATTACHED(DiagramPixel)
    Q_PROPERTY(qreal scale READ scale WRITE setScale NOTIFY scaleChanged)
    Q_PROPERTY(qreal size READ size NOTIFY sizeChanged)

public:
    explicit DiagramPixel(QObject *owner);
    static DiagramPixel *qmlAttachedProperties(QObject *owner) { return new DiagramPixel(owner); }

    // The scale its items are shown at: set by a board only.
    qreal scale() const { return m_scale; }
    void setScale(qreal scale);
    qreal size() const { return m_size; }

Q_SIGNALS:
    void scaleChanged();
    void sizeChanged();

private:
    // Finds the nearest attached object above (again when an item on the way is moved).
    void resolve();
    void update();
    // The scale its items are shown at, its own or the nearest one's above.
    qreal shownScale() const;

    QQuickItem *m_item = nullptr;
    QPointer<DiagramPixel> m_above;
    QList<QMetaObject::Connection> m_watched;
    bool m_hasScale = false;
    qreal m_scale = 1;
    qreal m_size = 1;
};
