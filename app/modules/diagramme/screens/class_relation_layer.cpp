#include "modules/diagramme/screens/class_relation_layer.h"

#include "modules/diagramme/screens/class_diagram_screen.h"
#include "modules/diagramme/services/class_relation_painter.h"

ClassDiagramRelationLayer::ClassDiagramRelationLayer(QQuickItem *parent) : LineLayerItem(parent)
{
    connect(this, &ClassDiagramRelationLayer::settingsChanged, this, &ClassDiagramRelationLayer::refresh);
}

void ClassDiagramRelationLayer::setModel(ClassDiagramScreenModel *model)
{
    if (m_model == model)
        return;
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (m_model)
        connect(m_model, &ClassDiagramScreenModel::changed, this, &ClassDiagramRelationLayer::refresh);
    Q_EMIT settingsChanged();
}

void ClassDiagramRelationLayer::refresh()
{
    if (!m_model) {
        setLines({});
        return;
    }
    const ClassDiagramEditor &editor = m_model->editor();
    ClassRelationPaintOptions options;
    options.dark = m_dark;
    options.highlightIds = m_model->highlightedRelations();
    options.highlightColor = m_model->highlightColorOrDefault();
    options.decorationsOnly = m_decorationsOnly;
    if (!editor.viewOnly()) {
        options.selectedId = editor.selectedRelationId();
        if (!m_decorationsOnly && editor.dragSource() && editor.dragPoint()) {
            if (const UmlClass *c = editor.document().classById(editor.dragSource()->classId)) {
                options.rubberStart = classPort(*c, editor.dragSource()->side);
                options.rubberEnd = *editor.dragPoint();
            }
        }
    }
    setLines(classRelationLines(editor.document(), options));
}
