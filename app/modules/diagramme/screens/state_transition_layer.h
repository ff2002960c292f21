#pragma once

#include "modules/diagramme/models/state_models.h"
#include "modules/diagramme/screens/diagram_editor_screen.h"
#include "modules/diagramme/utils/diagram_drawing_memo.h"
#include "utils/line_drawing.h"

#include <QSet>
#include <array>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

struct StateTransitionPaintOptions {
    bool dark = false;
    std::optional<QString> selectedId;
    std::optional<QPointF> rubberFrom; // the line of a transition being drawn or re-attached
    std::optional<QPointF> rubberTo;
    // The pass above the states: only the arrowheads, no rubber band.
    bool arrowsOnly = false;
    QSet<QString> highlightIds;
    std::optional<QColor> highlightColor; // none: red #C62828
};

// The transitions of a state diagram as board lines, one per transition in document order
// (lines between their ends, or the loop of a self-transition), then the rubber band
// (id "#rubber"). Transitions naming a missing state draw nothing.
QList<LineDrawing> stateTransitionLines(const StateDocument &document, const StateTransitionPaintOptions &options);
// The same with the ends already worked out (stateTransitionEndMap of the document).
QList<LineDrawing> stateTransitionLines(const StateDocument &document, const StateTransitionPaintOptions &options,
                                        const StateTransitionEndMap &ends);

struct StateTransitionPen;

// stateTransitionLines() for a board that asks again on every drag step: a transition whose
// points and pen stayed the same is handed back as drawn before.
class StateTransitionLineCache {
public:
    // `inOrder`, if given: the same ends for each transition in document order (null where a
    // state is missing).
    QList<LineDrawing> lines(const StateDocument &document, const StateTransitionPaintOptions &options,
                             const StateTransitionEndMap &ends,
                             const QList<const StateTransitionEnds *> *inOrder = nullptr);

private:
    // A drag step: the same transitions (the document's very list) drawn with the same pens as
    // by the last pass, so only ends can differ, compared in document order without a lookup
    // by id; false where other transitions are drawn now (drawAll then draws them afresh).
    bool redrawEnds(const StateDocument &document, const StateTransitionPaintOptions &options,
                    const StateTransitionEndMap &ends, const QList<const StateTransitionEnds *> *inOrder);
    void drawAll(const StateDocument &document, const StateTransitionPaintOptions &options,
                 const StateTransitionEndMap &ends);
    const LineDrawing &line(const StateTransition &t, const std::optional<std::array<QPointF, 4>> &loop,
                            const StateTransitionEnds &e, const StateTransitionPen &pen, bool arrowsOnly);

    // What the last pass drew from: the transitions, the pens' settings, and for each line
    // drawn (in document order) its transition's index, whether it is a self-transition, and its
    // ends.
    QList<StateTransition> m_transitions;
    std::optional<StateTransitionPaintOptions> m_pens;
    struct Drawn {
        qsizetype index;
        bool loop;
        StateTransitionEnds ends;
    };
    QList<Drawn> m_drawnFrom;
    QList<LineDrawing> m_drawn;
    std::vector<const StateTransitionEnds *> m_ends; // of the pass under way
    struct Key {
        // The two ends, or the four points of a self-transition's curve, compared exactly.
        std::array<double, 8> points;
        QList<QPointF> bends; // the line where it bends round states
        QColor color;
        double width;
        bool arrowsOnly;
        bool operator==(const Key &) const = default;
    };
    DiagramLineMemo<Key, LineDrawing> m_memo;
};

// One of the two stacked transition passes of the state board (the lines beneath the states,
// or the arrowheads above them), as scene-graph lines following its StateDiagramScreenModel.
class StateTransitionLayer : public DiagramEditorLineLayer {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool arrowsOnly MEMBER m_arrowsOnly NOTIFY settingsChanged)

public:
    using DiagramEditorLineLayer::DiagramEditorLineLayer;

protected:
    void refresh() override;

private:
    bool m_arrowsOnly = false;
    StateTransitionLineCache m_cache;
};
