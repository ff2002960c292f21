/*
 * Keeps a small JSON document of boxes and links, hands it to QML as variant lists, and changes it
 * through a few calls. addBox and deleteSelection push a copy of the document to the history
 * before they touch it. A label drag is split in two: beginLabelDrag takes the snapshot and
 * moveLabel then edits without one. The selection, the tap count and the id counter live outside
 * the document, so undo and redo leave them alone.
 */
#include "board_host_model.h"
#include "modules/diagramme/utils/diagram_geometry.h"
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

BoardHostModel::BoardHostModel(QObject *parent) : QObject(parent)
{
    // boxes() and links() read these keys without a check, so an entry added here needs the full
    // set. Box a ends at x 96 + 120 = 216 and its middle is at y 312 + 30 = 342, which is where
    // the tests expect the line.
    m_doc = ordered_json::parse(R"({
        "boxes": [
            {"id": "a", "kind": "box", "x": 96.0, "y": 312.0, "w": 120.0, "h": 60.0},
            {"id": "b", "kind": "box", "x": 456.0, "y": 312.0, "w": 120.0, "h": 60.0}
        ],
        "links": [{"id": "l1", "from": "a", "to": "b", "label": "hat", "t": 0.5, "side": 1}]
    })");
}

QVariantList BoardHostModel::boxes() const
{
    QVariantList list;
    for (const auto &b : m_doc["boxes"]) {
        list.append(QVariantMap{{"id", QString::fromStdString(b["id"].get<std::string>())},
                                {"kind", QString::fromStdString(b["kind"].get<std::string>())},
                                {"x", b["x"].get<double>()}, {"y", b["y"].get<double>()},
                                {"w", b["w"].get<double>()}, {"h", b["h"].get<double>()}});
    }
    return list;
}

QVariantList BoardHostModel::links() const
{
    QVariantList list;
    for (const auto &l : m_doc["links"]) {
        list.append(QVariantMap{{"id", QString::fromStdString(l["id"].get<std::string>())},
                                {"from", QString::fromStdString(l["from"].get<std::string>())},
                                {"to", QString::fromStdString(l["to"].get<std::string>())},
                                {"label", QString::fromStdString(l["label"].get<std::string>())},
                                {"t", l["t"].get<double>()}, {"side", l["side"].get<int>()}});
    }
    return list;
}

void BoardHostModel::addBox(const QVariant &kind, QPointF at)
{
    m_history.push(m_doc);
    // Ids run n1, n2 and so on. The counter is not undone, so a box added after an undo gets a
    // fresh id.
    m_doc["boxes"].push_back({{"id", "n" + std::to_string(m_nextId++)}, {"kind", kind.toString().toStdString()},
                              {"x", at.x()}, {"y", at.y()}, {"w", 120.0}, {"h", 60.0}});
    emit changed();
}

void BoardHostModel::tapLink(const QString &)
{
    ++m_tapCount;
    emit changed();
}

void BoardHostModel::selectLink(const QString &id)
{
    m_selectedLink = id;
    emit changed();
}

void BoardHostModel::beginLabelDrag()
{
    m_history.push(m_doc);
    emit changed();
}

QPointF BoardHostModel::labelPlace(QPointF start, QPointF end, qreal t, int side)
{
    return DiagramLineLabel(t, side, 0.18, 0.82).position(start, end);
}

// Takes no snapshot, so the many moves of one drag undo as a single step. An unknown id changes
// nothing but still emits changed().
void BoardHostModel::moveLabel(const QString &id, qreal t, int side)
{
    for (auto &l : m_doc["links"]) {
        if (l["id"] == id.toStdString()) {
            l["t"] = t;
            l["side"] = side;
        }
    }
    emit changed();
}

void BoardHostModel::deleteSelection()
{
    // Returning before the push keeps a delete without a selection from adding an undo step.
    if (m_selectedLink.isEmpty())
        return;
    m_history.push(m_doc);
    auto &links = m_doc["links"];
    for (auto it = links.begin(); it != links.end(); ++it) {
        if ((*it)["id"] == m_selectedLink.toStdString()) {
            links.erase(it);
            // Erasing invalidates the iterator, so the loop must end here.
            break;
        }
    }
    m_selectedLink.clear();
    emit changed();
}

void BoardHostModel::undo()
{
    // An empty result means there is no step to take: the document stays and no signal goes out.
    if (auto doc = m_history.undo(m_doc)) {
        m_doc = *doc;
        emit changed();
    }
}

void BoardHostModel::redo()
{
    if (auto doc = m_history.redo(m_doc)) {
        m_doc = *doc;
        emit changed();
    }
}
