#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>

// The link lines of a board for the hit test of its line layer: the line nearest to a point,
// when it is closer than the tolerance. Editors refill it whenever their links are routed.
class DiagramBoardLines {
public:
    void clear() { m_lines.clear(); }
    void add(const QString &id, const QList<QPointF> &points);
    int size() const { return static_cast<int>(m_lines.size()); }

    // The nearest line within `tolerance` (strictly closer); ties go to the line added last,
    // which is drawn on top.
    std::optional<QString> lineAt(QPointF p, double tolerance) const;

private:
    struct Line {
        QString id;
        QList<QPointF> points;
        QRectF bounds;
    };
    QList<Line> m_lines;
};
