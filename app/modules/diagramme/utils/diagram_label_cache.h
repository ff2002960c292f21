#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>

// The places of a drawing's line labels from its last pass, for a greedy placement that puts
// one label after the other and keeps each off boxes, lines and the labels placed before it.
// A drag step moves few of those: a label keeps its last place where its own inputs are the
// same and no box, line or earlier label that changed since the last pass comes into the area
// its search tested. Every place the search would test then gives the same answer, so the
// result is that of a full placement. A pass over other labels, or other counts of boxes or
// lines, places all of them anew.
class DiagramLabelCache {
public:
    // What a label's own place is made of: its text and its line.
    struct Key {
        QString text;
        QList<QPointF> line;
        bool operator==(const Key &other) const = default;
    };

    // Starts a pass over the labels `ids` in placement order, with the boxes and lines (as
    // polylines) they avoid, each list in a fixed order.
    void begin(const QStringList &ids, const QList<QRectF> &boxes, const QList<QList<QPointF>> &lines);
    // The last place of label `index` (in begin()'s order) where it still holds.
    std::optional<QRectF> reuse(qsizetype index, const Key &key) const;
    // Label `index` placed anew at `rect`, its search having tested places within `probed`.
    void store(qsizetype index, Key key, const QRectF &probed, const QRectF &rect);
    // How many labels the pass placed anew so far.
    int placedAnew() const { return m_placedAnew; }

private:
    struct Entry {
        Key key;
        QRectF probed;
        QRectF rect;
        bool valid = false;
    };
    bool touchesChange(const QRectF &probed) const;

    QStringList m_ids;
    QList<QRectF> m_boxes;
    QList<QList<QPointF>> m_lines;
    QList<Entry> m_entries;
    // Since the last pass: boxes and labels where they were and are, pieces of lines likewise.
    QList<QRectF> m_changedRects;
    QList<std::pair<QPointF, QPointF>> m_changedSegments;
    int m_placedAnew = 0;
};
