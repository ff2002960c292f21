#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class QPainter;

// A progress bar with curved corners: filled from the left up to the value, the rest of the
// track hatched with diagonal lines.
class SegmentedProgressPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor trackColor READ trackColor WRITE setTrackColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor hatchColor READ hatchColor WRITE setHatchColor NOTIFY colorsChanged)

public:
    explicit SegmentedProgressPainter(QQuickItem *parent = nullptr);

    double value() const { return m_value; }
    void setValue(double value);
    QColor fillColor() const { return m_fill; }
    void setFillColor(const QColor &color);
    QColor trackColor() const { return m_track; }
    void setTrackColor(const QColor &color);
    QColor hatchColor() const { return m_hatch; }
    // Taken along with the next repaint; on its own it repaints nothing.
    void setHatchColor(const QColor &color);

    void paint(QPainter *painter) override;
    static void paintBar(QPainter &painter, const QSizeF &size, double value, const QColor &fill, const QColor &track,
                         const QColor &hatch);

Q_SIGNALS:
    void valueChanged();
    void colorsChanged();

private:
    double m_value = 0;
    QColor m_fill;
    QColor m_track;
    QColor m_hatch;
};
