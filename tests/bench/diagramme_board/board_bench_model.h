#pragma once

#include "models/diagram_board_lines.h"
#include "utils/diagram_geometry.h"

#include <QList>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// A large board: boxes on a grid and routed links between random pairs of them.
class BoardBenchModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList boxes READ boxes NOTIFY boxesChanged)
    Q_PROPERTY(QSizeF extent READ extent NOTIFY boxesChanged)

public:
    static BoardBenchModel *current;

    explicit BoardBenchModel(QObject *parent = nullptr);
    ~BoardBenchModel() override;

    QVariantList boxes() const;
    QSizeF extent() const;
    const QList<QList<QPointF>> &routes() const { return m_routes; }
    const DiagramBoardLines &lines() const { return m_lines; }

    // Moves one box and routes its links again, as an editor does on every drag step.
    Q_INVOKABLE void moveBox(int index, QPointF delta);
    Q_INVOKABLE QString lineAt(QPointF p) const { return m_lines.lineAt(p, 8).value_or(QString()); }

Q_SIGNALS:
    void boxesChanged();
    void boxMoved(int index, qreal x, qreal y);
    void routesChanged();

private:
    void route();

    QList<QRectF> m_boxes;
    QList<QPair<int, int>> m_links;
    QList<QList<QPointF>> m_routes;
    DiagramBoardLines m_lines;
};

// The link layer: every route drawn as a polyline.
class BoardBenchLinks : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(BoardBenchModel *model READ model WRITE setModel)

public:
    explicit BoardBenchLinks(QQuickItem *parent = nullptr) : QQuickPaintedItem(parent) {}
    BoardBenchModel *model() const { return m_model; }
    void setModel(BoardBenchModel *model);
    void paint(QPainter *painter) override;

private:
    BoardBenchModel *m_model = nullptr;
};
