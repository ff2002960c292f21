#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The cables under the device nodes of the topology and fault-finding canvases: straight
// lines handed over ready-made by the view model (QLineF values in canvas units).
class TopologyCablesItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList lines READ lines WRITE setLines NOTIFY linesChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY linesChanged)
    Q_PROPERTY(qreal lineWidth READ lineWidth WRITE setLineWidth NOTIFY linesChanged)

public:
    explicit TopologyCablesItem(QQuickItem *parent = nullptr);

    QVariantList lines() const { return m_lines; }
    void setLines(const QVariantList &lines);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    qreal lineWidth() const { return m_lineWidth; }
    void setLineWidth(qreal width);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void linesChanged();

private:
    QVariantList m_lines;
    QColor m_color{0x00, 0x91, 0xFC};
    qreal m_lineWidth = 2.5;
};
