#pragma once

#include <QMatrix4x4>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// The pan-and-zoom transform of a viewer: a viewport point is scale × content point +
// translation. Screens that share a viewer's transform hold one and read or reset it.
class TransformationController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal scale READ scale NOTIFY changed)
    Q_PROPERTY(QPointF translation READ translation NOTIFY changed)
    Q_PROPERTY(QMatrix4x4 matrix READ matrix NOTIFY changed)

public:
    explicit TransformationController(QObject *parent = nullptr) : QObject(parent) {}

    qreal scale() const { return m_scale; }
    QPointF translation() const { return m_translation; }
    QMatrix4x4 matrix() const;

    Q_INVOKABLE void setTransform(qreal scale, const QPointF &translation);
    // Back to the identity.
    Q_INVOKABLE void reset() { setTransform(1.0, {}); }
    // The current transform followed by a translation in content coordinates: the visible
    // shift is the delta times the scale.
    Q_INVOKABLE void translateContent(const QPointF &delta);
    // The content point under a viewport point, and back.
    Q_INVOKABLE QPointF toScene(const QPointF &viewportPoint) const;
    Q_INVOKABLE QPointF toViewport(const QPointF &contentPoint) const;

Q_SIGNALS:
    void changed();

private:
    qreal m_scale = 1.0;
    QPointF m_translation;
};

// The view model of AppInteractiveViewer: its transform (the given controller or one of its
// own), the wheel rule and the pan and zoom arithmetic within the boundary.
class InteractiveViewerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TransformationController *controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(TransformationController *effectiveController READ effectiveController NOTIFY controllerChanged)
    Q_PROPERTY(bool panEnabled MEMBER m_panEnabled NOTIFY settingsChanged)
    Q_PROPERTY(bool zoomEnabled MEMBER m_zoomEnabled NOTIFY settingsChanged)
    Q_PROPERTY(qreal minimumScale MEMBER m_minimumScale NOTIFY settingsChanged)
    Q_PROPERTY(qreal maximumScale MEMBER m_maximumScale NOTIFY settingsChanged)
    Q_PROPERTY(qreal boundaryMargin MEMBER m_boundaryMargin NOTIFY settingsChanged)
    Q_PROPERTY(QSizeF viewportSize MEMBER m_viewportSize NOTIFY settingsChanged)
    // The child's rectangle in the untransformed viewport.
    Q_PROPERTY(QRectF childRect MEMBER m_childRect NOTIFY settingsChanged)
    // The wheel pans within the boundary too (by default it pans freely).
    Q_PROPERTY(bool wheelHeld MEMBER m_wheelHeld NOTIFY settingsChanged)
    // While the view pans (its scale staying), the child is drawn once into an image of the part
    // around the view, at the view's resolution, and that image moves: a pan step then costs one
    // image on screen, not every element again. Zooming, or a rest of kPanRestMs, draws the
    // child itself again.
    Q_PROPERTY(bool cachesPan MEMBER m_cachesPan NOTIFY settingsChanged)
    // The child grows to fill the view at any scale (a board): zooming out goes on until it fits
    // the view in one direction, not only while it covers the view in both.
    Q_PROPERTY(bool childFillsView MEMBER m_childFillsView NOTIFY settingsChanged)
    Q_PROPERTY(qreal devicePixelRatio MEMBER m_devicePixelRatio NOTIFY settingsChanged)
    Q_PROPERTY(bool panCached READ panCached NOTIFY panCacheChanged)
    // The cached part in the child's coordinates, and the image's size in pixels.
    Q_PROPERTY(QRectF panCacheRect READ panCacheRect NOTIFY panCacheChanged)
    Q_PROPERTY(QSize panCacheSize READ panCacheSize NOTIFY panCacheChanged)

public:
    enum class WheelAction { Ignore, Zoom, Pan, Nothing };
    static constexpr int kPanRestMs = 300;
    // A larger image would cost more than drawing the child.
    static constexpr int kPanCacheMaxPixels = 4096;

    explicit InteractiveViewerModel(QObject *parent = nullptr);

    TransformationController *controller() const { return m_controller; }
    void setController(TransformationController *controller);
    // The given controller, or the viewer's own, created at the first use and kept until
    // the viewer goes.
    TransformationController *effectiveController();
    bool ownsController() const { return m_owned != nullptr; }

    // Control or Meta, left or right.
    static bool modifierZoom(Qt::KeyboardModifiers modifiers);
    static WheelAction wheelAction(bool panEnabled, bool zoomEnabled, Qt::KeyboardModifiers modifiers);
    // The scroll distance of a wheel event in logical pixels; positive y scrolls down.
    static QPointF scrollDelta(const QPoint &angleDelta, const QPoint &pixelDelta);
    // The zoom factor of a vertical scroll distance.
    static qreal wheelZoomFactor(qreal scrollDeltaY);
    // The allowed translation range of one axis keeps the viewport within the boundary
    // [low, high] of the content; when the boundary is smaller than the viewport, the boundary
    // stays within the viewport instead.
    static qreal clampAxis(qreal translation, qreal scale, qreal viewportLength, qreal low, qreal high);
    // The child's offset in the viewport for a Qt alignment.
    Q_INVOKABLE static QPointF alignedOffset(int alignment, const QSizeF &viewport, const QSizeF &child);

    // A wheel event at a viewport position; false when the viewer leaves it to others.
    Q_INVOKABLE bool wheel(const QPoint &angleDelta, const QPoint &pixelDelta, int modifiers, const QPointF &position);
    // A drag or pinch movement in viewport pixels, held within the boundary.
    Q_INVOKABLE void pan(const QPointF &viewportDelta);
    // Zooms by a factor around a viewport point, within the zoom limits and the boundary.
    Q_INVOKABLE void zoom(qreal factor, const QPointF &focalPoint);
    // The transform changed: a pan step keeps or moves the cached part, anything else drops it.
    Q_INVOKABLE void noteTransform();
    // Something in the child is pressed (a drag of an element may follow): drawn itself again.
    Q_INVOKABLE void dropPanCache() { setPanCache(false); }
    bool panCached() const { return m_panCached; }
    QRectF panCacheRect() const { return m_panCacheRect; }
    QSize panCacheSize() const { return m_panCacheSize; }

Q_SIGNALS:
    void controllerChanged();
    void settingsChanged();
    void panCacheChanged();

private:
    QRectF boundary() const;
    QPointF clampedTranslation(qreal scale, const QPointF &translation) const;

    QPointer<TransformationController> m_controller;
    TransformationController *m_owned = nullptr;
    bool m_panEnabled = true;
    bool m_zoomEnabled = true;
    qreal m_minimumScale = 0.8;
    qreal m_maximumScale = 2.5;
    qreal m_boundaryMargin = 0;
    bool m_wheelHeld = false;
    QSizeF m_viewportSize;
    QRectF m_childRect;
    bool m_cachesPan = false;
    bool m_childFillsView = false;
    qreal m_devicePixelRatio = 1;
    bool m_panCached = false;
    QRectF m_panCacheRect;
    QSize m_panCacheSize;
    qreal m_panCacheScale = 0;
    QTimer m_panRest;

    void setPanCache(bool cached, const QRectF &rect = {}, QSize size = {});
};

// The item that carries the viewer's transform. It tells of every press that reaches an item
// inside it, before that item has it.
class InteractiveViewerStage : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit InteractiveViewerStage(QQuickItem *parent = nullptr);

Q_SIGNALS:
    void pressed();

protected:
    bool childMouseEventFilter(QQuickItem *item, QEvent *event) override;
};
