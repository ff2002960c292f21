#pragma once

#include "modules/diagramme/models/state_models.h"
#include "utils/line_drawing.h"
#include "widgets/line_layer_item.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <optional>

class StateDiagramScreenModel;

struct StateTransitionPaintOptions {
    bool dark = false;
    std::optional<QString> selectedId;
    std::optional<QPointF> rubberFrom; // the line of a transition being drawn or re-attached
    std::optional<QPointF> rubberTo;
    // The pass above the states: only the arrowheads, no rubber band.
    bool arrowsOnly = false;
};

// The transitions of a state diagram as board lines, one per transition in document order
// (straight lines between their ends, or the loop of a self-transition), then the rubber band
// (id "#rubber"). Transitions naming a missing state draw nothing.
QList<LineDrawing> stateTransitionLines(const StateDocument &document, const StateTransitionPaintOptions &options);

// One of the two stacked transition passes of the state board (the lines beneath the states,
// or the arrowheads above them), as scene-graph lines following the model's changed() signal.
class StateTransitionLayer : public LineLayerItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(StateDiagramScreenModel *model READ model WRITE setModel NOTIFY settingsChanged)
    Q_PROPERTY(bool arrowsOnly MEMBER m_arrowsOnly NOTIFY settingsChanged)
    Q_PROPERTY(bool isDark MEMBER m_dark NOTIFY settingsChanged)

public:
    explicit StateTransitionLayer(QQuickItem *parent = nullptr);
    StateDiagramScreenModel *model() const { return m_model; }
    void setModel(StateDiagramScreenModel *model);

Q_SIGNALS:
    void settingsChanged();

private:
    void refresh();

    QPointer<StateDiagramScreenModel> m_model;
    bool m_arrowsOnly = false;
    bool m_dark = false;
};
