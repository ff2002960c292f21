#pragma once

#include "models/diagram_board_lines.h"
#include "models/diagram_board_rules.h"
#include "utils/diagram_geometry.h"
#include "utils/seeded_random.h"
#include "widgets/line_layer_item.h"

#include <QList>
#include <QQmlParserStatus>
#include <QRectF>
#include <QSizeF>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The ends of the next link among `count` boxes, never the same one: two draws, the second
// moved on by one where it is the first. The editors' documents draw their links so too, so that
// at their seed the bare board has their very links.
inline std::pair<int, int> boardBenchLinkEnds(SeededRandom &r, int count)
{
    const int a = r.nextInt(count);
    int b = r.nextInt(count);
    if (a == b)
        b = (b + 1) % count;
    return {a, b};
}

// A large board: boxes on a grid and routed links between random pairs of them. By default
// 500 boxes of 25 a row and 500 links; set before it is complete, another size.
class BoardBenchModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QVariantList boxes READ boxes NOTIFY boxesChanged)
    Q_PROPERTY(QRectF extent READ extent NOTIFY boxesChanged)
    Q_PROPERTY(int boxCount MEMBER m_boxCount)
    Q_PROPERTY(int linkCount MEMBER m_linkCount)
    Q_PROPERTY(int columns MEMBER m_columns)
    // From one box's top left corner to the next one's.
    Q_PROPERTY(QSizeF spacing MEMBER m_spacing)
    // The seed the links' ends are drawn from.
    Q_PROPERTY(int linkSeed MEMBER m_linkSeed)
    // The box whose links are each a straight line between the ports that face each other, as
    // the editors draw a link nothing stands in the way of; every other link at right angles.
    // -1 for none.
    Q_PROPERTY(int straightBox MEMBER m_straightBox)

public:
    static BoardBenchModel *current;

    explicit BoardBenchModel(QObject *parent = nullptr);
    ~BoardBenchModel() override;

    QVariantList boxes() const;
    QRectF extent() const;
    const QList<QList<QPointF>> &routes() const { return m_routes; }
    const DiagramBoardLines &lines() const { return m_lines; }

    // Moves one box and routes its links again, as an editor does on every drag step.
    Q_INVOKABLE void moveBox(int index, QPointF delta);
    Q_INVOKABLE QString lineAt(QPointF p) const { return m_lines.lineAt(p, 8).value_or(QString()); }

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void boxesChanged();
    void boxMoved(int index, qreal x, qreal y);
    void routesChanged();

private:
    void build();
    void route();

    int m_boxCount = 500;
    int m_linkCount = 500;
    int m_columns = 25;
    QSizeF m_spacing{192, 144};
    int m_linkSeed = 503;
    int m_straightBox = -1;
    QList<QRectF> m_boxes;
    QList<QPair<int, int>> m_links;
    QList<QList<QPointF>> m_routes;
    DiagramBoardLines m_lines;
};

// The link layer: every route as a scene-graph line, as the editors' line layers draw them.
class BoardBenchLinks : public LineLayerItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(BoardBenchModel *model READ model WRITE setModel)

public:
    explicit BoardBenchLinks(QQuickItem *parent = nullptr) : LineLayerItem(parent) {}
    BoardBenchModel *model() const { return m_model; }
    void setModel(BoardBenchModel *model);

private:
    void refresh();

    BoardBenchModel *m_model = nullptr;
};
