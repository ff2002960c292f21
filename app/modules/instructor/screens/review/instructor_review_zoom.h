#pragma once

#include "widgets/interactive_viewer.h"

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

// The zoom strip of a review pane: button steps about the pane's centre, the level shown and
// which buttons apply, over the pane's transformation controller.
class InstructorReviewZoomModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TransformationController *controller READ controller WRITE setController NOTIFY changed)
    // The pane's laid-out size; the centre the buttons zoom about.
    Q_PROPERTY(QSizeF paneSize MEMBER m_paneSize NOTIFY paneSizeChanged)
    Q_PROPERTY(qreal scale READ scale NOTIFY changed)
    Q_PROPERTY(QString levelText READ levelText NOTIFY changed)
    Q_PROPERTY(bool canZoomIn READ canZoomIn NOTIFY changed)
    Q_PROPERTY(bool canZoomOut READ canZoomOut NOTIFY changed)
    Q_PROPERTY(bool canReset READ canReset NOTIFY changed)
    Q_PROPERTY(QSizeF canvasSize READ canvasSize NOTIFY paneSizeChanged)

public:
    static constexpr qreal kMinScale = 0.15;
    static constexpr qreal kMaxScale = 6.0;
    static constexpr qreal kStep = 1.2;

    explicit InstructorReviewZoomModel(QObject *parent = nullptr) : QObject(parent) {}

    TransformationController *controller() const { return m_controller; }
    void setController(TransformationController *controller);
    qreal scale() const { return m_controller ? m_controller->scale() : 1.0; }
    // "100%": the scale in whole per cent, halves away from zero.
    QString levelText() const;
    bool canZoomIn() const { return scale() < 5.99; }
    bool canZoomOut() const { return scale() > 0.16; }
    bool canReset() const { return scale() != 1.0; }
    QSizeF canvasSize() const { return canvasFor(m_paneSize); }

    // Twice the pane, within 1400..3200 x 1100..2400; an unbounded side takes the upper bound.
    static QSizeF canvasFor(const QSizeF &available);

    Q_INVOKABLE void zoomIn() { zoom(kStep); }
    Q_INVOKABLE void zoomOut() { zoom(1.0 / kStep); }
    // Keeps the point under the pane's centre in place; a level within 0.02 of 100 % is the
    // identity again, panning included.
    Q_INVOKABLE void zoom(qreal factor);
    Q_INVOKABLE void reset();

Q_SIGNALS:
    void changed();
    void paneSizeChanged();

private:
    QPointer<TransformationController> m_controller;
    QSizeF m_paneSize;
};
