#pragma once

#include "utils/line_drawing.h"

#include <QHash>
#include <QList>
#include <QQuickItem>
#include <QSet>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// A layer of board lines drawn in the scene graph, one node per line: a change rebuilds only
// the nodes of the lines whose drawing differs, so dragging one element touches only its
// links. With the GPU the lines are antialiased triangles and their labels small textures;
// when Qt Quick renders in software each line is painted through the shared line painter, in
// tiles along the line.
// Subclasses compute the drawings (utils/line_drawing.h) and hand the whole set to setLines().
class LineLayerItem : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit LineLayerItem(QQuickItem *parent = nullptr);

    // The lines in drawing order, each with its own id (a repeated id gets a suffix).
    void setLines(QList<LineDrawing> lines);
    const QList<LineDrawing> &lines() const { return m_lines; }
    // How many lines the last frame built again (all of them after the first frame).
    int lastRebuilt() const { return m_lastRebuilt; }

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    QList<LineDrawing> m_lines;
    // The ids as given, before repeated ones got their suffix.
    QStringList m_givenIds;
    QSet<QString> m_dirty;
    // Where the lines kept their ids and order since the last frame: the rows that changed.
    QList<qsizetype> m_dirtyRows;
    bool m_idsChanged = true;
    bool m_orderChanged = true;
    bool m_rebuildAll = true;
    int m_lastRebuilt = 0;
};
