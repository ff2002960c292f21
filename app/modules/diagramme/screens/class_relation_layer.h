#pragma once

#include "modules/diagramme/screens/diagram_editor_screen.h"
#include "modules/diagramme/services/class_relation_painter.h"

#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The relations of the screen's document (a ClassDiagramScreenModel), one of the two stacked
// passes (the lines beneath the boxes, or their end decorations above them), as scene-graph
// lines. It reads the model's editor, highlight set and colour; a change rebuilds only the
// relations whose drawing differs, and relations that do not reach the shown area stay out of
// the scene (each line there costs every frame of the software renderer).
class ClassDiagramRelationLayer : public DiagramEditorLineLayer {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool decorationsOnly MEMBER m_decorationsOnly NOTIFY settingsChanged)
    Q_PROPERTY(QVariant rubberEnd MEMBER m_rubberEnd NOTIFY settingsChanged)

public:
    using DiagramEditorLineLayer::DiagramEditorLineLayer;

protected:
    void refresh() override;

private:
    bool m_decorationsOnly = false;
    QVariant m_rubberEnd;
    ClassRelationLineCache m_cache;
};
